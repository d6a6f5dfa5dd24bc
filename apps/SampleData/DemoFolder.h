#pragma once
// The demo program folder: a whole installation, its programs and shipped
// files beside its data, whose one firm is a demo firm with the sample
// documents of the months before the day it is made, so that a new user sees
// books, ledgers, prints and returns at once. The firm, its year and its data
// file are made through the program's own files, as a first start and the
// firm master make them.
#include <QDate>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/SampleData/SampleFirmYear.h"

namespace tarn {

// The demo firm's name: it says that its figures are made up.
extern const char* const kDemoFirmName;  // "Demo Traders (sample data)"

// The folder holds an installation's data already: a system file.
bool FolderHoldsData(const std::filesystem::path& folder);

// What an installation holds beside its data: the three programs and every
// folder of files they read (the layouts, the workbook templates).
const std::vector<std::string>& ShippedFiles();

// Puts the shipped files of programs (the build's program folder) into
// folder, replacing what an earlier run put there, so that a rebuilt program
// is the one that starts: each program a hard link (a copy where the folder is
// on another disk), so that it takes the folder for its own, each folder a
// link to the build's. Nothing else of the folder is touched.
void RefreshShippedFiles(const std::filesystem::path& programs, const std::filesystem::path& folder);

struct TDemoFolder {
  bool made = false;  // false: the folder held data already, and keeps it
  int firmID = 0, finYearID = 0;
  TSampleSize size;
  TSampleYear year;
};

// What tarn_make_demo does on every run (tools/demo.sh runs it before the
// program): the shipped files of programs put into folder afresh, and the
// demo's data made while the folder holds none.
TDemoFolder PrepareDemoFolder(const std::filesystem::path& programs, const std::filesystem::path& folder,
                              const QDate& today);

// Makes the demo's data in folder (made when missing): the system file with
// the demo firm (stock valued first in first out) and the financial year of
// its documents (DemoYearSize of today), the firm's data file of that year
// holding them, and the user's contact details, so that the first start asks
// for none. A folder that holds data already is refused with an error and
// left as it is. The connections of MainConnections() are closed afterwards.
TDemoFolder MakeDemoFolder(const std::filesystem::path& folder, const QDate& today);

// "April 2026 to November 2026".
std::string DemoMonthsText(const TSampleSize& size);

}  // namespace tarn
