/*
 * Runs the operating-system routines against real child processes, files, databases and workbooks,
 * mostly inside a scratch folder made for the test. Requests to open a file or folder land in a
 * ShellRecorder, which has to exist before the routine is called and whose opened list is read
 * afterwards. Exported workbooks are checked from inside, by pulling their XML parts out of the
 * zip with ZipMember. The export tests point the global ReportFolder at their scratch folder and
 * the host name test does the same with AppFolder; each clears its global at the end, since the
 * next test shares it.
 */
#include "framework/GeneralFunctionFiles.h"

#include <gtest/gtest.h>
#include <utime.h>
#include <zip.h>

#include <QDateTime>
#include <QHeaderView>
#include <QTableView>

#include "framework/GlobalVarUnit.h"
#include "framework/TempTableUnit.h"
#include "platform/Connection.h"
#include "platform/DataSetModel.h"
#include "platform/MarkerFile.h"
#include "platform/Shell.h"
#include "testsupport/TestSupport.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::TScratchDir;

using test::ShellRecorder;

// Gives an empty text both for an archive that does not open and for a member that is not there. A
// check that some text is absent therefore proves something only beside another check that finds
// text in the same member.
std::string ZipMember(const std::filesystem::path& archive, const char* member) {
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  if (!z) return {};
  std::string out;
  if (zip_file_t* f = zip_fopen(z, member, 0)) {
    char buf[4096];
    // Signed, because zip_fread answers -1 on an error: the loop then ends just as it does on 0 at
    // the end of the member.
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    zip_fclose(f);
  }
  zip_close(z);
  return out;
}

TEST(RunAndWait, ExitCodesAndFailures) {
  EXPECT_EQ(RunAndWait({"/bin/sh", "-c", "exit 7"}, SW_SHOWNORMAL_WINDOW, true), 7);
  EXPECT_EQ(RunAndWait({"/bin/sh", "-c", "exit 0"}, SW_SHOWNORMAL_WINDOW, true), 0);
  EXPECT_EQ(RunAndWait({"no-such-program-here"}, SW_SHOWNORMAL_WINDOW, true), -1);
  // The command that gave 0 above gives -1 here, so without waiting the result says nothing about
  // success.
  EXPECT_EQ(RunAndWait({"/bin/sh", "-c", "exit 0"}, SW_SHOWNORMAL_WINDOW, false), -1);
}

TEST(FileDateText, LastChangeAsYearMonthDay) {
  TScratchDir dir;
  auto file = dir.Write("a.txt", "x");
  // Noon local time is still 5 March in UTC for any offset under twelve hours, so the expected
  // text does not hang on the machine's time zone.
  QDateTime when(QDate(2024, 3, 5), QTime(12, 0));
  utimbuf times{when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
  ASSERT_EQ(utime(file.c_str(), &times), 0);
  EXPECT_EQ(FileDateText(file), "20240305");
  EXPECT_EQ(FileDateText(dir / "missing.txt"), "");
  EXPECT_EQ(FileDateText(dir.path()), "");
}

TEST(DeleteFilesByMask, MatchesWithoutCaseAndLeavesHeldFiles) {
  TScratchDir dir;
  // "_USER12.LOG" has two characters where the mask's single "?" takes one, so it must survive the
  // second mask.
  for (const char* name : {"a.TPQ", "b.tpq", "c.ini", "_USER1.LOG", "_USER12.LOG", "held.TPQ"}) dir.Write(name, "x");
  // A folder whose name fits the mask: only files may go.
  std::filesystem::create_directories(dir / "folder.TPQ");
  THeldFile held;
  // The hold is taken before the first deletion and the object stays in scope past the last, so
  // all three masks meet a held file.
  ASSERT_TRUE(held.Hold(dir / "held.TPQ"));
  DeleteFilesByMask(dir.path(), "*.tpq");
  DeleteFilesByMask(dir.path(), "_USER?.LOG");
  for (const char* gone : {"a.TPQ", "b.tpq", "_USER1.LOG"}) EXPECT_FALSE(std::filesystem::exists(dir / gone)) << gone;
  for (const char* kept : {"c.ini", "_USER12.LOG", "held.TPQ", "folder.TPQ"})
    EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
  DeleteFilesByMask(dir.path(), "*.*");
  EXPECT_FALSE(std::filesystem::exists(dir / "c.ini"));
  EXPECT_TRUE(std::filesystem::exists(dir / "held.TPQ"));
}

TEST(CompactDatabase, ReplacesTheFileWithItsCompactedCopy) {
  TScratchDir dir;
  auto file = dir / "102.mdf";
  EXPECT_EQ(CompactTempPath(dir / "DATA" / "2020" / "102.mdf"), dir / "DATA" / "2020" / "TEMP102.mdf");
  {
    // The inner block ends this connection's life before the file is measured and compacted.
    TConnection c(file);
    c.ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
    c.InTransaction([&] {
      for (int i = 0; i < 2000; ++i) c.Execute("INSERT INTO t (v) VALUES (:v)", {{":v", std::string(200, 'x')}});
    });
    // The ids count up from 1, so 10 of the 2000 rows stay and the room of nearly 400,000
    // characters can be given back.
    c.Execute("DELETE FROM t WHERE id > 10");
  }
  auto before = std::filesystem::file_size(file);
  // This name is the one CompactTempPath gives for 102.mdf; a leftover there must neither stop the
  // compaction nor outlive it.
  dir.Write("TEMP102.mdf", "left over from an earlier try");
  EXPECT_TRUE(CompactDatabase(file));
  EXPECT_LT(std::filesystem::file_size(file), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "TEMP102.mdf"));
  TConnection c(file);
  EXPECT_EQ(std::get<long long>(c.Scalar("SELECT count(*) FROM t")), 10);
}

TEST(CompactDatabase, AFailureIsShownAndLeavesTheFileAlone) {
  TScratchDir dir;
  auto file = dir.Write("5.mdf", std::string(4096, 'j'));
  test::TExpectBoxes boxes;
  boxes.Expect("");  // the database engine's own words
  EXPECT_FALSE(CompactDatabase(file));
  EXPECT_EQ(test::ReadFile(file), std::string(4096, 'j'));
  EXPECT_FALSE(std::filesystem::exists(dir / "TEMP5.mdf"));
  // An ASSERT, because the next line reads the first box and must not run without one.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Shown()[0].text.find("not a database"), std::string::npos) << boxes.Shown()[0].text;
}

TEST(ExportGridToExcel, WritesEveryRowUnderTheTitleAndOpensIt) {
  TScratchDir dir;
  // None of these three nested folders has been made, so the export has to create them.
  ReportFolder = (dir / "Report" / "FY2122" / "Ravi_AAAPA1234A").string();
  ShellRecorder shell;
  std::unique_ptr<TTempTable> t(TTempTable::CreateWithCaptions());
  t->AddField("Party", "Party Name", false, 40, TFieldType::ftString);
  t->AddField("Amount", "Taxable Value", false, 0, TFieldType::ftFloat);
  t->Open();
  // The last row is number 119 with 119 * 10.5 = 1249.5, the values looked for below to show that
  // no row was cut off.
  for (int i = 0; i < 120; ++i) {
    t->Append();
    t->FieldByName("Party").SetAsString("Party " + std::to_string(i));
    t->FieldByName("Amount").SetAsFloat(i * 10.5);
    t->Post();
  }
  TDataSetModel model(*t);
  auto file = ExportGridToExcel("GSTR-1 04/2021", model);
  // The slash drops out of the title, so "04/2021" becomes "042021" and does not turn into a
  // further folder.
  EXPECT_EQ(file, dir / "Report" / "FY2122" / "Ravi_AAAPA1234A" / "GSTR-1 042021.xlsx");
  ASSERT_TRUE(std::filesystem::exists(file));
  // A workbook keeps its texts in the shared strings and its numbers in the sheet itself, hence
  // the two members.
  std::string strings = ZipMember(file, "xl/sharedStrings.xml");
  EXPECT_NE(strings.find("Taxable Value"), std::string::npos);
  EXPECT_NE(strings.find("Party 119"), std::string::npos);
  std::string sheet = ZipMember(file, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<v>1249.5</v>"), std::string::npos);  // a number, not text
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], file);
  ReportFolder.clear();
}

TEST(ExportGridToExcel, AGridGoesOutAsItShowsWithoutItsHiddenColumnsAndRows) {
  TScratchDir dir;
  ReportFolder = dir.path().string();
  ShellRecorder shell;
  std::unique_ptr<TTempTable> t(TTempTable::CreateWithCaptions());
  t->AddField("mainID", "Key", false, 0, TFieldType::ftInteger);
  t->AddField("Party", "Party Name", false, 40, TFieldType::ftString);
  t->AddField("Net", "Net Amount", false, 0, TFieldType::ftFloat);
  t->Open();
  for (int i = 1; i <= 3; ++i) {
    t->Append();
    t->FieldByName("mainID").SetAsInteger(i * 111);
    t->FieldByName("Party").SetAsString("Party " + std::to_string(i));
    t->FieldByName("Net").SetAsFloat(i * 2.25);
    t->Post();
  }
  TDataSetModel model(*t);
  QTableView grid;
  grid.setModel(&model);
  grid.setColumnHidden(0, true);
  // moveSection counts places as shown: the order becomes mainID, Net, Party. With mainID hidden,
  // Net lands in column A.
  grid.horizontalHeader()->moveSection(2, 1);  // Net before Party
  grid.setRowHidden(1, true);
  auto file = ExportGridToExcel("Sales", grid);
  EXPECT_EQ(file, dir.path() / "Sales.xlsx");
  ASSERT_EQ(shell.opened.size(), 1u);
  std::string strings = ZipMember(file, "xl/sharedStrings.xml");
  std::string sheet = ZipMember(file, "xl/worksheets/sheet1.xml");
  EXPECT_EQ(strings.find("Key"), std::string::npos);
  EXPECT_EQ(sheet.find("<v>111</v>"), std::string::npos);  // the hidden key column stays out
  EXPECT_EQ(strings.find("Party 2"), std::string::npos);   // and so does the hidden row
  // Row 1 holds the headings. The first record gives 1 * 2.25 in A2 and the third 3 * 2.25 = 6.75
  // in A3, so the hidden row leaves no gap.
  EXPECT_NE(sheet.find("<c r=\"A2\" s=\"2\"><v>2.25</v></c>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<c r=\"A3\" s=\"2\"><v>6.75</v></c>"), std::string::npos) << sheet;
  EXPECT_NE(strings.find("Party 3"), std::string::npos);
  EXPECT_EQ(sheet.find("r=\"A4\""), std::string::npos);
  ReportFolder.clear();
}

TEST(OpenContainingFolder, OpensTheFolderOfTheFile) {
  ShellRecorder shell;
  OpenContainingFolder("/tarn/Report/FY2122/R_P/GSTR1.json");
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], std::filesystem::path("/tarn/Report/FY2122/R_P"));
}

TEST(ComputerName, IsTheHostName) {
  EXPECT_FALSE(ComputerName().empty());
  // IsLocalDrive looks at the program folder, so one that surely exists is set first.
  AppFolder = std::filesystem::temp_directory_path().string() + "/";
  IsLocalDrive();  // answers for whatever holds the temporary folder; must not fail
  AppFolder.clear();
}

}  // namespace
}  // namespace tarn
