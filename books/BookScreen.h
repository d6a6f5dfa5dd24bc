#pragma once
// The filter row's pieces the book screens share.
class QAction;
class QDateEdit;
class QPushButton;
class QWidget;

namespace tarn {

// A date box of the filter row: day/month/year with its calendar, a date wide.
QDateEdit* BookDateBox(QWidget* parent, const char* name);
// The Refresh button on parent, pressing the form's refresh action.
QPushButton* BookRefreshButton(QWidget* parent, QAction* refresh);

}  // namespace tarn
