// Data-file steps 21 to 30: bill-wise adjustments of journal vouchers, the
// process-house masters and challans, the per-firm settings table, the day-book
// and group columns, and the profit carried forward.
//
// Each step runs with its version write in one transaction (the runner), so a
// step that fails part-way leaves no table or column behind and runs again from
// its first statement at the next opening.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"

namespace tarn {
namespace {



// Issue and receive challan headers share their columns.
const TColumns kChallanHeader = {
    {"FirmID", "INTEGER"},    {"FinYearID", "INTEGER"}, {"PartyID", "INTEGER"},   {"PrcID", "INTEGER"},
    {"CNo", "INTEGER"},       {"CNo1", "Text(16)"},     {"CDate", "DateTime"},    {"BrokerID", "INTEGER"},
    {"Taka", "INTEGER"},      {"Meter", "Number"},      {"Remark1", "Text(100)"}, {"Remark2", "Text(100)"},
    {"Remark3", "Text(100)"},
};

// Journal lines get a number; their bill-wise adjustments point to it.
void Step21(TSchemaContext& c) {
  AddColumns(c, "trn_JrnlDtl", {{"SrNo", "INTEGER"}});
  NewTable(c, "trn_JrnlAdj",
           {{"ParentID", "INTEGER"},
            {"SrNo", "INTEGER"},
            {"TypeID", "Text(10)"},
            {"ModuleName", "Text(10)"},
            {"ModuleID", "INTEGER"},
            {"ModuleNo", "Text(16)"},
            {"Amount", "Number"}});
  LinkLines(c, "trn_Jrnl", "trn_JrnlAdj");
}

// The process house: processes, brokers, issue and receive challans with their
// lines and takas. Takas hang on the challan header, not on the line.
void Step22(TSchemaContext& c) {
  NewTable(c, "mst_Prc",
           {{"FirmID", "INTEGER"},
            {"Description", "Text(50)"},
            {"PreCode", "Text(5)"},
            {"SufCode", "Text(5)"},
            {"PreSep", "Text(1)"},
            {"SufSep", "Text(1)"},
            {"IsBroker", "Text(3)"},
            {"IsExCol1", "Text(3)"},
            {"IsExCol2", "Text(3)"},
            {"IsExCol3", "Text(3)"},
            {"ColName1", "Text(20)"},
            {"ColName2", "Text(20)"},
            {"ColName3", "Text(20)"},
            {"IsTaka", "Text(3)"}});
  NewTable(c, "mst_Broker",
           {{"FirmID", "INTEGER"},
            {"BrokerName", "Text(50)"},
            {"Add1", "Text(50)"},
            {"Add2", "Text(50)"},
            {"Add3", "Text(50)"},
            {"Add4", "Text(50)"},
            {"Mobile1", "Text(10)"},
            {"Mobile2", "Text(10)"}});
  NewTable(c, "trd_I", kChallanHeader);
  NewTable(c, "trd_IDtl",
           {{"ParentID", "INTEGER"},
            {"SrNo", "INTEGER"},
            {"ItemID", "INTEGER"},
            {"ExCol1", "Text(20)"},
            {"ExCol2", "Text(20)"},
            {"ExCol3", "Text(20)"},
            {"Taka", "INTEGER"},
            {"Meter", "Number"},
            {"oMeter", "Number"},
            {"oWaste", "Number"},
            {"IsSelect", "INTEGER"}});
  LinkLines(c, "trd_I", "trd_IDtl");
  NewTable(c, "trd_ITkd",
           {{"ParentID", "INTEGER"}, {"SrNo", "INTEGER"}, {"Meter", "Number"}, {"oMeter", "Number"}, {"oWaste", "Number"}});
  LinkLines(c, "trd_I", "trd_ITkd");
  NewTable(c, "trd_R", kChallanHeader);
  NewTable(c, "trd_RDtl",
           {{"ParentID", "INTEGER"},
            {"SrNo", "INTEGER"},
            {"LinkID", "INTEGER"},
            {"ItemID", "INTEGER"},
            {"ExCol1", "Text(20)"},
            {"ExCol2", "Text(20)"},
            {"ExCol3", "Text(20)"},
            {"GTaka", "INTEGER"},
            {"GMeter", "Number"},
            {"Taka", "INTEGER"},
            {"Meter", "Number"}});
  LinkLines(c, "trd_R", "trd_RDtl");
  NewTable(c, "trd_RTkd", {{"ParentID", "INTEGER"}, {"SrNo", "INTEGER"}, {"GMeter", "Number"}, {"Meter", "Number"}});
  LinkLines(c, "trd_R", "trd_RTkd");
}

void Step24(TSchemaContext& c) {
  AddColumns(c, "trd_RTkd", {{"LinkID", "INTEGER"}});
  AddColumns(c, "trd_RDtl", {{"Waste", "Number"}});
  AddColumns(c, "trd_IDtl", {{"oTaka", "INTEGER"}});
}

void Step25(TSchemaContext& c) {
  AddColumns(c, "trd_ITkd", {{"TakaNo", "INTEGER"}});
  AddColumns(c, "trd_RTkd", {{"TakaNo", "INTEGER"}});
}

// The settings table has no key of its own: a setting is found by firm and number.
void Step26(TSchemaContext& c) {
  Jet(c, "CREATE TABLE trn_Setup (SetupID INTEGER)");
  AddColumns(c, "trn_Setup", {{"FirmID", "INTEGER"}, {"GroupID", "INTEGER"}, {"cValue", "Text(30)"}});
  AddColumns(c, "trn_OI", {{"AdjAmt", "Number"}});
  AddColumns(c, "_DayBook", {{"Remark1", "Text(100)"}, {"Remark2", "Text(100)"}, {"oPartyID", "INTEGER"}});
}

void Step27(TSchemaContext& c) {
  AddColumns(c, "_DayBook", {{"GroupID", "INTEGER"}, {"GroupName", "Text(50)"}});
}

// Every existing group starts without a schedule.
void Step28(TSchemaContext& c) {
  AddColumns(c, "mst_Group", {{"IsSch", "Text(3)"}});
  c.conn.Execute("UPDATE mst_Group SET IsSch = :no", {{":no", std::string("No")}});
}

// The fixed groups "Income (Trade Discount Etc - GST)", "Expense Account (No ITC
// Available)" and "Expenses (Direct) (No ITC Available)" go out of use.
void Step29(TSchemaContext& c) {
  c.conn.Execute("UPDATE mst_Group SET IsActive = 0 WHERE mainID IN (:a, :b, :c)",
                 {{":a", 46LL}, {":b", 47LL}, {":c", 13LL}});
}

void Step30(TSchemaContext& c) {
  NewTable(c, "trn_Profit",
           {{"BFType", "Text(1)"}, {"BF", "Number"}, {"CFType", "Text(1)"}, {"CF", "Number"}});
}

}  // namespace

std::vector<TSchemaStep> DataStepsV21To30() {
  return {
      {"21", 22, Step21},
      {"22", 23, Step22},
      {"23", 24, [](TSchemaContext& c) { AddColumns(c, "trd_RTkd", {{"Waste", "Number"}}); }},
      {"24", 25, Step24},
      {"25", 26, Step25},
      {"26", 27, Step26},
      {"27", 28, Step27},
      {"28", 29, Step28},
      {"29", 30, Step29},
      {"30", 31, Step30},
  };
}

}  // namespace tarn
