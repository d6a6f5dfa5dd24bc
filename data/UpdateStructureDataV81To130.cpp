// Data-file steps 81 to 130: agents on purchases and payments, the audit flag
// of every voucher table, job-work and challan columns, the two-level sub-stock,
// the area master, credit limits and aliases of accounts, the additional cess,
// the taka rows of sale and purchase lines, the data-freeze settings and the
// contact details of cash customers. A file past step 130 is at version 131.
//
// Each step runs with its version write in one transaction (the runner). Some
// of these steps used to store the new version before their statements (82
// between its two, 113, 119, 120, 127 and 128 first), so a failure left a file
// whose version claimed a change it did not have. Here the version and the
// statements go together: a step that fails keeps its key and its data, and
// runs again from its first statement at the next opening.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"

namespace tarn {
namespace {


// Sets a selection flag to 0 in every row of the table.
void ClearSelection(TSchemaContext& c, const std::string& table) {
  c.conn.Execute("UPDATE " + table + " SET IsSelect = :zero", {{":zero", 0LL}});
}

// A step that only adds columns to one table.
TStepBody Columns(const char* table, TColumns columns) {
  return [table, columns](TSchemaContext& c) { AddColumns(c, table, columns); };
}

void Step81(TSchemaContext& c) {
  AddColumns(c, "trn_Purc", {{"AgentID", "INTEGER"}});
  AddColumns(c, "trn_PayRec", {{"AgentID", "INTEGER"}});
}

// Agents get a selection flag, cleared on every agent there is.
void Step82(TSchemaContext& c) {
  AddColumns(c, "mst_Agent", {{"IsSelect", "INTEGER"}});
  ClearSelection(c, "mst_Agent");
}

// The day book and every voucher table carry the audit flag; rows there already
// start without it.
void Step85(TSchemaContext& c) {
  AddColumns(c, "_DayBook", {{"IsAudit", "INTEGER"}, {"PK1", "INTEGER"}});
  for (const char* table : {"trn_Sale", "trn_Job", "trn_Srv", "trn_OOS", "trn_Purc", "trn_OI", "trn_PayRec",
                            "trn_JrnlDtl", "trn_RCM", "trn_Util", "trn_Adv", "trn_Share"})
    AddColumns(c, table, {{"IsAudit", "INTEGER"}});
}

void Step89(TSchemaContext& c) {
  AddColumns(c, "trn_DC", {{"oBillNo", "Text(16)"}, {"oBillDt", "DateTime"}});
  AddColumns(c, "trn_DCDtl", {{"wQty", "Number"}, {"bQty", "Number"}});
}

// An issue challan with no type is a job-work challan.
void Step90(TSchemaContext& c) {
  c.conn.Execute("UPDATE trn_DC SET type = :jobWork WHERE TAG = :issue AND (type = :empty OR type IS NULL)",
                 {{":jobWork", std::string("JOBW")}, {":issue", std::string("I")}, {":empty", std::string()}});
}

void Step97(TSchemaContext& c) {
  AddColumns(c, "trn_ProdDtl", {{"SubStock1", "Text(30)"}, {"SubStock2", "Text(30)"}});
  AddColumns(c, "_LD", {{"SubStock1", "Text(30)"}, {"SubStock2", "Text(30)"}});
}

void Step99(TSchemaContext& c) {
  AddColumns(c, "mst_Item", {{"ItemAlias", "Text(30)"}});
  AddColumns(c, "mst_Party", {{"AreaID", "INTEGER"}});
  NewTable(c, "mst_Area", {{"AreaName", "Text(50)"}, {"IsSelect", "INTEGER"}});
}

void Step103(TSchemaContext& c) {
  AddColumns(c, "G1_B2B", {{"IGST", "Number"}});
  AddColumns(c, "G1_CnDn", {{"IGST", "Number"}});
}

// The state code 97 for other territories.
void Step104(TSchemaContext& c) {
  c.conn.Execute("INSERT INTO mst_State (MainID, StateName, IsSelect) VALUES (:id, :name, :select)",
                 {{":id", 97LL}, {":name", std::string("OTHER TERRITORY")}, {":select", 0LL}});
}

// Process issue challans get a tag, empty for those already there.
void Step105(TSchemaContext& c) {
  AddColumns(c, "trd_I", {{"Tag", "Text(1)"}});
  c.conn.Execute("UPDATE trd_I SET Tag = :empty WHERE Tag IS NULL", {{":empty", std::string()}});
}

void Step110(TSchemaContext& c) {
  AddColumns(c, "mst_Item", {{"TotalFoot", "INTEGER"}});
  AddColumns(c, "trn_SaleDetail", {{"PSFoot", "INTEGER"}, {"TFoot", "INTEGER"}});
  AddColumns(c, "mst_Item", {{"RatePer", "Number"}});
}

void Step111(TSchemaContext& c) {
  AddColumns(c, "mst_Item", {{"ACessRate", "Number"}});
  AddColumns(c, "trn_SaleDetail", {{"ACessRt", "Number"}, {"ACessAmt", "Number"}});
  AddColumns(c, "trn_PurcDetail", {{"ACessRt", "Number"}, {"ACessAmt", "Number"}});
}

void Step114(TSchemaContext& c) {
  AddColumns(c, "trn_PurcDetail", {{"Bags", "Number"}});
  AddColumns(c, "mst_Item", {{"RiceGrp", "Text(6)"}});
}

void Step117(TSchemaContext& c) {
  AddColumns(c, "mst_Prc", {{"Type", "INTEGER"}});
  AddColumns(c, "trd_ITkd", {{"LotNo", "Text(15)"}, {"BoxNo", "Text(10)"}, {"Cheese", "Text(10)"}});
}

// Job-work and service bills get a selection flag, cleared on every bill.
TStepBody SelectionFlag(const char* table) {
  return [table](TSchemaContext& c) {
    AddColumns(c, table, {{"IsSelect", "Integer"}});
    ClearSelection(c, table);
  };
}

// Sales and purchases are income groups.
void Step124(TSchemaContext& c) {
  c.conn.Execute("UPDATE mst_Group SET IE = :income WHERE mainID = :sales OR mainID = :purchases",
                 {{":income", std::string("I")}, {":sales", 5LL}, {":purchases", 3LL}});
}

void Step125(TSchemaContext& c) {
  AddColumns(c, "mst_Party", {{"TCSRate", "Number"}});
  AddColumns(c, "trn_Purc", {{"TCSRate", "Number"}, {"TCSAmt", "Number"}});
}

// Taka rows follow the bill; a row belongs to the line with its SrNo, which sale
// lines get here (purchase lines have had it since step 92).
void Step127(TSchemaContext& c) {
  const TColumns taka = {{"ParentID", "INTEGER"}, {"SrNo", "INTEGER"}, {"Col1", "Text(15)"},
                         {"Col2", "Text(15)"},    {"Col3", "Text(15)"}, {"Col4", "Number"}};
  NewTable(c, "trn_SaleTkd", taka);
  LinkLines(c, "trn_Sale", "trn_SaleTkd");
  AddColumns(c, "trn_SaleDetail", {{"SrNo", "INTEGER"}});
  NewTable(c, "trn_PurcTkd", taka);
  LinkLines(c, "trn_Purc", "trn_PurcTkd");
}

void Step129(TSchemaContext& c) {
  AddColumns(c, "trn_PayRec", {{"INJV_Amt", "Number"}, {"INJV_AC", "INTEGER"}});
  AddColumns(c, "_Daybook", {{"IsAdj", "INTEGER"}});
}

void Step130(TSchemaContext& c) {
  for (const char* table : {"trn_Job", "trn_Srv"})
    AddColumns(c, table, {{"cMobile", "Text(10)"}, {"cEmail", "Text(50)"}});
}

}  // namespace

std::vector<TSchemaStep> DataStepsV81To130() {
  return {
      {"81", 82, Step81},
      {"82", 83, Step82},
      {"83", 84, Columns("trn_JobDtl", {{"ItemDesc", "Memo"}})},
      {"84", 85,
       Columns("mst_Agent", {{"Add1", "Text(50)"},
                             {"Add2", "Text(50)"},
                             {"Add3", "Text(50)"},
                             {"Add4", "Text(50)"},
                             {"City", "Text(30)"},
                             {"Mobile", "Text(10)"},
                             {"Phone", "Text(50)"}})},
      {"85", 86, Step85},
      {"86", 87, Columns("trn_JobDtl", {{"IW_Col2", "Text(15)"}, {"IW_Col3", "Text(15)"}})},
      {"87", 88, Columns("trn_DC", {{"JobType", "Text(10)"}})},
      {"88", 89, Columns("trn_DCDtl", {{"LinkID", "INTEGER"}, {"rQty", "Number"}})},
      {"89", 90, Step89},
      {"90", 91, Step90},
      {"91", 92, Columns("trn_DCDtl", {{"IW_Col1", "Text(15)"}, {"IW_Col2", "Text(15)"}, {"IW_Col3", "Text(15)"}})},
      {"92", 93, Columns("trn_PurcDetail", {{"SrNo", "INTEGER"}})},
      {"93", 94, Columns("trn_SaleDetail", {{"SubStock1", "Text(30)"}, {"SubStock2", "Text(30)"}})},
      {"94", 95,
       [](TSchemaContext& c) {
         NewTable(c, "_SubStock",
                  {{"ItemID", "INTEGER"},
                   {"SubStock1", "Text(30)"},
                   {"SubStock2", "Text(30)"},
                   {"oQty", "Number"},
                   {"pQty", "Number"},
                   {"sQty", "Number"},
                   {"bQty", "Number"}});
       }},
      {"95", 96, Columns("trn_PurcDetail", {{"SubStock1", "Text(30)"}, {"SubStock2", "Text(30)"}})},
      {"96", 97,
       [](TSchemaContext& c) {
         NewTable(c, "mst_ItemOpDtl",
                  {{"ItemID", "INTEGER"},
                   {"SubStock1", "Text(30)"},
                   {"SubStock2", "Text(30)"},
                   {"Qty", "Number"},
                   {"Amt", "Number"}});
       }},
      {"97", 98, Step97},
      {"98", 99, Columns("mst_Party", {{"TaxType", "Text(9)"}})},
      {"99", 100, Step99},
      {"100", 101,
       Columns("mst_Party", {{"PartyAlias", "Text(30)"}, {"CrLimit", "Number"}, {"CrAction", "Text(10)"}})},
      {"101", 102, Columns("trn_Adv", {{"I_O", "Text(7)"}})},
      {"102", 103, [](TSchemaContext& c) { Jet(c, "ALTER TABLE trn_Adv ALTER COLUMN I_O Text(11)"); }},
      {"103", 104, Step103},
      {"104", 105, Step104},
      {"105", 106, Step105},
      {"106", 107, Columns("_Share", {{"TrDate", "DateTime"}})},
      {"107", 108, Columns("trn_Jrnl", {{"TaxOption", "INTEGER"}})},
      {"108", 109, Columns("mst_Item", {{"MRP", "Number"}})},
      {"109", 110, Columns("G1_B2B", {{"PartyName", "Text(75)"}})},
      {"110", 111, Step110},
      {"111", 112, Step111},
      {"112", 113, Columns("mst_Group", {{"ParentID", "INTEGER"}})},
      {"113", 114, [](TSchemaContext& c) { ClearSelection(c, "mst_Party"); }},
      {"114", 115, Step114},
      {"115", 116, Columns("trn_SaleDetail", {{"Pcs", "Number"}, {"Pkg", "Number"}})},
      {"116", 117, Columns("trn_Adv", {{"IsRev", "Text(3)"}})},
      {"117", 118, Step117},
      {"118", 119, Columns("trn_SrvDtl", {{"Remark4", "Text(100)"}})},
      {"119", 120, SelectionFlag("trn_Job")},
      {"120", 121, SelectionFlag("trn_Srv")},
      {"121", 122, Columns("_DayBook", {{"Pcs", "Number"}, {"Qty", "Number"}})},
      {"122", 123, Columns("trn_SaleDetail", {{"Bags", "Number"}})},
      {"123", 124,
       Columns("trn_PurcDetail", {{"IW_Col1", "Text(15)"}, {"IW_Col2", "Text(15)"}, {"IW_Col3", "Text(15)"}})},
      {"124", 125, Step124},
      {"125", 126, Step125},
      {"126", 127, [](TSchemaContext& c) { Jet(c, "ALTER TABLE trn_PayRec ALTER COLUMN ChqNo Text(20)"); }},
      {"127", 128, Step127},
      {"128", 129,
       Columns("mst_Setup",
               {{"IsFreez", "Text(3)"}, {"Frz_From", "Text(8)"}, {"Frz_To", "Text(8)"}, {"Frz_Pass", "Text(50)"}})},
      {"129", 130, Step129},
      {"130", 131, Step130},
  };
}

}  // namespace tarn
