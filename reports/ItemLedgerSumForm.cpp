/*
 * Shows the goods items under group headings with their quantities and values, and lets the user
 * search, rate and open them. A refresh loads the period into Summary; ShowRows then takes the
 * matching rows, fills the grid and the totals and sets the rate box. The grid works on pointers
 * to Summary's rows, so a typed rate is set on the row behind the focused line. The stock method
 * held by Summary decides which columns and boxes are visible. Rates are stored when the dialog is
 * done.
 */
#include "reports/ItemLedgerSumForm.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "books/BookScreen.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "reports/ItemLedgerDetailForm.h"

namespace tarn {

TFormItemLedgerSum* FormItemLedgerSum = nullptr;

namespace {

// PartyName holds the item's name or a group's heading and CityName the item's code; Debit and
// Credit are inward and outward. Show, the totals and the column switches address the columns by
// these field names, so a rename must reach them all.
constexpr TColumnDef kGoodsColumns[] = {
    {.field = "PartyName", .caption = "Goods/Service Name", .width = TWidth::Description},
    {.field = "CityName", .caption = "HSN/SAC"},
    {.field = "Opening", .caption = "Opening", .format = kStockQuantity},
    {.field = "Debit", .caption = "Inward", .format = kStockQuantity},
    {.field = "Credit", .caption = "Outward", .format = kStockQuantity},
    {.field = "Balance", .caption = "Balance", .format = kStockQuantity},
    {.field = "BalRate", .caption = "Rate", .format = kRate},
    {.field = "BalAmt", .caption = "Amount", .format = kMoney},
};

constexpr THeaderField kGoodsBar[] = {
    {.name = "cxDateFrom", .caption = "> Date Range", .box = TBox::Own},
    {.name = "cxDateTo", .caption = "To", .box = TBox::Own, .at = TAt::Beside},
    {.name = "btnRefresh", .box = TBox::Own, .at = TAt::Beside},
    {.name = "_EditSearch", .caption = "&Search", .box = TBox::Own, .width = TWidth::Name, .at = TAt::Beside},
    {.name = "EditRate", .caption = "Rate :", .box = TBox::Own, .width = TWidth::Amount, .at = TAt::Beside},
};

// The heading of the items without a group (or whose group is gone): the
// grouping column has no caption, so its rows' heading names what they group.
const char* const kNoGroupHeading = "Group : (No Group)";

}  // namespace

TGoodsSumGridModel::TGoodsSumGridModel(QObject* parent) : TGroupedGridModel(kGoodsColumns, parent) {
  MarkNegatives();
}

void TGoodsSumGridModel::Show(const std::vector<TGoodsRow*>& rows) {
  const TGroupedRows<TGoodsRow> grouped =
      GroupedRows<TGoodsRow>(rows, [](const TGoodsRow& r) { return r.GroupName; }, false);
  // Counts the headings met so far: a null row is a heading and takes the next mark, so the
  // callback relies on the rows being filled once each and in order.
  size_t mark = 0;
  Reset(grouped.shown, [&](const TGoodsRow* r, TDataSet& d) {
    if (!r) {
      const std::string& group = grouped.marks[mark++].group;
      d["PartyName"].SetAsString(group.empty() ? kNoGroupHeading : "Group : " + group);
      return;
    }
    d["PartyName"].SetAsString(r->ItemName);
    d["CityName"].SetAsString(r->Code);
    d["Opening"].SetAsFloat(r->Opening);
    d["Debit"].SetAsFloat(r->Inward);
    d["Credit"].SetAsFloat(r->Outward);
    d["Balance"].SetAsFloat(r->Balance);
    d["BalRate"].SetAsFloat(r->Rate);
    d["BalAmt"].SetAsFloat(r->Amount);
  });
}

TFormItemLedgerSum::TFormItemLedgerSum(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormItemLedgerSum");
  setWindowTitle("Goods Ledger (Summary)");
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  const TBookBar period = BookPeriodBar(cxGroupBox1, ActRefresh);
  QVBoxLayout* top = period.top;
  QWidget* bar = period.bar;
  cxDateFrom = period.from;
  cxDateTo = period.to;
  btnRefresh = period.refresh;
  _EditSearch = new QLineEdit(bar);
  EditRate = new QLineEdit(bar);
  header_ = LayOutFields(bar, Grid.DataSet(), kGoodsBar, 1, TFill::Across,
                         {{"cxDateFrom", cxDateFrom},
                          {"cxDateTo", cxDateTo},
                          {"btnRefresh", btnRefresh},
                          {"_EditSearch", _EditSearch},
                          {"EditRate", EditRate}});
  lblRate = header_.Caption("EditRate");
  cxGridList = BookGridView(cxGroupBox1, &Grid, "cxGridList");
  SetUpGrid(cxGridList, kGoodsColumns);
  cxGridList->installEventFilter(this);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenItemDetail(); });
  // The selection model belongs to the grid's present model; giving the view another model would
  // replace it and drop this connection.
  connect(cxGridList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowFocusedRate(); });
  top->addWidget(cxGridList, 1);
  Totals = new TGridTotals(cxGridList, "Total", cxGroupBox1);
  // The rate column gets no total, since rates of different items do not add up.
  for (const auto& [field, name] : {std::pair{"Opening", "EditTotalOpening"}, {"Debit", "EditTotalInward"},
                                    {"Credit", "EditTotalOutward"}, {"Balance", "EditTotalBalance"}})
    Totals->AddTotal(field, name, kQuantity);
  Totals->AddTotal("BalAmt", "EditTotalAmount", kMoney);
  top->addWidget(Totals);
  auto* hints = new QHBoxLayout;
  lblHelp = BookHintLine(cxGroupBox1, "F2=Change Period, Ins=Add New Transaction");
  lblStockMethod = BookHintLine(cxGroupBox1, QString::fromStdString("Stock Method : " + Summary.StockMethod + " "),
                                "lblStockMethod");
  hints->addWidget(lblHelp);
  hints->addStretch(1);
  hints->addWidget(lblStockMethod);
  top->addLayout(hints);
  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [] { ShowMessage("We are working..."); });
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this,
          [this] { LastExport = ExportGridToExcel(windowTitle().toStdString(), *cxGridList).string(); });
  connect(_EditSearch, &QLineEdit::textChanged, this, [this] { ShowRows(); });
  _EditSearch->installEventFilter(this);
  EditRate->installEventFilter(this);
  cxDateTo->installEventFilter(this);
  // The method decides what the screen values: the code gives way to the
  // typed rate under "Stock Rate", nothing is valued under "None".
  const bool rates = Summary.EditsRate();
  ShowGridColumn(cxGridList, "CityName", !rates);
  ShowGridColumn(cxGridList, "BalRate", rates);
  ShowGridColumn(cxGridList, "BalAmt", Summary.ShowsAmount());
  Totals->Total("BalAmt")->setVisible(Summary.ShowsAmount());
  header_.SetShown("EditRate", rates);
  resize(1000, 600);
  cxDateFrom->setDate(FinYearStart);
  cxDateTo->setDate(FinYearEnd);
  ActRefreshExecute();
  // Set last, so the refresh above does not move the focus to the grid while the screen is still
  // being built.
  shown_ = true;
}

// Rebuilds the grid and the totals from Summary's matching rows, so the totals are those of the
// items listed and change with a search.
void TFormItemLedgerSum::ShowRows() {
  const std::vector<TGoodsRow*> rows = Summary.Matching(_EditSearch->text().toStdString());
  const TGoodsTotals totals = GoodsTotals(rows);
  Grid.Show(rows);
  const std::pair<const char*, double> quantities[] = {
      {"Opening", totals.Opening}, {"Debit", totals.Inward}, {"Credit", totals.Outward}, {"Balance", totals.Balance}};
  for (const auto& [field, total] : quantities) Totals->ShowTotal(field, total);
  Totals->ShowTotal("BalAmt", totals.Amount);
  // The first item, past its group's heading.
  if (Grid.rowCount() > 1) cxGridList->setCurrentIndex(Grid.index(1, 0));
  ShowFocusedRate();
}

// Null on a heading, which callers must test for. The cast only takes back the const the grid
// adds: ShowRows handed it Summary's rows as writable pointers.
TGoodsRow* TFormItemLedgerSum::FocusedRow() const {
  return const_cast<TGoodsRow*>(Grid.RowAt(cxGridList->currentIndex().row()));
}

void TFormItemLedgerSum::ShowFocusedRate() {
  const TGoodsRow* r = FocusedRow();
  EditRate->setText(r ? QString::fromStdString(DisplayFigure(r->Rate, kRate)) : QString());
}

// Loads the period between the two dates. When Summary.Refresh returns false or was not run, the
// rows, the totals and the focus stay as they were.
void TFormItemLedgerSum::ActRefreshExecute() {
  bool refreshed = false;
  RunBookRefresh(ActRefresh, [&] { refreshed = Summary.Refresh(cxDateFrom->date(), cxDateTo->date()); });
  if (!refreshed) return;
  ShowRows();
  if (shown_) cxGridList->setFocus();
}

// The row is kept around the whole step because ShowRows goes back to the first item. Text that is
// no number, such as an empty box, leaves the rate alone, and the redraw brings the stored one
// back.
void TFormItemLedgerSum::TakeRate() {
  WithRowKept(cxGridList, [this] {
    if (TGoodsRow* r = FocusedRow()) {
      bool number = false;
      const double rate = EditRate->text().trimmed().toDouble(&number);
      if (number) Summary.SetRate(*r, rate);
    }
    ShowRows();
  });
}

void TFormItemLedgerSum::OpenItemDetail() {
  const TGoodsRow* r = FocusedRow();
  if (!r) return;
  WithRowKept(cxGridList, [&] {
    // Carries the result out of the inner block, so that the detail screen is destroyed before the
    // refresh runs.
    bool saved = false;
    {
      TFormItemLedgerDetail detail(this, r->ItemID, Summary.DetailRate(*r), cxDateFrom->date(), cxDateTo->date());
      FormItemLedgerDetail = &detail;
      struct TClear {
        ~TClear() { FormItemLedgerDetail = nullptr; }
      } clear;
      detail.ShowModal();
      saved = detail.IsSaved;
    }
    if (!saved) return;
    // Clearing a filled box fires textChanged, so ShowRows runs once on the old figures before the
    // refresh brings the new ones. r must not be used from here on, as a refresh may replace the
    // rows.
    _EditSearch->clear();
    ActRefreshExecute();
  });
}

// QDialog's accept, reject and window close all end here, so the rates are stored whatever the
// result, and before the base class closes the dialog.
void TFormItemLedgerSum::done(int result) {
  Summary.StoreRates(_EditSearch->text().toStdString());
  T_FormCustomPlainDialogNew::done(result);
}

bool TFormItemLedgerSum::FormKeyDown(QKeyEvent* key) {
  if (BookScreenKey(this, key, cxDateFrom, Summary.EditsRate() ? EditRate : nullptr, [this] { ActRefreshExecute(); })) return true;
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormItemLedgerSum::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter takes the rate and is consumed, so that it does not go on to the dialog, where it
    // could press the default button.
    if (watched == EditRate && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      TakeRate();
      return true;
    }
    if (BookSearchKey(watched, key, _EditSearch, cxGridList, [this] { OpenItemDetail(); })) return true;
  }
  // Leaving the end date completes the period and refreshes; the event itself still goes on to the
  // base class.
  if (watched == cxDateTo && LeavesForGood(event)) ActRefreshExecute();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

void RegisterItemLedgerSumRunner() {
  RegisterFormRunner("TFormItemLedgerSum", [](QWidget* owner, const TLaunchArgs&) {
    TFormItemLedgerSum form(owner);
    FormItemLedgerSum = &form;
    // Clears the global before the form is destroyed, also when ShowModal throws.
    struct TClear {
      ~TClear() { FormItemLedgerSum = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
