#pragma once
// The check of the open firm-year data file for the known kinds of damaged or
// inconsistent rows. Two known faults are mended silently at every check
// (payments and receipts without a category, other-inward bills pointing at a
// TDS journal that is gone); openings of accounts that no longer exist can be
// repaired ("OPEN"); the other findings are left to the user with an instruction.
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

struct TIntegrityFinding {
  std::string code;  // "OPEN" for the repairable finding, empty otherwise
  std::string name;  // the text shown
};

// The code of the finding the check can repair itself.
extern const char* const kOpeningRepairCode;

// Runs the silent repairs and returns the findings, in the check's order. A
// file that SQLite finds damaged, or that cannot be written, raises
// EDatabaseFileFault before anything is changed.
std::vector<TIntegrityFinding> CheckDataIntegrity(TConnection& data, int finYearID);

// Repairs the finding of this code; true when it repaired something of that
// kind (a code without a repair changes nothing and gives false).
bool RepairIntegrityFinding(TConnection& data, const std::string& code);

}  // namespace tarn
