#include "framework/GeneralFunctionFiles.h"

#include <fnmatch.h>
#include <xlsxwriter.h>

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QString>
#include <QTableView>

#include "framework/GlobalVarUnit.h"
#include "platform/Connection.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/MarkerFile.h"
#include "platform/Messages.h"
#include "platform/Process.h"
#include "platform/Shell.h"
#include "platform/SystemInfo.h"

namespace tarn {

int RunAndWait(const std::vector<std::string>& args, int /*showWindow*/, bool wait) { return RunProgram(args, wait); }

void RunAndWaitChecked(const std::vector<std::string>& args, int showWindow, bool wait) {
  RunAndWait(args, showWindow, wait);
}

std::string ComputerName() { return HostName(); }

bool IsLocalDrive() {
  TDriveKind kind = DriveKindOf(AppFolder.empty() ? std::filesystem::current_path() : std::filesystem::path(AppFolder));
  return kind == TDriveKind::Fixed || kind == TDriveKind::Removable;
}

std::string FileDateText(const std::filesystem::path& file) {
  QFileInfo info(QString::fromStdString(file.string()));
  if (!info.exists() || !info.isFile()) return {};
  return info.lastModified().toString("yyyyMMdd").toStdString();
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  // "*.*" matches every name, also one without a dot, as on Windows.
  if (mask == "*.*" || mask == "*") return true;
  return fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

void DeleteFilesByMask(const std::filesystem::path& folder, const std::string& mask) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    if (!MatchesMask(entry.path().filename().string(), mask)) continue;
    TryDeleteFile(entry.path());  // a file another program holds stays
  }
}

std::filesystem::path CompactTempPath(const std::filesystem::path& database) {
  return database.parent_path() / ("TEMP" + database.filename().string());
}

bool CompactDatabase(const std::filesystem::path& database) {
  std::error_code ec;
  std::filesystem::remove(CompactTempPath(database), ec);  // what an older compaction left
  try {
    TConnection conn;
    conn.Open(database, true);
    // Compacted in place: one transaction of the file, under its lock and
    // through its journal. A cut leaves the file as it was, and a computer that
    // has the file open waits and then goes on with it. A compacted copy moved
    // into the file's place would lose what others wrote after it was taken,
    // and leave them writing into a file no longer there.
    conn.ExecSQL("VACUUM");
    return true;
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return false;
  }
}

void OpenContainingFolder(const std::filesystem::path& file) { ShellOpen(file.parent_path()); }

std::filesystem::path GridExportPath(const std::string& title) {
  std::string name;
  for (char c : title)
    if (c != '/') name += c;
  std::filesystem::path folder = ReportFolder.empty() ? std::filesystem::path(AppFolder) / "Report"
                                                      : std::filesystem::path(ReportFolder);
  // The workbook is written directly, not through a spreadsheet program: .xlsx is this system's .xls.
  return folder / (name + ".xlsx");
}

namespace {

// Writes the given columns of the given rows under their headings. Numbers stay
// numbers in the sheet; everything else as the grid shows it.
void WriteGridWorkbook(const std::filesystem::path& file, const QAbstractItemModel& grid,
                       const std::vector<int>& columns, const std::vector<int>& rows) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  lxw_workbook* book = workbook_new(file.c_str());
  if (!book) throw std::runtime_error("Cannot write " + file.string());
  // The sheet takes the workbook's name, as a sheet read back by name expects
  // ("Opening_Balance_Account"); a name a sheet cannot carry leaves the default.
  const std::string stem = file.stem().string();
  const bool nameFits = !stem.empty() && QString::fromStdString(stem).size() <= 31 &&
                        stem.find_first_of("[]:*?/\\'") == std::string::npos;
  lxw_worksheet* sheet = workbook_add_worksheet(book, nameFits ? stem.c_str() : nullptr);
  lxw_format* heading = workbook_add_format(book);
  format_set_bold(heading);
  lxw_format* amount = workbook_add_format(book);
  format_set_num_format(amount, "0.00");
  for (size_t c = 0; c < columns.size(); ++c)
    worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                           grid.headerData(columns[c], Qt::Horizontal).toString().toStdString().c_str(), heading);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < columns.size(); ++c) {
      QModelIndex index = grid.index(rows[r], columns[c]);
      QVariant value = grid.data(index, Qt::EditRole);
      auto row = static_cast<lxw_row_t>(r + 1);
      auto col = static_cast<lxw_col_t>(c);
      if (value.typeId() == QMetaType::Double) {
        worksheet_write_number(sheet, row, col, value.toDouble(), amount);
      } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        worksheet_write_number(sheet, row, col, value.toDouble(), nullptr);
      } else {
        QString text = grid.data(index, Qt::DisplayRole).toString();
        if (!text.isEmpty()) worksheet_write_string(sheet, row, col, text.toStdString().c_str(), nullptr);
      }
    }
  }
  lxw_error rc = workbook_close(book);
  if (rc != LXW_NO_ERROR) throw std::runtime_error("Cannot write " + file.string() + ": " + lxw_strerror(rc));
}

std::vector<int> Upto(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(i);
  return out;
}

}  // namespace

std::filesystem::path ExportGridToExcel(const std::string& title, const QAbstractItemModel& grid) {
  const std::filesystem::path file = GridExportPath(title);
  WriteGridWorkbook(file, grid, Upto(grid.columnCount()), Upto(grid.rowCount()));
  ShellOpen(file);
  return file;
}

void SaveGridToExcel(const std::filesystem::path& file, const QTableView& grid) {
  const QAbstractItemModel* model = grid.model();
  if (!model) throw std::runtime_error("Cannot write " + file.string() + ": the grid shows nothing");
  // The columns in the order the user has them, without the hidden ones.
  std::vector<int> columns, rows;
  const QHeaderView* header = grid.horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (logical >= 0 && !grid.isColumnHidden(logical)) columns.push_back(logical);
  }
  for (int r = 0; r < model->rowCount(); ++r)
    if (!grid.isRowHidden(r)) rows.push_back(r);
  WriteGridWorkbook(file, *model, columns, rows);
}

std::filesystem::path ExportGridToExcel(const std::string& title, const QTableView& grid) {
  const std::filesystem::path file = GridExportPath(title);
  SaveGridToExcel(file, grid);
  ShellOpen(file);
  return file;
}

std::string ArchiverProgram() {
  std::error_code ec;
  const auto own = std::filesystem::path(AppFolder) / ExecutableName("TarnZip");
  if (!AppFolder.empty() && std::filesystem::exists(own, ec)) return own.string();
  if (!AppFolder.empty()) {
    const std::string named = TIniFile(ProgramPath(AppFolder, "Setup.ini")).ReadString("Setup", "TarnZip", "");
    if (!named.empty() && !FindOnPath(named).empty()) return FindOnPath(named);
  }
  return FindOnPath("7zz");
}

}  // namespace tarn
