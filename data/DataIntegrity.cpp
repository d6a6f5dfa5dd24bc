/*
 * Runs a fixed series of SQL checks over one open data file and collects what they find as texts
 * for the user, with a few direct updates between them. The whole-file check comes first because
 * the updates that follow write to the file. The check for orphaned openings and its repair share
 * one SQL condition, so the repair deletes by the same test that raised the finding.
 */
#include "data/DataIntegrity.h"

#include "data/DatabaseFiles.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kOpeningRepairCode = "OPEN";

namespace {

// Completed by "SELECT Opening" in the check and by "DELETE" in the repair; a change here alters
// both.
constexpr const char* kOrphanOpenings = "FROM mst_PartyOp WHERE PartyID NOT IN (SELECT mainID FROM mst_Party)";

// Lines carrying IGST together with CGST and SGST cannot be right: the bill is entered again.
void LinesWithAllTaxes(TConnection& data, const std::string& lines, const std::string& bills,
                       const std::string& prefix, std::vector<TIntegrityFinding>& findings) {
  // The left join keeps a line whose bill is gone. A bill with two such lines is told twice.
  data.ForEachRow("SELECT b.BillNo1 FROM " + lines + " d LEFT JOIN " + bills +
                      " b ON d.ParentID = b.mainID"
                      " WHERE d.IGSTAmt > 0 AND d.CGSTAmt > 0 AND d.SGSTAmt > 0 ORDER BY d.mainID",
                  {}, [&](const auto&, const auto& v) {
                    findings.push_back({"", prefix + ValueToString(v[0]) + " Delete and Re-Entry"});
                  });
}

}  // namespace

std::vector<TIntegrityFinding> CheckDataIntegrity(TConnection& data, int finYearID) {
  std::vector<TIntegrityFinding> findings;
  // A file damaged below its rows is told before the silent repairs write to it.
  data.CheckFile(kFirmYearFileKind, true);
  data.Execute("UPDATE trn_PayRec SET Category = 'GEN' WHERE Category IS NULL");
  // Needs its own statement or condition, since a null never equals '' in SQL.
  data.Execute("UPDATE trn_PayRec SET Category = 'GEN' WHERE Category = ''");

  // One finding however many openings lost their account, told by the first.
  data.ForEachRow(std::string("SELECT Opening ") + kOrphanOpenings + " ORDER BY mainID LIMIT 1", {},
                  [&](const auto&, const auto& v) {
                    const double opening = ValueToDouble(v[0]);
                    // The lowest mainID decides the wording: openings of 0 and then 500 give the
                    // "Record Blank" text.
                    findings.push_back({kOpeningRepairCode,
                                        opening > 0 ? "Opening of Rs." + FormatFloat("0.###############", opening) +
                                                          " Found without linking"
                                                    : "Record Blank found in Opening"});
                  });

  data.ForEachRow("SELECT p.PartyName FROM mst_PartyOp o LEFT JOIN mst_Party p ON o.PartyID = p.mainID"
                  " WHERE (o.DrCr IS NULL OR o.DrCr = '') AND o.Opening > 0 ORDER BY o.mainID LIMIT 1",
                  {}, [&](const auto&, const auto& v) {
                    findings.push_back({"", "Opening: Dr/Cr Missing of " + ValueToString(v[0])});
                  });

  LinesWithAllTaxes(data, "trn_PurcDetail", "trn_Purc", "Purchase: Bill No.: ", findings);

  // A line's net is its gross and taxes; imports carry duties outside the line.
  data.ForEachRow(
      "SELECT b.BillNo1, d.Net, d.Gross, d.SGSTAmt, d.CGSTAmt, d.IGSTAmt, d.CessAmt, d.ACessAmt, d.TCSAmt"
      " FROM trn_PurcDetail d JOIN trn_Purc b ON d.ParentID = b.mainID"
      " WHERE b.InvTypeID IS NULL OR b.InvTypeID <> 'IMP' ORDER BY d.mainID",
      {}, [&](const auto&, const auto& v) {
        long double parts = 0;
        // Columns 2 onwards are the parts, so a column appended to the SELECT joins the sum. Gross
        // 100 with SGST 9 and CGST 9 gives 118, to be met by Net in column 1.
        for (size_t i = 2; i < v.size(); ++i) parts += ValueToDouble(v[i]);
        // Compared as two-decimal text, so binary residue in the sums raises no finding.
        if (FormatFloat("0.00", ValueToDouble(v[1])) != FormatFloat("0.00", R2(parts)))
          findings.push_back({"", "Purchase: Bill No.: " + ValueToString(v[0]) + " Item wise Net Amount Differ"});
      });

  LinesWithAllTaxes(data, "trn_SaleDetail", "trn_Sale", "Sale: Bill No.: ", findings);

  data.ForEachRow("SELECT count(*) FROM trn_Sale WHERE FinYearID IS NULL OR FinYearID <> :y",
                  {{":y", TValue{static_cast<long long>(finYearID)}}}, [&](const auto&, const auto& v) {
                    // The count comes as a single row; three stray bills add the same text three
                    // times.
                    for (long long i = 0; i < ValueToInteger(v[0]); ++i)
                      findings.push_back({"", "Sale: Mix Financial Year Found // Call To HO"});
                  });

  // The null test keeps nulls as they are even when trn_Jrnl is empty, where NOT IN holds for
  // everything.
  data.Execute("UPDATE trn_OI SET TDSJVID = 0 WHERE TDSJVID IS NOT NULL AND TDSJVID NOT IN (SELECT mainID FROM trn_Jrnl)");
  return findings;
}

// True means the code was recognised; the number of rows deleted is not looked at.
bool RepairIntegrityFinding(TConnection& data, const std::string& code) {
  if (code != kOpeningRepairCode) return false;
  data.Execute(std::string("DELETE ") + kOrphanOpenings);
  return true;
}

}  // namespace tarn
