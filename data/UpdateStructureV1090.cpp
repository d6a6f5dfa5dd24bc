// Step 1.090: the one system file that held every firm's data becomes the system
// file (firms, years, users, settings), one data file per firm and year and the
// empty Template.mdf.
//
// Nothing of the system file is dropped before every other file is in place and
// checked: the backup copy, each data file, the template. Each of them is a
// consistent copy of the open system file (SQLite's backup API) written under a
// working name and renamed only when it is whole, so a file under its real name
// is never half written. The drops and the version write are one transaction;
// a failure anywhere leaves the system file as it was, at 1.090, and the next
// start runs the step again from the same whole file.
//
// An existing data file is never written over: it is either the finished copy
// of an attempt that did not get through (the same content, as a failed attempt
// changes nothing in the system file) or a file that has been opened since and
// holds work, for instance when a system file from before the split was brought
// back from a backup. The template holds no work and is made anew each time.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "data/SchemaSteps.h"
#include "data/SystemFileBaseline.h"
#include "data/UpdateStructureUnit.h"
#include "platform/Errors.h"
#include "platform/Paths.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// The tables of the firms, years and users: the system file keeps them, the template not.
const std::vector<std::string> kTemplateDropped = {"mst_Firm",  "mst_Firm1", "mst_Firm2",   "mst_Firm3",
                                                   "mst_Firm4", "mst_Firm5", "mst_FinYear", "mst_User"};

// Emptied in the template, in this order; their line tables follow through the cascade.
const std::vector<std::string> kTemplateEmptied = {
    "D2_B2B",     "D2_CDN",      "G1_Adv",       "G1_B2B",     "G1_B2CL",       "G1_B2CS",     "G1_CnDn",
    "G1_Doc",     "G1_Exp",      "G1_HSN",       "G1_Main",    "G1_Nil",        "G1_TO",       "G4_TO",
    "trn_Sale",   "trn_Purc",    "trn_RCM",      "trn_Srv",    "trn_Util",      "trn_Prod",    "trn_PayRec",
    "trn_OIS",    "trn_OOS",     "trn_Jrnl",     "trn_Job",    "trn_DC",        "trn_Clos",    "trn_Adv",
    "mst_Party",  "mst_Item",    "mst_PartyOp",  "mst_ItemOp", "mst_Transport", "mst_FlexMas", "mst_ItemGroup",
    "mst_EffCap", "mst_EffItem", "mst_EffParty", "mst_ExParty"};

// Setup columns that only the system file keeps.
const std::vector<std::string> kSystemOnlySetupColumns = {"BackupDays", "BackupPath", "BackupDate", "CustomerID"};

// Dropped from the system file, each line table before the table it refers to.
const std::vector<std::string> kSystemDropped = {
    "D2_B2BDtl",   "D2_B2B",      "D2_CDNDtl",      "D2_CDN",       "G1_AdvDtl",      "G1_Adv",
    "G1_B2BDtl",   "G1_B2B",      "G1_B2CLDtl",     "G1_B2CL",      "G1_CnDnDtl",     "G1_CnDn",
    "G1_B2CS",     "G1_DocDtl",   "G1_Doc",         "G1_ExpDtl",    "G1_Exp",         "G1_HSN",
    "G1_Nil",      "G1_TO",       "G1_Main",        "G4_TO",        "trn_SaleDetail", "trn_Sale",
    "trn_SrvDtl",  "trn_Srv",     "trn_PurcDetail", "trn_Purc",     "trn_RCMDtl",     "trn_RCM",
    "trn_ProdDtl", "trn_Prod",    "trn_JrnlDtl",    "trn_Jrnl",     "trn_JobDtl",     "trn_Job",
    "trn_Adv",     "trn_Clos",    "trn_DCDtl",      "trn_DC",       "trn_FlexMas",    "trn_OIS",
    "trn_OOS",     "trn_PayRec",  "trn_Util",       "_BS",          "_CmpDtl",        "_CmpDtl1",
    "_CmpDtl2",    "_CmpMain",    "_CmpSDtl1",      "_CmpSDtl2",    "_DayBook",       "_IO",
    "_LD",         "_Stock",      "_TDS",           "tmp_Detail",   "tmp_Main",       "mst_ItemOp",
    "mst_PartyOp", "mst_EffCap",  "mst_EffItem",    "mst_EffParty", "mst_ExParty",    "mst_FlexMas",
    "mst_Item",    "mst_Party",   "mst_Bank",       "mst_Book",     "mst_eComm",      "mst_General",
    "mst_Group",   "mst_InvType", "mst_ItemGroup",  "mst_Month",    "mst_Reason",     "mst_RegType",
    "mst_State",   "mst_Status",  "mst_Transport",  "mst_Unit"};

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A firm or year identifier becomes a folder or file name: letters and digits only,
// so that no identifier can point outside the DATA folder.
std::string FileNamePart(const TValue& value, const std::string& what) {
  std::string text = ValueToString(value);
  bool plain =
      !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isalnum(ch); });
  // An identifier that could point outside the DATA folder stops the split before any file is made.
  if (!plain) throw EDatabaseError("Cannot make the data files: the " + what + " '" + text + "' is not a file name");
  return text;
}

// Opens a copy and checks that it is whole; returns its version key.
std::string CheckedVersion(const fs::path& file) {
  TConnection copy;
  copy.Open(file, true);
  std::string check = ValueToString(copy.Scalar("PRAGMA quick_check"));
  // Every copy the split makes is checked whole before it is used: a damaged copy would carry its damage on.
  if (check != "ok") throw EDatabaseError("the file is damaged: " + check);
  return VersionKey(ReadSchemaVersion(copy));
}

fs::path WorkingName(const fs::path& target) {
  fs::path part = target;
  part += ".part";
  return part;
}

// Writes target as a consistent copy of the open database: copied under a working
// name, changed and checked there, and renamed over target only when all of it
// went through. On a failure the working file is removed and target is untouched.
void MakeWholeCopy(TConnection& from, const fs::path& target, const std::function<void(const fs::path&)>& finish) {
  fs::path part = WorkingName(target);
  std::error_code ignored;
  fs::remove(part, ignored);
  try {
    from.CopyTo(part);
    finish(part);
    fs::rename(part, target);
  } catch (...) {
    fs::remove(part, ignored);
    throw;
  }
}

// The split's safeguards: a whole, checked copy of the system file is made
// first, each file is made whole or not at all, and each failure names its
// file; the program then ends as after any failed step.
// A whole copy of the system file as it stands, at 1.090.
void CheckUnchangedCopy(const fs::path& file) {
  std::string version = CheckedVersion(file);
  // The copy must be the file as it stands, before anything of it is dropped.
  if (version != "1.090") throw EDatabaseError("the copy is at version " + version + ", not 1.090");
}

void MakeBackupCopy(TSchemaContext& c) {
  // A backup named by no date could overwrite another's.
  if (!c.today.isValid()) throw EDatabaseError("Cannot make the backup copy of the system file: no date for its name");
  fs::path file =
      ProgramPath(c.programFolder, "Backup/TarnBilling_Full_" + c.today.toString("ddMMyyyy").toStdString() + ".TBF");
  try {
    fs::create_directories(file.parent_path());
    MakeWholeCopy(c.conn, file, CheckUnchangedCopy);
  } catch (const std::exception& e) {
    // No split without its backup.
    throw EDatabaseError("Cannot make the backup copy " + file.string() + ": " + e.what());
  }
}

// One data file per firm and year, every firm for every year, each the whole
// system file at 1.090; the data file's own steps reduce it to its firm and year
// when it is first opened. A new installation's system file, made where nobody
// else sees it (its writes do not wait for the disk), has its one firm's file
// brought through those steps before the file is placed.
void MakeDataFiles(TSchemaContext& c) {
  std::vector<std::string> firms, years;
  std::vector<long long> firmIDs;
  c.conn.ForEachRow("SELECT FirmID FROM mst_Firm", {}, [&](const auto&, const std::vector<TValue>& row) {
    firms.push_back(FileNamePart(row[0], "firm ID"));
    firmIDs.push_back(ValueToInteger(row[0]));
  });
  const bool unplaced = ValueToInteger(c.conn.Scalar("PRAGMA synchronous")) == 0;
  c.conn.ForEachRow("SELECT FinYearID FROM mst_FinYear", {}, [&](const auto&, const std::vector<TValue>& row) {
    years.push_back(FileNamePart(row[0], "financial year ID"));
  });
  for (size_t f = 0; f < firms.size(); ++f) {
    const std::string& firm = firms[f];
    for (const std::string& year : years) {
      fs::path file = ProgramPath(c.programFolder, "DATA/" + year + "/" + firm + ".mdf");
      try {
        fs::create_directories(file.parent_path());
        if (fs::exists(file)) {
          CheckedVersion(file);  // kept as it is; a damaged one stops the step for a person to look at
          continue;
        }
        MakeWholeCopy(c.conn, file, [&](const fs::path& part) {
          CheckUnchangedCopy(part);
          if (unplaced) RunDataChainUnplaced(part, c.programFolder, static_cast<int>(firmIDs[f]));
        });
      } catch (const std::exception& e) {
        // (each firm-year file)
        throw EDatabaseError("Cannot make the data file of firm " + firm + ", year " + year + " (" + file.string() +
                             "): " + e.what());
      }
    }
  }
}

// Runs one template statement; a failure names what it was doing.
void TemplateStatement(TSchemaContext& t, const std::string& statement, const std::string& what) {
  try {
    Jet(t, statement);
  } catch (const std::exception& e) {
    throw EDatabaseError("cannot " + what + ": " + e.what());
  }
}

// The template: the lists and books of the system file without firms, users and
// documents, at version 1. Tables of the lists that this file never had are
// passed over.
void ReduceToTemplate(TSchemaContext& c, const fs::path& file) {
  TConnection conn;
  conn.Open(file, true);
  TSchemaContext t{conn, c.programFolder, c.today};
  conn.InTransaction([&] {
    for (const std::string& table : kTemplateDropped)
      if (conn.TableExists(table)) TemplateStatement(t, "DROP TABLE " + table, "drop table " + table);
    for (const std::string& table : kTemplateEmptied)
      if (conn.TableExists(table)) TemplateStatement(t, "DELETE FROM " + table, "empty table " + table);
    for (const std::string& column : kSystemOnlySetupColumns) {
      auto present = conn.ColumnNames("mst_Setup");
      if (std::any_of(present.begin(), present.end(),
                      [&](const std::string& p) { return SameNameIgnoringCase(p, column); }))
        TemplateStatement(t, "ALTER TABLE mst_Setup DROP COLUMN " + column, "drop column mst_Setup." + column);
    }
    // The empty data file is the one that carries the grey-cloth tables.
    if (!conn.TableExists("trn_GI")) CreateGreyClothTables(conn);
    SetSchemaVersion(conn, 1);
  });
  conn.Close();

  std::string version = CheckedVersion(file);
  // The delivered data file must be at its first version for the data chain to run from it.
  if (version != "1.000") throw EDatabaseError("it is at version " + version + ", not 1");
}

void MakeTemplate(TSchemaContext& c) {
  fs::path file = ProgramPath(c.programFolder, "Template.mdf");
  try {
    MakeWholeCopy(c.conn, file, [&](const fs::path& part) { ReduceToTemplate(c, part); });
  } catch (const std::exception& e) {
    // (the empty data file)
    throw EDatabaseError(std::string("Cannot make Template.mdf: ") + e.what());
  }
}

// The system file keeps the firms, years, users and settings. A listed table the
// file does not have is passed over.
void DropDataTables(TSchemaContext& c) {
  c.conn.InTransaction([&] {
    for (const std::string& table : kSystemDropped) {
      if (!c.conn.TableExists(table)) continue;
      try {
        Jet(c, "DROP TABLE " + table);
      } catch (const std::exception& e) {
        // (the tables that live on in the data files)
        throw EDatabaseError("Cannot drop table " + table + " from the system file: " + e.what());
      }
    }
    SetSchemaVersion(c.conn, 1.091);
  });
}

void SplitIntoDataFiles(TSchemaContext& c) {
  // The split writes files beside the system file: it cannot be undone with a transaction of the system file's.
  if (c.conn.InTransaction()) throw EDatabaseError("The split of the system file cannot run inside a transaction");
  MakeBackupCopy(c);
  MakeDataFiles(c);
  MakeTemplate(c);
  DropDataTables(c);
  // The start-up tells the user to restart; it knows whether there is anything to restart.
  c.restartAsked = true;
}

}  // namespace

std::vector<TSchemaStep> SystemStepV1090() {
  // Writes other files besides the system file: the step keeps its own order of
  // work and transactions instead of the runner's one transaction.
  return {{"1.090", 1.091, SplitIntoDataFiles, false}};
}

}  // namespace tarn
