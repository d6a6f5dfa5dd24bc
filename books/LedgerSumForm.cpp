#include "books/LedgerSumForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "books/LedgerDetailForm.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ScreenLayout.h"
#include "books/BookScreen.h"
#include "platform/Rounding.h"
#include "framework/FormRegistry.h"

namespace tarn {

TFormLedgerSum* FormLedgerSum = nullptr;

QVariant TLedgerSumGridModel::data(const QModelIndex& index, int role) const {
  const TSummaryRow* r = RowAt(index.row());
  const std::string field = FieldOf(index);
  if (!r || field.empty()) return {};
  const bool amount = field == "Opening" || field == "Credit" || field == "Debit" || field == "Balance";
  if (role == Qt::TextAlignmentRole)
    return amount ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  // Amounts in two decimals, nothing shown blank.
  auto money = [](double v) { return QString::fromStdString(FormatFloat("0.00;;''", v)); };
  if (field == "PartyName") return QString::fromStdString(r->PartyName);
  if (field == "CityName") return QString::fromStdString(r->CityName);
  if (field == "Opening") return money(r->Opening);
  if (field == "oDrCr") return QString::fromStdString(r->oDrCr);
  if (field == "Credit") return money(r->Credit);
  if (field == "Debit") return money(r->Debit);
  if (field == "Balance") return money(r->Balance);
  if (field == "bDrCr") return QString::fromStdString(r->bDrCr);
  return {};
}

TFormLedgerSum::TFormLedgerSum(QWidget* owner, std::string mode)
    : T_FormCustomPlainDialogNew(owner), Summary(std::move(mode)) {
  const std::string& m = Summary.Mode;
  const bool bank = m == "BANK", outstanding = m == "OSR" || m == "OSP";
  setObjectName("FormLedgerSum");
  setWindowTitle(bank ? "Bank_Cash Book"
                 : m == "OSR" ? "Outstanding Receivable (Summary)"
                 : m == "OSP" ? "Outstanding Payable (Summary)"
                              : "Ledger (Summary)");
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QWidget(cxGroupBox1);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  lblDate = new QLabel(outstanding ? "> As on" : "> Date Range", bar);
  auto dateBox = [&](const char* name) { return BookDateBox(bar, name); };
  cxDateFrom = dateBox("cxDateFrom");
  cxDateTo = dateBox("cxDateTo");
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  btnRefresh = BookRefreshButton(bar, ActRefresh);
  ChkShow = new QCheckBox("Show Adjusted ?", bar);
  auto* searchLabel = new QLabel("&Search", bar);
  _EditSearch = new QLineEdit(bar);
  _EditSearch->setObjectName("_EditSearch");
  searchLabel->setBuddy(_EditSearch);
  for (QWidget* w : std::initializer_list<QWidget*>{lblDate, cxDateFrom, cxDateTo, btnRefresh, ChkShow})
    row->addWidget(w);
  row->addStretch(1);
  row->addWidget(searchLabel);
  row->addWidget(_EditSearch);
  top->addWidget(bar);
  cxGridList = BookGridView(cxGroupBox1, &Grid, "cxGridList");
  cxGridList->installEventFilter(this);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenLedger(); });
  top->addWidget(cxGridList, 1);
  lblHelp = new QLabel("F2=Change Period, Ins=Add New Transaction", cxGroupBox1);
  lblHelp->setStyleSheet("color: red; font-weight: bold;");
  top->addWidget(lblHelp);
  btnExport = new QPushButton("&Export", cxGroupBox2);
  btnExport->setAutoDefault(false);
  if (auto* buttons = qobject_cast<QBoxLayout*>(cxGroupBox2->layout()))
    buttons->insertWidget(buttons->indexOf(btnClose), btnExport);
  connect(btnExport, &QPushButton::clicked, this, [this] {
    LastExport = ExportGridToExcel(windowTitle().toStdString(), *cxGridList).string();
  });
  connect(_EditSearch, &QLineEdit::textChanged, this, [this] { ShowRows(); });
  _EditSearch->installEventFilter(this);
  cxDateTo->installEventFilter(this);
  // The bank book covers the whole year; the outstanding summaries run to a date.
  cxDateFrom->setVisible(!bank && !outstanding);
  cxDateTo->setVisible(!bank);
  lblDate->setVisible(!bank);
  btnRefresh->setVisible(!bank);
  ChkShow->setVisible(outstanding);
  _EditSearch->setVisible(!bank);
  searchLabel->setVisible(!bank);
  resize(bank ? 580 : outstanding ? 750 : 1000, bank ? 500 : 600);
  cxDateFrom->setDate(FinYearStart);
  cxDateTo->setDate(FinYearEnd);
  ActRefreshExecute();
}

void TFormLedgerSum::ShowRows() {
  const std::string& m = Summary.Mode;
  std::vector<TBookColumn> columns;
  if (m == "BANK")
    columns = {{"PartyName", "Bank Account Name"}, {"Balance", "Closing Amount"}, {"bDrCr", ""}};
  else if (m == "OSR" || m == "OSP")
    columns = {{"PartyName", "PartyName"}, {"CityName", "City Name"}, {"Balance", "Pending Amount"}, {"bDrCr", ""}};
  else
    columns = {{"PartyName", "PartyName"}, {"CityName", "Group Name"}, {"Opening", "Opening"}, {"oDrCr", ""},
               {"Credit", "Total Credit"},   {"Debit", "Total Debit"},   {"Balance", "Balance"}, {"bDrCr", ""}};
  Grid.Show(columns, Summary.Matching(_EditSearch->text().toStdString()));
  cxGridList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int c = 1; c < Grid.columnCount(); ++c) {
    const QString caption = Grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    cxGridList->setColumnWidth(c, caption.isEmpty() ? 34 : caption.contains("Name") ? 200 : 110);
  }
  if (Grid.rowCount() > 0) cxGridList->setCurrentIndex(Grid.index(0, 0));
}

void TFormLedgerSum::ActRefreshExecute() {
  Summary.ShowAdjusted = ChkShow->isChecked();
  if (!Summary.Refresh(cxDateFrom->date(), cxDateTo->date())) return;
  ShowRows();
  if (FormLedgerSum == this && isVisible()) cxGridList->setFocus();
}

void TFormLedgerSum::OpenLedger() {
  const int at = cxGridList->currentIndex().row();
  const TSummaryRow* r = Grid.RowAt(at);
  if (!r) return;
  bool saved = false;
  {
    auto ledger = TFormLedgerDetail::CreateForParty(this, r->PartyID, cxDateFrom->date(), cxDateTo->date(),
                                                     Summary.LedgerMode());
    FormLedgerDetail = ledger.get();
    struct TClear {
      ~TClear() { FormLedgerDetail = nullptr; }
    } clear;
    ledger->ShowModal();
    saved = ledger->IsSaved;
  }
  if (saved) ActRefreshExecute();
  if (at >= 0 && at < Grid.rowCount()) cxGridList->setCurrentIndex(Grid.index(at, 0));
  cxGridList->setFocus();
}

bool TFormLedgerSum::FormKeyDown(QKeyEvent* key) {
  if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_F2) {
    (cxDateFrom->isVisible() ? cxDateFrom : cxDateTo)->setFocus();
    return true;
  }
  if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Insert) {
    BookNewVoucher(this, [this] { ActRefreshExecute(); });
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormLedgerSum::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == cxGridList && enter) {
      OpenLedger();
      return true;
    }
    if (watched == _EditSearch) {
      if (enter) {
        OpenLedger();
        return true;
      }
      if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
        const int at = cxGridList->currentIndex().row() + (key->key() == Qt::Key_Down ? 1 : -1);
        if (at >= 0 && at < Grid.rowCount()) cxGridList->setCurrentIndex(Grid.index(at, 0));
        cxGridList->setFocus();
        return true;
      }
    }
    // A character typed in the grid starts the search with it.
    if (watched == cxGridList && _EditSearch->isVisible() && !key->text().isEmpty() && key->text()[0].isPrint() &&
        key->modifiers() == Qt::NoModifier) {
      _EditSearch->setFocus();
      _EditSearch->setText(key->text());
      return true;
    }
  }
  if (watched == cxDateTo && LeavesForGood(event)) ActRefreshExecute();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

void RegisterLedgerSumRunner() {
  RegisterFormRunner("TFormLedgerSum", [](QWidget* owner, const TLaunchArgs& args) {
    TFormLedgerSum form(owner, args.Mode);
    FormLedgerSum = &form;
    struct TClear {
      ~TClear() { FormLedgerSum = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
