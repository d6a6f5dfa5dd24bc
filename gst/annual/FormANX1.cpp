/*
 * Shows the ANX-1 annexure of a month or a quarter as a tree of its sections with their totals,
 * opens a section's rows in a second window and writes the figures into a copy of the Excel
 * template. Go imports the period's vouchers into Rows, and the totals, the drill-down and the
 * workbook are all taken from that one copy, so an import has to come before any of them. The
 * tree's rows follow the order of Anx1Sections(), which is how a selected row finds its section.
 * Both windows run modally, and their global pointers are set only while they are open.
 */
#include "gst/annual/FormANX1.h"

#include <span>

#include "books/BookGridModel.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/RecordFields.h"
#include "framework/WaitMessageForm.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace tarn {

TFormANX1* FormANX1 = nullptr;
TFormANX1Detail* FormANX1Detail = nullptr;

namespace {

constexpr TFormat kTotal = MoneyAs("0.00");

// The drill-down's columns, each declared once and listed per section.
constexpr TColumnDef kGSTIN{.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin};
// Shares the field Name with kName and differs in caption only; likewise kBillNo, kBillDate and
// kBillValue show DocNo, DocDate and DocVal under a bill's captions.
constexpr TColumnDef kTradeName{.field = "Name", .caption = "Trade Name", .width = TWidth::Description};
constexpr TColumnDef kName{.field = "Name", .caption = "Name", .width = TWidth::Description};
constexpr TColumnDef kDocType{.field = "DocType", .caption = "Doc. Type", .width = TWidth::Code};
constexpr TColumnDef kDocNo{.field = "DocNo", .caption = "Doc. No.", .width = TWidth::Short};
constexpr TColumnDef kDocDate{.field = "DocDate", .caption = "Doc. Date", .format = kDate};
constexpr TColumnDef kDocVal{.field = "DocVal", .caption = "Doc. Value", .format = kMoney};
constexpr TColumnDef kStateName{.field = "StateName", .caption = "State Name", .width = TWidth::Name};
constexpr TColumnDef kExpType{.field = "ExpType", .caption = "Export Type", .width = TWidth::Code};
constexpr TColumnDef kPortCode{.field = "PortCode", .caption = "Port Code", .width = TWidth::Short};
constexpr TColumnDef kShipBillNo{.field = "ShipBillNo", .caption = "Shipping Bill No.", .width = TWidth::Short};
constexpr TColumnDef kShipBillDate{.field = "ShipBillDate", .caption = "Shipping Bill Date", .format = kDate};
constexpr TColumnDef kBillNo{.field = "DocNo", .caption = "Bill No.", .width = TWidth::Short};
constexpr TColumnDef kBillDate{.field = "DocDate", .caption = "Bill Date", .format = kDate};
constexpr TColumnDef kBillValue{.field = "DocVal", .caption = "Bill Value", .format = kMoney};
constexpr TColumnDef kSupplyType{.field = "SupplyType", .caption = "Supply Type", .width = TWidth::Code};
constexpr TColumnDef kHSN{.field = "HSN", .caption = "HSN", .width = TWidth::Short};
constexpr TColumnDef kRate{.field = "Rate", .caption = "Rate", .format = kTaxRate};
constexpr TColumnDef kTValue{.field = "TValue", .caption = "Taxable Value", .format = kMoney};
constexpr TColumnDef kIGST{.field = "IGST", .caption = "IGST", .format = kMoney};
constexpr TColumnDef kCGST{.field = "CGST", .caption = "CGST", .format = kMoney};
constexpr TColumnDef kSGST{.field = "SGST", .caption = "SGST", .format = kMoney};
constexpr TColumnDef kCess{.field = "Cess", .caption = "Cess", .format = kMoney};
constexpr TColumnDef kGross{.field = "Gross", .caption = "Gross", .format = kMoney};
constexpr TColumnDef kReturn{.field = "Return", .caption = "Return", .format = kMoney};
constexpr TColumnDef kNet{.field = "Net", .caption = "Net", .format = kMoney};

constexpr TColumnDef kB2CColumns[] = {kStateName, kTValue, kRate, kIGST, kCGST, kSGST, kCess};
constexpr TColumnDef kB2BColumns[] = {kGSTIN, kTradeName, kDocType, kDocNo, kDocDate, kDocVal, kStateName,
                                      kHSN,   kRate,      kTValue,  kIGST,  kCGST,    kSGST,   kCess};
// Exports have no CGST or SGST column, as an export bears integrated tax and cess only; the SEZ
// columns leave them out for the same reason.
constexpr TColumnDef kExpColumns[] = {kDocNo,        kDocDate, kDocType, kDocVal, kExpType, kPortCode, kShipBillNo,
                                      kShipBillDate, kHSN,     kRate,    kTValue, kIGST,    kCess};
constexpr TColumnDef kSEZColumns[] = {kGSTIN, kTradeName, kDocType, kDocNo, kDocDate, kDocVal, kStateName,
                                      kExpType, kHSN,     kRate,    kTValue, kIGST,   kCess};
constexpr TColumnDef kDEColumns[] = {kGSTIN, kTradeName, kDocType, kDocNo, kDocDate, kDocVal, kStateName,
                                     kHSN,   kRate,      kTValue,  kIGST,  kCess,    kCGST,   kSGST};
constexpr TColumnDef kRCColumns[] = {kGSTIN, kName, kStateName, kSupplyType, kHSN, kRate,
                                     kTValue, kIGST, kCGST,     kSGST,       kCess};
constexpr TColumnDef kIOSColumns[] = {kStateName, kHSN, kRate, kTValue, kIGST, kCess};
constexpr TColumnDef kIOGColumns[] = {kPortCode, kBillNo, kBillDate, kBillValue, kStateName,
                                      kHSN,      kTValue, kRate,     kIGST,      kCess};
// Stands in for a section without rows of its own, so that ColumnsOf still returns a usable list.
constexpr TColumnDef kEmptyColumns[] = {kTValue};
constexpr TColumnDef kECommColumns[] = {kGSTIN, kName, kGross, kReturn, kNet, kIGST, kCGST, kSGST, kCess};

// The spans point at constants of this file and so stay valid for as long as a grid uses them.
std::span<const TColumnDef> ColumnsOf(TAnx1Section section) {
  switch (section) {
    case TAnx1Section::B2C: return kB2CColumns;
    case TAnx1Section::B2B: return kB2BColumns;
    case TAnx1Section::Exp: return kExpColumns;
    case TAnx1Section::SEZ: return kSEZColumns;
    case TAnx1Section::DE: return kDEColumns;
    case TAnx1Section::RC: return kRCColumns;
    case TAnx1Section::IOS: return kIOSColumns;
    case TAnx1Section::IOG: return kIOGColumns;
    case TAnx1Section::EComm: return kECommColumns;
    case TAnx1Section::BOE: break;
  }
  return kEmptyColumns;
}

// What each column shows of a section's row.
const TRecordField<TAnx1Row> kRowFields[] = {
    {"GSTIN", &TAnx1Row::GSTIN},       {"Name", &TAnx1Row::Name},
    {"DocType", &TAnx1Row::DocType},   {"DocNo", &TAnx1Row::DocNo},
    {"DocDate", &TAnx1Row::DocDate},   {"DocVal", &TAnx1Row::DocVal},
    {"ExpType", &TAnx1Row::ExpType},   {"PortCode", &TAnx1Row::PortCode},
    {"ShipBillNo", &TAnx1Row::ShipBillNo}, {"ShipBillDate", &TAnx1Row::ShipBillDate},
    {"SupplyType", &TAnx1Row::SupplyType}, {"HSN", &TAnx1Row::HSN},
    {"Rate", &TAnx1Row::Rate},         {"TValue", &TAnx1Row::TValue},
    {"IGST", &TAnx1Row::IGST},         {"CGST", &TAnx1Row::CGST},
    {"SGST", &TAnx1Row::SGST},         {"Cess", &TAnx1Row::Cess},
    {"Gross", &TAnx1Row::Gross},       {"Return", &TAnx1Row::Return},
    {"Net", &TAnx1Row::Net}};

// The section's columns of a row into the grid's row; the state by its name.
void WriteColumns(TDataSet& d, const TAnx1Row& r, std::span<const TColumnDef> columns,
                  const std::map<std::string, std::string>& states) {
  for (const TColumnDef& c : columns) {
    const std::string field = c.field;
    // A row holds the state's id, not its name, so kRowFields has no StateName and this column is
    // looked up here. StateID "11" shows the name stored under mainID 11; an id missing from the
    // list is shown as it stands, "11".
    if (field == "StateName") {
      const auto found = states.find(r.StateID);
      d.FieldByName(field).SetAsString(found == states.end() ? r.StateID : found->second);
      continue;
    }
    // Hands WriteRecord one field at a time, so only the fields the section lists are written. A
    // column whose field is not in kRowFields stays unwritten without an error, so a new column
    // needs an entry there too.
    for (const TRecordField<TAnx1Row>& f : kRowFields)
      if (field == f.field) WriteRecord(d, r, std::span<const TRecordField<TAnx1Row>, 1>(&f, 1));
  }
}

}  // namespace

// Any mode other than "M" opens the quarterly form, an empty one included.
TFormANX1::TFormANX1(QWidget* owner, const std::string& mode, const QDate& today)
    : T_FormCustomTreeDialogMonthly(owner, mode == "M" ? "M" : "Q", today) {
  setObjectName("FormANX1");
  setWindowTitle(Quarterly() ? "ANX-1 (Quarterly)" : "ANX-1 (Monthly)");
  _lblTitle = PutTitle("ANX-1", "red");
  // The two columns hidden further down go by number: the remarks are 1 and this first added
  // column is 2. A column added before it would shift them and hide the wrong one.
  AddTreeColumn("TotalBill", "Record(s)", kWhole);
  AddTreeColumn("TValue", "Taxable Value", kTotal);
  AddTreeColumn("CGST", "CGST", kTotal);
  AddTreeColumn("SGST", "SGST", kTotal);
  AddTreeColumn("IGST", "IGST", kTotal);
  int id = 1;
  // The rows go in flat, with parent 0 and in the order of Anx1Sections(). OpenSection turns a
  // row's position back into a section, while ShowTotals finds the row by its code, so both order
  // and codes must stay in step with that list.
  for (const TAnx1SectionInfo& s : Anx1Sections()) AddTreeRow(id++, 0, s.code, s.description, "");
  _TreeList->setColumnHidden(1, true);  // the remarks
  _TreeList->setColumnHidden(2, true);  // the record count, which the return does not keep
  _TreeList->setRootIsDecorated(false);
  _TreeList->setCurrentIndex(treeModel.index(0, 0));

  ActImport = new QAction("&Import from Transaction", this);
  connect(ActImport, &QAction::triggered, this, [this] { ActImportExecute(); });
  ActExpExcel = AddBarAction("E&xport to Dept. Template", "btnExcel", btnExcel);
  ActExpExcel->setText("E&xcel Export");
  connect(ActExpExcel, &QAction::triggered, this, [this] { ActExpExcelExecute(); });
  OnlyAfterGo(ActExpExcel);
  // No portal file is made for this return: its eFiling stays off.
  ActJSONExport->setText("&eFiling");
  cxButton3->setText(ActJSONExport->text());
  OnlyAfterGo(ActJSONExport);
  cxButton3->setEnabled(false);

  // Read once for the form's life; each drill-down window looks its state names up in this map.
  MainConnections().Conn_Data.ForEachRow(
      "SELECT mainID, StateName FROM mst_State", {},
      [this](const std::vector<std::string>&, const std::vector<TValue>& v) {
        States[ValueToString(v[0])] = ValueToString(v[1]);
      });
  resize(1100, 460);
}

// The caption of the chosen period names both the folder made on Go and the workbook's path, so
// the two agree.
std::string TFormANX1::PeriodText() const { return _CmbMonth->currentText().toStdString(); }

void TFormANX1::ActGoExecute() {
  T_FormCustomTreeDialogMonthly::ActGoExecute();
  // The period's folder, where the workbook goes; one that exists or cannot
  // be made is left to the export.
  std::error_code ec;
  // An empty ReportFolder would leave a relative path and put the folder in the current directory.
  // create_directory makes the last level only, so a missing ReportFolder gives an error in ec,
  // which is passed over here.
  if (!ReportFolder.empty()) std::filesystem::create_directory(std::filesystem::path(ReportFolder) / PeriodText(), ec);
  _TreeList->setCurrentIndex(treeModel.index(0, 0));
  ActExpExcel->setEnabled(true);
  // Only a whole import is shown: a failed one takes the user back to the period.
  if (!ActImportExecute()) {
    ActCancel->trigger();
    return;
  }
  _TreeList->setFocus();
}

// Fills Rows for the chosen period and returns true when no error was met. The totals are
// refreshed in both cases.
bool TFormANX1::ActImportExecute() {
  ActImport->setEnabled(false);
  std::string failure;
  {
    // The inner block ends the wait window before the form is activated and before an error
    // message is shown.
    TFormWaitMessage wait(this);
    wait.ShowNow();
    try {
      Rows = ImportAnx1(MainConnections().Conn_Data, CurrentFirmID, CurrentFinYearID, FromDate, ToDate);
    } catch (const std::exception& e) {
      // A throwing import never reaches the assignment, so Rows would still hold the period
      // imported before; emptying it keeps old figures from showing under the new period.
      Rows = {};
      failure = e.what();
    }
  }
  activateWindow();  // the keyboard comes back from the wait window
  ShowTotals();
  ActImport->setEnabled(true);
  if (!failure.empty()) MessageDlg(failure, TMsgDlgType::mtError, mbOK);
  return failure.empty();
}

// Writes each section's totals into the tree's record of the same code. Credit notes are already
// taken off: an invoice of 50,000 with a note of 5,000 in 3B shows 45,000.
void TFormANX1::ShowTotals() {
  for (const TAnx1SectionInfo& s : Anx1Sections()) {
    // Without the record, Edit would overwrite whichever one is current, so the section is
    // skipped.
    if (!qMain.Locate("Code", {TValue{std::string(s.code)}})) continue;
    const TAnx1Total t = Anx1Total(Rows, s.section);
    qMain.Edit();
    qMain["TValue"].SetAsFloat(t.TValue);
    qMain["CGST"].SetAsFloat(t.CGST);
    qMain["SGST"].SetAsFloat(t.SGST);
    qMain["IGST"].SetAsFloat(t.IGST);
    qMain.Post();
  }
  // Locate has left the dataset on the last section found; data and tree go back to the first row
  // together.
  qMain.First();
  _TreeList->setCurrentIndex(treeModel.index(0, 0));
}

// Returns true even where OpenSection opens nothing, as for 3K.
bool TFormANX1::OpenTreeRow() {
  OpenSection();
  return true;
}

void TFormANX1::OpenSection() {
  const int row = _TreeList->currentIndex().row();
  // Qt gives row -1 when nothing is selected; the check also makes the cast to an index below
  // valid.
  if (row < 0 || row >= static_cast<int>(kAnx1Sections)) return;
  const TAnx1SectionInfo& section = Anx1Sections()[static_cast<size_t>(row)];
  if (section.section == TAnx1Section::BOE) return;  // 3K has no rows to show
  TFormANX1Detail detail(this, section.code);
  // The window lives on the stack, so the pointer is set for the modal run only and cleared before
  // the window goes.
  FormANX1Detail = &detail;
  detail.ShowModal();
  FormANX1Detail = nullptr;
  activateWindow();
  _TreeList->setFocus();
}

void TFormANX1::ActExpExcelExecute() {
  const std::filesystem::path templ = ProgramPath(AppFolder, std::string("Template/") + kAnx1Template);
  const std::filesystem::path target = Anx1WorkbookFile(ReportFolder, PeriodText());
  TFormWaitMessage wait(this);
  wait.ShowNow();
  ActExpExcel->setEnabled(false);
  std::error_code ec;
  // Makes the whole path, parents included, since the folder may not have been made on Go.
  std::filesystem::create_directories(target.parent_path(), ec);
  const TTemplateCopyFill done =
      FillTemplateCopy(templ, target, [this](TWorkbookEditor& book) { FillAnx1Workbook(book, Rows); });
  // After any other outcome LastWorkbook keeps its former value. An outcome that is neither Filled
  // nor NotFilled leaves the form open.
  if (done == TTemplateCopyFill::Filled) LastWorkbook = target;
  wait.hide();
  ActExpExcel->setEnabled(true);
  // A workbook that could not be filled ends the annexure's form.
  if (done == TTemplateCopyFill::NotFilled) {
    close();
    return;
  }
  activateWindow();
  _TreeList->setFocus();
}

TFormANX1Detail::TFormANX1Detail(TFormANX1* owner, std::string code)
    : T_FormCustomPlainDialogNew(owner), Code(std::move(code)) {
  setObjectName("FormANX1Detail");
  // Reads the member, because the parameter was moved from in the initialiser list.
  const TAnx1Section section = Anx1SectionOfCode(Code);
  setWindowTitle(QString::fromStdString(Anx1SectionOf(section).description));
  // The section's page, captioned with the annexure's table as the tree
  // names it ("Table-3A", "Table-3C&3D", "Table-4"), as ITC-04's are: a bare
  // number tells the reader nothing.
  const std::string title = Anx1SectionOf(section).description;
  // Takes the description up to its first full stop, or all of it if there is none. The ampersand
  // is doubled because Qt reads a single one in a tab caption as a shortcut mark: "3C&3D" is
  // passed as "3C&&3D" and shows as "3C&3D".
  QString table = QString::fromStdString(title.substr(0, title.find('.')));
  cxGridList = ReadOnlyRowsPage(cxGroupBox1, cxPageControl1, "Table-" + table.replace("&", "&&"));
  const std::span<const TColumnDef> columns = ColumnsOf(section);
  model_ = std::make_unique<TRowsGridModel<TAnx1Row>>(
      columns, owner->Rows[section],
      [&](const TAnx1Row& r, TDataSet& d) { WriteColumns(d, r, columns, owner->States); });
  // Qt's setModel takes no ownership; model_ keeps the model alive for the grid.
  cxGridList->setModel(model_.get());
  SetUpGrid(cxGridList, columns);
  resize(1100, 500);
}

void RegisterANX1Runner() {
  RegisterFormRunner("TFormANX1", [](QWidget* owner, const TLaunchArgs& args) {
    TFormANX1 form(owner, args.Mode);
    FormANX1 = &form;
    // Clears the pointer even if ShowModal throws. Declared after the form, it is destroyed first,
    // so FormANX1 never points at a destroyed form.
    struct TClear {
      ~TClear() { FormANX1 = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
