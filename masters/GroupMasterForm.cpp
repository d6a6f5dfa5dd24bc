/*
 * Runs the dialog that orders, renames and moves the account groups of one statement. head_ holds
 * the statement letter: ActRefreshExecute queries by it and lets GroupViewOf decide which commands
 * are offered. The grid and qMain follow each other, the grid's row change moving the dataset and
 * SyncGrid moving the grid, with syncing_ keeping the two from calling each other in a circle.
 * Edits are made in the panel's bound boxes and posted when the row, the statement or the dialog
 * is left, and a post sets IsSaved for the caller.
 */
#include "masters/GroupMasterForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "masters/GroupMasterRules.h"
#include "platform/Messages.h"

namespace tarn {

// Points at the dialog while the runner shows it and is null otherwise.
TFormGroupMaster* FormGroupMaster = nullptr;

namespace {

// The constructor looks the boxes up by these names, so a name changed here must be changed there
// as well.
const THeaderField kGroupFields[] = {
    {.name = "EditGroupName", .caption = "Group Name", .field = "GroupName", .width = TWidth::Name, .maxLength = 50},
    {.name = "EditMainGroup", .caption = "Main Group", .field = "MainGroup", .width = TWidth::Name, .maxLength = 50},
    {.name = "cmbIsSch", .caption = "Schedule Require ?", .field = "IsSch", .box = TBox::Combo, .width = TWidth::Code},
    {.name = "EditSeq", .caption = "Sequence", .field = "Seq", .width = TWidth::Code},
};
// The order, the name and the main group; the rest stays out of sight, also after a refresh.
const TColumnDef kGroupColumns[] = {
    {.field = "Seq", .caption = "Sequence"},
    {.field = "GroupName", .caption = "Group Name", .width = TWidth::Description},
    {.field = "MainGroup", .caption = "Main Group"},
};

}  // namespace

// The order matters: the first ActRefreshExecute touches the actions, the schedule box, the hint
// and the grid's selection, so it runs when all of them exist.
TFormGroupMaster::TFormGroupMaster(QWidget* owner, std::string head)
    : T_FormCustomPlainDialogNew(owner), head_(std::move(head)) {
  setObjectName("FormGroupMaster");
  setWindowTitle("Group Master");
  qMain.SetConnection(&MainConnections().Conn_Data);
  qMain.SetSQL(GroupArrangementSQL());
  qMain.SetUpdateTable("mst_Group");
  // Set on any post, whether from the panel, an order swap or a move to another statement.
  qMain.AfterPost = [this](TDataSet&) { IsSaved = true; };

  auto* layout = new QVBoxLayout(cxGroupBox1);
  auto* bar = new QHBoxLayout;
  // Makes an action and a button that triggers it. An empty key, as for Refresh, means no
  // shortcut.
  auto action = [this, bar](const QString& text, QKeySequence key) {
    auto* a = new QAction(text, this);
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WindowShortcut);
    }
    addAction(a);
    auto* b = new QPushButton(text, this);
    // Enter must not press a button, as FormKeyDown uses it to go between grid and panel; without
    // focus on click, the button also leaves the grid focused.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, a, &QAction::trigger);
    // The button copies the action's enabled state, so ActRefreshExecute has to switch the actions
    // only.
    connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
    bar->addWidget(b);
    return a;
  };
  ActRefresh = action("&Refresh", {});
  ActTrading = action("Trading A/c.(F3)", QKeySequence(Qt::Key_F3));
  // The doubled ampersand shows as a single one; one alone would mark an access key.
  ActPNL = action("Profit && Loss (F4)", QKeySequence(Qt::Key_F4));
  ActBS = action("Balance Sheet (F5)", QKeySequence(Qt::Key_F5));
  // F7 and F8 are read in the key preview: they act only from the grid.
  ActDn = new QAction("Down", this);
  ActUp = new QAction("Up", this);
  bar->addWidget(new QLabel("F7=Down, F8=Up", this));
  bar->addStretch(1);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  // The pending edit is posted while its own list is still loaded; only then does head_ change and
  // the query run again.
  connect(ActTrading, &QAction::triggered, this, [this] { PostPending(); head_ = "T"; ActRefreshExecute(); });
  connect(ActPNL, &QAction::triggered, this, [this] { PostPending(); head_ = "P"; ActRefreshExecute(); });
  connect(ActBS, &QAction::triggered, this, [this] { PostPending(); head_ = "B"; ActRefreshExecute(); });
  connect(ActDn, &QAction::triggered, this, [this] { Move(false); });
  connect(ActUp, &QAction::triggered, this, [this] { Move(true); });

  cxGrid1 = new QTableView(this);
  cxGrid1->setObjectName("cxGrid1");
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // The menu is built from the actions added to the grid; ActRefreshExecute hides those the
  // statement does not offer.
  cxGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
  MoveToTrading = new QAction("Move To Trading", cxGrid1);
  MoveToPNL = new QAction("Move To PNL", cxGrid1);
  cxGrid1->addAction(MoveToTrading);
  cxGrid1->addAction(MoveToPNL);
  connect(MoveToTrading, &QAction::triggered, this, [this] { MoveTo("T"); });
  connect(MoveToPNL, &QAction::triggered, this, [this] { MoveTo("P"); });
  // The grid itself is read-only, so a double click leads to the name box in the panel.
  connect(cxGrid1, &QTableView::doubleClicked, this, [this] { EditGroupName->setFocus(); });
  lblMoveHint = new QLabel("Right Click to Option for Move Group To Trading/PNL", this);
  lblMoveHint->setStyleSheet("color: red;");

  auto* panel = new QWidget(this);
  const THeaderBoxes boxes = LayOutFields(panel, qMain, kGroupFields, 2);
  EditGroupName = boxes.Box<TDBEdit>("EditGroupName");
  EditMainGroup = boxes.Box<TDBEdit>("EditMainGroup");
  cmbIsSch = boxes.Box<TBoundComboBox>("cmbIsSch");
  cmbIsSch->SetChoices({{"Yes", TValue{std::string("Yes")}}, {"No", TValue{std::string("No")}}});
  lblIsSch = boxes.Caption("cmbIsSch");
  EditSeq = boxes.Box<TDBEdit>("EditSeq");
  layout->addLayout(bar);
  layout->addWidget(cxGrid1, 1);
  layout->addWidget(lblMoveHint);
  layout->addWidget(panel);

  model_ = std::make_unique<TDataSetModel>(qMain);
  cxGrid1->setModel(model_.get());
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    if (syncing_ || now.row() < 0 || !qMain.Active()) return;
    // Grid rows count from 0 and RecNo from 1: from record 2 to grid row 4 the distance is 4 - 1 =
    // 3.
    const int distance = now.row() - (qMain.RecNo() - 1);
    if (distance == 0) return;
    try {
      qMain.MoveBy(distance);  // a changed row is posted as the cursor leaves it
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
    // Runs after a failure too, and puts the grid back on the record where the cursor really
    // stands.
    SyncGrid();
  });
  qMain.AddObserver([this] { SyncGrid(); });

  ActRefreshExecute();
  SetUpGrid(cxGrid1, kGroupColumns);
}

// model_ and qMain are destroyed before the base class deletes the child widgets, so the grid must
// let go of the model first.
TFormGroupMaster::~TFormGroupMaster() { cxGrid1->setModel(nullptr); }

// Brings the grid to the dataset's record, RecNo 3 being row 2, and keeps the current column, or
// takes column 0 when there is none. An empty list changes nothing.
void TFormGroupMaster::SyncGrid() {
  if (syncing_ || !qMain.Active() || !cxGrid1->selectionModel()) return;
  // While this is set the row-change handler returns at once, so the selection made here does not
  // move the dataset.
  syncing_ = true;
  const int row = qMain.RecNo() - 1;
  if (row >= 0 && row < model_->rowCount())
    cxGrid1->selectionModel()->setCurrentIndex(model_->index(row, std::max(cxGrid1->currentIndex().column(), 0)),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  syncing_ = false;
}

// Reloads the list for head_ and fits the commands to it. For "T" the Trading button is disabled,
// the schedule box is hidden and the menu holds Move To PNL alone. The cursor goes to the first
// record, so a caller that wants to keep its place must locate it again, as Move does.
void TFormGroupMaster::ActRefreshExecute() {
  qMain.SetParam("Head", TValue{head_});
  qMain.Requery();
  const TGroupView view = GroupViewOf(head_);
  ActTrading->setEnabled(view.Trading);
  ActPNL->setEnabled(view.PNL);
  ActBS->setEnabled(view.BS);
  lblIsSch->setVisible(view.Schedule);
  cmbIsSch->setVisible(view.Schedule);
  MoveToTrading->setVisible(view.MoveToTrading);
  MoveToPNL->setVisible(view.MoveToPNL);
  cxGrid1->setContextMenuPolicy(view.MoveToTrading || view.MoveToPNL ? Qt::ActionsContextMenu : Qt::NoContextMenu);
  lblMoveHint->setVisible(view.MoveToTrading || view.MoveToPNL);
  qMain.First();
  SyncGrid();
  // The constructor calls this before the dialog is shown, when there is no focus to take.
  if (isVisible()) cxGrid1->setFocus();
}

// Does nothing in browse state. An error from Post goes to the caller, and the two closing methods
// use it to stay open.
void TFormGroupMaster::PostPending() {
  if (qMain.Active() && qMain.State() != TDataSetState::dsBrowse) qMain.Post();
}

void TFormGroupMaster::Move(bool up) {
  if (focusWidget() != cxGrid1) return;
  try {
    // The group's ID is kept because the requery sorts the rows anew; Locate then returns to the
    // moved group, so F8 can be pressed again to carry it further.
    const TValue moved = qMain.IsEmpty() ? TValue{} : qMain.FieldByName("mainID").Value();
    if (!SwapGroupOrder(qMain, up)) return;
    qMain.Requery();
    qMain.Locate("mainID", {moved});
    SyncGrid();
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
}

void TFormGroupMaster::MoveTo(const std::string& head) {
  try {
    MoveGroupToHead(qMain, head);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  // Once its Head has changed the group no longer fits the query and drops out of the list. The
  // reload also follows a failed move.
  ActRefreshExecute();
}

// True means the key is used up. F7 and F8 work without modifiers and from the grid; Enter goes
// from the grid to the name box and from the last box, Sequence, back to the grid. Other keys go
// to the base class.
bool TFormGroupMaster::FormKeyDown(QKeyEvent* key) {
  if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_F7 || key->key() == Qt::Key_F8) &&
      focusWidget() == cxGrid1) {
    (key->key() == Qt::Key_F7 ? ActDn : ActUp)->trigger();
    return true;
  }
  if (focusWidget() == cxGrid1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    EditGroupName->setFocus();
    return true;
  }
  if (focusWidget() == EditSeq && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    cxGrid1->setFocus();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormGroupMaster::ActCloseExecute() {
  try {
    PostPending();
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    // The dialog stays open, so the refused values can be corrected.
    return;
  }
  T_FormCustomPlainDialogNew::ActCloseExecute();
}

// The window's own close comes through here, so it posts as well. After a successful post the
// dataset is in browse state and a second call has nothing to do.
void TFormGroupMaster::closeEvent(QCloseEvent* event) {
  try {
    PostPending();
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    event->ignore();
    return;
  }
  T_FormCustomPlainDialogNew::closeEvent(event);
}

void RegisterGroupMasterRunner() {
  RegisterFormRunner("TFormGroupMaster", [](QWidget* owner, const TLaunchArgs& args) {
    // Without a mode the trading account is opened.
    std::unique_ptr<TFormGroupMaster> form(TFormGroupMaster::CreateHead(owner, args.Mode.empty() ? "T" : args.Mode));
    FormGroupMaster = form.get();
    // Declared after form and so destroyed before it: the global is null before the dialog is
    // deleted, also when ShowModal throws.
    struct Clear { ~Clear() { FormGroupMaster = nullptr; } } clear;
    form->ShowModal();
    if (args.Chosen) *args.Chosen = form->IsSaved;
  });
}

}  // namespace tarn
