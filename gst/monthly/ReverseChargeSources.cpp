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

struct TReverseChargeLists {
  std::vector<TReverseChargeSource> selfInvoices, check, gstr2;
};

TReverseChargeLists MakeLists() {
  // Every voucher of the year counts for the year, whatever its date.
  auto in = [](const char* alias, const char* date) { return InMonth(alias, date, false); };
  const std::string payment =
      in("r", "PayDate") +
      " AND r.Tag = 'P' AND r.TaxType = 'GST' AND r.R_U = 'U' AND IFNULL(r.IsLock, 0) = 0 "
      // An account with no exemption set owes the tax, and the form takes it: the check holds it back too.
      "AND IFNULL(p.IsExempt, '') <> 'Yes'";
  const std::string journal =
      in("j", "TrDate") +
      " AND j.TaxType = 'GST' AND j.InvTypeID = 'JRNL' AND IFNULL(j.IsLock, 0) = 0 AND EXISTS (SELECT 1 "
      "FROM trn_JrnlDtl t WHERE t.ParentID = j.mainID AND t.Type = 'T' AND IFNULL(t.IsReg, 0) = 0)";
  const std::string purchase = in("b", "BillDate") + " AND b.Flag = 'P' AND b.InvTypeID = 'URD' AND IFNULL(b.IsLock, 0) = 0";
  const std::string ratedItem =
      " AND EXISTS (SELECT 1 FROM trn_PurcDetail l JOIN mst_Item i ON i.mainID = l.ItemID WHERE "
      "l.ParentID = b.mainID AND i.GSTRate > 0)";
  // A supply with an empty lock is taken and held back as an unlocked one:
  // else the tax it owes would never be paid.
  const std::string supply = in("o", "BillDate") + " AND IFNULL(o.IsLock, 0) = 0 AND o.GSTRate > 0 AND " +
                             Owed("o.DebitID", "o.IsCltd", "o.InvTypeID");
  const std::string lines = in("o", "BillDate") + " AND IFNULL(o.IsLock, 0) = 0 AND d.GSTRate > 0 AND " +
                            Owed("d.DebitID", "d.IsCltd", "o.InvTypeID");
  const char* payments = "trn_PayRec r JOIN mst_Party p ON p.mainID = r.PartyID";
  const char* manyLines = "trn_OI o JOIN trn_OIDtl d ON d.ParentID = o.mainID";
  TReverseChargeLists out;
  out.selfInvoices = {
      {"PYMT", payments, payment, true},
      {"JRNL", "trn_Jrnl j", journal},
      {"PURC", "trn_Purc b", purchase + " AND IFNULL(b.EntryMode, '') <> 'V'" + ratedItem},
      {"OIS", "trn_OIS o", supply},
      {"OISM", manyLines, lines},
  };
  out.check = {
      {"PYMT", payments, payment, true},
      {"JRNL", "trn_Jrnl j", journal},
      {"PURC", "trn_Purc b", purchase + ratedItem},
      // Beside the unregistered supplies, an unlocked GTA or import-of-service supply holds the
      // month back too: the tax it owes is paid only through its self invoice.
      {"OIS", "trn_OIS o",
       in("o", "BillDate") + " AND o.GSTRate > 0 AND ((o.IsLock = 0 AND o.InvTypeID = 'URD') OR (IFNULL(o.IsLock, 0) = 0 AND " +
           Owed("o.DebitID", "o.IsCltd", "o.InvTypeID") + "))"},
      // The multi-line supplies owe their tax as the one-line ones do: the month waits for them too.
      {"OISM", manyLines, lines},
  };
  out.gstr2 = {
      {"PYMT", payments, payment, true},
      {"PURC", "trn_Purc b", purchase + " AND IFNULL(b.EntryMode, '') <> 'V'"},
      {"OIS", "trn_OIS o", supply},
      {"OISM", manyLines, lines},
  };
  return out;
}

}  // namespace

const std::vector<TReverseChargeSource>& ReverseChargeSources(TReverseChargeReader reader) {
  static const TReverseChargeLists lists = MakeLists();
  switch (reader) {
    case TReverseChargeReader::Gstr3bCheck: return lists.check;
    case TReverseChargeReader::Gstr2Warning: return lists.gstr2;
    default: return lists.selfInvoices;
  }
}

TParams ReverseChargeParams(int month, int year) {
  TParams params = MonthParams(month, year);
  params[":gta"] = TValue{static_cast<long long>(GTAAccountID)};
  return params;
}

std::string FirstPendingReverseChargeSource(TConnection& data, int month, int year, TReverseChargeReader reader) {
  const TParams params = ReverseChargeParams(month, year);
  for (const TReverseChargeSource& s : ReverseChargeSources(reader)) {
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
