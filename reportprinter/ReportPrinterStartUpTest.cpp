#include "reportprinter/ReportPrinterStartUp.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TScratchDir;

TEST(ReportPrinterStartUp, TheCommandLine) {
  const auto run = ReadReportPrinterArgs({"GSTBILL_G", "TARN", "/a/DAT/PC_GSTBill.TPQ", "/a/Report", "12/2024_ABC\\X",
                                          "passed over"});
  EXPECT_EQ(run.ReportIdentifier, "GSTBILL_G");
  EXPECT_EQ(run.ModeWord, "TARN");
  EXPECT_EQ(run.DataFilePath, "/a/DAT/PC_GSTBill.TPQ");
  EXPECT_EQ(run.OutputFolder, "/a/Report");
  EXPECT_EQ(run.DocumentName, "122024_ABCX");
  EXPECT_EQ(ReadReportPrinterArgs({"LEDGER", "TARN", "f", "o"}).DocumentName, "");
}

TEST(ReportPrinterStartUp, ChecksTheRunBeforeItPrints) {
  TScratchDir dir;
  const std::string layout = dir.Write("CustomReport/Mine.tqr", "layout").string();
  struct Case {
    std::vector<std::string> args;  // "<file>" stands for the print-data file
    std::string file;               // its text; empty: no file at all
    int code;
    std::string error;
  };
  const std::string end = "; end of print data\r\n";  // the writer's last line
  const std::string bill = "[Header]\r\nOutput=PDF\r\n[MASTER-1]\r\nSrNo=1\r\n" + end;
  const std::vector<Case> cases = {
      {{"GSTBILL_G", "TARN", "<file>", "out"}, bill, 0, ""},
      {{"GSTBILL_G", "TARN", "<file>", "out", "12_A"}, "[master-1]\r\nsrno=1\r\n" + end, 0, ""},
      {{"GSTBILL_G", "TARN", "<file>"}, bill, 2, "usage: TarnRep"},
      {{"GSTBILL_G", "tarn", "<file>", "out"}, bill, 2, "The second argument is \"tarn\", not TARN."},
      {{"gstbill_g", "TARN", "<file>", "out"}, bill, 3, "The report gstbill_g is unknown."},
      {{"LEDGERX", "TARN", "<file>", "out"}, bill, 3, "The report LEDGERX is unknown."},
      {{"JOBBILL_HALF", "TARN", "<file>", "out"}, bill, 3, "The report JOBBILL_HALF has no layout in TFormJobPrinting."},
      {{"GSTBILL_G", "TARN", "<file>", "out"}, "", 4, "cannot be read: No such file or directory."},
      {{"GSTBILL_G", "TARN", "<file>", "out"}, bill.substr(0, bill.size() - end.size()), 4,
       "cannot be read: it ends before its end marker (the file was cut short)."},
      {{"GSTBILL_G", "TARN", "<file>", "out"}, "[Header]\r\nOutput=Screen\r\n[MASTER-1]\r\nSrNo=1\r\n" + end, 4,
       "The print data asks for the output \"Screen\"; it must be PDF, PDF1, Word or Excel."},
      {{"GSTBILL_G", "TARN", "<file>", "out"}, "[MASTER-2]\r\nSrNo=1\r\n" + end, 4,
       "holds no document for the report GSTBILL_G (no [MASTER-1] with a SrNo)."},
      {{"CHA2", "TARN", "<file>", "out"}, "[MASTER-1]\r\nSrNo= \r\n" + end, 4, "holds no document for the report CHA2"},
      // A user layout named by no file, or by one that is not there, prints its empty slot.
      {{"CUSTOM", "TARN", "<file>", "out"}, bill, 0, ""},
      {{"CUSTOM_CHALLAN", "TARN", "<file>", "out"}, bill + "[Header]\r\nCustomFile=" + layout + "\r\n" + end, 0,
       ""},  // a second [Header] is never read
      {{"CUSTOM_JOB", "TARN", "<file>", "out"}, "[Header]\r\nCustomFile=/no/such.tqr\r\n[MASTER-1]\r\nSrNo=1\r\n" + end,
       0, ""},
      // A process challan without lines prints; another challan without a document is told.
      {{"TAKA_CHALLAN", "TARN", "<file>", "out"}, "[Header]\r\nOutput=PDF\r\n" + end, 0, ""},
      {{"JARI_CHALLAN_FULL", "TARN", "<file>", "out"}, "[Header]\r\n" + end, 0, ""},
      {{"CUSTOM_SERVICE", "TARN", "<file>", "out"},
       "[Header]\r\nCustomFile=\"" + layout + "\"\r\n[MASTER-1]\r\nSrNo=1\r\n" + end, 0, ""},
      {{"COVER", "TARN", "<file>", "out"}, "[Header]\r\nOutput=Screen\r\n[DETAIL-1]\r\nSrNo=1\r\n" + end, 0, ""},
      {{"LABEL", "TARN", "<file>", "out"}, bill, 0, ""},  // no addressee: an empty preview
      {{"LEDGER", "TARN", "<file>", "out"}, "[Main]\r\nFirmName=x\r\n" + end, 0, ""},
      {{"TRIAL", "TARN", "<file>", "out"}, bill, 4, "holds no statement for the report TRIAL (no [Main])."},
      {{"SUM_3B", "TARN", "<file>", "out"}, "[Master]\r\nFY=2023-24\r\n" + end, 0, ""},
  };
  int n = 0;
  for (auto c : cases) {
    const std::string path = (dir / ("run" + std::to_string(++n) + ".TPQ")).string();
    if (!c.file.empty()) dir.Write("run" + std::to_string(n) + ".TPQ", c.file);
    for (auto& a : c.args)
      if (a == "<file>") a = path;
    std::ostringstream errors;
    TCheckedRun run;
    EXPECT_EQ(CheckReportPrinterRun(c.args, run, errors), c.code) << c.args[0] << " " << c.file;
    if (c.error.empty())
      EXPECT_EQ(errors.str(), "") << c.args[0];
    else
      EXPECT_NE(errors.str().find(c.error), std::string::npos) << errors.str();
  }
}

}  // namespace
}  // namespace tarn
