// Data-file steps 51 to 70: share and commodity trading (commodities with their
// opening lots, contract notes with their lines, the share trading groups and
// the capital-gains work tables), bank-statement layouts, sales agents and a
// number of further columns.
//
// Each step runs with its version write in one transaction (the runner), so a
// step that fails part-way leaves no table, column or row change behind and
// runs again from its first statement at the next opening. That holds for step
// 69 as well: it moves the version on together with its column and update, not
// ahead of them, so a file whose step 69 fails stays at 69.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"

namespace tarn {


namespace {


// Puts one account group into use and shows it in the given statement; an
// income group also gets its mark.
void ActivateGroup(TSchemaContext& c, long long group, const std::string& head) {
  c.conn.Execute("UPDATE mst_Group SET IsActive = :active, Head = :head WHERE mainID = :id",
                 {{":active", 1LL}, {":head", head}, {":id", group}});
}

void ActivateIncomeGroup(TSchemaContext& c, long long group, const std::string& head, const std::string& ie) {
  c.conn.Execute("UPDATE mst_Group SET IsActive = :active, Head = :head, IE = :ie WHERE mainID = :id",
                 {{":active", 1LL}, {":head", head}, {":ie", ie}, {":id", group}});
}

constexpr long long kShareProfitGroup = 48;

// Commodities with their opening lots, and contract notes with their lines.
void Step51(TSchemaContext& c) {
  NewTable(c, "mst_oItem", {{"ItemName", "Text(100)"}});
  NewTable(c, "mst_oItemOp",
           {{"ParentID", "INTEGER"},
            {"PDate", "DateTime"},
            {"Qty", "Number"},
            {"Rate", "Number"},
            {"Amt", "Number"}});
  LinkLines(c, "mst_oItem", "mst_oItemOp");
  NewTable(c, "trn_Share",
           {{"FinYearID", "INTEGER"},
            {"BillNo", "Text(15)"},
            {"BillDate", "DateTime"},
            {"PartyID", "INTEGER"},
            {"Amount", "Number"},
            {"Brok", "Number"},
            {"GST", "Number"},
            {"STT", "Number"},
            {"Gross", "Number"},
            {"Add1", "Number"},
            {"Add2", "Number"},
            {"Add3", "Number"},
            {"Net", "Number"},
            {"Remark1", "Text(100)"},
            {"Remark2", "Text(100)"},
            {"Remark3", "Text(100)"}});
  NewTable(c, "trn_ShareDtl",
           {{"ParentID", "INTEGER"},
            {"oItemID", "INTEGER"},
            {"TypeID", "Text(2)"},
            {"Qty", "Number"},
            {"Rate", "Number"},
            {"Amount", "Number"},
            {"BrokAmt", "Number"},
            {"GSTAmt", "Number"},
            {"STTAmt", "Number"},
            {"Net", "Number"}});
  LinkLines(c, "trn_Share", "trn_ShareDtl");
}

// The share trading account's groups.
void Step53(TSchemaContext& c) {
  for (long long group : {8LL, 9LL, 40LL}) ActivateGroup(c, group, "S");
}

// Two income groups of the profit and loss account, the period movement of the
// ledger and the capital-gains work tables. Purchase lots number themselves:
// their mainID is a plain integer, and the matched sales are not tied to them.
void Step54(TSchemaContext& c) {
  for (long long group : {17LL, 39LL}) ActivateIncomeGroup(c, group, "P", "I");
  AddColumns(c, "_LD", {{"Balance1", "Number"}});
  NewTable(c, "_Share",
           {{"ItemID", "INTEGER"},
            {"ItemName", "Text(100)"},
            {"SrNo1", "INTEGER"},
            {"SrNo2", "INTEGER"},
            {"P_Date", "DateTime"},
            {"P_Qty", "Number"},
            {"P_Rate", "Number"},
            {"P_Amt", "Number"},
            {"S_Date", "DateTime"},
            {"S_Qty", "Number"},
            {"S_Rate", "Number"},
            {"S_Amt", "Number"},
            {"Days", "INTEGER"},
            {"STCG", "Number"},
            {"LTCG", "Number"},
            {"B_Qty", "Number"},
            {"B_Amt", "Number"}});
  Jet(c, "CREATE TABLE _Share1 (mainID INTEGER)");
  AddColumns(c, "_Share1",
             {{"ItemID", "INTEGER"},
              {"P_Date", "DateTime"},
              {"P_Qty", "Number"},
              {"P_Rate", "Number"},
              {"P_Amt", "Number"},
              {"S_Qty", "Number"}});
  NewTable(c, "_Share2",
           {{"ParentID", "INTEGER"},
            {"S_Date", "DateTime"},
            {"S_Qty", "Number"},
            {"S_Rate", "Number"},
            {"S_Amt", "Number"},
            {"Days", "INTEGER"},
            {"STCG", "Number"},
            {"LTCG", "Number"}});
  AddColumns(c, "_Share",
             {{"P_AmtL", "Number"}, {"P_AmtS", "Number"}, {"S_AmtL", "Number"}, {"S_AmtS", "Number"},
              {"S_PAmt", "Number"}});
  AddColumns(c, "_Share2", {{"S_PAmt", "Number"}});
}

// The group of the share profit, with its fixed identifier; the capital-gain
// accounts move into it whatever group they had. A file that already has a
// group 48 fails here.
void Step55(TSchemaContext& c) {
  const std::string name = "Profit & Loss A/c (Share)";
  c.conn.Execute(
      "INSERT INTO mst_Group (mainID, GroupName, MainGroup, Head, Seq, IsSelect, IE, IsActive, IsSch) "
      "VALUES (:id, :name, :main, :head, :seq, :select, :ie, :active, :sch)",
      {{":id", kShareProfitGroup},
       {":name", name},
       {":main", name},
       {":head", std::string("B")},
       {":seq", 0LL},
       {":select", 0LL},
       {":ie", std::string()},
       {":active", 0LL},
       {":sch", std::string("No")}});
  for (const char* account : {"Long Term Capital Gain", "Short Term Capital Gain"})
    c.conn.Execute("UPDATE mst_Party SET PartyGroupID = :group WHERE PartyName = :name",
                   {{":group", kShareProfitGroup}, {":name", std::string(account)}});
}

void Step56(TSchemaContext& c) {
  AddColumns(c, "mst_oItem", {{"Qty", "Number"}, {"Amt", "Number"}});
  c.conn.Execute("UPDATE mst_Group SET Seq = :seq WHERE mainID = :id", {{":seq", 0LL}, {":id", 40LL}});
}

// Column letters of one bank's statement workbook.
void Step60(TSchemaContext& c) {
  NewTable(c, "mst_ImpBank",
           {{"BankID", "INTEGER"},
            {"Pos_Date", "Text(1)"},
            {"Pos_Ac", "Text(1)"},
            {"Pos_DrCr", "Text(1)"},
            {"Pos_Amt", "Text(1)"},
            {"Pos_DrCrType", "Text(1)"},
            {"Pos_Dr", "Text(1)"},
            {"Pos_Cr", "Text(1)"},
            {"Pos_Top", "INTEGER"}});
}

void Step66(TSchemaContext& c) {
  AddColumns(c, "trn_Sale", {{"AgentID", "INTEGER"}});
  NewTable(c, "mst_Agent", {{"AgentName", "Text(50)"}});
}

// Every sale bill already there starts unselected.
void Step69(TSchemaContext& c) {
  AddColumns(c, "trn_Sale", {{"IsSelect", "INTEGER"}});
  c.conn.Execute("UPDATE trn_Sale SET IsSelect = :none", {{":none", 0LL}});
}

TStepBody Columns(const char* table, TColumns columns) {
  return [table, columns](TSchemaContext& c) { AddColumns(c, table, columns); };
}

}  // namespace

std::vector<TSchemaStep> DataStepsV51To70() {
  return {
      {"51", 52, Step51},
      {"52", 53, Columns("trn_Share", {{"Less1", "Number"}, {"Less2", "Number"}, {"Less3", "Number"}})},
      {"53", 54, Step53},
      {"54", 55, Step54},
      {"55", 56, Step55},
      {"56", 57, Step56},
      {"57", 58, Columns("trn_Jrnl", {{"ClearDate", "DateTime"}})},
      {"58", 59, Columns("_DayBook", {{"Seq", "Number"}})},
      {"59", 60, Columns("trn_DC", {{"IsSelect", "INTEGER"}})},
      {"60", 61, Step60},
      {"61", 62, Columns("mst_Item", {{"Com_Rate", "Number"}})},
      {"62", 63, [](TSchemaContext& c) { Jet(c, "ALTER TABLE _LD ALTER COLUMN PartyName Text(75)"); }},
      {"63", 64, Columns("trn_Sale", {{"TCSOn", "Text(1)"}})},
      {"64", 65, Columns("trn_PayRec", {{"Category", "Text(3)"}})},
      {"65", 66, Columns("trn_SaleDetail", {{"IW_Col2", "Text(15)"}, {"IW_Col3", "Text(15)"}})},
      {"66", 67, Step66},
      {"67", 68, Columns("trn_Adv", {{"AdjAmt", "Number"}})},
      {"68", 69, Columns("trn_Sale", {{"cMobile", "Text(10)"}, {"cEmail", "Text(50)"}})},
      {"69", 70, Step69},
      {"70", 71, Columns("trn_PayRec", {{"BankName", "Text(75)"}})},
  };
}

}  // namespace tarn
