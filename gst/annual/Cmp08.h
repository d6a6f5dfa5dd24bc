#pragma once
// CMP-08, a composition firm's quarterly statement: the quarter's outward
// supplies with the composition tax on them (half central, half state tax),
// the tax it pays on inward supplies under reverse charge (its self invoices),
// the interest it owes, and what it pays. Nothing is kept in the data file.
// No widgets here.
#include <QDate>

#include <array>
#include <string>
#include <vector>

#include "framework/ReturnWorkbooks.h"
#include "platform/Connection.h"

namespace tarn {

// The columns of the statement: taxable value, then the four taxes.
enum TCmp08Column { kCmp08Value, kCmp08IGST, kCmp08CGST, kCmp08SGST, kCmp08Cess, kCmp08Columns };
using TCmp08Amounts = std::array<double, kCmp08Columns>;

// The two rows read from the quarter's documents.
struct TCmp08Figures {
  TCmp08Amounts outward{};  // row 1
  TCmp08Amounts inward{};   // row 2: reverse charge
};

// The GST-mode sale bills (returns lowering them) and the self invoices of the
// firm and year dated from..to. A line's tax is its net amount times the
// item's composition rate, halved, each half rounded; an item no longer in the
// masters has no composition rate (0): its sale counts, without tax.
TCmp08Figures ComputeCmp08(TConnection& data, int firmID, int finYearID, const QDate& from, const QDate& to);

// The five rows as the screen holds them: rows 1, 2 and 4 as computed or
// typed, rows 3 (1 + 2) and 5 (3 + 4) their totals; the taxable values are
// not totalled (rows 3 to 5 have none).
struct TCmp08Statement {
  std::array<TCmp08Amounts, 5> rows{};
  // Rows 1 and 2 from the documents; row 4 stays as typed.
  void Take(const TCmp08Figures& figures);
  void Total();
  const TCmp08Amounts& Row(int number) const { return rows.at(static_cast<size_t>(number - 1)); }
};

inline constexpr const char* kCmp08Template = "Template_CMP08.xlsx";
// CMP08_Q<n>.xlsx, in the report folder.
std::string Cmp08WorkbookName(int quarter);
std::vector<TTemplateSheet> Cmp08TemplateSheets();
// The statement as shown, into the first sheet: the year and quarter, the
// firm, and rows 1 to 5 at sheet rows 14 to 18, each amount as "0.00" text.
void FillCmp08Workbook(TWorkbookEditor& book, const TCmp08Statement& statement, const std::string& firmGSTIN,
                       const std::string& firmName, int quarter, int fromYear, int toYear);

}  // namespace tarn
