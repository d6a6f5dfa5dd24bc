#include "framework/GeneralFunctionDatabase.h"

#include <cctype>

#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"

namespace tarn {
namespace {

// Table and field names are the program's own; refuse anything else in SQL text.
const std::string& CheckedName(const std::string& name) {
  bool ok = !name.empty();
  for (unsigned char c : name) ok = ok && (std::isalnum(c) || c == '_');
  // Only a program fault hands another name here.
  if (!ok) throw EDatabaseError("Invalid table or field name: " + name);
  return name;
}

}  // namespace

void OpenForFirm(TQuery& query) {
  query.SetParam("FirmID", static_cast<long long>(CurrentFirmID));
  query.Requery();
}

bool RowExists(const std::string& table, const std::string& field, long long value) {
  TValue count = MainConnections().Conn_Data.Scalar(
      "SELECT Count(*) as iCount FROM " + CheckedName(table) + " WHERE " + CheckedName(field) + " = :value",
      {{":value", value}});
  return std::get<long long>(count) >= 1;
}

}  // namespace tarn
