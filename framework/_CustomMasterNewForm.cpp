/*
 * Runs a dialog for master records with two pages in a stack: a searchable list over qMainList,
 * and an edit page for the one record held in qMain together with its detail lines. Buttons,
 * shortcuts and previewed keys are routed to QActions, whose handlers switch pages and change the
 * datasets. Dataset hooks then carry the detail lines along with the header, while observers
 * refresh the action states and the grid selection. The constructor wires all this up, and
 * FormCreate has to run after it to open the list and attach the grids. A save goes from PostMain
 * through SaveInTransaction to qMain.Post, whose hooks write the lines and reload the list.
 */
#include "framework/_CustomMasterNewForm.h"

#include <algorithm>

#include <QTimer>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "framework/MainConnections.h"
#include "framework/MasterRecordRules.h"
#include "framework/ScreenLayout.h"
#include "platform/Application.h"
#include "platform/Messages.h"

namespace tarn {

const char* const kSureToSave = "Sure To Save";
const char* const kSureToDelete = "Sure To Delete";
const char* const kSureToAbortChanges = "Sure To Abort Changes";
const char* const kChangesNotSaved = "Changes not saved, Do you want to save the changes";
const char* const kNoMoreRecord = "No More Record For Preocess";
const char* const kRelatedRecordsExist = "Cannot delete this record, Related records exists for this record";

// The mnemonic mark is dropped before measuring, so "C&lose" is measured as "Close". The text gets
// 20 pixels of padding and the button is at least 56 wide: an advance of 30 gives 50 and is raised
// to 56, an advance of 60 gives 80.
void FitBarButton(QPushButton* button) {
  button->setFixedWidth(std::max(button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')) + 20, 56));
}

namespace {

// The button is a face for the action: a click triggers it, and the action's enabled state is
// copied back on each change. Text and tooltip are read once here, so a later change to them on
// the action does not reach the button.
QPushButton* BarButton(QAction* action, QWidget* parent, const char* name) {
  auto* b = new QPushButton(action->text(), parent);
  b->setObjectName(name);
  // A QDialog would otherwise make its push buttons auto-default, and Enter in a field could press
  // one of them.
  b->setAutoDefault(false);
  b->setToolTip(action->toolTip());
  FitBarButton(b);
  QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
  QObject::connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
  return b;
}

void ListGrid(QTableView* grid) {
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->setVisible(true);
  // Rows must stay in dataset order, because SyncGridToList and ListRowChosen turn a grid row into
  // a record number by position alone.
  grid->setSortingEnabled(false);
}

}  // namespace

// Without a connection from the caller, the form works on the shared Conn_Data. Nothing is opened
// here; FormCreate opens the list, and qMain is opened when a record is added or loaded.
T_FormCustomMasterNew::T_FormCustomMasterNew(QWidget* owner, TConnection* data)
    : QDialog(owner, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      data_(data ? data : &MainConnections().Conn_Data) {
  qMain.SetConnection(data_);
  qMainList.SetConnection(data_);
  qMainList.SetUpdateMode(TUpdateMode::umMemoryOnly);
  QFont f = font();
  f.setFamily("Segoe UI");
  setFont(f);
  int height = 560;
  if (QScreen* screen = QGuiApplication::primaryScreen()) height = screen->availableGeometry().height() - 100;
  // The height leaves 100 pixels of the available screen free but never drops below 400: 1040
  // available gives 940, 480 gives 380 and is raised to 400. With no primary screen, 560 is used.
  resize(686, std::max(height, 400));

  // Builds an action owned by the form. It is also added to the form itself, so its shortcut works
  // even when no button shows it.
  auto action = [this](const QString& text, const QString& hint, QKeySequence key = {}) {
    auto* a = new QAction(text, this);
    a->setToolTip(hint);
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WindowShortcut);
    }
    addAction(a);
    return a;
  };
  ActAdd = action("&Add", "New");
  actEdit = action("&Edit", "Open");
  actSave = action("&Save", "Save");
  actCancel = action("&Cancel", "Cancel");
  actDelete = action("&Delete", "Delete");
  ActClose = action("C&lose", "Close");
  ActBack = action("&Back", "Back");
  _ActInsert = action(QString(), QString());
  ActCalc = action(QString(), QString(), QKeySequence(Qt::Key_F9));
  Action2 = action(QString(), QString(), QKeySequence(Qt::CTRL | Qt::Key_L));
  connect(ActAdd, &QAction::triggered, this, [this] { ActAddExecute(); });
  connect(actEdit, &QAction::triggered, this, [this] { actEditExecute(); });
  connect(actSave, &QAction::triggered, this, [this] { actSaveExecute(); });
  connect(actCancel, &QAction::triggered, this, [this] { actCancelExecute(); });
  connect(actDelete, &QAction::triggered, this, [this] { actDeleteExecute(); });
  connect(ActClose, &QAction::triggered, this, [this] { ActCloseExecute(); });
  connect(ActBack, &QAction::triggered, this, [this] { ActBackExecute(); });
  connect(_ActInsert, &QAction::triggered, this, [this] { _ActInsertExecute(); });
  connect(ActCalc, &QAction::triggered, this, [] { RunCalculator(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  cxPageControl1 = new QStackedWidget(this);  // the tabs have no headers: the program switches them
  layout->addWidget(cxPageControl1);

  // The pages are built after the actions because BarButton reads each action's text and connects
  // to it.
  BuildListTab();
  BuildProcessTab();
  cxPageControl1->addWidget(cxTabSheet_List);
  cxPageControl1->addWidget(cxTabSheet_Process);

  // The header's events drive the detail lines: they are posted, cancelled or read again in step
  // with qMain, so callers work on qMain alone.
  qMain.BeforePost = [this](TDataSet&) { qMainBeforePost(); };
  qMain.AfterPost = [this](TDataSet&) { qMainAfterPost(); };
  qMain.BeforeCancel = [this](TDataSet&) { qMainBeforeCancel(); };
  qMain.AfterCancel = [this](TDataSet&) { qMainAfterCancel(); };
  qMain.BeforeDelete = [this](TDataSet&) { qMainBeforeDelete(); };
  qMain.AfterScroll = [this](TDataSet&) { qMainAfterScroll(); };
  qMain.AddObserver([this] { SetActionStates(); });  // the state changes of dsMain
  // The filter reads the search box at the moment a row is tested, so it needs no copy of the
  // text, but the box has to exist before the list is filtered.
  qMainList.OnFilterRecord = [this](TDataSet& row) { return RowMatchesSearch(row, _EditSearch->text().toStdString()); };
  qMainList.AddObserver([this] { SyncGridToList(); });

  // Each change of the text filters the list again and goes to the first row left, which is then
  // the one Enter opens.
  connect(_EditSearch, &QLineEdit::textChanged, this, [this] {
    if (!qMainList.Active()) return;
    qMainList.SetFiltered(true);
    qMainList.First();
  });
  _EditSearch->installEventFilter(this);
  cxGridList->installEventFilter(this);
  _GridList->installEventFilter(this);
  connect(cxGridList, &QTableView::doubleClicked, this, [this] { actEdit->trigger(); });
  connect(_GridList, &QTableView::doubleClicked, this, [this] { actEdit->trigger(); });

  keyPreview_ = new TKeyPreview(this, [this](QKeyEvent* key) { return FormKeyDown(key); });
}

void T_FormCustomMasterNew::BuildListTab() {
  cxTabSheet_List = new QWidget;
  cxTabSheet_List->setObjectName("cxTabSheet_List");
  auto* listLayout = new QVBoxLayout(cxTabSheet_List);
  cxGroupBox1 = new QFrame(cxTabSheet_List);
  auto* top = new TBarLayout(cxGroupBox1);
  _lblSearch = new QLabel("&Search", cxGroupBox1);
  _EditSearch = new QLineEdit(cxGroupBox1);
  _EditSearch->setObjectName("_EditSearch");
  // Room for a party's name however many buttons share the bar.
  _EditSearch->setMinimumWidth(_EditSearch->fontMetrics().averageCharWidth() * 24 + 12);
  _lblSearch->setBuddy(_EditSearch);
  top->addWidget(_lblSearch);
  top->addWidget(_EditSearch, 1);
  btnNew = BarButton(ActAdd, cxGroupBox1, "btnNew");
  btnOpen = BarButton(actEdit, cxGroupBox1, "btnOpen");
  btnDelete = BarButton(actDelete, cxGroupBox1, "btnDelete");
  btnClose = BarButton(ActClose, cxGroupBox1, "btnClose");
  for (auto* b : {btnNew, btnOpen, btnDelete, btnClose}) top->addWidget(b);
  cxGroupBox2 = new QFrame(cxTabSheet_List);
  auto* body = new QVBoxLayout(cxGroupBox2);
  cxGridList = new QTableView(cxGroupBox2);
  cxGridList->setObjectName("cxGridList");
  _GridList = new QTableView(cxGroupBox2);
  _GridList->setObjectName("_GridList");
  // Both grids get the same model in FormCreate and are kept on the same row. Code that needs a
  // grid to focus asks which one is visible, so either may be the one shown.
  _GridList->hide();
  ListGrid(cxGridList);
  ListGrid(_GridList);
  _lblInsert = new QLabel("Press 'INSERT' for add new record", cxGroupBox2);
  _lblInsert->setStyleSheet("color: red;");
  body->addWidget(cxGridList, 1);
  body->addWidget(_GridList, 1);
  body->addWidget(_lblInsert);
  listLayout->addWidget(cxGroupBox1);
  listLayout->addWidget(cxGroupBox2, 1);
}

void T_FormCustomMasterNew::BuildProcessTab() {
  cxTabSheet_Process = new QWidget;
  cxTabSheet_Process->setObjectName("cxTabSheet_Process");
  auto* processLayout = new QVBoxLayout(cxTabSheet_Process);
  cxGroupBox4 = new QFrame(cxTabSheet_Process);
  auto* bar = new QHBoxLayout(cxGroupBox4);
  btnSave = BarButton(actSave, cxGroupBox4, "btnSave");
  btnCancel = BarButton(actCancel, cxGroupBox4, "btnCancel");
  btnBack = BarButton(ActBack, cxGroupBox4, "btnBack");
  btnClose1 = BarButton(ActClose, cxGroupBox4, "btnClose1");
  for (auto* b : {btnSave, btnCancel, btnBack, btnClose1}) bar->addWidget(b);
  bar->addStretch(1);
  cxGroupBox3 = new QFrame(cxTabSheet_Process);
  cxGroupBox3->setObjectName("cxGroupBox3");
  processLayout->addWidget(cxGroupBox4);
  processLayout->addWidget(cxGroupBox3, 1);
}

T_FormCustomMasterNew::~T_FormCustomMasterNew() {
  // Comes before the models are detached and while listModel_ still exists, since its pointer is
  // passed along.
  StopAnsweringSignals(this, {listModel_.get()});
  // The grids go before the datasets they show.
  cxGridList->setModel(nullptr);
  _GridList->setModel(nullptr);
  listModel_.reset();
}

// The order matters: the list is opened before the model is built on it, and the selection signals
// are connected after setModel, because a view gets a new selection model with each model it is
// given.
void T_FormCustomMasterNew::FormCreate() {
  cxPageControl1->setCurrentWidget(cxTabSheet_List);
  qMainList.Open();
  listModel_ = std::make_unique<TDataSetModel>(qMainList);
  cxGridList->setModel(listModel_.get());
  _GridList->setModel(listModel_.get());
  connect(cxGridList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { ListRowChosen(current.row()); });
  connect(_GridList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { ListRowChosen(current.row()); });
  // The list was opened before the model existed, and SyncGridToList returns early without one, so
  // the first selection has to be set here.
  SyncGridToList();
  // A list that declares no columns of its own shows each heading and name whole.
  for (QTableView* grid : {cxGridList, _GridList})
    if (!grid->findChild<QObject*>("gridSetUp", Qt::FindDirectChildrenOnly)) grid->resizeColumnsToContents();
  SetActionStates();
}

// Returns Rejected without showing anything when the application is already ending. Otherwise it
// blocks until the dialog is closed.
int T_FormCustomMasterNew::ShowModal() {
  if (TerminateRequested()) return QDialog::Rejected;
  // Shown before the modal loop to place the focus: modal from the first moment,
  // or the window under it would stay usable.
  setWindowModality(Qt::ApplicationModal);
  show();
  // When the edit page is already up, its focus is left alone. The visibility tests below work
  // only after show(), since a child of a hidden window does not count as visible.
  if (!ProcessTabShowing()) {
    if (_EditSearch->isVisible()) _EditSearch->setFocus();
    else if (_GridList->isVisible()) _GridList->setFocus();
    else cxGridList->setFocus();
  }
  return exec();
}

// Line changes are kept as a batch, which qMainAfterPost hands to PostDetailBatch once the
// header's key is known.
void T_FormCustomMasterNew::BindLineDataSet(TQuery& lines) {
  lines.SetUpdateMode(TUpdateMode::umBatch);
  // A change to a line makes the header savable: both are saved together.
  auto toEdit = [this](TDataSet&) { qDetailBefore_Delete_Edit_Insert(); };
  lines.BeforeInsert = toEdit;
  lines.BeforeEdit = toEdit;
  lines.BeforeDelete = toEdit;
}

// Beyond the binding, this puts the lines into the set that is posted, cancelled, reopened and
// saved with the header. Only the address is kept, so the dataset must live as long as the form
// uses it, and registering it twice would run each of those steps twice.
void T_FormCustomMasterNew::RegisterDetailDataSet(TQuery& lines) {
  BindLineDataSet(lines);
  DetailDataSets.push_back(&lines);
}

// Brings both grids to the dataset's current record. RecNo counts from 1 and rows from 0, so RecNo
// 3 selects row 2.
void T_FormCustomMasterNew::SyncGridToList() {
  if (syncing_ || !listModel_ || !qMainList.Active()) return;
  // Setting the current index makes the grid report a row change. The flag has ListRowChosen
  // ignore it, so the dataset is not moved in answer to its own move.
  syncing_ = true;
  int row = qMainList.RecNo() - 1;
  for (QTableView* grid : {cxGridList, _GridList}) {
    if (!grid->selectionModel()) continue;
    if (row >= 0 && row < listModel_->rowCount()) {
      // The current column is kept, so moving up and down does not jump sideways; a grid with no
      // current cell reports -1, which becomes column 0.
      QModelIndex index = listModel_->index(row, std::max(grid->currentIndex().column(), 0));
      grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
      grid->selectionModel()->clear();
    }
  }
  syncing_ = false;
}

// The other direction: a row picked in a grid moves the dataset by the difference. With RecNo 2
// and row 4 chosen, the distance is 4 - 1 = 3 and the cursor lands on record 5. A row of -1 means
// the grid has no current row and is ignored.
void T_FormCustomMasterNew::ListRowChosen(int row) {
  if (syncing_ || row < 0 || !qMainList.Active()) return;
  int distance = row - (qMainList.RecNo() - 1);
  if (distance != 0) qMainList.MoveBy(distance);
}

// Mode "O" loads the record the list stands on; with any other mode the caller must have prepared
// qMain first, as ActAddExecute does with Append. If the list is empty in mode "O", a warning is
// shown and both page and Mode stay as they were.
void T_FormCustomMasterNew::ShowProcessTab(const std::string& mode) {
  if (mode == "O" && qMainList.IsEmpty()) {
    MessageDlg(kNoMoreRecord, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  // Mode and page are set before the record is loaded, so hooks that run during the load already
  // see the new values.
  Mode = mode;
  cxPageControl1->setCurrentWidget(cxTabSheet_Process);
  if (mode == "O") OpenMainRecord(qMainList.FieldByName("mainID").Value());
  SetActionStates();
}

// The resizing waits until control is back in the event loop. The timer is tied to the form, so it
// is dropped if the form is destroyed first. A hidden form skips it, as showEvent does the same
// fitting.
void T_FormCustomMasterNew::ShowListTab() {
  cxPageControl1->setCurrentWidget(cxTabSheet_List);
  // The window sized for the bill's page widens for the list's columns once
  // they are fitted, as far as the screen lets it.
  if (isVisible())
    QTimer::singleShot(0, this, [this] {
      WidenForGrids(this);
      KeepOnScreen(this);
    });
  if (_EditSearch->isVisible()) _EditSearch->setFocus();
  else if (_GridList->isVisible()) _GridList->setFocus();
  else cxGridList->setFocus();
}

// qMain holds the result of a query on this one id, so moving to another record means setting the
// parameter and running the query again.
void T_FormCustomMasterNew::OpenMainRecord(const TValue& id) {
  qMain.SetParam("mainID", id);
  qMain.Requery();
}

// Runs on each notification from qMain. The list has no such link to it, so code that reloads the
// list calls this directly.
void T_FormCustomMasterNew::SetActionStates() {
  const TDataSetState state = qMain.State();
  actSave->setEnabled(state == TDataSetState::dsEdit || state == TDataSetState::dsInsert);
  // A new record has Save but not Cancel; it is left through ActBack, which asks first.
  actCancel->setEnabled(state == TDataSetState::dsEdit);
  const bool rows = qMainList.Active() && qMainList.RecordCount() > 0;
  actEdit->setEnabled(rows);
  actDelete->setEnabled(rows);
}

// Reads the lines that belong to the current header. If qMain is closed or has no MainID field,
// the parameter gets a default-constructed TValue instead of a key left from an earlier header.
void T_FormCustomMasterNew::ReopenDetail(TQuery& lines) {
  TValue key;
  if (qMain.Active() && qMain.FindField("MainID")) key = qMain.FieldByName("MainID").Value();
  lines.SetParam("ParentID", key);
  lines.Requery();
}

void T_FormCustomMasterNew::qMainBeforePost() { PostDetailLines(); }

// Finishes a row still being typed so that it is part of the batch. It runs from
// BeforeSaveTransaction and again from qMain's BeforePost; the second pass finds the lines in
// browse state and leaves them.
void T_FormCustomMasterNew::PostDetailLines() {
  for (TQuery* lines : DetailDataSets)
    if (lines->State() != TDataSetState::dsBrowse) lines->Post();
}

// Runs inside qMain.Post, and so within the save's transaction: an exception from a line batch
// makes the whole save fail.
void T_FormCustomMasterNew::qMainAfterPost() {
  // A line cannot be tied to its header until the header is written, so the key is read here,
  // after the post.
  const TValue key = qMain.FieldByName("MainID").Value();
  for (TQuery* lines : DetailDataSets) PostDetailBatch(*lines, key);
  if (qMainList.Active()) {
    qMainList.Requery();
    // The saved record may not match the search text, and Locate has to be able to find it. The
    // filter comes back with the next change of the text.
    qMainList.SetFiltered(false);
    const std::string name = objectName().toStdString();
    // On two forms the list's mainID holds the party or item id, not the header's own key. On
    // FormOpeningBalance_Party, a header with MainID 12 and PartyID 7 is looked up in the list as
    // 7.
    const char* field = name == "FormOpeningBalance_Party" ? "PartyID"
                        : name == "FormOpeningBalance_Item" ? "ItemID"
                                                            : "mainID";
    qMainList.Locate("mainID", {qMain.FieldByName(field).Value()});
  }
  // Set before the surrounding transaction has ended; PostMain puts the old value back if the save
  // still fails.
  IsSaved = true;
  SetActionStates();
}

void T_FormCustomMasterNew::qMainBeforeCancel() {
  for (TQuery* lines : DetailDataSets)
    if (lines->State() != TDataSetState::dsBrowse) lines->Cancel();
}

// Cancelling the header also gives up the line changes, so the lines are read again from the
// database.
void T_FormCustomMasterNew::qMainAfterCancel() {
  for (TQuery* lines : DetailDataSets) ReopenDetail(*lines);
}

void T_FormCustomMasterNew::qMainAfterScroll() {
  for (TQuery* lines : DetailDataSets) ReopenDetail(*lines);
}

// Nothing is asked here, because this hook runs inside the delete's transaction. AskBeforeDelete
// puts the question earlier, so no transaction stays open while the user decides.
void T_FormCustomMasterNew::qMainBeforeDelete() {}

// Refusal is reported by throwing EAbort, so a caller has to catch it; actDeleteExecute does so
// without a message.
void T_FormCustomMasterNew::AskBeforeDelete() {
  if (MessageDlg(kSureToDelete, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) throw EAbort();
}

void T_FormCustomMasterNew::BeforeSaveTransaction() { PostDetailLines(); }

// Applies only in browse state: a header that is being inserted or edited is already savable, and
// calling Edit on it is not needed.
void T_FormCustomMasterNew::qDetailBefore_Delete_Edit_Insert() {
  if (qMain.Active() && qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
}

// The list is included along with header and lines because qMainAfterPost reloads it during the
// same save.
std::vector<TDataSet*> T_FormCustomMasterNew::SavedDataSets() {
  std::vector<TDataSet*> out{&qMain, &qMainList};
  for (TQuery* lines : DetailDataSets) out.push_back(lines);
  return out;
}

// Returns true when the save went through. On failure the error is shown, except for EAbort, which
// stays silent; then IsSaved and the action states are restored and false tells the caller to stay
// on the record.
bool T_FormCustomMasterNew::PostMain() {
  const bool wasSaved = IsSaved;
  try {
    BeforeSaveTransaction();
    SaveInTransaction([this] { qMain.Post(); });
    return true;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  IsSaved = wasSaved;
  SetActionStates();
  return false;
}

void T_FormCustomMasterNew::SaveInTransaction(const std::function<void()>& post) {
  SaveAsOneWhole(*data_, SavedDataSets(), post);
}

// Walks the window's tab order, which is a ring, until it returns to the page. Push buttons are
// skipped so that the focus goes to an entry field and not to the bar above. The page must already
// be showing, or no control on it counts as visible; if none fits, the focus stays where it is.
void T_FormCustomMasterNew::FocusFirstControl() {
  QWidget* area = cxTabSheet_Process;
  for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
    if (!area->isAncestorOf(w)) continue;
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QPushButton*>(w)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void T_FormCustomMasterNew::ActAddExecute() {
  if (!qMain.Active()) qMain.Open();
  // Append comes before the page switch so that ShowProcessTab computes the action states for a
  // record in insert state.
  qMain.Append();
  ShowProcessTab("N");
  FocusFirstControl();
}

void T_FormCustomMasterNew::actEditExecute() {
  ShowProcessTab("O");
  // With an empty list ShowProcessTab stays on the list page, and there is nothing to focus.
  if (ProcessTabShowing()) FocusFirstControl();
}

void T_FormCustomMasterNew::actSaveExecute() {
  // Stays false when the user declines the question; true means that a save was tried and failed.
  saveRefused_ = false;
  if (MessageDlg(kSureToSave, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  // Has to be read before PostMain, since posting ends the insert state.
  const bool wasNew = qMain.State() == TDataSetState::dsInsert;
  saveRefused_ = !PostMain();
  if (saveRefused_) return;
  // After a new record the form goes straight on to another one; after an edit it returns to the
  // list. FormGSTUtilization returns to the list in both cases. ActBack asks nothing here, as the
  // record is no longer being edited.
  if (objectName() == "FormGSTUtilization") ActBack->trigger();
  else if (wasNew) ActAdd->trigger();
  else ActBack->trigger();
}

void T_FormCustomMasterNew::actCancelExecute() {
  if (qMain.Active()) qMain.Cancel();
}

// The record is loaded into qMain first, since the delete acts on qMain and not on the list. If
// the user declines, the EAbort ends up in the list reload at the bottom, with nothing deleted.
void T_FormCustomMasterNew::actDeleteExecute() {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  const TValue id = qMainList.FieldByName("mainID").Value();
  OpenMainRecord(id);
  try {
    AskBeforeDelete();
    data_->InTransaction([this] { qMain.Delete(); });
    IsSaved = true;
  } catch (const EAbort&) {
  } catch (const EDatabaseError&) {
    // Whatever the database refused the delete for, the same words tell it; its transaction is
    // rolled back, so the row is read again and the list stays on it.
    MessageDlg(kRelatedRecordsExist, TMsgDlgType::mtWarning, mbOK);
    OpenMainRecord(id);
    qMainList.Requery();
    qMainList.Locate("mainID", {id});
    SetActionStates();
    return;
  }
  qMainList.Requery();
  SetActionStates();
}

// Asks only when there are unsaved changes, then cancels and shows the list. Declining keeps both
// the page and the edits.
void T_FormCustomMasterNew::ActBackExecute() {
  const TDataSetState state = qMain.State();
  if (state == TDataSetState::dsEdit || state == TDataSetState::dsInsert) {
    if (MessageDlg(kSureToAbortChanges, TMsgDlgType::mtWarning, mbOKCancel) != mrOk) return;
  }
  if (qMain.Active()) qMain.Cancel();
  ShowListTab();
}

void T_FormCustomMasterNew::ActCloseExecute() { close(); }

// On the edit page Insert does nothing, so a record in progress is not replaced by a new one.
void T_FormCustomMasterNew::_ActInsertExecute() {
  if (!ProcessTabShowing()) ActAdd->trigger();
}

// A true result means the key is used up. Enter moves the focus on but returns false; inside a
// grid the focus is not moved, which leaves Enter to the grid.
bool T_FormCustomMasterNew::FormKeyDown(QKeyEvent* key) {
  if (IsEnterKey(key)) {
    QWidget* focus = focusWidget();
    if (focus && !InsideGrid(focus)) MoveFocusByEnter(this, key);
    return false;  // the control still gets its Enter
  }
  if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
    // Escape goes back one level: from the edit page to the list, from the list out of the form.
    if (ProcessTabShowing()) ActBack->trigger();
    else ActClose->trigger();
    return true;
  }
  if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
    _ActInsert->trigger();
    return true;
  }
  return false;
}

// Answers whether the form may close. Yes closes only if the save succeeds, No drops the changes,
// and any other answer keeps the form open.
bool T_FormCustomMasterNew::FormCloseQuery() {
  const TDataSetState state = qMain.State();
  if (state != TDataSetState::dsEdit && state != TDataSetState::dsInsert) return true;
  switch (MessageDlg(kChangesNotSaved, TMsgDlgType::mtWarning, mbYesNoCancel)) {
    case mrYes: return PostMain();
    case mrNo: qMain.Cancel(); return true;
    default: return false;
  }
}

void T_FormCustomMasterNew::closeEvent(QCloseEvent* event) {
  // When the application is ending, the question is skipped and the form closes at once.
  if (!TerminateRequested() && !FormCloseQuery()) {
    event->ignore();
    return;
  }
  event->accept();
  QDialog::closeEvent(event);
}

void T_FormCustomMasterNew::showEvent(QShowEvent* event) {
  WidenForGrids(this);
  KeepOnScreen(this);
  QDialog::showEvent(event);
}

// QDialog itself would press a default button on Enter and call reject() on Escape, which hides
// the dialog without passing through closeEvent and its question about unsaved changes.
void T_FormCustomMasterNew::keyPressEvent(QKeyEvent* event) {
  if (IsEnterKey(event) || event->key() == Qt::Key_Escape) {
    event->accept();  // their meaning is in the key preview; no default button
    return;
  }
  QDialog::keyPressEvent(event);
}

bool T_FormCustomMasterNew::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == _EditSearch) {
    switch (key->key()) {
      // Up and Down move the list while the focus stays in the search box, so typing can go on;
      // the grid follows through the list's observer.
      case Qt::Key_Down: qMainList.Next(); return true;
      case Qt::Key_Up: qMainList.Prior(); return true;
      // These keys hand the focus to the visible grid, but false lets the search box handle this
      // same key press too.
      case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_PageUp: case Qt::Key_PageDown:
        if (cxGridList->isVisible()) cxGridList->setFocus();
        else if (_GridList->isVisible()) _GridList->setFocus();
        return false;
      case Qt::Key_Return: case Qt::Key_Enter:
        // Past the last row (Down on it) there is no row to open.
        if (qMainList.Active() && !qMainList.IsEmpty() && !qMainList.Eof()) actEdit->trigger();
        return true;
      default: return false;
    }
  }
  if (watched == cxGridList || watched == _GridList) {
    // Enter opens the record and is used up here, so the table does not act on it as well.
    if (IsEnterKey(key)) {
      actEdit->trigger();
      return true;
    }
    const QString text = key->text();
    // Control characters such as Backspace are not printable and fall through to the default
    // handling, as do keys without text, such as the arrows.
    if (!text.isEmpty() && text.at(0).isPrint() && _EditSearch->isVisible()) {
      // Typing in the list starts a new search with that character.
      _EditSearch->setFocus();
      // Replaces the earlier search: with "abc" in the box, typing r leaves "r". The change of
      // text then filters the list.
      _EditSearch->setText(text);
      _EditSearch->setCursorPosition(_EditSearch->text().size());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tarn
