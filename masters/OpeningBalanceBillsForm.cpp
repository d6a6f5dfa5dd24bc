/*
 * Keeps an account's opening bills as one header row with bill lines, and guards the bills that
 * vouchers have adjusted. The constructor sets up the queries and their handlers, then calls
 * FormCreate, and only then dresses the grids. While typing, Enter and Tab lead from cell to cell
 * and on to a new bill. An adjusted bill is protected at several points: editing or deleting its
 * line, deleting its header, and changing the account.
 */
#include "masters/OpeningBalanceBillsForm.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>

#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "masters/FormRunner.h"
#include "masters/GridDelegates.h"
#include "masters/OpeningBillsRules.h"
#include "platform/Messages.h"

namespace tarn {

// Handed to RegisterModalFormRunner below together with the class name.
TFormOpeningBalance_Bills* FormOpeningBalance_Bills = nullptr;

namespace {

const TColumnDef kListColumns[] = {
    {.field = "PartyName", .caption = "Party Name", .width = TWidth::Description},
};
// The kind as wide as its longest caption, the number as its sixteen characters.
const TColumnDef kLineColumns[] = {
    {.field = "ModuleName", .caption = "Module Name", .width = TWidth::Choice},
    {.field = "BillNo", .caption = "Bill No.", .width = TWidth::Gstin},  // sixteen characters
    {.field = "BillDate", .caption = "Bill Date", .format = kDate},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
    {.field = "AdjAmt", .caption = "Adjustment", .format = kMoney},
};

}  // namespace

TFormOpeningBalance_Bills::TFormOpeningBalance_Bills(QWidget* owner) : T_FormCustomDetailNew(owner) {
  setObjectName("FormOpeningBalance_Bills");
  setWindowTitle("Opening Bills");
  // Every header of the year's file, one whose account is gone too (without a name), to be
  // opened or deleted.
  qMainList.SetSQL(
      "SELECT o.*, p.PartyName FROM mst_OSOp o LEFT JOIN mst_Party p ON p.mainID = o.PartyID ORDER BY p.PartyName");
  qMain.SetSQL("SELECT * FROM mst_OSOp WHERE mainID = :mainID");
  qMain.SetUpdateTable("mst_OSOp");
  qMain.SetParam("mainID", TValue{0LL});
  qMain.AfterOpen = [](TDataSet& ds) {
    ds["PartyID"].SetDisplayLabel("Party Name");
    // An account is required: bills of no account are adjusted by no voucher and listed by no outstanding report.
    ds["PartyID"].SetRequired(true);
  };
  qDetail.SetSQL("SELECT * FROM mst_OSOpDtl WHERE ParentID = :ParentID");
  qDetail.SetUpdateTable("mst_OSOpDtl");
  qDetail.SetParam("ParentID", TValue{0LL});
  qDetail.AfterOpen = [](TDataSet& ds) {
    ds["AdjAmt"].SetReadOnly(true);  // kept by the vouchers that adjust the bill
  };
  // A bill adjusted against can be neither changed nor taken out.
  qDetail.BeforeEdit = [this](TDataSet& ds) {
    // An adjusted amount of 0.01 is enough to refuse the edit; an empty, zero or negative one is
    // not. The check stands before the inherited step, so a refused bill does not reach it.
    if (BillAdjusted(ds["AdjAmt"].Value())) StopWithMessage(kAdjustmentFoundNoEdit);
    qDetailBefore_Delete_Edit_Insert();
  };
  qDetail.BeforeDelete = [this](TDataSet& ds) {
    if (BillAdjusted(ds["AdjAmt"].Value())) StopWithMessage(kAdjustmentFoundNoDelete);
    qDetailBefore_Delete_Edit_Insert();
  };

  qParty.SetConnection(data_);
  qParty.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qParty.SetSQL(OpeningBillAccountsSQL());
  qParty.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qParty.Open();

  auto* form = new QFormLayout(cxGroupBox3);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  cmbParty = new TBoundComboBox(qMain, "PartyID", cxGroupBox3);
  cmbParty->setObjectName("cmbParty");
  cmbParty->setMinimumWidth(360);
  std::vector<std::pair<std::string, TValue>> accounts;
  for (qParty.First(); !qParty.Eof(); qParty.Next()) {
    const std::string city = qParty["CityName"].AsString();
    // The city follows the name, as in "Anand Stores, Pune", and an account without a city shows
    // its name alone. The value behind the text is the account's mainID.
    accounts.emplace_back(qParty["PartyName"].AsString() + (city.empty() ? "" : ", " + city), qParty["mainID"].Value());
  }
  cmbParty->SetChoices(accounts);
  form->addRow("Party Name", cmbParty);
  // Leaving the account leads straight into the bill lines, where LinesEntered can start the first
  // bill.
  setTabOrder(cmbParty, cxGrid1);
  cxGroupBox3->setFixedHeight(60);
  cxGroupBox7->hide();

  FormCreate();
  if (IsCustomListView) {
    cxGridList->hide();
    _GridList->show();
  }
  // Both list grids get the same columns, whichever of them is shown.
  for (QTableView* list : {cxGridList, _GridList}) SetUpGrid(list, kListColumns);
  SetUpGrid(cxGrid1, kLineColumns);
  // The record holds a code and the cell shows its caption: O_SL appears as "Sales", O_GD as
  // "Debit Note". A field's index serves as its grid column here, and LineTypable relies on the
  // same match in the other direction.
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail["ModuleName"].Index()),
                                    new TLookupDelegate(OpeningBillKinds(), this));
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail["BillDate"].Index()), new TDateDelegate(this));
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail["Amount"].Index()), new TNumberDelegate(2, this));
}

// Read-only fields are passed over, so Enter on Amount skips AdjAmt and goes on to the next bill.
bool TFormOpeningBalance_Bills::LineTypable(int column) {
  if (cxGrid1->isColumnHidden(column) || !qDetail.Active()) return false;
  return !qDetail.Fields(static_cast<size_t>(column)).ReadOnly();
}

// A cell's editor is a descendant of the grid, so focus inside it counts as being in the lines.
bool TFormOpeningBalance_Bills::InLines(QWidget* w) const { return w && (w == cxGrid1 || cxGrid1->isAncestorOf(w)); }

void TFormOpeningBalance_Bills::NextLineCell() {
  // The typed text has to be taken into the cell before the move, which may leave this bill.
  cxGrid1->EndCellEdit(true);
  NextGridCell(cxGrid1, qDetail, [this](int column) { return LineTypable(column); });
}

// Acts only while the header is being added or edited, so merely looking at one adds no bill. The
// test for dsBrowse keeps a return of the focus from appending again while the first bill is still
// being typed.
void TFormOpeningBalance_Bills::LinesEntered() {
  // A header without bills starts its first one at once.
  if (qDetail.Active() && qDetail.IsEmpty() && qDetail.State() == TDataSetState::dsBrowse && qMain.Active() &&
      qMain.State() != TDataSetState::dsBrowse)
    qDetail.Append();
}

void TFormOpeningBalance_Bills::ActAddExecute() {
  T_FormCustomDetailNew::ActAddExecute();
  // An earlier edit of an adjusted account may have left the box disabled.
  cmbParty->setEnabled(true);
}

void TFormOpeningBalance_Bills::actEditExecute() {
  T_FormCustomDetailNew::actEditExecute();
  // Without the entry tab the edit did not open, and there are no lines to judge.
  if (!ProcessTabShowing()) return;
  // Once a bill is adjusted against, the bills stay with their account.
  bool adjusted = false;
  // Rows are read through bookmarks, so the current line stays where it is. One adjusted bill
  // among several is enough to lock the account.
  for (int i = 0; i < qDetail.RecordCount(); ++i)
    if (BillAdjusted(qDetail.RowValues(qDetail.BookmarkAt(i))[qDetail["AdjAmt"].Index()])) adjusted = true;
  cmbParty->setEnabled(!adjusted);
}

void TFormOpeningBalance_Bills::AskBeforeDelete() {
  // Asks the database by the header's key, so the answer does not depend on the lines loaded in
  // the grid, and comes before the inherited question.
  if (OpeningBillsAdjusted(*data_, qMain["mainID"].AsInteger())) StopWithMessage(kAdjustmentFoundNoDelete);
  T_FormCustomDetailNew::AskBeforeDelete();
}

bool TFormOpeningBalance_Bills::FormKeyDown(QKeyEvent* key) {
  // In a cell being typed the key preview sees Enter first: it takes the cell and moves on.
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier && InLines(focusWidget())) {
    NextLineCell();
    return true;
  }
  return T_FormCustomDetailNew::FormKeyDown(key);
}

bool TFormOpeningBalance_Bills::eventFilter(QObject* watched, QEvent* event) {
  // The focus event is not consumed; it still goes on to the inherited filter.
  if (watched == cxGrid1 && event->type() == QEvent::FocusIn) LinesEntered();
  if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Covers the grid itself holding the focus; Enter in an open cell editor is taken by
    // FormKeyDown.
    if ((IsEnterKey(key) || key->key() == Qt::Key_Tab) && key->modifiers() == Qt::NoModifier) {
      NextLineCell();
      return true;
    }
    // Only an adjusted bill at rest is stopped here. Other lines, and one still being typed, go to
    // the inherited handling of Ctrl+Delete.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier && qDetail.Active() &&
        !qDetail.IsEmpty() && qDetail.State() == TDataSetState::dsBrowse && BillAdjusted(qDetail["AdjAmt"].Value())) {
      MessageDlg(kAdjustmentFoundNoDelete, TMsgDlgType::mtWarning, mbOK);  // before any question
      return true;
    }
  }
  return T_FormCustomDetailNew::eventFilter(watched, event);
}

// The name must match the one callers open the form by.
void RegisterOpeningBalanceBillsRunner() {
  RegisterModalFormRunner("TFormOpeningBalance_Bills", FormOpeningBalance_Bills);
}

}  // namespace tarn
