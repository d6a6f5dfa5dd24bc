#pragma once
// Reads of a file run on a connection and a thread of their own beside the
// reads of a connection to the same file: for a computation that reads
// separate tables of a large file, each for long. They start only while the
// connection holds its read lock and has written nothing (inside Reading,
// after a first read): no other computer can commit while that lock is held,
// so both read the same state of the file. Inside a transaction that has
// written they start only for work that reads none of the tables written:
// the file holds those as the connection sees them, and its write lock keeps
// any other computer's commit out until it ends. They wait for no lock: where the
// file is held for another computer's commit, or they fail, Finish runs them on
// the connection itself, after its own reads, as they would have run without
// a thread. On a drive of this computer their connection reads the file
// through a mapping of it, but for work that reads its rows once straight
// through, which keeps a small cache instead: the pages it has read leave the
// program's memory as it goes on, where mapped ones stay in it to the end.
#include <atomic>
#include <exception>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace tarn {

class TConnection;

// The keys from low to high, both in, cut into at most count runs of one
// width (the last may be shorter), each its first key and its last, in their
// order: the parts a read of many rows takes beside, one each. None is empty.
std::vector<std::pair<long long, long long>> KeyRuns(long long low, long long high, long long count);

class TReadBeside {
 public:
  // work reads through the connection it is given, and sets what it reads
  // from scratch (it may run twice: beside, then on the connection itself).
  // unwrittenTables: the work reads no table that the connection's open
  // transaction has written, where it has written. onePass: the work reads
  // each page it needs about once, in the order the file holds them.
  TReadBeside(TConnection& connection, std::function<void(TConnection&)> work, bool unwrittenTables = false,
              bool onePass = false);
  // Waits for the thread where Finish was not called (an error of the caller's own reads).
  ~TReadBeside();
  TReadBeside(const TReadBeside&) = delete;
  TReadBeside& operator=(const TReadBeside&) = delete;

  // Waits until the work is done, beside or now on the connection itself; an
  // error of the work on the connection itself is raised here.
  void Finish();
  // Whether the thread's work is over, or no thread took it: where Finish
  // has not been called, a caller waiting for what the work gives then calls
  // it, which runs the work on the connection itself if it did not run beside.
  bool Ended() const { return !thread_.joinable() || ended_.load(); }
  // Whether the work ran beside (for tests).
  bool RanBeside() const { return ranBeside_; }
  // Whether a thread took the work.
  bool Started() const { return started_; }
  // Waits for the thread, and whether the work ran to its end there; it is
  // not run on the connection, which may have gone on past the state the
  // work was to read: the caller then does what it must instead.
  bool WaitBeside();

 private:
  TConnection& connection_;
  std::function<void(TConnection&)> work_;
  std::thread thread_;
  bool ranBeside_ = false;
  bool started_ = false;
  bool finished_ = false;
  std::atomic<bool> ended_{false};
};

}  // namespace tarn
