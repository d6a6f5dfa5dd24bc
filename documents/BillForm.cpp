/*
 * Runs the entry form for bills whose tables, columns, captions and rules come from a
 * TBillFormKind, with service and job-work bills as the two line styles. The constructor wires the
 * queries, opens the firm's settings and lookups, and then builds the line chain and the grids,
 * which depend on those settings. After that, control runs through change handlers: a header
 * field's change updates the line context, number, balance or columns, and a line posted or
 * deleted recalculates the totals and with them the running balance. The flags entering_ and
 * calculating_ keep these handlers from answering to the form's own actions. A save passes the
 * refusals in qMainBeforePost, and the writing goes through billSave_.
 */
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

// The name must match the key CreateHeader gives LayOutBillHeader for the group box. This row is
// handed over only for kinds with Kind.transport set.
constexpr THeaderField kTransportGroup[] = {{.name = "grpTransport", .box = TBox::Own, .at = TAt::OwnRow}};

constexpr TColumnDef kListBook[] = {{.field = "BookName", .caption = "Book Name"}};
constexpr TColumnDef kListGross[] = {
    {.field = "TotalAdjust", .caption = "Adjustment", .format = kMoney},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
};
constexpr TColumnDef kListTail[] = {
    {.field = "iVAT", .caption = "VAT", .format = kMoney},
    {.field = "iAVAT", .caption = "A.VAT", .format = kMoney},
    {.field = "iCST", .caption = "CST", .format = kMoney},
    {.field = "Net", .caption = "Net", .format = kMoney},
};
// Pairs a list column with the name of the box that shows its sum. The fields must be column names
// that SetBillListSQL selects, including the computed ones such as iVAT.
constexpr TColumnSum kListSums[] = {
    {"Amount", "EditListAmount"}, {"TotalAdjust", "EditListAdjust"}, {"Gross", "EditListGross"},
    {"iCGST", "EditListCGST"},    {"iSGST", "EditListSGST"},         {"iIGST", "EditListIGST"},
    {"iVAT", "EditListVAT"},      {"iAVAT", "EditListAVAT"},         {"iCST", "EditListCST"},
    {"Net", "EditListNet"},
};

// The bill's line columns: its services, the firm's own three columns, then
// the figures; a job-work bill's cess rate shows to two places.
std::vector<TColumnDef> BillLineColumns(const TBillFormKind& k) {
  // Built on every call, since field names and the Gross caption come from the kind. The hidden
  // marks are a starting state: ArrangeLineColumns decides from the firm's settings which of these
  // columns show.
  const TColumnDef goods[] = {
      {.field = "ItemID", .caption = "Services Name", .width = TWidth::Description},
      {.field = k.userFields[0], .hidden = true},
      {.field = k.userFields[1], .hidden = true},
      {.field = k.userFields[2], .hidden = true},
      {.field = "Quantity", .caption = "Quantity", .format = kQuantity},
      {.field = "Rate", .caption = "Rate", .format = kRate},
      {.field = "Amount", .caption = "Amount", .format = kMoney},
      {.field = "TotalAdjust", .caption = "Total Adjustment", .format = kMoney, .hidden = true},
      {.field = "Gross", .caption = k.grossCaption, .format = kMoney},
  };
  constexpr TColumnDef jobCess[] = {
      {.field = "CessRt", .caption = "Cess Rate", .format = {TFigure::TaxRate, "0.00"}, .hidden = true},
      {.field = "CessAmt", .caption = "Cess Amount", .format = kMoney, .hidden = true},
  };
  constexpr TColumnDef net[] = {{.field = "Net", .caption = "Net Amount", .format = kMoney}};
  // The order here is the order of the grid's columns. Naming the span type gives both arms of the
  // conditional one type, since two different column arrays have none in common.
  return JoinColumns({goods, kTaxLineColumns, k.jobwork ? std::span<const TColumnDef>(jobCess) : kCessLineColumns, net});
}

// The kind's tables, columns and codes are the program's own, never typed text.
void SetBillListSQL(TQuery& q, const TBillFormKind& k) {
  // A bill with EntryMode 'V' keeps its VAT, A.VAT and CST in the CGST, SGST and IGST columns, and
  // the CASE pairs sort them out. With 50 in CGST, a 'V' bill lists iCGST 0 and iVAT 50, another
  // bill iCGST 50 and iVAT 0. A party name typed on the bill wins over the master's. Dates are
  // compared as yyyymmdd text, so both bounds must come in that form.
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
  // Fetches one header row by its key. The update table is named apart from the SELECT, so both
  // have to come from the same Kind.headerTable.
  q.SetSQL("SELECT * FROM " + k.headerTable + " WHERE mainID = :mainID");
  q.SetUpdateTable(k.headerTable);
}

void SetBillDetailSQL(TQuery& q, const TBillFormKind& k) {
  const std::string& c = k.userColumn;
  // The kind's three own columns are its userColumn with 1, 2 and 3 appended. Kind.lineColumns is
  // put straight after a comma and before FROM, so it must name at least one column and carry no
  // comma at either end. Ordering by mainID gives the lines back in key order.
  q.SetSQL(
      "SELECT ItemID, " + c + "1, " + c + "2, " + c + "3, Quantity, Rate, Amount, TotalAdjust, Gross, IGSTRt, IGSTAmt,"
      " CGSTRt, CGSTAmt, SGSTRt, SGSTAmt, CessRt, CessAmt, Net,"
      " mainID, ParentID, AddPer1, AddPer2, Add1, Add2, LessPer1, LessPer2, Less1, Less2,"
      " ExMasID1, ExMasID2, ExMasID3, ExMasID4, ExDate1, ExDate2, ExOth1, ExOth2, ExOth3, ExOth4, " + k.lineColumns +
      " FROM " + k.lineTable + " WHERE ParentID = :ParentID ORDER BY mainID");
  q.SetUpdateTable(k.lineTable);
}

void SetBillItemSQL(TQuery& q, const TBillFormKind& k) {
  // Kind.itemTypes goes into the IN list as it stands, so it must be a ready comma-separated list.
  // The ExMasYN, ExDateYN and ExOthYN flags have the same numbering as the line's ExMasID, ExDate
  // and ExOth columns.
  q.SetSQL(
      "SELECT mainID, ItemName, ItemCode, GSTRate, HSNCode, SaleRate, SaleUnit, VATRate, AVATRate, CessRate,"
      " ACessRate, IsAccount, ItemTypeID, IsMemo,"
      " ExMasYN1, ExMasYN2, ExMasYN3, ExMasYN4, ExDateYN1, ExDateYN2, ExOthYN1, ExOthYN2, ExOthYN3, ExOthYN4"
      " FROM mst_Item WHERE FirmID = :FirmID AND ItemTypeID IN (" + k.itemTypes + ") ORDER BY ItemName, mainID");
}

void SetBillInvTypeSQL(TQuery& q, const TBillFormKind& k, const std::string& taxMode) {
  // The kind's own codes are the default, and VAT and NONE replace the whole condition, not add to
  // it. In VAT mode the list therefore ignores Kind.gstInvTypes.
  std::string where = "Code IN (" + k.gstInvTypes + ")";
  if (taxMode == "VAT") where = "Flag = 'V'";
  if (taxMode == "NONE") where = "Flag = 'N'";
  q.SetSQL("SELECT Code, Name FROM mst_InvType WHERE Type = 'S' AND " + where + " ORDER BY rowid");
}

}  // namespace

// The parameter is moved into Kind, so from there on the code must read Kind and not kind.
// billSave_ takes Kind.bills in its initializer, which requires Kind to be declared before it in
// the class, as members are built in declaration order.
TBillForm::TBillForm(QWidget* owner, TBillFormKind kind, int mainID, bool openOnRecord)
    : TBillFormBase(owner),
      Kind(std::move(kind)),
      MainID(mainID),
      OpenOnRecord(openOnRecord),
      billSave_("S", qMain, Kind.bills) {  // numbered as sales are
  setObjectName(Kind.objectName);
  setWindowTitle(Kind.caption);
  DefaultBillDate = SaleDefaultBillDate(QDate::currentDate(), FinYearEnd);

  // Lookups read the data connection, the firm's settings the main one. Both sets are memory-only,
  // unlike qMain and qDetail, which are given update tables.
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

  // A table without a flag lists every bill: the parameter is set and not read.
  AddBillListDates(this, cxGroupBox1, qMainList, Kind.flag, EditFromDate, EditToDate, ActRefresh,
                   [this] { RefreshList(); });
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");

  CreateHeader();
  CreateTotals();
  // The test answers true unless the bill's book is found and numbered by hand. A book that can't
  // be found thus counts as automatically numbered, the same view qMainBillNoChange takes.
  NumberBoxTypesBillNo(this, EditBillNo1, [this] {
    TSaleBook book;
    return !(FindSaleBook(*data_, qMain.FieldByName("BookID").AsInteger(), book) && book.IsManually);
  });

  // Fills the row of a new bill. Firm, year, Flag and date are set before BookID, because that
  // field's change handler proposes the bill number and should find them in place. Flag is written
  // under the same condition as the list's filter on it, so a new bill shows up in its own list.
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
  // Handlers sit on the field objects, which can be reached once the query is open, so they are
  // bound here and not in the constructor.
  qMain.AfterOpen = [this](TDataSet& ds) {
    LabelBillHeader(ds);
    BindHeaderChanges();
    // A bill shown moves the book list to its book, as choosing one does: the next new bill starts there.
    if (!ds.IsEmpty() && ds.FieldByName("BookID").AsInteger() > 0) lastBookID_ = ds.FieldByName("BookID").AsInteger();
  };
  // chain_ is still null while the constructor runs its early steps; the constructor installs the
  // chain itself once it is built.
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
    // Stops the post when the check gives a reason, so a refused line stays in editing and neither
    // the totals nor the type lock below see it.
    StopOn(LineCheckRefusal(line));
  };
  // Posting and deleting share one handler, as both change the sums and the presence of lines, on
  // which the lock of the invoice type depends.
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
  // The settings must be open before the steps below: the transport group's visibility, the output
  // actions and the line context all read them.
  for (TQuery* q : {&qFirm, &qOptions, &qInOut, &qFirm5}) q->Open();
  qBook.SetParam("FirmID", Id(CurrentFirmID));
  qBook.SetParam("HeadCode", TValue{Kind.bookHead});
  for (TQuery* q : {&qBook, &qParty, &qInvType, &qState}) q->Open();
  // The firm parameter was set for this query in any case, but kinds without transport leave it
  // closed.
  if (Kind.transport) qTransport.Open();
  FillLookups();
  // The group exists only for kinds with transport, and even then the firm's IsTransport setting
  // can hide it.
  if (grpTransport) grpTransport->setVisible(RowYes(qFirm, "IsTransport"));
  CreateOutputActions();

  TSaleLineContext context = Kind.jobwork ? TSaleLineContext::ForJobworkBill() : TSaleLineContext::ForServiceBill();
  context.O_IsRound = RowYes(qInOut, "O_IsRound") ? "Yes" : "No";
  // The column named by Kind.addLessBasis may be absent from mst_Firm5. FindField tests for that
  // first, and without the column or a row the context keeps the basis it started with.
  if (qFirm5.Active() && !qFirm5.IsEmpty() && qFirm5.FindField(Kind.addLessBasis))
    context.ALOn_SL = qFirm5.FieldByName(Kind.addLessBasis).AsString();
  if (Kind.jobwork) context.RateFrom = RowText(qInOut, "RateFrom");
  // The chain is given qDetail and pointers to qItem and qParty, so these must outlive it; the
  // destructor resets it for that reason.
  chain_ = std::make_unique<TSaleLineChain>(qDetail, context, &qItem, &qParty);
  chain_->Install();
  itemDelegate_ = new TSaleItemDelegate(qItem, this);
  readOnlyDelegate_ = new TReadOnlyDelegate(this);
  SetUpGrid(cxGrid1, BillLineColumns(Kind));
  ChainBillFocus();
  SetUpBillList(*this, JoinColumns({kListBook, kBillListHead, kListGross, kBillListGst, kListTail}), kListSums,
                [this](int row) { return ListRowGrey(row); });
  if (IsUTState) SetColumnCaption(cxGridList, "iSGST", "UTGST");
  // ArrangeLineColumns needs the chain, the delegates and the grid's columns, so this start comes
  // after all of them are set up.
  StartBillForm(this, DetailModel(), cmbBook, qBook, cmbInvType, [this] { ArrangeLineColumns(); },
                [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
  // A day outside the year keeps the date, told; the header's extra fields still follow.
  RefuseDateLeaving(this, EditBillDate, [this] { return BillDateRefusal(); }, [this] { OpenHeaderDetail(); });
  // A new document starts in its header: the page shown giving the focus back to the lines is no entering.
  LinesWaitForHeader(this, cxGrid1, qMain, [this] { return entering_ ? TLinesWait{} : LinesWait(); });

  header_.SetShown("lblBalance", !HideAccountBalance);
  StandOnOpenedBill(qMainList, MainID, ActBack, btnBack);
}

// The grid is let go first, while the detail model and the chain still exist. The chain follows
// before the queries it works on are destroyed with the other members.
TBillForm::~TBillForm() {
  ReleaseLineGrid(this, cxGrid1, DetailModel());
  chain_.reset();
}

// ---- Header -----------------------------------------------------------------

void TBillForm::CreateHeader() {
  TBillHeaderShape shape;
  shape.partyCaption = Kind.partyCaption;
  shape.invTypeCaption = Kind.invTypeCaption;
  shape.bookCaption = Kind.bookCaption;
  // Without transport, grpTransport stays null and no group is asked for in the shape. Code that
  // touches the group must therefore test the pointer, as the constructor does.
  if (Kind.transport) {
    grpTransport = NewFieldGroup(cxGroupBox3, "grpTransport");
    shape.groups = kTransportGroup;
  }
  LayOutBillHeader(shape, {{"grpTransport", grpTransport}}, "     Press Insert for Add/Edit/Delete");
  LayOutSharedGroups();
}

void TBillForm::CreateTotals() {
  // These bills carry no TCS; only the job-work lines have a quantity to sum.
  TBillEndShape shape;
  shape.stock = false;  // the bill keeps no stock
  LayOutBillTotals(BillLineSums(Kind.jobwork, false), shape);
  // These captions can be asked for only after LayOutBillTotals has made the boxes.
  lblVATAdd = end_.Caption("EditVATAdd");
  lblVATLess = end_.Caption("EditVATLess");
}

// Copies the lookup queries' rows into the boxes. It has to run again after a master form may have
// changed those rows, as _ActInsertExecute does. cmbTransport is tested because not every kind has
// it.
void TBillForm::FillLookups() {
  cmbBook->SetChoices(LookupChoices(qBook, "Description", "mainID"));
  cmbInvType->SetChoices(LookupChoices(qInvType, "Name", "Code"));
  cmbParty->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
  if (cmbTransport) cmbTransport->SetChoices(LookupChoices(qTransport, "TransportName", "mainID"));
}

// Called each time qMain opens. It is the one place that ties header fields to their consequences;
// a field set by code, for instance in OnNewRecord, goes through the same handlers as one typed by
// the user.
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
  // The typed addition and deduction move the Net as they stand; the round-off
  // waits for the next line change.
  for (const char* f : {"VATAdd", "VATLess"})
    qMain.FieldByName(f).OnChange = [this](TField&) {
      // While the totals are being written calculating_ is set, and this handler must not compute
      // the Net a second time. In browse state nothing is being edited, so nothing may be written.
      if (calculating_ || qMain.State() == TDataSetState::dsBrowse) return;
      // The old Net has to be read before the new one is stored. If 1000 becomes 1020,
      // FollowRunningBalance gets 1000 and 1020; read afterwards, both would be 1020 and the
      // change would be lost.
      const double previousNet = qMain.FieldByName("Net").AsFloat();
      const double net = BillNetWithVATAdd(qMain);
      qMain.FieldByName("Net").SetAsFloat(net);
      RunningBalance = FollowRunningBalance(RunningBalance, TStockWay::Out, previousNet, net);
      ShowRunningBalance();
    };
}

void TBillForm::SyncLineContext() { SyncBillLineContext(chain_.get(), qMain); }

// Remembers the book of a new bill for the next one, then proposes a number. BillNo1 is composed
// from the book as well as the number, so it is refreshed explicitly: the new book may propose the
// number already there.
void TBillForm::qMainBookIDChange() {
  if (qMain.State() == TDataSetState::dsInsert) lastBookID_ = qMain.FieldByName("BookID").AsInteger();
  billSave_.ProposeNumber();
  qMainBillNoChange();
}

// Rebuilds the printed number BillNo1 from BillNo and the book. A missing book is passed as null,
// and the number is still composed. A null BillNo leaves BillNo1 as it was.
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

void TBillForm::ShowRunningBalance() { ShowBillBalance(header_, qMain, RunningBalance); }

// Updates the line context and the details shown before the party is taken. When TakeBillParty
// returns 0 there is no account to check or to fetch a balance for, and the handler ends there.
void TBillForm::qMainPartyIDChange() {
  SyncLineContext();
  ShowPartyDetails();
  // Service and job-work bills ask every account of a GST firm for its registration type.
  const int partyID = TakeBillParty(qMain, qParty, lblBalance, false);
  if (partyID == 0) return;
  CheckPartyState();  // warns; the save refuses it again
  if (!HideAccountBalance) {
    LoadedBalance = RunningBalance = AccountBalance(partyID);
    ShowRunningBalance();
  }
}

void TBillForm::qMainInvTypeIDChange() {
  // A new bill gets a fresh number under the changed type; a saved bill under edit keeps the one
  // it has.
  if (qMain.State() == TDataSetState::dsInsert) {
    billSave_.ProposeNumber();
    qMainBillNoChange();
  }
  // Must come before RetaxLines: it syncs the line context with the header, and the lines are to
  // be taxed under the new type, not the previous one.
  ArrangeLineColumns();
  // The lines typed so far carry the taxes of the type they were typed under.
  if (chain_ && qMain.State() != TDataSetState::dsBrowse) {
    try {
      chain_->RetaxLines();
    } catch (const EAbort&) {
      // a line refused its new taxes and said why; it stays being edited
    }
    // Runs also after a refused line, so that the header agrees with the lines as they now stand,
    // including those retaxed before the refusal.
    CalcBillTotals();
  }
  CheckPartyState();
}

// Returns the reason why party state, invoice type and firm state don't go together, or an empty
// text. A cash account is judged by the state on the bill (cStateID), another party by its master
// row. Locate moves qParty's cursor to that party. The same answer serves as a warning in
// CheckPartyState and as a refusal in qMainBeforePost.
std::string TBillForm::PartyStateRefusal() {
  if (!qMain.Active() || qMain.IsEmpty()) return {};
  TSaleStateCase c;
  c.rule = Kind.stateRule;
  c.taxMode = TaxMode;
  c.invType = qMain.FieldByName("InvTypeID").AsString();
  c.firmStateID = FirmStateID;
  const int partyID = static_cast<int>(qMain.FieldByName("PartyID").AsInteger());
  c.cashParty = IsCashAccount(partyID);
  if (c.cashParty) {
    c.partyStateID = qMain.FieldByName("cStateID").AsString();
  } else if (qParty.Locate("mainID", {Id(partyID)})) {
    c.partyStateID = qParty.FieldByName("StateID").AsString();
    c.partyTaxType = qParty.FieldByName("TaxType").AsString();
  }
  return SaleStateRuleRefusal(c);
}

// Warns without stopping anything. The change handlers ignore the result, so the user can go on
// and correct the party or the type in either order before saving.
bool TBillForm::CheckPartyState() {
  const std::string refusal = PartyStateRefusal();
  if (refusal.empty()) return true;
  ShowMessage(refusal);
  return false;
}

// Goes by the EntryMode stored in the bill, not the current TaxMode, so an opened 'V' bill shows
// its addition and deduction. With no bill loaded both boxes are hidden.
void TBillForm::ShowAddLess() {
  const bool vat = qMain.Active() && !qMain.IsEmpty() && qMain.FieldByName("EntryMode").AsString() == "V";
  for (const char* box : {"EditVATAdd", "EditVATLess"}) end_.SetShown(box, vat);
}

// An empty text lets the focus leave the date. SaleYearDateRefusal serves here as a yes-or-no
// test, and its own wording is dropped.
std::string TBillForm::BillDateRefusal() {
  if (!qMain.Active() || qMain.IsEmpty() || qMain.State() == TDataSetState::dsBrowse) return {};
  // Leaving the date keeps the sale's wording; the save has the bill's own.
  if (SaleYearDateRefusal(qMain.FieldByName("BillDate").AsDate(), FinYearStart, FinYearEnd).empty()) return {};
  return kInvalidSaleDate;
}

// ---- Output: printing, e-mail, bulk bills, export, Save & Print ---------------

void TBillForm::CreateOutputActions() {
  TBillOutputKind kind;
  kind.table = Kind.headerTable;
  kind.bulkKind = Kind.bulkKind;
  kind.exportTitle = Kind.exportTitle;
  // Preview and signing are for GST and NONE mode bills; a VAT-mode bill is printed elsewhere.
  kind.printable = TaxMode != "VAT";
  kind.eWay = Kind.eWay;
  kind.eWayOf = TeWayBillOf::Job;
  kind.challans = Kind.challans;
  // Both settings must be on; either one alone doesn't show the challans.
  kind.challansShown = RowYes(qInOut, "Ch_IsReq") && RowYes(qInOut, "Ch_Pickup");
  kind.firm = &qFirm;
  kind.saveActionsFollowState = false;  // Add and Edit set them (ActAddExecute, actEditExecute)
  CreateBillOutputs(kind);
}

// These bills know no VAT on non-GST goods.
bool TBillForm::ListRowGrey(int row) { return ListRowOfOtherTaxMode(qMainList, row, false); }

// ---- List, new bill, opened bill ---------------------------------------------

void TBillForm::RefreshList() { RefreshBillList(qMainList, EditFromDate, EditToDate); }

void TBillForm::ActAddExecute() {
  lblBalance->clear();
  RunningBalance = LoadedBalance = 0;
  // With a single book there is nothing to choose and the box is disabled; from two books on it
  // opens.
  cmbBook->setEnabled(qBook.RecordCount() > 1);
  cmbInvType->setEnabled(TaxMode != "NONE");
  // A new bill starts in the book last chosen or shown, the first one until then.
  if (lastBookID_ <= 0 || !qBook.Locate("mainID", {Id(lastBookID_)})) qBook.First();
  // The base call starts the new row, and OnNewRecord reads the book from qBook's current row,
  // which is why the cursor was placed just above. entering_ covers the call, so FocusChanged
  // ignores the focus moves it causes.
  WhileEntering(entering_, [this] { T_FormCustomDetailNew::ActAddExecute(); });
  ShowPartyDetails();  // a new bill has no party yet: nothing of the last bill's stands beside it
  ShowAddLess();
  ArrangeLineColumns();
  IsSaved = false;
  UpdateSaveActions();
}

void TBillForm::actEditExecute() {
  cmbBook->setEnabled(false);
  cmbInvType->setEnabled(false);  // neither can change on a saved bill
  T_FormCustomDetailNew::actEditExecute();
  UpdateSaveActions();
  // If the entry tab isn't showing after the base call, the edit didn't open, and the steps below
  // would work on a bill that is not on screen.
  if (!ProcessTabShowing()) return;
  ShowAddLess();
  SyncLineContext();
  ArrangeLineColumns();
  IsSaved = false;
  ShowPartyDetails();
  const int partyID = static_cast<int>(qMain.FieldByName("PartyID").AsInteger());
  if (!HideAccountBalance && partyID > 0) {
    // Both balances start equal. RunningBalance then follows changes of the Net, while
    // LoadedBalance stays as the figure a cancel goes back to.
    LoadedBalance = RunningBalance = AccountBalance(partyID);
    ShowRunningBalance();
  }
}

// Stops the edit before it begins when SaleEditRefusal gives a reason, so no field has been
// changed by then.
void TBillForm::qMainBeforeEdit() {
  TSaleEditCase c;
  FillBillEditCase(c, qMain, MainID, OpenOnRecord);
  c.vatOnNonGstGoods = false;  // these bills know no VAT on non-GST goods
  StopOn(SaleEditRefusal(c));
}

// ---- Keys and focus ----------------------------------------------------------

void TBillForm::_ActInsertExecute() {
  // On the list tab the key is left to the base class. On the entry tab it opens the master that
  // belongs to the focused lookup box, and from any other place the item master.
  if (!ProcessTabShowing()) {
    T_FormCustomDetailNew::_ActInsertExecute();
    return;
  }
  if (!OpenLookupMaster(focusWidget(), {{{cmbBook}, "TFormBookMaster", &qBook},
                                         {{cmbParty}, "TFormPartyMaster", &qParty},
                                         {{cmbTransport}, "TFormTransportMaster", &qTransport}})) {
    RunFormOnMain("TFormItemMaster");
    // Items are requeried here because FillLookups doesn't cover them: the grid's item delegate
    // works from qItem itself.
    qItem.Requery();
  }
  FillLookups();
}

// The order matters: bill keys come first, then the remark keys, and the base class gets just what
// neither has taken, so a key isn't handled twice.
bool TBillForm::FormKeyDown(QKeyEvent* key) {
  if (BillFormKey(key, this, MainID, ProcessTabShowing(), EditFromDate) ||
      BillRemarkKey(key, ProcessTabShowing(), focusWidget(), {EditRemark1, EditRemark2, EditRemark3},
                    Kind.remarkModule))
    return true;
  return T_FormCustomDetailNew::FormKeyDown(key);
}

void TBillForm::LineCellLeft(const std::string& field) {
  if (!qDetail.Active() || qDetail.IsEmpty()) return;
  // A job-work line's additions follow its rate; a service line's its amount,
  // which may be typed also where quantity and rate make it.
  const char* amountCell = Kind.jobwork ? "Rate" : "Amount";
  if (CompareTextNoCase(field, amountCell) == 0 && AdjustmentDialogWanted(qOptions, qDetail, *Kind.adjustments)) {
    // The dialog takes the focus away from the grid; it is handed back so that entry goes on in
    // the lines.
    ShowLineAdjustments();
    cxGrid1->FocusBackFromDialog();
  }
  if (CompareTextNoCase(field, "ItemID") == 0)
    OpenLineExtraDetail(cxGrid1, qDetail, qItem, qItemExtra, data_, Kind.lineMemo,
                        [this](TDataSet& definitions) { ShowItemDetail(definitions); }, Kind.lineRemarks);
}

// Does nothing unless the firm's options define extra fields for this kind. The form is activated
// again afterwards, since the detail window may have left another one in front.
void TBillForm::OpenHeaderDetail() {
  if (!qOptions.Active() || qOptions.IsEmpty() ||
      !ExtraDetailWanted(ExtraFieldDefsOf(qOptions, Kind.adjustments->prefix), false))
    return;
  ShowHeaderDetail();
  activateWindow();
}

void TBillForm::NextLineCell() { NextTypableCell(cxGrid1, DetailModel(), qDetail, readOnlyDelegate_); }

// Turns focus moves into steps of entry. Moves during entering_ or while the form is hidden are
// ignored, as they aren't the user's.
void TBillForm::FocusChanged(QWidget* old, QWidget* now) {
  if (!isVisible() || entering_) return;
  const bool inGrid = InGrid(cxGrid1, now), wasInGrid = InGrid(cxGrid1, old);
  ShowBillHints(lblInsert, now, {cmbParty, cmbBook, cmbTransport}, cxGrid1, {EditRemark1, EditRemark2, EditRemark3});
  // Both widgets must lie in this form, the old one outside the grid, and the bill must be under
  // edit. A move to a dialog or another window therefore doesn't count as leaving the party or the
  // date.
  if (old && now && !wasInGrid && isAncestorOf(old) && isAncestorOf(now) && qMain.Active() && !qMain.IsEmpty() &&
      qMain.State() != TDataSetState::dsBrowse) {
    if (old == cmbParty && IsCashAccount(static_cast<int>(qMain.FieldByName("PartyID").AsInteger())))
      ShowCashParty();
    if (old == EditBillDate) OpenHeaderDetail();  // a day refused keeps the date (BillDateRefusal)
  }
  OfferAutoRemark(now, EditRemark1, qMain, Kind.remarkModule);
  // Moving from cell to cell has both ends in the grid and triggers neither branch. Going from the
  // party to the grid enters the lines; going from the grid to a remark takes the typed line. A
  // move from the grid to another window leaves the line as it is.
  if (inGrid && !wasInGrid) {
    LinesEntered();
  } else if (wasInGrid && now && !inGrid && isAncestorOf(now)) {
    TakeTypedLine();
  }
}

// Names the message and the box to go back to while no party is chosen. An empty answer means the
// lines may be entered.
TLinesWait TBillForm::LinesWait() {
  if (qMain.FieldByName("PartyID").AsInteger() <= 0) return {kSelectPartyFirst, cmbParty};
  return {};
}

void TBillForm::LinesEntered() {
  EnterBillLines(ProcessTabShowing(), entering_, qMain, qDetail, [this] { return LinesWait(); },
                 [this] { SyncLineContext(); });
}

// ---- Line columns and totals -------------------------------------------------

void TBillForm::ArrangeLineColumns() {
  // Change handlers can get here during construction, before the chain exists; the constructor
  // arranges the columns later.
  if (!chain_) return;
  SyncLineContext();
  tax_ = chain_->ShowTaxColumns();
  // Job-work lines show quantity and rate whatever the setting; service lines follow the firm's
  // IsQty.
  const bool qty = Kind.jobwork || RowYes(qInOut, "IsQty");
  const bool anyAdjust = AnyAdjustment();
  std::vector<TLineColumn> cols = LineColumnsOf(BillLineColumns(Kind));
  // Setting names count from 1 while the array counts from 0: for i = 0 the column userFields[0]
  // is ruled by the settings ending in "1", one for showing it and one for its title.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    SayColumn(cols, Kind.userFields[i], RowYes(qInOut, (Kind.userColumnShown + n).c_str()), true,
              RowText(qInOut, (Kind.userColumnTitle + n).c_str()).c_str());
  }
  SayColumn(cols, "Quantity", qty);
  SayColumn(cols, "Rate", qty);
  // Example in GST mode without additions or deductions: a service bill shows a typable Amount and
  // hides TotalAdjust and Gross; a job-work bill hides Amount and shows Gross. Switching on IsAdd1
  // shows all three for both, with Amount still not typable for job work. In NONE mode Gross is
  // hidden either way.
  SayColumn(cols, "Amount", !Kind.jobwork || anyAdjust, !Kind.jobwork);
  SayColumn(cols, "TotalAdjust", anyAdjust, false);
  SayColumn(cols, "Gross", (Kind.jobwork || anyAdjust) && TaxMode != "NONE", false);
  SayTaxColumns(cols, tax_, IsUTState, false, false);
  SayColumn(cols, "Net", true, false);
  // Kept so that ColumnShown answers from the same set that is applied to the grid.
  columns_ = cols;
  ApplyLineColumns(cxGrid1, qDetail, columns_, itemDelegate_, readOnlyDelegate_);
}

bool TBillForm::ColumnShown(const std::string& field) const { return LineColumnShown(columns_, field); }

// One of the four settings is enough. The names are formed with the kind's prefix, so each kind
// looks at its own settings in the options table.
bool TBillForm::AnyAdjustment() {
  const std::string& p = Kind.adjustments->prefix;
  for (const char* name : {"IsAdd1", "IsAdd2", "IsLess1", "IsLess2"})
    if (RowYes(qOptions, (p + name).c_str())) return true;
  return false;
}

// Sums the lines into the header. CalcTotalsOnce holds calculating_, so the VATAdd and VATLess
// handlers keep still while the results are written, and hands over the Net from before, from
// which the running balance moves on to the new one.
void TBillForm::CalcBillTotals() {
  CalcTotalsOnce(calculating_, qMain, qDetail, [this](double previousNet) {
    TBillTotalsOptions o;
    o.IsRound = RowYes(qFirm, "IsRound") ? "Yes" : "No";
    // Without a firm row the rounding type falls back to 1.
    o.RoundType =
        qFirm.Active() && !qFirm.IsEmpty() ? static_cast<int>(qFirm.FieldByName("RoundType").AsInteger()) : 1;
    // The bill's own addition and deduction count in VAT mode only.
    o.TaxMode = TaxMode;
    o.VATAdd = qMain.FieldByName("VATAdd").AsFloat();
    o.VATLess = qMain.FieldByName("VATLess").AsFloat();
    // The namespace is needed: inside the class the plain name would find this member function and
    // not the free one that does the sums.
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
  // The post is handed over as a callback, so billSave_, which also proposes and checks the bill
  // number, decides when it runs within the write.
  billSave_.Write(*data_, SavedDataSets(), post);
}

// The last checks before a bill is stored: date and lines, party state, tax mode for the date,
// then the number. The first refusal ends the post, so later ones aren't reported until it is
// settled, and the base class step runs only when none is left.
void TBillForm::qMainBeforePost() {
  const QDate date = qMain.FieldByName("BillDate").AsDate();
  CheckBillDateAndLines(SaleYearDateRefusal(date, FinYearStart, FinYearEnd, Kind.invalidDate), EditBillDate, qDetail);
  StopOn(PartyStateRefusal());
  StopOn(SaleTaxModeDateRefusal(date, TaxMode, false));
  StopOn(billSave_.NumberRefusal());
  T_FormCustomDetailNew::qMainBeforePost();
}

// A cancel drops the typed changes of the Net, so the balance goes back to the figure loaded with
// the party.
void TBillForm::qMainAfterCancel() {
  T_FormCustomDetailNew::qMainAfterCancel();
  if (!HideAccountBalance) RunningBalance = LoadedBalance;
}

// The refusal for audited or adjusted bills comes before the question, so the user isn't asked to
// confirm a deletion that can't go ahead.
void TBillForm::AskBeforeDelete() {
  StopOn(SaleDeleteRefusal(qMain.FieldByName("IsAudit").AsInteger(), qMain.FieldByName("AdjAmt").AsFloat()));
  T_FormCustomDetailNew::AskBeforeDelete();  // "Sure To Delete"
}

void TBillForm::qMainBeforeDelete() {
  T_FormCustomDetailNew::qMainBeforeDelete();
  // Noted now because after the deletion qMain no longer stands on this row and its key can't be
  // read from there.
  DeletedBillID = qMain.FieldByName("mainID").AsInteger();
}

}  // namespace tarn
