#include "books/RegisterBook.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "framework/GlobalVarUnit.h"
#include "platform/Paths.h"

namespace tarn {

namespace {

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t at = text.find(by, start);
    const std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (!part.empty()) out.push_back(part);
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

// The additions and deductions of a document, as columns: "s.Add1, s.Add2".
std::string Adjustments(const char* alias, int additions) {
  std::string out;
  for (int i = 1; i <= additions; ++i) out += std::string(alias) + ".Add" + std::to_string(i) + ", ";
  return out + alias + ".Less1, " + alias + ".Less2, " + alias + ".TotalAdjust, " + alias + ".Gross, ";
}

const char* const kPartyAddress = "p.Address1, p.Address2, p.Address3, p.Address4, p.PinCode, p.PAN, p.MobileNo, p.EmailID";
const char* const kLineTaxes = "sd.CGSTRt, sd.CGSTAmt, sd.SGSTRt, sd.SGSTAmt, sd.IGSTRt, sd.IGSTAmt, ";
const char* const kGSTRate = "sd.CGSTRt + sd.SGSTRt + sd.IGSTRt AS GSTRate";

// The masters every document register joins; a document whose master is
// missing is still listed.
std::string Masters(bool agent) {
  return std::string(" LEFT JOIN mst_Book b ON b.mainID = s.BookID LEFT JOIN mst_Party p ON p.mainID = s.PartyID"
                     " LEFT JOIN mst_Transport t ON t.mainID = s.TransportID") +
         (agent ? " LEFT JOIN mst_Agent a ON a.mainID = s.AgentID" : "") +
         " LEFT JOIN mst_State st ON st.mainID = p.StateID";
}

// The item-wise registers' masters, read once ahead of the lines (the query's
// lookups) rather than joined to each of them: a register's column named as
// one of these holds the master's key (Keyed) and shows its value for it.
const char* const kPartyMaster =
    "SELECT p.mainID, p.PartyName, p.GSTIN, p.CityName, p.Address1, p.Address2, p.Address3, p.Address4, p.PinCode, "
    "p.PAN, p.MobileNo, p.EmailID, st.StateName FROM mst_Party p LEFT JOIN mst_State st ON st.mainID = p.StateID";
const char* const kBookMaster = "SELECT mainID, Description AS BookName FROM mst_Book";
const char* const kTransportMaster = "SELECT mainID, TransportName FROM mst_Transport";
const char* const kAgentMaster = "SELECT mainID, AgentName FROM mst_Agent";

// "key AS A, key AS B" for the columns "A,B" a master gives by the key.
std::string Keyed(const char* key, const std::string& columns) {
  std::string out;
  for (const std::string& c : Split(columns, ',')) out += (out.empty() ? "" : ", ") + std::string(key) + " AS " + c;
  return out;
}

// "NULL AS A, NULL AS B" for the columns "A,B" a master found by a key column gives.
std::string Placeholders(const std::string& columns) {
  std::string out;
  for (const std::string& c : Split(columns, ',')) out += (out.empty() ? "" : ", ") + std::string("NULL AS ") + c;
  return out;
}

// The name of a document's invoice type: the first type of the letter with
// the document's code (codes repeat across flags), empty when there is none.
// The few types are gathered once ahead of the query (kInvTypes) and looked
// up by code; joined as a subquery they were searched again for every line.
const char* const kInvTypes =
    "WITH it AS MATERIALIZED (SELECT Code, Name FROM mst_InvType WHERE rowid IN (SELECT MIN(rowid) FROM mst_InvType "
    "WHERE Type = :InvTypeLetter GROUP BY Code)) ";
const char* const kInvTypeJoin = " LEFT JOIN it ON it.Code = s.InvTypeID";
const char* const kInvType = "IFNULL(it.Name, '') AS InvType";

// Dates are stored as ISO text (a time after the date sorts after it), so the
// day after the period bounds it from above and the column's index can serve.
std::string Period(const char* date) {
  return std::string(" AND ") + date + " >= :FromDate AND " + date + " < :AfterToDate";
}
const char* const kFirmYear = " WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID";

// Every column of the registers once: its caption and how its figures show.
// Amounts shown in two decimals are declared so; every other number shows as
// it is.
constexpr TFormat kPlain = kText;
constexpr TColumnDef kRegisterColumns[] = {
    {.field = "BillNo1", .caption = "Bill No."},
    {.field = "BillNo", .caption = "Bill No."},
    {.field = "BillDate", .caption = "Bill Date", .format = kDate},
    {.field = "PartyName", .caption = "Party Name"},
    {.field = "CityName", .caption = "City Name"},
    {.field = "AgentName", .caption = "Agent Name"},
    {.field = "GSTIN", .caption = "GSTIN"},
    {.field = "StateName", .caption = "State Name"},
    {.field = "ItemName", .caption = "Item Name"},
    {.field = "HSNCode", .caption = "HSN Code"},
    {.field = "SACCode", .caption = "SAC Code"},
    {.field = "Quantity", .caption = "Quantity", .format = kPlain},
    {.field = "Rate", .caption = "Rate", .format = kPlain},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
    // The additions and deductions are named by the firm (RegisterBook's headers).
    {.field = "Add1", .caption = "Addition 1", .format = kMoney},
    {.field = "Add2", .caption = "Addition 2", .format = kMoney},
    {.field = "Add3", .caption = "Addition 3", .format = kMoney},
    {.field = "Add4", .caption = "Addition 4", .format = kMoney},
    {.field = "Add5", .caption = "Addition 5", .format = kMoney},
    {.field = "Add6", .caption = "Addition 6", .format = kMoney},
    {.field = "Less1", .caption = "Deduction 1", .format = kMoney},
    {.field = "Less2", .caption = "Deduction 2", .format = kMoney},
    {.field = "TotalAdjust", .caption = "Total Adjust", .format = kMoney},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kPlain},
    {.field = "CGSTRt", .caption = "CGST %", .format = kPlain},
    {.field = "CGSTAmt", .caption = "CGST Amt.", .format = kMoney},
    {.field = "SGSTRt", .caption = "SGST %", .format = kPlain},
    {.field = "SGSTAmt", .caption = "SGST Amt.", .format = kMoney},
    {.field = "IGSTRt", .caption = "IGST %", .format = kPlain},
    {.field = "IGSTAmt", .caption = "IGST Amt.", .format = kMoney},
    {.field = "CessRt", .caption = "Cess %", .format = kPlain},
    {.field = "CessAmt", .caption = "Cess Amt.", .format = kPlain},
    {.field = "ACessRt", .caption = "A.Cess %", .format = kPlain},
    {.field = "ACessAmt", .caption = "A.Cess Amt.", .format = kPlain},
    {.field = "GSTRate", .caption = "GST %", .format = kPlain},
    {.field = "Net", .caption = "Net", .format = kMoney},
    {.field = "TransportName", .caption = "Transport Name"},
    {.field = "LRNo", .caption = "LR/RR No."},
    {.field = "LRDate", .caption = "LR/RR Date", .format = kDate},
    {.field = "VehicleNo", .caption = "Vehicle No."},
    {.field = "BookName", .caption = "Book Name"},
    {.field = "Address1", .caption = "Address 1"},
    {.field = "Address2", .caption = "Address 2"},
    {.field = "Address3", .caption = "Address 3"},
    {.field = "Address4", .caption = "Address 4"},
    {.field = "PinCode", .caption = "Pin Code"},
    {.field = "PAN", .caption = "PAN"},
    {.field = "MobileNo", .caption = "Mobile No."},
    {.field = "EmailID", .caption = "E-mail"},
    {.field = "Remark1", .caption = "Remark 1"},
    {.field = "Remark2", .caption = "Remark 2"},
    {.field = "Remark3", .caption = "Remark 3"},
    {.field = "DrCr", .caption = "Dr/Cr"},
    {.field = "IsRevCharge", .caption = "Reverse Charge ?"},
    {.field = "ShipBillNo", .caption = "Shipping Bill No."},
    {.field = "ShipBillDate", .caption = "Shipping Bill Date", .format = kDate},
    {.field = "InvType", .caption = "Invoice Type"},
    {.field = "InvTypeID", .caption = "Inv.Type"},
    {.field = "EntryMode", .caption = "Entry Mode"},
    {.field = "Type", .caption = "Type"},
    // The firm's extra line columns, shown under the titles it gives them.
    {.field = "IW_Col1", .caption = "Extra 1"},
    {.field = "IW_Col2", .caption = "Extra 2"},
    {.field = "IW_Col3", .caption = "Extra 3"},
    {.field = "SR_Col1", .caption = "Extra 1"},
    {.field = "SR_Col2", .caption = "Extra 2"},
    {.field = "SR_Col3", .caption = "Extra 3"},
    {.field = "SrNo1", .caption = "Sr.No."},
    {.field = "PayDate", .caption = "Date", .format = kDate},
    {.field = "ChqNo", .caption = "Chq.No."},
    {.field = "ChqDate", .caption = "Chq.Date", .format = kDate},
    {.field = "xPartyName", .caption = "Payment To"},
    {.field = "ContraAc", .caption = "Bank/Cash"},
};

// A view of the register's columns: "Field" or "Field=Caption" (a register's
// own word for it), shown ones and hidden ones, in order. Where the register
// shows its figures as they are (plainFigures) its amounts are not put in two
// decimals. The query shows its numbers as the view does.
TGridView DeclaredView(const char* name, const std::string& shown, const std::string& hidden, TQuery& query,
                       bool plainFigures = false) {
  TGridView view(name);
  auto add = [&](const std::string& spec, bool visible) {
    const size_t eq = spec.find('=');
    const std::string field = spec.substr(0, eq);
    auto declared = std::find_if(std::begin(kRegisterColumns), std::end(kRegisterColumns),
                                 [&](const TColumnDef& c) { return field == c.field; });
    if (declared == std::end(kRegisterColumns)) throw std::logic_error("No register column " + field);
    TGridColumn& c = view.Add(*declared);
    c.Visible = visible;
    if (eq != std::string::npos) c.Caption = spec.substr(eq + 1);
    if (plainFigures && c.Format.IsNumber()) c.Format = kPlain;
    if (c.Format.IsNumber()) query.SetDisplayFormat(field, PictureOf(c.Format));
  };
  for (const std::string& spec : Split(shown, ',')) add(spec, true);
  for (const std::string& spec : Split(hidden, ',')) add(spec, false);
  return view;
}

// A register's columns cannot all show on a laptop's screen: its number, date,
// party and Net come first, in view as the register opens, the others after
// them in their order (a layout the user saves still decides).
void KeyColumnsFirst(TGridView& view, std::initializer_list<const char*> keys) {
  std::vector<TGridColumn> columns;
  for (const char* key : keys)
    if (const TGridColumn* c = view.Column(key)) columns.push_back(*c);
  for (const TGridColumn& c : view.Columns)
    if (std::none_of(keys.begin(), keys.end(), [&](const char* key) { return c.Field == key; })) columns.push_back(c);
  view.Columns = std::move(columns);
}

const char* const kSixAdjustments = "Add1,Add2,Add3,Add4,Add5,Add6,Less1,Less2";
const char* const kTwoAdjustments = "Add1,Add2,Less1,Less2";
const char* const kAddressColumns = "Address1,Address2,Address3,Address4,PinCode,PAN,MobileNo,EmailID";
const char* const kLineTaxColumns = "CGSTRt,CGSTAmt,SGSTRt,SGSTAmt,IGSTRt,IGSTAmt";

}  // namespace

const std::vector<TRegisterKind>& RegisterKinds() {
  static const std::vector<TRegisterKind> kinds = {
      {"SALE", "Sales Register", 'S', "S"},
      {"SRET", "Sales Return Register", 'S', "R"},
      // "Purhase" as the files of the register have always been named.
      {"PURC", "Purhase Register", 'P', "P"},
      {"PRET", "Purhase Return Register", 'P', "R"},
      {"REC", "Receipt Register", 'R', "R"},
      {"PAY", "Payment Register", 'R', "P"},
      {"JOBW", "Jobwork Register", 'J', "I"},
      {"SERV", "Service Register", 'V', ""},
      {"DC_J", "Delivery Challan (Jobwork_BT)", 'D', "R"},
  };
  return kinds;
}

const TRegisterKind* RegisterKindOf(const std::string& code) {
  for (const TRegisterKind& k : RegisterKinds())
    if (code == k.Code) return &k;
  return nullptr;
}

namespace {
// The table of a family's bills (the documents of an item-wise register).
const char* BillTable(char family) {
  switch (family) {
    case 'S': return "trn_Sale";
    case 'P': return "trn_Purc";
    case 'J': return "trn_Job";
    case 'V': return "trn_Srv";
    default: return "trn_DC";
  }
}

const TRegisterKind& KnownKind(const std::string& code) {
  const TRegisterKind* k = RegisterKindOf(code);
  if (!k) throw std::invalid_argument("No register of the kind " + code);
  return *k;
}
}  // namespace

TRegisterBook::TRegisterBook(TConnection& data, TConnection& system, const std::string& kind, bool everyJobFlag)
    : Kind(KnownKind(kind)),
      Register(kind),
      Caption(Kind.Caption),
      BillWise(&data),
      ItemWise(&data),
      everyJobFlag_(everyJobFlag) {
  BillWise.SetSQL(BillWiseSQL());
  if (HasItemWise()) {
    ItemWise.SetSQL(ItemWiseSQL());
    // The bills' lookup is found by the line's mainID (its bill's), the items'
    // (the fifth) by its ItemID where the register shows it.
    std::vector<std::string> keys = {"mainID"};
    if (Kind.Family != 'D') keys.insert(keys.end(), {"", "", "", "ItemID"});
    ItemWise.SetLookups(ItemWiseMasters(), keys);
    // A year's lines are read in parts at once, each a run of its bills, and the bills themselves in the same runs.
    const std::string run = " AND s.rowid >= :tarn_from AND s.rowid <= :tarn_last";
    ItemWise.SetParts(ItemWiseSQL() + run, BillTable(Kind.Family), "s", 0, {ItemWiseMasters().front() + run});
  }
  DefineViews();
  ApplyFirmHeaders(system);
}

std::string TRegisterBook::BillWiseSQL() const {
  switch (Kind.Family) {
    case 'S':
    case 'P': {
      const bool sale = Kind.Family == 'S';
      return kInvTypes +
             std::string("SELECT s.DrCr, s.IsRevCharge, s.BillNo, s.BillNo1, s.BillDate, s.ShipBillNo, s.ShipBillDate, "
                         "s.Amount, ") +
             Adjustments("s", 6) +
             "s.CGST, s.SGST, s.IGST, s.Cess, s.Net, s.LRNo, s.LRDate, s.VehicleNo, b.Description AS BookName, "
             "p.PartyName, p.GSTIN, t.TransportName, s.InvTypeID, s.EntryMode, p.CityName, s.mainID, a.AgentName, "
             "st.StateName, " +
             kPartyAddress + ", s.Remark1, s.Remark2, s.Remark3, s.PartyID, " + kInvType + " FROM " +
             (sale ? "trn_Sale" : "trn_Purc") + " s" + Masters(true) + kInvTypeJoin + kFirmYear +
             " AND s.Flag = :Flag" + Period("s.BillDate");
    }
    case 'R':
      return "SELECT t.SrNo1, t.PayDate, t.Net, t.CGSTRt, t.CGSTAmt, t.SGSTRt, t.SGSTAmt, t.IGSTRt, t.IGSTAmt, "
             "t.ChqNo, t.ChqDate, c.PartyName AS ContraAc, p.PartyName, p.GSTIN, x.PartyName AS xPartyName, "
             "t.mainID, t.Category, a.AgentName FROM trn_PayRec t LEFT JOIN mst_Party c ON c.mainID = t.BankCashID "
             "LEFT JOIN mst_Party p ON p.mainID = t.PartyID LEFT JOIN mst_ExParty x ON x.mainID = t.ExPartyID "
             "LEFT JOIN mst_Agent a ON a.mainID = t.AgentID WHERE t.FirmID = :FirmID AND t.FinYearID = :FinYearID "
             "AND t.Tag = :Tag" +
             Period("t.PayDate");
    case 'J':
    case 'V':
      return kInvTypes + std::string("SELECT s.DrCr, s.BillNo, s.BillNo1, s.BillDate, s.Amount, ") +
             Adjustments("s", 2) +
             "s.CGST, s.SGST, s.IGST, s.Cess, s.Net, s.LRNo, s.LRDate, s.VehicleNo, b.Description AS BookName, "
             "p.PartyName, p.GSTIN, t.TransportName, s.InvTypeID, s.EntryMode, p.CityName, s.mainID, st.StateName, "
             "s.PartyID, " + kInvType + " FROM " + (Kind.Family == 'J' ? "trn_Job" : "trn_Srv") + " s" + Masters(false) +
             kInvTypeJoin + kFirmYear + (Kind.Family == 'J' && !everyJobFlag_ ? " AND s.Flag = :Flag" : "") + Period("s.BillDate");
    default:
      return std::string("SELECT s.BillNo, s.BillNo1, s.BillDate, s.Amount, ") + Adjustments("s", 6) +
             "s.CGST, s.SGST, s.IGST, s.Cess, s.Net, s.LRNo, s.LRDate, s.VehicleNo, b.Description AS BookName, "
             "p.PartyName, p.GSTIN, t.TransportName, s.InvTypeID, p.CityName, s.mainID, s.Type, st.StateName "
             "FROM trn_DC s" +
             Masters(false) + kFirmYear + " AND s.Tag <> :Tag" + Period("s.BillDate");
  }
}

namespace {

// A select list's expressions, split at the commas outside parentheses.
std::vector<std::string> Expressions(const std::string& list) {
  std::vector<std::string> out;
  std::string part;
  int depth = 0;
  auto flush = [&] {
    const size_t from = part.find_first_not_of(' '), to = part.find_last_not_of(' ');
    if (from != std::string::npos) out.push_back(part.substr(from, to - from + 1));
    part.clear();
  };
  for (char c : list) {
    if (c == ',' && depth == 0) {
      flush();
      continue;
    }
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    part += c;
  }
  flush();
  return out;
}

// The name an expression of a select list gives its column.
std::string ColumnName(const std::string& expression) {
  const size_t as = expression.rfind(" AS ");
  if (as != std::string::npos) return expression.substr(as + 4);
  const size_t dot = expression.rfind('.');
  return dot == std::string::npos ? expression : expression.substr(dot + 1);
}

// An item-wise register's columns in their order, each the line's own or its
// bill's. A bill's columns are read once a bill, by a lookup of the bills
// found by the line's mainID (its bill's), and the line query leaves them
// empty: its lines would otherwise read and keep them again line after line. A bill's
// master (its party, book, transport, agent) is found through the bill's row:
// the lookup's column holds the master's key.
struct TItemWiseColumns {
  std::string line;  // the line query's select list
  std::string bill;  // the bill lookup's columns after its key
  void Line(const std::string& list) {
    for (const std::string& e : Expressions(list)) line += (line.empty() ? "" : ", ") + e;
  }
  void Bill(const std::string& list) {
    for (const std::string& e : Expressions(list)) {
      bill += ", " + e;
      Line(Placeholders(ColumnName(e)));
    }
  }
};

}  // namespace

std::string TRegisterBook::ItemWiseSQL() const { return ItemWiseQueries().front(); }

std::vector<std::string> TRegisterBook::ItemWiseMasters() const {
  std::vector<std::string> queries = ItemWiseQueries();
  queries.erase(queries.begin());
  return queries;
}

std::vector<std::string> TRegisterBook::ItemWiseQueries() const {
  // The bill's lines follow it, a bill with none showing once with its line's
  // columns empty; the masters' columns carry their keys (the lookups), so
  // that nothing is joined to a line but its bill's key.
  TItemWiseColumns c;
  const char* bills = nullptr;
  const char* lines = nullptr;
  std::string where = kFirmYear;
  bool invType = true;
  auto carriage = [&] {
    c.Bill("s.LRNo, s.LRDate, s.VehicleNo, " + Keyed("s.BookID", "BookName") + ", " +
           Keyed("s.PartyID", "PartyName,GSTIN") + ", " + Keyed("s.TransportID", "TransportName"));
  };
  const std::string city = Keyed("s.PartyID", "CityName"), state = Keyed("s.PartyID", "StateName");
  switch (Kind.Family) {
    case 'S':
    case 'P': {
      const bool sale = Kind.Family == 'S';
      bills = BillTable(Kind.Family);
      lines = sale ? "trn_SaleDetail" : "trn_PurcDetail";
      where += " AND s.Flag = :Flag";
      c.Bill("s.DrCr, s.IsRevCharge, s.BillNo, s.BillNo1, s.BillDate, s.ShipBillNo, s.ShipBillDate");
      c.Line(std::string("sd.Amount, ") + Adjustments("sd", 6) + kLineTaxes +
             "sd.CessRt, sd.CessAmt, sd.ACessRt, sd.ACessAmt, sd.Net");
      carriage();
      c.Line(Placeholders("ItemName,HSNCode,SACCode"));
      c.Bill("s.InvTypeID, s.EntryMode");
      c.Line("sd.Quantity");
      c.Bill(city);
      c.Line(std::string("s.mainID, ") + kGSTRate + ", sd.Rate");
      c.Bill(Keyed("s.AgentID", "AgentName"));
      // Purchase lines carry no extra columns of their own.
      c.Line(sale ? "sd.IW_Col1, sd.IW_Col2, sd.IW_Col3" : "'' AS IW_Col1, '' AS IW_Col2, '' AS IW_Col3");
      c.Bill(state + ", " + Keyed("s.PartyID", kAddressColumns) + ", s.PartyID");
      c.Line("sd.ItemID, " + Placeholders("Stk_Fac"));
      break;
    }
    case 'J':
    case 'V': {
      const bool job = Kind.Family == 'J';
      bills = BillTable(Kind.Family);
      lines = job ? "trn_JobDtl" : "trn_SrvDtl";
      if (job && !everyJobFlag_) where += " AND s.Flag = :Flag";
      c.Bill("s.DrCr, s.BillNo, s.BillNo1, s.BillDate");
      c.Line(std::string("sd.Amount, ") + Adjustments("sd", 2) + kLineTaxes + "sd.Net");
      carriage();
      c.Line(Placeholders("ItemName,HSNCode"));
      c.Bill("s.InvTypeID, s.EntryMode");
      c.Line("s.mainID");
      c.Bill(city);
      c.Line(kGSTRate);
      c.Bill(state);
      c.Line(job ? "sd.Quantity" : "sd.SR_Col1, sd.SR_Col2, sd.SR_Col3, sd.Quantity");
      c.Bill("s.PartyID");
      c.Line("sd.ItemID");
      break;
    }
    case 'D':
      // Every challan's lines, returned ones too: the bill-wise list leaves those out.
      bills = BillTable(Kind.Family);
      lines = "trn_DCDtl";
      invType = false;
      c.Bill("s.BillNo, s.BillNo1, s.BillDate");
      c.Line(std::string("sd.Amount, ") + Adjustments("sd", 6) + kLineTaxes + "sd.Net");
      carriage();
      c.Line(Keyed("sd.ItemID", "ItemName,HSNCode"));
      c.Bill("s.InvTypeID");
      c.Line("s.mainID");
      c.Bill(city);
      c.Line(std::string("sd.Quantity, ") + kGSTRate);
      c.Bill(state);
      break;
    default: return {std::string()};
  }
  if (invType) c.Bill(kInvType);
  where += Period("s.BillDate");
  const std::string billLookup = std::string(invType ? kInvTypes : "") + "SELECT s.mainID" + c.bill + " FROM " + bills +
                                 " s" + (invType ? kInvTypeJoin : "") + where;
  // Only the item columns the register shows: an older file's items may lack the others.
  const bool trade = Kind.Family == 'S' || Kind.Family == 'P';
  std::vector<std::string> queries = {
      "SELECT " + c.line + " FROM " + bills + " s LEFT JOIN " + lines + " sd ON sd.ParentID = s.mainID" + where,
      billLookup, kPartyMaster, kBookMaster, kTransportMaster,
      trade ? "SELECT mainID, ItemName, HSNCode, SACCode, Stk_Fac FROM mst_Item" : "SELECT mainID, ItemName, HSNCode FROM mst_Item"};
  if (trade) queries.push_back(kAgentMaster);
  return queries;
}

void TRegisterBook::DefineViews() {
  switch (Kind.Family) {
    case 'S':
    case 'P':
      BillView = DeclaredView("cxGridListDBTableView1",
                              std::string("BillNo1,BillDate,PartyName,CityName,AgentName,GSTIN,Amount,") +
                                  kSixAdjustments +
                                  ",Gross,CGST,SGST,IGST,Cess,TotalAdjust,Net,TransportName,LRNo,LRDate,VehicleNo,"
                                  "BookName,BillNo,StateName," +
                                  kAddressColumns + ",Remark1,Remark2,Remark3",
                              "DrCr,IsRevCharge,ShipBillNo,ShipBillDate,InvType", BillWise);
      BillView.Sum("Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGST;SGST;IGST;Net");
      ItemView = DeclaredView("cxGridListDBTableView2",
                              std::string("BillNo1,BillDate,PartyName,CityName,GSTIN,AgentName,ItemName,HSNCode,"
                                          "SACCode,Quantity,Rate,Amount,") +
                                  kSixAdjustments + ",TotalAdjust,Gross," + kLineTaxColumns +
                                  ",CessRt,CessAmt,ACessRt,ACessAmt,Net,ShipBillNo,ShipBillDate,IsRevCharge,DrCr,"
                                  "TransportName,LRNo,LRDate,VehicleNo,BookName,BillNo,GSTRate,IW_Col1,IW_Col2,"
                                  "IW_Col3,StateName," +
                                  kAddressColumns,
                              "InvType", ItemWise);
      ItemView.Sum("Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGSTAmt;SGSTAmt;IGSTAmt;Net;"
                   "Quantity");
      for (TGridView* v : {&BillView, &ItemView}) {
        KeyColumnsFirst(*v, {"BillNo1", "BillDate", "PartyName", "Net"});
        v->GroupOn("InvType");
        v->GroupFooters = true;
      }
      break;
    case 'R':
      BillView = DeclaredView("cxGridListDBTableView3",
                              "SrNo1,PayDate,PartyName=Opp.Account,GSTIN,Net=Amount,ChqNo,ChqDate,xPartyName," +
                                  std::string(kLineTaxColumns) + ",AgentName",
                              "ContraAc", BillWise);
      BillView.Sum("Net;CGSTAmt;SGSTAmt;IGSTAmt");
      BillView.GroupOn("ContraAc");
      BillView.GroupFooters = true;
      break;
    case 'J':
    case 'V': {
      // Job work and service show their figures as they are.
      const bool job = Kind.Family == 'J';
      const std::string head = std::string("DrCr,BillNo1,BillDate,Amount,") + kTwoAdjustments + ",TotalAdjust,Gross,";
      const std::string tail = "Net,LRNo,LRDate,VehicleNo,BookName,PartyName,CityName,GSTIN,TransportName";
      BillView = DeclaredView(job ? "view_JobWork" : "view_Service",
                              head + "CGST,SGST,IGST,Cess," + tail + ",InvTypeID,EntryMode,InvType,BillNo,StateName",
                              "", BillWise, true);
      BillView.Sum("Amount;Add1;Add2;Less1;Less2;TotalAdjust;Gross;CGST;SGST;IGST;Cess;Net");
      ItemView = DeclaredView(job ? "view_JobWorkItemWise" : "view_ServiceItemWise",
                              head + kLineTaxColumns + "," + tail +
                                  ",ItemName,HSNCode,InvTypeID,EntryMode,InvType,BillNo,GSTRate,StateName," +
                                  (job ? "Quantity" : "SR_Col1,SR_Col2,SR_Col3"),
                              "", ItemWise, true);
      ItemView.Sum(std::string("Amount;Add1;Add2;Less1;Less2;TotalAdjust;Gross;CGSTAmt;SGSTAmt;IGSTAmt;Net") +
                   (job ? ";Quantity" : ""));
      for (TGridView* v : {&BillView, &ItemView}) KeyColumnsFirst(*v, {"BillNo1", "BillDate", "PartyName", "Net"});
      break;
    }
    default: {
      // The challans show their figures as they are, under the challan's words.
      const std::string head = "BillNo=Sr.No.,BillNo1=Challan No.,BillDate=Challan Date,PartyName,CityName,GSTIN,";
      const std::string carriage = "LRNo,LRDate,VehicleNo,BookName,TransportName";
      BillView = DeclaredView("view_DC1",
                              head + "InvTypeID,Type,Amount," + kSixAdjustments +
                                  ",TotalAdjust,Gross,CGST,SGST,IGST,Cess,Net," + carriage + ",StateName",
                              "", BillWise, true);
      BillView.Sum("Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGST;SGST;IGST;Cess;Net");
      ItemView = DeclaredView("view_DC1ItemWise",
                              head + "ItemName,HSNCode,Quantity,GSTRate,Amount," + kSixAdjustments +
                                  ",TotalAdjust,Gross," + kLineTaxColumns + ",Net," + carriage + ",InvTypeID,StateName",
                              "", ItemWise, true);
      ItemView.Sum("Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGSTAmt;SGSTAmt;IGSTAmt;Net");
      BillView.GroupFooters = ItemView.GroupFooters = true;
      for (TGridView* v : {&BillView, &ItemView})
        KeyColumnsFirst(*v, {"BillNo", "BillNo1", "BillDate", "PartyName", "Net"});
      break;
    }
  }
}

void TRegisterBook::ApplyFirmHeaders(TConnection& system) {
  // One row of a settings table of the firm; empty texts when it has none.
  auto settings = [&](const std::string& table, const std::vector<std::string>& columns) {
    std::map<std::string, std::string> out;
    std::string list;
    for (const std::string& c : columns) {
      list += (list.empty() ? "" : ", ") + c;
      out[c];
    }
    bool first = true;
    system.ForEachRow("SELECT " + list + " FROM " + table + " WHERE FirmID = :FirmID",
                      {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
                      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                        if (!first) return;
                        first = false;
                        for (size_t i = 0; i < columns.size(); ++i) out[columns[i]] = ValueToString(v[i]);
                      });
    return out;
  };
  // A named addition or deduction shows under its name in both views; one without a name is hidden.
  auto header = [&](const std::string& field, const std::string& name) {
    for (TGridView* v : {&BillView, &ItemView})
      if (TGridColumn* c = v->Column(field)) {
        if (name.empty()) c->Visible = false;
        else c->Caption = name;
      }
  };
  // An extra line column shows under its title only when the firm asks for it ("Yes" exactly).
  auto extra = [&](const std::string& field, const std::string& required, const std::string& title) {
    if (TGridColumn* c = ItemView.Column(field)) {
      c->Visible = required == "Yes";
      if (c->Visible) c->Caption = title;
    }
  };
  std::vector<std::string> adjustments = Split(Kind.Family == 'J' || Kind.Family == 'V' ? kTwoAdjustments
                                                                                         : kSixAdjustments, ',');
  if (Kind.Family == 'S' || Kind.Family == 'P' || Kind.Family == 'D') {
    auto names = settings(Kind.Family == 'D' ? "mst_Firm5" : "mst_Firm", adjustments);
    for (const std::string& a : adjustments) header(a, names[a]);
  } else if (Kind.Family == 'J' || Kind.Family == 'V') {
    const std::string prefix = Kind.Family == 'J' ? "J_" : "S_";
    std::vector<std::string> columns;
    for (const std::string& a : adjustments) columns.push_back(prefix + a);
    auto names = settings(Kind.Family == 'J' ? "mst_Firm1" : "mst_Firm2", columns);
    for (const std::string& a : adjustments) header(a, names[prefix + a]);
  }
  if (Kind.Family == 'S' || Kind.Family == 'P' || Kind.Family == 'V') {
    const std::string p = Kind.Family == 'V' ? "SR_" : "IW_";
    std::vector<std::string> columns;
    for (int i = 1; i <= 3; ++i) {
      columns.push_back(p + "IsReq" + std::to_string(i));
      columns.push_back(p + "Title" + std::to_string(i));
    }
    auto f4 = settings("mst_Firm4", columns);
    for (int i = 1; i <= 3; ++i) {
      const std::string n = std::to_string(i);
      extra((Kind.Family == 'V' ? "SR_Col" : "IW_Col") + n, f4[p + "IsReq" + n], f4[p + "Title" + n]);
    }
  }
}

std::filesystem::path TRegisterBook::LayoutFile() const { return ProgramPath(AppFolder, "Report/" + Caption + ".grid"); }

std::filesystem::path TRegisterBook::ItemLayoutFile() const {
  return ProgramPath(AppFolder, "Report/" + Caption + "_ItemWise.grid");
}

void TRegisterBook::RestoreLayouts() {
  BillView.RestoreFromIniFile(LayoutFile());
  if (HasItemWise()) ItemView.RestoreFromIniFile(ItemLayoutFile());
}

void TRegisterBook::StoreLayouts() const {
  BillView.StoreToIniFile(LayoutFile());
  if (HasItemWise()) ItemView.StoreToIniFile(ItemLayoutFile());
}

void TRegisterBook::Load(bool itemWise, const QDate& from, const QDate& to) {
  TQuery& q = itemWise && HasItemWise() ? ItemWise : BillWise;
  q.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  q.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  q.SetParam("FromDate", TValue{from.toString("yyyy-MM-dd").toStdString()});
  q.SetParam("AfterToDate", TValue{to.addDays(1).toString("yyyy-MM-dd").toStdString()});
  q.SetParam("InvTypeLetter", TValue{std::string(Kind.Family == 'P' ? "P" : "S")});
  q.SetParam(Kind.Family == 'R' || Kind.Family == 'D' ? "Tag" : "Flag", TValue{std::string(Kind.Selector)});
  if (q.Active()) q.Requery();
  else q.Open();
  q.First();
}

}  // namespace tarn

namespace tarn {

TRegisterDocumentForm DocumentFormOf(const std::string& kind, int fromYear, const std::string& category) {
  if (kind == "SALE" || kind == "SRET") return {"TFormSale", kind == "SALE" ? "S" : "R", false};
  if (kind == "PURC" || kind == "PRET") return {"TFormPurchase", kind == "PURC" ? "P" : "R", false};
  if (kind == "JOBW") return {"TFormJobwork", "I", false};
  if (kind == "SERV") return {"TFormService", "", false};
  if (kind == "PAY" || kind == "REC") {
    if (fromYear < 2019) return {"TFormPayRec", kind == "PAY" ? "P" : "R", true};
    if (category == "GEN") return {"TFormPayRecGen", "", true};
    return {"TFormPayRecGST", "", true};
  }
  return {};
}

}  // namespace tarn
