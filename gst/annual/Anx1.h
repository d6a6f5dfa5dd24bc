#pragma once
// ANX-1, the annexure of a month's (or quarter's) supplies: the period's
// documents sorted into the annexure's sections, each section's totals, and
// the department's workbook filled from the sections. Nothing is stored: the
// sections are made afresh from the documents each time. No widgets here.
#include <QDate>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/ReturnWorkbooks.h"
#include "platform/Connection.h"

namespace tarn {

// The sections in the order of the return's tree: 3A to 3K, then table 4.
enum class TAnx1Section { B2C, B2B, Exp, SEZ, DE, RC, IOS, IOG, BOE, EComm };
inline constexpr size_t kAnx1Sections = 10;

struct TAnx1SectionInfo {
  TAnx1Section section;
  const char* code;         // "001" to "010", the tree row's code
  const char* description;  // the tree row's text, the drill-down's title
  bool stateTaxes;          // the section reports central and state tax
};
const std::array<TAnx1SectionInfo, kAnx1Sections>& Anx1Sections();
const TAnx1SectionInfo& Anx1SectionOf(TAnx1Section section);
// The section of a tree code; BOE (which has no rows) for an unknown one.
TAnx1Section Anx1SectionOfCode(const std::string& code);

// One row of a section. Each section fills the fields its table has:
//  3A      StateID, Rate, the amounts (one row per place of supply and rate)
//  3B      GSTIN, Name, DocType, DocNo, DocDate, DocVal, StateID, HSN, Rate, the amounts
//  3C/3D   DocNo, DocDate, DocType, DocVal, ExpType, PortCode, ShipBillNo, ShipBillDate, HSN, Rate, TValue, IGST, Cess
//  3E/3F   as 3B with ExpType, without central and state tax
//  3G      as 3B
//  3H      GSTIN, Name, StateID (the firm's own), SupplyType, Rate, the amounts (HSN empty)
//  3I      StateID, HSN, Rate, TValue, IGST, Cess
//  3J      PortCode, DocNo, DocDate, DocVal (the bill of entry), StateID, HSN, Rate, TValue, IGST, Cess
//  4       GSTIN, Name (the operator), Gross, Return, Net and the taxes
// DocType: "I" invoice, "C" credit note, "D" debit note; amounts are stored
// positive whatever the type. ExpType: "WP" with payment of tax, "WO" without.
// SupplyType: "Intra" or "Inter".
struct TAnx1Row {
  std::string GSTIN, Name, DocType, DocNo;
  QDate DocDate;
  double DocVal = 0;
  std::string StateID, ExpType, PortCode, ShipBillNo;
  QDate ShipBillDate;
  std::string SupplyType, HSN;
  double Rate = 0, TValue = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0;
  double Gross = 0, Return = 0, Net = 0;
};

struct TAnx1 {
  std::array<std::vector<TAnx1Row>, kAnx1Sections> sections;
  std::vector<TAnx1Row>& operator[](TAnx1Section s) { return sections[static_cast<size_t>(s)]; }
  const std::vector<TAnx1Row>& operator[](TAnx1Section s) const { return sections[static_cast<size_t>(s)]; }
};

// The documents of the firm and year dated in the period (both days in):
// GST-mode sales and sale returns, job-work and service bills, GST credit and
// debit notes, reverse-charge self invoices, import purchases and imports of
// services. A database error is thrown; nothing is kept of a failed run.
TAnx1 ImportAnx1(TConnection& data, int firmID, int finYearID, const QDate& from, const QDate& to);

// A section's taxable value and taxes as its tree row shows them: the rows
// summed, the running sum kept to the paisa (ties to even) after each
// addition; credit notes lower the sums. Table 4 totals its net value.
struct TAnx1Total {
  double TValue = 0, CGST = 0, SGST = 0, IGST = 0;
};
TAnx1Total Anx1Total(const TAnx1& anx1, TAnx1Section section);

// "05-Apr-19": the day, the English month's short name and the year's last two digits.
std::string Anx1DateText(const QDate& date);

inline constexpr const char* kAnx1Template = "Template_ANX1.xlsx";
// The template's sheets: the instructions, one sheet per section (3K's too,
// which the export never fills), two rows of headings over each.
std::vector<TTemplateSheet> Anx1TemplateSheets();
// <report folder>/<period>/ANX1_<period>.xlsx
std::filesystem::path Anx1WorkbookFile(const std::filesystem::path& reportFolder, const std::string& periodText);
// The sections' rows into a copy of the template, each section's sheet from
// row 3 down; the instructions and 3K's sheet stay as shipped.
void FillAnx1Workbook(TWorkbookEditor& book, const TAnx1& anx1);

}  // namespace tarn
