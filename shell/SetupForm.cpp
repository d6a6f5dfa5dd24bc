#include "shell/SetupForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>

#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

const char* const kSureToSaveSetup = "Sure To Save ?";

namespace {

// The grids draw their rows white, as the main form's grids do, and take no typing.
void SetUpGrid(QTableView* grid) {
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setTabKeyNavigation(false);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setStretchLastSection(true);
  QPalette p = grid->palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, Qt::white);
  grid->setPalette(p);
}

}  // namespace

TFormSetup::TFormSetup(QWidget* owner, int groupID) : T_FormCustomPlainDialogNew(owner), setup_(groupID) {
  setObjectName("FormSetup");
  setWindowTitle("Setup");
  resize(760, 400);

  auto* layout = new QHBoxLayout(cxGroupBox1);
  layout->setContentsMargins(2, 2, 2, 2);
  GridGroup = new QTableView(cxGroupBox1);
  GridGroup->setObjectName("GridGroup");
  GridDetail = new QTableView(cxGroupBox1);
  GridDetail->setObjectName("GridDetail");
  layout->addWidget(GridGroup, 1);
  layout->addWidget(GridDetail, 2);

  tblGroup.setHorizontalHeaderLabels({"Category"});
  tblDetail.setHorizontalHeaderLabels({"Description", "Value"});
  GridGroup->setModel(&tblGroup);
  GridDetail->setModel(&tblDetail);
  SetUpGrid(GridGroup);
  SetUpGrid(GridDetail);
  // The option's words take the room, its value as wide as it reads: two
  // options that differ only at their end ("Print Opp.Account Name ?",
  // "Print Opp.Account City ?") stay told apart.
  GridDetail->horizontalHeader()->setStretchLastSection(false);
  GridDetail->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  GridDetail->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

  LblHint = new QLabel("  Press Enter for Change Value  ", cxGroupBox2);
  LblHint->setObjectName("LblHint");
  QFont bold = LblHint->font();
  bold.setBold(true);
  LblHint->setFont(bold);
  LblHint->setStyleSheet("color: red;");
  // Beside the Close button at the right end of the bottom bar.
  if (auto* bar = qobject_cast<QHBoxLayout*>(cxGroupBox2->layout())) bar->insertWidget(bar->indexOf(btnClose), LblHint);

  setup_.Load();
  for (const TSetupGroup& g : setup_.Groups()) {
    auto* item = new QStandardItem(QString::fromStdString(g.GroupName));
    item->setData(g.GroupID);
    tblGroup.appendRow(item);
  }
  connect(GridGroup->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { ShowGroup(current.row()); });
  if (tblGroup.rowCount() > 0) GridGroup->setCurrentIndex(tblGroup.index(0, 0));
  GridGroup->setFocus();
}

void TFormSetup::ShowGroup(int row) {
  tblDetail.removeRows(0, tblDetail.rowCount());
  if (row < 0 || row >= tblGroup.rowCount()) return;
  const int groupID = tblGroup.item(row)->data().toInt();
  for (const TSetupQuestion& q : setup_.QuestionsOf(groupID)) {
    auto* description = new QStandardItem(QString::fromStdString(q.Description));
    description->setData(q.DetailID);
    tblDetail.appendRow({description, new QStandardItem(QString::fromStdString(q.Value))});
  }
  if (tblDetail.rowCount() > 0) GridDetail->setCurrentIndex(tblDetail.index(0, 0));
}

void TFormSetup::ToggleCurrentQuestion() {
  const int row = GridDetail->currentIndex().row();
  if (row < 0 || row >= tblDetail.rowCount()) return;
  const int setupID = tblDetail.item(row, 0)->data().toInt();
  setup_.Toggle(setupID);
  tblDetail.item(row, 1)->setText(QString::fromStdString(setup_.Value(setupID)));
}

bool TFormSetup::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
    // Esc never closes this form: it goes back to the categories.
    GridGroup->setFocus();
    return true;
  }
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    if (GridGroup->hasFocus()) {
      GridDetail->setFocus();
      return true;
    }
    if (GridDetail->hasFocus()) {
      ToggleCurrentQuestion();
      return true;
    }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormSetup::CanClose() {
  if (!setup_.Changed()) return true;
  if (MessageDlg(kSureToSaveSetup, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return true;
  try {
    setup_.Save();
  } catch (const EDatabaseError& e) {
    // Nothing was written; the answers stay on the form to be saved again or dropped.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  return true;
}

void TFormSetup::ActCloseExecute() {
  if (!CanClose()) return;
  closing_ = true;
  reject();
  closing_ = false;
}

void TFormSetup::closeEvent(QCloseEvent* event) {
  // The window's own close button asks as the Close button does.
  if (!closing_ && !CanClose()) {
    event->ignore();
    return;
  }
  T_FormCustomPlainDialogNew::closeEvent(event);
}

}  // namespace tarn
