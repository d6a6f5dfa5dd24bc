#pragma once
// The demo program folder: a fresh installation whose one firm is a demo
// firm with a quarter of sample documents, so that a new user sees books,
// ledgers and returns at once. The firm, its year and its data file are made
// through the program's own files, as a first start and the firm master make them.
#include <QDate>

#include <filesystem>

#include "apps/SampleData/SampleFirmYear.h"

namespace tarn {

// The demo firm's name: it says that its figures are made up.
extern const char* const kDemoFirmName;  // "Demo Traders (sample data)"

// The folder holds an installation's data already: a system file.
bool FolderHoldsData(const std::filesystem::path& folder);

struct TDemoFolder {
  int firmID = 0, finYearID = 0;
  TSampleYear year;
};

// Makes the demo in folder (made when missing): the system file with the
// demo firm and the financial year of today, and the firm's data file of that
// year holding the sample documents of its first quarter. A folder that
// holds data already is refused with an error and left as it is. The
// connections of MainConnections() are closed afterwards.
TDemoFolder MakeDemoFolder(const std::filesystem::path& folder, const QDate& today);

}  // namespace tarn
