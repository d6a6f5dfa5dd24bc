#pragma once
// Choosing the firm and the financial year to work in, without widgets: the
// two lists from the system file, the preselection (the open firm and year, or
// the user's last choice), and OK, which opens the firm and year.
#include <string>

#include "platform/Query.h"

namespace tarn {

class TFirmSelection {
 public:
  // Opens both lists and positions them; reads the user's last choice when no firm is open.
  TFirmSelection();

  TQuery qFirm;     // mst_Firm by FirmName
  TQuery qFinYear;  // mst_FinYear, latest year first

  bool IsSelected = false;
  bool IsFirstSelection = false;  // no firm was open when the choice began

  bool HasFirmsAndYears() const { return !qFirm.IsEmpty() && !qFinYear.IsEmpty(); }

  // Moves the lists to a firm and a year; false when it is not in the list.
  bool SelectFirm(long long firmID);
  bool SelectFinYear(long long finYearID);

  // OK with the texts the two choices show (empty: nothing chosen). True when
  // the firm and year were opened; a refusal shows its message and changes
  // nothing. A firm that cannot be opened is told and ends the program.
  bool Ok(const std::string& firmText, const std::string& yearText);

 private:
  // The firm could not be opened: the error is told, its files closed and the program ends.
  void FirmNotOpened(const std::string& error);
};

// The text told once when a new year's file could not start from the previous year's.
extern const char* const kPreviousYearNotCarriedText;

}  // namespace tarn
