/*
 * Issues cloth to process houses: it numbers the challan in its process's series, keeps the lines
 * and their takas in agreement, and guards cloth that has already come back. Choosing a process
 * loads its options, then the next number, and the change of number composes the printed one.
 * Posting leaves the challan's id and process in members that the save action reads afterwards for
 * printing and for remembering the process. The same form serves the opening challans, told apart
 * by ChallanTag, which have dates before the year's start and can be picked up from the previous
 * year's data file.
 */
#include "industry/ProcessIssueForm.h"

#include <QApplication>

#include <filesystem>

#include "documents/BillFormParts.h"
#include "documents/BillScreens.h"
#include "documents/ChallanRules.h"
#include "documents/SaleTakaRules.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "industry/GreyRules.h"
#include "masters/BookMasterRules.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "printing/bills/TakaPrintingForm.h"

namespace tarn {

TFormProcessIssue* FormProcessIssue = nullptr;

namespace {

// The extra columns start hidden under stand-by captions; ShowProcessColumns gives them the
// process's names and shows those it keeps.
constexpr TColumnDef kIssueLines[] = {
    {.field = "ItemID", .caption = "Quality Name", .width = TWidth::Description},
    {.field = "ExCol1", .caption = "Extra 1", .width = TWidth::Code, .hidden = true},
    {.field = "ExCol2", .caption = "Extra 2", .width = TWidth::Code, .hidden = true},
    {.field = "ExCol3", .caption = "Extra 3", .width = TWidth::Code, .hidden = true},
    {.field = "Taka", .caption = "Taka", .format = kWhole, .width = TWidth::Number},
    {.field = "Meter", .caption = "Meter", .format = kQuantityFooter, .width = TWidth::Quantity},
};

constexpr TColumnSum kIssueListSums[] = {
    {"Taka", "EditListTaka", &kWhole},
    {"Meter", "EditListMeter", &kQuantityFooter},
};

// The list filter compares each challan's tag with the :Tag parameter, which the constructor fills
// from ChallanTag, so ordinary and opening challans never share a list.
constexpr TGreyKind kIssueKind = {.objectName = "FormProcessIssue",
                                  .caption = "Issue To Process",
                                  .embroideryCaption = nullptr,
                                  .header = "trd_I",
                                  .lines = "trd_IDtl",
                                  .takas = "trd_ITkd",
                                  .exportName = "Process_Issue",
                                  .lineColumns = kIssueLines,
                                  .numberField = "CNo1",
                                  .listNumberField = "CNo1",
                                  .listWhere = " AND ifnull(s.Tag, '') = :Tag",
                                  .listOrder = "s.CNo1",
                                  .afterDate = kProcessHeaderFields,
                                  .listSums = kIssueListSums};

constexpr TFormat kTakaMeters = {TFigure::Quantity, "0.000"};
constexpr TColumnDef kIssueTakas[] = {
    {.field = "LotNo", .caption = "Lot No.", .width = TWidth::Code},
    {.field = "BoxNo", .caption = "Box No.", .width = TWidth::Code},
    {.field = "Cheese", .caption = "Cheese", .width = TWidth::Code},
    {.field = "TakaNo", .caption = "Taka No.", .format = kWhole, .width = TWidth::Number},
    {.field = "Meter", .caption = "Meter", .format = kTakaMeters, .width = TWidth::Quantity},
};
constexpr TColumnSum kIssueTakaSums[] = {{"Meter", "EditTotMeter", &kTakaMeters}};
constexpr const char* kIssueTakaTyped[] = {"LotNo", "BoxNo", "Cheese", "Meter"};
constexpr const char* kIssueTakaWeights[] = {"Meter"};

// Waste alone is enough: a row with 0 meters back and 10 m of waste counts as received.
bool Received(const TRowValues& row, size_t meter, size_t waste) {
  return ValueToDouble(row[meter]) > 0 || ValueToDouble(row[waste]) > 0;
}

// One past the highest taka number of the line's rows.
long long NextTakaNo(TDataSet& takas, long long srNo) {
  // The takas of different lines share one dataset, hence the test on SrNo. Numbers 1, 2 and 5
  // give 6, so gaps are not refilled, and a line without takas starts at 1.
  long long last = 0;
  const size_t sr = takas.FieldByName("SrNo").Index(), no = takas.FieldByName("TakaNo").Index();
  for (int i = 0; i < takas.RecordCount(); ++i) {
    const auto& row = takas.RowValues(takas.BookmarkAt(i));
    if (ValueToInteger(row[sr]) == srNo) last = std::max(last, ValueToInteger(row[no]));
  }
  return last + 1;
}

}  // namespace

TFormProcessIssueTaka::TFormProcessIssueTaka(QWidget* owner, TDataSet& rows, const TProcessOptions& process)
    : TFormGreyTaka(owner, rows, {kIssueTakas, kIssueTakaSums, kIssueTakaTyped, kIssueTakaWeights, "Meter", false}) {
  setObjectName("FormProcessIssueTaka");
  setWindowTitle("Taka Detail");
  // A process that weighs its cloth counts lots, boxes and cheeses, not taka numbers.
  const bool weighed = process.type == 2;
  for (const char* f : {"LotNo", "BoxNo", "Cheese"}) ShowGridColumn(cxGrid1, f, weighed);
  ShowGridColumn(cxGrid1, "TakaNo", !weighed);
  SetColumnCaption(cxGrid1, "Meter", weighed ? "Weight" : "Meter");
  resize(weighed ? 520 : 380, 380);
}

TFormProcessIssue::TFormProcessIssue(QWidget* owner, const std::string& tag, int recordID, bool allowEdit)
    : TFormProcessChallan(owner, kIssueKind, recordID, allowEdit, "Process_Issue"), ChallanTag(tag) {
  if (Opening()) setWindowTitle("Issue To Process (OPENING)");
  qDetail.SetSQL(
      "SELECT ItemID, ExCol1, ExCol2, ExCol3, Taka, Meter, mainID, ParentID, SrNo, oTaka, oMeter, oWaste, IsSelect"
      " FROM trd_IDtl WHERE ParentID = :ParentID ORDER BY SrNo, mainID");
  qTaka.SetSQL("SELECT LotNo, BoxNo, Cheese, TakaNo, Meter, oMeter, oWaste, mainID, ParentID, SrNo FROM trd_ITkd"
               " WHERE ParentID = :ParentID ORDER BY SrNo, TakaNo, mainID");
  qMainList.SetParam("Tag", TValue{ChallanTag});
  // For a year starting on 1 April 2025 the list begins at 1 April 2024. The query parameters get
  // the same dates as the boxes, written as yyyyMMdd text.
  if (Opening()) {
    // The opening challans were issued in the previous year.
    EditFromDate->setDate(FinYearStart.addYears(-1));
    EditToDate->setDate(FinYearEnd.addYears(-1));
    qMainList.SetParam("FromDate", TValue{EditFromDate->date().toString("yyyyMMdd").toStdString()});
    qMainList.SetParam("ToDate", TValue{EditToDate->date().toString("yyyyMMdd").toStdString()});
  }
  RunAfterBase(qMain.OnNewRecord, [this] { qMain.FieldByName("Tag").SetAsString(ChallanTag); });
  // The number typed makes the printed number in the process's series.
  RunAfterBase(qMain.AfterOpen, [this] {
    // Only a change made outside browse state rewrites the printed number. With the prefix DY and
    // the separator /, typing 1 gives DY/1, and clearing the number clears the printed one too.
    qMain.FieldByName("CNo").OnChange = [this](TField& f) {
      if (qMain.State() != TDataSetState::dsBrowse)
        qMain.FieldByName("CNo1").SetAsString(f.IsNull() ? "" : ComposeProcessChallanNo(Process, f.AsInteger()));
    };
  });
  // The box shows the printed number and takes the number while it has the focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (now == EditCNo) EditCNo->SetFieldName("CNo");
    else if (old == EditCNo) EditCNo->SetFieldName("CNo1");
  });

  FormCreate();
  // LineReceived is asked about the current line; once cloth or waste has come back for it,
  // editing and deleting are refused, each with its own message.
  KeepTypedLines([this] { return LineReceived(); }, kProcessReceivedNoEdit, kProcessReceivedNoDelete);
  RunAfterBase(qTaka.OnNewRecord, [this] {
    qTaka.FieldByName("TakaNo").SetAsInteger(NextTakaNo(qTaka, TakaSrNo()));
    qTaka.FieldByName("LotNo").SetAsString(LastLotNo);
    qTaka.FieldByName("oMeter").SetAsFloat(0);
    qTaka.FieldByName("oWaste").SetAsFloat(0);
  });
  // The lot of the taka just posted becomes the default of the next new one, so a run of takas
  // from one lot needs it typed once.
  RunAfterBase(qTaka.AfterPost, [this] { LastLotNo = qTaka.FieldByName("LotNo").AsString(); });
  SetUpLines({"ItemID", "ExCol1", "ExCol2", "ExCol3", "Taka", "Meter"});
  // This ends in the virtual ProcessOptionsApplied, which reaches this class's override only
  // because the call is made from this constructor; from a base constructor it would run the
  // base's empty version.
  FollowProcess();

  ActPreview = AddFormAction(this, "&Preview", "ActPreview", [this] {
    if (qMainList.Active() && !qMainList.IsEmpty()) PrintChallan(qMainList.FieldByName("mainID").AsInteger());
  });
  ActPickup = AddFormAction(this, "Pickup Pending From Previous Year", "ActPickup", [this] { Pickup(); });
  btnPreview = AddActionButton(ActPreview, cxGroupBox1, "btnPreview");
  btnPickup = AddActionButton(ActPickup, cxGroupBox1, "btnPickup");
  InsertListButtons(cxGroupBox1, btnClose, {btnPreview, btnPickup});
  ActPickup->setVisible(Opening());
  ActSaveNPrint = AddFormAction(this, "Save && &Print", "ActSaveNPrint", [this] {
    actSaveExecute();
    // Only a challan this save wrote is offered for printing.
    AskToPrintSavedBill(lastSaved_, [this, saved = lastSaved_] { PrintChallan(saved); }, false);
  });
  btnSaveNPrint = AddActionButton(ActSaveNPrint, cxGroupBox4, "btnSaveNPrint");
  InsertSaveButtons(cxGroupBox4, btnSave, {btnSaveNPrint}, nullptr);
  qMain.AddObserver([this] {
    const TDataSetState state = qMain.Active() ? qMain.State() : TDataSetState::dsBrowse;
    ActSaveNPrint->setEnabled(state == TDataSetState::dsInsert || state == TDataSetState::dsEdit);
  });
  ActSaveNPrint->setEnabled(false);
}

// An opening challan must be dated strictly before the year's start: if that is 1 April 2025, 31
// March passes and 1 April does not. There is no lower limit here.
bool TFormProcessIssue::DateAllowed(const QDate& date) const {
  if (Opening()) return date.isValid() && date < FinYearStart;
  return TFormProcessChallan::DateAllowed(date);
}

QDate TFormProcessIssue::NewChallanDate() const {
  return Opening() ? FinYearStart.addDays(-1) : TFormProcessChallan::NewChallanDate();
}

void TFormProcessIssue::RefreshList() {
  if (!Opening()) {
    TFormProcessChallan::RefreshList();
    return;
  }
  // Only the end date is tested, since a range ending before this year cannot reach into it. On
  // refusal the list stays as it was.
  if (EditToDate->date() >= FinYearStart) {
    ShowMessage(kInvalidDateRange);
    return;
  }
  RefreshBillList(qMainList, EditFromDate, EditToDate);
}

bool TFormProcessIssue::LineTypable(int column) const {
  if (!TFormProcessChallan::LineTypable(column)) return false;
  // The meters of a line kept by takas are their sum.
  auto& lines = const_cast<TQuery&>(qDetail);
  return !(Process.takas && lines.Fields(static_cast<size_t>(column)).FieldName() == "Meter");
}

void TFormProcessIssue::ProcessChanged() {
  // Only a challan being inserted is renumbered; a saved one keeps the number it was issued under.
  if (!qMain.Active() || qMain.State() != TDataSetState::dsInsert) return;
  const long long prc = qMain.FieldByName("PrcID").AsInteger();
  // Setting CNo fires its OnChange, which composes CNo1 from the options that ApplyProcessOptions
  // has just loaded.
  qMain.FieldByName("CNo").SetAsInteger(NextProcessChallanNo(*data_, CurrentFirmID, CurrentFinYearID, prc, ChallanTag));
}

void TFormProcessIssue::ProcessOptionsApplied() {
  // A process that weighs its cloth counts boxes by weight.
  SetColumnCaption(cxGrid1, "Taka", Process.type == 2 ? "Box" : "Taka");
  SetColumnCaption(cxGrid1, "Meter", Process.type == 2 ? "Weight" : "Meter");
}

void TFormProcessIssue::qDetailNewRecord() {
  TFormProcessChallan::qDetailNewRecord();
  // The received figures start at zero, which LineReceived and RowIssued read as nothing back yet.
  for (const char* f : {"oTaka", "IsSelect"}) qDetail.FieldByName(f).SetAsInteger(0);
  for (const char* f : {"oMeter", "oWaste"}) qDetail.FieldByName(f).SetAsFloat(0);
}

bool TFormProcessIssue::LineReceived() {
  // A line still being inserted has never been stored, so nothing can have been received against
  // it.
  if (!qDetail.Active() || qDetail.IsEmpty() || qDetail.State() == TDataSetState::dsInsert) return false;
  return qDetail.FieldByName("oMeter").AsFloat() > 0 || qDetail.FieldByName("oWaste").AsFloat() > 0;
}

// Answers for a row by its position, where LineReceived answers for the current line; rows outside
// the list count as not received.
bool TFormProcessIssue::RowIssued(int row) const {
  auto& lines = const_cast<TQuery&>(qDetail);
  if (!lines.Active() || row < 0 || row >= lines.RecordCount()) return false;
  return Received(lines.RowValues(lines.BookmarkAt(row)), lines.FieldByName("oMeter").Index(),
                  lines.FieldByName("oWaste").Index());
}

void TFormProcessIssue::LinesEntered() {
  if (qMain.FieldByName("PrcID").AsInteger() <= 0) {
    TFormProcessChallan::LinesEntered();
    return;
  }
  StartFirstLine();
}

void TFormProcessIssue::LineCellLeft(const std::string& field) {
  // Moving on to the meters of a line kept by takas opens its takas.
  if (field == "Taka" && Process.takas && !LineReceived()) OpenTakaDetail();
}

void TFormProcessIssue::OpenTakaDetail() {
  if (!qDetail.Active() || qDetail.IsEmpty() || LineReceived()) return;
  if (qDetail.State() == TDataSetState::dsInsert) LineSrNo();  // the takas hang on the line's number
  ShowLineTakas([this](TDataSet& rows) {
    TFormProcessIssueTaka dialog(this, rows, Process);
    dialog.ShowModal();
  });
  activateWindow();
}

// Brings the line's figures in line with its taka rows: takas of 50, 50 and 45 m make 3 takas and
// 145 m. The received meters and waste are summed in the same way.
void TFormProcessIssue::TakasChanged() {
  if (!qDetail.Active()) return;
  // The line is what its takas are.
  const TTakaCount meters = CountTakas(qTaka, TakaSrNo(), "Meter");
  const TTakaCount received = CountTakas(qTaka, TakaSrNo(), "oMeter");
  const TTakaCount waste = CountTakas(qTaka, TakaSrNo(), "oWaste");
  // A line already being typed or edited is used as it stands; only one at rest has to be put into
  // edit state before its fields are assigned.
  if (qDetail.State() == TDataSetState::dsBrowse) {
    if (qDetail.IsEmpty()) return;
    qDetail.Edit();
  }
  TField& taka = qDetail.FieldByName("Taka");
  // The null test makes sure that a line without takas gets a written 0 instead of staying blank.
  if (taka.IsNull() || taka.AsInteger() != meters.takas) taka.SetAsInteger(meters.takas);
  SetIfDifferent(qDetail.FieldByName("Meter"), meters.meters);
  SetIfDifferent(qDetail.FieldByName("oMeter"), received.meters);
  SetIfDifferent(qDetail.FieldByName("oWaste"), waste.meters);
}

void TFormProcessIssue::actEditExecute() {
  TFormProcessChallan::actEditExecute();
  if (!ProcessTabShowing()) return;
  bool received = false;
  // The first received row settles the question, so the loop stops there.
  for (int row = 0; row < qDetail.RecordCount() && !received; ++row) received = RowIssued(row);
  // The party of cloth already back from the process house stays the party.
  LockParty(received);
  // The party box may hold the focus when it is locked, so the focus moves on to the next field.
  if (received && focusWidget() == cmbParty) focusNextChild();
}

void TFormProcessIssue::actSaveExecute() {
  // The base save runs inside this call, and its post fills lastPostedID_ and savedProcess_
  // through qMainAfterPost. The process is remembered only when a saved id comes back, so an
  // abandoned save leaves the earlier choice in place.
  lastSaved_ = SavedForOutput(*data_, "trd_I", qMain, lastPostedID_, [this] { TFormProcessChallan::actSaveExecute(); });
  if (lastSaved_ > 0) KeepProcess(savedProcess_);
}

void TFormProcessIssue::qMainBeforePost() {
  TFormProcessChallan::qMainBeforePost();
  // Tested inside the save: another computer may have taken the number meanwhile.
  const long long own = qMain.State() == TDataSetState::dsInsert ? 0 : qMain.FieldByName("mainID").AsInteger();
  // The last argument names the challan's own row, so saving DY/1 again under its number is no
  // duplicate. A new challan has no row yet and passes 0.
  if (ProcessChallanNoTaken(*data_, qMain.FieldByName("CNo1").AsString(), CurrentFirmID, CurrentFinYearID,
                            qMain.FieldByName("PrcID").AsInteger(), ChallanTag, own))
    StopOn(kDuplicateChallanNo);
}

void TFormProcessIssue::qMainAfterPost() {
  // Both values are noted during the post, so actSaveExecute does not depend on the record qMain
  // stands on once the save has finished.
  lastPostedID_ = qMain.FieldByName("mainID").AsInteger();
  savedProcess_ = qMain.FieldByName("PrcID").AsInteger();
  TFormProcessChallan::qMainAfterPost();
}

void TFormProcessIssue::AskBeforeDelete() {
  // Tested before the base asks its question, so the user is not asked to confirm a delete that
  // would then be refused.
  if (qMain.Active() && !qMain.IsEmpty() && ProcessChallanReceived(*data_, qMain.FieldByName("mainID").AsInteger()))
    StopOn(kProcessReceivedNoDelete);
  TFormProcessChallan::AskBeforeDelete();
}

void TFormProcessIssue::qMainBeforeDelete() {
  // Received from another computer since the question: still refused.
  if (ProcessChallanReceived(*data_, qMain.FieldByName("mainID").AsInteger())) StopOn(kProcessReceivedNoDelete);
  TFormProcessChallan::qMainBeforeDelete();
}

void TFormProcessIssue::PrintChallan(long long mainID) {
  // An id of 0 means that no challan was saved or chosen, and no dialog opens for it.
  if (mainID <= 0) return;
  TFormTakaPrinting dialog(this, static_cast<int>(mainID));
  dialog.ShowModal();
  activateWindow();
}

void TFormProcessIssue::Pickup() {
  const auto previous = PreviousYearDataFile(AppFolder, CurrentFinYearID, CurrentFirmID);
  std::error_code ec;
  // Without the previous year's file there is nothing to carry, so the user is told before any
  // question is asked.
  if (!std::filesystem::exists(previous, ec)) {
    ShowMessage(kPreviousYearNotFound);
    return;
  }
  if (MessageDlg(kPickupQuestion, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  bool done = false;
  TLaunchArgs args;
  args.Mode = "CarryProcessStock";
  args.FileName = previous.string();
  // The carry reports back through this pointer to a local variable, so RunForm must have finished
  // with it when it returns. The flag stays false unless the carry sets it.
  args.Saved = &done;
  RunForm("TFormTemp", this, args);
  if (!done) return;  // the carry told why it did not run
  ShowMessage(kSuccessfullyUpdate);
  // The carried challans are in the list only after it is queried again. The action states come
  // last, so that editing becomes available when a list that was empty now has rows.
  qMainList.Requery();
  qMainList.First();
  SetActionStates();
}

}  // namespace tarn
