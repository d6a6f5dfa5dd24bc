/*
 * Runs the entry of vouchers that issue some goods and receive others, each one trn_Prod row with
 * its trn_ProdDtl lines; Flag, stored as Tag, separates production from stock journals in the same
 * tables. A changed item or side fetches a rate, a changed figure gives the amount, and a posted
 * or deleted line updates the in-memory stock_ and then the header totals. The before-hooks of a
 * line keep its old values in posting_ and deleting_ for the after-hooks, since the stored row is
 * gone by then. stock_ must be cleared at the start of each entry and, on an edit, loaded with the
 * voucher's lines. A refusal leaves its hook by an exception, which stops the post or delete under
 * way.
 */
#include "documents/ProductionForm.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>

#include <filesystem>

#include "documents/BillFormParts.h"
#include "documents/BillScreens.h"
#include "documents/ChallanRules.h"
#include "documents/FormulaForm.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillRules.h"
#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {

TFormProduction* FormProduction = nullptr;

namespace {

TValue Id(long long v) { return TValue{v}; }
std::string Yyyymmdd(const QDate& d) { return d.toString("yyyyMMdd").toStdString(); }

// The names are keys: the constructor fetches the boxes by them and ShowFormulaControls hides
// three by them, so a renamed entry must be changed there too. btnRefresh is marked Own because
// the constructor makes the button and passes it to the layout.
constexpr THeaderField kHeader[] = {
    {.name = "EditBillNo", .caption = "Vou. No.", .field = "BillNo", .width = TWidth::Number},
    {.name = "EditBillDate", .caption = "Date", .field = "BillDate", .box = TBox::Date, .width = TWidth::Date},
    {.name = "lblDay", .box = TBox::Text, .at = TAt::Beside},
    {.name = "cmbProcess", .caption = "Process", .field = "ProcessID", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "cmbFormula", .caption = "Formula", .field = "FMID", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "EditQty", .caption = "Quantity", .field = "Qty", .width = TWidth::Quantity, .format = kQuantity},
    {.name = "btnRefresh", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditRemark", .caption = "Remark", .field = "Remark", .width = TWidth::Line, .span = 2},
    {.name = "lblInsert", .box = TBox::Text, .at = TAt::Beside},
};
// Read-only because RecalcTotals writes these fields from the lines and would overwrite anything
// typed.
constexpr THeaderField kTotals[] = {
    {.name = "EditIQty", .caption = "Quantity (I)", .field = "I_Qty", .width = TWidth::Quantity, .format = kQuantity,
     .readOnly = true},
    {.name = "EditIAmt", .caption = "Amount (I)", .field = "I_Amt", .width = TWidth::Amount, .format = kMoney,
     .readOnly = true},
    {.name = "EditRQty", .caption = "Quantity (R)", .field = "R_Qty", .width = TWidth::Quantity, .format = kQuantity,
     .readOnly = true},
    {.name = "EditRAmt", .caption = "Amount (R)", .field = "R_Amt", .width = TWidth::Amount, .format = kMoney,
     .readOnly = true},
};
constexpr TColumnDef kList[] = {
    {.field = "ProcessName", .caption = "Process Name", .width = TWidth::Description},
    {.field = "BillNo", .caption = "Bill No.", .format = kWhole},
    {.field = "BillDate", .caption = "Bill Date", .format = kDate},
    {.field = "I_Qty", .caption = "Quantity (I)", .format = kQuantity},
    {.field = "I_Amt", .caption = "Amount (I)", .format = kMoney},
    {.field = "R_Qty", .caption = "Quantity (R)", .format = kQuantity},
    {.field = "R_Amt", .caption = "Amount (R)", .format = kMoney},
};
// The quantities' sums in the lines' three decimals: in two they would show a
// figure the rows do not add up to.
constexpr TColumnSum kListSums[] = {
    {"I_Qty", "EditListIQty"},
    {"I_Amt", "EditListIAmt"},
    {"R_Qty", "EditListRQty"},
    {"R_Amt", "EditListRAmt"},
};
// The two SubStock columns start hidden; the constructor shows them under the firm's own captions
// when sub-stock is switched on.
constexpr TColumnDef kLines[] = {
    {.field = "ItemID", .caption = "Goods Name", .width = TWidth::Description},
    {.field = "SubStock1", .hidden = true},
    {.field = "SubStock2", .hidden = true},
    {.field = "TypeID", .caption = "Type", .width = TWidth::Choice},
    {.field = "IR", .caption = "I/R", .width = TWidth::Code},
    {.field = "Qty", .caption = "Quantity", .format = kQuantity},
    {.field = "Rate", .caption = "Rate", .format = kRate},
    {.field = "Amt", .caption = "Amount", .format = kMoney},
};

// Names the section of the last-selection file, so each kind of voucher remembers its own last
// process.
const char* LastSection(const std::string& flag) { return flag == "P" ? "Production" : "Stock_Journal"; }

}  // namespace

// Any flag other than "S" opens the form as production. Queries, dataset hooks and header boxes
// are prepared before FormCreate; the line's BeforeDelete hook and the grids are set up after it.
// stock_ receives a function rather than figures, so it can ask for an item's stock when it needs
// it.
TFormProduction::TFormProduction(QWidget* owner, const std::string& flag, int mainID, bool openOnRecord)
    : TItemLinesForm(owner),
      Flag(flag == "S" ? "S" : "P"),
      MainID(mainID),
      OpenOnRecord(openOnRecord),
      stock_([](long long item) { return ItemStock(static_cast<int>(item)); }) {
  setObjectName("FormProduction");
  setWindowTitle(Flag == "P" ? "Production" : "Stock Journal");
  qMainList.SetSQL(
      "SELECT p.mainID, g.Description AS ProcessName, p.BillNo, p.BillDate, p.I_Qty, p.I_Amt, p.R_Qty, p.R_Amt"
      " FROM trn_Prod p LEFT JOIN mst_General g ON g.mainID = p.ProcessID"
      " WHERE p.FirmID = :FirmID AND p.FinYearID = :FinYearID AND p.Tag = :Flag"
      " AND strftime('%Y%m%d', p.BillDate) BETWEEN :FromDate AND :ToDate"
      " ORDER BY p.BillDate, p.BillNo, p.mainID");
  qMain.SetSQL("SELECT * FROM trn_Prod WHERE mainID = :mainID");
  qMain.SetUpdateTable("trn_Prod");
  qDetail.SetSQL(
      "SELECT ItemID, SubStock1, SubStock2, TypeID, IR, Qty, Rate, Amt, mainID, ParentID FROM trn_ProdDtl"
      " WHERE ParentID = :ParentID ORDER BY mainID");
  qDetail.SetUpdateTable("trn_ProdDtl");
  for (TQuery* q : {&qProcess, &qFormula}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  qProcess.SetSQL("SELECT mainID, Description, Code FROM mst_General WHERE Type = 6 ORDER BY mainID");
  qFormula.SetSQL("SELECT mainID, FormulaName FROM trn_FM ORDER BY FormulaName, mainID");
  qProcess.Open();
  qFormula.Open();
  qFirm5.SetConnection(&MainConnections().Conn);
  qFirm5.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qFirm5.SetSQL("SELECT * FROM mst_Firm5 WHERE FirmID = :FirmID");
  qFirm5.SetParam("FirmID", Id(CurrentFirmID));
  qFirm5.Open();
  // No settings row, or a text other than these two, leaves both flags off: a shortage then
  // neither warns nor stops.
  const std::string negStock = qFirm5.IsEmpty() ? "" : qFirm5.FieldByName("NegStock").AsString();
  WarnNegStock = negStock == "Warning";
  StopNegStock = negStock == "Stop";

  AddBillListDates(this, cxGroupBox1, qMainList, Flag, EditFromDate, EditToDate, ActRefresh, [this] { RefreshList(); });
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");
  ActExport = AddFormAction(this, "&Export", "ActExport", [this] {
    try {
      ExportGridToExcel(Flag == "P" ? "Production" : "Stock Journal", *cxGridList);
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  });
  btnExport = AddActionButton(ActExport, cxGroupBox1, "btnExport");
  // Goes in before the last item of the row, not at its very end.
  if (auto* top = qobject_cast<QHBoxLayout*>(cxGroupBox1->layout())) top->insertWidget(top->count() - 1, btnExport);

  qMain.OnNewRecord = [this](TDataSet& ds) {
    ds.FieldByName("Tag").SetAsString(Flag);
    ds.FieldByName("FirmID").SetAsInteger(CurrentFirmID);
    ds.FieldByName("FinYearID").SetAsInteger(CurrentFinYearID);
    // Today's date, but no later than the year's end: with a year ending 31 March 2025, a voucher
    // begun on 5 June 2025 is proposed for 31 March.
    ds.FieldByName("BillDate").SetAsDate(std::min(QDate::currentDate(), FinYearEnd));
    std::error_code ec;
    // The error_code form of exists keeps an unreadable path from throwing, so a new voucher can
    // always start. Without a remembered process above 0 the field is left as it is.
    if (!LastIniPath.empty() && std::filesystem::exists(LastIniPath, ec)) {
      const long long process = TIniFile(LastIniPath).ReadInteger(LastSection(Flag), "ProcessID", 0);
      if (process > 0) ds.FieldByName("ProcessID").SetAsInteger(process);
    }
  };
  // BillNo1 mirrors BillNo as text, empty for a null number. The duplicate check in
  // qMainBeforePost reads BillNo1, so a number that bypassed this handler would be checked under
  // its old value.
  qMain.AfterOpen = [this](TDataSet& ds) {
    ds.FieldByName("BillNo").OnChange = [&ds](TField& f) {
      ds.FieldByName("BillNo1").SetAsString(f.IsNull() ? "" : std::to_string(f.AsInteger()));
    };
    ds.FieldByName("ProcessID").OnChange = [this](TField&) { ShowFormulaControls(); };
  };
  // A form opened on one record for viewing stops here before the header can enter the edit state.
  qMain.BeforeEdit = [this](TDataSet&) {
    if (MainID > 0 && !OpenOnRecord) StopOn(kCanNotEditFromHere);
  };
  qDetail.BeforePost = [this](TDataSet&) { LineBeforePost(); };
  qDetail.AfterPost = [this](TDataSet&) { LineAfterPost(); };
  // stock_ learns of the removal only now, when the row is really deleted. deleting_ is emptied in
  // either case, so the next delete starts afresh.
  qDetail.AfterDelete = [this](TDataSet&) {
    if (deleting_ && Watched()) stock_.Removed(*deleting_);
    deleting_.reset();
    RecalcTotals();
  };

  btnRefresh = new QPushButton("Refresh", cxGroupBox3);
  btnRefresh->setObjectName("btnRefresh");
  btnRefresh->setAutoDefault(false);
  connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
  header_ = LayOutFields(cxGroupBox3, qMain, kHeader, 3, TFill::Across, {{"btnRefresh", btnRefresh}});
  const THeaderBoxes& header = header_;
  EditBillNo = header.Box<TDBEdit>("EditBillNo");
  EditBillDate = header.Box<TDBDateEdit>("EditBillDate");
  lblDay = header.Box<QLabel>("lblDay");
  cmbProcess = header.Box<TBoundComboBox>("cmbProcess");
  cmbFormula = header.Box<TBoundComboBox>("cmbFormula");
  EditQty = header.Box<TDBEdit>("EditQty");
  EditRemark = header.Box<TDBEdit>("EditRemark");
  lblInsert = header.Box<QLabel>("lblInsert");
  lblInsert->setText("Press Insert for Add/Edit/Delete");
  lblInsert->setStyleSheet("color: red;");
  lblInsert->hide();
  hintLookups_ = {cmbProcess, cmbFormula};
  cmbProcess->SetChoices(LookupChoices(qProcess, "Description", "mainID"));
  cmbFormula->SetChoices(LookupChoices(qFormula, "FormulaName", "mainID", true));
  ShowBillDay(lblDay, qMain);
  LayOutFields(cxGroupBox7, qMain, kTotals, 4);
  setTabOrder(EditRemark, cxGrid1);
  // The save's message, as the save shows it.
  RefuseDateLeaving(this, EditBillDate, [this] {
    // An empty text lets the focus go. Outside an entry nothing is checked, so browsing is not
    // held up by the date shown.
    if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return std::string();
    return DateInYear(EditBillDate->date(), FinYearStart, FinYearEnd) ? std::string() : std::string(kChallanInvalidDate);
  });

  FormCreate();
  // The lines' old values before each change: a line posted in place of the
  // stored one, a line deleted.
  RunAfterBase(qDetail.BeforeDelete, [this] { LineBeforeDelete(); });
  SetUpBillList(*this, kList, kListSums);
  SetUpLines(kLines, {"Amt"});
  if (!qFirm5.IsEmpty() && qFirm5.FieldByName("IsSubStock").AsString() == "Yes") {
    const char* names[] = {"SubStockName", "SubStockName2"};
    const char* fields[] = {"SubStock1", "SubStock2"};
    for (int i = 0; i < 2; ++i) {
      const std::string caption = qFirm5.FieldByName(names[i]).AsString();
      // A sub-stock level the firm has not named keeps its column hidden.
      if (caption.empty()) continue;
      SetColumnCaption(cxGrid1, fields[i], caption);
      ShowGridColumn(cxGrid1, fields[i], true);
    }
  }
  StandOnOpenedBill(qMainList, MainID, ActBack, btnBack);
  // Needed once here because the change handler runs only when ProcessID changes, not for the
  // state the form opens in.
  ShowFormulaControls();
}

// Gives the Code of the voucher's process, or an empty text without a header row or a match. It
// reads rows by bookmark, so qProcess's current row does not move. Indexes 0 and 2 follow the
// column order of the qProcess SELECT (mainID, Description, Code), so that order must not change
// alone.
std::string TFormProduction::ProcessCode() {
  if (!qMain.Active() || qMain.IsEmpty()) return {};
  const long long id = qMain.FieldByName("ProcessID").AsInteger();
  for (int i = 0; i < qProcess.RecordCount(); ++i) {
    const auto& row = qProcess.RowValues(qProcess.BookmarkAt(i));
    if (ValueToInteger(row[0]) == id) return ValueToString(row[2]);
  }
  return {};
}

// Only visibility changes here: FMID and Qty keep their values when another process is chosen.
void TFormProduction::ShowFormulaControls() {
  const bool formula = ProcessCode() == kProcessFormula;
  for (const char* box : {"cmbFormula", "EditQty", "btnRefresh"}) header_.SetShown(box, formula);
}

void TFormProduction::RefreshList() { RefreshListInYear(qMainList, EditFromDate, EditToDate); }

// ---- Lines ------------------------------------------------------------------

void TFormProduction::LineSideChanged() {
  // An issue is valued at the item's purchase rate, anything else at its sale rate.
  const long long item = qDetail.FieldByName("ItemID").AsInteger();
  // Without an item, or with one not found, the present rate stays. A successful Locate leaves
  // qItem on the line's item, which the rate is then read from.
  if (item <= 0 || !qItem.Locate("mainID", {Id(item)})) return;
  const bool issue = qDetail.FieldByName("IR").AsString() == kIssue;
  qDetail.FieldByName("Rate").SetAsFloat(qItem.FieldByName(issue ? "PurcRate" : "SaleRate").AsFloat());
}

// A changed item brings its own rate, as a changed side does: another item's rate would value the line wrongly.
void TFormProduction::LineItemChanged() { LineSideChanged(); }

void TFormProduction::LineFigureChanged() {
  // Multiplies in long double before rounding to hundredths: 2.5 at 10.10 gives 25.25.
  const double amount = R2(static_cast<long double>(qDetail.FieldByName("Qty").AsFloat()) *
                           qDetail.FieldByName("Rate").AsFloat());
  TField& amt = qDetail.FieldByName("Amt");
  // Written only when it differs, so an unchanged line is not touched. The null test lets a blank
  // amount become a stored 0.
  if (amt.IsNull() || amt.AsFloat() != amount) amt.SetAsFloat(amount);
}

TStockLine TFormProduction::LineNow() {
  return {qDetail.FieldByName("ItemID").AsInteger(), qDetail.FieldByName("IR").AsString(),
          qDetail.FieldByName("Qty").AsFloat()};
}

std::optional<TStockLine> TFormProduction::StoredLine() {
  // An inserted line has no earlier version; the empty result tells stock_ that nothing is being
  // replaced.
  if (qDetail.State() != TDataSetState::dsEdit) return std::nullopt;
  // The row as it stands before the edit being posted.
  const auto& row = qDetail.RowValues(qDetail.GetBookmark());
  return TStockLine{ValueToInteger(row[qDetail.FieldByName("ItemID").Index()]),
                    ValueToString(row[qDetail.FieldByName("IR").Index()]),
                    ValueToDouble(row[qDetail.FieldByName("Qty").Index()])};
}

void TFormProduction::RefuseShort(const char* message) {
  // With "Stop" the exception from StopOn ends the call here. With "Warning" the message is shown
  // and the caller carries on, so the line or the deletion goes through.
  if (StopNegStock) StopOn(message);
  ShowMessage(message);  // a warning only
}

void TFormProduction::LineBeforePost() {
  // Taken before anything else, because once the post is done the old item, side and quantity can
  // no longer be read. If a check below refuses the line, the value is simply overwritten by the
  // next post.
  posting_ = StoredLine();
  // The save hands the written header's key to its lines: nothing of theirs changes then.
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  const std::string refusal = ProductionLineRefusal(
      ProcessCode(), TypeCode(qDetail.FieldByName("TypeID").AsInteger()), qDetail.FieldByName("IR").AsString());
  // An empty refusal passes straight through. This check of process, type and side comes before
  // the stock question, so a line that is not allowed never raises a shortage warning.
  StopOn(refusal);
  // The old line goes along with the new one so that an edit is judged by its difference: raising
  // an issue from 5 to 8 needs 3 more, not 8.
  if (Watched() && stock_.Short(LineNow(), posting_)) RefuseShort(kNoStockForMaking);
}

void TFormProduction::LineAfterPost() {
  // Swaps the old line for the new one in the running stock, or just adds the new one when
  // posting_ is empty. It waits for the finished post, so a refused line is never counted.
  if (Watched()) stock_.Posted(LineNow(), posting_);
  posting_.reset();
  RecalcTotals();
}

void TFormProduction::LineBeforeDelete() {
  // Captured while the line is still current; after the delete the dataset stands on another row
  // or none.
  deleting_ = LineNow();
  try {
    if (Watched() && stock_.ShortWithout(*deleting_)) RefuseShort(kNoStockForDeletingLine);
  } catch (...) {
    // A refused deletion must not stay noted as pending, since the line is still in the voucher.
    deleting_.reset();
    throw;
  }
}

void TFormProduction::RecalcTotals() {
  // Outside an entry the header fields cannot be written, so the stored totals stand.
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  const TProductionTotals t = ProductionTotals(qDetail);
  for (auto [field, value] : {std::pair{"I_Qty", t.issueQty}, std::pair{"I_Amt", t.issueAmt},
                              std::pair{"R_Qty", t.receiveQty}, std::pair{"R_Amt", t.receiveAmt}}) {
    TField& f = qMain.FieldByName(field);
    // Equal totals are not written again, so recalculating does not mark the header as changed. A
    // null total is filled even when the sum is 0.
    if (f.IsNull() || f.AsFloat() != value) f.SetAsFloat(value);
  }
}

// Gives stock_ the lines as they are stored, so later edits are measured against quantities this
// voucher has already moved. Rows are read by bookmark, which leaves the grid on its current line.
void TFormProduction::LoadVoucherStock() {
  std::vector<TStockLine> lines;
  const size_t item = qDetail.FieldByName("ItemID").Index(), side = qDetail.FieldByName("IR").Index(),
               qty = qDetail.FieldByName("Qty").Index();
  for (int i = 0; i < qDetail.RecordCount(); ++i) {
    const auto& row = qDetail.RowValues(qDetail.BookmarkAt(i));
    lines.push_back({ValueToInteger(row[item]), ValueToString(row[side]), ValueToDouble(row[qty])});
  }
  stock_.LoadVoucher(lines);
}

// ---- The formula's fill --------------------------------------------------------

void TFormProduction::btnRefreshClick() {
  if (!qMain.Active() || qMain.State() == TDataSetState::dsBrowse) return;
  const long long formula = qMain.FieldByName("FMID").AsInteger();
  // The fill is worked out completely before a line is touched, so a refusal leaves the voucher as
  // it was. Without a formula an empty list is passed and nothing is read from the database.
  const TFormulaFill fill =
      FillFromFormula(formula, qMain.FieldByName("Qty").AsFloat(), formula > 0 ? ReadFormula(*data_, formula)
                                                                               : std::vector<TFormulaLine>{});
  if (!fill.refusal.empty()) {
    ShowMessage(fill.refusal);
    return;
  }
  cxGrid1->EndCellEdit(false);
  // A half-entered line is dropped rather than posted; all lines are about to be replaced.
  if (qDetail.State() != TDataSetState::dsBrowse) qDetail.Cancel();
  try {
    // A refused delete or line ends the fill there: the lines made so far stay.
    while (!qDetail.IsEmpty()) {
      // Deletes one at a time through the dataset, so each line passes the stock check and the
      // after-delete update.
      qDetail.First();
      qDetail.Delete();
    }
    for (const TFormulaLine& l : fill.lines) {
      qDetail.Append();
      qDetail.FieldByName("ItemID").SetAsInteger(l.itemID);
      // A formula line without a type leaves the field unset instead of storing 0.
      if (l.typeID > 0) qDetail.FieldByName("TypeID").SetAsInteger(l.typeID);
      qDetail.FieldByName("IR").SetAsString(l.side);
      qDetail.FieldByName("Qty").SetAsFloat(l.qty);
      try {
        qDetail.Post();
      } catch (...) {
        // Takes the refused line out of its insert state before the exception goes on, so no
        // unfinished row is left behind. Only EAbort is absorbed further down; other errors reach
        // the caller.
        qDetail.Cancel();
        throw;
      }
    }
  } catch (const EAbort&) {
    // told already
  }
  // Also runs after a fill that was cut short, so the header matches whichever lines remain.
  RecalcTotals();
}

// ---- Header actions ----------------------------------------------------------

void TFormProduction::ActAddExecute() {
  // Cleared before the base starts the entry, or quantities of the voucher handled before would
  // count toward this one.
  stock_.Clear();
  T_FormCustomDetailNew::ActAddExecute();
  IsSaved = false;
  // A number is proposed only if the base really began a new record. Setting BillNo also fills
  // BillNo1 through the change handler.
  if (qMain.Active() && qMain.State() == TDataSetState::dsInsert) {
    const long long no = NextProductionNo(*data_, CurrentFirmID, CurrentFinYearID, Flag);
    qMain.FieldByName("BillNo").SetAsInteger(no);
  }
  ShowFormulaControls();
}

void TFormProduction::actEditExecute() {
  stock_.Clear();
  T_FormCustomDetailNew::actEditExecute();
  IsSaved = false;
  ShowFormulaControls();
  // Comes after the base call, when the entry has begun, and is skipped when stock is not watched
  // or the entry tab is not showing.
  if (Watched() && ProcessTabShowing()) LoadVoucherStock();
}

void TFormProduction::actSaveExecute() {
  // Both values are read before the base saves, because afterwards the header may be back in
  // browse and the process no longer the one just entered.
  const bool entering = qMain.Active() && qMain.State() != TDataSetState::dsBrowse;
  const long long process = entering ? qMain.FieldByName("ProcessID").AsInteger() : 0;
  // A save refused by a check remembers nothing and keeps the voucher on screen; declined or made, it goes on.
  T_FormCustomDetailNew::actSaveExecute();
  if (saveRefused_) return;
  if (entering && !LastIniPath.empty()) {
    try {
      TIniFile(LastIniPath).WriteInteger(LastSection(Flag), "ProcessID", process);
    } catch (const std::exception&) {
      // A last-selection file that cannot be written only loses the proposal.
    }
  }
  // A form opened for one record has nothing more to show after the save.
  if (MainID > 0) close();
}

void TFormProduction::qMainBeforePost() {
  // Brings the cell being typed into its line first, so the checks below see it.
  cxGrid1->EndCellEdit(true);
  const QDate date = qMain.FieldByName("BillDate").AsDate();
  // Compared as eight-digit text with both year ends allowed. An invalid date becomes an empty
  // text, which sorts before the start of the year and is refused too.
  if (Yyyymmdd(date) < Yyyymmdd(FinYearStart) || Yyyymmdd(date) > Yyyymmdd(FinYearEnd))
    StopWithMessage(kChallanInvalidDate, TMsgDlgType::mtCustom, EditBillDate);
  // A typed line not yet posted is missing from RecordCount, but the base posts it below; without
  // this test a voucher with one fresh line would be refused as empty.
  const bool typed = qDetail.State() == TDataSetState::dsInsert && qDetail.Modified();
  if (qDetail.RecordCount() == 0 && !typed) StopOn(kItemDetailMissing);
  const bool inserting = qMain.State() == TDataSetState::dsInsert;
  // On an edit the voucher's own id is passed so that it does not count as its own duplicate; a
  // new one has no id yet and passes 0.
  const long long id = inserting ? 0 : qMain.FieldByName("mainID").AsInteger();
  if (DuplicateProductionNo(*data_, qMain.FieldByName("BillNo1").AsString(), CurrentFirmID, CurrentFinYearID, Flag,
                            id) > 0)
    StopOn(inserting ? kDuplicateVouNoNew : kDuplicateVouNoEdit);
  // The base runs after the checks, so a refused voucher has not had its open line posted by it.
  T_FormCustomDetailNew::qMainBeforePost();
  RecalcTotals();  // the line the base just posted counts
}

void TFormProduction::qMainAfterPost() {
  T_FormCustomDetailNew::qMainAfterPost();
  // Set only after a successful post; the launcher hands it back through args.Saved.
  IsSaved = true;
}

void TFormProduction::AskBeforeDelete() {
  if (Watched()) {
    bool shortOf = false;
    const size_t item = qDetail.FieldByName("ItemID").Index(), side = qDetail.FieldByName("IR").Index(),
                 qty = qDetail.FieldByName("Qty").Index();
    for (int i = 0; i < qDetail.RecordCount() && !shortOf; ++i) {
      const auto& row = qDetail.RowValues(qDetail.BookmarkAt(i));
      // Only receive lines matter, since removing them takes goods back out of stock. With 4 in
      // stock and 10 received here, deletion would leave -6 and counts as short. The loop ends at
      // the first such line, so the message appears once.
      shortOf = ValueToString(row[side]) == kReceive &&
                ItemStock(static_cast<int>(ValueToInteger(row[item]))) - ValueToDouble(row[qty]) < 0;
    }
    if (shortOf) RefuseShort(kNoStockForDeletingVoucher);
  }
  T_FormCustomDetailNew::AskBeforeDelete();
}

bool TFormProduction::FormKeyDown(QKeyEvent* key) {
  // The keys shared by bill forms are tried first; the base sees only what they leave unhandled.
  if (BillFormKey(key, this, MainID, ProcessTabShowing(), EditFromDate)) return true;
  return TItemLinesForm::FormKeyDown(key);
}

bool TFormProduction::InsertOnLookup(QWidget* focus) {
  if (focus == cmbProcess) {
    RunFormOnMain("TFormItemMaster");
    qItem.Requery();
    return true;
  }
  if (focus == cmbFormula) {
    RunFormOnMain("TFormFormula");
    qFormula.Requery();
    // The combo box holds its own list of choices, so requerying alone would not show a formula
    // just added.
    cmbFormula->SetChoices(LookupChoices(qFormula, "FormulaName", "mainID", true));
    return true;
  }
  return false;
}

void RegisterProductionFormRunners() {
  RegisterFormRunner("TFormProduction", [](QWidget* owner, const TLaunchArgs& args) {
    TFormProduction form(owner, args.Mode, args.RecordID, args.OpenOnRecord);
    FormProduction = &form;
    // Clears the global pointer even when ShowModal throws. Being declared after the form, it is
    // destroyed first, so FormProduction never points to a form already gone.
    struct TClear {
      ~TClear() { FormProduction = nullptr; }
    } clear;
    form.ShowModal();
    // Saved is optional; a caller that passes no pointer is not told whether anything was stored.
    if (args.Saved) *args.Saved = form.IsSaved;
  });
  RegisterFormRunner("TFormFormula", [](QWidget* owner, const TLaunchArgs&) {
    TFormFormula form(owner);
    FormFormula = &form;
    struct TClear {
      ~TClear() { FormFormula = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
