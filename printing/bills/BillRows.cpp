#include "printing/bills/BillRows.h"

#include <QDate>
#include <QString>

#include <filesystem>

#include "framework/GlobalVarUnit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"

namespace tarn::billrows {

std::string S(TDataSet& q, const std::string& field) { return q.FieldByName(field).AsString(); }
double F(TDataSet& q, const std::string& field) { return q.FieldByName(field).AsFloat(); }
long long I(TDataSet& q, const std::string& field) { return q.FieldByName(field).AsInteger(); }

std::string DateText(TDataSet& q, const std::string& field) {
  TField& f = q.FieldByName(field);
  if (f.IsNull()) return {};
  const std::string text = f.AsString();
  return QDate::fromString(QString::fromStdString(text), "dd/MM/yyyy").isValid() ? text : std::string();
}

std::string QuantityText(double quantity, const std::string& decimals) {
  if (decimals == "0" || decimals == "1" || decimals == "2" || decimals == "3")
    return PrintQuantity(quantity, decimals[0] - '0');
  return PrintPlain(quantity);
}

void Open(TQuery& q, TConnection& conn, const std::string& sql, const std::map<std::string, TValue>& params) {
  q.SetConnection(&conn);
  q.SetSQL(sql);
  q.SetUpdateMode(TUpdateMode::umMemoryOnly);
  for (const auto& [k, v] : params) q.SetParam(k, v);
  if (q.Active()) q.Requery();
  else q.Open();
}

std::string IdList(const std::vector<long long>& ids) {
  std::string list;
  for (long long id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
  return list.empty() ? "0" : list;
}

void OpenParty(TQuery& q, TConnection& data, long long partyID) {
  Open(q, data,
       "SELECT p.*, st.StateName FROM mst_Party p LEFT JOIN mst_State st ON st.mainID = p.StateID"
       " WHERE p.mainID = :id",
       {{":id", Id(partyID)}});
}

void WriteBankLines(TPrintDataWriter& w, const std::function<std::string(const std::string&)>& firm) {
  if (firm("Bank1").empty()) return;
  w.Key(key::master::Bank(1), "Bank Details :-");
  w.Key(key::master::Bank(2), "Bank Name : " + Bold(firm("Bank1") + ", " + firm("Bank2")));
  w.Key(key::master::Bank(3), "A/c.No.: " + Bold(firm("Bank3")) + ", IFSC : " + Bold(firm("Bank4")));
}

void WriteSignature(TPrintDataWriter& w) {
  std::error_code ec;
  w.Key(key::master::SignPrint,
        PrintFlag(!FirmSignPath.empty() && std::filesystem::is_regular_file(FirmSignPath, ec) && FirmHasSign));
  w.Key(key::master::SignFile, FirmSignPath);
}

void AddCustomFields(TExtraFields& fields, TDataSet& values, const TCustomFieldKinds& kinds, TConnection& data) {
  auto setting = [&](const char* name, int k) { return kinds.setting(Nth(name, k)); };
  auto number = [&](const char* name, int k) {
    return static_cast<long long>(QString::fromStdString(setting(name, k)).toDouble());
  };
  for (int k = 1; k <= kinds.lists; ++k) {
    const long long list = number("ExMasID", k);
    if (setting("ExMasYN", k) != "Yes" || list <= 0) continue;
    TQuery caption, value;
    Open(caption, data, "SELECT Description FROM mst_FlexMas WHERE mainID = :id", {{":id", Id(list)}});
    Open(value, data, "SELECT Description FROM trn_FlexMas WHERE mainID = :id", {{":id", Id(I(values, Nth("ExMasID", k)))}});
    if (caption.IsEmpty() || value.IsEmpty()) continue;
    fields.Add(static_cast<int>(number("SeqM", k)), S(caption, "Description"), S(value, "Description"));
  }
  for (int k = 1; k <= kinds.dates; ++k)
    if (setting("ExDateYN", k) == "Yes" && !DateText(values, Nth("ExDate", k)).empty())
      fields.Add(static_cast<int>(number("SeqD", k)), setting("ExDateHd", k), DateText(values, Nth("ExDate", k)));
  for (int k = 1; k <= kinds.texts; ++k)
    if (setting("ExOthYN", k) == "Yes" && !S(values, Nth("ExOth", k)).empty())
      fields.Add(static_cast<int>(number("SeqO", k)), setting("ExOthHd", k), S(values, Nth("ExOth", k)));
}

}  // namespace tarn::billrows
