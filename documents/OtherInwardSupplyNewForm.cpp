/*
 * Enters purchase bills that credit one supplier and debit several expense accounts, computing tax
 * line by line. The constructor builds the queries, layout and handlers; after that, work runs
 * from field events. A change in a line passes through adjustment, tax and net in that order, and
 * posting or deleting a line then sums the lines into the header and moves the balance shown.
 * Three flags keep these events from running into one another: lineBusy_ for a line's own writes,
 * calculating_ for the totals and entering_ for focus moves. Refusals are texts from rule
 * functions, where an empty text means nothing is wrong.
 */
#include "documents/OtherInwardSupplyNewForm.h"

#include <QApplication>
#include <QKeyEvent>

#include "documents/BillAdjustmentForm.h"
#include "documents/BillForm.h"
#include "documents/CashPartyForm.h"
#include "documents/LineColumns.h"
#include "documents/OtherInwardRules.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleBillTotals.h"
#include "documents/SalePartyRules.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "masters/FormRunner.h"
#include "platform/Messages.h"

namespace tarn {

TFormOtherInwardSupplyNew* FormOtherInwardSupplyNew = nullptr;

namespace {

// Shared by the warning on leaving the date box and the refusal in qMainBeforePost, so both tell
// the same text.
const char* const kInvalidBillDate = "Invalid Date";

// The list: the bills' head, then what this bill adds.
const TColumnDef kListTail[] = {
    {.field = "TotalAdjust", .caption = "Adjustment", .format = kMoney},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "Net", .caption = "Net", .format = kMoney},
    {.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "Address1", .caption = "Address", .width = TWidth::Name},
    {.field = "Address2", .caption = "Address 2", .width = TWidth::Name},
    {.field = "Address3", .caption = "Address 3", .width = TWidth::Name},
    {.field = "Address4", .caption = "Address 4", .width = TWidth::Name},
    {.field = "CityName", .caption = "City"},
    {.field = "PinCode", .caption = "Pin Code"},
};
const std::vector<TColumnDef> kListColumns = JoinColumns({kBillListHead, kListTail});
// Pairs a list column with the name of the box that shows its sum.
const TColumnSum kListSums[] = {
    {"Amount", "EditListAmount"}, {"TotalAdjust", "EditListAdjust"}, {"Gross", "EditListGross"},
    {"CGST", "EditListCGST"},     {"SGST", "EditListSGST"},          {"IGST", "EditListIGST"},
    {"Net", "EditListNet"},
};
// The order matches the first fields of qDetail's SELECT. The constructor and NextLineCell use a
// field's Index() as the grid's column number, so a column added or moved here must be added or
// moved there too.
const TColumnDef kLineColumns[] = {
    {.field = "DebitID", .caption = "Debit Party Name", .width = TWidth::Description},
    {.field = "IsCltd", .caption = "Tax Collected by GTA ?", .width = TWidth::Short},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
    {.field = "TotalAdjust", .caption = "Total Adjustment", .format = kMoney},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
    {.field = "GSTRate", .caption = "GST Rate", .format = kTaxRate},
    {.field = "IGSTAmt", .caption = "IGST Amount", .format = kMoney},
    {.field = "CGSTAmt", .caption = "CGST Amount", .format = kMoney},
    {.field = "SGSTAmt", .caption = "SGST Amount", .format = kMoney},
    {.field = "CessAmt", .caption = "Cess Amount", .format = kMoney, .hidden = true},
    {.field = "Net", .caption = "Net Amount", .format = kMoney},
};
// These cells take the read-only delegate. The three tax amounts are left out on purpose: they are
// proposed by LineTax but may be typed over, and LineNet then follows them.
const char* const kComputedColumns[] = {"TotalAdjust", "Gross", "GSTRate", "Net"};

TValue Id(long long v) { return TValue{v}; }

}  // namespace

// The handlers of qMain and qDetail are set before FormCreate. The party lookup and the invoice
// types are filled after their queries are opened, as both are built from the rows read.
TFormOtherInwardSupplyNew::TFormOtherInwardSupplyNew(QWidget* owner, int mainID, bool openOnRecord)
    : TBillFormBase(owner), MainID(mainID), OpenOnRecord(openOnRecord) {
  setObjectName("FormOtherInwardSupplyNew");
  setWindowTitle("Other Inward Supply (Multi)");
  DefaultBillDate = SaleDefaultBillDate(QDate::currentDate(), FinYearEnd);
  // Parties, types and states are read from the data connection, the firm's own row and its
  // options from the main one, where FirmID is bound once for the life of the form.
  for (TQuery* q : {&qParty, &qParty2, &qInvType, &qState}) q->SetConnection(data_);
  for (TQuery* q : {&qFirm, &qInOut}) {
    q->SetConnection(&MainConnections().Conn);
    q->SetParam("FirmID", Id(CurrentFirmID));
  }
  qFirm.SetSQL("SELECT * FROM mst_Firm WHERE FirmID = :FirmID");
  qInOut.SetSQL("SELECT * FROM mst_Firm4 WHERE FirmID = :FirmID");
  SetSalePartySQL(qParty, OutstandingGroupIDs, CashGroupIDs);
  SetInwardAccountSQL(qParty2, true);
  qInvType.SetSQL("SELECT Code, Name FROM mst_InvType WHERE Type = 'O' AND Flag = 'P' ORDER BY Code");
  qState.SetSQL("SELECT mainID, StateName FROM mst_State ORDER BY StateName");
  // The LEFT JOIN keeps a bill in the list when its party row is not found. Dates are compared as
  // eight-digit text, so 2 April 2025 becomes 20250402, and both ends of the range are included.
  qMainList.SetSQL(
      "SELECT s.mainID, s.DrCr, s.InvTypeID, s.BillNo1, s.BillDate, p.PartyName, s.Amount, s.TotalAdjust, s.Gross,"
      " s.CGST, s.SGST, s.IGST, s.Net, p.GSTIN, p.Address1, p.Address2, p.Address3, p.Address4, p.CityName,"
      " p.PinCode FROM trn_OI s LEFT JOIN mst_Party p ON p.mainID = s.PartyID"
      " WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID"
      " AND strftime('%Y%m%d', s.BillDate) BETWEEN :FromDate AND :ToDate ORDER BY s.BillDate, s.BillNo, s.mainID");
  qMain.SetSQL("SELECT * FROM trn_OI WHERE mainID = :mainID");
  qMain.SetUpdateTable("trn_OI");
  // The percentages, additions and deductions are not grid columns but have to be selected:
  // LineFromAmount reads them and the adjustment dialog works on this same query. IsReg is here
  // for LineTax to write.
  qDetail.SetSQL(
      "SELECT DebitID, IsCltd, Amount, TotalAdjust, Gross, GSTRate, IGSTAmt, CGSTAmt, SGSTAmt, CessAmt, Net, mainID,"
      " ParentID, AddPer1, AddPer2, LessPer1, LessPer2, Add1, Add2, Less1, Less2, CessRt, IsReg"
      " FROM trn_OIDtl WHERE ParentID = :ParentID ORDER BY mainID");
  qDetail.SetUpdateTable("trn_OIDtl");

  AddBillListDates(this, cxGroupBox1, qMainList, "", EditFromDate, EditToDate, ActRefresh,
                                      [this] { RefreshListInYear(qMainList, EditFromDate, EditToDate); });
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");
  ActImport = AddFormAction(this, "Import from Old Module", "ActImport", [this] { ImportOldBills(); });
  btnImport = AddActionButton(ActImport, cxGroupBox1, "btnImport");

  TBillHeaderShape shape;
  shape.partyCaption = "Party Name";
  shape.invTypeCaption = "Invoice Type";
  shape.book = false;  // the supplier's own number, typed
  LayOutBillHeader(shape, {}, "     Press Insert for Add/Edit/Delete");
  TBillEndShape end;
  end.stock = false;
  end.vatAddLess = false;
  LayOutBillTotals(BillLineSums(false, false), end);

  // The plain defaults come first and the last selection then overrides them. An empty stored
  // value changes nothing, so without one the bill stays "Debit" with no type chosen.
  qMain.OnNewRecord = [this](TDataSet& ds) {
    ds["FirmID"].SetAsInteger(CurrentFirmID);
    ds["FinYearID"].SetAsInteger(CurrentFinYearID);
    ds["BillDate"].SetAsDate(DefaultBillDate);
    ds["DrCr"].SetAsString("Debit");
    ds["cStateID"].SetAsString(FirmStateID);
    ds["IsLock"].SetAsInteger(0);
    // The bill's last type stands under one key whatever the tax mode: its types are the same in every mode.
    const TLastSelection last = ReadLastSelection(LastIniPath, "OI_Issue", "GST");
    if (!last.drCr.empty()) ds["DrCr"].SetAsString(last.drCr);
    if (!last.invTypeID.empty()) ds["InvTypeID"].SetAsString(last.invTypeID);
  };
  // Labels, required flags and change handlers belong to the fields, so they are set whenever the
  // query has been opened.
  qMain.AfterOpen = [this](TDataSet& ds) {
    ds["InvTypeID"].SetDisplayLabel("Tax Category");
    ds["PartyID"].SetDisplayLabel("Party");
    for (const char* f : {"InvTypeID", "PartyID"}) ds[f].SetRequired(true);
    BindHeaderChanges();
  };
  // Audit, TDS journal, lock, adjusted amount and the way the form was opened are all weighed by
  // one rule, before the bill enters the edit state.
  qMain.BeforeEdit = [this](TDataSet& ds) {
    StopOn(InwardEditRefusal({.isAudit = ds["IsAudit"].AsInteger(), .tdsJVID = ds["TDSJVID"].AsInteger(),
                              .isLock = ds["IsLock"].AsInteger(), .formMainID = MainID,
                              .openOnRecord = OpenOnRecord, .adjAmt = ds["AdjAmt"].AsFloat()}));
  };
  qDetail.AfterOpen = [this](TDataSet&) { BindLineChain(); };
  // GTAAccountID can be compared safely with the line's account only when the account is above 0:
  // with both at 0, a line without an account would pass for a GTA line. The registration type and
  // the name are the supplier's, for the rule and its message.
  qDetail.BeforePost = [this](TDataSet& line) {
    const long long debit = line["DebitID"].AsInteger();
    std::string name;
    const std::string regType = SupplierRegType(&name);
    StopOn(InwardLineRefusal(debit > 0 && debit == GTAAccountID, regType, name));
  };
  // Posting and deleting share one handler because the totals and the lock on the invoice type
  // both depend on which lines exist.
  for (auto* event : {&qDetail.AfterPost, &qDetail.AfterDelete})
    *event = [this](TDataSet&) {
      CalcTotals();
      LockInvTypeByLines(cmbInvType, qMain, qDetail, false);  // its types are chosen in every mode
    };

  FormCreate();
  for (TQuery* q : {&qFirm, &qInOut, &qParty, &qParty2, &qInvType, &qState}) q->Open();
  cmbParty->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
  // Fills the type box for the first time; while no bill is open the choices are those of a
  // supplier outside composition.
  FilterInvTypes();
  ActExport = AddFormAction(this, "&Export", "ActExport",
                            [this] { ExportBillList("Other_Inward_Supply_Multi", _GridList, cxGridList); });
  btnExport = AddActionButton(ActExport, cxGroupBox1, "btnExport");
  InsertListButtons(cxGroupBox1, btnClose, {btnImport, btnExport});
  // Save & Print saves and asks to print; the firm's logo is checked, and as
  // this bill has no print layout nothing more follows (RunPrintingDialog).
  outputs_.table = "trn_OI";
  outputs_.firm = &qFirm;
  ActSaveNPrint = AddFormAction(this, "Save && &Print", "ActSaveNPrint", [this] {
    const long long bill = SavedOrListBill();
    AskToPrintSavedBill(bill, [&] { PrintBillOf(bill, false, false); }, false);
  });
  btnSaveNPrint = AddActionButton(ActSaveNPrint, cxGroupBox4, "btnSaveNPrint");
  InsertSaveButtons(cxGroupBox4, btnSave, {btnSaveNPrint}, nullptr);
  UpdateSaveActions();

  accountDelegate_ = new TSaleItemDelegate(qParty2, this, kAccountRateLookupColumns);
  // One instance serves all computed columns, and NextLineCell compares against this pointer to
  // know which cells to pass over. A second read-only delegate would not be recognised there.
  readOnlyDelegate_ = new TReadOnlyDelegate(this);
  setTabOrder(EditBillDate, cxGrid1);
  // The condition limits the warning to a bill being added or changed; one that is merely browsed
  // can be left whatever its date.
  WarnDateOutsideYear(this, EditBillDate, kInvalidBillDate,
                      [this] { return qMain.Active() && qMain.State() != TDataSetState::dsBrowse; });
  SetUpGrid(cxGrid1, kLineColumns);
  cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail["DebitID"].Index()), accountDelegate_);
  for (const char* f : kComputedColumns)
    cxGrid1->setItemDelegateForColumn(static_cast<int>(qDetail[f].Index()), readOnlyDelegate_);
  SetUpBillList(*this, kListColumns, kListSums);
  // A reset of the lines' model can mean another bill, so the tax columns are chosen again from
  // the type of the bill now held.
  connect(DetailModel(), &QAbstractItemModel::modelReset, this, [this] { ShowTaxColumns(); });
  // A leaving refused keeps the focus where it was, which Qt tells as a move
  // from the control to itself: no control is left or entered.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* o, QWidget* n) {
    if (o != n) FocusChanged(o, n);
  });
  // A new document starts in its header: the page shown giving the focus back to the lines is no entering.
  LinesWaitForHeader(this, cxGrid1, qMain, [this] { return entering_ ? TLinesWait{} : LinesWait(); });
  ShowTaxColumns();
  StandOnOpenedBill(qMainList, MainID, ActBack, btnBack);
}

TFormOtherInwardSupplyNew::~TFormOtherInwardSupplyNew() { ReleaseLineGrid(this, cxGrid1, DetailModel()); }

// ---- Header --------------------------------------------------------------------

void TFormOtherInwardSupplyNew::BindHeaderChanges() {
  qMain["PartyID"].OnChange = [this](TField&) { PartyChanged(); };
  // Changing this field may change the party as well: going from "Cash" to "Debit" empties it. The
  // balance is therefore shown after the party has followed.
  qMain["DrCr"].OnChange = [this](TField&) {
    FollowDrCrParty(qMain);
    ShowBalance();
  };
  // Taxes already on the lines are not worked out again here. What keeps the type from changing
  // under posted lines is LockInvTypeByLines, called after a line is posted or deleted.
  qMain["InvTypeID"].OnChange = [this](TField&) {
    ShowTaxColumns();
    if (const std::string m = StateRefusal(); !m.empty()) ShowMessage(m);  // warns; the save refuses it
  };
}

void TFormOtherInwardSupplyNew::PartyChanged() {
  ShowBillPartyDetails(qMain, qParty, lblGSTIN, lblRegType, lblCity, lblState);
  const int partyID = static_cast<int>(qMain["PartyID"].AsInteger());
  const std::string refusal = SupplierMasterRefusal(partyID);
  // An emptied party reads as 0 and ends here too, with its balance cleared and no message.
  if (partyID == 0 || !refusal.empty()) {
    // The supplier stays on the bill; neither its balance nor what follows from it is taken.
    lblBalance->clear();
    if (!refusal.empty()) ShowMessage(refusal);
    return;
  }
  if (const std::string m = StateRefusal(); !m.empty()) ShowMessage(m);
  if (!HideAccountBalance) {
    // Both start from the ledger. RunningBalance then follows the bill's net in CalcTotals, while
    // LoadedBalance stays as the figure qMainAfterCancel goes back to.
    LoadedBalance = RunningBalance = AccountBalance(partyID);
    ShowBalance();
  }
  FilterInvTypes();
}

void TFormOtherInwardSupplyNew::FilterInvTypes() {
  // The order of the tests matters: Locate puts qParty on this supplier's row, and RegTypeID is
  // read only if that succeeded. Otherwise it would come from whichever row the query last stood
  // on.
  const bool composition = qMain.Active() && !qMain.IsEmpty() &&
                           qParty.Locate("mainID", {qMain["PartyID"].Value()}) &&
                           qParty["RegTypeID"].AsString() == "RC";
  cmbInvType->SetChoices(InwardInvTypeChoices(qInvType, composition));
  ClearUnfitInvType(qMain, composition);
}

// "GST" shows CGST and SGST, "IGST" shows IGST alone, and a missing or different type hides all
// three. NextLineCell skips hidden columns, so this also decides where the keys stop.
void TFormOtherInwardSupplyNew::ShowTaxColumns() {
  const std::string type = qMain.Active() && !qMain.IsEmpty() ? qMain["InvTypeID"].AsString() : "";
  ShowGridColumn(cxGrid1, "CGSTAmt", type == "GST");
  ShowGridColumn(cxGrid1, "SGSTAmt", type == "GST");
  ShowGridColumn(cxGrid1, "IGSTAmt", type == "IGST");
}

void TFormOtherInwardSupplyNew::ShowBalance() { ShowBillBalance(header_, qMain, RunningBalance); }

std::string TFormOtherInwardSupplyNew::SupplierMasterRefusal(int partyID) {
  // An empty answer means no objection. Cash accounts pass because their supplier's details stand
  // on the bill itself, not in the party master.
  if (partyID <= 0 || IsCashAccount(partyID) || !qParty.Locate("mainID", {Id(partyID)})) return {};
  // A supplier's state and registration type are asked for in every tax mode: the bill's tax follows them.
  TSalePartyCase c;
  c.stateID = qParty["StateID"].AsString();
  c.country = qParty["Country"].AsString();
  c.regTypeID = qParty["RegTypeID"].AsString();
  c.taxMode = "GST";
  return SalePartyMasterRefusal(c);
}

// For a cash account the type and name come from the bill's own cRegTypeID and cParty, otherwise
// from the party master. A party not found gives an empty type and leaves the name untouched.
std::string TFormOtherInwardSupplyNew::SupplierRegType(std::string* name) {
  const int partyID = static_cast<int>(qMain["PartyID"].AsInteger());
  if (IsCashAccount(partyID)) {
    if (name) *name = qMain["cParty"].AsString();
    return qMain["cRegTypeID"].AsString();
  }
  if (!qParty.Locate("mainID", {Id(partyID)})) return {};
  if (name) *name = qParty["PartyName"].AsString();
  return qParty["RegTypeID"].AsString();
}

// Compares the invoice type with the supplier's state and the firm's. A cash supplier's state is
// the one typed on the bill, with no tax type of its own. The same text is a mere warning when the
// party or type changes and a refusal in qMainBeforePost.
std::string TFormOtherInwardSupplyNew::StateRefusal() {
  if (!qMain.Active() || qMain.IsEmpty()) return {};
  const int partyID = static_cast<int>(qMain["PartyID"].AsInteger());
  if (IsCashAccount(partyID))
    return InwardStateRefusal(qMain["InvTypeID"].AsString(), qMain["cStateID"].AsString(), false, FirmStateID);
  if (!qParty.Locate("mainID", {Id(partyID)})) return {};
  return InwardStateRefusal(qMain["InvTypeID"].AsString(), qParty["StateID"].AsString(),
                            qParty["TaxType"].AsString() == "IGST", FirmStateID);
}

// ---- Lines ---------------------------------------------------------------------

void TFormOtherInwardSupplyNew::BindLineChain() {
  // The account decides the rate and whether tax is due, but not the gross, so this enters the
  // chain at LineTax instead of LineFromAmount.
  qDetail["DebitID"].OnChange = [this](TField&) {
    if (lineBusy_) return;
    const long long debit = qDetail["DebitID"].AsInteger();
    // lineBusy_ is not set here, so this write sets off the IsCltd handler and a LineTax at the
    // old rate. The figures that stay come from the LineTax below, after the new rate is in place.
    if (debit != GTAAccountID && qDetail["IsCltd"].AsString() == "Yes") qDetail["IsCltd"].SetAsString("No");
    // The rate is the one in force for the account on the bill's date; a line without an account
    // gets 0.
    qDetail["GSTRate"].SetAsFloat(debit > 0 ? PartyGSTRateOn(static_cast<int>(debit), qMain["BillDate"].AsDate()) : 0);
    LineTax();
  };
  for (const char* f : {"Amount", "AddPer1", "AddPer2", "LessPer1", "LessPer2"})
    qDetail[f].OnChange = [this](TField&) { LineFromAmount(true); };
  // A typed addition or deduction stands, whatever its percentage says.
  for (const char* f : {"Add1", "Add2", "Less1", "Less2"}) qDetail[f].OnChange = [this](TField&) { LineFromAmount(false); };
  qDetail["IsCltd"].OnChange = [this](TField& cltd) {
    if (lineBusy_) return;
    // Only the GTA account's line says whether the transporter collected the tax.
    if (cltd.AsString() != "No" && qDetail["DebitID"].AsInteger() != GTAAccountID) {
      lineBusy_ = true;
      cltd.SetAsString("No");
      lineBusy_ = false;
    }
    LineTax();
  };
  // A typed tax amount stands and only the net follows it: with a gross of 1000, CGST 91 and SGST
  // 90 give 1181. The next LineTax, as after a new amount, writes the computed taxes over it.
  for (const char* f : {"CGSTAmt", "SGSTAmt", "IGSTAmt"}) qDetail[f].OnChange = [this](TField&) { LineNet(); };
}

// Reads the line into a plain struct, computes there and writes the results back. With 10 in
// AddPer1, an amount of 1000 gives Add1 100 and a gross of 1100. Typing 50 into Add1 gives 1050,
// and changing the amount to 2000 applies the percentage again: 200 and 2200.
void TFormOtherInwardSupplyNew::LineFromAmount(bool fromPercentages) {
  if (lineBusy_) return;
  TInwardLine l;
  l.amount = qDetail["Amount"].AsFloat();
  const char* addPer[] = {"AddPer1", "AddPer2"};
  const char* lessPer[] = {"LessPer1", "LessPer2"};
  const char* add[] = {"Add1", "Add2"};
  const char* less[] = {"Less1", "Less2"};
  for (int i = 0; i < 2; ++i) {
    l.addPer[i] = qDetail[addPer[i]].AsFloat();
    l.lessPer[i] = qDetail[lessPer[i]].AsFloat();
    l.add[i] = qDetail[add[i]].AsFloat();
    l.less[i] = qDetail[less[i]].AsFloat();
  }
  ComputeInwardLine(l, fromPercentages);
  // Writing Add1 to Less2 would otherwise call this method again while the line is half written,
  // computing from a mix of old and new figures.
  lineBusy_ = true;
  for (int i = 0; i < 2; ++i) {
    // An amount is written back only where a percentage stands beside it, so one typed without a
    // percentage is left as it is.
    if (l.addPer[i] > 0) qDetail[add[i]].SetAsFloat(l.add[i]);
    if (l.lessPer[i] > 0) qDetail[less[i]].SetAsFloat(l.less[i]);
  }
  qDetail["TotalAdjust"].SetAsFloat(l.totalAdjust);
  qDetail["Gross"].SetAsFloat(l.gross);
  lineBusy_ = false;
  // Has to come after the flag is cleared, since LineTax returns at once while it is set.
  LineTax();
}

// Asks first whether the line bears tax, then splits it by invoice type. A gross of 1000 at 18 on
// a "GST" bill gives 90 and 90. A transporter's GTA line of 2000 at 5 gives nothing while IsCltd
// is "No", and 50 and 50 once it is "Yes".
void TFormOtherInwardSupplyNew::LineTax() {
  if (lineBusy_) return;
  const long long debit = qDetail["DebitID"].AsInteger();
  TInwardTaxCase who;
  who.isCltd = qDetail["IsCltd"].AsString();
  who.gtaAccount = debit > 0 && debit == GTAAccountID;
  who.gtaOnlyCollected = true;
  who.supplierRegType = SupplierRegType();
  const bool eligible = InwardTaxEligible(who);
  const TInwardTax t = InwardTaxOf(qDetail["Gross"].AsFloat(), qDetail["GSTRate"].AsFloat(),
                                   qMain["InvTypeID"].AsString(), eligible, RowText(qInOut, "I_IsRound"));
  lineBusy_ = true;
  // Keeps the answer with the line, so a stored line tells whether it was taxed and not just that
  // its amounts are 0.
  qDetail["IsReg"].SetAsString(eligible ? "Yes" : "No");
  qDetail["CGSTAmt"].SetAsFloat(t.cgst);
  qDetail["SGSTAmt"].SetAsFloat(t.sgst);
  qDetail["IGSTAmt"].SetAsFloat(t.igst);
  // The three tax writes above were kept from calling LineNet one by one; it now runs once with
  // all of them in place.
  lineBusy_ = false;
  LineNet();
}

void TFormOtherInwardSupplyNew::LineNet() {
  if (lineBusy_) return;
  // Summed unrounded and rounded once at the end. Cess takes no part in the net. No flag is needed
  // for this write, as BindLineChain gives Net no handler.
  qDetail["Net"].SetAsFloat(R2(static_cast<long double>(qDetail["Gross"].AsFloat()) + qDetail["CGSTAmt"].AsFloat() +
                               qDetail["SGSTAmt"].AsFloat() + qDetail["IGSTAmt"].AsFloat()));
}

void TFormOtherInwardSupplyNew::CalcTotals() {
  // The calculating_ flag guards against a nested run, and previousNet is the bill's net before
  // this one. Lines of 1180 and 525 give a net of 1705, and a supplier who stood at 0 is then
  // shown at 1705.00 Cr.
  CalcTotalsOnce(calculating_, qMain, qDetail, [this](double previousNet) {
    TBillTotalsOptions o;
    o.IsRound = RowYes(qFirm, "IsRound") ? "Yes" : "No";
    // Falls back to rounding type 1 when the firm's row is not there to read.
    o.RoundType = qFirm.Active() && !qFirm.IsEmpty() ? static_cast<int>(qFirm["RoundType"].AsInteger()) : 1;
    TBillTotals totals = tarn::CalcBillTotals(qDetail, o);
    totals.Cess = 0;
    WriteBillTotals(qMain, totals);
    // Moves the balance by the change from the old net to the new one, so a recalculation does not
    // count the bill again.
    RunningBalance = FollowRunningBalance(RunningBalance, TStockWay::In, previousNet, totals.Net);
    ShowBalance();
  });
}

void TFormOtherInwardSupplyNew::qDetailNewRecord() {
  T_FormCustomDetailNew::qDetailNewRecord();
  // Gives the GTA question a ready answer: Return on that cell keeps "No".
  qDetail["IsCltd"].SetAsString("No");
}

void TFormOtherInwardSupplyNew::NextLineCell() {
  // The GTA choice is asked only on a line of the GTA account.
  const int gta = static_cast<int>(qDetail["IsCltd"].Index());
  // Without the check above 0, an unset GTA account would match a line that has no account yet.
  const bool gtaLine = qDetail.Active() && !qDetail.IsEmpty() && GTAAccountID > 0 &&
                       qDetail["DebitID"].AsInteger() == GTAAccountID;
  NextGridCell(cxGrid1, qDetail, [this, gta, gtaLine](int column) {
    if (column == gta) return gtaLine;
    // Passes over hidden and computed cells. On a "GST" bill with an ordinary account the keys go
    // from the account to the amount, CGST, SGST and on to the next line.
    return !cxGrid1->isColumnHidden(column) && cxGrid1->itemDelegateForColumn(column) != readOnlyDelegate_;
  });
}

void TFormOtherInwardSupplyNew::LineCellLeft(const std::string& field) {
  if (field != "Amount" || !qDetail.Active()) return;
  bool adjust = false;
  // The dialog opens if the firm uses any of the four adjustments. It also opens if the line
  // already carries one, so that such an amount can still be reached when the firm's options are
  // off.
  for (const char* o : {"OI_IsAdd1", "OI_IsAdd2", "OI_IsLess1", "OI_IsLess2"}) adjust = adjust || RowYes(qInOut, o);
  for (const char* f : {"Add1", "Add2", "Less1", "Less2"}) adjust = adjust || qDetail[f].AsFloat() > 0;
  if (adjust) ShowBillDialog<TFormOIAdjustment>(this, qDetail, qInOut);
}

TLinesWait TFormOtherInwardSupplyNew::LinesWait() {
  // An empty result lets the lines be entered; this one names the message to tell and the box to
  // send the focus to.
  if (qMain["PartyID"].AsInteger() <= 0) return {kSelectPartyFirst, cmbParty};
  return {};
}

void TFormOtherInwardSupplyNew::FocusChanged(QWidget* old, QWidget* now) {
  // While entering_ is set the focus moves because the form itself is changing pages or entering
  // the lines, and none of that may open a dialog or post a line.
  if (!isVisible() || entering_) return;
  const bool inGrid = InGrid(cxGrid1, now), wasInGrid = InGrid(cxGrid1, old);
  ShowInsertHint(lblInsert, now, {cmbParty}, cxGrid1);
  // Leaving a cash account asks who the supplier was.
  if (old == cmbParty && now && !wasInGrid && isAncestorOf(now) && ProcessTabShowing() && qMain.Active() &&
      !qMain.IsEmpty() && qParty.Locate("mainID", {qMain["PartyID"].Value()}) &&
      IsCashGroup(static_cast<int>(qParty["PartyGroupID"].AsInteger())))
    ShowBillDialog<TFormCashPartyOI>(this, qMain, qState, *data_);
  if (inGrid && !wasInGrid) {
    // Receives entering_ itself, so focus moves made while the lines are being entered come back
    // to this method and are ignored.
    EnterBillLines(ProcessTabShowing(), entering_, qMain, qDetail, [this] { return LinesWait(); }, [] {});
  } else if (wasInGrid && now && !inGrid && isAncestorOf(now)) {
    // Posts the line being typed and drops an empty one. It is reached when the focus goes to
    // another control of this form; a dialog or another window taking the focus leaves the line as
    // it is.
    TakeTypedLine();
  }
}

// ---- Actions -------------------------------------------------------------------

void TFormOtherInwardSupplyNew::ActAddExecute() {
  // Cleared before the base adds the record, so that nothing of the last supplier's balance is
  // carried into the new bill.
  lblBalance->clear();
  RunningBalance = LoadedBalance = 0;
  cmbInvType->setEnabled(true);
  // The new bill starts in its header: the page shown may first give the
  // focus back to the lines it was left in.
  WhileEntering(entering_, [this] { T_FormCustomDetailNew::ActAddExecute(); });
  IsSaved = false;
  ShowTaxColumns();
  UpdateSaveActions();  // Add enables Save & Print, Edit disables it; nothing else changes it
}

void TFormOtherInwardSupplyNew::actEditExecute() {
  cmbInvType->setEnabled(false);  // a saved bill keeps its type
  T_FormCustomDetailNew::actEditExecute();
  UpdateSaveActions();
  // The rest fills the bill's page from the current bill, so it is left out when that page is not
  // showing.
  if (!ProcessTabShowing()) return;
  IsSaved = false;
  ShowTaxColumns();
  ShowBillPartyDetails(qMain, qParty, lblGSTIN, lblRegType, lblCity, lblState);
  const int partyID = static_cast<int>(qMain["PartyID"].AsInteger());
  if (!HideAccountBalance && partyID > 0) {
    // For a saved bill the ledger already includes its net. At a balance of -1705 with a net of
    // 1705, raising the net to 2885 should lead to -2885, which is why CalcTotals goes by the
    // difference from the previous net.
    LoadedBalance = RunningBalance = AccountBalance(partyID);
    ShowBalance();
  }
}

void TFormOtherInwardSupplyNew::actSaveExecute() {
  // "OI_Issue" and "GST" have to stay the same as in qMain.OnNewRecord, which reads the last type
  // back under them.
  SaveBillAndClose(qMain, DefaultBillDate, "OI_Issue", "GST", false, postTried_, savePosted_,
                   [this] { T_FormCustomDetailNew::actSaveExecute(); }, MainID, ActClose);
}

// Checks run from the date and the lines to the state, the tax mode and the number, and the base's
// own work comes last, after nothing has been refused.
void TFormOtherInwardSupplyNew::qMainBeforePost() {
  const QDate date = qMain["BillDate"].AsDate();
  CheckBillDateAndLines(SaleYearDateRefusal(date, FinYearStart, FinYearEnd, kInvalidBillDate), EditBillDate, qDetail);
  const std::string state = StateRefusal();
  StopOn(state);
  if (TaxMode == "GST") StopOn(SaleTaxModeDateRefusal(date, TaxMode, false));
  // A number is taken per supplier, firm and year. The bill's own mainID goes along so that a
  // changed bill does not clash with itself; a new bill has none and passes 0.
  if (InwardBillNoTaken(*data_, qMain["BillNo1"].AsString(), CurrentFirmID, CurrentFinYearID,
                        qMain["PartyID"].AsInteger(), qMain["mainID"].IsNull() ? 0 : qMain["mainID"].AsInteger()))
    StopOn(kDuplicateBillNo);
  T_FormCustomDetailNew::qMainBeforePost();
}

void TFormOtherInwardSupplyNew::qMainAfterCancel() {
  T_FormCustomDetailNew::qMainAfterCancel();
  // Takes back what the abandoned lines had added to the balance shown.
  RunningBalance = LoadedBalance;
  ShowBalance();
}

void TFormOtherInwardSupplyNew::AskBeforeDelete() {
  // Comes before the base's question, so a bill that may not be deleted is refused without asking
  // for confirmation.
  StopOn(InwardDeleteRefusal({.isAudit = qMain["IsAudit"].AsInteger(), .isLock = qMain["IsLock"].AsInteger(),
                              .adjAmt = qMain["AdjAmt"].AsFloat()}));
  T_FormCustomDetailNew::AskBeforeDelete();  // "Sure To Delete"
}

void TFormOtherInwardSupplyNew::qMainBeforeDelete() {
  T_FormCustomDetailNew::qMainBeforeDelete();
  // The journal's number is read while the bill's record is still current.
  DeleteTDSJournal(*data_, qMain["TDSJVID"].AsInteger());  // inside the delete's transaction
}

void TFormOtherInwardSupplyNew::ImportOldBills() {
  if (MessageDlg(kSureToImportBills, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  try {
    // Takes the bills of the current firm and year. A second run finds none left to move and still
    // ends with the success message.
    MoveSingleLineBills(*data_, CurrentFirmID, CurrentFinYearID);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);  // moved whole or not at all
    return;
  }
  // The new bills were written past this query, so the list has to be read again to show them.
  qMainList.Requery();
  qMainList.First();
  IsSaved = true;
  ShowMessage(kSuccessfullyImport);
}

void TFormOtherInwardSupplyNew::_ActInsertExecute() {
  if (ProcessTabShowing()) {
    RunFormOnMain("TFormPartyMaster");
    // A party added in the master form may be a supplier or an expense account, so both queries
    // are read again. The supplier box is then given fresh rows, because its lookup was built from
    // the earlier ones.
    qParty.Requery();
    qParty2.Requery();
    cmbParty->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
  }
  T_FormCustomDetailNew::_ActInsertExecute();
}

bool TFormOtherInwardSupplyNew::FormKeyDown(QKeyEvent* key) {
  // The keys common to bills come first; a key taken there does not reach the base.
  if (BillFormKey(key, this, MainID, ProcessTabShowing(), EditFromDate)) return true;
  return T_FormCustomDetailNew::FormKeyDown(key);
}

void RegisterOtherInwardSupplyNewFormRunner() {
  RegisterModalFormRunner<TFormOtherInwardSupplyNew>(
      "TFormOtherInwardSupplyNew", FormOtherInwardSupplyNew, [](QWidget* owner, const TLaunchArgs& args) {
        // RecordID becomes MainID, and OpenOnRecord decides whether that bill may be changed.
        return std::make_unique<TFormOtherInwardSupplyNew>(owner, args.RecordID, args.OpenOnRecord);
      });
}

}  // namespace tarn
