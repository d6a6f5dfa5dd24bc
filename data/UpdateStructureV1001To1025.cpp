/*
 * Carries a billing system file from version 1.001 to 1.026, one small step per version key.
 * SystemStepsV1001To1025 hands out the table of steps; the chain picks the entry whose key matches
 * the stored version, runs its body and moves the version on. The bodies build their SQL from
 * column groups, which ColumnStatements turns into ALTER statements for Jet, and read or rewrite
 * rows through the context's connection. Steps lean on one another: a later one uses columns,
 * flags, group numbers and party names that an earlier one put there, so neither their order nor
 * those texts can change alone. A file already past a key never runs that body again, so an edit
 * here reaches only files still below it.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "platform/Errors.h"

namespace tarn {
namespace {

// Columns of a statement list, grouped as the tables list them: names of one type.
struct TColumnGroup {
  // Column names in the order they are to be added. A group may hold just one name, which lets
  // columns of different types alternate in a table.
  std::vector<std::string> names;
  // The type as it is written into the SQL, such as Text(50) or INTEGER; it holds for each name of
  // the group.
  std::string type;
};
using TColumns = std::vector<TColumnGroup>;
using TStatements = std::vector<std::string>;

// The statements that add the columns in the order written here.
TStatements ColumnStatements(const std::string& table, const TColumns& columns) {
  // The table {{{"cParty"}, "Text(50)"}, {{"cCity"}, "Text(30)"}} for trn_Sale gives two
  // statements, ALTER TABLE trn_Sale ADD COLUMN cParty Text(50) and then the same for cCity
  // Text(30). Names and types go into the text unquoted, so they must be plain identifiers and
  // type words from this code, not data from a file.
  TStatements statements;
  for (const auto& group : columns)
    for (const auto& name : group.names)
      statements.push_back("ALTER TABLE " + table + " ADD COLUMN " + name + " " + group.type);
  // Without any columns the list is empty, and NewTableOfGroups then makes a table with its key
  // alone.
  return statements;
}

// The table must exist already and must not yet have these columns; nothing here checks for
// either. A step therefore depends on running once per file, which the version key sees to.
void AddColumnGroups(TSchemaContext& c, const std::string& table, const TColumns& columns) {
  Jet(c, ColumnStatements(table, columns));
}

// A new table: its autonumber key, then its further columns, made at once.
void NewTableOfGroups(TSchemaContext& c, const std::string& table, const TColumns& columns) {
  // The column statements name the table, so they can only follow the CREATE that is put in front
  // of them below. A CREATE followed by such a run of ADD COLUMN is the shape that JoinColumnAdds
  // folds into a single CREATE TABLE.
  TStatements statements = ColumnStatements(table, columns);
  // The key column is called mainID in each table made this way. ReadReturns and the UPDATE
  // statements of the later steps address rows by that name.
  statements.insert(statements.begin(), "CREATE TABLE " + table + " (mainID COUNTER PRIMARY KEY)");
  Jet(c, statements);
}



std::string AsText(const TValue& v) { return ValueToString(v); }

// Joins keys for an IN (...) clause: 3, 7 and 12 become "3,7,12". No ids give an empty text, which
// would leave the parentheses bare, so callers test for an empty list first.
std::string IdList(const std::vector<long long>& ids) {
  std::string list;
  for (long long id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
  return list;
}

// ---- 1.001 to 1.008 ------------------------------------------------------------

// The firm the old single-firm data belongs to: the only firm, else the first
// that is not firm 2; 0 without one.
long long FirmOfOldData(TSchemaContext& c) {
  // A file whose only firm is 2 yields 2, firms 2 and 5 yield 5, and firms 1, 2 and 3 yield 1 when
  // they are read in that order. The query has no ORDER BY, so "first" means the first row the
  // database returns.
  std::vector<long long> firms;
  c.conn.ForEachRow("SELECT FirmID FROM mst_Firm", {},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                      firms.push_back(ValueToInteger(row[0]));
                    });
  // This test has to come before the loop: a lone firm 2 would otherwise be passed over and the
  // result would be 0.
  if (firms.size() == 1) return firms.front();
  for (long long firm : firms)
    if (firm != 2) return firm;
  return 0;
}

// Adds party details to the bills and gives the master tables a firm. The firm is looked up once,
// before any table changes, so that all seven tables get the same number.
void Step1001(TSchemaContext& c) {
  const long long firm = FirmOfOldData(c);
  AddColumnGroups(c, "trn_Sale", {{{"cParty"}, "Text(50)"}, {{"cCity"}, "Text(30)"}, {{"cStateID"}, "Text(2)"}});
  for (const char* table :
       {"mst_Party", "mst_Book", "mst_eComm", "mst_ExParty", "mst_Item", "mst_ItemGroup", "mst_Transport"}) {
    Jet(c, std::string("ALTER TABLE ") + table + " ADD COLUMN FirmID INTEGER");
    // Runs without a WHERE, so each row present takes the firm. The column was created one line
    // earlier and holds nothing that could be overwritten. In a file without a firm the rows get
    // 0.
    c.conn.Execute(std::string("UPDATE ") + table + " SET FirmID = :firm", {{":firm", firm}});
  }
  AddColumnGroups(c, "trn_Purc", {{{"cParty"}, "Text(50)"}, {{"cCity"}, "Text(30)"}, {{"cStateID"}, "Text(2)"}});
  Jet(c, "ALTER TABLE mst_Item ADD COLUMN SACCode Text(8)");
}

// Marks each bill with its kind and reshapes some columns. The Flag written here steers later
// steps: Step1009 picks sale bills by 'S' and ReadReturns picks return bills by 'R'. The
// transporter column is rebuilt at the end, where its constraint and index go before the column
// they rest on.
void Step1005(TSchemaContext& c) {
  // The ALTERs that create Flag must stand before the UPDATEs that fill it. All bills already in
  // the file count as ordinary sales or purchases, since the UPDATEs have no condition.
  Jet(c, TStatements{"ALTER TABLE trn_Sale ADD COLUMN Flag Text(1)", "ALTER TABLE trn_Purc ADD COLUMN Flag Text(1)",
          "UPDATE trn_Sale SET Flag = 'S'", "UPDATE trn_Purc SET Flag = 'P'",
          "ALTER TABLE mst_Book ALTER COLUMN BookCode Text(5)", "ALTER TABLE mst_Book ADD COLUMN BookCodeS Text(5)"});
  for (const char* table : {"trn_Sale", "trn_Purc"})
    AddColumnGroups(c, table, {{{"oBillNo"}, "Text(13)"}, {{"oBillDate"}, "DateTime"}});
  // The transporter of a purchase moves to the last column, without its index
  // and relation, through a column that holds the values meanwhile.
  Jet(c, TStatements{"ALTER TABLE trn_Purc DROP CONSTRAINT mst_Transporttrn_Purc",
          "ALTER TABLE trn_Purc ADD COLUMN Transport INTEGER", "UPDATE trn_Purc SET Transport = TransportID",
          "DROP INDEX TransportID ON trn_Purc", "ALTER TABLE trn_Purc DROP COLUMN TransportID",
          "ALTER TABLE trn_Purc ADD COLUMN TransportID INTEGER", "UPDATE trn_Purc SET TransportID = Transport",
          "ALTER TABLE trn_Purc DROP COLUMN Transport"});
}

// Creates opening-balance, work and registration tables, adds the user-defined fields of items and
// sale lines, and then clears IGST from bills whose type does not carry it. The columns added to
// trn_Sale and trn_SaleDetail here are part of what Step1010 copies for a return, so they must
// keep these names.
void Step1006(TSchemaContext& c) {
  NewTableOfGroups(c, "mst_FlexMas", {{{"Description"}, "Text(50)"}});
  NewTableOfGroups(c, "trn_FlexMas", {{{"ParentID"}, "INTEGER"}, {{"Description"}, "Text(30)"}});
  NewTableOfGroups(c, "mst_PartyOp",
           {{{"FinYearID", "PartyID"}, "INTEGER"}, {{"Opening"}, "Number"}, {{"DrCr"}, "Text(2)"}});
  NewTableOfGroups(c, "mst_ItemOp", {{{"FinYearID", "ItemID"}, "INTEGER"}, {{"Opening"}, "Number"}});
  NewTableOfGroups(c, "tmp_Main",
           {{{"SrNo"}, "INTEGER"}, {{"GroupName", "Period"}, "Text(80)"}, {{"Total1", "Total2", "Total3", "Total4"}, "Number"}});
  NewTableOfGroups(c, "tmp_Detail",
           {{{"SrNo"}, "INTEGER"},
            {{"DocNo"}, "Text(13)"},
            {{"DocDate"}, "DateTime"},
            {{"Type"}, "Text(4)"},
            {{"Description"}, "Text(80)"},
            {{"Opening", "Purchase", "Sale", "Closing"}, "Number"}});
  NewTableOfGroups(c, "mst_RegType", {{{"Code"}, "Text(2)"}, {{"Name"}, "Text(25)"}});

  AddColumnGroups(c, "mst_Item",
             {{{"ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"}, "INTEGER"},
              {{"ExDateYN1", "ExDateYN2"}, "Text(3)"},
              {{"ExDateHd1", "ExDateHd2"}, "Text(25)"},
              {{"ExOthYN1", "ExOthYN2", "ExOthYN3", "ExOthYN4"}, "Text(3)"},
              {{"ExOthHd1", "ExOthHd2", "ExOthHd3", "ExOthHd4"}, "Text(25)"},
              {{"SeqM1", "SeqM2", "SeqM3", "SeqM4", "SeqD1", "SeqD2", "SeqO1", "SeqO2", "SeqO3", "SeqO4"}, "INTEGER"},
              {{"IsSelect"}, "INTEGER"},
              {{"ExMasYN1", "ExMasYN2", "ExMasYN3", "ExMasYN4"}, "Text(3)"}});
  // ExMasID1 to 4, ExDate1 and 2 and ExOth1 to 4 come to the purchase lines in Step1007 under the
  // same names. LineFields relies on both line tables having them.
  AddColumnGroups(c, "trn_SaleDetail",
             {{{"ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"}, "INTEGER"},
              {{"ExDate1", "ExDate2"}, "DateTime"},
              {{"ExOth1", "ExOth2", "ExOth3", "ExOth4"}, "Text(25)"}});
  AddColumnGroups(c, "mst_ItemGroup", {{{"IsSelect"}, "INTEGER"}});
  AddColumnGroups(c, "trn_Sale",
             {{{"VehicleNo"}, "Text(20)"},
              {{"DAdd1", "DAdd2", "DAdd3", "DAdd4"}, "Text(50)"},
              {{"ROff"}, "Number"},
              {{"IsDAdd"}, "Text(3)"}});
  AddColumnGroups(c, "mst_Firm", {{{"IsRound"}, "Text(3)"}});
  AddColumnGroups(c, "mst_Party", {{{"RegTypeID"}, "Text(2)"}});
  AddColumnGroups(c, "mst_ExParty", {{{"RegTypeID"}, "Text(2)"}});
  // A new column is NULL in the rows that exist, and a comparison such as IsSelect = 0 does not
  // match NULL. These updates give the old rows a real 0.
  Jet(c, TStatements{"UPDATE mst_ItemGroup SET IsSelect = 0", "UPDATE mst_Item SET IsSelect = 0"});

  // Only bills of the types that carry IGST keep it, on the bill and on its lines.
  const std::set<std::string> withIgst = {"IGST", "EXP", "ZERO"};
  // The ids are gathered during the read and the rows are changed after it, so the table is not
  // written while a query on it is still running.
  std::vector<long long> others;
  c.conn.ForEachRow("SELECT mainID, InvTypeID FROM trn_Sale ORDER BY mainID", {},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                      // The comparison is exact, including case. An InvTypeID of 'GST' puts the
                      // bill on the list, while 'IGST', 'EXP' and 'ZERO' leave it alone.
                      if (!withIgst.count(AsText(row[1]))) others.push_back(ValueToInteger(row[0]));
                    });
  // Only the IGST column of the header is cleared. Net and the other totals keep their stored
  // values and are not worked out again.
  for (long long id : others) c.conn.Execute("UPDATE trn_Sale SET IGST = 0 WHERE mainID = :id", {{":id", id}});
  // With no such bill the list would be empty and the statements would end in IN (). For bills 4
  // and 9 they end in ParentID IN (4,9), so one statement per column covers the lines of all these
  // bills.
  if (!others.empty()) {
    const std::string list = IdList(others);
    Jet(c, TStatements{"UPDATE trn_SaleDetail SET IGSTRt = 0 WHERE ParentID IN (" + list + ")",
            "UPDATE trn_SaleDetail SET IGSTAmt = 0 WHERE ParentID IN (" + list + ")"});
  }
  // The codes are referred to by value later: Step1013 compares a party's RegTypeID with 'RR' to
  // class its payments.
  Jet(c, TStatements{"INSERT INTO mst_RegType (Code, Name) VALUES ('RR', 'Register-Regular')",
          "INSERT INTO mst_RegType (Code, Name) VALUES ('RC', 'Register-Composition')",
          "INSERT INTO mst_RegType (Code, Name) VALUES ('UE', 'Unregister-Enduser')"});
}

// Brings the purchase side up to the sale side of Step1006: the user-defined line fields, the
// vehicle number and the rounding amount. Without them the copy of returns in Step1010 would stop
// at the first field the purchase row lacks.
void Step1007(TSchemaContext& c) {
  AddColumnGroups(c, "mst_Party", {{{"IsExempt"}, "Text(3)"}});
  AddColumnGroups(c, "mst_Book", {{{"PreSptr", "SufSptr"}, "Text(1)"}});
  AddColumnGroups(c, "mst_Item", {{{"ItemTypeID"}, "Text(8)"}, {{"HSN_SAC_ID"}, "INTEGER"}});
  AddColumnGroups(c, "trn_PurcDetail",
             {{{"ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"}, "INTEGER"},
              {{"ExDate1", "ExDate2"}, "DateTime"},
              {{"ExOth1", "ExOth2", "ExOth3", "ExOth4"}, "Text(25)"}});
  AddColumnGroups(c, "trn_Purc", {{{"VehicleNo"}, "Text(20)"}, {{"ROff"}, "Number"}});
  // Added to sale lines and not to purchase lines, which is why LineFields leaves it out: the one
  // list has to fit both tables.
  AddColumnGroups(c, "trn_SaleDetail", {{{"xRate"}, "Number"}});
  Jet(c, "UPDATE mst_Book SET PreSptr = '/', SufSptr = '/'");
}

// Adds the percentages behind the additions and deductions of a line, and the captions of a firm's
// bill copies.
void Step1008(TSchemaContext& c) {
  // One list serves both line tables, so the names cannot drift apart. LineFields carries all
  // eight of them from either side to the other.
  const TColumns percentages = {
      {{"AddPer1", "AddPer2", "AddPer3", "AddPer4", "AddPer5", "AddPer6", "LessPer1", "LessPer2"}, "Number"}};
  AddColumnGroups(c, "trn_SaleDetail", percentages);
  AddColumnGroups(c, "trn_PurcDetail", percentages);
  AddColumnGroups(c, "mst_Firm", {{{"Copy1", "Copy2", "Copy3", "Copy4"}, "Text(30)"}});
  // Fills all firms, since the columns are new. The four captions stand in the order of the
  // columns, Copy1 for the first.
  Jet(c, "UPDATE mst_Firm SET Copy1 = 'ORIGINAL', Copy2 = 'DUPLICATE', Copy3 = 'TRIPLICATE', Copy4 = 'QUADRUPLICATE'");
}

// ---- 1.009 to 1.013 ------------------------------------------------------------

const TColumns kUserFieldsOfBill = {{{"ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"}, "INTEGER"},
                                    {{"ExDate1", "ExDate2"}, "DateTime"},
                                    {{"ExOth1", "ExOth2", "ExOth3", "ExOth4"}, "Text(25)"}};

// Gives firms the settings for user-defined bill fields and both bill tables the fields
// themselves, then puts sale bills into their firm's book where there is no choice between books.
// HeaderFields counts on kUserFieldsOfBill being in trn_Sale and trn_Purc by the time Step1010
// runs.
void Step1009(TSchemaContext& c) {
  AddColumnGroups(c, "mst_Firm",
             {{{"ExMasYN1", "ExMasYN2", "ExMasYN3", "ExMasYN4"}, "Text(3)"},
              {{"ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"}, "INTEGER"},
              {{"ExDateYN1", "ExDateYN2"}, "Text(3)"},
              {{"ExDateHd1", "ExDateHd2"}, "Text(25)"},
              {{"ExOthYN1", "ExOthYN2", "ExOthYN3", "ExOthYN4"}, "Text(3)"},
              {{"ExOthHd1", "ExOthHd2", "ExOthHd3", "ExOthHd4"}, "Text(25)"},
              {{"SeqM1", "SeqM2", "SeqM3", "SeqM4", "SeqD1", "SeqD2", "SeqO1", "SeqO2", "SeqO3", "SeqO4"}, "INTEGER"}});
  AddColumnGroups(c, "trn_Sale", kUserFieldsOfBill);
  AddColumnGroups(c, "trn_Purc", kUserFieldsOfBill);

  // A firm with exactly one sale book gets all its sale bills in that book.
  std::vector<long long> firms;
  c.conn.ForEachRow("SELECT FirmID FROM mst_Firm", {},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                      firms.push_back(ValueToInteger(row[0]));
                    });
  // Works firm by firm. The firm list is complete before the first update, and for each firm the
  // books and then the bills are read to the end before a bill is written.
  for (long long firm : firms) {
    std::vector<long long> books;
    c.conn.ForEachRow("SELECT mainID FROM mst_Book WHERE HeadCode = 'SALE' AND FirmID = :firm", {{":firm", firm}},
                      [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                        books.push_back(ValueToInteger(row[0]));
                      });
    // With two or more sale books nothing tells which one a bill belongs to, and with none there
    // is no target, so in both cases the firm's bills keep the BookID they have.
    if (books.size() != 1) continue;
    const long long book = books.front();
    std::vector<long long> bills;
    // Flag = 'S' leaves out the returns still lying in trn_Sale at this version. They are purchase
    // returns, and a sale book would be wrong for them once Step1010 has moved them to trn_Purc.
    c.conn.ForEachRow("SELECT mainID, BookID FROM trn_Sale WHERE Flag = 'S' AND FirmID = :firm", {{":firm", firm}},
                      [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                        // Bills already in the book are not written again. With book 3 and bills
                        // holding 3, 0 and 5, the last two are collected and set to 3.
                        if (ValueToInteger(row[1]) != book) bills.push_back(ValueToInteger(row[0]));
                      });
    for (long long bill : bills)
      c.conn.Execute("UPDATE trn_Sale SET BookID = :book WHERE mainID = :id", {{":book", book}, {":id", bill}});
  }
}

// How a field of a return bill reaches its new row.
enum class TCarry {
  Count,         // as read, an empty value as 0
  OptionalId,    // only a value above 0, else empty
  AsRead,        // as read
  Amount,        // as read, an empty value as 0
  Date,          // as read
  OptionalDate,  // only a date above the zero date, else empty
};
// One column of the copy with the rule for its value. The name serves three times in
// InsertCarried: as the key into the row read, as the column of the INSERT and as the parameter
// after a colon.
struct TCarriedField {
  std::string name;
  TCarry carry;
};
using TCarriedFields = std::vector<TCarriedField>;

// Gives each name of a list the same carry rule, so that HeaderFields and LineFields can be
// written as one block per rule.
TCarriedFields Fields(const std::vector<std::string>& names, TCarry carry) {
  TCarriedFields fields;
  for (const auto& n : names) fields.push_back({n, carry});
  return fields;
}
// Appends b to a. The left side is taken by value, so a chain of additions grows a list of its own
// and none of the operands changes.
TCarriedFields operator+(TCarriedFields a, const TCarriedFields& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The header fields of a return bill, the same on both sides. The delivery
// address, which both tables have from this step on, goes with the bill.
const TCarriedFields& HeaderFields() {
  // Built on the first call and shared after that. The list is used in both directions, from
  // trn_Sale to trn_Purc and back, so each name must be a column of both tables, spelled as the
  // database reports it. The key mainID is absent on purpose: the moved bill gets a new one from
  // the target table.
  static const TCarriedFields fields =
      Fields({"FinYearID", "FirmID", "BookID", "BillNo", "PartyID"}, TCarry::Count) +
      Fields({"eCommID", "TransportID", "ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"}, TCarry::OptionalId) +
      Fields({"DrCr", "InvTypeID", "IsRevCharge", "BillNo1", "ShipBillNo", "IseComm", "LRNo", "Remark1", "Remark2",
              "Remark3", "cParty", "cCity", "cStateID", "Flag", "oBillNo", "VehicleNo", "ExOth1", "ExOth2", "ExOth3",
              "ExOth4", "IsDAdd", "DAdd1", "DAdd2", "DAdd3", "DAdd4"},
             TCarry::AsRead) +
      Fields({"Amount", "Add1", "Add2", "Add3", "Add4", "Add5", "Add6", "Less1", "Less2", "TotalAdjust", "Gross",
              "CGST", "SGST", "IGST", "Cess", "Net", "ROff"},
             TCarry::Amount) +
      Fields({"BillDate"}, TCarry::Date) +
      Fields({"ShipBillDate", "LRDate", "oBillDate", "ExDate1", "ExDate2"}, TCarry::OptionalDate);
  return fields;
}

// The line fields; xRate exists on the sale side only and moves nowhere.
const TCarriedFields& LineFields() {
  // ParentID and mainID are not in the list. The old parent key means nothing on the other side,
  // so InsertCarried gets the new one as an extra parameter, and the line draws its own key from
  // the target table.
  static const TCarriedFields fields =
      Fields({"ItemID"}, TCarry::AsRead) +
      Fields({"Quantity", "Rate", "Amount", "Add1", "Add2", "Add3", "Add4", "Add5", "Add6", "Less1", "Less2",
              "TotalAdjust", "Gross", "CGSTRt", "CGSTAmt", "SGSTRt", "SGSTAmt", "IGSTRt", "IGSTAmt", "CessRt",
              "CessAmt", "Net", "AddPer1", "AddPer2", "AddPer3", "AddPer4", "AddPer5", "AddPer6", "LessPer1",
              "LessPer2"},
             TCarry::Amount) +
      Fields({"ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"}, TCarry::OptionalId) +
      Fields({"ExDate1", "ExDate2"}, TCarry::OptionalDate) +
      Fields({"ExOth1", "ExOth2", "ExOth3", "ExOth4"}, TCarry::AsRead);
  return fields;
}

// Tells a real date from an empty or zero one, whichever form the database returned it in. For
// text in year-month-day form the alphabetical order is also the order in time: "2017-07-01" lies
// above the limit and passes, "1899-12-30" equals it and does not. A number is taken as a day
// count from that same zero date, so 0 fails and 42917 passes. NULL and any other kind of value
// are no date.
bool HoldsDate(const TValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s > "1899-12-30";  // ISO text; the zero date is no date
  if (std::holds_alternative<long long>(v) || std::holds_alternative<double>(v)) {
    double d = std::holds_alternative<long long>(v) ? static_cast<double>(std::get<long long>(v)) : std::get<double>(v);
    return d > 0;
  }
  return false;
}

// Applies the carry rule to one value. Count and Amount act alike, and so do AsRead and Date; the
// separate names only record what the field holds. Under Count a NULL becomes 0, while under
// AsRead it stays NULL.
TValue Carried(const TValue& v, TCarry carry) {
  const bool empty = std::holds_alternative<std::monostate>(v);
  switch (carry) {
    case TCarry::Count:
    case TCarry::Amount:
      return empty ? TValue(0LL) : v;
    case TCarry::OptionalId: {
      // A reference of 12 is kept, while 0, a negative number, NULL and text become NULL. "No
      // selection" is thus stored as an empty field in the new row instead of a 0 that points to
      // no record.
      bool positive = (std::holds_alternative<long long>(v) && std::get<long long>(v) > 0) ||
                      (std::holds_alternative<double>(v) && std::get<double>(v) > 0);
      return positive ? v : TValue();
    }
    case TCarry::OptionalDate:
      return HoldsDate(v) ? v : TValue();
    case TCarry::AsRead:
    case TCarry::Date:
      break;
  }
  return v;
}

using TRow = std::map<std::string, TValue>;

// A return held in memory between its deletion on one side and its insertion on the other. During
// that time it exists nowhere else but in the transaction that can still be rolled back.
struct TReturnBill {
  // The mainID in the table the bill was read from. It serves to find and delete the old rows and
  // is not written to the new one.
  long long oldID = 0;
  // The full row by column name, including columns that are not carried over. The lookup is
  // case-sensitive.
  TRow header;
  std::vector<TRow> lines;
};

// Loads the bills flagged 'R' of one table together with their lines. Both queries sort by mainID,
// so the bills and lines are inserted later in their old order and the new keys follow the same
// sequence.
std::vector<TReturnBill> ReadReturns(TSchemaContext& c, const std::string& table, const std::string& lineTable) {
  std::vector<TReturnBill> bills;
  // Pairs names and values by position; the callback gets both in the order of the query's
  // columns.
  auto toRow = [](const std::vector<std::string>& names, const std::vector<TValue>& values) {
    TRow row;
    for (size_t i = 0; i < names.size(); ++i) row[names[i]] = values[i];
    return row;
  };
  c.conn.ForEachRow("SELECT * FROM " + table + " WHERE Flag = 'R' ORDER BY mainID", {},
                    [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
                      TReturnBill bill;
                      bill.header = toRow(names, values);
                      // at() throws when the column is missing or spelled otherwise, so a bill
                      // cannot go on with an old key of 0 and miss its lines.
                      bill.oldID = ValueToInteger(bill.header.at("mainID"));
                      bills.push_back(std::move(bill));
                    });
  // The lines are fetched in a second pass, once the header query has finished, so no query is
  // opened inside another one's callback. The loop variable is a reference because the lines are
  // added to the stored bill, not to a copy.
  for (auto& bill : bills)
    c.conn.ForEachRow("SELECT * FROM " + lineTable + " WHERE ParentID = :p ORDER BY mainID", {{":p", bill.oldID}},
                      [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
                        bill.lines.push_back(toRow(names, values));
                      });
  return bills;
}

// An INSERT of the carried fields; a field the source row lacks is an error, as
// it was for the field-by-field copy.
long long InsertCarried(TSchemaContext& c, const std::string& table, const TRow& source, const TCarriedFields& fields,
                        const TParams& extra = {}) {
  // Column names and parameter marks grow side by side and must stay in step. For a line with the
  // extra :ParentID they begin "ParentID, ItemID, Quantity" and ":ParentID, :ItemID, :Quantity".
  std::string names, marks;
  TParams params = extra;
  // Extra parameters are named with their colon, and substr(1) cuts it off to get the column:
  // ":ParentID" gives ParentID. An extra must not repeat a carried field, or the column would
  // stand twice in the INSERT.
  for (const auto& [name, value] : extra) {
    names += (names.empty() ? "" : ", ") + name.substr(1);
    marks += (marks.empty() ? "" : ", ") + name;
  }
  for (const auto& f : fields) {
    auto it = source.find(f.name);
    // The step copies the columns it created itself: one missing is the program's own fault or a damaged file.
    if (it == source.end()) throw EDatabaseError("Field '" + f.name + "' not found in " + table);
    names += (names.empty() ? "" : ", ") + f.name;
    marks += (marks.empty() ? ":" : ", :") + f.name;
    params[":" + f.name] = Carried(it->second, f.carry);
  }
  c.conn.Execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", params);
  // The key of the row just written. It has to be read before the next insert on this connection,
  // because the lines of a bill need it as their ParentID.
  return c.conn.LastInsertRowId();
}

// Up to this version a return was kept with the opposite kind of document: a
// purchase return with the sales, a sale return with the purchases. Each moves
// to the other side as a new bill with a new key, its lines under that key.
// It runs in the step's transaction, so a failure leaves the bills where they were.
void MoveReturnsToTheirSide(TSchemaContext& c) {
  // Both sides are read in full before anything is written. A moved bill keeps its Flag 'R', so if
  // the sales were moved first, the read of the purchases would pick them up as well and send them
  // straight back.
  const auto fromSales = ReadReturns(c, "trn_Sale", "trn_SaleDetail");
  const auto fromPurchases = ReadReturns(c, "trn_Purc", "trn_PurcDetail");
  auto remove = [&](const std::string& table, const std::string& lineTable, const std::vector<TReturnBill>& bills) {
    // Without returns there would be no ids for the IN clause, so both deletes are left out.
    if (bills.empty()) return;
    std::vector<long long> ids;
    for (const auto& b : bills) ids.push_back(b.oldID);
    const std::string list = IdList(ids);
    // The lines go with their headers; deleted by name too, so that none is left
    // behind in a file whose line table lacks the cascade.
    c.conn.Execute("DELETE FROM " + lineTable + " WHERE ParentID IN (" + list + ")");
    c.conn.Execute("DELETE FROM " + table + " WHERE mainID IN (" + list + ")");
  };
  // The old rows go before the new ones come, while their ids still stand for nothing but the
  // returns that were read. From here until the last append the bills live in memory alone, and
  // the step's transaction is what brings them back after an error.
  remove("trn_Sale", "trn_SaleDetail", fromSales);
  remove("trn_Purc", "trn_PurcDetail", fromPurchases);
  auto append = [&](const std::string& table, const std::string& lineTable, const std::vector<TReturnBill>& bills) {
    for (const auto& bill : bills) {
      // The header is inserted first because its new key is needed for the lines. Return 7 in
      // trn_Sale may become bill 41 in trn_Purc, and its lines are then written with ParentID 41.
      const long long id = InsertCarried(c, table, bill.header, HeaderFields());
      for (const auto& line : bill.lines) InsertCarried(c, lineTable, line, LineFields(), {{":ParentID", id}});
    }
  };
  // The tables are crossed on purpose: what was read from the sales goes into the purchases, and
  // the other way round.
  append("trn_Purc", "trn_PurcDetail", fromSales);
  append("trn_Sale", "trn_SaleDetail", fromPurchases);
}

// Adjusts states and invoice types, completes the purchase header and moves the returns to their
// proper side. The move must happen exactly once per file, since it takes each bill flagged 'R',
// wherever it lies; a second run would swap them back. Version and move therefore have to be
// committed together.
void Step1010(TSchemaContext& c) {
  AddColumnGroups(c, "mst_State", {{{"TIN", "eCode"}, "Text(2)"}});
  // Changes the key of the state along with its name. This statement touches mst_State alone; it
  // does not itself rewrite rows elsewhere that hold the code '99'.
  Jet(c, "UPDATE mst_State SET StateName = 'TELANGANA', mainID = '36' WHERE mainID = '99'");
  AddColumnGroups(c, "mst_Firm", {{{"RoundType"}, "INTEGER"}});
  // RoundType starts at 1 for the firms that exist. The purchase type COM gets Flag 'O' here and
  // 'C' in Step1020, so a file that passes through both ends with 'C'.
  Jet(c, TStatements{"UPDATE mst_Firm SET RoundType = 1", "DELETE FROM mst_InvType WHERE Type = 'P' AND Code = 'ZERO'",
          "DELETE FROM mst_InvType WHERE Type = 'P' AND Code = 'EXP'",
          "DELETE FROM mst_InvType WHERE Type = 'P' AND Code = 'SEZ'",
          "UPDATE mst_InvType SET Flag = 'O' WHERE Type = 'P' AND Code = 'COM'"});
  // These five columns exist on the sale side since Step1006. They must be added before the move,
  // as HeaderFields names them and InsertCarried throws when a purchase row lacks one.
  AddColumnGroups(c, "trn_Purc", {{{"IsDAdd"}, "Text(3)"}, {{"DAdd1", "DAdd2", "DAdd3", "DAdd4"}, "Text(50)"}});
  // The version moves on before the returns do, in the same transaction: a
  // failed move leaves the file at 1.010 with its returns in place, and the
  // step runs again at the next start.
  SetSchemaVersion(c.conn, 1.011);
  MoveReturnsToTheirSide(c);
}

// Adds journals with their lines, and the net amount and tax type of payments. Net is copied from
// Amount right after the column is made, so old payments have a value there.
void Step1012(TSchemaContext& c) {
  Jet(c, TStatements{"ALTER TABLE trn_PayRec ADD COLUMN Net Number", "UPDATE trn_PayRec SET Net = Amount",
          "INSERT INTO mst_InvType (Type, Code, Name) VALUES ('J', 'CNTR', 'Contra')",
          "INSERT INTO mst_InvType (Type, Code, Name) VALUES ('J', 'JRNL', 'Journal')"});
  NewTableOfGroups(c, "trn_Jrnl",
           {{{"InvTypeID"}, "Text(4)"},
            {{"TaxType"}, "Text(4)"},
            {{"FirmID", "FinYearID", "SrNo"}, "INTEGER"},
            {{"TrDate"}, "DateTime"},
            {{"dTotal", "cTotal"}, "Number"},
            {{"Remark1", "Remark2", "Remark3"}, "Text(100)"}});
  NewTableOfGroups(c, "trn_JrnlDtl",
           {{{"ParentID"}, "INTEGER"},
            {{"Type"}, "Text(1)"},
            {{"DrCr"}, "Text(2)"},
            {{"PartyID"}, "INTEGER"},
            {{"Rate", "Debit", "Credit"}, "Number"},
            {{"IsReg"}, "INTEGER"}});
  // Links the lines to their header, which is possible only when both tables and the ParentID
  // column exist; the call therefore follows the two creations.
  LinkLines(c, "trn_Jrnl", "trn_JrnlDtl");
  // The party is found by its exact name, so a file where it is called something else is left as
  // it is. Step1015 looks for the name given here and changes it again, to 'Bank Interest A/c.'.
  Jet(c, "UPDATE mst_Party SET PartyName = 'Commission Received' WHERE PartyName = 'Advance Received'");
  AddColumnGroups(c, "mst_Party", {{{"HSNCode", "SACCode"}, "Text(8)"}});
  AddColumnGroups(c, "trn_PayRec", {{{"TaxType"}, "Text(4)"}});
  // A payment with CGSTAmt 90 and IGSTAmt 0 becomes 'GST', one with 0 in both becomes 'None'. A
  // row where neither amount is above zero and one is NULL meets neither condition and keeps an
  // empty TaxType. Step1013 selects payments by the value 'GST'.
  Jet(c, TStatements{"UPDATE trn_PayRec SET TaxType = 'GST' WHERE CGSTAmt > 0 OR IGSTAmt > 0",
          "UPDATE trn_PayRec SET TaxType = 'None' WHERE CGSTAmt = 0 AND IGSTAmt = 0"});
}

// The columns that the return work tables have in common: firm, year and period. Header puts them
// in front of each table's own columns.
const TColumns kReturnHeader = {{{"FirmID", "FinYearID", "iMonth", "iYear"}, "INTEGER"}};

// Copies the common columns and appends the further ones, so kReturnHeader stays as it is for the
// next table.
TColumns Header(const TColumns& further) {
  TColumns columns = kReturnHeader;
  columns.insert(columns.end(), further.begin(), further.end());
  return columns;
}

// Makes the table of amounts per rate that hangs under a header table, and links the two. The
// header table must have been created before, which is why each call stands directly after it.
void RateLines(TSchemaContext& c, const std::string& header, const std::string& lines,
               const std::vector<std::string>& amounts) {
  NewTableOfGroups(c, lines, {{{"ParentID"}, "INTEGER"}, {amounts, "Number"}});
  LinkLines(c, header, lines);
}

// Adds reverse-charge bills, code lists and the return work tables, then revises the sale invoice
// types and classes the GST payments. In the revision, old sales of type SEZ are turned into ZERO
// before the code SEZ is deleted and entered again with a new meaning; in another order old bills
// would fall under the new type.
void Step1013(TSchemaContext& c) {
  // Later steps find this party by the new name: Step1022 sets its group and Step1023 its GST
  // rate. A change to the text here must be made there too.
  Jet(c, "UPDATE mst_Party SET PartyName = 'Transportation Charges A/c. (GTA)' "
         "WHERE PartyName = 'Transportation Expenses A/c'");
  NewTableOfGroups(c, "trn_RCM",
           {{{"FirmID", "FinYearID", "BillNo"}, "INTEGER"},
            {{"BillNo1"}, "Text(13)"},
            {{"BillDate"}, "DateTime"},
            {{"Gross", "CGST", "SGST", "IGST", "Net"}, "Number"}});
  NewTableOfGroups(c, "trn_RCMDtl",
           {{{"ParentID", "PartyID"}, "INTEGER"}, {{"Gross", "CGST", "SGST", "IGST", "Net"}, "Number"}});
  LinkLines(c, "trn_RCM", "trn_RCMDtl");
  // mst_Month is written out by hand because its MainID is a plain number, not the autonumber that
  // NewTableOfGroups would give. The month numbers inserted below are thus stored as they are.
  Jet(c, TStatements{"ALTER TABLE trn_Jrnl ADD COLUMN IsLock Number", "ALTER TABLE trn_PayRec ADD COLUMN IsLock Number",
          "ALTER TABLE trn_PayRec ADD COLUMN R_U Text(1)",
          "CREATE TABLE mst_Month (MainID INTEGER, Name Text(30))"});
  const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                          "July",    "August",   "September", "October", "November", "December"};
  // The array counts from 0 and the months from 1: m = 3 inserts 4 and 'April'.
  for (int m = 0; m < 12; ++m)
    Jet(c, "INSERT INTO mst_Month VALUES (" + std::to_string(m + 1) + ", '" + months[m] + "')");

  NewTableOfGroups(c, "mst_General", {{{"Type"}, "INTEGER"}, {{"Description"}, "Text(50)"}, {{"Code"}, "Text(2)"}});
  // One row of the general code list. A code is unique only within its type: "01" occurs in all
  // five types, so a lookup needs the type as well.
  struct TCode {
    int type;
    const char* code;
    const char* description;
  };
  const TCode codes[] = {{1, "01", "Regular"},
                         {1, "02", "Deemed Exports"},
                         {1, "03", "SEZ Exports with payment"},
                         {1, "04", "SEZ exports without payment"},
                         {2, "01", "eCommerce"},
                         {2, "02", "Other than eCommerce"},
                         {3, "01", "Inter-State supplies to registered persons"},
                         {3, "02", "Intra- State supplies to registered persons"},
                         {3, "03", "Inter-State supplies to unregistered persons"},
                         {3, "04", "Intra-State supplies to unregistered persons"},
                         {4, "01", "With Payment of GST"},
                         {4, "02", "Without Payment of GST"},
                         {5, "01", "Credit Note"},
                         {5, "02", "Debit Note"},
                         {5, "03", "Refund Voucher"}};
  // The texts go between single quotes without any escaping, so an apostrophe in a description
  // would break the statement. None of the entries above has one.
  for (const auto& g : codes)
    Jet(c, "INSERT INTO mst_General (Type, Code, Description) VALUES (" + std::to_string(g.type) + ", '" + g.code +
               "', '" + g.description + "')");

  // The GSTR-1 work tables; each rate table right after its header.
  NewTableOfGroups(c, "G1_Main", Header({{{"Turnover1", "Turnover2"}, "Number"}}));
  // Header adds the firm, year and period columns in front, so the groups listed in these calls
  // are only the ones special to each table.
  NewTableOfGroups(c, "G1_Adv",
           Header({{{"Tag"}, "Text(1)"},
                   {{"SuppTypeID"}, "Text(5)"},
                   {{"StateID"}, "Text(2)"},
                   {{"Rate", "Amount", "IGST", "CGST", "SGST", "Cess"}, "Number"}}));
  NewTableOfGroups(c, "G1_B2B",
           Header({{{"InvTypeID"}, "Text(2)"},
                   {{"GSTIN"}, "Text(15)"},
                   {{"InvNo"}, "Text(16)"},
                   {{"InvDt"}, "DateTime"},
                   {{"InvAmt"}, "Number"},
                   {{"StateID"}, "Text(2)"},
                   {{"IsRCharge"}, "Text(3)"},
                   {{"eGSTIN"}, "Text(15)"},
                   {{"SalesID"}, "INTEGER"}}));
  RateLines(c, "G1_B2B", "G1_B2BDtl", {"Rate", "TValue", "IGST", "CGST", "SGST", "Cess"});
  NewTableOfGroups(c, "G1_B2CL",
           Header({{{"GSTIN"}, "Text(15)"},
                   {{"InvNo"}, "Text(16)"},
                   {{"InvDt"}, "DateTime"},
                   {{"InvAmt"}, "Number"},
                   {{"StateID"}, "Text(2)"},
                   {{"eGSTIN"}, "Text(15)"}}));
  RateLines(c, "G1_B2CL", "G1_B2CLDtl", {"Rate", "TValue", "IGST", "Cess"});
  NewTableOfGroups(c, "G1_B2CS",
           Header({{{"SuppTypeID"}, "Text(5)"},
                   {{"InvTypeID"}, "Text(2)"},
                   {{"TValue"}, "Number"},
                   {{"eGSTIN"}, "Text(15)"},
                   {{"StateID"}, "Text(2)"},
                   {{"Rate", "IGST", "CGST", "SGST", "Cess"}, "Number"}}));
  NewTableOfGroups(c, "G1_CnDn",
           Header({{{"Tag"}, "Text(1)"},
                   {{"GSTIN"}, "Text(15)"},
                   {{"NoteTypeID"}, "Text(2)"},
                   {{"VouTypeID"}, "Text(6)"},
                   {{"VouNo"}, "Text(30)"},
                   {{"VouDt"}, "DateTime"},
                   {{"InvNo"}, "Text(16)"},
                   {{"InvDt"}, "DateTime"},
                   {{"InvAmt"}, "Number"}}));
  RateLines(c, "G1_CnDn", "G1_CnDnDtl", {"Rate", "TValue", "IGST", "CGST", "SGST", "Cess"});
  NewTableOfGroups(c, "G1_Exp",
           Header({{{"TypeID"}, "Text(2)"},
                   {{"InvNo"}, "Text(16)"},
                   {{"InvDt"}, "DateTime"},
                   {{"InvAmt"}, "Number"},
                   {{"SBillNo"}, "Text(13)"},
                   {{"SBillDt"}, "DateTime"}}));
  RateLines(c, "G1_Exp", "G1_ExpDtl", {"Rate", "TValue", "IGST"});
  NewTableOfGroups(c, "G1_HSN",
           Header({{{"ItemID"}, "INTEGER"}, {{"Qty", "Amount", "TValue", "IGST", "CGST", "SGST", "Cess"}, "Number"}}));
  NewTableOfGroups(c, "G1_Nil", Header({{{"SuppTypeID"}, "Text(2)"}, {{"NilAmt", "ExeAmt", "NGSTAmt"}, "Number"}}));

  // Export and SEZ invoice types of sales.
  Jet(c, TStatements{"INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES ('S', 'O', 'WEXP', 'Export (Tax Invoice)')",
          "UPDATE trn_Sale SET InvTypeID = 'ZERO' WHERE InvTypeID = 'SEZ'",
          "DELETE FROM mst_InvType WHERE Type = 'S' AND Code = 'SEZ'",
          "INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES ('S', 'O', 'SEZ', 'SEZ Tax Invoice With Payment')",
          "INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES ('S', 'O', 'WSEZ', 'SEZ Tax Invoice WIthout Payment')",
          "ALTER TABLE trn_Sale ADD COLUMN PortCode Text(6)", "ALTER TABLE trn_Purc ADD COLUMN PortCode Text(6)"});

  // A GST payment without a registration class takes it from its other party.
  std::map<long long, std::string> regTypes;
  // Reads the registration class of each other party into memory once, so that the payments below
  // need no query of their own per row.
  c.conn.ForEachRow("SELECT mainID, RegTypeID FROM mst_ExParty", {},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                      regTypes.emplace(ValueToInteger(row[0]), AsText(row[1]));
                    });
  // Payment key and class to be written. The pairs are collected while trn_PayRec is being read
  // and stored after that read has ended.
  std::vector<std::pair<long long, std::string>> classes;
  c.conn.ForEachRow("SELECT mainID, ExPartyID, R_U FROM trn_PayRec WHERE TaxType = 'GST'", {},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                      // A payment that already has a class keeps it, and one without another party
                      // has nothing to take it from.
                      if (!AsText(row[2]).empty() || std::holds_alternative<std::monostate>(row[1])) return;
                      auto party = regTypes.find(ValueToInteger(row[1]));
                      // The payment names a party that is not in mst_ExParty. It is passed over
                      // and its R_U stays empty.
                      if (party == regTypes.end()) return;
                      // Only 'RR' gives "R". Each other class gives "U", so a party of class 'RC'
                      // is counted there as well as one of class 'UE'.
                      classes.emplace_back(ValueToInteger(row[0]), party->second == "RR" ? "R" : "U");
                    });
  for (const auto& [id, rU] : classes)
    c.conn.Execute("UPDATE trn_PayRec SET R_U = :ru WHERE mainID = :id", {{":ru", rU}, {":id", id}});
}

// ---- 1.014 to 1.025 ------------------------------------------------------------

void Step1014(TSchemaContext& c) {
  // The key of mst_Unit is the code itself, a text, so the table is not made by NewTableOfGroups
  // with its autonumber key.
  Jet(c, TStatements{"ALTER TABLE mst_Party ADD COLUMN HSN_SAC_ID INTEGER", "CREATE TABLE mst_Unit (mainID Text(3) PRIMARY KEY)",
          "ALTER TABLE mst_Unit ADD COLUMN UnitName Text(50)"});
  const char* units[][2] = {
      {"BAG", "BAG"},          {"BGS", "BAGS"},        {"BKL", "BUCKLES"},          {"BOU", "BOU"},
      {"BOX", "BOX"},          {"BTL", "BOTTLES"},     {"BUN", "BUNCHES"},          {"CBM", "CUBIC METER"},
      {"CCM", "CUBIC CENTIMETER"}, {"CIN", "CUBIC INCHES"}, {"CMS", "CENTIMETER"},  {"CQM", "CUBIC METERS"},
      {"CTN", "CARTON"},       {"DOZ", "DOZEN"},       {"DRM", "DRUM"},             {"FTS", "FEET"},
      {"GGR", "GREAT GROSS"},  {"GMS", "GRAMS"},       {"GRS", "GROSS"},            {"GYD", "GROSS YARDS"},
      {"HKS", "HANKS"},        {"INC", "INCHES"},      {"KGS", "Kilograms"},        {"KLR", "KILOLITER"},
      {"KME", "KILOMETERS"},   {"LBS", "POUNDS"},      {"LOT", "LOTS"},             {"LTR", "LITERS"},
      {"MGS", "MILLI GRAMS"},  {"MTR", "METER"},       {"MTS", "METRIC TON"},       {"NOS", "Numbers"},
      {"ODD", "ODDS"},         {"PAC", "PACKS"},       {"PCS", "Pieces"},           {"PRS", "PAIRS"},
      {"QTL", "QUINTAL"},      {"ROL", "ROLLS"},       {"SDM", "DECAMETER SQUARE"}, {"SET", "SETS"},
      {"SHT", "SHEETS"},       {"SQF", "SQUARE FEET"}, {"SQI", "SQUARE INCHES"},    {"SQM", "SQUARE METER"},
      {"SQY", "SQUARE YARDS"}, {"TBS", "TABLETS"},     {"THD", "THOUSANDS"},        {"TOL", "TOLA"},
      {"TON", "GREAT BRITAIN TON"}, {"TUB", "TUBES"},  {"UGS", "US GALLONS"},       {"UNT", "UNITS"},
      {"VLS", "Vials"},        {"YDS", "YARDS"}};
  // The INSERT names no columns, so the values follow the order in which they were created: mainID
  // first, UnitName second. A column added to mst_Unit before this loop would break it.
  for (const auto& u : units) Jet(c, std::string("INSERT INTO mst_Unit VALUES ('") + u[0] + "', '" + u[1] + "')");
  Jet(c, TStatements{"ALTER TABLE mst_Item ADD COLUMN SUnitID Text(3)", "ALTER TABLE mst_Item ADD COLUMN PUnitID Text(3)",
          "INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES ('P', 'O', 'URD', 'URD Purchase (Bill of Supply)')",
          "ALTER TABLE trn_Purc ADD COLUMN IsLock Number", "ALTER TABLE trn_RCMDtl ADD COLUMN Rate Number"});
}

// Refines reverse-charge lines and revises names in the master lists. Groups 46 and 47 are entered
// with fixed keys because Step1022 addresses them by these numbers to give them their place in the
// accounts.
void Step1015(TSchemaContext& c) {
  Jet(c, TStatements{"ALTER TABLE trn_RCM ADD COLUMN Type Text(1)", "ALTER TABLE trn_RCMDtl ADD COLUMN Qty Number",
          "ALTER TABLE trn_RCMDtl ADD COLUMN itmRate Number",
          "UPDATE mst_InvType SET Name = 'SEZ Tax Invoice With Tax Payment' WHERE Code = 'SEZ'",
          "UPDATE mst_InvType SET Name = 'SEZ Tax Invoice Without Tax Payment' WHERE Code = 'WSEZ'",
          "UPDATE mst_Group SET GroupName = 'Income (Trade Discount Etc - GST)', MainGroup = 'Income' WHERE mainID = 13",
          "INSERT INTO mst_Group (mainID, GroupName, MainGroup, Head) "
          "VALUES (46, 'Expense Account (No ITC Available)', 'Expense Account', 'P')",
          "INSERT INTO mst_Group (mainID, GroupName, MainGroup, Head) "
          "VALUES (47, 'Expenses (Direct) (No ITC Available)', 'Expenses (Direct)', 'T')",
          "UPDATE mst_Group SET GroupName = 'Sales/Service Account', MainGroup = 'Sales/Service Account' "
          "WHERE mainID = 7",
          "UPDATE mst_Group SET GroupName = 'Income (Non GST)' WHERE mainID = 12",
          "UPDATE mst_Party SET PartyName = 'Bank Interest A/c.' WHERE PartyName = 'Commission Received'"});
}

// Job-work and service settings of a firm: the same columns under a prefix.
TColumns FirmBillSettings(const std::string& p) {
  // Puts the prefix before each name: with p as "J_", IsAdd1 becomes J_IsAdd1. FirmID is written
  // outside this helper and has the same name in both tables.
  auto n = [&](std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* s : names) out.push_back(p + s);
    return out;
  };
  return {{{"FirmID"}, "INTEGER"},
          {n({"IsAdd1", "IsAdd2"}), "Text(3)"},
          {n({"Add1", "Add2"}), "Text(20)"},
          {n({"IsLess1", "IsLess2"}), "Text(3)"},
          {n({"Less1", "Less2"}), "Text(20)"},
          {n({"ExMasYN1", "ExMasYN2"}), "Text(3)"},
          {n({"ExMasID1", "ExMasID2"}), "INTEGER"},
          {n({"ExDateYN1", "ExDateYN2"}), "Text(3)"},
          {n({"ExDateHd1", "ExDateHd2"}), "Text(25)"},
          {n({"ExOthYN1", "ExOthYN2", "ExOthYN3"}), "Text(3)"},
          {n({"ExOthHd1", "ExOthHd2", "ExOthHd3"}), "Text(25)"},
          {n({"SeqM1", "SeqM2", "SeqD1", "SeqD2", "SeqO1", "SeqO2", "SeqO3"}), "INTEGER"}};
}

// Header columns shared by trn_Job and trn_Srv. A column added here appears in both tables, though
// only in files that have yet to run Step1017.
const TColumns kJobBill = {
    {{"Flag"}, "Text(1)"},
    {{"FirmID", "FinYearID", "BookID"}, "INTEGER"},
    {{"DrCr"}, "Text(6)"},
    {{"InvTypeID"}, "Text(5)"},
    {{"BillNo"}, "INTEGER"},
    {{"BillNo1"}, "Text(13)"},
    {{"BillDate"}, "DateTime"},
    {{"PartyID"}, "INTEGER"},
    {{"Amount", "Add1", "Add2", "Less1", "Less2", "TotalAdjust", "Gross", "CGST", "SGST", "IGST", "Cess", "ROff", "Net"},
     "Number"},
    {{"TransportID"}, "INTEGER"},
    {{"LRNo"}, "Text(15)"},
    {{"LRDate"}, "DateTime"},
    {{"VehicleNo"}, "Text(20)"},
    {{"Remark1", "Remark2", "Remark3"}, "Text(100)"},
    {{"cParty"}, "Text(50)"},
    {{"cCity"}, "Text(30)"},
    {{"cStateID"}, "Text(2)"},
    {{"ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"}, "INTEGER"},
    {{"ExDate1", "ExDate2"}, "DateTime"},
    {{"ExOth1", "ExOth2", "ExOth3", "ExOth4"}, "Text(25)"}};

// Line columns shared by trn_JobDtl and trn_SrvDtl. Quantity, rate and the additions and
// deductions are Double here, while the totals and taxes are Number.
const TColumns kJobLine = {
    {{"ParentID", "ItemID"}, "INTEGER"},
    {{"Quantity", "Rate", "Amount", "Add1", "Add2", "Less1", "Less2"}, "Double"},
    {{"TotalAdjust", "Gross", "CGSTRt", "CGSTAmt", "SGSTRt", "SGSTAmt", "IGSTRt", "IGSTAmt", "CessRt", "CessAmt", "Net"},
     "Number"},
    {{"ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"}, "INTEGER"},
    {{"ExDate1", "ExDate2"}, "DateTime"},
    {{"ExOth1", "ExOth2", "ExOth3", "ExOth4"}, "Text(25)"},
    {{"AddPer1", "AddPer2", "LessPer1", "LessPer2"}, "Number"}};

// Makes the tables for job work and services: settings per firm, bills and lines. Each line table
// is linked after its header table has been made.
void Step1017(TSchemaContext& c) {
  NewTableOfGroups(c, "mst_Firm1", FirmBillSettings("J_"));
  NewTableOfGroups(c, "mst_Firm2", FirmBillSettings("S_"));
  NewTableOfGroups(c, "trn_Job", kJobBill);
  NewTableOfGroups(c, "trn_JobDtl", kJobLine);
  LinkLines(c, "trn_Job", "trn_JobDtl");
  NewTableOfGroups(c, "trn_Srv", kJobBill);
  // A copy, since the three remark columns belong to service lines alone and kJobLine is a shared
  // constant.
  TColumns serviceLine = kJobLine;
  serviceLine.push_back({{"Remark1", "Remark2", "Remark3"}, "Text(50)"});
  NewTableOfGroups(c, "trn_SrvDtl", serviceLine);
  LinkLines(c, "trn_Srv", "trn_SrvDtl");
}

// Gives items without a type the type 'Goods' and shortens the names of the purchase invoice
// types. Only names change; the codes stored in bills stay valid.
void Step1018(TSchemaContext& c) {
  Jet(c, TStatements{"UPDATE mst_Item SET ItemTypeID = 'Goods' WHERE ItemTypeID IS NULL",
          "UPDATE mst_InvType SET Name = 'GST' WHERE Type = 'P' AND Code = 'GST'",
          "UPDATE mst_InvType SET Name = 'IGST' WHERE Type = 'P' AND Code = 'IGST'",
          "UPDATE mst_InvType SET Name = 'Exempted' WHERE Type = 'P' AND Code = 'EXE'",
          "UPDATE mst_InvType SET Name = 'Non-GST' WHERE Type = 'P' AND Code = 'NGST'",
          "UPDATE mst_InvType SET Name = 'Composition' WHERE Type = 'P' AND Code = 'COM'",
          "UPDATE mst_InvType SET Name = 'URD Purchase' WHERE Type = 'P' AND Code = 'URD'"});
}

void Step1019(TSchemaContext& c) {
  NewTableOfGroups(c, "_DayBook",
           {{{"TrDate"}, "DateTime"},
            {{"Type"}, "Text(4)"},
            {{"BillNo"}, "Text(13)"},
            {{"PartyName"}, "Text(50)"},
            {{"Debit", "Credit"}, "Number"},
            {{"SrNo", "PK", "PartyID", "SrNo1"}, "INTEGER"}});
  // NULL was already replaced in Step1018. Repeating it catches items stored without a type since
  // that step, when the two did not run in the same start.
  Jet(c, TStatements{"UPDATE mst_Item SET ItemTypeID = 'Goods' WHERE ItemTypeID IS NULL",
          "UPDATE mst_Item SET ItemTypeID = 'Goods' WHERE ItemTypeID = ''"});
}

void Step1020(TSchemaContext& c) {
  NewTableOfGroups(c, "_LD",
           {{{"PartyID"}, "INTEGER"},
            {{"PartyName"}, "Text(50)"},
            {{"CityName"}, "Text(30)"},
            {{"Opening"}, "Number"},
            {{"oDrCr"}, "Text(2)"},
            {{"Credit", "Debit", "Balance"}, "Number"},
            {{"bDrCr"}, "Text(2)"},
            {{"GroupID"}, "INTEGER"},
            {{"GroupName"}, "Text(50)"}});
  // Extends the day book table of Step1019, so that step must have run. It also sets the final
  // Flag of the purchase type COM for this range of versions.
  Jet(c, TStatements{"ALTER TABLE _DayBook ADD COLUMN Balance Number", "ALTER TABLE _DayBook ADD COLUMN bDrCr Text(2)",
          "UPDATE mst_InvType SET Flag = 'C' WHERE Type = 'P' AND Code = 'COM'"});
}

// Prepares the final accounts: a balance sheet table with a D_ and a C_ half in each row, the
// group marks for side and order, and a table of closing amounts.
void Step1022(TSchemaContext& c) {
  Jet(c, "ALTER TABLE _DayBook ADD COLUMN Opening Number");
  NewTableOfGroups(c, "_BS",
           {{{"D_RowType"}, "Text(2)"},
            {{"D_Descr"}, "Text(50)"},
            {{"D_Amount"}, "Number"},
            {{"D_TPB"}, "Text(1)"},
            {{"C_RowType"}, "Text(2)"},
            {{"C_Descr"}, "Text(50)"},
            {{"C_Amount"}, "Number"},
            {{"C_TPB"}, "Text(1)"}});
  // The columns IE and IsActive must exist before the loop below fills them. The party with
  // '(GTA)' in its name is the one renamed in Step1013.
  Jet(c, TStatements{"UPDATE mst_Party SET PartyGroupID = 1 WHERE PartyName = 'Transportation Charges A/c. (GTA)'",
          "UPDATE mst_Party SET PartyGroupID = 1 WHERE PartyName = 'Transportation Charges A/c. (Other than GTA)'",
          "ALTER TABLE mst_Party ADD COLUMN DepRate Number", "ALTER TABLE mst_Group ADD COLUMN IE Text(1)",
          "ALTER TABLE mst_Group ADD COLUMN IsActive INTEGER"});
  // The fixed groups of the final accounts: side and place on it.
  struct TGroupPlace {
    int id;
    const char* ie;
    int seq;
  };
  // Each entry holds the group's key, its side and its place. Places are not unique within a side:
  // groups 6 and 11 are both "E" with place 1. Groups 46 and 47 come from Step1015. A group that
  // is not listed keeps IE and IsActive empty.
  const TGroupPlace places[] = {{7, "I", 0},   {6, "E", 1},   {4, "E", 2},   {1, "E", 3},   {47, "E", 4},
                                {13, "I", 1},  {12, "I", 2},  {11, "E", 1},  {46, "E", 2},  {14, "E", 3},
                                {15, "E", 4},  {20, "L", 1},  {37, "L", 2},  {19, "L", 3},  {24, "L", 4},
                                {32, "L", 5},  {38, "L", 6},  {45, "L", 7},  {42, "L", 8},  {28, "L", 9},
                                {36, "L", 10}, {29, "A", 1},  {30, "A", 2},  {27, "A", 3},  {23, "A", 4},
                                {31, "A", 5},  {33, "A", 6},  {43, "A", 7},  {18, "A", 8}};
  // The first entry gives SET IE = 'I', Seq = 0, IsActive = 1 WHERE mainID = 7. An entry whose
  // group is not in the file changes nothing and raises no error.
  for (const auto& g : places)
    Jet(c, std::string("UPDATE mst_Group SET IE = '") + g.ie + "', Seq = " + std::to_string(g.seq) +
               ", IsActive = 1 WHERE mainID = " + std::to_string(g.id));
  NewTableOfGroups(c, "trn_Clos", {{{"FirmID", "FinYearID"}, "INTEGER"}, {{"CDate"}, "DateTime"}, {{"Amount"}, "Number"}});
  AddColumnGroups(c, "_BS",
             {{{"D_ZoomID"}, "INTEGER"}, {{"D_Module"}, "Text(4)"}, {{"C_ZoomID"}, "INTEGER"}, {{"C_Module"}, "Text(4)"}});
}

// Sets the GST rate of two standard parties, found by exact name. The first name is the one given
// in Step1013.
void Step1023(TSchemaContext& c) {
  Jet(c, TStatements{"UPDATE mst_Party SET GSTRate = 5 WHERE PartyName = 'Transportation Charges A/c. (GTA)'",
          "UPDATE mst_Party SET GSTRate = 18 WHERE PartyName = 'Advocate Fees A/c'"});
}

}  // namespace

// Each entry holds the key it starts from, the version it leads to and its body. The version
// reached, written with three decimals, must be the key of the next entry: 1.009 leads to 1.010,
// which matches "1.010". A gap would leave a file at a version that no entry continues. An entry
// with {} as its body only moves the version on. For 1.010 the target must also agree with the
// 1.011 that Step1010 writes itself.
std::vector<TSchemaStep> SystemStepsV1001To1025() {
  return {
      {"1.001", 1.002, Step1001},
      {"1.002", 1.003, {}},
      {"1.003", 1.004, {}},
      {"1.004", 1.005, {}},
      {"1.005", 1.006, Step1005},
      {"1.006", 1.007, Step1006},
      {"1.007", 1.008, Step1007},
      {"1.008", 1.009, Step1008},
      {"1.009", 1.010, Step1009},
      {"1.010", 1.011, Step1010},
      {"1.011", 1.012, [](TSchemaContext& c) { Jet(c, "ALTER TABLE mst_Firm ADD COLUMN IsHSNEdit Text(3)"); }},
      {"1.012", 1.013, Step1012},
      {"1.013", 1.014, Step1013},
      {"1.014", 1.015, Step1014},
      {"1.015", 1.016, Step1015},
      {"1.016", 1.017, {}},
      {"1.017", 1.018, Step1017},
      {"1.018", 1.019, Step1018},
      {"1.019", 1.020, Step1019},
      {"1.020", 1.021, Step1020},
      {"1.021", 1.022, {}},
      {"1.022", 1.023, Step1022},
      {"1.023", 1.024, Step1023},
      {"1.024", 1.025, {}},
      {"1.025", 1.026, {}},
  };
}

}  // namespace tarn
