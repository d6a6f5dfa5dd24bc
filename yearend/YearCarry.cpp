#include "yearend/YearCarry.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "books/LedgerDM.h"
#include "documents/SubStockDM.h"
#include "finalaccounts/FinalAccounts.h"
#include "finalaccounts/StockValue.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Connection.h"
#include "platform/Rounding.h"
#include "shares/ShareGains.h"
#include "vouchers/BillWiseAdjustment.h"

namespace tarn {

namespace {

TValue Int(long long v) { return TValue{v}; }
std::string Upper(const std::string& text) { return QString::fromStdString(text).toUpper().toStdString(); }
bool IsNull(const TValue& v) { return std::holds_alternative<std::monostate>(v); }
std::string Text(const TValue& v) { return IsNull(v) ? std::string() : ValueToString(v); }

using TRow = std::vector<TValue>;
using TNames = std::vector<std::string>;

size_t ColumnOf(const TNames& names, const char* column) {
  for (size_t i = 0; i < names.size(); ++i)
    if (CompareTextNoCase(names[i], column) == 0) return i;
  // The schema chain gives every year's file these columns: only a damaged file lacks one.
  throw EDatabaseError(std::string("The carry reads a column the file lacks: ") + column);
}

// Every row of a statement, with its column names.
struct TRows {
  TNames names;
  std::vector<TRow> rows;
  const TValue& At(const TRow& row, const char* column) const { return row[ColumnOf(names, column)]; }
};
TRows ReadRows(TConnection& conn, const std::string& sql, const TParams& params = {}) {
  TRows out;
  conn.ForEachRow(sql, params, [&](const TNames& names, const TRow& row) {
    if (out.names.empty()) out.names = names;
    out.rows.push_back(row);
  });
  return out;
}

std::string Quoted(const std::string& column) { return "\"" + column + "\""; }

// A master row of one file written into another: every column the target
// table also has (names compared without regard to case) but mainID and the
// skipped ones, with the values given in place of the source's. Returns the
// new row's id. everyColumn: a column of the source's the target lacks is
// written all the same, and the database refuses the row.
long long AppendCopy(TConnection& target, const std::string& table, const TNames& names, const TRow& row,
                     const std::map<std::string, TValue>& given, const std::function<bool(const std::string&)>& skip = {},
                     bool everyColumn = false) {
  const std::vector<std::string> columns = target.ColumnNames(table);
  std::string list, values;
  TParams params;
  std::set<std::string> done;
  auto add = [&](const std::string& column, const TValue& value) {
    const std::string p = ":c" + std::to_string(params.size());
    list += (list.empty() ? "" : ", ") + Quoted(column);
    values += (values.empty() ? "" : ", ") + p;
    params[p] = value;
  };
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (CompareTextNoCase(name, "mainID") == 0 || (skip && skip(name))) continue;
    auto own = std::find_if(columns.begin(), columns.end(),
                            [&](const std::string& c) { return CompareTextNoCase(c, name) == 0; });
    if (own == columns.end() && !everyColumn) continue;
    const std::string& column = own == columns.end() ? name : *own;
    if (done.count(Upper(column))) continue;
    done.insert(Upper(column));
    auto replaced = std::find_if(given.begin(), given.end(),
                                 [&](const auto& g) { return CompareTextNoCase(g.first, name) == 0; });
    add(column, replaced == given.end() ? row[i] : replaced->second);
  }
  for (const auto& [column, value] : given)
    if (!done.count(Upper(column))) add(column, value);
  target.Execute("INSERT INTO " + table + " (" + list + ") VALUES (" + values + ")", params);
  return target.LastInsertRowId();
}

// The target's rows of a master table by their names (the first of a name
// wins), with those appended during the carry. trimmed: by their names with
// leading and trailing blanks and control characters left out.
class TNamedRows {
 public:
  TNamedRows(TConnection& target, const std::string& table, const char* nameColumn, std::optional<int> firmID,
             bool trimmed = true) {
    std::string sql = "SELECT mainID, " + std::string(nameColumn) + " FROM " + table;
    TParams params;
    if (firmID) {
      sql += " WHERE FirmID = :firm";
      params[":firm"] = Int(*firmID);
    }
    target.ForEachRow(sql + " ORDER BY mainID", params, [&](const TNames&, const TRow& v) {
      ids_.try_emplace(trimmed ? TrimText(Text(v[1])) : Text(v[1]), ValueToInteger(v[0]));
    });
  }
  long long Find(const std::string& name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? 0 : it->second;
  }
  void Add(const std::string& name, long long id) { ids_.try_emplace(name, id); }

 private:
  std::map<std::string, long long> ids_;
};

// The target's account of each source account, found by its trimmed name or
// appended (a copy with the firm's identifier and the trimmed name). The
// target's names are trimmed too before they are compared: a new year's file
// is a copy of the closed year's made before the carry trims it, and matched
// whole each account whose name carries a blank would come in a second time.
class TAccountMap {
 public:
  TAccountMap(TConnection& source, TConnection& target, int firmID)
      : source_(source), target_(target), firmID_(firmID), names_(target, "mst_Party", "PartyName", firmID) {}
  // The source row given (every column), or read by id.
  long long TargetOf(const TNames& names, const TRow& row) {
    const long long sourceID = ValueToInteger(row[ColumnOf(names, "mainID")]);
    if (auto known = ids_.find(sourceID); known != ids_.end()) return known->second;
    const std::string name = TrimText(Text(row[ColumnOf(names, "PartyName")]));
    long long id = names_.Find(name);
    if (!id) {
      id = AppendCopy(target_, "mst_Party", names, row, {{"FirmID", Int(firmID_)}, {"PartyName", TValue{name}}});
      names_.Add(name, id);
    }
    ids_[sourceID] = id;
    return id;
  }
  // 0 for an id the source has no account of.
  long long TargetOf(long long sourceID) {
    if (auto known = ids_.find(sourceID); known != ids_.end()) return known->second;
    const TRows row = ReadRows(source_, "SELECT * FROM mst_Party WHERE mainID = :id", {{":id", Int(sourceID)}});
    return row.rows.empty() ? 0 : TargetOf(row.names, row.rows[0]);
  }

 private:
  TConnection& source_;
  TConnection& target_;
  int firmID_;
  TNamedRows names_;
  std::map<long long, long long> ids_;
};

// The target's row of (year, id) in an opening table: its mainID, 0 when none.
long long OpeningRow(TConnection& target, const char* table, const char* idColumn, int year, long long id) {
  return ValueToInteger(target.Scalar(std::string("SELECT mainID FROM ") + table + " WHERE FinYearID = :year AND " +
                                          idColumn + " = :id ORDER BY mainID LIMIT 1",
                                      {{":year", Int(year)}, {":id", Int(id)}}));
}

std::string OptionOf(TConnection& system, const char* sql, const TParams& params, const char* column) {
  std::string value;
  bool first = true;
  system.ForEachRow(sql, params, [&](const TNames& names, const TRow& row) {
    if (first) value = TrimText(Text(row[ColumnOf(names, column)]));
    first = false;
  });
  return value;
}

// The source's names of a master table without their leading and trailing
// blanks and control characters, written back into the source file.
void TrimNamesOf(TConnection& source, const char* table, const char* nameColumn) {
  std::vector<std::pair<long long, std::string>> trimmed;
  source.ForEachRow(std::string("SELECT mainID, ") + nameColumn + " FROM " + table, {},
                    [&](const TNames&, const TRow& v) {
                      const std::string name = Text(v[1]);
                      if (TrimText(name) != name) trimmed.emplace_back(ValueToInteger(v[0]), TrimText(name));
                    });
  for (const auto& [id, name] : trimmed)
    source.Execute(std::string("UPDATE ") + table + " SET " + nameColumn + " = :name WHERE mainID = :id",
                   {{":name", TValue{name}}, {":id", Int(id)}});
}

// An opening is kept as a size and a side: the ledgers read only openings
// above 0, so a balance below 0 opens on the credit side, a closing stock
// below 0 too, as its size with "Cr" rather than a negative amount they
// would leave out.
void PutOpening(TConnection& target, int year, long long partyID, double amount) {
  const std::string drCr = amount >= 0 ? "Dr" : "Cr";
  const TParams params = {{":year", Int(year)}, {":party", Int(partyID)},
                          {":amount", TValue{amount >= 0 ? amount : -amount}}, {":drcr", TValue{drCr}}};
  if (const long long row = OpeningRow(target, "mst_PartyOp", "PartyID", year, partyID))
    target.Execute("UPDATE mst_PartyOp SET Opening = :amount, DrCr = :drcr WHERE mainID = :row",
                   {{":amount", params.at(":amount")}, {":drcr", params.at(":drcr")}, {":row", Int(row)}});
  else
    target.Execute("INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (:year, :party, :amount, :drcr)",
                   params);
}

// Reserved groups the carry knows by id.
constexpr long long kCashLedgerGroup = 21;
constexpr long long kCashGroup = 22;
constexpr long long kStockInHandGroup = 41;

}  // namespace

TCarrySource CarrySourceOf(TConnection& system, TConnection& data, int firmID, int finYearID) {
  TCarrySource s;
  s.data = &data;
  s.firmID = firmID;
  s.finYearID = finYearID;
  const TParams firm = {{":firm", Int(firmID)}};
  const TParams firmYear = {{":firm", Int(firmID)}, {":year", Int(finYearID)}};
  const char* year = "SELECT * FROM mst_FirmYear WHERE FirmID = :firm AND FinYearID = :year ORDER BY mainID";
  const char* firm4 = "SELECT * FROM mst_Firm4 WHERE FirmID = :firm ORDER BY mainID";
  s.stockMethod = OptionOf(system, year, firmYear, "StkMethod");
  if (s.stockMethod.empty()) s.stockMethod = "None";
  int fromYear = finYearID;
  system.ForEachRow("SELECT FromYear FROM mst_FinYear WHERE FinYearID = :year", {{":year", Int(finYearID)}},
                    [&](const TNames&, const TRow& v) { fromYear = static_cast<int>(ValueToInteger(v[0])); });
  // The closed year's own purchase-return flag, whatever year is open: its
  // ledger then closes at the balances its own books show.
  s.returnsReduceInput = OptionOf(system, year, firmYear, "PR_Red") == "Yes" || fromYear >= 2019;
  s.itemWise = OptionOf(system, firm4, firm, "IsItemWiseAc") == "Yes";
  s.tradesShares = OptionOf(system, firm4, firm, "IsShare") == "Yes";
  s.subStock = OptionOf(system, "SELECT * FROM mst_Firm5 WHERE FirmID = :firm ORDER BY mainID", firm, "IsSubStock") ==
               "Yes";
  // A rice mill's year runs from October or November: its closing figures
  // are those of its own year's end, not of 31 March, which would leave its
  // last seven or eight months out.
  const bool riceMill = OptionOf(system, firm4, firm, "BusCategory") == "Rice Mill";
  const std::string fyFrom = OptionOf(system, "SELECT * FROM mst_Firm WHERE FirmID = :firm", firm, "FYFrom");
  FinancialYearBounds(fromYear, fromYear + 1, riceMill, fyFrom, s.yearStart, s.yearEnd);
  return s;
}

const std::vector<std::string>& ClearedTables() {
  static const std::vector<std::string> tables = {
      // The year's documents and vouchers, the process house's, and the
      // year's openings of accounts, bills and items; their lines, takas and
      // adjustments go with them.
      "trn_Util", "trn_Srv", "trn_Share", "trn_Sale", "trn_RCM", "trn_Purc", "trn_Prod", "trn_PayRec", "trn_OOS",
      "trn_OIS", "trn_OI", "trn_Jrnl", "trn_Job", "trn_DC", "trn_Clos", "trn_Adv", "trd_R", "trd_I", "mst_PartyOp",
      "mst_OSOp", "mst_ItemOp",
      // The GST returns' work tables.
      "G9_Tbl10", "G9_Tbl15", "G9_Tbl16", "G9_Tbl17", "G9_Tbl18", "G9_Tbl4", "G9_Tbl5", "G9_Tbl6", "G9_Tbl7",
      "G9_Tbl8", "G9_Tbl9", "G4_TO", "G1_TO", "G1_Nil", "G1_Main", "G1_HSN", "G1_Exp", "G1_Doc", "G1_CnDn",
      "G1_B2CS", "G1_B2CL", "G1_B2B", "G1_Adv", "D2_CDN", "D2_B2B",
  };
  return tables;
}

const std::vector<std::string>& ClearedWithTheirHeaders() {
  static const std::vector<std::string> tables = {
      "trn_SaleDetail", "trn_SaleTkd", "trn_PurcDetail", "trn_PurcTkd", "trn_SrvDtl", "trn_JobDtl", "trn_DCDtl",
      "trn_ProdDtl", "trn_JrnlDtl", "trn_JrnlAdj", "trn_PayRecAdj", "trn_OIDtl", "trn_RCMDtl", "trn_ShareDtl",
      "trd_IDtl", "trd_ITkd", "trd_RDtl", "trd_RTkd", "mst_OSOpDtl", "G1_AdvDtl", "G1_B2BDtl", "G1_B2CLDtl",
      "G1_CnDnDtl", "G1_DocDtl", "G1_ExpDtl", "D2_B2BDtl", "D2_CDNDtl",
  };
  return tables;
}

const std::vector<std::string>& KeptTables() {
  static const std::vector<std::string> tables = {
      // Masters and settings, the customized-master values, the dated rates,
      // the production formulas, the sub-stock and share openings (the carry
      // rebuilds what it carries), the year's result rows and the grey
      // challans with their lines and takas.
      "trn_GI", "trn_GIDtl", "trn_GITkd", "trn_GR", "trn_GRDtl", "trn_GRTkd", "mst_Agent", "mst_Area", "mst_Bank", "mst_Book", "mst_Broker", "mst_EffCap", "mst_EffItem", "mst_EffParty",
      "mst_ExParty", "mst_FlexMas", "mst_General", "mst_Group", "mst_ImpBank", "mst_InvType", "mst_Item",
      "mst_ItemGroup", "mst_ItemOpDtl", "mst_Month", "mst_Party", "mst_Prc", "mst_Reason", "mst_RegType",
      "mst_Setup", "mst_State", "mst_Status", "mst_Transport", "mst_Unit", "mst_eComm", "mst_ewGen", "mst_oItem",
      "mst_oItemOp", "trn_FM", "trn_FMDtl", "trn_FlexMas", "trn_Remark", "trn_Setup", "trn_Profit", "trn_Stock",
      // Work tables, row shapes only.
      "_BS", "_CmpDtl", "_CmpDtl1", "_CmpDtl2", "_CmpMain", "_CmpSDtl1", "_CmpSDtl2", "_DayBook", "_IO", "_LD",
      "_Share", "_Share1", "_Share2", "_Stock", "_SubStock", "_TDS", "tmp_Detail", "tmp_Main",
  };
  return tables;
}

void ClearTransactions(TConnection& target) {
  // A table the file lacks ends the clearing with the database's error.
  for (const std::string& table : ClearedTables()) target.Execute("DELETE FROM " + table);
}

void CarryPartyBalances(const TCarrySource& source, const TCarryTarget& target, bool withBalances) {
  TConnection& from = *source.data;
  TConnection& to = *target.data;
  std::optional<TDMLedger> ledger;
  double closingStock = 0;
  std::string resultType;
  double result = 0;
  std::set<long long> balanced, stockInHand;
  if (withBalances) {
    const TBooksYear books =
        BooksYearOf(from, source.firmID, source.finYearID, source.itemWise, source.returnsReduceInput);
    ledger.emplace(&from, books);
    ledger->ShowProgress = false;
    ledger->BuildLedger(source.yearStart, source.yearEnd);
    // The closed year's result and closing stock as its books stand now: what
    // its file stores (trn_Profit.CF, trn_Stock.CF) is the last refresh of its
    // final accounts, whatever period that showed, and stands still as its
    // vouchers change after it.
    TFinalAccounts accounts(&from, books);
    accounts.StockMethod = source.stockMethod;
    accounts.ShareModule = false;
    accounts.RiceMill = false;
    accounts.YearStart = source.yearStart;
    accounts.YearEnd = source.yearEnd;
    accounts.FromYear = source.yearStart.year();
    accounts.ToYear = source.yearEnd.year();
    accounts.StoreCarry = false;
    // Refused only for a period outside the year: the closed year's own dates never are, short of a damaged file.
    if (!accounts.Refresh(source.yearStart, source.yearEnd))
      throw EDatabaseError("The previous year's final accounts cannot be drawn.");
    closingStock = accounts.ClosingStockValue;
    resultType = accounts.CarryType;
    result = accounts.CarryAmount;
    // The accounts whose balance is carried: the balance-sheet sides, the
    // cash family and the cash-ledger accounts; the stock-in-hand accounts
    // take the closing stock instead.
    from.ForEachRow(
        "SELECT p.mainID, p.PartyGroupID FROM mst_Party p LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID "
        "WHERE g.IE IN ('L', 'A') OR p.PartyGroupID IN (:ledgers, :cash) OR g.ParentID = :cash",
        {{":ledgers", Int(kCashLedgerGroup)}, {":cash", Int(kCashGroup)}},
        [&](const TNames&, const TRow& v) { balanced.insert(ValueToInteger(v[0])); });
    to.Execute("DELETE FROM mst_PartyOp");
  }

  TrimNamesOf(from, "mst_Party", "PartyName");
  TAccountMap accounts(from, to, target.firmID);
  const TRows parties = ReadRows(from, "SELECT * FROM mst_Party ORDER BY mainID");
  for (const TRow& row : parties.rows) {
    const long long sourceID = ValueToInteger(parties.At(row, "mainID"));
    const long long id = accounts.TargetOf(parties.names, row);
    if (!withBalances) continue;
    if (balanced.count(sourceID))
      if (const TLedgerRow* closing = ledger->Row(sourceID)) PutOpening(to, target.finYearID, id, closing->balance);
    if (ValueToInteger(parties.At(row, "PartyGroupID")) == kStockInHandGroup)
      PutOpening(to, target.finYearID, id, closingStock);
  }

  if (withBalances) {
    const TValue type = resultType.empty() ? TValue{} : TValue{resultType};
    // A target without its result row gets one: else last year's profit would
    // be lost to the new year and its balance sheet would not tally.
    if (ValueToInteger(to.Scalar("SELECT count(*) FROM trn_Profit")) == 0)
      to.Execute("INSERT INTO trn_Profit (BFType, BF, CF) VALUES (:type, :bf, 0)",
                 {{":type", type}, {":bf", TValue{result}}});
    else
      to.Execute("UPDATE trn_Profit SET BFType = :type, BF = :bf WHERE mainID = (SELECT min(mainID) FROM trn_Profit)",
                 {{":type", type}, {":bf", TValue{result}}});
  }
}

void CarryItemStock(const TCarrySource& source, const TCarryTarget& target, bool withStock) {
  TConnection& from = *source.data;
  TConnection& to = *target.data;
  TStockValuation valuation(&from, source.firmID, source.finYearID);
  valuation.StockMethod = source.stockMethod;
  std::optional<TDMSubStock> subStock;
  if (withStock && source.subStock) subStock.emplace(nullptr, &from);

  // Item groups, found or appended as the items name them.
  TNamedRows groups(to, "mst_ItemGroup", "Description", target.firmID);
  std::map<long long, long long> groupOf;
  auto groupFor = [&](const TValue& sourceGroup) -> TValue {
    const long long sourceID = IsNull(sourceGroup) ? 0 : ValueToInteger(sourceGroup);
    if (sourceID <= 0) return TValue{};
    if (auto known = groupOf.find(sourceID); known != groupOf.end()) return known->second ? Int(known->second) : TValue{};
    const TRows group = ReadRows(from, "SELECT * FROM mst_ItemGroup WHERE mainID = :id", {{":id", Int(sourceID)}});
    long long id = 0;
    if (!group.rows.empty()) {
      const std::string name = TrimText(Text(group.At(group.rows[0], "Description")));
      id = groups.Find(name);
      if (!id) {
        id = AppendCopy(to, "mst_ItemGroup", group.names, group.rows[0],
                        {{"FirmID", Int(target.firmID)}, {"Description", TValue{name}}}, {}, true);
        groups.Add(name, id);
      }
    }
    groupOf[sourceID] = id;
    return id ? Int(id) : TValue{};
  };
  auto customMaster = [](const std::string& column) { return Upper(column).rfind("EXMASID", 0) == 0; };

  TrimNamesOf(from, "mst_Item", "ItemName");
  TNamedRows items(to, "mst_Item", "ItemName", target.firmID);
  const TRows sourceItems = ReadRows(from, "SELECT * FROM mst_Item ORDER BY mainID");
  for (const TRow& row : sourceItems.rows) {
    const long long sourceID = ValueToInteger(sourceItems.At(row, "mainID"));
    const std::string name = TrimText(Text(sourceItems.At(row, "ItemName")));
    long long id = items.Find(name);
    if (!id) {
      id = AppendCopy(to, "mst_Item", sourceItems.names, row,
                      {{"FirmID", Int(target.firmID)},
                       {"ItemName", TValue{name}},
                       {"ItemGroupID", groupFor(sourceItems.At(row, "ItemGroupID"))}},
                      customMaster);
      items.Add(name, id);
    }
    if (!withStock || Text(sourceItems.At(row, "IsAccount")) == "No") continue;

    const TStockValuation::TItemStock stock =
        valuation.ItemStock(static_cast<int>(sourceID), source.yearStart, source.yearEnd);
    const TValue qty{stock.quantity}, amount{stock.value};
    if (const long long op = OpeningRow(to, "mst_ItemOp", "ItemID", target.finYearID, id))
      to.Execute("UPDATE mst_ItemOp SET Opening = :qty, OpAmount = :amount WHERE mainID = :row",
                 {{":qty", qty}, {":amount", amount}, {":row", Int(op)}});
    else
      to.Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (:year, :item, :qty, :amount)",
                 {{":year", Int(target.finYearID)}, {":item", Int(id)}, {":qty", qty}, {":amount", amount}});
    if (!subStock) continue;
    to.Execute("DELETE FROM mst_ItemOpDtl WHERE ItemID = :item", {{":item", Int(id)}});
    subStock->CalcSubStock(sourceID);
    const double rate = ValueToDouble(sourceItems.At(row, "PurcRate"));
    for (const TSubStockRow& part : subStock->RowsOf(sourceID))
      to.Execute("INSERT INTO mst_ItemOpDtl (ItemID, SubStock1, SubStock2, Qty, Amt) VALUES (:item, :s1, :s2, :qty, :amt)",
                 {{":item", Int(id)}, {":s1", TValue{part.subStock1}}, {":s2", TValue{part.subStock2}},
                  {":qty", TValue{part.bQty}}, {":amt", TValue{R2(static_cast<long double>(rate) * part.bQty)}}});
  }

  if (!source.tradesShares) return;
  TrimNamesOf(from, "mst_oItem", "ItemName");
  TNamedRows shareItems(to, "mst_oItem", "ItemName", std::nullopt);
  std::map<std::string, long long> shareIDs;
  const TRows sourceShares = ReadRows(from, "SELECT * FROM mst_oItem ORDER BY mainID");
  for (const TRow& row : sourceShares.rows) {
    const std::string name = TrimText(Text(sourceShares.At(row, "ItemName")));
    long long id = shareItems.Find(name);
    if (!id) {
      id = AppendCopy(to, "mst_oItem", sourceShares.names, row, {{"ItemName", TValue{name}}});
      shareItems.Add(name, id);
    }
    shareIDs.try_emplace(name, id);
  }
  if (!withStock) return;
  // The lots still held replace every opening lot of the target, each at its
  // cost per unit; a closed year that holds none leaves the target's lots.
  const std::vector<TShareHolding> held = ComputeShareGains(from, source.yearStart.year()).sShareSummary1;
  if (held.empty()) return;
  to.Execute("DELETE FROM mst_oItemOp");
  for (const TShareHolding& lot : held) {
    auto item = shareIDs.find(TrimText(lot.ItemName));
    if (item == shareIDs.end() || !(lot.Qty > 0)) continue;
    to.Execute("INSERT INTO mst_oItemOp (ParentID, PDate, Qty, Rate, Amt) VALUES (:item, :date, :qty, :rate, :amt)",
               {{":item", Int(item->second)},
                {":date", lot.PDate.isValid() ? TValue{lot.PDate.toString("yyyy-MM-dd").toStdString()} : TValue{}},
                {":qty", TValue{lot.Qty}},
                {":rate", TValue{R2(static_cast<long double>(lot.Amt) / lot.Qty)}},
                {":amt", TValue{lot.Amt}}});
  }
  // A commodity's quantity and amount are the sums of its opening lots, as its
  // master keeps them: left as they were, they would disagree with the new lots.
  to.Execute(
      "UPDATE mst_oItem SET Qty = (SELECT IFNULL(SUM(o.Qty), 0) FROM mst_oItemOp o WHERE o.ParentID = mst_oItem.mainID), "
      "Amt = (SELECT IFNULL(SUM(o.Amt), 0) FROM mst_oItemOp o WHERE o.ParentID = mst_oItem.mainID)");
}

void CarryOpenBills(const TCarrySource& source, const TCarryTarget& target) {
  TConnection& to = *target.data;
  // Every opening bill not adjusted yet goes; the adjusted ones stay as they are.
  to.Execute("DELETE FROM mst_OSOpDtl WHERE IFNULL(AdjAmt, 0) <= 0");
  static const std::map<std::string, std::string> openingCode = {
      {"SALE", "O_SL"}, {"SRET", "O_SR"}, {"PURC", "O_PU"}, {"PRET", "O_PR"}, {"SERV", "O_SV"},
      {"JOBW", "O_JW"}, {"GDN", "O_GD"}, {"GCN", "O_GC"}, {"OI", "O_OI"}};
  TPendingScope scope;
  scope.firmID = source.firmID;
  scope.finYearID = source.finYearID;
  scope.date = QDate(9999, 12, 31);
  scope.allParties = true;
  scope.jobWorkFlagged = true;
  std::vector<TPendingBill> bills;
  for (bool payment : {false, true}) {
    scope.payment = payment;
    for (TPendingBill& bill : PendingBills(*source.data, scope)) bills.push_back(std::move(bill));
  }
  // A bill's account is found by its name, not its id: the ids of one
  // account in two files differ (the new year appends the accounts it
  // lacks), and an id of the closed year's may name another account here.
  // An id the closed year has no account of is kept as it is.
  TAccountMap accounts(*source.data, to, target.firmID);
  for (const TPendingBill& bill : bills) {
    const long long known = accounts.TargetOf(bill.partyID);
    const long long party = known ? known : bill.partyID;
    long long header = ValueToInteger(
        to.Scalar("SELECT mainID FROM mst_OSOp WHERE PartyID = :party ORDER BY mainID LIMIT 1", {{":party", Int(party)}}));
    if (!header) {
      to.Execute("INSERT INTO mst_OSOp (PartyID) VALUES (:party)", {{":party", Int(party)}});
      header = to.LastInsertRowId();
    }
    auto code = openingCode.find(bill.moduleName);
    const std::string module = code == openingCode.end() ? bill.moduleName : code->second;
    const TParams key = {{":header", Int(header)}, {":code", TValue{module}}, {":no", TValue{bill.billNo}}};
    // An opening bill already adjusted in the open year keeps its amount and
    // date. Two open bills of one account with one number (of two books)
    // each open for what is left of it: one in place of the other would drop
    // a balance.
    if (ValueToInteger(to.Scalar("SELECT count(*) FROM mst_OSOpDtl WHERE ParentID = :header AND ModuleName = :code "
                                 "COLLATE BINARY AND BillNo = :no COLLATE BINARY AND IFNULL(AdjAmt, 0) > 0",
                                 key)) > 0)
      continue;
    TParams values = key;
    values[":date"] = bill.billDate.isValid() ? TValue{bill.billDate.toString("yyyy-MM-dd").toStdString()} : TValue{};
    values[":amount"] = TValue{bill.outstanding};
    to.Execute("INSERT INTO mst_OSOpDtl (ParentID, ModuleName, BillNo, BillDate, Amount, AdjAmt) "
               "VALUES (:header, :code, :no, :date, :amount, 0)",
               values);
  }
}

int CopyGSTRates(TConnection& source, TConnection& target, int firmID) {
  int added = 0;
  auto copy = [&](const char* table, const char* nameColumn, const char* rates) {
    TNamedRows targetRows(target, table, nameColumn, firmID, false);
    source.ForEachRow(std::string("SELECT m.") + nameColumn + ", r.WEF, r.GSTRate FROM " + rates + " r JOIN " + table +
                          " m ON m.mainID = r.ParentID ORDER BY m.mainID, r.mainID",
                      {}, [&](const TNames&, const TRow& v) {
                        const long long id = targetRows.Find(Text(v[0]));
                        if (!id) return;
                        const TParams rate = {{":id", Int(id)}, {":wef", v[1]}, {":rate", v[2]}};
                        if (ValueToInteger(target.Scalar(std::string("SELECT count(*) FROM ") + rates +
                                                             " WHERE ParentID = :id AND WEF IS :wef AND GSTRate IS :rate",
                                                         rate)) > 0)
                          return;
                        target.Execute(std::string("INSERT INTO ") + rates +
                                           " (ParentID, WEF, GSTRate) VALUES (:id, :wef, :rate)",
                                       rate);
                        ++added;
                      });
  };
  copy("mst_Item", "ItemName", "mst_EffItem");
  copy("mst_Party", "PartyName", "mst_EffParty");
  return added;
}

}  // namespace tarn
