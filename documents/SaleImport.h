#pragma once
// The import of sale bills from the workbook the CRM system exports: the bills,
// their lines and their customers' accounts, without the sale form's rules.
// A whole import is one transaction: a row that cannot be taken stops it with
// its row number, and nothing of that import stays.
#include <filesystem>
#include <string>

#include "platform/Connection.h"
#include "platform/Workbook.h"

namespace tarn {

extern const char* const kMissingCRMBand;      // "Missing CRM Band in setup.ini file"
extern const char* const kSureToImport;        // "Sure to Import ?"
extern const char* const kSuccessfullyImport;  // "Successfully Import"
extern const char* const kSaleImportSheet;     // "Sheet1"

// The workbook's fixed place, in the program folder; and the text when it is not there.
std::filesystem::path SaleImportWorkbook(const std::string& appFolder);
std::string MissingWorkbookText(const std::filesystem::path& workbook);  // "Missing <path> file"

// The books and items the [CRM] keys of Setup.ini name (absent = 0).
struct TCRMSettings {
  long long BookID_N = 0, BookID_U = 0, BookID_D = 0;
  long long ItemID_Alder = 0, ItemID_Cedar = 0, ItemID_Birch = 0;
  static TCRMSettings Read(const std::filesystem::path& setupIni);
  bool Complete() const;
};

class TSaleImport {
 public:
  // flag: "S" writes sale bills, "R" sale returns.
  TSaleImport(TConnection& data, std::string flag, int firmID, int finYearID);

  // The import as the user starts it: the workbook and settings looked for, the
  // question asked, the rows written, every outcome told in a box. True when
  // the rows were written.
  bool Run(const std::string& appFolder);

  // Writes the sheet's bills in one transaction. A bill whose number the file
  // already holds is passed over with all its rows. A row that cannot be taken
  // throws EDatabaseError "Row <n>: <why>" and the file is left as it was.
  void Import(const TSheetRows& sheet, const TCRMSettings& crm);

 private:
  TConnection& data_;
  const std::string flag_;
  const int firmID_, finYearID_;
};

}  // namespace tarn
