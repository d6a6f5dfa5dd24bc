/*
 * Shows one item's goods ledger, with the movements in a grid between an opening and a closing
 * band. ActRefreshExecute is the centre: the item box, the period boxes, the refresh action and a
 * saved voucher all lead to it, and it has Detail recompute the lines before the grid and bands
 * are filled again. The grid is given pointers into Detail.Lines, so it must be refilled whenever
 * those lines are replaced.
 */
#include "reports/ItemLedgerDetailForm.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "books/BookScreen.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

TFormItemLedgerDetail* FormItemLedgerDetail = nullptr;

namespace {

// The field names are the link between the parts: Show fills them, the bands line up their totals
// by them, and ShowGridColumn hides the amount by its name. A renamed field has to change in all
// of these.
constexpr TColumnDef kLineColumns[] = {
    {.field = "TrDate", .caption = "Date", .format = kDate},
    {.field = "Type", .caption = "Type"},
    {.field = "BillNo", .caption = "Doc.No."},
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "Opening", .caption = "Opening", .format = kQuantity},
    {.field = "Debit", .caption = "Inward", .format = kStockQuantity},
    {.field = "Credit", .caption = "Outward", .format = kStockQuantity},
    {.field = "Balance", .caption = "Balance", .format = kStockQuantity},
    {.field = "BalAmt", .caption = "Amount", .format = kMoney},
};

// Each name must match a key in the widget list the constructor passes to LayOutFields.
constexpr THeaderField kDetailBar[] = {
    {.name = "CmbItem", .caption = "> Item", .box = TBox::Own, .width = TWidth::Description},
    {.name = "cxDateFrom", .caption = "> Date Range", .box = TBox::Own, .at = TAt::Beside},
    {.name = "cxDateTo", .caption = "To", .box = TBox::Own, .at = TAt::Beside},
    {.name = "btnRefresh", .box = TBox::Own, .at = TAt::Beside},
};

// A band of boxes standing under (or over) the grid's quantity and amount
// columns, its quantities in the format given.
TGridTotals* QuantityBand(QTableView* grid, const QString& caption, QWidget* parent,
                          const std::array<const char*, 5>& names, TFormat quantity) {
  auto* band = new TGridTotals(grid, caption, parent);
  // names follows the order of fields, with the amount's name last: names[0] belongs to Opening,
  // names[3] to Balance and names[4] to BalAmt.
  const char* fields[] = {"Opening", "Debit", "Credit", "Balance"};
  for (int i = 0; i < 4; ++i) band->AddTotal(fields[i], names[static_cast<size_t>(i)], quantity);
  band->AddTotal("BalAmt", names[4], kMoney);
  return band;
}

}  // namespace

TGoodsLinesGridModel::TGoodsLinesGridModel(QObject* parent) : TBookGridModel(kLineColumns, parent) {
  MarkNegatives();
}

// Takes whichever lines it is given, so the same model serves the movements on screen and the full
// list for export. The lines stay owned by the caller.
void TGoodsLinesGridModel::Show(std::vector<const TGoodsLine*> lines) {
  Reset(std::move(lines), [](const TGoodsLine* l, TDataSet& d) {
    d["TrDate"].SetAsDate(l->TrDate);
    d["Type"].SetAsString(l->Type);
    d["BillNo"].SetAsString(l->BillNo);
    d["PartyName"].SetAsString(l->PartyName);
    d["Opening"].SetAsFloat(l->Opening);
    d["Debit"].SetAsFloat(l->Debit);
    d["Credit"].SetAsFloat(l->Credit);
    d["Balance"].SetAsFloat(l->Balance);
    d["BalAmt"].SetAsFloat(l->BalAmt);
  });
}

TFormItemLedgerDetail::TFormItemLedgerDetail(QWidget* owner, long long itemID, double rate, const QDate& fromDate,
                                             const QDate& toDate)
    : T_FormCustomPlainDialogNew(owner), Detail(itemID, rate) {
  setObjectName("FormItemLedgerDetail");
  setWindowTitle("Goods Ledger (Detail)");
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  const TBookBar period = BookPeriodBar(cxGroupBox1, ActRefresh);
  QVBoxLayout* top = period.top;
  QWidget* bar = period.bar;
  cxDateFrom = period.from;
  cxDateTo = period.to;
  btnRefresh = period.refresh;
  CmbItem = new QComboBox(bar);
  CmbItem->setObjectName("CmbItem");
  MainConnections().Conn_Data.ForEachRow(
      "SELECT mainID, ItemName FROM mst_Item WHERE FirmID = :firm ORDER BY ItemName",
      {{":firm", TValue{static_cast<long long>(CurrentFirmID)}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        CmbItem->addItem(QString::fromStdString(ValueToString(v[1])), QVariant::fromValue(ValueToInteger(v[0])));
      });
  // The item is looked up by its id, kept as each entry's data, so items with equal names stay
  // distinct.
  const int at = CmbItem->findData(QVariant::fromValue(itemID));
  CmbItem->setCurrentIndex(at >= 0 ? at : 0);  // an item not of the firm: its first
  header_ = LayOutFields(bar, Grid.DataSet(), kDetailBar, 1, TFill::Across,
                         {{"CmbItem", CmbItem}, {"cxDateFrom", cxDateFrom}, {"cxDateTo", cxDateTo},
                          {"btnRefresh", btnRefresh}});
  cxGridList = BookGridView(cxGroupBox1, &Grid, "cxGridList");
  SetUpGrid(cxGridList, kLineColumns);
  OpeningBand = QuantityBand(cxGridList, "Opening Balance", cxGroupBox1,
                             {"EditOp_Opening", "EditOp_Inward", "EditOp_Outward", "EditOp_Balance", "EditOp_Amt"},
                             QuantityOf(2));
  ClosingBand = QuantityBand(cxGridList, "Closing Balance", cxGroupBox1,
                             {"EditCl_Opening", "EditTotal_Inward", "EditTotal_Outward", "EditCl_Balance", "EditCl_Amt"},
                             kQuantity);
  OpeningBand->setObjectName("pnlOpening");
  ClosingBand->setObjectName("pnlClosing");
  top->addWidget(OpeningBand);
  top->addWidget(cxGridList, 1);
  top->addWidget(ClosingBand);
  lblHelp = BookHintLine(cxGroupBox1, "F2=Change Period, F3=Change Item, Ins=Add New Transaction");
  top->addWidget(lblHelp);
  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [] { ShowMessage("We are working..."); });
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  cxGridList->installEventFilter(this);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { OpenVoucherOfRow(); });
  cxDateTo->installEventFilter(this);
  CmbItem->installEventFilter(this);
  // Qt emits activated only for a choice made by the user, so setting the index in code does not
  // start a refresh.
  connect(CmbItem, &QComboBox::activated, this, [this] { ActRefreshExecute(); });
  // Nothing is valued under "None".
  ShowGridColumn(cxGridList, "BalAmt", Detail.ShowsAmount());
  OpeningBand->Total("BalAmt")->setVisible(Detail.ShowsAmount());
  ClosingBand->Total("BalAmt")->setVisible(Detail.ShowsAmount());
  resize(1000, 600);
  // The item and both dates must be in their boxes before the first refresh, which reads them from
  // there. shown_ is set only afterwards, so that first refresh leaves the focus alone.
  cxDateFrom->setDate(fromDate);
  cxDateTo->setDate(toDate);
  ActRefreshExecute();
  shown_ = true;
}

// With no items in the box there is no current data, and the result is 0.
long long TFormItemLedgerDetail::ItemID() const { return CmbItem->currentData().toLongLong(); }

void TFormItemLedgerDetail::ShowBands() {
  const TGoodsLine* open = Detail.Opening();
  const TGoodsLine* close = Detail.Closing();
  // There are no lines until a refresh has succeeded; the bands are then left as they are.
  if (!open || !close) return;
  OpeningBand->ShowTotal("Opening", open->Opening);
  // The opening line has no inward or outward of its own, so these boxes are emptied rather than
  // shown as zero.
  OpeningBand->Total("Debit")->clear();
  OpeningBand->Total("Credit")->clear();
  OpeningBand->ShowTotal("Balance", open->Balance);
  OpeningBand->ShowTotal("BalAmt", open->BalAmt);
  ClosingBand->ShowTotal("Opening", close->Opening);
  ClosingBand->ShowTotal("Debit", close->Debit);
  ClosingBand->ShowTotal("Credit", close->Credit);
  ClosingBand->ShowTotal("Balance", close->Balance);
  // Taken from ClosingAmount because the closing line's own BalAmt is 0.
  ClosingBand->ShowTotal("BalAmt", Detail.ClosingAmount);
}

void TFormItemLedgerDetail::ActRefreshExecute() {
  bool refreshed = false;
  RunBookRefresh(ActRefresh, [&] { refreshed = Detail.Refresh(ItemID(), cxDateFrom->date(), cxDateTo->date()); });
  // A refused period leaves Detail.Lines untouched, so the grid and bands still agree with each
  // other and nothing needs redrawing.
  if (!refreshed) return;
  // The refresh has just replaced the lines the grid's earlier pointers led to, so the new ones go
  // in before anything else uses the grid.
  Grid.Show(Detail.Movements());
  ShowBands();
  if (Grid.rowCount() > 0) cxGridList->setCurrentIndex(Grid.index(0, 0));
  if (shown_) cxGridList->setFocus();
}

void TFormItemLedgerDetail::ActExportExecute() {
  std::vector<const TGoodsLine*> all;
  for (const TGoodsLine& l : Detail.Lines) all.push_back(&l);
  // The export works from the grid, so the grid briefly holds every line, opening and closing
  // included, and gets the movements back afterwards.
  Grid.Show(all);
  LastExport = ExportGridToExcel(windowTitle().toStdString(), *cxGridList).string();
  Grid.Show(Detail.Movements());
  cxGridList->setFocus();
}

void TFormItemLedgerDetail::OpenVoucherOfRow() {
  const TGoodsLine* l = Grid.RowAt(cxGridList->currentIndex().row());
  // No row stands behind the current index, for instance when the grid is empty.
  if (!l) return;
  // The callback's refresh replaces Detail.Lines, which l points into, so l must not be used after
  // this call. IsSaved is only ever set here, so one saved voucher keeps it true while the form
  // lives.
  if (OpenRowDocument(this, cxGridList, l->Type, l->PK, [this] { ActRefreshExecute(); })) IsSaved = true;
}

bool TFormItemLedgerDetail::FormKeyDown(QKeyEvent* key) {
  // The shared book keys come first; what they do not take goes on to the base dialog.
  if (BookScreenKey(this, key, cxDateFrom, CmbItem, [this] { ActRefreshExecute(); })) return true;
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormItemLedgerDetail::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == cxGridList) {
    const auto key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OpenVoucherOfRow();
      // Consumes the key, so the table does not handle Enter as well.
      return true;
    }
  }
  // Only the end date and the item box are watched, so a new start date alone does not refresh on
  // leaving its box. The event still goes on to the base class.
  if ((watched == cxDateTo || watched == CmbItem) && LeavesForGood(event)) ActRefreshExecute();
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

}  // namespace tarn
