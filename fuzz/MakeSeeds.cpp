// Writes the seeds the program makes for the workbook reader's fuzz target:
// small .xlsx workbooks (shared and inline strings) and .xls ones, with
// texts, numbers and dates over two sheets; and bank statements saved as
// workbooks for the bank statement's. tarn_fuzz_seeds <folder>
#include <QDate>

#include <filesystem>
#include <iostream>

#include "testsupport/TestWorkbooks.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tarn_fuzz_seeds <folder>\n";
    return 2;
  }
  using tarn::test::TTestSheet;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "workbook";
  std::filesystem::create_directories(folder);
  const std::vector<TTestSheet> sheets = {
      {"Sales", {{"BillNo", "Date", "Party", "Qty", "Rate"},
                 {"S/1", QDate(2024, 6, 5), "Mehta Traders", 10, 500.25},
                 {},
                 {"S/2", QDate(2024, 6, 6), "\u0AB0\u0ABE\u0AAE", 2.5, 1500}}},
      {"Items", {{"Name", "HSN"}, {"Cotton Shirt", "6205"}}},
  };
  // Named without the workbook suffixes: the reader tells the kind by the bytes.
  tarn::test::WriteXlsxWorkbook(folder / "xlsx-shared-strings", sheets);
  tarn::test::WriteXlsxWorkbook(folder / "xlsx-inline-strings", sheets, true);
  tarn::test::WriteXlsWorkbook(folder / "xls-biff8", sheets);
  // The other roads through the compound file and FreeXL: a workbook small
  // enough for the mini stream, and a sheet that declares no dimension.
  tarn::test::WriteXlsWorkbook(folder / "xls-mini-stream", {sheets[1]}, {.miniStream = true});
  tarn::test::WriteXlsWorkbook(folder / "xls-no-dimension", {sheets[0]}, {.dimension = false});

  // Bank statements as the banks' downloads are saved as workbooks: one
  // amount column with its side, and a debit and a credit column under a title.
  const std::filesystem::path statements = std::filesystem::path(argv[1]) / "bankstatement";
  std::filesystem::create_directories(statements);
  tarn::test::WriteXlsxWorkbook(statements / "xlsx-one-amount-column",
                                {{"Statement", {{"Date", "Narration", "Amount", "Dr/Cr"},
                                                {QDate(2024, 4, 5), "NEFT Kulkarni", "1,25,000.00", "Cr."},
                                                {"06/04/24", "Rent", 1180, "dr"},
                                                {45388, "Charges", 11.8, "DEBIT"}}}});
  tarn::test::WriteXlsWorkbook(statements / "xls-debit-and-credit",
                               {{"Statement", {{"HDFC BANK - Statement of account"},
                                               {"Sr", "Date", "Description", "Withdrawal", "Deposit"},
                                               {1, "15-04-2024", "Cash deposit", "", "2,000.00"},
                                               {2, QDate(2024, 4, 16), "Cheque 111", 750.5, ""}}}});
  return 0;
}
