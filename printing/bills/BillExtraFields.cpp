#include "printing/bills/BillExtraFields.h"

#include <QDate>
#include <QString>

#include <cstdlib>
#include <optional>

#include "platform/Query.h"

namespace tarn {

namespace {

std::string Nth(const char* name, int k) { return name + std::to_string(k); }
int Number(const std::string& text) { return text.empty() ? 0 : std::atoi(text.c_str()); }

std::optional<std::string> Description(TConnection& data, const char* table, long long id) {
  if (id <= 0) return std::nullopt;
  TQuery q(&data, std::string("SELECT Description FROM ") + table + " WHERE mainID = :id");
  q.SetUpdateMode(TUpdateMode::umMemoryOnly);
  q.SetParam("id", TValue{id});
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return q.FieldByName("Description").AsString();
}

}  // namespace

std::string PrintedDateOf(TDataSet& row, const std::string& field) {
  TField& f = row.FieldByName(field);
  if (f.IsNull()) return {};
  const std::string text = f.AsString();
  return QDate::fromString(QString::fromStdString(text), "dd/MM/yyyy").isValid() ? text : std::string();
}

TExtraFields BillExtraFieldsOf(TConnection& data, const std::function<std::string(const std::string&)>& setting,
                               TDataSet& values) {
  TExtraFields fields;
  for (int k = 1; k <= 4; ++k) {
    if (setting(Nth("ExMasYN", k)) != "Yes") continue;
    const auto list = Description(data, "mst_FlexMas", Number(setting(Nth("ExMasID", k))));
    if (!list) continue;
    if (const auto value = Description(data, "trn_FlexMas", values.FieldByName(Nth("ExMasID", k)).AsInteger()))
      fields.Add(Number(setting(Nth("SeqM", k))), *list, *value);
  }
  for (int k = 1; k <= 2; ++k)
    if (setting(Nth("ExDateYN", k)) == "Yes" && !PrintedDateOf(values, Nth("ExDate", k)).empty())
      fields.Add(Number(setting(Nth("SeqD", k))), setting(Nth("ExDateHd", k)), PrintedDateOf(values, Nth("ExDate", k)));
  for (int k = 1; k <= 4; ++k)
    if (setting(Nth("ExOthYN", k)) == "Yes" && !values.FieldByName(Nth("ExOth", k)).AsString().empty())
      fields.Add(Number(setting(Nth("SeqO", k))), setting(Nth("ExOthHd", k)), values.FieldByName(Nth("ExOth", k)).AsString());
  return fields;
}

}  // namespace tarn
