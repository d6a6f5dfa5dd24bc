#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tarn {

// A database or dataset error; its text is shown to the user as it stands.
class EDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file stayed locked by another computer for longer than a connection
// waits; its text is the plain message the user sees.
class EDatabaseBusy : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// What keeps a database file from being used.
enum class TFileFault {
  NotADatabase,    // its beginning is not a database's: damaged or written over
  Damaged,         // pages that do not hold together
  ReadOnly,        // the file may not be written
  FolderReadOnly,  // its folder takes no new files, so no change can be journalled
  DiskFull,        // its disk has no room for what a change writes
  MissingTable,    // a database, but not of its kind: a table it always has is missing
};

// A database file that cannot be used as it is; its text names the file, says
// what is wrong and that nothing was changed in it.
class EDatabaseFileFault : public EDatabaseError {
 public:
  EDatabaseFileFault(TFileFault fault, const std::filesystem::path& file, const std::string& title,
                     const std::string& detail);
  TFileFault fault;
  std::filesystem::path file;
};

// A silent abort: the operation stops and no message is shown.
class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace tarn
