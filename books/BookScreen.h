#pragma once
// The filter row's pieces the book screens share.
#include <functional>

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
// A screen's refresh: its action is off while load runs; a database error is
// told and leaves the screen's rows as they were. True when the load went through.
bool RunBookRefresh(QAction* refresh, const std::function<void()>& load);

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
bool BookSearchKey(QObject* watched, const QKeyEvent* key, QLineEdit* search, QTableView* grid,
                   const std::function<void()>& open);

}  // namespace tarn
