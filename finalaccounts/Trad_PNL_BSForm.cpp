#include "finalaccounts/Trad_PNL_BSForm.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "finalaccounts/SideBySide.h"
#include "framework/DisplayFormat.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/DataSetModel.h"
#include "platform/Messages.h"

namespace tarn {

TFormTrad_PNL_BS* FormTrad_PNL_BS = nullptr;

namespace {

// The amount first, the text after it, on either side, both sides alike.
const TColumnDef kCreditLeft[] = {
    {.field = "C_Amount", .caption = "Amount", .format = kMoney, .pixels = 120},
    {.field = "C_Descr", .caption = "CREDIT", .pixels = 400},
    {.field = "D_Amount", .caption = "Amount", .format = kMoney, .pixels = 120},
    {.field = "D_Descr", .caption = "DEBIT", .pixels = 400},
};
const TColumnDef kDebitLeft[] = {
    {.field = "D_Amount", .caption = "Amount", .format = kMoney, .pixels = 120},
    {.field = "D_Descr", .caption = "DEBIT", .pixels = 400},
    {.field = "C_Amount", .caption = "Amount", .format = kMoney, .pixels = 120},
    {.field = "C_Descr", .caption = "CREDIT", .pixels = 400},
};

std::string CaptionOf(const std::string& mode) {
  if (mode == "T") return "Trading Account...";
  if (mode == "S") return "Share Trading Account...";
  if (mode == "P") return "Profit & Loss Account...";
  if (mode == "B") return "Balance Sheet...";
  return {};
}

}  // namespace

// A cell's look follows the row type of its own side: headings red and
// underlined, totals and statement lines bold, the closing total on silver.
class TStatementModel : public TDataSetModel {
 public:
  using TDataSetModel::TDataSetModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::FontRole && role != Qt::ForegroundRole && role != Qt::BackgroundRole)
      return TDataSetModel::data(index, role);
    auto& self = const_cast<TStatementModel&>(*this);
    const std::string field = self.FieldOfColumn(index.column()).FieldName();
    const std::string side = field.substr(0, 2);
    const QModelIndex type = this->index(index.row(), static_cast<int>(self.DataSet()[side + "RowType"].Index()));
    const std::string rowType = TDataSetModel::data(type, Qt::DisplayRole).toString().toStdString();
    const bool amount = field.ends_with("Amount");
    if (role == Qt::ForegroundRole) return rowType == "GH" ? QVariant(QColor(Qt::red)) : QVariant();
    if (role == Qt::BackgroundRole) return rowType == "S" && amount ? QVariant(QColor(Qt::lightGray)) : QVariant();
    QFont font;
    font.setUnderline(rowType == "GH");
    font.setBold(rowType == "T" || rowType == "XX" || (rowType == "S" && amount));
    return font;
  }
};

TFormTrad_PNL_BS::TFormTrad_PNL_BS(QWidget* owner, const std::string& mode)
    : T_FormCustomPlainDialogNew(owner), Mode(mode == "s" ? "S" : mode) {
  setObjectName("FormTrad_PNL_BS");
  resize(1100, 640);
  auto* body = new QVBoxLayout(cxGroupBox1);
  auto* head = new QGridLayout;
  head->setHorizontalSpacing(8);
  body->addLayout(head);
  auto dateBox = [this, head](const char* name, const QString& caption, int column) {
    auto* box = new QDateEdit(cxGroupBox1);
    box->setObjectName(name);
    box->setDisplayFormat("dd/MM/yyyy");
    auto* label = new QLabel(caption, cxGroupBox1);
    label->setBuddy(box);
    head->addWidget(label, 0, column);
    head->addWidget(box, 0, column + 1);
    return box;
  };
  cxDateFrom = dateBox("cxDateFrom", "&From", 0);
  cxDateTo = dateBox("cxDateTo", "&To", 2);
  btnRefresh = new QPushButton("&Refresh", cxGroupBox1);
  btnRefresh->setObjectName("btnRefresh");
  head->addWidget(btnRefresh, 0, 4);
  lblDiff = new QLineEdit(cxGroupBox1);
  lblDiff->setObjectName("lblDiff");
  lblDiff->setReadOnly(true);
  auto* diffCaption = new QLabel("Difference", cxGroupBox1);
  diffCaption->setBuddy(lblDiff);
  head->addWidget(diffCaption, 0, 5);
  head->addWidget(lblDiff, 0, 6);
  lblOpBal = new QLabel(cxGroupBox1);
  lblOpBal->setObjectName("lblOpBal");
  lblOpBal->setStyleSheet("color: red");
  lblOpBal->hide();
  head->addWidget(lblOpBal, 0, 7);
  head->setColumnStretch(8, 1);

  cxGridList = new QTableView(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  cxGridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGridList->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGridList->setSelectionMode(QAbstractItemView::SingleSelection);
  cxGridList->setShowGrid(false);
  cxGridList->setSortingEnabled(false);
  cxGridList->setWordWrap(false);
  cxGridList->verticalHeader()->hide();
  cxGridList->verticalHeader()->setDefaultSectionSize(cxGridList->fontMetrics().height() + 8);
  // Room on the left for the caption of the totals under the first column.
  auto* gridRow = new QHBoxLayout;
  gridRow->addSpacing(48);
  gridRow->addWidget(cxGridList, 1);
  body->addLayout(gridRow, 1);
  DeclareSideBySide(qMain);
  model_ = std::make_unique<TStatementModel>(qMain);
  cxGridList->setModel(model_.get());
  SetUpGrid(cxGridList, kCreditLeft);
  Totals = new TGridTotals(cxGridList, "Total", cxGroupBox1);
  Totals->AddTotal("C_Amount", "EditCredit");
  Totals->AddTotal("D_Amount", "EditDebit");
  body->addWidget(Totals);

  ActRefresh = new QAction(this);
  connect(btnRefresh, &QPushButton::clicked, this, [this] { ActRefreshExecute(); });
  auto statement = [this](QAction*& action, const char* key, const std::string& letter) {
    action = new QAction(this);
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, letter] { ShowStatement(letter); });
  };
  statement(ActTrading, "F3", "T");
  statement(ActPNL, "F4", "P");
  statement(ActBS, "F5", "B");
  statement(ActShareTrading, "F7", "S");
  ActShareTrading->setVisible(Accounts.ShareModule);

  CrDrOrder = ValueToString(MainConnections().Conn.Scalar("SELECT CrDr FROM mst_Firm4 WHERE FirmID = :firm",
                                                          {{":firm", TValue{static_cast<long long>(CurrentFirmID)}}}));
  if (CrDrOrder.empty()) CrDrOrder = "Credit-Debit";
  cxDateFrom->setDate(FinYearStart);
  cxDateTo->setDate(FinYearEnd);
  if (mode != "s") {
    ActRefreshExecute();
    const TFinalAccounts::TOpeningTally tally = Accounts.OpeningTally();
    if (!tally.Tallies()) {
      ShowMessage(tally.Message());
      lblOpBal->setText(QString::fromStdString(tally.Label()));
      lblOpBal->show();
    }
  }
}

TFormTrad_PNL_BS::~TFormTrad_PNL_BS() {
  cxGridList->setModel(nullptr);
  model_.reset();
}

void TFormTrad_PNL_BS::ActRefreshExecute() {
  if (!Accounts.Refresh(cxDateFrom->date(), cxDateTo->date())) {
    ShowMessage(kInvalidDateRange);
    return;
  }
  lblDiff->setText(QString::fromStdString(Accounts.DifferenceText));
  FillSideBySide();
  if (FormTrad_PNL_BS == this) cxGridList->setFocus();
}

void TFormTrad_PNL_BS::ShowStatement(const std::string& mode) {
  if (mode == "S" && !Accounts.ShareModule) return;
  Mode = mode;
  FillSideBySide();
}

void TFormTrad_PNL_BS::FillSideBySide() {
  const std::string caption = CaptionOf(Mode);
  if (caption.empty()) return;
  setWindowTitle(QString::fromStdString(caption));
  ActTrading->setEnabled(Mode != "T");
  ActShareTrading->setEnabled(Mode != "S");
  ActPNL->setEnabled(Mode != "P");
  ActBS->setEnabled(Mode != "B");
  double debit = 0, credit = 0;
  if (Mode == "T") debit = Accounts.TradingDebit, credit = Accounts.TradingCredit;
  if (Mode == "P") debit = Accounts.PNLDebit, credit = Accounts.PNLCredit;
  if (Mode == "B") debit = Accounts.BSDebit, credit = Accounts.BSCredit;
  if (Mode == "S") debit = Accounts.ShareDebit, credit = Accounts.ShareCredit;
  const double total = std::max(debit, credit);
  tarn::FillSideBySide(qMain, Accounts.Lines(true, Mode), Accounts.Lines(false, Mode), total);
  const TSideCaptions captions = SideCaptions(Mode, CrDrOrder);
  if (captions.debitLeft)
    SetUpGrid(cxGridList, kDebitLeft);
  else
    SetUpGrid(cxGridList, kCreditLeft);
  SetColumnCaption(cxGridList, captions.debitLeft ? "D_Descr" : "C_Descr", captions.left);
  SetColumnCaption(cxGridList, captions.debitLeft ? "C_Descr" : "D_Descr", captions.right);
  Totals->ShowTotal("C_Amount", total);
  Totals->ShowTotal("D_Amount", total);
  if (model_->rowCount() > 0) cxGridList->setCurrentIndex(model_->index(0, 0));
}

std::string TFormTrad_PNL_BS::LeftCaption() const {
  return SideCaptions(Mode, CrDrOrder).left;
}

std::string TFormTrad_PNL_BS::RightCaption() const {
  return SideCaptions(Mode, CrDrOrder).right;
}

void RegisterFinalAccountsRunner() {
  RegisterFormRunner("TFormTrad_PNL_BS", [](QWidget* owner, const TLaunchArgs& args) {
    // The share trading account waits for the share module's gains.
    if (args.Mode == "S" || args.Mode == "s") {
      MessageDlg("Coming Soon", TMsgDlgType::mtInformation, mbOK);
      return;
    }
    TFormTrad_PNL_BS form(owner, args.Mode.empty() ? "T" : args.Mode);
    FormTrad_PNL_BS = &form;
    struct Clear {
      ~Clear() { FormTrad_PNL_BS = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
