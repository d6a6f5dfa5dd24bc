#pragma once
// How the bill writers read their rows: texts as stored, numbers with 0 for
// nothing, the k-th of a numbered column, a query opened (or requeried) on
// its parameters.
#include <map>
#include <string>

#include "platform/Query.h"

namespace tarn::billrows {

inline std::string N(int n) { return std::to_string(n); }
inline TValue Id(long long id) { return TValue{id}; }
inline std::string S(TDataSet& q, const std::string& field) { return q.FieldByName(field).AsString(); }
inline double F(TDataSet& q, const std::string& field) { return q.FieldByName(field).AsFloat(); }
inline long long I(TDataSet& q, const std::string& field) { return q.FieldByName(field).AsInteger(); }
inline std::string Nth(const char* name, int k) { return name + std::to_string(k); }

inline void Open(TQuery& q, TConnection& conn, const std::string& sql, const std::map<std::string, TValue>& params = {}) {
  q.SetConnection(&conn);
  q.SetSQL(sql);
  q.SetUpdateMode(TUpdateMode::umMemoryOnly);
  for (const auto& [k, v] : params) q.SetParam(k, v);
  if (q.Active()) q.Requery();
  else q.Open();
}

}  // namespace tarn::billrows
