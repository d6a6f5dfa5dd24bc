/*
 * Runs the list and entry form for journals of the types ITCI and ITCD. The constructor wires the
 * datasets' events to the methods below, lays out both tabs, then opens the lookups and fills the
 * boxes from them. A posted or deleted line goes through LinesChanged to RecalcTotals, which
 * stores the sums in the header, and an observer on the header shows them. A change of type runs
 * ReasonRule, which swaps the reasons on offer. quiet_ is raised while defaults are written, so
 * that the change handlers hold still. A save must pass the checks in qMainBeforePost.
 */
#include "vouchers/GSTJournalForm.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <memory>

#include "documents/SaleBillRules.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/JetFunctions.h"
#include "platform/Messages.h"
#include "framework/FormRegistry.h"
#include "framework/NarrationRemarks.h"
#include "vouchers/FieldWrite.h"
#include "vouchers/JournalLineParts.h"
#include "vouchers/JournalRules.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

TFormGSTJournal* FormGSTJournal = nullptr;

namespace {

const char* const kRemarkHint = "Ctrl+F1 = Help";
// The new-record handler reads VoucherType and TaxType from this section and actSaveExecute writes
// them, so both must keep the same section and key names.
const char* const kIniSection = "GSTJournal";
// An account of a line is told by its registration and the rate of tax it carries.
const std::vector<TLookupColumn> kAccountColumns = {{.field = "PartyName", .heading = "Account Name"},
                                                    {.field = "RegType", .heading = "Reg. Type"},
                                                    {.field = "GSTRate", .heading = "GST Rate", .format = kTaxRate}};

// The header in two columns: the type and its reason, the date and the number.
constexpr THeaderField kHeader[] = {
    {.name = "CmbVouType", .caption = "Voucher Type", .field = "InvTypeID", .box = TBox::Combo,
     .width = TWidth::Choice},
    {.name = "CmbTaxType", .caption = "Tax Type", .field = "TaxType", .box = TBox::Combo, .width = TWidth::Line},
    {.name = "cxJournalDate", .caption = "Date", .field = "TrDate", .box = TBox::Date, .width = TWidth::Date},
    DayBeside("lblDay"),
    {.name = "EditSrNo", .caption = "No.", .field = "SrNo", .width = TWidth::Number},
};

}  // namespace

TFormGSTJournal::TFormGSTJournal(QWidget* owner, int mainID, bool editAllowed)
    : TJournalFormBase(owner, mainID, editAllowed) {
  setObjectName("FormGSTJournal");
  setWindowTitle("GST Journal");
  qReason.SetConnection(data_);
  qReason.SetUpdateMode(TUpdateMode::umMemoryOnly);
  PrepareJournalList(qMainList, "j.mainID, j.IsLock, j.SrNo, j.TrDate, j.InvTypeID, p.PartyName, d.Credit, d.Debit",
                     "'ITCI', 'ITCD'");
  PrepareJournalRows(qMain, qDetail);
  qInvType.SetSQL("SELECT * FROM mst_InvType WHERE Type='J' AND Flag='G'");
  qReason.SetSQL("SELECT * FROM mst_Reason ORDER BY mainID");
  qParty.SetSQL("SELECT p.mainID, p.PartyName, p.GSTRate, rt.Name as RegType, s.StateName FROM (mst_Party p LEFT JOIN "
                "mst_RegType rt ON rt.Code=p.RegTypeID) LEFT JOIN mst_State s ON s.mainID=p.StateID WHERE "
                "p.FirmID=:FirmID ORDER BY p.PartyName");
  qParty.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});

  qMain.OnNewRecord = [this](TDataSet& ds) {
    // The type's OnChange would run ReasonRule halfway through the defaults, before the remembered
    // reason is set. ActAddExecute calls ReasonRule itself once the record is complete.
    quiet_ = true;
    NewVoucherDefaults(ds);
    if (!LastIniPath.empty() && QFile::exists(QString::fromStdString(LastIniPath))) {
      TIniFile last(LastIniPath);
      const std::string type = last.ReadString(kIniSection, "VoucherType", "");
      const std::string reason = last.ReadString(kIniSection, "TaxType", "");
      // A missing or blank entry leaves the field as NewVoucherDefaults set it.
      if (!type.empty()) ds["InvTypeID"].SetAsString(type);
      if (!reason.empty()) ds["TaxType"].SetAsString(reason);
    }
    quiet_ = false;
  };
  qMain.AfterOpen = [this](TDataSet& ds) {
    ds["InvTypeID"].SetDisplayLabel("Voucher Type");
    ds["TaxType"].SetDisplayLabel("Tax Type");
    ds["InvTypeID"].OnChange = [this](TField&) {
      if (!quiet_) ReasonRule();
    };
    // The user cannot type the totals. RecalcTotals writes them through WriteByForm.
    for (const char* f : {"dTotal", "cTotal"}) ds[f].SetReadOnly(true);
  };
  // The lock of a self invoice holds ordinary journals only: a GST journal is never taken into one.
  qMain.BeforeEdit = [this](TDataSet&) {
    // Applies to a form opened on one voucher for viewing. With MainID 0, the ordinary list,
    // changes are let through.
    if (MainID >= 1 && !EditAllowed) Refuse(kCanNotEditFromHere);
  };
  qDetail.AfterOpen = [this](TDataSet& ds) {
    CaptionLines(ds);
    ds["PartyID"].SetRequired(true);
    ds["DrCr"].OnChange = [this](TField&) { LineSideChanged(); };
  };
  // Whether Debit or Credit can be typed depends on the line's side, so it is set again on moving
  // to another line.
  qDetail.AfterScroll = [this](TDataSet&) { SetLineAmountAccess(); };
  // The count must be exactly two, so posting a third line leaves the focus in the grid for
  // further lines.
  qDetail.AfterPost = [this](TDataSet&) {
    LinesChanged();
    // Two lines: on to the narration, once the grid has finished its move.
    if (qDetail.RecordCount() == 2)
      QMetaObject::invokeMethod(
          this, [this] { EditRemark[0]->setFocus(); }, Qt::QueuedConnection);
  };
  qDetail.AfterDelete = [this](TDataSet&) { LinesChanged(); };

  // ---- List tab.
  const TListDates dates = AddListDates(cxGroupBox1, "cxDateFrom", "cxDateTo", [this] { ActRefreshExecute(); });
  cxDateFrom = dates.from;
  cxDateTo = dates.to;
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");

  // ---- Process tab: the header; below the lines their totals, the remarks.
  const THeaderBoxes header = LayOutHeader(kHeader, 2);
  CmbVouType = header.Box<TBoundComboBox>("CmbVouType");
  CmbTaxType = header.Box<TBoundComboBox>("CmbTaxType");
  cxJournalDate = header.Box<QDateEdit>("cxJournalDate");
  lblDay = header.Box<QLabel>("lblDay");
  FollowWeekday(qMain, "TrDate", lblDay);
  QVBoxLayout* below = LayOutBelowLines(true);
  lblInsert = lineHint_;
  EditDTotal = LineTotals->Total("Debit");
  EditCTotal = LineTotals->Total("Credit");
  EditDTotal->setObjectName("EditDTotal");
  EditCTotal->setObjectName("EditCTotal");
  // Keeps the total boxes in step with the header row, whether it was recalculated or another
  // voucher was moved to.
  qMain.AddObserver([this] { ShowTotals(); });
  AddRemarks(below);
  lblRemHelp = new QLabel(kRemarkHint, cxGroupBox7);
  lblRemHelp->hide();
  below->addWidget(lblRemHelp);

  // The signal covers the whole application, so focus moving in other windows is filtered out
  // first. A null widget, sent when the application loses focus, is dropped by the same test.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!isAncestorOf(now)) return;
    lblRemHelp->setVisible(InRemarks(now));
    // The remark picker opens by itself only on an empty first remark of a header being typed. In
    // browse, merely looking at a voucher does not bring it up.
    if (now == EditRemark[0] && IsAutoRemarkHelp && Text("Remark1").empty() && qMain.Active() &&
        qMain.State() != TDataSetState::dsBrowse)
      ExecuteRemarks("GJRN", EditRemark[0]);
  });

  FormCreate();
  WarnDateOutsideYear(this, cxJournalDate, kInvalidGSTJournalDate, [this] { return HeaderRowShown(); });
  // The lookups have to be open before the calls below: ReasonRule, for one, fills its box from
  // the rows of qReason.
  qInvType.Open();
  qReason.Open();
  qParty.Open();
  OfferVoucherTypes(CmbVouType);
  SetUpLines();
  OfferAccounts();
  ReasonRule();
  SetActionStates();
  StandOnOneVoucher();
}

// The codes are joined without a separator in the order of the reason table, for example "AB" for
// ITCI and "CDEF" for ITCD.
std::string TFormGSTJournal::OfferedReasons() const { return offered_; }

void TFormGSTJournal::OfferAccounts() { OfferLineAccounts(AccountRows(kAccountColumns)); }

// Refills the reason box for the current type, then clears a reason that does not belong to it.
// Called on a change of type, on starting or opening a voucher, and once during construction.
void TFormGSTJournal::ReasonRule() {
  const std::string type = Text("InvTypeID");
  const std::string letter = ReasonTypeOf(type);
  // Without a type the list already on offer stays. Only when nothing has been loaded yet does an
  // empty letter fill the box, and then with the reasons of both types.
  if (!letter.empty() || reasons_.empty()) {
    reasons_.clear();
    offered_.clear();
    for (int i = 0; i < qReason.RecordCount(); ++i) {
      const auto& row = qReason.RowValues(qReason.BookmarkAt(i));
      if (!letter.empty() && ValueToString(row[qReason["Type"].Index()]) != letter) continue;
      reasons_.emplace_back(ValueToString(row[qReason["Name"].Index()]), row[qReason["Code"].Index()]);
      offered_ += ValueToString(row[qReason["Code"].Index()]);
    }
    CmbTaxType->SetChoices(reasons_);
  }
  // In browse just the choices are refreshed. The stored reason must not be touched, as the record
  // is not being changed.
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  const std::string reason = Text("TaxType");
  const std::string kept = ReasonKept(type, reason);
  // A switch from ITCI with reason A to ITCD comes here: A is not among CDEF, so the field becomes
  // null.
  if (kept != reason) {
    quiet_ = true;
    qMain["TaxType"].Clear();
    quiet_ = false;
  }
  CmbTaxType->Show();
}

// ForEachTypedLine takes a non-const query, hence the cast in this const method.
std::vector<TGSTJournalLine> TFormGSTJournal::Lines() const {
  std::vector<TGSTJournalLine> out;
  ForEachTypedLine(const_cast<TQuery&>(qDetail), [&out](const auto& value) {
    out.push_back({ValueToString(value("DrCr")), ValueToDouble(value("Debit")), ValueToDouble(value("Credit"))});
  });
  return out;
}

// Does nothing while the header is in browse, since its fields can be written only during an
// insert or edit.
void TFormGSTJournal::RecalcTotals() {
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  const TGSTJournalTotals t = GSTJournalTotals(Lines());
  WriteByForm(qMain["dTotal"], TValue{t.debit});
  WriteByForm(qMain["cTotal"], TValue{t.credit});
}

// Turning a credit line of 100 into a debit leaves Debit 100 and Credit null. While a new line
// gets its defaults there is no typed amount to move.
void TFormGSTJournal::LineSideChanged() {
  if (!quiet_) MoveLineAmountToSide();
}

void TFormGSTJournal::qDetailNewRecord() {
  quiet_ = true;
  qDetail["Type"].SetAsString("D");
  // The count does not yet include the line being started, so the first two lines get a side and
  // amount. On an empty voucher the side is Cr with no amount; after a credit of 100 it is Dr with
  // 100. Later lines are left to the user.
  if (qDetail.RecordCount() <= 1) {
    const TGSTJournalDefault d = GSTJournalLineDefault(GSTJournalTotals(Lines()));
    qDetail["DrCr"].SetAsString(d.drCr);
    if (d.amount > 0) WriteByForm(qDetail[d.drCr == "Dr" ? "Debit" : "Credit"], TValue{d.amount});
  }
  quiet_ = false;
  SetLineAmountAccess();
  EditNewLineSide(*this);
}

// Deleting the last line frees the type box again.
void TFormGSTJournal::LinesChanged() {
  // The type stays as the lines were typed for it.
  CmbVouType->setEnabled(qDetail.RecordCount() == 0);
  RecalcTotals();
}

void TFormGSTJournal::ShowTotals() {
  const bool row = HeaderRowShown();
  // With no header row to read, the boxes show zero.
  LineTotals->ShowTotal("Debit", row ? qMain["dTotal"].AsFloat() : 0);
  LineTotals->ShowTotal("Credit", row ? qMain["cTotal"].AsFloat() : 0);
}

void TFormGSTJournal::ActRefreshExecute() {
  // Both ends must lie in the financial year. The same day at both ends is accepted.
  if (cxDateFrom->date() < FinYearStart || cxDateTo->date() > FinYearEnd || cxDateTo->date() < cxDateFrom->date()) {
    MessageDlg(kInvalidDateRange, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  RefreshList(cxDateFrom, cxDateTo);
}

// The base class starts the record first, so ReasonRule sees the remembered type and can offer its
// reasons.
void TFormGSTJournal::ActAddExecute() {
  T_FormCustomDetailNew::ActAddExecute();
  IsSaved = false;
  CmbVouType->setEnabled(true);
  ReasonRule();
  CmbVouType->setFocus();
  CmbVouType->showPopup();
}

void TFormGSTJournal::actEditExecute() {
  T_FormCustomDetailNew::actEditExecute();
  // The base class may leave the list showing, and then there is no voucher to prepare for typing.
  if (!ProcessTabShowing()) return;
  IsSaved = false;
  CmbVouType->setEnabled(qDetail.RecordCount() == 0);
  ReasonRule();
  cxJournalDate->setFocus();
}

// Order matters: the lines are taken in and totalled before the totals are read for the checks,
// and the base class's step follows only after them. Lines of 100 credit and 99.99 debit are
// refused as a mismatch.
void TFormGSTJournal::qMainBeforePost() {
  TakeLinesForSave();
  RecalcTotals();
  TGSTJournalSaveInput in;
  in.date = qMain["TrDate"].AsDate();
  in.yearStart = FinYearStart;
  in.yearEnd = FinYearEnd;
  in.lines = qDetail.RecordCount();
  in.totals = {qMain["dTotal"].AsFloat(), qMain["cTotal"].AsFloat()};
  in.numberUses = NumberUses(TypedNumber());
  const TGSTJournalRefusal refusal = GSTJournalSaveRefusal(in);
  RefuseSave(refusal.message, refusal.focusDate, cxJournalDate);
  T_FormCustomDetailNew::qMainBeforePost();
}

void TFormGSTJournal::qMainAfterPost() {
  T_FormCustomDetailNew::qMainAfterPost();
  ShowSavedInList();
}

void TFormGSTJournal::actSaveExecute() {
  T_FormCustomDetailNew::actSaveExecute();
  if (saveRefused_) return;  // a check stopped it: the form stays as typed
  // The type and reason of the row the form now stands on are remembered: after
  // a new voucher's save the next new one, after a change the voucher saved,
  // after a declined save the voucher as typed.
  if (!LastIniPath.empty() && HeaderRowShown()) {
    TIniFile last(LastIniPath);
    last.WriteString(kIniSection, "VoucherType", Text("InvTypeID"));
    last.WriteString(kIniSection, "TaxType", Text("TaxType"));
  }
  // A form opened on one voucher closes after a declined save too; a save stopped by a check has
  // already returned above.
  if (MainID > 0) close();
}

bool TFormGSTJournal::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  if (VoucherKeyDown(key, focus,
                     VoucherKeys(cxDateFrom, "GJRN", HeaderRowShown())))
    return true;
  if (LineKeyDown(key, focus)) return true;
  // On the entry tab Insert opens the account master. On the list tab it falls through to the base
  // class, where it starts a new voucher.
  if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier && ProcessTabShowing()) {
    OpenAccountMaster();
    return true;
  }
  return T_FormCustomDetailNew::FormKeyDown(key);
}

void RegisterGSTJournalFormRunner() {
  // OpenOnRecord is passed as editAllowed: a launch with a RecordID but without this flag shows
  // the voucher and refuses changes to it.
  RegisterFormRunner("TFormGSTJournal", [](QWidget* owner, const TLaunchArgs& a) {
    ShowVoucherForm(std::make_unique<TFormGSTJournal>(owner, a.RecordID, a.OpenOnRecord), FormGSTJournal, a);
  });
}

}  // namespace tarn
