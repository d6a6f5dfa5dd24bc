/*
 * Runs the entry screen for an outward supply bill of a single line: a customer is debited, an
 * income account credited, and the tax worked out from one taxable value. The constructor builds
 * the boxes, hooks the dataset's events and opens the lookups. From then on the form is driven by
 * field changes: an edit to a field of qMain runs a handler, which writes dependent fields and
 * ends in CalcTax and ShowBalances. The rules for dates, numbers, tax and refusals come from free
 * functions, while this class gathers their inputs and acts on the answers. Composition, Balances
 * and MainID are the state shared between the handlers.
 */
#include "documents/OtherOutwardSupplyForm.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include <memory>

#include "documents/BillFormParts.h"
#include "documents/BillScreens.h"
#include "documents/DocumentServices.h"
#include "documents/SaleBillRules.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionDatabase.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "masters/FormRunner.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

// Handed to the form runner at the bottom of the file together with the form's registered name.
TFormOtherOutwardSupply* FormOtherOutwardSupply = nullptr;

namespace {

// Turns a number of any integer width into the 64-bit TValue used for query parameters and Locate
// keys, so int ids need no cast at the call.
TValue Id(long long id) { return TValue{id}; }

// The customer and what it is, the bill's kind and number, the income
// account, then the one line of the bill with its tax.
constexpr THeaderField kHeader[] = {
    {.name = "cmbDebit", .caption = "Debit To", .field = "DebitID", .box = TBox::Combo, .width = TWidth::Name,
     .span = 2},
    {.name = "lblDebitBalance", .caption = "Balance", .box = TBox::Figure, .format = kBalance, .at = TAt::Beside},
    {.name = "lblGSTIN", .caption = "GSTIN", .box = TBox::Text, .width = TWidth::Gstin},
    {.name = "lblRegType", .caption = "Reg. Type", .box = TBox::Text, .width = TWidth::Choice, .at = TAt::NewRow},
    {.name = "lblCity", .caption = "City/State", .box = TBox::Text, .width = TWidth::Choice},
    {.name = "lblState", .box = TBox::Text, .at = TAt::Beside},
    {.name = "cmbExParty", .caption = "Cash Party", .field = "ExPartyID", .box = TBox::Combo, .width = TWidth::Name},
    {.name = "cmbInvType", .caption = "Invoice Type", .field = "InvTypeID", .box = TBox::Combo,
     .width = TWidth::Choice, .at = TAt::NewRow},
    {.name = "cmbCategory", .caption = "Category", .field = "CategoryID", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "EditBillNo", .caption = "Bill No.", .field = "BillNo", .width = TWidth::Number, .maxLength = 16},
    {.name = "EditBillDate", .caption = "Date", .field = "BillDate", .box = TBox::Date, .width = TWidth::Date,
     .at = TAt::NewRow},
    {.name = "lblDay", .box = TBox::Text, .at = TAt::Beside},
    {.name = "cmbCredit", .caption = "Credit To", .field = "CreditID", .box = TBox::Combo, .width = TWidth::Name,
     .span = 2},
    {.name = "lblCreditBalance", .caption = "Balance", .box = TBox::Figure, .format = kBalance, .at = TAt::Beside},
    {.name = "EditDescription", .caption = "Goods/Service Description", .field = "Description",
     .width = TWidth::Line, .maxLength = 50, .span = 2, .at = TAt::NewRow},
    {.name = "EditGSTRate", .caption = "GST Rate", .field = "GSTRate", .width = TWidth::Rate, .format = kTaxRate,
     .readOnly = true},
    {.name = "EditGross", .caption = "Taxable Value", .field = "Gross", .width = TWidth::Amount, .format = kMoney,
     .at = TAt::NewRow},
    {.name = "EditIGST", .caption = "IGST", .field = "IGST", .width = TWidth::Amount, .format = kMoney,
     .readOnly = true},
    {.name = "EditSGST", .caption = "SGST", .field = "SGST", .width = TWidth::Amount, .format = kMoney,
     .readOnly = true},
    {.name = "EditCGST", .caption = "CGST", .field = "CGST", .width = TWidth::Amount, .format = kMoney,
     .readOnly = true, .at = TAt::NewRow},
    {.name = "EditNet", .caption = "Net Amount", .field = "Net", .width = TWidth::Amount, .format = kMoney,
     .readOnly = true},
    {.name = "lblInsert", .box = TBox::Text, .at = TAt::OwnRow},
};

// Names here are matched by text with the list query's fields. CreditParty and DebitParty are the
// parties' names for reading, where the entry boxes bind to CreditID and DebitID. Cess has a
// column and a footer sum here but no box in the header.
constexpr TColumnDef kList[] = {
    {.field = "InvTypeID", .caption = "Inv.Type"},
    {.field = "CategoryID", .caption = "Category"},
    {.field = "CreditParty", .caption = "Credit Party", .width = TWidth::Description},
    {.field = "DebitParty", .caption = "Debit Party", .width = TWidth::Description},
    {.field = "BillNo", .caption = "Bill No."},
    {.field = "BillDate", .caption = "Bill Date", .format = kDate},
    {.field = "Description", .caption = "Description", .width = TWidth::Description},
    {.field = "GSTRate", .caption = "GST Rate", .format = kTaxRate},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
    {.field = "Net", .caption = "Net", .format = kMoney},
};

// The list's footers sum its amounts as whole figures with two decimals.
constexpr TColumnSum kListSums[] = {{"Gross", "EditTotGross"}, {"CGST", "EditTotCGST"}, {"SGST", "EditTotSGST"},
                                    {"IGST", "EditTotIGST"},   {"Cess", "EditTotCess"}, {"Net", "EditTotNet"}};

// Shown on the entry page beside the bill, apart from the text in _lblInsert that the constructor
// sets for the list.
const char* const kInsertHint = "     Press Insert for Add/Edit/Delete";

}  // namespace

// The order matters: CreateHeader must run before OpenLookups, which fills the combo boxes it
// finds, and qMain's handlers are set before FormCreate. Composition is read inside the new-record
// handler rather than captured, because OpenLookups works it out later.
TFormOtherOutwardSupply::TFormOtherOutwardSupply(QWidget* owner, int mainID, bool openOnRecord)
    : T_FormCustomMasterNew(owner), MainID(mainID), OpenOnRecord(openOnRecord) {
  setObjectName("FormOtherOutwardSupply");
  setWindowTitle("Other Outward Supply");
  // Lookup rows are held in memory and not written back; the bill itself goes through qMain.
  for (TQuery* q : {&qParty, &qParty1, &qExParty, &qInvType}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  for (TQuery* q : {&qFirm, &qInOut}) {
    q->SetConnection(&MainConnections().Conn);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
    q->SetParam("FirmID", Id(CurrentFirmID));
  }
  qFirm.SetSQL("SELECT * FROM mst_Firm WHERE FirmID = :FirmID");
  qInOut.SetSQL("SELECT * FROM mst_Firm4 WHERE FirmID = :FirmID");
  SetOtherOutwardListSQL(qMainList);
  SetOtherOutwardMainSQL(qMain);
  AddBillListDates(this, cxGroupBox1, qMainList, "", EditFromDate, EditToDate, ActRefresh, [this] { RefreshList(); });
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");
  ActPreview = AddFormAction(this, "Bill &Preview", "ActPreview", [this] { ActPreviewExecute(); });
  btnPreview = AddActionButton(ActPreview, cxGroupBox1, "btnPreview");
  InsertListButtons(cxGroupBox1, btnClose, {btnPreview});

  CreateHeader();
  // Defaults for a new bill. CategoryID is set after InvTypeID because the change handler of
  // InvTypeID may write a category itself, and the starting category has to win. Setting the
  // serial BillNo1 also fills the printed BillNo through its own handler, so BillNo is not set
  // here.
  qMain.OnNewRecord = [this](TDataSet& ds) {
    ds.FieldByName("FirmID").SetAsInteger(CurrentFirmID);
    ds.FieldByName("FinYearID").SetAsInteger(CurrentFinYearID);
    ds.FieldByName("BillDate").SetAsDate(SaleDefaultBillDate(QDate::currentDate(), FinYearEnd));
    const TOutwardSupplyStart start = OtherOutwardStart(Composition);
    ds.FieldByName("InvTypeID").SetAsString(start.invType);
    ds.FieldByName("CategoryID").SetAsString(start.category);
    ds.FieldByName("BillNo1").SetAsInteger(NextOtherOutwardNo(*data_, CurrentFirmID, CurrentFinYearID));
  };
  // The handlers and labels are attached once qMain is open, since BindChanges looks each field up
  // by name.
  qMain.AfterOpen = [this](TDataSet&) { BindChanges(); };
  qMain.BeforeEdit = [this](TDataSet&) { qMainBeforeEdit(); };
  qMain.AddObserver([this] { ShowParty(); });

  FormCreate();
  OpenLookups();
  listSums_ = SetUpBillList(*this, kList, kListSums);
  // Comes last, when the lists and lookups are ready, so that a form opened for one bill (MainID
  // above zero) can be placed on it.
  StandOnOpenedBill(qMainList, MainID, ActBack, btnBack);
  // The signal covers focus moves in the whole application, so the hint also follows focus leaving
  // this form. The boxes listed are the ones for which the Insert key opens a master form.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    ShowInsertHint(lblInsert, now, {cmbDebit, cmbCredit, cmbExParty}, nullptr);
  });
}

TFormOtherOutwardSupply::~TFormOtherOutwardSupply() {
  // Qt would drop this connection only in the QObject destructor, after this class's members are
  // gone. Focus can still move while the child widgets are torn down, and the lambda would then
  // touch a half-destroyed form.
  disconnect(qApp, nullptr, this, nullptr);
  EditBillNo->removeEventFilter(this);
}

// Each name passed to Box must match a name in kHeader, and the type must match the kind of box
// laid out there. The remaining boxes, such as EditGSTRate and EditNet, are bound through the
// layout and need no pointer.
void TFormOtherOutwardSupply::CreateHeader() {
  header_ = LayOutFields(FieldsPanelAtTop(cxGroupBox3), qMain, kHeader, 3);
  cmbDebit = header_.Box<TBoundComboBox>("cmbDebit");
  cmbExParty = header_.Box<TBoundComboBox>("cmbExParty");
  cmbInvType = header_.Box<TBoundComboBox>("cmbInvType");
  cmbCategory = header_.Box<TBoundComboBox>("cmbCategory");
  cmbCredit = header_.Box<TBoundComboBox>("cmbCredit");
  EditBillNo = header_.Box<TDBEdit>("EditBillNo");
  EditBillDate = header_.Box<TDBDateEdit>("EditBillDate");
  EditDescription = header_.Box<TDBEdit>("EditDescription");
  EditGross = header_.Box<TDBEdit>("EditGross");
  lblDay = header_.Box<QLabel>("lblDay");
  lblGSTIN = header_.Box<QLabel>("lblGSTIN");
  lblRegType = header_.Box<QLabel>("lblRegType");
  lblCity = header_.Box<QLabel>("lblCity");
  lblState = header_.Box<QLabel>("lblState");
  lblInsert = header_.Box<QLabel>("lblInsert");
  lblInsert->setText(kInsertHint);
  lblInsert->hide();
  // The codes S and C are what is stored in CategoryID. SetCategoryControl writes the same S, so
  // the two places must change together.
  cmbCategory->SetChoices({{"Services", TValue{std::string("S")}}, {"Capital Goods", TValue{std::string("C")}}});
  ShowBillDay(lblDay, qMain);
  // A date outside the open year is told as the date is left, and the date typed again.
  connect(EditBillDate, &QDateEdit::editingFinished, this, [this] {
    // While browsing nothing has been typed, so there is nothing to refuse. BeforeSaveTransaction
    // checks the date again, which covers a save made without leaving the box.
    if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
    const std::string refusal =
        OtherOutwardDateRefusal(qMain.FieldByName("BillDate").AsDate(), FinYearStart, FinYearEnd);
    if (refusal.empty()) return;
    ShowMessage(refusal);
    EditBillDate->setFocus();
  });
  // The number box shows the printed number; while it is typed in, the serial.
  EditBillNo->installEventFilter(this);
  for (const char* balance : {"lblDebitBalance", "lblCreditBalance"}) header_.SetShown(balance, !HideAccountBalance);
  // Stays hidden until the debit account turns out to be a cash account; see DebitChanged.
  header_.SetShown("cmbExParty", false);
}

// The firm's row must be open before the rest, as Composition decides which invoice types are
// queried and whether the type and category boxes can be used.
void TFormOtherOutwardSupply::OpenLookups() {
  qFirm.Open();
  qInOut.Open();
  // A firm without a row counts as not under composition, so both boxes stay open to choice.
  Composition = !qFirm.IsEmpty() && qFirm.FieldByName("IsCompo").AsString() == "Yes";
  SetSalePartySQL(qParty, OutstandingGroupIDs, CashGroupIDs);
  SetIncomeAccountSQL(qParty1, GroupIDs_3_5_12_13, GroupIDs_29, GroupIDs_7);
  SetCashPartySQL(qExParty);
  SetOtherOutwardInvTypeSQL(qInvType, Composition);
  qExParty.SetParam("FirmID", Id(CurrentFirmID));
  for (TQuery* q : {&qParty, &qParty1, &qExParty, &qInvType}) q->Open();
  cmbDebit->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
  cmbCredit->SetLookup(LookupRowsOf(qParty1, kAccountRateLookupColumns, "mainID"));
  cmbExParty->SetChoices(LookupChoices(qExParty, "PartyName", "mainID", true));
  cmbInvType->SetChoices(LookupChoices(qInvType, "Name", "Code"));
  // A composition dealer's bills are bills of supply of capital goods, always.
  cmbInvType->setEnabled(!Composition);
  cmbCategory->setEnabled(!Composition);
}

// Wires the chain of recalculation. A new credit account or date looks up the rate, the rate's
// handler runs CalcTax, and CalcTax writes CGST, SGST, IGST and Net, which have no handlers here,
// so the chain ends instead of looping.
void TFormOtherOutwardSupply::BindChanges() {
  qMain.FieldByName("InvTypeID").SetDisplayLabel("Inv.Type");
  qMain.FieldByName("CategoryID").SetDisplayLabel("Category");
  qMain.FieldByName("CreditID").SetDisplayLabel("Credit Party");
  qMain.FieldByName("DebitID").SetDisplayLabel("Debit Party");
  for (const char* f : {"InvTypeID", "CategoryID", "CreditID", "DebitID"}) qMain.FieldByName(f).SetRequired(true);
  // A cleared serial clears the printed number too, rather than formatting a null as if it were a
  // number.
  qMain.FieldByName("BillNo1").OnChange = [this](TField& no) {
    qMain.FieldByName("BillNo").SetAsString(no.IsNull() ? std::string() : OtherOutwardBillNo(no.AsInteger()));
  };
  qMain.FieldByName("DebitID").OnChange = [this](TField&) { DebitChanged(); };
  qMain.FieldByName("CreditID").OnChange = [this](TField&) { CreditChanged(); };
  // The rate belongs to the credit account on a given day, so moving the date has to look it up
  // again just as changing the account does.
  qMain.FieldByName("BillDate").OnChange = [this](TField&) { CreditChanged(); };
  qMain.FieldByName("ExPartyID").OnChange = [this](TField&) { CalcTax(); };
  qMain.FieldByName("InvTypeID").OnChange = [this](TField&) { InvTypeChanged(); };
  qMain.FieldByName("GSTRate").OnChange = [this](TField&) { CalcTax(); };
  qMain.FieldByName("Gross").OnChange = [this](TField&) { CalcTax(); };
}

// The cash party box follows the account: it is shown for a cash account and hidden for any other
// or none. The balance is read after CalcTax, so the fresh figure is taken once the net amount is
// settled.
void TFormOtherOutwardSupply::DebitChanged() {
  const int id = static_cast<int>(qMain.FieldByName("DebitID").AsInteger());
  header_.SetShown("cmbExParty", id > 0 && IsCashAccount(id));
  CalcTax();
  if (!HideAccountBalance) Balances.DebitRead(id > 0 ? AccountBalance(id) : 0);
  ShowBalances();
}

// Also runs when the bill date changes. With no account or no valid date the rate becomes 0
// instead of keeping the previous account's rate. CalcTax is not called here, because writing
// GSTRate sets it off.
void TFormOtherOutwardSupply::CreditChanged() {
  const int id = static_cast<int>(qMain.FieldByName("CreditID").AsInteger());
  if (id > 0) qParty1.Locate("mainID", {Id(id)});
  const QDate date = qMain.FieldByName("BillDate").AsDate();
  qMain.FieldByName("GSTRate").SetAsFloat(id > 0 && date.isValid() ? PartyGSTRateOn(id, date) : 0);
  if (!HideAccountBalance) Balances.CreditRead(id > 0 ? AccountBalance(id) : 0);
  ShowBalances();
}

// The tax depends on the invoice type, so it is redone before the category is settled.
void TFormOtherOutwardSupply::InvTypeChanged() {
  CalcTax();
  SetCategoryControl();
}

// Acts on a new bill of a firm outside composition. In other cases it returns early and leaves the
// box as the caller set it, which is how actEditExecute keeps the category locked on an existing
// bill. For a type with a fixed category it writes S (Services) and locks the box; for other types
// it unlocks the box and keeps the category.
void TFormOtherOutwardSupply::SetCategoryControl() {
  if (Composition || !IsNew()) return;
  const bool fixed = OtherOutwardCategoryFixed(qMain.FieldByName("InvTypeID").AsString());
  if (fixed) qMain.FieldByName("CategoryID").SetAsString("S");
  cmbCategory->setEnabled(!fixed);
}

// Recomputes the tax and net from the type, taxable value and rate. It leaves at once when qMain
// is closed or browsing, since the results are written into the record and need it to be in edit
// or insert.
void TFormOtherOutwardSupply::CalcTax() {
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  // Net has to be read before it is overwritten, because the balances move by the change. If Net
  // stood at 1180 and becomes 2360, NetChanged receives 1180 and 2360.
  const double previous = qMain.FieldByName("Net").AsFloat();
  const TOutwardSupplyTax t =
      OtherOutwardTax(qMain.FieldByName("InvTypeID").AsString(), qMain.FieldByName("Gross").AsFloat(),
                      qMain.FieldByName("GSTRate").AsFloat(),
                      qInOut.IsEmpty() ? std::string() : qInOut.FieldByName("O_IsRound").AsString());
  qMain.FieldByName("CGST").SetAsFloat(t.cgst);
  qMain.FieldByName("SGST").SetAsFloat(t.sgst);
  qMain.FieldByName("IGST").SetAsFloat(t.igst);
  qMain.FieldByName("Net").SetAsFloat(t.net);
  Balances.NetChanged(previous, t.net);
  ShowBalances();
}

void TFormOtherOutwardSupply::ShowBalances() {
  if (HideAccountBalance) return;
  header_.ShowFigure("lblDebitBalance", Balances.debit);
  header_.ShowFigure("lblCreditBalance", Balances.credit);
}

void TFormOtherOutwardSupply::ShowParty() {
  ShowBillPartyDetails(qMain, qParty, lblGSTIN, lblRegType, lblCity, lblState, "DebitID");
}

// Both ends of the range must lie in the open financial year. FinYearStart itself passes and the
// day before it is refused. On refusal the list keeps the rows it had.
void TFormOtherOutwardSupply::RefreshList() {
  if (EditFromDate->date() < FinYearStart || EditToDate->date() > FinYearEnd) {
    ShowMessage(kInvalidDateRange);
    return;
  }
  RefreshBillList(qMainList, EditFromDate, EditToDate);
}

// The boxes are unlocked before the base class adds the record, because an earlier edit leaves
// them locked. Unlocking them afterwards would undo a lock that the new bill's invoice type may
// have set. Balances are cleared first so that nothing carries over from the previous bill.
void TFormOtherOutwardSupply::ActAddExecute() {
  Balances = {};
  cmbInvType->setEnabled(!Composition);
  cmbCategory->setEnabled(!Composition);
  T_FormCustomMasterNew::ActAddExecute();
  IsSaved = false;
  header_.SetShown("cmbExParty", false);
  ShowBalances();
}

// Invoice type and category are locked for an existing bill. Showing the cash party box and
// reading the balances are done directly here; going through DebitChanged would also recalculate
// the tax of a bill that has only been opened.
void TFormOtherOutwardSupply::actEditExecute() {
  cmbInvType->setEnabled(false);
  cmbCategory->setEnabled(false);
  T_FormCustomMasterNew::actEditExecute();
  // If the entry page did not come up, the edit did not start and there is nothing to prepare.
  if (!ProcessTabShowing()) return;
  SetCategoryControl();
  const int debit = static_cast<int>(qMain.FieldByName("DebitID").AsInteger());
  const int credit = static_cast<int>(qMain.FieldByName("CreditID").AsInteger());
  header_.SetShown("cmbExParty", debit > 0 && IsCashAccount(debit));
  IsSaved = false;
  if (!HideAccountBalance) {
    Balances.DebitRead(debit > 0 ? AccountBalance(debit) : 0);
    Balances.CreditRead(credit > 0 ? AccountBalance(credit) : 0);
  }
  ShowBalances();
}

void TFormOtherOutwardSupply::actSaveExecute() {
  // A save refused by a check keeps the bill on screen; declined or made, a bill opened alone closes.
  T_FormCustomMasterNew::actSaveExecute();
  if (!saveRefused_ && MainID > 0) ActClose->trigger();
}

// Collects the facts of the bill into one record, asks OtherOutwardSaveRefusal for a verdict, and
// leaves by exception if there is one, so the save does not go on. The base class's checks come
// first.
void TFormOtherOutwardSupply::BeforeSaveTransaction() {
  T_FormCustomMasterNew::BeforeSaveTransaction();
  TOutwardSupplySave s;
  s.billDate = qMain.FieldByName("BillDate").AsDate();
  s.yearStart = FinYearStart;
  s.yearEnd = FinYearEnd;
  s.firmStateID = FirmStateID;
  s.invType = qMain.FieldByName("InvTypeID").AsString();
  const int debit = static_cast<int>(qMain.FieldByName("DebitID").AsInteger());
  s.cashCustomer = debit > 0 && IsCashAccount(debit);
  s.exPartyID = qMain.FieldByName("ExPartyID").AsInteger();
  // For a cash account the state comes from the chosen cash party, since the account says nothing
  // about the buyer. Without a cash party, or with one that is not found, partyStateID keeps its
  // initial value. The tax type is read for a non-cash customer alone.
  if (s.cashCustomer) {
    if (s.exPartyID > 0 && qExParty.Locate("mainID", {Id(s.exPartyID)}))
      s.partyStateID = qExParty.FieldByName("StateID").AsString();
  } else if (debit > 0 && qParty.Locate("mainID", {Id(debit)})) {
    s.partyStateID = qParty.FieldByName("StateID").AsString();
    s.partyTaxType = qParty.FieldByName("TaxType").AsString();
  }
  // A bill not yet stored has a null mainID and is passed as 0; an existing one passes its own id
  // along with the serial.
  const long long id = qMain.FieldByName("mainID").IsNull() ? 0 : qMain.FieldByName("mainID").AsInteger();
  s.duplicates =
      OtherOutwardDuplicates(*data_, qMain.FieldByName("BillNo1").AsInteger(), CurrentFirmID, CurrentFinYearID, id);
  const std::string refusal = OtherOutwardSaveRefusal(s);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    // The refusal is plain text and does not tell which check failed, so the date check is run
    // again to decide whether the cursor belongs in the date box.
    if (!OtherOutwardDateRefusal(s.billDate, s.yearStart, s.yearEnd).empty()) EditBillDate->setFocus();
    throw EAbort();
  }
}

// Balances already moved by CalcTax during the edit, so a cancel has to be told to them as well as
// to the record.
void TFormOtherOutwardSupply::qMainAfterCancel() {
  T_FormCustomMasterNew::qMainAfterCancel();
  Balances.Cancelled();
}

// Runs before the record enters edit, so a refusal comes before any field can change. It weighs
// the bill's audit mark and the way the form was opened.
void TFormOtherOutwardSupply::qMainBeforeEdit() {
  TSaleEditCase c;
  c.isAudit = qMain.FieldByName("IsAudit").AsInteger();
  c.formMainID = MainID;
  c.openOnRecord = OpenOnRecord;
  StopOn(SaleEditRefusal(c));
}

// The audit check precedes the base class's question, so the user is not asked to confirm a delete
// that will be refused.
void TFormOtherOutwardSupply::AskBeforeDelete() {
  StopOn(SaleDeleteRefusal(qMain.FieldByName("IsAudit").AsInteger(), 0));
  T_FormCustomMasterNew::AskBeforeDelete();  // "Sure To Delete"
}

// The Insert key depends on the focus. On an account or cash party box it opens that master form
// and then reloads the choices; anywhere else it falls through to the base class's action.
void TFormOtherOutwardSupply::_ActInsertExecute() {
  if (ProcessTabShowing()) {
    const QWidget* focus = focusWidget();
    if (OpenLookupMaster(focus, {{{cmbDebit, cmbCredit}, "TFormPartyMaster", &qParty}})) {
      // OpenLookupMaster was given qParty, so qParty1 must be requeried here. Both combos are
      // refilled whichever one had the focus, as the master form they share may have changed
      // either list.
      qParty1.Requery();
      cmbDebit->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
      cmbCredit->SetLookup(LookupRowsOf(qParty1, kAccountRateLookupColumns, "mainID"));
      return;
    }
    if (OpenLookupMaster(focus, {{{cmbExParty}, "TFormExPartyMaster", &qExParty}})) {
      cmbExParty->SetChoices(LookupChoices(qExParty, "PartyName", "mainID", true));
      return;
    }
  }
  T_FormCustomMasterNew::_ActInsertExecute();
}

// Keys common to the bill screens are tried first, and the base class sees a key only if they did
// not take it.
bool TFormOtherOutwardSupply::FormKeyDown(QKeyEvent* key) {
  if (BillFormKey(key, this, MainID, ProcessTabShowing(), EditFromDate)) return true;
  return T_FormCustomMasterNew::FormKeyDown(key);
}

// Swaps the field behind the number box. On focus it is bound to BillNo1, so what is typed is the
// serial, and that field's handler rebuilds BillNo; on leaving it shows the printed number again.
// The event is passed on to the base class either way, so the box still handles its own focus.
bool TFormOtherOutwardSupply::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditBillNo) {
    if (event->type() == QEvent::FocusIn) EditBillNo->SetFieldName("BillNo1");
    else if (event->type() == QEvent::FocusOut) EditBillNo->SetFieldName("BillNo");
  }
  return T_FormCustomMasterNew::eventFilter(watched, event);
}

// Prints the bill on the list's current row, not the one in qMain, so an empty or closed list does
// nothing. The logo is checked before the printing form is started.
void TFormOtherOutwardSupply::ActPreviewExecute() {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  if (!qFirm.IsEmpty() &&
      LogoRefused(qFirm.FieldByName("IsLogo").AsString(), qFirm.FieldByName("LogoFile").AsString())) {
    ShowMessage(kLogoNotBmp);
    return;
  }
  TLaunchArgs args;
  args.RecordID = static_cast<int>(qMainList.FieldByName("mainID").AsInteger());
  RunForm("TFormOtherOutwardPrinting", this, args);
}

// The launch argument RecordID becomes MainID, so a caller passing a record gets the form standing
// on that bill, and it closes after a save that was not refused.
void RegisterOtherOutwardSupplyFormRunner() {
  RegisterModalFormRunner<TFormOtherOutwardSupply>(
      "TFormOtherOutwardSupply", FormOtherOutwardSupply, [](QWidget* owner, const TLaunchArgs& args) {
        return std::make_unique<TFormOtherOutwardSupply>(owner, args.RecordID, args.OpenOnRecord);
      });
}

}  // namespace tarn
