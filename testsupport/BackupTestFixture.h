#pragma once
// For the tests of backups and restores: a firm with masters and documents in
// its data file of 2024, and the archiver's view of an archive. Header only:
// include it from tests whose library links tarn_data.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "data/Backups.h"
#include "framework/GeneralFunctionFiles.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn::test {

class TBackupFixture : public TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    System().Execute("INSERT INTO mst_Firm4 (FirmID, StkMethod) VALUES (1, 'Average')");
    System().Execute("INSERT INTO mst_FirmYear (FirmID, FinYearID, StkMethod) VALUES (1, 2024, 'Average')");
    Data().ExecSQL(
        "INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID) VALUES ('Local Traders', 27, 1), ('City Stores', 27, 1);"
        "INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (2024, 1, 1500.5, 'Dr');"
        "INSERT INTO mst_Item (ItemName, FirmID, SaleRate) VALUES ('Cotton Yarn', 1, 50);"
        "INSERT INTO mst_FlexMas (Description) VALUES ('Colour');"
        "INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1, BillDate, PartyID, Net) VALUES "
        " (1, 2024, 'S-1', '2024-05-01', 1, 118), (1, 2024, 'S-2', '2024-06-01', 2, 236);"
        "INSERT INTO trn_SaleDetail (ParentID, ItemID, Quantity, Rate, Gross, CGSTAmt, SGSTAmt, Net) VALUES "
        " (1, 1, 2, 50, 100, 9, 9, 118), (2, 1, 4, 50, 200, 18, 18, 236);");
    std::filesystem::create_directories(dir / "Backup");
  }

  // The archive's members, by the archiver's technical listing.
  static std::set<std::string> Members(const std::filesystem::path& archive) {
    std::string errors;
    const std::filesystem::path listing = archive.string() + ".list";
    RunAndWait({"/bin/sh", "-c", "\"$0\" l -slt -ba \"$1\" > \"$2\"", ArchiverProgram(), archive.string(),
                listing.string()},
               0, true);
    std::set<std::string> members;
    std::ifstream in(listing);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("Path = ", 0) == 0) members.insert(line.substr(7));
    std::filesystem::remove(listing);
    return members;
  }
  static int Tested(const std::filesystem::path& archive) {
    std::string errors;
    return RunArchiver({"t", "-bso0", "-bsp0", archive.string()}, errors);
  }
  static void Extract(const std::filesystem::path& archive, const std::filesystem::path& into) {
    std::string errors;
    ASSERT_EQ(RunArchiver({"x", "-y", "-bso0", "-bsp0", archive.string(), "-o" + into.string()}, errors), 0) << errors;
  }
  // A single-firm archive of the open firm and year, made today.
  std::filesystem::path SingleArchive() {
    const TBackupResult made = MakeSingleFirmBackup(dir.path(), Data(), {1, 2024, 2025, "Shree Traders"},
                                                    dir / "Backup", QDate::currentDate());
    EXPECT_TRUE(made.done) << made.error;
    return made.archive;
  }
  // Files left in the work folder.
  size_t WorkLeft() const {
    std::error_code ec;
    size_t n = 0;
    if (std::filesystem::exists(dir / "_Temp", ec))
      for (auto it = std::filesystem::directory_iterator(dir / "_Temp"); it != std::filesystem::directory_iterator(); ++it)
        ++n;
    return n;
  }
};

}  // namespace tarn::test
