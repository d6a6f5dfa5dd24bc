#include "gst/monthly/FormGSTR2Compare.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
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

constexpr TColumnDef kSupplierColumns[] = {
    {.field = "IsMatch", .pixels = 25},  // the tick or the cross
    {.field = "A_GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "A_Amount", .caption = "Amount", .format = kMoney, .width = TWidth::Amount},
    {.field = "D_GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "D_Amount", .caption = "Amount", .format = kMoney, .width = TWidth::Amount},
};

constexpr TColumnDef kSumColumns[] = {
    {.field = "GroupName", .caption = "Description", .width = TWidth::Name},
    {.field = "Nos", .caption = "Total Inv.", .format = kWhole},
    {.field = "TValue", .caption = "Taxable Value", .format = kMoney, .width = TWidth::Amount},
    {.field = "IGST", .caption = "IGST", .format = kMoney, .width = TWidth::Amount},
    {.field = "CGST", .caption = "CGST", .format = kMoney, .width = TWidth::Amount},
    {.field = "SGST", .caption = "SGST", .format = kMoney, .width = TWidth::Amount},
    {.field = "Cess", .caption = "Cess", .format = kMoney, .width = TWidth::Amount},
    {.field = "InvAmt", .caption = "Invoice Value", .format = kMoney, .width = TWidth::Amount},
};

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
  grid->setSortingEnabled(false);
  grid->setWordWrap(false);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setSectionsMovable(false);
  grid->horizontalHeader()->setStyleSheet("QHeaderView::section { background-color: silver; font-weight: bold; }");
  return grid;
}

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
  std::vector<const TCmpSupplier*> shown;
  for (const TCmpSupplier& s : rows) shown.push_back(&s);
  Reset(std::move(shown), [](const TCmpSupplier* s, TDataSet& d) {
    d["A_GSTIN"].SetAsString(s->A_GSTIN);
    if (s->A_Amount) d["A_Amount"].SetAsFloat(*s->A_Amount);
    d["D_GSTIN"].SetAsString(s->D_GSTIN);
    if (s->D_Amount) d["D_Amount"].SetAsFloat(*s->D_Amount);
  });
}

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
  std::vector<const TCmpSumRow*> shown;
  for (const TCmpSumRow& r : rows) shown.push_back(&r);
  Reset(std::move(shown), [](const TCmpSumRow* r, TDataSet& d) {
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
  const bool total = r && r->GroupName == kCmpTotalRow;
  if (role == Qt::BackgroundRole) return QBrush(total ? Qt::black : Qt::white);
  if (role == Qt::ForegroundRole) return QBrush(total ? Qt::white : Qt::black);
  return TBookGridModel::data(index, role);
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
  // Our half and the portal's half stand under their headings.
  for (const char* field : {"A_GSTIN", "A_Amount", "D_GSTIN", "D_Amount"})
    cxGridList->horizontalHeader()->setSectionResizeMode(GridColumnOf(cxGridList, field), QHeaderView::Stretch);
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
  cxGridSum->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  sumCaption->setBuddy(cxGridSum);
  body->addWidget(cxGridSum, 2);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenSupplierCompare(); });
  resize(1000, 560);

  Compare.LoadCompareData(MainConnections().Conn_Data);
  ShowCompare();
  if (suppliers_.rowCount() > 0) cxGridList->setCurrentIndex(suppliers_.index(0, 1));
  cxGridList->setFocus();
}

TFormGSTR2_Compare1::~TFormGSTR2_Compare1() {
  StopAnsweringSignals(this, {&suppliers_, &summary_});
  cxGridList->setModel(nullptr);
  cxGridSum->setModel(nullptr);
}

void TFormGSTR2_Compare1::ShowCompare() {
  const int row = std::max(0, cxGridList->currentIndex().row());
  suppliers_.Show(Compare.qMain);
  summary_.Show(Compare.qSum);
  double ours = 0, portal = 0;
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

bool TFormGSTR2_Compare1::FormKeyDown(QKeyEvent* key) {
  if (IsEnterKey(key) && focusWidget() == cxGridList) {
    OpenSupplierCompare();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormGSTR2_Compare1::OpenSupplierCompare() {
  const TCmpSupplier* s = FocusedSupplier();
  if (!s || s->GSTIN().empty()) return;
  const std::string gstin = s->GSTIN();
  Compare.LoadSupplierPairs(gstin);
  TLaunchArgs args;
  args.Constructor = "CreateForGSTIN";
  args.Mode = gstin;
  RunForm("TFormGSTR2_Compare2", this, args);
  Compare.RefreshMatching(MainConnections().Conn_Data, false);
  ShowCompare();
  activateWindow();
  cxGridList->setFocus();
}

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
    const TGstr2CompareSet::TReport report = Compare.StatusReport();
    if (report.complete) {
      const std::filesystem::path target = CompareReportFile(periodFolder_.string());
      std::error_code ec;
      std::filesystem::create_directories(target.parent_path(), ec);
      const TGstr2Period& p = Compare.Return().Period;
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
  if (!Compare.AllMatched()) {
    MessageDlg(kAllGstinNotMatched, TMsgDlgType::mtInformation, mbOK);
    activateWindow();
    return;
  }
  RunForm("TFormGSTR2_eFiling", this, {});
  activateWindow();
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
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    gstr2.CompAmt = ok ? std::optional<double>(value) : std::nullopt;
  });
  resize(460, 170);
  EditCompAmt->setFocus();
}

// ---- Reaching the compare ------------------------------------------------------

TGstr2CompareSet* Gstr2CompareOf(QWidget* owner) {
  for (QWidget* w = owner; w; w = w->parentWidget())
    if (auto* form = qobject_cast<TFormGSTR2_Compare1*>(w)) return &form->Compare;
  return nullptr;
}

void RegisterGstr2CompareFormRunner() {
  RegisterFormRunner("TFormGSTR2_Compare1", [](QWidget* owner, const TLaunchArgs&) {
    TFormGSTR2* gstr2 = nullptr;
    for (QWidget* w = owner; w && !gstr2; w = w->parentWidget()) gstr2 = qobject_cast<TFormGSTR2*>(w);
    if (!gstr2) return;
    TFormGSTR2_Compare1 form(owner, gstr2->Return, gstr2->PeriodFolder());
    form.ShowModal();
  });
}

}  // namespace tarn
