/*
 * Edits the opening quantity and value of one item at a time, chosen from a list of the firm's
 * items. The list in qMainList feeds the totals and the stock-in-trade check, while the opening
 * being edited sits in qMain. Where the firm counts by sub-stock, rows in qSubStock drive the
 * opening: posting or deleting one sums them all again into qMain. Those rows are written only
 * after the opening is posted and dropped when it is cancelled, so the post and cancel hooks must
 * keep their order.
 */
#include "masters/OpeningBalanceItemForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "masters/FormRunner.h"
#include "framework/ScreenLayout.h"
#include "masters/GridDelegates.h"
#include "masters/OpeningFormParts.h"
#include "platform/Messages.h"

namespace tarn {

TFormOpeningBalance_Item* FormOpeningBalance_Item = nullptr;

namespace {

// Opening and OpAmount are also the keys under which the constructor adds the totals and
// ShowTotals fills them, so a renamed field has to change there too.
const TColumnDef kListColumns[] = {
    {.field = "ItemName", .caption = "Item Name", .width = TWidth::Description},
    {.field = "GroupName", .caption = "Group Name"},
    {.field = "HSNCode", .caption = "HSN Code"},
    {.field = "SACCode", .caption = "SAC Code"},
    {.field = "GSTRate", .caption = "GST %", .format = kTaxRate},
    {.field = "Opening", .caption = "Opening Qty.", .format = kQuantity},
    {.field = "OpAmount", .caption = "Opening Amount", .format = kMoney},
};
// The sub-stock keys take the firm's names for them; a key without a name is not shown.
const TColumnDef kSubStockColumns[] = {
    {.field = "SubStock1", .caption = "Sub-Stock 1", .width = TWidth::Description},
    {.field = "SubStock2", .caption = "Sub-Stock 2"},
    {.field = "Qty", .caption = "Qty", .format = kQuantity},
    {.field = "Amt", .caption = "Amt", .format = kMoney},
};
// The items' value against the stock-in-trade accounts' openings, above the list.
const THeaderField kCheckFields[] = {
    {.name = "EditStockInTrade", .caption = "Stock-in-Trade", .box = TBox::Own, .width = TWidth::Amount,
     .format = kQuantity},
    {.name = "EditOpDifference", .caption = "Op.Difference", .box = TBox::Own, .width = TWidth::Amount,
     .format = kQuantity, .at = TAt::Beside},
};
// The item's name has no field in qMain: the constructor makes its box and hands it in under this
// same name. The other two boxes are bound to the opening row.
const THeaderField kOpeningFields[] = {
    {.name = "EditItemName", .caption = "Item Name", .box = TBox::Own, .width = TWidth::Line},
    {.name = "EditOpening", .caption = "Opening Quantity", .field = "Opening", .width = TWidth::Amount,
     .format = kQuantity},
    {.name = "EditOpAmount", .caption = "Opening Amount", .field = "OpAmount", .width = TWidth::Amount,
     .format = kMoney},
};

}  // namespace

TFormOpeningBalance_Item::TFormOpeningBalance_Item(QWidget* owner) : T_FormCustomMasterNew(owner) {
  setObjectName("FormOpeningBalance_Item");
  setWindowTitle("Opening Balance (Item)");
  PrepareOpeningForm(*this, ItemOpeningListSQL(),
                     "SELECT * FROM mst_ItemOp WHERE ItemID = :mainID AND FinYearID = :FinYearID", "mst_ItemOp");
  qSubStock.SetConnection(data_);
  qSubStock.SetSQL("SELECT * FROM mst_ItemOpDtl WHERE ItemID = :ItemID");
  qSubStock.SetUpdateTable("mst_ItemOpDtl");
  // Item 0 only lets the query open before an item is chosen; actEditExecute sets the real key and
  // requeries.
  qSubStock.SetParam("ItemID", TValue{0LL});
  BindLineDataSet(qSubStock);
  SubStock = TFirmSubStock::Read(MainConnections().Conn, CurrentFirmID);
  // A new row takes its item from the opening on screen. With no opening there the key stays
  // unset, and qMainBeforePost drops a new row whose ItemID is null.
  qSubStock.OnNewRecord = [this](TDataSet& rows) {
    if (qMain.Active() && !qMain.IsEmpty()) rows["ItemID"].SetValue(qMain["ItemID"].Value());
  };
  // Every row written or taken out gives the opening its totals.
  qSubStock.AfterPost = [this](TDataSet&) { TakeSubStockTotals(); };
  qSubStock.AfterDelete = [this](TDataSet&) { TakeSubStockTotals(); };

  // Above the list: the items' values against the stock-in-trade openings.
  EditStockInTrade = ShownBox(nullptr, "EditStockInTrade", true);
  EditOpDifference = ShownBox(nullptr, "EditOpDifference", true);
  auto* check = new QWidget(cxGroupBox2);
  checkBoxes_ = LayOutFields(check, qMain, kCheckFields, 1, TFill::Across,
                             {{"EditStockInTrade", EditStockInTrade}, {"EditOpDifference", EditOpDifference}});
  static_cast<QVBoxLayout*>(cxGroupBox2->layout())->insertWidget(0, check);
  totals_ = AddListTotals(*this);
  EditTotalQty = totals_->AddTotal("Opening", "EditTotalQty");
  EditTotalAmount = totals_->AddTotal("OpAmount", "EditTotalAmount");

  auto* body = new QVBoxLayout(cxGroupBox3);
  auto* fields = new QWidget(cxGroupBox3);
  EditItemName = ShownBox(nullptr, "EditItemName", false);
  const THeaderBoxes boxes = LayOutFields(fields, qMain, kOpeningFields, 1, TFill::Across,
                                          {{"EditItemName", EditItemName}});
  EditOpening = boxes.Box<TDBEdit>("EditOpening");
  // Three decimals for the quantity and two for the value, the same as the delegates on the grid's
  // Qty and Amt columns below.
  TakeNumbersOnly(EditOpening, 3);
  EditOpAmount = boxes.Box<TDBEdit>("EditOpAmount");
  TakeNumbersOnly(EditOpAmount, 2);
  body->addWidget(fields);
  gridSubStock = new TLineGrid(cxGroupBox3);
  gridSubStock->setObjectName("gridSubStock");
  SetUpEditGrid(gridSubStock);
  body->addWidget(gridSubStock, 1);
  // Counted by sub-stock, the opening is the sum of its rows.
  EditOpening->setEnabled(!SubStock.on);
  // A figure typed here would be overwritten by the sum of the rows when the opening is saved.
  // With both boxes disabled, the keyboard goes to the grid first, and that starts the first row.
  EditOpAmount->setEnabled(!SubStock.on);
  gridSubStock->setVisible(SubStock.on);

  // Opened before the grid is set up, because the model and the column indexes looked up below
  // need the query's fields.
  qSubStock.Open();
  subStockModel_ = std::make_unique<TEditableDataSetModel>(qSubStock);
  gridSubStock->setModel(subStockModel_.get());
  SetUpGrid(gridSubStock, kSubStockColumns);
  SetColumnCaption(gridSubStock, "SubStock1", SubStock.name1);
  SetColumnCaption(gridSubStock, "SubStock2", SubStock.name2);
  // With the firm's names "Lot No." and "", the grid shows Lot No., Qty and Amt.
  ShowGridColumn(gridSubStock, "SubStock1", !SubStock.name1.empty());
  ShowGridColumn(gridSubStock, "SubStock2", !SubStock.name2.empty());
  gridSubStock->setItemDelegateForColumn(static_cast<int>(qSubStock["Qty"].Index()),
                                         new TNumberDelegate(3, this));
  gridSubStock->setItemDelegateForColumn(static_cast<int>(qSubStock["Amt"].Index()),
                                         new TNumberDelegate(2, this));
  FollowGridRows(gridSubStock, qSubStock);
  gridSubStock->installEventFilter(this);

  FormCreate();
  SetUpGrid(cxGridList, kListColumns);
  // The observer keeps the figures in step with later changes of the list; the call after it fills
  // them for the list as it stands now.
  qMainList.AddObserver([this] { ShowTotals(); });
  ShowTotals();
}

TFormOpeningBalance_Item::~TFormOpeningBalance_Item() {
  // The grid is a child widget, deleted by the base destructor after this class's members are
  // gone. So the model is taken off it first, then freed while qSubStock, which it reads, still
  // exists.
  gridSubStock->setModel(nullptr);
  subStockModel_.reset();
}

// The difference is the items' value less the accounts' opening. Items worth 250.50 against
// accounts of 1500.50 Dr and 250 Cr give 250.50 - 1250.50 = -1000; adding an item worth 1000
// brings it to 0.
void TFormOpeningBalance_Item::ShowTotals() {
  const double amount = ListTotal(qMainList, "OpAmount");
  totals_->ShowTotal("Opening", ListTotal(qMainList, "Opening"));
  totals_->ShowTotal("OpAmount", amount);
  const double stockInTrade = StockInTradeOpening(*data_, CurrentFirmID, CurrentFinYearID);
  checkBoxes_.ShowFigure("EditStockInTrade", stockInTrade);
  checkBoxes_.ShowFigure("EditOpDifference", amount - stockInTrade);
}

// Sums all rows afresh instead of adding the change, so an edited or deleted row needs no special
// case. Rows of 1.5 at 100.25 and 2.25 at 49.75 give an opening of 3.75 and 150.
void TFormOpeningBalance_Item::TakeSubStockTotals() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  const TSubStockTotals totals = SubStockTotals(qSubStock);
  // Fields can be set only while the row is being edited, so a change to the rows alone also puts
  // the opening into edit.
  if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
  qMain["Opening"].SetAsFloat(totals.quantity);
  qMain["OpAmount"].SetAsFloat(totals.amount);
}

void TFormOpeningBalance_Item::actEditExecute() {
  if (!qMainList.Active() || qMainList.IsEmpty()) {
    T_FormCustomMasterNew::actEditExecute();
    return;
  }
  const long long item = qMainList["mainID"].AsInteger();
  // Must come before the base opens qMain, whose query looks for a row of this item and year. The
  // row is thus in the table before anything is saved, with quantity and value still null for a
  // new one.
  EnsureItemOpening(*data_, item, CurrentFinYearID);
  EditItemName->setText(QString::fromStdString(qMainList["ItemName"].AsString()));
  qSubStock.SetParam("ItemID", TValue{item});
  // The rows are loaded before the base shows the opening, since entering the grid starts a new
  // row if it finds none.
  qSubStock.Requery();
  T_FormCustomMasterNew::actEditExecute();
}

void TFormOpeningBalance_Item::qMainBeforePost() {
  // Takes the text of the open cell into its row first, so that the checks below see what was
  // typed.
  gridSubStock->EndCellEdit(true);
  // A row still being typed: a changed one is kept, a new one only with a quantity.
  if (qSubStock.State() == TDataSetState::dsEdit) {
    qSubStock.Post();
  } else if (qSubStock.State() == TDataSetState::dsInsert) {
    if (!qSubStock["ItemID"].IsNull() && qSubStock["Qty"].AsFloat() > 0)
      qSubStock.Post();
    else
      qSubStock.Cancel();
  }
  // Taken once more after the last row is settled, for a cancelled row may have left the totals
  // behind. Without sub-stock the typed figures must stand, hence the condition.
  if (SubStock.on) TakeSubStockTotals();
  T_FormCustomMasterNew::qMainBeforePost();
}

void TFormOpeningBalance_Item::qMainAfterPost() {
  // The rows reach the table only now, once the opening itself has been posted.
  qSubStock.UpdateBatch();
  T_FormCustomMasterNew::qMainAfterPost();
  ShowTotals();
}

void TFormOpeningBalance_Item::qMainBeforeCancel() {
  // The cell's text is dropped and the row being typed is cancelled before the opening is, which
  // leaves qMainAfterCancel only posted rows to undo.
  gridSubStock->EndCellEdit(false);
  if (qSubStock.State() != TDataSetState::dsBrowse) qSubStock.Cancel();
  T_FormCustomMasterNew::qMainBeforeCancel();
}

void TFormOpeningBalance_Item::qMainAfterCancel() {
  // Rows typed and given up go with the opening: the stored ones come back.
  qSubStock.CancelBatch();
  T_FormCustomMasterNew::qMainAfterCancel();
}

std::vector<TDataSet*> TFormOpeningBalance_Item::SavedDataSets() {
  std::vector<TDataSet*> out = T_FormCustomMasterNew::SavedDataSets();
  out.push_back(&qSubStock);
  return out;
}

// Runs each time the grid gets the focus. A row is added only when there are none, and the cursor
// is placed only when no cell is current, so coming back to the grid keeps its place.
void TFormOpeningBalance_Item::SubStockEntered() {
  // Entered without rows, the first one starts.
  if (qSubStock.Active() && qSubStock.IsEmpty() && qSubStock.State() == TDataSetState::dsBrowse &&
      qMain.Active() && !qMain.IsEmpty())
    qSubStock.Append();
  if (!gridSubStock->currentIndex().isValid() && subStockModel_->rowCount() > 0)
    for (int c = 0; c < subStockModel_->columnCount(); ++c)
      if (!gridSubStock->isColumnHidden(c)) {
        gridSubStock->setCurrentIndex(subStockModel_->index(subStockModel_->rowCount() - 1, c));
        break;
      }
}

bool TFormOpeningBalance_Item::eventFilter(QObject* watched, QEvent* event) {
  if (watched == gridSubStock && event->type() == QEvent::FocusIn) SubStockEntered();
  return T_FormCustomMasterNew::eventFilter(watched, event);
}

// Returns true for a key used up here. The focus may be on a cell's editor instead of the grid
// itself, so children of the grid count as well.
bool TFormOpeningBalance_Item::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  if (!focus || (focus != gridSubStock && !gridSubStock->isAncestorOf(focus)))
    return T_FormCustomMasterNew::FormKeyDown(key);
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    gridSubStock->EndCellEdit(true);
    NextGridCell(gridSubStock, qSubStock, [this](int column) { return !gridSubStock->isColumnHidden(column); });
    return true;
  }
  // With no rows and no current cell both sides are -1, so Down starts the first row too. On an
  // earlier row Down is left to the grid.
  const bool lastRow = gridSubStock->currentIndex().row() == subStockModel_->rowCount() - 1;
  if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && lastRow))) {
    // A new row, unless the one being added is still untouched.
    gridSubStock->EndCellEdit(true);
    // Checked after the cell's text is taken in, since that text may be what makes the row
    // modified.
    if (qSubStock.State() == TDataSetState::dsInsert && !qSubStock.Modified()) return true;
    qSubStock.Append();
    for (int c = 0; c < subStockModel_->columnCount(); ++c)
      if (!gridSubStock->isColumnHidden(c)) {
        gridSubStock->setCurrentIndex(subStockModel_->index(subStockModel_->rowCount() - 1, c));
        break;
      }
    return true;
  }
  // Gives up just the row being typed; the opening stays in edit. With no such row the key is not
  // used here.
  if (key->key() == Qt::Key_Escape && qSubStock.State() != TDataSetState::dsBrowse) {
    gridSubStock->EndCellEdit(false);
    qSubStock.Cancel();
    return true;
  }
  if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
    // The key counts as used even if the question is refused. A deleted row changes the totals at
    // once, but leaves the table only when the opening is saved.
    gridSubStock->EndCellEdit(false);
    if (!qSubStock.IsEmpty() && MessageDlg(kSureToDelete, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk)
      qSubStock.Delete();
    return true;
  }
  return false;
}

void RegisterOpeningBalanceItemRunner() {
  RegisterModalFormRunner("TFormOpeningBalance_Item", FormOpeningBalance_Item);
}

}  // namespace tarn
