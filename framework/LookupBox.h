#pragma once
// A combo box as a list to choose a row from, one way for every look-up of the
// program (a header's box, a grid cell's editor, a dialog's choice):
//
// - Typing finds the first row whose name starts with the whole text typed
//   since the box was entered, blanks included, however slowly it is typed
//   (Backspace takes the last key back). A key with which the text is the
//   start of no row's name is not taken. A blank is a letter of the name: it
//   never opens the list.
// - In the dropped-down list typing moves the highlight the same way; Enter or
//   a click takes the highlighted row, Tab (Shift+Tab) takes it and moves on
//   to the next (previous) control, Esc closes the list and stays, Insert
//   closes it and is the box's (its master opens, where the form has one).
// - The list may show several columns of each row with their headings; the
//   box shows the first.
#include <QComboBox>

#include <functional>
#include <string>
#include <vector>

#include "framework/DisplayFormat.h"
#include "platform/DataSet.h"

namespace tarn {

void MakeLookup(QComboBox* combo);

// A column of a look-up's list: its field, its heading and, for a figure,
// the shape the display formatter gives it (a figure stands right).
struct TLookupColumn {
  const char* field = "";
  const char* heading = "";
  TFormat format = kText;
};

// The rows a look-up offers: the texts of each row's columns and the value
// choosing it stores; the column shown holds the row's name, what the box
// shows and typing searches.
struct TLookupRows {
  // Built row by row (Add), never from a braced list: one would read as a
  // list of (code, text) choices where both are taken.
  TLookupRows() = default;
  std::vector<std::string> headings;
  std::vector<bool> figures;
  int shown = 0;
  std::vector<std::vector<std::string>> texts;
  std::vector<TValue> values;
  void Add(std::vector<std::string> cells, TValue value) {
    texts.push_back(std::move(cells));
    values.push_back(std::move(value));
  }
};

// The list of the parties of a bill or a GST voucher: each told from its
// namesakes by its registration, its state and its GSTIN.
inline const std::vector<TLookupColumn> kPartyLookupColumns = {{.field = "PartyName", .heading = "Party Name"},
                                                              {.field = "RegType", .heading = "Reg. Type"},
                                                              {.field = "StateName", .heading = "State Name"},
                                                              {.field = "GSTIN", .heading = "GSTIN"}};

// The list of the income or expense accounts a GST bill books its amount to:
// each with the rate of tax it carries.
inline const std::vector<TLookupColumn> kAccountRateLookupColumns = {
    {.field = "PartyName", .heading = "Account Name"}, {.field = "GSTRate", .heading = "GST Rate", .format = kTaxRate}};

// The rows of a dataset, each with the columns' texts (as the dataset shows
// them) and its value field; an optional look-up starts with a blank row (0).
TLookupRows LookupRowsOf(TDataSet& rows, const std::vector<TLookupColumn>& columns, const char* value,
                         bool blank = false, int shown = 0);

// Fills the box with the rows (a look-up, MakeLookup): with more than one
// column the list shows them all under their headings, as wide as they need.
// Each item carries its row's value as its user data when it is a number.
void FillLookup(QComboBox* combo, const TLookupRows& rows);

// The row whose name starts with text (no case), from the top; -1 when none does.
int LookupRowStarting(const QAbstractItemModel* model, int column, const QString& text);

}  // namespace tarn
