// Bank statement import: the dates and amounts a statement shows, the layouts
// that are refused, the tax inside a bank amount, and statements of two banks
// in each workbook format taken by keys from the sheet to the vouchers, with
// a bad row, a line outside the year and a second posting refused whole.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <cmath>
#include <filesystem>
#include <map>

#include "framework/FormRegistry.h"
#include "platform/IniFile.h"
#include "platform/Workbook.h"
#include "testsupport/TestSupport.h"
#include "testsupport/TestWorkbooks.h"
#include "vouchers/BankStatementImport.h"
#include "vouchers/ImportBankStatementForm.h"
#include "vouchers/PayRecRules.h"
#include "vouchers/QuickEntry.h"
#include "vouchers/VoucherFixture.h"
#include "testsupport/UserDriver.h"

namespace tarn {
namespace {

using test::TExpectBoxes;
using test::TTestCell;

TEST(StatementDate, AsTheStatementShowsIt) {
  const std::pair<const char*, QDate> cases[] = {
      {"05/04/24", QDate(2024, 4, 5)},   {"31-03-2024", QDate(2024, 3, 31)}, {" 05/04/2024 ", QDate(2024, 4, 5)},
      {"45387", QDate(2024, 4, 5)},      {"45,387", QDate(2024, 4, 5)},      {"5/4/2024", QDate()},
      {"01-Apr-2024", QDate()},          {"31/02/2024", QDate()},            {"April 5", QDate()},
      {"", QDate()},                     {"0", QDate()},
      // A serial is a day from 1 January 1900 to 31 December 9999, its time of day left out.
      {"45387.75", QDate(2024, 4, 5)},   {"2958465", QDate(9999, 12, 31)},   {"2958466", QDate()},
      {"99999999999999999999", QDate()}, {"nan", QDate()},                   {"inf", QDate()},
      {"-inf", QDate()},                 {"1e300", QDate()},                 {"4.5387E4", QDate()},
  };
  for (const auto& [shown, date] : cases) EXPECT_EQ(StatementDate(shown), date) << shown;
}

TEST(StatementLayout, EverySettingMissingIsNamedAtOnce) {
  const TBankLayout single{7, "A", "B", "S", "C", "D", "", "", 2}, multi{7, "B", "C", "M", "", "", "D", "E", 3};
  EXPECT_EQ(LayoutRefusal(single), "");
  EXPECT_EQ(LayoutRefusal(multi), "");
  EXPECT_EQ(LayoutRefusal(TBankLayout{}), "Bank Format Missing\nDate Position Missing\nDr/Cr Type Missing\nTop Position Missing\n");
  EXPECT_EQ(LayoutRefusal(TBankLayout{7, "A", "", "S", "", "", "D", "E", 2}),
            "Dr/Cr Position Missing\nAmount Position Missing\n");
  EXPECT_EQ(LayoutRefusal(TBankLayout{7, "A", "", "M", "C", "D", "", "", 0}),
            "Debit Position Missing\nCredit Position Missing\nTop Position Missing\n");
}

TEST(StatementTax, TheBankAmountHoldsTheTax) {
  struct TCase {
    double amount, rate;
    TStatementTax tax;
  };
  const TCase cases[] = {
      {1180, 18, {1000, 9, 90, 90}},
      {1000, 5, {952.38, 2.5, 23.81, 23.81}},
      // 100 / 1.18 = 84.7457...: the tax of 15.25 halves to 7.625, the odd cent on the SGST.
      {100, 18, {84.75, 9, 7.62, 7.63}},
  };
  for (const TCase& c : cases) {
    const TStatementTax t = TaxInBankAmount(c.amount, c.rate);
    EXPECT_DOUBLE_EQ(t.taxable, c.tax.taxable) << c.amount;
    EXPECT_DOUBLE_EQ(t.cgstRate, c.tax.cgstRate) << c.amount;
    EXPECT_DOUBLE_EQ(t.cgstAmount, c.tax.cgstAmount) << c.amount;
    EXPECT_DOUBLE_EQ(t.sgstAmount, c.tax.sgstAmount) << c.amount;
    EXPECT_NEAR(t.taxable + t.cgstAmount + t.sgstAmount, c.amount, 1e-9);
  }
}

// A sheet held as rows of texts, read as ReadStatement reads a sheet.
TCellText Sheet(const std::vector<std::vector<std::string>>& rows) {
  return [rows](int row, int column) {
    const size_t r = static_cast<size_t>(row - 1), c = static_cast<size_t>(column - 1);
    return r < rows.size() && c < rows[r].size() ? rows[r][c] : std::string();
  };
}

std::string Lines(const std::vector<TBankStatementLine>& lines) {
  std::string out;
  for (const TBankStatementLine& l : lines)
    out += (out.empty() ? "" : "; ") + std::to_string(l.sheetRow) + " " + l.date.toString("dd/MM/yy").toStdString() +
           " " + l.remark + " " + QString::number(l.debit).toStdString() + "/" + QString::number(l.credit).toStdString();
  return out;
}

TEST(StatementRead, LinesUpToTheFirstRowWithoutAmount) {
  const TBankLayout single{7, "A", "B", "S", "C", "D", "", "", 2};
  const auto rows = Sheet({{"Date", "Narration", "Amount", "Type"},
                           {"05/04/2024", "  NEFT Kulkarni  ", "1,25,000.00", "Cr."},
                           {"06/04/24", "Rent", "1180", "dr"},
                           {"07/04/2024", "Reversal", "50", "CREDIT"},
                           {"08/04/2024", "Charges", "", "Dr"},
                           {"09/04/2024", "Never read", "10", "Dr"}});
  EXPECT_EQ(Lines(ReadStatement(single, rows, 99)),
            "2 05/04/24 NEFT Kulkarni 0/125000; 3 06/04/24 Rent 1180/0; 4 07/04/24 Reversal 0/50");
  EXPECT_EQ(ReadStatement(single, rows, 99).front().partyID, 99);

  // Two amount columns read on across a dated row without amounts, up to a row with nothing.
  const TBankLayout multi{7, "B", "C", "M", "", "", "D", "E", 3};
  const auto two = Sheet({{"Statement"},
                          {"Sr", "Date", "Description", "Withdrawal", "Deposit"},
                          {"1", "45397", "Cash", "", "2,000.00"},
                          {"2", "16/04/2024", "Nothing", "", ""},
                          {"3", "17/04/2024", "Cheque", "750.5", ""},
                          {"4", "", "", "", ""},
                          {"5", "18/04/2024", "Never read", "1", ""}});
  EXPECT_EQ(Lines(ReadStatement(multi, two, 99)),
            "3 15/04/24 Cash 0/2000; 4 16/04/24 Nothing 0/0; 5 17/04/24 Cheque 750.5/0");

  // A date of zero ends the statement.
  EXPECT_EQ(Lines(ReadStatement(single, Sheet({{}, {"05/04/2024", "A", "1", "Dr"}, {"0", "B", "2", "Dr"}}), 99)),
            "2 05/04/24 A 1/0");
}

// However long the statement, every line is read: 1,500 lines under a header
// give 1,500, the last from sheet row 1501; data that begin at row 1000 are read.
TEST(StatementRead, EveryLineOfALongStatement) {
  const TBankLayout single{7, "A", "B", "S", "C", "D", "", "", 2};
  std::vector<std::vector<std::string>> rows = {{"Date", "Narration", "Amount", "Type"}};
  for (int i = 1; i <= 1500; ++i) rows.push_back({"05/04/2024", "Line " + std::to_string(i), std::to_string(i), "Cr"});
  const auto lines = ReadStatement(single, Sheet(rows), 99);
  ASSERT_EQ(lines.size(), 1500u);
  EXPECT_EQ(lines.back().sheetRow, 1501);
  EXPECT_EQ(lines.back().remark, "Line 1500");
  EXPECT_DOUBLE_EQ(lines.back().credit, 1500);
  double total = 0;
  for (const auto& l : lines) total += l.credit;
  EXPECT_DOUBLE_EQ(total, 1500.0 * 1501 / 2);

  TBankLayout late = single;
  late.posTop = 1000;
  EXPECT_EQ(ReadStatement(late, Sheet(rows), 99).size(), 502u);
}

// A row that cannot be read refuses the sheet, naming the row and the value:
// no amount that is not a finite amount, no date that is no date.
TEST(StatementRead, ARowThatCannotBeReadRefusesTheSheet) {
  const TBankLayout single{7, "A", "B", "S", "C", "D", "", "", 2}, multi{7, "A", "B", "M", "", "", "C", "D", 2};
  struct TCase {
    const TBankLayout& layout;
    std::vector<std::string> row;  // sheet row 3, after a good row 2
    std::string message;
  };
  const TCase cases[] = {
      {single, {"06/04/2024", "B", "12 Dr", "Dr"}, "Row 3: the amount \"12 Dr\" is not a number"},
      {single, {"06/04/2024", "B", "inf", "Cr"}, "Row 3: the amount \"inf\" is not an amount"},
      {single, {"06/04/2024", "B", "1e300", "Cr"}, "Row 3: the amount \"1e300\" is not an amount"},
      {single, {"06/04/2024", "B", "nan", "Cr"}, "Row 3: the amount \"nan\" is not an amount"},
      {single, {"06/04/2024", "B", "10000000000000", "Dr"}, "Row 3: the amount \"10000000000000\" is not an amount"},
      {multi, {"06/04/2024", "B", "", "inf"}, "Row 3: the amount \"inf\" is not an amount"},
      {single, {"5/4/2024", "B", "2", "Dr"}, "Row 3: the date \"5/4/2024\" is not a date"},
      {single, {"01-Apr-2024", "B", "2", "Dr"}, "Row 3: the date \"01-Apr-2024\" is not a date"},
      {single, {"nan", "B", "2", "Dr"}, "Row 3: the date \"nan\" is not a date"},
      {single, {"inf", "B", "2", "Dr"}, "Row 3: the date \"inf\" is not a date"},
      {single, {"-inf", "B", "2", "Dr"}, "Row 3: the date \"-inf\" is not a date"},
      {single, {"1e300", "B", "2", "Dr"}, "Row 3: the date \"1e300\" is not a date"},
      {multi, {"99999999999", "B", "2", ""}, "Row 3: the date \"99999999999\" is not a date"},
  };
  for (const TCase& c : cases) {
    const std::vector<std::string> good =
        &c.layout == &single ? std::vector<std::string>{"05/04/2024", "A", "1", "Dr"}
                             : std::vector<std::string>{"05/04/2024", "A", "1", ""};
    const std::vector<std::vector<std::string>> sheet = {{}, good, c.row};
    EXPECT_EQ(test::ErrorOf([&] { ReadStatement(c.layout, Sheet(sheet), 99); }), c.message);
  }
  // The largest amount a line may carry, and amounts of nothing.
  const auto edge = ReadStatement(single, Sheet({{}, {"05/04/2024", "A", "99,99,99,99,99,999.99", "Cr"},
                                                  {"05/04/2024", "B", "0", "Dr"}, {"05/04/2024", "C", "0.00", "Cr"}}),
                                  99);
  ASSERT_EQ(edge.size(), 3u);
  EXPECT_DOUBLE_EQ(edge[0].credit, 9999999999999.99);
  EXPECT_EQ(edge[1].debit + edge[1].credit + edge[2].debit + edge[2].credit, 0);
}

// A side that is neither Dr nor Cr leaves its line without amounts; a
// negative amount is read as it stands.
TEST(StatementRead, AnUnknownSideGivesALineWithoutAmountsAndANegativeAmountStands) {
  const TBankLayout single{7, "A", "B", "S", "C", "D", "", "", 2}, multi{7, "A", "B", "M", "", "", "C", "D", 2};
  EXPECT_EQ(Lines(ReadStatement(single, Sheet({{},
                                               {"05/04/2024", "Deposit", "50", "Deposit"},
                                               {"05/04/2024", "C", "60", "C"},
                                               {"05/04/2024", "None", "70", ""},
                                               {"05/04/2024", "Reversal", "-1,000", "Dr"},
                                               {"05/04/2024", "Paisa", "-0.01", "Cr"}}),
                                99)),
            "2 05/04/24 Deposit 0/0; 3 05/04/24 C 0/0; 4 05/04/24 None 0/0; 5 05/04/24 Reversal -1000/0; "
            "6 05/04/24 Paisa 0/-0.01");
  EXPECT_EQ(Lines(ReadStatement(multi, Sheet({{}, {"05/04/2024", "Both", "-1,000", "250"}}), 99)),
            "2 05/04/24 Both -1000/250");
}

// Every statement the fuzzing kept in fuzz/crashes/ (bankstatement-*), read
// as a .csv and, when it is one, as a workbook's first sheet, by a layout of
// one amount column and by one of two: each row is refused naming it, or
// read into lines with a date and finite amounts of up to thirteen digits,
// a negative one as it stands.
TEST(StatementRead, TheKeptFuzzInputsAreReadOrRefusedByTheirRow) {
  const std::map<std::string, std::string> outcomes = {
      // Row 2 of two columns: the serial 10 (9 January 1900), a withdrawal
      // of 119 and a deposit of -5; the first row shows no amount to the others.
      {"bankstatement-csv-negative-deposit-trips-the-check", "csv: (none) | 2 09/01/00 Rmnt Aril 119/-5 | (none)"},
  };
  const TBankLayout layouts[] = {{1, "A", "B", "S", "C", "D", "", "", 1},
                                 {1, "B", "C", "M", "", "", "D", "E", 2},
                                 {1, "A", "Z", "S", "Z", "A", "", "", 1}};
  const TWorkbookLimits limits{uint64_t{1} << 20, 100'000};
  size_t seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TARN_KEPT_INPUTS)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("bankstatement-")) continue;  // another reader's
    ++seen;
    const std::string bytes = test::ReadFile(entry.path());
    std::vector<std::pair<std::string, TSheetGrid>> sheets;
    try {
      sheets.emplace_back("csv", CsvRows(bytes, limits, "statement.csv"));
    } catch (const EWorkbookError&) {
    }
    try {
      const std::vector<TSheetRows> book = ReadWorkbookBytes(bytes, "statement.xlsx", limits);
      if (!book.empty()) sheets.emplace_back("workbook", SheetGrid(book.front()));
    } catch (const EWorkbookError&) {
    }
    std::string outcome;
    for (const auto& [kind, grid] : sheets) {
      outcome += (outcome.empty() ? "" : "; ") + kind + ":";
      const TCellText cell = [&grid](int row, int column) {
        const size_t r = static_cast<size_t>(row - 1), c = static_cast<size_t>(column - 1);
        return r < grid.size() && c < grid[r].size() ? grid[r][c] : std::string();
      };
      for (size_t n = 0; n < std::size(layouts); ++n) {
        outcome += n ? " | " : " ";
        try {
          const std::vector<TBankStatementLine> lines = ReadStatement(layouts[n], cell, 7);
          outcome += lines.empty() ? "(none)" : Lines(lines);
          for (const TBankStatementLine& l : lines) {
            EXPECT_TRUE(l.date.isValid()) << name << " row " << l.sheetRow;
            EXPECT_TRUE(std::fabs(l.debit) < 1e13 && std::fabs(l.credit) < 1e13) << name << " row " << l.sheetRow;
          }
        } catch (const EStatementError& e) {
          EXPECT_TRUE(std::string(e.what()).starts_with("Row ")) << name << ": " << e.what();
          outcome += e.what();
        }
      }
    }
    if (const auto found = outcomes.find(name); found != outcomes.end()) {
      EXPECT_EQ(outcome, found->second) << name;
    }
  }
  EXPECT_GE(seen, outcomes.size());
}

TEST(StatementRead, CommaSeparatedText) {
  EXPECT_EQ(CsvRows("Date,Narration,Amount\r\n05/04/2024,\"NEFT, Kulkarni \"\"K\"\"\",\"1,25,000.00\"\n\n06/04/2024,,5"),
            (TSheetGrid{{"Date", "Narration", "Amount"}, {"05/04/2024", "NEFT, Kulkarni \"K\"", "1,25,000.00"}, {},
                        {"06/04/2024", "", "5"}}));
  EXPECT_EQ(CsvRows("\xEF\xBB\xBF" "a,b,\n"), (TSheetGrid{{"a", "b", ""}}));
  EXPECT_TRUE(CsvRows("").empty());
  // A quote opens a quoted field only as its first character; what follows a
  // closing quote stays in the field.
  EXPECT_EQ(CsvRows("JOHN\"S SHOP,5\n\"A \"\"B\"\"\"x\"y,\"\"\n12\" pipe,\"\",3"),
            (TSheetGrid{{"JOHN\"S SHOP", "5"}, {"A \"B\"x\"y", ""}, {"12\" pipe", "", "3"}}));
  const std::pair<const char*, const char*> open[] = {
      {"a,\"b", "1"}, {"Date\n\"x\"\"\n", "2"}, {"a\n\n\"line\nand more,5\n", "3"}};
  for (const auto& [text, row] : open)
    EXPECT_EQ(test::ErrorOf([text] { CsvRows(text, {}, "s.csv"); }),
              std::string("s.csv cannot be read: the quote opened in row ") + row + " is never closed")
        << text;
}

// ---- From the workbook to the vouchers ----

struct TStatementCase {
  const char* extension;
};

class BankStatementImport : public test::TVoucherFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    hdfc = Account("HDFC Bank A/c", 18);
  }
  // The statement of each bank in the format under test, made as its bank writes it.
  std::filesystem::path StateBankStatement(const std::string& name, const TTestCell& secondDate) {
    return Write(name, {{"Date", "Narration", "Amount", "Dr/Cr"},
                        {TTestCell(QDate(2024, 4, 5)), "NEFT Kulkarni Stores", "1,25,000.00", "Cr."},
                        {secondDate, "Rent April", 1180, "dr"},
                        {"07/04/2024", "Charges reversal", 50, "Cr"},
                        {"", "", "", ""},
                        {"09/04/2024", "After the end", 10, "Dr"}});
  }
  std::filesystem::path HdfcStatement(const std::string& name) {
    return Write(name, {{"HDFC BANK - Statement of account"},
                        {"Sr", "Date", "Description", "Withdrawal", "Deposit"},
                        {1, "15-04-24", "Cash deposit", "", "2,000.00"},
                        {2, "16/04/2024", "No movement", "", ""},
                        {3, TTestCell(QDate(2024, 4, 17)), "Cheque 111 Mehta", 750.5, ""}});
  }
  std::filesystem::path Write(const std::string& name, const std::vector<std::vector<TTestCell>>& rows) {
    const auto file = dir / (name + GetParam());
    if (GetParam() == ".csv") {
      // As a bank's download writes it: every cell as text, quoted where it holds a comma.
      std::string text;
      for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
          const TTestCell& c = row[i];
          std::string cell = c.kind == TTestCell::TKind::Date     ? c.date.toString("dd/MM/yyyy").toStdString()
                             : c.kind == TTestCell::TKind::Number ? QString::number(c.number).toStdString()
                                                                   : c.text;
          if (cell.find(',') != std::string::npos) cell = "\"" + cell + "\"";
          line += (i ? "," : "") + cell;
        }
        text += line + "\r\n";
      }
      dir.Write(file.filename().string(), text);
    } else if (GetParam() == ".xls") {
      test::WriteXlsWorkbook(file, {{"Statement", rows}, {"Other", {{"not read"}}}});
    } else {
      test::WriteXlsxWorkbook(file, {{"Statement", rows}, {"Other", {{"not read"}}}});
    }
    return file;
  }
  static void ChooseFile(const std::filesystem::path& file) {
    test::WhenDialogShows([file](QWidget* d) {
      auto* open = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(open, nullptr) << "no file dialog";
      EXPECT_EQ(open->windowTitle(), "Select an Excel file");
      auto* name = open->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setFocus();
      name->setText(QString::fromStdString(file.string()));
      QTest::keyClick(name, Qt::Key_Return);
    });
  }
  // Sets the bank's layout by keys.
  void SetLayout(TFormImportBankStatement& f, const TBankLayout& l) {
    Type(f.findChild<QLineEdit*>("EditTop"), QString::number(l.posTop));
    Pick(f.findChild<QComboBox*>("CmbDate"), QString::fromStdString(l.posDate));
    Pick(f.findChild<QComboBox*>("CmbAc"), QString::fromStdString(l.posAc));
    Pick(f.CmbType, QString::fromStdString(l.drCrType));
    if (l.drCrType == "S") {
      Pick(f.CmbAmt, QString::fromStdString(l.posAmt));
      Pick(f.CmbDrCr, QString::fromStdString(l.posDrCr));
    } else {
      Pick(f.CmbDr, QString::fromStdString(l.posDr));
      Pick(f.CmbCr, QString::fromStdString(l.posCr));
    }
  }
  // The preview's rows as shown: date, description, account, debit, credit, GST.
  static std::vector<std::string> Shown(const TFormImportBankStatement1& p) {
    std::vector<std::string> out;
    const QAbstractItemModel* m = p.cxGridList->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      std::string row;
      for (const char* field : {"TrDate", "Remark", "PartyID", "Debit", "Credit", "GST"}) {
        const QModelIndex at = m->index(r, GridColumnOf(p.cxGridList, field));
        const auto* shown = qobject_cast<const QStyledItemDelegate*>(p.cxGridList->itemDelegateForIndex(at));
        const QString text = shown ? shown->displayText(at.data(), QLocale()) : at.data().toString();
        row += (row.empty() ? "" : " | ") + text.toStdString();
      }
      out.push_back(row);
    }
    return out;
  }
  // Prepare Entry shows the preview; act runs on it while it is up.
  void Prepare(TFormImportBankStatement& f, std::function<void(TFormImportBankStatement1&)> act) {
    test::WhenDialogShows("FormImportBankStatement1", [act](QWidget* d) {
      auto* preview = qobject_cast<TFormImportBankStatement1*>(d);
      ASSERT_NE(preview, nullptr);
      act(*preview);
      if (preview->isVisible()) preview->reject();
    });
    f.btnPrepare->setFocus();
    QTest::keyClick(f.btnPrepare, Qt::Key_Space);
  }
  // The file refused as it is opened, with its message: nothing of it stays in view to be prepared.
  static void RefusedAtOpening(TFormImportBankStatement& f, const std::filesystem::path& file, const std::string& message) {
    {
      TExpectBoxes boxes;
      boxes.Expect(message);
      EXPECT_FALSE(f.OpenSheet(file));
    }
    EXPECT_FALSE(f.btnPrepare->isEnabled());
    EXPECT_EQ(f.Data->rowCount(), 0);
  }
  static void Post(TFormImportBankStatement1& p) {
    p.btnPosting->setFocus();
    QTest::keyClick(p.btnPosting, Qt::Key_Space);
  }
  std::string Vouchers() {
    return Rows("SELECT Tag, BankCashID = " + std::to_string(bank) + ", PayDate, PartyID = " + std::to_string(creditor) +
                ", PartyID = " + std::to_string(SuspenseAccountID) + ", Amount, Net, Remark1, TaxType, Category,"
                " IFNULL(CGSTRt, '-'), IFNULL(SGSTRt, '-'), IFNULL(CGSTAmt, '-'), IFNULL(SGSTAmt, '-'),"
                " IFNULL(SrNo1, '-'), IFNULL(ClearDate, '-') FROM trn_PayRec ORDER BY mainID");
  }
  test::TScratchDir dir;
  long long hdfc = 0;
};

// In the preview, Esc in an account cell being chosen closes its list and
// gives the cell its account back; Esc in the lines closes nothing: the
// accounts chosen on the other lines stay, to be posted.
TEST_P(BankStatementImport, EscInTheLinesKeepsThePreviewAndTheAccountsChosenInIt) {
  TFormImportBankStatement f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ChooseFile(StateBankStatement("sbi", "06/04/24"));
  f.btnOpen->click();
  SetLayout(f, {bank, "A", "B", "S", "C", "D", "", "", 2});
  bool stayed = false;
  Prepare(f, [&](TFormImportBankStatement1& p) {
    TExpectBoxes boxes;  // not one box
    const int account = GridColumnOf(p.cxGridList, "PartyID");
    p.cxGridList->setFocus();
    p.cxGridList->setCurrentIndex(p.cxGridList->model()->index(0, account));
    test::Cell("Mehta Traders");
    p.cxGridList->setCurrentIndex(p.cxGridList->model()->index(1, account));
    test::TUserDriver::Press(Qt::Key_F2);
    ASSERT_NE(p.cxGridList->CellEditor(), nullptr);
    test::TUserDriver::Type("Mehta");
    test::TUserDriver::Esc();
    EXPECT_EQ(p.cxGridList->CellEditor(), nullptr);
    EXPECT_TRUE(p.isVisible());
    test::TUserDriver::Esc();
    stayed = p.isVisible();
    EXPECT_EQ(Shown(p)[0], "05/04/2024 | NEFT Kulkarni Stores | Mehta Traders |  | 125000.00 | ");
    EXPECT_EQ(Shown(p)[1], "06/04/2024 | Rent April | Suspense Account | 1180.00 |  | ");
  });
  EXPECT_TRUE(stayed);
}

TEST_P(BankStatementImport, TwoBanksFromTheSheetToTheVouchers) {
  TFormImportBankStatement f;
  EXPECT_EQ(f.windowTitle(), "Import Bank Statement");
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // Both banks got their empty layout; the list stands on the last bank by name.
  EXPECT_EQ(Rows("SELECT BankID, IFNULL(Pos_Top, '-') FROM mst_ImpBank ORDER BY BankID"),
            std::to_string(bank) + "|-; " + std::to_string(hdfc) + "|-");
  EXPECT_EQ(f.CmbBank->currentText(), "State Bank A/c");
  EXPECT_FALSE(f.btnPrepare->isEnabled());

  // The State Bank writes one amount column and its side.
  ChooseFile(StateBankStatement("sbi", "06/04/24"));
  f.btnOpen->click();
  ASSERT_TRUE(f.btnPrepare->isEnabled());
  EXPECT_EQ(f.Data->item(1, 1)->text(), "NEFT Kulkarni Stores");
  {
    TExpectBoxes boxes;  // nothing set yet: every setting named
    boxes.Expect("Date Position Missing\nDr/Cr Type Missing\nTop Position Missing\n");
    f.btnPrepare->click();
  }
  SetLayout(f, {bank, "A", "B", "S", "C", "D", "", "", 2});
  EXPECT_FALSE(f.CmbDr->isEnabled());
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToPosting, mrOk).Expect(kPostedSuccessfully, mrOk);
    Prepare(f, [&](TFormImportBankStatement1& p) {
      EXPECT_EQ(p.windowTitle(), "Preview Before Import Bank Statement");
      EXPECT_EQ(p.EditBank->text(), "State Bank A/c");
      EXPECT_EQ(Shown(p), (std::vector<std::string>{
                              "05/04/2024 | NEFT Kulkarni Stores | Suspense Account |  | 125000.00 | ",
                              "06/04/2024 | Rent April | Suspense Account | 1180.00 |  | ",
                              "07/04/2024 | Charges reversal | Suspense Account |  | 50.00 | "}));
      EXPECT_EQ(test::TotalsShown(*p.Totals, {"Debit", "Credit"}), "Debit 1180.00; Credit 125050.00");
      // The rent goes to the landlord with its GST, typed in the line.
      p.cxGridList->setFocus();
      p.cxGridList->setCurrentIndex(p.cxGridList->model()->index(1, GridColumnOf(p.cxGridList, "PartyID")));
      test::Cell("Mehta Traders");
      test::Cell("18");
      test::SaveScreen(&p, "TFormImportBankStatement1");
      Post(p);
    });
  }
  // The layout stays with the bank for its next statement.
  EXPECT_EQ(LoadBankLayout(Data(), bank), (TBankLayout{bank, "A", "B", "S", "C", "D", "", "", 2}));
  // One voucher per line.
  EXPECT_EQ(Vouchers(),
            "R|1|2024-04-05|0|1|125000|125000|NEFT Kulkarni Stores|None|GEN|-|-|-|-|-|-; "
            "P|1|2024-04-06|1|0|1000|1180|Rent April|GST|GST|9|9|90|90|-|-; "
            "R|1|2024-04-07|0|1|50|50|Charges reversal|None|GEN|-|-|-|-|-|-");
  // The bank paid 1180 in all: the landlord 1000 and the input taxes 90 each.
  EXPECT_DOUBLE_EQ(Balance(bank), 5000 + 125000 + 50 - 1180);
  EXPECT_DOUBLE_EQ(Balance(creditor), -2000 + 1000);

  // Posted again, every line is refused by its row and nothing is written twice.
  {
    TExpectBoxes boxes;
    boxes.Expect("Row 2: this line of the statement is posted already\n"
                "Row 3: this line of the statement is posted already\n"
                "Row 4: this line of the statement is posted already\n");
    Prepare(f, [&](TFormImportBankStatement1& p) { Post(p); });
  }
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_PayRec"), "3");

  // HDFC writes a withdrawal and a deposit column under a title row.
  Pick(f.CmbBank, "HDFC Bank A/c");
  EXPECT_EQ(f.findChild<QLineEdit*>("EditTop")->text(), "0");
  ChooseFile(HdfcStatement("hdfc"));
  f.btnOpen->click();
  SetLayout(f, {hdfc, "B", "C", "M", "", "", "D", "E", 3});
  EXPECT_FALSE(f.CmbAmt->isEnabled());
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToPosting, mrOk).Expect(kPostedSuccessfully, mrOk);
    Prepare(f, [&](TFormImportBankStatement1& p) {
      EXPECT_EQ(p.EditBank->text(), "HDFC Bank A/c");
      EXPECT_EQ(Shown(p), (std::vector<std::string>{"15/04/2024 | Cash deposit | Suspense Account |  | 2000.00 | ",
                                                    "16/04/2024 | No movement | Suspense Account |  |  | ",
                                                    "17/04/2024 | Cheque 111 Mehta | Suspense Account | 750.50 |  | "}));
      Post(p);
    });
  }
  EXPECT_EQ(Rows("SELECT Tag, BankCashID = " + std::to_string(hdfc) + ", PayDate, Amount, Net, Category FROM trn_PayRec"
                 " WHERE mainID > 3 ORDER BY mainID"),
            "R|1|2024-04-15|2000|2000|GEN; P|1|2024-04-17|750.5|750.5|GEN");
  test::SaveScreen(&f, "TFormImportBankStatement");
  // Choosing the other bank again shows its own layout.
  Pick(f.CmbBank, "State Bank A/c");
  EXPECT_EQ(f.findChild<QLineEdit*>("EditTop")->text(), "2");
  EXPECT_EQ(LoadBankLayout(Data(), hdfc), (TBankLayout{hdfc, "B", "C", "M", "", "", "D", "E", 3}));
}

TEST_P(BankStatementImport, ABadRowOrALineOutsideTheYearRefusesTheWholeStatement) {
  TFormImportBankStatement f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ChooseFile(StateBankStatement("bad", "06-Apr-2024"));
  f.btnOpen->click();
  SetLayout(f, {bank, "A", "B", "S", "C", "D", "", "", 2});
  {
    TExpectBoxes boxes;  // no preview opens
    boxes.Expect("Row 3: the date \"06-Apr-2024\" is not a date");
    f.btnPrepare->click();
  }
  EXPECT_EQ(f.qData.RecordCount(), 0);

  // A line dated after the year: nothing of the statement is written.
  ChooseFile(StateBankStatement("late", "06/04/2025"));
  f.btnOpen->click();
  {
    TExpectBoxes boxes;
    boxes.Expect(std::string("Row 3: ") + kDateOutsideYear + "\n");
    Prepare(f, [&](TFormImportBankStatement1& p) { Post(p); });
  }
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_PayRec"), "0");

  // The sheet as corrected in its view is the one read.
  f.Data->item(2, 0)->setText("06/04/2024");
  Data().ExecSQL("CREATE TEMP TRIGGER refuse BEFORE INSERT ON trn_PayRec WHEN NEW.Tag = 'P'"
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  {
    TExpectBoxes boxes;  // the second voucher fails: the first goes with it
    boxes.Expect(kSureToPosting, mrOk).Expect("");
    Prepare(f, [&](TFormImportBankStatement1& p) { Post(p); });
  }
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_PayRec"), "0");
}

// A line whose side the bank wrote as neither Dr nor Cr, or whose amount is
// negative, is shown in the preview and passed over at posting: only the
// amounts above 0 become vouchers.
TEST_P(BankStatementImport, OnlyTheAmountsAboveZeroArePosted) {
  TFormImportBankStatement f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  SetLayout(f, {bank, "A", "B", "S", "C", "D", "", "", 2});
  ASSERT_TRUE(f.OpenSheet(Write("odd", {{"Date", "Narration", "Amount", "Dr/Cr"},
                                        {"05/04/2024", "NEFT Kulkarni", 100, "Cr"},
                                        {"06/04/2024", "Sweep", 50, "C"},
                                        {"07/04/2024", "Reversal", -40, "Dr"}})));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToPosting, mrOk).Expect(kPostedSuccessfully, mrOk);
    Prepare(f, [&](TFormImportBankStatement1& p) {
      EXPECT_EQ(Shown(p), (std::vector<std::string>{"05/04/2024 | NEFT Kulkarni | Suspense Account |  | 100.00 | ",
                                                    "06/04/2024 | Sweep | Suspense Account |  |  | ",
                                                    "07/04/2024 | Reversal | Suspense Account | -40.00 |  | "}));
      Post(p);
    });
  }
  EXPECT_EQ(Rows("SELECT Tag, PayDate, Amount, Net, Remark1 FROM trn_PayRec"), "R|2024-04-05|100|100|NEFT Kulkarni");

  // With two amount columns a line of a negative withdrawal and a deposit posts the deposit.
  Data().ExecSQL("DELETE FROM trn_PayRec");
  Pick(f.CmbBank, "HDFC Bank A/c");
  SetLayout(f, {hdfc, "A", "B", "M", "", "", "C", "D", 2});
  ASSERT_TRUE(f.OpenSheet(Write("both", {{"Date", "Narration", "Withdrawal", "Deposit"},
                                         {"05/04/2024", "Netted", -40, 250}})));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToPosting, mrOk).Expect(kPostedSuccessfully, mrOk);
    Prepare(f, [&](TFormImportBankStatement1& p) { Post(p); });
  }
  EXPECT_EQ(Rows("SELECT Tag, Amount, Net FROM trn_PayRec"), "R|250|250");
}

// Each row a statement cannot give is refused at Prepare Entry with its row
// and value, in every format, and nothing is posted; every line of a long
// statement reaches the preview; a .csv past the workbook limits of Setup.ini
// is refused when it is opened, naming the limit.
TEST_P(BankStatementImport, EachUnreadableRowIsRefusedAndNothingIsPosted) {
  TFormImportBankStatement f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  SetLayout(f, {bank, "A", "B", "S", "C", "D", "", "", 2});
  struct TCase {
    TTestCell date, amount, side;
    std::string message;
  };
  const TCase cases[] = {
      {"06/04/2024", "inf", "Cr", "Row 3: the amount \"inf\" is not an amount"},
      {"06/04/2024", "1e300", "Cr", "Row 3: the amount \"1e300\" is not an amount"},
      {"06/04/2024", "nan", "Dr", "Row 3: the amount \"nan\" is not an amount"},
      {"nan", 50, "Cr", "Row 3: the date \"nan\" is not a date"},
      {"inf", 50, "Cr", "Row 3: the date \"inf\" is not a date"},
      {"1e300", 50, "Cr", "Row 3: the date \"1e300\" is not a date"},
  };
  int n = 0;
  for (const TCase& c : cases) {
    const auto file = Write("bad" + std::to_string(++n),
                            {{"Date", "Narration", "Amount", "Dr/Cr"}, {"05/04/2024", "Good line", 100, "Cr"},
                             {c.date, "Bad line", c.amount, c.side}});
    ASSERT_TRUE(f.OpenSheet(file)) << c.message;
    TExpectBoxes boxes;  // no preview opens
    boxes.Expect(c.message);
    f.btnPrepare->click();
  }
  EXPECT_EQ(f.qData.RecordCount(), 0);

  std::vector<std::vector<TTestCell>> rows = {{"Date", "Narration", "Amount", "Dr/Cr"}};
  for (int i = 1; i <= 1500; ++i) rows.push_back({"05/04/2024", "NEFT", i, "Cr"});
  ASSERT_TRUE(f.OpenSheet(Write("long", rows)));
  Prepare(f, [](TFormImportBankStatement1& p) {
    ASSERT_EQ(p.cxGridList->model()->rowCount(), 1500);
    EXPECT_EQ(test::TotalsShown(*p.Totals, {"Credit"}), "Credit 1125750.00");
  });
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_PayRec"), "0");

  if (GetParam() == ".csv") {
    TIniFile(std::filesystem::path(AppFolder) / "Setup.ini").WriteString("Workbook", "MaxCells", "20");
    const auto file = Write("wide", std::vector<std::vector<TTestCell>>(6, {"05/04/2024", "Line", 1, "Cr"}));
    RefusedAtOpening(f, file, file.string() + " is too large to read: it holds more than 20 cells");
  }
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_PayRec"), "0");
}

INSTANTIATE_TEST_SUITE_P(Formats, BankStatementImport, ::testing::Values(".xlsx", ".xls", ".csv"),
                         [](const auto& info) { return info.param.substr(1); });

// A bank's .csv with a quote in a narration: the quote is a character of it
// and the statement is read whole; a quote opened and never closed refuses
// the file at its opening, naming the row, and nothing is offered.
using CsvStatement = BankStatementImport;

TEST_P(CsvStatement, AQuoteInsideANarrationIsReadAndOneNeverClosedRefusesTheFile) {
  TFormImportBankStatement f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  SetLayout(f, {bank, "A", "B", "S", "C", "D", "", "", 2});
  const std::string head = "Date,Narration,Amount,Dr/Cr\r\n05/04/2024,NEFT Kulkarni Stores,\"1,25,000.00\",Cr\r\n";
  const auto stray = dir.Write("stray.csv", head + "06/04/2024,JOHN\"S SHOP,1180,Dr\r\n07/04/2024,Charges reversal,50,Cr\r\n");
  ASSERT_TRUE(f.OpenSheet(stray));
  EXPECT_EQ(f.Data->item(2, 1)->text().toStdString(), "JOHN\"S SHOP");
  Prepare(f, [](TFormImportBankStatement1& p) {
    EXPECT_EQ(Shown(p), (std::vector<std::string>{
                            "05/04/2024 | NEFT Kulkarni Stores | Suspense Account |  | 125000.00 | ",
                            "06/04/2024 | JOHN\"S SHOP | Suspense Account | 1180.00 |  | ",
                            "07/04/2024 | Charges reversal | Suspense Account |  | 50.00 | "}));
  });

  const auto open = dir.Write("open.csv", head + "06/04/2024,\"JOHN'S SHOP,1180,Dr\r\n07/04/2024,Charges reversal,50,Cr\r\n");
  RefusedAtOpening(f, open, open.string() + " cannot be read: the quote opened in row 3 is never closed");
  EXPECT_EQ(Rows("SELECT count(*) FROM trn_PayRec"), "0");
}

INSTANTIATE_TEST_SUITE_P(Text, CsvStatement, ::testing::Values(".csv"), [](const auto& info) { return info.param.substr(1); });

}  // namespace
}  // namespace tarn
