/*
 * Puts the report's rows on screen and turns keys and focus changes into calls on the report.
 * Leaving the quarter picker or pressing Refresh reads the quarter again, while typing in the
 * search box filters the rows already read. The grid and the report share qMain, but the grid has
 * a focused row of its own, so FocusedRowCurrent has to move qMain there before a field of the row
 * is read. Derived screens join in through GridKey and Refreshed.
 */
#include "reports/TaxAtSourceScreen.h"

#include <QDate>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "books/BookDrillDown.h"
#include "books/BookScreen.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// The names have to match the keys of the map given to LayOutFields in the constructor, which
// supplies the boxes.
constexpr THeaderField kQuarterBar[] = {
    {.name = "CmbQtr", .caption = "> Quarter", .box = TBox::Own, .width = TWidth::Code},
    {.name = "_EditSearch", .caption = "&Search", .box = TBox::Own, .width = TWidth::Name, .at = TAt::Beside},
};

// The book's name of a row's document, as the drill-down opens it.
std::string DocumentCode(const std::string& modName) {
  // Purchases are the one case where the row's name and the book's differ; another name passes
  // through unchanged.
  if (modName == "PURC") return "PRCH";
  return modName;  // SALE, OIS, OISM, JRNL name themselves
}

}  // namespace

TTaxAtSourceScreen::TTaxAtSourceScreen(QWidget* owner, TTaxAtSource kind, const char* objectName,
                                       const char* caption)
    : T_FormCustomPlainDialogNew(owner), Report(MainConnections().Conn_Data, MainConnections().Conn_Lib, kind) {
  setObjectName(objectName);
  setWindowTitle(caption);
  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QWidget(cxGroupBox1);
  CmbQtr = new QComboBox(bar);
  CmbQtr->setObjectName("CmbQtr");
  CmbQtr->addItems({"1", "2", "3", "4", "0"});
  // The choices must be in the box by now: on a combo box that cannot be edited, setCurrentText
  // selects an existing entry and adds none.
  CmbQtr->setCurrentText(QString::fromStdString(DefaultTaxQuarter(QDate::currentDate())));
  _EditSearch = new QLineEdit(bar);
  _EditSearch->setObjectName("_EditSearch");
  header_ = LayOutFields(bar, Report.qMain, kQuarterBar, 1, TFill::Across,
                         {{"CmbQtr", CmbQtr}, {"_EditSearch", _EditSearch}});
  top->addWidget(bar);
  cxGridList = new TGroupGrid(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  top->addWidget(cxGridList, 1);
  lblHelp = BookHintLine(cxGroupBox1, "F2=Change Quarter, F3=Edit Record,  * = Selection ");
  top->addWidget(lblHelp);
  ActRefresh = AddBarAction("&Refresh", "btnRefresh", btnRefresh);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [] { ShowMessage("We are working..."); });
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  Report.OpenEmpty();
  cxGridList->Show(&Report.qMain, &Report.View);
  cxGridList->OnOpenRow = [this] { OpenSourceVoucher(); };
  // The filters go on once the picker, the search box and the grid exist, since eventFilter uses
  // all three.
  cxGridList->Table->installEventFilter(this);
  CmbQtr->installEventFilter(this);
  _EditSearch->installEventFilter(this);
  // Runs for text set by code as well as typed text, which is how a character typed in the grid
  // starts a search. The focus goes to the first row because the row focused before may be
  // filtered out.
  connect(_EditSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
    Report.Search(text.toStdString());
    cxGridList->Reload();
    cxGridList->FocusRow(0);
  });
  resize(1000, 600);
}

void TTaxAtSourceScreen::showEvent(QShowEvent* event) {
  T_FormCustomPlainDialogNew::showEvent(event);
  // Starting in the picker means that moving on from it loads the first rows.
  CmbQtr->setFocus();
}

void TTaxAtSourceScreen::ActRefreshExecute() {
  if (!RunBookRefresh(ActRefresh, [this] { Report.Refresh(CmbQtr->currentText().toStdString()); })) return;
  // Refresh brings back the whole quarter while the search box keeps its text, and unchanged text
  // sends no textChanged, so the filter is applied again here.
  if (!_EditSearch->text().trimmed().isEmpty()) Report.Search(_EditSearch->text().toStdString());
  cxGridList->Reload();
  cxGridList->FocusRow(0);
  cxGridList->Table->setFocus();
  Refreshed();
}

void TTaxAtSourceScreen::ActExportExecute() { LastExport = cxGridList->Export(windowTitle().toStdString()); }

bool TTaxAtSourceScreen::FocusedRowCurrent() {
  const TBookmark row = cxGridList->FocusedBookmark();
  // A group row has no bookmark of its own; qMain then stays where it was and callers must not
  // read it.
  if (row < 0) return false;
  Report.qMain.GotoBookmark(row);
  return true;
}

void TTaxAtSourceScreen::ShowRows() {
  // The position is taken before Reload and put back by number.
  const int at = cxGridList->FocusedRow();
  cxGridList->Reload();
  cxGridList->FocusRow(at);
}

void TTaxAtSourceScreen::OpenSourceVoucher() {
  if (!FocusedRowCurrent()) return;
  const int at = cxGridList->FocusedRow();
  OpenBookVoucher(this, DocumentCode(Report.qMain["ModName"].AsString()), Report.qMain["PK"].AsInteger(), false);
  cxGridList->FocusRow(at);
  // Back to the grid, not the quarter: leaving the quarter refreshes, which
  // would throw away the marks and the corrected amounts not yet posted.
  cxGridList->Table->setFocus();
}

bool TTaxAtSourceScreen::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
    CmbQtr->setFocus();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TTaxAtSourceScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == cxGridList->Table) {
      // The derived screen is asked first; otherwise its "*" would count as a printable character
      // and start a search.
      if (GridKey(key)) return true;
      // A character typed in the grid starts the search with it.
      if (!enter && !key->text().isEmpty() && key->text()[0].isPrint() &&
          (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        _EditSearch->setFocus();
        // Replaces an earlier search instead of adding to it and leaves the cursor behind the
        // character, so typing simply goes on in the box.
        _EditSearch->setText(key->text());
        return true;
      }
    }
    if (watched == _EditSearch) {
      if (enter) {
        OpenSourceVoucher();
        return true;
      }
      if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
        cxGridList->FocusRow(cxGridList->FocusedRow() + (key->key() == Qt::Key_Down ? 1 : -1));
        cxGridList->Table->setFocus();
        return true;
      }
      if (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_Left ||
          key->key() == Qt::Key_Right) {
        cxGridList->Table->setFocus();
        return false;
      }
    }
  }
  // Leaving the quarter fills the list for it.
  if (watched == CmbQtr && LeavesForGood(event)) ActRefreshExecute();
  // The event goes on even after a refresh, because the picker still has to see its own loss of
  // focus.
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

}  // namespace tarn
