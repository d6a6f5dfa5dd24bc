// Interest on a running balance: the days each balance stands, the year's
// days, the rates by method, the due-day shift; then the report's three
// screens by keys: ticks, search, the settings and the detail.
#include <gtest/gtest.h>

#include <algorithm>

#include <QTest>

#include "finalaccounts/InterestReportForm.h"
#include "finalaccounts/StatementFormFixture.h"
#include "framework/GeneralFunction.h"
#include "framework/GridColumns.h"
#include "platform/Rounding.h"
#include "platform/Workbook.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::PressKey;
using test::V;

// Takes a signed balance and splits it as the ledger does, into a size and a side: -36500 becomes
// 36500 with "Cr". Zero counts as "Dr".
TBookRow Row(const char* type, QDate date, double debit, double credit, double balance) {
  TBookRow r;
  r.Type = type;
  r.TrDate = date;
  r.BillNo = std::string(type) + "/1";
  r.Debit = debit;
  r.Credit = credit;
  r.Balance = std::abs(balance);
  r.bDrCr = balance < 0 ? "Cr" : "Dr";
  return r;
}

// One line per row: type, day and month, balance, days, then receivable, payable and net interest.
// Whole results can so be compared as one string.
std::string Shown(const std::vector<TInterestRow>& rows) {
  std::string out;
  for (const auto& r : rows)
    out += r.Type + " " + r.DocDate.toString("dd/MM").toStdString() + " " + FormatFloat("0.00", r.Balance) + " " +
           std::to_string(r.Days) + " " + FormatFloat("0.00", r.rInterest) + " " + FormatFloat("0.00", r.pInterest) +
           " " + FormatFloat("0.00", r.nInterest) + "\n";
  return out;
}

TEST(InterestRows, DaysRatesAndTheYearsLength) {
  struct Case {
    const char* what;
    std::vector<TBookRow> ledger;
    TInterestTerms terms;
    std::string expected;
  };
  // The base terms: 18 percent receivable and 12 payable, no due days, a period ending on 31 March
  // 2025. The account's own rates stay 0, so the report's count even though the method is Simple.
  TInterestTerms at18;
  at18.ReceivableRate = 18;
  at18.PayableRate = 12;
  at18.ToDate = QDate(2025, 3, 31);
  // This pair differs in the method alone, with 24 percent as the account's rate. For 10,000 over
  // 30 days Compound keeps 18 percent and gives 147.95, while Simple takes 24 and gives 72,000 /
  // 365 = 197.26.
  TInterestTerms compound = at18;
  compound.Method = "Compound";
  compound.AccountRecRate = 24;
  TInterestTerms simple24 = compound;
  simple24.Method = "Simple";
  // The only terms that make InterestRows move dates, sort and sum the balances again. The receipt
  // then comes first, so 5,000 Cr stands for 16 days from 15 June to 1 July: 9,600 / 366 = 26.23
  // payable.
  TInterestTerms due = at18;
  due.DueDays = 30;
  // One start in each kind of year: 54,000 / 365 gives 147.95 from January 2025, and 54,000 / 366
  // gives 147.54 from June 2024.
  const QDate jan(2025, 1, 1), jun(2024, 6, 1);
  // The final row of each case counts through the period's last day: from 31 January to 31 March
  // is 59 days, and the last day itself makes 60. The first case also has a "CLOS" row, which must
  // not appear in the result or cut those days short.
  const Case cases[] = {
      {"10,000.00 Dr for 30 days of a 365-day year at 18 %",
       {Row("SALE", jan, 10000, 0, 10000), Row("RCPT", jan.addDays(30), 0, 10000, 0), Row("CLOS", at18.ToDate, 0, 0, 0)},
       at18, "SALE 01/01 10000.00 30 147.95 0.00 147.95\nRCPT 31/01 0.00 60 0.00 0.00 0.00\n"},
      {"the same in a leap year",
       {Row("SALE", jun, 10000, 0, 10000), Row("RCPT", jun.addDays(30), 0, 10000, 0)}, at18,
       "SALE 01/06 10000.00 30 147.54 0.00 147.54\nRCPT 01/07 0.00 274 0.00 0.00 0.00\n"},
      {"a credit balance pays; the last day counts once, the day before twice",
       {Row("OPEN", QDate(2024, 4, 1), 0, 0, 0), Row("PURC", QDate(2025, 3, 30), 0, 36500, -36500),
        Row("PYMT", QDate(2025, 3, 31), 36500, 0, 0)},
       at18, "PURC 30/03 -36500.00 1 0.00 12.00 -12.00\nPYMT 31/03 0.00 1 0.00 0.00 0.00\n"},
      {"the last row the day before the period's end", {Row("SALE", QDate(2025, 3, 30), 1000, 0, 1000)}, at18,
       "SALE 30/03 1000.00 2 0.99 0.00 0.99\n"},
      {"two rows of one day: the first stands no day",
       {Row("SALE", jan, 1000, 0, 1000), Row("SALE", jan, 1000, 0, 2000), Row("RCPT", jan.addDays(10), 0, 2000, 0)},
       at18, "SALE 01/01 1000.00 0 0.00 0.00 0.00\nSALE 01/01 2000.00 10 9.86 0.00 9.86\nRCPT 11/01 0.00 80 0.00 0.00 0.00\n"},
      {"Compound takes the report's rate over the account's 24 %",
       {Row("SALE", jan, 10000, 0, 10000), Row("RCPT", jan.addDays(30), 0, 10000, 0)}, compound,
       "SALE 01/01 10000.00 30 147.95 0.00 147.95\nRCPT 31/01 0.00 60 0.00 0.00 0.00\n"},
      {"Simple takes the account's own",
       {Row("SALE", jan, 10000, 0, 10000), Row("RCPT", jan.addDays(30), 0, 10000, 0)}, simple24,
       "SALE 01/01 10000.00 30 197.26 0.00 197.26\nRCPT 31/01 0.00 60 0.00 0.00 0.00\n"},
      {"30 due days: the bill of 1 June counts from 1 July, the receipt of 15 June from its day",
       {Row("SALE", jun, 5000, 0, 5000), Row("RCPT", QDate(2024, 6, 15), 0, 5000, 0)}, due,
       "RCPT 15/06 -5000.00 16 0.00 26.23 -26.23\nSALE 01/07 0.00 274 0.00 0.00 0.00\n"},
  };
  // The label is printed on a mismatch, to tell which case failed.
  for (const Case& c : cases) EXPECT_EQ(Shown(InterestRows(c.ledger, c.terms)), c.expected) << c.what;
}

class InterestReport : public test::TStatementFormFixture {};

// The main road: three accounts listed, two ticked, one of them hidden by the
// search, Enter; the settings refuse a period before the year, then process;
// the detail holds the shown ticked account's rows and its total.
TEST_F(InterestReport, TicksSearchSettingsAndTheDetail) {
  // Gives the debtor a rate of its own, so that the detail can show it winning over the 18 percent
  // typed into the settings later.
  Data().Execute("UPDATE mst_Party SET RecRate = 24 WHERE mainID = :id", {{":id", V(debtor)}});
  auto list = Shown(std::make_unique<TFormInterestReport1>());
  // The runner isn't used here, so the global pointer is set by hand and cleared again at the end.
  FormInterestReport1 = list.get();
  list->cxGridList->setFocus();
  // Looks a row up by its shown name, since its place depends on the sorting by group and name.
  // Gives -1 when the name isn't shown.
  const auto rowOf = [&](const std::string& name) {
    for (int r = 0; r < list->cxGridList->model()->rowCount(); ++r)
      if (list->cxGridList->model()->index(r, GridColumnOf(list->cxGridList, "PartyName")).data().toString().toStdString() == name)
        return r;
    return -1;
  };
  auto tick = [&](const std::string& name) {
    // The row is chosen afresh for each tick, because ticking moves the current row on to the
    // next.
    list->cxGridList->setCurrentIndex(list->cxGridList->model()->index(rowOf(name), 1));
    test::TypeText(list->cxGridList, "*");
  };
  tick("Ram Stores");
  tick("State Bank");
  EXPECT_EQ(list->lblSelect->text(), "   2 Record selected...");
  test::SaveScreen(list.get(), "TFormInterestReport1");
  // The bank hidden by the search: only the debtor is reported.
  list->_EditSearch->setFocus();
  test::TypeText(list->_EditSearch, "ram");
  // Both accounts are still ticked; the search alone keeps the bank out of the result.
  EXPECT_EQ(list->ChosenAccounts(), (std::vector<long long>{debtor}));

  bool refused = false;
  // Set up before the key press that opens the dialog, because ShowModal doesn't return until the
  // dialog has closed.
  test::WhenDialogShows([&](QWidget* d) {
    auto* filters = static_cast<TFormInterestReport2*>(d);
    // The method is Simple at first, and the frequency belongs to Compound.
    EXPECT_FALSE(filters->CmbFrequency->isEnabled());
    // One day before the year begins, so Process has to refuse it.
    filters->cxDateFrom->setDate(QDate(2024, 3, 31));
    {
      test::TExpectBoxes boxes;
      boxes.Expect(kInvalidDateRange, mrOk);
      filters->btnProcess->click();
      // Still visible after the click: the message was shown and the dialog stayed open.
      refused = filters->isVisible();
    }
    filters->cxDateFrom->setDate(QDate(2024, 4, 1));
    filters->cxDateTo->setDate(QDate(2025, 3, 31));
    filters->EditReceivable->setFocus();
    filters->EditReceivable->selectAll();
    test::TypeText(filters->EditReceivable, "18");
    // Leaving the box is what sets off the formatting, so 18 becomes 18.00 only after this key.
    QTest::keyClick(filters->EditReceivable, Qt::Key_Tab);
    EXPECT_EQ(filters->EditReceivable->text(), "18.00");  // in the shape of the payable rate beside it
    EXPECT_EQ(filters->EditPayable->text(), "0.00");
    test::SaveScreen(filters, "TFormInterestReport2");
    // Nested for the same reason: the detail opens as soon as the settings close, still within the
    // list's key press.
    test::WhenDialogShows([&](QWidget* detail) {
      auto* f = static_cast<TFormInterestReport3*>(detail);
      const auto* m = f->cxGridList->model();
      auto cell = [&](int r, const char* field) {
        return m->index(r, GridColumnOf(f->cxGridList, field)).data(Qt::DisplayRole).toString().toStdString();
      };
      // The opening 8000 Dr from 1 April to the sale of 15 June at the account's 24 %.
      ASSERT_GE(m->rowCount(), 2);
      EXPECT_EQ(cell(0, "Type"), "OPEN");
      // From 1 April to 15 June is 29 + 31 + 15 = 75 days.
      EXPECT_EQ(cell(0, "Days"), "75");
      // 8,000 x 75 x 24 percent over the 366 days of 2024: 144,000 / 366 = 393.44. At the typed 18
      // percent it would be 295.08, so this also proves which rate was used.
      EXPECT_EQ(cell(0, "rInterest"), "393.44");
      EXPECT_EQ(cell(m->rowCount() - 1, "DocNo"), "Total");
      test::SaveScreen(f, "TFormInterestReport3", true);
      test::ShellRecorder shell;
      f->btnExport->click();
      const TSheetGrid sheet = ReadFirstSheet(f->LastExport);
      ASSERT_GE(sheet.size(), 2u);
      // The sheet begins with the column captions, so the first data row is at index 1, where
      // column 1 holds the type.
      EXPECT_EQ(sheet[0][0], "Account Name");
      EXPECT_EQ(sheet[1][1], "OPEN");
      // Closes the detail, so that its ShowModal returns and the list's key handling can finish.
      QTest::keyClick(f, Qt::Key_Escape);
    });
    filters->btnProcess->click();
  });
  // The focus is in the search box, so Enter goes through the list's eventFilter. Both dialogs
  // open and close before this call returns.
  PressKey(Qt::Key_Return);
  // Stays false too if the settings dialog never appeared, so this also shows that the handler
  // ran.
  EXPECT_TRUE(refused);
  // The settings come back at the next opening.
  EXPECT_EQ(list->Settings.ReceivableRate, 18);
  // The refused 31 March must not remain: done stored the dates as they stood when the dialog
  // closed.
  EXPECT_EQ(list->Settings.FromDate, QDate(2024, 4, 1));
  FormInterestReport1 = nullptr;
}

// Without a tick the current account is reported; ticking and unticking it again too.
TEST_F(InterestReport, WithoutTicksTheCurrentAccount) {
  auto list = Shown(std::make_unique<TFormInterestReport1>());
  list->cxGridList->setFocus();
  list->cxGridList->setCurrentIndex(list->cxGridList->model()->index(2, 1));
  const std::vector<long long> current = list->ChosenAccounts();
  // Stops here if there isn't exactly one account, as the comparison at the end would prove
  // nothing.
  ASSERT_EQ(current.size(), 1u);
  test::TypeText(list->cxGridList, "*");
  // The first star moved the current row on to the next one. Without this step the second would
  // tick that row instead of unticking this one.
  list->cxGridList->setCurrentIndex(list->cxGridList->model()->index(2, 1));
  test::TypeText(list->cxGridList, "*");
  EXPECT_EQ(list->SelectedCount, 0);
  list->cxGridList->setCurrentIndex(list->cxGridList->model()->index(2, 1));
  // With the count back at 0 the choice falls to the current row again, and gives the same account
  // as before.
  EXPECT_EQ(list->ChosenAccounts(), current);
}

// The list's search looks into every column of an account's row, its
// numbers too: its id, its group's id and its tick (1 or 0).
TEST_F(InterestReport, TheSearchLooksIntoEveryColumnOfTheRow) {
  // Created before the form, which reads the accounts once, in its constructor.
  const long long numbered = Account("Zeta Works", 1, 43);
  auto list = Shown(std::make_unique<TFormInterestReport1>());
  const auto shown = [&] {
    std::vector<std::string> names;
    for (int r = 0; r < list->cxGridList->model()->rowCount(); ++r)
      names.push_back(list->cxGridList->model()
                          ->index(r, GridColumnOf(list->cxGridList, "PartyName"))
                          .data()
                          .toString()
                          .toStdString());
    return names;
  };
  const std::string id = std::to_string(numbered);
  list->_EditSearch->setFocus();
  test::TypeText(list->_EditSearch, QString::fromStdString(id));
  const std::vector<std::string> byId = shown();
  // Checks only that the account is among the rows found, because the digits of its id may also
  // occur in another account's id or group id.
  EXPECT_NE(std::find(byId.begin(), byId.end(), "Zeta Works"), byId.end());
  // Clearing passes through the same textChanged handler and brings all the rows back before the
  // next search.
  list->_EditSearch->clear();
  test::TypeText(list->_EditSearch, "zeta");
  // An exact match this time: the lower-case text finds the name, and no other account may pass.
  EXPECT_EQ(shown(), (std::vector<std::string>{"Zeta Works"}));
}

}  // namespace
}  // namespace tarn
