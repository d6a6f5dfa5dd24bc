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

namespace {

const char* const kAccountHint = "Press Insert for Add/Edit/Delete";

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
  if (!q.Active() || (q.IsEmpty() && q.State() != TDataSetState::dsInsert)) return {};
  return q.FieldByName(field).AsString();
}

bool TJournalFormBase::HeaderRowShown() const {
  return qMain.Active() && (!qMain.IsEmpty() || qMain.State() == TDataSetState::dsInsert);
}

bool TJournalFormBase::InLines(QWidget* w) const { return w && (w == cxGrid1 || cxGrid1->isAncestorOf(w)); }

bool TJournalFormBase::InRemarks(QWidget* w) const {
  return w && (w == EditRemark[0] || w == EditRemark[1] || w == EditRemark[2]);
}

void TJournalFormBase::NewVoucherDefaults(TDataSet& row) {
  row["FirmID"].SetAsInteger(CurrentFirmID);
  row["FinYearID"].SetAsInteger(CurrentFinYearID);
  row["TrDate"].SetAsDate(std::min(QDate::currentDate(), FinYearEnd));
  row["IsLock"].SetAsInteger(0);
  row["SrNo"].SetAsInteger(NextJournalNumber(*data_, CurrentFirmID, CurrentFinYearID));
}

void TJournalFormBase::CaptionLines(TDataSet& lines) {
  lines["DrCr"].SetDisplayLabel("Dr/Cr");
  lines["DrCr"].SetRequired(true);
  lines["PartyID"].SetDisplayLabel("Account Name");
}

TBoundComboBox* TJournalFormBase::NewHeaderChoice(const char* field, const char* name) {
  auto* box = new TBoundComboBox(qMain, field, cxGroupBox3);
  box->setObjectName(name);
  return box;
}

void TJournalFormBase::MakeNumberBox() {
  EditSrNo = new TDBEdit(qMain, "SrNo", cxGroupBox3);
  EditSrNo->setObjectName("EditSrNo");
}

TJournalFormBase::TBelowLines TJournalFormBase::LayOutBelowLines(int height, bool clearHintOnLeave) {
  auto* column = new QVBoxLayout(cxGroupBox7);
  cxGroupBox7->setFixedHeight(height);
  auto* sums = new QHBoxLayout;
  lineHint_ = new QLabel(cxGroupBox7);
  lineHint_->setStyleSheet("color: red;");
  clearHintOnLeave_ = clearHintOnLeave;
  return {column, sums, lineHint_};
}

void TJournalFormBase::AddRemarks(QVBoxLayout* below) {
  auto* remarks = new QFrame(cxGroupBox7);
  below->addWidget(remarks);
  TFieldColumns rem(remarks, 1);
  for (int i = 0; i < 3; ++i) {
    EditRemark[i] = new TDBEdit(qMain, "Remark" + std::to_string(i + 1), remarks);
    EditRemark[i]->setObjectName(QString("EditRemark%1").arg(i + 1));
    EditRemark[i]->setMaxLength(100);
    rem.Add(i == 0 ? "Remarks" : "", EditRemark[i], TBoxChars::Line);
  }
}

void TJournalFormBase::OfferVoucherTypes(TBoundComboBox* box) {
  std::vector<std::pair<std::string, TValue>> types;
  for (qInvType.First(); !qInvType.Eof(); qInvType.Next())
    types.emplace_back(qInvType["Name"].AsString(), qInvType["Code"].Value());
  box->SetChoices(types);
}

void TJournalFormBase::ShowLineColumns(const std::vector<std::string>& columns) {
  ShowFieldColumns(cxGrid1, columns);
  FitColumnsToContents(cxGrid1, static_cast<int>(qDetail["PartyID"].Index()));
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail["DrCr"].Index()),
                                    new TLookupDelegate({{"Dr", "Dr"}, {"Cr", "Cr"}}, this));
  for (const char* f : {"Debit", "Credit"})
    cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail[f].Index()), new TNumberDelegate(2, this));
}

std::vector<std::pair<std::string, std::string>> TJournalFormBase::AccountNames(
    const std::function<bool(int group)>& keep) const {
  auto& q = const_cast<TQuery&>(qParty);
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0; i < q.RecordCount(); ++i) {
    const auto& row = q.RowValues(q.BookmarkAt(i));
    if (keep && !keep(static_cast<int>(ValueToInteger(row[q["PartyGroupID"].Index()])))) continue;
    out.emplace_back(ValueToString(row[q["mainID"].Index()]), ValueToString(row[q["PartyName"].Index()]));
  }
  return out;
}

void TJournalFormBase::OfferLineAccounts(const std::vector<std::pair<std::string, std::string>>& accounts) {
  const int column = static_cast<int>(qDetail["PartyID"].Index());
  QAbstractItemDelegate* old = cxGrid1->itemDelegateForColumn(column);
  cxGrid1->setItemDelegateForColumn(column, new TAccountNameDelegate(accounts, this));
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
  SetActionStates();
}

void TJournalFormBase::ShowVoucherDate(QDateEdit* box) {
  const QDate date = HeaderRowShown() ? qMain.FieldByName("TrDate").AsDate() : QDate();
  if (date.isValid()) box->setDate(date);
}

void TJournalFormBase::SetLineAmountAccess() {
  if (!qDetail.Active()) return;
  const std::string side = qDetail.IsEmpty() && qDetail.State() != TDataSetState::dsInsert ? "" : qDetail["DrCr"].AsString();
  qDetail["Debit"].SetReadOnly(side != "Dr");
  qDetail["Credit"].SetReadOnly(side != "Cr");
}

void TJournalFormBase::MoveLineAmountToSide() {
  quiet_ = true;
  MoveAmountToSide(qDetail);
  quiet_ = false;
  SetLineAmountAccess();
}

void TJournalFormBase::ForEachTypedLine(
    TQuery& q, const std::function<void(const std::function<TValue(const char*)>& value)>& take) {
  if (!q.Active()) return;
  const std::function<TValue(const char*)> typed = [&q](const char* f) { return q.FieldByName(f).Value(); };
  for (int i = 0; i < q.RecordCount(); ++i) {
    if (q.State() == TDataSetState::dsEdit && i == q.RecNo() - 1) {
      take(typed);
      continue;
    }
    const auto& row = q.RowValues(q.BookmarkAt(i));
    take([&q, &row](const char* f) { return row[q.FieldByName(f).Index()]; });
  }
  if (q.State() == TDataSetState::dsInsert && q.Modified()) take(typed);
}

void TJournalFormBase::TakeLinesForSave(std::initializer_list<TLineGrid*> alsoEnd) {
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
  if (message.empty()) return;
  MessageDlg(message, TMsgDlgType::mtWarning, mbOK);
  if (focusDate) date->setFocus();
  throw EAbort();
}

void TJournalFormBase::ShowSavedInList() {
  qMainList.Requery();
  qMainList.Locate("mainID", {qMain.FieldByName("mainID").Value()});
  SetActionStates();
  IsSaved = true;
  saved_ = true;
}

void TJournalFormBase::actSaveExecute() {
  saved_ = false;
  // The save starts the next voucher at once: the type is the saved one's only before.
  const std::string type = Text("InvTypeID");
  T_FormCustomDetailNew::actSaveExecute();
  if (!saved_) return;
  VoucherSaved(type);
  if (MainID > 0) close();
}

TVoucherKeys TJournalFormBase::VoucherKeys(QWidget* listDate, const char* module, QDateEdit* date,
                                           const char* outsideYear, bool rowShown) const {
  TVoucherKeys keys;
  keys.forOneVoucher = MainID > 0;
  keys.processTab = ProcessTabShowing();
  keys.rowShown = rowShown;
  keys.close = ActClose;
  keys.listDate = listDate;
  keys.remarks = EditRemark;
  keys.remarkModule = module;
  keys.date = date;
  keys.dateOutsideYear = outsideYear;
  return keys;
}

bool TJournalFormBase::LineKeyDown(QKeyEvent* key, QWidget* focus) {
  if (!InLines(focus)) return false;
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    NextLineCell();
    return true;
  }
  if (key->key() == Qt::Key_Escape) {
    LeaveLinesFor(EditRemark[0], *this);
    return true;
  }
  return false;
}

void TJournalFormBase::OpenAccountMaster() {
  RunFormOnMain("TFormPartyMaster");
  qParty.Requery();
  OfferAccounts();
}

void TJournalFormBase::NextLineCell() { NextTypableCell(*this); }

bool TJournalFormBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGrid1) {
    if (event->type() == QEvent::FocusIn && lineHint_) lineHint_->setText(kAccountHint);
    if (event->type() == QEvent::FocusOut && lineHint_ && clearHintOnLeave_) lineHint_->clear();
    if (LineGridEvent(*this, event, [this] { NextLineCell(); })) return true;
  }
  return T_FormCustomDetailNew::eventFilter(watched, event);
}

}  // namespace tarn
