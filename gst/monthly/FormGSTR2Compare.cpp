/*
 * Matches the firm's own inward invoices against the portal's, supplier by supplier. The first
 * dialog owns the compare set, which is built on the Return of the owning screen; it opens an
 * invoice dialog for one supplier, and that one opens a view of a pair's rate lines. Grid models
 * show pointers to the set's rows, so a change to the set is followed by a fresh Show, done in
 * ShowCompare or ShowLists. Decisions on invoices are stored when the invoice dialog closes or
 * after an edit in the register, and the supplier list then refreshes its matching.
 */
#include "gst/monthly/FormGSTR2Compare.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "gst/monthly/FormGSTR2.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

// Fields starting with A_ hold our records and those with D_ the portal's, in the order of the two
// headings above the list. The Show methods fill cells by these field names, so a rename has to be
// made in both places.
constexpr TColumnDef kSupplierColumns[] = {
    {.field = "IsMatch", .pixels = 25},  // the tick or the cross
    {.field = "A_GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "A_Amount", .caption = "Amount", .format = kMoney, .width = TWidth::Amount},
    {.field = "D_GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "D_Amount", .caption = "Amount", .format = kMoney, .width = TWidth::Amount},
};

constexpr TColumnDef kSumColumns[] = {
    {.field = "GroupName", .caption = "Description"},
    {.field = "Nos", .caption = "Total Inv.", .format = kWhole},
    {.field = "TValue", .caption = "Taxable Value", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
    {.field = "InvAmt", .caption = "Invoice Value", .format = kMoney},
};

constexpr TColumnDef kPairColumns[] = {
    {.field = "A_InvNo", .caption = "Inv.No.", .width = TWidth::Short},
    {.field = "A_InvDt", .caption = "Inv.Date", .format = kDate},
    {.field = "A_InvAmt", .caption = "Amount", .format = kMoney, .width = TWidth::Amount},
    {.field = "A_StateName", .caption = "State Name"},
    {.field = "D_InvNo", .caption = "Inv.No.", .width = TWidth::Short},
    {.field = "D_InvDt", .caption = "Inv.Date", .format = kDate},
    {.field = "D_InvAmt", .caption = "Amount", .format = kMoney, .width = TWidth::Amount},
    {.field = "D_StateName", .caption = "State Name"},
    {.field = "IsStatus", .caption = "Status", .width = TWidth::Code},
};

constexpr TColumnDef kInvoiceColumns[] = {
    {.field = "IsSelect", .pixels = 25},  // the mark of an invoice chosen for a match
    {.field = "InvNo", .caption = "Inv.No.", .width = TWidth::Short},
    {.field = "InvDt", .caption = "Inv.Date", .format = kDate},
    {.field = "InvAmt", .caption = "Amount", .format = kMoney, .width = TWidth::Amount},
    {.field = "StateName", .caption = "State Name"},
};

constexpr TColumnDef kRateColumns[] = {
    {.field = "TValue", .caption = "Taxable Amt.", .format = kMoney},
    {.field = "Rate", .caption = "Rate", .format = kTaxRate},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
};

// The rows as a grid model takes them.
template <class TRow>
std::vector<const TRow*> PointersTo(const std::vector<TRow>& rows) {
  // The pointers aim into the caller's vector. If it grows, is reassigned or is destroyed they
  // dangle, so the rows must outlive their display and be shown again after each such change.
  std::vector<const TRow*> shown;
  for (const TRow& r : rows) shown.push_back(&r);
  return shown;
}

bool Confirmed(const std::string& question) {
  return MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
}

// A hint line under a list.
QHBoxLayout* Hints(QWidget* parent, std::initializer_list<const char*> texts) {
  auto* row = new QHBoxLayout;
  for (const char* text : texts) row->addWidget(new QLabel(text, parent));
  row->addStretch(1);
  return row;
}

QIcon TickIcon() { return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton); }
QIcon CrossIcon() { return QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton); }

}  // namespace

// ---- Shared by the compare screens ---------------------------------------------

// A read-only list of the compare: whole rows, white rows, bold headings on silver.
QTableView* CompareGrid(QWidget* parent, const char* name) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Row numbers are used as indexes into the lists behind the grid, for example in FocusedPair, so
  // the view must not reorder its rows.
  grid->setSortingEnabled(false);
  grid->setWordWrap(false);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setSectionsMovable(false);
  grid->horizontalHeader()->setStyleSheet("QHeaderView::section { background-color: silver; font-weight: bold; }");
  return grid;
}

// The grid's columns share its width (a mark column keeps its own), so that
// each side stands under its heading and nothing runs past the window.
// Each column keeps the width its heading and figures need; the last takes
// the room left. (Columns shared out evenly cut a heading or a date where the
// grid is narrow.)
void StretchColumns(QTableView* grid) { grid->horizontalHeader()->setStretchLastSection(true); }

// The two sides' headings over a list whose left half is ours.
QHBoxLayout* SideHeadings(QWidget* parent) {
  auto* row = new QHBoxLayout;
  for (const char* text : {"Inward Supply (as per our record)", "Inward Supply (as per GSTN record)"}) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(label, 1);
  }
  return row;
}

// ---- The grids -----------------------------------------------------------------

TCmpSupplierRows::TCmpSupplierRows() : TBookGridModel(kSupplierColumns) {}

void TCmpSupplierRows::Show(const std::vector<TCmpSupplier>& rows) {
  Reset(PointersTo(rows), [](const TCmpSupplier* s, TDataSet& d) {
    d["A_GSTIN"].SetAsString(s->A_GSTIN);
    // An absent amount leaves the field unset, so the cell does not claim a figure of zero.
    if (s->A_Amount) d["A_Amount"].SetAsFloat(*s->A_Amount);
    d["D_GSTIN"].SetAsString(s->D_GSTIN);
    if (s->D_Amount) d["D_Amount"].SetAsFloat(*s->D_Amount);
  });
}

// The mark column gets no value from Show; its picture is answered here from IsMatch, with words
// for screen readers beside it. IsMatch equal to 1 gives the tick, any other value the cross.
QVariant TCmpSupplierRows::data(const QModelIndex& index, int role) const {
  const TCmpSupplier* s = RowAt(index.row());
  if (s && role == Qt::DecorationRole && index.column() == ColumnOf("IsMatch"))
    return s->IsMatch == 1 ? TickIcon() : CrossIcon();
  if (s && role == Qt::AccessibleTextRole && index.column() == ColumnOf("IsMatch"))
    return s->IsMatch == 1 ? QString("Matched") : QString("Not matched");
  if (role == Qt::BackgroundRole) return QBrush(Qt::white);
  return TBookGridModel::data(index, role);
}

std::span<const TColumnDef> CompareSummaryColumns() { return kSumColumns; }

TCmpSumRows::TCmpSumRows() : TBookGridModel(kSumColumns) {}

void TCmpSumRows::Show(const std::vector<TCmpSumRow>& rows) {
  Reset(PointersTo(rows), [](const TCmpSumRow* r, TDataSet& d) {
    d["GroupName"].SetAsString(r->GroupName);
    d["Nos"].SetAsFloat(static_cast<double>(r->Nos));
    d["TValue"].SetAsFloat(r->TValue);
    d["IGST"].SetAsFloat(r->IGST);
    d["CGST"].SetAsFloat(r->CGST);
    d["SGST"].SetAsFloat(r->SGST);
    d["Cess"].SetAsFloat(r->Cess);
    d["InvAmt"].SetAsFloat(r->InvAmt);
  });
}

QVariant TCmpSumRows::data(const QModelIndex& index, int role) const {
  const TCmpSumRow* r = RowAt(index.row());
  // The total is an ordinary row known by its GroupName, so the code that builds the rows has to
  // use the same kCmpTotalRow text. It is drawn white on black, the reverse of the others.
  const bool total = r && r->GroupName == kCmpTotalRow;
  if (role == Qt::BackgroundRole) return QBrush(total ? Qt::black : Qt::white);
  if (role == Qt::ForegroundRole) return QBrush(total ? Qt::white : Qt::black);
  return TBookGridModel::data(index, role);
}

TCmpInvoiceRows::TCmpInvoiceRows() : TBookGridModel(kInvoiceColumns) {}

void TCmpInvoiceRows::Show(const std::vector<TCmpInvoice*>& rows) {
  Reset(std::vector<const TCmpInvoice*>(rows.begin(), rows.end()), [](const TCmpInvoice* i, TDataSet& d) {
    d["InvNo"].SetAsString(i->InvNo);
    d["InvDt"].SetAsDate(i->InvDt);
    d["InvAmt"].SetAsFloat(i->InvAmt);
    d["StateName"].SetAsString(i->StateName);
  });
}

QVariant TCmpInvoiceRows::data(const QModelIndex& index, int role) const {
  const TCmpInvoice* i = RowAt(index.row());
  const bool mark = i && index.column() == ColumnOf("IsSelect");
  if (mark && role == Qt::DecorationRole) return i->IsSelect == 1 ? TickIcon() : QVariant();
  if (mark && role == Qt::AccessibleTextRole) return i->IsSelect == 1 ? QString("Selected") : QString();
  if (role == Qt::BackgroundRole) return QBrush(Qt::white);
  return TBookGridModel::data(index, role);
}

TCmpPairRows::TCmpPairRows() : TBookGridModel(kPairColumns) {}

void TCmpPairRows::Show(const std::vector<TCmpPair>& rows) {
  Reset(PointersTo(rows), [](const TCmpPair* p, TDataSet& d) {
    // One loop serves both halves: the prefix completes the field name, so "A_" with "InvNo"
    // writes A_InvNo from p->A, and "D_" writes D_InvNo from p->D.
    for (const auto& [prefix, side] : {std::pair<std::string, const TCmpSide*>{"A_", &p->A}, {"D_", &p->D}}) {
      // An invoice with no partner has one side not filled; its cells stay unset, and a default
      // date or amount is not shown.
      if (!side->Filled) continue;
      d[prefix + "InvNo"].SetAsString(side->InvNo);
      d[prefix + "InvDt"].SetAsDate(side->InvDt);
      d[prefix + "InvAmt"].SetAsFloat(side->InvAmt);
      d[prefix + "StateName"].SetAsString(side->StateName);
    }
    d["IsStatus"].SetAsString(p->IsStatus);
  });
}

QVariant TCmpPairRows::data(const QModelIndex& index, int role) const {
  if (role == Qt::BackgroundRole) return QBrush(Qt::white);
  return TBookGridModel::data(index, role);
}

TCmpRateRows::TCmpRateRows() : TBookGridModel(kRateColumns) {}

void TCmpRateRows::Show(const std::vector<TCmpRate>& rows) {
  Reset(PointersTo(rows), [](const TCmpRate* r, TDataSet& d) {
    d["TValue"].SetAsFloat(r->TValue);
    d["Rate"].SetAsFloat(r->Rate);
    d["IGST"].SetAsFloat(r->IGST);
    d["CGST"].SetAsFloat(r->CGST);
    d["SGST"].SetAsFloat(r->SGST);
    d["Cess"].SetAsFloat(r->Cess);
  });
}

// ---- The supplier compare ------------------------------------------------------

TFormGSTR2_Compare1::TFormGSTR2_Compare1(QWidget* owner, TGstr2Return& gstr2, std::filesystem::path periodFolder)
    : T_FormCustomPlainDialogNew(owner), Compare(gstr2), periodFolder_(std::move(periodFolder)) {
  setObjectName("FormGSTR2_Compare1");
  setWindowTitle("Business to Business GSTIN Compare");
  // The bar stands on top: the actions from the left, Close at the right.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, cxGroupBox2);
  auto* bar = static_cast<QHBoxLayout*>(cxGroupBox2->layout());
  ActJSONExport = AddPanelAction(cxGroupBox2, "&JSON Export", "btnJSONExport", btnJSONExport);
  ActExport = AddPanelAction(cxGroupBox2, "&Excel Export", "btnExport", btnExport);
  ActAutoCompare = AddPanelAction(cxGroupBox2, "&Auto Compare", "btnAutoCompare", btnAutoCompare);
  auto* toleranceCaption = new QLabel("Compare nearest amount", cxGroupBox2);
  EditCompAmt = new QLineEdit(cxGroupBox2);
  EditCompAmt->setObjectName("EditCompAmt");
  // Display only: the tolerance is typed in the Auto Compare dialog and ShowCompare copies it
  // here.
  EditCompAmt->setEnabled(false);
  EditCompAmt->setAlignment(Qt::AlignRight);
  EditCompAmt->setMaximumWidth(fontMetrics().horizontalAdvance("0000000.00") + 16);
  toleranceCaption->setBuddy(EditCompAmt);
  int at = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{btnJSONExport, btnExport, btnAutoCompare, toleranceCaption,
                                                    EditCompAmt})
    bar->insertWidget(at++, w);
  connect(ActJSONExport, &QAction::triggered, this, [this] { ActJSONExportExecute(); });
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  connect(ActAutoCompare, &QAction::triggered, this, [this] { ActAutoCompareExecute(); });

  auto* body = new QVBoxLayout(cxGroupBox1);
  body->addLayout(SideHeadings(cxGroupBox1));
  cxGridList = CompareGrid(cxGroupBox1, "cxGridList");
  cxGridList->setModel(&suppliers_);
  SetUpGrid(cxGridList, kSupplierColumns);
  StretchColumns(cxGridList);
  body->addWidget(cxGridList, 3);
  ListTotals = new TGridTotals(cxGridList, "Total", cxGroupBox1);
  ListTotals->AddTotal("A_Amount", "EditOurTotal");
  ListTotals->AddTotal("D_Amount", "EditPortalTotal");
  body->addWidget(ListTotals);
  auto* sumCaption = new QLabel("Compare Summary :-", cxGroupBox1);
  QFont bold = sumCaption->font();
  bold.setBold(true);
  sumCaption->setFont(bold);
  body->addWidget(sumCaption);
  cxGridSum = CompareGrid(cxGroupBox1, "cxGridSum");
  cxGridSum->setModel(&summary_);
  SetUpGrid(cxGridSum, kSumColumns);
  StretchColumns(cxGridSum);
  sumCaption->setBuddy(cxGridSum);
  body->addWidget(cxGridSum, 2);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenSupplierCompare(); });
  resize(1000, 560);

  // The set must be loaded before the first ShowCompare, which reads qMain and qSum. Later changes
  // go through RefreshMatching instead of a second load.
  Compare.LoadCompareData(MainConnections().Conn_Data);
  ShowCompare();
  if (suppliers_.rowCount() > 0) cxGridList->setCurrentIndex(suppliers_.index(0, 1));
  cxGridList->setFocus();
}

// Members are destroyed before the base class deletes the child widgets, so the grids would
// outlive the models they point to. Detaching them here ends that link while both still exist.
TFormGSTR2_Compare1::~TFormGSTR2_Compare1() {
  StopAnsweringSignals(this, {&suppliers_, &summary_});
  cxGridList->setModel(nullptr);
  cxGridSum->setModel(nullptr);
}

// Redraws both grids, the totals and the tolerance from the set. The current row is read first
// because a new Show resets the model; with row index 7 current and five rows left, the focus
// lands on index 4, and with no current row (-1) it lands on 0.
void TFormGSTR2_Compare1::ShowCompare() {
  const int row = std::max(0, cxGridList->currentIndex().row());
  suppliers_.Show(Compare.qMain);
  summary_.Show(Compare.qSum);
  double ours = 0, portal = 0;
  // A supplier missing on one side adds 0 to that side's total. The comma joins both additions
  // into the loop's single statement.
  for (const TCmpSupplier& s : Compare.qMain) ours += s.A_Amount.value_or(0), portal += s.D_Amount.value_or(0);
  ListTotals->ShowTotal("A_Amount", ours);
  ListTotals->ShowTotal("D_Amount", portal);
  const std::optional<double>& tolerance = Compare.Return().CompAmt;
  EditCompAmt->setText(tolerance ? QString::fromStdString(DisplayMoney(*tolerance)) : QString());
  if (suppliers_.rowCount() > 0)
    cxGridList->setCurrentIndex(suppliers_.index(std::min(row, suppliers_.rowCount() - 1), 1));
}

const TCmpSupplier* TFormGSTR2_Compare1::FocusedSupplier() const {
  return suppliers_.RowAt(cxGridList->currentIndex().row());
}

// Enter opens the supplier when the list has the focus; anywhere else it goes to the base class,
// as other keys do.
bool TFormGSTR2_Compare1::FormKeyDown(QKeyEvent* key) {
  if (IsEnterKey(key) && focusWidget() == cxGridList) {
    OpenSupplierCompare();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

// Works on a copy of the GSTIN, since the supplier row is a pointer into a list that the refresh
// below may rebuild. A row with no GSTIN has nothing to look up and is ignored. The pairs have to
// be loaded before the dialog is created, because its constructor already shows them.
void TFormGSTR2_Compare1::OpenSupplierCompare() {
  const TCmpSupplier* s = FocusedSupplier();
  if (!s || s->GSTIN().empty()) return;
  const std::string gstin = s->GSTIN();
  Compare.LoadSupplierPairs(gstin);
  {
    auto compare = TFormGSTR2_Compare2::CreateForGSTIN(this, Compare, gstin);
    compare->ShowModal();
  }
  // Runs after the dialog is gone, when its done has stored the decisions. The flag is false here
  // and true for the two Auto Compare commands.
  Compare.RefreshMatching(MainConnections().Conn_Data, false);
  ShowCompare();
  activateWindow();
  cxGridList->setFocus();
}

// The dialog changes the tolerance in the return as the user types, so there is no result to
// check. If the matching fails, the message is shown and the list is still redrawn with what the
// set holds.
void TFormGSTR2_Compare1::ActAutoCompareExecute() {
  {
    TFormGSTR2_AutoCompare dialog(this, Compare.Return());
    dialog.ShowModal();
  }
  // However the dialog was closed, every supplier is matched with the tolerance it left.
  try {
    Compare.RefreshMatching(MainConnections().Conn_Data, true);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  ShowCompare();
  activateWindow();
  cxGridList->setFocus();
}

void TFormGSTR2_Compare1::ActExportExecute() {
  ActExport->setEnabled(false);
  LastReport.clear();
  try {
    // An incomplete report writes no file and leaves LastReport empty, as a failed one does.
    const TGstr2CompareSet::TReport report = Compare.StatusReport();
    if (report.complete) {
      const std::filesystem::path target = CompareReportFile(periodFolder_.string());
      std::error_code ec;
      std::filesystem::create_directories(target.parent_path(), ec);
      const TGstr2Period& p = Compare.Return().Period;
      // PeriodNo is read as a calendar month, so 4 with the year 2024 gives April-2024. The
      // English locale keeps the name the same on machines set to another language.
      const TNamedValues values = {
          {"GSTIN", FirmGSTIN},
          {"Name", CurrentFirmName},
          {"Period", QLocale(QLocale::English).monthName(p.PeriodNo).toStdString() + "-" +
                         std::to_string(p.PeriodYear)}};
      if (FillNamedTemplate(ProgramPath(AppFolder, kCompareTemplate), target, values, {{"xDetail", report.records}}))
        LastReport = target;
    }
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  ShowCompare();
  ActExport->setEnabled(true);
  activateWindow();
}

void TFormGSTR2_Compare1::ActJSONExportExecute() {
  // The filing dialog waits until the set reports everything matched; until then a message is
  // shown and nothing opens. Passing this form as owner lets a dialog below it reach the set
  // through Gstr2CompareOf.
  if (!Compare.AllMatched()) {
    MessageDlg(kAllGstinNotMatched, TMsgDlgType::mtInformation, mbOK);
    activateWindow();
    return;
  }
  RunForm("TFormGSTR2_eFiling", this, {});
  activateWindow();
}

// ---- The invoice compare of one supplier ---------------------------------------

std::unique_ptr<TFormGSTR2_Compare2> TFormGSTR2_Compare2::CreateForGSTIN(QWidget* owner, TGstr2CompareSet& set,
                                                                         const std::string& gstin) {
  return std::unique_ptr<TFormGSTR2_Compare2>(new TFormGSTR2_Compare2(owner, set, gstin));
}

TFormGSTR2_Compare2::TFormGSTR2_Compare2(QWidget* owner, TGstr2CompareSet& set, const std::string& gstin)
    : T_FormCustomPlainDialogNew(owner), Supplier(set, gstin) {
  setObjectName("FormGSTR2_Compare2");
  setWindowTitle("Business to Business Invoice Compare");
  auto* body = new QVBoxLayout(cxGroupBox1);
  auto* top = new QHBoxLayout;
  ActAutoCompare = AddPanelAction(cxGroupBox1, "&Auto Compare", "btnAutoCompare", btnAutoCompare);
  connect(ActAutoCompare, &QAction::triggered, this, [this] { ActAutoCompareExecute(); });
  top->addWidget(btnAutoCompare);
  top->addStretch(1);
  body->addLayout(top);
  body->addLayout(SideHeadings(cxGroupBox1));
  cxGridList = CompareGrid(cxGroupBox1, "cxGridList");
  cxGridList->setModel(&pairs_);
  SetUpGrid(cxGridList, kPairColumns);
  StretchColumns(cxGridList);
  body->addWidget(cxGridList, 3);
  ListTotals = new TGridTotals(cxGridList, "Total", cxGroupBox1);
  ListTotals->AddTotal("A_InvAmt", "EditOurPairTotal");
  ListTotals->AddTotal("D_InvAmt", "EditPortalPairTotal");
  body->addWidget(ListTotals);
  body->addLayout(Hints(cxGroupBox1, {"Enter=View Tax Details", "A=Accept, R=Reject, M=Modify, Space=Remove Matching"}));

  auto* group = new QGroupBox("Select Record for manually matching...", cxGroupBox1);
  auto* lists = new QHBoxLayout(group);
  auto side = [&](QTableView*& grid, TCmpInvoiceRows& model, const char* name, TGridTotals*& totals,
                  const char* totalName, std::initializer_list<const char*> hints) {
    auto* column = new QVBoxLayout;
    grid = CompareGrid(group, name);
    grid->setModel(&model);
    SetUpGrid(grid, kInvoiceColumns);
    StretchColumns(grid);
    column->addWidget(grid, 1);
    totals = new TGridTotals(grid, "Total", group);
    totals->AddTotal("InvAmt", totalName);
    column->addWidget(totals);
    column->addLayout(Hints(group, hints));
    lists->addLayout(column, 1);
  };
  side(cxGridOur, ours_, "cxGridOur", OurTotals, "EditOurTotal", {"I=Insert", "  Enter/Space=Select"});
  btnMatch = new QPushButton("&Match this record  <- ->", group);
  btnMatch->setObjectName("btnMatch");
  // Enter selects an invoice or opens the tax details in the lists; an auto-default button could
  // take that key in a dialog.
  btnMatch->setAutoDefault(false);
  lists->addWidget(btnMatch);
  side(cxGridPortal, portal_, "cxGridPortal", PortalTotals, "EditPortalTotal",
       {"A=Accept, R=Reject", "  Enter/Space=Select"});
  body->addWidget(group, 2);
  connect(btnMatch, &QPushButton::clicked, this, [this] { btnMatchClick(); });
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { ShowTaxDetails(); });
  connect(cxGridPortal, &QTableView::doubleClicked, this, [this] { ShowTaxDetails(); });
  resize(1100, 640);

  // Marks are cleared before the first ShowLists, which draws them and asks CanMatch for the
  // button's state.
  Supplier.ClearSelection();
  ShowLists();
  cxGridList->setFocus();
}

TFormGSTR2_Compare2::~TFormGSTR2_Compare2() {
  StopAnsweringSignals(this, {&pairs_, &ours_, &portal_});
  for (QTableView* grid : {cxGridList, cxGridOur, cxGridPortal}) grid->setModel(nullptr);
}

// Keeps a requested row within the grid: of three rows, 5 becomes index 2 and -1 becomes 0. An
// empty grid is left alone, as std::clamp needs an upper bound not below the lower one.
void TFormGSTR2_Compare2::Focus(QTableView* grid, int row) {
  const int rows = grid->model()->rowCount();
  if (rows > 0) grid->setCurrentIndex(grid->model()->index(std::clamp(row, 0, rows - 1), 1));
}

// Brings the whole dialog in line with the set after a change. The three current rows are read
// before Show replaces the contents and restored afterwards, clamped if a list got shorter. The
// match button follows CanMatch at the end, so a path that changes a mark has to come through
// here.
void TFormGSTR2_Compare2::ShowLists() {
  const int pairRow = cxGridList->currentIndex().row(), ourRow = cxGridOur->currentIndex().row(),
            portalRow = cxGridPortal->currentIndex().row();
  TGstr2CompareSet& set = Supplier.Set();
  pairs_.Show(set.qDetail);
  const std::vector<TCmpInvoice*> ours = Supplier.OurList(), portal = Supplier.PortalList();
  ours_.Show(ours);
  portal_.Show(portal);
  double a = 0, d = 0, our = 0, theirs = 0;
  for (const TCmpPair& p : set.qDetail) a += p.A.InvAmt, d += p.D.InvAmt;
  for (const TCmpInvoice* i : ours) our += i->InvAmt;
  for (const TCmpInvoice* i : portal) theirs += i->InvAmt;
  ListTotals->ShowTotal("A_InvAmt", a);
  ListTotals->ShowTotal("D_InvAmt", d);
  OurTotals->ShowTotal("InvAmt", our);
  PortalTotals->ShowTotal("InvAmt", theirs);
  Focus(cxGridList, pairRow);
  Focus(cxGridOur, ourRow);
  Focus(cxGridPortal, portalRow);
  btnMatch->setEnabled(Supplier.CanMatch());
}

// The grid row is the index into qDetail. The pointer is good until the pairs are reloaded,
// removed or otherwise moved in the vector, so copy anything that is needed after such a step.
TCmpPair* TFormGSTR2_Compare2::FocusedPair() {
  const int row = cxGridList->currentIndex().row();
  std::vector<TCmpPair>& pairs = Supplier.Set().qDetail;
  return row >= 0 && row < static_cast<int>(pairs.size()) ? &pairs[static_cast<size_t>(row)] : nullptr;
}

TCmpInvoice* TFormGSTR2_Compare2::FocusedInvoice(QTableView* grid) {
  const TCmpInvoiceRows& model = grid == cxGridOur ? ours_ : portal_;
  // The models hold const pointers, but the invoices came from OurList and PortalList as
  // non-const, so taking the const away to mark or decide one is allowed.
  return const_cast<TCmpInvoice*>(model.RowAt(grid->currentIndex().row()));
}

bool TFormGSTR2_Compare2::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  // Alt and Ctrl combinations are passed on, so Alt+A still reaches the Auto Compare button and
  // Alt+M the match button. Shift is not excluded, and since the text is turned to upper case, a
  // and Shift+A act alike.
  const bool plain = !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
  const bool enter = IsEnterKey(key);
  const QString text = key->text().toUpper();
  // Reduces the key to one character: Enter to a carriage return, a single typed character to its
  // Latin-1 code, and anything else, such as an arrow key with no text, to zero, which the test
  // below leaves to the base class.
  const char c = enter ? '\r' : text.size() == 1 ? text[0].toLatin1() : '\0';
  if (plain && c && (focus == cxGridList || focus == cxGridOur || focus == cxGridPortal)) {
    // In the pair list Space removes a match, in the lower lists it marks an invoice, so the focus
    // is checked along with the key.
    if (focus == cxGridList && std::string("ARM \r").find(c) != std::string::npos) {
      PairKey(c);
      return true;
    }
    if (focus != cxGridList && (c == ' ' || c == '\r')) {
      Select(static_cast<QTableView*>(focus), focus == cxGridOur);
      return true;
    }
    if (focus == cxGridOur && c == 'I') {
      OurKey(c);
      return true;
    }
    if (focus == cxGridPortal && std::string("ARM").find(c) != std::string::npos) {
      PortalKey(c);
      return true;
    }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormGSTR2_Compare2::Select(QTableView* grid, bool ours) {
  TCmpInvoice* invoice = FocusedInvoice(grid);
  if (!invoice) return;
  // A refused mark comes back as text to show; an empty string means there was no objection.
  const std::string refusal = Supplier.ToggleSelect(*invoice, ours);
  if (!refusal.empty()) ShowMessage(refusal);
  const int row = grid->currentIndex().row();
  ShowLists();
  // Steps to the next invoice so that repeated Space marks go down the list; on the last row the
  // clamp keeps the focus where it is.
  Focus(grid, row + 1);
  activateWindow();
  grid->setFocus();
}

void TFormGSTR2_Compare2::btnMatchClick() {
  if (!Supplier.CanMatch() || !Confirmed("Sure to match ?")) return;
  Supplier.Match();
  ShowLists();
  activateWindow();
}

void TFormGSTR2_Compare2::OurKey(char) {
  TCmpInvoice* invoice = FocusedInvoice(cxGridOur);
  if (!invoice) return;
  // Adding an invoice on its own is refused while marks are set, since those belong to a manual
  // match not yet finished.
  if (Supplier.OurSelected > 0) {
    ShowMessage(kRemoveSelection);
  } else if (Confirmed("Sure to Add Record ?")) {
    Supplier.Insert(*invoice);
    ShowLists();
  }
  activateWindow();
  cxGridOur->setFocus();
}

void TFormGSTR2_Compare2::PortalKey(char key) {
  TCmpInvoice* invoice = FocusedInvoice(cxGridPortal);
  if (!invoice) return;
  if (Supplier.PortalSelected > 0) {
    ShowMessage(kRemoveSelection);
    activateWindow();
    return;
  }
  const char* question = key == 'A' ? "Sure to Accept Record ?" : key == 'R' ? "Sure to Reject Record ?" : "Sure to Modify Record ?";
  if (Confirmed(question)) {
    // The number is copied because the invoice may leave the portal list once it is decided, and
    // the pointer should not be relied on after ShowLists.
    const int srNo = invoice->SrNo;
    Supplier.Decide(*invoice, std::string(1, key));
    ShowLists();
    if (key == 'M') ModifyInRegister(srNo);
  }
  activateWindow();
  cxGridPortal->setFocus();
}

// Enter is handled first because viewing the taxes needs no status. The other keys must pass
// PairKeyApplies, which weighs the key against the pair's present status.
void TFormGSTR2_Compare2::PairKey(char key) {
  TCmpPair* pair = FocusedPair();
  if (!pair) return;
  if (key == '\r') {
    ShowTaxDetails();
    return;
  }
  const std::string old = pair->IsStatus;
  if (!TGstr2SupplierCompare::PairKeyApplies(key, old)) {
    ShowMessage(kNotApply);
    activateWindow();
    return;
  }
  const int row = cxGridList->currentIndex().row();
  if (key == 'A' || key == 'R') {
    Supplier.SetPairStatus(*pair, std::string(1, key));
  } else if (key == ' ') {
    if (Confirmed("Sure To Remove from Matching ?")) Supplier.RemovePair(static_cast<size_t>(row));
  } else {
    // Modified in the register; an invoice the register left as it was gets its old status back.
    const int srNo = pair->D.SrNo;
    // M is set before the register opens. ModifyInRegister saves and reloads, so pair is not used
    // after it; the pair is found again by its portal number. With status A and an invoice left
    // unchanged, the equal snapshots put A back.
    Supplier.SetPairStatus(*pair, "M");
    const TGstr2SupplierCompare::TPortalSnapshot before = Supplier.Snapshot(srNo);
    ModifyInRegister(srNo);
    if (Supplier.Snapshot(srNo) == before)
      for (TCmpPair& p : Supplier.Set().qDetail)
        if (p.D.SrNo == srNo) Supplier.SetPairStatus(p, old);
  }
  ShowLists();
  Focus(cxGridList, row);
  activateWindow();
  cxGridList->setFocus();
}

void TFormGSTR2_Compare2::ModifyInRegister(int portalSrNo) {
  TLaunchArgs args;
  args.Constructor = "CreateForInvoice";
  args.RecordID = portalSrNo;
  args.OpenOnRecord = true;  // opened on the invoice, for editing
  RunForm("TFormGSTR2_DeptB2B", this, args);
  activateWindow();
  TConnection& data = MainConnections().Conn_Data;
  try {
    // Save comes before Reload so that decisions held in memory are stored when the data is read
    // again. If Save throws, Reload is skipped and the message is shown.
    Supplier.Save(data);
    Supplier.Reload(data);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  ShowLists();
}

void TFormGSTR2_Compare2::ShowTaxDetails() {
  if (Supplier.Set().qDetail.empty()) return;
  const TCmpPair* pair = FocusedPair();
  if (!pair) pair = &Supplier.Set().qDetail.front();
  // A serial number of 0 means that side has no invoice, so its rate list stays empty. Both
  // vectors are locals that outlive the dialog, whose grids point into them.
  const std::vector<TCmpRate> ours = pair->A.SrNo > 0 ? Supplier.Set().OurRates(pair->A.SrNo) : std::vector<TCmpRate>{};
  const std::vector<TCmpRate> portal =
      pair->D.SrNo > 0 ? Supplier.Set().PortalRates(pair->D.SrNo) : std::vector<TCmpRate>{};
  {
    TFormGSTR2_Compare3 taxes(this, ours, portal);
    taxes.ShowModal();
  }
  activateWindow();
}

void TFormGSTR2_Compare2::ActAutoCompareExecute() {
  if (Confirmed("Sure to Compare Auto for " + Supplier.SupplierGSTIN)) {
    try {
      // The GSTIN limits the run to this supplier; the tolerance is the one already held by the
      // return, as it is not asked for here.
      Supplier.Set().RefreshMatching(MainConnections().Conn_Data, true, Supplier.SupplierGSTIN);
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
    // A marked invoice may have found its partner: no mark made before may be matched now.
    Supplier.ClearMarks();
    Supplier.Set().LoadSupplierPairs(Supplier.SupplierGSTIN);
    ShowLists();
  }
  activateWindow();
  cxGridList->setFocus();
}

// Accepting, rejecting and closing a QDialog all end in done, which makes it the one place to
// save. An error is reported and the form closes all the same.
void TFormGSTR2_Compare2::done(int result) {
  // However the form closes, the supplier's decisions are stored.
  try {
    Supplier.Save(MainConnections().Conn_Data);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  T_FormCustomPlainDialogNew::done(result);
}

// ---- The rate lines of a pair --------------------------------------------------

TFormGSTR2_Compare3::TFormGSTR2_Compare3(QWidget* owner, const std::vector<TCmpRate>& ours,
                                         const std::vector<TCmpRate>& portal)
    : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormGSTR2_Compare3");
  setWindowTitle("Business to Business Tax Compare");
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, cxGroupBox2);  // Close on top
  auto* body = new QVBoxLayout(cxGroupBox1);
  body->addLayout(SideHeadings(cxGroupBox1));
  auto* sides = new QHBoxLayout;
  // Fills one half from its rate lines. The model gets pointers into rows, so the vector passed to
  // the constructor must stay alive as long as the dialog.
  auto side = [&](QTableView*& grid, TCmpRateRows& model, const std::vector<TCmpRate>& rows, const char* name,
                  TGridTotals*& totals, const char* prefix) {
    auto* column = new QVBoxLayout;
    grid = CompareGrid(cxGroupBox1, name);
    model.Show(rows);
    grid->setModel(&model);
    SetUpGrid(grid, kRateColumns);
    StretchColumns(grid);
    // Room on the left for the caption of the totals under the first column.
    auto* gridRow = new QHBoxLayout;
    gridRow->addSpacing(fontMetrics().horizontalAdvance("Total") + 12);
    gridRow->addWidget(grid, 1);
    column->addLayout(gridRow, 1);
    totals = new TGridTotals(grid, "Total", cxGroupBox1);
    using TSum = std::pair<const char*, double TCmpRate::*>;
    // Each field name is paired with the struct member it sums, so one loop yields five totals;
    // Rate is left out, since a sum of percentages means nothing. The widget name is prefix plus
    // field, as in EditOurIGST.
    for (const auto& [field, member] : {TSum{"TValue", &TCmpRate::TValue}, TSum{"IGST", &TCmpRate::IGST},
                                        TSum{"CGST", &TCmpRate::CGST}, TSum{"SGST", &TCmpRate::SGST},
                                        TSum{"Cess", &TCmpRate::Cess}}) {
      totals->AddTotal(field, (std::string(prefix) + field).c_str());
      double sum = 0;
      for (const TCmpRate& r : rows) sum += r.*member;
      totals->ShowTotal(field, sum);
    }
    column->addWidget(totals);
    sides->addLayout(column, 1);
  };
  side(cxGridOur, ours_, ours, "cxGridOur", OurTotals, "EditOur");
  side(cxGridPortal, portal_, portal, "cxGridPortal", PortalTotals, "EditPortal");
  body->addLayout(sides, 1);
  resize(1280, 360);
  cxGridOur->setFocus();
}

TFormGSTR2_Compare3::~TFormGSTR2_Compare3() {
  StopAnsweringSignals(this, {&ours_, &portal_});
  cxGridOur->setModel(nullptr);
  cxGridPortal->setModel(nullptr);
}

// ---- The tolerance -------------------------------------------------------------

TFormGSTR2_AutoCompare::TFormGSTR2_AutoCompare(QWidget* owner, TGstr2Return& gstr2)
    : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormGSTR2_AutoCompare");
  setWindowTitle("Auto Compare");
  auto* body = new QVBoxLayout(cxGroupBox1);
  auto* line = new QHBoxLayout;
  auto* caption = new QLabel("Compare nearest amount", cxGroupBox1);
  EditCompAmt = new QLineEdit(cxGroupBox1);
  EditCompAmt->setObjectName("EditCompAmt");
  EditCompAmt->setAlignment(Qt::AlignRight);
  EditCompAmt->setMaximumWidth(fontMetrics().horizontalAdvance("0000000.00") + 16);
  caption->setBuddy(EditCompAmt);
  // Filled before textChanged is connected, so opening the dialog does not write the formatted
  // text back over the stored tolerance.
  if (gstr2.CompAmt) EditCompAmt->setText(QString::fromStdString(FormatFloat("0.##", *gstr2.CompAmt)));
  line->addWidget(caption);
  line->addWidget(new QLabel("(-)", cxGroupBox1));
  line->addWidget(EditCompAmt);
  line->addWidget(new QLabel("(+)", cxGroupBox1));
  line->addStretch(1);
  body->addLayout(line);
  body->addWidget(new QLabel("Example:", cxGroupBox1));
  auto* example = new QLabel(
      "Suppose bill amount is 10,000 and compare nearest amount is 5 then it will match with GSTN data if bill "
      "amount between 9995 and 10005",
      cxGroupBox1);
  example->setWordWrap(true);
  body->addWidget(example);
  body->addStretch(1);
  // The box writes the tolerance as it is typed; what reads as no number leaves it empty.
  connect(EditCompAmt, &QLineEdit::textChanged, this, [&gstr2](const QString& text) {
    // Reads the text with a point as the decimal sign and no thousands separators: 5 and 2.5 are
    // taken, while an empty box, 5x or 1,000 clears the tolerance. The return is held by reference
    // and has to outlive the dialog.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    gstr2.CompAmt = ok ? std::optional<double>(value) : std::nullopt;
  });
  resize(460, 170);
  EditCompAmt->setFocus();
}

// ---- Reaching the compare ------------------------------------------------------

TGstr2CompareSet* Gstr2CompareOf(QWidget* owner) {
  // The result is valid while the supplier dialog exists, since the set is a member of that form.
  TFormGSTR2_Compare1* form = OwningForm<TFormGSTR2_Compare1>(owner);
  return form ? &form->Compare : nullptr;
}

// Under an owner with no GSTR-2 screen above it the runner returns without showing anything, as
// there would be no Return to compare. The dialog works on the Return of that screen, which stays
// alive during the modal run.
void RegisterGstr2CompareFormRunner() {
  RegisterFormRunner("TFormGSTR2_Compare1", [](QWidget* owner, const TLaunchArgs&) {
    TFormGSTR2* gstr2 = OwningForm<TFormGSTR2>(owner);
    if (!gstr2) return;
    TFormGSTR2_Compare1 form(owner, gstr2->Return, gstr2->PeriodFolder());
    form.ShowModal();
  });
}

}  // namespace tarn
