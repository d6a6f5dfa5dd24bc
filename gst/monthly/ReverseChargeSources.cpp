#include "gst/monthly/ReverseChargeSources.h"

#include "gst/monthly/MonthTax.h"

#include "framework/GlobalVarUnit.h"
#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

namespace {

// The other inward supply's own test: taxed, and owed by the firm.
constexpr const char* kOwedOnSupply =
    "((%DEBIT% = :gta AND IFNULL(%CLTD%, '') <> 'Yes') OR "
    "(IFNULL(%DEBIT%, 0) <> :gta AND %TYPE% IN ('URD', 'IOS')))";

std::string Owed(const std::string& debit, const std::string& collected, const std::string& type) {
  std::string text = kOwedOnSupply;
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"%DEBIT%", debit}, {"%CLTD%", collected},
                                   {"%TYPE%", type}})
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key)) text.replace(at, key.size(), value);
  return text;
}

}  // namespace

std::string FirstPendingReverseChargeSource(TConnection& data, int month, int year) {
  TParams params = MonthParams(month, year);
  params[":gta"] = TValue{static_cast<long long>(GTAAccountID)};
  const auto inMonth = [](const char* alias, const char* date) { return InMonth(alias, date); };
  // Payments: the account's group decides, through the program's family list.
  bool payment = false;
  data.ForEachRow("SELECT p.PartyGroupID FROM trn_PayRec r JOIN mst_Party p ON p.mainID = r.PartyID WHERE " +
                      inMonth("r", "PayDate") +
                      " AND r.Tag = 'P' AND r.TaxType = 'GST' AND r.R_U = 'U' AND IFNULL(r.IsLock, 0) = 0 "
                      "AND IFNULL(p.IsExempt, '') <> 'Yes'",
                  params, [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                    payment = payment || IsGroupFamily_1_4_11(static_cast<int>(ValueToInteger(row[0])));
                  });
  if (payment) return "PYMT";
  const std::pair<const char*, std::string> sources[] = {
      {"JRNL", "SELECT 1 FROM trn_Jrnl j WHERE " + inMonth("j", "TrDate") +
                   " AND j.TaxType = 'GST' AND j.InvTypeID = 'JRNL' AND IFNULL(j.IsLock, 0) = 0 AND EXISTS (SELECT 1 "
                   "FROM trn_JrnlDtl d WHERE d.ParentID = j.mainID AND d.Type = 'T' AND IFNULL(d.IsReg, 0) = 0)"},
      {"PURC", "SELECT 1 FROM trn_Purc b WHERE " + inMonth("b", "BillDate") +
                   " AND b.Flag = 'P' AND b.InvTypeID = 'URD' AND IFNULL(b.IsLock, 0) = 0 AND IFNULL(b.EntryMode, '') "
                   "<> 'V' AND EXISTS (SELECT 1 FROM trn_PurcDetail d JOIN mst_Item i ON i.mainID = d.ItemID WHERE "
                   "d.ParentID = b.mainID AND i.GSTRate > 0)"},
      {"OIS", "SELECT 1 FROM trn_OIS o WHERE " + inMonth("o", "BillDate") +
                  " AND IFNULL(o.IsLock, 0) = 0 AND o.GSTRate > 0 AND " + Owed("o.DebitID", "o.IsCltd", "o.InvTypeID")},
      {"OISM", "SELECT 1 FROM trn_OI o JOIN trn_OIDtl d ON d.ParentID = o.mainID WHERE " + inMonth("o", "BillDate") +
                   " AND IFNULL(o.IsLock, 0) = 0 AND d.GSTRate > 0 AND " + Owed("d.DebitID", "d.IsCltd", "o.InvTypeID")},
  };
  for (const auto& [kind, sql] : sources) {
    bool found = false;
    data.ForEachRow(sql + " LIMIT 1", params,
                    [&](const std::vector<std::string>&, const std::vector<TValue>&) { found = true; });
    if (found) return kind;
  }
  return {};
}

}  // namespace tarn
