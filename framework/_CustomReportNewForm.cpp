/*
 * Builds a report dialog with group choices on the left and one shared tick grid on the right.
 * Changing or entering a group's combo box binds that group's dataset to the grid's model, and
 * ticks are written to the dataset's IsSelect field. The grid's current row and the dataset's
 * cursor follow each other through cursorMoved and FollowListCursor. Preview then reads the ticks
 * of the five datasets into identifier strings. The widgets must exist before any combo box can
 * signal, because the handlers use the grid, filter and links without null checks.
 */
#include "framework/_CustomReportNewForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/DBControls.h"
#include "framework/FormKeys.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"

namespace tarn {

namespace {

// These numbers index the model's columns, so columnCount, headerData and the field choice in data
// must change together with them.
constexpr int kTickColumn = 0, kNameColumn = 1, kCityColumn = 2, kStateColumn = 3;

// A field the list does not have gives an empty text, so a list without CityName or StateName can
// still be drawn by the same model.
std::string FieldText(TDataSet& list, const TRowValues& row, const char* field) {
  TField* f = list.FindField(field);
  return f ? ValueToString(row[f->Index()]) : std::string();
}

}  // namespace

// ---- the tick list -------------------------------------------------------

void TTickListModel::SetDataSet(TDataSet* list, const QString& nameCaption) {
  // The count is cached in rows_ because the view must see the old number of rows until a reset is
  // announced. cursorMoved comes after endResetModel, so the grid already knows the new rows when
  // FollowListCursor picks one.
  beginResetModel();
  list_ = list;
  nameCaption_ = nameCaption;
  rows_ = list_ && list_->Active() ? list_->RecordCount() : 0;
  // Ticks and moves repaint the rows; only a new set of rows (a filter) resets the list.
  if (list_)
    observation_.Watch(*list_, [this] {
      const int rows = list_->Active() ? list_->RecordCount() : 0;
      // A changed count needs a full reset, with rows_ altered only between begin and end. An
      // equal count repaints everything: with 3 rows the range runs from cell (0, 0) to cell (2,
      // 3), so different rows in the same number are also redrawn.
      if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
      } else if (rows_ > 0) {
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
      }
      // A reset drops the view's current index, so this also has to follow the reset branch for
      // the grid to find its row again.
      emit cursorMoved();
    });
  endResetModel();
  emit cursorMoved();
}

const QColor& TTickListModel::TickedColor() {
  static const QColor yellow(255, 255, 128);
  return yellow;
}

// A table has no child rows, hence 0 under any valid parent; without a dataset it is empty too.
int TTickListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !list_ ? 0 : rows_;
}

int TTickListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant TTickListModel::data(const QModelIndex& index, int role) const {
  // Both counts are checked because the dataset may already have shrunk while rows_ still holds
  // the earlier number.
  if (!index.isValid() || !list_ || !list_->Active() || index.row() >= rowCount() ||
      index.row() >= list_->RecordCount())
    return {};
  // The row is read through its bookmark and not by GotoBookmark, since painting must not move the
  // dataset's cursor, which the grid follows.
  const auto& row = list_->RowValues(list_->BookmarkAt(index.row()));
  const bool ticked = ValueToInteger(row[list_->FieldByName("IsSelect").Index()]) == 1;
  // This stands before the column checks so that the tick cell is coloured along with the rest of
  // the row.
  if (role == Qt::BackgroundRole && ticked) return TickedColor();
  if (index.column() == kTickColumn) {
    if (role == Qt::CheckStateRole) return ticked ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  const char* field = index.column() == kNameColumn ? "mainName" : index.column() == kCityColumn ? "CityName" : "StateName";
  return QString::fromStdString(FieldText(*list_, row, field));
}

// Edit works on the current record, so the cursor goes to the clicked row first. The repaint comes
// from the observation set up in SetDataSet, not from here. tickClicked is emitted after Post,
// because the dialog answers it by moving to the next record.
bool TTickListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || index.column() != kTickColumn || !list_ || index.row() >= rowCount() ||
      index.row() >= list_->RecordCount())
    return false;
  list_->GotoBookmark(list_->BookmarkAt(index.row()));
  list_->Edit();
  // Qt passes the check state as a number: Checked (2) is stored as 1, anything else as 0, which
  // data compares with 1.
  list_->FieldByName("IsSelect").SetAsInteger(value.toInt() == Qt::Checked ? 1 : 0);
  list_->Post();
  emit tickClicked();
  return true;
}

Qt::ItemFlags TTickListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == kTickColumn) f |= Qt::ItemIsUserCheckable;
  return f;
}

QVariant TTickListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kNameColumn: return nameCaption_;
    case kCityColumn: return QString("City Name");
    case kStateColumn: return QString("State Name");
    default: return QString();
  }
}

// ---- the dialog ----------------------------------------------------------

T_FormCustomReportNew::T_FormCustomReportNew(QWidget* owner, const std::string& groupCodes, const QDate& today)
    : T_FormCustomPlainDialogNew(owner), Selection(groupCodes), qReport(&MainConnections().Conn_Data) {
  resize(700, 420);
  BuildButtonBar();

  auto* body = new QHBoxLayout(cxGroupBox1);
  body->setContentsMargins(4, 4, 4, 4);
  cxGroupBox3 = new QFrame(cxGroupBox1);
  cxGroupBox3->setObjectName("cxGroupBox3");
  auto* groups = new QVBoxLayout(cxGroupBox3);
  groups->setContentsMargins(0, 0, 0, 0);
  cxGroupBox6 = new QFrame(cxGroupBox1);
  cxGroupBox6->setObjectName("cxGroupBox6");
  auto* right = new QVBoxLayout(cxGroupBox6);
  right->setContentsMargins(0, 0, 0, 0);
  body->addWidget(cxGroupBox3);
  body->addWidget(cxGroupBox6, 1);

  BuildSelections(groups);
  BuildTickList(right);
  GoIntoListOnLeavingGroups();

  // The signal covers the whole application, so CodeOf filters out combo boxes that are not one of
  // the five groups. Entering a group already at "Selected" changes no index, and without this the
  // grid would go on showing the previous group's list.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (auto* combo = qobject_cast<QComboBox*>(now); combo && !CodeOf(combo).empty()) CmbFirmPropertiesChange(combo);
  });

  Selection.OpenLists();
  SelAcGroupIDs.clear();
  SelPartyIDs.clear();
  SelItemGroupIDs.clear();
  SelItemIDs.clear();
  SelAgentIDs.clear();
  cxDateFrom->setDate(TReportSelection::DefaultFromDate());
  // The end date follows today but stops at the year's end: in a year ending 31 March 2025, 10
  // September 2024 stays as it is and 1 June 2025 becomes 31 March 2025.
  cxDateTo->setDate(TReportSelection::DefaultToDate(today));
  ShowTickList(false);
}

void T_FormCustomReportNew::BuildButtonBar() {
  // The button bar stands at the top.
  auto* outer = static_cast<QVBoxLayout*>(layout());
  // Taking a widget out of a layout neither deletes nor reparents it, so the same bar can be put
  // back at position 0.
  outer->removeWidget(cxGroupBox2);
  outer->insertWidget(0, cxGroupBox2);
  auto* bar = static_cast<QHBoxLayout*>(cxGroupBox2->layout());
  // Alt+P through the button's access letter.
  ActPreview = new QAction("&Preview", this);
  // The lambda makes a virtual call, so a derived form's ActPreviewExecute runs whether the button
  // or the action is triggered.
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  cxButton1 = new QPushButton(ActPreview->text(), cxGroupBox2);
  cxButton1->setObjectName("cxButton1");
  // Otherwise Enter in another control of the dialog could press Preview, as QDialog does with
  // autoDefault buttons.
  cxButton1->setAutoDefault(false);
  connect(cxButton1, &QPushButton::clicked, ActPreview, &QAction::trigger);
  // This is the base dialog's own close button under a second name; it is only moved to stand
  // after Preview.
  cxButton2 = btnClose;
  bar->removeWidget(btnClose);
  bar->insertWidget(0, cxButton1);
  bar->insertWidget(1, cxButton2);
  lblSelectAll = new TLinkLabel("Select All", cxGroupBox2, Qt::darkGreen, QColor(0, 0, 128));
  lblUnselectAll = new TLinkLabel("Unselect All", cxGroupBox2, Qt::darkGreen, QColor(0, 0, 128));
  lblInvert = new TLinkLabel("Invert", cxGroupBox2, Qt::darkGreen, QColor(0, 0, 128));
  lblSelectAll->setObjectName("lblSelectAll");
  lblUnselectAll->setObjectName("lblUnselectAll");
  lblInvert->setObjectName("lblInvert");
  for (TLinkLabel* l : {lblSelectAll, lblUnselectAll, lblInvert}) bar->addWidget(l);
  connect(lblSelectAll, &TLinkLabel::clicked, this, [this] { SetSelection(TSelectionMode::SelectAll); });
  connect(lblUnselectAll, &TLinkLabel::clicked, this, [this] { SetSelection(TSelectionMode::UnselectAll); });
  connect(lblInvert, &TLinkLabel::clicked, this, [this] { SetSelection(TSelectionMode::Invert); });

}

void T_FormCustomReportNew::BuildSelections(QVBoxLayout* groups) {
  // Date range.
  auto dateBox = [this](const char* name) {
    auto* d = new TDateEdit(cxGroupBox3);
    d->setObjectName(name);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    // The sample has one digit more than a real date, and the extra 36 pixels leave room for the
    // drop-down arrow.
    d->setFixedWidth(d->fontMetrics().horizontalAdvance("00/00/00000") + 36);
    return d;
  };
  cxDateFrom = dateBox("cxDateFrom");
  cxDateTo = dateBox("cxDateTo");
  GrpBox_DateRange = new QFrame(cxGroupBox3);
  GrpBox_DateRange->setObjectName("GrpBox_DateRange");
  {
    auto* row = new QHBoxLayout(GrpBox_DateRange);
    row->setContentsMargins(0, 0, 0, 0);
    auto* from = new QLabel("> Date Range", GrpBox_DateRange);
    from->setBuddy(cxDateFrom);
    auto* to = new QLabel("To", GrpBox_DateRange);
    to->setBuddy(cxDateTo);
    for (QWidget* w : std::initializer_list<QWidget*>{from, cxDateFrom, to, cxDateTo}) row->addWidget(w);
    row->addStretch(1);
  }
  // A group that is not offered is hidden, not left out, so its controls exist and Preview can
  // read all the combo boxes.
  GrpBox_DateRange->setVisible(Selection.Shows(kGroupDateRange));
  groups->addWidget(GrpBox_DateRange);

  // Qt's tab order follows creation, so the combo boxes are made in the order in which their
  // panels are stacked below.
  CmbParty = ChoiceCombo("CmbParty");
  CmbItemGroup = ChoiceCombo("CmbItemGroup");
  CmbItem = ChoiceCombo("CmbItem");
  CmbPartyGroup = ChoiceCombo("CmbPartyGroup");
  CmbAgent = ChoiceCombo("CmbAgent");
  GrpBox_Party = Panel("GrpBox_Party", kGroupParty, "> Account", CmbParty);
  GrpBox_ItemGroup = Panel("GrpBox_ItemGroup", kGroupItemGroup, "> Item Group", CmbItemGroup);
  GrpBox_Item = Panel("GrpBox_Item", kGroupItem, "> Item", CmbItem);
  GrpBox_PartyGroup = Panel("GrpBox_PartyGroup", kGroupAcGroup, "> A/c.Group", CmbPartyGroup);
  GrpBox_Agent = Panel("GrpBox_Agent", kGroupAgent, "> Agent", CmbAgent);
  for (QFrame* p : {GrpBox_Party, GrpBox_ItemGroup, GrpBox_Item, GrpBox_PartyGroup, GrpBox_Agent}) groups->addWidget(p);
  groups->addStretch(1);

}

void T_FormCustomReportNew::BuildTickList(QVBoxLayout* right) {
  EditFilter = new QLineEdit(cxGroupBox6);
  EditFilter->setObjectName("EditFilter");
  EditFilter->setPlaceholderText("Filter");
  EditFilter->setClearButtonEnabled(true);
  connect(EditFilter, &QLineEdit::textChanged, this, [this](const QString& text) { ApplyFilter(text); });
  cxGridList = new QTableView(cxGroupBox6);
  cxGridList->setObjectName("cxGridList");
  cxGridList->setModel(&dsList);
  cxGridList->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGridList->setSelectionMode(QAbstractItemView::SingleSelection);
  // This stops text editors from opening; a click on a check box still reaches setData through the
  // delegate.
  cxGridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the grid for the next control instead of walking through its cells.
  cxGridList->setTabKeyNavigation(false);
  cxGridList->verticalHeader()->hide();
  cxGridList->horizontalHeader()->setSectionResizeMode(kTickColumn, QHeaderView::ResizeToContents);
  cxGridList->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  right->addLayout(CaptionedLine("Filter", EditFilter));
  right->addWidget(cxGridList, 1);
  // The grid's cursor is the list's.
  connect(cxGridList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    TDataSet* list = dsList.DataSet();
    // Moving the dataset's cursor comes back through cursorMoved to FollowListCursor. Each side
    // compares positions before it moves the other, which ends the loop.
    if (!list || !now.isValid() || now.row() >= list->RecordCount()) return;
    const TBookmark b = list->BookmarkAt(now.row());
    if (list->IsEmpty() || list->GetBookmark() != b) list->GotoBookmark(b);
  });
  // The filter belongs to the list: the rows come first in the keyboard's order.
  QWidget::setTabOrder(cxGridList, EditFilter);
  connect(&dsList, &TTickListModel::cursorMoved, this, [this] { FollowListCursor(); });
  connect(&dsList, &TTickListModel::tickClicked, this, [this] {
    if (TDataSet* list = dsList.DataSet()) list->Next();
  });

}

QComboBox* T_FormCustomReportNew::ChoiceCombo(const char* name) {
  auto* combo = new QComboBox(cxGroupBox3);
  combo->setObjectName(name);
  // The positions must agree with kChoiceAll and kChoiceSelected, because the code compares the
  // current index with those constants.
  combo->addItems({"All", "Selected"});
  // The index is set before the change signal is connected: at this point the grid and the filter
  // have not been built, and the handler would use them.
  combo->setCurrentIndex(kChoiceAll);
  _CmbBox_OnEnter(combo);
  connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { CmbFirmPropertiesChange(combo); });
  return combo;
}

QFrame* T_FormCustomReportNew::Panel(const char* name, const char* code, const char* caption, QWidget* control) {
  QFrame* panel = CaptionedPanel(name, caption, control);
  panel->setVisible(Selection.Shows(code));
  return panel;
}

// Unlike Panel this asks Selection nothing, so the panel is not hidden here. The last layout item
// is the stretch: with six panels and the stretch the count is 7, and inserting at 6 puts the new
// panel just above it.
QFrame* T_FormCustomReportNew::AddOwnPanel(const char* name, const char* caption, QWidget* control) {
  QFrame* panel = CaptionedPanel(name, caption, control);
  // Below the selections, lined up with them.
  if (auto* groups = qobject_cast<QVBoxLayout*>(cxGroupBox3->layout())) groups->insertWidget(groups->count() - 1, panel);
  return panel;
}

QFrame* T_FormCustomReportNew::CaptionedPanel(const char* name, const char* caption, QWidget* control) {
  auto* panel = new QFrame(cxGroupBox3);
  panel->setObjectName(name);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(caption, panel);
  // Every caption gets at least the width of this sample, so the controls beside them start at the
  // same place.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance("> Item Group") + 8);
  label->setBuddy(control);
  row->addWidget(label);
  control->setParent(panel);
  row->addWidget(control);
  row->addStretch(1);
  return panel;
}

// Compares addresses, so a combo box added by a derived form gives an empty code and is left out
// of the focus handling.
std::string T_FormCustomReportNew::CodeOf(const QComboBox* combo) const {
  if (combo == CmbParty) return kGroupParty;
  if (combo == CmbItemGroup) return kGroupItemGroup;
  if (combo == CmbItem) return kGroupItem;
  if (combo == CmbPartyGroup) return kGroupAcGroup;
  if (combo == CmbAgent) return kGroupAgent;
  return {};
}

// ShownList judges by the grid's visibility, so hiding it here also leaves SetSelection without a
// list to work on.
void T_FormCustomReportNew::ShowTickList(bool show) {
  cxGroupBox6->setVisible(show);
  cxGridList->setVisible(show);
  EditFilter->setVisible(show);
  for (TLinkLabel* l : {lblSelectAll, lblUnselectAll, lblInvert}) l->setEnabled(show);
}

void T_FormCustomReportNew::CmbFirmPropertiesChange(QComboBox* combo) {
  // The model keeps its dataset while hidden, so returning to the same group finds its filter and
  // current row as they were.
  if (combo->currentIndex() != kChoiceSelected) {
    ShowTickList(false);
    return;
  }
  const std::string code = CodeOf(combo);
  TQuery& list = Selection.ListOf(code);
  // Only a real change of list resets the filter. The old list is unfiltered first, and the edit
  // is cleared with its signals blocked, since textChanged would otherwise run ApplyFilter on the
  // old list and move its cursor to the first row.
  if (dsList.DataSet() != &list) {
    if (TDataSet* before = dsList.DataSet()) before->SetFiltered(false);
    EditFilter->blockSignals(true);
    EditFilter->clear();
    EditFilter->blockSignals(false);
    dsList.SetDataSet(&list, TReportSelection::NameCaptionOf(code));
  }
  // This runs at every change to or entry into a "Selected" group, so a form that wants these
  // columns visible has to show them afterwards.
  cxGridList->setColumnHidden(kCityColumn, true);
  cxGridList->setColumnHidden(kStateColumn, true);
  ShowTickList(true);
}

void T_FormCustomReportNew::GoIntoListOnLeavingGroups() {
  // Leaving the account groups while they show "Selected" goes into their
  // list, however they are left; the control gone to is not entered.
  KeepFocusWhenRefused(this, CmbPartyGroup, [this] {
    // Returning true refuses the move, false lets it happen. The flag lets through the focus
    // change made by the timer below, which also leaves this combo box, and keeps a second timer
    // from being started.
    if (goingIntoList_ || CmbPartyGroup->currentIndex() != kChoiceSelected) return false;
    // A click straight into the grid or the filter already goes where it should, so it is left
    // alone.
    if (QWidget* to = QApplication::focusWidget(); to && cxGroupBox6->isAncestorOf(to)) return false;
    goingIntoList_ = true;
    // The zero timer waits until the current focus change is over before focus is moved again.
    // Being tied to this dialog, it does not fire once the dialog is destroyed.
    QTimer::singleShot(0, this, [this] {
      cxGridList->setFocus(Qt::OtherFocusReason);
      FollowListCursor();
      goingIntoList_ = false;
    });
    return true;
  });
}

void T_FormCustomReportNew::FollowListCursor() {
  TDataSet* list = dsList.DataSet();
  // RecNo counts from 1 and the grid from 0, so record 3 is row 2; a number below 1 means there is
  // no current record to show.
  if (!list || !list->Active() || list->IsEmpty() || list->RecNo() < 1) return;
  const int row = list->RecNo() - 1;
  if (cxGridList->currentIndex().row() != row) cxGridList->setCurrentIndex(dsList.index(row, kNameColumn));
}

void T_FormCustomReportNew::ApplyFilter(const QString& text) {
  TDataSet* list = dsList.DataSet();
  if (!list) return;
  const QString wanted = text.trimmed();
  // The text is captured by value because the dataset keeps the filter after this call returns.
  // Each list has to supply mainName; "sundry" keeps both "Sundry Creditors" and "Sundry Debtors".
  list->OnFilterRecord = [wanted](TDataSet& ds) {
    return QString::fromStdString(ds.FieldByName("mainName").AsString()).contains(wanted, Qt::CaseInsensitive);
  };
  // Blanks alone count as no filter, as the text was trimmed.
  list->SetFiltered(!wanted.isEmpty());
  if (list->Active() && !list->IsEmpty()) list->First();
}

void T_FormCustomReportNew::SetSelection(TSelectionMode mode) {
  if (TDataSet* list = ShownList()) TReportSelection::SetSelection(*list, mode);
}

void T_FormCustomReportNew::ActPreviewExecute() {
  // "All" gives an empty string even if rows are ticked, and so does "Selected" with nothing
  // ticked; ticked accounts 12 and 40 give "12,40". A derived form that must tell the two empty
  // cases apart has to look at the combo box.
  SelAcGroupIDs = TReportSelection::SelectedIDList(Selection.qAcGroup, CmbPartyGroup->currentIndex());
  SelPartyIDs = TReportSelection::SelectedIDList(Selection.qParty, CmbParty->currentIndex());
  SelItemGroupIDs = TReportSelection::SelectedIDList(Selection.qItemGroup, CmbItemGroup->currentIndex());
  SelItemIDs = TReportSelection::SelectedIDList(Selection.qItem, CmbItem->currentIndex());
  SelAgentIDs = TReportSelection::SelectedIDList(Selection.qAgent, CmbAgent->currentIndex());
}

bool T_FormCustomReportNew::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  // The keypad modifier is accepted so that Enter on the number pad works like the main key.
  const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
  // The key is consumed here, so Enter ticks a row and does not reach the base dialog's handling.
  // On the last row the cursor stays, and a second press takes the tick off again.
  if (focus == cxGridList && plain && (key->key() == Qt::Key_Space || IsEnterKey(key))) {
    if (TDataSet* list = dsList.DataSet()) TReportSelection::ToggleAndMoveOn(*list);
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
