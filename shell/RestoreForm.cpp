/*
 * Lets the user tick months of a single-firm archive and merges them into the open year. Each
 * opened archive rebuilds the tick list, MonthList reads it back, and ActRestoreExecute passes the
 * months to RestoreMonths with the firm to write to, where 0 stands for a new firm. Checks that
 * can refuse run before the questions, and the current firm changes only after the restore has
 * succeeded.
 */
#include "shell/RestoreForm.h"

#include <QKeyEvent>
#include <QLabel>

#include "data/MonthRestore.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/Messages.h"

namespace tarn {

TFormRestore::TFormRestore(QWidget* owner) : TArchiveRestoreDialog(owner) {
  setObjectName("FormRestore");
  setWindowTitle("SINGLE FILE RESTORE");
  yearNeeded_ = false;  // the months go into the open year
  MonthGrid = new QListWidget(cxGroupBox1);
  MonthGrid->setObjectName("MonthGrid");
  MonthGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  MonthGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MonthGrid->installEventFilter(this);
  GiveTicksRoom(MonthGrid);
  SetBoxChars(MonthGrid, TBoxChars::Name);
  auto* caption = new QLabel("Select Month...", cxGroupBox1);
  caption->setBuddy(MonthGrid);
  // Before the progress bar, which stays the last row.
  rows_->insertRow(rows_->rowCount() - 1, caption, MonthGrid);
  // Fills the list for the first time. It has to follow the creation of MonthGrid, and the base
  // constructor could not do it, since a virtual call made there does not reach this override.
  ArchiveOpened();
}

// Every archive opened starts with the whole year ticked.
void TFormRestore::ArchiveOpened() {
  MonthGrid->clear();
  for (int month : YearMonths()) {
    auto* item = new QListWidgetItem(QString::fromStdString(LongMonthName(month)), MonthGrid);
    item->setData(Qt::UserRole, month);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  // A current row from the start lets the first Space or Enter act without a click.
  MonthGrid->setCurrentRow(0);
  // The whole year in sight, no scrolling.
  MonthGrid->setFixedHeight(MonthGrid->sizeHintForRow(0) * MonthGrid->count() + 2 * MonthGrid->frameWidth());
}

std::vector<int> TFormRestore::MonthList() const {
  std::vector<int> months;
  for (int row = 0; row < MonthGrid->count(); ++row)
    if (MonthGrid->item(row)->checkState() == Qt::Checked) months.push_back(MonthGrid->item(row)->data(Qt::UserRole).toInt());
  return months;
}

// Space or Enter on a month turns its tick over and moves to the next month.
bool TFormRestore::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MonthGrid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (QListWidgetItem* item = MonthGrid->currentItem()) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Clamped to the last row: with twelve months, row 11 gives min(12, 11) = 11 and stays
        // there.
        MonthGrid->setCurrentRow(std::min(MonthGrid->currentRow() + 1, MonthGrid->count() - 1));
      }
      // The key is used up even without a current row. Passed on, Space would reach the list's own
      // handling, which turns the tick over again.
      return true;
    }
  }
  return TArchiveRestoreDialog::eventFilter(watched, event);
}

void TFormRestore::ActRestoreExecute() {
  if (!ArchiveChosen(false)) return;
  const std::vector<int> months = MonthList();
  if (months.empty()) {
    ShowMessage(kPleaseSelectMonth);
    return;
  }
  // An empty text means the archive's year fits the open one.
  if (const std::string refusal = OtherYearRefusal(restore_.FinYearID(), CurrentFinYearID); !refusal.empty()) {
    MessageDlg(refusal, TMsgDlgType::mtError, mbOK);
    return;
  }
  TMainConnections& connections = MainConnections();
  // Cancel on the firm's question restores into a new firm of the same name.
  int firm = restore_.ExistingFirmID(connections.Conn);
  // From here 0 covers both cases, no firm of that name and a declined overwrite. The next
  // question can still call everything off.
  if (firm > 0 && !Confirmed("This Firm Already Exists...Overwrite...?")) firm = 0;
  if (!Confirmed("Sure To Restore")) return;

  TMonthRestoreResult restored;
  if (!RunRestore([&] {
        restored = RestoreMonths(restore_, months, {AppFolder, firm, CurrentFinYearID, ComputerName()}, connections);
      }))
    return;
  // A new firm gets its number during the restore, so it is taken from the result. The year stays,
  // as the months went into the open one.
  CurrentFirmID = restored.firmID;
  accept();
}

}  // namespace tarn
