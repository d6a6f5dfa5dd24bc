#pragma once
// A program folder with its system files and one firm's data file of one year
// open on MainConnections(), as after a firm selection, for tests of the units
// that work on firm data. Header only: include it from tests whose library
// links tarn_data.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/FirmYearData.h"
#include "data/SystemDatabase.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Paths.h"
#include "testsupport/TestSupport.h"

namespace tarn::test {

class TFirmYearFixture : public ::testing::Test {
 protected:
  // Firm 1 "Shree Traders" and the year 2024-2025, the data file open on Conn_Data.
  // The folder is made once per test program and copied for every test: the
  // schema chains take seconds, a copy does not.
  void SetUp() override {
    static const std::filesystem::path prepared = PreparedFolder();
    std::filesystem::copy(prepared, dir.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir / ".ready");
    AppFolder = WithTrailingSeparator(dir.path());
    OpenSystemFiles(dir.path(), MainConnections());
    OpenYear(1, 2024);
  }
  void TearDown() override {
    auto& c = MainConnections();
    for (TConnection* conn : {&c.Conn_Data, &c.Conn_Flex, &c.Conn_Temp, &c.Conn_Lib, &c.Conn})
      if (conn->Connected()) conn->Close();
    CurrentFirmID = CurrentFinYearID = 0;
  }
  // Kept between the test processes of one build of the test program (CTest
  // runs every test in a process of its own), made under a lock by the first.
  static std::filesystem::path PreparedFolder() {
    namespace fs = std::filesystem;
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    const auto stamp = fs::last_write_time(exe).time_since_epoch().count();
    const std::string key = std::to_string(std::hash<std::string>{}(exe.string() + "@" + std::to_string(stamp)));
    const fs::path folder = fs::temp_directory_path() / ("tarn-prepared-" + key);
    const fs::path ready = folder / ".ready";
    int lock = ::open((folder.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    ::flock(lock, LOCK_EX);
    if (!fs::exists(ready)) {
      fs::remove_all(folder);
      fs::create_directories(folder);
      TMainConnections c;
      OpenSystemFiles(folder, c);
      c.Conn.ExecSQL("UPDATE mst_Firm SET FirmName='Shree Traders' WHERE FirmID=1");
      AddYear(c.Conn, 2024);
      OpenFirmYearData(folder, 1, 2024, c, "PC1");
      for (TConnection* conn : {&c.Conn_Data, &c.Conn_Flex, &c.Conn_Temp, &c.Conn_Lib, &c.Conn})
        if (conn->Connected()) conn->Close();
      std::ofstream(ready) << "ready";
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    return folder;
  }
  void AddFirm(int firmID, const std::string& name, const std::string& stateID = "11") {
    MainConnections().Conn.Execute(
        "INSERT INTO mst_Firm (FirmID, FirmName, StateID) VALUES (:id, :name, :state)",
        {{":id", TValue{static_cast<long long>(firmID)}}, {":name", TValue{name}}, {":state", TValue{stateID}}});
  }
  void AddYear(int fromYear) { AddYear(System(), fromYear); }
  static void AddYear(TConnection& conn, int fromYear) {
    conn.Execute(
        "INSERT OR IGNORE INTO mst_FinYear (FinYearID, FromYear, ToYear, Description) VALUES (:id, :id, :to, :d)",
        {{":id", TValue{static_cast<long long>(fromYear)}},
         {":to", TValue{static_cast<long long>(fromYear + 1)}},
         {":d", TValue{std::to_string(fromYear) + "-" + std::to_string(fromYear + 1)}}});
  }
  // Opens the firm's data file of the year and sets the firm and year globals the engines read.
  void OpenYear(int firmID, int fromYear) {
    OpenFirmYearData(dir.path(), firmID, fromYear, MainConnections(), "PC1");
    CurrentFirmID = firmID;
    CurrentFinYearID = fromYear;
    CurrentFromYear = fromYear;
    CurrentToYear = fromYear + 1;
    FinYearStart = QDate(fromYear, 4, 1);
    FinYearEnd = QDate(fromYear + 1, 3, 31);
  }
  TConnection& Data() { return MainConnections().Conn_Data; }
  TConnection& System() { return MainConnections().Conn; }

  TScratchDir dir;
};

}  // namespace tarn::test
