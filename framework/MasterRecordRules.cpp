/*
 * Backs the list-and-process forms with a row search, a write of the detail lines and an
 * all-or-nothing save. PostDetailBatch needs the header's key, so the header has to be posted
 * before it. SaveAsOneWhole covers the database by a transaction and the rows in memory by
 * snapshots.
 */
#include "framework/MasterRecordRules.h"

#include <QString>

namespace tarn {

bool RowMatchesSearch(TDataSet& row, const std::string& searchText) {
  // Trimmed and upper-cased once for all fields: " mills " becomes "MILLS" and finds "Shree Ganesh
  // Mills".
  const QString wanted = QString::fromStdString(searchText).trimmed().toUpper();
  if (wanted.isEmpty()) return true;
  for (size_t i = 0; i < row.FieldCount(); ++i)
    if (QString::fromStdString(row.Fields(i).AsString()).toUpper().contains(wanted)) return true;
  return false;
}

void PostDetailBatch(TQuery& lines, const TValue& headerKey) {
  // The lines' own handlers stay out of this bookkeeping.
  auto afterScroll = std::move(lines.AfterScroll);
  auto afterPost = std::move(lines.AfterPost);
  auto beforeEdit = std::move(lines.BeforeEdit);
  lines.AfterScroll = nullptr;
  lines.AfterPost = nullptr;
  lines.BeforeEdit = nullptr;
  lines.DisableControls();
  auto restore = [&] {
    // Controls come back while the handlers are still detached, so a scroll raised by this does
    // not reach them.
    lines.EnableControls();
    lines.AfterScroll = std::move(afterScroll);
    lines.AfterPost = std::move(afterPost);
    lines.BeforeEdit = std::move(beforeEdit);
  };
  try {
    lines.CheckBrowseMode();
    TBookmark position = lines.GetBookmark();
    TField& parent = lines.FieldByName("ParentID");
    for (lines.First(); !lines.Eof(); lines.Next()) {
      if (!parent.IsNull()) continue;
      lines.Edit();
      parent.SetValue(headerKey);
      lines.Post();
    }
    lines.UpdateBatch();
    // The bookmark is tested again because the batch was written since it was taken; an invalid
    // one leaves the cursor where it is.
    if (position >= 0 && lines.BookmarkValid(position)) lines.GotoBookmark(position);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void SaveAsOneWhole(TConnection& connection, const std::vector<TDataSet*>& datasets, const std::function<void()>& save) {
  std::vector<std::shared_ptr<TDataSet::TSnapshot>> before;
  // A closed dataset gets a null entry, which keeps both vectors in step by index and is skipped
  // on restoring.
  for (TDataSet* ds : datasets) before.push_back(ds->Active() ? ds->SaveSnapshot() : nullptr);
  try {
    connection.InTransaction(save);
  } catch (...) {
    for (size_t i = 0; i < datasets.size(); ++i)
      if (before[i]) datasets[i]->RestoreSnapshot(before[i]);
    throw;
  }
}

}  // namespace tarn
