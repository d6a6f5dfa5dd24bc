/*
 * Supplies what the journal forms share: laying out the header, lines, sums and remarks, filling
 * the look-ups, and carrying a voucher through its save. LayOutHeader and LayOutBelowLines must
 * run before AddRemarks, which starts its focus chain from the header's last box and adds its
 * frame to the column returned. A save passes through actSaveExecute, which goes on to
 * VoucherSaved only if ShowSavedInList has set saved_ on the way. Keys in the lines arrive through
 * LineKeyDown or eventFilter, and both move on by the virtual NextLineCell, so a form changes the
 * route in one place.
 */
#include "vouchers/JournalFormBase.h"

#include "framework/FormKeys.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ScreenLayout.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/JetFunctions.h"
#include "platform/Messages.h"
#include "framework/FormRegistry.h"
#include "vouchers/JournalLineParts.h"
#include "vouchers/JournalRules.h"

namespace tarn {

// The header's extern declaration gives this const external linkage; without it the name would be
// local to this file and other users would not link.
const char* const kLineAccountHint = "Press Insert for Add/Edit/Delete";

namespace {

constexpr TColumnDef kLineColumns[] = {
    {.field = "DrCr", .caption = "Dr/Cr", .width = TWidth::Code},
    {.field = "PartyID", .caption = "Account Name", .width = TWidth::Description},
    {.field = "Debit", .caption = "Debit", .format = kMoney},
    {.field = "Credit", .caption = "Credit", .format = kMoney},
};
constexpr auto kRemarkFields = VoucherRemarkFields();
// A row a line; the GST journal's list has no tax type, remarks or note's reference.
constexpr TColumnDef kListColumns[] = {
    kLockColumn,
    {.field = "SrNo", .caption = "Sr.No.", .width = TWidth::Code},
    {.field = "TrDate", .caption = "Date", .format = kDate},
    {.field = "InvTypeID", .caption = "Type", .width = TWidth::Code},
    {.field = "TaxType", .caption = "Tax Type", .width = TWidth::Code},
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "Credit", .caption = "Credit", .format = kMoney},
    {.field = "Debit", .caption = "Debit", .format = kMoney},
    {.field = "Remark1", .caption = "Remark 1"},
    {.field = "Remark2", .caption = "Remark 2"},
    {.field = "Remark3", .caption = "Remark 3"},
    {.field = "RetReason", .caption = "Reason"},
    {.field = "RefNo", .caption = "Ref.No.", .width = TWidth::Number},
    {.field = "RefDate", .caption = "Ref.Date", .format = kDate},
};

}  // namespace

TJournalFormBase::TJournalFormBase(QWidget* owner, int mainID, bool editAllowed)
    : T_FormCustomDetailNew(owner), MainID(mainID), EditAllowed(editAllowed) {
  for (TQuery* q : {&qParty, &qInvType}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
}

std::string TJournalFormBase::Text(const char* field) const {
  auto& q = const_cast<TQuery&>(qMain);
  // While the first row is being added the query still counts as empty but has fields to read, so
  // emptiness alone is no reason to return nothing.
  if (!q.Active() || (q.IsEmpty() && q.State() != TDataSetState::dsInsert)) return {};
  const TField* f = q.FindField(field);
  return f ? f->AsString() : std::string();
}

bool TJournalFormBase::HeaderRowShown() const {
  return qMain.Active() && (!qMain.IsEmpty() || qMain.State() == TDataSetState::dsInsert);
}

// A cell's editor is a child widget inside the grid, so the keyboard being in an open cell counts
// as being in the lines too.
bool TJournalFormBase::InLines(QWidget* w) const { return w && (w == cxGrid1 || cxGrid1->isAncestorOf(w)); }

bool TJournalFormBase::InRemarks(QWidget* w) const {
  return w && (w == EditRemark[0] || w == EditRemark[1] || w == EditRemark[2]);
}

void TJournalFormBase::NewVoucherDefaults(TDataSet& row) {
  row["FirmID"].SetAsInteger(CurrentFirmID);
  row["FinYearID"].SetAsInteger(CurrentFinYearID);
  // With a year ending 31/03/2025, a voucher begun on 10/04/2025 is dated 31/03/2025, and one
  // begun on 05/12/2024 keeps that day.
  row["TrDate"].SetAsDate(std::min(QDate::currentDate(), FinYearEnd));
  row["IsLock"].SetAsInteger(0);
  // This number is a proposal that can be typed over; NumberUses counts the uses of the number
  // finally typed.
  row["SrNo"].SetAsInteger(NextJournalNumber(*data_, CurrentFirmID, CurrentFinYearID));
}

void TJournalFormBase::CaptionLines(TDataSet& lines) {
  lines["DrCr"].SetDisplayLabel("Dr/Cr");
  lines["DrCr"].SetRequired(true);
  lines["PartyID"].SetDisplayLabel("Account Name");
}

THeaderBoxes TJournalFormBase::LayOutHeader(std::span<const THeaderField> fields, int columns,
                                            const std::map<std::string, QWidget*>& own) {
  THeaderBoxes boxes = LayOutFields(cxGroupBox3, qMain, fields, columns, TFill::Across, own);
  EditSrNo = boxes.Box<TDBEdit>("EditSrNo");
  // AddRemarks reads this as the start of its Tab order, so it has to be set by then.
  headerLast_ = boxes.Last();
  return boxes;
}

QVBoxLayout* TJournalFormBase::LayOutBelowLines(bool clearHintOnLeave) {
  auto* column = new QVBoxLayout(cxGroupBox7);
  FitHeightToContents(cxGroupBox7);
  LineTotals = new TGridTotals(cxGrid1, "Total", cxGroupBox7);
  LineTotals->setObjectName("LineTotals");
  LineTotals->AddTotal("Debit", "EditLinesDebit");
  LineTotals->AddTotal("Credit", "EditLinesCredit");
  column->addWidget(LineTotals);
  figures_ = new QHBoxLayout;
  lineHint_ = new QLabel(cxGroupBox7);
  lineHint_->setStyleSheet("color: red;");
  // The stretch of 1 gives the hint the row's spare width, so figures added without a stretch stay
  // at their own size.
  figures_->addWidget(lineHint_, 1);
  column->addLayout(figures_);
  clearHintOnLeave_ = clearHintOnLeave;
  return column;
}

void TJournalFormBase::AddRemarks(QVBoxLayout* below, const std::vector<QWidget*>& between) {
  auto* remarks = new QFrame(cxGroupBox7);
  remarks->setObjectName("pnlRemarks");
  below->addWidget(remarks);
  const THeaderBoxes boxes = LayOutFields(remarks, qMain, kRemarkFields, 1);
  // The boxes are named from 1 and the array counts from 0: EditRemark[0] is the box
  // "EditRemark1". Until this has run the entries are null.
  for (int i = 0; i < 3; ++i) EditRemark[i] = boxes.Box<TDBEdit>("EditRemark" + std::to_string(i + 1));
  // The lines, made with the form before its header, come after it.
  std::vector<QWidget*> order{headerLast_, cxGrid1};
  order.insert(order.end(), between.begin(), between.end());
  order.insert(order.end(), boxes.InOrder().begin(), boxes.InOrder().end());
  ChainFocus(order);
}

// The box shows Name and stores Code. The walk leaves qInvType past its last row, so nothing may
// count on its place afterwards.
void TJournalFormBase::OfferVoucherTypes(TBoundComboBox* box) {
  std::vector<std::pair<std::string, TValue>> types;
  for (qInvType.First(); !qInvType.Eof(); qInvType.Next())
    types.emplace_back(qInvType["Name"].AsString(), qInvType["Code"].Value());
  box->SetChoices(types);
}

void TJournalFormBase::SetUpLines() {
  SetUpGrid(cxGridList, kListColumns);
  MarkLockedRows(cxGridList);
  SetUpGrid(cxGrid1, kLineColumns);
  // The grid's columns are numbered by the field's index in qDetail, not by the place in
  // kLineColumns, so the fields must exist before the delegates are set.
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail["DrCr"].Index()),
                                    new TLookupDelegate({{"Dr", "Dr"}, {"Cr", "Cr"}}, this));
  for (const char* f : {"Debit", "Credit"})
    cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail[f].Index()), new TNumberDelegate(2, this));
}

TLookupRows TJournalFormBase::AccountRows(const std::vector<TLookupColumn>& columns,
                                          const std::function<bool(int group)>& keep) {
  TLookupRows all = LookupRowsOf(qParty, columns, "mainID");
  if (!keep) return all;
  // The copy keeps whatever else the look-up carries; only its rows are emptied and filled again.
  TLookupRows out = all;
  out.texts.clear();
  out.values.clear();
  const size_t group = qParty["PartyGroupID"].Index();
  // The same i picks the record and its look-up text and value, so this holds only while
  // LookupRowsOf gives one row per record in the query's order.
  for (int i = 0; i < qParty.RecordCount(); ++i)
    if (keep(static_cast<int>(ValueToInteger(qParty.RowValues(qParty.BookmarkAt(i))[group]))))
      out.Add(all.texts[i], all.values[i]);
  return out;
}

void TJournalFormBase::OfferLineAccounts(const TLookupRows& accounts) {
  const int column = static_cast<int>(qDetail["PartyID"].Index());
  QAbstractItemDelegate* old = cxGrid1->itemDelegateForColumn(column);
  cxGrid1->setItemDelegateForColumn(column, new TAccountNameDelegate(accounts, this));
  // Qt does not take ownership of a column's delegate, and this one's parent is the form, so every
  // refresh would leave one more behind. Deletion waits for the event loop because the old
  // delegate may still be serving an open cell.
  if (old) old->deleteLater();
}

void TJournalFormBase::StandOnOneVoucher() {
  if (MainID <= 0) return;
  qMainList.Locate("mainID", {TValue{static_cast<long long>(MainID)}});
  ActBack->setVisible(false);
  btnBack->hide();
}

void TJournalFormBase::RefreshList(QDateEdit* from, QDateEdit* to) {
  qMainList.SetParam("FromDate", TValue{DateKey(from->date())});
  qMainList.SetParam("ToDate", TValue{DateKey(to->date())});
  qMainList.Requery();
  qMainList.First();
  // The list may stand on another voucher after the requery, or on none, so the actions are set
  // last.
  SetActionStates();
}

// Without a line, or before its side is chosen, the side is empty and both amounts are locked. On
// "Dr" only Debit opens, on "Cr" only Credit.
void TJournalFormBase::SetLineAmountAccess() {
  if (!qDetail.Active()) return;
  const std::string side = qDetail.IsEmpty() && qDetail.State() != TDataSetState::dsInsert ? "" : qDetail["DrCr"].AsString();
  qDetail["Debit"].SetReadOnly(side != "Dr");
  qDetail["Credit"].SetReadOnly(side != "Cr");
}

// A line with 500 in Debit turned to "Cr" ends with 500 in Credit, Credit open and Debit locked.
// quiet_ marks the change as the form's own while the amount moves.
void TJournalFormBase::MoveLineAmountToSide() {
  quiet_ = true;
  MoveAmountToSide(qDetail);
  quiet_ = false;
  SetLineAmountAccess();
}

// The reader given to take is good only during that call, since it refers to the row at hand. Two
// stored lines and a touched new one make three calls, the new one last.
void TJournalFormBase::ForEachTypedLine(
    TQuery& q, const std::function<void(const std::function<TValue(const char*)>& value)>& take) {
  if (!q.Active()) return;
  const std::function<TValue(const char*)> typed = [&q](const char* f) { return q.FieldByName(f).Value(); };
  for (int i = 0; i < q.RecordCount(); ++i) {
    // RecNo counts from 1 and i from 0: with the third line in edit, RecNo is 3 and i is 2. That
    // line is read through its fields, which hold what is typed so far.
    if (q.State() == TDataSetState::dsEdit && i == q.RecNo() - 1) {
      take(typed);
      continue;
    }
    const auto& row = q.RowValues(q.BookmarkAt(i));
    take([&q, &row](const char* f) { return row[q.FieldByName(f).Index()]; });
  }
  // A line being inserted is not among the rows counted above, so it is taken separately.
  if (q.State() == TDataSetState::dsInsert && q.Modified()) take(typed);
}

void TJournalFormBase::TakeLinesForSave(std::initializer_list<TLineGrid*> alsoEnd) {
  // The cells must end first: text still in an editor has not reached the row, which would then
  // look untouched and be cancelled below.
  cxGrid1->EndCellEdit(true);
  for (TLineGrid* g : alsoEnd) g->EndCellEdit(true);
  if (qDetail.State() == TDataSetState::dsInsert && !qDetail.Modified()) qDetail.Cancel();
  if (qDetail.State() != TDataSetState::dsBrowse) qDetail.Post();
}

long long TJournalFormBase::SavedID() const {
  auto& q = const_cast<TQuery&>(qMain);
  return q.State() == TDataSetState::dsInsert || q["mainID"].IsNull() ? 0 : q["mainID"].AsInteger();
}

long long TJournalFormBase::TypedNumber() const {
  auto& q = const_cast<TQuery&>(qMain);
  return q["SrNo"].IsNull() ? 0 : q["SrNo"].AsInteger();
}

long long TJournalFormBase::NumberUses(long long srNo) const {
  return JournalNumberUses(*data_, CurrentFirmID, CurrentFinYearID, srNo, SavedID());
}

void TJournalFormBase::RefuseSave(const std::string& message, bool focusDate, QWidget* date) {
  // An empty message means no objection and the save goes on, so a check's result can be passed
  // straight in.
  if (!message.empty()) StopWithMessage(message, TMsgDlgType::mtWarning, focusDate ? date : nullptr);
}

void TJournalFormBase::ShowSavedInList() {
  qMainList.Requery();
  // The requery loses the list's place, so it is found again by mainID; qMain must still be on the
  // saved voucher here.
  qMainList.Locate("mainID", {qMain.FieldByName("mainID").Value()});
  SetActionStates();
  IsSaved = true;
  saved_ = true;
}

void TJournalFormBase::actSaveExecute() {
  // Cleared first, so that an earlier save's success is not taken for this one's when the user
  // declines or a check refuses.
  saved_ = false;
  // The save starts the next voucher at once: the type is the saved one's only before.
  const std::string type = Text("InvTypeID");
  T_FormCustomDetailNew::actSaveExecute();
  if (!saved_) return;
  VoucherSaved(type);
  if (MainID > 0) close();
}

TVoucherKeys TJournalFormBase::VoucherKeys(QWidget* listDate, const char* module, bool rowShown) const {
  TVoucherKeys keys;
  keys.forOneVoucher = MainID > 0;
  keys.processTab = ProcessTabShowing();
  keys.rowShown = rowShown;
  keys.close = ActClose;
  keys.listDate = listDate;
  keys.remarks = EditRemark;
  keys.remarkModule = module;
  return keys;
}

// Only a plain Enter is taken here. A plain Esc that reaches the grid is handled in eventFilter.
bool TJournalFormBase::LineKeyDown(QKeyEvent* key, QWidget* focus) {
  if (!InLines(focus)) return false;
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    NextLineCell();
    return true;
  }
  return false;
}

void TJournalFormBase::OpenAccountMaster() {
  RunFormOnMain("TFormPartyMaster");
  // AccountRows copies qParty's rows, so the query is read again before the accounts are offered;
  // otherwise a new account would be missing.
  qParty.Requery();
  OfferAccounts();
}

void TJournalFormBase::NextLineCell() { NextTypableCell(*this); }

bool TJournalFormBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGrid1) {
    // The grid exists before its hint label does, so it can get the focus while lineHint_ is still
    // null.
    if (event->type() == QEvent::FocusIn && lineHint_) lineHint_->setText(kLineAccountHint);
    if (event->type() == QEvent::FocusOut && lineHint_ && clearHintOnLeave_) lineHint_->clear();
    // Returning true ends the event here, so a key used to move between cells does not also act in
    // the grid.
    if (LineGridEvent(*this, event, [this] { NextLineCell(); })) return true;
    // Esc in the lines (a cell being typed keeps its own) goes on to the remarks.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
      LeaveLinesFor(EditRemark[0], *this);
      return true;
    }
  }
  return T_FormCustomDetailNew::eventFilter(watched, event);
}

}  // namespace tarn
