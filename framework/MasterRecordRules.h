#pragma once
// The rules of the list-and-process forms that need no window: the list's
// search, writing the line batches after their header, and saving a header
// with its lines as one whole.
#include <functional>
#include <string>
#include <vector>

#include "platform/Query.h"

namespace tarn {

// The search of a list: an empty (or blank) text shows every row; otherwise a
// row shows when the text, without case, is part of the text of any column.
bool RowMatchesSearch(TDataSet& row, const std::string& searchText);

// Gives every line without a ParentID the header's key and writes the line
// dataset's buffered inserts, changes and deletions in one batch.
void PostDetailBatch(TQuery& lines, const TValue& headerKey);

// Runs a save (the header's post with everything its handlers write) as one
// transaction of the connection. When any part fails, the database is left as
// it was and the datasets return to their state before the save, so that
// nothing typed is lost; the error then goes to the caller.
void SaveAsOneWhole(TConnection& connection, const std::vector<TDataSet*>& datasets, const std::function<void()>& save);

}  // namespace tarn
