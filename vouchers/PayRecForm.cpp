/*
 * Builds and runs the payment and receipt voucher form, with a list tab over trn_PayRec and a
 * process tab for one voucher. The constructor writes the queries, hooks the voucher's dataset
 * events and lays out the boxes; from then on a change of a field drives the work through the
 * OnChange handlers set in PrepareFields. These handlers work out tax rates, tax amounts, the net
 * and the two account balances, and they call one another through further field changes, which the
 * quiet_ flag holds back where a second round is not wanted. A save passes qMainBeforePost, which
 * refuses a bad voucher, and then qMainAfterPost, which carries the bill adjustments over to the
 * bills. For that the form keeps two sets of adjustment rows: qAdj as the user edits them and oAdj
 * as they were last stored.
 */
#include "vouchers/PayRecForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/JetFunctions.h"
#include "platform/Messages.h"
#include "masters/FormRunner.h"
#include "framework/FormRegistry.h"
#include "framework/NarrationRemarks.h"
#include "framework/UserLogin.h"
#include "vouchers/AdjustmentForms.h"
#include "vouchers/BillWiseAdjustment.h"
#include "data/PayRecVocabulary.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

TFormPayRec* FormPayRec = nullptr;

namespace {

const char* const kInsertHint = "    Press 'Insert' to Add/Edit in Master...";
const char* const kRemarkHint = "Ctrl+F1 = Help";
const char* const kReverseChargeNote =
    "* GST Reverse Charge Will Be Calculated Auto For Payment To Unregistered By Generating Self Invoice Bill at the "
    "End of Month";

TValue Str(const char* text) { return TValue{std::string(text)}; }

// The older form keeps one kind of its mode; the GST-era form both, with GST.
TPayRecKind KindOf(std::string mode, std::string category) {
  // An empty category ties the form to one kind: mode "P" gives tag "P" and the export name
  // Payment_Register. With a category the tag stays empty, so the list and the voucher may hold
  // both kinds. The two strings are moved into the result after the last line that still reads
  // them.
  TPayRecKind k;
  k.tag = category.empty() ? mode : std::string();
  k.exportName = !category.empty() ? "Payment_Receipt_Register" : mode == "P" ? "Payment_Register" : "Receipt_Register";
  k.mode = std::move(mode);
  if (!category.empty()) k.auditedNoModify = kAuditedNoModify;
  k.category = std::move(category);
  return k;
}

// The group ids of the family ("C" cash, "B" bank, "" both) for an IN list, never empty.
std::string FamilyIDs(const std::string& family) {
  std::string ids;
  // With bank groups "7,8" and cash group "9", no family gives "7,8,9", "B" gives "7,8" and "C"
  // gives "9". The comma is added only when bank ids stand before it. If nothing is configured the
  // result is "0", since the callers put it straight between the brackets of an IN.
  if (family != "C") ids = BankGroupIDs;
  if (family != "B" && !CashGroupIDs.empty()) ids += (ids.empty() ? "" : ",") + CashGroupIDs;
  return ids.empty() ? "0" : ids;
}

// ---- The form's declarations.

// The list: a row a voucher.
constexpr TColumnDef kListColumns[] = {
    kLockColumn,
    {.field = "TagName", .caption = "Rec./Pay.", .width = TWidth::Code},  // the GST-era forms only
    {.field = "TaxType", .caption = "Type", .width = TWidth::Code},
    {.field = "SrNo1", .caption = "Vou.No.", .width = TWidth::Number},
    {.field = "PayDate", .caption = "Date", .format = kDate},
    {.field = "PartyName", .caption = "Opp.Account", .width = TWidth::Description},
    {.field = "Net", .caption = "Net Amount", .format = kMoney},
    {.field = "ChqNo", .caption = "Cheque No.", .width = TWidth::Number},
    {.field = "ChqDate", .caption = "Cheque Date", .format = kDate},
    {.field = "ContraAc", .caption = "Bank/Cash A/c.", .width = TWidth::Choice},
    {.field = "Remark1", .caption = "Remarks"},
};

// The header, in two columns; a form of one kind leaves out what the others have.
// Receipt or payment: the GST-era forms, where each voucher chooses.
constexpr THeaderField kTagField[] = {
    {.name = "cmbTag", .caption = "Rec./Pay.", .field = "Tag", .box = TBox::Combo, .width = TWidth::Choice},
};
constexpr THeaderField kNumberField[] = {
    {.name = "EditVoucherNo", .caption = "Voucher No.", .field = "SrNo1", .width = TWidth::Number, .maxLength = 10,
     .at = TAt::NewRow},
};
// Beside the number of a GST voucher of the later years.
constexpr THeaderField kRCMHint[] = {{.name = "lblRCMHint", .box = TBox::Text, .at = TAt::Beside}};
constexpr THeaderField kDateAndBank[] = {
    {.name = "EditDate", .caption = "Date", .field = "PayDate", .box = TBox::Date, .width = TWidth::Date},
    DayBeside("lblDayName"),
    {.name = "cmbBankCash", .caption = "Bank/Cash", .field = "BankCashID", .box = TBox::Combo, .width = TWidth::Name},
    BalanceBeside("lblBankCashBal"),
};
constexpr THeaderField kTaxTypeField[] = {
    {.name = "cmbTaxType", .caption = "Tax Type", .field = "TaxType", .box = TBox::Combo, .width = TWidth::Choice},
};
constexpr THeaderField kPartyField[] = {
    {.name = "cmbParty", .caption = "Opp.Account", .field = "PartyID", .box = TBox::Combo, .width = TWidth::Name},
    BalanceBeside("lblPartyBal"),
};
// Its caption follows the voucher's kind.
constexpr THeaderField kPayeeTypeField[] = {
    {.name = "cmbPayeeType", .caption = "Payment Given To (Type)", .field = "R_U", .box = TBox::Combo,
     .width = TWidth::Choice},
};
constexpr THeaderField kAmountAndCheque[] = {
    {.name = "EditAmount", .caption = "Amount", .field = "Amount", .width = TWidth::Amount, .format = kMoney},
    // The GST-era forms take a whole RTGS or NEFT reference; the older form its ten characters (below).
    {.name = "EditChqNo", .caption = "Cheque/RTGS/NEFT No.", .field = "ChqNo", .width = TWidth::Choice,
     .maxLength = 20},
    {.name = "EditChqDate", .caption = "Cheque Date", .field = "ChqDate", .box = TBox::BlankDate,
     .width = TWidth::Date},
};
// The payer's bank of a receipt by cheque: the GST-era forms.
constexpr THeaderField kBankNameField[] = {
    {.name = "EditBankName", .caption = "Bank Name", .field = "BankName", .width = TWidth::Name, .maxLength = 75},
};
constexpr auto kRemarkFields = VoucherRemarkFields(2);

// The GST of an expense payment, in three columns: the payee, the transport
// agency's question, the rates, the tax under its caption and the total.
constexpr THeaderField kGSTFields[] = {
    {.name = "cmbExParty", .caption = "Payment Given To (Name)", .field = "ExPartyID", .box = TBox::Combo,
     .width = TWidth::Name, .span = 2},
    {.name = "cmbIsCltd", .caption = "Tax Collected by GTA ?", .field = "IsCltd", .box = TBox::Combo,
     .width = TWidth::Short, .at = TAt::NewRow},
    {.name = "EditCGSTRt", .caption = "CGST %", .field = "CGSTRt", .width = TWidth::Rate, .format = kTaxRate,
     .at = TAt::NewRow},
    {.name = "EditSGSTRt", .caption = "SGST %", .field = "SGSTRt", .width = TWidth::Rate, .format = kTaxRate},
    {.name = "EditIGSTRt", .caption = "IGST %", .field = "IGSTRt", .width = TWidth::Rate, .format = kTaxRate},
    {.name = "lblTaxCaption", .box = TBox::Text, .at = TAt::OwnRow},
    {.name = "EditCGSTAmt", .caption = "CGST", .field = "CGSTAmt", .width = TWidth::Amount, .format = kMoney},
    {.name = "EditSGSTAmt", .caption = "SGST", .field = "SGSTAmt", .width = TWidth::Amount, .format = kMoney},
    {.name = "EditIGSTAmt", .caption = "IGST", .field = "IGSTAmt", .width = TWidth::Amount, .format = kMoney},
    {.name = "lblTotal", .caption = "Amount Paid", .box = TBox::Figure, .width = TWidth::Amount, .format = kMoney,
     .at = TAt::Beside},
};

}  // namespace

std::vector<std::pair<std::string, TValue>> TFormPayRec::Choices(TQuery& list, const char* text) {
  std::vector<std::pair<std::string, TValue>> out;
  if (!list.Active()) return out;
  // Walks the whole list and leaves the cursor past its last row, so a caller that wants to read
  // the rows again has to go back to the first. The pairs come out in the query's order, one for
  // each row, which ShowGTAControls relies on.
  list.First();
  while (!list.Eof()) {
    out.emplace_back(list.FieldByName(text).AsString(), list.FieldByName("mainID").Value());
    list.Next();
  }
  return out;
}

// Both lists are filled together because one account master feeds them: after the user adds an
// account there, it may belong to either box. The queries must be open and fresh before this runs.
void TFormPayRec::FillAccountLists() {
  cmbBankCash->SetChoices(Choices(qBankCash, "PartyName"));
  // The opposite account is told from its namesakes by its state and GSTIN.
  cmbParty->SetLookup(LookupRowsOf(
      qParty, {{.field = "PartyName", .heading = "Account Name"}, {.field = "StateName", .heading = "State Name"},
               {.field = "GSTIN", .heading = "GSTIN"}},
      "mainID"));
}

TFormPayRec::TFormPayRec(QWidget* owner, std::string mode, int mainID, bool editAllowed)
    : TFormPayRec(owner, std::move(mode), payrec::kCategoryOld, mainID, editAllowed) {}

TFormPayRec::TFormPayRec(QWidget* owner, std::string mode, std::string category, int mainID, bool editAllowed)
    : TFormPayRec(owner, KindOf(std::move(mode), std::move(category)), mainID, editAllowed) {}

// The base list reads Kind, not the parameter, for PayMode and Category, because the parameter has
// been moved from by then. This also needs Kind to be declared ahead of those two members in the
// class.
TFormPayRec::TFormPayRec(QWidget* owner, TPayRecKind kind, int mainID, bool editAllowed)
    : T_FormCustomMasterNew(owner),
      Kind(std::move(kind)),
      PayMode(Kind.mode),
      Category(Kind.category),
      MainID(mainID),
      EditAllowed(editAllowed) {
  setObjectName(GSTEra() ? "FormPayRecGST" : "FormPayRec");
  setWindowTitle(GSTEra() ? "Payment/Receipt" : Payment() ? "Payment" : "Receipt");
  // The older form proposes receipt numbers and cheque numbers itself; in the GST-era form both
  // are left to the user.
  ReceiptNumbers = ProposesCheques = !GSTEra();
  for (TQuery* q : {&qBankCash, &qParty, &qExParty, &qAdj, &oAdj}) q->SetConnection(data_);
  PrepareQueries();
  // The handlers and labels sit on the fields of the open dataset, so they are set up after each
  // opening and not once here.
  qMain.AfterOpen = [this](TDataSet&) { PrepareFields(); };
  qMain.OnNewRecord = [this](TDataSet& ds) { NewVoucherDefaults(ds); };
  qMain.BeforeEdit = [this](TDataSet& ds) {
    // The audit mark is looked at first, then the lock, then the right to edit a voucher opened
    // from elsewhere. The audit check applies only to a kind that carries a message for it, which
    // KindOf gives to forms with a category.
    if (!Kind.auditedNoModify.empty() && ds.FieldByName("IsAudit").AsInteger() > 0) Refuse(Kind.auditedNoModify);
    if (ds.FieldByName("IsLock").AsInteger() == 1) Refuse(kLockedNoEdit);
    if (MainID > 0 && !EditAllowed) Refuse(kCanNotEditFromHere);
  };

  // ---- List tab: the dates and the buttons.
  const TListDates dates = AddListDates(cxGroupBox1, "dtFrom", "dtTo", [this] { ActRefreshExecute(); });
  dtFrom = dates.from;
  dtTo = dates.to;
  btnRefresh = AddBarButton(cxGroupBox1, "&Refresh", "btnRefresh", [this] { ActRefreshExecute(); }, dtTo);
  btnPreview = AddBarButton(cxGroupBox1, "&Preview", "btnPreview", [this] { ActPreviewExecute(); });
  btnChequePrint = AddBarButton(cxGroupBox1, "Cheque Print", "btnChequePrint", [this] { ChequePrint(); });
  ActExport = AddListExport(cxGroupBox1, "&Export", btnExport, cxGridList, Kind.exportName, &LastExport);
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");

  // ---- Process tab: the header, the GST of an expense payment, the GST tax payment.
  auto* process = new QVBoxLayout(cxGroupBox3);
  // The three blocks create the boxes that everything after them uses: ShowKindCaptions, the focus
  // and drop-down hooks and FormCreate all go through these pointers, so the layout has to be
  // complete first.
  LayOutHeader(process);
  LayOutGSTPanel(process);
  LayOutTaxPayment(process);
  btnShowAdj = new QPushButton("&View Adjustments", cxGroupBox3);
  btnShowAdj->setObjectName("btnShowAdj");
  btnShowAdj->setAutoDefault(false);
  connect(btnShowAdj, &QPushButton::clicked, this, [this] { ShowAdjustments(true); });
  process->addWidget(btnShowAdj, 0, Qt::AlignLeft);
  lblHint = new QLabel(cxGroupBox3);
  lblHint->setStyleSheet("color: red;");
  process->addWidget(lblHint);
  lblNote = new QLabel(cxGroupBox3);
  lblNote->setWordWrap(true);
  lblNote->hide();
  process->addWidget(lblNote);
  process->addStretch(1);
  ShowKindCaptions();

  // The signal comes from the whole application, so FocusMoved sorts out the moves that don't
  // concern this form. With this form as the receiver, Qt drops the connection when the form is
  // destroyed.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusMoved(old, now); });
  // Entering the opposite account or the payee drops its list; the bank or
  // cash account's drops only on a voucher not saved yet.
  DropDownOnEnter(cmbParty);
  DropDownOnEnter(cmbExParty);
  DropDownOnEnter(cmbBankCash, [this] { return qMain.Active() && qMain.FieldByName("mainID").AsInteger() == 0; });
  // Called from the constructor, this runs the FormCreate of this class even when a derived form
  // has its own. It comes after the layout because it fills and hides boxes made there.
  FormCreate();
  WarnDateOutsideYear(this, EditDate, kDateOutsideYear, [this] { return qMain.Active() && !qMain.IsEmpty(); });
  // The amount is taken before the bills are gathered against it.
  OnFieldLeft(this, EditAmount, [this] {
    if (ProcessTabShowing()) LoadPendingBills();
  });
}

// Writes the SQL and fixed parameters of all the form's queries; FormCreate opens the account and
// payee lists later. Each optional condition added to the list's SQL has its SetParam under the
// same test below, so a new condition needs both.
void TFormPayRec::PrepareQueries() {
  // The later years' lists hold their own category, of both kinds or of one;
  // the older one, one kind. The bank/cash family narrows the list too.
  std::string where;
  if (GSTEra()) where += " AND r.Category = :Category";
  if (!Kind.tag.empty()) where += " AND r.Tag = :Tag";
  if (!Kind.family.empty()) where += " AND b.PartyGroupID IN (" + FamilyIDs(Kind.family) + ")";
  // The list names the kind in words.
  const std::string tagName = std::string("CASE r.Tag WHEN '") + payrec::kReceipt + "' THEN 'Receipt' WHEN '" +
                              payrec::kPayment + "' THEN 'Payment' END AS TagName, ";
  qMainList.SetSQL(std::string("SELECT r.mainID, r.IsLock, ") + (GSTEra() ? tagName : "") +
                   "r.TaxType, r.SrNo1, r.PayDate, p.PartyName, r.Net, r.ChqNo, r.ChqDate, "
                   "b.PartyName AS ContraAc, r.Remark1 FROM (trn_PayRec r LEFT JOIN mst_Party p ON p.mainID = "
                   "r.PartyID) LEFT JOIN mst_Party b ON b.mainID = r.BankCashID WHERE r.FirmID = :FirmID AND "
                   "r.FinYearID = :FinYearID" + where +
                   " AND DateKey(r.PayDate) >= :FromDate AND DateKey(r.PayDate) <= :ToDate ORDER BY r.PayDate, "
                   "r.mainID");
  qMainList.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qMainList.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  if (GSTEra()) qMainList.SetParam("Category", TValue{Category});
  if (!Kind.tag.empty()) qMainList.SetParam("Tag", TValue{Kind.tag});
  // The list starts with the whole financial year. ActRefreshExecute later puts the two dates of
  // the list tab in their place.
  qMainList.SetParam("FromDate", TValue{DateKey(FinYearStart)});
  qMainList.SetParam("ToDate", TValue{DateKey(FinYearEnd)});
  qMain.SetSQL("SELECT * FROM trn_PayRec WHERE mainID = :mainID");
  qMain.SetUpdateTable("trn_PayRec");
  qAdj.SetSQL("SELECT * FROM trn_PayRecAdj WHERE ParentID = :ParentID ORDER BY mainID");
  qAdj.SetUpdateTable("trn_PayRecAdj");
  // A row is checked whenever it is stored: by its grid, and by the voucher's save.
  qAdj.BeforePost = [](TDataSet& rows) { RefuseAdjustmentRow(rows); };
  // The same rows as qAdj, held as they were last stored and not written back from here.
  // PostAdjustments compares the two sets, so oAdj must be read again after each save, cancel or
  // change of voucher.
  oAdj.SetSQL("SELECT * FROM trn_PayRecAdj WHERE ParentID = :ParentID ORDER BY mainID");
  oAdj.SetUpdateMode(TUpdateMode::umMemoryOnly);

  // The lists of the voucher's boxes.
  qBankCash.SetSQL("SELECT mainID, PartyName, PartyGroupID FROM mst_Party WHERE FirmID = :FirmID AND PartyGroupID IN (" +
                   FamilyIDs(Kind.family) + ") ORDER BY PartyName");
  // The account groups not offered as the opposite account: the GST-era form, which holds both
  // kinds, uses the payment's set for receipts too.
  const std::string& leftOut = GSTEra() || Payment() ? GroupIDs_3_5_12_13 : GroupIDs_1_4_11;
  // A kind with its own partyGroupsLeftOut replaces the whole list of groups. Otherwise the bank
  // groups, group 41 and the set chosen above are joined: bank groups "7,8" and a set "3,5" give
  // NOT IN (7,8,41,3,5). Without bank groups a "0" takes their place, so the list doesn't begin
  // with a comma.
  qParty.SetSQL("SELECT p.mainID, p.PartyName, s.StateName, p.GSTIN FROM mst_Party p LEFT JOIN mst_State s ON "
                "s.mainID = p.StateID WHERE p.FirmID = :FirmID AND p.PartyGroupID NOT IN (" +
                (!Kind.partyGroupsLeftOut.empty()
                     ? Kind.partyGroupsLeftOut
                     : (BankGroupIDs.empty() ? std::string("0") : BankGroupIDs) + ",41" +
                           (leftOut.empty() ? "" : "," + leftOut)) +
                ") ORDER BY p.PartyName");
  qExParty.SetSQL("SELECT x.mainID, x.PartyName, x.RegTypeID, x.StateID, t.Name AS RegType FROM mst_ExParty x LEFT "
                  "JOIN mst_RegType t ON t.Code = x.RegTypeID WHERE x.FirmID = :FirmID ORDER BY x.PartyName");
  for (TQuery* q : {&qBankCash, &qParty, &qExParty}) q->SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
}

// Fills a new row in two stages. The fixed values go in quietly, and then the last voucher's
// accounts go in with the handlers running, so that their balances, rates and panels are worked
// out as if the user had chosen them.
void TFormPayRec::NewVoucherDefaults(TDataSet& ds) {
  quiet_ = true;
  ds["Tag"].SetAsString(Kind.tag.empty() ? payrec::kPayment : Kind.tag);
  ds["Category"].SetAsString(Category);
  ds["FirmID"].SetAsInteger(CurrentFirmID);
  ds["FinYearID"].SetAsInteger(CurrentFinYearID);
  // The date of the last voucher passed for saving in this form, or today, but not beyond the
  // year: on 10 April 2025 with a year ending 31 March 2025 the proposal is 31 March 2025.
  QDate date = LastPayDate.isValid() ? LastPayDate : QDate::currentDate();
  if (date > FinYearEnd) date = FinYearEnd;
  ds["PayDate"].SetAsDate(date);
  ds["IsLock"].SetAsInteger(0);
  if (!Kind.gst) {
    ds["TaxType"].SetAsString(payrec::kTaxNone);
  } else if (GSTEra()) {
    ds["TaxType"].SetAsString(payrec::kTaxGST);
    ds["R_U"].SetAsString(payrec::kUnregistered);
  } else if (!Payment() || TaxMode == "VAT" || TaxMode == "NONE") {
    ds["TaxType"].SetAsString(payrec::kTaxNone);
  } else {
    // The older payment form under GST. The tax type is taken over from the last voucher; on the
    // first one it stays empty, and as TaxType is a required field the user has to choose it.
    ds["R_U"].SetAsString(payrec::kUnregistered);
    if (!LastTaxType.empty()) ds["TaxType"].SetAsString(LastTaxType);
  }
  // The handlers must be live again before the accounts are set, as BankCashChanged and
  // PartyChanged are what read the balances and set the rates for them.
  quiet_ = false;
  if (LastBankCashID > 0) ds["BankCashID"].SetAsInteger(LastBankCashID);
  if (LastPartyID > 0 && CarriesOver(LastPartyID)) ds["PartyID"].SetAsInteger(LastPartyID);
  if (ReceiptNumbers && !Payment() && ProposesReceiptNumber())
    ds["SrNo"].SetAsInteger(NextReceiptNumber(*data_, CurrentFirmID, CurrentFinYearID));
  // Needs the bank account set above; with no account, or with a cash account, nothing is
  // proposed.
  ProposeChequeNumber();
}

void TFormPayRec::LayOutHeader(QVBoxLayout* process) {
  auto* upper = new QFrame(cxGroupBox3);
  upper->setObjectName("pnlHeader");
  process->addWidget(upper);
  const bool gstVoucher = GSTEra() && Kind.gst;
  const std::span<const THeaderField> none;
  // The groups of fields are joined according to the form's kind, and a group that doesn't apply
  // is replaced by an empty span. The lookups below repeat the same conditions, because a box that
  // was not laid out can't be found. A change to a condition here has to be made there too.
  header_ = LayOutFields(upper, qMain,
                         JoinFields({GSTEra() ? kTagField : none, kNumberField, gstVoucher ? kRCMHint : none,
                                     kDateAndBank, Kind.gst ? kTaxTypeField : none, kPartyField,
                                     Kind.gst ? kPayeeTypeField : none, kAmountAndCheque,
                                     GSTEra() ? kBankNameField : none, kRemarkFields}),
                         2);
  if (GSTEra()) {
    cmbTag = header_.Box<TBoundComboBox>("cmbTag");
    cmbTag->SetChoices({{"Receipt", Str(payrec::kReceipt)}, {"Payment", Str(payrec::kPayment)}});
    cmbTag->setEnabled(Kind.tag.empty());  // a form of one kind keeps it
    EditBankName = header_.Box<TDBEdit>("EditBankName");
  }
  if (gstVoucher) header_.Box<QLabel>("lblRCMHint")->setText("(for RCM Entry Voucher Number Compulsory)");
  TakeBoxes<TDBEdit>(header_,
                     {{"EditVoucherNo", &EditVoucherNo}, {"EditAmount", &EditAmount}, {"EditChqNo", &EditChqNo}});
  if (!GSTEra()) EditChqNo->setMaxLength(10);
  TakeBoxes<QDateEdit>(header_, {{"EditDate", &EditDate}, {"EditChqDate", &EditChqDate}});
  TakeBoxes<QLabel>(header_,
                    {{"lblDayName", &lblDayName}, {"lblBankCashBal", &lblBankCashBal}, {"lblPartyBal", &lblPartyBal}});
  TakeBoxes<TBoundComboBox>(header_, {{"cmbBankCash", &cmbBankCash}, {"cmbParty", &cmbParty}});
  if (Kind.gst) {
    cmbTaxType = header_.Box<TBoundComboBox>("cmbTaxType");
    // The GST-era form knows no voucher without GST.
    std::vector<std::pair<std::string, TValue>> taxTypes = {{"GST", Str(payrec::kTaxGST)}};
    if (!GSTEra()) taxTypes.emplace_back("None", Str(payrec::kTaxNone));
    // The payment of GST itself is offered only while the tax mode is GST, and on the older form
    // only for payments, not for receipts.
    if ((GSTEra() || Payment()) && TaxMode == "GST") taxTypes.emplace_back("GST Tax Payment", Str(payrec::kTaxPayment));
    cmbTaxType->SetChoices(taxTypes);
    cmbPayeeType = header_.Box<TBoundComboBox>("cmbPayeeType");
    cmbPayeeType->SetChoices({{"Registered", Str(payrec::kRegistered)}, {"Un-Registered", Str(payrec::kUnregistered)}});
    lblPayeeTypeCaption = header_.Caption("cmbPayeeType");
  }
  lblAmountCaption = header_.Caption("EditAmount");
  for (int i = 0; i < 3; ++i) EditRemark[i] = header_.Box<TDBEdit>("EditRemark" + std::to_string(i + 1));
  FollowWeekday(qMain, "PayDate", lblDayName);
}

// Built for every kind, even one without GST, so the code that fills and shows these boxes needs
// no null checks. ArrangeVoucherPanels keeps the panel hidden where it doesn't apply. cmbTaxType
// and cmbPayeeType are different: they exist only for a kind with GST and are tested before use.
void TFormPayRec::LayOutGSTPanel(QVBoxLayout* process) {
  pnlGST = new QFrame(cxGroupBox3);
  pnlGST->setObjectName("pnlGST");
  process->addWidget(pnlGST);
  gst_ = LayOutFields(pnlGST, qMain, kGSTFields, 3);
  cmbExParty = gst_.Box<TBoundComboBox>("cmbExParty");
  lblPayeeNameCaption = gst_.Caption("cmbExParty");
  cmbIsCltd = gst_.Box<TBoundComboBox>("cmbIsCltd");
  cmbIsCltd->SetChoices({{"Yes", Str("Yes")}, {"No", Str("No")}});
  lblIsCltd = gst_.Caption("cmbIsCltd");
  TakeBoxes<TDBEdit>(gst_, {{"EditCGSTRt", &EditCGSTRt},
                            {"EditSGSTRt", &EditSGSTRt},
                            {"EditIGSTRt", &EditIGSTRt},
                            {"EditCGSTAmt", &EditCGSTAmt},
                            {"EditSGSTAmt", &EditSGSTAmt},
                            {"EditIGSTAmt", &EditIGSTAmt}});
  TakeBoxes<QLabel>(gst_, {{"lblTaxCaption", &lblTaxCaption}, {"lblTotal", &lblTotal}});
  lblTotalCaption = gst_.Caption("lblTotal");
}

void TFormPayRec::LayOutTaxPayment(QVBoxLayout* process) {
  // A table of boxes: each named by its row and column, the totals too.
  pnlTaxPayment = new QFrame(cxGroupBox3);
  pnlTaxPayment->setObjectName("pnlTaxPayment");
  process->addWidget(pnlTaxPayment);
  auto* grid = new QGridLayout(pnlTaxPayment);
  // The captions must stand in the same order as kTaxPaymentKinds, since column k takes its
  // caption from here and its field name from there.
  const char* kinds[] = {"Tax", "Interest", "Penalty", "Fees", "Other"};
  auto figure = [this](const QString& name) {
    auto* label = new QLabel(pnlTaxPayment);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAccessibleName(name);
    return label;
  };
  for (int k = 0; k < 5; ++k) grid->addWidget(new QLabel(kinds[k], pnlTaxPayment), 0, k + 1, Qt::AlignRight);
  grid->addWidget(new QLabel("Total", pnlTaxPayment), 0, 6, Qt::AlignRight);
  // Row 0 and column 0 hold the headings, so the box of kind k and head h sits at row h + 1,
  // column k + 1. Row 5 and column 6 hold the totals, and their crossing the grand total.
  for (int h = 0; h < 4; ++h) {
    const QString head = QString("Cash Ledger A/c. (%1)").arg(kTaxPaymentHeads[h]);
    grid->addWidget(new QLabel(head, pnlTaxPayment), h + 1, 0);
    for (int k = 0; k < 5; ++k) {
      // The field name is the kind followed by the head. PrepareFields, ShowTotals and
      // TaxCellChanged build it the same way, so the voucher table needs a column for each of the
      // 20 pairs.
      const std::string field = std::string(kTaxPaymentKinds[k]) + kTaxPaymentHeads[h];
      qMain.SetDisplayFormat(field, PictureOf(kMoney));
      EditTaxCells[k][h] = new TDBEdit(qMain, field, pnlTaxPayment);
      EditTaxCells[k][h]->setObjectName(QString::fromStdString("Edit" + field));
      EditTaxCells[k][h]->setAccessibleName(head + " " + kinds[k]);
      SetBoxChars(EditTaxCells[k][h], TBoxChars::Amount);
      grid->addWidget(EditTaxCells[k][h], h + 1, k + 1);
    }
    lblHeadTotal[h] = figure(head + " Total");
    grid->addWidget(lblHeadTotal[h], h + 1, 6);
  }
  grid->addWidget(new QLabel("Total", pnlTaxPayment), 5, 0);
  for (int k = 0; k < 5; ++k) {
    lblKindTotal[k] = figure(QString("Total ") + kinds[k]);
    grid->addWidget(lblKindTotal[k], 5, k + 1);
  }
  lblGrandTotal = figure("Total");
  grid->addWidget(lblGrandTotal, 5, 6);
  grid->addWidget(new QLabel("* The GST portal does not accept amounts with decimals", pnlTaxPayment), 6, 0, 1, 7);
  // An empty column takes the spare width, which keeps the boxes together at the left.
  grid->setColumnStretch(7, 1);
}

void TFormPayRec::FormCreate() {
  T_FormCustomMasterNew::FormCreate();
  RegisterDetailDataSet(qAdj);
  // The lists must be open before they are copied into the boxes, because Choices returns nothing
  // for a closed query.
  for (TQuery* q : {&qBankCash, &qParty, &qExParty}) q->Open();
  FillAccountLists();
  cmbExParty->SetChoices(Choices(qExParty, "PartyName"));
  SetUpGrid(cxGridList, kListColumns);
  MarkLockedRows(cxGridList);
  if (ReceiptNumbers && !Payment()) {
    TIniFile setup(SetupIniPath());
    // Only the exact word "No" in the setup file changes the switch; a missing entry or another
    // word leaves it as it was.
    if (setup.ReadString("Receipt", "StopAutoNumber", "") == "No") ReceiptAutoNumberSwitch = "No";
  }
  // A form opened for one voucher puts the list on that voucher and takes away the way back to the
  // list tab.
  if (MainID > 0) {
    qMainList.Locate("mainID", {TValue{static_cast<long long>(MainID)}});
    ActBack->setVisible(false);
    btnBack->hide();
  }
  header_.SetShown("lblBankCashBal", !HideAccountBalance);
  header_.SetShown("lblPartyBal", !HideAccountBalance);
  btnShowAdj->setVisible(IsBillToBill);
  pnlGST->hide();
  pnlTaxPayment->hide();
}

// The three readers give a neutral value when no voucher is shown, so handlers and captions can
// call them at any time. An empty text can therefore mean no row as well as an empty field. The
// const_cast is there because the query's accessors are not const.
std::string TFormPayRec::Text(const char* field) const {
  auto& q = const_cast<TQuery&>(qMain);
  return q.Active() && !q.IsEmpty() ? q.FieldByName(field).AsString() : std::string();
}
double TFormPayRec::Number(const char* field) const {
  auto& q = const_cast<TQuery&>(qMain);
  return q.Active() && !q.IsEmpty() ? q.FieldByName(field).AsFloat() : 0;
}
// Gives 0 for an account that is not chosen, and the callers test for > 0 before they look
// anything up.
long long TFormPayRec::Id(const char* field) const {
  auto& q = const_cast<TQuery&>(qMain);
  return q.Active() && !q.IsEmpty() && !q.FieldByName(field).IsNull() ? q.FieldByName(field).AsInteger() : 0;
}

// Writes a field of the voucher, with or without its handler. Quiet adds to what is already in
// force: a call with quiet false inside a quiet stretch stays quiet. The earlier state is put back
// afterwards, so nested calls don't open the handlers too soon.
void TFormPayRec::Set(const char* field, const TValue& value, bool quiet) {
  const bool was = quiet_;
  quiet_ = quiet_ || quiet;
  qMain.FieldByName(field).SetValue(value);
  quiet_ = was;
}

// Reads the account from the database on every call, so an account just changed in its master is
// seen at once. An id of 0 or one without a row gives found = false with the struct's defaults.
TFormPayRec::TAccount TFormPayRec::Account(long long id) const {
  TAccount a;
  if (id <= 0) return a;
  data_->ForEachRow("SELECT PartyGroupID, PartyName, IsExempt FROM mst_Party WHERE mainID = :id", {{":id", TValue{id}}},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      a.found = true;
                      // A missing group counts as group 0, because a null value has no integer to
                      // convert.
                      a.group = static_cast<int>(std::holds_alternative<std::monostate>(v[0]) ? 0 : ValueToInteger(v[0]));
                      a.name = ValueToString(v[1]);
                      a.exempt = ValueToString(v[2]) == "Yes";
                    });
  return a;
}

TFormPayRec::TPayee TFormPayRec::Payee(long long id) const {
  TPayee p;
  if (id <= 0) return p;
  // The firm is part of the condition, so a payee of another firm comes back as not found.
  data_->ForEachRow("SELECT RegTypeID, StateID FROM mst_ExParty WHERE mainID = :id AND FirmID = :f",
                    {{":id", TValue{id}}, {":f", TValue{static_cast<long long>(CurrentFirmID)}}},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      p.found = true;
                      p.regType = ValueToString(v[0]);
                      p.state = ValueToString(v[1]);
                    });
  return p;
}

// Runs after each opening of the voucher's query and ties the fields to the form's calculations.
// Nearly all handlers first look at quiet_, which is how Set and NewVoucherDefaults can change
// fields without starting a chain.
void TFormPayRec::PrepareFields() {
  const struct {
    const char* field;
    const char* label;
  } labels[] = {{"BankCashID", "Bank/Cash"}, {"PayDate", "Date"}, {"PartyID", "Opp.Account"},
                {"Amount", "Amount"},        {"TaxType", "Tax Type"}};
  // These fields are required from the start. TaxTypeChanged and ArrangeVoucherPanels later lift
  // the requirement from PartyID where a voucher has no opposite account.
  for (const auto& l : labels) {
    qMain.FieldByName(l.field).SetDisplayLabel(l.label);
    qMain.FieldByName(l.field).SetRequired(true);
  }
  for (const char* f : {"Amount", "CGSTAmt", "SGSTAmt", "IGSTAmt"})
    qMain.FieldByName(f).OnChange = [this](TField&) {
      if (!quiet_) AmountChanged();
    };
  const std::pair<const char*, const char*> rates[] = {{"CGSTRt", "CGSTAmt"}, {"SGSTRt", "SGSTAmt"}, {"IGSTRt", "IGSTAmt"}};
  // The structured names can't be relied on in a lambda capture under every compiler standard, so
  // rate and amount are captured through initialisers. The pointers are to string literals and
  // outlive the handlers.
  for (const auto& [rate, amount] : rates)
    qMain.FieldByName(rate).OnChange = [this, rate = rate, amount = amount](TField&) {
      if (!quiet_) RateChanged(rate, amount);
    };
  for (const char* f : {"PartyID", "ExPartyID"})
    qMain.FieldByName(f).OnChange = [this](TField&) {
      if (!quiet_) PartyChanged();
    };
  qMain.FieldByName("IsCltd").OnChange = [this](TField&) {
    if (quiet_) return;
    // The answer changes which rates apply, so the rates come first, then the panels that show
    // them, and the net and balances last, when the tax amounts are settled.
    ApplyPartyTaxRate();
    ArrangeVoucherPanels();
    AmountChanged();
  };
  for (const char* f : {"R_U", "TaxType"})
    qMain.FieldByName(f).OnChange = [this](TField&) {
      if (!quiet_) TaxTypeChanged();
    };
  qMain.FieldByName("Tag").OnChange = [this](TField&) {
    if (!quiet_) TagChanged();
  };
  qMain.FieldByName("BankCashID").OnChange = [this](TField&) {
    if (!quiet_) BankCashChanged();
  };
  for (const char* kind : kTaxPaymentKinds)
    for (const char* head : kTaxPaymentHeads)
      qMain.FieldByName(std::string(kind) + head).OnChange = [this](TField&) {
        if (!quiet_) TaxCellChanged();
      };
  // Every change of the receipt number is its shown number too.
  qMain.FieldByName("SrNo").OnChange = [this](TField& f) {
    if (!quiet_) Set("SrNo1", f.IsNull() ? TValue{} : TValue{f.AsString()}, true);
  };
}

// Gathers everything the rate rules need, so that PayRecTaxRates itself touches neither the form
// nor the database. It runs several queries each time it is called.
TPayRecTaxInput TFormPayRec::TaxInput() const {
  TPayRecTaxInput in;
  in.date = const_cast<TQuery&>(qMain).FieldByName("PayDate").AsDate();
  const long long party = Id("PartyID");
  const TAccount a = Account(party);
  in.accountTaxed = a.found && TaxedAccountGroup(a.group);
  in.accountExempt = a.exempt;
  // The rate in force on the voucher's date, not today's. An account that was not found gives 0.
  in.accountRate = a.found ? PartyGSTRateOn(static_cast<int>(party), in.date) : 0;
  // The test for > 0 matters when no transport agency account is set up: an empty opposite account
  // would otherwise equal a GTAAccountID of 0.
  in.isGTA = party > 0 && party == GTAAccountID;
  in.isAdvocate = a.name == kAdvocateFeesAccount;
  in.isCltd = Text("IsCltd");
  in.payeeType = Text("R_U");
  in.amount = Number("Amount");
  const TPayee p = Payee(Id("ExPartyID"));
  in.payeeFound = p.found;
  in.payeeRegType = p.regType;
  in.payeeState = p.state;
  in.firmState = FirmStateID;
  in.dateStep = !GSTEra();  // the GST-era form applies the rate in force whatever the date
  return in;
}

// Asks the rules for the rates and writes them into the voucher. Outside adding or editing it does
// nothing, as the fields can't be written while a voucher is only being looked at.
void TFormPayRec::ApplyPartyTaxRate() {
  if (!Kind.gst || !qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  const TPayRecTaxRates r = PayRecTaxRates(TaxInput());
  // The rules may give back another payee type than the one on the voucher. It is written quietly,
  // because its handler, TaxTypeChanged, would end up here again through PartyChanged.
  if (r.payeeType != Text("R_U")) Set("R_U", r.payeeType.empty() ? TValue{} : TValue{r.payeeType}, true);
  const bool quiet = r.amountsHere;  // a registered payee's amounts follow the rates' handlers
  Set("CGSTRt", TValue{r.cgstRate}, quiet);
  Set("SGSTRt", TValue{r.sgstRate}, quiet);
  Set("IGSTRt", TValue{r.igstRate}, quiet);
  // The rules have worked out the amounts themselves, and the rates above were written quietly, so
  // RateChanged doesn't replace these figures with its own.
  if (r.amountsHere) {
    Set("CGSTAmt", TValue{r.cgstAmount}, true);
    Set("SGSTAmt", TValue{r.sgstAmount}, true);
    Set("IGSTAmt", TValue{r.igstAmount}, true);
  }
}

void TFormPayRec::RateChanged(const char* rate, const char* amount) {
  // Written with the handler running, so the new tax amount goes on to AmountChanged and from
  // there into the net and the balances.
  Set(amount, TValue{RateAmount(Number("Amount"), Number(rate))}, false);
}

// Works out the net again and keeps both balances in step with it. BankCashBal and PartyBal
// include the voucher as it stands, so the old net is taken out first and the new one put in: a
// net going from 500 to 700 moves each balance by 200 in all. Without the first step the balances
// would drift with every change.
void TFormPayRec::AmountChanged() {
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  // For an unregistered payee the tax is worked out again on the new amount. It writes the fields
  // quietly, so this method is not entered a second time.
  if (Text("R_U") == payrec::kUnregistered) ApplyPartyTaxRate();
  TPayRecBalances b{BankCashBal, PartyBal};
  b = MovedByNet(b, !netPayment_, Number("Net"));  // the old net taken out, the way it went in
  const TPayee p = Payee(Id("ExPartyID"));
  const double net = PayRecNet(Number("Amount"), Number("CGSTAmt"), Number("SGSTAmt"), Number("IGSTAmt"), p.found,
                               p.regType, Text("R_U"));
  Set("Net", TValue{net}, true);
  b = MovedByNet(b, Payment(), net);
  // Remembers which way this net went in. When the user switches between receipt and payment, the
  // next run must still take the old net out the old way.
  netPayment_ = Payment();
  BankCashBal = b.bankCash;
  PartyBal = b.party;
  ShowBalances();
  ShowTotals();
}

void TFormPayRec::ShowTotals() {
  // The plain sum of amount and taxes, whatever the net is; PayRecNet also looks at the payee's
  // registration before it decides on the net.
  const double total = Number("Amount") + Number("CGSTAmt") + Number("SGSTAmt") + Number("IGSTAmt");
  gst_.ShowFigure("lblTotal", total);
  TTaxPaymentCells cells{};
  for (size_t k = 0; k < 5; ++k)
    for (size_t h = 0; h < 4; ++h) cells[k][h] = Number((std::string(kTaxPaymentKinds[k]) + kTaxPaymentHeads[h]).c_str());
  const TTaxPaymentTotals t = TaxPaymentTotals(cells);
  for (size_t k = 0; k < 5; ++k) lblKindTotal[k]->setText(QString::fromStdString(DisplayMoney(t.byKind[k])));
  for (size_t h = 0; h < 4; ++h) lblHeadTotal[h]->setText(QString::fromStdString(DisplayMoney(t.byHead[h])));
  // The head totals are whole numbers, so the grand total is added up in integers and turned into
  // a double just for display.
  long long whole = 0;
  for (long long head : t.byHead) whole += head;
  lblGrandTotal->setText(QString::fromStdString(DisplayMoney(static_cast<double>(whole))));
}

// A balance read from the ledger already holds the stored version of the voucher being edited.
// This takes it out again, the opposite way to how it went in, but only from the account that
// version was posted to; another account's balance is returned unchanged. On a new voucher stored_
// is empty and nothing is taken out.
double TFormPayRec::WithoutStoredVoucher(double balance, long long account, bool bankCash) const {
  const TPayRecBalances b = MovedByNet({balance, balance}, !stored_.payment, stored_.net);
  if (bankCash && account == stored_.bankCash) return b.bankCash;
  if (!bankCash && account == stored_.party) return b.party;
  return balance;
}

void TFormPayRec::ShowBalances() {
  if (HideAccountBalance) return;
  header_.ShowFigure("lblBankCashBal", BankCashBal);
  header_.ShowFigure("lblPartyBal", PartyBal);
}

void TFormPayRec::TaxCellChanged() {
  TTaxPaymentCells cells{};
  for (size_t k = 0; k < 5; ++k)
    for (size_t h = 0; h < 4; ++h) cells[k][h] = Number((std::string(kTaxPaymentKinds[k]) + kTaxPaymentHeads[h]).c_str());
  // The amount of a GST tax payment is not typed but summed from the boxes. Its handler runs, so
  // the net and the balances follow.
  Set("Amount", TValue{TaxPaymentTotals(cells).amount}, false);
  ShowTotals();
}

// Serves the opposite account, the payee and, through TaxTypeChanged, the tax type. The rates are
// set before the panels are arranged.
void TFormPayRec::PartyChanged() {
  ApplyPartyTaxRate();
  ArrangeVoucherPanels();
  const long long party = Id("PartyID");
  // Read again only for another account (a new payee is no new balance); the
  // voucher's net as it stands is then held in the new account's balance.
  if (!HideAccountBalance && party > 0 && party != heldPartyID_) {
    heldPartyID_ = party;
    PartyBal = PartyBalSaved = AccountBalance(static_cast<int>(party));
    // First the stored voucher is taken out, then the voucher's current net is put in. For a
    // voucher stored at 500 and now at 700, changing to another account puts 700 into that
    // account's balance; going back to the first account takes out its 500 and puts in 700.
    PartyBal = MovedByNet({0, WithoutStoredVoucher(PartyBal, party, false)}, netPayment_, Number("Net")).party;
    ShowBalances();
  }
  if (party != GTAAccountID && Text("IsCltd") == "Yes") Set("IsCltd", Str("No"), true);
  ShowGTAControls();
}

// Handles both the tax type and the payee type, R_U. When only the payee type changes on a GST
// voucher, the first steps don't apply and just the panels, the rates and the payee list are
// renewed.
void TFormPayRec::TaxTypeChanged() {
  const std::string type = Text("TaxType");
  if (type != payrec::kTaxGST) Set("R_U", TValue{}, true);
  // A GST tax payment goes to no party, so both accounts are cleared. Their handlers run, and the
  // panels and rates follow the empty accounts.
  if (type == payrec::kTaxPayment) {
    if (Id("PartyID") > 0) Set("PartyID", TValue{}, false);
    if (Id("ExPartyID") > 0) Set("ExPartyID", TValue{}, false);
  }
  qMain.FieldByName("PartyID").SetRequired(type != payrec::kTaxPayment);
  // Tax left from a GST voucher would stay in the net once the voucher is no longer one, so rates
  // and amounts go to 0. The transport agency's account keeps its figures.
  if (type != payrec::kTaxGST && (Id("PartyID") == 0 || Id("PartyID") != GTAAccountID))
    for (const char* f : {"CGSTRt", "CGSTAmt", "SGSTRt", "SGSTAmt", "IGSTRt", "IGSTAmt"}) Set(f, TValue{0.0}, false);
  ArrangeVoucherPanels();
  PartyChanged();
}

// Collects the facts of the voucher, has PayRecPanels decide what is shown and open to keys, and
// applies the answer. The decisions belong in that function; here they are just carried out, so
// the method can be called after any change.
void TFormPayRec::ArrangeVoucherPanels() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  TPayRecPanelInput in;
  in.payment = Payment();
  in.taxType = Text("TaxType");
  in.payeeType = Text("R_U");
  in.isCltd = Text("IsCltd");
  in.lockedView = LockedView;
  const long long party = Id("PartyID");
  const TAccount a = Account(party);
  in.isGTA = party > 0 && party == GTAAccountID;
  in.isAdvocate = a.name == kAdvocateFeesAccount;
  in.accountExempt = a.exempt;
  in.hasAdjustments = !AdjustmentRowsOf(qAdj).empty();  // a row still being typed among them
  const TPayee p = Payee(Id("ExPartyID"));
  in.payeeFound = p.found;
  in.payeeRegType = p.regType;
  in.payeeState = p.state;
  in.firmState = FirmStateID;
  TPayRecPanels s = PayRecPanels(in);
  // A kind without GST overrules the decision for the two panels and the amount's caption, while
  // the rest of the answer still applies.
  if (!Kind.gst) {
    s.gstPanel = s.taxGrid = false;
    s.amountCaption = "Amount";
  }
  pnlGST->setVisible(s.gstPanel);
  pnlTaxPayment->setVisible(s.taxGrid);
  cmbParty->setEnabled(s.accountEnabled);
  EditAmount->setEnabled(s.amountEnabled);
  if (cmbPayeeType) cmbPayeeType->setEnabled(s.payeeTypeEnabled);
  // The requirement follows the panel, so a voucher whose account box is not needed can still be
  // posted.
  qMain.FieldByName("PartyID").SetRequired(s.accountRequired);
  for (const char* box : {"EditCGSTRt", "EditSGSTRt", "EditIGSTRt", "EditCGSTAmt", "EditSGSTAmt", "EditIGSTAmt"})
    gst_.SetShown(box, s.gstRates);
  EditCGSTRt->setEnabled(s.cgstSgstEnabled);
  EditSGSTRt->setEnabled(s.cgstSgstEnabled);
  EditCGSTAmt->setEnabled(s.cgstSgstEnabled);
  EditSGSTAmt->setEnabled(s.cgstSgstEnabled);
  EditIGSTRt->setEnabled(s.igstEnabled);
  EditIGSTAmt->setEnabled(s.igstEnabled);
  lblAmountCaption->setText(QString::fromStdString(s.amountCaption));
  lblTaxCaption->setText(QString::fromStdString(s.taxCaption));
  lblTaxCaption->setVisible(s.gstRates && !s.taxCaption.empty());
  lblTotalCaption->setText(QString::fromStdString(s.totalCaption));
}

void TFormPayRec::ShowGTAControls() {
  const bool gta = Payment() && Id("PartyID") > 0 && Id("PartyID") == GTAAccountID;
  gst_.SetShown("cmbIsCltd", gta);
  // While the question shows, the payees offered are the transporters.
  auto payees = Choices(qExParty, "PartyName");
  std::vector<std::pair<std::string, TValue>> shown;
  // Choices has left the cursor at the end. From the first row on, the query and the list of
  // choices move in step, one choice to a row, so the registration type read is the one of the
  // choice at hand. Skipping a Next would shift all the following payees.
  qExParty.First();
  for (const auto& choice : payees) {
    if (!gta || qExParty.FieldByName("RegTypeID").AsString() == "TR") shown.push_back(choice);
    qExParty.Next();
  }
  cmbExParty->SetChoices(shown);
}

void TFormPayRec::UpdateChequeFields() {
  // Without a bank or cash account chosen, the cheque boxes stay open; only a cash account closes
  // them. The payer's bank exists on the GST-era form alone and is open only for a receipt through
  // a bank.
  bool cash = false;
  const long long bank = Id("BankCashID");
  if (bank > 0) cash = IsCashGroup(Account(bank).group);
  EditChqNo->setEnabled(!cash);
  EditChqDate->setEnabled(!cash);
  if (EditBankName) EditBankName->setEnabled(!cash && !Payment());
}

void TFormPayRec::ShowKindCaptions() {
  if (!Kind.gst) return;
  lblPayeeTypeCaption->setText(Payment() ? "Payment Given To (Type)" : "Receipt From (Type)");
  lblPayeeNameCaption->setText(Payment() ? "Payment Given To (Name)" : "Receipt From (Name)");
  lblNote->setText(Payment() ? kReverseChargeNote : "");
  lblNote->setVisible(Payment());
}

// Until AmountChanged runs at the end, netPayment_ still holds the old kind. A receipt of 500
// turned into a payment is thus first taken out as a receipt and then put in as a payment, so the
// balances move by 1000 in all.
void TFormPayRec::TagChanged() {
  ShowKindCaptions();
  UpdateChequeFields();  // a payment's payer's bank is only closed to keys, and kept
  ApplyPartyTaxRate();
  ArrangeVoucherPanels();
  ShowGTAControls();
  AmountChanged();  // the net now moves the balances the other way
}

void TFormPayRec::ProposeChequeNumber() {
  // Only a new voucher gets a number proposed; changing the bank of a stored voucher leaves its
  // cheque number alone.
  if (!ProposesCheques || qMain.State() != TDataSetState::dsInsert) return;
  const long long bank = Id("BankCashID");
  if (bank <= 0 || IsCashGroup(Account(bank).group)) return;
  const auto proposed = ProposedChequeNumber(LastChequeNumber(*data_, CurrentFirmID, CurrentFinYearID, bank));
  // Three outcomes: no proposal leaves the field as it is, an empty one clears it, and a text is
  // written into it.
  if (proposed) Set("ChqNo", proposed->empty() ? TValue{} : TValue{*proposed}, true);
}

void TFormPayRec::BankCashChanged() {
  UpdateChequeFields();
  const long long bank = Id("BankCashID");
  // Cash has no cheque, so a number or date entered for the former bank is cleared and not saved
  // with the voucher.
  if (bank > 0 && IsCashGroup(Account(bank).group)) {
    Set("ChqNo", TValue{}, true);
    Set("ChqDate", TValue{}, true);
  }
  ProposeChequeNumber();
  // The balance is read only when the account really differs from the one held; reading it again
  // for the same account would throw away the movements made since.
  if (!HideAccountBalance && bank > 0 && bank != heldBankID_) {
    heldBankID_ = bank;
    BankCashBal = BankCashBalSaved = AccountBalance(static_cast<int>(bank));
    // The shown balance holds the voucher as it stands (the account's balance
    // alone would be moved wrongly by the next change of the amount), and the
    // stored voucher, which the balance read holds already, once.
    BankCashBal = MovedByNet({WithoutStoredVoucher(BankCashBal, bank, true), 0}, netPayment_, Number("Net")).bankCash;
    ShowBalances();
  }
}

void TFormPayRec::ActAddExecute() {
  // A new voucher keeps the locked view as it was. The balances are cleared
  // before the new row takes over the last voucher's accounts, whose balances
  // are then read afresh: a balance kept from the voucher before would show
  // that voucher's figure as the account's.
  lblBankCashBal->clear();
  lblPartyBal->clear();
  BankCashBal = BankCashBalSaved = PartyBal = PartyBalSaved = 0;
  heldBankID_ = heldPartyID_ = 0;
  stored_ = {};
  // Set before and after the base adds the row. The handlers that run while the row is filled
  // already read it, and afterwards the kind of the new row counts, which may differ from the
  // voucher shown before.
  netPayment_ = Payment();
  T_FormCustomMasterNew::ActAddExecute();
  netPayment_ = Payment();
  ShowKindCaptions();
  UpdateChequeFields();
  ArrangeVoucherPanels();
  if (cmbTaxType) cmbTaxType->setEnabled((GSTEra() || Payment()) && TaxMode != "VAT" && TaxMode != "NONE");
  IsSaved = false;
  ShowTotals();
  ShowGTAControls();
}

void TFormPayRec::actEditExecute() {
  T_FormCustomMasterNew::actEditExecute();
  // Without the process tab showing there is no voucher on the form to set up.
  if (!ProcessTabShowing()) return;
  if (ReceiptNumbers && !Payment()) {
    const std::string shown = Text("SrNo1");
    bool whole = false;
    const long long n = QString::fromStdString(shown).toLongLong(&whole);
    // A receipt may have its shown number but no numeric SrNo. If the text is a whole number above
    // 0 it is taken over: "125" gives 125, while "12/A" or an empty text is left alone.
    if (!shown.empty() && Id("SrNo") == 0 && whole && n > 0) {
      // An edit that is refused, on a locked voucher for example, must not stop the user from
      // looking at the voucher, so the abort ends here and the number stays as it was.
      try {
        qMain.Edit();
        qMain.FieldByName("SrNo").SetAsInteger(n);
      } catch (const EAbort&) {
      }
    }
  }
  LockedView = qMain.FieldByName("IsLock").AsInteger() == 1;
  netPayment_ = Payment();
  ShowKindCaptions();
  // For a stored voucher its own date decides, not the tax mode in force now: one dated before the
  // start of GST keeps its tax type closed.
  if (cmbTaxType)
    cmbTaxType->setEnabled((GSTEra() || Payment()) && DateKey(qMain.FieldByName("PayDate").AsDate()) >= kGSTStartKey);
  UpdateChequeFields();
  ArrangeVoucherPanels();
  ShowTotals();
  IsSaved = false;
  if (!HideAccountBalance) {
    heldBankID_ = Id("BankCashID");
    heldPartyID_ = Id("PartyID");
    // Remembers what the ledger already holds of this voucher. WithoutStoredVoucher needs it when
    // the user changes an account later.
    stored_ = {heldBankID_, heldPartyID_, Number("Net"), Payment()};
    // The balance just read includes the stored voucher, so its net is not added here as it is
    // when an account is changed.
    BankCashBal = BankCashBalSaved = AccountBalance(static_cast<int>(Id("BankCashID")));
    PartyBal = PartyBalSaved = Id("PartyID") > 0 ? AccountBalance(static_cast<int>(Id("PartyID"))) : 0;
    ShowBalances();
  }
  ShowGTAControls();
}

void TFormPayRec::actCancelExecute() {
  T_FormCustomMasterNew::actCancelExecute();
  // The changes are dropped, so the balances go back to the figures read from the ledger, without
  // the movements made while typing.
  BankCashBal = BankCashBalSaved;
  PartyBal = PartyBalSaved;
  ShowBalances();
}

void TFormPayRec::actSaveExecute() {
  if (MainID <= 0) return T_FormCustomMasterNew::actSaveExecute();
  // A form opened for one voucher closes after its save, or when the save is
  // declined (the close then asks about the changes); a refused post keeps it.
  if (MessageDlg(kSureToSave, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk && !PostMain()) return;
  ActClose->trigger();
}

// Collects the voucher into plain values and lets PayRecSaveRefusal decide, before the base class
// does its part. A refusal over the date puts the focus on the date box.
void TFormPayRec::qMainBeforePost() {
  TPayRecSaveInput in;
  in.payment = Payment();
  in.gstEra = GSTEra();
  in.isNew = qMain.State() == TDataSetState::dsInsert;
  in.date = qMain.FieldByName("PayDate").AsDate();
  in.yearStart = FinYearStart;
  in.yearEnd = FinYearEnd;
  in.taxType = Text("TaxType");
  in.taxMode = TaxMode;
  in.payeeType = Text("R_U");
  in.isCltd = Text("IsCltd");
  in.hasPayee = Id("ExPartyID") > 0;
  const long long party = Id("PartyID");
  const TAccount a = Account(party);
  in.accountRateChecked = a.found && RateCheckedGroup(a.group);
  in.accountExempt = a.exempt;
  // A rate depends on a date, so an empty or invalid one gives 0 here and is left to the date
  // check to report.
  in.accountRate = a.found && in.date.isValid() ? PartyGSTRateOn(static_cast<int>(party), in.date) : 0;
  const TPayRecRefusal refusal = PayRecSaveRefusal(in);
  if (!refusal.message.empty())
    StopWithMessage(refusal.message, TMsgDlgType::mtWarning, refusal.focusDate ? EditDate : nullptr);
  T_FormCustomMasterNew::qMainBeforePost();
  // Kept for the next new voucher, which NewVoucherDefaults starts with the same accounts, date
  // and tax type.
  LastBankCashID = Id("BankCashID");
  LastPartyID = party;
  LastPayDate = in.date;
  LastTaxType = in.taxType;
}

// The adjustments are posted after the voucher itself, when its row is stored and has its mainID.
void TFormPayRec::qMainAfterPost() {
  T_FormCustomMasterNew::qMainAfterPost();
  PostAdjustments();
  IsSaved = true;
}

void TFormPayRec::PostAdjustments() {
  // Passes the rows as last stored and the rows as they are now, so the effect of the old ones on
  // the bills can be replaced by that of the new ones.
  PostBillAdjustments(*data_, AdjustmentRowsOf(oAdj), AdjustmentRowsOf(qAdj));
  oAdj.SetParam("ParentID", qMain.FieldByName("mainID").Value());
  // From now on the stored rows are the new ones. Without reading them again, a second save of the
  // same voucher would pass the old set once more.
  oAdj.Requery();
}

// Runs when the user leaves the amount. After asking, it reads the open bills of the party, marks
// those this voucher already settles and shows them for adjustment.
void TFormPayRec::LoadPendingBills() {
  // A voucher opened and not yet changed is asked too: adding a row changes it
  // under the voucher's own rules.
  if (!qMain.Active() || qMain.IsEmpty()) return;
  if (Text("TaxType") == payrec::kTaxPayment) return;
  // A voucher that has adjustments is still asked about after bill-to-bill has been switched off,
  // so that its rows can be changed.
  const bool hasRows = !AdjustmentRowsOf(qAdj).empty();
  if (!IsBillToBill && !hasRows) return;
  if (MessageDlg(kLoadAdjustments, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  TPendingScope scope;
  scope.firmID = CurrentFirmID;
  scope.finYearID = CurrentFinYearID;
  scope.partyID = Id("PartyID");
  scope.date = qMain.FieldByName("PayDate").AsDate();
  scope.payment = Payment();
  scope.notesAndOpenings = OffersNotesAndOpenings();
  scope.notesBySupply = PicksNotesBySupply();
  qHelp = PendingBills(*data_, scope);
  MarkCurrentAdjustments(qHelp, AdjustmentRowsOf(qAdj));
  ShowAdjustments(false);
  ArrangeVoucherPanels();  // account and amount stay fixed while rows exist
}

std::unique_ptr<TFormB2BAdjustment> TFormPayRec::AdjustmentDialog(bool viewOnly) {
  // The dialog gets a function for the amount and not a number, so it reads the voucher's amount
  // at the moment it needs it.
  return std::make_unique<TFormB2BAdjustment>(this, qAdj, qHelp, [this] { return Number("Amount"); }, viewOnly);
}

void TFormPayRec::ShowAdjustments(bool viewOnly) {
  if (!qAdj.Active()) return;
  std::unique_ptr<TFormB2BAdjustment> dialog = AdjustmentDialog(viewOnly);
  // The pointer is valid only while the dialog is open; it is cleared before the dialog is
  // destroyed at the end of this method.
  FormB2BAdjustment = dialog.get();
  dialog->ShowModal();
  FormB2BAdjustment = nullptr;
  activateWindow();
}

void TFormPayRec::UndoAdjustments() { UndoBillAdjustments(static_cast<int>(Id("mainID"))); }

void TFormPayRec::AskBeforeDelete() {
  // The audit mark and the lock are checked before the user is asked to confirm the deletion.
  if (GSTEra() && qMain.FieldByName("IsAudit").AsInteger() > 0) StopWithMessage(kAuditedEntryNoDelete);
  if (qMain.FieldByName("IsLock").AsInteger() == 1) StopWithMessage(kSelfBillLockedNoDelete);
  T_FormCustomMasterNew::AskBeforeDelete();
}

void TFormPayRec::qMainBeforeDelete() {
  T_FormCustomMasterNew::qMainBeforeDelete();
  // The bills get their adjusted amounts back while the voucher is still there, since its mainID
  // is what finds the rows.
  UndoAdjustments();
}

void TFormPayRec::qMainAfterScroll() {
  T_FormCustomMasterNew::qMainAfterScroll();
  // The stored rows follow the voucher shown. With no voucher the parameter is null, which matches
  // no row, so the set doesn't keep the rows of the voucher before.
  oAdj.SetParam("ParentID", qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName("mainID").Value() : TValue{});
  oAdj.Requery();
}

void TFormPayRec::qMainAfterCancel() {
  T_FormCustomMasterNew::qMainAfterCancel();
  // After a cancel the dataset may stand on another voucher or on none, so the stored rows are
  // read again for whatever is shown now.
  oAdj.SetParam("ParentID", qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName("mainID").Value() : TValue{});
  oAdj.Requery();
}

std::vector<TDataSet*> TFormPayRec::SavedDataSets() {
  auto sets = T_FormCustomMasterNew::SavedDataSets();
  sets.push_back(&oAdj);
  return sets;
}

void TFormPayRec::FocusMoved(QWidget* old, QWidget* now) {
  // Focus moves between other windows arrive here too. A move is handled if it enters or leaves
  // this form, as leaving also has to restore the number box and clear the hint.
  if (!isAncestorOf(now) && !isAncestorOf(old)) return;
  // A receipt's number is typed as a whole number and shown as its text.
  if (ReceiptNumbers && !Payment() && (now == EditVoucherNo || old == EditVoucherNo))
    EditVoucherNo->SetFieldName(now == EditVoucherNo ? "SrNo" : "SrNo1");
  if (now == cmbBankCash || now == cmbParty || now == cmbExParty) lblHint->setText(kInsertHint);
  else if (now == EditRemark[0] || now == EditRemark[1] || now == EditRemark[2]) lblHint->setText(kRemarkHint);
  else lblHint->clear();
  if (now == EditRemark[0] && IsAutoRemarkHelp && Text("Remark1").empty() && qMain.Active() && !qMain.IsEmpty())
    ExecuteRemarks(Payment() ? "PAY" : "REC", EditRemark[0]);
}

void TFormPayRec::ActRefreshExecute() {
  if (dtTo->date() < dtFrom->date()) {
    MessageDlg(kInvalidDateRange, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  // Both ends belong to the range, as the list's SQL compares with >= and <=. The same day in both
  // boxes shows that single day.
  qMainList.SetParam("FromDate", TValue{DateKey(dtFrom->date())});
  qMainList.SetParam("ToDate", TValue{DateKey(dtTo->date())});
  qMainList.Requery();
  qMainList.First();
  SetActionStates();
}

void TFormPayRec::ChequePrint() {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  // Prints for the voucher selected in the list, not the one on the process tab. The amount loses
  // its paise: 1250.50 becomes 1250 and 1251.50 becomes 1252.
  TLaunchArgs a;
  a.PaymentDate = qMainList.FieldByName("PayDate").AsDate();
  a.PartyName = qMainList.FieldByName("PartyName").AsString();
  // The leaf takes whole rupees: the paise rounded as the vouchers round, a half to the even rupee.
  a.Amount = static_cast<int>(std::nearbyint(qMainList.FieldByName("Net").AsFloat()));
  a.Remark = qMainList.FieldByName("Remark1").AsString();
  RunForm("TFormChequePrinting", this, a);
}

void TFormPayRec::ActPreviewExecute() { PrintVoucher(PrintKind()); }

TVoucherPrintKind TFormPayRec::PrintKind() const {
  // The general category is tested ahead of the era, so it gets its own print whichever era the
  // form belongs to.
  if (Category == payrec::kCategoryGeneral) return TVoucherPrintKind::General;
  return GSTEra() ? TVoucherPrintKind::GSTEra : TVoucherPrintKind::BeforeGST;
}

void TFormPayRec::PrintVoucher(TVoucherPrintKind kind) {
  // Cleared first, so that after an empty list or a failed print no output of an earlier voucher
  // is left standing.
  LastPrintOutput.reset();
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  const long long id = qMainList.FieldByName("mainID").AsInteger();
  try {
    LastPrintOutput = PrintPayRecVoucher(MainConnections().Conn, *data_, id, kind, PayMode);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
}

bool TFormPayRec::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  TVoucherKeys keys;
  keys.forOneVoucher = MainID > 0;
  keys.processTab = ProcessTabShowing();
  keys.rowShown = qMain.Active() && !qMain.IsEmpty();
  keys.close = ActClose;
  keys.listDate = dtFrom;
  keys.remarks = EditRemark;
  keys.remarkModule = Payment() ? "PAY" : "REC";
  // The keys shared by the voucher forms go first; what they don't use is tried for Insert, and
  // the rest goes to the base class.
  if (VoucherKeyDown(key, focus, keys)) return true;
  if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier && ProcessTabShowing()) {
    if (focus == cmbBankCash || focus == cmbParty) {
      RunFormOnMain("TFormPartyMaster");
      // Both queries are read again, since the master may have added or renamed an account for
      // either box.
      qBankCash.Requery();
      qParty.Requery();
      FillAccountLists();
      return true;
    }
    if (focus == cmbExParty) {
      RunFormOnMain("TFormExPartyMaster");
      qExParty.Requery();
      // Refills the payees through this method and not directly, so the limit to transporters
      // still holds while the agency's question shows.
      ShowGTAControls();
      return true;
    }
  }
  return T_FormCustomMasterNew::FormKeyDown(key);
}

// Makes the form available by name to RunForm. It opens with a mode and no category, through the
// four-argument constructor; RecordID names the single voucher to open, and OpenOnRecord becomes
// the right to edit it.
void RegisterPayRecFormRunner() {
  RegisterModalFormRunner<TFormPayRec>("TFormPayRec", FormPayRec, [](QWidget* owner, const TLaunchArgs& a) {
    return std::make_unique<TFormPayRec>(owner, a.Mode, a.RecordID, a.OpenOnRecord);
  });
}

}  // namespace tarn
