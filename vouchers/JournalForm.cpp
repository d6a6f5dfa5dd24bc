/*
 * Runs the journal voucher window, covering plain and GST journals and debit and credit notes,
 * from the list to the stored rows and the bill adjustments behind them. Posting or deleting an
 * account line leads to LinesChanged, which adds up the totals and, on a GST journal, rebuilds the
 * tax lines and may write the expense line back less its tax. The header, account lines, tax lines
 * and adjustments are separate data sets; quiet_ keeps the form's own writes from being handled as
 * the user's, and lineSide_ and lineParty_ hold what a refused change goes back to. Saving stores
 * pending edits first, then totals, checks and finally moves the bill adjustments from the old
 * rows to the new.
 */
#include "vouchers/JournalForm.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ScreenLayout.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/JetFunctions.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"
#include "framework/FormRegistry.h"
#include "framework/NarrationRemarks.h"
#include "vouchers/AdjustmentForms.h"
#include "vouchers/FieldWrite.h"
#include "vouchers/JournalLineParts.h"
#include "data/PayRecVocabulary.h"
#include "vouchers/VoucherFormParts.h"
#include "documents/DocumentServices.h"

namespace tarn {

// The runner at the end of the file hands this to ShowVoucherForm along with each new form.
TFormJournal* FormJournal = nullptr;

namespace {

const char* const kRemarkHint = "Ctrl+F1 = Help";

TValue Str(const char* text) { return TValue{std::string(text)}; }

// An account ID of zero or less counts as not set up and is passed over, so a line with no account
// (ID 0) does not match a tax account that is missing from the settings.
bool IsGSTAccount(long long id) {
  for (int a : {CGSTInputAccountID, CGSTOutputAccountID, SGSTInputAccountID, SGSTOutputAccountID, IGSTInputAccountID,
                IGSTOutputAccountID, CessInputAccountID, CessOutputAccountID})
    if (a > 0 && a == id) return true;
  return false;
}

// The header in three columns; the note's reason and reference show for debit and credit notes.
constexpr THeaderField kHeader[] = {
    {.name = "cmbVoucherType", .caption = "Voucher Type", .field = "InvTypeID", .box = TBox::Combo,
     .width = TWidth::Name},
    {.name = "EditDate", .caption = "Date", .field = "TrDate", .box = TBox::Date, .width = TWidth::Date},
    DayBeside("lblDayName"),
    {.name = "EditSrNo", .caption = "No.", .field = "SrNo", .width = TWidth::Number},
    {.name = "cmbTaxType", .caption = "Tax Type", .field = "TaxType", .box = TBox::Combo, .width = TWidth::Choice,
     .readOnly = true},
    {.name = "cmbTaxEffect", .caption = "Tax Effect", .field = "TaxOption", .box = TBox::Combo, .width = TWidth::Name,
     .span = 2},
    {.name = "cmbReason", .caption = "Reason for Issuing Note", .box = TBox::Own, .width = TWidth::Name,
     .at = TAt::NewRow},
    {.name = "EditRefNo", .caption = "Ref.No.", .field = "RefNo", .width = TWidth::Number, .maxLength = 16,
     .upperCase = true},
    {.name = "EditRefDate", .caption = "Ref.Date", .field = "RefDate", .box = TBox::BlankDate, .width = TWidth::Date},
};
// These must match names in kHeader, since ShowNoteFields and ActAddExecute find the boxes by
// them.
const char* const kNoteFields[] = {"cmbReason", "EditRefNo", "EditRefDate"};
// The account lines offer each account by its name.
const std::vector<TLookupColumn> kAccountNames = {{.field = "PartyName", .heading = "Account Name"}};

// The input-tax lines of a GST journal.
constexpr TColumnDef kTaxColumns[] = {
    {.field = "DrCr", .caption = "Dr/Cr", .width = TWidth::Code},
    {.field = "PartyID", .caption = "Account Name", .width = TWidth::Description},
    {.field = "Rate", .caption = "Rate", .format = kTaxRate},
    {.field = "Debit", .caption = "Debit", .format = kMoney},
    {.field = "Credit", .caption = "Credit", .format = kMoney},
};

}  // namespace

// The queries get their connection and SQL first, then their handlers, and are opened after
// FormCreate. The grid set-up comes after the opening because it looks columns up by field index.
TFormJournal::TFormJournal(QWidget* owner, int mainID, bool editAllowed)
    : TJournalFormBase(owner, mainID, editAllowed) {
  setObjectName("FormJournal");
  setWindowTitle("Journal");
  // The bills a line's amount settles are offered however its amount is left.
  OnCellLeft(this, cxGrid1, qDetail, [this](const std::string& field) {
    // Leaving any other cell must not bring up the question about bills, so the field is tested
    // here.
    if (field == "Debit" || field == "Credit") LoadLineAdjustments();
  });
  for (TQuery* q : {&qTax, &qAdj, &oAdj}) q->SetConnection(data_);
  PrepareQueries();
  // The defaults are written with quiet_ set, so handlers that look at it do not take them for
  // typing. The voucher type's handler does not look at it, so a remembered type still sets the
  // note boxes and the accounts on offer.
  qMain.OnNewRecord = [this](TDataSet& ds) {
    quiet_ = true;
    NewVoucherDefaults(ds);
    ds["TaxOption"].SetAsInteger(0);
    ds["TaxType"].SetAsString(payrec::kTaxNone);
    // VoucherSaved writes this entry. With no file or an empty entry the type stays as
    // NewVoucherDefaults left it.
    if (!LastIniPath.empty() && QFile::exists(QString::fromStdString(LastIniPath))) {
      const std::string last = TIniFile(LastIniPath).ReadString("Journal", "VoucherType", "");
      if (!last.empty()) ds["InvTypeID"].SetAsString(last);
    }
    quiet_ = false;
  };
  qMain.AfterOpen = [this](TDataSet& ds) {
    ds["InvTypeID"].SetRequired(true);
    ds["InvTypeID"].SetDisplayLabel("Voucher Type");
    ds["InvTypeID"].OnChange = [this](TField&) { VoucherTypeChanged(); };
    ds["RefNo"].OnChange = KeepInCapitals(quiet_);
  };
  // The refusal sits on the data set and not on the Edit button, so it also meets edits begun
  // elsewhere, such as the one the reason box starts.
  qMain.BeforeEdit = [this](TDataSet&) { Refuse(JournalEditRefusal(Guards())); };
  qDetail.AfterOpen = [this](TDataSet&) { PrepareLineFields(); };
  // The side, account and rate of a tax line come from the calculation, so the user cannot type
  // them; SetTaxAmountAccess decides about the amounts.
  qTax.AfterOpen = [](TDataSet& ds) {
    for (const char* f : {"DrCr", "PartyID", "Rate"}) ds[f].SetReadOnly(true);
  };

  // ---- List tab.
  const TListDates dates = AddListDates(cxGroupBox1, "dtFrom", "dtTo", [this] { ActRefreshExecute(); });
  dtFrom = dates.from;
  dtTo = dates.to;
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");
  ActPreview = new QAction("&Preview", this);
  btnPreview = AddBarButton(cxGroupBox1, "&Preview", "btnPreview", [this] { ActPreview->trigger(); });
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  ActExport = AddListExport(cxGroupBox1, "&Export", btnExport, cxGridList, "Journal");
  // Only a debit or credit note is printed.
  qMainList.AddObserver([this] {
    // The button is not tied to the action's state, it merely triggers it, so both have to be
    // switched. An empty or closed list counts as no note.
    const bool note = qMainList.Active() && !qMainList.IsEmpty() &&
                      (qMainList.FieldByName("InvTypeID").AsString() == "DBNT" ||
                       qMainList.FieldByName("InvTypeID").AsString() == "CRNT");
    ActPreview->setEnabled(note);
    btnPreview->setEnabled(note);
  });

  LayOutProcess();
  // The reason box is not bound to a field, so typed text is carried to RetReason here. The test
  // of showingReason_ and of equal text keeps ShowReason's own change of the box from putting the
  // voucher in edit.
  connect(cmbReason, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (showingReason_ || !qMain.Active() || qMain.IsEmpty() || Text("RetReason") == text.toStdString()) return;
    try {
      if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
      qMain.FieldByName("RetReason").SetAsString(text.toStdString());
    } catch (const EAbort&) {
      // The edit was refused, so the box goes back to the stored reason and does not show text
      // that was not taken.
      ShowReason();
    }
  });
  // This signal reports focus changes in the whole application, hence the test that the widget
  // lies in this form. The remarks help opens by itself just when the first remark is still empty,
  // so going back to a filled one does not interrupt.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!isAncestorOf(now)) return;
    ShowHint(now);
    if (now == EditRemark[0] && IsAutoRemarkHelp && Text("Remark1").empty() && qMain.Active() && !qMain.IsEmpty())
      ExecuteRemarks("JRNL", EditRemark[0]);
  });

  // The lines' own checks, before the base's (which puts the header in edit).
  auto baseInsert = qDetail.BeforeInsert;
  // The count is taken before the new row exists: with two lines stored the third insert is
  // refused. The limit matters because the tax is worked out from exactly two lines.
  qDetail.BeforeInsert = [this, baseInsert](TDataSet& ds) {
    if (Text("TaxType") == payrec::kTaxGST && ds.RecordCount() >= 2) throw EAbort();  // two lines at most
    if (baseInsert) baseInsert(ds);
  };
  // Each move to another line takes its side and account as the values to restore if a later
  // change is refused, and sets the open amount column and the offered accounts to suit that line.
  qDetail.AfterScroll = [this](TDataSet& ds) {
    lineSide_ = ds.IsEmpty() ? "" : ds["DrCr"].AsString();
    lineParty_ = ds.IsEmpty() || ds["PartyID"].IsNull() ? 0 : ds["PartyID"].AsInteger();
    SetLineAmountAccess();
    OfferAccounts();
    ShowBalance(lineParty_);
  };
  // Once posted, the new side and account become the ones to go back to; this must happen before
  // LinesChanged, which may move through the lines.
  qDetail.AfterPost = [this](TDataSet& ds) {
    lineSide_ = ds["DrCr"].AsString();
    lineParty_ = ds["PartyID"].IsNull() ? 0 : ds["PartyID"].AsInteger();
    LinesChanged();
  };
  qDetail.AfterDelete = [this](TDataSet&) { LinesChanged(); };
  qTax.AfterScroll = [this](TDataSet&) { SetTaxAmountAccess(); };
  qTax.AfterPost = [this](TDataSet&) { RecomputeTotals(); };
  qTax.AfterDelete = [this](TDataSet&) { RecomputeTotals(); };

  FormCreate();
  WarnDateOutsideYear(this, EditDate, kInvalidJournalDate, [this] { return qMain.Active() && !qMain.IsEmpty(); });
  // oAdj is left out here: it holds the adjustments as last stored and is filled by
  // ReadStoredAdjustments.
  RegisterExtraDetailDataSet(qAdj);
  RegisterExtraDetailDataSet(qTax);
  for (TQuery* q : {&qAdj, &qTax, &oAdj, &qInvType, &qParty}) q->Open();
  OfferVoucherTypes(cmbVoucherType);
  SetUpLines();
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { ShowHint(QApplication::focusWidget()); });
  taxModel_ = std::make_unique<TEditableDataSetModel>(qTax);
  cxGridTax->setModel(taxModel_.get());
  SetUpEditGrid(cxGridTax);
  SetUpGrid(cxGridTax, kTaxColumns);
  for (const char* f : {"Debit", "Credit"})
    cxGridTax->setItemDelegateForColumn(static_cast<int>(qTax[f].Index()), new TNumberDelegate(2, this));
  FollowGridRows(cxGridTax, qTax);
  cxGridTax->hide();
  OfferAccounts();
  ShowNoteFields();
  ShowTaxGrid();
  SetActionStates();
  StandOnOneVoucher();
}

// Prepares the list, the voucher rows and the lookups without opening them. Tax lines live in the
// same table as other journal lines and are told apart by Type 'T'. A ParentID of 0 stands in
// until a voucher is chosen.
void TFormJournal::PrepareQueries() {
  PrepareJournalList(qMainList,
                     "j.mainID, j.IsLock, j.SrNo, j.TrDate, j.InvTypeID, j.TaxType, p.PartyName, d.Credit, d.Debit, "
                     "j.Remark1, j.Remark2, j.Remark3, j.RetReason, j.RefNo, j.RefDate",
                     "'JRNL', 'CNTR', 'DBNT', 'CRNT', 'OPEN'");
  PrepareJournalRows(qMain, qDetail);
  qTax.SetSQL("SELECT * FROM trn_JrnlDtl WHERE ParentID = :ParentID AND Type = 'T' ORDER BY mainID");
  qTax.SetUpdateTable("trn_JrnlDtl");
  qTax.SetParam("ParentID", TValue{0LL});
  qAdj.SetSQL("SELECT * FROM trn_JrnlAdj WHERE ParentID = :ParentID ORDER BY mainID");
  qAdj.SetUpdateTable("trn_JrnlAdj");
  // A row is checked whenever it is stored: by its grid, and by the voucher's save.
  qAdj.BeforePost = [](TDataSet& rows) { RefuseAdjustmentRow(rows); };
  qAdj.SetParam("ParentID", TValue{0LL});
  // Reads the same rows as qAdj but is kept in memory only. It is the record of what the stored
  // voucher has already settled, which a save or a delete needs in order to take it back.
  oAdj.SetSQL("SELECT * FROM trn_JrnlAdj WHERE ParentID = :ParentID ORDER BY mainID");
  oAdj.SetUpdateMode(TUpdateMode::umMemoryOnly);
  // The left joins keep accounts that have no registration type or state; with inner joins they
  // would vanish from the list and Account would not find them.
  qParty.SetSQL("SELECT p.mainID, p.PartyName, p.PartyGroupID, p.RegTypeID, p.StateID, p.GSTRate, rt.Name AS RegType, "
                "s.StateName FROM (mst_Party p LEFT JOIN mst_RegType rt ON rt.Code = p.RegTypeID) LEFT JOIN mst_State "
                "s ON s.mainID = p.StateID WHERE p.FirmID = :FirmID ORDER BY p.PartyName");
  qParty.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qInvType.SetSQL("SELECT Code, Name FROM mst_InvType WHERE Type = 'J' AND (Flag IS NULL OR Flag = '') ORDER BY rowid");
}

// Builds the entry tab from the top down. The reason box has to exist before LayOutHeader, which
// is given it to place among the boxes it makes itself.
void TFormJournal::LayOutProcess() {
  // The header.
  cmbReason = NewNoteReasonBox(cxGroupBox3, "cmbReason");
  header_ = LayOutHeader(kHeader, 3, {{"cmbReason", cmbReason}});
  cmbVoucherType = header_.Box<TBoundComboBox>("cmbVoucherType");
  LetAccessKeysThroughList(cmbVoucherType);  // its list drops down on Add
  cmbTaxType = header_.Box<TBoundComboBox>("cmbTaxType");
  cmbTaxType->SetChoices({{"None", Str(payrec::kTaxNone)}, {"GST", Str(payrec::kTaxGST)}});
  cmbTaxEffect = header_.Box<TBoundComboBox>("cmbTaxEffect");
  // The numbers are what TaxOption stores, so they must keep their meaning for saved vouchers; a
  // new voucher starts at 0.
  cmbTaxEffect->SetChoices({{"None", TValue{0LL}},
                            {"ITC/Outward Increase/Decrease Effect in All Other ITC - 4.6 or Outward Supply 3.1(a)",
                             TValue{1LL}},
                            {"Opening B/F Change For Particular Month", TValue{2LL}}});
  EditDate = header_.Box<QDateEdit>("EditDate");
  lblDayName = header_.Box<QLabel>("lblDayName");
  FollowWeekday(qMain, "TrDate", lblDayName);
  EditRefNo = header_.Box<TDBEdit>("EditRefNo");
  EditRefDate = header_.Box<QDateEdit>("EditRefDate");
  // With no field behind the reason box, following the header's changes is what keeps it in step
  // with the voucher shown.
  qMain.AddObserver([this] { ShowReason(); });

  // Below the lines: their sums and the balance of the line's account, the
  // tax lines with the voucher's totals under them, the remarks.
  QVBoxLayout* below = LayOutBelowLines(false);
  lblHint = lineHint_;
  lblBalance = new QLabel(cxGroupBox7);
  lblBalance->setObjectName("lblBalance");
  lblBalanceCaption = new QLabel("Balance", cxGroupBox7);
  lblBalanceCaption->setBuddy(lblBalance);
  figures_->insertWidget(0, lblBalanceCaption);
  figures_->insertWidget(1, lblBalance);
  figures_->insertSpacing(2, 12);
  for (QLabel* l : {lblBalanceCaption, lblBalance}) l->setVisible(!HideAccountBalance);
  cxGridTax = new TLineGrid(cxGroupBox7);
  cxGridTax->setObjectName("cxGridTax");
  cxGridTax->setSortingEnabled(false);
  cxGridTax->setFixedHeight(96);
  below->addWidget(cxGridTax);
  VoucherTotals = new TGridTotals(cxGridTax, "Voucher Total", cxGroupBox7);
  VoucherTotals->setObjectName("VoucherTotals");
  VoucherTotals->AddTotal("Debit", "EditDTotal");
  VoucherTotals->AddTotal("Credit", "EditCTotal");
  VoucherTotals->SumAlso(cxGrid1);  // the voucher's lines and its tax lines together
  below->addWidget(VoucherTotals);
  AddRemarks(below, {cxGridTax});
}

// The grid must let go of the model before the model is destroyed, and signals are cut off first
// so that nothing answers while the form is half taken down.
TFormJournal::~TFormJournal() {
  StopAnsweringSignals(this, {taxModel_.get()});
  cxGridTax->setModel(nullptr);
  taxModel_.reset();
}

void TFormJournal::ActPreviewExecute() {
  if (!ActPreview->isEnabled()) return;
  RunNotePrinting(this, {qMainList.FieldByName("InvTypeID").AsString(), qMainList.FieldByName("mainID").AsString()});
}

void TFormJournal::ActRefreshExecute() { RefreshList(dtFrom, dtTo); }

// Looks the account up among the rows already read, by bookmark, so the current row of qParty does
// not move. For an ID of zero or less, a closed query or an unknown ID, found stays false and the
// caller must test it before trusting the rest.
TFormJournal::TAccount TFormJournal::Account(long long id) const {
  TAccount a;
  auto& q = const_cast<TQuery&>(qParty);
  if (id <= 0 || !q.Active()) return a;
  for (int i = 0; i < q.RecordCount(); ++i) {
    const auto& row = q.RowValues(q.BookmarkAt(i));
    if (ValueToInteger(row[q["mainID"].Index()]) != id) continue;
    a.found = true;
    a.group = static_cast<int>(ValueToInteger(row[q["PartyGroupID"].Index()]));
    a.regType = ValueToString(row[q["RegTypeID"].Index()]);
    a.state = ValueToString(row[q["StateID"].Index()]);
    a.gstRate = ValueToDouble(row[q["GSTRate"].Index()]);
    break;
  }
  return a;
}

// Turns rows into plain values that the journal rules can work on without a data set. A row whose
// Type is still empty is named after its source: "T" from qTax, "D" from the account lines.
std::vector<TJournalLine> TFormJournal::Lines(TQuery& q) const {
  std::vector<TJournalLine> out;
  ForEachTypedLine(q, [&](const auto& value) {
    TJournalLine l;
    const std::string type = ValueToString(value("Type"));
    l.type = !type.empty() ? type : &q == &qTax ? std::string("T") : std::string("D");
    l.drCr = ValueToString(value("DrCr"));
    l.partyID = ValueToInteger(value("PartyID"));
    l.rate = ValueToDouble(value("Rate"));
    l.debit = ValueToDouble(value("Debit"));
    l.credit = ValueToDouble(value("Credit"));
    l.isReg = static_cast<int>(ValueToInteger(value("IsReg")));
    out.push_back(l);
  });
  return out;
}

void TFormJournal::PrepareLineFields() {
  CaptionLines(qDetail);
  qDetail["DrCr"].OnChange = [this](TField&) { LineSideChanged(); };
  qDetail["PartyID"].OnChange = [this](TField&) { LineAccountChanged(); };
}

// Shows an empty reason when no header row is shown. Equal text is left alone, so typing in the
// box is not disturbed, and showingReason_ marks the change as the form's own.
void TFormJournal::ShowReason() {
  const QString reason = QString::fromStdString(HeaderRowShown() ? Text("RetReason") : "");
  if (cmbReason->currentText() == reason) return;
  showingReason_ = true;
  cmbReason->setCurrentText(reason);
  showingReason_ = false;
}

void TFormJournal::ShowBalance(long long party) {
  if (!HideAccountBalance && party > 0)
    lblBalance->setText(QString::fromStdString(DisplayBalance(AccountBalance(static_cast<int>(party)))));
}

void TFormJournal::VoucherTypeChanged() {
  ShowNoteFields();
  OfferAccounts();
}

void TFormJournal::ShowNoteFields() {
  const std::string type = Text("InvTypeID");
  const bool note = type == "DBNT" || type == "CRNT";
  for (const char* box : kNoteFields) header_.SetShown(box, note);
}

// The accounts on offer depend on the voucher type and on the line's side, so this runs again
// whenever either changes. A first line being inserted may still count as empty, hence the test of
// the state before its side is read.
void TFormJournal::OfferAccounts() {
  if (!qParty.Active() || !qDetail.Active()) return;
  const std::string type = Text("InvTypeID");
  const std::string side = qDetail.IsEmpty() && qDetail.State() != TDataSetState::dsInsert ? "" : qDetail["DrCr"].AsString();
  OfferLineAccounts(
      AccountRows(kAccountNames, [&](int group) { return JournalAccountOffered(type, side, group); }));
  // The tax lines name their accounts whatever the filter of the account lines.
  if (qTax.Active() && !cxGridTax->itemDelegateForColumn(static_cast<int>(qTax["PartyID"].Index())))
    cxGridTax->setItemDelegateForColumn(static_cast<int>(qTax["PartyID"].Index()),
                                        new TAccountNameDelegate(AccountRows(kAccountNames), this));
}

// A tax amount can be corrected only on a line with IsReg 1, and only on its own side: a "Dr" line
// opens Debit and keeps Credit locked. With no tax line both are locked.
void TFormJournal::SetTaxAmountAccess() {
  if (!qTax.Active()) return;
  const bool row = !qTax.IsEmpty();
  const bool reg = row && qTax["IsReg"].AsInteger() == 1;
  const std::string side = row ? qTax["DrCr"].AsString() : "";
  qTax["Debit"].SetReadOnly(!(reg && side == "Dr"));
  qTax["Credit"].SetReadOnly(!(reg && side == "Cr"));
}

// Adjustments are tied to a line by its SrNo, so a line without a number has none. Only a stored
// line being edited is asked about; for one being inserted the answer is false.
bool TFormJournal::LineHasAdjustments() const {
  if (qDetail.State() != TDataSetState::dsEdit || !qAdj.Active()) return false;
  const long long srNo = const_cast<TQuery&>(qDetail)["SrNo"].AsInteger();
  return srNo > 0 && !AdjustmentRowsOf(const_cast<TQuery&>(qAdj), srNo).empty();
}

// Bills already settled belong to the old side, so the change is put back and the user told.
// quiet_ is set for the write back, which would otherwise call this handler again, and is cleared
// before the message stops the work.
void TFormJournal::LineSideChanged() {
  if (quiet_) return;
  const std::string side = qDetail["DrCr"].AsString();
  if (side != lineSide_ && LineHasAdjustments()) {
    quiet_ = true;
    qDetail["DrCr"].SetAsString(lineSide_);
    quiet_ = false;
    StopWithMessage(kAdjustmentFoundNoPartyChange);
  }
  MoveLineAmountToSide();
  OfferAccounts();
}

// Like the side, the account may not change while the line has adjustments.
void TFormJournal::LineAccountChanged() {
  if (quiet_) return;
  const long long party = qDetail["PartyID"].IsNull() ? 0 : qDetail["PartyID"].AsInteger();
  if (party != lineParty_ && LineHasAdjustments()) {
    quiet_ = true;
    // A line that had no account goes back to null, not to an account numbered 0.
    if (lineParty_ > 0) qDetail["PartyID"].SetAsInteger(lineParty_);
    else qDetail["PartyID"].Clear();
    quiet_ = false;
    StopWithMessage(kAdjustmentFoundNoPartyChange);
  }
  const TAccount a = Account(party);
  // This only warns: the account stays on the line. The test is written as not above zero, so a
  // missing rate is caught along with a rate of 0.
  if (Text("TaxType") == payrec::kTaxGST && a.found &&
      (IsGroupFamily_1_4_11(a.group) || IsGroupFamily_3_5_12_13(a.group)) && !(a.gstRate > 0))
    MessageDlg(kExpenseAccountWithoutRate, TMsgDlgType::mtWarning, mbOK);
  ShowBalance(party);
}

// Numbers the line and suggests its side. The number goes up with each insert and is not given
// back on delete, so adjustments tied to an earlier number cannot attach themselves to a new line.
void TFormJournal::qDetailNewRecord() {
  ++LastLineSrNo;
  quiet_ = true;
  qDetail["SrNo"].SetAsInteger(LastLineSrNo);
  qDetail["Type"].SetAsString("D");
  // Fewer than two lines: the side, and on a plain journal the amount, that balance the voucher.
  if (qDetail.RecordCount() < 2) {
    // With one line of Debit 500 the totals are 500 and 0, so the new line starts as "Cr" and,
    // when the tax type is none, with Credit 500. On a GST journal the amount is left open.
    // Rounding to two places clears remainders of binary fractions, as when 0.30 less 0.10 gives
    // slightly under 0.20.
    const TJournalTotals t = JournalTotals(Lines(qDetail));
    if (t.debit < t.credit) {
      qDetail["DrCr"].SetAsString("Dr");
      if (Text("TaxType") == payrec::kTaxNone) WriteByForm(qDetail["Debit"], TValue{RoundHalfUp(t.credit - t.debit, -2)});
    } else if (t.debit > t.credit) {
      qDetail["DrCr"].SetAsString("Cr");
      if (Text("TaxType") == payrec::kTaxNone) WriteByForm(qDetail["Credit"], TValue{RoundHalfUp(t.debit - t.credit, -2)});
    } else {
      // Equal totals, as on the first line, give no side to balance, so a debit note starts with
      // "Dr" and the other types with "Cr".
      qDetail["DrCr"].SetAsString(Text("InvTypeID") == "DBNT" ? "Dr" : "Cr");
    }
  }
  quiet_ = false;
  lineSide_ = qDetail["DrCr"].AsString();
  lineParty_ = 0;
  SetLineAmountAccess();
  OfferAccounts();
  EditNewLineSide(*this);
}

// The type is locked while there are lines, because their accounts were offered for that type. On
// a GST journal the second line is the last, so focus moves on to the tax lines if they show, or
// else to the remarks.
void TFormJournal::LinesChanged() {
  cmbVoucherType->setEnabled(qDetail.RecordCount() == 0);
  RecomputeTotals();
  if (Text("TaxType") == payrec::kTaxGST) {
    RecomputeTaxLines();
    if (qDetail.RecordCount() == 2) {
      if (cxGridTax->isVisible() && qTax.RecordCount() > 0) cxGridTax->setFocus();
      else EditRemark[0]->setFocus();
    }
  }
  UpdateTaxEffectAccess();
}

// Writes the header's totals, so it does nothing unless the header is being edited or inserted.
// Account and tax lines count together: Debit 1000, Credit 1180 and two tax debits of 90 give 1180
// on both sides.
void TFormJournal::RecomputeTotals() {
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  std::vector<TJournalLine> lines = Lines(qDetail);
  for (const TJournalLine& t : Lines(qTax)) lines.push_back(t);
  const TJournalTotals totals = JournalTotals(lines);
  qMain["dTotal"].SetAsFloat(RoundHalfUp(totals.debit, -2));
  qMain["cTotal"].SetAsFloat(RoundHalfUp(totals.credit, -2));
  ShowLineTotals();
  VoucherTotals->ShowTotal("Debit", totals.debit);
  VoucherTotals->ShowTotal("Credit", totals.credit);
}

void TFormJournal::ShowLineTotals() {
  const TJournalTotals t = JournalTotals(Lines(qDetail));
  LineTotals->ShowTotal("Debit", t.debit);
  LineTotals->ShowTotal("Credit", t.credit);
}

// Deletes the tax lines and builds them anew from the two account lines. With any other number of
// lines the result stays empty, so old tax lines go and none replace them. Whether there were tax
// lines is noted first, since the calculation asks for it and the deletion would lose it.
void TFormJournal::RecomputeTaxLines() {
  if (!qTax.Active()) return;
  const bool hadTaxLines = qTax.RecordCount() > 0;
  const std::vector<TJournalLine> lines = Lines(qDetail);
  TJournalTax tax;
  if (lines.size() == 2) {
    auto account = [this](const TJournalLine& l) {
      const TAccount a = Account(l.partyID);
      TJournalAccount out;
      out.regType = a.regType;
      out.state = a.state;
      out.gstRate = a.gstRate;
      out.untaxed = IsBankGroup(a.group) || IsCashGroup(a.group) || IsGroupFamily_3_5_12_13(a.group) || a.group == 41;
      // An account ID that is not set is not compared, or a line without an account could pass for
      // it.
      out.isGTA = GTAAccountID > 0 && l.partyID == GTAAccountID;
      return out;
    };
    tax = JournalTaxLines(Text("InvTypeID"), lines[0], account(lines[0]), lines[1], account(lines[1]), FirmStateID,
                          hadTaxLines, CGSTInputAccountID, SGSTInputAccountID, IGSTInputAccountID);
  }
  // The handler is set aside so that totals are not worked out after each new tax line, while the
  // set is incomplete; one RecomputeTotals further down covers them all.
  auto afterPost = std::move(qTax.AfterPost);
  qTax.AfterPost = nullptr;
  while (qTax.RecordCount() > 0) {
    qTax.First();
    qTax.Delete();
  }
  for (const TJournalLine& t : tax.taxLines) {  // AddTaxLine
    qTax.Append();
    qTax["Type"].SetAsString("T");
    WriteByForm(qTax["DrCr"], TValue{t.drCr});
    WriteByForm(qTax["PartyID"], TValue{t.partyID});
    // A zero rate is left unwritten, so the field stays empty.
    if (t.rate > 0) WriteByForm(qTax["Rate"], TValue{t.rate});
    WriteByForm(qTax[t.drCr == "Cr" ? "Credit" : "Debit"], TValue{t.drCr == "Cr" ? t.credit : t.debit});
    qTax["IsReg"].SetAsInteger(t.isReg);
    qTax.Post();
  }
  qTax.AfterPost = std::move(afterPost);
  if (tax.expenseAmount) {
    // The expense line takes the amount less its tax, without its own after-post work again.
    for (int i = 0; i < qDetail.RecordCount(); ++i) {
      const TJournalLine& l = lines[static_cast<size_t>(i)];
      // Looks for the first debit line with an account whose registration type is neither "RR" nor
      // "UE", and changes that one alone.
      if (l.drCr == "Cr" || l.partyID == 0) continue;
      const TAccount a = Account(l.partyID);
      if (a.regType == "RR" || a.regType == "UE") continue;
      // Posting normally runs LinesChanged, which would come back here and work out the tax again
      // from an amount already reduced by it.
      auto post = std::move(qDetail.AfterPost);
      qDetail.AfterPost = nullptr;
      qDetail.GotoBookmark(qDetail.BookmarkAt(i));
      qDetail.Edit();
      quiet_ = true;
      WriteByForm(qDetail["Debit"], TValue{*tax.expenseAmount});
      quiet_ = false;
      qDetail.Post();
      qDetail.AfterPost = std::move(post);
      break;
    }
  }
  // The expense line may have changed with its handler off, so the totals are taken now, after
  // both sets of lines are final.
  RecomputeTotals();
  if (!qTax.IsEmpty()) qTax.First();
  ShowTaxGrid();
}

// The first tax line decides for all of them, and is read by bookmark so that the current row
// stays put. One of the two totals rows shows at a time: the voucher's when IsReg is 1, otherwise
// that of the account lines.
void TFormJournal::ShowTaxGrid() {
  const bool reg = qTax.Active() && !qTax.IsEmpty() &&
                   ValueToInteger(qTax.RowValues(qTax.BookmarkAt(0))[qTax["IsReg"].Index()]) == 1;
  cxGridTax->setVisible(Text("TaxType") == payrec::kTaxGST && reg);
  VoucherTotals->setVisible(reg);
  LineTotals->setVisible(!reg);
  SetTaxAmountAccess();
}

// The tax effect can be chosen once at least one line is on a GST account. Locking the box does
// not change the value it holds.
void TFormJournal::UpdateTaxEffectAccess() {
  bool any = false;
  for (const TJournalLine& l : Lines(qDetail)) any = any || IsGSTAccount(l.partyID);
  cmbTaxEffect->setEnabled(any);
}

// Collects the facts that the edit and delete rules judge, so both look at the same ones. A single
// audited line marks the voucher, and empty link fields count as 0.
TJournalGuardInput TFormJournal::Guards() const {
  TJournalGuardInput g;
  auto& q = const_cast<TQuery&>(qMain);
  auto& d = const_cast<TQuery&>(qDetail);
  if (d.Active())
    for (int i = 0; i < d.RecordCount(); ++i)
      if (ValueToInteger(d.RowValues(d.BookmarkAt(i))[d["IsAudit"].Index()]) == 1) g.anyLineAudited = true;
  g.tdsJournalID = q["TDSJVID"].IsNull() ? 0 : q["TDSJVID"].AsInteger();
  g.linkID = q["LinkID"].IsNull() ? 0 : q["LinkID"].AsInteger();
  g.locked = q["IsLock"].AsInteger() == 1;
  g.openedForOne = MainID > 0;
  g.editAllowed = EditAllowed;
  return g;
}

// The line counter is cleared before the base adds the voucher, so that its first line is numbered
// 1. The type box must be enabled before it can take the focus and drop its list.
void TFormJournal::ActAddExecute() {
  LastLineSrNo = 0;
  T_FormCustomDetailNew::ActAddExecute();
  cmbTaxEffect->setEnabled(false);
  cmbVoucherType->setEnabled(true);
  ShowNoteFields();
  for (const char* box : kNoteFields) header_.SetShown(box, false);
  ShowTaxGrid();
  ShowLineTotals();
  for (const char* side : {"Debit", "Credit"}) VoucherTotals->ShowTotal(side, 0);
  IsSaved = false;
  cmbVoucherType->setFocus();
  cmbVoucherType->showPopup();
}

void TFormJournal::actEditExecute() {
  T_FormCustomDetailNew::actEditExecute();
  // If the entry tab is not showing after the base's edit, there is no voucher to set up, so the
  // rest is skipped.
  if (!ProcessTabShowing()) return;
  if (Text("TaxType") == payrec::kTaxGST) MessageDlg(kGSTJournalEntryElsewhere, TMsgDlgType::mtInformation, mbOK);
  EditDate->setFocus();
  cmbVoucherType->setEnabled(false);
  ShowNoteFields();
  ShowTaxGrid();
  IsSaved = false;
  LastLineSrNo = 0;
  for (int i = 0; i < qDetail.RecordCount(); ++i)
    LastLineSrNo = std::max(LastLineSrNo, ValueToInteger(qDetail.RowValues(qDetail.BookmarkAt(i))[qDetail["SrNo"].Index()]));
  ShowLineTotals();
  // These come from the stored header, as no line has changed yet to have them worked out.
  VoucherTotals->ShowTotal("Debit", qMain["dTotal"].AsFloat());
  VoucherTotals->ShowTotal("Credit", qMain["cTotal"].AsFloat());
  UpdateTaxEffectAccess();
  OfferAccounts();
}

// The next new voucher starts with this type.
void TFormJournal::VoucherSaved(const std::string& type) {
  if (!LastIniPath.empty()) {
    TIniFile last(LastIniPath);
    last.WriteString("Journal", "VoucherType", type);
  }
}

// The order matters: cells and rows still being typed are stored first, then the totals are taken
// from them, and then the checks see the same lines that will be saved. The base's own work comes
// after the checks, so a refused voucher does not reach it.
void TFormJournal::qMainBeforePost() {
  TakeLinesForSave({cxGridTax});
  if (qTax.State() != TDataSetState::dsBrowse) qTax.Post();
  RecomputeTotals();
  TJournalSaveInput in;
  in.date = qMain["TrDate"].AsDate();
  in.yearStart = FinYearStart;
  in.yearEnd = FinYearEnd;
  in.invTypeID = Text("InvTypeID");
  in.reason = Text("RetReason");
  in.srNo = TypedNumber();
  // Only a typed number above zero is looked up for other uses.
  if (in.srNo > 0) in.numberUses = NumberUses(in.srNo);
  in.lines = Lines(qDetail);
  for (const TJournalLine& t : Lines(qTax)) in.lines.push_back(t);
  const TJournalRefusal refusal = JournalSaveRefusal(in);
  RefuseSave(refusal.message, refusal.focusDate, EditDate);
  T_FormCustomDetailNew::qMainBeforePost();
}

// The old rows in oAdj and the new ones in qAdj go together to PostBillAdjustments. oAdj is read
// again only afterwards; if it were read earlier, the old settlements would be lost and could not
// be taken back.
void TFormJournal::qMainAfterPost() {
  T_FormCustomDetailNew::qMainAfterPost();
  PostBillAdjustments(*data_, AdjustmentRowsOf(oAdj), AdjustmentRowsOf(qAdj));
  ReadStoredAdjustments();
  ShowSavedInList();
}

// The rules are asked first, so the user is not asked to confirm a delete that would be refused.
void TFormJournal::AskBeforeDelete() {
  Refuse(JournalDeleteRefusal(Guards()));
  T_FormCustomDetailNew::AskBeforeDelete();
}

// This has to happen while the header row is still there, because ModName and LinkID are read from
// it.
void TFormJournal::qMainBeforeDelete() {
  T_FormCustomDetailNew::qMainBeforeDelete();
  ReleaseTDSSource(*data_, Text("ModName"), qMain["LinkID"].IsNull() ? 0 : qMain["LinkID"].AsInteger());
  UndoBillAdjustmentRows(*data_, AdjustmentRowsOf(oAdj));
}

// With no voucher the parameter is null, and since nothing equals null in SQL, the result is
// empty.
void TFormJournal::ReadStoredAdjustments() {
  oAdj.SetParam("ParentID", qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName("mainID").Value() : TValue{});
  oAdj.Requery();
}

void TFormJournal::qMainAfterScroll() {
  T_FormCustomDetailNew::qMainAfterScroll();
  ReadStoredAdjustments();
}

// A cancelled voucher settles what it did before, so the stored rows are read again.
void TFormJournal::qMainAfterCancel() {
  T_FormCustomDetailNew::qMainAfterCancel();
  ReadStoredAdjustments();
}

std::vector<TDataSet*> TFormJournal::SavedDataSets() {
  auto sets = T_FormCustomDetailNew::SavedDataSets();
  sets.push_back(&oAdj);
  return sets;
}

// Offers the pending bills for the line just given an amount. It does nothing without bill-to-bill
// accounting, without a line, or when the account's group is not one with outstandings; otherwise
// the user is asked first.
void TFormJournal::LoadLineAdjustments() {
  if (!IsBillToBill || !qDetail.Active()) return;
  if (qDetail.IsEmpty() && qDetail.State() != TDataSetState::dsInsert) return;
  const long long party = qDetail["PartyID"].IsNull() ? 0 : qDetail["PartyID"].AsInteger();
  const TAccount a = Account(party);
  if (!a.found || !IsOutstandingGroup(a.group)) return;
  if (MessageDlg(kLoadAdjustments, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  const std::string side = qDetail["DrCr"].AsString();
  TPendingScope scope;
  scope.firmID = CurrentFirmID;
  scope.finYearID = CurrentFinYearID;
  scope.partyID = party;
  scope.date = qMain["TrDate"].AsDate();
  // A debit to the party is treated as a payment and a credit is not, which decides the bills that
  // PendingBills looks for.
  scope.payment = side == "Dr";
  scope.halfUp = true;
  qHelp = PendingBills(*data_, scope);
  // The adjustments are stored under the line's number, so a line without one gets the next number
  // before the dialog opens. A line in browse has to be put in edit for that.
  if (qDetail["SrNo"].AsInteger() <= 0) {
    if (qDetail.State() == TDataSetState::dsBrowse) qDetail.Edit();
    qDetail["SrNo"].SetAsInteger(++LastLineSrNo);
  }
  const long long srNo = qDetail["SrNo"].AsInteger();
  MarkCurrentAdjustments(qHelp, AdjustmentRowsOf(qAdj, srNo));
  // The dialog is given a function, not a figure, so it reads the line's amount at the moment it
  // asks. The side is fixed when it opens.
  TFormB2BJrnlAdj dialog(this, qAdj, qHelp, [this, side] { return qDetail[side == "Dr" ? "Debit" : "Credit"].AsFloat(); },
                         srNo);
  // The dialog lives on the stack, so the shared pointer is set only while it is open and cleared
  // before it goes.
  FormB2BJrnlAdj = &dialog;
  dialog.ShowModal();
  FormB2BJrnlAdj = nullptr;
  cxGrid1->FocusBackFromDialog();
}

void TFormJournal::NextLineCell() { NextTypableCell(*this); }

// The remarks are tested before the lines, and any other place clears the hint, so an old one does
// not linger.
void TFormJournal::ShowHint(QWidget* now) {
  if (InRemarks(now)) lblHint->setText(kRemarkHint);
  // While the account column is being edited, the master is a key away.
  else if (InLines(now) && cxGrid1->currentIndex().column() == static_cast<int>(qDetail["PartyID"].Index()))
    lblHint->setText(kLineAccountHint);
  else lblHint->clear();
}

// Keys are tried from the general to the particular: voucher keys, line keys, Insert for the
// account master, the tax grid's own, and the base's last. The first to take a key ends the
// search.
bool TFormJournal::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  if (VoucherKeyDown(key, focus,
                     VoucherKeys(dtFrom, "JRNL", qMain.Active() && !qMain.IsEmpty())))
    return true;
  if (LineKeyDown(key, focus)) return true;
  if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier && ProcessTabShowing()) {
    OpenAccountMaster();
    return true;
  }
  if (cxGridTax->hasFocus() || cxGridTax->isAncestorOf(focus)) {
    // Enter closes the cell before posting, so the figure just typed is part of the row. A refused
    // post is caught here, and focus goes on to the remarks either way.
    if (IsEnterKey(key)) {
      cxGridTax->EndCellEdit(true);
      try {
        if (qTax.State() != TDataSetState::dsBrowse) qTax.Post();
      } catch (const EAbort&) {
      }
      EditRemark[0]->setFocus();
      return true;
    }
    return false;  // the tax grid keeps its keys
  }
  return T_FormCustomDetailNew::FormKeyDown(key);
}

// Registers the form under its name, so it can be opened by that name with a record to stand on
// and the right to edit it passed along.
void RegisterJournalFormRunner() {
  RegisterFormRunner("TFormJournal", [](QWidget* owner, const TLaunchArgs& a) {
    ShowVoucherForm(std::make_unique<TFormJournal>(owner, a.RecordID, a.OpenOnRecord), FormJournal, a);
  });
}

}  // namespace tarn
