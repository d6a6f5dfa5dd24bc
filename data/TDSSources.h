#pragma once
// A TDS journal names the document it deducts on by the document's module
// name and id (ModName, LinkID); the document names the journal (TDSJVID).
#include <string>

#include "platform/Connection.h"

namespace tarn {

// The table of a TDS journal's document by its module name; empty for none.
inline std::string TDSSourceTable(const std::string& modName) {
  if (modName == "PURC") return "trn_Purc";
  if (modName == "OIS") return "trn_OIS";
  if (modName == "OI" || modName == "OISM") return "trn_OI";
  if (modName == "JRNL") return "trn_Jrnl";
  return {};
}

// The journal deleted: its document no longer names it and may be deducted on again.
inline void ReleaseTDSSource(TConnection& data, const std::string& modName, long long linkID) {
  const std::string table = TDSSourceTable(modName);
  if (linkID > 0 && !table.empty())
    data.Execute("UPDATE " + table + " SET TDSJVID = 0 WHERE mainID = :id", {{":id", TValue{linkID}}});
}

}  // namespace tarn
