// System-file steps 1.026 to 1.089: VAT beside GST, the GST set-off, other
// supplies, advances and notes, the GSTR-1/2/4 tables, production entries and
// delivery challans, TDS and TCS, dated GST rates and partner ratios, the work
// tables of the reports, and at the end the two firm relations that the split
// of 1.090 must not find.
//
// Every table a step makes starts with its key column alone; each further
// column has its own ADD, so the column order is the order below. A line table
// gets its ParentID relation to the header, cascading, named "FK" + header +
// "_" + line table.
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>

#include "data/SchemaSteps.h"

namespace tarn {
namespace {

using TStatements = std::vector<std::string>;

// Queues one ALTER TABLE per entry, in the order given. Each entry must be a complete "Name Type"
// text, so {"TCS Number"} on trn_Sale becomes ALTER TABLE trn_Sale ADD COLUMN TCS Number. An empty
// list queues nothing. The statements run later, when the step's body is called.
void Add(TStatements& s, const std::string& table, const std::vector<std::string>& columns) {
  for (const auto& column : columns) s.push_back("ALTER TABLE " + table + " ADD COLUMN " + column);
}

// Puts one type behind a run of bare names: Typed("INTEGER", {"FirmID", "iYear"}) gives "FirmID
// INTEGER" and "iYear INTEGER", ready for Add or Create.
std::vector<std::string> Typed(const std::string& type, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names) out.push_back(n + " " + type);
  return out;
}

std::vector<std::string> Numbers(const std::vector<std::string>& names) { return Typed("Number", names); }

// Concatenates the parts in argument order and drops no duplicates. A column named in two parts
// would be queued twice, and its second ADD would fail on the name already taken.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A table keyed by the autonumber mainID, its columns added one by one.
void Create(TStatements& s, const std::string& table, const std::vector<std::string>& columns) {
  // The key is part of the CREATE itself, so a column list passed in must not name mainID. Tables
  // that carry FirmID hold it as an ordinary column beside this autonumber.
  s.push_back("CREATE TABLE " + table + " (mainID COUNTER PRIMARY KEY)");
  Add(s, table, columns);
}

// A line table: as above, then its cascading relation to the header.
void CreateLines(TStatements& s, const std::string& header, const std::string& table,
                 const std::vector<std::string>& columns) {
  // The relation is queued last because it needs the ParentID column, which the column list
  // therefore has to contain. The header must exist by then too, from an earlier step or from an
  // earlier statement of the same one.
  Create(s, table, columns);
  s.push_back(LinkLinesStatement(header, table));
}

// Pastes its arguments between single quotes without escaping, so a text must not contain an
// apostrophe. The names used in the steps below have none.
std::string InvType(const std::string& type, const std::string& flag, const std::string& code,
                    const std::string& name) {
  return "INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES ('" + type + "', '" + flag + "', '" + code + "', '" +
         name + "')";
}

// The type goes in as a bare number and groups the rows: 6, 7 and 8 are the groups filled below,
// each with its own two-letter codes.
std::string General(int type, const std::string& code, const std::string& description) {
  return "INSERT INTO mst_General (Type, Code, Description) VALUES (" + std::to_string(type) + ", '" + code + "', '" +
         description + "')";
}

// The user fields of a bill, one group per firm: additions, deductions, master,
// date and free-text fields with their positions. mst_Firm holds them for the
// sale bill, mst_Firm3 for the purchase bill, mst_Firm5 for the challan.
std::vector<std::string> UserFieldNames() {
  // Builds 46 names: 16 for additions and deductions, 12 for masters, 6 for dates and 12 for free
  // text. UserFieldColumns and the copy into mst_Firm3 both start from this list, so a name added
  // here changes the created columns and the copied columns together.
  std::vector<std::string> names;
  // Numbers a stem from 1 upwards, so series("Less", 2) appends Less1 and Less2. The calls below
  // therefore fix the order of the columns in the tables made from this list.
  auto series = [&](const std::string& stem, int count) {
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
  };
  series("IsAdd", 6), series("Add", 6), series("IsLess", 2), series("Less", 2);
  series("ExMasYN", 4), series("ExMasID", 4), series("SeqM", 4);
  series("ExDateYN", 2), series("ExDateHd", 2), series("SeqD", 2);
  series("ExOthYN", 4), series("ExOthHd", 4), series("SeqO", 4);
  return names;
}

// Derives each type from the name, so the names stay in one place. ExMasYN3 becomes Text(3), Add2
// becomes Text(20), ExDateHd1 becomes Text(25), and SeqD2 falls through to INTEGER. A new stem
// that matches none of the tests would silently become INTEGER as well.
std::vector<std::string> UserFieldColumns() {
  std::vector<std::string> columns;
  for (const auto& n : UserFieldNames()) {
    const char* type = "INTEGER";  // ExMasID, SeqM, SeqD, SeqO
    // rfind with position 0 is a prefix test, which is why IsAdd1 does not also count as an Add
    // field. The YN and Hd markers stand before the number, in the middle of the name, and are
    // therefore searched for anywhere in it.
    if (n.rfind("IsAdd", 0) == 0 || n.rfind("IsLess", 0) == 0 || n.find("YN") != std::string::npos) type = "Text(3)";
    else if (n.rfind("Add", 0) == 0 || n.rfind("Less", 0) == 0) type = "Text(20)";
    else if (n.find("Hd") != std::string::npos) type = "Text(25)";
    columns.push_back(n + " " + type);
  }
  return columns;
}

// The separator goes in front of each name once something has been written, so {"FirmID",
// "IsAdd1"} gives "FirmID, IsAdd1" with no trailing comma.
std::string CommaList(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The suffixes are strings because they become part of column names, and as a number "025" would
// lose its leading zero. Their order is the column order within each group of trn_Adv.
const std::vector<std::string> kRates = {"0", "5", "025", "3", "12", "18", "28"};

// Returns bare names without a type: AtRates("Amt") gives Amt0, Amt5, Amt025, Amt3, Amt12, Amt18
// and Amt28. The caller has to wrap them in Numbers or Typed before they can go into an ADD.
std::vector<std::string> AtRates(const std::string& stem) {
  std::vector<std::string> names;
  for (const auto& r : kRates) names.push_back(stem + r);
  return names;
}

// Rate-wise lines of a portal invoice or note.
const std::vector<std::string> kPortalLineColumns = Join(
    {{"ParentID INTEGER"},
     Numbers({"Rate", "TValue", "IGST", "CGST", "SGST", "Cess"}),
     {"ElgTypeID Text(2)"},
     Numbers({"ITC_IGST", "ITC_CGST", "ITC_SGST", "ITC_Cess"})});

// Rate-wise lines of either side of the GSTR-2 comparison.
const std::vector<std::string> kCompareRateColumns =
    Join({{"SrNo INTEGER"},
          Numbers({"TValue", "Rate", "IGST", "CGST", "SGST", "Cess"}),
          {"ElgTypeID Text(2)"},
          Numbers({"ITC_IGST", "ITC_CGST", "ITC_SGST", "ITC_Cess"})});

// One side of a compared invoice, "A_" our books, "D_" the portal.
std::vector<std::string> CompareSide(const std::string& p) {
  // Gives 13 columns that all carry the prefix. That lets _CmpDtl hold both sides in one row:
  // A_InvNo and D_InvNo can stand next to each other without a clash of names.
  return Join({{p + "MainID INTEGER", p + "InvNo Text(16)", p + "InvDt DateTime", p + "InvAmt Number",
                p + "StateName Text(50)", p + "Type Text(5)"},
               Numbers({p + "TValue", p + "IGST", p + "CGST", p + "SGST", p + "Cess"}),
               {p + "LinkID INTEGER", p + "SrNo INTEGER"}});
}

// Inserts a dated GST rate of 1 July 2017 for every row of the master that has one.
std::string SeedRatesFrom(const std::string& rates, const std::string& master) {
  // The master's mainID becomes the ParentID of the new row, so this must run after the master has
  // its GSTRate column and the rates table exists. The test for more than 0 also passes over rows
  // whose rate is NULL. An item at 18 gets one row dated 2017-07-01 with 18, and an item at 0 gets
  // none. Sorting by mainID makes the new autonumbers follow the master.
  return "INSERT INTO " + rates + " (ParentID, WEF, GSTRate) SELECT mainID, '2017-07-01', GSTRate FROM " + master +
         " WHERE GSTRate > 0 ORDER BY mainID";
}

// Builds the statement lists once, on the first call, and hands out the same map ever after. The
// step bodies keep references into it, so it has to live as long as the program and stay
// unchanged, which the const static ensures. A key with nothing to execute has no entry here.
const std::map<std::string, TStatements>& StatementsByStep() {
  static const std::map<std::string, TStatements> steps = [] {
    std::map<std::string, TStatements> m;
    {
      // operator[] creates the empty list on first use and returns the same list on later calls.
      // References into a std::map stay valid while other keys are added, so s can be filled
      // safely across the block.
      auto& s = m["1.026"];
      Add(s, "mst_Party", {"GSTNo Text(11)", "CSTNo Text(11)"});
      Add(s, "mst_Item", {"VATRate Number", "AVATRate Number"});
      s.push_back("UPDATE mst_InvType SET Flag = 'O' WHERE Code = 'COM' AND Type = 'P'");
      s.push_back(InvType("S", "N", "EXE", "Exempted (Bill of Supply)"));
      s.push_back(InvType("P", "N", "EXE", "Exempted (Bill of Supply)"));
      // Makes four rows for each of S and P. The code EXE now stands twice under each type, once
      // with flag N and once with flag V, so type and code together do not identify a row; the
      // flag or the name is needed as well.
      for (const char* type : {"S", "P"}) {
        s.push_back(InvType(type, "V", "EXE", "Tax Free"));
        s.push_back(InvType(type, "V", "VAT", "VAT"));
        s.push_back(InvType(type, "V", "OGSC", "OGS Against C Form"));
        s.push_back(InvType(type, "V", "OGS", "OGS Without C Form"));
      }
      Add(s, "trn_Sale", {"EntryMode Text(1)"});
      Add(s, "trn_Purc", {"EntryMode Text(1)"});
      Add(s, "trn_Sale", {"VATAdd Number", "VATLess Number"});
      Add(s, "trn_Purc", {"VATAdd Number", "VATLess Number"});
      // ADD COLUMN leaves the new column NULL in existing rows, so the bills already in the file
      // are marked 'G' here. The update has no condition and must come after the ADD. Bills
      // entered later have to get their mode from the program.
      s.push_back("UPDATE trn_Sale SET EntryMode = 'G'");
      s.push_back("UPDATE trn_Purc SET EntryMode = 'G'");
      Add(s, "mst_Item", {"SaleUnit1 Text(5)", "PurcUnit1 Text(5)"});
      Add(s, "trn_Srv", {"EntryMode Text(1)", "VATAdd Number", "VATLess Number"});
      Add(s, "trn_Job", {"EntryMode Text(1)", "VATAdd Number", "VATLess Number"});
      s.push_back("UPDATE trn_Srv SET EntryMode = 'G'");
      s.push_back("UPDATE trn_Job SET EntryMode = 'G'");
      s.push_back("INSERT INTO mst_InvType (Type, Code, Name) VALUES ('J', 'DBNT', 'Debit Note')");
      s.push_back("INSERT INTO mst_InvType (Type, Code, Name) VALUES ('J', 'CRNT', 'Credit Note')");
      for (const char* t : {"trn_Sale", "trn_Purc", "trn_Job", "trn_Srv"}) Add(s, t, {"cGSTIN Text(15)"});
      Add(s, "trn_Jrnl", {"RetReason Text(50)", "RefNo Text(13)", "RefDate DateTime"});
    }
    {
      auto& s = m["1.028"];
      // There is no CGST_SGST or SGST_CGST column, because under GST the credit of one of these
      // two taxes cannot pay the other. IGST has a column against each of the three.
      Create(s, "trn_Util",
             Join({Typed("INTEGER", {"FirmID", "FinYearID", "iMonth"}),
                   {"TrDate DateTime"},
                   Numbers({"IGST_IGST", "IGST_CGST", "IGST_SGST", "CGST_IGST", "CGST_CGST", "SGST_IGST", "SGST_SGST",
                            "Cess_Cess", "CL_OTC_IGST", "CL_OTC_CGST", "CL_OTC_SGST", "CL_OTC_Cess", "CL_RCM_IGST",
                            "CL_RCM_CGST", "CL_RCM_SGST", "CL_RCM_Cess", "T_IGST", "T_CGST", "T_SGST", "T_Cess",
                            "T_Cash"})}));
      std::vector<std::string> heads;
      // Five heads times four taxes give 20 Number columns, grouped by head: T_CGST, T_SGST,
      // T_IGST, T_Cess, then I_CGST and so on.
      for (const char* head : {"T_", "I_", "P_", "F_", "O_"})
        for (const char* tax : {"CGST", "SGST", "IGST", "Cess"}) heads.push_back(std::string(head) + tax);
      Add(s, "trn_PayRec", Numbers(heads));
    }
    {
      auto& s = m["1.029"];
      Add(s, "G1_B2B", {"ModName Text(4)"});
      Add(s, "_DayBook", {"GSTIN Text(15)", "oDrCr Text(2)"});
    }
    {
      auto& s = m["1.030"];
      // Changes the type of a column that already holds data, so the amounts stay in place instead
      // of being copied to a new column.
      s.push_back("ALTER TABLE trn_PayRec ALTER COLUMN Amount Number");
      Add(s, "mst_Item", {"IsAccount Text(3)"});
      s.push_back("UPDATE mst_Item SET IsAccount = 'Yes'");
      Add(s, "mst_Item", {"IsMemo Text(3)"});
      Add(s, "trn_SaleDetail", {"ItemDesc Memo"});
    }
    {
      auto& s = m["1.031"];
      Add(s, "mst_Item", {"RateType Text(8)"});
      // Rows whose GSTRate is NULL do not satisfy the comparison and keep an empty RateType, as do
      // items with a rate above 0.
      s.push_back("UPDATE mst_Item SET RateType = 'Nil' WHERE GSTRate = 0");
      Add(s, "mst_Party", {"RateType Text(8)"});
      // The old name is part of the condition because 1.026 gave the code EXE to two rows of each
      // type. Without it the row 'Tax Free' would be renamed too. A name that the user has changed
      // is also left alone.
      s.push_back(
          "UPDATE mst_InvType SET Name = 'Nil Rated (Bill of Supply)' "
          "WHERE Type = 'S' AND Code = 'EXE' AND Name = 'Exempted (Bill of Supply)'");
      s.push_back(
          "UPDATE mst_InvType SET Name = 'Nil Rated' "
          "WHERE Type = 'P' AND Code = 'EXE' AND Name = 'Exempted (Bill of Supply)'");
    }
    {
      auto& s = m["1.032"];
      Add(s, "mst_Party", {"Country Text(15)"});
      s.push_back("UPDATE mst_Party SET Country = 'India'");
      // Finds the account by its exact name. Where it was renamed or never existed the update
      // touches no row and the step still succeeds. RateType comes from 1.031, so this cannot move
      // to an earlier step.
      s.push_back("UPDATE mst_Party SET RateType = 'Non-GST' WHERE PartyName = 'Petrol & Diesel Expenses A/c'");
      Create(s, "trn_OIS",
             Join({{"FinYearID INTEGER", "FirmID INTEGER", "InvTypeID Text(5)", "CategoryID Text(1)", "BillNo Text(13)",
                    "BillDate DateTime", "CreditID INTEGER", "ExPartyID INTEGER", "DebitID INTEGER",
                    "Description Text(50)"},
                   Numbers({"GSTRate", "Gross", "CGST", "SGST", "IGST", "Cess", "Net"}),
                   {"IsReg Text(3)", "IsLock INTEGER"}}));
      // These rows carry type O with flag P. Step 1.033 adds GST and IGST again under type O with
      // flag S, so a lookup by type and code has to include the flag.
      s.push_back(InvType("O", "P", "GST", "GST"));
      s.push_back(InvType("O", "P", "IGST", "IGST"));
      s.push_back(InvType("O", "P", "URD", "URD"));
      s.push_back(InvType("O", "P", "BOS", "Bill Of Supply"));
      s.push_back(InvType("O", "P", "IOS", "Import of Services"));
    }
    {
      auto& s = m["1.033"];
      Create(s, "trn_OOS",
             Join({{"FinYearID INTEGER", "FirmID INTEGER", "InvTypeID Text(5)", "CategoryID Text(1)", "BillNo1 INTEGER",
                    "BillNo Text(13)", "BillDate DateTime", "DebitID INTEGER", "ExPartyID INTEGER",
                    "Description Text(50)", "CreditID INTEGER"},
                   Numbers({"GSTRate", "Gross", "CGST", "SGST", "IGST", "Cess", "Net"})}));
      s.push_back(InvType("O", "S", "GST", "GST"));
      s.push_back(InvType("O", "S", "IGST", "IGST"));
    }
    {
      auto& s = m["1.035"];
      Create(s, "mst_Reason", {"Code Text(1)", "Name Text(105)", "Type Text(1)"});
      // Each row is code, name and type, in the order of the INSERT below. The longest name, that
      // of F, has 103 characters and just fits the Text(105) of the column, so a longer wording
      // would need a wider column.
      const std::vector<std::vector<std::string>> reasons = {
          {"A", "ITC claimed on mismatched/duplication of invoices/debit notes", "I"},
          {"B", "Tax liability on mismatched credit notes", "I"},
          {"C", "Reclaim on account of rectification of mismatched invoices/debit notes", "D"},
          {"D", "Reclaim on account of rectification of mismatched credit note", "D"},
          {"E", "Negative tax liability from previous tax periods", "D"},
          {"F",
           "Tax paid on advance in earlier tax periods and adjusted with tax on supplies made in current tax period",
           "D"}};
      for (const auto& r : reasons)
        s.push_back("INSERT INTO mst_Reason (Code, Name, Type) VALUES ('" + r[0] + "', '" + r[1] + "', '" + r[2] +
                    "')");
      s.push_back(InvType("J", "G", "ITCI", "ITC Increase"));
      s.push_back(InvType("J", "G", "ITCD", "ITC Decrease"));
    }
    {
      auto& s = m["1.036"];
      const std::vector<std::string> bills = {"trn_Sale", "trn_Purc", "trn_Srv", "trn_Job"};
      for (const auto& t : bills) Add(s, t, {"cRegTypeID Text(2)"});
      s.push_back(InvType("O", "S", "BOS", "Bill Of Supply"));
      // NULL is neither equal nor unequal to a text in SQL, so the two classifying updates below
      // would pass over bills with a NULL field. Turning NULL into an empty text first brings them
      // in: a bill with a party name but a NULL cGSTIN ends up as 'UE'.
      for (const auto& t : bills) s.push_back("UPDATE " + t + " SET cGSTIN = '' WHERE cGSTIN IS NULL");
      for (const auto& t : bills) s.push_back("UPDATE " + t + " SET cParty = '' WHERE cParty IS NULL");
      for (const auto& t : bills) {
        // The two conditions exclude each other on cGSTIN, so their order does not matter. A bill
        // without a party name meets neither and keeps cRegTypeID NULL.
        s.push_back("UPDATE " + t + " SET cRegTypeID = 'RR' WHERE cGSTIN <> '' AND cParty <> ''");
        s.push_back("UPDATE " + t + " SET cRegTypeID = 'UE' WHERE cGSTIN = '' AND cParty <> ''");
      }
    }
    Create(m["1.037"], "G1_TO", Join({Typed("INTEGER", {"FirmID", "FinYearID", "iYear"}), Numbers({"TO1", "TO2"})}));
    // Five stems at seven rates give 35 rate-wise columns, Amt0 to Net28. The five bare names
    // after them, Amt to IGST, have no suffix and so do not collide with the rate-wise ones.
    Create(m["1.038"], "trn_Adv",
           Join({{"FirmID INTEGER", "FinYearID INTEGER", "Type Text(1)", "BillNo Text(16)", "AdvDate DateTime",
                  "PartyID INTEGER"},
                 Numbers(Join({AtRates("Amt"), AtRates("CGST"), AtRates("SGST"), AtRates("IGST"), AtRates("Net")})),
                 Numbers({"Amt", "Net", "CGST", "SGST", "IGST"}),
                 {"Remark Memo", "Tax Number", "OppAccID INTEGER", "RetReason Text(50)", "RefNo Text(13)",
                  "RefDate DateTime"}}));
    {
      auto& s = m["1.039"];
      Add(s, "G1_CnDn", {"RetReason Text(50)"});
      // Step 1.031 looked for the longer name 'Exempted (Bill of Supply)'. This one catches
      // purchase rows that are called just 'Exempted', which that condition did not match.
      s.push_back("UPDATE mst_InvType SET Name = 'Nil Rated' WHERE Type = 'P' AND Code = 'EXE' AND Name = 'Exempted'");
      Create(s, "G1_Doc", Typed("INTEGER", {"FirmID", "FinYearID", "iYear", "iMonth", "InvoiceID"}));
      CreateLines(s, "G1_Doc", "G1_DocDtl",
                  Join({{"ParentID INTEGER", "InvFrom Text(16)", "InvTo Text(16)"},
                        Typed("INTEGER", {"iTotal", "iCancel", "iNet"})}));
      Add(s, "G1_Exp", {"PortCode Text(6)"});
      // Adds lines to G1_Adv, a table that no step of this range creates, so it must already be in
      // the file when the relation is made.
      CreateLines(s, "G1_Adv", "G1_AdvDtl",
                  Join({{"ParentID INTEGER"}, Numbers({"Rate", "Amount", "IGST", "CGST", "SGST", "Cess"})}));
    }
    Add(m["1.040"], "G1_CnDn", {"StateID Text(2)"});
    {
      auto& s = m["1.041"];
      Add(s, "mst_Firm", {"IsCess Text(3)"});
      Add(s, "mst_Item", {"CessRate Number"});
      // Each tax is handled by itself. A purchase line with IGSTAmt 0 and CGSTAmt 90 loses its
      // IGST rate but keeps its CGST rate. Lines with a NULL amount are not touched.
      for (const char* tax : {"IGST", "CGST", "SGST"})
        s.push_back(std::string("UPDATE trn_PurcDetail SET ") + tax + "Rt = 0 WHERE " + tax + "Amt = 0");
    }
    Add(m["1.043"], "G1_HSN", {"HSNCode Text(10)", "ItemName Text(50)", "UnitID Text(3)"});
    Add(m["1.046"], "G1_HSN", {"UnitName Text(50)"});
    {
      auto& s = m["1.049"];
      // Takes its columns from the same name list as the copy below, so the INSERT cannot name a
      // field that the new table lacks. FirmID is an ordinary column here, and mainID numbers the
      // rows afresh.
      Create(s, "mst_Firm3", Join({{"FirmID INTEGER"}, UserFieldColumns()}));
      const std::string columns = CommaList(Join({{"FirmID"}, UserFieldNames()}));
      // Both column lists are the same text, so each value lands under its own name whatever the
      // physical column order of mst_Firm is. The purchase settings thus start as a copy of the
      // sale settings, one row per firm, and can differ from then on.
      s.push_back("INSERT INTO mst_Firm3 (" + columns + ") SELECT " + columns + " FROM mst_Firm ORDER BY FirmID");
      // The table starts without rows. The later updates in 1.078 and 1.084 set their defaults in
      // the rows that exist by then and insert none.
      Create(s, "mst_Firm4", {"FirmID INTEGER", "I_IsRound Text(3)", "O_IsRound Text(3)", "O_IsDeliv Text(3)"});
      Add(s, "trn_Sale", {"DeliveryID INTEGER"});
    }
    Add(m["1.050"], "_DayBook", {"IsLock INTEGER"});
    {
      auto& s = m["1.051"];
      s.push_back("INSERT INTO mst_RegType (Code, Name) VALUES ('TR', 'Transporter')");
      Add(s, "trn_OIS", {"IsCltd Text(3)"});
      Add(s, "trn_PayRec", {"IsCltd Text(3)"});
      Add(s, "mst_Firm4", {"IsHideBal Text(3)"});
      Create(s, "trn_Prod",
             Join({{"FirmID INTEGER", "FinYearID INTEGER", "Tag Text(1)", "BillNo INTEGER", "BillNo1 Text(10)",
                    "BillDate DateTime", "ProcessID INTEGER"},
                   Numbers({"I_Qty", "I_Amt", "R_Qty", "R_Amt"}),
                   {"Remark Memo"}}));
      CreateLines(s, "trn_Prod", "trn_ProdDtl",
                  Join({Typed("INTEGER", {"ParentID", "ItemID", "TypeID"}), {"IR Text(1)"},
                        Numbers({"Qty", "Rate", "Amt"})}));
      s.push_back(General(6, "GE", "General Entry"));
      s.push_back(General(6, "EX", "Excess"));
      s.push_back(General(6, "ST", "Shortage"));
      s.push_back(General(7, "RM", "Raw-material"));
      s.push_back(General(7, "PD", "Product"));
      s.push_back(General(7, "SF", "Semi-finished"));
      s.push_back(General(7, "WT", "Wastage"));
      s.push_back(General(7, "BP", "Bi-Product"));
      s.push_back(General(7, "LS", "Loss"));
      std::vector<std::string> util;
      // Six stems times four taxes give 24 columns, and T_OTPRCM makes 25. The stems must stay
      // clear of the names that 1.028 gave this table, such as T_IGST and CL_RCM_IGST.
      for (const char* stem : {"CF_", "oITC_", "cITC_", "tITC_", "OTP_", "RCM_"})
        for (const char* tax : {"IGST", "CGST", "SGST", "Cess"}) util.push_back(std::string(stem) + tax);
      util.push_back("T_OTPRCM");
      Add(s, "trn_Util", Numbers(util));
    }
    {
      auto& s = m["1.052"];
      // Ten value columns, used both for the challan and for its lines. Their counts match the
      // settings of UserFieldNames: four masters, two dates and four free texts. Raising a count
      // there needs a matching column here.
      const auto userValues = Join({Typed("INTEGER", {"ExMasID1", "ExMasID2", "ExMasID3", "ExMasID4"}),
                                    Typed("DateTime", {"ExDate1", "ExDate2"}),
                                    Typed("Text(25)", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"})});
      // The same eight names serve the header and the line table, where they stand for the whole
      // challan and for one line. They match the six additions and two deductions in
      // UserFieldNames.
      const std::vector<std::string> adjustments = {"Add1", "Add2", "Add3", "Add4", "Add5", "Add6", "Less1", "Less2"};
      Create(s, "trn_DC",
             Join({{"FirmID INTEGER", "FinYearID INTEGER", "Tag Text(1)", "Type Text(4)", "BookID INTEGER",
                    "InvTypeID Text(5)", "BillNo INTEGER", "BillNo1 Text(13)", "BillDate DateTime", "PartyID INTEGER",
                    "Amount Double"},
                   Typed("Double", adjustments),
                   Typed("Double", {"TotalAdjust", "Gross", "CGST", "SGST", "IGST", "Cess", "ROff", "Net"}),
                   {"TransportID INTEGER", "LRNo Text(15)", "LRDate DateTime", "VehicleNo Text(20)", "Remark Memo",
                    "IsDAdd Text(15)", "DeliveryID INTEGER"},
                   userValues}));
      CreateLines(s, "trn_DC", "trn_DCDtl",
                  Join({{"ParentID INTEGER", "ItemID INTEGER"},
                        Numbers({"Quantity", "Rate", "Amount"}),
                        Numbers(adjustments),
                        Numbers({"TotalAdjust", "Gross", "CGSTRt", "CGSTAmt", "SGSTRt", "SGSTAmt", "IGSTRt", "IGSTAmt",
                                 "CessRt", "CessAmt", "Net"}),
                        userValues,
                        Numbers({"xRate", "AddPer1", "AddPer2", "AddPer3", "AddPer4", "AddPer5", "AddPer6", "LessPer1",
                                 "LessPer2"}),
                        {"ItemDesc Memo"}}));
      // Has the same columns as mst_Firm3 but receives no copy of existing settings, so it is
      // empty after this step.
      Create(s, "mst_Firm5", Join({{"FirmID INTEGER"}, UserFieldColumns()}));
      Add(s, "mst_Item", {"Stk_Fac Number"});
      // Existing items would otherwise hold NULL in the new column, and a NULL factor turns a
      // product computed in SQL into NULL. A factor of 1 leaves quantities unchanged; the two rate
      // factors below are filled for the same reason.
      s.push_back("UPDATE mst_Item SET Stk_Fac = 1");
      Add(s, "mst_Item", {"SRate_Fac Number", "PRate_Fac Number"});
      s.push_back("UPDATE mst_Item SET SRate_Fac = 1");
      s.push_back("UPDATE mst_Item SET PRate_Fac = 1");
      Add(s, "mst_ItemOp", {"OpAmount Number"});
      Add(s, "mst_Firm4", {"IsTDS Text(3)", "IsTCS Text(3)"});
    }
    {
      auto& s = m["1.053"];
      // The deductee status is keyed by its code.
      s.push_back("CREATE TABLE mst_Status (StatusID Text(3) PRIMARY KEY)");
      Add(s, "mst_Status", {"StatusName Text(50)"});
      const std::vector<std::pair<std::string, std::string>> statuses = {
          {"AJP", "Artificial Juridical Person"}, {"AOP", "Association of Person"},
          {"BOI", "Body of Individuals"},         {"COS", "Co-operative Society"},
          {"CNR", "Company Non-Resident"},        {"CR", "Company Resident"},
          {"IHN", "Individual/HUF Non-Resident"}, {"IHR", "Individual/HUF Resident"},
          {"LA", "Local Authority"},              {"PF", "Partnership Firm"}};
      // StatusID is the primary key, so a code listed twice would make its second INSERT fail.
      // Codes are limited to three characters by the column, and StatusID in mst_Party has the
      // same width.
      for (const auto& [id, name] : statuses)
        s.push_back("INSERT INTO mst_Status (StatusID, StatusName) VALUES ('" + id + "', '" + name + "')");
      Add(s, "mst_Party",
          {"IsTDS Text(3)", "IsTCS Text(3)", "StatusID Text(3)", "SectionID Text(3)", "T_RateType Text(7)",
           "T_Rate Number", "T_SCLimit Text(3)", "T_TDLimit Text(3)"});
      Create(s, "_TDS",
             Join({{"PartyID INTEGER", "PartyName Text(80)", "ModName Text(4)", "BillNo Text(16)", "BillDate DateTime",
                    "PK INTEGER", "SectionID Text(3)"},
                   Numbers({"AssAmt", "Rate", "Gross", "SC", "EC", "SEC", "Deductable", "Deducted"})}));
    }
    {
      auto& s = m["1.054"];
      Add(s, "_TDS", {"IsSelect INTEGER"});
      Add(s, "mst_Party", {"T_SC Number"});
      Add(s, "trn_Jrnl", {"ModName Text(4)", "LinkID INTEGER"});
      Add(s, "trn_Purc", {"TDSJVID INTEGER"});
      Add(s, "_DayBook", {"LinkMod Text(4)", "LinkID INTEGER"});
      Add(s, "trn_OIS", {"TDSJVID INTEGER"});
      Add(s, "_TDS", {"MonthName Text(20)"});
      Add(s, "trn_Jrnl", {"TDSJVID INTEGER"});
    }
    {
      auto& s = m["1.055"];
      Add(s, "mst_Item", {"IsTCS Text(3)", "SectionID Text(3)"});
      Add(s, "trn_Sale", {"TCS Number"});
      Add(s, "trn_SaleDetail", {"TCSRt Number", "TCSAmt Number"});
      Add(s, "trn_Purc", {"TCS Number"});
      Add(s, "trn_PurcDetail", {"TCSRt Number", "TCSAmt Number"});
    }
    {
      // RepairImportColumns repeats these changes for step 1.073: the IMP row, then the five
      // columns in the same order. A change to a name or type here has to be made there too.
      auto& s = m["1.058"];
      s.push_back(InvType("P", "O", "IMP", "Import"));
      Add(s, "trn_Purc", {"CDuty Number"});
      Add(s, "trn_PurcDetail", {"CDuty Number"});
      Add(s, "trn_Purc", {"ShippingID INTEGER", "Net1 Number"});
      Add(s, "trn_PurcDetail", {"Net1 Number"});
    }
    // Looks up the same list four times, so the statements gather under one key in the order of
    // the tables.
    for (const char* t : {"trn_PayRec", "trn_Jrnl", "trn_Purc", "trn_OIS"}) Add(m["1.059"], t, {"IsExempt INTEGER"});
    {
      auto& s = m["1.062"];
      Create(s, "D2_B2B",
             {"FinYearID INTEGER", "iMonth INTEGER", "iYear INTEGER", "GSTIN Text(15)", "InvTypeID Text(2)",
              "InvNo Text(16)", "InvDt DateTime", "InvAmt Number", "StateID Text(2)", "IsRCharge Text(3)",
              "CFS Text(1)", "ChkSum Text(65)", "IsStatus Text(1)", "LinkID INTEGER"});
      CreateLines(s, "D2_B2B", "D2_B2BDtl", kPortalLineColumns);
      Create(s, "D2_CDN",
             {"FinYearID INTEGER", "iMonth INTEGER", "iYear INTEGER", "GSTIN Text(15)", "InvNo Text(16)",
              "InvDt DateTime", "VouNo Text(16)", "VouDt DateTime", "InvAmt Number", "NoteTypeID Text(2)",
              "RetReason Text(50)", "IsPreGST Text(3)", "ChkSum Text(65)"});
      CreateLines(s, "D2_CDN", "D2_CDNDtl", kPortalLineColumns);
      Create(s, "_CmpMain",
             {"A_GSTIN Text(15)", "A_Amount Number", "D_GSTIN Text(15)", "D_Amount Number", "IsMatch INTEGER"});
      // One row holds both sides of a compared invoice: two leading columns, 13 for each side and
      // three closing ones, 31 besides mainID.
      Create(s, "_CmpDtl",
             Join({{"SrNo INTEGER", "GSTIN Text(15)"},
                   CompareSide("A_"),
                   CompareSide("D_"),
                   {"IsMatch INTEGER", "IsStatus Text(1)", "IsSelect INTEGER"}}));
      // Shared by _CmpDtl1 and _CmpDtl2, so the eight leading columns stay alike in both. What
      // follows differs: the second table also has ChkSum and CFS, and puts Status last.
      const std::vector<std::string> invoiceHead = {"SrNo INTEGER",     "GSTIN Text(15)",     "InvNo Text(16)",
                                                    "InvDt DateTime",   "InvAmt Number",      "StateName Text(50)",
                                                    "InvTypeID Text(2)", "IsRCharge Text(3)"};
      const auto taxes = Numbers({"TValue", "IGST", "CGST", "SGST", "Cess"});
      Create(s, "_CmpDtl1", Join({invoiceHead, taxes, {"Status Text(1)", "LinkID INTEGER", "IsSelect INTEGER"}}));
      Create(s, "_CmpDtl2",
             Join({invoiceHead, {"ChkSum Text(65)"}, taxes,
                   {"CFS Text(1)", "LinkID INTEGER", "IsSelect INTEGER", "Status Text(1)"}}));
      // The rate lines of the two sides are plain tables tied together by SrNo. Unlike the portal
      // lines they have no ParentID and no relation, so deleting an invoice row does not clear
      // them.
      Create(s, "_CmpSDtl1", kCompareRateColumns);
      Create(s, "_CmpSDtl2", kCompareRateColumns);
      s.push_back(General(8, "IP", "Inputs"));
      s.push_back(General(8, "CP", "Capital goods"));
      s.push_back(General(8, "IS", "Input Services"));
      s.push_back(General(8, "NO", "Ineligible"));
    }
    {
      auto& s = m["1.063"];
      Add(s, "mst_Firm4", {"IW_IsReq1 Text(3)", "IW_Title1 Text(15)"});
      Add(s, "trn_SaleDetail", {"IW_Col1 Text(15)"});
    }
    m["1.064"].push_back("ALTER TABLE mst_Item ALTER COLUMN ItemTypeID Text(20)");
    {
      auto& s = m["1.067"];
      Add(s, "mst_Firm4", {"IW_JIsReq1 Text(3)", "IW_JTitle1 Text(15)"});
      Add(s, "trn_JobDtl", {"IW_Col1 Text(15)"});
    }
    Add(m["1.068"], "mst_Firm4",
        Typed("Text(80)", {"BillTitle_Tax", "BillTitle_BOS", "BillTitle_DN", "BillTitle_CN", "BillTitle_TaxC",
                           "BillTitle_BOSC"}));
    Create(m["1.069"], "G4_TO", {"FinYearID INTEGER", "TO1 Number", "TO2 Number"});
    Add(m["1.070"], "mst_Firm", {"Com_Rate Number"});
    // D2_B2B and D2_CDN come from 1.062 and G4_TO from 1.069, so this must follow both. Rows
    // stored before now keep FirmID NULL, as no update assigns them to a firm.
    for (const char* t : {"D2_B2B", "D2_CDN", "G4_TO"}) Add(m["1.071"], t, {"FirmID INTEGER"});
    {
      auto& s = m["1.072"];
      // The dated rates belong to the item: through the cascade they disappear with it, and a rate
      // cannot be stored for an item that does not exist. The seeding has to follow the creation
      // of the table.
      CreateLines(s, "mst_Item", "mst_EffItem", {"ParentID INTEGER", "WEF DateTime", "GSTRate Number"});
      s.push_back(SeedRatesFrom("mst_EffItem", "mst_Item"));
      CreateLines(s, "mst_Party", "mst_EffParty", {"ParentID INTEGER", "WEF DateTime", "GSTRate Number"});
      s.push_back(SeedRatesFrom("mst_EffParty", "mst_Party"));
    }
    {
      auto& s = m["1.075"];
      // The seeding of 1.072 wrote rates above 0, so the rows removed here were entered since
      // then. Rows with a NULL rate stay.
      s.push_back("DELETE FROM mst_EffParty WHERE GSTRate = 0");
      Create(s, "_IO",
             Join({{"ItemID INTEGER", "ItemName Text(50)", "GroupID INTEGER", "GroupName Text(50)"},
                   Numbers({"cQty", "cAmt", "cPer", "pQty", "pAmt", "pPer"})}));
    }
    // Repeats the delete for mst_EffParty, which does nothing if no zero rate has come in since
    // 1.075, and extends it to mst_EffItem.
    m["1.076"] = {"DELETE FROM mst_EffParty WHERE GSTRate = 0", "DELETE FROM mst_EffItem WHERE GSTRate = 0"};
    CreateLines(m["1.077"], "mst_Party", "mst_EffCap",
                Join({{"ParentID INTEGER", "WEF DateTime"}, Numbers({"Ratio", "IRatio", "RRatio"})}));
    {
      auto& s = m["1.078"];
      Add(s, "mst_Firm4", {"MQ Text(1)"});
      // Sets the value for the firms that have a row in mst_Firm4 now. A row inserted later gets
      // no default from here.
      s.push_back("UPDATE mst_Firm4 SET MQ = 'M'");
    }
    Add(m["1.079"], "mst_Item",
        Join({{"IsAcDefine Text(3)"}, Typed("INTEGER", {"SALEID", "SRETID", "PURCID", "PRETID", "JOBWID", "SERVID"})}));
    Add(m["1.081"], "_DayBook", {"BalAmt Number"});
    {
      auto& s = m["1.084"];
      Create(s, "_Stock",
             Join({{"Type Text(4)", "BillNo Text(16)", "BillDate DateTime", "AcName Text(60)"},
                   Numbers({"Opening", "Inward", "Outward", "Balance", "O_Amt", "P_Qty", "P_Rate", "P_Amt", "S_Qty",
                            "S_Rate", "S_Amt", "S_Amt1", "B_Amt", "A_Qty", "B_Qty"}),
                   Typed("INTEGER", {"IsOver", "PK", "SrNo"})}));
      Add(s, "_LD", {"BalAmt Number"});
      Add(s, "mst_Firm4", {"StkMethod Text(10)"});
      // As with MQ, the new column is NULL until this update, and the ADD has to run first.
      s.push_back("UPDATE mst_Firm4 SET StkMethod = 'None'");
      Add(s, "mst_Firm4", {"IsItemWiseAc Text(3)"});
      s.push_back("UPDATE mst_Firm4 SET IsItemWiseAc = 'No'");
      Add(s, "mst_Item", {"StockRate Number"});
      Add(s, "_LD", {"BalRate Number"});
    }
    // The bill tables no longer refer to the firm table: after the split the
    // firms stay here and the bills go to the data files.
    m["1.089"] = {"ALTER TABLE trn_Sale DROP CONSTRAINT mst_Firmtrn_Sale",
               "ALTER TABLE trn_Purc DROP CONSTRAINT mst_Firmtrn_Purc"};
    return m;
  }();
  return steps;
}

// Every key of the range and the version it stores.
const std::pair<const char*, double> kKeys[] = {
    {"1.026", 1.027}, {"1.027", 1.028}, {"1.028", 1.029}, {"1.029", 1.030}, {"1.030", 1.031}, {"1.031", 1.032},
    {"1.032", 1.033}, {"1.033", 1.034}, {"1.034", 1.035}, {"1.035", 1.036}, {"1.036", 1.037}, {"1.037", 1.038},
    {"1.038", 1.039}, {"1.039", 1.040}, {"1.040", 1.041}, {"1.041", 1.042}, {"1.042", 1.043}, {"1.043", 1.044},
    {"1.044", 1.045}, {"1.045", 1.046}, {"1.046", 1.047}, {"1.047", 1.048}, {"1.048", 1.049}, {"1.049", 1.050},
    {"1.050", 1.051}, {"1.051", 1.052}, {"1.052", 1.053}, {"1.053", 1.054}, {"1.054", 1.055}, {"1.055", 1.056},
    {"1.056", 1.057}, {"1.057", 1.058}, {"1.058", 1.059}, {"1.059", 1.060}, {"1.060", 1.061}, {"1.061", 1.062},
    {"1.062", 1.063}, {"1.063", 1.064}, {"1.064", 1.065}, {"1.065", 1.066}, {"1.066", 1.067}, {"1.067", 1.068},
    {"1.068", 1.069}, {"1.069", 1.070}, {"1.070", 1.071}, {"1.071", 1.072}, {"1.072", 1.073}, {"1.073", 1.074},
    {"1.074", 1.075}, {"1.075", 1.076}, {"1.076", 1.077}, {"1.077", 1.078}, {"1.078", 1.079}, {"1.079", 1.080},
    {"1.080", 1.081}, {"1.081", 1.082}, {"1.082", 1.083}, {"1.083", 1.084}, {"1.084", 1.085}, {"1.085", 1.086},
    {"1.086", 1.087}, {"1.087", 1.088}, {"1.088", 1.089}, {"1.089", 1.090},
};

// Compares without regard to case, because Jet treats CDuty and CDUTY as the same column and would
// refuse to add the second. The names are read anew on each call, so a column added just before is
// seen.
bool HasColumn(TConnection& conn, const std::string& table, const std::string& column) {
  auto upper = [](std::string s) {
    // toupper is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, so the characters go through unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::toupper(ch); });
    return s;
  };
  for (const auto& name : conn.ColumnNames(table))
    if (upper(name) == upper(column)) return true;
  return false;
}

// Files that reached this version without the import columns of 1.058 get
// them now. A purchase table with customs duty counts as complete. Otherwise
// each of the 1.058 changes is made in its order where it is missing, so that
// a file holding some of them neither fails on a column it has nor gets a
// second import invoice type.
void RepairImportColumns(TSchemaContext& c) {
  if (HasColumn(c.conn, "trn_Purc", "CDuty")) return;
  // The test ignores the flag: an existing import type for purchases counts as present whatever
  // its flag is. COUNT(*) returns a row even when nothing matches, so the zero case arrives as a
  // value.
  TValue imports = c.conn.Scalar("SELECT COUNT(*) FROM mst_InvType WHERE Type = :type AND Code = :code",
                                 {{":type", std::string("P")}, {":code", std::string("IMP")}});
  // Comparing the text form avoids depending on which numeric type the driver returns for a count.
  if (ValueToString(imports) == "0") Jet(c, InvType("P", "O", "IMP", "Import"));
  struct TColumn {
    const char* table;
    const char* name;
    const char* type;
  };
  // Same tables, types and order as in 1.058. Because the loop tests each pair by itself, a file
  // that already has ShippingID gets the other four and skips that one.
  const TColumn columns[] = {{"trn_Purc", "CDuty", "Number"},
                             {"trn_PurcDetail", "CDuty", "Number"},
                             {"trn_Purc", "ShippingID", "INTEGER"},
                             {"trn_Purc", "Net1", "Number"},
                             {"trn_PurcDetail", "Net1", "Number"}};
  for (const auto& col : columns)
    if (!HasColumn(c.conn, col.table, col.name))
      Jet(c, std::string("ALTER TABLE ") + col.table + " ADD COLUMN " + col.name + " " + col.type);
}

}  // namespace

// Turns the key table into 64 steps in ascending order, each with its key, the version it stores
// and, where there is work, a body that runs its statements through Jet. A key without statements,
// such as 1.027 or 1.034, still yields a step with an empty body, so the chain of versions has no
// gap. Nothing touches a database here; that happens when a body is called.
std::vector<TSchemaStep> SystemStepsV1026To1089() {
  std::vector<TSchemaStep> steps;
  const auto& statements = StatementsByStep();
  for (const auto& [key, next] : kKeys) {
    TSchemaStep step{key, next, {}};
    // This step must look at the file before it decides what to add, which a fixed statement list
    // cannot do. It is tested before the lookup, so an entry for 1.073 in the map would be
    // ignored.
    if (step.key == "1.073") {
      step.body = RepairImportColumns;
    } else if (auto it = statements.find(step.key); it != statements.end()) {
      // The reference leads to the list inside the static map, not to a copy. The lambda may
      // therefore capture it by reference and still be called long after this function has
      // returned.
      const TStatements& list = it->second;
      step.body = [&list](TSchemaContext& c) { Jet(c, list); };
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace tarn
