#include "flexreports/SourceViews.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "framework/GlobalVarUnit.h"
#include "platform/DataSet.h"
#include "platform/PreparedStatement.h"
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

// How one target column is set, its source columns found once per refill.
struct TColumnPlan {
  TRule rule = TRule::Copy;
  TKind kind = TKind::Text;
  int a = -1, b = -1, c = -1;  // source columns the rule reads
};

// The same into the value kept from the last row: a text of a text column
// and a number of a number column are copied into its place, with no new value.
void AssignConverted(TValue& into, const TValue& from, TKind kind) {
  const bool sameKind = (kind == TKind::Text && std::holds_alternative<std::string>(from)) ||
                        (kind == TKind::Number && std::holds_alternative<double>(from)) ||
                        (kind == TKind::Integer && std::holds_alternative<long long>(from)) || kind == TKind::Date;
  if (sameKind)
    into = from;
  else
    into = Converted(from, kind);
}

bool IsRealDate(const TValue& v) {
  const std::string t = ValueToString(v);
  // Day zero of the old files (30/12/1899) and earlier stand for no date.
  return t.size() >= 10 && t.substr(0, 10) > "1899-12-30";
}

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
                   const TFillProgress& progress) {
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

  // The customized masters, read once.
  std::map<long long, std::string> masters;
  if (view->flexMasters)
    data.ForEachRow("SELECT mainID, Description FROM trn_FlexMas", {}, [&](const auto&, const std::vector<TValue>& v) {
      masters.emplace(ValueToInteger(v[0]), ValueToString(v[1]));
    });
  // Only a caller that shows progress needs the count first.
  const int rows =
      progress ? static_cast<int>(ValueToInteger(data.Scalar("SELECT COUNT(*) FROM (" + view->sql + ")", view->params)))
               : 0;

  // The plan of every target column, its source columns found once; the
  // query gives only the source columns some target column is made of.
  const std::vector<std::string> sourceNames = data.ResultColumns(view->sql);
  std::vector<TColumnPlan> plan;
  {
    const TSourceColumns at(sourceNames);
    for (const auto& [name, kind] : columns) {
      const auto r = rules.find(name);
      TColumnPlan p{r == rules.end() ? TRule::Copy : r->second->rule, kind};
      const std::string from = r == rules.end() ? name : r->second->source ? r->second->source : "";
      switch (p.rule) {
        case TRule::CashName: p = {p.rule, kind, at[from], at["PartyName"], at["cParty"]}; break;
        case TRule::CashGSTIN: p = {p.rule, kind, at[from], at["GSTIN"], at["cGSTIN"]}; break;
        case TRule::CashState: p = {p.rule, kind, at[from], at["StateName"], at["cStateName"]}; break;
        case TRule::GRate: p = {p.rule, kind, at["CGSTRt"], at["SGSTRt"], at["IGSTRt"]}; break;
        case TRule::Balance: p = {p.rule, kind, at["Quantity"], at["rQty"], at["wQty"]}; break;
        case TRule::HsnOrSac: p = {p.rule, kind, at["HSNCode"], at["SACCode"]}; break;
        case TRule::Sum: p = {p.rule, kind, at[from], at[r->second->other]}; break;
        default: p.a = at[from];
      }
      plan.push_back(p);
    }
  }
  std::vector<int> used;  // source columns read, in the view's order
  for (const TColumnPlan& p : plan)
    for (int c : {p.a, p.b, p.c})
      if (c >= 0) used.push_back(c);
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  std::string select;
  for (int c : used) {
    select += select.empty() ? "\"" : ", \"";
    for (char ch : sourceNames[static_cast<size_t>(c)]) select += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    select += "\"";
  }
  // A column of two of one name is its first, as the plan found it.
  for (TColumnPlan& p : plan)
    for (int* c : {&p.a, &p.b, &p.c})
      if (*c >= 0) *c = static_cast<int>(std::lower_bound(used.begin(), used.end(), *c) - used.begin());
  const std::string sql = "SELECT " + (select.empty() ? std::string("1") : select) + " FROM (" + view->sql + ")";

  std::vector<std::string> names;
  for (const auto& [name, kind] : columns) names.push_back(name);
  int stored = 0;
  flex.InTransaction([&] {
    flex.Execute("DELETE FROM \"" + view->name + "\"");
    TBatchInsert insert(flex, view->name, names);
    long long lastVoucher = 0, running = 0;
    std::unordered_map<long long, bool> cashAccounts;
    std::vector<TValue> values(columns.size()), row(used.size());
    data.ForEachRowView(sql, view->params, [&](const TRowView& source) {
      for (size_t c = 0; c < row.size(); ++c) source.Read(static_cast<int>(c), row[c]);
      auto value = [&row](int at) { return at < 0 ? TValue{} : row[static_cast<size_t>(at)]; };
      auto number = [&row](int at) { return at < 0 ? 0.0 : ValueToDouble(row[static_cast<size_t>(at)]); };
      if (progress) progress(rows, stored + 1);
      for (size_t c = 0; c < plan.size(); ++c) {
        const TColumnPlan& p = plan[c];
        if (p.rule == TRule::Copy) {  // most columns: one copy of the value
          if (p.a < 0)
            values[c] = Converted(TValue{}, p.kind);
          else
            AssignConverted(values[c], row[static_cast<size_t>(p.a)], p.kind);
          continue;
        }
        TValue v;
        switch (p.rule) {
          case TRule::Copy: break;
          case TRule::Month: v = MonthKey(ValueToString(value(p.a))); break;
          case TRule::CashName:
          case TRule::CashGSTIN:
          case TRule::CashState: {
            const long long account = ValueToInteger(value(p.a));
            auto known = cashAccounts.find(account);
            if (known == cashAccounts.end())
              known = cashAccounts.emplace(account, IsCashAccount(static_cast<int>(account))).first;
            v = value(known->second ? p.c : p.b);
            break;
          }
          case TRule::ExMas: {
            const long long id = ValueToInteger(value(p.a));
            const auto m = id > 0 ? masters.find(id) : masters.end();
            if (m != masters.end()) v = m->second;
            break;
          }
          case TRule::GRate: v = RoundHalfUp(number(p.a) + number(p.b) + number(p.c), -4); break;
          case TRule::LRDate:
            if (IsRealDate(value(p.a))) v = value(p.a);
            break;
          case TRule::Sum: v = number(p.a) + number(p.b); break;
          case TRule::Balance: v = RoundHalfUp(number(p.a) - number(p.b) - number(p.c), -4); break;
          case TRule::HsnOrSac: {
            const TValue hsn = value(p.a);
            v = ValueToString(hsn).empty() ? value(p.b) : hsn;
            break;
          }
          case TRule::YesNo: v = std::string(ValueToString(value(p.a)) == "Yes" ? "Yes" : "No"); break;
          case TRule::Category: {
            const std::string code = ValueToString(value(p.a));
            v = std::string(code == "S" ? "Services" : code == "C" ? "Capital Goods" : "");
            break;
          }
          case TRule::Opening:
            v = data.Scalar("SELECT Opening FROM mst_ItemOp WHERE ItemID=:ItemID AND FinYearID=:FinYearID",
                            {{":ItemID", value(p.a)}, {":FinYearID", static_cast<long long>(finYearID)}});
            // No opening of the year stays empty, not 0.
            values[c] = std::holds_alternative<std::monostate>(v) ? v : Converted(v, p.kind);
            continue;
          case TRule::RunningNo: {
            const long long id = ValueToInteger(value(p.a));
            if (id != lastVoucher) {
              ++running;
              lastVoucher = id;
            }
            v = running;
            break;
          }
        }
        values[c] = Converted(std::move(v), p.kind);
      }
      insert.Add(values);
      ++stored;
    });
    insert.Flush();
  });
  return stored;
}

}  // namespace tarn
