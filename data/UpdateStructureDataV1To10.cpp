#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "framework/GeneralFunctionFiles.h"

namespace tarn {
namespace {

using TStatements = std::vector<std::string>;

// The rows of every firm but the one being opened go. A row without a firm
// stays: NULL compared with the firm is not true.
void KeepOnlyOpenFirm(TSchemaContext& c, const std::vector<const char*>& tables) {
  for (const char* table : tables)
    c.conn.Execute(std::string("DELETE FROM ") + table + " WHERE FirmID <> :firm", {{":firm", static_cast<long long>(c.firmID)}});
}

struct TInvType {
  const char* type;
  const char* flag;
  const char* code;
  const char* name;
};

void AddInvTypes(TSchemaContext& c, const std::vector<TInvType>& rows) {
  for (const auto& r : rows)
    c.conn.Execute("INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES (:type, :flag, :code, :name)",
                   {{":type", std::string(r.type)},
                    {":flag", std::string(r.flag)},
                    {":code", std::string(r.code)},
                    {":name", std::string(r.name)}});
}

// The e-way bill data of a bill: sub-supply type, document type, transport mode
// (codes of mst_ewGen groups 1 to 3) and the distance.
const std::vector<TColumn> kEWayBillColumns = {
    {"SubTypeID", "Text(5)"}, {"DocTypeID", "Text(5)"}, {"TrModeID", "Text(5)"}, {"Distance", "INTEGER"}};

// ---- 1.090: a copy made by the split ---------------------------------------

// The copy still holds the tables of the system file and its setup columns.
void StepSplitCopy(TSchemaContext& c) {
  SetSchemaVersion(c.conn, 1);
  for (const char* table :
       {"mst_Firm", "mst_Firm1", "mst_Firm2", "mst_Firm3", "mst_Firm4", "mst_Firm5", "mst_FinYear", "mst_User"})
    Jet(c, std::string("DROP TABLE ") + table);
  Jet(c, "ALTER TABLE mst_Setup DROP COLUMN BackupDays, BackupPath, BackupDate, CustomerID");
}

// ---- 1 to 10 ---------------------------------------------------------------

// Document numbers of up to 16 characters.
void Step1(TSchemaContext& c) {
  const char* columns[][2] = {{"trn_Purc", "BillNo1"},    {"trn_Purc", "oBillNo"}, {"trn_Sale", "BillNo1"},
                              {"trn_Sale", "oBillNo"},    {"trn_Job", "BillNo1"},  {"trn_Srv", "BillNo1"},
                              {"trn_OIS", "BillNo"},      {"trn_OOS", "BillNo"},   {"trn_Jrnl", "RefNo"},
                              {"trn_Purc", "ShipBillNo"}, {"trn_Sale", "ShipBillNo"}, {"trn_DC", "BillNo1"},
                              {"trn_RCM", "BillNo1"},     {"G1_Exp", "SBillNo"}};
  for (const auto& col : columns)
    Jet(c, std::string("ALTER TABLE ") + col[0] + " ALTER COLUMN " + col[1] + " Text(16)");
}

void Step3(TSchemaContext& c) {
  AddInvTypes(c, {{"S", "O", "GSTE", "GST 0.10 (For Merchandise Export)"},
                  {"S", "O", "IGSTE", "IGST 0.10 (For Merchandise Export)"},
                  {"P", "O", "GSTE", "GST 0.10 (For Merchandise Export)"},
                  {"P", "O", "IGSTE", "IGST 0.10 (For Merchandise Export)"}});
}

void Step4(TSchemaContext& c) {
  KeepOnlyOpenFirm(c, {"D2_B2B",   "D2_CDN",   "G1_Adv",  "G1_B2B",     "G1_B2CL",      "G1_B2CS",  "G1_CnDn",
                       "G1_Doc",   "G1_Exp",   "G1_HSN",  "G1_Main",    "G1_Nil",       "G1_TO",    "G4_TO",
                       "trn_Sale", "trn_Purc", "trn_RCM", "trn_Srv",    "trn_Util",     "trn_Prod", "trn_PayRec",
                       "trn_OIS",  "trn_OOS",  "trn_Jrnl", "trn_Job",   "trn_DC",       "trn_Clos", "trn_Adv",
                       "mst_Party", "mst_Item", "mst_Transport", "mst_ItemGroup"});
}

void Step5(TSchemaContext& c) { AddInvTypes(c, {{"O", "P", "IOC", "Import of Capital Goods"}}); }

// Whether a GST note is about inward or outward supply; the accounts of a
// purchase's addition and deduction.
void Step6(TSchemaContext& c) {
  AddColumns(c, "trn_Adv", {{"IsReturn", "Text(7)"}});
  c.conn.Execute("UPDATE trn_Adv SET IsReturn = :side", {{":side", std::string("Outward")}});
  AddColumns(c, "trn_Purc", {{"APartyID", "INTEGER"}, {"LPartyID", "INTEGER"}});
}

// The units become the GST unit codes, whatever the file held.
void Step7(TSchemaContext& c) {
  static const char* const units[][2] = {
      {"BAG", "BAGS"},          {"BAL", "BALE"},
      {"BDL", "BUNDLES"},       {"BKL", "BUCKLES"},
      {"BOU", "BILLION OF UNITS"}, {"BOX", "BOX"},
      {"BTL", "BOTTLES"},       {"BUN", "BUNCHES"},
      {"CAN", "CANS"},          {"CBM", "CUBIC METERS"},
      {"CCM", "CUBIC CENTIMETERS"}, {"CMS", "CENTIMETERS"},
      {"CTN", "CARTONS"},       {"DOZ", "DOZENS"},
      {"DRM", "DRUMS"},         {"GGK", "GREAT GROSS"},
      {"GMS", "GRAMMES"},       {"GRS", "GROSS"},
      {"GYD", "GROSS YARDS"},   {"KGS", "KILOGRAMS"},
      {"KLR", "KILOLITRE"},     {"KME", "KILOMETRE"},
      {"MLT", "MILILITRE"},     {"MTR", "METERS"},
      {"MTS", "METRIC TON"},    {"NOS", "NUMBERS"},
      {"PAC", "PACKS"},         {"PCS", "PIECES"},
      {"PRS", "PAIRS"},         {"QTL", "QUINTAL"},
      {"ROL", "ROLLS"},         {"SET", "SETS"},
      {"SQF", "SQUARE FEET"},   {"SQM", "SQUARE METERS"},
      {"SQY", "SQUARE YARDS"},  {"TBS", "TABLETS"},
      {"TGM", "TEN GROSS"},     {"THD", "THOUSANDS"},
      {"TON", "TONNES"},        {"TUB", "TUBES"},
      {"UGS", "US GALLONS"},    {"UNT", "UNITS"},
      {"YDS", "YARDS"},         {"OTH", "OTHERS"}};
  c.conn.Execute("DELETE FROM mst_Unit");
  for (const auto& u : units)
    c.conn.Execute("INSERT INTO mst_Unit (mainID, UnitName) VALUES (:code, :name)",
                   {{":code", std::string(u[0])}, {":name", std::string(u[1])}});
  AddColumns(c, "mst_Party", {{"DueDays", "INTEGER"}, {"PayRate", "Number"}, {"RecRate", "Number"}});
}

// The rest of the other firms' rows go, then the file is compacted. The
// compaction needs the file closed, so the deletions and the version are
// committed first; a compaction that fails leaves the file as it was, in use.
// When another computer did the step while this one waited, nothing is done.
void Step8(TSchemaContext& c) {
  bool done = false;
  c.conn.InTransaction([&] {
    if (!VersionMatchesKey(ReadSchemaVersion(c.conn), "8")) return;
    KeepOnlyOpenFirm(c, {"mst_Party", "mst_Item", "mst_Book", "mst_eComm", "mst_ItemGroup"});
    SetSchemaVersion(c.conn, 9);
    done = true;
  });
  if (!done) return;
  // A new file's working copy (its writes do not wait for the disk, as nobody
  // else can have it open) is compacted on its own connection.
  if (ValueToInteger(c.conn.Scalar("PRAGMA synchronous")) == 0) {
    c.conn.ExecSQL("VACUUM");
    return;
  }
  const std::filesystem::path file = c.file.empty() ? c.conn.FileName() : c.file;
  c.conn.Close();
  CompactDatabase(file);
  c.conn.Open(file, true);
}

// The e-way bill code lists and the e-way bill data of sales and transporters.
void Step9(TSchemaContext& c) {
  Jet(c, "CREATE TABLE mst_ewGen (mainID COUNTER PRIMARY KEY)");
  AddColumns(c, "mst_ewGen", {{"GroupID", "INTEGER"}, {"Description", "Text(50)"}, {"eCode", "Text(5)"}});
  struct TCode {
    int group;
    const char* description;
    const char* code;
  };
  static const TCode codes[] = {{1, "Supply", "1"},
                                {1, "Import", "2"},
                                {1, "Export", "3"},
                                {1, "Job Work", "4"},
                                {1, "For Own Use", "5"},
                                {1, "Job work Returns", "6"},
                                {1, "Sales Return", "7"},
                                {1, "Others", "8"},
                                {1, "SKD/CKD", "9"},
                                {1, "Line Sakes", "10"},
                                {1, "Recipient  Not Known", "11"},
                                {1, "Exhibition or Fairs", "12"},
                                {2, "Invoice", "INV"},
                                {2, "Bill", "BIL"},
                                {2, "Bill of Entry", "BOE"},
                                {2, "Challan", "CHL"},
                                {2, "Credit Note", "CNT"},
                                {2, "Others", "OTH"},
                                {3, "Road", "1"},
                                {3, "Rail", "2"},
                                {3, "Air", "3"},
                                {3, "Ship", "4"}};
  for (const auto& code : codes)
    c.conn.Execute("INSERT INTO mst_ewGen (GroupID, Description, eCode) VALUES (:group, :description, :code)",
                   {{":group", static_cast<long long>(code.group)},
                    {":description", std::string(code.description)},
                    {":code", std::string(code.code)}});
  AddColumns(c, "trn_Sale", kEWayBillColumns);
  AddColumns(c, "mst_Transport", {{"GSTIN", "Text(15)"}, {"TrID", "Text(15)"}});
}

void Step10(TSchemaContext& c) {
  AddColumns(c, "trn_Job", kEWayBillColumns);
  AddColumns(c, "trn_DC", kEWayBillColumns);
}

}  // namespace

std::vector<TSchemaStep> DataStepsV1To10() {
  return {
      {"1.090", 1, StepSplitCopy},
      {"1", 2, Step1},
      {"2", 3, [](TSchemaContext& c) { Jet(c, "UPDATE mst_Group SET IsActive = 1 WHERE mainID = 44"); }},
      {"3", 4, Step3},
      {"4", 5, Step4},
      {"5", 6, Step5},
      {"6", 7, Step6},
      {"7", 8, Step7},
      {"8", 9, Step8, false},
      {"9", 10, Step9},
      {"10", 11, Step10},
  };
}

}  // namespace tarn
