/*
 * Lists the firms other than the open one, opens the picked firm's data file for the current year
 * on the dialog's own connection, and hands its accounts to CopyAccountsFromFirm. Picking a firm
 * or switching to "Selected" reopens that source through OpenSource, which leaves the outcome in
 * sourceOpen_ and sourceError_ for ImportAccounts to check. The dataset cursor, not the grid,
 * decides which row is ticked, so grid and dataset are kept on the same row in both directions.
 * Ticks live in the open dataset and are lost with each reopening.
 */
#include "masters/ImportPartyMasterForm.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "data/FirmYearData.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "framework/MasterRecordRules.h"
#include "masters/GridDelegates.h"
#include "masters/PartyImport.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// The dialog is the low height while the search box and grid are hidden, and the tall one while
// they show.
constexpr int kAllHeight = 158, kSelectedHeight = 614;


// The other firm's accounts with their ticks.
const TColumnDef kSourceColumns[] = {
    {.field = "IsSelect", .caption = " "},
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "GroupName", .caption = "Group Name"},
};

}  // namespace

TFormImportPartyMaster::TFormImportPartyMaster(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormImportPartyMaster");
  setWindowTitle("Import Account Master");
  qFirm.SetConnection(&MainConnections().Conn);
  qFirm.SetSQL("SELECT FirmID, FirmName FROM mst_Firm WHERE FirmID <> :FirmID ORDER BY FirmName");
  qFirm.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qFirm.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qSource.SetConnection(&Conn_Data1);
  qSource.SetSQL(SourceAccountsSQL());
  qSource.SetUpdateMode(TUpdateMode::umMemoryOnly);  // ticking changes nothing in the other file
  // EditSearch does not exist yet here. That does no harm because filtering is first switched on
  // by the box's own textChanged handler.
  qSource.OnFilterRecord = [this](TDataSet& row) { return RowMatchesSearch(row, EditSearch->text().toStdString()); };

  auto* body = new QVBoxLayout(cxGroupBox1);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  cmbFirm = new QComboBox(cxGroupBox1);
  cmbFirm->setObjectName("cmbFirm");
  cmbFirm->setMinimumWidth(360);
  cmbAccount = new QComboBox(cxGroupBox1);
  cmbAccount->setObjectName("cmbAccount");
  cmbAccount->addItems({"All", "Selected"});
  form->addRow("From Firm Name", cmbFirm);
  form->addRow("Account", cmbAccount);
  auto* top = new QHBoxLayout;
  top->addLayout(form);
  ActImport = new QAction("&Import", this);
  addAction(ActImport);
  btnImport = new QPushButton(ActImport->text(), cxGroupBox1);
  btnImport->setObjectName("btnImport");
  btnImport->setAutoDefault(false);
  connect(btnImport, &QPushButton::clicked, ActImport, &QAction::trigger);
  connect(ActImport, &QAction::triggered, this, [this] { ImportAccounts(); });
  top->addWidget(btnImport, 0, Qt::AlignBottom);
  top->addStretch(1);
  body->addLayout(top);
  EditSearch = new QLineEdit(cxGroupBox1);
  EditSearch->setObjectName("EditSearch");
  EditSearch->setPlaceholderText("Search");
  body->addLayout(CaptionedLine("Search", EditSearch));
  cxGrid1 = new QTableView(cxGroupBox1);
  cxGrid1->setObjectName("cxGrid1");
  SetUpListGrid(cxGrid1);
  body->addWidget(cxGrid1, 1);

  // The list is filled before its change signal is connected, so adding the firms does not open a
  // file; the explicit OpenSource below does that once. With no other firm the index is -1 and
  // OpenSource leaves everything closed.
  qFirm.Open();
  for (qFirm.First(); !qFirm.Eof(); qFirm.Next())
    cmbFirm->addItem(QString::fromStdString(qFirm["FirmName"].AsString()),
                     QVariant::fromValue(qFirm["FirmID"].AsInteger()));
  cmbFirm->setCurrentIndex(cmbFirm->count() > 0 ? 0 : -1);
  OpenSource();
  // The model and the column set-up are built on qSource, so the first attempt to open it comes
  // before them.
  model_ = std::make_unique<TTickedRowsModel>(qSource, true);
  cxGrid1->setModel(model_.get());
  SetUpGrid(cxGrid1, kSourceColumns);
  // A column's title sorts the rows by it.
  cxGrid1->horizontalHeader()->setSectionsClickable(true);
  // The grid column number is used directly as the field number, so the model's columns must stay
  // in field order.
  connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (qSource.Active() && column < static_cast<int>(qSource.FieldCount()))
      qSource.SetIndexFieldNames(qSource.Fields(static_cast<size_t>(column)).FieldName());
  });
  // Grid rows count from 0 and RecNo from 1. With RecNo 2, choosing grid row 4 moves by 4 - 1 = 3,
  // to RecNo 5. The inequality test stops this handler and the observer below from answering each
  // other endlessly.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& at) {
    if (at.row() >= 0 && qSource.Active() && at.row() != qSource.RecNo() - 1) qSource.MoveBy(at.row() - (qSource.RecNo() - 1));
  });
  // The other direction: when the dataset moves, by a tick or by the arrow keys in the search box,
  // the grid follows. The checks on model_ and the row count cover moments when the model is
  // absent or holds fewer rows.
  qSource.AddObserver([this] {
    const int row = qSource.RecNo() - 1;
    if (row >= 0 && model_ && row < model_->rowCount() && row != cxGrid1->currentIndex().row())
      cxGrid1->setCurrentIndex(model_->index(row, static_cast<int>(qSource["PartyName"].Index())));
  });
  // The filter reads the box's text itself, so it only has to be switched on here. The cursor then
  // goes to the first match, ready for a tick.
  connect(EditSearch, &QLineEdit::textChanged, this, [this] {
    if (!qSource.Active()) return;
    qSource.SetFiltered(true);
    qSource.First();
  });
  connect(cmbFirm, &QComboBox::currentIndexChanged, this, [this] { OpenSource(); });
  connect(cmbAccount, &QComboBox::currentIndexChanged, this, [this] { ShowChoice(); });
  EditSearch->installEventFilter(this);
  cxGrid1->installEventFilter(this);
  ShowChoice();
  cmbFirm->setFocus();
}

// The grid is a child widget, deleted by the base class after this class's members are gone. It
// must let go of the model before model_ is destroyed.
TFormImportPartyMaster::~TFormImportPartyMaster() {
  cxGrid1->setModel(nullptr);
  model_.reset();
}

// The query is closed before the connection it reads from, and the outcome of the previous firm is
// cleared first, so an early return cannot leave an old success or message behind.
void TFormImportPartyMaster::OpenSource() {
  qSource.Close();
  Conn_Data1.Close();
  sourceOpen_ = false;
  sourceError_.clear();
  if (cmbFirm->currentIndex() < 0) return;
  const int firmID = static_cast<int>(cmbFirm->currentData().toLongLong());
  try {
    Conn_Data1.Open(FirmYearDataPath(AppFolder, CurrentFinYearID, firmID), true);
    qSource.SetParam("FirmID", TValue{static_cast<long long>(firmID)});
    qSource.Open();
    sourceOpen_ = true;
  } catch (const EDatabaseError& e) {
    // A failure of either the file or the query ends here with sourceOpen_ still false. The
    // message is kept because ImportAccounts shows it again if the user goes on regardless.
    sourceError_ = e.what();
    Conn_Data1.Close();
    MessageDlg(sourceError_, TMsgDlgType::mtError, mbOK);
  }
}

void TFormImportPartyMaster::ShowChoice() {
  const bool selected = cmbAccount->currentText() == "Selected";
  EditSearch->setVisible(selected);
  cxGrid1->setVisible(selected);
  if (selected) {
    EditSearch->clear();
    OpenSource();  // every tick starts cleared
  }
  // The height changes first, because the centring uses the new size. On a free area 1080 high,
  // the tall form's top lands at 539 - 306 = 233.
  setFixedHeight(selected ? kSelectedHeight : kAllHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// Any value other than 1 becomes 1. The cursor then moves on, so pressing the key repeatedly ticks
// successive rows.
void TFormImportPartyMaster::ToggleTick() {
  if (!qSource.Active() || qSource.IsEmpty()) return;
  qSource.Edit();
  qSource["IsSelect"].SetAsInteger(qSource["IsSelect"].AsInteger() == 1 ? 0 : 1);
  qSource.Post();
  qSource.Next();
}

void TFormImportPartyMaster::ImportAccounts() {
  if (cmbFirm->count() == 0) {
    MessageDlg(kFromFirmRequire, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  // Consent is asked before the source is checked, so a firm whose file did not open gets the
  // question first and then the stored error.
  if (MessageDlg(kSureToImportAccounts, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  if (!sourceOpen_) {
    MessageDlg(sourceError_, TMsgDlgType::mtError, mbOK);
    return;
  }
  ActImport->setEnabled(false);
  btnImport->setEnabled(false);
  // The guard's destructor enables both again on every way out, including the return after a
  // database error and an exception of another type.
  struct TEnableAgain {
    TFormImportPartyMaster* f;
    ~TEnableAgain() {
      f->ActImport->setEnabled(true);
      f->btnImport->setEnabled(true);
    }
  } again{this};
  try {
    // Ticks made earlier stay in qSource after switching back to "All"; the last argument tells
    // the copy whether only ticked accounts are wanted.
    Added = CopyAccountsFromFirm(qSource, Conn_Data1, MainConnections().Conn_Data, CurrentFirmID,
                                 cmbAccount->currentText() == "Selected");
  } catch (const EDatabaseError& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  // A count of 0 is also a finished import and closes the dialog, while a database error returns
  // above and leaves it open.
  ShowMessage(std::to_string(Added) + " Record(s) Added...");
  accept();
}

bool TFormImportPartyMaster::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == cxGrid1) SetKeyPreview(false);  // Enter and Esc are the grid's
  if (event->type() == QEvent::FocusOut && watched == cxGrid1) SetKeyPreview(true);
  if (event->type() != QEvent::KeyPress) return T_FormCustomPlainDialogNew::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == EditSearch) {
    switch (key->key()) {
      // Up and Down move the dataset cursor while focus stays in the search box; the observer
      // brings the grid along.
      case Qt::Key_Down: qSource.Next(); return true;
      case Qt::Key_Up: qSource.Prior(); return true;
      case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_PageUp: case Qt::Key_PageDown:
      case Qt::Key_Return: case Qt::Key_Enter:
        cxGrid1->setFocus();
        // Enter is used up by the change of focus. The arrow and page keys return false, so the
        // search box still receives them.
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      default: return false;
    }
  }
  if (watched == cxGrid1 && (IsEnterKey(key) || key->key() == Qt::Key_Space)) {
    ToggleTick();
    return true;
  }
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

void RunImportPartyMaster(QWidget* owner) {
  TFormImportPartyMaster form(owner);
  form.ShowModal();
}

}  // namespace tarn
