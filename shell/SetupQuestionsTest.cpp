/*
 * Checks the setup questions first as a fixed table and a stepping rule, with no database, then as
 * answers loaded from trn_Setup, changed and saved, and last by the buttons a save switches on the
 * main form. The database tests run in one pattern: rows are stored by hand, a form's questions
 * are built and loaded, Toggle stands for Enter, and Save writes. Results are mostly read back by
 * SQL rather than from the object, so an answer changed only in memory cannot pass for a saved
 * one.
 */
#include "shell/SetupQuestions.h"

#include <gtest/gtest.h>

#include <set>

#include "shell/MainFormState.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TFirmYearFixture;

// Load() and Save() without arguments work on the current firm, which these tests take to be firm
// 1 when they store rows and query FirmID=1.
class SetupQuestions : public TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    // The main form state is shared by the whole test program, so buttons switched by one test
    // would otherwise still be switched in the next.
    MainFormState().Reset();
  }
  // Inserts straight into the table, past the class, so that a test can set up another firm's row,
  // an odd answer or an unknown question number.
  void Store(int firmID, int setupID, int groupID, const std::string& value) {
    Data().Execute("INSERT INTO trn_Setup (SetupID, FirmID, GroupID, cValue) VALUES (:s, :f, :g, :v)",
                   {{":s", TValue{static_cast<long long>(setupID)}},
                    {":f", TValue{static_cast<long long>(firmID)}},
                    {":g", TValue{static_cast<long long>(groupID)}},
                    {":v", TValue{value}}});
  }
  std::string Rows(const std::string& sql) { return test::RowsText(Data(), sql); }
};

TEST(SetupQuestionTable, SixCategoriesAndTwentyTwoNumberedQuestions) {
  const auto& groups = SetupGroupTable();
  ASSERT_EQ(groups.size(), 6u);
  EXPECT_EQ(groups[0].GroupName, "Daybook");
  EXPECT_EQ(groups[2].GroupName, "Profit & Loss A/c.");
  EXPECT_EQ(groups[5].GroupName, "Payment/Receipt");
  const auto& questions = SetupQuestionTable();
  ASSERT_EQ(questions.size(), 22u);
  // Numbered 1 to 22 in order, categories never going back.
  for (size_t i = 0; i < questions.size(); ++i) {
    EXPECT_EQ(questions[i].DetailID, static_cast<int>(i) + 1);
    // The first question has none before it, and i - 1 on an unsigned 0 would wrap round.
    if (i > 0) {
      EXPECT_GE(questions[i].GroupID, questions[i - 1].GroupID);
    }
    EXPECT_EQ(questions[i].Value, questions[i].DetailID == 20 ? "One" : "No");
  }
  std::multiset<int> perGroup;
  for (const auto& q : questions) perGroup.insert(q.GroupID);
  // The set holds a category number once per question, so count gives the category's size. With
  // the order checked above, the sizes fix the ranges: 1 to 8, 9 to 10, 11 to 12, 13 to 15, 16 to
  // 19 and 20 to 22.
  for (auto [group, count] : {std::pair{1, 8}, {2, 2}, {3, 2}, {4, 3}, {5, 4}, {6, 3}})
    EXPECT_EQ(perGroup.count(group), static_cast<size_t>(count)) << group;
  // The index is one below the number: questions[17] is question 18.
  EXPECT_EQ(questions[17].Description, "Print Voucher number/date ?");
  EXPECT_EQ(questions[19].Description, "Payment/Receipt Entry Style ?");
  EXPECT_EQ(questions[8].Description, "Amount in Indian Format ? (99,99,999.99)");
}

TEST(SetupQuestionTable, EnterStepsTheAnswer) {
  struct Case { int id; const char* from; const char* to; };
  // The number picks the rule, not the value: "One" on question 5 becomes "No", and "Yes" on
  // question 20 becomes "One". Matching is case-sensitive, so "two" does not step to "Four" and
  // "no" does not turn into "Yes".
  for (const Case& c : {Case{20, "One", "Two"}, {20, "Two", "Four"}, {20, "Four", "One"}, {20, "Yes", "One"},
                        {20, "", "One"}, {20, "two", "One"}, {1, "No", "Yes"}, {1, "Yes", "No"},
                        {21, "Maybe", "No"}, {22, "", "No"}, {5, "One", "No"}, {7, "no", "No"}})
    EXPECT_EQ(NextSetupValue(c.id, c.from), c.to) << c.id << " " << c.from;
}

TEST_F(SetupQuestions, AFirmWithoutRowsSeesDefaultsAndOneChangeWritesEveryQuestion) {
  Store(2, 3, 1, "Yes");  // another firm's answer is not ours
  TSetupQuestions s(0);
  s.Load();
  ASSERT_EQ(s.Questions().size(), 22u);
  for (const auto& q : s.Questions()) EXPECT_EQ(q.Value, q.DetailID == 20 ? "One" : "No") << q.DetailID;
  EXPECT_FALSE(s.Changed());
  s.Toggle(3);
  EXPECT_TRUE(s.Changed());
  s.Save();
  EXPECT_FALSE(s.Changed());
  // 22 rows with 22 distinct numbers from 1 to 22 mean exactly one row for each question.
  EXPECT_EQ(Rows("SELECT count(*), min(SetupID), max(SetupID), count(DISTINCT SetupID) FROM trn_Setup WHERE FirmID=1"),
            "22|1|22|22");
  EXPECT_EQ(Rows("SELECT SetupID, GroupID, cValue FROM trn_Setup WHERE FirmID=1 AND SetupID IN (3, 15, 20, 22) "
                 "ORDER BY SetupID"),
            "3|1|Yes; 15|4|No; 20|6|One; 22|6|No");
  EXPECT_EQ(Rows("SELECT SetupID, cValue FROM trn_Setup WHERE FirmID=2"), "3|Yes");

  // Saving again edits the rows instead of adding new ones.
  TSetupQuestions again(0);
  again.Load();
  EXPECT_EQ(again.Value(3), "Yes");
  again.Toggle(3);
  again.Save();
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_Setup WHERE FirmID=1"), "22");
  EXPECT_EQ(Rows("SELECT cValue FROM trn_Setup WHERE FirmID=1 AND SetupID=3"), "No");
}

TEST_F(SetupQuestions, OneCategoryHoldsAndWritesOnlyItsQuestions) {
  Store(1, 1, 1, "Yes");
  Store(1, 20, 6, "Four");
  TSetupQuestions s(5);
  ASSERT_EQ(s.Groups().size(), 1u);
  EXPECT_EQ(s.Groups()[0].GroupName, "Ledger");
  s.Load();
  EXPECT_FALSE(s.Holds(1));
  EXPECT_THROW(s.Toggle(1), std::out_of_range);
  s.Toggle(18);
  s.Save();
  // Questions 16, 17 and 19 had no row and are written with their default; 1 and 20 belong to
  // other categories and keep their stored answers.
  EXPECT_EQ(Rows("SELECT SetupID, GroupID, cValue FROM trn_Setup WHERE FirmID=1 ORDER BY SetupID"),
            "1|1|Yes; 16|5|No; 17|5|No; 18|5|Yes; 19|5|No; 20|6|Four");
}

TEST_F(SetupQuestions, AnOddStoredValueIsShownAsItIsAndEnterNormalisesIt) {
  Store(1, 7, 1, "Sometimes");
  Store(1, 20, 6, "Three");
  Store(1, 99, 6, "Yes");  // a question the program does not know is left alone
  TSetupQuestions s(0);
  s.Load();
  EXPECT_EQ(s.Value(7), "Sometimes");
  EXPECT_EQ(s.Value(20), "Three");
  s.Toggle(7);
  s.Toggle(20);
  EXPECT_EQ(s.Value(7), "No");
  EXPECT_EQ(s.Value(20), "One");
  s.Save();
  EXPECT_EQ(Rows("SELECT SetupID, cValue FROM trn_Setup WHERE FirmID=1 AND SetupID IN (7, 20, 99) ORDER BY SetupID"),
            "7|No; 20|One; 99|Yes");
}

TEST_F(SetupQuestions, SavingFollowsTheStoredEntryStyleOnTheMainForm) {
  // A year from 2019: the style chosen decides the buttons.
  TSetupQuestions s(6);
  s.Load();
  s.Toggle(20);  // Two
  s.Save();
  const auto& m = MainFormState();
  EXPECT_TRUE(m.MenuVisible("Payment/Receipt"));
  EXPECT_TRUE(m.ActionVisible("ActTra_nReceipt"));
  EXPECT_TRUE(m.ActionVisible("ActTra_nPayment"));
  EXPECT_FALSE(m.ActionVisible("ActTra_PayRecGen"));
  EXPECT_FALSE(m.ActionVisible("ActTra_Payment"));

  // A ledger save with the firm's stored style applies it too.
  MainFormState().Reset();
  // Category 5 does not hold question 20, so the style can only come from the row the first save
  // wrote. Without the reset, the checks would pass on what that save left behind.
  TSetupQuestions ledger(5);
  ledger.Load();
  ledger.Save();
  EXPECT_TRUE(m.ActionVisible("ActTra_nPayment"));
  EXPECT_FALSE(m.ActionVisible("ActTra_PayRecGen"));
}

TEST_F(SetupQuestions, NoEntryStyleRowLeavesTheMainFormAlone) {
  // Saving category 5 writes questions 16 to 19 only, so question 20 still has no row afterwards.
  TSetupQuestions s(5);
  s.Load();
  s.Save();
  const auto& m = MainFormState();
  EXPECT_FALSE(m.MenuVisible("Payment/Receipt"));  // as a new main form has it
  EXPECT_TRUE(m.ActionVisible("ActTra_nReceipt"));
}

TEST_F(SetupQuestions, BeforeTwentyNineteenTheOldButtonsShowWhateverTheStyle) {
  AddYear(2018);
  OpenYear(1, 2018);
  // Stored after the 2018 year is opened, because Load() reads the answers from the open data
  // file.
  Store(1, 20, 6, "Two");
  TSetupQuestions s(6);
  s.Load();
  s.Toggle(20);  // Four
  s.Save();
  const auto& m = MainFormState();
  EXPECT_TRUE(m.ActionVisible("ActTra_Payment"));
  EXPECT_TRUE(m.ActionVisible("ActTra_Receipt"));
  EXPECT_FALSE(m.MenuVisible("Payment/Receipt"));
  for (const char* a : {"ActTra_nReceipt", "ActTra_nPayment", "ActTra_nBankPayment", "ActTra_nBankReceipt",
                        "ActTra_nCashPayment", "ActTra_nCashReceipt"})
    EXPECT_FALSE(m.ActionVisible(a)) << a;
  EXPECT_EQ(m.QuickButtonAction(kPaymentQuickButton), "ActTra_Payment");
}

TEST_F(SetupQuestions, AFailingSaveLeavesTheTableAsItWas) {
  Store(1, 1, 1, "Yes");  // edited first, then the first append fails
  // RAISE(ABORT) undoes only the failing insert and leaves the transaction open, so the earlier
  // edit of question 1 disappears only if Save rolls back.
  Data().ExecSQL(
      "CREATE TRIGGER setup_locked BEFORE INSERT ON trn_Setup BEGIN SELECT RAISE(ABORT, 'setup is locked'); END");
  // Taken once the trigger exists, so that any difference later comes from the save.
  const std::string before = test::DatabaseDump(Data());
  TSetupQuestions s(0);
  s.Load();
  s.Toggle(1);
  EXPECT_NE(test::ErrorOf([&] { s.Save(); }).find("setup is locked"), std::string::npos);
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  EXPECT_TRUE(s.Changed());  // the answers are still to be saved
  EXPECT_EQ(s.Value(1), "No");
  EXPECT_FALSE(Data().InTransaction());
  EXPECT_TRUE(MainFormState().ActionVisible("ActTra_Payment"));  // nothing applied
}

}  // namespace
}  // namespace tarn
