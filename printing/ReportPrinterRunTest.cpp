/*
 * Runs RunReportPrinter from saving the data to checking the output, inside a scratch program
 * folder. The fixture points the globals AppFolder and ReportFolder there; a test then installs a
 * program under the name TarnRep, names the messages it expects, starts the run, and looks at the
 * returned path and the files left behind. Shell scripts stand in where the arguments or a silent
 * program matter, and the built TarnRep runs where its own refusals or PDFs do. Program and
 * expected messages must be in place before the run, which waits for the program to end.
 */
#include "printing/ReportPrinterRun.h"

#include <gtest/gtest.h>

#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Paths.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::ReadFile;
using test::TExpectBoxes;
using test::TScratchDir;
namespace fs = std::filesystem;

// A program folder with DAT and a report folder, as the shell leaves them.
class ReportPrinterRun : public ::testing::Test {
 protected:
  // The report folder is only named here, since RunReportPrinter creates it. DAT has to exist
  // already: saving the print data does not make it, which the last test relies on.
  void SetUp() override {
    savedApp_ = AppFolder;
    savedReport_ = ReportFolder;
    AppFolder = WithTrailingSeparator(app.path());
    ReportFolder = (app / "Report" / "FY2324" / "Shree_ABCDE1234F").string();
    fs::create_directories(app / "DAT");
  }
  // The globals outlive the fixture. GoogleTest calls this even after a failed ASSERT, so the next
  // test does not inherit this one's folders.
  void TearDown() override {
    AppFolder = savedApp_;
    ReportFolder = savedReport_;
  }

  fs::path Program() const { return app / "TarnRep"; }
  fs::path OwnDataFile(const std::string& name = printdata::GSTBill) const {
    return PrintDataPath(app.path(), ComputerName(), name);
  }
  // The program the project builds, put where the main program looks for it.
  void InstallTarnRep() { fs::create_symlink(TARN_REP_EXE, Program()); }
  // A stand-in that records what it was given and writes the PDF it is asked for.
  void InstallRecorder() {
    // The script sees the identifier as $1, TARN as $2, the data file as $3, the output folder as
    // $4 and the document name as $5. It copies the data file because the run deletes it
    // afterwards. It suits only runs with a document name and the output PDF or PDF1, as it always
    // writes $5.pdf.
    app.Write("TarnRep",
              "#!/bin/sh\n"
              "printf '%s\\n' \"$0\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
              "cp \"$3\" \"$(dirname \"$0\")/seen.TPQ\"\n"
              "printf 'pdf' > \"$4/$5.pdf\"\n");
    // RunReportPrinter asks for execute permission before starting the program; without it the
    // script would be reported as missing.
    fs::permissions(Program(), fs::perms::owner_all);
  }
  // Undoes the script's one argument per line: entry 0 is the program, entry 3 the data file. An
  // argument holding a line break would come back as two.
  std::vector<std::string> RecordedArgs() const {
    std::vector<std::string> lines;
    std::string all = ReadFile(app / "args.txt"), line;
    for (char c : all) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    return lines;
  }
  // The directory iterator throws when DAT does not exist, so this can be called only while the
  // folder stands.
  int DatFiles() const { return static_cast<int>(std::distance(fs::directory_iterator(app / "DAT"), {})); }

  // An empty output leaves the key out but still writes the header section, which asks for the
  // preview. The rest is a single document.
  static TPrintDataWriter Bill(const std::string& output, const std::string& party = "Ram & Co.") {
    TPrintDataWriter w;
    w.Section(HeaderSection());
    if (!output.empty()) w.Key(key::header::Output, output);
    w.Section(MasterSection(1));
    w.Key(key::master::SrNo, "1");
    w.Key(key::master::Party, party);
    return w;
  }

  TScratchDir app;

 private:
  std::string savedApp_, savedReport_;
};

TEST_F(ReportPrinterRun, HandsTheFileToTheReportPrinterAndReturnsItsOutput) {
  InstallRecorder();
  // The slash, the spaces, the ampersand and the full stop each become an underscore, so 12/A and
  // Ram & Co. give 12_A_Ram___Co_.
  const std::string document = DocumentName("12/A", "Ram & Co.");
  const TPrintDataWriter bill = Bill(kOutputPDF1);
  TExpectBoxes boxes;
  const auto printed = RunReportPrinter(bill, "GSTBILL_G", printdata::GSTBill, document);

  ASSERT_TRUE(printed.has_value());
  EXPECT_EQ(*printed, fs::path(ReportFolder) / "12_A_Ram___Co_.pdf");
  EXPECT_EQ(ReadFile(*printed), "pdf");
  EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{Program().string(), "GSTBILL_G", "TARN",
                                                      OwnDataFile().string(), ReportFolder, "12_A_Ram___Co_"}));
  EXPECT_EQ(ReadFile(app / "seen.TPQ"), bill.Bytes());  // the whole file was there during the run
  EXPECT_FALSE(fs::exists(OwnDataFile()));              // and is gone after it
  EXPECT_EQ(DatFiles(), 0);
  // An empty document name is left out of the vector, not passed as an empty argument: five
  // entries instead of six.
  EXPECT_EQ(ReportPrinterArguments("/p/TarnRep", "LEDGER", "/p/DAT/a.TPQ", "/r", ""),
            (std::vector<std::string>{"/p/TarnRep", "LEDGER", "TARN", "/p/DAT/a.TPQ", "/r"}));
}

TEST_F(ReportPrinterRun, TwoComputersPrintingInOneFolderKeepTheirOwnFiles) {
  InstallRecorder();
  const fs::path other = PrintDataPath(app.path(), "OTHER-PC", printdata::GSTBill);
  // Were the two names equal, the rest of the test would prove nothing about keeping the files
  // apart.
  ASSERT_NE(other, OwnDataFile());
  const std::string othersBill = Bill(kOutputPDF1, "the other computer's party").Bytes();
  app.Write("DAT/" + other.filename().string(), othersBill);

  const TPrintDataWriter mine = Bill(kOutputPDF1);
  TExpectBoxes boxes;
  ASSERT_TRUE(RunReportPrinter(mine, "GSTBILL_G", printdata::GSTBill, "12_A").has_value());
  EXPECT_EQ(RecordedArgs().at(3), OwnDataFile().string());
  EXPECT_EQ(ReadFile(app / "seen.TPQ"), mine.Bytes());
  EXPECT_EQ(ReadFile(other), othersBill);  // neither overwritten nor deleted
}

TEST_F(ReportPrinterRun, AMissingReportPrinterIsToldAndNothingCountsAsPrinted) {
  TExpectBoxes boxes;
  boxes.Expect("The report printer " + Program().string() + " is missing; nothing was printed.");
  EXPECT_FALSE(RunReportPrinter(Bill(kOutputPDF), "GSTBILL_G", printdata::GSTBill).has_value());
  // The data is saved before the program is looked for, so an empty DAT shows that the failure
  // path removed the file.
  EXPECT_EQ(DatFiles(), 0);
}

// The first line of each message is RunReportPrinter's, the second what TarnRep wrote as its
// error, trimmed. GSTBILL_X passes as a bill by its prefix and fails for want of a row; Email
// fails although GSTBILL_G has one.
TEST_F(ReportPrinterRun, TheReportPrintersRefusalIsToldWithItsReason) {
  InstallTarnRep();
  TExpectBoxes boxes;
  boxes.Expect(
      "The report printer stopped with an error; nothing was printed.\n"
      "The report GSTBILL_X has no layout in TFormBillPrinting.");
  EXPECT_FALSE(RunReportPrinter(Bill(kOutputPDF), "GSTBILL_X", printdata::GSTBill).has_value());
  EXPECT_EQ(DatFiles(), 0);

  boxes.Expect(
      "The report printer stopped with an error; nothing was printed.\n"
      "The print data asks for the output \"Email\"; it must be PDF, PDF1, Word or Excel.");
  EXPECT_FALSE(RunReportPrinter(Bill("Email"), "GSTBILL_G", printdata::GSTBill).has_value());
  EXPECT_EQ(DatFiles(), 0);
}

TEST_F(ReportPrinterRun, ARunThatLeavesNoOutputIsNotPrinted) {
  // An older PDF of the same name must not pass for this run's, and stays as it was.
  const fs::path stale = fs::path(ReportFolder) / "12_A_Ram___Co_.PDF";
  fs::create_directories(ReportFolder);
  app.Write(fs::relative(stale, app.path()).string(), "yesterday's bill");
  // Exit code 0 passes the check for errors, so only the unchanged stamp of the older file shows
  // that nothing was written.
  app.Write("TarnRep", "#!/bin/sh\nexit 0\n");  // a stand-in that ends well and writes nothing
  fs::permissions(Program(), fs::perms::owner_all);
  TExpectBoxes boxes;
  boxes.Expect("The report printer left no 12_A_Ram___Co_.PDF in " + ReportFolder + "; nothing was printed.");
  EXPECT_FALSE(RunReportPrinter(Bill(""), "GSTBILL_G", printdata::GSTBill, "12_A_Ram___Co_").has_value());
  EXPECT_EQ(ReadFile(stale), "yesterday's bill");
  EXPECT_EQ(DatFiles(), 0);
  // A bill's run tells the missing PDF in the bills' own words.
  boxes.Expect("Bill PDF Not Generated, Please Try Again");
  // PDF1 expects the ending .pdf, another name than the older .PDF. The text given as noPdf
  // replaces the whole message, including its nothing was printed.
  EXPECT_FALSE(RunReportPrinter(Bill("PDF1"), "GSTBILL_G", printdata::GSTBill, "12_A_Ram___Co_",
                                "Bill PDF Not Generated, Please Try Again")
                   .has_value());
  EXPECT_EQ(DatFiles(), 0);

  // The report printer itself leaves the preview's PDF copy of this run.
  fs::remove(Program());
  // The script had to go first, since create_symlink throws when the name is taken.
  InstallTarnRep();
  app.Write(fs::relative(stale, app.path()).string(), "yesterday's bill");
  const auto printed = RunReportPrinter(Bill(""), "GSTBILL_G", printdata::GSTBill, "12_A_Ram___Co_");
  ASSERT_TRUE(printed.has_value());
  EXPECT_EQ(*printed, stale);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // file begins with %PDF.
  EXPECT_EQ(ReadFile(stale).rfind("%PDF", 0), 0u);
  EXPECT_EQ(DatFiles(), 0);
}

// A run the report printer fails keeps the last export of that name, and
// the failure is told: the user's own layout that cannot be read here.
TEST_F(ReportPrinterRun, AFailedRunKeepsTheEarlierOutputAndTellsTheFailure) {
  InstallTarnRep();
  const fs::path earlier = fs::path(ReportFolder) / "12_A_Ram___Co_.pdf";
  fs::create_directories(ReportFolder);
  app.Write(fs::relative(earlier, app.path()).string(), "yesterday's bill");
  app.Write("CustomReport/Own.tqr", "a layout of another report designer");
  TPrintDataWriter data;
  data.Section(HeaderSection());
  data.Key(key::header::Output, kOutputPDF);
  data.Key(key::header::CustomFile, (app / "CustomReport" / "Own.tqr").string());
  data.Section(MasterSection(1));
  data.Key(key::master::SrNo, "1");
  TExpectBoxes boxes;
  boxes.Expect("");
  EXPECT_FALSE(RunReportPrinter(data, "CUSTOM", printdata::GSTBill, "12_A_Ram___Co_").has_value());
  ASSERT_EQ(boxes.Texts().size(), 1u);
  // Only the start of the message is compared, as what follows is the report printer's own wording
  // about the layout.
  EXPECT_EQ(boxes.Texts()[0].rfind("The report printer stopped with an error; nothing was printed.\nLayout ", 0), 0u)
      << boxes.Texts()[0];
  EXPECT_EQ(ReadFile(earlier), "yesterday's bill");
  EXPECT_EQ(DatFiles(), 0);
  // A run that goes through writes its own over it.
  const auto printed = RunReportPrinter(Bill(kOutputPDF1), "GSTBILL_G", printdata::GSTBill, "12_A_Ram___Co_");
  ASSERT_TRUE(printed.has_value());
  // PDF and PDF1 share the ending .pdf, so this run writes to the very file the failed one left
  // alone.
  EXPECT_EQ(*printed, earlier);
  EXPECT_EQ(ReadFile(earlier).rfind("%PDF", 0), 0u);
}

// The message is the exception's text alone, because saving fails before the run's own failure
// wording applies. The recorder is installed so that a missing args.txt can only mean the program
// was not started.
TEST_F(ReportPrinterRun, AFileThatCannotBeSavedStopsTheRunBeforeTheReportPrinter) {
  InstallRecorder();
  fs::remove_all(app / "DAT");
  TExpectBoxes boxes;
  boxes.Expect("Cannot create file \"" + OwnDataFile(printdata::JobBill).string() + "\". No such file or directory");
  EXPECT_FALSE(RunReportPrinter(Bill(kOutputPDF), "JOBBILL", printdata::JobBill).has_value());
  EXPECT_FALSE(fs::exists(app / "args.txt"));
}

}  // namespace
}  // namespace tarn
