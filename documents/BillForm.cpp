#include "documents/BillForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

#include <algorithm>

#include "documents/BillAdjustment.h"
#include "documents/BillFormParts.h"
#include "documents/ExtraDetailRules.h"
#include "documents/DocumentServices.h"
#include "documents/KnownMobile.h"
#include "documents/SaleBillChecks.h"
#include "documents/ServiceBillRules.h"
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

namespace {

TValue Id(long long v) { return TValue{v}; }
TValue Text(const char* s) { return TValue{std::string(s)}; }

std::vector<std::pair<std::string, TValue>> Choices(TQuery& q, const char* text, const char* value) {
  std::vector<std::pair<std::string, TValue>> list;
  for (q.First(); !q.Eof(); q.Next()) list.emplace_back(q.FieldByName(text).AsString(), q.FieldByName(value).Value());
  q.First();
  return list;
}

const std::vector<std::string> kListColumns = {"BookName", "DrCr", "InvTypeID", "BillNo1", "BillDate", "PartyName",
                                               "Amount", "TotalAdjust", "Gross", "iCGST", "iSGST", "iIGST",
                                               "iVAT", "iAVAT", "iCST", "Net"};

// The kind's tables, columns and codes are the program's own, never typed text.
void SetBillListSQL(TQuery& q, const TBillFormKind& k) {
  q.SetSQL(
      "SELECT s.mainID, b.Description AS BookName, s.DrCr, s.InvTypeID, s.BillNo1, s.BillDate,"
      " CASE WHEN IFNULL(s.cParty,'') <> '' THEN s.cParty ELSE p.PartyName END AS PartyName,"
      " s.Amount, s.TotalAdjust, s.Gross,"
      " CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.CGST END AS iCGST,"
      " CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.SGST END AS iSGST,"
      " CASE WHEN s.EntryMode = 'V' THEN 0 ELSE s.IGST END AS iIGST,"
      " CASE WHEN s.EntryMode = 'V' THEN s.CGST ELSE 0 END AS iVAT,"
      " CASE WHEN s.EntryMode = 'V' THEN s.SGST ELSE 0 END AS iAVAT,"
      " CASE WHEN s.EntryMode = 'V' THEN s.IGST ELSE 0 END AS iCST, s.Net, s.EntryMode"
      " FROM (" + k.headerTable + " s LEFT JOIN mst_Party p ON p.mainID = s.PartyID)"
      " LEFT JOIN mst_Book b ON b.mainID = s.BookID"
      " WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID" +
      (k.flag.empty() ? std::string() : " AND s.Flag = :Flag") +
      " AND strftime('%Y%m%d', s.BillDate) BETWEEN :FromDate AND :ToDate"
      " ORDER BY s.BillDate, s.BillNo, s.mainID");
}

void SetBillMainSQL(TQuery& q, const TBillFormKind& k) {
  q.SetSQL("SELECT * FROM " + k.headerTable + " WHERE mainID = :mainID");
  q.SetUpdateTable(k.headerTable);
}

void SetBillDetailSQL(TQuery& q, const TBillFormKind& k) {
  const std::string& c = k.userColumn;
  q.SetSQL(
      "SELECT ItemID, " + c + "1, " + c + "2, " + c + "3, Quantity, Rate, Amount, TotalAdjust, Gross, IGSTRt, IGSTAmt,"
      " CGSTRt, CGSTAmt, SGSTRt, SGSTAmt, CessRt, CessAmt, Net,"
      " mainID, ParentID, AddPer1, AddPer2, Add1, Add2, LessPer1, LessPer2, Less1, Less2,"
      " ExMasID1, ExMasID2, ExMasID3, ExMasID4, ExDate1, ExDate2, ExOth1, ExOth2, ExOth3, ExOth4, " + k.lineColumns +
      " FROM " + k.lineTable + " WHERE ParentID = :ParentID ORDER BY mainID");
  q.SetUpdateTable(k.lineTable);
}

void SetBillItemSQL(TQuery& q, const TBillFormKind& k) {
  q.SetSQL(
      "SELECT mainID, ItemName, ItemCode, GSTRate, HSNCode, SaleRate, SaleUnit, VATRate, AVATRate, CessRate,"
      " ACessRate, IsAccount, ItemTypeID, IsMemo,"
      " ExMasYN1, ExMasYN2, ExMasYN3, ExMasYN4, ExDateYN1, ExDateYN2, ExOthYN1, ExOthYN2, ExOthYN3, ExOthYN4"
      " FROM mst_Item WHERE FirmID = :FirmID AND ItemTypeID IN (" + k.itemTypes + ") ORDER BY ItemName, mainID");
}

void SetBillInvTypeSQL(TQuery& q, const TBillFormKind& k, const std::string& taxMode) {
  std::string where = "Code IN (" + k.gstInvTypes + ")";
  if (taxMode == "VAT") where = "Flag = 'V'";
  if (taxMode == "NONE") where = "Flag = 'N'";
  q.SetSQL("SELECT Code, Name FROM mst_InvType WHERE Type = 'S' AND " + where + " ORDER BY rowid");
}

}  // namespace

TBillForm::TBillForm(QWidget* owner, TBillFormKind kind, int mainID, bool openOnRecord)
    : TBillFormBase(owner),
      Kind(std::move(kind)),
      MainID(mainID),
      OpenOnRecord(openOnRecord),
      billSave_("S", qMain, Kind.bills) {  // numbered as sales are
  setObjectName(Kind.objectName);
  setWindowTitle(Kind.caption);
  DefaultBillDate = SaleDefaultBillDate(QDate::currentDate(), FinYearEnd);

  for (TQuery* q : {&qBook, &qParty, &qInvType, &qItem, &qState, &qTransport}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  for (TQuery* q : {&qFirm, &qOptions, &qInOut, &qFirm5}) {
    q->SetConnection(&MainConnections().Conn);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  qFirm.SetSQL("SELECT * FROM mst_Firm WHERE FirmID = :FirmID");
  qOptions.SetSQL("SELECT * FROM " + Kind.optionsTable + " WHERE FirmID = :FirmID");
  qInOut.SetSQL("SELECT * FROM mst_Firm4 WHERE FirmID = :FirmID");
  qFirm5.SetSQL("SELECT * FROM mst_Firm5 WHERE FirmID = :FirmID");
  SetBillListSQL(qMainList, Kind);
  SetBillMainSQL(qMain, Kind);
  SetBillDetailSQL(qDetail, Kind);
  SetSaleBookSQL(qBook);
  SetSalePartySQL(qParty, OutstandingGroupIDs, CashGroupIDs);
  SetBillItemSQL(qItem, Kind);
  SetBillInvTypeSQL(qInvType, Kind, TaxMode);
  qState.SetSQL("SELECT mainID, StateName FROM mst_State ORDER BY StateName");
  qTransport.SetSQL("SELECT mainID, TransportName FROM mst_Transport WHERE FirmID = :FirmID ORDER BY TransportName");
  SetDisplayFormats(qMainList, {{"Amount;TotalAdjust;Gross;iCGST;iSGST;iIGST;iVAT;iAVAT;iCST;Net", "0.00"}});
  SetDisplayFormats(qMain, {{"Amount;TotalAdjust;Gross;CGST;SGST;IGST;Cess;Add1;Add2;Less1;Less2;ROff;Net;"
                             "VATAdd;VATLess",
                             "0.00"}});
  SetDisplayFormats(qDetail, {{"Quantity;Rate;CGSTRt;SGSTRt;IGSTRt;CessRt", "0.000"},
                              {"Amount;AddPer1;AddPer2;LessPer1;LessPer2;Add1;Add2;Less1;Less2;TotalAdjust;Gross;"
                               "CGSTAmt;SGSTAmt;IGSTAmt;CessAmt;Net",
                               "0.00"}});
  if (Kind.jobwork) SetDisplayFormats(qDetail, {{"Rate;CessRt", "0.00"}});

  // A table without a flag lists every bill: the parameter is set and not read.
  AddBillListDates(this, cxGroupBox1, qMainList, Kind.flag, EditFromDate, EditToDate, ActRefresh,
                   [this] { RefreshList(); });
  CreateOutputActions();
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");

  CreateHeader();
  CreateTotals();

  qMain.OnNewRecord = [this](TDataSet& ds) {
    const TSaleNewBill b = NewBillOf("S", DefaultBillDate, qBook);
    if (!Kind.flag.empty()) ds.FieldByName("Flag").SetAsString(Kind.flag);
    ds.FieldByName("FirmID").SetAsInteger(b.firmID);
    ds.FieldByName("FinYearID").SetAsInteger(b.finYearID);
    ds.FieldByName("IsSelect").SetAsInteger(0);
    ds.FieldByName("BillDate").SetAsDate(b.billDate);
    ds.FieldByName("DrCr").SetAsString("Debit");
    if (b.bookID > 0) ds.FieldByName("BookID").SetAsInteger(b.bookID);
    ds.FieldByName("cStateID").SetAsString(b.firmStateID);
    SetBillLastSelection(ds, b, Kind.lastSection);
  };
  qMain.AfterOpen = [this](TDataSet& ds) {
    LabelBillHeader(ds);
    BindHeaderChanges();
  };
  qDetail.AfterOpen = [this](TDataSet&) {
    if (chain_) chain_->Install();
  };
  qDetail.BeforePost = [this](TDataSet&) {
    TLineCheck line = LineRatesCheck(qDetail);
    // A negative tax is refused in GST mode only.
    if (TaxMode == "GST")
      for (auto [field, amount] : {std::pair{"CGSTAmt", &line.CGSTAmt}, std::pair{"SGSTAmt", &line.SGSTAmt},
                                   std::pair{"IGSTAmt", &line.IGSTAmt}})
        *amount = qDetail.FieldByName(field).AsFloat();
    StopOn(LineCheckRefusal(line));
  };
  for (auto* event : {&qDetail.AfterPost, &qDetail.AfterDelete})
    *event = [this](TDataSet&) {
      CalcBillTotals();
      LockInvTypeByLines(cmbInvType, qMain, qDetail);
    };
  qMain.BeforeEdit = [this](TDataSet&) { qMainBeforeEdit(); };
  qMain.AfterDelete = [this](TDataSet&) { qMainAfterDelete(); };

  for (TQuery* q : {&qFirm, &qOptions, &qInOut, &qFirm5, &qTransport}) q->SetParam("FirmID", Id(CurrentFirmID));
  qItem.SetParam("FirmID", Id(CurrentFirmID));
  qItem.Open();
  FormCreate();
  for (TQuery* q : {&qFirm, &qOptions, &qInOut, &qFirm5}) q->Open();
  qBook.SetParam("FirmID", Id(CurrentFirmID));
  qBook.SetParam("HeadCode", TValue{Kind.bookHead});
  for (TQuery* q : {&qBook, &qParty, &qInvType, &qState}) q->Open();
  if (Kind.transport) qTransport.Open();
  FillLookups();
  if (grpTransport) grpTransport->setVisible(RowYes(qFirm, "IsTransport"));

  TSaleLineContext context = Kind.jobwork ? TSaleLineContext::ForJobworkBill() : TSaleLineContext::ForServiceBill();
  context.O_IsRound = RowYes(qInOut, "O_IsRound") ? "Yes" : "No";
  if (qFirm5.Active() && !qFirm5.IsEmpty() && qFirm5.FindField(Kind.addLessBasis))
    context.ALOn_SL = qFirm5.FieldByName(Kind.addLessBasis).AsString();
  if (Kind.jobwork) context.RateFrom = RowText(qInOut, "RateFrom");
  chain_ = std::make_unique<TSaleLineChain>(qDetail, context, &qItem, &qParty);
  chain_->Install();
  itemDelegate_ = new TSaleItemDelegate(qItem, this);
  readOnlyDelegate_ = new TReadOnlyDelegate(this);
  setTabOrder(cmbParty, cmbInvType);
  setTabOrder(EditBillDate, cxGrid1);
  FitColumnsToContents(cxGrid1, static_cast<int>(qDetail.FieldByName("ItemID").Index()));

  ShowBillListColumns(cxGridList, qMainList, kListColumns,
                      {{"BookName", "Book Name"}, {"DrCr", "DrCr"}, {"InvTypeID", "Type"}, {"BillNo1", "Bill No."},
                       {"BillDate", "Bill Date"}, {"TotalAdjust", "Adjustment"}, {"iCGST", "CGST"},
                       {"iSGST", IsUTState ? "UTGST" : "SGST"}, {"iIGST", "IGST"}, {"iVAT", "VAT"},
                       {"iAVAT", "A.VAT"}, {"iCST", "CST"}},
                      [this](int row) { return ListRowGrey(row); });
  StartBillForm(this, DetailModel(), cmbBook, qBook, cmbInvType, [this] { ArrangeLineColumns(); },
                [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });

  lblBalance->setVisible(!HideAccountBalance);
  // Preview and signing are for GST and NONE mode bills; a VAT-mode bill is printed elsewhere.
  const bool preview = TaxMode != "VAT";
  for (QAction* a : {ActPreview, ActDigitalSign}) a->setVisible(preview);
  StandOnOpenedBill(qMainList, MainID, ActBack, btnBack);
}

TBillForm::~TBillForm() {
  ReleaseLineGrid(this, cxGrid1, DetailModel());
  chain_.reset();
}

// ---- Header -----------------------------------------------------------------

void TBillForm::CreateHeader() {
  auto combo = [this](const char* field, const char* name) {
    auto* c = new TBoundComboBox(qMain, field, cxGroupBox3);
    c->setObjectName(name);
    return c;
  };
  auto edit = [this](const char* field, const char* name, int maxLength, bool upper) {
    return NewHeaderEdit(qMain, field, name, maxLength, cxGroupBox3, upper);
  };
  auto label = [this](const char* name) {
    auto* l = new QLabel(cxGroupBox3);
    l->setObjectName(name);
    return l;
  };
  cmbDrCr = combo("DrCr", "CmbType");
  cmbDrCr->SetChoices({{"Debit", Text("Debit")}, {"Cash", Text("Cash")}});
  cmbParty = combo("PartyID", "CmbParty");
  cmbInvType = combo("InvTypeID", "CmbTaxCategory");
  cmbBook = combo("BookID", "CmbBook");
  EditBillNo1 = edit("BillNo1", "EditBillNo", 16, true);
  EditBillDate = new TDBDateEdit(qMain, "BillDate", false, cxGroupBox3);
  EditBillDate->setObjectName("cxSalesDate");
  lblDay = label("lblDay");
  lblGSTIN = label("lblGSTIN");
  lblRegType = label("lblRegType");
  lblCity = label("lblCity");
  lblState = label("lblState");
  lblBalance = label("lblBalance");
  lblBalance->setStyleSheet("color: red; font-weight: bold;");
  lblInsert = new QLabel("     Press Insert for Add/Edit/Delete", cxGroupBox3);
  lblInsert->setStyleSheet("color: red;");
  lblInsert->hide();
  EditRemark1 = edit("Remark1", "EditRemark1", 100, false);
  EditRemark2 = edit("Remark2", "EditRemark2", 100, false);
  EditRemark3 = edit("Remark3", "EditRemark3", 100, false);

  TFieldColumns header(cxGroupBox3, 3);
  header.Add("Type", cmbDrCr, TBoxChars::Short);
  header.Add("Party Name", cmbParty, TBoxChars::Name, 2, {lblGSTIN, lblRegType, lblCity, lblState, lblBalance});
  header.Add("Invoice Type", cmbInvType, TBoxChars::Choice);
  header.Add("Bill Book", cmbBook, TBoxChars::Choice);
  header.Add("Bill No.", EditBillNo1, TBoxChars::Number);
  header.Add("Date", EditBillDate, 0, 1, {lblDay});
  header.NewRow();
  header.AddLines("Remarks", {EditRemark1, EditRemark2, EditRemark3}, TBoxChars::Name);
  if (Kind.transport) CreateTransport(header);
  header.AddRow({lblInsert});
  FitHeightToContents(cxGroupBox3);
  ShowBillDay(lblDay, qMain);
}

void TBillForm::CreateTransport(TFieldColumns& header) {
  grpTransport = new QWidget(cxGroupBox3);
  grpTransport->setObjectName("grpTransport");
  cmbTransport = new TBoundComboBox(qMain, "TransportID", grpTransport);
  cmbTransport->setObjectName("CmbTransport");
  EditLRNo = NewHeaderEdit(qMain, "LRNo", "EditLRNo", 15, grpTransport, false);
  EditLRDate = new TDBDateEdit(qMain, "LRDate", true, grpTransport);
  EditLRDate->setObjectName("EditLRDate");
  EditVehicleNo = NewHeaderEdit(qMain, "VehicleNo", "EditVehicleNo", 20, grpTransport, true);
  TFieldColumns row(grpTransport, 4);
  row.Add("Transporter", cmbTransport, TBoxChars::Name);
  row.Add("LR/RR No.", EditLRNo, TBoxChars::Number);
  row.Add("Date", EditLRDate);
  row.Add("Vehicle No.", EditVehicleNo, TBoxChars::Number);
  header.AddRow({grpTransport});
}

void TBillForm::CreateTotals() {
  auto* totals = new QVBoxLayout(cxGroupBox7);
  auto* sums = new QWidget(cxGroupBox7);
  TFieldColumns row(sums, 6);
  AddTaxTotalBoxes(row, sums, IsUTState ? "UTGST" : "SGST", EditTotAmount, EditTotGross, EditTotCGST, EditTotSGST,
                   EditTotIGST, EditTotCess);
  auto bound = [this, sums, &row](const char* field, const char* caption, TDBEdit*& edit, QLabel*& label) {
    edit = new TDBEdit(qMain, field, sums);
    edit->setObjectName(QString("Edit") + field);
    label = new QLabel(caption, sums);
    row.Add(label, edit, TBoxChars::Amount);
  };
  bound("VATAdd", "Addition", EditVATAdd, lblVATAdd);
  bound("VATLess", "Deduction", EditVATLess, lblVATLess);
  AddEndTotalBoxes(row, sums, EditTotTCS, EditTotROff, EditTotNet);
  // These bills carry no TCS: neither its box nor its caption shows.
  EditTotTCS->hide();
  for (QLabel* caption : sums->findChildren<QLabel*>())
    if (caption->buddy() == EditTotTCS) caption->hide();
  totals->addWidget(sums);
  FitHeightToContents(cxGroupBox7);
  FollowBillTotals(qMain, {EditTotAmount, EditTotGross, EditTotCGST, EditTotSGST, EditTotIGST, EditTotCess, EditTotTCS,
                           EditTotROff, EditTotNet});
}

void TBillForm::FillLookups() {
  cmbBook->SetChoices(Choices(qBook, "Description", "mainID"));
  cmbInvType->SetChoices(Choices(qInvType, "Name", "Code"));
  cmbParty->SetChoices(Choices(qParty, "PartyName", "mainID"));
  if (cmbTransport) cmbTransport->SetChoices(Choices(qTransport, "TransportName", "mainID"));
}

void TBillForm::BindHeaderChanges() {
  qMain.FieldByName("BillDate").OnChange = [this](TField&) { SyncLineContext(); };
  qMain.FieldByName("PartyID").OnChange = [this](TField&) { qMainPartyIDChange(); };
  qMain.FieldByName("DrCr").OnChange = [this](TField&) {
    FollowDrCrParty(qMain);
    ShowRunningBalance();
  };
  qMain.FieldByName("InvTypeID").OnChange = [this](TField&) { qMainInvTypeIDChange(); };
  qMain.FieldByName("BookID").OnChange = [this](TField&) { qMainBookIDChange(); };
  qMain.FieldByName("BillNo").OnChange = [this](TField&) { qMainBillNoChange(); };
  qMain.FieldByName("cMobile").OnChange = [this](TField&) { FillKnownMobile(*data_, Kind.headerTable, qMain); };
  for (const char* f : {"VATAdd", "VATLess"})
    qMain.FieldByName(f).OnChange = [this](TField&) {
      if (qDetail.Active() && qDetail.State() == TDataSetState::dsBrowse) CalcBillTotals();
    };
}

void TBillForm::SyncLineContext() { SyncBillLineContext(chain_.get(), qMain); }

void TBillForm::qMainBookIDChange() {
  billSave_.ProposeNumber();
  qMainBillNoChange();
}

void TBillForm::qMainBillNoChange() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  TSaleBook book;
  const bool found = FindSaleBook(*data_, qMain.FieldByName("BookID").AsInteger(), book);
  if (found && book.IsManually) return;  // the hand number stands as proposed or typed
  TField& no = qMain.FieldByName("BillNo");
  if (no.IsNull()) return;
  qMain.FieldByName("BillNo1").SetAsString(ComposeBillNo1("S", found ? &book : nullptr, no.AsInteger()));
}

void TBillForm::ShowPartyDetails() { ShowBillPartyDetails(qMain, qParty, lblGSTIN, lblRegType, lblCity, lblState); }

void TBillForm::ShowRunningBalance() { ShowBillBalance(lblBalance, qMain, RunningBalance); }

void TBillForm::qMainPartyIDChange() {
  SyncLineContext();
  ShowPartyDetails();
  const int partyID = TakeBillParty(qMain, qParty, lblBalance);
  if (partyID == 0) return;
  CheckPartyState();  // warns; the save refuses it again
  if (!HideAccountBalance) {
    LoadedBalance = RunningBalance = AccountBalance(partyID);
    ShowRunningBalance();
  }
}

void TBillForm::qMainInvTypeIDChange() {
  if (qMain.State() == TDataSetState::dsInsert) {
    billSave_.ProposeNumber();
    qMainBillNoChange();
  }
  ArrangeLineColumns();
  // The lines typed so far carry the taxes of the type they were typed under.
  if (chain_ && qMain.State() != TDataSetState::dsBrowse) {
    try {
      chain_->RetaxLines();
    } catch (const EAbort&) {
      // a line refused its new taxes and said why; it stays being edited
    }
    CalcBillTotals();
  }
  CheckPartyState();
}

std::string TBillForm::PartyStateRefusal() {
  if (TaxMode != "GST" || !qMain.Active() || qMain.IsEmpty()) return {};
  TServiceStateCase c;
  c.invType = qMain.FieldByName("InvTypeID").AsString();
  c.firmState = FirmStateID;
  const int partyID = static_cast<int>(qMain.FieldByName("PartyID").AsInteger());
  if (IsCashAccount(partyID)) {
    c.partyState = qMain.FieldByName("cStateID").AsString();
  } else if (qParty.Locate("mainID", {Id(partyID)})) {
    c.partyState = qParty.FieldByName("StateID").AsString();
    c.accountIGST = qParty.FieldByName("TaxType").AsString() == "IGST";
  }
  c.zonesPass = Kind.zonesPass;
  return ServiceStateRefusal(c);
}

bool TBillForm::CheckPartyState() {
  const std::string refusal = PartyStateRefusal();
  if (refusal.empty()) return true;
  ShowMessage(refusal);
  return false;
}

void TBillForm::ShowAddLess() {
  const bool vat = qMain.Active() && !qMain.IsEmpty() && qMain.FieldByName("EntryMode").AsString() == "V";
  for (QWidget* w : std::initializer_list<QWidget*>{EditVATAdd, lblVATAdd, EditVATLess, lblVATLess}) w->setVisible(vat);
}

void TBillForm::BillDateLeft() {
  if (!SaleYearDateRefusal(qMain.FieldByName("BillDate").AsDate(), FinYearStart, FinYearEnd).empty()) {
    ShowMessage(kInvalidSaleDate);  // leaving the date keeps the sale's wording; the save has the bill's own
    EditBillDate->setFocus();
  }
}

// ---- Output: printing, e-mail, bulk bills, export, Save & Print ---------------

void TBillForm::CreateOutputActions() {
  ActPreview = AddFormAction(this, "&Preview", "ActPreview", [this] { PrintBill(false); });
  ActDigitalSign = AddFormAction(this, "Digi&tal Sign", "ActDigitalSign", [this] { PrintBill(true); });
  ActEmail = AddFormAction(this, "Email", "ActEmail", [this] {
    if (qMainList.Active() && !qMainList.IsEmpty()) PrintBillOf(qMainList.FieldByName("mainID").AsInteger(), false, true);
  });
  ActBulkBill = AddFormAction(this, "&Bulk Bill", "ActBulkBill", [this] { RunBulkBillPrinting(this, Kind.bulkKind); });
  ActExport = AddFormAction(this, "&Export", "ActExport",
                            [this] { ExportBillList(Kind.exportTitle, _GridList, cxGridList); });
  ActSaveNPrint = AddFormAction(this, "Save && &Print", "ActSaveNPrint", [this] { ActSaveNPrintExecute(); });
  btnPreview = AddActionButton(ActPreview, cxGroupBox1, "btnPreview");
  btnDigitalSign = AddActionButton(ActDigitalSign, cxGroupBox1, "btnDigitalSign");
  btnEmail = AddActionButton(ActEmail, cxGroupBox1, "btnEmail");
  btnBulkBill = AddActionButton(ActBulkBill, cxGroupBox1, "btnBulkBill");
  btnExport = AddActionButton(ActExport, cxGroupBox1, "btnExport");
  InsertListButtons(cxGroupBox1, btnClose, {btnPreview, btnDigitalSign, btnEmail, btnBulkBill, btnExport});
  btnSaveNPrint = AddActionButton(ActSaveNPrint, cxGroupBox4, "btnSaveNPrint");
  if (auto* bar = qobject_cast<QHBoxLayout*>(cxGroupBox4->layout()))
    bar->insertWidget(bar->indexOf(btnSave) + 1, btnSaveNPrint);
  qMain.AddObserver([this] { UpdateSaveActions(); });
  UpdateSaveActions();
}

void TBillForm::UpdateSaveActions() {
  const TDataSetState state = qMain.State();
  ActSaveNPrint->setEnabled(state == TDataSetState::dsInsert || state == TDataSetState::dsEdit);
}

void TBillForm::PrintBill(bool digitalSign) {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  PrintBillOf(qMainList.FieldByName("mainID").AsInteger(), digitalSign, false);
}

void TBillForm::PrintBillOf(long long mainID, bool digitalSign, bool email) {
  if (mainID <= 0) return;
  if (qFirm.Active() && !qFirm.IsEmpty() &&
      LogoRefused(qFirm.FieldByName("IsLogo").AsString(), qFirm.FieldByName("LogoFile").AsString())) {
    ShowMessage(kLogoNotBmp);
    return;
  }
  TBillPrinting args;
  args.BillIDs = std::to_string(mainID);
  args.DigitalSign = digitalSign;
  args.Email = email;
  RunPrintingDialog(std::move(args));
}

void TBillForm::ActSaveNPrintExecute() {
  // The bill just saved is printed, whatever row the list stands on; a save
  // declined or refused prints nothing.
  const long long saved = SavedForOutput(*data_, Kind.headerTable, qMain, lastPostedID_, [this] { actSaveExecute(); });
  AskToPrintSavedBill(saved, [&] { PrintBillOf(saved, false, false); });
}

// These bills know no VAT on non-GST goods.
bool TBillForm::ListRowGrey(int row) { return ListRowOfOtherTaxMode(qMainList, row, false); }

// ---- List, new bill, opened bill ---------------------------------------------

void TBillForm::RefreshList() { RefreshBillList(qMainList, EditFromDate, EditToDate); }

void TBillForm::ActAddExecute() {
  lblBalance->clear();
  RunningBalance = LoadedBalance = 0;
  cmbBook->setEnabled(qBook.RecordCount() > 1);
  cmbInvType->setEnabled(TaxMode != "NONE");
  qBook.First();
  WhileEntering(entering_, [this] { T_FormCustomDetailNew::ActAddExecute(); });
  ShowAddLess();
  ArrangeLineColumns();
  IsSaved = false;
}

void TBillForm::actEditExecute() {
  cmbBook->setEnabled(false);
  cmbInvType->setEnabled(false);  // neither can change on a saved bill
  T_FormCustomDetailNew::actEditExecute();
  if (!ProcessTabShowing()) return;
  ShowAddLess();
  SyncLineContext();
  ArrangeLineColumns();
  IsSaved = false;
  ShowPartyDetails();
  const int partyID = static_cast<int>(qMain.FieldByName("PartyID").AsInteger());
  if (!HideAccountBalance && partyID > 0) {
    LoadedBalance = RunningBalance = AccountBalance(partyID);
    ShowRunningBalance();
  }
}

void TBillForm::qMainBeforeEdit() {
  TSaleEditCase c;
  FillBillEditCase(c, qMain, MainID, OpenOnRecord);
  c.vatOnNonGstGoods = false;  // these bills know no VAT on non-GST goods
  StopOn(SaleEditRefusal(c));
}

// ---- Keys and focus ----------------------------------------------------------

void TBillForm::_ActInsertExecute() {
  if (!ProcessTabShowing()) {
    T_FormCustomDetailNew::_ActInsertExecute();
    return;
  }
  if (!OpenLookupMaster(focusWidget(), {{{cmbBook}, "TFormBookMaster", &qBook},
                                         {{cmbParty}, "TFormPartyMaster", &qParty},
                                         {{cmbTransport}, "TFormTransportMaster", &qTransport}})) {
    RunFormOnMain("TFormItemMaster");
    qItem.Requery();
  }
  FillLookups();
}

bool TBillForm::FormKeyDown(QKeyEvent* key) {
  if (BillFormKey(key, this, MainID, ProcessTabShowing(), EditFromDate) ||
      BillRemarkKey(key, ProcessTabShowing(), focusWidget(), {EditRemark1, EditRemark2, EditRemark3},
                    Kind.remarkModule))
    return true;
  return T_FormCustomDetailNew::FormKeyDown(key);
}

void TBillForm::LineCellLeft(const std::string& field) {
  if (!qDetail.Active() || qDetail.IsEmpty()) return;
  // The line's additions follow its amount: typed, or made from quantity and rate.
  const char* amountCell = ColumnShown("Rate") ? "Rate" : "Amount";
  if (CompareTextNoCase(field, amountCell) == 0 && AdjustmentDialogWanted(qOptions, qDetail, *Kind.adjustments)) {
    ShowLineAdjustments();
    activateWindow();
    cxGrid1->setFocus();
  }
  if (CompareTextNoCase(field, "ItemID") == 0)
    OpenLineExtraDetail(this, cxGrid1, qDetail, qItem, qItemExtra, data_, Kind.lineMemo,
                        [this](TDataSet& definitions) { ShowItemDetail(definitions); });
}

void TBillForm::OpenHeaderDetail() {
  if (!qOptions.Active() || qOptions.IsEmpty() ||
      !ExtraDetailWanted(ExtraFieldDefsOf(qOptions, Kind.adjustments->prefix), false))
    return;
  ShowHeaderDetail();
  activateWindow();
}

void TBillForm::NextLineCell() { NextTypableCell(cxGrid1, DetailModel(), qDetail, readOnlyDelegate_); }

void TBillForm::FocusChanged(QWidget* old, QWidget* now) {
  if (!isVisible() || entering_) return;
  const bool inGrid = InGrid(cxGrid1, now), wasInGrid = InGrid(cxGrid1, old);
  lblInsert->setVisible(now && (now == cmbParty || now == cmbBook || (cmbTransport && now == cmbTransport) || inGrid));
  if (old && now && !wasInGrid && isAncestorOf(old) && isAncestorOf(now) && qMain.Active() && !qMain.IsEmpty() &&
      qMain.State() != TDataSetState::dsBrowse) {
    if (old == cmbParty && IsCashAccount(static_cast<int>(qMain.FieldByName("PartyID").AsInteger())))
      ShowCashParty();
    if (old == EditBillDate) {
      BillDateLeft();
      OpenHeaderDetail();
    }
  }
  OfferAutoRemark(now, EditRemark1, qMain, Kind.remarkModule);
  if (inGrid && !wasInGrid) {
    LinesEntered();
  } else if (wasInGrid && now && !inGrid && isAncestorOf(now)) {
    TakeTypedLine();
  }
}

void TBillForm::LinesEntered() {
  EnterBillLines(
      ProcessTabShowing(), entering_, qMain, qDetail, [this] { return qMain.FieldByName("PartyID").AsInteger() <= 0; },
      kSelectPartyFirst, cmbParty, [this] { SyncLineContext(); });
}

// ---- Line columns and totals -------------------------------------------------

void TBillForm::ArrangeLineColumns() {
  if (!chain_) return;
  SyncLineContext();
  tax_ = chain_->ShowTaxColumns();
  const bool qty = Kind.jobwork || RowYes(qInOut, "IsQty");
  const bool anyAdjust = AnyAdjustment();
  std::vector<TSaleColumn> cols;
  auto add = [&cols](const char* field, std::string caption, bool visible, bool editable = true) {
    cols.push_back({field, std::move(caption), visible, editable});
  };
  add("ItemID", "Services Name", true);
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    const std::string title = RowText(qInOut, (Kind.userColumnTitle + n).c_str());
    cols.push_back({Kind.userColumn + n, title, RowYes(qInOut, (Kind.userColumnShown + n).c_str()), true});
  }
  add("Quantity", "Quantity", qty);
  add("Rate", "Rate", qty);
  add("Amount", "Amount", !Kind.jobwork || anyAdjust, !qty);
  add("TotalAdjust", "Total Adjustment", anyAdjust, false);
  add("Gross", "Gross Amount", (Kind.jobwork || anyAdjust) && TaxMode != "NONE", false);
  AddTaxColumns(cols, tax_, IsUTState, false, false);
  add("Net", "Net Amount", true, false);
  columns_ = cols;
  ApplyLineColumns(cxGrid1, DetailModel(), qDetail, columns_, itemDelegate_, readOnlyDelegate_);
}

bool TBillForm::ColumnShown(const std::string& field) const { return LineColumnShown(columns_, field); }

bool TBillForm::AnyAdjustment() {
  const std::string& p = Kind.adjustments->prefix;
  for (const char* name : {"IsAdd1", "IsAdd2", "IsLess1", "IsLess2"})
    if (RowYes(qOptions, (p + name).c_str())) return true;
  return false;
}

void TBillForm::CalcBillTotals() {
  CalcTotalsOnce(calculating_, qMain, qDetail, [this](double previousNet) {
    TBillTotalsOptions o;
    o.IsRound = RowYes(qFirm, "IsRound") ? "Yes" : "No";
    o.RoundType =
        qFirm.Active() && !qFirm.IsEmpty() ? static_cast<int>(qFirm.FieldByName("RoundType").AsInteger()) : 1;
    // The bill's own addition and deduction count in VAT mode only.
    o.TaxMode = TaxMode;
    o.VATAdd = qMain.FieldByName("VATAdd").AsFloat();
    o.VATLess = qMain.FieldByName("VATLess").AsFloat();
    const TBillTotals totals = tarn::CalcBillTotals(qDetail, o);
    WriteBillTotals(qMain, totals);
    RunningBalance = FollowRunningBalance(RunningBalance, TStockWay::Out, previousNet, totals.Net);
    ShowRunningBalance();
  });
}

// ---- Saving, deleting --------------------------------------------------------

void TBillForm::actSaveExecute() {
  SaveBillAndClose(qMain, DefaultBillDate, Kind.lastSection, TaxMode, false, postTried_, savePosted_,
                   [this] { T_FormCustomDetailNew::actSaveExecute(); }, MainID, ActClose);
}

void TBillForm::SaveInTransaction(const std::function<void()>& post) {
  postTried_ = true;
  billSave_.Write(*data_, SavedDataSets(), post);
}

void TBillForm::qMainBeforePost() {
  postTried_ = true;
  cxGrid1->EndCellEdit(true);
  auto refuse = [](const std::string& message) {
    ShowMessage(message);
    throw EAbort();
  };
  const QDate date = qMain.FieldByName("BillDate").AsDate();
  CheckBillDateAndLines(SaleYearDateRefusal(date, FinYearStart, FinYearEnd, Kind.invalidDate), EditBillDate, qDetail);
  if (!CheckPartyState()) throw EAbort();
  if (const std::string m = SaleTaxModeDateRefusal(date, TaxMode, false); !m.empty()) refuse(m);
  if (const std::string m = billSave_.NumberRefusal(); !m.empty()) refuse(m);
  T_FormCustomDetailNew::qMainBeforePost();
}

void TBillForm::qMainAfterPost() {
  lastPostedID_ = qMain.FieldByName("mainID").AsInteger();
  TBillFormBase::qMainAfterPost();
}

void TBillForm::qMainAfterCancel() {
  T_FormCustomDetailNew::qMainAfterCancel();
  if (!HideAccountBalance) RunningBalance = LoadedBalance;
}

void TBillForm::qMainBeforeDelete() {
  StopOn(SaleDeleteRefusal(qMain.FieldByName("IsAudit").AsInteger(), qMain.FieldByName("AdjAmt").AsFloat()));
  T_FormCustomDetailNew::qMainBeforeDelete();  // "Sure To Delete"
  DeletedBillID = qMain.FieldByName("mainID").AsInteger();
}

}  // namespace tarn
