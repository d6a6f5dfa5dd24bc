// Data-file steps 31 to 50: the closing stock, production formulas, canned
// remarks, item codes and decimals, cheque clearing dates, the VAT invoice
// types and work-table columns, and one-time corrections of data a file may
// carry from the shared database it was split from or from older releases.
//
// Each step runs with its version write in one transaction (the runner), so a
// step that fails part-way leaves no table, column or changed row behind and
// runs again from its first statement at the next opening. That holds for the
// blank removal of step 45 too: it is undone with the rest of its step.
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "data/SchemaSteps.h"
#include "platform/Errors.h"

namespace tarn {
namespace {


// The financial year the file is opened for: a firm-year file lives at
// DATA/<FinYearID>/<FirmID>.mdf.
long long FinancialYearOf(const TSchemaContext& c) {
  const std::string folder = c.file.parent_path().filename().string();
  long long year = 0;
  const char* end = folder.data() + folder.size();
  auto [last, ec] = std::from_chars(folder.data(), end, year);
  // Every year's file lies in its year's folder: another place is the program's own fault or a file moved by hand.
  if (folder.empty() || ec != std::errc() || last != end || year <= 0)
    throw EDatabaseError("The financial year of " + c.file.string() + " is not known from its folder");
  return year;
}

void Step31(TSchemaContext& c) {
  NewTable(c, "trn_Stock", {{"BFType", "Text(1)"}, {"BF", "Number"}, {"CFType", "Text(1)"}, {"CF", "Number"}});
}

// Accounts of groups 25 and 26 belong to group 43.
void Step32(TSchemaContext& c) {
  for (long long from : {25LL, 26LL})
    c.conn.Execute("UPDATE mst_Party SET PartyGroupID = :to WHERE PartyGroupID = :from", {{":to", 43LL}, {":from", from}});
}

// Openings of other years and of items or accounts that no longer exist go.
// A row without a year, item or account is kept: nothing says it is wrong.
void Step33(TSchemaContext& c) {
  const long long year = FinancialYearOf(c);
  c.conn.Execute("DELETE FROM mst_ItemOp WHERE FinYearID <> :year", {{":year", year}});
  c.conn.Execute("DELETE FROM mst_ItemOp WHERE ItemID IS NOT NULL AND ItemID NOT IN (SELECT mainID FROM mst_Item)");
  c.conn.Execute("DELETE FROM mst_PartyOp WHERE FinYearID <> :year", {{":year", year}});
  c.conn.Execute(
      "DELETE FROM mst_PartyOp WHERE PartyID IS NOT NULL AND PartyID NOT IN (SELECT mainID FROM mst_Party)");
}

void Step34(TSchemaContext& c) {
  c.conn.Execute("UPDATE mst_Group SET GroupName = :name, Head = :head WHERE mainID = :id",
                 {{":name", std::string("Income (Direct)")}, {":head", std::string("T")}, {":id", 12LL}});
}

// The April rows of the monthly GST utilization are made again by the return.
void Step38(TSchemaContext& c) {
  c.conn.Execute("DELETE FROM trn_Util WHERE iMonth = :month", {{":month", 4LL}});
}

// Production by formula: the process, the entry's formula and quantity, and
// the formulas with their lines.
void Step41(TSchemaContext& c) {
  c.conn.Execute("INSERT INTO mst_General (Type, Code, Description) VALUES (:type, :code, :description)",
                 {{":type", 6LL}, {":code", std::string("FM")}, {":description", std::string("Formula")}});
  AddColumns(c, "trn_Prod", {{"FMID", "INTEGER"}, {"Qty", "Number"}});
  NewTable(c, "trn_FM", {{"FormulaName", "Text(50)"}});
  NewTable(c, "trn_FMDtl",
           {{"ParentID", "INTEGER"}, {"ItemID", "INTEGER"}, {"TypeID", "INTEGER"}, {"IR", "Text(1)"}, {"Qty", "Number"}});
  LinkLines(c, "trn_FM", "trn_FMDtl");
}

void Step42(TSchemaContext& c) {
  NewTable(c, "trn_Remark", {{"FirmID", "INTEGER"}, {"ModuleName", "Text(4)"}, {"Remark", "Text(50)"}});
}

void Step44(TSchemaContext& c) {
  Jet(c, "ALTER TABLE mst_Item ALTER COLUMN ItemCode Text(16)");
  AddColumns(c, "trn_SaleDetail", {{"ItemCode", "Text(16)"}});
}

// Book codes and the numbers of sale, job-work and service bills lose their
// blanks; the characters either side close up. Purchase bills and other
// documents keep theirs.
void Step45(TSchemaContext& c) {
  const TParams blank = {{":blank", std::string(" ")}, {":none", std::string()}};
  c.conn.Execute("UPDATE mst_Book SET BookCode = REPLACE(BookCode, :blank, :none), "
                 "BookCodeS = REPLACE(BookCodeS, :blank, :none)",
                 blank);
  for (const char* table : {"trn_Sale", "trn_Job", "trn_Srv"})
    c.conn.Execute(std::string("UPDATE ") + table +
                       " SET BillNo1 = REPLACE(BillNo1, :blank, :none) WHERE INSTR(BillNo1, :blank) > 0",
                   blank);
}

// Non-GST invoices that still work out VAT, for sales and for purchases.
void Step48(TSchemaContext& c) {
  for (const char* type : {"S", "P"})
    c.conn.Execute("INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES (:type, :flag, :code, :name)",
                   {{":type", std::string(type)},
                    {":flag", std::string("T")},
                    {":code", std::string("VAT")},
                    {":name", std::string("NON-GST (VAT CALCULATION)")}});
}

}  // namespace

std::vector<TSchemaStep> DataStepsV31To50() {
  return {
      {"31", 32, Step31},
      {"32", 33, Step32},
      {"33", 34, Step33},
      {"34", 35, Step34},
      {"35", 36, [](TSchemaContext& c) { AddColumns(c, "mst_Item", {{"ItemDesi", "Text(1)"}}); }},
      {"36", 37, {}},
      {"37", 38, [](TSchemaContext& c) { AddColumns(c, "trn_OI", {{"TDSJVID", "INTEGER"}}); }},
      {"38", 39, Step38},
      {"39", 40, [](TSchemaContext& c) { AddColumns(c, "mst_Party", {{"LinkID", "INTEGER"}}); }},
      {"40", 41, [](TSchemaContext& c) { AddColumns(c, "mst_Item", {{"ItemCode", "Text(10)"}}); }},
      {"41", 42, Step41},
      {"42", 43, Step42},
      {"43", 44, [](TSchemaContext& c) { AddColumns(c, "mst_Book", {{"IsManually", "Text(3)"}}); }},
      {"44", 45, Step44},
      {"45", 46, Step45},
      {"46", 47, [](TSchemaContext& c) { AddColumns(c, "trn_PayRec", {{"ClearDate", "DateTime"}}); }},
      {"47", 48, [](TSchemaContext& c) { AddColumns(c, "trn_Sale", {{"VATType", "Text(10)"}}); }},
      {"48", 49, Step48},
      {"49", 50, [](TSchemaContext& c) { AddColumns(c, "tmp_Detail", {{"GSTRate", "Number"}}); }},
      {"50", 51, [](TSchemaContext& c) { AddColumns(c, "_LD", {{"Head", "Text(1)"}, {"Seq", "INTEGER"}, {"Type", "Text(1)"}}); }},
  };
}

}  // namespace tarn
