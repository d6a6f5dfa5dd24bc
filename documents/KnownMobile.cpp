#include "documents/KnownMobile.h"

#include <array>

#include "platform/Errors.h"

namespace tarn {

const char* const kCashPartyFields[6] = {"cParty", "cEmail", "cCity", "cGSTIN", "cStateID", "cRegTypeID"};

namespace {

// The table's name goes into the SQL text, so only the walk-in documents' own
// header tables are taken.
bool IsWalkInTable(const std::string& table) {
  static const std::array<const char*, 3> tables = {"trn_Sale", "trn_Job", "trn_Srv"};
  for (const char* t : tables)
    if (table == t) return true;
  return false;
}

}  // namespace

bool FillKnownMobile(TConnection& data, const std::string& table, TDataSet& header) {
  // Only the walk-in documents call this, with their own tables: another is the program's own fault.
  if (!IsWalkInTable(table)) throw EDatabaseError("No walk-in particulars are kept in " + table);
  if (!header.Active() || header.IsEmpty()) return false;
  const std::string mobile = header.FieldByName("cMobile").AsString();
  if (mobile.empty()) return false;
  std::string sql = "SELECT ";
  for (size_t i = 0; i < std::size(kCashPartyFields); ++i) sql += std::string(i ? ", " : "") + kCashPartyFields[i];
  // The text columns compare without case; the number is sought exactly as typed.
  sql += " FROM " + table + " WHERE cMobile = :mobile COLLATE BINARY ORDER BY rowid LIMIT 1";
  std::vector<TValue> found;
  data.ForEachRow(sql, {{":mobile", mobile}},
                  [&found](const std::vector<std::string>&, const std::vector<TValue>& row) { found = row; });
  if (found.empty()) return false;
  for (size_t i = 0; i < found.size(); ++i) header.FieldByName(kCashPartyFields[i]).SetValue(found[i]);
  return true;
}

}  // namespace tarn
