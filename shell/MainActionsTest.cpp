/*
 * Pins the action table and the handler registry by comparing them with expected values written
 * out here. The table tests read MainActionTable() row by row and check captions, keys, block
 * order, repeated names and shared keys. One more test fixes which actions ReopensMenus() answers
 * true or false for. The handler tests run on a fixture that empties the registry and counts calls
 * of the menu reopener, because handlers and reopener are state shared by the whole process. The
 * expected counts depend on one another, so adding or moving an action usually means changing more
 * than one test.
 */
#include "shell/MainActions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace tarn {
namespace {

using Def = TMainActionDef;

// Makes a std::string of a table field, so that EXPECT_EQ compares the text and not the addresses
// of two const char pointers.
std::string S(const char* s) { return s; }

// Looks a row up by menu and name, since the name alone is ambiguous: ActUpdateOS stands under
// both "&Report" and "T&ools". The sub-menu is not part of the search, so the first match in table
// order wins. The pointer leads into the table itself and is not owned by the caller.
const Def* Find(const std::string& menu, const std::string& name) {
  for (const Def& d : MainActionTable())
    if (menu == d.menu && name == d.name) return &d;
  return nullptr;
}

TEST(MainActionTable, EntriesOfEveryMenuWithTheirCaptionsAndKeys) {
  // A sample from each menu, not the whole table. The menu and name of a row serve to find it; the
  // sub-menu, caption and key are what gets checked.
  const Def sample[] = {
      {"&Master", "", "Account Master", "ActMas_Party", "F3"},
      {"&Master", "", "Sub-Group Master", "ActMas_SubGroup", ""},
      {"&Master", "Opening Balance", "Item Opening", "ActTra_Opening_Item", ""},
      {"&Master", "TDS", "TCS Master", "ActMas_TCS", ""},
      {"&Master", "", "Firm Master", "ActMas_Firm", "F2"},
      {"&Master", "", "eCommerce Operator", "ActMas_eComm", ""},
      {"&Master", "New Year", "Update Opening Bills from Previous Year", "ActTools_End_OpBills", ""},
      {"&Master", "", "&Change Firm/Year", "ActFile_Open", "F4"},
      {"&Master", "", "E&xit", "ActFile_Exit", "Alt+X"},
      {"&Transaction", "Sale", "Sale", "ActTra_Sale", "F5"},
      {"&Transaction", "Sale", "Proforma Invoice", "ActTra_DC_Pro", ""},
      {"&Transaction", "Purchase", "Purchase", "ActTra_Purchase", "F6"},
      {"&Transaction", "Purchase", "Other Inward Supply (Multi)", "ActTra_OISNew", ""},
      {"&Transaction", "Share", "Share Transaction", "ActShare_Transaction", ""},
      {"&Transaction", "", "Payment", "ActTra_Payment", "F7"},
      {"&Transaction", "", "Receipt", "ActTra_Receipt", "F8"},
      {"&Transaction", "Payment/Receipt", "Payment/Receipt (General)", "ActTra_PayRecGen", "F7"},
      {"&Transaction", "Payment/Receipt", "Cash Receipt", "ActTra_nCashReceipt", ""},
      {"&Transaction", "Payment/Receipt", "Payment/Receipt (GST)", "ActTra_PayRecGST", "F8"},
      {"&Transaction", "Journal", "GST Credit/Debit Note", "ActTra_GSTCreditNote", ""},
      {"&Transaction", "", "Stock Journal", "ActTra_StockJournal", ""},
      {"&Transaction", "Delivery Challan", "Delivery Challan Issue (Jobwork) RI", "ActTra_DC_Job1Rec", ""},
      {"&Transaction", "Grey", "Issue to Party", "ActGrey_Issue", ""},
      {"&Transaction", "Process", "Receive from Process", "ActTrade_Receive", ""},
      {"&Transaction", "Quick Entry", "Auto Entry (Multiple)", "ActTra_Quick_Auto", ""},
      {"&Report", "Account Books", "Ledger (New)", "ActReg_LedgerZoom", ""},
      {"&Report", "Financial Report", "Profit && Loss Account", "ActReg_PNL", ""},
      {"&Report", "Financial Report > Havala", "Remunaration Havala", "ActTools_Havala_Remunaration", ""},
      {"&Report", "Stock Report", "Item Opening", "ActTra_Opening_Item", ""},
      {"&Report", "Stock Report", "Schedule-QD", "ActRep_QD", ""},
      {"&Report", "Outstanding", "Update Outstanding", "ActUpdateOS", ""},
      {"&Report", "Register", "Delivery Challan (Jobwork/Branch Transfer/General)", "ActReg_DC1", ""},
      {"&Report", "Rice Mill", "B Register (Summary)", "Act_RM_BRegisterS", ""},
      {"&Report", "Analysis Report", "Cash Flow", "ActAnly_CashFlow", ""},
      {"&Report", "TDS/TCS", "IT TCS Report", "ActReg_IT_TCSReport", ""},
      {"&Report", "", "Cover/Label Printing", "ActReg_CoverPrinting", ""},
      {"&Report", "VAT Reports", "Form-201C", "ActVAT_201C", ""},
      {"&Report", "Share Reports", "Share Quarterly Summary", "ActReg_Share_Qtr", ""},
      {"Flexible Reports", "", "Other Outword Supply", "ActFlex_OOS", ""},
      {"Flexible Reports", "", "Delivery Challan (Receive)", "ActFlex_DC_Rec", ""},
      {"Flexible Reports", "", "Receive From Process", "ActFlex_Receive", ""},
      {"&GST", "", "Reverse Charge Self Bill", "ActTra_RCM", ""},
      {"&GST", "", "CMP-08", "ActCMP_08", ""},
      {"&GST", "Summary Register", "Challan Summary", "ActSum_Challan", ""},
      {"&GST", "Yearly", "GSTR-9A (Yearly)", "ActGST_9A", ""},
      {"&GST", "GST Register", "Cash Ledger", "ActGST_Reg_Cash", ""},
      {"Ret&urns", "", "ANX-1 (Quarterly)", "ActRet_Anx1Q", ""},
      {"T&ools", "", "Calculator", "ActTools_Calc", "F9"},
      {"T&ools", "Bac&kup/Restore", "Single Firm Restore (Full)", "ActTools_Restore1", ""},
      {"T&ools", "", "Saved Documents (F9)", "ActTools_Documents", "F9"},
      {"T&ools", "", "Update Outstanding", "ActUpdateOS", ""},
      {"T&ools", "", "Data Freeze", "ActTools_DataFreeze", ""},
      {"&Settings", "", "Compact and Repair Database", "ActSet_Repair", ""},
      {"&Settings", "", "Email Settings", "ActSet_Email", ""},
      {"Download", "", "Download Update", "ActDownload_Update", ""},
      {"Download", "", "Install .Net Framework 4.0", "ActDownload_DotNet", ""},
      {"&Help", "", "Video Tutorial", "ActHelp_YouTubeLink", ""},
      {"&Help", "", "Mail To Us", "ActHelp_Mail", "F10"},
      {"&Help", "", "Whats-New", "ActHelp_WhatsNew", ""},
      {"&Help", "", "On-line Support : Line-3", "ActHelp_OnLine3", "Ctrl+F3"},
      {"", "", "C&lose", "ActFile_Close", ""},
      {"", "", "New Transaction (Ins)", "Action1", "Ins"},
      {"", "", "VAT Mode (Ctrl+V)", "ActVATMode", "Ctrl+V"},
      {"", "", "GST Mode (Ctrl+G)", "ActGSTMode", "Ctrl+G"},
      {"", "", "Import Bank Statement", "ActTra_ImportBank", ""},
      {"", "", "Mail To Client", "ActHelp_ClientMail", ""},
  };
  for (const Def& want : sample) {
    const Def* got = Find(want.menu, want.name);
    // ASSERT ends the test here on a missing row, because the lines below dereference the pointer.
    // The EXPECTs after it let the loop go on, so one run shows every differing field up to that
    // point.
    ASSERT_NE(got, nullptr) << want.menu << " " << want.name;
    EXPECT_EQ(S(got->subMenu), want.subMenu) << want.name;
    EXPECT_EQ(S(got->caption), want.caption) << want.name;
    EXPECT_EQ(S(got->key), want.key) << want.name;
  }
}

TEST(MainActionTable, MenusInOrderWithTheirEntryCounts) {
  // The counts are table rows, not distinct actions, and add up to 207. The last entry, with the
  // empty menu, stands for the actions that no menu holds.
  const std::pair<std::string, int> menus[] = {
      {"&Master", 24}, {"&Transaction", 48}, {"&Report", 62}, {"Flexible Reports", 16},
      {"&GST", 19},    {"Ret&urns", 2},      {"T&ools", 14},  {"&Settings", 5},
      {"Download", 2}, {"&Help", 8},         {"", 7}};
  // The rows come in blocks, one per menu, in the menu bar's order.
  std::size_t row = 0;
  const auto& table = MainActionTable();
  for (const auto& [menu, count] : menus) {
    int seen = 0;
    // The row index is never set back between menus. A block out of its place therefore counts 0
    // for its menu and stops the index there, and the menus after it fail as well.
    while (row < table.size() && table[row].menu == menu) {
      ++row;
      ++seen;
    }
    EXPECT_EQ(seen, count) << menu;
  }
  // Catches what the counts alone would miss: rows left over at the end, such as those of a menu
  // not listed above.
  EXPECT_EQ(row, table.size());
  // First and last entry of a few menus, for the order inside them.
  auto firstLast = [&](const std::string& menu) {
    std::string first, last;
    for (const Def& d : table)
      if (menu == d.menu) {
        // The first name is taken once, while the string is still empty; the last one is
        // overwritten at each match and so ends as the final row of the menu.
        if (first.empty()) first = d.name;
        last = d.name;
      }
    return first + "/" + last;
  };
  EXPECT_EQ(firstLast("&Master"), "ActMas_Party/ActFile_Exit");
  EXPECT_EQ(firstLast("&Transaction"), "ActTra_Sale/ActTra_Quick_Auto");
  EXPECT_EQ(firstLast("&Report"), "ActReg_LedgerZoom/ActReg_Share_Qtr");
  EXPECT_EQ(firstLast("Flexible Reports"), "ActFlex_Master/ActFlex_Receive");
  EXPECT_EQ(firstLast("&GST"), "ActTra_RCM/ActGST_Reg_Cash");
  EXPECT_EQ(firstLast("T&ools"), "ActTools_Calc/ActTools_DataFreeze");
}

TEST(MainActionTable, AnActionHasOneCaptionAndKeyWhereverItStands) {
  std::map<std::string, const Def*> byName;
  std::set<std::string> twice;
  for (const Def& d : MainActionTable()) {
    // emplace leaves an existing entry alone, so for a repeated name the iterator points to the
    // row seen first, and the later row is compared with that one.
    auto [it, fresh] = byName.emplace(d.name, &d);
    if (fresh) continue;
    twice.insert(d.name);
    EXPECT_EQ(S(it->second->caption), d.caption) << d.name;
    EXPECT_EQ(S(it->second->key), d.key) << d.name;
    // Menu and sub-menu are joined to form the place. The same action may stand in two sub-menus
    // of one menu, but not twice in the same one.
    EXPECT_NE(S(it->second->menu) + it->second->subMenu, S(d.menu) + d.subMenu) << d.name << " twice in one menu";
  }
  EXPECT_EQ(twice, (std::set<std::string>{"ActTra_Opening_Item", "ActUpdateOS", "ActTra_RCM"}));
  // 204 names plus the 3 repeated ones give the 207 rows that the menu counts add up to, so each
  // of the three stands exactly twice.
  EXPECT_EQ(byName.size(), 204u);
}

TEST(MainActionTable, TheKeysGivenTwiceAreExactlyF7F8AndF9) {
  std::map<std::string, std::set<std::string>> byKey;
  // Rows with an empty key are skipped, or all of them would seem to share one. The names go into
  // a set, so an action listed in two menus does not count as sharing a key with itself.
  for (const Def& d : MainActionTable())
    if (*d.key) byKey[d.key].insert(d.name);
  std::map<std::string, std::set<std::string>> shared;
  for (const auto& [key, names] : byKey)
    if (names.size() > 1) shared[key] = names;
  // The whole map is compared, so a new clash fails the test just as the loss of a known one does.
  EXPECT_EQ(shared, (std::map<std::string, std::set<std::string>>{
                        {"F7", {"ActTra_Payment", "ActTra_PayRecGen"}},
                        {"F8", {"ActTra_Receipt", "ActTra_PayRecGST"}},
                        {"F9", {"ActTools_Calc", "ActTools_Documents"}}}));
}

TEST(MainActionTable, WhichActionsReopenTheMenus) {
  for (const char* stays : {"ActMas_SubGroup", "ActMas_MarketFee", "ActTra_nPayRecSetup", "ActTra_Quick_Auto",
                            "Act_RM_CRegister", "ActReg_Share_StockSum", "ActSum_3B", "ActSum_Challan",
                            "ActSet_Email", "ActHelp_AboutUs", "ActHelp_ClientMail", "ActFile_Exit", "Action1",
                            "ActGSTMode", "ActTools_Calc", "ActHelp_OnLine1"})
    EXPECT_FALSE(ReopensMenus(stays)) << stays;
  for (const char* reopens : {"ActMas_Party", "ActMas_Item", "ActTra_Sale", "ActTra_nPayment", "ActGST_1",
                              "ActReg_Trial", "ActTools_End_New", "ActTools_BackupManager", "ActSet_Repair",
                              "ActSet_GeneralSetting", "ActHelp_Mail", "ActHelp_FAQ"})
    EXPECT_TRUE(ReopensMenus(reopens)) << reopens;
  // Every flexible report that opens a report leaves the menus closed.
  int flexReports = 0;
  for (const Def& d : MainActionTable())
    if (S(d.menu) == "Flexible Reports" && S(d.name) != "ActFlex_Issue" && S(d.name) != "ActFlex_Receive") {
      ++flexReports;
      EXPECT_FALSE(ReopensMenus(d.name)) << d.name;
    }
  // The menu has 16 rows and two are left out above, which gives 14. Without this count the loop
  // would also pass if the menu caption changed and no row matched.
  EXPECT_EQ(flexReports, 14);
}

class MainActionHandlers : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearActionHandlers();
    // The reopener captures the fixture, so it must not outlive it; TearDown takes it away again.
    SetMenuReopener([this] { ++reopened; });
  }
  void TearDown() override {
    ClearActionHandlers();
    SetMenuReopener(nullptr);
  }
  int reopened = 0;
};

TEST_F(MainActionHandlers, RunsTheHandlerAndReopensOnlyWhenAsked) {
  EXPECT_FALSE(RunMainAction("ActMas_Party"));
  EXPECT_FALSE(HasActionHandler("ActMas_Party"));
  int party = 0, subGroup = 0;
  SetActionHandler("ActMas_Party", [&] { ++party; });
  // The third argument is false for this action. The handler above leaves it out and gets the
  // default, true.
  SetActionHandler("ActMas_SubGroup", [&] { ++subGroup; }, ReopensMenus("ActMas_SubGroup"));
  EXPECT_TRUE(HasActionHandler("ActMas_Party"));
  EXPECT_TRUE(RunMainAction("ActMas_Party"));
  EXPECT_EQ(party, 1);
  EXPECT_EQ(reopened, 1);
  EXPECT_TRUE(RunMainAction("ActMas_SubGroup"));
  EXPECT_EQ(subGroup, 1);
  // Still 1 from the first action: the second handler ran without a re-opening.
  EXPECT_EQ(reopened, 1);
  // A null handler becomes an empty std::function, which removes the entry. The run after it
  // returns false and must not re-open the menus either.
  SetActionHandler("ActMas_Party", nullptr);
  EXPECT_FALSE(HasActionHandler("ActMas_Party"));
  EXPECT_FALSE(RunMainAction("ActMas_Party"));
  EXPECT_EQ(reopened, 1);
}

TEST_F(MainActionHandlers, AHandlerMayReplaceItselfWhileItRuns) {
  int first = 0, second = 0;
  SetActionHandler("ActTra_Sale", [&] {
    ++first;
    // This replaces the stored function while it is still running, so RunMainAction must not
    // depend on the stored one staying alive during the call. The new handler refers to the test's
    // own counter, which outlives both handlers.
    SetActionHandler("ActTra_Sale", [&] { ++second; });
  });
  EXPECT_TRUE(RunMainAction("ActTra_Sale"));
  EXPECT_TRUE(RunMainAction("ActTra_Sale"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // One re-opening for each run: the first handler's replacement in mid-run does not lose the one
  // due after it.
  EXPECT_EQ(reopened, 2);
}

TEST_F(MainActionHandlers, WithoutReopenerNothingHappensOnReopen) {
  // Takes away the reopener that SetUp installed. Calling an empty std::function would throw, so
  // both ways to it are tried below: after a handler that asks for re-opening, and directly.
  SetMenuReopener(nullptr);
  SetActionHandler("ActMas_Party", [] {});
  EXPECT_TRUE(RunMainAction("ActMas_Party"));
  ReopenActionMenus();
  EXPECT_EQ(reopened, 0);
}

}  // namespace
}  // namespace tarn
