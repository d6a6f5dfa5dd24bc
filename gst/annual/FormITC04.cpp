/*
 * Loads a period's job-work challans, shows their totals in a two-row tree, lists the rows behind
 * either total, and exports them as JSON or as a workbook. Go fills Rows, the state the rest works
 * on: RefreshTotals sums it, ValidateRows checks it before either export, and the detail form
 * copies it for display. The period choice decides the dates loaded as well as the tag in folder
 * and file names. Financial years that report by half years swap the quarter list for their own
 * periods.
 */
#include "gst/annual/FormITC04.h"

#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/WaitMessageForm.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

namespace tarn {

TFormITC04* FormITC04 = nullptr;
// Non-null only while OpenSection has the detail form open.
TFormITC04Detail* FormITC04Detail = nullptr;

namespace {

// Serves the quantity total as well as the taxable value, so both tree columns show two decimals.
constexpr TFormat kTotal = MoneyAs("0.00");

// Field names and their order match kTable4Fields; keep the two in step when a column is added or
// renamed.
constexpr TColumnDef kTable4Columns[] = {
    {.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "StateID", .caption = "State", .width = TWidth::Short},
    {.field = "JType", .caption = "Job Worker Type", .width = TWidth::Short},
    {.field = "CNo", .caption = "Challan No.", .width = TWidth::Short},
    {.field = "CDate", .caption = "Challan Date", .format = kDate},
    {.field = "ItemName", .caption = "Item Name", .width = TWidth::Description},
    {.field = "UnitName", .caption = "Unit", .width = TWidth::Short},
    {.field = "Qty", .caption = "Quantity", .format = kQuantity},
    {.field = "TValue", .caption = "Taxable Value", .format = kMoney},
    {.field = "IRate", .caption = "IGST %", .format = kTaxRate},
    {.field = "CRate", .caption = "CGST %", .format = kTaxRate},
    {.field = "SRate", .caption = "SGST %", .format = kTaxRate},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
};
// Pairs with kTable5AFields in the same way. The oCNo and oCDate columns hold the issue challan,
// CNo and CDate the challan of the receipt itself.
constexpr TColumnDef kTable5AColumns[] = {
    {.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "StateID", .caption = "State", .width = TWidth::Short},
    {.field = "oCNo", .caption = "Issue Challan No.", .width = TWidth::Short},
    {.field = "oCDate", .caption = "Issue Challan Date", .format = kDate},
    {.field = "CNo", .caption = "Challan No.", .width = TWidth::Short},
    {.field = "CDate", .caption = "Challan Date", .format = kDate},
    {.field = "ItemName", .caption = "Item Name", .width = TWidth::Description},
    {.field = "ItemDesc", .caption = "Job Work Done", .width = TWidth::Name},
    {.field = "wQty", .caption = "Loss/Waste Qty", .format = kQuantity},
    {.field = "UnitName", .caption = "Unit", .width = TWidth::Short},
    {.field = "Qty", .caption = "Quantity", .format = kQuantity},
};

// What each column shows of its table's row.
const TRecordField<TItc04Issue> kTable4Fields[] = {
    {"GSTIN", &TItc04Issue::GSTIN},       {"StateID", &TItc04Issue::StateID}, {"JType", &TItc04Issue::JType},
    {"CNo", &TItc04Issue::CNo},           {"CDate", &TItc04Issue::CDate},     {"ItemName", &TItc04Issue::ItemName},
    {"UnitName", &TItc04Issue::UnitName}, {"Qty", &TItc04Issue::Qty},         {"TValue", &TItc04Issue::TValue},
    {"IRate", &TItc04Issue::IRate},       {"CRate", &TItc04Issue::CRate},     {"SRate", &TItc04Issue::SRate},
    {"Cess", &TItc04Issue::Cess}};
const TRecordField<TItc04Receipt> kTable5AFields[] = {
    {"GSTIN", &TItc04Receipt::GSTIN},       {"StateID", &TItc04Receipt::StateID}, {"oCNo", &TItc04Receipt::oCNo},
    {"oCDate", &TItc04Receipt::oCDate},     {"CNo", &TItc04Receipt::CNo},         {"CDate", &TItc04Receipt::CDate},
    {"ItemName", &TItc04Receipt::ItemName}, {"ItemDesc", &TItc04Receipt::ItemDesc}, {"wQty", &TItc04Receipt::wQty},
    {"UnitName", &TItc04Receipt::UnitName}, {"Qty", &TItc04Receipt::Qty}};

// The table's rows in the grid under its columns.
template <class TRow, std::size_t N>
std::unique_ptr<QAbstractItemModel> ShowTable(QTableView* grid, std::span<const TColumnDef> columns,
                                              const std::vector<TRow>& rows, std::span<const TRecordField<TRow>, N> fields) {
  // TRow is deduced from both the rows and the fields, so pairing one table's rows with the
  // other's fields does not compile.
  auto model = std::make_unique<TItc04GridModel<TRow>>(columns, rows, fields);
  // A Qt view does not own its model. The caller has to keep the returned pointer for as long as
  // the grid is in use, or the grid loses its rows.
  grid->setModel(model.get());
  SetUpGrid(grid, columns);
  return model;
}


}  // namespace

TFormITC04::TFormITC04(QWidget* owner, const QDate& today) : T_FormCustomTreeDialogQuarterly(owner, today) {
  setObjectName("FormITC04");
  setWindowTitle("ITC-04");
  _lblTitle = PutTitle(" ITC-04 ");
  // RefreshTotals writes to these three columns by name and finds the two rows below by their
  // codes 001 and 002.
  AddTreeColumn("iCount", "Nos.", kWhole);
  AddTreeColumn("TValue", "Taxable Value", kTotal);
  AddTreeColumn("Qty", "Quantity", kTotal);
  AddTreeRow(1, 0, "001", "Table-4 (Details of Input/Capital goods sent for job-work)", "");
  AddTreeRow(2, 0, "002", "Table-5A (Details of Input/Capital goods received back from job-work)", "");
  _TreeList->setColumnHidden(1, true);
  _TreeList->setRootIsDecorated(false);
  // Starts on the first row, so that there is a section to open without choosing one first.
  _TreeList->setCurrentIndex(treeModel.index(0, 0));
  ActJSONExport = AddBarAction("&JSON Export", "btnJSON", btnJSON);
  connect(ActJSONExport, &QAction::triggered, this, [this] { ActJSONExportExecute(); });
  ActExport_Excel = AddBarAction("&Excel Export", "btnExcel", btnExcel);
  connect(ActExport_Excel, &QAction::triggered, this, [this] { ActExport_ExcelExecute(); });
  OnlyAfterGo(ActJSONExport);
  OnlyAfterGo(ActExport_Excel);
  // From 2021-22 the statement is of a half year or of the year.
  if (Itc04ByHalfYears(CurrentFromYear)) {
    cxLabel19->setText("Period :");
    // The names and the default period are worked out once, here. The lambda captures nothing and
    // reads the current years each time it is asked for a period's days.
    UsePeriods(
        Itc04PeriodNames(CurrentFromYear),
        [](int no) { return Itc04PeriodDays(no, CurrentFromYear, CurrentToYear); },
        Itc04DefaultPeriod(today, CurrentFromYear));
  }
  resize(820, 420);
}

// Names the period's folder under ReportFolder and forms part of the workbook's file name, so a
// changed tag makes later exports go to other paths.
std::string TFormITC04::PeriodTag() const { return Itc04PeriodTag(QuarterNo, CurrentFromYear); }

void TFormITC04::ActGoExecute() {
  // The base Go comes first, before the period's dates and tag are used below.
  T_FormCustomTreeDialogQuarterly::ActGoExecute();
  std::error_code ec;
  // An already existing folder is no error, and a failure is ignored here so that the challans can
  // still be loaded and looked at.
  std::filesystem::create_directories(std::filesystem::path(ReportFolder) / PeriodTag(), ec);
  {
    // The block ends the wait message's life as soon as loading is over, also when loading throws.
    TFormWaitMessage wait(this);
    wait.show();
    LoadChallans();
  }
  // Reached only after a load that did not throw, so the exports are not offered on the strength
  // of a failed one.
  ActJSONExport->setEnabled(true);
  ActExport_Excel->setEnabled(true);
  RefreshTotals();
  _TreeList->setFocus();
}

void TFormITC04::LoadChallans() {
  // Replaces both tables at once. The tree keeps its old figures until RefreshTotals is called.
  Rows = LoadItc04Challans(MainConnections().Conn_Data, CurrentFirmID, CurrentFinYearID, FromDate, ToDate,
                           WorkerStateCode(FirmGSTIN, FirmStateID));
}

void TFormITC04::RefreshTotals(const std::string& code) {
  // Remembered because finding and posting rows in qMain may move the selection; it is put back at
  // the end.
  const QModelIndex at = _TreeList->currentIndex();
  auto put = [this](const char* row, size_t count, double value, double qty) {
    if (!qMain.Locate("Code", {TValue{std::string(row)}})) return;
    qMain.Edit();
    qMain["iCount"].SetAsInteger(static_cast<long long>(count));
    qMain["TValue"].SetAsFloat(value);
    qMain["Qty"].SetAsFloat(qty);
    qMain.Post();
  };
  // An empty code refreshes both rows, 001 or 002 just that one, and any other code changes no
  // figures.
  if (code.empty() || code == "001") {
    double value = 0, qty = 0;
    // Two issues of value 100 and 250.5 with quantities 2 and 3 give a count of 2, a value of
    // 350.5 and a quantity of 5. With no issues the row shows zeros. Quantities are added whatever
    // their unit.
    for (const TItc04Issue& r : Rows.t4) value += r.TValue, qty += r.Qty;
    put("001", Rows.t4.size(), value, qty);
  }
  if (code.empty() || code == "002") {
    double qty = 0;
    for (const TItc04Receipt& r : Rows.t5a) qty += r.Qty;
    // Receipts have no taxable value column, so their row gets 0 there.
    put("002", Rows.t5a.size(), 0, qty);
  }
  // The saved index still knows its row number after the posts. With nothing selected that number
  // is -1, and the first row is taken instead.
  _TreeList->setCurrentIndex(treeModel.index(std::max(0, at.row()), 0));
}

void TFormITC04::OpenSection() {
  const int row = _TreeList->currentIndex().row();
  // Row numbers follow the order in which the constructor added the rows: 0 is Table-4, 1 is
  // Table-5A, and -1 means no selection.
  if (row < 0 || row > 1) return;
  // The detail form takes its title from the tree's current row, so the selection must not change
  // before it is built.
  TFormITC04Detail detail(this, row == 0 ? "4" : "5A");
  FormITC04Detail = &detail;
  detail.ShowModal();
  FormITC04Detail = nullptr;
  activateWindow();
  _TreeList->setFocus();
}

// False stops the export that asked, before it touches any file.
bool TFormITC04::ValidateRows() { return ShowGstErrors(ValidateItc04(Rows), this); }

void TFormITC04::ActJSONExportExecute() {
  if (!ValidateRows()) return;
  // Off while the export runs, so it cannot be started a second time meanwhile; both ways out
  // switch it on again.
  ActJSONExport->setEnabled(false);
  const std::filesystem::path file = Itc04JsonFile(ReportFolder, PeriodTag(), PeriodYear);
  try {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    Itc04Json(Rows, FirmGSTIN, QuarterNo, CurrentFromYear).SaveToFile(file);
  } catch (const std::exception& e) {
    // The earlier file stays; the export can run again.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    ActJSONExport->setEnabled(true);
    return;
  }
  // Set only after a successful save, so after a failure it still names the previous file.
  LastJson = file;
  ShowMessage("Successfully eFiling JSON file created on " + file.string());
  OpenContainingFolder(file);
  ActJSONExport->setEnabled(true);
}

void TFormITC04::ActExport_ExcelExecute() {
  if (!ValidateRows()) return;
  const std::filesystem::path templ = ProgramPath(AppFolder, std::string("Template/") + kItc04Template);
  // The workbook goes directly into ReportFolder, with the period in its name and not in a
  // subfolder.
  const std::filesystem::path target =
      std::filesystem::path(ReportFolder) / ("ITC04_" + PeriodTag() + "_eFiling.xlsm");
  ActExport_Excel->setEnabled(false);
  // LastWorkbook changes only when filling reports success; the action comes back on in either
  // case.
  if (FillReturnWorkbook(templ, target, [this](TWorkbookEditor& book) {
        FillItc04Workbook(book, Rows, FirmGSTIN, QuarterNo, CurrentFromYear, CurrentToYear);
      }))
    LastWorkbook = target;
  ActExport_Excel->setEnabled(true);
}

TFormITC04Detail::TFormITC04Detail(TFormITC04* owner, std::string mode)
    : T_FormCustomPlainDialogNew(owner), Mode(std::move(mode)) {
  setObjectName("FormITC04Detail");
  const QModelIndex row = owner->_TreeList->currentIndex();
  // Column 0 holds the section's caption, whichever column is current.
  setWindowTitle(owner->treeModel.index(row.row(), 0).data().toString());
  // Only the table of the mode has a page, captioned with the table's name.
  cxGridList = ReadOnlyRowsPage(cxGroupBox1, cxPageControl1, QString::fromStdString("Table-" + Mode));
  if (Mode == "4") {
    // The rates as loaded are the ones the files carry.
    issues_ = owner->Rows.t4;
    // Works on the form's own copy: the owner's Rows keep the list index, which validation and the
    // exports still read. The names must be in place before ShowTable builds the model from these
    // rows.
    for (TItc04Issue& r : issues_) r.StateID = StateNameOfListIndex(r.StateID);
    model_ = ShowTable(cxGridList, kTable4Columns, issues_, std::span(kTable4Fields));
  } else {
    // Any mode other than 4 is treated as Table-5A; again a copy, so replacing the state leaves
    // the owner's rows alone.
    receipts_ = owner->Rows.t5a;
    for (TItc04Receipt& r : receipts_) r.StateID = StateNameOfListIndex(r.StateID);
    model_ = ShowTable(cxGridList, kTable5AColumns, receipts_, std::span(kTable5AFields));
  }
  resize(1000, 500);
}

void RegisterITC04Runner() {
  RegisterFormRunner("TFormITC04", [](QWidget* owner, const TLaunchArgs&) {
    TFormITC04 form(owner);
    FormITC04 = &form;
    // Being declared after the form, this runs before the form's destructor, so the global does
    // not point at a form being destroyed, even when ShowModal throws.
    struct TClear {
      ~TClear() { FormITC04 = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
