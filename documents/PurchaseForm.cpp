#include "documents/PurchaseForm.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>

#include "documents/BillAdjustmentForm.h"
#include "documents/BillFormParts.h"
#include "documents/CashPartyForm.h"
#include "documents/ExtraDetailRules.h"
#include "documents/PurchaseDetailForms.h"
#include "documents/DocumentServices.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillSave.h"
#include "documents/SalePartyRules.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"

namespace tarn {

TFormPurchase* FormPurchase = nullptr;

namespace {

TValue Id(long long v) { return TValue{v}; }
TValue Text(const char* s) { return TValue{std::string(s)}; }

void SetPurchaseDisplayFormats(TDataSet& list, TDataSet& header, TDataSet& lines) {
  const char* const amounts = "0.00";
  SetDisplayFormats(list, {{"Amount;Gross;CGST;SGST;IGST;Net;iCGST;iSGST;iIGST;TotalAdjust;Cess;TCS;iVAT;iAVAT;iCST;"
                            "VATAdd;VATLess",
                            amounts}});
  SetDisplayFormats(header, {{"Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGST;SGST;IGST;"
                              "Cess;TCS;ROff;Net;VATAdd;VATLess;TCSAmt;CDuty;Net1;AdjAmt",
                              amounts}});
  SetDisplayFormats(lines, {{"Quantity;CGSTRt;SGSTRt;IGSTRt;CessRt;ACessRt;TCSRt", "0.000"},
                            {"Rate;AddPer1;AddPer2;AddPer3;AddPer4;AddPer5;AddPer6;LessPer1;LessPer2", amounts},
                            {"Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CDuty;CGSTAmt;SGSTAmt;"
                             "IGSTAmt;CessAmt;ACessAmt;TCSAmt;Net;Net1",
                             amounts}});
}

// A lookup's choices from a query: text column, value column; optional lookups start blank.
std::vector<std::pair<std::string, TValue>> Choices(TQuery& q, const char* text, const char* value, bool blank) {
  std::vector<std::pair<std::string, TValue>> list;
  if (blank) list.emplace_back("", Id(0));
  for (q.First(); !q.Eof(); q.Next()) list.emplace_back(q.FieldByName(text).AsString(), q.FieldByName(value).Value());
  q.First();
  return list;
}

// The list's columns, and those an export carries: the amounts split by tax mode.
const std::vector<std::string> kListColumns = {"IsLock", "DrCr", "InvTypeID", "BillNo1", "BillDate", "PartyName",
                                               "Amount", "Gross", "CGST", "SGST", "IGST", "Net", "BookName"};
const std::vector<std::string> kExportColumns = {
    "IsLock", "DrCr", "InvTypeID", "BillNo1", "BillDate", "PartyName", "Amount", "iCGST", "iSGST", "iIGST", "Net",
    "BookName", "TotalAdjust", "Gross", "CGST", "SGST", "IGST", "Cess", "iCST", "TCS", "iVAT", "iAVAT", "VATAdd",
    "VATLess", "EntryMode"};

}  // namespace

TFormPurchase::TFormPurchase(QWidget* owner, std::string flag, int mainID, bool openOnRecord)
    : TBillFormBase(owner),
      Flag(std::move(flag)),
      MainID(mainID),
      OpenOnRecord(openOnRecord),
      qStock(PurchaseStockWay(Flag), [](int itemID) { return ItemStock(itemID); }) {
  if (Flag != "P" && Flag != "R") throw EDatabaseError("Invalid purchase form flag");
  setObjectName("FormPurchase");
  setWindowTitle(QString::fromStdString(PurchaseCaption(Flag)));
  LastBillDate = SaleDefaultBillDate(QDate::currentDate(), FinYearEnd);

  for (TQuery* q : {&qBook, &qParty, &qShipping, &qParty1, &qInvType, &qItem, &qeComm, &qTransport, &qAgent, &qState}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  for (TQuery* q : {&qFirm, &qFirm0, &qInOut, &qFirm5}) q->SetConnection(&MainConnections().Conn);
  SetPurchaseFirmSQL(qFirm, qFirm0, qInOut, qFirm5);
  SetPurchaseListSQL(qMainList);
  SetPurchaseMainSQL(qMain);
  SetPurchaseDetailSQL(qDetail);
  SetSaleBookSQL(qBook);
  SetSalePartySQL(qParty, OutstandingGroupIDs, CashGroupIDs);
  SetSalePartySQL(qShipping, OutstandingGroupIDs, "");
  SetPurchaseAccountSQL(qParty1);
  SetPurchaseItemSQL(qItem);
  SetPurchaseInvTypeSQL(qInvType);
  TQuery noConsignees;
  SetSaleLookupSQL(qeComm, qTransport, qAgent, qState, noConsignees);
  SetPurchaseDisplayFormats(qMainList, qMain, qDetail);

  // List tab: the bills of a date range.
  QHBoxLayout* top = AddBillListDates(this, cxGroupBox1, qMainList, Flag, EditFromDate, EditToDate, ActRefresh,
                                      [this] { RefreshList(); });
  ActPreview = new QAction("Bill &Preview", this);
  connect(ActPreview, &QAction::triggered, this, [this] { PreviewBill(); });
  btnPreview = new QPushButton("Bill &Preview", cxGroupBox1);
  btnPreview->setObjectName("btnPreview");
  btnPreview->setAutoDefault(false);
  connect(btnPreview, &QPushButton::clicked, ActPreview, &QAction::trigger);
  if (top) top->insertWidget(top->indexOf(btnClose), btnPreview);
  btnExport = new QPushButton("&Export", cxGroupBox1);
  btnExport->setObjectName("btnExport");
  btnExport->setAutoDefault(false);
  connect(btnExport, &QPushButton::clicked, this, [this] { ExportList(); });
  if (top) top->insertWidget(top->indexOf(btnClose), btnExport);
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");

  CreateHeader();
  CreateTotals();

  qMain.OnNewRecord = [this](TDataSet& ds) { SetPurchaseNewBillDefaults(ds, NewBillOf(Flag, LastBillDate, qBook)); };
  qMain.AfterOpen = [this](TDataSet& ds) {
    LabelBillHeader(ds);
    BindHeaderChanges();
  };
  qDetail.AfterOpen = [this](TDataSet&) {
    if (chain_) chain_->Install();
  };
  qDetail.BeforePost = [this](TDataSet&) { qDetailBeforePost(); };
  qDetail.AfterPost = [this](TDataSet&) { qDetailAfterPost(); };
  qDetail.AfterDelete = [this](TDataSet&) { qDetailAfterDelete(); };
  qMain.BeforeEdit = [this](TDataSet&) { qMainBeforeEdit(); };

  for (TQuery* q : {&qFirm, &qFirm0, &qInOut, &qFirm5}) q->SetParam("FirmID", Id(CurrentFirmID));
  qItem.SetParam("FirmID", Id(CurrentFirmID));
  qItem.Open();
  FormCreate();
  // The base ties a line's delete to the header's edit state; the bill's own check comes after.
  RunAfterBase(qDetail.BeforeDelete, [this] { qDetailBeforeDelete(); });
  for (TQuery* q : {&qFirm, &qFirm0, &qInOut, &qFirm5}) q->Open();
  Options = PurchaseFirmOptionsOf(qFirm, qFirm0, qInOut, qFirm5);
  UseSubStock = Flag == "P" && Options.subStock;
  NegStockWarning = NegStockMode() == TNegStock::Warning;
  NegStockStop = NegStockMode() == TNegStock::Stop;
  qBook.SetParam("FirmID", Id(CurrentFirmID));
  qBook.SetParam("HeadCode", TValue{PurchaseBookHeadCode(Flag)});
  const auto flags = SaleInvoiceTypeFlags(TaxMode, false, IsVatOnNonGST);
  qInvType.SetParam("Flag1", TValue{flags.first});
  qInvType.SetParam("Flag2", TValue{flags.second});
  for (TQuery* q : {&qParty1, &qeComm, &qTransport}) q->SetParam("FirmID", Id(CurrentFirmID));
  for (TQuery* q : {&qBook, &qParty, &qShipping, &qParty1, &qInvType, &qeComm, &qTransport, &qState, &qAgent})
    q->Open();
  FillLookups();
  grpTransport->setVisible(Options.transport);
  grpeComm->setVisible(Options.eComm);
  grpReturn->setVisible(Flag == "R");
  grpAgent->setVisible(Options.agent);
  ShowInvTypeGroups();

  TSaleLineContext context = TSaleLineContext::FromGlobals();
  context.Purchase = true;
  context.TCSBillWise = IsTCSBillWise;
  context.O_IsRound = Options.lineRound;
  context.ALOn_SL = Options.adjustOn;
  chain_ = std::make_unique<TSaleLineChain>(qDetail, context, &qItem, &qParty);
  chain_->Install();
  chain_->OnItemBalance = [this](const std::string& text) { lblItemBalance->setText(QString::fromStdString(text)); };
  itemDelegate_ = new TSaleItemDelegate(qItem, this);
  readOnlyDelegate_ = new TReadOnlyDelegate(this);
  setTabOrder(cmbParty, cxGrid1);
  FitColumnsToContents(cxGrid1, static_cast<int>(qDetail.FieldByName("ItemID").Index()));

  ShowBillListColumns(cxGridList, qMainList, kListColumns,
                      {{"IsLock", "Lock"}, {"DrCr", "DrCr"}, {"InvTypeID", "Type"}, {"BillNo1", "Bill No."},
                       {"BillDate", "Bill Date"}, {"PartyName", "Party Name"},
                       {"SGST", IsUTState ? "UTGST" : "SGST"}, {"BookName", "Book"}},
                      [this](int row) { return ListRowGrey(row); });
  StartBillForm(this, DetailModel(), cmbBook, qBook, cmbInvType, [this] { ArrangeLineColumns(); },
                [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
  // Another line focused: the stock of its item.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (HideAccountBalance || !qMain.Active() || !qDetail.Active() || qDetail.IsEmpty()) return;
    lblItemBalance->setText(QString::fromStdString(
        FormatFloat("0.000", ItemStock(static_cast<int>(qDetail.FieldByName("ItemID").AsInteger())))));
  });

  lblBalance->setVisible(!HideAccountBalance);
  lblItemBalance->setVisible(!HideAccountBalance);
  // Preview: purchase returns, and the purchases of a rice mill; usable when the list had a bill as the form opened.
  const bool preview = Flag == "R" || IsRiceMill;
  btnPreview->setVisible(preview);
  ActPreview->setVisible(preview);
  const bool anyBill = qMainList.Active() && !qMainList.IsEmpty();
  btnPreview->setEnabled(anyBill);
  ActPreview->setEnabled(anyBill);
  StandOnOpenedBill(qMainList, MainID, ActBack, btnBack);
}

TFormPurchase::~TFormPurchase() {
  ReleaseLineGrid(this, cxGrid1, DetailModel());
  chain_.reset();
}

// ---- Header -----------------------------------------------------------------

void TFormPurchase::CreateHeader() {
  auto combo = [this](const char* field, const char* name, QWidget* parent) {
    auto* c = new TBoundComboBox(qMain, field, parent);
    c->setObjectName(name);
    return c;
  };
  auto edit = [this](const char* field, const char* name, int maxLength, QWidget* parent, bool upper = true) {
    return NewHeaderEdit(qMain, field, name, maxLength, parent, upper);
  };
  auto date = [this](const char* field, const char* name, bool blankable, QWidget* parent) {
    auto* d = new TDBDateEdit(qMain, field, blankable, parent);
    d->setObjectName(name);
    return d;
  };
  cmbBook = combo("BookID", "cmbBook", cxGroupBox3);
  cmbDrCr = combo("DrCr", "cmbDrCr", cxGroupBox3);
  cmbDrCr->SetChoices({{"Debit", Text("Debit")}, {"Cash", Text("Cash")}});
  cmbInvType = combo("InvTypeID", "cmbInvType", cxGroupBox3);
  EditBillNo1 = edit("BillNo1", "EditBillNo1", 16, cxGroupBox3);
  EditBillDate = date("BillDate", "EditBillDate", false, cxGroupBox3);
  lblDay = new QLabel(cxGroupBox3);
  lblDay->setObjectName("lblDay");
  cmbParty = combo("PartyID", "cmbParty", cxGroupBox3);
  lblGSTIN = new QLabel(cxGroupBox3);
  lblRegType = new QLabel(cxGroupBox3);
  lblCity = new QLabel(cxGroupBox3);
  lblState = new QLabel(cxGroupBox3);
  lblBalance = new QLabel(cxGroupBox3);
  lblBalance->setObjectName("lblBalance");
  lblBalance->setStyleSheet("color: red; font-weight: bold;");
  lblInsert = new QLabel("Press Insert for Add/Edit/Delete", cxGroupBox3);
  lblInsert->setStyleSheet("color: red;");
  lblInsert->hide();

  std::vector<std::unique_ptr<TFieldColumns>> groupColumns;
  auto group = [this, &groupColumns](const char* name, const char* title) {
    auto* g = new QGroupBox(title, cxGroupBox3);
    g->setObjectName(name);
    groupColumns.push_back(std::make_unique<TFieldColumns>(g, 1));
    return std::pair{g, groupColumns.back().get()};
  };
  auto [transport, transportRows] = group("grpTransport", "Transport");
  grpTransport = transport;
  cmbTransport = combo("TransportID", "cmbTransport", grpTransport);
  EditLRNo = edit("LRNo", "EditLRNo", 15, grpTransport);
  EditLRDate = date("LRDate", "EditLRDate", true, grpTransport);
  EditVehicleNo = edit("VehicleNo", "EditVehicleNo", 20, grpTransport);
  transportRows->Add("Transporter", cmbTransport, TBoxChars::Choice);
  transportRows->Add("LR/RR No.", EditLRNo, TBoxChars::Number);
  transportRows->Add("Date", EditLRDate);
  transportRows->Add("Vehicle No.", EditVehicleNo, TBoxChars::Number);
  auto [ecomm, ecommRows] = group("grpeComm", "e-Commerce");
  grpeComm = ecomm;
  cmbIseComm = combo("IseComm", "cmbIseComm", grpeComm);
  cmbIseComm->SetChoices({{"No", Text("No")}, {"Yes", Text("Yes")}});
  cmbeComm = combo("eCommID", "cmbeComm", grpeComm);
  ecommRows->Add("eComm.Trans.", cmbIseComm, TBoxChars::Short);
  ecommRows->Add("Operator", cmbeComm, TBoxChars::Choice);
  auto [ret, retRows] = group("grpReturn", "Returned Bill");
  grpReturn = ret;
  EditoBillNo = edit("oBillNo", "EditoBillNo", 16, grpReturn);
  EditoBillDate = date("oBillDate", "EditoBillDate", true, grpReturn);
  retRows->Add("Original Bill No.", EditoBillNo, TBoxChars::Number);
  retRows->Add("Date", EditoBillDate);
  auto [agent, agentRows] = group("grpAgent", "Agent/Broker");
  grpAgent = agent;
  cmbAgent = combo("AgentID", "cmbAgent", grpAgent);
  agentRows->Add("Agent/Broker", cmbAgent, TBoxChars::Choice);
  auto [entry, entryRows] = group("grpBillOfEntry", "Bill of Entry");
  grpBillOfEntry = entry;
  EditShipBillNo = edit("ShipBillNo", "EditShipBillNo", 7, grpBillOfEntry);
  EditShipBillDate = date("ShipBillDate", "EditShipBillDate", true, grpBillOfEntry);
  EditPortCode = edit("PortCode", "EditPortCode", 6, grpBillOfEntry);
  entryRows->Add("Bill of Entry No.", EditShipBillNo, TBoxChars::Number);
  entryRows->Add("Date", EditShipBillDate);
  entryRows->Add("Port Code", EditPortCode, TBoxChars::Code);
  auto [shipping, shippingRows] = group("grpShipping", "Shipping Agency");
  grpShipping = shipping;
  cmbShipping = combo("ShippingID", "cmbShipping", grpShipping);
  shippingRows->Add("Shipping Agency", cmbShipping, TBoxChars::Choice);

  EditRemark1 = edit("Remark1", "EditRemark1", 100, cxGroupBox3, false);
  EditRemark2 = edit("Remark2", "EditRemark2", 100, cxGroupBox3, false);
  EditRemark3 = edit("Remark3", "EditRemark3", 100, cxGroupBox3, false);

  TFieldColumns header(cxGroupBox3, 3);
  header.Add("Book", cmbBook, TBoxChars::Choice);
  header.Add("Type", cmbDrCr, TBoxChars::Short);
  header.Add("Tax Category", cmbInvType, TBoxChars::Choice);
  header.Add("Bill No.", EditBillNo1, TBoxChars::Number);
  header.Add("Date", EditBillDate, 0, 1, {lblDay});
  header.Skip();
  header.Add("Party", cmbParty, TBoxChars::Name, 2, {lblGSTIN, lblRegType, lblCity, lblState, lblBalance});
  header.NewRow();
  header.AddLines("Remarks", {EditRemark1, EditRemark2, EditRemark3}, TBoxChars::Name);
  header.AddRow({grpTransport, grpeComm, grpReturn, grpAgent, grpBillOfEntry, grpShipping});
  header.AddRow({lblInsert});
  FitHeightToContents(cxGroupBox3);
  ShowBillDay(lblDay, qMain);
}

void TFormPurchase::CreateTotals() {
  auto* totals = new QVBoxLayout(cxGroupBox7);
  auto* sums = new QWidget(cxGroupBox7);
  TFieldColumns row(sums, 6);
  auto bound = [this, sums](const char* field, const char* name) {
    auto* e = new TDBEdit(qMain, field, sums);
    e->setObjectName(name);
    return e;
  };
  AddTaxTotalBoxes(row, sums, IsUTState ? "UTGST" : "SGST", EditTotAmount, EditTotGross, EditTotCGST, EditTotSGST,
                   EditTotIGST, EditTotCess);
  // The bill's addition and deduction, each with the account it goes to.
  auto adjustment = [&](const char* field, const char* caption, const char* account, TDBEdit*& edit, QLabel*& label,
                        TBoundComboBox*& combo, QLabel*& accountLabel) {
    edit = bound(field, (std::string("Edit") + field).c_str());
    label = new QLabel(caption, sums);
    row.Add(label, edit, TBoxChars::Amount);
    combo = new TBoundComboBox(qMain, std::string(account) + "PartyID", sums);
    combo->setObjectName(QString("cmb") + account + "Party");
    accountLabel = new QLabel("A/c.", sums);
    row.Add(accountLabel, combo, TBoxChars::Choice);
  };
  adjustment("VATAdd", "Addition", "A", EditVATAdd, lblVATAdd, cmbAParty, lblAParty);
  adjustment("VATLess", "Deduction", "L", EditVATLess, lblVATLess, cmbLParty, lblLParty);
  EditTCSRate = bound("TCSRate", "EditTCSRate");
  row.Add("TCS %", EditTCSRate, TBoxChars::Short);
  EditTCSAmt = bound("TCSAmt", "EditTCSAmt");
  row.Add("TCS Amt.", EditTCSAmt, TBoxChars::Amount);
  AddEndTotalBoxes(row, sums, EditTotTCS, EditTotROff, EditTotNet);
  lblItemBalance = new QLabel(cxGroupBox7);
  lblItemBalance->setObjectName("lblItemBalance");
  lblItemBalance->setStyleSheet("color: green; font-weight: bold;");
  totals->addWidget(sums);
  totals->addWidget(lblItemBalance);
  FitHeightToContents(cxGroupBox7);
  // The bill-wise TCS is typed only where the firm takes TCS on the bill.
  for (QWidget* w : {static_cast<QWidget*>(EditTCSRate), static_cast<QWidget*>(EditTCSAmt)})
    w->setEnabled(IsTCSRequired && IsTCSBillWise);
  FollowBillTotals(qMain, {EditTotAmount, EditTotGross, EditTotCGST, EditTotSGST, EditTotIGST, EditTotCess, EditTotTCS,
                           EditTotROff, EditTotNet});
}

void TFormPurchase::FillLookups() {
  cmbBook->SetChoices(Choices(qBook, "Description", "mainID", false));
  cmbInvType->SetChoices(Choices(qInvType, "Name", "Code", false));
  cmbParty->SetChoices(Choices(qParty, "PartyName", "mainID", false));
  cmbShipping->SetChoices(Choices(qShipping, "PartyName", "mainID", true));
  cmbAParty->SetChoices(Choices(qParty1, "PartyName", "mainID", true));
  cmbLParty->SetChoices(Choices(qParty1, "PartyName", "mainID", true));
  cmbeComm->SetChoices(Choices(qeComm, "PartyName", "mainID", true));
  cmbTransport->SetChoices(Choices(qTransport, "TransportName", "mainID", true));
  cmbAgent->SetChoices(Choices(qAgent, "AgentName", "mainID", true));
}

void TFormPurchase::BindHeaderChanges() {
  qMain.FieldByName("BillDate").OnChange = [this](TField&) { SyncLineContext(); };
  qMain.FieldByName("PartyID").OnChange = [this](TField&) { qMainPartyIDChange(); };
  qMain.FieldByName("DrCr").OnChange = [this](TField&) { qMainDrCrChange(); };
  qMain.FieldByName("InvTypeID").OnChange = [this](TField&) { qMainInvTypeIDChange(); };
  qMain.FieldByName("IseComm").OnChange = [this](TField& f) { cmbeComm->setEnabled(f.AsString() == "Yes"); };
  for (const char* f : {"VATAdd", "VATLess", "TCSAmt"})
    qMain.FieldByName(f).OnChange = [this](TField&) { qMainBillAmountChange(); };
  qMain.FieldByName("TCSRate").OnChange = [this](TField&) { qMainTCSRateChange(); };
}

void TFormPurchase::SyncLineContext() { SyncBillLineContext(chain_.get(), qMain); }

void TFormPurchase::ShowPartyDetails() {
  ShowBillPartyDetails(qMain, qParty, lblGSTIN, lblRegType, lblCity, lblState);
}

void TFormPurchase::ShowRunningBalance() { ShowBillBalance(lblBalance, qMain, PartyBalance); }

void TFormPurchase::ShowPartyBalance(bool read) {
  if (HideAccountBalance) return;
  const int partyID = qMain.Active() && !qMain.IsEmpty() ? static_cast<int>(qMain.FieldByName("PartyID").AsInteger()) : 0;
  if (read && partyID > 0) {
    PartyBalance = BalanceBeforeBill = AccountBalance(partyID);
    ShowRunningBalance();
  } else if (read) {
    lblBalance->clear();
  }
}

void TFormPurchase::ApplyTCSSettings() {
  if (!IsTCSRequired || !chain_) return;
  const bool found = qParty.Locate("mainID", {qMain.FieldByName("PartyID").Value()});
  bool lineTCS = false;
  if (IsTCSBillWise) {
    const double rate = found ? qParty.FieldByName("TCSRate").AsFloat() : 0.0;
    if (qMain.State() != TDataSetState::dsBrowse && found) qMain.FieldByName("TCSRate").SetAsFloat(rate);
    EditTCSRate->setEnabled(rate > 0);
    EditTCSAmt->setEnabled(rate > 0);
  } else {
    lineTCS = found && qParty.FieldByName("IsTCS").AsString() == "Yes";
    EditTCSRate->setEnabled(false);
    EditTCSAmt->setEnabled(false);
  }
  if (chain_->Context().TCSColumnShown != lineTCS) {
    chain_->Context().TCSColumnShown = lineTCS;
    ArrangeLineColumns();
  }
}

void TFormPurchase::qMainPartyIDChange() {
  SyncLineContext();
  ShowPartyDetails();
  // A refused account stays on the bill; neither its balance nor its TCS is taken.
  if (TakeBillParty(qMain, qParty, lblBalance) == 0) return;
  ShowPartyBalance(true);
  ApplyTCSSettings();
}

void TFormPurchase::qMainDrCrChange() {
  FollowDrCrParty(qMain);
  ShowRunningBalance();
}

void TFormPurchase::ShowInvTypeGroups() {
  const std::string type = qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName("InvTypeID").AsString() : "";
  grpBillOfEntry->setVisible(type == "EXP" || type == "SEZ" || type == "ZERO" || type == "IMP");
  grpShipping->setVisible(type == "IMP");
}

void TFormPurchase::qMainInvTypeIDChange() {
  ShowInvTypeGroups();
  TField& mode = qMain.FieldByName("EntryMode");
  const std::string next =
      PurchaseEntryModeForInvType(mode.AsString(), qMain.FieldByName("InvTypeID").AsString(), TaxMode, IsVatOnNonGST);
  if (next != mode.AsString()) mode.SetAsString(next);
  ShowAddLess();
  ArrangeLineColumns();
  CheckInvoiceType();  // the type stays; the save refuses it again
}

void TFormPurchase::ShowAddLess() {
  const bool vat = qMain.Active() && !qMain.IsEmpty() && qMain.FieldByName("EntryMode").AsString() == "V";
  auto above0 = [this](const char* f) { return qMain.Active() && !qMain.IsEmpty() && qMain.FieldByName(f).AsFloat() > 0; };
  const bool add = Options.purAdd || vat || IsVatOnNonGST || above0("VATAdd");
  const bool less = Options.purLess || vat || IsVatOnNonGST || above0("VATLess");
  for (QWidget* w : std::initializer_list<QWidget*>{EditVATAdd, lblVATAdd, lblAParty, cmbAParty}) w->setVisible(add);
  for (QWidget* w : std::initializer_list<QWidget*>{EditVATLess, lblVATLess, lblLParty, cmbLParty}) w->setVisible(less);
}

bool TFormPurchase::CheckInvoiceType() {
  const std::string refusal = InvoiceTypeRefusal();
  if (refusal.empty()) return true;
  ShowMessage(refusal);
  return false;
}

std::string TFormPurchase::InvoiceTypeRefusal() {
  if (!qMain.Active() || qMain.IsEmpty()) return {};
  TPurchaseInvTypeCase c;
  c.taxMode = TaxMode;
  c.firmStateID = FirmStateID;
  c.invType = qMain.FieldByName("InvTypeID").AsString();
  const int partyID = static_cast<int>(qMain.FieldByName("PartyID").AsInteger());
  if (IsCashAccount(partyID)) {
    c.cashParty = true;
    c.partyStateID = qMain.FieldByName("cStateID").AsString();
  } else if (qParty.Locate("mainID", {Id(partyID)})) {
    c.partyStateID = qParty.FieldByName("StateID").AsString();
    c.partyRegTypeID = qParty.FieldByName("RegTypeID").AsString();
    c.partyTaxType = qParty.FieldByName("TaxType").AsString();
  }
  return PurchaseInvTypeRefusal(c);
}

void TFormPurchase::qMainBillAmountChange() {
  // The bill's own amounts go through the totals as a line does, so the round-off follows the Net.
  if (!qDetail.Active() || qDetail.State() != TDataSetState::dsBrowse) return;
  CalcBillTotals();
}

void TFormPurchase::qMainTCSRateChange() {
  const double rate = qMain.FieldByName("TCSRate").AsFloat();
  if (rate <= 0) return;  // the amount may then be typed
  long double base = 0;
  for (const char* f : {"Gross", "CGST", "SGST", "IGST", "Cess", "TCS", "VATAdd"}) base += qMain.FieldByName(f).AsFloat();
  base -= qMain.FieldByName("VATLess").AsFloat();
  qMain.FieldByName("TCSAmt").SetAsFloat(R2(rate * base * 0.01L));
}

void TFormPurchase::BillDateLeft() {
  const QDate date = qMain.FieldByName("BillDate").AsDate();
  if (!SaleYearDateRefusal(date, FinYearStart, FinYearEnd, kInvalidPurchaseDate).empty()) {
    ShowMessage(kInvalidPurchaseDate);
    EditBillDate->setFocus();
  }
}

// ---- List, new bill, opened bill ---------------------------------------------

void TFormPurchase::RefreshList() { RefreshBillList(qMainList, EditFromDate, EditToDate); }

void TFormPurchase::PreviewBill() {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  TPurchaseBillPrinting args;
  args.Flag = Flag;
  args.MainID = static_cast<int>(qMainList.FieldByName("mainID").AsInteger());
  RunPurchaseBillPrinting(this, args);
}

bool TFormPurchase::ListRowGrey(int row) { return ListRowOfOtherTaxMode(qMainList, row, IsVatOnNonGST); }

void TFormPurchase::ExportList() {
  ShowFieldColumns(cxGridList, kExportColumns);
  try {
    ExportGridToExcel(Flag == "R" ? "Purchase_Return" : "Purchase", *cxGridList);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  ShowFieldColumns(cxGridList, kListColumns);
}

void TFormPurchase::ActAddExecute() {
  qStock.Clear();
  ClearOldLineValues();
  lblBalance->clear();
  PartyBalance = BalanceBeforeBill = 0;
  lastSrNo_ = 0;
  cmbBook->setEnabled(qBook.RecordCount() > 1);
  cmbInvType->setEnabled(TaxMode != "NONE");
  cmbeComm->setEnabled(false);
  qBook.First();
  WhileEntering(entering_, [this] { T_FormCustomDetailNew::ActAddExecute(); });
  ShowInvTypeGroups();
  ShowAddLess();
  ArrangeLineColumns();
  IsSaved = false;
}

void TFormPurchase::actEditExecute() {
  qStock.Clear();
  ClearOldLineValues();
  cmbBook->setEnabled(false);
  cmbInvType->setEnabled(false);  // neither can change on a stored bill
  T_FormCustomDetailNew::actEditExecute();
  if (!ProcessTabShowing()) return;
  ShowInvTypeGroups();
  cmbeComm->setEnabled(qMain.FieldByName("IseComm").AsString() == "Yes");
  ShowAddLess();
  SyncLineContext();
  ArrangeLineColumns();
  IsSaved = false;
  ShowPartyDetails();
  ShowPartyBalance(true);
  ApplyTCSSettings();
  lastSrNo_ = static_cast<int>(LastSrNoOf(qDetail));
  BuildStockSnapshot();
}

void TFormPurchase::BuildStockSnapshot() {
  if (NegStockMode() == TNegStock::Off || !qDetail.Active()) return;
  LoadBillStock(qStock, qDetail);
}

void TFormPurchase::qMainBeforeEdit() {
  TPurchaseEditCase c;
  FillBillEditCase(c, qMain, MainID, OpenOnRecord);
  c.tdsJVID = qMain.FieldByName("TDSJVID").AsInteger();
  c.isLock = qMain.FieldByName("IsLock").AsFloat();
  StopOn(PurchaseEditRefusal(c));
}

// ---- Keys and focus ----------------------------------------------------------

void TFormPurchase::_ActInsertExecute() {
  if (!ProcessTabShowing()) {
    T_FormCustomDetailNew::_ActInsertExecute();
    return;
  }
  const bool lookup = OpenLookupMaster(focusWidget(), {{{cmbBook}, "TFormBookMaster", &qBook},
                                                      {{cmbParty}, "TFormPartyMaster", &qParty},
                                                      {{cmbAParty, cmbLParty}, "TFormPartyMaster", &qParty1},
                                                      {{cmbShipping}, "TFormPartyMaster", &qShipping},
                                                      {{cmbeComm}, "TFormeCommMaster", &qeComm},
                                                      {{cmbTransport}, "TFormTransportMaster", &qTransport},
                                                      {{cmbAgent}, "TFormAgentMaster", &qAgent}});
  if (!lookup) {
    RunFormOnMain("TFormItemMaster");
    qItem.Requery();
  }
  FillLookups();
}

bool TFormPurchase::FormKeyDown(QKeyEvent* key) {
  if (BillFormKey(key, this, MainID, ProcessTabShowing(), EditFromDate) ||
      BillRemarkKey(key, ProcessTabShowing(), focusWidget(), {EditRemark1, EditRemark2, EditRemark3}, "PURC"))
    return true;
  return T_FormCustomDetailNew::FormKeyDown(key);
}

void TFormPurchase::LineCellLeft(const std::string& field) {
  if (!qDetail.Active() || qDetail.IsEmpty()) return;
  if (CompareTextNoCase(field, "Amount") == 0 && AdjustmentDialogWanted(qFirm, qDetail, kPurchaseAdjustments)) {
    {
      TFormPurchaseAdjustment dialog(this, qDetail, qFirm);
      dialog.ShowModal();
    }
    activateWindow();
    cxGrid1->setFocus();
  }
  if (CompareTextNoCase(field, "ItemID") == 0) OpenItemDetail();
}

void TFormPurchase::OpenItemDetail() {
  OpenLineExtraDetail(this, cxGrid1, qDetail, qItem, qItemExtra, data_, false, [this](TDataSet& definitions) {
    TFormPurchaseItemDetail dialog(this, qDetail, definitions, data_);
    dialog.ShowModal();
  });
}

void TFormPurchase::OpenHeaderDetail() {
  if (!qFirm.Active() || qFirm.IsEmpty() || !ExtraDetailWanted(ExtraFieldDefsOf(qFirm), false)) return;
  {
    TFormPurchaseHeaderDetail dialog(this, qMain, qFirm, data_);
    dialog.ShowModal();
  }
  activateWindow();
}

void TFormPurchase::NextLineCell() { NextTypableCell(cxGrid1, DetailModel(), qDetail, readOnlyDelegate_); }

bool TFormPurchase::InLineGrid(const QWidget* w) const { return InGrid(cxGrid1, w); }

void TFormPurchase::FocusChanged(QWidget* old, QWidget* now) {
  if (!isVisible() || entering_) return;
  const std::vector<QWidget*> lookups = {cmbParty, cmbAParty, cmbLParty, cmbBook, cmbeComm, cmbTransport, cmbAgent};
  lblInsert->setVisible(now && (std::find(lookups.begin(), lookups.end(), now) != lookups.end() || InLineGrid(now)));
  if (old && now && !InLineGrid(old) && isAncestorOf(old) && isAncestorOf(now) && qMain.Active() && !qMain.IsEmpty()) {
    if ((old == cmbParty || old == cmbAParty || old == cmbLParty) &&
        IsCashAccount(static_cast<int>(qMain.FieldByName("PartyID").AsInteger())) &&
        qMain.State() != TDataSetState::dsBrowse) {
      TFormCashPartyP dialog(this, qMain, qState, *data_);
      dialog.ShowModal();
    }
    if (old == EditBillDate && qMain.State() != TDataSetState::dsBrowse) {
      BillDateLeft();  // told, then the header's own fields all the same
      OpenHeaderDetail();
    }
  }
  OfferAutoRemark(now, EditRemark1, qMain, "PURC");
  if (InLineGrid(now) && !InLineGrid(old)) {
    LinesEntered();
  } else if (InLineGrid(old) && now && !InLineGrid(now) && isAncestorOf(now)) {
    TakeTypedLine();
  }
}

void TFormPurchase::LinesEntered() {
  EnterBillLines(
      ProcessTabShowing(), entering_, qMain, qDetail, [this] { return qMain.FieldByName("InvTypeID").AsString().empty(); },
      kSelectInvoiceTypeFirst, cmbInvType, [this] { SyncLineContext(); });
}

// ---- Line columns ------------------------------------------------------------

void TFormPurchase::ArrangeLineColumns() {
  if (!chain_) return;
  SyncLineContext();
  tax_ = chain_->ShowTaxColumns();
  TPurchaseGridContext c;
  c.options = Options;
  c.taxMode = TaxMode;
  c.entryMode = chain_->Context().EntryMode;
  c.invType = chain_->Context().InvType;
  c.useSubStock = UseSubStock;
  c.riceMill = IsRiceMill;
  c.tcsShown = chain_->Context().TCSColumnShown;
  c.utState = IsUTState;
  columns_ = PurchaseGridColumns(c, tax_);
  ApplyLineColumns(cxGrid1, DetailModel(), qDetail, columns_, itemDelegate_, readOnlyDelegate_);
}

bool TFormPurchase::ColumnShown(const std::string& field) const { return LineColumnShown(columns_, field); }

std::string TFormPurchase::ColumnCaption(const std::string& field) const { return LineColumnCaption(columns_, field); }

// ---- Lines: checks, stock, totals --------------------------------------------

void TFormPurchase::qDetailNewRecord() {
  T_FormCustomDetailNew::qDetailNewRecord();
  ClearOldLineValues();
  // Every line carries its serial number: the taka rows of a line find it by it.
  qDetail.FieldByName("SrNo").SetAsInteger(++lastSrNo_);
}

void TFormPurchase::qDetailBefore_Delete_Edit_Insert() {
  T_FormCustomDetailNew::qDetailBefore_Delete_Edit_Insert();
  if (!qDetail.Active() || qDetail.IsEmpty() || qDetail.State() != TDataSetState::dsBrowse) return;
  OldItemID = static_cast<int>(qDetail.FieldByName("ItemID").AsInteger());
  OldQuantity = qDetail.FieldByName("Quantity").AsFloat();
}

void TFormPurchase::ClearOldLineValues() {
  OldItemID = 0;
  OldQuantity = 0;
}

void TFormPurchase::qDetailBeforePost() {
  StopOn(LineCheckRefusal(LineRatesCheck(qDetail)));
  CheckLineStock(qStock, NegStockMode(), OldItemID, OldQuantity, static_cast<int>(qDetail.FieldByName("ItemID").AsInteger()),
                 qDetail.FieldByName("Quantity").AsFloat());
}

void TFormPurchase::qDetailAfterPost() {
  LinePostedStock(qStock, NegStockMode(), qDetail, OldItemID, OldQuantity);
  CalcBillTotals();
}

void TFormPurchase::qDetailBeforeDelete() { CheckLineDeleteStock(qStock, NegStockMode(), OldItemID, OldQuantity); }

void TFormPurchase::qDetailAfterDelete() {
  CalcBillTotals();
  if (NegStockMode() != TNegStock::Off) qStock.LineDeleted(OldItemID, OldQuantity);
  ClearOldLineValues();
}

void TFormPurchase::CalcBillTotals() {
  // The bill-wise TCS it writes must not start the totals again.
  CalcTotalsOnce(calculating_, qMain, qDetail, [this](double previousNet) {
    // The bill-wise TCS follows the new totals before it counts in the Net.
    TBillTotalsOptions o;
    o.IsRound = Options.billRound;
    o.RoundType = Options.roundType;
    o.RoundDownType3 = true;
    o.TaxMode = TaxMode;
    o.BillAdjustAlways = true;
    o.VATAdd = qMain.FieldByName("VATAdd").AsFloat();
    o.VATLess = qMain.FieldByName("VATLess").AsFloat();
    TBillTotals totals = tarn::CalcBillTotals(qDetail, o);
    WriteBillTotals(qMain, totals);
    qMainTCSRateChange();
    o.BillTCS = qMain.FieldByName("TCSAmt").AsFloat();
    totals = tarn::CalcBillTotals(qDetail, o);
    WriteBillTotals(qMain, totals);
    // Imports: the custom duty and the agency's amount are the lines' sums.
    long double duty = 0, agency = 0;
    const TBookmark here = qDetail.GetBookmark();
    qDetail.DisableControls();
    for (qDetail.First(); !qDetail.Eof(); qDetail.Next()) {
      duty += qDetail.FieldByName("CDuty").AsFloat();
      agency += qDetail.FieldByName("Net1").AsFloat();
    }
    if (qDetail.BookmarkValid(here)) qDetail.GotoBookmark(here);
    qDetail.EnableControls();
    qMain.FieldByName("CDuty").SetAsFloat(R2(duty));
    qMain.FieldByName("Net1").SetAsFloat(R2(agency));
    PartyBalance = FollowRunningBalance(PartyBalance, PurchaseStockWay(Flag), previousNet, totals.Net);
    ShowRunningBalance();
  });
}

// ---- Saving, deleting, going back --------------------------------------------

void TFormPurchase::actSaveExecute() {
  SaveBillAndClose(qMain, LastBillDate, PurchaseLastSelectionSection(Flag), TaxMode, true, postTried_, savePosted_,
                   [this] { T_FormCustomDetailNew::actSaveExecute(); }, MainID, ActClose);
}

void TFormPurchase::qMainBeforePost() {
  postTried_ = true;
  cxGrid1->EndCellEdit(true);
  const bool typedLine = qDetail.State() == TDataSetState::dsInsert && qDetail.Modified();
  TPurchasePostCase c;
  c.flag = Flag;
  c.billDate = qMain.FieldByName("BillDate").AsDate();
  c.finYearStart = FinYearStart;
  c.finYearEnd = FinYearEnd;
  c.hasLines = qDetail.RecordCount() > 0 || typedLine;
  c.taxMode = TaxMode;
  c.vatOnNonGstGoods = IsVatOnNonGST;
  c.billNo1 = qMain.FieldByName("BillNo1").AsString();
  const long long mainID = qMain.State() == TDataSetState::dsInsert ? 0 : qMain.FieldByName("mainID").AsInteger();
  // Inside the save's write transaction: no other computer posts the same number in between.
  if (Flag == "P")
    c.duplicates = PurchaseDuplicateCount(*data_, c.billNo1, CurrentFirmID, CurrentFinYearID,
                                          qMain.FieldByName("BookID").AsInteger(),
                                          qMain.FieldByName("PartyID").AsInteger(), mainID);
  c.additionShown = cmbAParty->isVisible();
  c.deductionShown = cmbLParty->isVisible();
  c.vatAdd = qMain.FieldByName("VATAdd").AsFloat();
  c.vatLess = qMain.FieldByName("VATLess").AsFloat();
  c.aPartyID = qMain.FieldByName("APartyID").AsInteger();
  c.lPartyID = qMain.FieldByName("LPartyID").AsInteger();
  if (const std::string m = PurchasePostRefusal(c, InvoiceTypeRefusal()); !m.empty()) {
    ShowMessage(m);
    if (m == kInvalidPurchaseDate) EditBillDate->setFocus();
    throw EAbort();
  }
  T_FormCustomDetailNew::qMainBeforePost();
}

void TFormPurchase::qMainAfterCancel() {
  T_FormCustomDetailNew::qMainAfterCancel();
  if (!HideAccountBalance) PartyBalance = BalanceBeforeBill;
}

void TFormPurchase::qMainBeforeDelete() {
  const std::string refusal = PurchaseDeleteRefusal(qMain.FieldByName("IsAudit").AsInteger(),
                                                    qMain.FieldByName("IsLock").AsFloat(),
                                                    qMain.FieldByName("AdjAmt").AsFloat());
  StopOn(refusal);
  const long long id = qMain.FieldByName("mainID").AsInteger();
  if (Flag == "P" && NegStockMode() != TNegStock::Off) {
    // Read from the file, item by item: the bill may be deleted straight from the list.
    TBillStock stock(PurchaseStockWay(Flag), [](int itemID) { return ItemStock(itemID); });
    if (!AllowDespiteShortage(BillDeleteShort(StoredBillLines(*data_, "trn_PurcDetail", id), stock), NegStockMode(),
                              kItemNotEnoughStockToDelete))
      throw EAbort();
  }
  T_FormCustomDetailNew::qMainBeforeDelete();  // "Sure To Delete"
  // In the delete's transaction: the journal goes only with its bill.
  DeleteTDSJournal(*data_, qMain.FieldByName("TDSJVID").AsInteger());
}

void RegisterPurchaseFormRunner() {
  RegisterFormRunner("TFormPurchase", [](QWidget* owner, const TLaunchArgs& args) {
    TFormPurchase form(owner, args.Mode == "R" ? "R" : "P", args.RecordID, args.OpenOnRecord);
    FormPurchase = &form;
    struct TClear {
      ~TClear() { FormPurchase = nullptr; }
    } clear;
    form.ShowModal();
    if (args.Saved) *args.Saved = form.IsSaved;
  });
}

}  // namespace tarn
