/*
 * Runs the screen on which a bill with a single expense is listed, entered, changed and deleted in
 * trn_OIS. A change of supplier, account, date, type or value reaches ComputeTax through the
 * handlers of BindChanges, and it writes the tax, IsReg and Net and moves the two running
 * balances. The flag computing_ keeps those writes from setting off another calculation. Before a
 * post the fields are gathered into a case for InwardBillRefusal, while edits and deletes ask
 * their own guards first. LoadedCredit and LoadedDebit keep the balances as read, so that a cancel
 * can bring them back.
 */
#include "documents/OtherInwardSupplyForm.h"

#include <QKeyEvent>

#include "documents/BillScreens.h"
#include "documents/OtherInwardRules.h"
#include "documents/SaleBillRules.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "masters/FormRunner.h"
#include "platform/Messages.h"

namespace tarn {

TFormOtherInwardSupply* FormOtherInwardSupply = nullptr;

namespace {

// Each field must be a column, or an alias, of the query given to qMainList in the constructor.
// CreditParty and DebitParty are such aliases for the names of the two accounts.
const TColumnDef kListColumns[] = {
    {.field = "IsLock", .caption = "Lock", .format = kWhole},
    {.field = "InvTypeID", .caption = "Inv.Type"},
    {.field = "CategoryID", .caption = "Category"},
    {.field = "CreditParty", .caption = "Credit Party", .width = TWidth::Description},
    {.field = "DebitParty", .caption = "Debit Party", .width = TWidth::Name},
    {.field = "BillNo", .caption = "Bill No."},
    {.field = "BillDate", .caption = "Bill Date", .format = kDate},
    {.field = "Description", .caption = "Description", .width = TWidth::Name},
    {.field = "GSTRate", .caption = "GST Rate", .format = kTaxRate},
    {.field = "Gross", .caption = "Taxable Value", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
    {.field = "Net", .caption = "Net", .format = kMoney},
};
// Pairs a list column with the box for its total. The GST rate has none, as a sum of rates would
// mean nothing.
const TColumnSum kListSums[] = {
    {"Gross", "EditTotGross"}, {"CGST", "EditTotCGST"}, {"SGST", "EditTotSGST"},
    {"IGST", "EditTotIGST"},   {"Cess", "EditTotCess"}, {"Net", "EditTotNet"},
};

// Supplier and its particulars, the bill's type and number, the expense
// account, then the value and its tax.
const THeaderField kHeader[] = {
    {.name = "cmbCredit", .caption = "Credit To", .field = "CreditID", .box = TBox::Combo, .width = TWidth::Name,
     .span = 2},
    {.name = "lblCreditBalance", .caption = "Balance", .box = TBox::Figure, .format = kBalance, .at = TAt::Beside},
    {.name = "lblGSTIN", .caption = "GSTIN", .box = TBox::Text, .width = TWidth::Gstin, .at = TAt::NewRow},
    {.name = "lblRegType", .caption = "Reg. Type", .box = TBox::Text, .width = TWidth::Choice},
    {.name = "lblCityState", .caption = "City/State", .box = TBox::Text, .width = TWidth::Name},
    {.name = "cmbExParty", .caption = "Cash Party", .field = "ExPartyID", .box = TBox::Combo, .width = TWidth::Name,
     .at = TAt::NewRow},
    {.name = "cmbInvType", .caption = "Invoice Type", .field = "InvTypeID", .box = TBox::Combo,
     .width = TWidth::Choice, .at = TAt::NewRow},
    {.name = "cmbCategory", .caption = "Category", .field = "CategoryID", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "EditBillNo", .caption = "Bill No.", .field = "BillNo", .width = TWidth::Number, .maxLength = 16},
    {.name = "EditBillDate", .caption = "Date", .field = "BillDate", .box = TBox::Date, .width = TWidth::Date},
    {.name = "cmbDebit", .caption = "Debit To", .field = "DebitID", .box = TBox::Combo, .width = TWidth::Name,
     .span = 2, .at = TAt::NewRow},
    {.name = "lblDebitBalance", .caption = "Balance", .box = TBox::Figure, .format = kBalance, .at = TAt::Beside},
    {.name = "cmbIsCltd", .caption = "Tax Collected by GTA ?", .field = "IsCltd", .box = TBox::Combo,
     .width = TWidth::Short, .at = TAt::NewRow},
    {.name = "EditDescription", .caption = "Goods/Service Description", .field = "Description",
     .width = TWidth::Line, .maxLength = 50, .span = 2, .at = TAt::NewRow},
    {.name = "EditGSTRate", .caption = "GST Rate", .field = "GSTRate", .width = TWidth::Rate, .format = kTaxRate,
     .readOnly = true, .at = TAt::NewRow},
    {.name = "EditGross", .caption = "Taxable Value", .field = "Gross", .width = TWidth::Amount, .format = kMoney},
    {.name = "EditIGST", .caption = "IGST", .field = "IGST", .width = TWidth::Amount, .format = kMoney,
     .at = TAt::NewRow},
    {.name = "EditSGST", .caption = "SGST", .field = "SGST", .width = TWidth::Amount, .format = kMoney},
    {.name = "EditCGST", .caption = "CGST", .field = "CGST", .width = TWidth::Amount, .format = kMoney},
    {.name = "EditNet", .caption = "Net Amount", .field = "Net", .width = TWidth::Amount, .format = kMoney,
     .readOnly = true, .at = TAt::NewRow},
};

TValue Text(const char* s) { return TValue{std::string(s)}; }
TValue Id(long long v) { return TValue{v}; }

}  // namespace

// The queries get their connection and SQL first, then the boxes and handlers are made, and only
// after FormCreate are the lookup queries opened. The SetLookup calls and FilterInvTypes need
// those rows, so they must stay below the opening.
TFormOtherInwardSupply::TFormOtherInwardSupply(QWidget* owner, int mainID, bool openOnRecord)
    : T_FormCustomMasterNew(owner), MainID(mainID), OpenOnRecord(openOnRecord) {
  setObjectName("FormOtherInwardSupply");
  setWindowTitle("Other Inward Supply");
  for (TQuery* q : {&qParty, &qParty1, &qExParty, &qInvType}) q->SetConnection(data_);
  // The firm's settings come from the main connection, unlike the lookups above, which use the
  // form's data_.
  qInOut.SetConnection(&MainConnections().Conn);
  qInOut.SetSQL("SELECT * FROM mst_Firm4 WHERE FirmID = :FirmID");
  qInOut.SetParam("FirmID", Id(CurrentFirmID));
  SetSalePartySQL(qParty, OutstandingGroupIDs, CashGroupIDs);
  SetInwardAccountSQL(qParty1, false);
  // The left joins keep a cash party that has no state or registration type on file. Such a party
  // can still be chosen and simply shows those columns empty.
  qExParty.SetSQL(
      "SELECT x.mainID, x.PartyName, x.StateID, x.RegTypeID, x.GSTIN, st.StateName, r.Name AS RegType"
      " FROM (mst_ExParty x LEFT JOIN mst_State st ON st.mainID = x.StateID)"
      " LEFT JOIN mst_RegType r ON r.Code = x.RegTypeID"
      " WHERE x.FirmID = :FirmID ORDER BY x.PartyName, x.mainID");
  qExParty.SetParam("FirmID", Id(CurrentFirmID));
  qInvType.SetSQL("SELECT Code, Name FROM mst_InvType WHERE Type = 'O' AND Flag = 'P' ORDER BY Code");
  // Dates are compared as text of the form 20240501, so FromDate and ToDate must be given in the
  // same form. The left joins keep a bill in the list even if one of its accounts isn't found.
  qMainList.SetSQL(
      "SELECT s.mainID, s.IsLock, s.InvTypeID, s.CategoryID, c.PartyName AS CreditParty, d.PartyName AS DebitParty,"
      " s.BillNo, s.BillDate, s.Description, s.GSTRate, s.Gross, s.CGST, s.SGST, s.IGST, s.Cess, s.Net"
      " FROM (trn_OIS s LEFT JOIN mst_Party c ON c.mainID = s.CreditID) LEFT JOIN mst_Party d ON d.mainID = s.DebitID"
      " WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID"
      " AND strftime('%Y%m%d', s.BillDate) BETWEEN :FromDate AND :ToDate ORDER BY s.BillDate, s.BillNo, s.mainID");
  // The list and the entry use separate queries: qMainList joins tables for display, while qMain
  // holds one plain row of trn_OIS that can be written back.
  qMain.SetSQL("SELECT * FROM trn_OIS WHERE mainID = :mainID");
  qMain.SetUpdateTable("trn_OIS");
  AddBillListDates(this, cxGroupBox1, qMainList, "", EditFromDate, EditToDate, ActRefresh,
                   [this] { RefreshListInYear(qMainList, EditFromDate, EditToDate); });
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");
  ActExport = AddFormAction(this, "&Export", "ActExport",
                            [this] { ExportBillList("Other_Inward_Supply", _GridList, cxGridList); });
  InsertListButtons(cxGroupBox1, btnClose, {AddActionButton(ActExport, cxGroupBox1, "btnExport")});

  header_ = LayOutFields(FieldsPanelAtTop(cxGroupBox3), qMain, kHeader, 3);
  // The boxes are fetched by the names in kHeader, so a renamed entry there must be renamed here
  // and in the SetShown and ShowFigure calls.
  cmbCredit = header_.Box<TBoundComboBox>("cmbCredit");
  cmbExParty = header_.Box<TBoundComboBox>("cmbExParty");
  cmbInvType = header_.Box<TBoundComboBox>("cmbInvType");
  cmbCategory = header_.Box<TBoundComboBox>("cmbCategory");
  cmbDebit = header_.Box<TBoundComboBox>("cmbDebit");
  cmbIsCltd = header_.Box<TBoundComboBox>("cmbIsCltd");
  EditBillNo = header_.Box<TDBEdit>("EditBillNo");
  EditBillDate = header_.Box<TDBDateEdit>("EditBillDate");
  // The warning is limited to a bill being entered or changed, so browsing doesn't raise it. The
  // date is tested again before the post.
  WarnDateOutsideYear(this, EditBillDate, kInvalidPurchaseDate,
                      [this] { return qMain.Active() && qMain.State() != TDataSetState::dsBrowse; });
  EditGross = header_.Box<TDBEdit>("EditGross");
  EditCGST = header_.Box<TDBEdit>("EditCGST");
  EditSGST = header_.Box<TDBEdit>("EditSGST");
  EditIGST = header_.Box<TDBEdit>("EditIGST");
  // The user sees the first text of each pair and the record stores the second, so "Services" is
  // saved as "S". SetTaxControls writes these same codes.
  cmbCategory->SetChoices({{"Goods", Text("G")}, {"Services", Text("S")}, {"Capital Goods", Text("C")}});
  cmbIsCltd->SetChoices({{"Yes", Text("Yes")}, {"No", Text("No")}});

  // A new bill starts as "GST" for goods, not collected by the GTA and unlocked. These values must
  // be among the choices of their boxes.
  qMain.OnNewRecord = [](TDataSet& ds) {
    ds["FirmID"].SetAsInteger(CurrentFirmID);
    ds["FinYearID"].SetAsInteger(CurrentFinYearID);
    ds["BillDate"].SetAsDate(SaleDefaultBillDate(QDate::currentDate(), FinYearEnd));
    ds["InvTypeID"].SetAsString("GST");
    ds["CategoryID"].SetAsString("G");
    ds["IsCltd"].SetAsString("No");
    ds["IsLock"].SetAsInteger(0);
  };
  // The handlers belong to the fields of the open dataset, so they are attached after each
  // opening. The four fields marked as required carry the caption the user knows as their label.
  qMain.AfterOpen = [this](TDataSet& ds) {
    for (auto [field, label] : {std::pair{"InvTypeID", "Inv.Type"}, std::pair{"CategoryID", "Category"},
                                std::pair{"CreditID", "Credit Party"}, std::pair{"DebitID", "Debit Party"}}) {
      ds[field].SetDisplayLabel(label);
      ds[field].SetRequired(true);
    }
    BindChanges();
  };
  // A bill of this form has no audit mark or adjustment to give, so only the TDS journal, the lock
  // and an opening for viewing can refuse the change.
  qMain.BeforeEdit = [this](TDataSet& ds) {
    StopOn(InwardEditRefusal({.tdsJVID = ds["TDSJVID"].AsInteger(), .isLock = ds["IsLock"].AsInteger(),
                              .formMainID = MainID, .openOnRecord = OpenOnRecord}));
  };
  // This only defines the filter. It takes effect when FilterCapitalAccounts switches it on for
  // type "IOC".
  qParty1.OnFilterRecord = [](TDataSet& row) { return row["PartyGroupID"].AsInteger() == 29; };
  FormCreate();
  for (TQuery* q : {&qInOut, &qParty, &qParty1, &qExParty, &qInvType}) q->Open();
  cmbCredit->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
  cmbDebit->SetLookup(LookupRowsOf(qParty1, kAccountRateLookupColumns, "mainID"));
  cmbExParty->SetLookup(LookupRowsOf(qExParty, kPartyLookupColumns, "mainID", true));
  // Called once here so that the type box has its choices before a supplier is picked. Without a
  // supplier the answer is the list without "BOS".
  FilterInvTypes();
  SetUpBillList(*this, kListColumns, kListSums);
  for (const char* b : {"lblCreditBalance", "lblDebitBalance"}) header_.SetShown(b, !HideAccountBalance);
  StandOnOpenedBill(qMainList, MainID, ActBack, btnBack);
}

// Connects each field with the work its change calls for. The supplier, the account and the type
// need more than a new tax and have handlers of their own.
void TFormOtherInwardSupply::BindChanges() {
  qMain["CreditID"].OnChange = [this](TField&) { CreditChanged(); };
  // The bill date shares the account's handler because the GST rate depends on both: the same
  // account may have another rate on another day.
  for (const char* f : {"DebitID", "BillDate"}) qMain[f].OnChange = [this](TField&) { DebitChanged(); };
  // The cash party is among these because a cash bill takes its registration type from that party,
  // which decides whether there is tax at all.
  for (const char* f : {"GSTRate", "Gross", "ExPartyID", "IsCltd"})
    qMain[f].OnChange = [this](TField&) { ComputeTax(); };
  qMain["InvTypeID"].OnChange = [this](TField&) { InvTypeChanged(); };
  // A typed tax moves only the bill's Net.
  for (const char* f : {"CGST", "SGST", "IGST"})
    qMain[f].OnChange = [this](TField&) {
      // While ComputeTax writes the three taxes one after another, a Net made here would mix new
      // and old figures. ComputeTax sets the Net itself at the end.
      if (computing_) return;
      qMain["Net"].SetAsFloat(qMain["Gross"].AsFloat() + qMain["CGST"].AsFloat() + qMain["SGST"].AsFloat() +
                              qMain["IGST"].AsFloat());
    };
}

// Gives the registration type that decides about the tax. On a cash account it is that of the cash
// party, otherwise that of the account. If neither is found the answer is empty, which
// InwardTaxEligible doesn't take for "RR". The search also moves qParty or qExParty to the row
// found.
std::string TFormOtherInwardSupply::SupplierRegType() {
  const int credit = static_cast<int>(qMain["CreditID"].AsInteger());
  if (IsCashAccount(credit))
    return qExParty.Locate("mainID", {qMain["ExPartyID"].Value()}) ? qExParty["RegTypeID"].AsString() : "";
  return qParty.Locate("mainID", {Id(credit)}) ? qParty["RegTypeID"].AsString() : "";
}

// Works out the tax from the fields and carries the change in Net into the balances. For a new
// bill of 1000 at 18 % from an "RR" supplier, CGST and SGST become 90 each and Net 1180; with a
// Net of 0 before, CreditBalance falls by 1180 and DebitBalance rises by 1180.
void TFormOtherInwardSupply::ComputeTax() {
  // Changes made by this method itself are ignored, and a record in browse state must not be
  // written to.
  if (computing_ || !qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  computing_ = true;
  // The two GTA flags stay false because the single-line bill also taxes a registered supplier on
  // the GTA account. IsCltd "Yes" still taxes any supplier.
  TInwardTaxCase who{.isCltd = qMain["IsCltd"].AsString(), .supplierRegType = SupplierRegType()};
  const bool eligible = InwardTaxEligible(who);
  // The answer is stored with the bill, and SetTaxControls reads it from there to open or close
  // the tax boxes.
  qMain["IsReg"].SetAsString(eligible ? "Yes" : "No");
  const TInwardTax t = InwardTaxOf(qMain["Gross"].AsFloat(), qMain["GSTRate"].AsFloat(),
                                   qMain["InvTypeID"].AsString(), eligible, RowText(qInOut, "I_IsRound"));
  // The old Net is read before it is overwritten, so the balances move by the difference only. A
  // second run with the same figures finds no difference and leaves them alone.
  const double before = qMain["Net"].AsFloat();
  qMain["CGST"].SetAsFloat(t.cgst);
  qMain["SGST"].SetAsFloat(t.sgst);
  qMain["IGST"].SetAsFloat(t.igst);
  const double net = qMain["Gross"].AsFloat() + t.cgst + t.sgst + t.igst;
  qMain["Net"].SetAsFloat(net);
  CreditBalance += before - net;  // the supplier is owed the bill, the expense account bears it
  DebitBalance += net - before;
  computing_ = false;
  ShowBalances();
}

void TFormOtherInwardSupply::ShowBalances() {
  if (HideAccountBalance) return;
  header_.ShowFigure("lblCreditBalance", CreditBalance);
  header_.ShowFigure("lblDebitBalance", DebitBalance);
}

// Brings the screen in line with a new supplier: the cash party's box, the particulars, the tax,
// the balance and the types on offer.
void TFormOtherInwardSupply::CreditChanged() {
  const int credit = static_cast<int>(qMain["CreditID"].AsInteger());
  header_.SetShown("cmbExParty", IsCashAccount(credit));
  auto* gstin = header_.Box<QLabel>("lblGSTIN");
  auto* regType = header_.Box<QLabel>("lblRegType");
  auto* city = header_.Box<QLabel>("lblCityState");
  // This label is never shown. It only receives the state from ShowBillPartyDetails, so that the
  // line below can join it to the city as "city / state" or show it alone when there is no city.
  QLabel state;
  ShowBillPartyDetails(qMain, qParty, gstin, regType, city, &state, "CreditID");
  if (!state.text().isEmpty()) city->setText(city->text().isEmpty() ? state.text() : city->text() + " / " + state.text());
  // The tax first, then the supplier's balance as its ledger has it: the old
  // supplier's running balance took the bill's change.
  ComputeTax();
  if (!HideAccountBalance && credit > 0) LoadedCredit = CreditBalance = AccountBalance(credit);
  // The type box is filled anew last, and a type the new supplier can't bill is cleared from the
  // record.
  FilterInvTypes();
  ShowBalances();
}

void TFormOtherInwardSupply::FilterInvTypes() {
  // A composition supplier bills only "BOS", every other supplier anything but.
  const bool composition = qParty.Active() && qMain.Active() && !qMain.IsEmpty() &&
                           qParty.Locate("mainID", {qMain["CreditID"].Value()}) &&
                           qParty["RegTypeID"].AsString() == "RC";
  cmbInvType->SetChoices(InwardInvTypeChoices(qInvType, composition));
  ClearUnfitInvType(qMain, composition);
}

// Takes over a new expense account or bill date: whether the GTA question applies, the rate of
// that day, the tax and the account's balance.
void TFormOtherInwardSupply::DebitChanged() {
  const int debit = static_cast<int>(qMain["DebitID"].AsInteger());
  // The test for an id above 0 keeps an empty account from matching a GTA account id of 0.
  const bool gta = debit > 0 && debit == GTAAccountID;
  // The question is hidden for other accounts, and a "Yes" left behind would go on taxing the bill
  // whatever the supplier is. It is therefore set back before the tax is worked out.
  if (!gta && qMain["IsCltd"].AsString() == "Yes") qMain["IsCltd"].SetAsString("No");
  header_.SetShown("cmbIsCltd", gta);
  // The rate is that of the bill's date, and without an account it is 0, which also brings the tax
  // to 0.
  qMain["GSTRate"].SetAsFloat(debit > 0 ? PartyGSTRateOn(debit, qMain["BillDate"].AsDate()) : 0);
  ComputeTax();
  // Read after the tax, as for the supplier.
  if (!HideAccountBalance && debit > 0) LoadedDebit = DebitBalance = AccountBalance(debit);
  ShowBalances();
}

void TFormOtherInwardSupply::InvTypeChanged() {
  // An import of capital goods is booked to the capital accounts (group 29) only.
  FilterCapitalAccounts();
  // The tax comes before the boxes, because ComputeTax writes the IsReg that SetTaxControls reads.
  ComputeTax();
  // The tax boxes open as the type (or the opened bill) allows; the accounts and the value leave them.
  SetTaxControls();
}

// The lookup is filled again after the filter is switched, since the box would otherwise go on
// offering the accounts of the earlier type.
void TFormOtherInwardSupply::FilterCapitalAccounts() {
  qParty1.SetFiltered(qMain["InvTypeID"].AsString() == "IOC");
  cmbDebit->SetLookup(LookupRowsOf(qParty1, kAccountRateLookupColumns, "mainID"));
}

// A tax box is open only if the type uses that tax and the supplier makes the bill taxable. A
// "GST" bill with IsReg "Yes" opens CGST and SGST and keeps IGST shut; with "No" all three are
// shut.
void TFormOtherInwardSupply::SetTaxControls() {
  const std::string type = qMain["InvTypeID"].AsString();
  const bool reg = qMain["IsReg"].AsString() == "Yes";
  EditIGST->setEnabled(type == "IGST" && reg);
  EditCGST->setEnabled(type == "GST" && reg);
  EditSGST->setEnabled(type == "GST" && reg);
  // The category follows the type on a new bill only. On a saved one actEditExecute has locked the
  // category box, and the line below would open it again.
  if (qMain.State() != TDataSetState::dsInsert) return;
  cmbCategory->setEnabled(type != "IOS" && type != "IOC");
  // These two types settle the category themselves, and its box is shut for them. For other types
  // the category stays as it was.
  if (type == "IOS") qMain["CategoryID"].SetAsString("S");
  if (type == "IOC") qMain["CategoryID"].SetAsString("C");
}

// Finds the state to test the type against. A cash bill uses the cash party's state and leaves
// igst false; any other uses the account's state and its TaxType. A party that isn't found gives
// an empty state.
std::string TFormOtherInwardSupply::StateRefusal() {
  const int credit = static_cast<int>(qMain["CreditID"].AsInteger());
  std::string state;
  bool igst = false;
  if (IsCashAccount(credit)) {
    if (qExParty.Locate("mainID", {qMain["ExPartyID"].Value()})) state = qExParty["StateID"].AsString();
  } else if (qParty.Locate("mainID", {Id(credit)})) {
    state = qParty["StateID"].AsString();
    igst = qParty["TaxType"].AsString() == "IGST";
  }
  return InwardStateRefusal(qMain["InvTypeID"].AsString(), state, igst, FirmStateID);
}

void TFormOtherInwardSupply::ActAddExecute() {
  // The balances of the bill shown before must not carry over, because ComputeTax only adds to
  // them.
  CreditBalance = DebitBalance = LoadedCredit = LoadedDebit = 0;
  // An earlier edit may have shut these two boxes, so they are opened again for a new bill.
  cmbInvType->setEnabled(true);
  cmbCategory->setEnabled(true);
  T_FormCustomMasterNew::ActAddExecute();
  IsSaved = false;
  // A new bill has no supplier or account yet. CreditChanged and DebitChanged show these boxes
  // once a choice calls for them.
  header_.SetShown("cmbExParty", false);
  header_.SetShown("cmbIsCltd", false);
  // Placed after the base call, since it needs the new record with its default type and the insert
  // state.
  SetTaxControls();
  ShowBalances();
}

void TFormOtherInwardSupply::actEditExecute() {
  cmbInvType->setEnabled(false);  // neither can change on a saved bill
  cmbCategory->setEnabled(false);
  T_FormCustomMasterNew::actEditExecute();
  // If the entry page isn't showing after the base call, there is no bill on screen to prepare.
  if (!ProcessTabShowing()) return;
  IsSaved = false;
  const int credit = static_cast<int>(qMain["CreditID"].AsInteger());
  const int debit = static_cast<int>(qMain["DebitID"].AsInteger());
  // The boxes and balances are set directly here instead of through the change handlers. Those
  // would work out the tax again and replace amounts that were typed and saved.
  header_.SetShown("cmbExParty", IsCashAccount(credit));
  header_.SetShown("cmbIsCltd", debit > 0 && debit == GTAAccountID);
  // Starting from the ledger's balances, ComputeTax adds only what changes. If the Gross of a bill
  // of 1000 at 18 % goes to 1100, Net goes from 1180 to 1298 and the balances move by 118.
  if (!HideAccountBalance) {
    LoadedCredit = CreditBalance = credit > 0 ? AccountBalance(credit) : 0;
    LoadedDebit = DebitBalance = debit > 0 ? AccountBalance(debit) : 0;
  }
  // The type box is shut during an edit, so its handler can't be relied on to limit the accounts
  // to those that fit the saved type.
  FilterCapitalAccounts();
  SetTaxControls();
  ShowBalances();
}

// Gathers the record into one case and lets InwardBillRefusal decide, so the order of the messages
// is kept in the rules and not here.
void TFormOtherInwardSupply::qMainBeforePost() {
  const int credit = static_cast<int>(qMain["CreditID"].AsInteger());
  const bool cash = IsCashAccount(credit);
  TInwardBillCase c{.billDate = qMain["BillDate"].AsDate(), .yearStart = FinYearStart, .yearEnd = FinYearEnd};
  c.cashSupplier = cash;
  c.exPartyID = qMain["ExPartyID"].AsInteger();
  // Without a cash party there is no state to test, and InwardBillRefusal names the missing party
  // before it looks at the state.
  if (!(cash && c.exPartyID == 0)) c.stateRefusal = StateRefusal();
  // Without a GTA account id above 0 no bill counts as one on the GTA account, not even a bill
  // whose DebitID is empty.
  c.gtaAccount = qMain["DebitID"].AsInteger() == GTAAccountID && GTAAccountID > 0;
  c.supplierRegType = SupplierRegType();
  // The row must be found before the name is read from it. If it isn't found, supplierName stays
  // empty.
  if (cash ? qExParty.Locate("mainID", {qMain["ExPartyID"].Value()}) : qParty.Locate("mainID", {Id(credit)}))
    c.supplierName = (cash ? qExParty : qParty)["PartyName"].AsString();
  c.invType = qMain["InvTypeID"].AsString();
  // The sum is taken from the record and not worked out again, so a tax typed by hand counts as
  // well.
  c.taxSum = qMain["CGST"].AsFloat() + qMain["SGST"].AsFloat() + qMain["IGST"].AsFloat();
  const std::string refusal = InwardBillRefusal(c);
  // The date's refusal goes with its box, so it is told apart here from the others, which StopOn
  // takes. The two texts are compared by content, as refusal is a std::string.
  if (refusal == kInvalidPurchaseDate) StopWithMessage(refusal, TMsgDlgType::mtCustom, EditBillDate);
  StopOn(refusal);
  T_FormCustomMasterNew::qMainBeforePost();
}

void TFormOtherInwardSupply::actSaveExecute() {
  // A save refused by a check keeps the bill on screen; declined or made, a bill opened alone closes.
  T_FormCustomMasterNew::actSaveExecute();
  if (!saveRefused_ && MainID > 0) close();
}

// The changes made during entry were never saved, so the balances go back to the values last read
// from the ledger.
void TFormOtherInwardSupply::qMainAfterCancel() {
  T_FormCustomMasterNew::qMainAfterCancel();
  CreditBalance = LoadedCredit;
  DebitBalance = LoadedDebit;
  ShowBalances();
}

void TFormOtherInwardSupply::AskBeforeDelete() {
  // Only the lock is handed over, as this bill has no audit mark or adjustment. The base's
  // question comes afterwards, so the user isn't asked about a bill that can't be deleted.
  StopOn(InwardDeleteRefusal({.isLock = qMain["IsLock"].AsInteger()}));
  T_FormCustomMasterNew::AskBeforeDelete();  // "Sure To Delete"
}

void TFormOtherInwardSupply::qMainBeforeDelete() {
  T_FormCustomMasterNew::qMainBeforeDelete();
  // This has to happen before the bill's row is gone, because the journal's id is read from it.
  DeleteTDSJournal(*data_, qMain["TDSJVID"].AsInteger());  // inside the delete's transaction
}

void TFormOtherInwardSupply::actDeleteExecute() {
  // The base class's delete is handed over as a function, so DeleteListBill can place its own
  // steps around it.
  DeleteListBill(qMain, qMainList, [this] { T_FormCustomMasterNew::actDeleteExecute(); }, [this] { SetActionStates(); });
}

// On the entry page the key opens the master that belongs to the box with the focus; the base
// class's own handling follows on either page.
void TFormOtherInwardSupply::_ActInsertExecute() {
  if (ProcessTabShowing()) {
    OpenLookupMaster(focusWidget(), {{{cmbCredit, cmbDebit}, "TFormPartyMaster", &qParty},
                                     {{cmbExParty}, "TFormExPartyMaster", &qExParty}});
    // The entry above names qParty for both account boxes, so the expense accounts in qParty1 are
    // read again here. The three lookups are then filled anew, or an account just added would be
    // missing from its box.
    qParty1.Requery();
    cmbCredit->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
    cmbDebit->SetLookup(LookupRowsOf(qParty1, kAccountRateLookupColumns, "mainID"));
    cmbExParty->SetLookup(LookupRowsOf(qExParty, kPartyLookupColumns, "mainID", true));
  }
  T_FormCustomMasterNew::_ActInsertExecute();
}

bool TFormOtherInwardSupply::FormKeyDown(QKeyEvent* key) {
  // The keys common to the bill forms are tried first, and true ends the handling. The base class
  // sees only the keys left over.
  if (BillFormKey(key, this, MainID, ProcessTabShowing(), EditFromDate)) return true;
  return T_FormCustomMasterNew::FormKeyDown(key);
}

// Makes the form available under its class name. The launch arguments become MainID and
// OpenOnRecord, so a RecordID above 0 opens the form for that one bill, and it closes again after
// the save.
void RegisterOtherInwardSupplyFormRunner() {
  RegisterModalFormRunner<TFormOtherInwardSupply>(
      "TFormOtherInwardSupply", FormOtherInwardSupply, [](QWidget* owner, const TLaunchArgs& args) {
        return std::make_unique<TFormOtherInwardSupply>(owner, args.RecordID, args.OpenOnRecord);
      });
}

}  // namespace tarn
