/*
 * Shows the bills of a kind in a grid, lets the user mark them by key or click, and passes the
 * marked IDs to the printing dialog of that kind. Two positions have to agree: the cursor of
 * Bills.qSale and the grid's current row. ToggleCurrent first brings the cursor to the grid's row,
 * while a search or an arrow key in the search box moves the cursor first; FollowCursor then
 * brings the grid to it. After a toggle UpdateSelectionCounter sets the label and Preview from the
 * number of marks.
 */
#include "printing/bills/BulkBillPrintingForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "documents/DocumentServices.h"
#include "framework/GridColumns.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// Each field name here is a column of the list's SELECT. The query's mainID has no entry, as it
// serves to identify a bill and not to be read.
constexpr TColumnDef kBillColumns[] = {
    {.field = "IsSelect", .caption = " ", .width = TWidth::Code},
    {.field = "DrCr", .caption = "Dr/Cr", .width = TWidth::Code},  // a heading in words, as in every grid
    {.field = "InvTypeID", .caption = "Type", .width = TWidth::Code},
    {.field = "BillNo1", .caption = "Bill No.", .width = TWidth::Number},
    {.field = "BillDate", .caption = "Bill Date", .format = kDate},
    {.field = "PartyName", .caption = "Party Name", .width = TWidth::Description},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "Net", .caption = "Net", .format = kMoney},
    {.field = "BookName", .caption = "Book", .width = TWidth::Short},
};

}  // namespace

// Bills opens its query while the members are initialised, so the body can already read its kind
// and fields.
TFormBulkBillPrinting::TFormBulkBillPrinting(QWidget* owner, const std::string& kind)
    : T_FormCustomPlainDialogNew(owner), Kind(kind), Bills(kind, MainConnections().Conn_Data) {
  setObjectName("FormBulkBillPrinting");
  setWindowTitle(QString::fromStdString(Bills.Kind ? Bills.Kind->caption : kBulkBillCaption));

  auto* layout = new QVBoxLayout(cxGroupBox1);
  auto* top = new QHBoxLayout;
  _EditSearch = new QLineEdit(cxGroupBox1);
  _EditSearch->setObjectName("_EditSearch");
  SetBoxChars(_EditSearch, TBoxChars::Line);
  auto* search = new QLabel("&Search", cxGroupBox1);
  search->setBuddy(_EditSearch);
  lblCounter = new QLabel(cxGroupBox1);
  lblCounter->setObjectName("lblCounter");
  lblCounter->setStyleSheet("color: red; font-weight: bold;");
  top->addWidget(search);
  top->addWidget(_EditSearch);
  top->addStretch(1);
  top->addWidget(lblCounter);
  layout->addLayout(top);

  wwDBGrid1 = new QTableView(cxGroupBox1);
  wwDBGrid1->setObjectName("wwDBGrid1");
  model_ = std::make_unique<TMarkedRowsModel>(Bills.qSale);
  wwDBGrid1->setModel(model_.get());
  wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  wwDBGrid1->verticalHeader()->hide();
  // An unknown kind leaves the query closed, and the grid is then not set up with columns.
  if (Bills.qSale.Active()) SetUpGrid(wwDBGrid1, kBillColumns);
  layout->addWidget(wwDBGrid1, 1);

  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  ActPreview->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
  ActPreview->setShortcutContext(Qt::WindowShortcut);
  btnPreview->setShortcut(QKeySequence());  // Alt+P is the action's: the caption only shows it
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  // One click on a bill's mark marks it or takes the mark off.
  connect(wwDBGrid1, &QTableView::clicked, this, [this](const QModelIndex& index) {
    // The model's columns follow the query's fields, so the index of IsSelect is also its column
    // number. The press has already made the clicked row current, which is the row ToggleCurrent
    // works on.
    if (index.column() == static_cast<int>(Bills.qSale.FieldByName("IsSelect").Index())) ToggleCurrent();
  });
  // This has to come after setModel, which gives the view a new selection model; a connection made
  // earlier would be to the old one.
  connect(wwDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { model_->SetCurrentRow(current.row()); });
  // The list narrows with each change of the text. The marks do not change with it, so the counter
  // needs no update.
  connect(_EditSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
    Bills.Search(text.toStdString());
    FollowCursor();
  });
  resize(1280, 560);
  // With no marks yet this disables Preview; the label, action and button it sets must exist by
  // now.
  UpdateSelectionCounter();
  FollowCursor();
  _EditSearch->setFocus();
}

// model_ is destroyed with this class's members, before the QWidget base deletes the grid, so the
// grid lets go of it first.
TFormBulkBillPrinting::~TFormBulkBillPrinting() { wwDBGrid1->setModel(nullptr); }

// The grid's current row is the list's cursor.
void TFormBulkBillPrinting::FollowCursor() {
  TDataSet& q = Bills.qSale;
  if (!q.Active() || q.IsEmpty()) return;
  // RecNo counts from 1 and the model's rows from 0: the third bill, RecNo 3, is row 2.
  const int row = std::max(0, q.RecNo() - 1);
  // The grid keeps its current column; without a current cell that column is -1, and max makes it
  // 0.
  wwDBGrid1->setCurrentIndex(model_->index(row, std::max(0, wwDBGrid1->currentIndex().column())));
}

void TFormBulkBillPrinting::ToggleCurrent() {
  TDataSet& q = Bills.qSale;
  const int row = wwDBGrid1->currentIndex().row();
  // The row is -1 while the grid has no current cell.
  if (!q.Active() || row < 0 || row >= q.RecordCount()) return;
  // Toggle works at the query's cursor, and the grid may have been moved to another bill.
  q.GotoBookmark(q.BookmarkAt(row));
  Bills.Toggle();
  model_->Repaint();
  FollowCursor();
  UpdateSelectionCounter();
}

// With three bills, marking the third leaves the query at Eof with RecNo 3 and the grid on row 2,
// so this is true. A closed or empty list gives true as well, as it has no bill to mark.
bool TFormBulkBillPrinting::PastLastBill() const {
  const TDataSet& q = Bills.qSale;
  if (!q.Active() || q.IsEmpty()) return true;
  // The grid moved by hand to another bill stands on that one.
  return q.Eof() && wwDBGrid1->currentIndex().row() == q.RecNo() - 1;
}

void TFormBulkBillPrinting::UpdateSelectionCounter() {
  lblCounter->setText(QString::fromStdString(SelectionCounterText(SelectedCount())));
  // The count includes marks the search hides, so Preview can be enabled while no marked bill is
  // shown.
  ActPreview->setEnabled(SelectedCount() > 0);
  btnPreview->setEnabled(SelectedCount() > 0);
}

void TFormBulkBillPrinting::ActPreviewExecute() {
  // Collecting the IDs walks the whole list and can leave the cursor on the first row, so the grid
  // is brought back to it before anything else happens.
  const std::string ids = Bills.MarkedIDs();
  FollowCursor();
  // This is also reached with marks present, when the search hides them all.
  if (ids.empty()) {
    ShowMessage(kSelectBills);
    return;
  }
  // The bulk form keeps its marks for another run.
  if (Kind == "SALE") RunBillPrinting(this, TBillPrinting{"S", ids, false, false, true});
  else if (Kind == "JOB") RunBillPrinting(this, TBillPrinting{"JOB", ids, false, false, true});
  else if (Kind == "SERVICE") RunServicePrinting(this, TBillPrinting{"", ids, false, false, true});
}

// True means the key is used up here; keys not dealt with go to the base dialog.
bool TFormBulkBillPrinting::FormKeyDown(QKeyEvent* key) {
  // Enter on the number pad arrives with KeypadModifier and counts as plain; with Shift, Ctrl or
  // Alt the key is left to the base dialog.
  const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  QWidget* focus = focusWidget();
  if (plain && enter && focus == wwDBGrid1) {
    ToggleCurrent();
    return true;
  }
  // In the search box Enter marks only while the list stands on a bill: past
  // its last bill (the last toggle's move) the key goes on as any other Enter.
  if (plain && enter && focus == _EditSearch && !PastLastBill()) {
    ToggleCurrent();
    return true;
  }
  if (plain && focus == _EditSearch) {
    switch (key->key()) {
      case Qt::Key_Down:
      // The arrows move through the bills while the focus and the typed text stay in the search
      // box. Past the last of three bills, Up goes to the second, as the cursor still counts as on
      // the third.
      case Qt::Key_Up: {
        TDataSet& q = Bills.qSale;
        if (q.Active() && !q.IsEmpty()) {
          if (key->key() == Qt::Key_Down) q.Next();
          else q.Prior();
          FollowCursor();
        }
        // Up and Down are used up even when the list is empty.
        return true;
      }
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        // The key goes on to the grid, which takes the focus.
        wwDBGrid1->setFocus();
        return false;
      default: break;
    }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void RegisterBulkBillPrintingRunner() {
  RegisterBulkBillPrinting([](QWidget* owner, const std::string& kind) {
    // The form is a temporary that lives until ShowModal returns, so its marks last through
    // several previews but end when the dialog closes.
    TFormBulkBillPrinting(owner, kind).ShowModal();
  });
}

}  // namespace tarn
