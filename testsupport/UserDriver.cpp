/*
 * Sends synthetic keys and mouse clicks to Qt widgets and runs the event loop after them, so that
 * the next one lands where the keyboard has moved to. The static functions keep no state: they ask
 * QApplication for the active popup or the focused control each time. Choosing from a list goes
 * from List() to RowOf(), which turns a text into a row, and then to keys or a click; the list
 * must be down first, which OpenList() and Choose() see to. The object itself holds the log of
 * modal windows, filled by an event filter on the application. Failures are gtest fatal
 * assertions, which leave the function they stand in but not its caller.
 */
#include "testsupport/UserDriver.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

namespace tarn::test {

// Hears every window that shows modally, as it shows.
class TUserDriver::TModalLog : public QObject {
 public:
  // Installed on the application, the filter sees events of all its objects, so the QApplication
  // must exist before a driver is made and outlive it.
  TModalLog() { qApp->installEventFilter(this); }
  ~TModalLog() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      // Child widgets get Show events of their own when their window opens; the test keeps them
      // out of the log. A window shown twice is logged twice.
      if (w->isWindow() && w->isModal()) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) shown.push_back(box->text().toStdString());
        else shown.push_back(w->windowTitle().toStdString());
      }
    }
    // True would swallow the event and the window would miss its own Show.
    return false;
  }
  std::vector<std::string> shown;
};

TUserDriver::TUserDriver() : log_(new TModalLog) {}

// TModalLog is complete in this file alone, so the delete has to stand here and not in the header.
TUserDriver::~TUserDriver() { delete log_; }

const std::vector<std::string>& TUserDriver::Shown() const { return log_->shown; }

namespace {

// What a key sets going (a list dropped on entry, a focus moved later) runs
// before the next key, as it would while the user's finger moves.
void Settle() {
  // Handling one event may queue another, so a single pass can stop short of the end of a chain.
  // Timers with a real delay are not waited for.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

QWidget* TUserDriver::Keyboard() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  return QApplication::focusWidget();
}

void TUserDriver::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  PressKey(key, modifiers);
  Settle();
}

void TUserDriver::Type(const QString& text) {
  for (QChar ch : text) {
    QWidget* target = Keyboard();
    // The lambda also stores what it finds in target, so the wait's result can be dropped: the
    // assertion below checks target itself.
    if (!target) (void)QTest::qWaitFor([&] { return (target = Keyboard()) != nullptr; }, 5000);
    ASSERT_NE(target, nullptr) << "no control has the keyboard for " << text.toStdString();
    TypeText(target, QString(ch));
    Settle();
  }
}

void TUserDriver::Tab(int times) {
  for (int i = 0; i < times; ++i) Press(Qt::Key_Tab);
}

void TUserDriver::BackTab(int times) {
  // Shift+Tab reaches Qt widgets as Key_Backtab with Shift held, not as Key_Tab.
  for (int i = 0; i < times; ++i) Press(Qt::Key_Backtab, Qt::ShiftModifier);
}

void TUserDriver::Enter(int times) {
  for (int i = 0; i < times; ++i) Press(Qt::Key_Return);
}

void TUserDriver::Esc() { Press(Qt::Key_Escape); }

bool TUserDriver::FocusReaches(const QWidget* w) {
  return QTest::qWaitFor(
      [w] {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == w || w->isAncestorOf(focus));
      },
      5000);
}

QAbstractItemView* TUserDriver::List() {
  QWidget* popup = QApplication::activePopupWidget();
  if (!popup) return nullptr;
  // The popup may be the view itself or, as with a combo box, a frame around it. A popup with no
  // view in it, such as a menu, gives null.
  if (auto* view = qobject_cast<QAbstractItemView*>(popup)) return view;
  return popup->findChild<QAbstractItemView*>();
}

bool TUserDriver::WaitForList(bool down) {
  return QTest::qWaitFor([down] { return (List() != nullptr) == down; }, 5000);
}

void TUserDriver::OpenList() {
  QWidget* focus = QApplication::focusWidget();
  // The cast of a null focus is null too, so having no focus at all also fails here.
  ASSERT_TRUE(qobject_cast<QComboBox*>(focus)) << "no combo box has the focus";
  Press(Qt::Key_F4);
  ASSERT_TRUE(WaitForList()) << "the list did not drop down";
}

namespace {

// The combo box whose list is down, by its view.
QComboBox* ComboOf(QAbstractItemView* view) {
  for (QComboBox* combo : QApplication::activeWindow() ? QApplication::activeWindow()->findChildren<QComboBox*>()
                                                        : QList<QComboBox*>())
    if (combo->view() == view) return combo;
  // Reached when the active window has no such box, or when no window is active.
  for (QWidget* top : QApplication::topLevelWidgets())
    for (QComboBox* combo : top->findChildren<QComboBox*>())
      if (combo->view() == view) return combo;
  return nullptr;
}

int ShownColumn(QAbstractItemView* view) {
  if (QComboBox* combo = ComboOf(view)) return combo->modelColumn();
  return 0;
}

// The first pass wants the whole text, so that a longer row higher up does not win: with rows
// "Cash Book" and "Cash", "Cash" gives 1 and "Cash B" gives 0. -1 means no row fits.
int RowOf(QAbstractItemView* view, const QString& text) {
  const int column = ShownColumn(view);
  for (int row = 0; row < view->model()->rowCount(); ++row)
    if (view->model()->index(row, column).data().toString() == text) return row;
  for (int row = 0; row < view->model()->rowCount(); ++row)
    if (view->model()->index(row, column).data().toString().startsWith(text)) return row;
  return -1;
}

}  // namespace

void TUserDriver::ChooseByKeys(const QString& text) {
  QAbstractItemView* view = List();
  ASSERT_NE(view, nullptr) << "no list is down to choose " << text.toStdString();
  const int want = RowOf(view, text);
  ASSERT_GE(want, 0) << "the list has no row " << text.toStdString();
  // With no current row, at is -1 and the first key is Down; from row 0 to row 2 takes two Downs.
  // The guard ends the walk after 1000 keys if the list does not move, and the assertion after the
  // loop then fails.
  for (int guard = 0; guard < 1000 && view->currentIndex().row() != want; ++guard) {
    const int at = view->currentIndex().row();
    Press(at < want ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(List(), view) << "the list closed on the way to " << text.toStdString();
  }
  ASSERT_EQ(view->currentIndex().row(), want) << text.toStdString();
  Press(Qt::Key_Return);
}

void TUserDriver::ClickRow(const QString& text) {
  QAbstractItemView* view = List();
  ASSERT_NE(view, nullptr) << "no list is down to click " << text.toStdString();
  const int want = RowOf(view, text);
  ASSERT_GE(want, 0) << "the list has no row " << text.toStdString();
  const QModelIndex index = view->model()->index(want, ShownColumn(view));
  // Must come before visualRect(): a row scrolled out of sight has its rectangle outside the
  // viewport, and the click would miss it.
  view->scrollTo(index);
  // A release within a double click's time of the list opening is the
  // release of the click that opened it: the list waits for a click of its own.
  QTest::qWait(QApplication::doubleClickInterval() + 20);
  const QPoint at = view->visualRect(index).center();
  QTest::mouseMove(view->viewport(), at);
  Settle();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  Settle();
}

void TUserDriver::Choose(QComboBox* box, const QString& text) {
  if (List()) {
    PressKey(Qt::Key_Escape);  // another box's list, dropped a moment ago
    ASSERT_TRUE(WaitForList(false));
  }
  box->setFocus(Qt::OtherFocusReason);
  // A window not active yet (a form just shown) gets the keyboard later: its box is chosen all the same.
  if (box->isActiveWindow()) {
    ASSERT_TRUE(FocusReaches(box)) << "the box does not take the focus for " << text.toStdString();
  }
  Settle();
  // Taking the focus may already have dropped the list, so F4 is pressed just when none is down.
  // It goes straight to the box, which works in an inactive window too.
  if (!List()) {
    QTest::keyClick(box, Qt::Key_F4);
    Settle();
  }
  ASSERT_TRUE(WaitForList()) << "the box's list did not drop down for " << text.toStdString();
  // If this fails it returns here all the same, and the wait below then adds a failure of its own
  // if the list stays down.
  ChooseByKeys(text);
  ASSERT_TRUE(WaitForList(false));
}

// No list and a list without rows both give an empty result; List() tells them apart.
std::vector<std::string> TUserDriver::ListRows() {
  std::vector<std::string> rows;
  QAbstractItemView* view = List();
  if (!view) return rows;
  auto* table = qobject_cast<QTableView*>(view);
  for (int row = 0; row < view->model()->rowCount(); ++row) {
    std::string line;
    if (!table) {
      line = view->model()->index(row, ShownColumn(view)).data().toString().toStdString();
    } else {
      QStringList cells;
      for (int column = 0; column < view->model()->columnCount(); ++column)
        if (!table->isColumnHidden(column)) cells << view->model()->index(row, column).data().toString();
      line = cells.join(" | ").toStdString();
    }
    rows.push_back(line);
  }
  return rows;
}

std::vector<std::string> TUserDriver::ListHeadings() {
  std::vector<std::string> headings;
  auto* table = qobject_cast<QTableView*>(List());
  if (!table || table->horizontalHeader()->isHidden()) return headings;
  // Hidden columns are skipped as in ListRows(), so headings and cells match by position.
  for (int column = 0; column < table->model()->columnCount(); ++column)
    if (!table->isColumnHidden(column))
      headings.push_back(table->model()->headerData(column, Qt::Horizontal).toString().toStdString());
  return headings;
}

void TUserDriver::EscTheTypedLine(QAbstractItemView* grid) {
  QWidget* at = QApplication::focusWidget();
  if (!at || (at != grid && !grid->isAncestorOf(at))) {
    grid->setFocus();
    at = grid;
  }
  // Skipped when the focus was outside the grid, since at is then the grid itself, and one Esc is
  // sent instead of two.
  if (at != grid && grid->isAncestorOf(at)) QTest::keyClick(at, Qt::Key_Escape);
  QTest::keyClick(grid, Qt::Key_Escape);
  Settle();
}

void TUserDriver::Click(QWidget* w) { ClickAt(w, w->rect().center()); }

void TUserDriver::ClickAt(QWidget* w, const QPoint& at) {
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
  Settle();
}

void TUserDriver::ClickCell(QTableView* grid, int row, int column) {
  const QModelIndex index = grid->model()->index(row, column);
  grid->scrollTo(index);
  // visualRect() counts from the viewport's corner, so the click goes to the viewport; on the grid
  // itself it would be off by the headers.
  ClickAt(grid->viewport(), grid->visualRect(index).center());
}

}  // namespace tarn::test
