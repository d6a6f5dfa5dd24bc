/*
 * Fills a flexible-report file with a field catalogue of its source tables and a set of default
 * reports, and tells whether a file already carries the current build. The fill numbers the tables
 * whose names start with v_ in name order, turns their columns into catalogue entries and writes
 * these to _Detail. Default reports are then matched to a source table by name and stored as one
 * flx_Main row plus one flx_Detail row per field. The table's number ties the parts together: it
 * is ParentID in _Detail and LinkID in flx_Main. The build number is written last, and the check
 * reads it back.
 */
#include "data/FlexibleReportFile.h"

#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "platform/DataSet.h"

namespace tarn {
namespace {

// ---- The catalogue ---------------------------------------------------------

// A source column's display name, in words; at most 20 characters (the width
// of DisplayLabel), and unique within every source table.
const std::map<std::string, std::string>& Labels() {
  // Built once, on the first call. Keys are matched by exact case (bQty, dPartyName). Some labels
  // serve two columns, such as "Amount" for Amount and Amt, so those two must not meet in one
  // source table. CatalogueField checks only that a name is present here; the length and
  // uniqueness rules have to be kept by hand when a label is added.
  static const std::map<std::string, std::string> labels = {
      {"Account", "Account"},          {"Add1", "Addition 1"},          {"Add2", "Addition 2"},
      {"Add3", "Addition 3"},          {"Add4", "Addition 4"},          {"Add5", "Addition 5"},
      {"Add6", "Addition 6"},          {"Address1", "Address Line 1"},  {"Address2", "Address Line 2"},
      {"Address3", "Address Line 3"},  {"Address4", "Address Line 4"},  {"AgentName", "Agent"},
      {"Amount", "Amount"},            {"Amt", "Amount"},               {"Bank", "Bank/Cash Account"},
      {"BillDate", "Bill Date"},       {"BillMonth", "Bill Month"},     {"BillNo1", "Bill No."},
      {"BookName", "Book"},            {"Brand", "Brand"},              {"CDate", "Challan Date"},
      {"CGST", "CGST"},                {"CMonth", "Challan Month"},     {"CNo", "Challan No."},
      {"Category", "Category"},        {"Cess", "Cess"},                {"ChqBank", "Cheque Bank"},
      {"ChqDate", "Cheque Date"},      {"ChqNo", "Cheque No."},         {"CityName", "City"},
      {"Credit", "Credit"},            {"CreditTo", "Credit Account"},  {"Debit", "Debit"},
      {"Description", "Description"},  {"DrCr", "Dr/Cr"},               {"EmailID", "E-mail"},
      {"ExCol1", "Extra Column 1"},    {"ExCol2", "Extra Column 2"},    {"ExCol3", "Extra Column 3"},
      {"ExDate1", "Custom Date 1"},    {"ExDate2", "Custom Date 2"},    {"ExMas1", "Custom Master 1"},
      {"ExMas2", "Custom Master 2"},   {"ExMas3", "Custom Master 3"},   {"ExMas4", "Custom Master 4"},
      {"ExOth1", "Custom Text 1"},     {"ExOth2", "Custom Text 2"},     {"ExOth3", "Custom Text 3"},
      {"ExOth4", "Custom Text 4"},     {"GRate", "GST Rate"},           {"GSTIN", "GSTIN"},
      {"GSTRate", "GST Rate"},         {"Gross", "Gross Amount"},       {"GroupName", "Account Group"},
      {"HSNCode", "HSN Code"},         {"IGST", "IGST"},                {"InvTypeID", "Tax Category"},
      {"IsGTA", "GTA Service"},        {"IsStock", "Stock Kept"},       {"ItemCode", "Item Code"},
      {"ItemGroup", "Item Group"},     {"ItemName", "Item"},            {"ItemRate", "Sale Rate"},
      {"ItemType", "Item Type"},       {"ItemUnit", "Unit"},            {"JDate", "Voucher Date"},
      {"JNo", "Voucher No."},          {"LRDate", "LR Date"},           {"LRNo", "LR No."},
      {"Less1", "Deduction 1"},        {"Less2", "Deduction 2"},        {"MRP", "MRP"},
      {"MobileNo", "Mobile No."},      {"Net", "Net Amount"},           {"Opening", "Opening Stock"},
      {"OppAcc", "Account"},           {"PAN", "PAN"},                  {"PartyName", "Party"},
      {"PhoneNo", "Phone No."},        {"PinCode", "PIN Code"},         {"PortCode", "Port Code"},
      {"Qty", "Quantity"},             {"ROff", "Round Off"},           {"Rate", "Rate"},
      {"SACCode", "SAC Code"},         {"SBillDate", "Shipping Bill Date"}, {"SBillNo", "Shipping Bill No."},
      {"SGST", "SGST"},                {"ShippingName", "Shipping Agent"}, {"SrNo", "Sr. No."},
      {"StateName", "State"},          {"TrName", "Transporter"},       {"VAdd", "VAT Addition"},
      {"VLess", "VAT Deduction"},      {"VehicleNo", "Vehicle No."},    {"VouDate", "Voucher Date"},
      {"VouMonth", "Voucher Month"},   {"VouNo", "Voucher No."},        {"VouType", "Voucher Type"},
      {"bQty", "Balance Quantity"},    {"dPartyName", "Debit Account"}, {"oBillDate", "Original Bill Date"},
      {"oBillNo", "Original Bill No."}, {"rQty", "Received Quantity"},  {"wQty", "Wasted Quantity"},
  };
  return labels;
}

// Text columns that hold names and lines of address take a wide cell.
const std::set<std::string> kWideTexts = {"Account",  "Address1",  "Address2",  "Address3",     "Address4",
                                          "AgentName", "Bank",     "ChqBank",   "CreditTo",     "Description",
                                          "EmailID",  "GroupName", "ItemGroup", "ItemName",     "OppAcc",
                                          "PartyName", "TrName",   "dPartyName", "ShippingName"};
// Quantities show three decimals, like the documents' quantities.
const std::set<std::string> kQuantities = {"Qty", "rQty", "wQty", "bQty", "Opening"};

// One source column as both _Detail and flx_Detail store it. The type is a field type name kept as
// text, such as "ftFloat"; the format stays empty for text and whole numbers.
struct TCatalogueField {
  std::string name, type, label, format;
  int width = 0;
};

// Derives the entry from the column's name and its declared SQL type. For example, Qty declared
// REAL becomes ftFloat, width 12, format 0.000, while Gross declared REAL gets 0.00.
TCatalogueField CatalogueField(const std::string& name, const std::string& declared) {
  const auto label = Labels().find(name);
  // A new source column without a label stops the fill here, before any row of its table is
  // written.
  if (label == Labels().end()) throw std::logic_error("The source column " + name + " has no display name");
  TCatalogueField f{name, "", label->second, "", 0};
  // The prefix test also accepts a type with a length, such as TEXT(50). DATETEXT does not begin
  // with TEXT, so it falls through to the date branch below.
  if (declared.rfind("TEXT", 0) == 0 || declared == "MEMOTEXT") {
    f.type = "ftString";
    // PartyName gets 30, StateName 20 and a column such as GSTIN 16.
    f.width = kWideTexts.count(name) ? 30 : name == "StateName" ? 20 : 16;
  } else if (declared == "REAL") {
    f.type = "ftFloat";
    f.width = 12;
    f.format = kQuantities.count(name) ? "0.000" : "0.00";
  } else if (declared == "DATETEXT") {
    f.type = "ftDateTime";
    f.width = 10;
    f.format = "dd/mm/yyyy";
  } else if (declared == "INTEGER") {
    f.type = "ftInteger";
    f.width = 6;
  } else {
    // Declared types are compared as written, so another spelling, even a lower-case one, ends
    // here instead of getting a guessed field type.
    throw std::logic_error("The source column " + name + " has a type without a field type name: " + declared);
  }
  return f;
}

// Reads the columns from the table itself, so the catalogue follows the schema. SQLite gives no
// rows for a table that does not exist, and the result is then empty.
std::vector<TCatalogueField> CatalogueOf(TConnection& conn, const std::string& table) {
  std::vector<TCatalogueField> fields;
  conn.ForEachRow("SELECT name, type FROM pragma_table_info(:t) ORDER BY cid", {{":t", table}},
                  [&](const auto&, const std::vector<TValue>& v) {
                    fields.push_back(CatalogueField(ValueToString(v[0]), ValueToString(v[1])));
                  });
  return fields;
}

// ---- The default reports ----------------------------------------------------

// A default report: its group levels (each with a total line), its columns, and
// which of the columns are totalled. Every field of its source table gets a
// field row; the ones named here are placed in the lists.
struct TDefaultReport {
  // Stored as ReportGroupID; several reports may share one number.
  int group;
  std::string name;
  // The source table's name, which must match exactly a table found by FlexibleReportSourceTables.
  std::string view;
  // Order counts in both lists: a name's position becomes its SeqGroup or SeqColumn.
  std::vector<std::string> groups;
  std::vector<std::string> columns;
  // Takes effect only for names that also stand in columns; a total on an unplaced field is stored
  // as "No".
  std::set<std::string> totals;
  // These need not be placed: the item list filters by ItemGroup, which is a group level and not a
  // column. Names in totals and filters act by matching the catalogue and are not checked as
  // groups and columns are.
  std::set<std::string> filters;
};

// Per report group one default at least; where the group's data has a header
// table and a line table, one report per bill and one per item line.
std::vector<TDefaultReport> DefaultReports() {
  // Shared by the reports built below, so each source table using one of these lists must have all
  // its columns, or StoreDefault throws.
  const std::vector<std::string> billColumns = {"BillNo1", "BillDate", "PartyName", "GSTIN",
                                                "Gross",   "CGST",     "SGST",      "IGST", "Net"};
  const std::set<std::string> billTotals = {"Gross", "CGST", "SGST", "IGST", "Net"};
  const std::vector<std::string> itemColumns = {"BillNo1", "BillDate", "PartyName", "Qty", "Rate", "Gross", "Net"};
  const std::set<std::string> itemTotals = {"Qty", "Gross", "Net"};
  const std::set<std::string> partyFilter = {"PartyName"};
  std::vector<TDefaultReport> reports = {
      {1, "Party List", "v_Mas_Party", {"GroupName"}, {"PartyName", "CityName", "StateName", "GSTIN", "MobileNo"},
       {}, {"GroupName", "StateName"}},
      {1, "Item List", "v_Mas_Item", {"ItemGroup"}, {"ItemName", "HSNCode", "ItemUnit", "GSTRate", "ItemRate", "Opening"},
       {"Opening"}, {"ItemGroup"}},
  };
  // The bill registers: month by month, and item by item.
  const std::vector<std::tuple<int, std::string, std::string, std::string>> billed = {
      {2, "Sales", "v_Sale1", "v_Sale2"},        {3, "Service", "v_Service1", "v_Service2"},
      {4, "Jobwork", "v_Job1", "v_Job2"},        {6, "Purchase", "v_Purchase1", "v_Purchase2"},
      {7, "Other Inward Supply", "v_OIS1", ""},
  };
  // Each row yields a bill-wise report grouped by month and, where it names a line table, an
  // item-wise one grouped by item.
  for (const auto& [group, word, bills, lines] : billed) {
    reports.push_back({group, word + " Register (Bill-wise)", bills, {"BillMonth"}, billColumns, billTotals, partyFilter});
    if (!lines.empty())
      reports.push_back(
          {group, word + " Register (Item-wise)", lines, {"ItemName"}, itemColumns, itemTotals, partyFilter});
  }
  // The inward supplies' lines name the expense account, not an item.
  reports.push_back({7, "Other Inward Supply Register (Account-wise)", "v_OIS2", {"dPartyName"},
                     {"BillNo1", "BillDate", "PartyName", "GRate", "Gross", "Net"}, {"Gross", "Net"}, partyFilter});
  reports.push_back({5, "Other Outward Supply Register", "v_OOS", {"BillMonth"},
                     {"BillNo1", "BillDate", "PartyName", "Description", "Gross", "CGST", "SGST", "IGST", "Net"},
                     billTotals, partyFilter});
  for (const auto& [group, word, view] : std::vector<std::tuple<int, std::string, std::string>>{
           {8, "Payment", "v_Pay"}, {9, "Receipt", "v_Rec"}})
    reports.push_back({group, word + " Register", view, {"VouMonth"}, {"VouNo", "VouDate", "OppAcc", "Bank", "ChqNo", "Amt"},
                       {"Amt"}, {"OppAcc", "Bank"}});
  // The two general challan reports spell out their columns because they ask for CNo and CDate,
  // where the shared lists ask for BillNo1 and BillDate.
  reports.push_back({10, "Delivery Challan Register (Challan-wise)", "v_DC_Gen1", {"CMonth"},
                     {"CNo", "CDate", "PartyName", "Amount", "Net"}, {"Amount", "Net"}, partyFilter});
  reports.push_back({10, "Delivery Challan Register (Item-wise)", "v_DC_Gen2", {"ItemName"},
                     {"CNo", "CDate", "PartyName", "Qty", "Rate", "Amount"}, {"Qty", "Amount"}, partyFilter});
  for (const auto& [group, word, bills, lines] : std::vector<std::tuple<int, std::string, std::string, std::string>>{
           {11, "Branch Transfer", "v_DC_BT1", "v_DC_BT2"},
           {12, "Challan Issue", "v_DC_Iss1", "v_DC_Iss2"},
           {13, "Challan Receive", "v_DC_Rec1", "v_DC_Rec2"}}) {
    reports.push_back({group, word + " Register (Challan-wise)", bills, {"BillMonth"},
                       {"BillNo1", "BillDate", "PartyName", "Gross", "Net"}, {"Gross", "Net"}, partyFilter});
    reports.push_back({group, word + " Register (Item-wise)", lines, {"ItemName"},
                       {"BillNo1", "BillDate", "PartyName", "Qty", "bQty", "Amount"}, {"Qty", "bQty", "Amount"},
                       partyFilter});
  }
  reports.push_back({14, "Journal Register", "v_Journal", {"VouType"}, {"JNo", "JDate", "Account", "Debit", "Credit"},
                     {"Debit", "Credit"}, {"Account"}});
  return reports;
}

// Gives the place counted from 1, so that 0 can mean absent: PartyName in billColumns gives 3, Qty
// gives 0. A name listed twice gives its first place.
int PlaceIn(const std::vector<std::string>& list, const std::string& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i) + 1;
  return 0;
}

// The report tables hold these switches as the words Yes and No; InGroup and InColumn are the
// exception and hold 1 or 0.
TValue Flag(bool on) { return std::string(on ? "Yes" : "No"); }

// Writes one report: its flx_Main row, then a flx_Detail row for every field of the catalogue,
// placed or not. The linkID is the number under which the source table's rows stand in _Detail.
void StoreDefault(TConnection& conn, const TDefaultReport& report, int linkID,
                  const std::vector<TCatalogueField>& catalogue) {
  std::set<std::string> known;
  for (const auto& f : catalogue) known.insert(f.name);
  // Checked before the first insert, so a misspelled group or column leaves no half-written
  // report.
  for (const auto* list : {&report.groups, &report.columns})
    for (const std::string& name : *list)
      if (!known.count(name)) throw std::logic_error(report.view + " has no field " + name);
  // The report's name is bound twice, as ReportName and as the first header line. The other
  // settings are the same for every default report.
  conn.Execute(
      "INSERT INTO flx_Main (ReportGroupID, ReportName, ViewName, Header1, Header2, Header3, Footer1, Footer2, "
      "Footer3, LineSpacing, MiddleLine, PageEject, EjectEveryPage, SrNoAdd, GroupwiseSrNo, GroupwiseEject, "
      "GroupwisePage, LeftMargin, TopMargin, BottomMargin, ColumnSeperator, ColumnSpace, AscDescReq, AscDesc, "
      "AscDescOn, ZeroValueDisplay, IsDetSum, IsLock, LinkID) VALUES (:Group, :Name, :View, :Name, '', '', '', '', "
      "'', 0, 'No', 'Yes', 1, 'Yes', 'No', 'No', 'No', 0, 0, 0, '', 1, 'No', 'A', '', 'Yes', 'Yes', 'Yes', :Link)",
      {{":Group", static_cast<long long>(report.group)},
       {":Name", report.name},
       {":View", report.view},
       {":Link", static_cast<long long>(linkID)}});
  // Must be read before the loop, since each insert into flx_Detail changes the last row id.
  const long long parent = conn.LastInsertRowId();
  int filterOrder = 0;
  // In the bill-wise sales register, PartyName gets SeqGroup 0, SeqColumn 3, IsTotal No, IsFilter
  // Yes and FixIndex 1. BillMonth gets SeqGroup 1 and SeqColumn 0, as it heads the groups without
  // being a column.
  for (const TCatalogueField& f : catalogue) {
    const int seqGroup = PlaceIn(report.groups, f.name);
    const int seqColumn = PlaceIn(report.columns, f.name);
    const bool filter = report.filters.count(f.name) > 0;
    // The label serves as both DisplayLabel and Caption1. FixIndex numbers the filters 1, 2 and so
    // on in catalogue order, not in the order the report names them; other fields get 0 and use up
    // no number.
    conn.Execute(
        "INSERT INTO flx_Detail (ParentID, InGroup, InColumn, SeqGroup, SeqColumn, FldName, FldType, Width, "
        "DisplayLabel, DisplayFormat, Caption1, Caption2, SgCaption1, GCaption1, IsTotal, IsFilter, IsGroupTotal, "
        "IsTotalRound, SuppressDuplicate, FormulaColumn1, FormulaOperator1, FormulaColumn2, FormulaOperator2, "
        "FormulaColumn3, FormulaOperator3, FormulaColumn4, IsTotalFormula, IsColumnFormula, IsGroupVisible, "
        "DisplayDataOn, IsFix, FixIndex) VALUES (:Parent, :InGroup, :InColumn, :SeqGroup, :SeqColumn, :Name, :Type, "
        ":Width, :Label, :Format, :Label, '', '', '', :Total, :Filter, :GroupTotal, 'No', 'No', '', '', '', '', '', "
        "'', '', 'No', 'No', 'No', 'None', 'No', :FixIndex)",
        {{":Parent", parent},
         {":InGroup", static_cast<long long>(seqGroup > 0)},
         {":InColumn", static_cast<long long>(seqColumn > 0)},
         {":SeqGroup", static_cast<long long>(seqGroup)},
         {":SeqColumn", static_cast<long long>(seqColumn)},
         {":Name", f.name},
         {":Type", f.type},
         {":Width", static_cast<long long>(f.width)},
         {":Label", f.label},
         {":Format", f.format},
         {":Total", Flag(seqColumn > 0 && report.totals.count(f.name))},
         {":Filter", Flag(filter)},
         {":GroupTotal", Flag(seqGroup > 0)},
         {":FixIndex", static_cast<long long>(filter ? ++filterOrder : 0)}});
  }
}

}  // namespace

// Despite the prefix these are real tables; SQL views are left out by the type test.
std::vector<std::string> FlexibleReportSourceTables(TConnection& conn) {
  std::vector<std::string> tables;
  // In a LIKE pattern the underscore would match any character, so the prefix is compared with
  // substr. The sort fixes the order from which the table numbers are taken.
  conn.ForEachRow("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 2) = 'v_' ORDER BY name",
                  {}, [&](const auto&, const std::vector<TValue>& v) { tables.push_back(ValueToString(v[0])); });
  return tables;
}

// The v_ tables, _Detail, flx_Main and flx_Detail must exist beforehand. It only inserts, so rows
// already there stay.
void FillFlexibleReportFile(TConnection& conn) {
  const std::vector<std::string> tables = FlexibleReportSourceTables(conn);
  std::map<std::string, std::pair<int, std::vector<TCatalogueField>>> catalogues;
  for (size_t i = 0; i < tables.size(); ++i) {
    // Numbers run from 1 in name order, so a new table shifts the numbers of those sorted after
    // it. They hold within one file and are not lasting ids.
    const int key = static_cast<int>(i) + 1;
    std::vector<TCatalogueField> fields = CatalogueOf(conn, tables[i]);
    for (const TCatalogueField& f : fields)
      conn.Execute(
          "INSERT INTO _Detail (ParentID, FldName, FldType, Width, DisplayLabel, DisplayFormat, Caption1, Caption2) "
          "VALUES (:Parent, :Name, :Type, :Width, :Label, :Format, :Label, '')",
          {{":Parent", static_cast<long long>(key)},
           {":Name", f.name},
           {":Type", f.type},
           {":Width", static_cast<long long>(f.width)},
           {":Label", f.label},
           {":Format", f.format}});
    // Kept for the default reports, which need both the number and the fields. The move empties
    // the local list, so it has to follow the inserts.
    catalogues[tables[i]] = {key, std::move(fields)};
  }
  // Runs after all catalogues are gathered, since reports refer to source tables in an order of
  // their own.
  for (const TDefaultReport& report : DefaultReports()) {
    const auto c = catalogues.find(report.view);
    if (c == catalogues.end()) throw std::logic_error("No source table " + report.view);
    StoreDefault(conn, report, c->second.first, c->second.second);
  }
  conn.ExecSQL("PRAGMA user_version = " + std::to_string(kFlexibleReportFileBuild));
}

// True only for the exact build number, so a file with a higher one is not current either. After a
// change to labels, widths or default reports, files filled earlier still pass until the constant
// changes too.
bool IsCurrentFlexibleReportFile(TConnection& conn) {
  // A new SQLite file has user_version 0. The number alone is not enough: both report tables must
  // be there as well.
  return ValueToInteger(conn.Scalar("PRAGMA user_version")) == kFlexibleReportFileBuild &&
         conn.TableExists("flx_Main") && conn.TableExists("flx_Detail");
}

}  // namespace tarn
