#pragma once
// A whole check of a database file that runs on a connection and a thread of
// its own while the program works on the file, so that the first screen does
// not wait for the file to be read through. Until the check has passed, no
// connection of the program takes the file's write lock: each waits there for
// the verdict. Once it has failed, every write to the file is refused as the
// file's damage (SQLite's "database disk image is malformed"), so that a
// damaged file is found before the first save reaches it. A check that passed
// is remembered beside the file, with the stamp taken under the check's own
// read lock. The check writes nothing into the file: a program cut off while
// it runs leaves the file as it was.
#include <filesystem>
#include <functional>
#include <memory>

namespace tarn {

// Puts the gate between every connection of the program and the database
// files it writes: SQLite's own file access, wrapped, that holds the write
// lock of a file under a check. Done once, before the first file is opened.
void InstallWriteGate();

class TCheckAlongside {
 public:
  // Starts the check of the file. The check waits for its read lock as long
  // as another computer holds the file for a commit. failed: run on the
  // program's main thread (through its event loop) with SQLite's code of the
  // failure (SQLITE_CORRUPT for a file found damaged), once the check failed,
  // unless the check was ended first.
  TCheckAlongside(const std::filesystem::path& file, std::function<void(int sqliteCode)> failed);
  // Ends the check where it still runs (nothing is remembered then, and the
  // file's writes wait no more) and waits for its thread; after a failed check
  // the file's writes are refused no more.
  ~TCheckAlongside();
  TCheckAlongside(const TCheckAlongside&) = delete;
  TCheckAlongside& operator=(const TCheckAlongside&) = delete;

  enum class TVerdict { Running, Passed, Failed, Ended };
  TVerdict Verdict() const;
  // Waits until the check has its verdict.
  TVerdict Wait() const;

  struct TState;

 private:
  std::shared_ptr<TState> state_;
};

}  // namespace tarn
