#pragma once
// What the opening forms of accounts and items share: a list of every row of
// the firm with its opening of the open year, in which nothing is added or
// deleted, boxes that only show (the row opened, the totals) and the totals
// under the list.
#include <QLineEdit>

#include <initializer_list>
#include <string>

#include "framework/GridColumns.h"
#include "framework/_CustomMasterNewForm.h"

namespace tarn {

// listSQL takes FirmID and FinYearID; recordSQL the row's key as mainID and FinYearID.
void PrepareOpeningForm(T_FormCustomMasterNew& form, const std::string& listSQL, const std::string& recordSQL,
                        const std::string& table);
// A box that shows a figure (right-aligned, a number wide) or a name, and takes no keyboard.
QLineEdit* ShownBox(QWidget* parent, const char* name, bool figure);
// The sum of a field over the rows the list shows (0 while it is closed).
double ListTotal(TDataSet& list, const std::string& field);
// "Total" and its boxes under the list's columns they sum.
TGridTotals* AddListTotals(T_FormCustomMasterNew& form);

}  // namespace tarn
