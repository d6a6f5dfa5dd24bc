#pragma once
// The chosen months of one firm merged out of a single-firm archive into the
// firm's data file of the open year. Nothing of the archive keeps its number:
// masters are found by their names among the target firm's rows (and added
// when missing), documents get new numbers, and every reference a restored
// row makes (to an account, item, book, transporter, agent, formula, process,
// customized master, or an adjustment to a bill) is translated to the target's
// rows; the TDS journals and the documents they book are linked again. The
// whole work runs in one transaction of the data file (and one of the system
// file for a new firm): a failure leaves the target as it was.
#include <filesystem>
#include <string>
#include <vector>

#include "data/SingleFirmRestore.h"
#include "framework/MainConnections.h"

namespace tarn {

extern const char* const kPleaseSelectMonth;  // no month ticked

// The refusal of an archive of another year than the open one; empty when
// the years agree.
std::string OtherYearRefusal(int archiveYear, int openYear);

// The months in the order the restore lists them: April to March.
std::vector<int> YearMonths();

struct TMonthRestoreTarget {
  std::filesystem::path programFolder;
  int firmID = 0;  // the firm whose months are replaced; 0: a new firm is made
  int finYearID = 0;
  std::string computerName;
};

struct TMonthRestoreResult {
  int firmID = 0;
  bool newFirm = false;
};

// Restores the months (1 to 12) of an opened archive. Conn_Data ends on the
// target firm's file of the year; on failure the error is raised with both
// files as they were and Conn_Data on the file it was on.
TMonthRestoreResult RestoreMonths(const TSingleFirmRestore& archive, const std::vector<int>& months,
                                  const TMonthRestoreTarget& target, TMainConnections& connections);

}  // namespace tarn
