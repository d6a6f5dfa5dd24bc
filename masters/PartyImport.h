#pragma once
// Accounts of the open firm filled in bulk, never changing one that exists: a
// workbook laid out as the account template, one account a row; or the
// accounts of another firm's data file of the same year, all or the chosen
// ones, with their groups, states and dated GST rates.
#include <string>

#include "masters/MasterImport.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kPartyImportSheet;     // "Sheet1"
extern const char* const kSureToImportAccounts; // "Sure To Import ?"
extern const char* const kFromFirmRequire;      // "From Firm Require"

// The workbook import. One transaction: an error stops it with its row and
// nothing of it stays. A row without a name or a group, or whose name the firm
// has already (also by a row before it), is passed over; a group or state
// not found in the lists leaves the account without it; a GST rate of digits
// and points is stored as typed.
class TPartyImport {
 public:
  TPartyImport(TConnection& data, int firmID);
  // The second column is headed ACCOUNT_ALIAS, in any letter case.
  static bool TemplateFits(const TSheetRows& sheet);
  TImportOutcome Import(const TSheetRows& sheet);

 private:
  TConnection& data_;
  const int firmID_;
};

// The accounts of another firm's file, each with its group's name, by name
// (parameter FirmID: the other firm).
std::string SourceAccountsSQL();
// Copies the visible rows of sourceAccounts (a row set of SourceAccountsSQL
// over the source file; with selectedOnly only those with IsSelect 1) into the
// target firm, in one transaction of the target file; an account whose name
// the firm has already is passed over. The program's own groups keep their
// number; a sub-group of the source is found in the target by name, or made
// there as it is in the source (its number there may name another sub-group
// or none, which would put the account under another head of the final
// accounts). Returns the accounts added.
int CopyAccountsFromFirm(TDataSet& sourceAccounts, TConnection& source, TConnection& target, int targetFirmID,
                         bool selectedOnly);

}  // namespace tarn
