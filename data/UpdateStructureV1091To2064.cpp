/*
 * Builds the ordered schema steps that carry the system file from version 1.091 to 2.065.
 * Statement lists sit in a map under the step number in thousandths, so 1096 stands for version
 * 1.096. SystemStepsV1091To2064 walks the numbers of both series, turns each into a text key and
 * the version to store afterwards, and attaches a body where the map has a list. Nothing is
 * executed here: the caller gets the steps by value and runs them. The steps must stay in
 * ascending order without gaps, because each one but the last stores the key of its successor.
 */
#include <map>
#include <stdexcept>

#include "data/SchemaSteps.h"

namespace tarn {
namespace {

// The steps after the split touch only the tables the system file keeps: the
// firm option tables mst_Firm4 and mst_Firm, and the bank-statement layouts.
// A key missing here has no statements and only moves the version on.
const std::map<int, std::vector<std::string>>& StatementsByStep() {
  // The order inside a list counts: a column is added before an UPDATE fills it, and 2061 creates
  // mst_ImpBank before adding columns to it. Steps also lean on earlier ones: 1108 drops 23 of the
  // 31 columns that 1105 adds, which leaves 8. Give a number one entry only, since std::map keeps
  // just one of two equal keys and drops the other silently. CrDr takes 12 characters, exactly the
  // length of 'Credit-Debit'.
  static const std::map<int, std::vector<std::string>> steps = {
      {1096,
       {"ALTER TABLE mst_Firm4 ADD COLUMN IsPurAdd Text(3)", "ALTER TABLE mst_Firm4 ADD COLUMN IsPurLess Text(3)"}},
      {1098, {"ALTER TABLE mst_Firm4 ADD COLUMN IsB2B Text(3)"}},
      // User fields of the other inward supply; most go again at 1.108.
      {1105, {"ALTER TABLE mst_Firm4 ADD COLUMN OI_IsAdd1 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_IsAdd2 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_Add1 Text(20)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_Add2 Text(20)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_IsLess1 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_IsLess2 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_Less1 Text(20)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_Less2 Text(20)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExMasYN1 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExMasYN2 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExMasID1 INTEGER",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExMasID2 INTEGER",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExDateYN1 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExDateYN2 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExDateHd1 Text(25)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExDateHd2 Text(25)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExOthYN1 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExOthYN2 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExOthYN3 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExOthHd1 Text(25)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExOthHd2 Text(25)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_ExOthHd3 Text(25)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_SeqM1 INTEGER",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_SeqM2 INTEGER",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_SeqD1 INTEGER",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_SeqD2 INTEGER",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_SeqO1 INTEGER",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_SeqO2 INTEGER",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_SeqO3 INTEGER",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_JIsReq1 Text(3)",
              "ALTER TABLE mst_Firm4 ADD COLUMN OI_JTitle1 Text(15)"}},
      // Only the two additions and two deductions with their captions stay.
      {1108, {"ALTER TABLE mst_Firm4 DROP COLUMN OI_ExMasYN1",  "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExMasYN2",
              "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExMasID1",  "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExMasID2",
              "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExDateYN1", "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExDateYN2",
              "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExDateHd1", "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExDateHd2",
              "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExOthYN1",  "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExOthYN2",
              "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExOthYN3",  "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExOthHd1",
              "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExOthHd2",  "ALTER TABLE mst_Firm4 DROP COLUMN OI_ExOthHd3",
              "ALTER TABLE mst_Firm4 DROP COLUMN OI_SeqM1",     "ALTER TABLE mst_Firm4 DROP COLUMN OI_SeqM2",
              "ALTER TABLE mst_Firm4 DROP COLUMN OI_SeqD1",     "ALTER TABLE mst_Firm4 DROP COLUMN OI_SeqD2",
              "ALTER TABLE mst_Firm4 DROP COLUMN OI_SeqO1",     "ALTER TABLE mst_Firm4 DROP COLUMN OI_SeqO2",
              "ALTER TABLE mst_Firm4 DROP COLUMN OI_SeqO3",     "ALTER TABLE mst_Firm4 DROP COLUMN OI_JIsReq1",
              "ALTER TABLE mst_Firm4 DROP COLUMN OI_JTitle1"}},
      // No value on existing rows: the firm setup sets the category.
      {1112, {"ALTER TABLE mst_Firm4 ADD COLUMN BusCategory Text(20)"}},
      {1113, {"ALTER TABLE mst_Firm4 ADD COLUMN CrDr Text(12)", "UPDATE mst_Firm4 SET CrDr = 'Credit-Debit'"}},
      {2030, {"ALTER TABLE mst_Firm4 ADD COLUMN IsBarCode Text(3)"}},
      {2033, {"ALTER TABLE mst_Firm4 ADD COLUMN IsAutoRem Text(3)"}},
      {2051, {"ALTER TABLE mst_Firm4 ADD COLUMN IsPP Text(3)"}},
      {2052, {"ALTER TABLE mst_Firm ADD COLUMN GSTNo Text(11)", "ALTER TABLE mst_Firm ADD COLUMN CSTNo Text(11)"}},
      {2058, {"ALTER TABLE mst_Firm4 ADD COLUMN IsShare Text(3)"}},
      {2060, {"ALTER TABLE mst_Firm4 ADD COLUMN IsItemCode Text(3)"}},
      // Bank-statement import layouts; no rows.
      {2061,
       {"CREATE TABLE mst_ImpBank (mainID COUNTER PRIMARY KEY)", "ALTER TABLE mst_ImpBank ADD COLUMN BankName Text(30)",
        "ALTER TABLE mst_ImpBank ADD COLUMN Pos_Date Text(1)", "ALTER TABLE mst_ImpBank ADD COLUMN Pos_Ac Text(1)",
        "ALTER TABLE mst_ImpBank ADD COLUMN Pos_DrCr Text(1)", "ALTER TABLE mst_ImpBank ADD COLUMN Pos_Amt Text(1)",
        "ALTER TABLE mst_ImpBank ADD COLUMN Pos_DrCrType Text(1)", "ALTER TABLE mst_ImpBank ADD COLUMN Pos_Dr Text(1)",
        "ALTER TABLE mst_ImpBank ADD COLUMN Pos_Cr Text(1)", "ALTER TABLE mst_ImpBank ADD COLUMN Pos_Top INTEGER"}},
      // Challans: on for every firm; the pick-up in sales stays unset.
      {2062,
       {"ALTER TABLE mst_Firm4 ADD COLUMN Ch_IsReq Text(3)", "ALTER TABLE mst_Firm4 ADD COLUMN Ch_Pickup Text(3)",
        "UPDATE mst_Firm4 SET Ch_IsReq = 'Yes'"}},
  };
  // The map is built on the first call and lives until the program ends, so the reference stays
  // valid for callers.
  return steps;
}

// 1096 -> "1.096": the key from the step number in thousandths, no float in between.
std::string KeyOf(int thousandths) {
  // The remainder has lost its leading zeros at this point: 2001 gives "1", while 1100 gives
  // "100".
  std::string fraction = std::to_string(thousandths % 1000);
  // Padding to three digits makes 2001 into "2.001"; without it the key would be "2.1", which
  // reads as 2.100. The number must not be negative, as a minus sign could make the fraction
  // longer than three characters and wrap the unsigned subtraction.
  return std::to_string(thousandths / 1000) + "." + std::string(3 - fraction.size(), '0') + fraction;
}

}  // namespace

// Returns 90 steps, built anew on each call, or throws std::logic_error when a statement list
// found no matching number.
std::vector<TSchemaStep> SystemStepsV1091To2064() {
  const auto& statements = StatementsByStep();
  std::vector<int> numbers;
  // Both ends are included: 1091 to 1116 gives 26 numbers, 2001 to 2064 gives 64.
  for (int n = 1091; n <= 1116; ++n) numbers.push_back(n);
  for (int n = 2001; n <= 2064; ++n) numbers.push_back(n);

  std::vector<TSchemaStep> steps;
  // Counts the map entries that found their number. The numbers are distinct, so an entry counts
  // at most once and the total reaches the map's size only when each list was attached.
  size_t used = 0;
  // Apart from 1116, the next version is the following thousandth: 1091 gives 1092 / 1000.0, the
  // same double as the literal 1.092. The last number, 2064, gives 2.065, where
  // SystemStepsV2065To4051 begins.
  for (int n : numbers) {
    // 1.116 opens the 2 series: keys 1.117 to 1.999 do not exist.
    double next = n == 1116 ? 2.001 : (n + 1) / 1000.0;
    // Stays empty for a number without statements. The step is pushed all the same, or the chain
    // of versions would break at that key.
    TStepBody body;
    if (auto it = statements.find(n); it != statements.end()) {
      ++used;
      // The list is copied into the closure, so the body owns its statements and can run after
      // this function has returned.
      body = [list = it->second](TSchemaContext& c) { Jet(c, list); };
    }
    steps.push_back({KeyOf(n), next, std::move(body)});
  }
  // A statement list under a number outside the range would never run.
  if (used != statements.size()) throw std::logic_error("system steps 1.091 to 2.064: a step outside the range");
  return steps;
}

}  // namespace tarn
