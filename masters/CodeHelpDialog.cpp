/*
 * Runs a pick list over one reference table that is opened once and then searched in memory. qMain
 * holds the position and the grid mirrors it: a click in the grid moves qMain, and a change that
 * qMain reports comes back through SyncGrid, with syncing_ breaking the loop between the two.
 * Select sets Selected and closes the dialog, after which the Chosen functions still read the
 * current row. PickCodeIntoRecord builds the goods or the services list, runs it and writes the
 * choice into the caller's two datasets.
 */
#include "masters/CodeHelpDialog.h"

#include <memory>

#include "masters/HSNHelpForm.h"
#include "masters/SACHelpForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/MainConnections.h"
#include "framework/MasterRecordRules.h"

namespace tarn {

TCodeHelpDialog::TCodeHelpDialog(QWidget* owner, const std::string& caption, const std::string& table,
                                 const std::string& codeColumn, const std::string& descriptionColumn)
    : T_FormCustomPlainDialogNew(owner), codeColumn_(codeColumn), descriptionColumn_(descriptionColumn) {
  setWindowTitle(QString::fromStdString(caption));
  resize(760, 480);
  qMain.SetConnection(&MainConnections().Conn_Lib);
  // Table and column names are the caller's constants, never typed text.
  qMain.SetSQL("SELECT ID, " + codeColumn + ", " + descriptionColumn + ", Rate FROM " + table + " ORDER BY ID");
  qMain.SetUpdateMode(TUpdateMode::umMemoryOnly);

  auto* layout = new QVBoxLayout(cxGroupBox1);
  auto* top = new QHBoxLayout;
  auto* label = new QLabel("&Search", cxGroupBox1);
  EditSearch = new QLineEdit(cxGroupBox1);
  EditSearch->setObjectName("EditSearch");
  label->setBuddy(EditSearch);
  btnSelect = new QPushButton("Select", cxGroupBox1);
  btnSelect->setObjectName("btnSelect");
  // QDialog would click an auto-default button on Enter, a key that FormKeyDown already answers
  // with Select.
  btnSelect->setAutoDefault(false);
  top->addWidget(label);
  top->addWidget(EditSearch, 1);
  top->addWidget(btnSelect);
  cxGrid1 = new QTableView(cxGroupBox1);
  cxGrid1->setObjectName("cxGrid1");
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addLayout(top);
  layout->addWidget(cxGrid1, 1);

  qMain.OnFilterRecord = [this](TDataSet& row) { return RowMatchesSearch(row, EditSearch->text().toStdString()); };
  qMain.Open();
  Selected = false;
  model_ = std::make_unique<TDataSetModel>(qMain);
  cxGrid1->setModel(model_.get());
  // Columns go by their order in the SELECT: 0 is ID, hidden but still read by ChosenID, 1 is the
  // code and 2 the description, which takes the spare width.
  cxGrid1->setColumnHidden(0, true);
  cxGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  cxGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    if (syncing_ || current.row() < 0) return;
    // Grid rows count from 0 and RecNo from 1: with RecNo 3, a click on grid row 7 gives 7 - (3 -
    // 1) = 5 records forward, and a row further up gives a negative distance.
    const int distance = current.row() - (qMain.RecNo() - 1);
    if (distance != 0) qMain.MoveBy(distance);
  });
  qMain.AddObserver([this] { SyncGrid(); });
  // The observer hears only later changes, so this call shows the row that Open left current.
  SyncGrid();

  connect(EditSearch, &QLineEdit::textChanged, this, [this] {
    qMain.SetFiltered(true);
    qMain.Refilter();
    // The row that was current may not pass the new search, so the list starts again at its first
    // match.
    qMain.First();
  });
  connect(btnSelect, &QPushButton::clicked, this, [this] { Select(); });
  connect(cxGrid1, &QTableView::doubleClicked, this, [this] { Select(); });
  EditSearch->installEventFilter(this);
}

// The grid is a child widget and is destroyed by the base class after model_ is gone, so it lets
// go of the model first.
TCodeHelpDialog::~TCodeHelpDialog() { cxGrid1->setModel(nullptr); }

// Selects the row qMain stands on, or clears the selection when qMain has no row within the model.
// While syncing_ is set, the currentRowChanged handler does not move qMain in answer to this
// selection.
void TCodeHelpDialog::SyncGrid() {
  if (syncing_ || !model_ || !cxGrid1->selectionModel()) return;
  syncing_ = true;
  const int row = qMain.RecNo() - 1;
  if (row >= 0 && row < model_->rowCount())
    cxGrid1->selectionModel()->setCurrentIndex(model_->index(row, 1),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  else
    cxGrid1->selectionModel()->clear();
  syncing_ = false;
}

void TCodeHelpDialog::PositionOn(long long id) { qMain.Locate("ID", {TValue{id}}); }

// RecNo counts from 1, so a lower value means there is no current row.
bool TCodeHelpDialog::HasCurrentRow() const { return qMain.Active() && qMain.RecNo() >= 1; }

long long TCodeHelpDialog::ChosenID() { return HasCurrentRow() ? qMain.FieldByName("ID").AsInteger() : 0; }
std::string TCodeHelpDialog::ChosenCode() { return HasCurrentRow() ? qMain.FieldByName(codeColumn_).AsString() : ""; }
std::string TCodeHelpDialog::ChosenDescription() {
  return HasCurrentRow() ? qMain.FieldByName(descriptionColumn_).AsString() : "";
}
double TCodeHelpDialog::ChosenRate() { return HasCurrentRow() ? qMain.FieldByName("Rate").AsFloat() : 0; }

void TCodeHelpDialog::Select() {
  Selected = true;
  accept();
}

void TCodeHelpDialog::showEvent(QShowEvent* event) {
  T_FormCustomPlainDialogNew::showEvent(event);
  if (HasCurrentRow()) cxGrid1->setFocus();
  else EditSearch->setFocus();
}

bool TCodeHelpDialog::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    Select();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TCodeHelpDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditSearch && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      // The move is made here and the key is swallowed; the grid takes the focus for the keys that
      // follow.
      case Qt::Key_Down: qMain.Next(); cxGrid1->setFocus(); return true;
      case Qt::Key_Up: qMain.Prior(); cxGrid1->setFocus(); return true;
      case Qt::Key_Right: case Qt::Key_Left: case Qt::Key_PageDown: case Qt::Key_PageUp:
        // These keys move no record here: the focus goes to the grid, and returning false still
        // lets the search box handle the key.
        cxGrid1->setFocus();
        return false;
      default: break;
    }
  }
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

double PickCodeIntoRecord(QWidget* owner, bool goods, TDataSet& record, TDataSet& datedRates, const QDate& firstDate,
                          const std::function<void(TCodeHelpDialog&)>& pick) {
  std::unique_ptr<TCodeHelpDialog> list;
  if (goods) list = std::make_unique<TFormHSNHelp>(owner);
  else list = std::make_unique<TFormSACHelp>(owner);
  const long long id = record.FieldByName("HSN_SAC_ID").AsInteger();
  if (id > 0) list->PositionOn(id);
  if (pick) pick(*list);
  else list->ShowModal();
  // Selected alone decides, whether pick or the modal loop ran the list. The -1 stays apart from
  // 0, which can be a chosen rate.
  if (!list->Selected) return -1;
  // A record already being inserted or edited keeps its state. It is not posted here, so saving it
  // is left to the caller.
  if (record.State() == TDataSetState::dsBrowse) record.Edit();
  const double rate = list->ChosenRate();
  record.FieldByName(goods ? "HSNCode" : "SACCode").SetAsString(list->ChosenCode());
  record.FieldByName("GSTRate").SetAsFloat(rate);
  record.FieldByName("HSN_SAC_ID").SetAsInteger(list->ChosenID());
  // A dated row still in entry is settled first, because the row count picks the branch below.
  datedRates.CheckBrowseMode();
  if (datedRates.RecordCount() == 0) {
    datedRates.Append();
    datedRates.FieldByName("WEF").SetAsDate(firstDate);
    datedRates.FieldByName("GSTRate").SetAsFloat(rate);
    datedRates.Post();
  } else if (datedRates.RecordCount() == 1) {
    // The single row keeps its date and only its rate changes: a row at 12 becomes 18 when the
    // chosen code's rate is 18.
    datedRates.First();
    datedRates.Edit();
    datedRates.FieldByName("GSTRate").SetAsFloat(rate);
    datedRates.Post();
  }
  return rate;
}

}  // namespace tarn
