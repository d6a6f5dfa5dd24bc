#include "gst/monthly/ReverseChargeSources.h"

#include "gst/monthly/MonthTax.h"

#include "framework/GlobalVarUnit.h"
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

const std::vector<TReverseChargeSource>& ReverseChargeSources() {
  static const std::vector<TReverseChargeSource> sources = {
      {"PYMT", "trn_PayRec r JOIN mst_Party p ON p.mainID = r.PartyID",
       InMonth("r", "PayDate") +
           " AND r.Tag = 'P' AND r.TaxType = 'GST' AND r.R_U = 'U' AND IFNULL(r.IsLock, 0) = 0 "
           "AND IFNULL(p.IsExempt, '') <> 'Yes'",
       true},
      {"JRNL", "trn_Jrnl j",
       InMonth("j", "TrDate") +
           " AND j.TaxType = 'GST' AND j.InvTypeID = 'JRNL' AND IFNULL(j.IsLock, 0) = 0 AND EXISTS (SELECT 1 "
           "FROM trn_JrnlDtl t WHERE t.ParentID = j.mainID AND t.Type = 'T' AND IFNULL(t.IsReg, 0) = 0)"},
      {"PURC", "trn_Purc b",
       InMonth("b", "BillDate") +
           " AND b.Flag = 'P' AND b.InvTypeID = 'URD' AND IFNULL(b.IsLock, 0) = 0 AND IFNULL(b.EntryMode, '') "
           "<> 'V' AND EXISTS (SELECT 1 FROM trn_PurcDetail l JOIN mst_Item i ON i.mainID = l.ItemID WHERE "
           "l.ParentID = b.mainID AND i.GSTRate > 0)"},
      {"OIS", "trn_OIS o",
       InMonth("o", "BillDate") + " AND IFNULL(o.IsLock, 0) = 0 AND o.GSTRate > 0 AND " +
           Owed("o.DebitID", "o.IsCltd", "o.InvTypeID")},
      {"OISM", "trn_OI o JOIN trn_OIDtl d ON d.ParentID = o.mainID",
       InMonth("o", "BillDate") + " AND IFNULL(o.IsLock, 0) = 0 AND d.GSTRate > 0 AND " +
           Owed("d.DebitID", "d.IsCltd", "o.InvTypeID")},
  };
  return sources;
}

TParams ReverseChargeParams(int month, int year) {
  TParams params = MonthParams(month, year);
  params[":gta"] = TValue{static_cast<long long>(GTAAccountID)};
  return params;
}

std::string FirstPendingReverseChargeSource(TConnection& data, int month, int year) {
  const TParams params = ReverseChargeParams(month, year);
  for (const TReverseChargeSource& s : ReverseChargeSources()) {
    bool found = false;
    // A payment's account family is the program's list: read the groups and test them here.
    const std::string what = s.ByExpenseFamily ? "p.PartyGroupID" : "1";
    data.ForEachRow("SELECT " + what + " FROM " + s.From + " WHERE " + s.Pending + (s.ByExpenseFamily ? "" : " LIMIT 1"),
                    params, [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                      found = found || !s.ByExpenseFamily ||
                              IsGroupFamily_1_4_11(static_cast<int>(ValueToInteger(row[0])));
                    });
    if (found) return s.Kind;
  }
  return {};
}

}  // namespace tarn
