#include "gst/monthly/FormGSTR2eFiling.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QTest>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GstErrorList.h"
#include "gst/monthly/FormGSTR2.h"
#include "gst/monthly/Gstr2CompareFixture.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::GridText;
using test::kMills;
using test::kPune;
using test::PressKey;
using test::TExpectBoxes;

class FormGSTR2eFilingTest : public test::TGstr2CompareFixture {
 protected:
  void SetUp() override {
    TGstr2CompareFixture::SetUp();
    FirmGSTIN = "24abcde1234f1z5";
    // The portal accepted one of the mills' invoices and one of ours was
    // added to the return; the portal's invoice from Pune is rejected.
    own = Own(kMills, "OWN 1", D(7), 590, {{18, 500, 0, 45, 45, 0}});
    accepted = Portal(kMills, "AB 12 / 3", D(5), 1180, {{18, 1000, 0, 90, 90, 0}});
    rejected = Portal(kPune, "P-7", D(20), 1180, {{18, 1000, 180, 0, 0, 0}}, "", 0, 0, 1, "19");
  }
  void TearDown() override {
    ClearFormRunners();
    FirmGSTIN.clear();
    TGstr2CompareFixture::TearDown();
  }
  static void Show(QWidget& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // Every invoice decided alone, as the invoice compare leaves them.
  static void Decide(TFormGSTR2_Compare1& c, int own, int accepted, int rejected) {
    c.Compare.OurInvoice(own)->LinkID = -1;
    c.Compare.OurInvoice(own)->Status = "I";
    c.Compare.PortalInvoice(accepted)->LinkID = -1;
    c.Compare.PortalInvoice(accepted)->Status = "A";
    c.Compare.PortalInvoice(rejected)->LinkID = -1;
    c.Compare.PortalInvoice(rejected)->Status = "R";
  }
  std::filesystem::path Month() const { return dir / "Report" / "May"; }
  std::filesystem::path File() const { return Month() / "GSTR2_May_2019.json"; }
  int own = 0, accepted = 0, rejected = 0;
};

// The month reconciled: the summary by decision with its total, and the file
// written into the month's folder from the decisions (the suppliers in the
// compare's order, the accepted invoice flagged, ours inserted, the rejected
// one flagged), then the folder opened. Exporting again replaces the file.
TEST_F(FormGSTR2eFilingTest, TheReconciledMonthsFile) {
  TFormGSTR2_Compare1 c(nullptr, gstr2, Month());
  Decide(c, own, accepted, rejected);
  c.Compare.RefreshMatching(Data(), false);
  TFormGSTR2_eFiling f(&c, c.Compare, Month());
  Show(f);
  EXPECT_EQ(f.windowTitle(), "GSTR2-eFiling");
  EXPECT_EQ(f.btnJSON->text(), "eFiling &JSON");
  EXPECT_EQ(GridText(f.cxGridList),
            "Accepted|1|1000.00|0.00|90.00|90.00|0.00|1180.00\n"
            "Inserted|1|500.00|0.00|45.00|45.00|0.00|590.00\n"
            "Rejected|1|1000.00|180.00|0.00|0.00|0.00|1180.00\n"
            "* TOTAL *|1|500.00|-180.00|135.00|135.00|0.00|590.00");
  test::SaveScreen(&f, "TFormGSTR2_eFiling");

  test::ShellRecorder shell;
  for (int round = 0; round < 2; ++round) {
    TExpectBoxes boxes;
    boxes.Expect("Successfully eFiling JSON file created on " + File().string(), mrOk);
    PressKey(Qt::Key_J, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
    ASSERT_TRUE(test::WaitUntil([&] { return f.ActExport_JSON->isEnabled(); }));
  }
  EXPECT_EQ(shell.opened, (std::vector<std::filesystem::path>{Month(), Month()}));
  const std::string text = test::ReadFile(File());
  EXPECT_EQ(text.substr(text.size() - 5), "}\r\n\r\n");
  const nlohmann::json j = nlohmann::json::parse(text);
  EXPECT_EQ(j["gstin"], "24ABCDE1234F1Z5");
  EXPECT_EQ(j.size(), 7u);  // a month of suppliers' invoices alone
  ASSERT_EQ(j["b2b"].size(), 2u);
  EXPECT_EQ(j["b2b"][0]["ctin"], kMills);
  ASSERT_EQ(j["b2b"][0]["inv"].size(), 2u);
  EXPECT_EQ(j["b2b"][0]["inv"][0]["flag"], "A");
  EXPECT_EQ(j["b2b"][0]["inv"][0]["chksum"], "sum");
  EXPECT_EQ(j["b2b"][0]["inv"][0]["inum"], "AB12/3");
  EXPECT_EQ(j["b2b"][0]["inv"][1]["inum"], "OWN1");
  EXPECT_FALSE(j["b2b"][0]["inv"][1].contains("flag"));
  EXPECT_EQ(j["b2b"][0]["inv"][1]["itms"][0]["itc"]["tx_c"], 45);
  EXPECT_EQ(j["b2b"][1]["ctin"], kPune);
  EXPECT_EQ(j["b2b"][1]["inv"][0]["flag"], "R");
  EXPECT_EQ(j["b2b"][1]["inv"][0]["pos"], "27");
}

// No file while an invoice waits or an entry is faulty: the pending month is
// refused with its message, a faulty one lists its faults in the error list.
TEST_F(FormGSTR2eFilingTest, NoFileWhilePendingOrFaulty) {
  TFormGSTR2_Compare1 c(nullptr, gstr2, Month());
  Decide(c, own, accepted, rejected);
  c.Compare.PortalInvoice(rejected)->LinkID = 0;  // waits again
  c.Compare.RefreshMatching(Data(), false);
  TFormGSTR2_eFiling f(&c, c.Compare, Month());
  Show(f);
  {
    TExpectBoxes boxes;
    boxes.Expect(kClearPendingEntries, mrOk);
    PressKey(Qt::Key_J, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
  }
  EXPECT_FALSE(std::filesystem::exists(File()));

  c.Compare.PortalInvoice(rejected)->LinkID = -1;
  c.Compare.PortalInvoice(accepted)->ChkSum.clear();
  c.Compare.OurInvoice(own)->InvAmt = 0;
  c.Compare.RefreshMatching(Data(), false);
  std::string listed;
  test::WhenDialogShows([&](QWidget* d) {
    auto* errors = qobject_cast<TFormGSTError*>(d);
    ASSERT_NE(errors, nullptr);
    listed = GridText(errors->cxGridList);
    PressKey(Qt::Key_Escape);
  });
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  PressKey(Qt::Key_J, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return !listed.empty(); }));
  EXPECT_EQ(listed, "B2B|ChkSum Value Missing | AB 12 / 3\nB2B|Invoice Value Blank | OWN 1");
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(f.ActExport_JSON->isEnabled());
}

// From the return's Matching, once every supplier is decided, the supplier
// compare's JSON Export opens the e-filing on the month.
TEST_F(FormGSTR2eFilingTest, OpenedFromTheSupplierCompare) {
  RegisterGstr2FormRunner();
  TFormGSTR2 g(nullptr, "M", QDate(2019, 6, 15));
  g.Return = gstr2;
  std::string opened;
  test::WhenDialogShows([&](QWidget* d) {
    auto* c = qobject_cast<TFormGSTR2_Compare1*>(d);
    ASSERT_NE(c, nullptr);
    Decide(*c, own, accepted, rejected);
    c->Compare.RefreshMatching(Data(), false);
    test::WhenDialogShows([&](QWidget* e) {
      auto* filing = qobject_cast<TFormGSTR2_eFiling*>(e);
      ASSERT_NE(filing, nullptr);
      opened = GridText(filing->cxGridList).substr(0, 10);
      PressKey(Qt::Key_Escape);
    });
    PressKey(Qt::Key_J, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return !opened.empty(); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    PressKey(Qt::Key_Escape);
  });
  RunForm("TFormGSTR2_Compare1", &g, {});
  EXPECT_EQ(opened, "Accepted|1");
}

}  // namespace
}  // namespace tarn
