// Data-file steps 71 to 80: the item brand, the group order in the ledger, the
// category of old payment and receipt vouchers, extra service-line columns, the
// GSTR-9 tables, the PAN of the TDS report, the opening bills, a wider
// other-inward bill number and the bill a delivery challan was taken into.
//
// Each step runs with its version write in one transaction (the runner), so a
// step that fails part-way leaves no table or column behind and runs again from
// its first statement at the next opening. That includes step 73, whose new
// version would otherwise be written before its two updates: a failed update
// there keeps the file at 73, so the categories are filled in at the next try.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"

namespace tarn {


namespace {


// GSTR-9 figures: every column but the year (and the update date) is a Number.
// The builder keeps the order in which the return lists its rows.
class TFigures {
 public:
  TFigures() { columns_.push_back({"FinYearID", "INTEGER"}); }

  // The named columns, e.g. Some("C", "125") -> C1, C2, C5.
  TFigures& Some(const std::string& row, const std::string& digits) {
    for (char d : digits) columns_.push_back({row + d, "Number"});
    return *this;
  }
  // Digits 1 to last for each row letter from first to lastRow.
  TFigures& Rows(char first, char lastRow, int last) {
    for (char row = first; row <= lastRow; ++row) Digits(std::string(1, row), last);
    return *this;
  }
  // Digits 1 to last after one row name.
  TFigures& Digits(const std::string& row, int last) {
    for (int d = 1; d <= last; ++d) columns_.push_back({row + std::to_string(d), "Number"});
    return *this;
  }
  TFigures& Add(const std::string& name, const std::string& type) {
    columns_.push_back({name, type});
    return *this;
  }
  const TColumns& Columns() const { return columns_; }

 private:
  TColumns columns_;
};

// Outward supplies on which tax is payable, and advances.
TColumns Table4() {
  TFigures f;
  f.Digits("A", 5).Digits("B", 5).Some("C", "125").Some("D", "125").Rows('E', 'N', 5).Add("LastDate", "DateTime");
  return f.Columns();
}

// Outward supplies on which tax is not payable.
TColumns Table5() {
  TFigures f;
  f.Some("A", "1").Some("B", "1").Digits("C", 5).Some("D", "1").Some("E", "1").Some("F", "1").Rows('G', 'N', 5);
  return f.Columns();
}

// Input tax credit availed; a second letter a, b, c splits inputs, capital
// goods and input services.
TColumns Table6() {
  TFigures f;
  f.Digits("A", 4);
  for (const char* row : {"B", "C", "D"})
    for (const char* kind : {"a", "b", "c"}) f.Digits(std::string(row) + kind, 4);
  f.Some("Ea", "14").Some("Eb", "14").Some("F", "14").Rows('G', 'J', 4).Digits("K", 3).Digits("L", 3).Rows('M', 'O', 4);
  return f.Columns();
}

TColumns Table7() {
  TFigures f;
  f.Rows('A', 'J', 4);
  return f.Columns();
}

TColumns Table8() {
  TFigures f;
  f.Rows('A', 'K', 4);
  return f.Columns();
}

// Tax paid: payable, cash, and each credit that may pay the liability.
TColumns Table9() {
  TFigures f;
  f.Digits("A", 5).Digits("B", 4).Some("C", "1235").Some("D", "126").Rows('E', 'H', 2);
  return f.Columns();
}

// Tables 10 to 13 of the return with five figures each, then table 14 (the
// differential tax: payable and paid).
TColumns Table10() {
  TFigures f;
  for (int table = 10; table <= 13; ++table) f.Digits("_" + std::to_string(table), 5);
  for (char row = 'A'; row <= 'E'; ++row) f.Digits(std::string("_14") + row, 2);
  return f.Columns();
}

// Demands and refunds; the demand rows also carry interest, late fee and penalty.
TColumns Table15() {
  TFigures f;
  f.Rows('A', 'D', 4).Rows('E', 'G', 7);
  return f.Columns();
}

TColumns Table16() {
  TFigures f;
  f.Some("A", "1").Digits("B", 5).Digits("C", 5);
  return f.Columns();
}

// HSN summaries: one row per code and rate.
const TColumns kHsnSummary = {
    {"FinYearID", "INTEGER"}, {"HSN", "Text(8)"},  {"ItemName", "Text(50)"}, {"UQC", "Text(3)"},
    {"Qty", "Number"},        {"Rate", "Number"},  {"Amt", "Number"},        {"IGST", "Number"},
    {"CGST", "Number"},       {"SGST", "Number"},  {"Cess", "Number"},
};

// Groups get an order number for the ledger; the ledger work table carries it
// with the group name.
void Step72(TSchemaContext& c) {
  AddColumns(c, "_LD", {{"mSeq", "INTEGER"}, {"mGroupName", "Text(50)"}});
  AddColumns(c, "mst_Group", {{"mSeq", "INTEGER"}});
  c.conn.Execute("UPDATE mst_Group SET mSeq = :seq", {{":seq", 0LL}});
}

// Old payment and receipt vouchers without a category become general ones.
void Step73(TSchemaContext& c) {
  const std::string general = "GEN";
  c.conn.Execute("UPDATE trn_PayRec SET Category = :cat WHERE Category IS NULL", {{":cat", general}});
  c.conn.Execute("UPDATE trn_PayRec SET Category = :cat WHERE Category = :none",
                 {{":cat", general}, {":none", std::string()}});
}

void Step74(TSchemaContext& c) {
  AddColumns(c, "trn_SrvDtl", {{"SR_Col1", "Text(15)"}, {"SR_Col2", "Text(15)"}, {"SR_Col3", "Text(15)"}});
}

// The GSTR-9 tables, one row per financial year (the HSN summaries one per code).
void Step75(TSchemaContext& c) {
  NewTable(c, "G9_Tbl4", Table4());
  NewTable(c, "G9_Tbl5", Table5());
  NewTable(c, "G9_Tbl6", Table6());
  NewTable(c, "G9_Tbl7", Table7());
  NewTable(c, "G9_Tbl8", Table8());
  NewTable(c, "G9_Tbl9", Table9());
  NewTable(c, "G9_Tbl10", Table10());
  NewTable(c, "G9_Tbl15", Table15());
  NewTable(c, "G9_Tbl16", Table16());
  NewTable(c, "G9_Tbl17", kHsnSummary);
  NewTable(c, "G9_Tbl18", kHsnSummary);
}

// Bills outstanding at the start of the year, by account.
void Step78(TSchemaContext& c) {
  NewTable(c, "mst_OSOp", {{"PartyID", "INTEGER"}});
  NewTable(c, "mst_OSOpDtl",
           {{"ParentID", "INTEGER"},
            {"ModuleName", "Text(4)"},
            {"BillNo", "Text(16)"},
            {"BillDate", "DateTime"},
            {"Amount", "Number"},
            {"AdjAmt", "Number"}});
  LinkLines(c, "mst_OSOp", "mst_OSOpDtl");
}

}  // namespace

std::vector<TSchemaStep> DataStepsV71To80() {
  return {
      {"71", 72, [](TSchemaContext& c) { AddColumns(c, "mst_Item", {{"Brand", "Text(30)"}}); }},
      {"72", 73, Step72},
      {"73", 74, Step73},
      {"74", 75, Step74},
      {"75", 76, Step75},
      {"76", 77, [](TSchemaContext& c) { AddColumns(c, "_TDS", {{"PAN", "Text(10)"}}); }},
      {"77", 78, {}},
      {"78", 79, Step78},
      {"79", 80, [](TSchemaContext& c) { Jet(c, "ALTER TABLE trn_OI ALTER COLUMN BillNo1 Text(16)"); }},
      {"80", 81,
       [](TSchemaContext& c) { AddColumns(c, "trn_DC", {{"LinkCode1", "Text(1)"}, {"LinkCode2", "INTEGER"}}); }},
  };
}

}  // namespace tarn
