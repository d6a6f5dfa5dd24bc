/*
 * Checks the document services through their public functions: the output a printing dialog opens
 * on, the test of a logo's file name, and the pairs of register and run functions. The first two
 * are fed from tables of cases. The run tests need no real dialog: they pass a null owner and
 * either register lambdas that note their arguments, or register nothing and expect the notice box
 * with a false or empty answer.
 */
#include "documents/DocumentServices.h"

#include <gtest/gtest.h>

#include <functional>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

TEST(DocumentServices, APrintingDialogOpensOnTheOutputItsCallerWants) {
  const struct {
    bool email, bulk;
    int restored, shown;
  } cases[] = {
      {false, false, poScreen, poScreen}, {false, false, poPDF, poPDF},     {false, false, poWord, poWord},
      {false, false, poExcel, poExcel},   {false, false, poEmail, poScreen},  // printing never starts on "Email"
      {true, false, poScreen, poEmail},   {true, false, poExcel, poEmail},    {true, false, poEmail, poEmail},
      // The bulk printing keeps what was remembered, "Email" too.
      {false, true, poScreen, poScreen},  {false, true, poPDF, poPDF},      {false, true, poEmail, poEmail},
  };
  for (const auto& c : cases) {
    // The initializer follows the field order of TBillPrinting: flag, bill IDs, signing, e-mail,
    // bulk. With e-mail set, a restored poExcel must come out as poEmail.
    TBillPrinting args{"S", "7", false, c.email, c.bulk};
    EXPECT_EQ(args.OutputChoice(c.restored), c.shown) << c.email << c.bulk << " " << c.restored;
  }
  EXPECT_STREQ(PrintOutputName(poScreen), "Screen");
  EXPECT_STREQ(PrintOutputName(poEmail), "Email");
  // A number outside 0 to 4 has an empty name, not a null one; EXPECT_STREQ tells the two apart.
  EXPECT_STREQ(PrintOutputName(9), "");
}

TEST(DocumentServices, OnlyABitmapLogoPasses) {
  const struct {
    const char *isLogo, *file;
    bool refused;
  } cases[] = {
      {"Yes", "logo.BMP", false},
      {"Yes", "C:\\Tarn\\Logo\\firm.bmp", false},
      {"Yes", "firm.Bmp", false},
      {"Yes", "logo.png", true},
      {"Yes", "logo.bmp.jpg", true},
      {"Yes", "C:\\Logo.bmp\\firm", true},  // a folder's dot is no extension
      {"Yes", "", true},
      {"No", "logo.png", false},
      {"", "logo.png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LogoRefused(c.isLogo, c.file), c.refused) << c.isLogo << " " << c.file;
  // The forward slash counts as a folder separator too: the last dot stands before the last slash,
  // so nothing is left as extension.
  EXPECT_EQ(FileExtension("a/b.c/d"), "");
  EXPECT_EQ(FileExtension("d.txt"), ".txt");
}

// Runners stay registered beyond the test that set them, and the lambdas here hold references to a
// test's local variables. Clearing after each test keeps a later one from calling into a vector
// that is gone.
class DocumentServicesRun : public ::testing::Test {
 protected:
  void TearDown() override { ClearDocumentServices(); }
};

TEST_F(DocumentServicesRun, AServiceNobodyRegisteredSaysSoAndReturnsFalse) {
  // The runs answer in different types, so each is wrapped to give a bool; for the challan
  // selection, false means an empty optional.
  const struct {
    const char* message;
    std::function<bool()> run;
  } cases[] = {
      {kBillPrintingNotAvailable, [] { return RunBillPrinting(nullptr, TBillPrinting{"S", "1", false, false}); }},
      {kBillPrintingNotAvailable, [] { return RunVATBillPrinting(nullptr, TVATBillPrinting{"S", 1, false}); }},
      {kCoverPrintingNotAvailable, [] { return RunCoverPrinting(nullptr, "02", 5); }},
      {kBulkPrintingNotAvailable, [] { return RunBulkBillPrinting(nullptr, "JOB"); }},
      {keWayBillNotAvailable, [] { return RuneWayBill(TeWayBillOf::DC, nullptr); }},
      {kChallanSelectionNotAvailable, [] { return RunChallanSelection(nullptr, 5, "SALE").has_value(); }},
  };
  for (const auto& c : cases) {
    // The expected box is announced before the run, with a fresh expectation for each case.
    TExpectBoxes boxes;
    boxes.Expect(c.message, mrOk);
    EXPECT_FALSE(c.run()) << c.message;
  }
}

TEST_F(DocumentServicesRun, ARegisteredServiceGetsItsArgumentsAndAnotherKindStaysUnavailable) {
  std::vector<std::string> calls;
  RegisterBillPrinting([&](QWidget*, const TBillPrinting& a) {
    calls.push_back("bill " + a.Flag + " " + a.BillIDs + (a.DigitalSign ? " signed" : ""));
  });
  RegistereWayBill(TeWayBillOf::Job, [&](QWidget*) { calls.push_back("job eway"); });
  RegisterChallanSelection([&](QWidget*, int party, const std::string& mode) {
    calls.push_back("challans " + std::to_string(party) + " " + mode);
    return std::string("4,9");
  });
  EXPECT_TRUE(RunBillPrinting(nullptr, TBillPrinting{"S", "12", true, false}));
  EXPECT_TRUE(RuneWayBill(TeWayBillOf::Job, nullptr));
  EXPECT_EQ(RunChallanSelection(nullptr, 3, "JOB"), std::optional<std::string>("4,9"));
  EXPECT_EQ(calls, (std::vector<std::string>{"bill S 12 signed", "job eway", "challans 3 JOB"}));
  {
    TExpectBoxes boxes;
    boxes.Expect(keWayBillNotAvailable, mrOk);
    EXPECT_FALSE(RuneWayBill(TeWayBillOf::Sale, nullptr));
  }
  // An empty runner takes the service away again, so the same call that succeeded above must now
  // show the notice.
  RegistereWayBill(TeWayBillOf::Job, nullptr);
  TExpectBoxes boxes;
  boxes.Expect(keWayBillNotAvailable, mrOk);
  EXPECT_FALSE(RuneWayBill(TeWayBillOf::Job, nullptr));
}

}  // namespace
}  // namespace tarn
