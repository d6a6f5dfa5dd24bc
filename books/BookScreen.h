#pragma once
// The filter row's pieces the book screens share.
#include <functional>

class QAbstractItemModel;
class QAction;
class QDateEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace tarn {

// A date box of the filter row: day/month/year with its calendar, a date wide.
QDateEdit* BookDateBox(QWidget* parent, const char* name);
// The Refresh button on parent, pressing the form's refresh action.
QPushButton* BookRefreshButton(QWidget* parent, QAction* refresh);
// The grid of a book: read-only rows of the model, chosen a whole row at a time.
QTableView* BookGridView(QWidget* parent, QAbstractItemModel* model, const char* name);
// A screen's refresh: its action is off while load runs; a database error is
// told and leaves the screen's rows as they were. True when the load went through.
bool RunBookRefresh(QAction* refresh, const std::function<void()>& load);

}  // namespace tarn
