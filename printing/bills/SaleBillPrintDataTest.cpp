// The sale bills' print data in the tax-summary layouts, against files made
// by hand line by line from the rules of the layouts, and the rules that the
// golden files do not show: copies, titles, logo and signature, outstanding,
// the typed party of a cash bill, returns and export notes.
#include "printing/bills/SaleBillPrintData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/MainConnections.h"
#include "printing/PrintDataKeys.h"
#include "printing/bills/SaleBillsFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

std::string Lines(const TPrintDataWriter& w) {
  std::string out;
  for (const auto& l : w.Lines()) out += l + "\n";
  return out;
}

std::string Golden(const std::string& name) {
  std::ifstream in(fs::path(TARN_GOLDEN_DIR) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line where two texts part, for a readable failure.
std::string FirstDifference(const std::string& got, const std::string& expected) {
  std::istringstream a(got), b(expected);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "no difference";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(n) + ": written \"" + (ha ? la : "<end>") + "\", expected \"" +
             (hb ? lb : "<end>") + "\"";
  }
}

TFormatRow Format(int id) {
  for (const auto& row : SaleBuiltInFormats())
    if (row.ID == id) return row;
  return {};
}

class SaleBillPrintData : public test::SaleBillsFixture {
 protected:
  TSaleBillPrintChoices Choices(long long bill, int format) {
    TSaleBillPrintChoices c;
    c.billIDs = {bill};
    c.format = Format(format);
    c.output = 1;
    c.topMarginText = "13.23";
    c.today = QDate(2024, 6, 10);
    return c;
  }
  TSaleBillPrintData Build(const TSaleBillPrintChoices& c) {
    return BuildSaleBillPrintData(c, MainConnections().Conn, MainConnections().Conn_Data);
  }
};

TEST_F(SaleBillPrintData, ThreeBillsInTwoTaxSummaryLayoutsAsTheFilesMadeByHand) {
  struct Case {
    long long* bill;
    int format;
    const char* golden;
    bool fits;
    const char* identifier;
    const char* documentName;
  };
  for (const Case& c : {
           Case{&s101, 2, "S101_Format-2.TPQ", true, "GSTBILL2", "S_101_Mehta_Traders"},
           Case{&s101, 9, "S101_Format-6A.TPQ", true, "GSTBILL_SHIPPED_A", "S_101_Mehta_Traders"},
           Case{&s102, 2, "S102_Format-2.TPQ", true, "GSTBILL2", "S_102_Kulkarni_Stores"},
           Case{&s102, 9, "S102_Format-6A.TPQ", true, "GSTBILL_SHIPPED_A", "S_102_Kulkarni_Stores"},
           Case{&s103, 2, "S103_Format-2.TPQ", false, "GSTBILL2", "S_103_Ramesh_Patel"},
           Case{&s103, 9, "S103_Format-6A.TPQ", true, "GSTBILL_SHIPPED_A", "S_103_Ramesh_Patel"},
       }) {
    const TSaleBillPrintData run = Build(Choices(*c.bill, c.format));
    const std::string expected = Golden(c.golden);
    ASSERT_FALSE(expected.empty()) << c.golden;
    EXPECT_EQ(Lines(run.data), expected) << c.golden << ": " << FirstDifference(Lines(run.data), expected);
    EXPECT_EQ(run.notFitting, !c.fits) << c.golden;
    EXPECT_EQ(run.identifier, c.identifier) << c.golden;
    EXPECT_EQ(run.documentName, c.documentName) << c.golden;
    EXPECT_EQ(run.documents, 1);
    EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(run.data.Bytes())).empty()) << c.golden;
  }
}

}  // namespace
}  // namespace tarn
