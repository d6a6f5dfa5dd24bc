// Data-file steps 11 to 20: the opening journal type, transitional credit of
// the GST utilization, bill-wise adjustments of payments and receipts, wider
// day-book columns, the note type of GST notes, and the multi-line other
// inward supply (trn_OI with its lines trn_OIDtl), reshaped by steps 17 and 18.
//
// The runner wraps each step and its version write in one transaction, so a
// step that fails part-way leaves nothing behind: the file keeps the step's
// key with its tables and rows as before, and the next opening runs the whole
// step again. (Run statement by statement without one, a failed step would
// stay half-applied and its rerun would stop at the first column it had
// already added.)
#include <string>
#include <vector>

#include "data/SchemaSteps.h"

namespace tarn {
namespace {

// Columns of one type, in the order they are added.
struct TColumnGroup {
  std::vector<std::string> names;
  std::string type;
};
using TColumns = std::vector<TColumnGroup>;

// The columns in the order written here, as one change of the table.
std::vector<std::string> ColumnAdds(const std::string& table, const TColumns& columns) {
  std::vector<std::string> statements;
  for (const auto& group : columns)
    for (const auto& name : group.names) statements.push_back("ALTER TABLE " + table + " ADD COLUMN " + name + " " + group.type);
  return statements;
}

void AddColumnGroups(TSchemaContext& c, const std::string& table, const TColumns& columns) {
  Jet(c, ColumnAdds(table, columns));
}

void DropColumns(TSchemaContext& c, const std::string& table, const std::vector<std::string>& names) {
  // One statement: the columns go in one change of the table.
  std::string statement = "ALTER TABLE " + table + " DROP COLUMN ";
  for (size_t i = 0; i < names.size(); ++i) statement += (i ? ", " : "") + names[i];
  Jet(c, statement);
}

// A new table: its autonumber key, then its further columns, made in one statement.
void NewTableOfGroups(TSchemaContext& c, const std::string& table, const TColumns& columns) {
  std::vector<std::string> statements = ColumnAdds(table, columns);
  statements.insert(statements.begin(), "CREATE TABLE " + table + " (mainID COUNTER PRIMARY KEY)");
  Jet(c, statements);
}


// The journal type "Opening". Its Flag is an empty text, not null: the
// journal form lists the "J" types whose Flag is empty or missing.
void Step11(TSchemaContext& c) {
  c.conn.Execute("INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES (:type, :flag, :code, :name)",
                 {{":type", std::string("J")},
                  {":flag", std::string()},
                  {":code", std::string("OPEN")},
                  {":name", std::string("Opening")}});
  AddColumnGroups(c, "trn_Util", {{{"v_CGST", "v_SGST"}, "Number"}});
}

// Bill-wise adjustments of payment and receipt vouchers, and the part of each
// bill they have settled.
void Step12(TSchemaContext& c) {
  NewTableOfGroups(c, "trn_PayRecAdj",
           {{{"ParentID"}, "INTEGER"},
            {{"TypeID", "ModuleName"}, "Text(10)"},
            {{"ModuleID"}, "INTEGER"},
            {{"ModuleNo"}, "Text(16)"},
            {{"Amount"}, "Number"}});
  LinkLines(c, "trn_PayRec", "trn_PayRecAdj");
  for (const char* table : {"trn_Sale", "trn_Purc", "trn_Job", "trn_Srv"})
    AddColumnGroups(c, table, {{{"AdjAmt"}, "Number"}});
}

void Step13(TSchemaContext& c) { AddColumnGroups(c, "_DayBook", {{{"Remark"}, "Text(200)"}}); }

void Step14(TSchemaContext& c) {
  Jet(c, "ALTER TABLE _DayBook ALTER COLUMN BillNo Text(16)");
  Jet(c, "ALTER TABLE _DayBook ALTER COLUMN PartyName Text(75)");
}

// Every GST note so far is a regular one.
void Step15(TSchemaContext& c) {
  AddColumnGroups(c, "trn_Adv", {{{"NoteType"}, "Text(7)"}});
  c.conn.Execute("UPDATE trn_Adv SET NoteType = :type", {{":type", std::string("Regular")}});
}

// The multi-line other inward supply, first with the item and extra-field
// columns of the other bills; steps 17 and 18 take those off again.
void Step16(TSchemaContext& c) {
  NewTableOfGroups(c, "trn_OI",
           {{{"FirmID", "FinYearID", "BookID"}, "INTEGER"},
            {{"DrCr"}, "Text(6)"},
            {{"InvTypeID"}, "Text(5)"},
            {{"BillNo"}, "INTEGER"},
            {{"BillNo1"}, "Text(13)"},
            {{"BillDate"}, "DateTime"},
            {{"PartyID"}, "INTEGER"},
            {{"Amount", "Add1", "Add2", "Less1", "Less2", "TotalAdjust", "Gross", "CGST", "SGST", "IGST", "Cess",
              "OthAdd", "OthLess"},
             "Number"},
            {{"APartyID", "LPartyID"}, "INTEGER"},
            {{"ROff", "Net"}, "Number"},
            {{"Remark1", "Remark2", "Remark3"}, "Text(100)"},
            {{"cParty"}, "Text(50)"},
            {{"cCity"}, "Text(30)"},
            {{"cStateID"}, "Text(2)"},
            {{"cGSTIN"}, "Text(15)"},
            {{"cRegTypeID"}, "Text(2)"},
            {{"ExMasID1", "ExMasID2"}, "INTEGER"},
            {{"ExDate1", "ExDate2"}, "DateTime"},
            {{"ExOth1", "ExOth2"}, "Text(25)"}});
  NewTableOfGroups(c, "trn_OIDtl",
           {{{"ParentID", "ItemID"}, "INTEGER"},
            {{"Quantity", "Rate", "Amount", "Add1", "Add2", "Less1", "Less2", "TotalAdjust", "Gross", "GSTRate",
              "CGSTAmt", "SGSTAmt", "IGSTAmt", "CessRt", "CessAmt", "Net"},
             "Number"},
            {{"ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"}, "INTEGER"},
            {{"ExDate1", "ExDate2"}, "DateTime"},
            {{"ExOth1", "ExOth2", "ExOth3", "ExOth4"}, "Text(25)"},
            {{"AddPer1", "AddPer2", "LessPer1", "LessPer2"}, "Number"},
            {{"IW_Col1"}, "Text(15)"},
            {{"IsCltd", "IsReg"}, "Text(3)"}});
  LinkLines(c, "trn_OI", "trn_OIDtl");
}

// The lines carry the debited account instead of an item.
void Step17(TSchemaContext& c) {
  DropColumns(c, "trn_OI", {"ExMasID1", "ExMasID2", "ExDate1", "ExDate2", "ExOth1", "ExOth2"});
  DropColumns(c, "trn_OIDtl",
              {"ItemID", "Quantity", "Rate", "ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4", "ExDate1", "ExDate2",
               "ExOth1", "ExOth2", "ExOth3", "ExOth4", "IW_Col1"});
  AddColumnGroups(c, "trn_OIDtl", {{{"DebitID"}, "INTEGER"}});
}

// The lock of a bill taken into a reverse-charge self invoice; the bill-level
// additions and deductions go.
void Step18(TSchemaContext& c) {
  AddColumnGroups(c, "trn_OI", {{{"IsLock"}, "INTEGER"}});
  DropColumns(c, "trn_OI", {"OthAdd", "OthLess", "APartyID", "LPartyID"});
}

}  // namespace

std::vector<TSchemaStep> DataStepsV11To20() {
  return {
      {"11", 12, Step11},
      {"12", 13, Step12},
      {"13", 14, Step13},
      {"14", 15, Step14},
      {"15", 16, Step15},
      {"16", 17, Step16},
      {"17", 18, Step17},
      {"18", 19, Step18},
      {"19", 20, {}},
      {"20", 21, {}},
  };
}

}  // namespace tarn
