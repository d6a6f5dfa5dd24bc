/*
 * Runs the entry form of challans, stored in trn_DC with their lines in trn_DCDtl; Tag and Type
 * tell the kinds apart. The constructor prepares the queries, their hooks and the firm's settings,
 * while LayOutHeader and FinishCreate build the header, totals and columns. Changes of date and
 * tax type are copied into the context of chain_, which also says which tax columns to show. Each
 * line posted or deleted has its totals written back to the header, and a save passes through
 * qMainBeforePost and qMainAfterPost. The flag entering_ keeps focus moves made by the form itself
 * from being taken for the user's.
 */
#include "documents/ChallanForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "documents/BillFormParts.h"
#include "documents/DocumentServices.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillTotals.h"
#include "documents/SaleForm.h"
#include "documents/SalePartyRules.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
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

// The hidden entries are those that depend on the firm's settings, except wQty, which LineColumns
// never lists. ApplyGridColumns decides anew what is shown.
constexpr TColumnDef kChallanLines[] = {
    {.field = "ItemID", .caption = "Goods Name", .width = TWidth::Description},
    {.field = "Quantity", .caption = "Quantity", .format = kQuantity},
    {.field = "wQty", .caption = "Wastage (Qty.)", .format = kQuantity, .hidden = true},
    {.field = "xRate", .caption = "Include Tax Rate", .format = kRate, .hidden = true},
    // The firm's own three columns, headed by its titles.
    {.field = "IW_Col1", .hidden = true},
    {.field = "IW_Col2", .hidden = true},
    {.field = "IW_Col3", .hidden = true},
    {.field = "Rate", .caption = "Rate", .format = kRate},
    {.field = "Amount", .caption = "Amount", .format = kMoney, .hidden = true},
    {.field = "TotalAdjust", .caption = "Total Adjustment", .format = kMoney, .hidden = true},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
};
// Kept apart from the other columns because the tax and cess columns stand between Gross and Net.
constexpr TColumnDef kChallanNet[] = {{.field = "Net", .caption = "Net Amount", .format = kMoney}};

// The list of the year's challans; the general and proforma kinds have neither book, type nor adjustment.
constexpr TColumnDef kChallanList[] = {
    {.field = "BookName", .caption = "Book Name"},
    {.field = "Type", .caption = "Type"},
    {.field = "InvTypeID", .caption = "Inv.Type"},
    {.field = "BillNo1", .caption = "Challan No."},
    {.field = "BillDate", .caption = "Challan Date", .format = kDate},
    {.field = "PartyName", .caption = "Party Name", .width = TWidth::Description},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
    {.field = "TotalAdjust", .caption = "Adjustment", .format = kMoney},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "Net", .caption = "Net", .format = kMoney},
};
constexpr TColumnSum kChallanListSums[] = {
    {"Amount", "EditListAmount"}, {"TotalAdjust", "EditListAdjust"}, {"Gross", "EditListGross"},
    {"CGST", "EditListCGST"},     {"SGST", "EditListSGST"},         {"IGST", "EditListIGST"},
    {"Net", "EditListNet"},
};

// The one source of the line columns for both SetUpGrid and ApplyGridColumns, so a column added
// here reaches both.
std::vector<TColumnDef> ChallanLineColumns() {
  return JoinColumns({kChallanLines, kTaxLineColumns, kCessLineColumns, kChallanNet});
}

}  // namespace

TFormChallan::TFormChallan(QWidget* owner, std::string tag, std::string type)
    : T_FormCustomDetailNew(owner), Tag(std::move(tag)), Type(std::move(type)) {
  setWindowTitle(QString::fromStdString(ChallanCaption(Tag, Type)));
  // With no line in the grid there is nothing to work out when a cell is left.
  OnCellLeft(this, cxGrid1, qDetail, [this](const std::string& field) {
    if (!qDetail.IsEmpty()) LineCellLeft(field);
  });
  for (TQuery* q : {&qParty, &qItem, &qBook}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  for (TQuery* q : {&qFirm, &qFirm5, &qInOut}) {
    q->SetConnection(&MainConnections().Conn);
    q->SetParam("FirmID", Id(CurrentFirmID));
  }
  qFirm.SetSQL("SELECT * FROM mst_Firm WHERE FirmID = :FirmID");
  qFirm5.SetSQL("SELECT * FROM mst_Firm5 WHERE FirmID = :FirmID");
  qInOut.SetSQL("SELECT * FROM mst_Firm4 WHERE FirmID = :FirmID");
  // The outer joins keep a challan in the list even if its party or book is not found. An empty
  // :Type lists all types of the tag. Dates are compared as text in the form yyyymmdd, so 5 April
  // 2024 is '20240405' and both bounds must be given in that form; a time stored with the date
  // does not matter.
  qMainList.SetSQL(
      "SELECT d.mainID, b.Description AS BookName, d.Type, d.InvTypeID, d.BillNo1, d.BillDate, p.PartyName,"
      " d.Amount, d.TotalAdjust, d.Gross, d.CGST, d.SGST, d.IGST, d.Net, d.BillNo"
      " FROM (trn_DC d LEFT JOIN mst_Party p ON p.mainID = d.PartyID) LEFT JOIN mst_Book b ON b.mainID = d.BookID"
      " WHERE d.FirmID = :FirmID AND d.FinYearID = :FinYearID AND d.Tag = :Tag AND (:Type = '' OR d.Type = :Type)"
      " AND strftime('%Y%m%d', d.BillDate) BETWEEN :FromDate AND :ToDate"
      " ORDER BY d.BillDate, d.BillNo, d.BillNo1, d.mainID");
  qMain.SetSQL("SELECT * FROM trn_DC WHERE mainID = :mainID");
  qMain.SetUpdateTable("trn_DC");
  // The position of a field in this list is also its column number in the grid: ColumnShown, the
  // Enter handling and the choice of typable columns go from one to the other. Moving a field here
  // moves its column. The fields after Net are keys and stored parts of the line that LineColumns
  // does not list.
  qDetail.SetSQL(
      "SELECT ItemID, Quantity, wQty, xRate, IW_Col1, IW_Col2, IW_Col3, Rate, Amount, TotalAdjust, Gross,"
      " IGSTRt, IGSTAmt, CGSTRt, CGSTAmt, SGSTRt, SGSTAmt, CessRt, CessAmt, Net,"
      " mainID, ParentID, LinkID, bQty, rQty, AddPer1, AddPer2, AddPer3, AddPer4, AddPer5, AddPer6, LessPer1, LessPer2,"
      " Add1, Add2, Add3, Add4, Add5, Add6, Less1, Less2, ItemDesc, ExMasID1, ExMasID2, ExMasID3, ExMasID4,"
      " ExDate1, ExDate2, ExOth1, ExOth2, ExOth3, ExOth4"
      " FROM trn_DCDtl WHERE ParentID = :ParentID ORDER BY mainID");
  qDetail.SetUpdateTable("trn_DCDtl");
  qItem.SetSQL(
      "SELECT mainID, ItemName, GSTRate, HSNCode, SaleRate, SaleUnit, CessRate FROM mst_Item"
      " WHERE FirmID = :FirmID ORDER BY ItemName, mainID");
  SetSalePartySQL(qParty, OutstandingGroupIDs, "");
  qBook.SetSQL("SELECT mainID, Description, BookCode, BookCodeS FROM mst_Book WHERE HeadCode = 'CHLN'"
               " AND FirmID = :FirmID ORDER BY mainID");

  // List tab: the year's challans of a date range (its kind's tag and type, no flag).
  AddBillListDates(this, cxGroupBox1, qMainList, "", EditFromDate, EditToDate, ActRefresh, [this] { RefreshList(); });
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");
  qMainList.SetParam("Tag", TValue{Tag});
  qMainList.SetParam("Type", TValue{Type});

  // Fills a new header row. The date is today's but no later than the end of the financial year:
  // with a year ending on 31 March, a challan begun on 10 April is proposed for 31 March.
  // NewChallanDefaults comes last and so finds these fields already set.
  qMain.OnNewRecord = [this](TDataSet& ds) {
    ds.FieldByName("FirmID").SetAsInteger(CurrentFirmID);
    ds.FieldByName("FinYearID").SetAsInteger(CurrentFinYearID);
    ds.FieldByName("Tag").SetAsString(Tag);
    if (!Type.empty()) ds.FieldByName("Type").SetAsString(Type);
    ds.FieldByName("BillDate").SetAsDate(std::min(QDate::currentDate(), FinYearEnd));
    NewChallanDefaults(ds);
  };
  // Labels, required marks and change hooks are put on the fields at every opening of the header.
  // The book gets a label but is not required, since not every kind has one.
  qMain.AfterOpen = [this](TDataSet& ds) {
    ds.FieldByName("InvTypeID").SetDisplayLabel("Tax Category");
    ds.FieldByName("PartyID").SetDisplayLabel("Party");
    ds.FieldByName("BookID").SetDisplayLabel("Book");
    for (const char* f : {"InvTypeID", "PartyID"}) ds.FieldByName(f).SetRequired(true);
    ds.FieldByName("BillDate").OnChange = [this](TField&) { SyncLineContext(); };
    ds.FieldByName("PartyID").OnChange = [this](TField&) { PartyChanged(); };
    ds.FieldByName("InvTypeID").OnChange = [this](TField&) { InvTypeChanged(); };
  };
  // The refusal is asked before the row goes into edit, so a challan that may not be changed stays
  // in browse state. An empty text lets the edit go on.
  qMain.BeforeEdit = [this](TDataSet&) {
    StopOn(EditRefusal());
  };
  qDetail.AfterOpen = [this](TDataSet&) { chain_.Install(); };
  qDetail.BeforePost = [this](TDataSet&) { LineBeforePost(); };
  // The totals are taken from the lines in qDetail, so they are worked out after a line has been
  // posted or deleted, not before.
  qDetail.AfterPost = [this](TDataSet&) {
    RecalcTotals();
    LinesCounted();
  };
  qDetail.AfterDelete = [this](TDataSet&) {
    RecalcTotals();
    LinesCounted();
  };
  qItem.SetParam("FirmID", Id(CurrentFirmID));
  qItem.Open();
  qBook.SetParam("FirmID", Id(CurrentFirmID));
  qBook.Open();
  FormCreate();
  for (TQuery* q : {&qFirm, &qFirm5, &qInOut}) q->Open();
  qParty.Open();
  // Read once, after qFirm is open. It decides which of the two rates is typed: xRate with tax
  // included, or Rate without.
  includeTax_ = Yes(qFirm, "IsIncludeTax");
  for (const char* f : {"IsAdd1", "IsAdd2", "IsAdd3", "IsAdd4", "IsAdd5", "IsAdd6", "IsLess1", "IsLess2"})
    adjustmentsOn_ = adjustmentsOn_ || Yes(qFirm5, f);
  TChallanLineContext& c = chain_.Context();
  c.IsCessFirm = IsCessFirm;
  // A firm without a row in mst_Firm4 counts as "No".
  c.O_IsRound = qInOut.Active() && !qInOut.IsEmpty() ? qInOut.FieldByName("O_IsRound").AsString() : "No";
  // Run again although opening the lines does it too, now that the context carries the firm's
  // settings.
  chain_.Install();

  // The goods list of a line: each item by its name, rate of tax, HSN, rate and unit.
  itemDelegate_ = new TSaleItemDelegate(qItem, this,
                                        {{.field = "ItemName", .heading = "Goods Name"},
                                         {.field = "GSTRate", .heading = "GST%", .format = kTaxRate},
                                         {.field = "HSNCode", .heading = "HSN Code"},
                                         {.field = "SaleRate", .heading = "Rate", .format = kRate},
                                         {.field = "SaleUnit", .heading = "Unit"}});
  readOnlyDelegate_ = new TReadOnlyDelegate(this);
  // Captions, hidden columns and delegates are put back after each reset of the lines' model.
  connect(DetailModel(), &QAbstractItemModel::modelReset, this, [this] { ApplyGridColumns(); });
  // This signal tells of focus moves in the whole program, which is why FocusChanged checks that
  // the form is visible and that the widget belongs to it. With the form as context the connection
  // ends when the form does.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });

  ActPreview = new QAction("Preview", this);
  addAction(ActPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { PrintChallan(false); });
  btnPreview = new QPushButton("Preview", cxGroupBox1);
  btnPreview->setObjectName("btnPreview");
  btnPreview->setAutoDefault(false);
  connect(btnPreview, &QPushButton::clicked, ActPreview, &QAction::trigger);
  ActExport = new QAction("Export", this);
  addAction(ActExport);
  connect(ActExport, &QAction::triggered, this, [this] {
    // Qt does not support exceptions leaving a slot, so a failed export ends here in a message.
    try {
      ExportGridToExcel(ExportName(), *cxGridList);
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  });
  btnExport = new QPushButton("Export", cxGroupBox1);
  btnExport->setObjectName("btnExport");
  btnExport->setAutoDefault(false);
  connect(btnExport, &QPushButton::clicked, ActExport, &QAction::trigger);
  // Both buttons go in before the last item of the row. With five items Preview takes index 4; the
  // count is then six, so Export takes index 5 and the old last item ends up at 6.
  if (auto* top = qobject_cast<QHBoxLayout*>(cxGroupBox1->layout())) {
    top->insertWidget(top->count() - 1, btnPreview);
    top->insertWidget(top->count() - 1, btnExport);
  }
}

// The child widgets are deleted by the base classes, after this class's own members are gone. The
// model's signals are cut off and the delegates taken from the columns first, so that nothing
// calls back into a half-destroyed form.
TFormChallan::~TFormChallan() {
  StopAnsweringSignals(this, {DetailModel()});
  for (int i = 0; DetailModel() && i < DetailModel()->columnCount(); ++i) cxGrid1->setItemDelegateForColumn(i, nullptr);
}

// Lays out the header, the line sums and the boxes at the end of the challan. The kind's own
// fields go in after the date, and ready-made widgets can be passed by name. The boxes are then
// fetched by name, so the names here must match those of the layout.
void TFormChallan::LayOutHeader(std::span<const THeaderField> own, const std::map<std::string, QWidget*>& widgets,
                                std::span<const THeaderField> groups) {
  TBillHeaderShape shape;
  shape.type = false;
  shape.balance = false;  // a challan moves no account
  shape.invTypeWidth = TWidth::Short;
  // Only issues and receipts have a book. For the other kinds cmbBook is not set here, and code
  // using it tests it first.
  shape.book = Tag == kChallanIssue || Tag == kChallanReceive;
  shape.numberCaption = Tag == kChallanProforma ? "Proforma No." : "Challan No.";
  shape.threeRemarks = false;
  shape.afterDate = own;
  shape.groups = groups;
  header_ = LayOutFields(cxGroupBox3, qMain, BillHeaderFields(shape), 3, TFill::Across, widgets);
  if (shape.book) cmbBook = header_.Box<TBoundComboBox>("cmbBook");
  cmbInvType = header_.Box<TBoundComboBox>("cmbInvType");
  EditBillNo1 = header_.Box<TDBEdit>("EditBillNo1");
  lblBillNo = header_.Caption("EditBillNo1");
  EditBillDate = header_.Box<QDateEdit>("EditBillDate");
  // The first function gives the reason to keep the focus in the date, and an empty text lets it
  // go. A header that is closed or only browsed is never held back.
  RefuseDateLeaving(this, EditBillDate, [this] {
    if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return std::string();
    return ChallanDateRefusal(EditBillDate->date(), FinYearStart, FinYearEnd).empty() ? std::string()
                                                                                      : std::string(kChallanInvalidDate);
  }, [this] { BillDateLeftTo(); });  // told, then the header's extra fields all the same
  // A new document starts in its header: the page shown giving the focus back to the lines is no entering.
  LinesWaitForHeader(this, cxGrid1, qMain, [this] { return entering_ ? TLinesWait{} : LinesWait(); });
  lblDay = header_.Box<QLabel>("lblDay");
  cmbParty = header_.Box<TBoundComboBox>("cmbParty");
  lblGSTIN = header_.Box<QLabel>("lblGSTIN");
  EditRemark = header_.Box<TDBEdit>("EditRemark");
  auto* hint = header_.Box<QLabel>("lblInsert");
  hint->setText("Press Insert for Add/Edit/Delete");
  hint->setStyleSheet("color: red;");
  hint->hide();
  if (cmbBook) {
    FillCombo(cmbBook, qBook, "Description");
    // With a single book there is nothing to choose, so the box stays locked; ActAddExecute
    // applies the same test.
    cmbBook->setEnabled(qBook.RecordCount() > 1);
  }
  cmbParty->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
  std::vector<std::pair<std::string, TValue>> types;
  // The text shown is also the value stored.
  for (const std::string& t : TaxTypes()) types.emplace_back(t, TValue{t});
  cmbInvType->SetChoices(types);
  ShowBillDay(lblDay, qMain);
  // The lines follow the header's own fields in the Enter and Tab order, the remark comes after them.
  setTabOrder(own.empty() ? static_cast<QWidget*>(EditBillDate) : header_.Box(own.back().name), cxGrid1);

  // The sums of the lines under their columns; the challan's round-off and net below them.
  TGridTotals* sums = AddLineSums(*this, BillLineSums(true, false));
  // Each box is found by the line field it sums, so EditTotCGST gets the total of CGSTAmt, the
  // amount and not the rate.
  for (auto [box, field] : {std::pair{&EditTotAmount, "Amount"}, std::pair{&EditTotGross, "Gross"},
                            std::pair{&EditTotCGST, "CGSTAmt"}, std::pair{&EditTotSGST, "SGSTAmt"},
                            std::pair{&EditTotIGST, "IGSTAmt"}})
    *box = sums->Total(field);
  TBillEndShape end;
  end.stock = end.vatAddLess = false;
  end.netCaption = "Net Amount";
  const THeaderBoxes boxes = LayOutBillEnd(cxGroupBox7, qMain, end);
  EditTotROff = boxes.Box<QLineEdit>("EditTotROff");
  EditTotNet = boxes.Box<QLineEdit>("EditTotNet");
}

// The list is set up before its captions and hidden columns are changed, because those calls work
// on the columns it makes.
void TFormChallan::FinishCreate() {
  SetUpBillList(*this, kChallanList, kChallanListSums);
  const bool proforma = Tag == kChallanProforma;
  if (proforma) {
    SetColumnCaption(cxGridList, "BillNo1", "Proforma No.");
    SetColumnCaption(cxGridList, "BillDate", "Date");
  }
  // Only the heading changes in a union territory; the field is still SGST, here as in the lines.
  if (IsUTState) SetColumnCaption(cxGridList, "SGST", "UTGST");
  if (Tag == kChallanGeneral || Tag == kChallanProforma)
    for (const char* f : {"BookName", "Type", "InvTypeID", "TotalAdjust"}) ShowGridColumn(cxGridList, f, false);
  SetUpGrid(cxGrid1, ChallanLineColumns());
  ApplyGridColumns();
}

// A closed query, an empty one, a missing field and any text other than exactly "Yes" all count as
// no, so a setting that cannot be read is off.
bool TFormChallan::Yes(TQuery& q, const char* field) {
  if (!q.Active() || q.IsEmpty()) return false;
  TField* f = q.FindField(field);
  return f && f->AsString() == "Yes";
}

// Expects an open query. Each choice shows the name and holds the mainID, and the cursor is put
// back on the first row afterwards. The box keeps its own list, so it has to be filled again after
// a Requery.
void TFormChallan::FillCombo(TBoundComboBox* combo, TQuery& q, const char* name) {
  std::vector<std::pair<std::string, TValue>> choices;
  for (q.First(); !q.Eof(); q.Next())
    choices.emplace_back(q.FieldByName(name).AsString(), Id(q.FieldByName("mainID").AsInteger()));
  q.First();
  combo->SetChoices(choices);
}

void TFormChallan::RefreshList() { RefreshListInYear(qMainList, EditFromDate, EditToDate); }

void TFormChallan::BillDateLeft() {
  // A day outside the year never leaves the date (the refusal set at creation).
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  BillDateLeftTo();
}

// Gives the reason the chosen party's master record does not do, or an empty text. No party, or
// one not in the list, gives no refusal here. Locate leaves qParty on the party's row, and the
// fields below are read from there.
std::string TFormChallan::PartyRefusal() {
  const long long party = qMain.FieldByName("PartyID").AsInteger();
  if (party <= 0 || !qParty.Locate("mainID", {Id(party)})) return {};
  TSalePartyCase c;
  c.stateID = qParty.FieldByName("StateID").AsString();
  c.country = qParty.FieldByName("Country").AsString();
  c.regTypeID = qParty.FieldByName("RegTypeID").AsString();
  c.taxMode = RegistrationTypeAsked() ? "GST" : "NONE";
  c.vatOnNonGstGoods = false;
  return SalePartyMasterRefusal(c);
}

// Checks the tax type against the states of the firm and the party and the party's own tax type,
// under the challan's rule. InvTypeChanged only shows the text, while qMainBeforePost stops the
// save with it.
std::string TFormChallan::StateRefusal() {
  const long long party = qMain.FieldByName("PartyID").AsInteger();
  if (party <= 0 || !qParty.Locate("mainID", {Id(party)})) return {};
  TSaleStateCase c;
  c.rule = TStateRuleOf::Challan;
  c.invType = qMain.FieldByName("InvTypeID").AsString();
  c.firmStateID = FirmStateID;
  c.partyStateID = qParty.FieldByName("StateID").AsString();
  c.partyTaxType = qParty.FieldByName("TaxType").AsString();
  return SaleStateRuleRefusal(c);
}

// Needs the header laid out, as it writes to the labels held in header_.
void TFormChallan::PartyChanged() {
  ShowBillPartyDetails(qMain, qParty, lblGSTIN, header_.Box<QLabel>("lblRegType"), header_.Box<QLabel>("lblCity"),
                       header_.Box<QLabel>("lblState"));
  // An account its master leaves incomplete is told about here; the save refuses it.
  if (const std::string m = PartyRefusal(); !m.empty()) ShowMessage(m);
}

void TFormChallan::InvTypeChanged() {
  // The context comes first: the columns shown next depend on which taxes chain_ finds for the new
  // tax type.
  SyncLineContext();
  ShowTaxColumns();
  // Told now, enforced when saving.
  if (const std::string m = StateRefusal(); !m.empty()) ShowMessage(m);
}

// Copies what the line calculation needs from the header into the context of chain_. Anything that
// changes the date or the tax type has to call this, or the lines go on with the old values.
// Without a header row the context is left as it was.
void TFormChallan::SyncLineContext() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  TChallanLineContext& c = chain_.Context();
  c.BillDate = qMain.FieldByName("BillDate").AsDate();
  c.InvType = qMain.FieldByName("InvTypeID").AsString();
  c.IsIncludeTax = includeTax_;
}

void TFormChallan::ShowTaxColumns() { ApplyGridColumns(); }

// Names the line columns to show for the firm's settings and the current tax type. With tax not
// included, no columns of its own, no adjustments, no cess and only IGST applying, the result is
// ItemID, Quantity, Rate, Gross, IGSTRt, IGSTAmt and Net. ApplyGridColumns only looks up whether a
// field is in it, so the order here does not move columns.
std::vector<std::string> TFormChallan::LineColumns() {
  std::vector<std::string> c{"ItemID", "Quantity"};
  if (includeTax_) c.push_back("xRate");
  const char* titles[3][2] = {{"DC_IsReq1", "IW_Col1"}, {"DC_IsReq2", "IW_Col2"}, {"DC_IsReq3", "IW_Col3"}};
  for (auto& [req, field] : titles)
    if (Yes(qFirm5, req)) c.push_back(field);
  c.push_back("Rate");
  if (adjustmentsOn_) c.insert(c.end(), {"Amount", "TotalAdjust"});
  c.push_back("Gross");
  if (chain_.IGSTShown()) c.insert(c.end(), {"IGSTRt", "IGSTAmt"});
  if (chain_.CGSTShown()) c.insert(c.end(), {"CGSTRt", "CGSTAmt", "SGSTRt", "SGSTAmt"});
  if (chain_.Context().IsCessFirm) c.insert(c.end(), {"CessRt", "CessAmt"});
  c.push_back("Net");
  return c;
}

// Of xRate and Rate exactly one can be typed, depending on includeTax_. The rfind from position 0
// is a test for the prefix, so IW_Col1 to IW_Col3 all pass. Whether a column is shown is a
// separate question, which callers ask the grid.
bool TFormChallan::LineColumnTypable(const std::string& field) {
  if (field == "ItemID" || field == "Quantity" || field.rfind("IW_Col", 0) == 0) return true;
  if (field == "xRate") return includeTax_;
  if (field == "Rate") return !includeTax_;
  return false;
}

// A field's index is its column number in the grid. A field the lines do not have counts as not
// shown.
bool TFormChallan::ColumnShown(const std::string& field) const {
  TField* f = const_cast<TFormChallan*>(this)->qDetail.FindField(field);
  return f && !cxGrid1->isColumnHidden(static_cast<int>(f->Index()));
}

void TFormChallan::ApplyGridColumns() {
  // Also reached through hooks that can run before the lines are open or the delegates made; there
  // is nothing to set up then.
  if (!qDetail.Active() || !itemDelegate_) return;
  const std::vector<std::string> shown = LineColumns();
  // Built afresh on each call, so the caption changes below start from the plain captions and do
  // not pile up.
  std::vector<TLineColumn> cols = LineColumnsOf(ChallanLineColumns());
  for (TLineColumn& c : cols) {
    c.visible = std::find(shown.begin(), shown.end(), c.field) != shown.end();
    c.editable = LineColumnTypable(c.field);
  }
  // Visibility and typing stay as worked out above; only the caption changes, to tell the two
  // rates apart when the one with tax is typed.
  SayColumn(cols, "Rate", LineColumnShown(cols, "Rate"), LineColumnTypable("Rate"), includeTax_ ? "Exclude Rate" : "Rate");
  // Replaces the first four letters of the caption and keeps the rest. The fields must be in
  // ChallanLineColumns, as the result of the search is used directly.
  for (const char* f : {"SGSTRt", "SGSTAmt"})
    if (IsUTState) FindLineColumn(cols, f)->caption.replace(0, 4, "UTGST");
  for (int i = 1; i <= 3; ++i) {
    const std::string title = "DC_Title" + std::to_string(i);
    if (qFirm5.Active() && !qFirm5.IsEmpty() && qFirm5.FindField(title))
      FindLineColumn(cols, "IW_Col" + std::to_string(i))->caption = qFirm5.FieldByName(title).AsString();
  }
  ApplyLineColumns(cxGrid1, qDetail, cols, itemDelegate_, readOnlyDelegate_);
}

// Writes to the header row, so it does nothing while that is only browsed. Without a firm row it
// works with "No" for IsRound and 1 for the round type.
void TFormChallan::RecalcTotals() {
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  const std::string isRound = qFirm.Active() && !qFirm.IsEmpty() ? qFirm.FieldByName("IsRound").AsString() : "No";
  const int roundType = qFirm.Active() && !qFirm.IsEmpty() ? static_cast<int>(qFirm.FieldByName("RoundType").AsInteger()) : 1;
  WriteBillTotals(qMain, ChallanTotals(qDetail, isRound, roundType));
}

void TFormChallan::AddSaveAndPrint() {
  ActSaveNPrint = AddFormAction(this, "Save && &Print", "ActSaveNPrint", [this] {
    // The challan just saved is printed; a save declined or refused prints nothing.
    const long long saved = SavedForOutput(*data_, "trn_DC", qMain, lastPostedID_, [this] { actSaveExecute(); });
    AskToPrintSavedBill(saved, [&] { PrintChallanOf(saved, false); }, false);
  });
  btnSaveNPrint = AddActionButton(ActSaveNPrint, cxGroupBox4, "btnSaveNPrint");
  // Only a challan being entered or changed is saved to be printed.
  auto follow = [this] {
    const TDataSetState state = qMain.State();
    ActSaveNPrint->setEnabled(state == TDataSetState::dsInsert || state == TDataSetState::dsEdit);
  };
  // The observer follows later changes of the header; the direct call after it sets the action
  // right for the present state.
  qMain.AddObserver(follow);
  follow();
}

void TFormChallan::ActAddExecute() {
  IsSaved = false;
  // Undoes the lock an earlier actEditExecute may have left on the tax type, as far as TaxTypeOpen
  // allows it; the book is treated likewise.
  cmbInvType->setEnabled(TaxTypeOpen());
  if (cmbBook) cmbBook->setEnabled(qBook.RecordCount() > 1);
  // The new challan starts in its header: the page shown may first give the
  // focus back to the lines it was left in.
  WhileEntering(entering_, [this] { T_FormCustomDetailNew::ActAddExecute(); });
  // These steps need the new header row, which exists only after the base has run: without a row
  // the context would keep the values of the challan shown before.
  SyncLineContext();
  ProposeNumber();
  ApplyGridColumns();
}

void TFormChallan::actEditExecute() {
  cmbInvType->setEnabled(false);  // a stored challan keeps its tax type
  if (cmbBook) cmbBook->setEnabled(false);
  T_FormCustomDetailNew::actEditExecute();
  SyncLineContext();
  ApplyGridColumns();
}

// On the entry page Insert opens the master that fits the focus: the books, the parties, or the
// goods for any other place. The list is read again afterwards so that new entries can be chosen,
// and the two boxes are refilled because they hold lists of their own.
void TFormChallan::_ActInsertExecute() {
  if (ProcessTabShowing()) {
    // Taken before a master form opens, since that moves the focus.
    QWidget* focus = focusWidget();
    if (cmbBook && focus == cmbBook) {
      RunFormOnMain("TFormBookMaster");
      qBook.Requery();
      FillCombo(cmbBook, qBook, "Description");
    } else if (focus == cmbParty) {
      RunFormOnMain("TFormPartyMaster");
      qParty.Requery();
      cmbParty->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
    } else {
      RunFormOnMain("TFormItemMaster");
      qItem.Requery();
    }
  }
  T_FormCustomDetailNew::_ActInsertExecute();
}

void TFormChallan::FocusChanged(QWidget* old, QWidget* now) {
  // A leaving refused (the date) is told as a move from the control to itself: no move.
  if (!isVisible() || entering_ || old == now) return;
  std::vector<const QWidget*> lookups{cmbBook, cmbParty};
  lookups.insert(lookups.end(), masterLookups_.begin(), masterLookups_.end());
  ShowInsertHint(header_.Box<QLabel>("lblInsert"), now, lookups, cxGrid1);
  // When another window or program takes the focus, the new widget is not inside this form or is
  // null, and that does not count as leaving the date.
  if (old == EditBillDate && now && isAncestorOf(now)) BillDateLeft();
  // Both ends are tested, so moves within the lines, such as into a cell's editor and back,
  // neither enter nor leave them.
  if (InLineGrid(now) && !InLineGrid(old)) {
    LinesEntered();
  } else if (InLineGrid(old) && now && !InLineGrid(now) && isAncestorOf(now)) {
    TakeTypedLine();  // leaving the lines takes the line being typed
  }
}

// Tells what the header still lacks before lines can be entered: a message and the box to go to.
// An empty message means nothing is lacking.
TLinesWait TFormChallan::LinesWait() {
  if (qMain.FieldByName("PartyID").AsInteger() <= 0) return {kSelectPartyFirst, cmbParty};
  return {};
}

void TFormChallan::LinesEntered() {
  if (!ProcessTabShowing() || !qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  // Showing the message and moving the focus below set off FocusChanged again; while this flag is
  // up it returns at once.
  entering_ = true;
  // A party box that cannot take the focus (a receipt) leaves it in the lines.
  if (const TLinesWait lacking = LinesWait(); !lacking.message.empty()) {
    ShowMessage(lacking.message);
    if (lacking.box->isEnabled()) lacking.box->setFocus();
  } else {
    SyncLineContext();
    // A first line is started only when there is none and none is being typed. With lines already
    // there, entering the grid just moves into them.
    if (LinesAppendable() && qDetail.IsEmpty() && qDetail.State() == TDataSetState::dsBrowse) qDetail.Append();
  }
  entering_ = false;
}

// F2 goes to the date filter only from the list page; on the entry page the key is left to the
// base.
bool TFormChallan::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_F2 && !ProcessTabShowing()) {
    EditFromDate->setFocus();
    return true;
  }
  return T_FormCustomDetailNew::FormKeyDown(key);
}

bool TFormChallan::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnterKey(key) || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier)) {
      // The typed text is first put into the line and only then is the cell left, so what runs on
      // leaving sees the new value. The key is swallowed on every path from here, or the grid
      // would move a second time.
      cxGrid1->EndCellEdit(true);
      if (!qDetail.Active()) return true;
      cxGrid1->LeaveCell();
      if (!LinesAppendable()) {
        // Past the last line nothing starts: the next line, or the save button.
        const QModelIndex at = cxGrid1->currentIndex();
        // With two lines where only Quantity and Rate can be typed after the goods, Enter on the
        // first Quantity goes to its Rate, then to the second line's Quantity and Rate, and from
        // there to the save button.
        for (int c = at.column() + 1; c < DetailModel()->columnCount(); ++c)
          if (!cxGrid1->isColumnHidden(c) && LineColumnTypable(qDetail.Fields(static_cast<size_t>(c)).FieldName())) {
            cxGrid1->setCurrentIndex(DetailModel()->index(at.row(), c));
            return true;
          }
        if (at.row() + 1 < DetailModel()->rowCount()) {
          // Starts at the quantity and passes over the goods name.
          cxGrid1->setCurrentIndex(DetailModel()->index(at.row() + 1, static_cast<int>(qDetail.FieldByName("Quantity").Index())));
        } else {
          btnSave->setFocus();
        }
        return true;
      }
      // Columns that are hidden or only worked out are skipped; the test is the same as in the
      // branch above.
      NextGridCell(cxGrid1, qDetail, [this](int column) {
        return !cxGrid1->isColumnHidden(column) &&
               LineColumnTypable(qDetail.Fields(static_cast<size_t>(column)).FieldName());
      });
      return true;
    }
  }
  return T_FormCustomDetailNew::eventFilter(watched, event);
}

// The checks come before the base call, so a refused challan is stopped before the line being
// typed is posted.
void TFormChallan::qMainBeforePost() {
  if (!ChallanDateRefusal(qMain.FieldByName("BillDate").AsDate(), FinYearStart, FinYearEnd).empty())
    StopWithMessage(kChallanInvalidDate, TMsgDlgType::mtCustom, EditBillDate);
  // A first line still being typed may not be in the record count yet, so it is looked for
  // separately: a count of 0 with a changed new line passes, while a blank line that was only
  // opened is still refused as no goods.
  const bool typedLine = qDetail.State() == TDataSetState::dsInsert && qDetail.Modified();
  if (qDetail.RecordCount() == 0 && !typedLine) StopOn(kItemDetailMissing);
  StopOn(StateRefusal());
  StopOn(DuplicateRefusal());
  T_FormCustomDetailNew::qMainBeforePost();
  RecalcTotals();  // the line the base just posted counts
}

void TFormChallan::qMainAfterPost() {
  // Kept for AddSaveAndPrint, which passes it on to find out which challan was saved; it is taken
  // before the base does its own work after the post.
  lastPostedID_ = qMain.FieldByName("mainID").AsInteger();
  T_FormCustomDetailNew::qMainAfterPost();
  IsSaved = true;
  ChallanWritten();  // inside the save's transaction: a failure takes the challan back with it
}

void TFormChallan::AskBeforeDelete() {
  // Refused before the base asks, so the user is not asked to confirm a deletion that cannot
  // happen.
  StopOn(DeleteRefusal());
  T_FormCustomDetailNew::AskBeforeDelete();
}

void TFormChallan::qMainBeforeDelete() {
  T_FormCustomDetailNew::qMainBeforeDelete();
  ChallanDeleting();
}

// Prints the challan the list stands on; an empty list or one without a current row prints
// nothing.
void TFormChallan::PrintChallan(bool digitalSign) {
  if (!qMainList.Active() || qMainList.IsEmpty() || qMainList.Eof()) return;
  PrintChallanOf(qMainList.FieldByName("mainID").AsInteger(), digitalSign);
}

// Shared by the list's preview and by saving with print. An id of zero or less means there is no
// challan to print and ends quietly, while a refused logo file ends with a message; the logo is
// tested before printing starts.
void TFormChallan::PrintChallanOf(long long mainID, bool digitalSign) {
  if (mainID <= 0) return;
  if (qFirm.Active() && !qFirm.IsEmpty() &&
      LogoRefused(qFirm.FieldByName("IsLogo").AsString(), qFirm.FieldByName("LogoFile").AsString())) {
    ShowMessage(kLogoNotBmp);
    return;
  }
  RunChallanPrinting(this, TChallanPrinting{Tag, static_cast<int>(mainID), digitalSign});
}

}  // namespace tarn
