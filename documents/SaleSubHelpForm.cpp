/*
 * Runs a two-page dialog that writes straight into the caller's sale line: the first page holds
 * the line's own fields, the second a grid over the module's balance rows. The line and the rows
 * are held by reference, so both must outlive the form. Moving in the grid moves the module's
 * current row, and Select reads that row back, so grid and dataset have to stay in step. Select
 * and Cancel both return to the first page.
 */
#include "documents/SaleSubHelpForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/FormKeys.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"

namespace tarn {

TFormSaleSubHelp::TFormSaleSubHelp(QWidget* owner, TDMSubStock& subStock, TDataSet& line, std::string subStockName,
                                   std::string subStockName2)
    : T_FormCustomPlainDialogNew(owner),
      subStock_(subStock),
      line_(line),
      subStockName_(std::move(subStockName)),
      subStockName2_(std::move(subStockName2)) {
  setObjectName("FormSaleSubHelp");
  setWindowTitle("Sales Sub-Stock");
  resize(600, 320);
  auto* body = new QVBoxLayout(cxGroupBox1);
  cxPageControl1 = new QStackedWidget(cxGroupBox1);  // no tabs: the buttons switch the pages
  body->addWidget(cxPageControl1);

  // The line's levels as the firm names them, its quantity, and the way to the balances.
  cxTabSheet1 = new QWidget;
  btnPendingHelp = new QPushButton("Pending Help", cxTabSheet1);
  // The captions point into the member strings, which are const and already initialised here, so
  // the pointers hold for the form's life.
  const THeaderField fields[] = {
      {.name = "EditSubStock1", .caption = subStockName_.c_str(), .field = "SubStock1", .width = TWidth::Name,
       .readOnly = true},
      {.name = "EditSubStock2", .caption = subStockName2_.c_str(), .field = "SubStock2", .width = TWidth::Name,
       .readOnly = true},
      {.name = "EditQuantity", .caption = "Quantity", .field = "Quantity", .width = TWidth::Quantity,
       .format = kQuantity},
      {.name = "btnPendingHelp", .box = TBox::Own, .at = TAt::OwnRow},
  };
  const THeaderBoxes boxes = LayOutFields(cxTabSheet1, line_, fields, 1, TFill::Down, {{"btnPendingHelp", btnPendingHelp}});
  EditSubStock1 = boxes.Box<TDBEdit>("EditSubStock1");
  EditSubStock2 = boxes.Box<TDBEdit>("EditSubStock2");
  EditQuantity = boxes.Box<TDBEdit>("EditQuantity");
  lblLevel2 = boxes.Caption("EditSubStock1");
  lblLevel3 = boxes.Caption("EditSubStock2");
  cxPageControl1->addWidget(cxTabSheet1);

  cxTabSheet2 = new QWidget;
  auto* second = new QVBoxLayout(cxTabSheet2);
  cxGrid1 = new QTableView(cxTabSheet2);
  cxGrid1->setObjectName("cxGrid1");
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->setSortingEnabled(false);
  cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  cxGrid1->horizontalHeader()->setSectionsMovable(false);
  cxGrid1->horizontalHeader()->setSectionsClickable(false);
  cxGrid1->setTabKeyNavigation(false);  // Enter walks the cells; Tab goes on to the buttons
  second->addWidget(cxGrid1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnSelect = new QPushButton("Select", cxTabSheet2);
  btnSelect->setObjectName("btnSelect");
  btnCancel = new QPushButton("Cancel", cxTabSheet2);
  btnCancel->setObjectName("btnCancel");
  buttons->addWidget(btnSelect);
  buttons->addWidget(btnCancel);
  second->addLayout(buttons);
  cxPageControl1->addWidget(cxTabSheet2);

  // In a dialog an auto-default button can take Enter as a click, while here Enter also walks the
  // grid.
  for (QPushButton* b : {btnPendingHelp, btnSelect, btnCancel}) b->setAutoDefault(false);
  connect(btnPendingHelp, &QPushButton::clicked, this, [this] { btnPendingHelpClick(); });
  connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelectClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
  // Runs last because it uses the pages, boxes, labels and grid built above.
  FormCreate();
}

// Members are destroyed before the base class deletes the child widgets, so the grid is detached
// before its model goes.
TFormSaleSubHelp::~TFormSaleSubHelp() {
  cxGrid1->setModel(nullptr);
  model_.reset();
}

void TFormSaleSubHelp::FormCreate() {
  cxPageControl1->setCurrentWidget(cxTabSheet1);
  TDataSet& rows = subStock_._SubStock;
  // A line being typed, or changed, may carry an item not asked for yet: its rows are made now, not only for
  // a new line, else the line's sale would be left out of the balances the bill then moves.
  if (line_.State() != TDataSetState::dsBrowse) {
    const long long item = line_.FieldByName("ItemID").AsInteger();
    if (item > 0) subStock_.CalcSubStock(item);
  }
  model_ = std::make_unique<TDataSetModel>(rows);
  // The grid gets a new selection model here, so the currentRowChanged connection below must come
  // after this call.
  cxGrid1->setModel(model_.get());
  // The pairs of levels the firm names, and the quantities of each.
  const TColumnDef balances[] = {
      {.field = "SubStock1", .caption = subStockName_.c_str(), .hidden = subStockName_.empty()},
      {.field = "SubStock2", .caption = subStockName2_.c_str(), .hidden = subStockName2_.empty()},
      {.field = "oQty", .caption = "Opening", .format = kQuantity},
      {.field = "pQty", .caption = "Purchase", .format = kQuantity},
      {.field = "sQty", .caption = "Sale", .format = kQuantity},
      {.field = "bQty", .caption = "Balance", .format = kQuantity},
  };
  SetUpGrid(cxGrid1, balances);
  // The chosen row is the module's current row.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& at) {
    TDataSet& ds = subStock_._SubStock;
    // An invalid index has row -1, as when the grid loses its current cell; the dataset then stays
    // put.
    if (at.row() < 0 || at.row() >= ds.RecordCount()) return;
    // Grid rows count from 0 and RecNo from 1: with RecNo 2, choosing grid row 4 gives 4 - 1 = 3,
    // which leads to RecNo 5.
    const int distance = at.row() - (ds.RecNo() - 1);
    if (distance != 0) ds.MoveBy(distance);
  });
  lblLevel2->setText(QString::fromStdString(subStockName_));
  lblLevel3->setText(QString::fromStdString(subStockName2_));
  // A level the firm leaves unnamed loses its label and box together, as its grid column is hidden
  // too.
  for (QWidget* w : {static_cast<QWidget*>(lblLevel2), static_cast<QWidget*>(EditSubStock1)})
    w->setVisible(!subStockName_.empty());
  for (QWidget* w : {static_cast<QWidget*>(lblLevel3), static_cast<QWidget*>(EditSubStock2)})
    w->setVisible(!subStockName2_.empty());
  btnPendingHelp->setEnabled(rows.RecordCount() > 0);
}

// Common way back for Select and Cancel; it restores cxGroupBox2, which is hidden while the
// balances are up.
void TFormSaleSubHelp::ShowFirstPage() {
  cxPageControl1->setCurrentWidget(cxTabSheet1);
  cxGroupBox2->show();
  EditQuantity->setFocus();
}

void TFormSaleSubHelp::btnPendingHelpClick() {
  TDataSet& rows = subStock_._SubStock;
  if (rows.RecordCount() == 0) return;
  cxPageControl1->setCurrentWidget(cxTabSheet2);
  cxGroupBox2->hide();
  // Starts on a cell that shows: with columns 0 and 1 hidden, the loop stops at 2.
  int column = 0;
  while (column < model_->columnCount() && cxGrid1->isColumnHidden(column)) ++column;
  // Needed even though row 0 is made current next: if the grid is already on row 0, no row change
  // is signalled and the dataset would not follow.
  rows.First();
  cxGrid1->setCurrentIndex(model_->index(0, column));
  cxGrid1->setFocus();
}

void TFormSaleSubHelp::btnSelectClick() {
  TDataSet& rows = subStock_._SubStock;
  // Without a current row the line is left as it was, and the form still goes back to the first
  // page.
  if (rows.RecNo() > 0) {
    const std::string subStock1 = rows.FieldByName("SubStock1").AsString();
    const std::string subStock2 = rows.FieldByName("SubStock2").AsString();
    const double balance = rows.FieldByName("bQty").AsFloat();
    // A line already being inserted or edited keeps its state; only a browsing one has to be
    // opened for writing.
    if (line_.State() == TDataSetState::dsBrowse) line_.Edit();
    if (!subStockName_.empty()) line_.FieldByName("SubStock1").SetAsString(subStock1);
    if (!subStockName2_.empty()) line_.FieldByName("SubStock2").SetAsString(subStock2);
    // The balance replaces the quantity and is not added to it: 5 typed and a balance of 12 give
    // 12.
    line_.FieldByName("Quantity").SetAsFloat(balance);
  }
  ShowFirstPage();
}

// Leaves the line alone, but the module's current row stays where the grid last moved it.
void TFormSaleSubHelp::btnCancelClick() { ShowFirstPage(); }

void TFormSaleSubHelp::NextCell() {
  const QModelIndex at = cxGrid1->currentIndex();
  if (!at.isValid()) return;
  // Only the first pass starts right of the current cell; later rows start at column 0. With six
  // columns and column 1 hidden, (0,5) leads to (1,0) and then (1,2). Past the last visible cell
  // nothing moves.
  for (int row = at.row(), column = at.column() + 1; row < model_->rowCount(); ++row, column = 0)
    for (; column < model_->columnCount(); ++column)
      if (!cxGrid1->isColumnHidden(column)) {
        // Entering another row also fires currentRowChanged, which takes the dataset along.
        cxGrid1->setCurrentIndex(model_->index(row, column));
        return;
      }
}

bool TFormSaleSubHelp::FormKeyDown(QKeyEvent* key) {
  // Enter is consumed only while the grid has the focus, even when no cell is left to move to;
  // other keys go to the base form.
  if (IsEnterKey(key) && focusWidget() == cxGrid1) {
    NextCell();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
