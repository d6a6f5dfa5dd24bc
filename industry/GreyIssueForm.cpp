/*
 * Fills an issue challan from received lines that are still pending and keeps those received lines
 * marked to match. PickLines opens the selection, TFormGreyHelp flips marks in the query's memory,
 * and CopyPickedLines turns the marked rows into lines with their takas. Changed takas then
 * refigure their line through TakasChanged. LinkID holds the received line behind each issue line;
 * OldLinks, taken when an edit begins, and LinesChanged let qMainAfterPost see which links came
 * and went. The received lines themselves are marked only as the challan is saved or deleted.
 */
#include "industry/GreyIssueForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "documents/BillFormParts.h"
#include "documents/BillScreens.h"
#include "documents/ChallanRules.h"
#include "documents/ChallanSelectionForm.h"
#include "framework/MarkedRowsModel.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleTakaRules.h"
#include "framework/FormKeys.h"
#include "framework/GlobalVarUnit.h"
#include "industry/GreyRules.h"
#include "industry/GreyTakaForm.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TFormGreyIssue* FormGreyIssue = nullptr;

namespace {


constexpr TGreyKind kIssue = {.objectName = "FormGreyIssue",
                              .caption = "Grey Issue",
                              .embroideryCaption = "Jobwork Issue",
                              .header = "trn_GR",
                              .lines = "trn_GRDtl",
                              .takas = "trn_GRTkd",
                              .exportName = "Grey_Issue",
                              .linesAskParty = false};



// IsOver stands first as the mark column: it is the field that ToggleCurrent flips between 0 and 1
// and that CopyPickedLines reads.
constexpr TColumnDef kPending[] = {
    {.field = "IsOver", .caption = " ", .width = TWidth::Code},
    {.field = "ItemName", .caption = "Quality Name", .width = TWidth::Description},
    {.field = "Taka", .caption = "Taka", .format = kWhole},
    {.field = "Meter", .caption = "Meter", .format = kQuantityFooter},
    {.field = "CNo", .caption = "Challan No.", .width = TWidth::Number},
    {.field = "CDate", .caption = "Challan Date", .format = kDate},
    {.field = "LotNo", .caption = "Lot.No.", .width = TWidth::Code},
    {.field = "Marka", .caption = "Marka", .width = TWidth::Code},
};

}  // namespace

// ---- The selection ---------------------------------------------------------

TFormGreyHelp::TFormGreyHelp(QWidget* owner, TQuery& rows)
    : TFormGreyHelp(owner, rows, kPending, "IsOver", "FormGreyHelp") {}

// The rows must be open already. The picks are made in the caller's own rows, so they are still
// there to be copied once the dialog is gone.
TFormGreyHelp::TFormGreyHelp(QWidget* owner, TQuery& rows, std::span<const TColumnDef> columns, const char* mark,
                             const char* objectName)
    : T_FormCustomPlainDialogNew(owner), rows_(rows), mark_(mark) {
  setObjectName(objectName);
  setWindowTitle("Grey Selection");
  auto* layout = new QVBoxLayout(cxGroupBox1);
  cxGrid = new QTableView(cxGroupBox1);
  cxGrid->setObjectName("cxGrid");
  model_ = std::make_unique<TMarkedRowsModel>(rows_, mark_);
  cxGrid->setModel(model_.get());
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The grid must keep the order of the rows, because ToggleCurrent uses the grid's row number as
  // the record's place in the dataset.
  cxGrid->setSortingEnabled(false);
  cxGrid->horizontalHeader()->setSectionsMovable(false);
  cxGrid->verticalHeader()->hide();
  SetUpGrid(cxGrid, columns);
  layout->addWidget(cxGrid, 1);
  auto* picked = new QHBoxLayout;
  picked->addStretch(1);
  // Each entry carries the address of the member pointer, so the loop can both create the box and
  // store it in EditTaka or EditMeter.
  for (auto [caption, box, name] : {std::tuple{"Selected Taka", &EditTaka, "EditTaka"},
                                    std::tuple{"Selected Meter", &EditMeter, "EditMeter"}}) {
    *box = new QLineEdit(cxGroupBox1);
    (*box)->setObjectName(name);
    (*box)->setReadOnly(true);
    (*box)->setFocusPolicy(Qt::NoFocus);
    (*box)->setAlignment(Qt::AlignRight);
    auto* label = new QLabel(caption, cxGroupBox1);
    label->setBuddy(*box);
    picked->addWidget(label);
    picked->addWidget(*box);
  }
  layout->addLayout(picked);
  EditTaka->setText(QString::fromStdString(DisplayFigure(0, kWhole, TShownIn::Screen)));
  EditMeter->setText(QString::fromStdString(DisplayFigure(0, kQuantityFooter, TShownIn::Screen)));
  resize(900, 420);
  if (rows_.RecordCount() > 0)
    cxGrid->setCurrentIndex(model_->index(0, static_cast<int>(rows_.FieldByName("ItemName").Index())));
  cxGrid->setFocus();
}

// model_ is a member and is destroyed before the child widgets are, so the grid has to let go of
// it first.
TFormGreyHelp::~TFormGreyHelp() { cxGrid->setModel(nullptr); }

// Flips one row's mark and adds or takes off its figures, so the sums need no walk through the
// rows. Picking 10 takas of 950 metres adds 10 and 950; flipping the same row again takes both
// off. With no current row, as in an empty selection, nothing happens.
void TFormGreyHelp::ToggleCurrent() {
  const int row = cxGrid->currentIndex().row();
  if (row < 0 || row >= rows_.RecordCount()) return;
  rows_.GotoBookmark(rows_.BookmarkAt(row));
  rows_.Edit();
  const bool picked = rows_.FieldByName(mark_).AsInteger() == 1;
  const long long takas = rows_.FieldByName("Taka").AsInteger();
  const double meters = rows_.FieldByName("Meter").AsFloat();
  rows_.FieldByName(mark_).SetAsInteger(picked ? 0 : 1);
  rows_.Post();
  PickedTakas += picked ? -takas : takas;
  PickedMeters = AddMeters(PickedMeters, picked ? -meters : meters);
  EditTaka->setText(QString::fromStdString(DisplayFigure(static_cast<double>(PickedTakas), kWhole, TShownIn::Screen)));
  EditMeter->setText(QString::fromStdString(DisplayFigure(PickedMeters, kQuantityFooter, TShownIn::Screen)));
  static_cast<TMarkedRowsModel*>(model_.get())->Repaint();
  // Moves down one row so that repeated presses pick one row after another. With 5 rows, row 4
  // gives min(5, 4) = 4: the cursor stays, and a second press there unpicks the row.
  const int next = std::min(row + 1, rows_.RecordCount() - 1);
  cxGrid->setCurrentIndex(model_->index(next, std::max(0, cxGrid->currentIndex().column())));
}

bool TFormGreyHelp::FormKeyDown(QKeyEvent* key) {
  const bool toggle = key->key() == Qt::Key_Space || IsEnterKey(key);
  // Only a plain key with the grid focused toggles; other keys go on to the dialog's own handling.
  if (toggle && key->modifiers() == Qt::NoModifier && focusWidget() == cxGrid) {
    ToggleCurrent();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

// ---- The issue challan -----------------------------------------------------

TFormGreyIssue::TFormGreyIssue(QWidget* owner, int recordID, bool allowEdit)
    : TFormGreyChallan(owner, kIssue, recordID, allowEdit) {
  // The SQL of both queries must stand before FormCreate and SetUpLines. GTaka and GMeter are the
  // grey figures beside the issued Taka and Meter, and LinkID is the received line that the issue
  // line came from.
  qDetail.SetSQL(
      "SELECT ItemID, LotNo, Marka, Taka, Meter, IsDetail, GTaka, GMeter, mainID, ParentID, SrNo, LinkID"
      " FROM trn_GRDtl WHERE ParentID = :ParentID ORDER BY SrNo, mainID");
  qTaka.SetSQL("SELECT 0 AS TakaNo, GMeter, Meter, mainID, ParentID, SrNo FROM trn_GRTkd WHERE ParentID = :ParentID"
               " ORDER BY SrNo, mainID");
  qHelp.SetConnection(data_);
  qHelp.SetUpdateMode(TUpdateMode::umMemoryOnly);  // the picks stay in memory
  // The number shown follows the number drawn; the user may overtype what is shown.
  RunAfterBase(qMain.AfterOpen, [this] {
    // The link runs one way: drawing 12 into CNo1 writes "12" into CNo and a null empties it,
    // while typing in CNo leaves CNo1 alone.
    qMain.FieldByName("CNo1").OnChange = [this](TField& f) {
      qMain.FieldByName("CNo").SetAsString(f.IsNull() ? "" : std::to_string(f.AsInteger()));
    };
  });

  FormCreate();
  // Counts any post of a line, also the one that follows a change in its takas. qMainAfterPost
  // leaves the received lines untouched while this is false.
  RunAfterBase(qDetail.AfterPost, [this] { LinesChanged = true; });
  RunAfterBase(qDetail.AfterDelete, [this] { LinesChanged = true; });
  // No typable fields, since lines come only from the selection.
  SetUpLines({});
  TakeLinesFromSelection([this] { PickLines(); }, [this] { EditLineTakas(); }, [this] { DeleteLine(); });
  // Pieces have no takas: a taka typed there would recount the line's pieces as takas.
  if (Embroidery) btnLineEdit->hide();
}

void TFormGreyIssue::ActAddExecute() {
  TFormGreyChallan::ActAddExecute();
  // Old links and the flag from the challan handled before must go, or the next save would free
  // received lines that belong to that one.
  LinesChanged = false;
  OldLinks.clear();
  if (qMain.Active() && qMain.State() == TDataSetState::dsInsert)
    qMain.FieldByName("CNo1").SetAsInteger(NextGreyIssueNo(*data_, CurrentFirmID, CurrentFinYearID));
  ShowLineButtons();
}

void TFormGreyIssue::actEditExecute() {
  TFormGreyChallan::actEditExecute();
  LinesChanged = false;
  // Taken before the user can change a line, because the save compares the links of that moment
  // with these.
  OldLinks = CarriedLinks(qDetail);
  ShowLineButtons();
  // ShowLineButtons has just locked the party if there are lines; a focus still standing in that
  // box moves on to a widget that takes keys.
  if (!cmbParty->isEnabled() && focusWidget() == cmbParty) focusNextChild();
}

void TFormGreyIssue::PickLines() {
  if (!ProcessTabShowing() || !qMain.Active()) return;
  // Without a party the selection opens on no lines.
  qHelp.Close();
  // The links already on this challan are handed over from the lines as they stand now, including
  // those picked since the last save.
  SetPendingGreySQL(qHelp, CarriedLinks(qDetail));
  PickPendingLines(
      qHelp,
      [this] {
        // The dialog ends with this block, so its model is off the rows before CopyPickedLines
        // walks through them.
        TFormGreyHelp dialog(this, qHelp);
        dialog.ShowModal();
      },
      [this] { CopyPickedLines(); });
}

void TFormGreyIssue::CopyPickedLines() {
  static constexpr const char* kTexts[] = {"LotNo", "Marka", "IsDetail"};
  AppendPickedLines(qHelp, "IsOver", kTexts, {}, [this](const TPickedLine& picked, long long srNo) {
    // The received takas as they came: the line's figures stay the received ones.
    for (double m : ReceivedTakaMeters(*data_, picked.challan, picked.srNo)) {
      // Append fills SrNo with the line whose takas were last shown, so the new line's number has
      // to be set over it. A received line with takas of 100 and 98.5 metres gives two rows, each
      // with the same GMeter and Meter.
      qTaka.Append();
      qTaka.FieldByName("SrNo").SetAsInteger(srNo);
      qTaka.FieldByName("GMeter").SetAsFloat(m);
      qTaka.FieldByName("Meter").SetAsFloat(m);
      qTaka.Post();
    }
  });
}

void TFormGreyIssue::EditLineTakas() {
  if (Embroidery || !qDetail.Active() || qDetail.IsEmpty()) return;
  // While the dialog is open each taka row posted or deleted runs TakasChanged, so the line is
  // already up to date when it closes.
  ShowLineTakas([this](TDataSet& rows) {
    TFormGreyIssueTaka dialog(this, rows);
    dialog.ShowModal();
  });
  activateWindow();
}

void TFormGreyIssue::TakasChanged() {
  if (!qDetail.Active() || qDetail.IsEmpty()) return;
  // The line's grey figures count every taka; its issued ones only the takas issued.
  const TTakaCount grey = CountTakas(qTaka, TakaSrNo(), "GMeter");
  // With three takas of which one is not issued, GTaka becomes 3 and Taka 2. Posting the line then
  // runs RecalcTotals, so the header follows the issued figures.
  const TTakaCount issued = CountTakas(qTaka, TakaSrNo(), "Meter", true);
  PostLineFigures([&](TDataSet& line) {
    line.FieldByName("GTaka").SetAsInteger(grey.takas);
    SetIfDifferent(line.FieldByName("GMeter"), grey.meters);
    line.FieldByName("Taka").SetAsInteger(issued.takas);
    SetIfDifferent(line.FieldByName("Meter"), issued.meters);
  });
}

// The received line stays marked until the challan is saved; the deletion only sets LinesChanged.
void TFormGreyIssue::DeleteLine() { DeleteLineWithTakas(); }

void TFormGreyIssue::qMainBeforePost() {
  TFormGreyChallan::qMainBeforePost();
  // Tested again inside the save: another computer may have taken the number meanwhile.
  const long long own = qMain.State() == TDataSetState::dsInsert ? 0 : qMain.FieldByName("mainID").AsInteger();
  // An existing challan passes its own mainID so that it does not clash with itself: challan 57
  // saved again with number 12 is not refused for holding 12. A new one has no row yet and passes
  // 0.
  if (GreyIssueNoTaken(*data_, qMain.FieldByName("CNo1").AsInteger(), CurrentFirmID, CurrentFinYearID, own))
    StopOn(kDuplicateChallanNo);
}

void TFormGreyIssue::qMainAfterPost() {
  TFormGreyChallan::qMainAfterPost();
  if (!LinesChanged) return;
  const std::vector<long long> saved = CarriedLinks(qDetail);
  // Only links new to this challan are tested. Those in OldLinks are marked as issued by this very
  // challan and would be refused on each edit.
  std::vector<long long> added;
  for (long long link : saved)
    if (std::find(OldLinks.begin(), OldLinks.end(), link) == OldLinks.end()) added.push_back(link);
  // A received line issued on another challan since it was picked is refused, and the whole save with it:
  // saved twice, its cloth would be issued twice and a delete of either challan would free it under the other.
  StopOn(GreyAlreadyIssuedRefusal(*data_, added));
  MarkReceivedLines(*data_, OldLinks, 0);
  MarkReceivedLines(*data_, saved, 1);
}

void TFormGreyIssue::qMainBeforeDelete() {
  // The links are read while the lines are still there, and the received lines are freed only
  // after the base has let the deletion pass.
  const std::vector<long long> carried = CarriedLinks(qDetail);
  TFormGreyChallan::qMainBeforeDelete();
  MarkReceivedLines(*data_, carried, 0);
}

}  // namespace tarn
