/*
 * Builds the yearly GSTR-4 from the books, shows a row of totals per section and exports the
 * department's workbook. Process fills Year, which the section totals, the drill-down and the
 * export all read, so the sections and the export stay out of reach until it has run. The section
 * list is an in-memory dataset shown through a model. The preceding year's turnover is a separate
 * database record, edited in place and posted before a new Process and on closing.
 */
#include "gst/annual/FormGSTR4Y.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "books/BookGridModel.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "framework/WaitMessageForm.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace tarn {

// These point at forms that live on the stack while they are shown modally, and are null at other
// times.
TFormGSTR4Y* FormGSTR4Y = nullptr;
TFormGSTR4YDetail* FormGSTR4YDetail = nullptr;

namespace {

constexpr TFormat kAmount = MoneyAs("0.00");

// The sections in their order; 005 has no source and opens nothing.
struct TSection {
  int id;
  // Key by which RefreshSectionTotals finds the row in the dataset; the detail text below is a
  // different code, which picks the page of the drill-down.
  const char* code;
  const char* description;
  const char* detail;
};
constexpr TSection kSections[] = {
    {1, "001", "4A.Inward supplies received from a registered supplier (other than reverse charge)", "B2BR1"},
    {2, "002", "4B.Inward supplies received from a registered supplier (attracting reverse charge)", "B2BR2"},
    {3, "003", "4C.Inward supplies received from an unregistered supplier", "B2BU"},
    {4, "004", "4D.Import of service", "IMPS"},
    {5, "005", "05.Summary of CMP-08", ""},
    {6, "006", "06.Tax on outward supplies made", "OUTWARD"},
};

constexpr TColumnDef kSectionColumns[] = {
    {.field = "Description", .caption = "Description", .width = TWidth::Description},
    {.field = "TValue", .caption = "Taxable Value", .format = kAmount},
    {.field = "IGST", .caption = "IGST", .format = kAmount},
    {.field = "CGST", .caption = "CGST", .format = kAmount},
    {.field = "SGST", .caption = "SGST", .format = kAmount},
    {.field = "Cess", .caption = "Cess", .format = kAmount},
};

constexpr TColumnDef kGstin = {.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin};
constexpr TColumnDef kPan = {.field = "PAN", .caption = "PAN", .width = TWidth::Short};
constexpr TColumnDef kSupply = {.field = "SupplyType", .caption = "Supply Type", .width = TWidth::Short};
constexpr TColumnDef kRateColumn = {.field = "Rate", .caption = "Rate", .format = kTaxRate};
constexpr TColumnDef kGross = {.field = "Gross", .caption = "Taxable Value", .format = kAmount};
constexpr TColumnDef kIgst = {.field = "IGST", .caption = "IGST", .format = kAmount};
constexpr TColumnDef kCgst = {.field = "CGST", .caption = "CGST", .format = kAmount};
constexpr TColumnDef kSgst = {.field = "SGST", .caption = "SGST", .format = kAmount};
constexpr TColumnDef kCess = {.field = "Cess", .caption = "Cess", .format = kAmount};
constexpr TColumnDef kRegisteredColumns[] = {kGstin, kSupply, kRateColumn, kGross, kIgst, kCgst, kSgst, kCess};
// Suppliers without registration are listed by PAN, and here the taxable value comes last instead
// of following the rate.
constexpr TColumnDef kUnregisteredColumns[] = {kPan, kSupply, kRateColumn, kIgst, kCgst, kSgst, kCess, kGross};
// The import page has no CGST and SGST columns, in line with the totals of section 004, which
// leave those two unset.
constexpr TColumnDef kImportColumns[] = {kRateColumn, kGross, kIgst, kCess};
constexpr TColumnDef kOutwardColumns[] = {kRateColumn, {.field = "TOver", .caption = "Turnover", .format = kAmount},
                                          kCgst, kSgst};

// The detail pages: caption, code, columns.
struct TDetailPage {
  const char* caption;
  const char* code;
  // A span does not own its columns; it views the constant arrays above, which last as long as the
  // program.
  std::span<const TColumnDef> columns;
};
const TDetailPage kPages[] = {
    {"4A. B2B", "B2BR1", kRegisteredColumns},  {"4B. B2BRC", "B2BR2", kRegisteredColumns},
    {"4C. URP", "B2BU", kUnregisteredColumns}, {"4D. IMPS", "IMPS", kImportColumns},
    {"6. Outward", "OUTWARD", kOutwardColumns},
};

// A field the dataset lacks is passed over. That lets one row writer serve pages with different
// columns, such as GSTIN on one and PAN on another.
void Put(TDataSet& d, const char* field, const std::string& text) {
  if (TField* f = d.FindField(field)) f->SetAsString(text);
}
void Put(TDataSet& d, const char* field, double value) {
  if (TField* f = d.FindField(field)) f->SetAsFloat(value);
}
void WriteSectionRow(const TGstr4Row& r, TDataSet& d) {
  Put(d, "GSTIN", r.GSTIN);
  Put(d, "PAN", r.PAN);
  Put(d, "SupplyType", SupplyTypeText(r.SupplyType));
  Put(d, "Rate", r.Rate);
  Put(d, "Gross", r.Gross);
  Put(d, "IGST", r.IGST);
  Put(d, "CGST", r.CGST);
  Put(d, "SGST", r.SGST);
  Put(d, "Cess", r.Cess);
}
void WriteOutwardRow(const TGstr4OutwardRow& r, TDataSet& d) {
  Put(d, "Rate", r.Rate);
  Put(d, "TOver", r.TOver);
  Put(d, "CGST", r.CGST);
  Put(d, "SGST", r.SGST);
}

// The table behind a drill-down code of tables 4A to 4D.
const std::vector<TGstr4Row>& SectionRows(const TGstr4Year& y, const std::string& code) {
  // Any code other than the first three ends at the import table, so "OUTWARD", whose rows are of
  // another type, must be dealt with by the caller first.
  return code == "B2BR1" ? y.tB2BR1 : code == "B2BR2" ? y.tB2BR2 : code == "B2BU" ? y.tB2BU : y.tIOS;
}

// Gives null for a code that is not in the table; the caller has to check.
const TSection* SectionOfCode(const std::string& code) {
  for (const TSection& s : kSections)
    if (code == s.code) return &s;
  return nullptr;
}

}  // namespace

TFormGSTR4Y::TFormGSTR4Y(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormGSTR4Y");
  setWindowTitle("GSTR-4 (Yearly)");
  // The fields must be defined before the dataset is opened, and the six section rows are added
  // before the grid is attached to it.
  for (const char* f : {"ID", "ParentID"}) qMain.AddFieldDef(f, TFieldType::ftInteger);
  qMain.AddFieldDef("Code", TFieldType::ftString, 20);
  qMain.AddFieldDef("Description", TFieldType::ftString, 200);
  qMain.AddFieldDef("Remarks", TFieldType::ftString, 50);
  for (const char* f : {"TValue", "CGST", "SGST", "IGST", "Cess"}) qMain.AddFieldDef(f, TFieldType::ftFloat);
  qMain.Open();
  for (const TSection& s : kSections) AddTreeRow(s.id, 0, "", s.description, s.code);
  qMain.First();
  qTO.SetConnection(&MainConnections().Conn_Data);
  // Only prepared here: the query is not opened until Process sets the firm and the year.
  qTO.SetSQL("SELECT * FROM G4_TO WHERE FirmID = :FirmID AND FinYearID = :FinYearID ORDER BY mainID");
  qTO.SetUpdateTable("G4_TO");
  qTO.SetDisplayFormat("TO1", "0.00");

  auto* layout = new QVBoxLayout(cxGroupBox1);
  auto* top = new QHBoxLayout;
  auto* yearCaption = new QLabel("Year :", cxGroupBox1);
  // The year is that of the current session, shown for information; the box is disabled and is not
  // read back.
  EditYear = new QLineEdit(QString("%1-%2").arg(CurrentFromYear).arg(CurrentToYear), cxGroupBox1);
  EditYear->setObjectName("EditYear");
  EditYear->setEnabled(false);
  SetBoxChars(EditYear, 10);
  yearCaption->setBuddy(EditYear);
  ActProcess = AddPanelAction(cxGroupBox1, "&Process", "btnProcess", btnProcess);
  connect(ActProcess, &QAction::triggered, this, [this] { ActProcessExecute(); });
  auto* title = new QLabel("GSTR-4 (Yearly)", cxGroupBox1);
  title->setObjectName("lblTitle");
  title->setStyleSheet("font-weight: bold; color: red;");
  ActExport = AddPanelAction(cxGroupBox1, "&Export (Dept. Excel)", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  for (QWidget* w : std::initializer_list<QWidget*>{yearCaption, EditYear, btnProcess}) top->addWidget(w);
  top->addSpacing(24);
  top->addWidget(title);
  top->addStretch(1);
  top->addWidget(btnExport);
  layout->addLayout(top);

  auto* turnover = new QHBoxLayout;
  auto* turnoverCaption = new QLabel("Gross Turnover in the preceding Financial Year", cxGroupBox1);
  cxDBTextEdit2 = new TDBEdit(qTO, "TO1", cxGroupBox1);
  cxDBTextEdit2->setObjectName("cxDBTextEdit2");
  cxDBTextEdit2->setAlignment(Qt::AlignRight);
  SetBoxChars(cxDBTextEdit2, TBoxChars::Amount);
  turnoverCaption->setBuddy(cxDBTextEdit2);
  turnover->addWidget(turnoverCaption);
  turnover->addWidget(cxDBTextEdit2);
  turnover->addStretch(1);
  layout->addLayout(turnover);

  grpSections = new QFrame(cxGroupBox1);
  grpSections->setObjectName("grpSections");
  auto* sections = new QVBoxLayout(grpSections);
  sections->setContentsMargins(0, 0, 0, 0);
  _TreeList = new QTableView(grpSections);
  _TreeList->setObjectName("_TreeList");
  _TreeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  _TreeList->setSelectionBehavior(QAbstractItemView::SelectRows);
  _TreeList->setSelectionMode(QAbstractItemView::SingleSelection);
  _TreeList->verticalHeader()->hide();
  // The form owns the model and the view only borrows it.
  model_ = std::make_unique<TDataSetModel>(qMain);
  _TreeList->setModel(model_.get());
  SetUpGrid(_TreeList, kSectionColumns);
  connect(_TreeList, &QTableView::doubleClicked, this, [this] { ShowSectionDetail(); });
  sections->addWidget(_TreeList);
  layout->addWidget(grpSections, 1);

  // Sections, export and turnover wait for Process: until then Year is empty and the turnover has
  // no record to edit.
  grpSections->hide();
  ActExport->setEnabled(false);
  cxDBTextEdit2->setEnabled(false);
  btnProcess->setFocus();  // the year's figures wait for it
  resize(1000, 420);
}

// Catches a turnover still being edited however the form was closed. An exception leaving a
// destructor would end the program, so a failed post is shown in a message box instead.
TFormGSTR4Y::~TFormGSTR4Y() {
  try {
    PostTurnover();
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
}

void TFormGSTR4Y::AddTreeRow(int id, int parentID, const std::string& remarks, const std::string& description,
                             const std::string& code) {
  qMain.Append();
  qMain["ID"].SetAsInteger(id);
  qMain["ParentID"].SetAsInteger(parentID);
  qMain["Remarks"].SetAsString(remarks);
  qMain["Description"].SetAsString(description);
  qMain["Code"].SetAsString(code);
  qMain.Post();
}

// Posts only when an edit or insert is under way. With the query closed or nothing changed it does
// nothing, so it can be called more than once on the way out.
void TFormGSTR4Y::PostTurnover() {
  if (qTO.Active() && qTO.State() != TDataSetState::dsBrowse) qTO.Post();
}

void TFormGSTR4Y::ActProcessExecute() {
  qTO.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qTO.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  if (qTO.Active()) {
    // On a second Process a turnover just typed must be saved first, as reading the query again
    // would lose it.
    PostTurnover();
    qTO.Requery();
  } else {
    qTO.Open();
  }
  // A firm's first run for the year finds no record. One is added and posted with its two keys, so
  // that the turnover box has something to edit.
  if (qTO.IsEmpty()) {
    qTO.Append();
    qTO["FirmID"].SetAsInteger(CurrentFirmID);
    qTO["FinYearID"].SetAsInteger(CurrentFinYearID);
    qTO.Post();
  }
  ProcessYear();
  // A current row is set before the totals are refreshed, because RefreshSectionTotals restores
  // the row it finds. It also gives the drill-down a section to open.
  _TreeList->setCurrentIndex(model_->index(0, GridColumnOf(_TreeList, "Description")));
  grpSections->show();
  // Enabled before it is given the focus, since a disabled box cannot take it.
  cxDBTextEdit2->setEnabled(true);
  cxDBTextEdit2->setFocus();
  ActExport->setEnabled(true);
  RefreshSectionTotals();
  // The lines of an invalid GSTIN are counted; the list says which bills to mend.
  ShowGstErrors(Year.errors, this);
}

void TFormGSTR4Y::ProcessYear() {
  TFormWaitMessage wait(this);
  wait.ShowNow();
  // The yearly computation gets the cash account test as a function, so it needs no knowledge of
  // where accounts are kept.
  const TGstr4Firm firm{CurrentFirmID, CurrentFinYearID, FirmStateID, [](int id) { return IsCashAccount(id); }};
  // Year is replaced only once the computation has returned. If it throws, the earlier result
  // stays whole.
  Year = ProcessGstr4Year(MainConnections().Conn_Data, firm,
                          [&wait](const std::string& text) { wait.SetCounter(QString::fromStdString(text)); });
}

// With an empty code every section that has a source is refreshed, otherwise only the one named.
// Section 005 is never written and keeps its blank amounts.
void TFormGSTR4Y::RefreshSectionTotals(const std::string& code) {
  // Locate moves the dataset from row to row, so the user's place is noted here and put back at
  // the end. The index stays good because rows are edited, not added or removed.
  const QModelIndex at = _TreeList->currentIndex();
  auto put = [&](const char* section, const TGstr4Totals& t, bool all) {
    if (!code.empty() && code != section) return;
    if (!qMain.Locate("Code", {TValue{std::string(section)}})) return;
    qMain.Edit();
    qMain["TValue"].SetAsFloat(t.TValue);
    qMain["IGST"].SetAsFloat(t.IGST);
    qMain["Cess"].SetAsFloat(t.Cess);
    if (all) {
      qMain["CGST"].SetAsFloat(t.CGST);
      qMain["SGST"].SetAsFloat(t.SGST);
    }
    qMain.Post();
  };
  put("001", SumGstr4Rows(Year.tB2BR1), true);
  put("002", SumGstr4Rows(Year.tB2BR2), true);
  put("003", SumGstr4Rows(Year.tB2BU), true);
  // False leaves CGST and SGST of the import section unset, so they are not given a figure of
  // zero.
  put("004", SumGstr4Rows(Year.tIOS), false);
  if (code.empty() || code == "006") {
    // Outward rows are of another type and carry no IGST or Cess, so this section is written apart
    // from the other four.
    const TGstr4Totals t = SumGstr4Rows(Year.tOutward);
    if (qMain.Locate("Code", {TValue{std::string("006")}})) {
      qMain.Edit();
      qMain["TValue"].SetAsFloat(t.TValue);
      qMain["CGST"].SetAsFloat(t.CGST);
      qMain["SGST"].SetAsFloat(t.SGST);
      qMain.Post();
    }
  }
  if (at.isValid()) _TreeList->setCurrentIndex(at);
}

void TFormGSTR4Y::ShowSectionDetail() {
  const int row = _TreeList->currentIndex().row();
  // Without a current row the index is -1, and there is nothing to open.
  if (row < 0 || row >= qMain.RecordCount()) return;
  // The row is read by its position in the list, not from the dataset's current record, which need
  // not be the one selected.
  const TValue code = qMain.RowValues(qMain.BookmarkAt(row))[qMain.FieldByName("Code").Index()];
  const TSection* section = SectionOfCode(ValueToString(code));
  if (!section || !*section->detail) return;
  TFormGSTR4YDetail detail(this, section->detail);
  // The pointer is set for the modal run only. ShowModal returns when the dialog is closed, and
  // the dialog is destroyed at the end of this method.
  FormGSTR4YDetail = &detail;
  detail.ShowModal();
  FormGSTR4YDetail = nullptr;
  activateWindow();
  // Gives the list the keyboard again, so that the arrow keys and Enter go on from the same
  // section.
  _TreeList->setFocus();
}

bool TFormGSTR4Y::FormKeyDown(QKeyEvent* key) {
  // Enter opens a section only while the list has the focus, and returning true stops the base
  // form from handling the key as well. Elsewhere, as in the turnover box, Enter keeps its usual
  // meaning.
  if (IsEnterKey(key) && _TreeList->hasFocus()) {
    ShowSectionDetail();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormGSTR4Y::ActCloseExecute() {
  T_FormCustomPlainDialogNew::ActCloseExecute();
  PostTurnover();
}

void TFormGSTR4Y::ActExportExecute() {
  const std::filesystem::path templ = ProgramPath(AppFolder, std::string("Template/") + kGstr4YTemplate);
  const std::filesystem::path target = std::filesystem::path(ReportFolder) / kGstr4YWorkbook;
  ActExport->setEnabled(false);
  // Filled by the callback with the outward rows the workbook has no place for. It is declared
  // outside because it is needed after the filling is done.
  std::vector<TGstr4OutwardRow> left;
  const bool filled = FillReturnWorkbook(templ, target, [&](TWorkbookEditor& book) {
    // Lives inside the callback, so the wait window is gone before the message about unwritten
    // rates appears.
    TFormWaitMessage wait(this);
    wait.ShowNow();
    left = FillGstr4YWorkbook(book, Year, FirmGSTIN, FirmStateID, CurrentFromYear, CurrentToYear,
                              [&wait](const std::string& text) { wait.SetCounter(QString::fromStdString(text)); });
  });
  ActExport->setEnabled(true);
  if (!filled) return;
  LastWorkbook = target;
  if (left.empty()) return;
  // The department's table 6 has a row for each composition rate it knows: the turnover of any other is
  // told, or the workbook would file less turnover than the form shows without a word.
  std::string text = "Table 6 of the workbook has rows for the rates 0, 1, 2, 5 and 6 only; not written:";
  // One line per rate left out. A turnover at rate 3, for example, has no row in table 6 and is
  // named here with its amount.
  for (const TGstr4OutwardRow& r : left)
    text += "\nRate " + DisplayFigure(r.Rate, kPlainTaxRate) + " : Turnover " + DisplayFigure(r.TOver, kAmount);
  ShowMessage(text);
}

TFormGSTR4YDetail::TFormGSTR4YDetail(TFormGSTR4Y* owner, const std::string& code) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormGSTR4YDetail");
  // The title is taken from the owner's current row and the page from the code, so the dialog must
  // be made while that section is still selected. With no current row the title falls back to the
  // first section.
  const int row = owner->_TreeList->currentIndex().row();
  setWindowTitle(QString::fromStdString(
      ValueToString(owner->qMain.RowValues(owner->qMain.BookmarkAt(std::max(row, 0)))
                        [owner->qMain.FieldByName("Description").Index()])));
  auto* layout = new QVBoxLayout(cxGroupBox1);
  cxPageControl1 = new QTabWidget(cxGroupBox1);
  cxPageControl1->setObjectName("cxPageControl1");
  layout->addWidget(cxPageControl1);
  // A code that matches no page leaves the first one, so page is never null.
  const TDetailPage* page = &kPages[0];
  for (const TDetailPage& p : kPages)
    if (code == p.code) page = &p;
  auto* sheet = new QWidget(cxPageControl1);
  auto* sheetLayout = new QVBoxLayout(sheet);
  cxGrid = new QTableView(sheet);
  cxGrid->setObjectName("cxGrid");
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  sheetLayout->addWidget(cxGrid, 1);
  const TGstr4Year& y = owner->Year;
  const std::string c = page->code;
  // The outward page has its own row type and writer. It must be told apart here, before
  // SectionRows, which would answer its code with the import rows.
  if (c == "OUTWARD") {
    model_ = std::make_unique<TRowsGridModel<TGstr4OutwardRow>>(page->columns, y.tOutward, WriteOutwardRow);
  } else {
    model_ = std::make_unique<TRowsGridModel<TGstr4Row>>(page->columns, SectionRows(y, c), WriteSectionRow);
  }
  cxGrid->setModel(model_.get());
  // Set up after the model is attached, and before the totals, which look up their columns in this
  // grid by field name.
  SetUpGrid(cxGrid, page->columns);
  // A total under every amount, in the amounts' shape.
  Totals = new TGridTotals(cxGrid, "Total", sheet);
  Totals->setObjectName("Totals");
  const TGstr4Totals sums = c == "OUTWARD" ? SumGstr4Rows(y.tOutward) : SumGstr4Rows(SectionRows(y, c));
  // Gross and TOver both carry the taxable total, because a page has one or the other. Fields that
  // are not columns of the page are skipped below: the import page ends up with Gross, IGST and
  // Cess, the outward page with TOver, CGST and SGST.
  const std::pair<const char*, double> totals[] = {{"Gross", sums.TValue}, {"TOver", sums.TValue},
                                                   {"IGST", sums.IGST},    {"CGST", sums.CGST},
                                                   {"SGST", sums.SGST},    {"Cess", sums.Cess}};
  for (const auto& [field, value] : totals) {
    if (GridColumnOf(cxGrid, field) < 0) continue;
    Totals->AddTotal(field, (std::string("lblTotal") + field).c_str());
    Totals->ShowTotal(field, value);
  }
  sheetLayout->addWidget(Totals);
  // Only the section's page, under the table's name.
  cxPageControl1->addTab(sheet, page->caption);
  cxPageControl1->setCurrentWidget(sheet);
  resize(900, 460);
}

void RegisterGSTR4YRunner() {
  RegisterFormRunner("TFormGSTR4Y", [](QWidget* owner, const TLaunchArgs&) {
    TFormGSTR4Y form(owner);
    FormGSTR4Y = &form;
    // Clears the global even when ShowModal throws. Being declared after the form, it is destroyed
    // first, so the pointer is already null when the form's own destructor runs.
    struct TClear {
      ~TClear() { FormGSTR4Y = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
