#pragma once
// The arrangement of the groups of one statement, without widgets: which
// groups a view lists, what each view offers, moving a group up or down by
// swapping its order number with its neighbour's, and moving a group between
// the trading account and the profit and loss account.
#include <string>

#include "platform/DataSet.h"

namespace tarn {

// The groups of the statement (parameter Head) that have a side, ordered by
// side and then order number; groups that are only sometimes in use show while active.
std::string GroupArrangementSQL();

struct TGroupView {
  bool Trading = false, PNL = false, BS = false;  // the view actions enabled
  bool Schedule = false;                          // "Schedule Require ?" shown
  bool MoveToTrading = false, MoveToPNL = false;  // the pop-up's commands
};
TGroupView GroupViewOf(const std::string& head);

// Swaps the order number of the current row with the row above (up) or below;
// nothing at the top or bottom, and nothing going up from order number 1.
// Leaves the cursor on the moved row. True when rows were changed.
bool SwapGroupOrder(TDataSet& groups, bool up);
// Moves the current group to the statement ("T" or "P").
void MoveGroupToHead(TDataSet& groups, const std::string& head);

}  // namespace tarn
