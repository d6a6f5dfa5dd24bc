#pragma once
// The design of a flexible report without widgets: its group list (the
// group levels, outermost first) and its column list (the printed columns,
// leftmost first), each the report's field rows with a place in that list.
// A field joins a list at one place past the highest, leaves it without the
// others being renumbered, and moves by swapping places with its neighbour;
// every change is stored at once, in a transaction of its own.
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

enum class TDesignList { Group, Column };

struct TListField {
  long long id = 0;  // the field row's mainID
  int place = 0;     // SeqGroup or SeqColumn
  std::string name, label;
};

// Appends the catalogue's fields that the report lacks, with the catalogue's
// values and in neither list, when the report has another number of field
// rows than its catalogue has rows; returns how many were added.
int TopUpFromCatalogue(TConnection& sys, TConnection& flex, long long reportID);

// The list's members in the order of their places.
std::vector<TListField> ListFields(TConnection& sys, long long reportID, TDesignList list);
// The labels the field chooser offers: every field row not in the list, in table order.
std::vector<std::string> ChooserLabels(TConnection& sys, long long reportID, TDesignList list);
// Adds, in the given order, the first field row of each label (a label no
// field has any more is passed over); a group level gets a total line, a
// column does not.
void AddToList(TConnection& sys, long long reportID, TDesignList list, const std::vector<std::string>& labels);
void RemoveFromList(TConnection& sys, TDesignList list, long long fieldID);
// Moves the list's row at position row (from 0) by one up (-1) or down (+1);
// returns the row the field stands at afterwards (row itself at either end).
int MoveInList(TConnection& sys, long long reportID, TDesignList list, int row, int by);

}  // namespace tarn
