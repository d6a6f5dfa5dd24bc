#pragma once
// Routines through which the program touches the operating system: outside
// programs, the computer's name and drive, file dates, deleting by mask,
// compacting a database file, showing a folder and exporting a grid.
#include <QAbstractItemModel>

#include <filesystem>
#include <string>
#include <vector>

class QTableView;

namespace tarn {

// The show-window value the callers pass for a normal window.
constexpr int SW_SHOWNORMAL_WINDOW = 5;

// Starts the program args[0] with its arguments. Waiting: its exit code; -1
// when it could not be started. Not waiting: -1 at once. The show-window value
// is for the desktop's window manager and has no effect here.
int RunAndWait(const std::vector<std::string>& args, int showWindow, bool wait);
void RunAndWaitChecked(const std::vector<std::string>& args, int showWindow, bool wait);

std::string ComputerName();
// The archiver, with 7-Zip's command syntax: TarnZip in the program folder,
// else the program Setup.ini names (section Setup, key TarnZip), else 7zz on
// the search path; empty when there is none.
std::string ArchiverProgram();
// The program folder is on a fixed or removable drive (not a network share).
bool IsLocalDrive();
// Last change of the file as "yyyyMMdd"; empty when there is no such file.
std::string FileDateText(const std::filesystem::path& file);
// Deletes the files of the folder that match the mask ("*.TPQ", "_USER?.LOG"),
// without case as Windows matches; what cannot be deleted is left.
void DeleteFilesByMask(const std::filesystem::path& folder, const std::string& mask);
// The temporary file of an older compaction: TEMP + the file's name, beside it.
std::filesystem::path CompactTempPath(const std::filesystem::path& database);
// Compacts the database file in place, in one transaction (a temporary file
// an older compaction left is removed first). On failure the error is shown,
// the file stays as it was and the result is false. Other computers may keep
// the file open: they wait while it is compacted and then go on with it.
bool CompactDatabase(const std::filesystem::path& database);
// Shows the folder that holds the file.
void OpenContainingFolder(const std::filesystem::path& file);
// The spreadsheet name of a grid: the title without "/", in ReportFolder.
std::filesystem::path GridExportPath(const std::string& title);
// Writes every row of the grid with its headings to a workbook in the report
// folder and opens it; returns the file written.
std::filesystem::path ExportGridToExcel(const std::string& title, const QAbstractItemModel& grid);
// The same for a grid as the user sees it: the shown columns in their order
// under their headings, and the shown rows.
std::filesystem::path ExportGridToExcel(const std::string& title, const QTableView& grid);
// Writes the grid as it shows to the workbook file, replacing one there.
void SaveGridToExcel(const std::filesystem::path& file, const QTableView& grid);

// Whether a file name matches a Windows mask, without case.
bool MatchesMask(const std::string& name, const std::string& mask);

}  // namespace tarn
