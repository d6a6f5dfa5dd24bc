/*
 * Edits a commodity together with its purchase lots. qMain holds the commodity and qDetail its
 * lots; a change of quantity or rate sets the lot's amount, and posting or deleting a lot makes
 * SumLots write the new sums into the commodity. An observer on qMain then shows them under the
 * grid. Saving first settles a lot still being typed and sums once more. A name already taken
 * stops the post, and a commodity in use stops the deletion.
 */
#include "shares/CommodityMasterForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/GlobalVarUnit.h"
#include "framework/HeaderFields.h"
#include "framework/ScreenLayout.h"
#include "masters/FormRunner.h"
#include "masters/GridDelegates.h"
#include "platform/Messages.h"
#include "shares/CommodityRules.h"
#include "vouchers/FieldWrite.h"
#include "vouchers/JournalLineParts.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

TFormCommodityMaster* FormCommodityMaster = nullptr;

namespace {

// Goes with the 2 given to the Qty cell's TNumberDelegate in the constructor; change both
// together, or the grid shows other decimals than it takes.
constexpr TFormat kShareQuantity = QuantityOf(2);

const THeaderField kHeader[] = {
    {.name = "EditItemName", .caption = "Commodity Name", .field = "ItemName", .width = TWidth::Name,
     .maxLength = 100},
};
const TColumnDef kListColumns[] = {
    {.field = "ItemName", .caption = "Commodity Name", .width = TWidth::Description},
    {.field = "Qty", .caption = "Qty", .format = kShareQuantity},
    {.field = "Amt", .caption = "Amt", .format = kMoney},
};
const TColumnDef kLotColumns[] = {
    {.field = "PDate", .caption = "Purchase Date", .format = kDate},
    {.field = "Qty", .caption = "Qty", .format = kShareQuantity},
    {.field = "Rate", .caption = "Rate", .format = kShareRate},
    {.field = "Amt", .caption = "Amt", .format = kMoney},
};

}  // namespace

TFormCommodityMaster::TFormCommodityMaster(QWidget* owner) : T_FormCustomDetailNew(owner) {
  setObjectName("FormCommodityMaster");
  setWindowTitle("Commodity Master");
  qMainList.SetSQL("SELECT * FROM mst_oItem ORDER BY ItemName");
  qMain.SetSQL("SELECT * FROM mst_oItem WHERE mainID = :mainID");
  qMain.SetUpdateTable("mst_oItem");
  qMain.SetParam("mainID", TValue{0LL});
  // Field settings are made here because the fields are there once the query is open.
  qMain.AfterOpen = [](TDataSet& ds) {
    ds["ItemName"].SetDisplayLabel("Commodity Name");
    ds["ItemName"].SetRequired(true);
    for (const char* f : {"Qty", "Amt"}) ds[f].SetReadOnly(true);  // the sums of the lots
  };
  qMain.AddObserver([this] { ShowLotTotals(); });
  qDetail.SetSQL("SELECT * FROM mst_oItemOp WHERE ParentID = :ParentID");
  qDetail.SetUpdateTable("mst_oItemOp");
  qDetail.SetParam("ParentID", TValue{0LL});
  qDetail.AfterOpen = [this](TDataSet& ds) {
    ds["PDate"].SetDisplayLabel("Purchase Date");
    // The amount follows from quantity and rate and cannot be typed; the form writes it through
    // WriteByForm.
    ds["Amt"].SetReadOnly(true);
    auto amount = [this](TField&) {
      // While quiet_ is set, a changed quantity or rate leaves the stored amount alone.
      if (quiet_) return;
      WriteByForm(qDetail["Amt"], TValue{LotAmount(qDetail["Qty"].AsFloat(), qDetail["Rate"].AsFloat())});
    };
    ds["Qty"].OnChange = amount;
    ds["Rate"].OnChange = amount;
  };
  // LotRefusal answers with an empty text for an acceptable lot; any other text is shown and ends
  // the post.
  qDetail.BeforePost = [](TDataSet& ds) {
    const std::string refusal =
        LotRefusal(ds["Qty"].AsFloat(), ds["Amt"].AsFloat(), ds["PDate"].AsDate(), FinYearStart);
    if (!refusal.empty()) StopWithMessage(refusal);
  };
  // The sums move when a lot is posted, not while its cells are being typed.
  qDetail.AfterPost = [this](TDataSet&) { SumLots(); };
  qDetail.AfterDelete = [this](TDataSet&) { SumLots(); };

  const THeaderBoxes header = LayOutFields(cxGroupBox3, qMain, kHeader, 1);
  EditItemName = header.Box<QLineEdit>("EditItemName");
  setTabOrder(EditItemName, cxGrid1);
  // Has to follow LayOutFields, as the height is taken from the boxes it placed.
  cxGroupBox3->setFixedHeight(cxGroupBox3->sizeHint().height());

  // Under the lots: the commodity's quantity and cost, the sums of its lots.
  auto* below = new QVBoxLayout(cxGroupBox7);
  LotTotals = new TGridTotals(cxGrid1, "Total", cxGroupBox7);
  LotTotals->setObjectName("LotTotals");
  LotTotals->AddTotal("Qty", "EditTotalQty");
  LotTotals->AddTotal("Amt", "EditTotalAmt");
  below->addWidget(LotTotals);
  FitHeightToContents(cxGroupBox7);

  // Leaving the lots for another box of the form gives up a lot still being added.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // Switching to another program gives a null now, and a message box lies outside this form;
    // neither costs the user the lot. A stored lot being edited is not in dsInsert and is left
    // alone too.
    if (InLots(old) && now && !InLots(now) && isAncestorOf(now) && qDetail.Active() &&
        qDetail.State() == TDataSetState::dsInsert) {
      // The cell editor is closed without taking its text before the row it belongs to is
      // cancelled.
      cxGrid1->EndCellEdit(false);
      qDetail.Cancel();
    }
  });

  FormCreate();
  SetUpGrid(cxGridList, kListColumns);
  SetUpGrid(_GridList, kListColumns);
  SetUpGrid(cxGrid1, kLotColumns);
  ListTotals = AddListTotals(cxGroupBox2, cxGridList, _lblInsert, qMainList, {"Qty", "Amt"});
  ActExport = AddListExport(cxGroupBox1, "&Export", btnExport, cxGridList, "Commodity_Master", &ExportedFile);
  // The grid counts columns by the field's index in the query, not by its place in kLotColumns, so
  // the index is asked from the field.
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail["PDate"].Index()), new TDateDelegate(this));
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail["Qty"].Index()), new TNumberDelegate(2, this));
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail["Rate"].Index()),
                                     new TNumberDelegate(kShareRateDecimals, this));
  SetActionStates();
}

// Adds up the lots and writes the result into the commodity: lots of 10 for 255.00 and 5 for
// 130.00 give Qty 15 and Amt 385.00; without lots both become 0.
void TFormCommodityMaster::SumLots() {
  // In browse state the commodity has no edit open that could take the sums.
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  double qty = 0, amount = 0;
  const size_t q = qDetail["Qty"].Index(), a = qDetail["Amt"].Index();
  for (int i = 0; i < qDetail.RecordCount(); ++i) {
    // Rows are read by bookmark, so the current lot stays current while the user is working in the
    // grid.
    const auto row = qDetail.RowValues(qDetail.BookmarkAt(i));
    qty += ValueToDouble(row[q]);
    amount += ValueToDouble(row[a]);
  }
  WriteByForm(qMain["Qty"], TValue{qty});
  WriteByForm(qMain["Amt"], TValue{amount});
}

void TFormCommodityMaster::ShowLotTotals() {
  // A new commodity counts as a row even when the query is still empty. With no row at all the
  // totals show 0 instead of reading fields.
  const bool row = qMain.Active() && (qMain.State() == TDataSetState::dsInsert || !qMain.IsEmpty());
  LotTotals->ShowTotal("Qty", row ? qMain["Qty"].AsFloat() : 0);
  LotTotals->ShowTotal("Amt", row ? qMain["Amt"].AsFloat() : 0);
}

void TFormCommodityMaster::BeforeSaveTransaction() {
  // A lot still being added without its date is given up; one with a date
  // is kept, with its checks.
  cxGrid1->EndCellEdit(true);
  // The cell editor was closed just before, keeping its text, so a date typed a moment ago already
  // counts here.
  if (qDetail.Active() && qDetail.State() == TDataSetState::dsInsert && qDetail["PDate"].IsNull()) qDetail.Cancel();
  T_FormCustomDetailNew::BeforeSaveTransaction();
  // Comes last so that the saved sums match the lots that remain after the steps above.
  SumLots();
}

void TFormCommodityMaster::qMainBeforePost() {
  T_FormCustomDetailNew::qMainBeforePost();
  // The commodity's own id is left out of the search, or saving it under an unchanged name would
  // find itself. A new one has no id yet and passes 0.
  const long long own = qMain.State() == TDataSetState::dsInsert ? 0 : qMain["mainID"].AsInteger();
  if (CommodityNameTaken(*data_, qMain["ItemName"].AsString(), own)) StopWithMessage(kCommodityExists);
}

void TFormCommodityMaster::AskBeforeDelete() {
  // Notes that trade it would lose their commodity.
  if (CommodityUsed(*data_, qMain["mainID"].AsInteger())) StopWithMessage(kCommodityUsed);
  // The question comes after the check, so the user is not asked about a deletion that would be
  // refused.
  T_FormCustomDetailNew::AskBeforeDelete();
}

// The editor of a cell is a child widget of the grid, so having the focus in it counts as being in
// the lots.
bool TFormCommodityMaster::InLots(QWidget* w) const { return w && (w == cxGrid1 || cxGrid1->isAncestorOf(w)); }

void TFormCommodityMaster::NextLotCell() { NextTypableCell(*this); }

bool TFormCommodityMaster::FormKeyDown(QKeyEvent* key) {
  // Catches Enter while a cell's editor has the focus; keys sent to the grid itself are handled in
  // eventFilter.
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier && InLots(focusWidget())) {
    NextLotCell();
    return true;
  }
  return T_FormCustomDetailNew::FormKeyDown(key);
}

bool TFormCommodityMaster::eventFilter(QObject* watched, QEvent* event) {
  // Needs a commodity being added or edited, so looking at one starts nothing. If the user then
  // leaves for another box, the focusChanged handler cancels the lot again.
  if (watched == cxGrid1 && event->type() == QEvent::FocusIn && qDetail.Active() && qDetail.IsEmpty() &&
      qDetail.State() == TDataSetState::dsBrowse && qMain.Active() && qMain.State() != TDataSetState::dsBrowse)
    qDetail.Append();  // a commodity without lots starts its first one at once
  if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Tab moves on within the lots like Enter instead of leaving the grid; with Shift or another
    // modifier the key goes to the base.
    if ((IsEnterKey(key) || key->key() == Qt::Key_Tab) && key->modifiers() == Qt::NoModifier) {
      NextLotCell();
      return true;
    }
  }
  return T_FormCustomDetailNew::eventFilter(watched, event);
}

void RegisterCommodityMasterRunner() { RegisterModalFormRunner("TFormCommodityMaster", FormCommodityMaster); }

}  // namespace tarn
