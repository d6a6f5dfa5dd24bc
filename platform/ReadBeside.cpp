#include "platform/ReadBeside.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/Connection.h"
#include "platform/SystemInfo.h"

namespace tarn {
namespace {

// How much of the file the reads beside map.
constexpr long long kMappedBytes = 1LL << 30;
// The cache of a read of one pass: enough for the pages of the tree above its rows.
constexpr int kOnePassCacheKiB = 2 * 1024;

}  // namespace

std::vector<std::pair<long long, long long>> KeyRuns(long long low, long long high, long long count) {
  std::vector<std::pair<long long, long long>> runs;
  if (high < low || count < 1) return runs;
  // Worked out wider than the keys: the span of the whole range of keys overflows them.
  const __int128 width = (static_cast<__int128>(high) - low) / count + 1;
  for (long long i = 0; i < count; ++i) {
    const __int128 from = low + width * i;
    if (from > high) break;
    const __int128 last = i + 1 == count ? high : std::min<__int128>(high, from + width - 1);
    runs.emplace_back(static_cast<long long>(from), static_cast<long long>(last));
  }
  return runs;
}

TReadBeside::TReadBeside(TConnection& connection, std::function<void(TConnection&)> work, bool unwrittenTables,
                         bool onePass)
    : connection_(connection), work_(std::move(work)) {
  // Only under a read lock of the connection, with nothing written in it, or
  // under its write lock for work whose tables it has not written.
  sqlite3* db = connection_.Handle();
  if (!db) return;
  const int state = sqlite3_txn_state(db, "main");
  if (state != SQLITE_TXN_READ && !(unwrittenTables && state == SQLITE_TXN_WRITE)) return;
  const std::filesystem::path file = connection_.FileName();
  if (file.empty()) return;
  started_ = true;
  thread_ = std::thread([this, file, onePass] {
    try {
      TConnection beside;
      // A read that would wait for another computer's commit would wait on
      // the connection's own lock, which that commit waits for: none waits.
      beside.SetBusyTimeout(0);
      beside.Open(file, true);
      // Its reads go through a mapping of the file, with no copy of each page,
      // where the file is on this computer: no commit changes the file while
      // they run, and a network share, whose mapped pages may lag behind
      // another computer's writes, keeps the program's own way.
      if (onePass)
        beside.ExecSQL("PRAGMA cache_size=-" + std::to_string(kOnePassCacheKiB));
      else if (DriveKindOf(file.parent_path()) != TDriveKind::Network)
        beside.ExecSQL("PRAGMA mmap_size=" + std::to_string(kMappedBytes));
      beside.Reading([&] { work_(beside); });
      ranBeside_ = true;
    } catch (...) {
      ranBeside_ = false;
    }
    ended_ = true;
  });
}

TReadBeside::~TReadBeside() {
  if (thread_.joinable()) thread_.join();
}

bool TReadBeside::WaitBeside() {
  finished_ = true;
  if (thread_.joinable()) thread_.join();
  return ranBeside_;
}

void TReadBeside::Finish() {
  if (finished_) return;
  finished_ = true;
  if (thread_.joinable()) thread_.join();
  if (!ranBeside_) work_(connection_);
}

}  // namespace tarn
