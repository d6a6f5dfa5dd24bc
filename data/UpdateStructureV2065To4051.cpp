/*
 * Builds the ordered schema steps that take the system file from version 2.065 to its final 4.052.
 * As with the steps before 2.065, statement lists are looked up by step number in thousandths, and
 * a number without a list yields a step with an empty body. SystemStepsV2065To4051 walks three
 * series of numbers, whose table also holds the version that the closing step of each series
 * stores. It then checks that each list was used and hands the steps to the caller, who runs them.
 * Later lists rely on tables and columns made by earlier ones, so the order of the numbers
 * matters.
 */
#include <map>
#include <stdexcept>

#include "data/SchemaSteps.h"

namespace tarn {
namespace {

// The last steps of the system file: per-firm options in mst_Firm, mst_Firm4
// and mst_Firm5, the per-firm-and-year options, the flexible-report
// definitions and the market-fee rates, all kept in the system file.
// A key missing here has no statements and only moves the version on.
const std::map<int, std::vector<std::string>>& StatementsByStep() {
  // Several lists need earlier work: 2069 drops the table made by 2061, 2086 fills a column of the
  // table from 2071, and 3053 widens the RateFrom of 3040. 3057 writes IsItemWiseAc, which none of
  // the lists up to here adds, so mst_Firm4 must already have it; mst_Firm5 must likewise exist
  // before 3052. In 3051 flx_Main comes before flx_Detail, whose foreign key refers to it, and the
  // INSERT comes after the columns it names. Its CREATE TABLE has no IF NOT EXISTS, so an existing
  // flx_Main makes the step fail.
  static const std::map<int, std::vector<std::string>> steps = {
      // The bank-statement layouts of 2.061 are no longer used.
      {2069, {"DROP TABLE mst_ImpBank"}},
      {2071,
       {"CREATE TABLE mst_FirmYear (mainID COUNTER PRIMARY KEY)", "ALTER TABLE mst_FirmYear ADD COLUMN FirmID INTEGER",
        "ALTER TABLE mst_FirmYear ADD COLUMN FinYearID INTEGER",
        "ALTER TABLE mst_FirmYear ADD COLUMN StkMethod Text(10)"}},
      {2085, {"ALTER TABLE mst_Firm ADD COLUMN IsSign Text(3)", "ALTER TABLE mst_Firm ADD COLUMN SignFile Text(50)"}},
      {2086, {"ALTER TABLE mst_FirmYear ADD COLUMN PR_Red Text(3)", "UPDATE mst_FirmYear SET PR_Red = 'No'"}},
      {2087,
       {"ALTER TABLE mst_Firm4 ADD COLUMN IW_IsReq2 Text(3)", "ALTER TABLE mst_Firm4 ADD COLUMN IW_Title2 Text(15)",
        "ALTER TABLE mst_Firm4 ADD COLUMN IW_IsReq3 Text(3)", "ALTER TABLE mst_Firm4 ADD COLUMN IW_Title3 Text(15)"}},
      {2089, {"ALTER TABLE mst_Firm4 ADD COLUMN IsAgent Text(3)"}},
      {3004,
       {"ALTER TABLE mst_Firm4 ADD COLUMN P_RoundType INTEGER", "UPDATE mst_Firm4 SET P_RoundType = 1",
        "ALTER TABLE mst_Firm4 ADD COLUMN P_IsRound Text(3)"}},
      {3007, {"ALTER TABLE mst_Firm4 ADD COLUMN ListView Text(6)", "UPDATE mst_Firm4 SET ListView = 'Simple'"}},
      {3008,
       {"ALTER TABLE mst_Firm4 ADD COLUMN IsQty Text(3)", "ALTER TABLE mst_Firm4 ADD COLUMN SR_IsReq1 Text(3)",
        "ALTER TABLE mst_Firm4 ADD COLUMN SR_Title1 Text(15)", "ALTER TABLE mst_Firm4 ADD COLUMN SR_IsReq2 Text(3)",
        "ALTER TABLE mst_Firm4 ADD COLUMN SR_Title2 Text(15)", "ALTER TABLE mst_Firm4 ADD COLUMN SR_IsReq3 Text(3)",
        "ALTER TABLE mst_Firm4 ADD COLUMN SR_Title3 Text(15)"}},
      {3040, {"ALTER TABLE mst_Firm4 ADD COLUMN RateFrom Text(3)"}},
      {3049,
       {"ALTER TABLE mst_Firm4 ADD COLUMN IW_JIsReq2 Text(3)", "ALTER TABLE mst_Firm4 ADD COLUMN IW_JIsReq3 Text(3)",
        "ALTER TABLE mst_Firm4 ADD COLUMN IW_JTitle2 Text(15)", "ALTER TABLE mst_Firm4 ADD COLUMN IW_JTitle3 Text(15)",
        "ALTER TABLE mst_Firm4 ADD COLUMN IR_RI Text(15)", "UPDATE mst_Firm4 SET IR_RI = 'Issue-Receive'"}},
      {3050,
       {"ALTER TABLE mst_Firm4 ADD COLUMN BillTitle_PR Text(80)",
        "UPDATE mst_Firm4 SET BillTitle_PR = 'PROFORMA INVOICE'"}},
      // The flexible reports: one row per report, one per field of a report,
      // and the general print options.
      {3051,
       {"CREATE TABLE flx_Main (mainID COUNTER PRIMARY KEY)", "ALTER TABLE flx_Main ADD COLUMN ReportGroupID INTEGER",
        "ALTER TABLE flx_Main ADD COLUMN ReportName Text(80)", "ALTER TABLE flx_Main ADD COLUMN ViewName Text(30)",
        "ALTER TABLE flx_Main ADD COLUMN Header1 Text(100)", "ALTER TABLE flx_Main ADD COLUMN Header2 Text(100)",
        "ALTER TABLE flx_Main ADD COLUMN Header3 Text(100)", "ALTER TABLE flx_Main ADD COLUMN Footer1 Text(100)",
        "ALTER TABLE flx_Main ADD COLUMN Footer2 Text(100)", "ALTER TABLE flx_Main ADD COLUMN Footer3 Text(100)",
        "ALTER TABLE flx_Main ADD COLUMN LineSpacing INTEGER", "ALTER TABLE flx_Main ADD COLUMN MiddleLine Text(3)",
        "ALTER TABLE flx_Main ADD COLUMN PageEject Text(3)", "ALTER TABLE flx_Main ADD COLUMN EjectEveryPage INTEGER",
        "ALTER TABLE flx_Main ADD COLUMN SrNoAdd Text(3)", "ALTER TABLE flx_Main ADD COLUMN GroupwiseSrNo Text(3)",
        "ALTER TABLE flx_Main ADD COLUMN GroupwiseEject Text(3)",
        "ALTER TABLE flx_Main ADD COLUMN GroupwisePage Text(3)", "ALTER TABLE flx_Main ADD COLUMN LeftMargin INTEGER",
        "ALTER TABLE flx_Main ADD COLUMN TopMargin INTEGER", "ALTER TABLE flx_Main ADD COLUMN BottomMargin INTEGER",
        "ALTER TABLE flx_Main ADD COLUMN ColumnSeperator Text(1)",
        "ALTER TABLE flx_Main ADD COLUMN ColumnSpace INTEGER", "ALTER TABLE flx_Main ADD COLUMN AscDescReq Text(3)",
        "ALTER TABLE flx_Main ADD COLUMN AscDesc Text(1)", "ALTER TABLE flx_Main ADD COLUMN AscDescOn Text(20)",
        "ALTER TABLE flx_Main ADD COLUMN ZeroValueDisplay Text(3)", "ALTER TABLE flx_Main ADD COLUMN IsDetSum Text(3)",
        "ALTER TABLE flx_Main ADD COLUMN IsLock Text(3)", "ALTER TABLE flx_Main ADD COLUMN LinkID INTEGER",
        "ALTER TABLE flx_Main ADD COLUMN FixID INTEGER", "CREATE TABLE flx_Detail (mainID COUNTER PRIMARY KEY)",
        "ALTER TABLE flx_Detail ADD COLUMN ParentID INTEGER", "ALTER TABLE flx_Detail ADD COLUMN InGroup INTEGER",
        "ALTER TABLE flx_Detail ADD COLUMN InColumn INTEGER", "ALTER TABLE flx_Detail ADD COLUMN SeqGroup INTEGER",
        "ALTER TABLE flx_Detail ADD COLUMN SeqColumn INTEGER", "ALTER TABLE flx_Detail ADD COLUMN FldName Text(20)",
        "ALTER TABLE flx_Detail ADD COLUMN FldType Text(20)", "ALTER TABLE flx_Detail ADD COLUMN Width INTEGER",
        "ALTER TABLE flx_Detail ADD COLUMN DisplayLabel Text(20)",
        "ALTER TABLE flx_Detail ADD COLUMN DisplayFormat Text(50)",
        "ALTER TABLE flx_Detail ADD COLUMN Caption1 Text(50)", "ALTER TABLE flx_Detail ADD COLUMN Caption2 Text(50)",
        "ALTER TABLE flx_Detail ADD COLUMN SgCaption1 Text(50)", "ALTER TABLE flx_Detail ADD COLUMN GCaption1 Text(50)",
        "ALTER TABLE flx_Detail ADD COLUMN IsTotal Text(3)", "ALTER TABLE flx_Detail ADD COLUMN IsFilter Text(3)",
        "ALTER TABLE flx_Detail ADD COLUMN IsGroupTotal Text(3)",
        "ALTER TABLE flx_Detail ADD COLUMN IsTotalRound Text(3)",
        "ALTER TABLE flx_Detail ADD COLUMN SuppressDuplicate Text(3)",
        "ALTER TABLE flx_Detail ADD COLUMN FormulaColumn1 Text(20)",
        "ALTER TABLE flx_Detail ADD COLUMN FormulaOperator1 Text(1)",
        "ALTER TABLE flx_Detail ADD COLUMN FormulaColumn2 Text(20)",
        "ALTER TABLE flx_Detail ADD COLUMN FormulaOperator2 Text(1)",
        "ALTER TABLE flx_Detail ADD COLUMN FormulaColumn3 Text(20)",
        "ALTER TABLE flx_Detail ADD COLUMN FormulaOperator3 Text(1)",
        "ALTER TABLE flx_Detail ADD COLUMN FormulaColumn4 Text(20)",
        "ALTER TABLE flx_Detail ADD COLUMN IsTotalFormula Text(3)",
        "ALTER TABLE flx_Detail ADD COLUMN IsColumnFormula Text(3)",
        "ALTER TABLE flx_Detail ADD COLUMN IsGroupVisible Text(3)",
        "ALTER TABLE flx_Detail ADD COLUMN DisplayDataOn Text(10)", "ALTER TABLE flx_Detail ADD COLUMN IsFix Text(3)",
        "ALTER TABLE flx_Detail ADD COLUMN FixIndex INTEGER",
        "ALTER TABLE flx_Detail ADD CONSTRAINT FKflx_Main_flx_Detail FOREIGN KEY (ParentID) REFERENCES flx_Main "
        "(mainID) ON UPDATE CASCADE ON DELETE CASCADE",
        "CREATE TABLE flx_Setup (mainID COUNTER PRIMARY KEY)", "ALTER TABLE flx_Setup ADD COLUMN IsFirmName Text(3)",
        "ALTER TABLE flx_Setup ADD COLUMN IsFirmAdd Text(3)", "ALTER TABLE flx_Setup ADD COLUMN IsHeaderAll Text(3)",
        "ALTER TABLE flx_Setup ADD COLUMN IsFooterAll Text(3)", "ALTER TABLE flx_Setup ADD COLUMN DateReq Text(3)",
        "ALTER TABLE flx_Setup ADD COLUMN TimeReq Text(3)", "ALTER TABLE flx_Setup ADD COLUMN PageReq Text(3)",
        // The time of day stays off the report heads.
        "INSERT INTO flx_Setup (IsFirmName, IsFirmAdd, IsHeaderAll, IsFooterAll, DateReq, PageReq) "
        "VALUES ('Yes', 'Yes', 'Yes', 'Yes', 'Yes', 'Yes')"}},
      {3052,
       {"ALTER TABLE mst_Firm5 ADD COLUMN DC_IsReq1 Text(3)", "ALTER TABLE mst_Firm5 ADD COLUMN DC_Title1 Text(15)",
        "ALTER TABLE mst_Firm5 ADD COLUMN DC_IsReq2 Text(3)", "ALTER TABLE mst_Firm5 ADD COLUMN DC_Title2 Text(15)",
        "ALTER TABLE mst_Firm5 ADD COLUMN DC_IsReq3 Text(3)", "ALTER TABLE mst_Firm5 ADD COLUMN DC_Title3 Text(15)"}},
      // The rate source now takes longer words; the values stay.
      {3053, {"ALTER TABLE mst_Firm4 ALTER COLUMN RateFrom Text(10)"}},
      {3055,
       {"ALTER TABLE mst_Firm5 ADD COLUMN ALOn_PU Text(5)", "ALTER TABLE mst_Firm5 ADD COLUMN ALOn_SL Text(5)",
        "ALTER TABLE mst_Firm5 ADD COLUMN ALOn_JW Text(5)", "ALTER TABLE mst_Firm5 ADD COLUMN ALOn_SR Text(5)"}},
      {3056,
       {"ALTER TABLE mst_Firm5 ADD COLUMN IsSubStock Text(3)", "ALTER TABLE mst_Firm5 ADD COLUMN SubStockName Text(15)",
        "ALTER TABLE mst_Firm5 ADD COLUMN SubStockName2 Text(15)"}},
      {3057, {"UPDATE mst_Firm4 SET IsItemWiseAc = 'No'"}},
      {4029,
       {"CREATE TABLE mst_MarketFee (mainID COUNTER PRIMARY KEY)", "ALTER TABLE mst_MarketFee ADD COLUMN AsOn DateTime",
        "ALTER TABLE mst_MarketFee ADD COLUMN Rate Number"}},
      {4030, {"ALTER TABLE mst_Firm5 ADD COLUMN NegStock Text(7)"}},
      {4032, {"ALTER TABLE mst_Firm5 ADD COLUMN QtyAuto Text(3)"}},
      {4042, {"ALTER TABLE mst_Firm ADD COLUMN FYFrom Text(3)"}},
      {4043,
       {"ALTER TABLE mst_Firm4 ADD COLUMN IW_PIsReq1 Text(3)", "ALTER TABLE mst_Firm4 ADD COLUMN IW_PTitle1 Text(15)",
        "ALTER TABLE mst_Firm4 ADD COLUMN IW_PIsReq2 Text(3)", "ALTER TABLE mst_Firm4 ADD COLUMN IW_PTitle2 Text(15)",
        "ALTER TABLE mst_Firm4 ADD COLUMN IW_PIsReq3 Text(3)", "ALTER TABLE mst_Firm4 ADD COLUMN IW_PTitle3 Text(15)"}},
      {4048, {"ALTER TABLE mst_Firm4 ADD COLUMN TCSPos Text(9)"}},
  };
  // An UPDATE in these lists reaches only the rows present when its step runs. In one pass from
  // 2.065, mst_FirmYear is created at 2.071 and still empty at 2.086, so setting PR_Red to 'No'
  // matters for files that gained rows between the two steps. Rows added later get no default from
  // the column and have to bring their own value.
  return steps;
}

// 2065 -> "2.065": the key from the step number in thousandths, no float in between.
std::string KeyOf(int thousandths) {
  // Taking the remainder as an integer drops leading zeros: 3004 gives "4" and 2065 gives "65".
  std::string fraction = std::to_string(thousandths % 1000);
  // One or two zeros restore the three digits: "4" becomes "004" and the key "3.004". A full
  // fraction such as that of 2100 gets none and gives "2.100", not "2.1". The keys are compared as
  // text, so the fixed width matters. Only numbers from zero up are valid here.
  return std::to_string(thousandths / 1000) + "." + std::string(3 - fraction.size(), '0') + fraction;
}

}  // namespace

// Returns 149 steps in ascending order, built anew on each call. The only failure raised here is
// the std::logic_error for a statement list that no number picked up, which shows a mistyped
// number on the first call instead of leaving a change undone.
std::vector<TSchemaStep> SystemStepsV2065To4051() {
  const auto& statements = StatementsByStep();
  // Each series with the first key of the one after it: 2.100 opens the 3
  // series, 3.062 the 4 series, and 4.051 stores the final version 4.052.
  struct Series {
    // Both ends belong to the series, so 2065 to 2100 is 36 steps, 3001 to 3062 is 62 and 4001 to
    // 4051 is 51.
    int first, last;
    // A version as it is stored, not a number in thousandths like the two fields above.
    double after;
  };
  // The rows must be in ascending order, and each after must equal the first number of the next
  // row divided by 1000. Otherwise a file would be left at a version without a key, such as 2.101,
  // and the later series would not run. To add a step at the end, raise both 4051 and 4.052 by
  // one.
  const Series series[] = {{2065, 2100, 3.001}, {3001, 3062, 4.001}, {4001, 4051, 4.052}};

  std::vector<TSchemaStep> steps;
  // Grows by one for each number that has a list. The series do not overlap, so no list is counted
  // twice, and a total below the map's size means that one was never reached.
  size_t used = 0;
  for (const auto& s : series) {
    for (int n = s.first; n <= s.last; ++n) {
      // Inside a series the next version is one thousandth up: 2099 gives 2100 / 1000.0, which is
      // 2.1 and has the key "2.100". At 2100 the same sum would give 2.101, so the series' own
      // value 3.001 is taken. For 4051 both ways give 4.052.
      double next = n == s.last ? s.after : (n + 1) / 1000.0;
      // Empty means that the step only stores its next version. Of the 149 steps, 24 get a body.
      TStepBody body;
      if (auto it = statements.find(n); it != statements.end()) {
        ++used;
        // Holds its own copy of the list, so a step can be copied, filtered out and run alone, as
        // the tests do, without looking back at the map.
        body = [list = it->second](TSchemaContext& c) { Jet(c, list); };
      }
      // The body is moved, since it carries a whole list of statements and is not needed here
      // again. Fields of the step not named here keep their defaults; the tests expect
      // inTransaction to be true.
      steps.push_back({KeyOf(n), next, std::move(body)});
    }
  }
  // A statement list under a number outside the series would never run.
  if (used != statements.size()) throw std::logic_error("system steps 2.065 to 4.051: a step outside the range");
  return steps;
}

}  // namespace tarn
