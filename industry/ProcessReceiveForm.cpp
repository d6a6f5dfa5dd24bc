/*
 * Fills a receive challan from the party's pending issued lines: PickLines shows them,
 * CopyPickedLines turns the chosen ones into lines and takas, and EditLine opens either the takas
 * or the line's own figures. Posts and deletes on qDetail and qTaka set LinesChanged, which Add
 * and Edit clear. On saving, qMainAfterPost reads that flag to decide whether the receipt on the
 * issued side is taken back and written again. The order there matters, because the old receipt
 * must come off before the base class stores the new lines.
 */
#include "industry/ProcessReceiveForm.h"

#include <QApplication>

#include "documents/BillFormParts.h"
#include "documents/BillScreens.h"
#include "documents/SaleTakaRules.h"
#include "framework/GlobalVarUnit.h"
#include "industry/GreyRules.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TFormProcessReceive* FormProcessReceive = nullptr;

namespace {


constexpr TColumnDef kReceiveLines[] = {
    {.field = "ItemID", .caption = "Quality Name", .width = TWidth::Description},
    {.field = "ExCol1", .caption = "Extra 1", .width = TWidth::Code, .hidden = true},
    {.field = "ExCol2", .caption = "Extra 2", .width = TWidth::Code, .hidden = true},
    {.field = "ExCol3", .caption = "Extra 3", .width = TWidth::Code, .hidden = true},
    {.field = "GTaka", .caption = "Grey Taka", .format = kWhole, .width = TWidth::Number},
    {.field = "GMeter", .caption = "Grey Meter", .format = kQuantityFooter, .width = TWidth::Quantity},
    {.field = "Taka", .caption = "Rec.Taka", .format = kWhole, .width = TWidth::Number},
    {.field = "Meter", .caption = "Rec.Meter", .format = kQuantityFooter, .width = TWidth::Quantity},
    {.field = "Waste", .caption = "Waste", .format = kQuantityFooter, .width = TWidth::Quantity},
};

constexpr TGreyKind kReceiveKind = {.objectName = "FormProcessReceive",
                                    .caption = "Received from Process",
                                    .embroideryCaption = nullptr,
                                    .header = "trd_R",
                                    .lines = "trd_RDtl",
                                    .takas = "trd_RTkd",
                                    .exportName = "Grey_Receive",
                                    .lineColumns = kReceiveLines,
                                    .numberField = "CNo1",
                                    .listNumberField = "CNo1",
                                    .listWhere = "",
                                    .listOrder = "s.mainID",
                                    .afterDate = kProcessHeaderFields,
                                    .linesAskParty = false};

constexpr TColumnDef kPendingIssued[] = {
    {.field = "IsSelect", .caption = " ", .width = TWidth::Code},
    {.field = "ItemName", .caption = "Quality Name", .width = TWidth::Description},
    {.field = "Tag", .caption = "Tag", .width = TWidth::Short},
    {.field = "Taka", .caption = "Taka", .format = kWhole},
    {.field = "Meter", .caption = "Meter", .format = kQuantityFooter},
    {.field = "CNo1", .caption = "Challan No.", .width = TWidth::Number},
    {.field = "CDate", .caption = "Challan Date", .format = kDate},
    {.field = "ExCol1", .caption = "Extra 1", .width = TWidth::Code, .hidden = true},
    {.field = "ExCol2", .caption = "Extra 2", .width = TWidth::Code, .hidden = true},
    {.field = "ExCol3", .caption = "Extra 3", .width = TWidth::Code, .hidden = true},
};

constexpr TFormat kMeters = {TFigure::Quantity, "0.00"};
constexpr TColumnDef kReceiveTakas[] = {
    {.field = "TakaNo", .caption = "Taka No.", .format = kWhole, .width = TWidth::Number},
    {.field = "GMeter", .caption = "Grey Meter", .format = kMeters, .width = TWidth::Quantity},
    {.field = "Meter", .caption = "Receive Meter", .format = kMeters, .width = TWidth::Quantity},
    {.field = "Waste", .caption = "Wastage", .format = kMeters, .width = TWidth::Quantity},
};
// Waste has no total in this dialog; TakasChanged still sums it into the line.
constexpr TColumnSum kReceiveTakaSums[] = {{"GMeter", "EditTotGMeter", &kMeters}, {"Meter", "EditTotMeter", &kMeters}};
constexpr const char* kReceiveTyped[] = {"Meter", "Waste"};

// The grey figures are not offered here, so on a line edited through this dialog GTaka and GMeter
// keep what they held.
constexpr THeaderField kReceiveTotals[] = {
    {.name = "EditTaka", .caption = "Received Taka", .field = "Taka", .width = TWidth::Number},
    {.name = "EditMeter", .caption = "Received Meter", .field = "Meter", .width = TWidth::Quantity, .at = TAt::NewRow},
    {.name = "EditWaste", .caption = "Wastage", .field = "Waste", .width = TWidth::Quantity, .at = TAt::NewRow},
};

}  // namespace

TFormProcessHelp::TFormProcessHelp(QWidget* owner, TQuery& rows, const TProcessOptions& process)
    : TFormGreyHelp(owner, rows, kPendingIssued, "IsSelect", "FormProcessHelp") {
  // The three extra columns start hidden in kPendingIssued, so the process has to be applied to
  // the grid here.
  ShowProcessColumns(cxGrid, process);
}

TFormProcessReceiveTaka::TFormProcessReceiveTaka(QWidget* owner, TDataSet& rows)
    : TFormGreyTaka(owner, rows,
                    {kReceiveTakas, kReceiveTakaSums, kReceiveTyped, kReceiveTyped, "Meter", false, false}) {
  setObjectName("FormProcessReceiveTaka");
  setWindowTitle("Taka Detail");
  resize(520, 380);
}

// Only a reference to the line's dataset is kept, so the dataset must outlive the dialog; EditLine
// passes the form's own qDetail.
TFormProcessReceiveTotals::TFormProcessReceiveTotals(QWidget* owner, TDataSet& line)
    : T_FormCustomPlainDialogNew(owner), line_(line) {
  setObjectName("FormProcessReceiveTotals");
  setWindowTitle("Taka Detail");
  LayOutFields(cxGroupBox1, line_, kReceiveTotals, 1);
  resize(320, 160);
}

// Whatever the result, a line still in edit or insert is posted before the dialog closes, so
// leaving is not a way to cancel what was typed. An EAbort from the post does not keep the dialog
// open; another exception passes through and the base's done is not reached.
void TFormProcessReceiveTotals::done(int result) {
  try {
    if (line_.Active() && line_.State() != TDataSetState::dsBrowse) line_.Post();
  } catch (const EAbort&) {
  }
  T_FormCustomPlainDialogNew::done(result);
}

TFormProcessReceive::TFormProcessReceive(QWidget* owner, int recordID, bool allowEdit)
    : TFormProcessChallan(owner, kReceiveKind, recordID, allowEdit, "Process_Receive") {
  qDetail.SetSQL(
      "SELECT ItemID, ExCol1, ExCol2, ExCol3, GTaka, GMeter, Taka, Meter, Waste, mainID, ParentID, SrNo, LinkID"
      " FROM trd_RDtl WHERE ParentID = :ParentID ORDER BY SrNo, mainID");
  qTaka.SetSQL("SELECT TakaNo, GMeter, Meter, Waste, mainID, ParentID, SrNo, LinkID FROM trd_RTkd"
               " WHERE ParentID = :ParentID ORDER BY SrNo, TakaNo, mainID");
  qHelp.SetConnection(data_);
  qHelp.SetUpdateMode(TUpdateMode::umMemoryOnly);  // the picks stay in memory
  // A new taka starts with zero grey meters and zero waste; CopyPickedLines then sets the grey
  // meters and leaves the waste at zero.
  RunAfterBase(qTaka.OnNewRecord, [this] {
    qTaka.FieldByName("GMeter").SetAsFloat(0);
    qTaka.FieldByName("Waste").SetAsFloat(0);
  });

  FormCreate();
  // The header's dataset is left out on purpose of the flag: a changed remark or date alone leaves
  // LinesChanged false, and qMainAfterPost then does not touch the issued side.
  for (auto* event : {&qDetail.AfterPost, &qDetail.AfterDelete, &qTaka.AfterPost, &qTaka.AfterDelete})
    RunAfterBase(*event, [this] { LinesChanged = true; });
  SetUpLines({});
  TakeLinesFromSelection([this] { PickLines(); }, [this] { EditLine(); }, [this] { DeleteLine(); });
  FollowProcess();
}

void TFormProcessReceive::PickLines() {
  if (!ProcessTabShowing() || !qMain.Active()) return;
  qHelp.Close();
  SetPendingIssueSQL(qHelp, CarriedLinks(qDetail));
  // No party yet: nothing is offered.
  PickPendingLines(
      qHelp,
      [this] {
        TFormProcessHelp dialog(this, qHelp, Process);
        dialog.ShowModal();
      },
      [this] { CopyPickedLines(); });
}

// Each picked line gets its own srNo, and its takas are stored under the same number; TakasChanged
// later finds a line's takas by it.
void TFormProcessReceive::CopyPickedLines() {
  static constexpr const char* kTexts[] = {"ExCol1", "ExCol2", "ExCol3"};
  static constexpr const char* kZeroes[] = {"Waste"};
  AppendPickedLines(qHelp, "IsSelect", kTexts, kZeroes, [this](const TPickedLine& picked, long long srNo) {
    // The pending takas come along, whatever the process; only one that keeps
    // takas receives them one by one and writes them back.
    for (const TPendingTaka& t : PendingIssueTakas(*data_, picked.challan, picked.srNo)) {
      qTaka.Append();
      qTaka.FieldByName("SrNo").SetAsInteger(srNo);
      qTaka.FieldByName("TakaNo").SetAsInteger(t.takaNo);
      // The link to the issued taka's own row, kept beside the number.
      qTaka.FieldByName("LinkID").SetAsInteger(t.id);
      // Received meters start equal to the grey ones, so an untouched taka counts as received in
      // full: 40 pending gives GMeter 40, Meter 40, Waste 0.
      for (const char* f : {"GMeter", "Meter"}) qTaka.FieldByName(f).SetAsFloat(t.meters);
      qTaka.Post();
    }
  });
}

void TFormProcessReceive::EditLine() {
  if (!qDetail.Active() || qDetail.IsEmpty()) return;
  if (Process.takas) {
    ShowLineTakas([this](TDataSet& rows) {
      TFormProcessReceiveTaka dialog(this, rows);
      dialog.ShowModal();
    });
  } else {
    TFormProcessReceiveTotals dialog(this, qDetail);
    dialog.ShowModal();
  }
  activateWindow();
}

// Sums the current line afresh from its takas instead of adjusting the old figures. With takas of
// grey/received/waste 40/38/2, 50/0/0 and 30/0/30 the second is skipped, and the line becomes 2
// takas, grey 70, received 38, waste 32.
void TFormProcessReceive::TakasChanged() {
  if (!qDetail.Active() || qDetail.IsEmpty()) return;
  // The line counts the takas that received meters or waste.
  long long takas = 0;
  double grey = 0, meters = 0, waste = 0;
  const size_t sr = qTaka.FieldByName("SrNo").Index(), g = qTaka.FieldByName("GMeter").Index(),
               m = qTaka.FieldByName("Meter").Index(), w = qTaka.FieldByName("Waste").Index();
  for (int i = 0; i < qTaka.RecordCount(); ++i) {
    const auto& row = qTaka.RowValues(qTaka.BookmarkAt(i));
    if (ValueToInteger(row[sr]) != TakaSrNo()) continue;
    // A taka lost entirely to waste still counts; one with neither figure above zero adds nothing,
    // not even its grey meters.
    if (!(ValueToDouble(row[m]) > 0) && !(ValueToDouble(row[w]) > 0)) continue;
    ++takas;
    grey = AddMeters(grey, ValueToDouble(row[g]));
    meters = AddMeters(meters, ValueToDouble(row[m]));
    waste = AddMeters(waste, ValueToDouble(row[w]));
  }
  PostLineFigures([&](TDataSet& line) {
    for (const char* f : {"GTaka", "Taka"}) line.FieldByName(f).SetAsInteger(takas);
    SetIfDifferent(line.FieldByName("GMeter"), grey);
    SetIfDifferent(line.FieldByName("Meter"), meters);
    SetIfDifferent(line.FieldByName("Waste"), waste);
  });
}

void TFormProcessReceive::DeleteLine() { DeleteLineWithTakas(); }

void TFormProcessReceive::ActAddExecute() {
  TFormProcessChallan::ActAddExecute();
  // Cleared after the base call, so rows posted while the challan is being opened do not count as
  // the user's changes.
  LinesChanged = false;
}

void TFormProcessReceive::actEditExecute() {
  TFormProcessChallan::actEditExecute();
  LinesChanged = false;
  ShowLineButtons();
  // A disabled party box cannot be typed in, so the focus moves on to the next control.
  if (!cmbParty->isEnabled() && focusWidget() == cmbParty) focusNextChild();
}

void TFormProcessReceive::BeforeSaveTransaction() {
  TFormProcessChallan::BeforeSaveTransaction();
  // A taka with neither meters nor waste was not received: it is not kept.
  if (!qTaka.Active()) return;
  WithTakasUnfollowed([&] {
    // Runs from the last row to the first, since a delete shifts the rows after it and a forward
    // loop would skip one.
    for (int i = qTaka.RecordCount() - 1; i >= 0; --i) {
      qTaka.GotoBookmark(qTaka.BookmarkAt(i));
      if (!(qTaka.FieldByName("Meter").AsFloat() > 0) && !(qTaka.FieldByName("Waste").AsFloat() > 0)) qTaka.Delete();
    }
  });
}

void TFormProcessReceive::actSaveExecute() {
  // Reset before each save, because qMainAfterPost sets it during the save and an earlier result
  // would bring up the message wrongly.
  unchanged_ = false;
  const long long saved =
      SavedForOutput(*data_, "trd_R", qMain, lastPostedID_, [this] { TFormProcessChallan::actSaveExecute(); });
  if (saved <= 0) return;
  // savedProcess_ was noted when the header was posted, so it does not depend on which challan
  // qMain stands on now.
  KeepProcess(savedProcess_);
  if (unchanged_) ShowMessage(kNoChange);
}

void TFormProcessReceive::qMainAfterPost() {
  const long long id = qMain.FieldByName("mainID").AsInteger();
  lastPostedID_ = id;
  savedProcess_ = qMain.FieldByName("PrcID").AsInteger();
  if (!LinesChanged) {
    unchanged_ = true;  // the header alone: the issued side stays as it is
    TFormProcessChallan::qMainAfterPost();
    return;
  }
  // What the file holds of this challan is taken back, whoever saved it last, not the rows
  // loaded with it: those would take back what another computer's save replaced, and count
  // its receipt twice. Then its lines as they stand now are written and added.
  ApplyReceipt(*data_, id, -1);
  TFormProcessChallan::qMainAfterPost();
  // Has to follow the base call, when the new lines are stored. If this challan had put 50 on an
  // issued line and now holds 45, the line loses 50 and then gains 45.
  ApplyReceipt(*data_, id, +1);
}

void TFormProcessReceive::qMainBeforeDelete() {
  // Comes before the base call, while the challan's rows are still there to tell what must be
  // taken back.
  ApplyReceipt(*data_, qMain.FieldByName("mainID").AsInteger(), -1);
  TFormProcessChallan::qMainBeforeDelete();
}

}  // namespace tarn
