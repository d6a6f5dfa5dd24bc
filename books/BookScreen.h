#pragma once
// The filter row's pieces the book screens share.
#include <functional>
#include <string>

class QAbstractItemModel;
class QAction;
class QEvent;
class QLabel;
class QString;
class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QObject;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace tarn {

// A date box of the filter row: day/month/year with its calendar, a date wide.
QDateEdit* BookDateBox(QWidget* parent, const char* name);
// The Refresh button on parent, pressing the form's refresh action.
QPushButton* BookRefreshButton(QWidget* parent, QAction* refresh);
// The line of keys under a book's grid, red and bold.
QLabel* BookHintLine(QWidget* parent, const QString& text, const char* name = "lblHelp");
// The grid of a book: read-only rows of the model, chosen a whole row at a time.
QTableView* BookGridView(QWidget* parent, QAbstractItemModel* model, const char* name);
// The top of a book screen on the form's panel: its column of parts, the
// filter row's widget, the period's two boxes and the Refresh button that
// presses refresh. The screen lays the row out with its own boxes.
struct TBookBar {
  QVBoxLayout* top = nullptr;
  QWidget* bar = nullptr;
  QDateEdit *from = nullptr, *to = nullptr;
  QPushButton* refresh = nullptr;
};
TBookBar BookPeriodBar(QWidget* panel, QAction* refresh);
// A screen's refresh: its action is off while load runs; a database error is
// told and leaves the screen's rows as they were, the action on again unless
// offAfterError (the screen is then closed and opened anew). True when the
// load went through.
bool RunBookRefresh(QAction* refresh, const std::function<void()>& load, bool offAfterError = false);

// A focus-out event that truly leaves the box: not a dropped-down list or
// another window taking the keyboard (the book is built again then).
bool LeavesForGood(const QEvent* event);
// Insert on a book screen: a new voucher from the voucher menu (the hot menu,
// TFormHotMenu, which the shell registers), then the book built again and the
// screen taking the keyboard back.
void BookNewVoucher(QWidget* form, const std::function<void()>& refresh);
// The keys a book's search box and grid share: Enter in either opens the
// focused row; Down and Up in the search box move the grid's row and give it
// the keyboard; a character typed in the grid starts the search with it.
// True when the key was taken.
// The keys of a book screen: F2 gives the keyboard to the period's start,
// F3 to the screen's own box (when it has one), Insert starts a new voucher
// and refreshes. True when the key was taken.
bool BookScreenKey(QWidget* form, const QKeyEvent* key, QWidget* periodStart, QWidget* f3Box,
                   const std::function<void()>& refresh);
// Runs open (a document or a detail opened from the focused row), then puts
// the grid back on that row, with the keyboard.
void WithRowKept(QTableView* grid, const std::function<void()>& open);
// The document of a row (its line code and document id, BookDrillDown.h)
// opened in its form, the grid kept on the row; refresh runs when the form
// saved. True when it saved.
bool OpenRowDocument(QWidget* owner, QTableView* grid, const std::string& lineCode, long long documentID,
                     const std::function<void()>& refresh);
bool BookSearchKey(QObject* watched, const QKeyEvent* key, QLineEdit* search, QTableView* grid,
                   const std::function<void()>& open);

}  // namespace tarn
