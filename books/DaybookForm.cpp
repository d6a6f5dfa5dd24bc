#include "books/DaybookForm.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "books/BookScreen.h"
#include "platform/Rounding.h"
#include "books/BookDrillDown.h"
#include "books/BookVoucherActions.h"
#include "platform/Messages.h"
#include "printing/ReportPrinterRun.h"
#include "framework/FormRegistry.h"

namespace tarn {

TFormDaybook* FormDaybook = nullptr;

namespace {

QString Amount(const std::optional<double>& value) {
  return value ? QString::fromStdString(FormatFloat("0.00", *value)) : QString();
}

}  // namespace

// ---- The grid ----------------------------------------------------------------------

void TDaybookGridModel::Show(std::vector<const TDaybookRow*> rows, bool debitFirst) {
  std::vector<TBookColumn> columns = {
      {"TrDate", "Date"}, {"Type", "Type"}, {"BillNo", "Doc.No."}, {"PartyName", "Account Name"}};
  if (debitFirst) columns.insert(columns.end(), {{"Debit", "Debit"}, {"Credit", "Credit"}});
  else columns.insert(columns.end(), {{"Credit", "Credit"}, {"Debit", "Debit"}});
  columns.insert(columns.end(), {{"SrNo", "SrNo"}, {"IsAudit", ""}, {"IsLock", ""}});
  Reset(std::move(columns), std::move(rows));
}

double TDaybookGridModel::Total(const char* field) const {
  double sum = 0;
  for (const TDaybookRow* r : rows_) sum += (std::string(field) == "Debit" ? r->Debit : r->Credit).value_or(0);
  return sum;
}

QVariant TDaybookGridModel::data(const QModelIndex& index, int role) const {
  const TDaybookRow* r = RowAt(index.row());
  const std::string field = FieldOf(index);
  if (!r || field.empty()) return {};
  const bool edge = r->SrNo == 1 || r->SrNo == 3;
  if (role == Qt::BackgroundRole) {
    // The opening and closing rows maroon; an audited voucher's legs yellow.
    if (edge) return QBrush(QColor(128, 0, 0));
    return QBrush(r->IsAudit == 1 ? QColor(255, 255, 0) : QColor(255, 255, 255));
  }
  if (role == Qt::ForegroundRole) return QBrush(edge ? QColor(255, 255, 255) : QColor(0, 0, 0));
  if (role == Qt::TextAlignmentRole)
    return field == "Debit" || field == "Credit" ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  if (role == Qt::DecorationRole) {
    if (field == "IsAudit" && r->IsAudit == 1)
      return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    if (field == "IsLock" && r->IsLock.value_or(0) == 1)
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  if (field == "TrDate") return r->TrDate.toString("dd/MM/yyyy");
  if (field == "Type") return QString::fromStdString(r->Type);
  if (field == "BillNo") return QString::fromStdString(r->BillNo);
  if (field == "PartyName") return QString::fromStdString(r->PartyName);
  if (field == "Debit") return Amount(r->Debit);
  if (field == "Credit") return Amount(r->Credit);
  if (field == "SrNo") return QString::number(r->SrNo);
  return {};
}

// ---- The screen --------------------------------------------------------------------

TFormDaybook::TFormDaybook(QWidget* owner) : T_FormCustomPlainDialogNew(owner), Book(MainConnections().Conn_Data) {
  BuildControls();
  FormCreate();
}

void TFormDaybook::BuildControls() {
  setObjectName("FormDaybook");
  setWindowTitle("Daybook");
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);

  auto* filters = new QWidget(cxGroupBox1);
  auto* row = new QHBoxLayout(filters);
  row->setContentsMargins(0, 0, 0, 0);
  auto dateBox = [&](const char* name) { return BookDateBox(filters, name); };
  cxDateFrom = dateBox("cxDateFrom");
  cxDateTo = dateBox("cxDateTo");
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  btnRefresh = BookRefreshButton(filters, ActRefresh);
  btnRefresh->setObjectName("btnRefresh");
  auto figure = [&](const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(120);
    return e;
  };
  EditOpening = figure("EditOpening", filters);
  row->addWidget(new QLabel("> Period", filters));
  row->addWidget(cxDateFrom);
  row->addWidget(new QLabel("To", filters));
  row->addWidget(cxDateTo);
  row->addWidget(btnRefresh);
  row->addStretch(1);
  row->addWidget(new QLabel("Opening Balance", filters));
  row->addWidget(EditOpening);
  top->addWidget(filters);

  cxGridList = BookGridView(cxGroupBox1, &Grid, "cxGridList");
  cxGridList->verticalHeader()->setVisible(true);
  top->addWidget(cxGridList, 1);

  // The footer: the columns' sums, then the closing balance.
  auto* footer = new QWidget(cxGroupBox1);
  auto* sums = new QHBoxLayout(footer);
  sums->setContentsMargins(0, 0, 0, 0);
  EditTotalCredit = figure("EditTotalCredit", footer);
  EditTotalDebit = figure("EditTotalDebit", footer);
  EditClosing = figure("EditClosing", footer);
  sums->addStretch(1);
  sums->addWidget(new QLabel("Total", footer));
  sums->addWidget(EditTotalCredit);
  sums->addWidget(EditTotalDebit);
  sums->addSpacing(20);
  sums->addWidget(new QLabel("Balance", footer));
  sums->addWidget(EditClosing);
  top->addWidget(footer);

  lblHelp = new QLabel("F2=Change Period, Ins=Add New Transaction, Del=Delete Transaction, Space=Audit/Un-Audit  ",
                       cxGroupBox1);
  lblHelp->setObjectName("lblHelp");
  QFont f = lblHelp->font();
  f.setBold(true);
  lblHelp->setFont(f);
  lblHelp->setStyleSheet("color: red;");
  top->addWidget(lblHelp);

  auto button = [&](const char* name, const QString& text, QAction*& action, void (TFormDaybook::*run)()) {
    action = new QAction(text, this);
    connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
    auto* b = new QPushButton(text, cxGroupBox2);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, action, &QAction::trigger);
    if (auto* bar = qobject_cast<QBoxLayout*>(cxGroupBox2->layout())) bar->insertWidget(bar->indexOf(btnClose), b);
    return b;
  };
  btnExport = button("cxButton1", "&Export", ActExport, &TFormDaybook::ActExportExecute);
  btnPreview = button("cxButton3", "&Preview", ActPreview, &TFormDaybook::ActPreviewExecute);
  btnSetup = button("cxButton4", "&Setup", ActSetup, &TFormDaybook::ActSetupExecute);
  cxDateTo->installEventFilter(this);
  cxGridList->installEventFilter(this);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenVoucher(); });
  resize(1000, 620);
}

void TFormDaybook::FormCreate() {
  cxDateFrom->setDate(FinYearStart);
  cxDateTo->setDate(FinYearEnd);
  ColumnOrder.clear();
  MainConnections().Conn.ForEachRow("SELECT CrDr FROM mst_Firm4 WHERE FirmID = :FirmID",
                                    {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
                                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                                      if (!std::holds_alternative<std::monostate>(v[0]))
                                        ColumnOrder = ValueToString(v[0]);
                                    });
  if (ColumnOrder.empty()) ColumnOrder = "Credit-Debit";
  // The footer's sums stand under their columns.
  if (ColumnOrder == "Debit-Credit")
    if (auto* sums = qobject_cast<QBoxLayout*>(EditTotalDebit->parentWidget()->layout())) {
      sums->removeWidget(EditTotalDebit);
      sums->insertWidget(sums->indexOf(EditTotalCredit), EditTotalDebit);
    }
  Book.LoadPrintOptions();
  ActRefreshExecute();
}

void TFormDaybook::ShowRows() {
  Grid.Show(Book.Visible(), ColumnOrder == "Debit-Credit");
  cxGridList->setColumnHidden(Grid.ColumnOf("SrNo"), true);
  auto* header = cxGridList->horizontalHeader();
  for (int c = 0; c < Grid.columnCount(); ++c) {
    const QString caption = Grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    header->setSectionResizeMode(c, caption == "Account Name" ? QHeaderView::Stretch : QHeaderView::Interactive);
  }
  for (const char* field : {"TrDate", "Type", "BillNo"}) cxGridList->setColumnWidth(Grid.ColumnOf(field), 100);
  for (const char* field : {"Debit", "Credit"}) cxGridList->setColumnWidth(Grid.ColumnOf(field), 120);
  for (const char* field : {"IsAudit", "IsLock"}) cxGridList->setColumnWidth(Grid.ColumnOf(field), 25);
  EditTotalCredit->setText(QString::fromStdString(FormatFloat("0.00", Grid.Total("Credit"))));
  EditTotalDebit->setText(QString::fromStdString(FormatFloat("0.00", Grid.Total("Debit"))));
}

void TFormDaybook::ActRefreshExecute() {
  if (!Book.Refresh(cxDateFrom->date(), cxDateTo->date())) return;
  ShowRows();
  EditOpening->setText(QString::fromStdString(FormatFloat("0.00", Book.Opening)));
  EditClosing->setText(QString::fromStdString(FormatFloat("0.00", Book.Closing)));
  if (Grid.rowCount() > 0) cxGridList->setCurrentIndex(Grid.index(0, 0));
  if (FormDaybook == this) cxGridList->setFocus();
}

void TFormDaybook::ActPreviewExecute() {
  TPrintDataWriter data;
  Book.WritePrintData(data);
  RunReportPrinter(data, "DAYBOOK", "DayBook");
  if (Grid.rowCount() > 0) cxGridList->setCurrentIndex(Grid.index(0, 0));
}

void TFormDaybook::ActExportExecute() {
  LastExport = ExportGridToExcel(windowTitle().toStdString(), *cxGridList).string();
  cxGridList->setFocus();
}

void TFormDaybook::ActSetupExecute() {
  TLaunchArgs setup;
  setup.Number = 1;
  RunForm("TFormSetup", this, setup);
  Book.LoadPrintOptions();
}

void TFormDaybook::OpenVoucher() {
  const int at = cxGridList->currentIndex().row();
  const TDaybookRow* r = Grid.RowAt(at);
  if (r && r->SrNo == 2 && OpenBookVoucher(this, r->Type, r->PK, true) &&
      MessageDlg(kSureToRefresh, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk)
    ActRefreshExecute();
  // The same place, which after a rebuild may hold another row.
  if (at >= 0 && at < Grid.rowCount()) cxGridList->setCurrentIndex(Grid.index(at, 0));
}

void TFormDaybook::DeleteVoucher() {
  const int at = cxGridList->currentIndex().row();
  const TDaybookRow* r = Grid.RowAt(at);
  if (!r || r->SrNo != 2) return;
  if (!AskAndDeleteBookVoucher(MainConnections().Conn_Data, BookVoucherOf(*r))) return;
  ActRefreshExecute();
  ShowMessage(kSuccessfullyDelete);
  if (Grid.rowCount() > 0) cxGridList->setCurrentIndex(Grid.index(std::min(at, Grid.rowCount() - 1), 0));
}

void TFormDaybook::ToggleAudit() {
  const int at = cxGridList->currentIndex().row();
  const TDaybookRow* shown = Grid.RowAt(at);
  if (!shown || shown->SrNo != 2) return;
  TDaybookRow& row = Book.Rows[static_cast<size_t>(shown - Book.Rows.data())];
  row.IsAudit = row.IsAudit == 0 ? 1 : 0;
  // Every leg of the voucher carries its mark; a journal's is its line's.
  const bool journal = row.PK1 > 0;
  for (TDaybookRow& other : Book.Rows)
    if (other.Type == row.Type && other.PK == row.PK && (!journal || other.PK1 == row.PK1))
      other.IsAudit = row.IsAudit;
  StoreAuditMark(MainConnections().Conn_Data, BookVoucherOf(row));
  emit Grid.dataChanged(Grid.index(0, 0), Grid.index(Grid.rowCount() - 1, Grid.columnCount() - 1));
  if (at + 1 < Grid.rowCount()) cxGridList->setCurrentIndex(Grid.index(at + 1, cxGridList->currentIndex().column()));
}

bool TFormDaybook::FormKeyDown(QKeyEvent* key) {
  if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_F2) {
    cxDateFrom->setFocus();
    return true;
  }
  if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Insert) {
    BookNewVoucher(this, [this] { ActRefreshExecute(); });
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormDaybook::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGridList && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      switch (key->key()) {
        case Qt::Key_Space: ToggleAudit(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: OpenVoucher(); return true;
        case Qt::Key_Delete: DeleteVoucher(); return true;
        default: break;
      }
    }
  }
  // Leaving the To date builds the book again.
  if (watched == cxDateTo && LeavesForGood(event)) ActRefreshExecute();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

void RegisterDaybookRunner() {
  RegisterFormRunner("TFormDaybook", [](QWidget* owner, const TLaunchArgs&) {
    TFormDaybook form(owner);
    FormDaybook = &form;
    struct TClear {
      ~TClear() { FormDaybook = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
