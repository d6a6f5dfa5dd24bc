/*
 * Runs the day book window: asks Book for the rows of a period, shows them through Grid, and sets
 * the sums and cash balances around them. ActRefreshExecute is the centre; FormCreate calls it at
 * the end of construction, and the refresh button, leaving the To date, a new voucher, a delete
 * and a confirmed return from a voucher come back to it. Grid works on pointers to the rows, so
 * ToggleAudit changes the marks in Book.Rows and repaints without a rebuild. The row commands act
 * on rows whose SrNo is 2, while 1 and 3 are the opening and closing rows.
 */
#include "books/DaybookForm.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "books/BookScreen.h"
#include "books/BookDrillDown.h"
#include "books/BookVoucherActions.h"
#include "platform/Messages.h"
#include "printing/ReportPrinterRun.h"
#include "framework/FormRegistry.h"

namespace tarn {

TFormDaybook* FormDaybook = nullptr;

namespace {

// The day book's columns, Credit before Debit as most firms read them.
constexpr TColumnDef kDaybookColumns[] = {
    {.field = "TrDate", .caption = "Date", .format = kDate},
    {.field = "Type", .caption = "Type", .width = TWidth::Short},
    {.field = "BillNo", .caption = "Doc.No.", .width = TWidth::Number},
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "Credit", .caption = "Credit", .format = kMoney, .width = TWidth::Amount},
    {.field = "Debit", .caption = "Debit", .format = kMoney, .width = TWidth::Amount},
    {.field = "SrNo", .caption = "Sr.", .format = kWhole, .hidden = true},
    {.field = "IsAudit", .pixels = 25},  // the audit mark
    {.field = "IsLock", .pixels = 25},   // the lock mark
};

// The period, and the cash in hand brought in and carried out.
constexpr THeaderField kDaybookHeader[] = {
    {.name = "cxDateFrom", .caption = "> Period", .box = TBox::Own},
    {.name = "cxDateTo", .caption = "To", .box = TBox::Own, .at = TAt::Beside},
    {.name = "btnRefresh", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditOpening", .caption = "Opening Balance", .box = TBox::Figure, .width = TWidth::Amount,
     .format = kMoney},
    {.name = "EditClosing", .caption = "Balance", .box = TBox::Figure, .width = TWidth::Amount, .format = kMoney},
};

}  // namespace

std::vector<TColumnDef> DaybookColumns(bool debitFirst) {
  // The swap goes by position, so Credit and Debit must stay at indexes 4 and 5 of
  // kDaybookColumns. A column inserted before them would make the swap exchange the wrong pair.
  std::vector<TColumnDef> columns(std::begin(kDaybookColumns), std::end(kDaybookColumns));
  if (debitFirst) std::swap(columns[4], columns[5]);
  return columns;
}

// ---- The grid ----------------------------------------------------------------------

void TDaybookGridModel::Show(std::vector<const TDaybookRow*> rows) {
  // Copies one row into the fields that the cells show. A leg without a credit or a debit leaves
  // that field unset instead of writing a zero. IsAudit and IsLock are not filled here, because
  // data() reads those marks from the row itself to choose an icon.
  Reset(std::move(rows), [](const TDaybookRow* r, TDataSet& d) {
    d["TrDate"].SetAsDate(r->TrDate);
    d["Type"].SetAsString(r->Type);
    d["BillNo"].SetAsString(r->BillNo);
    d["PartyName"].SetAsString(r->PartyName);
    if (r->Credit) d["Credit"].SetAsFloat(*r->Credit);
    if (r->Debit) d["Debit"].SetAsFloat(*r->Debit);
    d["SrNo"].SetAsFloat(r->SrNo);
  });
}

double TDaybookGridModel::Total(const char* field) const {
  double sum = 0;
  // A missing amount counts as 0, and a name other than "Debit" sums the credits. The opening and
  // closing rows are included, which is what makes both sides agree: an opening of 5000 with
  // credits of 1000 and 1180 gives 7180, and a debit of 7000 with a closing of 180 gives 7180 too.
  for (const TDaybookRow* r : rows_) sum += (std::string(field) == "Debit" ? r->Debit : r->Credit).value_or(0);
  return sum;
}

QVariant TDaybookGridModel::data(const QModelIndex& index, int role) const {
  const TDaybookRow* r = RowAt(index.row());
  if (!r) return {};
  // The opening and closing rows are tested before the audit mark, so their maroon wins over
  // yellow, and their text turns white to stay readable on it.
  const bool edge = r->SrNo == 1 || r->SrNo == 3;
  if (role == Qt::BackgroundRole) {
    // The opening and closing rows maroon; an audited voucher's legs yellow.
    if (edge) return QBrush(QColor(128, 0, 0));
    return QBrush(r->IsAudit == 1 ? QColor(255, 255, 0) : QColor(255, 255, 255));
  }
  if (role == Qt::ForegroundRole) return QBrush(edge ? QColor(255, 255, 255) : QColor(0, 0, 0));
  if (role == Qt::DecorationRole) {
    if (index.column() == ColumnOf("IsAudit") && r->IsAudit == 1)
      return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    // IsLock may have no value, which counts as not locked.
    if (index.column() == ColumnOf("IsLock") && r->IsLock.value_or(0) == 1)
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return {};
  }
  return TBookGridModel::data(index, role);
}

// ---- The screen --------------------------------------------------------------------

TFormDaybook::TFormDaybook(QWidget* owner) : T_FormCustomPlainDialogNew(owner), Book(MainConnections().Conn_Data) {
  setObjectName("FormDaybook");
  setWindowTitle("Daybook");
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);
  auto* header = new QWidget(cxGroupBox1);
  cxDateFrom = BookDateBox(header, "cxDateFrom");
  cxDateTo = BookDateBox(header, "cxDateTo");
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  btnRefresh = BookRefreshButton(header, ActRefresh);
  // The three boxes made above are handed over by name, and the names must match the TBox::Own
  // entries of kDaybookHeader. The two figure boxes are made by the layout, so they can be fetched
  // from header_ just after this call.
  header_ = LayOutFields(header, Grid.DataSet(), kDaybookHeader, 3, TFill::Across,
                         {{"cxDateFrom", cxDateFrom}, {"cxDateTo", cxDateTo}, {"btnRefresh", btnRefresh}});
  EditOpening = header_.Box<QLabel>("EditOpening");
  EditClosing = header_.Box<QLabel>("EditClosing");
  top->addWidget(header);

  cxGridList = BookGridView(cxGroupBox1, &Grid, "cxGridList");
  cxGridList->verticalHeader()->setVisible(true);
  top->addWidget(cxGridList, 1);
  Totals = new TGridTotals(cxGridList, "Total", cxGroupBox1);
  top->addWidget(Totals);

  lblHelp = BookHintLine(cxGroupBox1,
                         "F2=Change Period, Ins=Add New Transaction, Del=Delete Transaction, Space=Audit/Un-Audit  ");
  top->addWidget(lblHelp);

  ActExport = AddBarAction("&Export", "cxButton1", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  ActPreview = AddBarAction("&Preview", "cxButton3", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  ActSetup = AddBarAction("&Setup", "cxButton4", btnSetup);
  connect(ActSetup, &QAction::triggered, this, [this] { ActSetupExecute(); });
  // The filters let eventFilter see keys and focus changes before the date box and the grid handle
  // them themselves.
  cxDateTo->installEventFilter(this);
  cxGridList->installEventFilter(this);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenVoucher(); });
  resize(1000, 620);
  // Comes last because it fills the date boxes, the grid and the totals bar, which must all exist
  // by then.
  FormCreate();
}

void TFormDaybook::FormCreate() {
  cxDateFrom->setDate(FinYearStart);
  cxDateTo->setDate(FinYearEnd);
  ColumnOrder.clear();
  MainConnections().Conn.ForEachRow("SELECT CrDr FROM mst_Firm4 WHERE FirmID = :FirmID",
                                    {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
                                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                                      // A null CrDr is skipped and a firm without a row never gets
                                      // here, so in both cases ColumnOrder stays empty and takes
                                      // the default below.
                                      if (!std::holds_alternative<std::monostate>(v[0]))
                                        ColumnOrder = ValueToString(v[0]);
                                    });
  if (ColumnOrder.empty()) ColumnOrder = "Credit-Debit";
  // Only the exact text "Debit-Credit" puts Debit first; any other stored text leaves Credit
  // first. The same list goes to the model and to the view, so that both agree on the order.
  const std::vector<TColumnDef> columns = DaybookColumns(ColumnOrder == "Debit-Credit");
  Grid.Define(columns);
  SetUpGrid(cxGridList, columns);
  // The totals boxes must be added before the first refresh, since ShowRows writes to them by
  // field name.
  EditTotalCredit = Totals->AddTotal("Credit", "EditTotalCredit");
  EditTotalDebit = Totals->AddTotal("Debit", "EditTotalDebit");
  Book.LoadPrintOptions();
  ActRefreshExecute();
}

void TFormDaybook::ShowRows() {
  // The rows go in first, because Grid.Total sums whatever the grid holds at that moment.
  Grid.Show(Book.Visible());
  Totals->ShowTotal("Credit", Grid.Total("Credit"));
  Totals->ShowTotal("Debit", Grid.Total("Debit"));
}

void TFormDaybook::ActRefreshExecute() {
  // When the refresh fails, as with a From date after the To date, the method leaves at once, and
  // the old rows, sums and balances stay on the screen together.
  if (!Book.Refresh(cxDateFrom->date(), cxDateTo->date())) return;
  ShowRows();
  header_.ShowFigure("EditOpening", Book.Opening);
  header_.ShowFigure("EditClosing", Book.Closing);
  if (Grid.rowCount() > 0) cxGridList->setCurrentIndex(Grid.index(0, 0));
  // During construction under the runner FormDaybook does not point here yet, so that first
  // refresh leaves the focus alone.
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
  // Reads the print options again once the setup form has returned. The rows are not rebuilt.
  Book.LoadPrintOptions();
}

void TFormDaybook::OpenVoucher() {
  // The row number is kept instead of the row, because a refresh rebuilds the rows and r must not
  // be used after it. The question about refreshing comes up only when OpenBookVoucher returns
  // true.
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
  // The book may have lost several rows, so the old place is capped at the last one. With seven
  // rows, deleting a sale whose three legs stand at 3 to 5 from row 5 leaves four rows, and min(5,
  // 3) selects row 3, the closing row.
  if (Grid.rowCount() > 0) cxGridList->setCurrentIndex(Grid.index(std::min(at, Grid.rowCount() - 1), 0));
}

void TFormDaybook::ToggleAudit() {
  const int at = cxGridList->currentIndex().row();
  const TDaybookRow* shown = Grid.RowAt(at);
  if (!shown || shown->SrNo != 2) return;
  // The grid gives out const rows, so the row's distance from the start of Book.Rows yields its
  // index and with it a row that can be changed. This holds only while the grid's pointers lead
  // into that same vector.
  TDaybookRow& row = Book.Rows[static_cast<size_t>(shown - Book.Rows.data())];
  row.IsAudit = row.IsAudit == 0 ? 1 : 0;
  // Every leg of the voucher carries its mark; a journal's is its line's.
  const bool journal = row.PK1 > 0;
  // Type is compared along with PK, so a voucher of another type with the same number keeps its
  // mark. For a journal PK1 must match as well: toggling PK 7, PK1 2 leaves the legs of PK 7, PK1
  // 3 as they were.
  for (TDaybookRow& other : Book.Rows)
    if (other.Type == row.Type && other.PK == row.PK && (!journal || other.PK1 == row.PK1))
      other.IsAudit = row.IsAudit;
  StoreAuditMark(MainConnections().Conn_Data, BookVoucherOf(row));
  // The other legs may stand anywhere in the book, so the whole grid is repainted and not just the
  // current row.
  emit Grid.dataChanged(Grid.index(0, 0), Grid.index(Grid.rowCount() - 1, Grid.columnCount() - 1));
  // Moves down in the same column, so pressing Space repeatedly works through the book; on the
  // last row the cursor stays.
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
    // The Enter key of the number pad arrives with KeypadModifier, so that modifier is let through
    // as well as none. Returning true below keeps the table from handling the key a second time.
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
  // The date box's event is passed on even after a refresh, so the focus still moves as usual.
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

void RegisterDaybookRunner() {
  RegisterFormRunner("TFormDaybook", [](QWidget* owner, const TLaunchArgs&) {
    TFormDaybook form(owner);
    FormDaybook = &form;
    // clear is declared after form and so is destroyed before it. FormDaybook is therefore null
    // again before the form goes away, also when ShowModal leaves by an exception.
    struct TClear {
      ~TClear() { FormDaybook = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
