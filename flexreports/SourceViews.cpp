#include "flexreports/SourceViews.h"

#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "framework/GlobalVarUnit.h"
#include "platform/DataSet.h"
#include "platform/Rounding.h"

namespace tarn {
namespace {

// How a column of a source table gets its value from the source row. A column
// without a rule is copied from the source column of the same name.
enum class TRule {
  Copy,       // from the column source
  Month,      // the month key of the date in source
  CashName,   // the cash customer's typed details when the account in source is a cash account,
  CashGSTIN,  // else the account's own
  CashState,
  ExMas,      // the customized-master name of the id in source
  GRate,      // CGSTRt + SGSTRt + IGSTRt, to four decimals
  LRDate,     // the date in source when it is a real date
  Sum,        // source + other
  Balance,    // Quantity - rQty - wQty, to four decimals
  HsnOrSac,   // HSNCode, else SACCode
  YesNo,      // "Yes" when source is "Yes", else "No"
  Category,   // "Services" for "S", "Capital Goods" for "C"
  Opening,    // the item's opening of the year; none without one
  RunningNo,  // 1 for the first voucher (source: its id), one more at each next one
};

struct TColumnRule {
  const char* column;
  TRule rule = TRule::Copy;
  const char* source = "";
  const char* other = "";
};

struct TSourceView {
  std::string name;
  std::string sql;
  TParams params;
  std::vector<TColumnRule> rules;
  bool flexMasters = false;  // looks up the customized-master names
};

const std::vector<TColumnRule> kExMas = {{"ExMas1", TRule::ExMas, "ExMasID1"}, {"ExMas2", TRule::ExMas, "ExMasID2"},
                                         {"ExMas3", TRule::ExMas, "ExMasID3"}, {"ExMas4", TRule::ExMas, "ExMasID4"}};
const std::vector<TColumnRule> kLineTaxes = {{"CGST", TRule::Copy, "CGSTAmt"},
                                             {"SGST", TRule::Copy, "SGSTAmt"},
                                             {"IGST", TRule::Copy, "IGSTAmt"},
                                             {"Qty", TRule::Copy, "Quantity"},
                                             {"GRate", TRule::GRate}};

std::vector<TColumnRule> Rules(std::initializer_list<std::vector<TColumnRule>> parts) {
  std::vector<TColumnRule> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::vector<TColumnRule> CashParty(const char* account) {
  return {{"PartyName", TRule::CashName, account}, {"GSTIN", TRule::CashGSTIN, account},
          {"StateName", TRule::CashState, account}};
}

// The bill views of sales, services and job work, as one query text with the
// document table, the line table and what only some of them join.
struct TBillTables {
  const char* header;
  const char* lines;
  const char* code;  // HSNCode or SACCode
  bool agent;
};

std::string BillHeaderSql(const TBillTables& t) {
  std::string sql = "SELECT s.*, b.Description as BookName, p.PartyName, p.GSTIN, st.StateName,\n"
                    "t.TransportName, st1.StateName as cStateName";
  sql += t.agent ? ", a.AgentName\nFROM (((((" : "\nFROM ((((";
  sql += std::string(t.header) +
         " s\n"
         "LEFT JOIN mst_Book b ON b.MainID=s.BookID)\n"
         "LEFT JOIN mst_Party p ON p.MainID=s.PartyID)\n"
         "LEFT JOIN mst_State st ON st.MainID=p.StateID)\n"
         "LEFT JOIN mst_Transport t ON t.MainID=s.TransportID)\n"
         "LEFT JOIN mst_State st1 ON st1.MainID=s.cStateID";
  if (t.agent) sql += ")\nLEFT JOIN mst_Agent a ON a.MainID=s.AgentID\nWHERE Flag=:Flag";
  return sql;
}

std::string BillLineSql(const TBillTables& t) {
  std::string sql = "SELECT sd.*, s.DrCr, s.InvTypeID, s.BillNo1, s.BillDate, s.PartyID,\n"
                    "s.cParty, s.cGSTIN,\n"
                    "b.Description as BookName, p.PartyName, p.GSTIN, st.StateName,\n"
                    "st1.StateName as cStateName, ";
  sql += t.agent ? "a.AgentName, i.ItemName,\n" : "i.ItemName,\n";
  sql += std::string("i.") + t.code + ", ig.Description as ItemGroup, i.MRP, i.Brand\n";
  // The bill's own look-ups come before its lines: each is then made once a
  // bill rather than once a line, and the rows keep the order of bills and lines.
  sql += t.agent ? "FROM (((((((" : "FROM ((((((";
  sql += std::string(t.header) +
         " s\n"
         "LEFT JOIN mst_Book b ON b.MainID=s.BookID)\n"
         "LEFT JOIN mst_Party p ON p.MainID=s.PartyID)\n"
         "LEFT JOIN mst_State st ON st.MainID=p.StateID)\n"
         "LEFT JOIN mst_State st1 ON st1.MainID=s.cStateID)\n";
  if (t.agent) sql += "LEFT JOIN mst_Agent a ON a.MainID=s.AgentID)\n";
  sql += std::string("LEFT JOIN ") + t.lines +
         " sd ON sd.ParentID=s.mainID)\n"
         "LEFT JOIN mst_Item i ON i.mainID=sd.ItemID)\n"
         "LEFT JOIN mst_ItemGroup ig ON ig.MainID=i.ItemGroupID";
  if (t.agent) sql += "\nWHERE Flag=:Flag";
  return sql;
}

// A line's extra columns: job work and sales keep them as IW_Col, services as SR_Col.
const std::vector<TColumnRule> kIwCols = {
    {"ExCol1", TRule::Copy, "IW_Col1"}, {"ExCol2", TRule::Copy, "IW_Col2"}, {"ExCol3", TRule::Copy, "IW_Col3"}};
const std::vector<TColumnRule> kSrCols = {
    {"ExCol1", TRule::Copy, "SR_Col1"}, {"ExCol2", TRule::Copy, "SR_Col2"}, {"ExCol3", TRule::Copy, "SR_Col3"}};

const std::string kChallanHeaderSql =
    "SELECT s.*, b.Description as BookName, p.PartyName, p.GSTIN, st.StateName,\n"
    "t.TransportName\n"
    "FROM (((trn_DC s\n"
    "LEFT JOIN mst_Book b ON b.MainID=s.BookID)\n"
    "LEFT JOIN mst_Party p ON p.MainID=s.PartyID)\n"
    "LEFT JOIN mst_State st ON st.MainID=p.StateID)\n"
    "LEFT JOIN mst_Transport t ON t.MainID=s.TransportID\n"
    "WHERE Tag=:Tag AND Type=:Type";
const std::string kChallanLineSql =
    "SELECT sd.*, s.BillNo1, s.BillDate, s.PartyID,\n"
    "b.Description as BookName, p.PartyName, p.GSTIN, st.StateName,\n"
    "i.ItemName,i.HSNCode, s.oBillNo, s.oBillDt, ig.Description as ItemGroup, i.MRP, i.Brand\n"
    "FROM (((((trn_DC s\n"
    "LEFT JOIN trn_DCDtl sd ON sd.ParentID=s.mainID)\n"
    "LEFT JOIN mst_Item i ON i.mainID=sd.ItemID)\n"
    "LEFT JOIN mst_Book b ON b.MainID=s.BookID)\n"
    "LEFT JOIN mst_Party p ON p.MainID=s.PartyID)\n"
    "LEFT JOIN mst_State st ON st.MainID=p.StateID)\n"
    "LEFT JOIN mst_ItemGroup ig ON ig.MainID=i.ItemGroupID\n"
    "WHERE s.Tag=:Tag AND s.Type=:Type";
const std::string kPayRecSql =
    "SELECT p.PartyName as BankCashAc, pr.SrNo1, pr.PayDate,\n"
    "p1.PartyName, pr.Amount, pr.ChqNo, pr.ChqDate, pr.BankName,\n"
    "a.AgentName\n"
    "FROM ((trn_PayRec pr\n"
    "LEFT JOIN mst_Party p ON p.mainID=pr.BankCashID)\n"
    "LEFT JOIN mst_Party p1 ON p1.mainID=pr.PartyID)\n"
    "LEFT JOIN mst_Agent a ON a.mainID=pr.AgentID\n"
    "WHERE pr.Tag=:Tag";

const std::vector<TSourceView>& Views() {
  static const std::vector<TSourceView> views = [] {
    const TColumnRule month{"BillMonth", TRule::Month, "BillDate"};
    const TColumnRule transport{"TrName", TRule::Copy, "TransportName"};
    const TColumnRule lrDate{"LRDate", TRule::LRDate, "LRDate"};
    const TBillTables sale{"trn_Sale", "trn_SaleDetail", "HSNCode", true};
    const TBillTables service{"trn_Srv", "trn_SrvDtl", "SACCode", false};
    const TBillTables job{"trn_Job", "trn_JobDtl", "HSNCode", false};
    const TParams saleFlag{{":Flag", std::string("S")}};
    std::vector<TSourceView> v;
    v.push_back({"v_Mas_Party",
                 "SELECT p.*, s.StateName, g.GroupName\n"
                 "FROM (mst_Party p\n"
                 "LEFT JOIN mst_State s ON s.MainID=p.StateID)\n"
                 "LEFT JOIN mst_Group g ON g.MainID=p.PartyGroupID",
                 {},
                 {}});
    v.push_back({"v_Mas_Item",
                 "SELECT i.*, ig.Description as ItemGroup, u.UnitName\n"
                 "FROM (mst_Item i\n"
                 "LEFT JOIN mst_ItemGroup ig ON ig.MainID=i.ItemGroupID)\n"
                 "LEFT JOIN mst_Unit u ON u.MainID=i.SUnitID",
                 {},
                 {{"HSNCode", TRule::HsnOrSac},
                  {"ItemRate", TRule::Copy, "SaleRate"},
                  {"ItemUnit", TRule::Copy, "UnitName"},
                  {"IsStock", TRule::YesNo, "IsAccount"},
                  {"ItemType", TRule::Copy, "ItemTypeID"},
                  {"Opening", TRule::Opening, "mainID"}}});
    const std::vector<TColumnRule> billHeader = Rules({{month, transport, lrDate}, CashParty("PartyID"), kExMas});
    const auto billLine = [&](const char* cess, const std::vector<TColumnRule>& exCols) {
      std::vector<TColumnRule> cessRule = {{"Cess", cess[0] ? TRule::Sum : TRule::Copy, "CessAmt", cess}};
      return Rules({{month}, CashParty("PartyID"), kLineTaxes, cessRule, exCols, kExMas});
    };
    v.push_back({"v_Sale1", BillHeaderSql(sale), saleFlag, billHeader, true});
    v.push_back({"v_Sale2", BillLineSql(sale), saleFlag, billLine("ACessAmt", kIwCols), true});
    v.push_back({"v_Service1", BillHeaderSql(service), {}, billHeader, true});
    v.push_back({"v_Service2", BillLineSql(service), {}, billLine("", kSrCols), true});
    v.push_back({"v_Job1", BillHeaderSql(job), {}, billHeader, true});
    v.push_back({"v_Job2", BillLineSql(job), {}, billLine("", kIwCols), true});
    v.push_back({"v_OOS",
                 "SELECT s.*, p.PartyName, p.GSTIN, st.StateName,\n"
                 "xp.PartyName as cParty, xp.GSTIN as cGSTIN,\n"
                 "st1.StateName as cStateName, p1.PartyName as CreditTo\n"
                 "FROM ((((trn_OOS s\n"
                 "LEFT JOIN mst_Party p ON p.MainID=s.DebitID)\n"
                 "LEFT JOIN mst_State st ON st.MainID=p.StateID)\n"
                 "LEFT JOIN mst_ExParty xp ON xp.MainID=s.ExPartyID)\n"
                 "LEFT JOIN mst_State st1 ON st1.MainID=xp.StateID)\n"
                 "LEFT JOIN mst_Party p1 ON p1.MainID=s.CreditID",
                 {},
                 Rules({{{"Category", TRule::Category, "CategoryID"}, month, {"GRate", TRule::Copy, "GSTRate"}},
                        CashParty("DebitID")})});
    const TParams purchaseFlag{{":Flag", std::string("P")}};
    const std::vector<TColumnRule> shipping = {{"SBillNo", TRule::Copy, "ShipBillNo"},
                                               {"SBillDate", TRule::Copy, "ShipBillDate"}};
    v.push_back({"v_Purchase1",
                 "SELECT s.*, b.Description as BookName, p.PartyName, p.GSTIN, st.StateName,\n"
                 "t.TransportName, st1.StateName as cStateName, a.AgentName,\n"
                 "sp.PartyName as ShippingName\n"
                 "FROM ((((((trn_Purc s\n"
                 "LEFT JOIN mst_Book b ON b.MainID=s.BookID)\n"
                 "LEFT JOIN mst_Party p ON p.MainID=s.PartyID)\n"
                 "LEFT JOIN mst_State st ON st.MainID=p.StateID)\n"
                 "LEFT JOIN mst_Transport t ON t.MainID=s.TransportID)\n"
                 "LEFT JOIN mst_State st1 ON st1.MainID=s.cStateID)\n"
                 "LEFT JOIN mst_Party sp ON sp.MainID=s.ShippingID)\n"
                 "LEFT JOIN mst_Agent a ON a.MainID=s.AgentID\n"
                 "WHERE Flag=:Flag",
                 purchaseFlag,
                 Rules({billHeader, shipping, {{"VAdd", TRule::Copy, "VATAdd"}, {"VLess", TRule::Copy, "VATLess"}}}),
                 true});
    v.push_back({"v_Purchase2",
                 "SELECT sd.*, s.DrCr, s.InvTypeID, s.BillNo1, s.BillDate, s.PartyID,\n"
                 "s.cParty, s.cGSTIN, s.ShipBillNo, s.ShipBillDate, s.PortCode,\n"
                 "b.Description as BookName, p.PartyName, p.GSTIN, st.StateName,\n"
                 "st1.StateName as cStateName, a.AgentName, i.ItemName,\n"
                 "i.HSNCode,sp.PartyName as ShippingName, ig.Description as ItemGroup, i.MRP, i.Brand\n"
                 "FROM ((((((((trn_Purc s\n"
                 "LEFT JOIN trn_PurcDetail sd ON sd.ParentID=s.mainID)\n"
                 "LEFT JOIN mst_Item i ON i.mainID=sd.ItemID)\n"
                 "LEFT JOIN mst_Book b ON b.MainID=s.BookID)\n"
                 "LEFT JOIN mst_Party p ON p.MainID=s.PartyID)\n"
                 "LEFT JOIN mst_State st ON st.MainID=p.StateID)\n"
                 "LEFT JOIN mst_State st1 ON st1.MainID=s.cStateID)\n"
                 "LEFT JOIN mst_Party sp ON sp.MainID=s.ShippingID)\n"
                 "LEFT JOIN mst_Agent a ON a.MainID=s.AgentID)\n"
                 "LEFT JOIN mst_ItemGroup ig ON ig.MainID=i.ItemGroupID\n"
                 "WHERE Flag=:Flag",
                 purchaseFlag,
                 Rules({{month}, CashParty("PartyID"), shipping, kLineTaxes,
                        {{"Cess", TRule::Sum, "CessAmt", "ACessAmt"}}, kExMas}),
                 true});
    v.push_back({"v_OIS1",
                 "SELECT s.*, p.PartyName, p.GSTIN, st.StateName,\n"
                 "st1.StateName as cStateName\n"
                 "FROM ((trn_OI s\n"
                 "LEFT JOIN mst_Party p ON p.MainID=s.PartyID)\n"
                 "LEFT JOIN mst_State st ON st.MainID=p.StateID)\n"
                 "LEFT JOIN mst_State st1 ON st1.MainID=s.cStateID",
                 {},
                 Rules({{month}, CashParty("PartyID")})});
    v.push_back({"v_OIS2",
                 "SELECT sd.*, s.DrCr, s.InvTypeID, s.BillNo1, s.BillDate, s.PartyID,\n"
                 "s.cParty, s.cGSTIN, p.PartyName, p.GSTIN, st.StateName,\n"
                 "st1.StateName as cStateName, d.PartyName as DebitName\n"
                 "FROM ((((trn_OI s\n"
                 "LEFT JOIN trn_OIDtl sd ON sd.ParentID=s.mainID)\n"
                 "LEFT JOIN mst_Party p ON p.MainID=s.PartyID)\n"
                 "LEFT JOIN mst_State st ON st.MainID=p.StateID)\n"
                 "LEFT JOIN mst_State st1 ON st1.MainID=s.cStateID)\n"
                 "LEFT JOIN mst_Party d ON d.MainID=sd.DebitID",
                 {},
                 Rules({{month, {"dPartyName", TRule::Copy, "DebitName"}, {"GRate", TRule::Copy, "GSTRate"},
                         {"IsGTA", TRule::Copy, "IsCltd"}, {"CGST", TRule::Copy, "CGSTAmt"},
                         {"SGST", TRule::Copy, "SGSTAmt"}, {"IGST", TRule::Copy, "IGSTAmt"},
                         {"Cess", TRule::Copy, "CessAmt"}},
                        CashParty("PartyID")})});
    const std::vector<TColumnRule> payRec = {{"Bank", TRule::Copy, "BankCashAc"}, {"VouNo", TRule::Copy, "SrNo1"},
                                             {"VouDate", TRule::Copy, "PayDate"}, {"VouMonth", TRule::Month, "PayDate"},
                                             {"OppAcc", TRule::Copy, "PartyName"}, {"Amt", TRule::Copy, "Amount"},
                                             {"ChqBank", TRule::Copy, "BankName"}};
    v.push_back({"v_Pay", kPayRecSql, {{":Tag", std::string("P")}}, payRec});
    v.push_back({"v_Rec", kPayRecSql, {{":Tag", std::string("R")}}, payRec});
    v.push_back({"v_Journal",
                 "SELECT j.mainID, j.InvTypeID, j.SrNo, j.TrDate, d.DrCr, p.PartyName, d.Debit, d.Credit\n"
                 "FROM (trn_Jrnl j\n"
                 "LEFT JOIN trn_JrnlDtl d ON d.ParentID=j.mainID)\n"
                 "LEFT JOIN mst_Party p ON p.mainID=d.PartyID\n"
                 "WHERE d.Type=:Type\n"
                 "ORDER BY j.mainID",
                 {{":Type", std::string("D")}},
                 {{"VouType", TRule::Copy, "InvTypeID"},
                  {"SrNo", TRule::RunningNo, "mainID"},
                  {"JNo", TRule::Copy, "SrNo"},
                  {"JDate", TRule::Copy, "TrDate"},
                  {"Account", TRule::Copy, "PartyName"}}});
    const std::vector<TColumnRule> general = {{"CNo", TRule::Copy, "BillNo1"},
                                              {"CDate", TRule::Copy, "BillDate"},
                                              {"CMonth", TRule::Month, "BillDate"}};
    v.push_back({"v_DC_Gen1",
                 "SELECT p.PartyName, p.GSTIN, st.StateName, d.BillNo1, d.BillDate,\n"
                 "d.Amount, d.CGST, d.SGST, d.IGST, d.Roff, d.Net\n"
                 "FROM (trn_DC d\n"
                 "LEFT JOIN mst_Party p ON p.mainID=d.PartyID)\n"
                 "LEFT JOIN mst_State st ON st.mainID=p.StateID\n"
                 "WHERE d.Tag=:Tag",
                 {{":Tag", std::string("G")}},
                 general});
    v.push_back({"v_DC_Gen2",
                 "SELECT p.PartyName, p.GSTIN, st.StateName, d.BillNo1, d.BillDate,\n"
                 "i.ItemName, i.HSNCode, dd.Quantity, dd.Rate, dd.Amount,\n"
                 "dd.CGSTRt, dd.SGSTRt, dd.IGSTRt, dd.CGSTAmt, dd.SGSTAmt,\n"
                 "dd.IGSTAmt, dd.Net, ig.Description as ItemGroup, i.MRP, i.Brand\n"
                 "FROM ((((trn_DC d\n"
                 "LEFT JOIN trn_DCDtl dd ON dd.ParentID=d.mainID)\n"
                 "LEFT JOIN mst_Item i ON i.mainID=dd.ItemID)\n"
                 "LEFT JOIN mst_Party p ON p.mainID=d.PartyID)\n"
                 "LEFT JOIN mst_State st ON st.mainID=p.StateID)\n"
                 "LEFT JOIN mst_ItemGroup ig ON ig.MainID=i.ItemGroupID\n"
                 "WHERE d.Tag=:Tag",
                 {{":Tag", std::string("G")}},
                 Rules({general, kLineTaxes})});
    const std::vector<TColumnRule> challanHeader =
        Rules({{month, transport, lrDate, {"oBillDate", TRule::Copy, "oBillDt"}}, kExMas});
    const std::vector<TColumnRule> challanLine = Rules(
        {{month, {"Cess", TRule::Copy, "CessAmt"}, {"bQty", TRule::Balance}, {"oBillDate", TRule::Copy, "oBillDt"}},
         kLineTaxes, kExMas});
    for (const auto& [word, tag, type] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"BT", "I", "BTRA"}, {"Iss", "I", "JOBW"}, {"Rec", "R", "JOBW"}}) {
      const TParams which{{":Tag", tag}, {":Type", type}};
      v.push_back({"v_DC_" + word + "1", kChallanHeaderSql, which, challanHeader, true});
      v.push_back({"v_DC_" + word + "2", kChallanLineSql, which, challanLine, true});
    }
    return v;
  }();
  return views;
}

const TSourceView* ViewNamed(const std::string& name) {
  for (const TSourceView& v : Views())
    if (v.name == name) return &v;
  return nullptr;
}

std::string Lower(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }

enum class TKind { Text, Number, Date, Integer };

TKind KindOf(const std::string& declared) {
  if (declared == "REAL") return TKind::Number;
  if (declared == "DATETEXT") return TKind::Date;
  if (declared == "INTEGER") return TKind::Integer;
  return TKind::Text;
}

// A source value as the target's kind takes it.
TValue Converted(TValue v, TKind kind) {
  switch (kind) {
    case TKind::Text: return std::holds_alternative<std::string>(v) ? std::move(v) : TValue{ValueToString(v)};
    case TKind::Number: return std::holds_alternative<std::monostate>(v) ? 0.0 : ValueToDouble(v);
    case TKind::Integer: return std::holds_alternative<std::monostate>(v) ? TValue{} : TValue{ValueToInteger(v)};
    case TKind::Date: return v;
  }
  return v;
}

// The source columns by name without regard to case (the first of two of
// one name, as the query gives them); -1 for a name the query lacks.
class TSourceColumns {
 public:
  explicit TSourceColumns(const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) at_.emplace(Lower(names[i]), static_cast<int>(i));
  }
  int operator[](const std::string& name) const {
    const auto a = at_.find(Lower(name));
    return a == at_.end() ? -1 : a->second;
  }

 private:
  std::map<std::string, int> at_;
};

bool IsRealDate(const TValue& v) {
  const std::string t = ValueToString(v);
  // Day zero of the old files (30/12/1899) and earlier stand for no date.
  return t.size() >= 10 && t.substr(0, 10) > "1899-12-30";
}

// A name of a statement's text in double quotes.
std::string Quoted(const std::string& name) {
  std::string q = "\"";
  for (char ch : name) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return q + "\"";
}

// The name the open firm-year file takes on the flexible-report connection for a refill.
constexpr const char* kFirmYear = "tarn_firmyear";

// The tables of a source query as those of the firm-year file, whatever tables
// of the same names the flexible-report file holds.
std::string OfFirmYear(const std::string& sql) {
  static const std::regex table(R"(\b(FROM|JOIN)([\s(]+)([A-Za-z_]\w*))");
  return std::regex_replace(sql, table, std::string("$1$2") + kFirmYear + ".$3");
}

// A statement's argument as the value the engine stores (a blob as its text).
TValue ArgValue(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return static_cast<long long>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_NULL: return TValue{};
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return std::string(text ? text : "", text ? static_cast<size_t>(sqlite3_value_bytes(v)) : 0);
    }
  }
}

void SetResult(sqlite3_context* ctx, const TValue& v) {
  if (auto* i = std::get_if<long long>(&v))
    sqlite3_result_int64(ctx, *i);
  else if (auto* d = std::get_if<double>(&v))
    sqlite3_result_double(ctx, *d);
  else if (auto* t = std::get_if<std::string>(&v))
    sqlite3_result_text(ctx, t->c_str(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
  else
    sqlite3_result_null(ctx);
}

// A value the statement gave a function, kept to know the same one again.
class TArgSeen {
 public:
  bool Is(sqlite3_value* v) const {
    const int type = sqlite3_value_type(v);
    if (type != type_) return false;
    switch (type) {
      case SQLITE_INTEGER: return sqlite3_value_int64(v) == integer_;
      case SQLITE_FLOAT: {
        // The same bits, so that 0 and -0 are two values as they are two texts.
        const double d = sqlite3_value_double(v);
        return std::memcmp(&d, &real_, sizeof d) == 0;
      }
      case SQLITE_NULL: return true;
      default: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
        const size_t size = static_cast<size_t>(sqlite3_value_bytes(v));
        return size == bytes_.size() && (size == 0 || std::memcmp(bytes, bytes_.data(), size) == 0);
      }
    }
  }
  void Keep(sqlite3_value* v) {
    type_ = sqlite3_value_type(v);
    if (type_ == SQLITE_INTEGER) integer_ = sqlite3_value_int64(v);
    if (type_ == SQLITE_FLOAT) real_ = sqlite3_value_double(v);
    if (type_ == SQLITE_TEXT || type_ == SQLITE_BLOB) {
      const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
      bytes_.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_value_bytes(v)));
    }
  }

 private:
  int type_ = -1;
  long long integer_ = 0;
  double real_ = 0;
  std::string bytes_;
};

// A rule's last values and what they made: lines of one bill come one after
// another, and a bill's lines take turns among a few rates, so a value made
// again costs more than a few compared.
struct TRuleSeen {
  struct TEntry {
    bool valid = false;
    int kind = 0;
    TArgSeen args[3];
    TValue result;
    bool Is(int k, sqlite3_value** argv) const {
      return valid && kind == k && args[0].Is(argv[0]) && args[1].Is(argv[1]) && args[2].Is(argv[2]);
    }
  };
  const TEntry* Find(int kind, sqlite3_value** argv) const {
    for (const TEntry& e : entries)
      if (e.Is(kind, argv)) return &e;
    return nullptr;
  }
  void Keep(int kind, sqlite3_value** argv, TValue result) {
    TEntry& e = entries[next];
    next = (next + 1) % kEntries;
    e.kind = kind;
    for (int i = 0; i < 3; ++i) e.args[i].Keep(argv[i]);
    e.result = std::move(result);
    e.valid = true;
  }
  static constexpr size_t kEntries = 8;
  TEntry entries[kEntries];
  size_t next = 0;
};

// What the refill's statement keeps from row to row: its SQL functions'
// look-ups and the rules' last values, the running number, the progress told and
// the first error of a function.
struct TFillState {
  std::map<long long, std::string> masters;
  std::unordered_map<long long, bool> cashAccounts;
  long long lastVoucher = 0, running = 0;
  const TFillProgress* progress = nullptr;
  int rows = 0, told = 0;
  std::atomic<int>* made = nullptr;  // a part's rows are counted here, and told by the refill
  const std::atomic<bool>* stop = nullptr;  // the part ends at its next row once it is set
  std::exception_ptr error;
  std::optional<std::vector<long long>> cashIDs;  // of CashAccountIDs
  TRuleSeen seen[static_cast<int>(TRule::RunningNo) + 1];
};

// The value of a column made by a rule other than a copy, from the values of
// its source columns, as the target's kind takes it; of the cash customer's
// rules, whether the account is a cash account.
TValue RuleValue(TFillState& state, TRule rule, TKind kind, const TValue& a, const TValue& b, const TValue& c) {
  TValue v;
  switch (rule) {
    case TRule::Copy: v = a; break;
    case TRule::Month: v = MonthKey(ValueToString(a)); break;
    case TRule::CashName:
    case TRule::CashGSTIN:
    case TRule::CashState: {
      const long long account = ValueToInteger(a);
      auto known = state.cashAccounts.find(account);
      if (known == state.cashAccounts.end())
        known = state.cashAccounts.emplace(account, IsCashAccount(static_cast<int>(account))).first;
      return known->second ? 1LL : 0LL;
    }
    case TRule::ExMas: {
      const long long id = ValueToInteger(a);
      const auto m = id > 0 ? state.masters.find(id) : state.masters.end();
      if (m != state.masters.end()) v = m->second;
      break;
    }
    case TRule::GRate: v = RoundHalfUp(ValueToDouble(a) + ValueToDouble(b) + ValueToDouble(c), -4); break;
    case TRule::LRDate:
      if (IsRealDate(a)) v = a;
      break;
    case TRule::Sum: v = ValueToDouble(a) + ValueToDouble(b); break;
    case TRule::Balance: v = RoundHalfUp(ValueToDouble(a) - ValueToDouble(b) - ValueToDouble(c), -4); break;
    case TRule::HsnOrSac: v = ValueToString(a).empty() ? b : a; break;
    case TRule::YesNo: v = std::string(ValueToString(a) == "Yes" ? "Yes" : "No"); break;
    case TRule::Category: {
      const std::string code = ValueToString(a);
      v = std::string(code == "S" ? "Services" : code == "C" ? "Capital Goods" : "");
      break;
    }
    case TRule::Opening:
      // No opening of the year stays empty, not 0.
      return std::holds_alternative<std::monostate>(a) ? a : Converted(a, kind);
    case TRule::RunningNo: {
      const long long id = ValueToInteger(a);
      if (id != state.lastVoucher) {
        ++state.running;
        state.lastVoucher = id;
      }
      v = state.running;
      break;
    }
  }
  return Converted(std::move(v), kind);
}

// Ends the statement with the error a function of the refill met; the refill
// raises the error itself once the statement has stopped.
void Failed(sqlite3_context* ctx, TFillState& state) {
  if (!state.error) state.error = std::current_exception();
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  } catch (...) {
    sqlite3_result_error_code(ctx, SQLITE_ERROR);
  }
}

// The SQL functions of the refill: FlexRule(rule, kind, a, b, c) is RuleValue
// (rule 0, a copy, converts a value the plain statement cannot), FlexTold()
// tells the progress of the row about to be stored and gives null.
void FlexRule(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto& state = *static_cast<TFillState*>(sqlite3_user_data(ctx));
  try {
    const int ruleNo = sqlite3_value_int(argv[0]);
    const int kindNo = sqlite3_value_int(argv[1]);
    const auto rule = static_cast<TRule>(ruleNo);
    // The running number counts calls; every other rule's value follows from
    // its values alone while the statement runs.
    TRuleSeen* seen = ruleNo >= 0 && ruleNo < static_cast<int>(TRule::RunningNo) ? &state.seen[ruleNo] : nullptr;
    if (const TRuleSeen::TEntry* known = seen ? seen->Find(kindNo, argv + 2) : nullptr) {
      SetResult(ctx, known->result);
      return;
    }
    TValue v = RuleValue(state, rule, static_cast<TKind>(kindNo), ArgValue(argv[2]), ArgValue(argv[3]),
                         ArgValue(argv[4]));
    SetResult(ctx, v);
    if (seen) seen->Keep(kindNo, argv + 2, std::move(v));
  } catch (...) {
    Failed(ctx, state);
  }
}

// FlexCash(account): whether the account is a cash account. One stored as a
// number is looked for in the list of cash accounts itself, as a whole number
// as the engine makes it; any other as the cash rules find it.
void FlexCash(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto& state = *static_cast<TFillState*>(sqlite3_user_data(ctx));
  const int type = sqlite3_value_type(argv[0]);
  if (state.cashIDs && (type == SQLITE_INTEGER || type == SQLITE_FLOAT)) {
    const long long id = sqlite3_value_int64(argv[0]);
    sqlite3_result_int(ctx, std::find(state.cashIDs->begin(), state.cashIDs->end(), id) != state.cashIDs->end());
    return;
  }
  try {
    SetResult(ctx, RuleValue(state, TRule::CashName, TKind::Integer, ArgValue(argv[0]), TValue{}, TValue{}));
  } catch (...) {
    Failed(ctx, state);
  }
}

// A source value as a number column takes it: a number as it stands, none as
// 0, anything else as Converted makes it. The value is read once, where a
// test of its type in the statement would read it again for its use.
void FlexNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_value(ctx, argv[0]); return;
    case SQLITE_NULL: sqlite3_result_double(ctx, 0.0); return;
    default: break;
  }
  auto& state = *static_cast<TFillState*>(sqlite3_user_data(ctx));
  try {
    SetResult(ctx, Converted(ArgValue(argv[0]), TKind::Number));
  } catch (...) {
    Failed(ctx, state);
  }
}

void FlexTold(sqlite3_context* ctx, int, sqlite3_value**) {
  auto& state = *static_cast<TFillState*>(sqlite3_user_data(ctx));
  if (state.made) {
    if (state.stop && state.stop->load()) {
      sqlite3_result_error_code(ctx, SQLITE_INTERRUPT);
      return;
    }
    state.made->fetch_add(1, std::memory_order_relaxed);
    sqlite3_result_null(ctx);
    return;
  }
  try {
    (*state.progress)(state.rows, ++state.told);
    sqlite3_result_null(ctx);
  } catch (...) {
    Failed(ctx, state);
  }
}

// A value of the statement as the target's kind takes it, as Converted does:
// the usual kinds of value go straight, the others through FlexRule (a
// number column's every value through FlexNumber, which reads it once). Numbers
// sort before every text and texts before every blob, whatever the column's
// letter case rule. A column of a text type keeps no number (the engine
// stores one given to it as its text), so of such a column only the empty
// value and a blob are changed.
std::string ConvertedSql(const std::string& x, TKind kind, bool keepsText = false) {
  const std::string through = "FlexRule(0, " + std::to_string(static_cast<int>(kind)) + ", " + x + ", NULL, NULL)";
  switch (kind) {
    case TKind::Text:
      if (keepsText) return "coalesce(CAST(" + x + " AS TEXT), '')";
      return "CASE WHEN " + x + " IS NULL THEN '' WHEN " + x + " < '' THEN " + through + " WHEN " + x +
             " < x'' THEN " + x + " ELSE CAST(" + x + " AS TEXT) END";
    case TKind::Number: return "FlexNumber(" + x + ")";
    case TKind::Integer:
      return "CASE WHEN " + x + " < '' THEN CAST(" + x + " AS INTEGER) WHEN " + x + " IS NULL THEN NULL ELSE " +
             through + " END";
    case TKind::Date:
      if (keepsText) return "CAST(" + x + " AS TEXT)";
      return "CASE WHEN " + x + " < x'' THEN " + x + " ELSE CAST(" + x + " AS TEXT) END";
  }
  return x;
}

// Whether a column of the declared type has the engine's text affinity.
bool KeepsText(const char* declared) {
  const std::string t = QString::fromUtf8(declared ? declared : "").toUpper().toStdString();
  if (t.find("INT") != std::string::npos) return false;
  return t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos ||
         t.find("TEXT") != std::string::npos;
}

std::string NumberSql(const std::string& x) { return ConvertedSql(x, TKind::Number); }

// No value as the target's kind takes it.
std::string NoValueSql(TKind kind) {
  return kind == TKind::Text ? "''" : kind == TKind::Number ? "0.0" : "NULL";
}

// The cash accounts' ids; none when the list holds something other than ids.
std::optional<std::vector<long long>> CashAccountIDs() {
  std::vector<long long> ids;
  size_t start = 0;
  while (start < CashAccountList.size()) {
    size_t end = CashAccountList.find('*', start);
    if (end == std::string::npos) end = CashAccountList.size();
    if (end > start) {
      // Only an id written as the list's look-up writes it is found there.
      const std::string id = CashAccountList.substr(start, end - start);
      const size_t digits = id[0] == '-' ? 1 : 0;
      if (id.size() <= digits || id.size() > 18 ||
          id.find_first_not_of("0123456789", digits) != std::string::npos ||
          std::to_string(std::stoll(id)) != id)
        return std::nullopt;
      ids.push_back(std::stoll(id));
    }
    start = end + 1;
  }
  return ids;
}

// Registers the refill's functions on the connection for as long as it lives.
class TFillFunctions {
 public:
  TFillFunctions(TConnection& flex, TFillState& state) : flex_(flex) {
    Register("FlexRule", 5, FlexRule, state);
    Register("FlexNumber", 1, FlexNumber, state);
    Register("FlexCash", 1, FlexCash, state);
    if (state.progress || state.made) Register("FlexTold", 0, FlexTold, state);
  }
  ~TFillFunctions() {
    sqlite3_create_function_v2(flex_.Handle(), "FlexRule", 5, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(flex_.Handle(), "FlexNumber", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(flex_.Handle(), "FlexCash", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(flex_.Handle(), "FlexTold", 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  TFillFunctions(const TFillFunctions&) = delete;
  TFillFunctions& operator=(const TFillFunctions&) = delete;

 private:
  void Register(const char* name, int args, void (*body)(sqlite3_context*, int, sqlite3_value**), TFillState& state) {
    flex_.Check(sqlite3_create_function_v2(flex_.Handle(), name, args, SQLITE_UTF8 | SQLITE_DIRECTONLY, &state, body,
                                           nullptr, nullptr, nullptr),
                name);
  }
  TConnection& flex_;
};

// The firm-year file attached to the flexible-report connection while a refill
// reads it, with the engine's small page cache: the refill reads its pages once.
class TFirmYearAttached {
 public:
  TFirmYearAttached(TConnection& flex, const std::filesystem::path& file) : flex_(flex) {
    flex_.Execute(std::string("ATTACH DATABASE :file AS ") + kFirmYear, {{":file", file.string()}});
  }
  ~TFirmYearAttached() {
    try {
      flex_.ExecSQL(std::string("DETACH DATABASE ") + kFirmYear);
    } catch (const std::exception&) {
      // A refill that failed has told its own error; the file stays attached
      // only until the connection closes.
    }
  }
  TFirmYearAttached(const TFirmYearAttached&) = delete;
  TFirmYearAttached& operator=(const TFirmYearAttached&) = delete;

 private:
  TConnection& flex_;
};

// The document table a source query reads first, where the query scans it
// in the order of its rows: the refill can then make the rows of each run of
// documents apart, and put them together in that order.
struct TFirstTable {
  std::string table, alias;
  size_t at = 0, length = 0;  // where "table alias" stands in the query
};

std::optional<TFirstTable> FirstTable(TConnection& flex, const std::string& query, const TParams& params) {
  static const std::regex first(R"(\bFROM[\s(]+([A-Za-z_]\w*\.[A-Za-z_]\w*)\s+([A-Za-z_]\w*))");
  std::smatch m;
  if (!std::regex_search(query, m, first)) return std::nullopt;
  TFirstTable t{m[1].str(), m[2].str(), static_cast<size_t>(m.position(1)),
                static_cast<size_t>(m.position(2) + m.length(2) - m.position(1))};
  for (const char* word : {"WHERE", "LEFT", "INNER", "JOIN", "ORDER", "GROUP", "ON", "AS"})
    if (Lower(t.alias) == Lower(word)) return std::nullopt;
  // The engine's plan, first step: the whole table in the order of its rows.
  std::string step;
  flex.ForEachRow("EXPLAIN QUERY PLAN " + query, params, [&](const auto&, const std::vector<TValue>& v) {
    if (step.empty() && v.size() >= 4) step = ValueToString(v[3]);
  });
  if (step != "SCAN " + t.alias) return std::nullopt;
  return t;
}

// One run of documents, made apart on a connection of its own in memory,
// in a table of the target's own make.
struct TPart {
  long long from = 0, last = 0;
  TFillState state;
  TConnection conn;
  std::exception_ptr error;
  bool ended = false;  // under the refill's lock
  std::thread thread;
};

// The parts a refill of n documents is made in: as many as the computer's
// processors allow, none below a size a thread is worth starting for.
// Each part stays attached to the connection it is put in until the refill
// commits, beside the firm-year file: the engine attaches ten files at most.
constexpr int kMostParts = 8;

int PartsFor(long long documents) {
  constexpr long long kDocumentsAPart = 10000;
  const long long cores = std::max(1u, std::thread::hardware_concurrency());
  const long long parts = std::min({cores, static_cast<long long>(kMostParts), documents / kDocumentsAPart});
  return static_cast<int>(std::max(1LL, parts));
}

// Makes a part's rows into its table of the target's make (table: the
// target's statement), from the firm-year file; a failure is kept in the part.
void MakePart(TPart& part, const std::string& table, const std::filesystem::path& file, const std::string& insert,
              TParams params) {
  try {
    part.conn.Open(":memory:");
    part.conn.ExecSQL(table);
    const TFirmYearAttached attached(part.conn, file);
    const TFillFunctions functions(part.conn, part.state);
    params[":tarn_from"] = part.from;
    params[":tarn_last"] = part.last;
    part.conn.Execute(insert, params);
  } catch (...) {
    // A function's own error, rather than the engine's word for it.
    part.error = part.state.error ? part.state.error : std::current_exception();
  }
}

// The parts' tables attached to the flexible-report connection one by one,
// each read from the copy of its part's memory, until the refill ends.
class TPartsAttached {
 public:
  explicit TPartsAttached(TConnection& flex) : flex_(flex) {}
  ~TPartsAttached() { Detach(); }
  TPartsAttached(const TPartsAttached&) = delete;
  TPartsAttached& operator=(const TPartsAttached&) = delete;

  // Attaches the copy of a part's memory and closes the part, whose rows are
  // then held once; gives the name it is attached by.
  std::string Attach(TPart& part) {
    const std::string name = "tarn_part" + std::to_string(names_.size());
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(part.conn.Handle(), "main", &size, 0);
    if (!bytes) flex_.Check(SQLITE_NOMEM, name);
    part.conn.Close();
    try {
      flex_.ExecSQL("ATTACH DATABASE ':memory:' AS " + name);
    } catch (...) {
      sqlite3_free(bytes);
      throw;
    }
    names_.push_back(name);
    // The engine owns the copy from here, and frees it when the part is detached (or the call fails).
    flex_.Check(sqlite3_deserialize(flex_.Handle(), name.c_str(), bytes, size, size,
                                    SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE),
                name);
    return name;
  }

 private:
  void Detach() {
    for (const std::string& name : names_) {
      try {
        flex_.ExecSQL("DETACH DATABASE " + name);
      } catch (const std::exception&) {
        // Left attached only until the connection closes.
      }
    }
    names_.clear();
  }
  TConnection& flex_;
  std::vector<std::string> names_;
};

}  // namespace

const std::vector<std::string>& SourceViewNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const TSourceView& v : Views()) n.push_back(v.name);
    return n;
  }();
  return names;
}

bool IsSourceView(const std::string& name) { return ViewNamed(name) != nullptr; }

std::string MonthKey(const std::string& storedDate) {
  static const char* const kShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (storedDate.size() < 7 || storedDate[4] != '-') return {};
  const int m = std::atoi(storedDate.substr(5, 2).c_str());
  if (m < 1 || m > 12) return {};
  const int place = m >= 4 ? m - 3 : m + 9;
  return (place < 10 ? "0" : "") + std::to_string(place) + "-" + kShort[m - 1];
}


int FillSourceView(TConnection& data, TConnection& flex, const std::string& viewName, int finYearID,
                   const TFillProgress& progress, int parts) {
  const TSourceView* view = ViewNamed(viewName);
  // A name that is none of the report tables is refused, not emptied: it would go into the statement's
  // text, and could empty another table of the file, the default reports' own among them.
  if (!view) throw std::invalid_argument("Source table " + viewName + " is not one of the flexible reports' tables");
  // The target's columns and kinds, from the table itself.
  std::vector<std::pair<std::string, TKind>> columns;
  flex.ForEachRow("SELECT name, type FROM pragma_table_info(:t) ORDER BY cid", {{":t", view->name}},
                  [&](const auto&, const std::vector<TValue>& v) {
                    columns.emplace_back(ValueToString(v[0]), KindOf(ValueToString(v[1])));
                  });
  // The schema chain makes every report table: one missing is a damaged file.
  if (columns.empty()) throw EDatabaseError("The flexible-report file has no table " + view->name);
  std::map<std::string, const TColumnRule*> rules;
  for (const TColumnRule& r : view->rules) rules[r.column] = &r;

  TFillState state;
  state.progress = progress ? &progress : nullptr;
  // The customized masters, read once.
  if (view->flexMasters)
    data.ForEachRow("SELECT mainID, Description FROM trn_FlexMas", {}, [&](const auto&, const std::vector<TValue>& v) {
      state.masters.emplace(ValueToInteger(v[0]), ValueToString(v[1]));
    });

  const std::string query = OfFirmYear(view->sql);
  // The firm-year file is open as its connection wants it (a connection with none refuses here).
  data.OpenIfWanted();
  data.ResultColumns(view->sql);
  const TFirmYearAttached attached(flex, data.FileName());
  const TFillFunctions functions(flex, state);

  // Every target column as an expression of the source query's columns, found
  // once by name; the whole table is then filled by one statement that reads
  // the firm-year file where it lies, with no row passing through here.
  std::vector<std::string> sourceNames;
  std::vector<bool> sourceText;
  {
    // Prepared afresh: the columns of the tables as they are now.
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(flex.Handle(), query.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(stmt);
      flex.Check(rc, view->name);
    }
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      sourceNames.emplace_back(sqlite3_column_name(stmt, i));
      sourceText.push_back(KeepsText(sqlite3_column_decltype(stmt, i)));
    }
    sqlite3_finalize(stmt);
  }
  const TSourceColumns at(sourceNames);
  auto source = [&](const std::string& name) {
    const int i = at[name];
    // A column of two of one name is its first, as the query names it,
    // named by the query's own name, as a look-up inside the statement has columns of the same names.
    return i < 0 ? std::string("NULL") : "tarn_rows." + Quoted(sourceNames[static_cast<size_t>(i)]);
  };
  auto converted = [&](const std::string& name, TKind kind) {
    const int i = at[name];
    return ConvertedSql(source(name), kind, i >= 0 && sourceText[static_cast<size_t>(i)]);
  };
  state.cashIDs = CashAccountIDs();
  std::string names, select;
  bool inOrder = false;  // a rule counts the rows in the query's order
  for (const auto& [name, kind] : columns) {
    const auto r = rules.find(name);
    const TRule rule = r == rules.end() ? TRule::Copy : r->second->rule;
    const std::string fromName = r == rules.end() ? name : r->second->source;
    const std::string from = source(fromName);
    auto made = [&](const std::string& a, const std::string& b = "NULL", const std::string& c = "NULL") {
      return "FlexRule(" + std::to_string(static_cast<int>(rule)) + ", " + std::to_string(static_cast<int>(kind)) +
             ", " + a + ", " + b + ", " + c + ")";
    };
    std::string e;
    switch (rule) {
      case TRule::Copy: e = converted(fromName, kind); break;
      case TRule::CashName:
      case TRule::CashGSTIN:
      case TRule::CashState: {
        const char* own = rule == TRule::CashName ? "PartyName" : rule == TRule::CashGSTIN ? "GSTIN" : "StateName";
        const char* typed = rule == TRule::CashName ? "cParty" : rule == TRule::CashGSTIN ? "cGSTIN" : "cStateName";
        e = "CASE WHEN FlexCash(" + from + ") THEN " + converted(typed, kind) + " ELSE " + converted(own, kind) + " END";
        break;
      }
      case TRule::Sum:
        // A sum of amounts stored as numbers is the engine's own.
        e = kind == TKind::Number ? "(" + NumberSql(from) + " + " + NumberSql(source(r->second->other)) + ")"
                                  : made(from, source(r->second->other));
        break;
      case TRule::ExMas:
        // Most lines name no customized master: an id of no number above 0 gives none.
        e = "CASE WHEN " + from + " > 0 OR " + from + " >= '' THEN " + made(from) + " ELSE " + NoValueSql(kind) +
            " END";
        break;
      case TRule::GRate: e = made(source("CGSTRt"), source("SGSTRt"), source("IGSTRt")); break;
      case TRule::Balance: e = made(source("Quantity"), source("rQty"), source("wQty")); break;
      case TRule::HsnOrSac: e = made(source("HSNCode"), source("SACCode")); break;
      case TRule::Opening:
        e = made(std::string("(SELECT Opening FROM ") + kFirmYear + ".mst_ItemOp WHERE ItemID = " + from +
                 " AND FinYearID = " + std::to_string(finYearID) + ")");
        break;
      case TRule::RunningNo:
        inOrder = true;
        e = made(from);
        break;
      default: e = made(from);
    }
    if (select.empty() && progress) e = "coalesce(FlexTold(), " + e + ")";
    names += (names.empty() ? "" : ", ") + Quoted(name);
    select += (select.empty() ? "" : ",\n") + e;
  }
  // The running number is counted as the rows come in the query's order, so
  // the query's rows are taken whole, in that order, before any is numbered.
  const std::string insert =
      inOrder ? "WITH tarn_rows AS MATERIALIZED (" + query + ")\nINSERT INTO " + Quoted(view->name) + " (" + names +
                    ")\nSELECT " + select + "\nFROM tarn_rows"
              : "INSERT INTO " + Quoted(view->name) + " (" + names + ")\nSELECT " + select + "\nFROM (" + query +
                    ") AS tarn_rows";

  int stored = 0;
  // Only a caller that shows progress needs the count first.
  if (progress)
    state.rows = static_cast<int>(ValueToInteger(flex.Scalar("SELECT COUNT(*) FROM (" + query + ")", view->params)));

  // A year's documents are made in parts at once, each over a run of them
  // on a thread and connection of its own, and the parts' rows put into the
  // table as they stand, in the order of the runs: the rows, their values and
  // their order are those of the one statement.
  const std::optional<TFirstTable> first = inOrder ? std::nullopt : FirstTable(flex, query, view->params);
  long long low = 0, high = 0, documents = 0;
  if (first) {
    try {
      flex.ForEachRow("SELECT min(rowid), max(rowid), count(*) FROM " + first->table, {},
                      [&](const auto&, const std::vector<TValue>& v) {
                        low = ValueToInteger(v[0]);
                        high = ValueToInteger(v[1]);
                        documents = ValueToInteger(v[2]);
                      });
    } catch (const EDatabaseError&) {
      documents = 0;  // a table without row numbers is made in one go
    }
  }
  const int partCount = first ? std::min(parts > 0 ? parts : PartsFor(documents), kMostParts) : 1;
  if (first && documents > 0 && partCount > 1) {
    std::string partQuery = query;
    partQuery.replace(first->at, first->length,
                      "(SELECT * FROM " + first->table + " WHERE rowid >= :tarn_from AND rowid <= :tarn_last) " +
                          first->alias);
    const std::string partInsert = "INSERT INTO main." + Quoted(view->name) + " (" + names + ")\nSELECT " + select +
                                   "\nFROM (" + partQuery + ") AS tarn_rows";
    const std::string table = ValueToString(flex.Scalar(
        "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = :t", {{":t", view->name}}));
    const std::filesystem::path file = data.FileName();
    std::atomic<int> made{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ending;
    std::vector<std::unique_ptr<TPart>> runs;
    const __int128 span = (static_cast<__int128>(high) - low) / partCount + 1;
    for (int i = 0; i < partCount; ++i) {
      auto part = std::make_unique<TPart>();
      part->from = static_cast<long long>(low + span * i);
      part->last = i + 1 == partCount ? high : static_cast<long long>(low + span * (i + 1) - 1);
      part->state.masters = state.masters;
      part->state.cashIDs = state.cashIDs;
      part->state.made = progress ? &made : nullptr;
      part->state.stop = &stop;
      runs.push_back(std::move(part));
    }
    // Every part started ends before the refill leaves, whatever fails.
    struct TJoined {
      std::vector<std::unique_ptr<TPart>>& runs;
      std::atomic<bool>& stop;
      ~TJoined() {
        stop = true;
        for (auto& run : runs)
          if (run->thread.joinable()) run->thread.join();
      }
    } joined{runs, stop};
    for (auto& run : runs)
      run->thread = std::thread([&, part = run.get()] {
        MakePart(*part, table, file, partInsert, view->params);
        {
          const std::lock_guard lock(mutex);
          part->ended = true;
        }
        ending.notify_all();
      });
    TPartsAttached attachedParts(flex);
    flex.InTransaction([&] {
      // The table is emptied while the parts are made.
      flex.Execute("DELETE FROM " + Quoted(view->name));
      // Each part's rows are put in, as they stand, as soon as it and every
      // part before it is made, while the later parts are still being made;
      // the caller is told how many rows are made, from its own thread.
      int toldMade = 0;
      for (auto& run : runs) {
        {
          std::unique_lock lock(mutex);
          while (!ending.wait_for(lock, std::chrono::milliseconds(50), [&] { return run->ended; }))
            if (progress && made > toldMade) {
              lock.unlock();
              toldMade = made;
              progress(state.rows, toldMade);
              lock.lock();
            }
        }
        if (run->error) std::rethrow_exception(run->error);
        const std::string name = attachedParts.Attach(*run);
        stored += flex.Execute("INSERT INTO main." + Quoted(view->name) + " SELECT * FROM " + name + "." +
                               Quoted(view->name));
      }
      if (progress && made > toldMade) progress(state.rows, made);
    });
    return stored;
  }

  flex.InTransaction([&] {
    flex.Execute("DELETE FROM " + Quoted(view->name));
    try {
      stored = flex.Execute(insert, view->params);
    } catch (...) {
      // A function's own error, rather than the engine's word for it.
      if (state.error) std::rethrow_exception(state.error);
      throw;
    }
  });
  return stored;
}

}  // namespace tarn
