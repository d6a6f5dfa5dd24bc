/*
 * Shows one bank account's lines for a period in a grid, with book and statement figures side by
 * side, and lets the user set or take back clear dates. Data runs one way: Book builds the rows,
 * ShowRows hands them to Grid, and the grid paints them. A change runs the other way, from a key
 * or double click to Book, which works on a row number, and then through ShowRows again. Grid rows
 * and Book rows must therefore keep the same order. The form is opened through the registered
 * runner, which also owns it.
 */
#include "vouchers/BankReconsiliationForm.h"

#include <QApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "books/BookScreen.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

// Set by the runner while its form is open and null otherwise; a form constructed directly leaves
// it alone.
TFormBankReconsiliation* FormBankReconsiliation = nullptr;

namespace {

// A zero shows as nothing.
constexpr TFormat kAmount = {TFigure::Money, "0.00;;''"};
// The field names are keys: Show fills cells by them, and PlaceBands stretches each band from a
// side's Debit to its DrCr. The four columns of a side must stay together, since whatever stands
// between those two falls under the band.
constexpr TColumnDef kColumns[] = {
    {.field = "BookDate", .caption = "Date", .format = kDate},
    {.field = "ClearDate", .caption = "Clear Date", .format = kDate},
    {.field = "Type", .caption = "Type", .width = TWidth::Code},
    {.field = "BillNo", .caption = "Doc.No.", .width = TWidth::Number},
    {.field = "PartyName", .caption = "A/c.Name", .width = TWidth::Description},
    {.field = "B_Debit", .caption = "Debit", .format = kAmount},
    {.field = "B_Credit", .caption = "Credit", .format = kAmount},
    {.field = "B_Balance", .caption = "Balance", .format = kAmount},
    {.field = "B_DrCr", .width = TWidth::Code},
    {.field = "S_Debit", .caption = "Debit", .format = kAmount},
    {.field = "S_Credit", .caption = "Credit", .format = kAmount},
    {.field = "S_Balance", .caption = "Balance", .format = kAmount},
    {.field = "S_DrCr", .width = TWidth::Code},
    {.field = "Remark", .caption = "Remark", .width = TWidth::Line, .hidden = true},
};
constexpr THeaderField kHeader[] = {
    {.name = "cxDateFrom", .caption = "> Date", .box = TBox::Own},
    {.name = "cxDateTo", .caption = "To", .box = TBox::Own, .at = TAt::Beside},
    {.name = "btnRefresh", .box = TBox::Own, .at = TAt::Beside},
};

std::array<long long, 4> CashLedgers() {
  return {CashLedgerCGSTAccountID, CashLedgerSGSTAccountID, CashLedgerIGSTAccountID, CashLedgerCessAccountID};
}

}  // namespace

TBankRecGridModel::TBankRecGridModel(QObject* parent) : TBookGridModel(kColumns, parent) {}

// The grid is handed pointers into rows, not copies, so the vector has to stay in place while they
// are read. ShowRows calls this again after each change to Book.
void TBankRecGridModel::Show(const std::vector<TBankRecRow>& rows) {
  std::vector<const TBankRecRow*> shown;
  for (const TBankRecRow& r : rows) shown.push_back(&r);
  Reset(std::move(shown), [](const TBankRecRow* r, TDataSet& d) {
    d["BookDate"].SetAsDate(r->bookDate);
    // An uncleared line leaves the field unset, so there is no date to format.
    if (r->clearDate) d["ClearDate"].SetAsDate(*r->clearDate);
    d["Type"].SetAsString(r->type);
    d["BillNo"].SetAsString(r->billNo);
    d["PartyName"].SetAsString(r->partyName);
    d["Remark"].SetAsString(r->remark);
    for (auto [field, value] : {std::pair{"B_Debit", r->bDebit}, std::pair{"B_Credit", r->bCredit},
                                std::pair{"B_Balance", r->bBalance}, std::pair{"S_Debit", r->sDebit},
                                std::pair{"S_Credit", r->sCredit}, std::pair{"S_Balance", r->sBalance}})
      d[field].SetAsFloat(value);
    d["B_DrCr"].SetAsString(r->bDrCr);
    d["S_DrCr"].SetAsString(r->sDrCr);
  });
}

QVariant TBankRecGridModel::data(const QModelIndex& index, int role) const {
  // The missing date is tested first, so a line with a date falls through to the base class and
  // keeps its usual colour.
  if (role == Qt::ForegroundRole) {
    const TBankRecRow* r = RowAt(index.row());
    if (r && !r->clearDate) return QColor(r->Fixed() ? Qt::red : Qt::gray);
  }
  return TBookGridModel::data(index, role);
}

TFormBankReconsiliation::TFormBankReconsiliation(QWidget* owner, long long bankID, const QDate& fromDate,
                                                 const QDate& toDate)
    : T_FormCustomPlainDialogNew(owner),
      BankID(bankID),
      Book(MainConnections().Conn_Data, bankID, CurrentFirmID, CurrentFinYearID, CashLedgers()) {
  setObjectName("FormBankReconsiliation");
  setWindowTitle("Bank Reconsiliation");
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QWidget(cxGroupBox1);
  cxDateFrom = BookDateBox(bar, "cxDateFrom");
  cxDateTo = BookDateBox(bar, "cxDateTo");
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  btnRefresh = BookRefreshButton(bar, ActRefresh);
  header_ = LayOutFields(bar, Grid.DataSet(), kHeader, 1, TFill::Across,
                         {{"cxDateFrom", cxDateFrom}, {"cxDateTo", cxDateTo}, {"btnRefresh", btnRefresh}});
  top->addWidget(bar);
  // The two sides' captions over their columns.
  auto* bands = new QWidget(cxGroupBox1);
  // This strip has no layout of its own: PlaceBands sets the labels' geometry by hand. Its height
  // is fixed because labels outside a layout would give it none.
  bands->setObjectName("bands");
  bands->setFixedHeight(fontMetrics().height() + 6);
  lblBook = new QLabel("As Per Book", bands);
  lblStatement = new QLabel("As Per Statement", bands);
  for (QLabel* l : {lblBook, lblStatement}) {
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
  }
  top->addWidget(bands);
  cxGridList = BookGridView(cxGroupBox1, &Grid, "cxGridList");
  SetUpGrid(cxGridList, kColumns);
  // The filter sees Space and Enter before the table does, which would otherwise handle them
  // itself.
  cxGridList->installEventFilter(this);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { InputClearDate(); });
  // Column widths, header geometry and sideways scrolling each shift the columns under the bands,
  // so all three place the bands anew.
  connect(cxGridList->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceBands(); });
  connect(cxGridList->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { PlaceBands(); });
  connect(cxGridList->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceBands(); });
  top->addWidget(cxGridList, 1);
  auto* remarkRow = new QWidget(cxGroupBox1);
  auto* remarkForm = new QFormLayout(remarkRow);
  remarkForm->setContentsMargins(0, 0, 0, 0);
  EditRemark = new QLineEdit(remarkRow);
  EditRemark->setObjectName("EditRemark");
  EditRemark->setReadOnly(true);
  remarkForm->addRow("Remark", EditRemark);
  top->addWidget(remarkRow);
  // The selection model belongs to the model set on the view, so this connection has to come after
  // the view got its Grid.
  connect(cxGridList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    const TBankRecRow* r = Grid.RowAt(CurrentRow());
    EditRemark->setText(r ? QString::fromStdString(r->remark) : QString());
  });
  lblHelp = BookHintLine(cxGroupBox1, "  Space=Matching Record, Enter=Input Clearing Date");
  top->addWidget(lblHelp);
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  cxDateTo->installEventFilter(this);
  resize(1100, 600);
  // The dates go in before the first refresh because it reads the period from the boxes, not from
  // the arguments.
  cxDateFrom->setDate(fromDate);
  cxDateTo->setDate(toDate);
  ActRefreshExecute();
}

// Gives -1 when no cell is current; callers check for that before using it as an index.
int TFormBankReconsiliation::CurrentRow() const { return cxGridList->currentIndex().row(); }

// Reloads the grid and returns to row number keep, or to the first row if that is out of range: of
// 10 rows, keep 4 stays 4 and keep 12 becomes 0. An empty grid gets no current cell.
void TFormBankReconsiliation::ShowRows(int keep) {
  Grid.Show(Book.Rows());
  const int row = keep >= 0 && keep < Grid.rowCount() ? keep : 0;
  if (Grid.rowCount() > 0) cxGridList->setCurrentIndex(Grid.index(row, Grid.ColumnOf("PartyName")));
  PlaceBands();
}

void TFormBankReconsiliation::ActRefreshExecute() {
  const QDate from = cxDateFrom->date(), to = cxDateTo->date();
  // Both ends count, so a single day is a valid period. A refused range leaves the rows on screen
  // as they were.
  if (from < FinYearStart || to > FinYearEnd || to < from) {
    ShowMessage("Invalid Date Range");
    return;
  }
  if (!RunBookRefresh(ActRefresh, [&] { Book.Build(from, to); })) return;
  ShowRows(0);
  // The constructor's own refresh takes no focus: the form is not visible yet and the runner sets
  // the pointer only afterwards.
  if (FormBankReconsiliation == this && isVisible()) cxGridList->setFocus();
}

void TFormBankReconsiliation::ActExportExecute() {
  // The narration goes to the workbook though the screen keeps it under the grid.
  ShowGridColumn(cxGridList, "Remark", true);
  try {
    LastExport = ExportGridToExcel(windowTitle().toStdString(), *cxGridList).string();
  } catch (const std::exception& e) {
    // The error is caught here so that the column is hidden again below; LastExport then keeps its
    // earlier value.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  ShowGridColumn(cxGridList, "Remark", false);
  cxGridList->setFocus();
}

void TFormBankReconsiliation::ToggleClearDate() {
  const int row = CurrentRow();
  if (row < 0) return;
  // A false result, as for the opening and closing rows, needs no redraw. Otherwise the whole grid
  // is reloaded, because one clear date moves the statement balances of later rows too.
  if (Book.Toggle(static_cast<size_t>(row))) ShowRows(row);
}

void TFormBankReconsiliation::InputClearDate() {
  const int row = CurrentRow();
  const TBankRecRow* r = Grid.RowAt(row);
  if (!r || r->Fixed()) return;
  // An uncleared line offers the date Space would give it.
  const std::optional<QDate> offered =
      r->clearDate ? r->clearDate : std::optional<QDate>(TBankReconsiliation::ProposedClearDate(r->bookDate));
  std::optional<QDate> chosen;
  {
    TFormBankReconsiliation1 dialog(this, offered);
    dialog.ShowModal();
    // The date is taken however the dialog was closed, Escape included. Closing it untouched on an
    // uncleared line booked Monday 10 June stores 10 June; an emptied box gives no date and makes
    // the line uncleared.
    chosen = dialog.ClearDate();
  }
  Book.SetClearDate(static_cast<size_t>(row), chosen);
  ShowRows(row);
  cxGridList->setFocus();
}

// Lays each label over its side's columns. With grid and strip both at x 4, a frame of 1, no row
// header, B_Debit at 400 and B_DrCr at 640 with width 40, the book label starts at 401 and is 280
// wide. Scrolled right by 100, it starts at 301.
void TFormBankReconsiliation::PlaceBands() {
  QHeaderView* h = cxGridList->horizontalHeader();
  auto span = [&](const char* first, const char* last, QLabel* label) {
    const int a = Grid.ColumnOf(first), b = Grid.ColumnOf(last);
    if (a < 0 || b < 0) return;
    const int left = h->sectionViewportPosition(a), right = h->sectionViewportPosition(b) + h->sectionSize(b);
    // Section positions count from the viewport, which begins inside the frame and to the right of
    // a visible row header.
    const int offset = cxGridList->frameWidth() + (cxGridList->verticalHeader()->isVisible()
                                                       ? cxGridList->verticalHeader()->width()
                                                       : 0);
    // Grid and strip are brought to the coordinates of the group box that holds both, then the
    // strip's own x is taken off.
    const QPoint at = cxGridList->mapTo(label->parentWidget()->parentWidget(), QPoint(0, 0));
    label->setGeometry(at.x() - label->parentWidget()->x() + offset + left, 0, right - left,
                       label->parentWidget()->height());
  };
  span("B_Debit", "B_DrCr", lblBook);
  span("S_Debit", "S_DrCr", lblStatement);
}

void TFormBankReconsiliation::resizeEvent(QResizeEvent* event) {
  T_FormCustomPlainDialogNew::resizeEvent(event);
  PlaceBands();
}

bool TFormBankReconsiliation::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
    (cxDateFrom->isVisible() ? cxDateFrom : cxDateTo)->setFocus();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormBankReconsiliation::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGridList && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Space) {
      ToggleClearDate();
      return true;
    }
    if (key->modifiers() == Qt::NoModifier && IsEnterKey(key)) {
      InputClearDate();
      return true;
    }
  }
  // The event is not consumed: it still goes on to the base class after the refresh.
  if (watched == cxDateTo && LeavesForGood(event)) ActRefreshExecute();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

// ---- The clear date of one line -------------------------------------------------------

TFormBankReconsiliation1::TFormBankReconsiliation1(QWidget* owner, const std::optional<QDate>& date)
    : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormBankReconsiliation1");
  setWindowTitle("Bank Reconsiliation");
  // A one-row dataset in memory, there only to give the date editor a field to bind to. The field
  // is defined before opening, and the row is appended before a value is set; without a date the
  // field stays null.
  row_.AddFieldDef("ClearDate", TFieldType::ftDate);
  row_.Open();
  row_.Append();
  if (date) row_.FieldByName("ClearDate").SetAsDate(*date);
  auto* form = new QFormLayout(cxGroupBox1);
  EditClearDate = new TDBDateEdit(row_, "ClearDate", true, cxGroupBox1);
  EditClearDate->setObjectName("EditClearDate");
  form->addRow("Clear Date", EditClearDate);
  EditClearDate->setFocus();
}

// A null field and an invalid date both count as not cleared.
std::optional<QDate> TFormBankReconsiliation1::ClearDate() {
  TField& f = row_.FieldByName("ClearDate");
  if (f.IsNull()) return std::nullopt;
  const QDate d = f.AsDate();
  return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

void RegisterBankReconsiliationRunner() {
  RegisterFormRunner("TFormBankReconsiliation", [](QWidget* owner, const TLaunchArgs& args) {
    TFormBankReconsiliation form(owner, args.PartyID, args.FromDate, args.ToDate);
    FormBankReconsiliation = &form;
    // Declared after form, so it is destroyed first: the global pointer is null before the form
    // goes, also when ShowModal throws.
    struct TClear {
      ~TClear() { FormBankReconsiliation = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
