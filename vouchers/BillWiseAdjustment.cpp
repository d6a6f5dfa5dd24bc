/*
 * Lists the open bills a voucher may settle, reads and checks the voucher's adjustment rows, and
 * keeps AdjAmt on the bills in step with those rows. PendingBills builds the list from several
 * tables, and MarkCurrentAdjustments then lays the voucher's own rows over it. AdjustmentRowsOf
 * and AdjustmentRowAt turn a dataset into plain TAdjustmentRow values, which the checks, totals
 * and postings work on. Every change that rows make to a bill goes through Move, which adds or
 * subtracts an amount, so the rows taken back must be the ones that were posted.
 * RecomputeBillAdjustments instead starts from zero and posts the stored rows again.
 */
#include "vouchers/BillWiseAdjustment.h"

#include <algorithm>
#include <cmath>

#include "framework/DisplayFormat.h"
#include "framework/GeneralFunctionTax.h"
#include "platform/Connection.h"
#include "platform/DataSet.h"
#include "platform/JetFunctions.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"
#include "data/PayRecVocabulary.h"

namespace tarn {

const char* const kLoadAdjustments = "Load Adjustments";
const char* const kAdjustmentBillRequired = "Adjustment bill require";
const char* const kAdjustmentAmountRequired = "Adjustment amount require";
const char* const kAdjustmentMismatch = "Adjustment Amount Mismatch";

namespace {

// The column order is a contract shared with the note and opening queries: PendingBills reads id,
// number, date, amount, AdjAmt and party by position 0 to 5.
const char* const kBillSql =
    "SELECT mainID, BillNo1, BillDate, Net, AdjAmt, PartyID FROM %T WHERE FirmID = :f AND FinYearID = :y AND "
    "DateKey(BillDate) <= :d%P AND DrCr = 'Debit'%F ORDER BY mainID";
// A note of the kind (Type) or, for the general voucher, of the supply it relates to (IsReturn).
const char* const kNoteSql =
    "SELECT mainID, BillNo, AdvDate, Net, AdjAmt, PartyID FROM trn_Adv WHERE FirmID = :f AND FinYearID = :y AND "
    "DateKey(AdvDate) <= :d%P AND %N = :flag ORDER BY mainID";
// The party sits on the parent record, hence the join, and the row's own code comes seventh. There
// is no firm or year condition here, so :f and :y are not bound for it.
const char* const kOpeningSql =
    "SELECT d.mainID, d.BillNo, d.BillDate, d.Amount, d.AdjAmt, o.PartyID, d.ModuleName FROM mst_OSOpDtl d "
    "LEFT JOIN mst_OSOp o ON o.mainID = d.ParentID WHERE DateKey(d.BillDate) <= :d%P AND d.ModuleName IN (%C) "
    "ORDER BY d.mainID";

// Replaces the first occurrence only and assumes a two-character hole such as "%P"; SQL without
// the hole comes back unchanged.
std::string Filled(std::string sql, const char* hole, const std::string& text) {
  if (const size_t at = sql.find(hole); at != std::string::npos) sql.replace(at, 2, text);
  return sql;
}

// One account's rows, or every account's.
std::string ForParty(const char* sql, const TPendingScope& s, const char* column = "PartyID") {
  return Filled(sql, "%P", s.allParties ? std::string() : std::string(" AND ") + column + " = :p");
}

// A true flag puts :flag into the SQL, so the caller must then bind it; with false there is
// nothing to bind.
std::string BillSql(const char* table, bool flag, const TPendingScope& s) {
  return Filled(Filled(ForParty(kBillSql, s), "%T", table), "%F", flag ? " AND Flag = :flag" : "");
}

std::string NoteSql(const TPendingScope& s) {
  return Filled(ForParty(kNoteSql, s), "%N", s.notesBySupply ? "IsReturn" : "Type");
}

std::string TextOf(const TValue& v) { return std::holds_alternative<std::monostate>(v) ? std::string() : ValueToString(v); }

// A row that names no known table or has no positive id is skipped silently, which lets rows
// without a bill pass through. Nz counts a null AdjAmt as 0, so posting 250 to an untouched bill
// gives 250.
void Move(TConnection& data, const TAdjustmentRow& row, double sign) {
  const std::string table = AdjustedTable(row.moduleName);
  if (table.empty() || row.moduleID <= 0) return;
  data.Execute("UPDATE " + table + " SET AdjAmt = Nz(AdjAmt, 0) + :amount WHERE mainID = :id",
               {{":amount", TValue{sign * row.amount}}, {":id", TValue{row.moduleID}}});
}

}  // namespace

std::vector<TPendingBill> PendingBills(TConnection& data, const TPendingScope& s) {
  std::vector<TPendingBill> out;
  const TParams base = {{":f", TValue{static_cast<long long>(s.firmID)}},
                        {":y", TValue{static_cast<long long>(s.finYearID)}},
                        {":d", TValue{DateKey(s.date)}},
                        {":p", TValue{s.partyID}}};
  // A row of a source (mainID, number, date, amount, AdjAmt[, its own code]) when it is still open.
  auto take = [&](const std::vector<TValue>& v, std::string code) {
    TPendingBill b;
    b.moduleName = std::move(code);
    b.moduleID = ValueToInteger(v[0]);
    b.partyID = ValueToInteger(v[5]);
    b.billNo = ValueToString(v[1]);
    b.billDate = QDate::fromString(QString::fromStdString(ValueToString(v[2])).left(10), Qt::ISODate);
    b.amount = ValueToDouble(v[3]);
    b.adjusted = ValueToDouble(v[4]);
    // The modes differ only on an exact half: 0.125 becomes 0.13 half up, but 0.12 with nearbyint,
    // which goes to the even digit in the default rounding mode. An open remainder of 0.001 rounds
    // to 0 and the bill is dropped below, as is an overpaid one.
    b.outstanding = s.halfUp ? RoundHalfUp(b.amount - b.adjusted, -2)
                             : std::nearbyint((b.amount - b.adjusted) / 0.01) * 0.01;
    // Settled to the paisa is settled: adjustments that add up with a float
    // residue leave nothing open.
    if (!(b.outstanding > 0)) return;
    out.push_back(std::move(b));
  };
  // Parameters follow the SQL text: :p is removed when the party condition was left out, and :flag
  // is added only for a query that has it.
  auto read = [&](const std::string& sql, const char* code, const char* flag) {
    TParams params = base;
    if (s.allParties) params.erase(":p");
    if (flag) params[":flag"] = TValue{std::string(flag)};
    data.ForEachRow(sql, params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) { take(v, code); });
  };
  // Each code gets its own bound placeholder, so two codes produce "IN (:c0, :c1)". The bill keeps
  // the code stored in its row, as one query covers several kinds.
  auto openings = [&](std::initializer_list<const char*> codes) {
    std::string in;
    TParams params = {{":d", base.at(":d")}};
    if (!s.allParties) params[":p"] = base.at(":p");
    int n = 0;
    for (const char* c : codes) {
      const std::string p = ":c" + std::to_string(n++);
      in += (in.empty() ? "" : ", ") + p;
      params[p] = TValue{std::string(c)};
    }
    data.ForEachRow(Filled(ForParty(kOpeningSql, s, "o.PartyID"), "%C", in), params,
                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      take(v, ValueToString(v[6]));
                    });
  };
  // The order of these calls is the order of the result. One table can serve both sides: trn_Sale
  // gives SRET bills to a payment through flag "R" and SALE bills to a receipt through flag "S".
  if (s.payment) {
    read(BillSql("trn_Purc", true, s), "PURC", "P");
    read(BillSql("trn_OI", false, s), "OI", nullptr);
    read(BillSql("trn_Sale", true, s), "SRET", "R");
    if (s.notesAndOpenings) {
      read(NoteSql(s), "GDN", s.notesBySupply ? "Outward" : "D");
      openings({"O_PU", "O_OI", "O_SR", "O_GD"});
    }
  } else {
    read(BillSql("trn_Sale", true, s), "SALE", "S");
    read(BillSql("trn_Purc", true, s), "PRET", "R");
    read(BillSql("trn_Srv", false, s), "SERV", nullptr);
    // Both arguments depend on jobWorkFlagged and must change together, or the SQL and its
    // parameters no longer match.
    read(BillSql("trn_Job", s.jobWorkFlagged, s), "JOBW", s.jobWorkFlagged ? "I" : nullptr);
    if (s.notesAndOpenings) {
      read(NoteSql(s), "GCN", s.notesBySupply ? "Inward" : "C");
      openings({"O_SL", "O_SV", "O_JW", "O_PR", "O_GC"});
    }
  }
  return out;
}

std::vector<TAdjustmentRow> AdjustmentRowsOf(TDataSet& rows, long long srNo) {
  // Read in place: walking the rows would post the one being typed and tell every watcher.
  std::vector<TAdjustmentRow> out;
  if (!rows.Active()) return out;
  const bool hasLine = rows.FindField("SrNo") != nullptr;
  auto take = [&](auto value) {
    // When one line is asked for but the dataset has no SrNo field, no row qualifies.
    if (srNo > 0 && !(hasLine && ValueToInteger(value("SrNo")) == srNo)) return;
    TAdjustmentRow r;
    r.typeID = ValueToString(value("TypeID"));
    r.moduleName = ValueToString(value("ModuleName"));
    r.moduleID = ValueToInteger(value("ModuleID"));
    r.moduleNo = ValueToString(value("ModuleNo"));
    r.amount = ValueToDouble(value("Amount"));
    out.push_back(std::move(r));
  };
  auto buffer = [&](const char* f) { return rows.FieldByName(f).Value(); };
  for (int i = 0; i < rows.RecordCount(); ++i) {
    // RecNo counts from 1 and i from 0, so record 3 under edit is met at i = 2. Its values come
    // from the edit buffer, so what has been typed but not posted is included.
    if (rows.State() == TDataSetState::dsEdit && i == rows.RecNo() - 1) {
      take(buffer);
      continue;
    }
    const TRowValues row = rows.RowValues(rows.BookmarkAt(i));
    take([&](const char* f) { return row[rows.FieldByName(f).Index()]; });
  }
  // A new row is added last, and only once something was entered in it; an untouched blank row
  // would otherwise count as an adjustment row.
  if (rows.State() == TDataSetState::dsInsert && rows.Modified()) take(buffer);
  return out;
}

// Code and id together identify a bill, since ids from different tables can coincide. With AdjAmt
// 300, of which this voucher holds 100, the bill shows adjusted 200 and curAdj 100. A row whose
// bill is not in the list changes nothing.
void MarkCurrentAdjustments(std::vector<TPendingBill>& bills, const std::vector<TAdjustmentRow>& rows) {
  for (const TAdjustmentRow& r : rows) {
    if (r.typeID != payrec::kAdjustment) continue;
    for (TPendingBill& b : bills)
      if (b.moduleName == r.moduleName && b.moduleID == r.moduleID) {
        b.adjusted -= r.amount;
        b.curAdj = r.amount;
        break;
      }
  }
}

// The missing bill is reported before the missing amount. A row of another type needs no bill, but
// still needs an amount above 0.
std::string AdjustmentRowRefusal(const TAdjustmentRow& row) {
  if (row.typeID == payrec::kAdjustment && row.moduleID == 0) return kAdjustmentBillRequired;
  if (!(row.amount > 0)) return kAdjustmentAmountRequired;
  return {};
}

TAdjustmentRow AdjustmentRowAt(TDataSet& rows) {
  TAdjustmentRow r;
  // With no row to stand on, the default row is returned; its amount of 0 makes
  // RefuseAdjustmentRow stop with the amount message. An insert into an empty dataset is still
  // read.
  if (!rows.Active() || (rows.IsEmpty() && rows.State() != TDataSetState::dsInsert)) return r;
  r.typeID = rows.FieldByName("TypeID").AsString();
  r.moduleName = rows.FieldByName("ModuleName").AsString();
  // A null id becomes 0, the value AdjustmentRowRefusal treats as no bill chosen.
  r.moduleID = rows.FieldByName("ModuleID").IsNull() ? 0 : rows.FieldByName("ModuleID").AsInteger();
  r.moduleNo = rows.FieldByName("ModuleNo").AsString();
  r.amount = rows.FieldByName("Amount").AsFloat();
  return r;
}

void RefuseAdjustmentRow(TDataSet& rows) {
  if (const std::string refusal = AdjustmentRowRefusal(AdjustmentRowAt(rows)); !refusal.empty())
    StopWithMessage(refusal);
}

// Comparing the formatted texts ignores float residue: 0.1 + 0.2 is not exactly 0.3, yet both show
// as 0.30.
bool AdjustmentTotalAgrees(double voucherAmount, const std::vector<TAdjustmentRow>& rows, double internalJV) {
  if (rows.empty()) return true;
  double sum = 0;
  for (const TAdjustmentRow& r : rows) sum += r.amount;
  // The amounts agree as the dialog shows them.
  return DisplayMoney(voucherAmount) == DisplayMoney(sum + internalJV);
}

TAdjustmentTotals AdjustmentTotals(double received, const std::vector<TAdjustmentRow>& rows, double internalJV) {
  TAdjustmentTotals t;
  t.received = received;
  t.internalJV = internalJV;
  for (const TAdjustmentRow& r : rows) t.billed = R2(t.billed + r.amount);
  // Received 1000 with rows of 600 and 300 and an internal journal of 50 leaves 50; the result is
  // negative when the rows take more than was received.
  t.diff = R2(static_cast<long double>(t.received) - t.billed - t.internalJV);
  return t;
}

// The stored rows must be those from before the save, because exactly their amounts are
// subtracted. A row changed from 100 to 150 takes its bill from 100 to 0 and then to 150; a row
// moved to another bill frees the old one the same way.
void PostBillAdjustments(TConnection& data, const std::vector<TAdjustmentRow>& stored,
                         const std::vector<TAdjustmentRow>& current) {
  data.InTransaction([&] {
    for (const TAdjustmentRow& r : stored)
      if (r.typeID == payrec::kAdjustment) Move(data, r, -1);
    for (const TAdjustmentRow& r : current)
      if (r.typeID == payrec::kAdjustment) Move(data, r, +1);
  });
}

void UndoBillAdjustmentRows(TConnection& data, const std::vector<TAdjustmentRow>& stored) {
  data.InTransaction([&] {
    for (const TAdjustmentRow& r : stored) Move(data, r, -1);
  });
}

void RecomputeBillAdjustments(TConnection& data) {
  data.InTransaction([&] {
    for (const char* table : {"trn_Purc", "trn_OI", "trn_Sale", "trn_Srv", "trn_Job", "trn_Adv"})
      data.Execute(std::string("UPDATE ") + table + " SET AdjAmt = 0");
    // The opening sale, sale-return, purchase and purchase-return bills are
    // rebuilt; an opening bill of any other code keeps its AdjAmt.
    static const char* const kRebuilt[] = {"O_SL", "O_SR", "O_PU", "O_PR"};
    for (const char* code : kRebuilt)
      data.Execute("UPDATE mst_OSOpDtl SET AdjAmt = 0 WHERE ModuleName = :code COLLATE BINARY",
                   {{":code", TValue{std::string(code)}}});
    // Rows of opening codes that were not zeroed must be left out, or they would count twice: an
    // O_SV bill still holding 500 would rise to 1000. Codes without the "O_" prefix pass.
    auto rebuilt = [](const std::string& module) {
      return module.rfind("O_", 0) != 0 ||
             std::any_of(std::begin(kRebuilt), std::end(kRebuilt), [&](const char* c) { return module == c; });
    };
    std::vector<TAdjustmentRow> rows;
    for (const char* table : {"trn_PayRecAdj", "trn_JrnlAdj"})
      data.ForEachRow(std::string("SELECT TypeID, ModuleName, ModuleID, ModuleNo, Amount FROM ") + table +
                          " ORDER BY mainID",
                      {}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                        TAdjustmentRow row{TextOf(v[0]), TextOf(v[1]), ValueToInteger(v[2]), TextOf(v[3]),
                                           ValueToDouble(v[4])};
                        if (rebuilt(row.moduleName)) rows.push_back(std::move(row));
                      });
    // Nothing is taken back, since the bills were just zeroed; the current rows are only added,
    // and those of other types are filtered out there.
    PostBillAdjustments(data, {}, rows);
  });
}

}  // namespace tarn
