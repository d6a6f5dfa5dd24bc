// The ledgers of many accounts printed from their dialog, as the ledger
// summary and the bank book open it: the accounts the two lists choose, the
// layout chosen, the PDF of the report printer read back.
#include "books/MultiLedgerPrintForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "books/LedgerPrint.h"
#include "books/LedgerPrintFixture.h"
#include "books/LedgerSumForm.h"
#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "testsupport/SaleBillsFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::PdfText;
using test::PressKey;

class MultiLedgerPrint : public test::TLedgerPrintFixture {
 protected:
  void SetUp() override {
    TLedgerPrintFixture::SetUp();
    RegisterMultiLedgerPrintRunner();
  }
  void TearDown() override {
    ClearFormRunners();
    TLedgerPrintFixture::TearDown();
  }
  // The summary in its mode, shown and active, its Preview pressed by its
  // button; check runs on the dialog that opens.
  void PreviewFromSummary(const std::string& mode, const std::function<void(TFormMultiLedgerPrint&)>& check) {
    TFormLedgerSum summary(nullptr, mode);
    FormLedgerSum = &summary;
    struct TClear {
      ~TClear() { FormLedgerSum = nullptr; }
    } clear;
    summary.show();
    summary.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&summary));
    ASSERT_TRUE(summary.btnPreview->isVisible());
    bool shown = false;
    test::WhenDialogShows([&](QWidget* dialog) {
      auto* d = qobject_cast<TFormMultiLedgerPrint*>(dialog);
      ASSERT_NE(d, nullptr);
      test::TClosesAtEnd closer{d};
      shown = true;
      EXPECT_EQ(FormMultiLedgerPrint, d);
      d->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(d));
      check(*d);
    });
    Press(summary.btnPreview);
    EXPECT_TRUE(shown);
    EXPECT_EQ(FormMultiLedgerPrint, nullptr);
  }
  static std::vector<std::string> Ticked(TDataSet& list) {
    std::vector<std::string> names;
    for (list.First(); !list.Eof(); list.Next())
      if (list["IsSelect"].AsInteger() == 1) names.push_back(list["mainName"].AsString());
    return names;
  }
  static void ExpectParts(const QString& text, const std::vector<const char*>& in, const std::vector<const char*>& out) {
    for (const char* part : in) EXPECT_TRUE(text.contains(part)) << part << "\n in: " << text.toStdString();
    for (const char* part : out) EXPECT_FALSE(text.contains(part)) << part << "\n in: " << text.toStdString();
  }
};

// The bank book's Preview: the dialog comes with the bank groups chosen, and
// prints the bank's ledger alone, two-sided.
TEST_F(MultiLedgerPrint, TheBankBookPrintsTheBankLedgersTwoSided) {
  PreviewFromSummary("BANK", [&](TFormMultiLedgerPrint& d) {
    EXPECT_EQ(d.windowTitle(), "Ledger");
    EXPECT_EQ(d.CmbPartyGroup->currentText(), "Selected");
    EXPECT_EQ(d.CmbParty->currentText(), "All");
    EXPECT_EQ(d.CmbFormat->currentText(), "Vertical");
    EXPECT_EQ(d.ShownList(), &d.Selection.qAcGroup);
    test::SaveScreen(&d, "TFormMultiLedgerPrint");
    std::vector<std::string> banks;
    for (long long id : {18, 19})
      banks.push_back(ValueToString(
          MainConnections().Conn_Data.Scalar("SELECT GroupName FROM mst_Group WHERE mainID = :id", {{":id", TValue{id}}})));
    std::sort(banks.begin(), banks.end());
    EXPECT_EQ(Ticked(d.Selection.qAcGroup), banks);

    Press(d.cxButton1);
    ASSERT_EQ(d.LastPrint, fs::path(ReportFolder) / "LEDGER.PDF");
    // The bank took the party's receipt of 1000.00 on 01/06/2024.
    ExpectParts(PdfText(d.LastPrint), {"Account Statement for HDFC Bank", "From: 01/04/2024 To: 31/03/2025", "1000.00"},
                {"Account Statement for Ravi Traders", "Account Statement for Rent"});
    EXPECT_TRUE(fs::is_empty(dir / "DAT"));  // the print data lived for the run only
    EXPECT_TRUE(test::WaitUntil([&] { return QApplication::activeWindow() == &d; }));
  });
}

// The summary's Preview: nothing chosen beforehand; the user narrows the
// accounts to one by the filter and a tick, and asks for the one-column layout.
TEST_F(MultiLedgerPrint, TheSummaryPrintsTheTickedAccountInOneColumn) {
  PreviewFromSummary("", [&](TFormMultiLedgerPrint& d) {
    EXPECT_EQ(d.CmbPartyGroup->currentText(), "All");
    EXPECT_EQ(d.CmbParty->currentText(), "All");
    d.CmbFormat->setFocus();
    PressKey(Qt::Key_Down);
    EXPECT_EQ(d.CmbFormat->currentText(), "Horizontal");
    d.CmbParty->setFocus();
    PressKey(Qt::Key_Down);
    ASSERT_EQ(d.CmbParty->currentText(), "Selected");
    d.EditFilter->setFocus();
    test::TypeText(d.EditFilter, "ravi");
    d.cxGridList->setFocus();
    PressKey(Qt::Key_Space);
    EXPECT_EQ(Ticked(d.Selection.qParty), std::vector<std::string>{"Ravi Traders"});

    Press(d.cxButton1);
    ASSERT_EQ(d.LastPrint, fs::path(ReportFolder) / "LEDGER_H.PDF");
    ExpectParts(PdfText(d.LastPrint),
                {"Account Statement for Ravi Traders", "Date Type Doc.No. Account Name Credit Debit Balance",
                 "05/04/2024 SALE S1"},
                {"Account Statement for HDFC Bank"});
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activeWindow() == &d; }));

    // A choice that leaves no account prints nothing.
    d.CmbPartyGroup->setFocus();
    PressKey(Qt::Key_Down);
    ASSERT_EQ(d.CmbPartyGroup->currentText(), "Selected");
    TQuery& groups = d.Selection.qAcGroup;
    ASSERT_TRUE(groups.Locate("mainID", {TValue{30LL}}));  // the rent's group, without the party
    TickAndFindNothingToPrint(d.cxGridList, d.cxButton1);
    EXPECT_TRUE(d.LastPrint.empty());
  });
}

// A period that ends before it starts, as the new year's dialog proposes
// before the year has begun: Preview says so once and prints nothing.
TEST_F(MultiLedgerPrint, ARefusedPeriodIsToldOnceAndPrintsNothing) {
  PreviewFromSummary("", [&](TFormMultiLedgerPrint& d) {
    d.cxDateFrom->setDate(QDate(2024, 6, 1));
    d.cxDateTo->setDate(QDate(2024, 5, 31));
    {
      test::TExpectBoxes boxes;
      boxes.Expect("Invalid Date Range", mrOk);
      Press(d.cxButton1);
    }
    EXPECT_TRUE(d.LastPrint.empty());
    EXPECT_FALSE(fs::exists(fs::path(ReportFolder) / "LEDGER.PDF"));
    EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  });
}

// The accounts of a run: the firm's, narrowed by the ticked accounts and the
// ticked groups together, in name order.
TEST_F(MultiLedgerPrint, TheTwoListsNarrowTheAccountsTogether) {
  const long long a = Account("Anand Agencies", 1, 25), b = Account("Bhavna Stores", 1, 26);
  Account("Anand Agencies (Other Firm)", 2, 25);
  auto id = [](long long v) { return std::to_string(v); };
  std::vector<std::string> everyAccount;
  MainConnections().Conn_Data.ForEachRow("SELECT mainID FROM mst_Party WHERE FirmID = 1 ORDER BY PartyName", {},
                                         [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                                           everyAccount.push_back(ValueToString(v[0]));
                                         });
  struct Case {
    const char* what;
    std::string parties, groups;
    std::vector<std::string> printed;
  } cases[] = {
      {"both lists on All", "", "", everyAccount},
      {"B and A ticked", id(b) + "," + id(a), "", {id(a), id(b)}},
      {"one group ticked", "", "25", {id(a)}},
      {"A of 25 and B of 26 ticked, only 25", id(a) + "," + id(b), "25", {id(a)}},
      {"the rent ticked, only the bank groups", id(rent), "18,19", {}},
  };
  ASSERT_GE(everyAccount.size(), 5u);
  for (const Case& c : cases)
    EXPECT_EQ(LedgerAccountsToPrint(MainConnections().Conn_Data, 1, c.parties, c.groups), c.printed) << c.what;
}

}  // namespace
}  // namespace tarn
