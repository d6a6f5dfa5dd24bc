#include "masters/OpeningBalanceItemForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "masters/FormRunner.h"
#include "framework/ScreenLayout.h"
#include "masters/GridDelegates.h"
#include "masters/OpeningFormParts.h"
#include "platform/Messages.h"

namespace tarn {

TFormOpeningBalance_Item* FormOpeningBalance_Item = nullptr;

namespace {

QString Figure(const char* pattern, double value) { return QString::fromStdString(FormatFloat(pattern, value)); }

}  // namespace

TFormOpeningBalance_Item::TFormOpeningBalance_Item(QWidget* owner) : T_FormCustomMasterNew(owner) {
  setObjectName("FormOpeningBalance_Item");
  setWindowTitle("Opening Balance (Item)");
  PrepareOpeningForm(*this, ItemOpeningListSQL(),
                     "SELECT * FROM mst_ItemOp WHERE ItemID = :mainID AND FinYearID = :FinYearID", "mst_ItemOp");
  qMainList.AfterOpen = [](TDataSet& ds) {
    ds["ItemName"].SetDisplayLabel("Item Name");
    ds["GroupName"].SetDisplayLabel("Group Name");
    ds["HSNCode"].SetDisplayLabel("HSN Code");
    ds["SACCode"].SetDisplayLabel("SAC Code");
    ds["GSTRate"].SetDisplayLabel("GST %");
    ds["Opening"].SetDisplayLabel("Opening Qty.");
    ds["OpAmount"].SetDisplayLabel("Opening Amount");
  };
  qSubStock.SetConnection(data_);
  qSubStock.SetSQL("SELECT * FROM mst_ItemOpDtl WHERE ItemID = :ItemID");
  qSubStock.SetUpdateTable("mst_ItemOpDtl");
  qSubStock.SetParam("ItemID", TValue{0LL});
  SetDisplayFormats(qSubStock, {{"Qty", "0.000"}, {"Amt", "0.00"}});
  SetDisplayFormats(qMain, {{"Opening", "0.000"}, {"OpAmount", "0.00"}});
  SetDisplayFormats(qMainList, {{"Opening", "0.000"}, {"GSTRate;OpAmount", "0.00"}});
  BindLineDataSet(qSubStock);
  SubStock = TFirmSubStock::Read(MainConnections().Conn, CurrentFirmID);
  qSubStock.OnNewRecord = [this](TDataSet& rows) {
    if (qMain.Active() && !qMain.IsEmpty()) rows["ItemID"].SetValue(qMain["ItemID"].Value());
  };
  qSubStock.AfterOpen = [this](TDataSet& rows) {
    rows["SubStock1"].SetDisplayLabel(SubStock.name1);
    rows["SubStock2"].SetDisplayLabel(SubStock.name2);
  };
  // Every row written or taken out gives the opening its totals.
  qSubStock.AfterPost = [this](TDataSet&) { TakeSubStockTotals(); };
  qSubStock.AfterDelete = [this](TDataSet&) { TakeSubStockTotals(); };

  // Above the list: the items' values against the stock-in-trade openings.
  auto* check = new QHBoxLayout;
  EditStockInTrade = ShownBox(cxGroupBox2, "EditStockInTrade", true);
  EditOpDifference = ShownBox(cxGroupBox2, "EditOpDifference", true);
  check->addWidget(new QLabel("Stock-in-Trade", cxGroupBox2));
  check->addWidget(EditStockInTrade);
  check->addSpacing(20);
  check->addWidget(new QLabel("Op.Difference", cxGroupBox2));
  check->addWidget(EditOpDifference);
  check->addStretch(1);
  static_cast<QVBoxLayout*>(cxGroupBox2->layout())->insertLayout(0, check);
  EditTotalQty = ShownBox(cxGroupBox2, "EditTotalQty", true);
  EditTotalAmount = ShownBox(cxGroupBox2, "EditTotalAmount", true);
  AddListTotals(*this, {EditTotalQty, EditTotalAmount});

  auto* body = new QVBoxLayout(cxGroupBox3);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  EditItemName = ShownBox(cxGroupBox3, "EditItemName", false);
  EditOpening = new TDBEdit(qMain, "Opening", cxGroupBox3);
  EditOpening->setObjectName("EditOpening");
  TakeNumbersOnly(EditOpening, 3);
  EditOpAmount = new TDBEdit(qMain, "OpAmount", cxGroupBox3);
  EditOpAmount->setObjectName("EditOpAmount");
  TakeNumbersOnly(EditOpAmount, 2);
  for (QLineEdit* e : {static_cast<QLineEdit*>(EditOpening), static_cast<QLineEdit*>(EditOpAmount)})
    SetBoxChars(e, TBoxChars::Amount);
  form->addRow("Item Name", EditItemName);
  form->addRow("Opening Quantity", EditOpening);
  form->addRow("Opening Amount", EditOpAmount);
  body->addLayout(form);
  gridSubStock = new TLineGrid(cxGroupBox3);
  gridSubStock->setObjectName("gridSubStock");
  SetUpEditGrid(gridSubStock);
  body->addWidget(gridSubStock, 1);
  // Counted by sub-stock, the opening is the sum of its rows.
  EditOpening->setEnabled(!SubStock.on);
  EditOpAmount->setEnabled(!SubStock.on);
  gridSubStock->setVisible(SubStock.on);

  qSubStock.Open();
  subStockModel_ = std::make_unique<TEditableDataSetModel>(qSubStock);
  gridSubStock->setModel(subStockModel_.get());
  std::vector<std::string> shown;
  if (!SubStock.name1.empty()) shown.push_back("SubStock1");
  if (!SubStock.name2.empty()) shown.push_back("SubStock2");
  shown.insert(shown.end(), {"Qty", "Amt"});
  KeepColumnsShown(gridSubStock, qSubStock, shown, SubStock.name1.empty() ? "" : "SubStock1");
  gridSubStock->setItemDelegateForColumn(static_cast<int>(qSubStock["Qty"].Index()),
                                         new TNumberDelegate(3, this));
  gridSubStock->setItemDelegateForColumn(static_cast<int>(qSubStock["Amt"].Index()),
                                         new TNumberDelegate(2, this));
  connect(gridSubStock->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& at) { FollowGridRow(qSubStock, at.row()); });
  gridSubStock->installEventFilter(this);

  FormCreate();
  KeepColumnsShown(cxGridList, qMainList,
                   {"ItemName", "GroupName", "HSNCode", "SACCode", "GSTRate", "Opening", "OpAmount"}, "ItemName");
  qMainList.AddObserver([this] { ShowTotals(); });
  ShowTotals();
}

TFormOpeningBalance_Item::~TFormOpeningBalance_Item() {
  gridSubStock->setModel(nullptr);
  subStockModel_.reset();
}

void TFormOpeningBalance_Item::ShowTotals() {
  const double quantity = ListTotal(qMainList, "Opening"), amount = ListTotal(qMainList, "OpAmount");
  EditTotalQty->setText(Figure("0.000", quantity));
  EditTotalAmount->setText(Figure("0.00", amount));
  const double stockInTrade = StockInTradeOpening(*data_, CurrentFirmID, CurrentFinYearID);
  EditStockInTrade->setText(Figure("0.000", stockInTrade));
  EditOpDifference->setText(Figure("0.000", amount - stockInTrade));
}

void TFormOpeningBalance_Item::TakeSubStockTotals() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  const TSubStockTotals totals = SubStockTotals(qSubStock);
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
  EnsureItemOpening(*data_, item, CurrentFinYearID);
  EditItemName->setText(QString::fromStdString(qMainList["ItemName"].AsString()));
  qSubStock.SetParam("ItemID", TValue{item});
  qSubStock.Requery();
  T_FormCustomMasterNew::actEditExecute();
}

void TFormOpeningBalance_Item::qMainBeforePost() {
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
  if (SubStock.on) TakeSubStockTotals();
  T_FormCustomMasterNew::qMainBeforePost();
}

void TFormOpeningBalance_Item::qMainAfterPost() {
  qSubStock.UpdateBatch();
  T_FormCustomMasterNew::qMainAfterPost();
  ShowTotals();
}

void TFormOpeningBalance_Item::qMainBeforeCancel() {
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

bool TFormOpeningBalance_Item::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  if (!focus || (focus != gridSubStock && !gridSubStock->isAncestorOf(focus)))
    return T_FormCustomMasterNew::FormKeyDown(key);
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    gridSubStock->EndCellEdit(true);
    NextGridCell(gridSubStock, qSubStock, [this](int column) { return !gridSubStock->isColumnHidden(column); });
    return true;
  }
  const bool lastRow = gridSubStock->currentIndex().row() == subStockModel_->rowCount() - 1;
  if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && lastRow))) {
    // A new row, unless the one being added is still untouched.
    gridSubStock->EndCellEdit(true);
    if (qSubStock.State() == TDataSetState::dsInsert && !qSubStock.Modified()) return true;
    qSubStock.Append();
    for (int c = 0; c < subStockModel_->columnCount(); ++c)
      if (!gridSubStock->isColumnHidden(c)) {
        gridSubStock->setCurrentIndex(subStockModel_->index(subStockModel_->rowCount() - 1, c));
        break;
      }
    return true;
  }
  if (key->key() == Qt::Key_Escape && qSubStock.State() != TDataSetState::dsBrowse) {
    gridSubStock->EndCellEdit(false);
    qSubStock.Cancel();
    return true;
  }
  if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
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
