/*
 * With glibc, serves SQLite from malloc and keeps freed large blocks in one mutex-guarded list for
 * later large requests; elsewhere it passes calls to SQLite's own functions. SqliteFree puts
 * blocks into the list, SqliteMalloc takes them out through TakeKept, and SqliteRealloc uses both
 * when a large block has to move. A kept block counts with its usable size on entering and
 * leaving, so the sum stays exact.
 */
#include "platform/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tarn {

#ifdef __GLIBC__
namespace {

std::size_t UsableSize(void* block) { return block ? malloc_usable_size(block) : 0; }

// The blocks kept, each with its usable size. The library allocates from
// every thread that holds a connection, and counts nothing itself.
struct TKept {
  std::mutex mutex;
  std::vector<std::pair<void*, std::size_t>> blocks;
  std::size_t bytes = 0;
};
TKept& Kept() {
  static TKept* kept = new TKept;  // never destroyed: the library may free a block at exit
  return *kept;
}

// Best fit over the whole list: with 2 MB and 5 MB kept, a request for 3 MB gets the 5 MB block,
// undivided. Null means none is large enough.
void* TakeKept(std::size_t bytes) {
  TKept& kept = Kept();
  const std::lock_guard lock(kept.mutex);
  auto best = kept.blocks.end();
  for (auto it = kept.blocks.begin(); it != kept.blocks.end(); ++it)
    if (it->second >= bytes && (best == kept.blocks.end() || it->second < best->second)) best = it;
  if (best == kept.blocks.end()) return nullptr;
  void* block = best->first;
  kept.bytes -= best->second;
  kept.blocks.erase(best);
  return block;
}

// Rounds up to a multiple of 8: 13 gives 20 & ~7 = 16.
int SqliteRoundup(int bytes) { return (bytes + 7) & ~7; }
int SqliteInit(void*) { return SQLITE_OK; }
void SqliteShutdown(void*) {}

}  // namespace

void* SqliteMalloc(int bytes) {
  const auto size = static_cast<std::size_t>(std::max(bytes, 1));
  if (size >= kSqliteKeptFrom)
    if (void* block = TakeKept(size)) return block;
  return std::malloc(size);
}

void SqliteFree(void* block) {
  // The usable size decides, not the size once asked for. Null counts as 0 and falls through to
  // std::free, which accepts it.
  const std::size_t size = UsableSize(block);
  if (size >= kSqliteKeptFrom) {
    TKept& kept = Kept();
    const std::lock_guard lock(kept.mutex);
    // A block that would pass the bound is freed; none already kept is dropped to make room.
    if (kept.bytes + size <= kSqliteKeptAtMost) {
      kept.blocks.emplace_back(block, size);
      kept.bytes += size;
      return;
    }
  }
  std::free(block);
}

void* SqliteRealloc(void* block, int bytes) {
  const auto size = static_cast<std::size_t>(std::max(bytes, 1));
  const std::size_t room = UsableSize(block);
  // Grown within its room, or shrunk by less than half, a block stays.
  if (size <= room && size >= room / 2) return block;
  if (size < kSqliteKeptFrom && room < kSqliteKeptFrom) return std::realloc(block, size);
  // With a room of 3 MB, a request for 2 MB stayed above, while 1 MB is under half and moves here.
  void* moved = SqliteMalloc(bytes);
  // The old block is still whole and still the caller's, as with realloc.
  if (!moved) return nullptr;
  std::memcpy(moved, block, std::min(room, size));
  SqliteFree(block);
  return moved;
}

int SqliteSize(void* block) { return static_cast<int>(UsableSize(block)); }

std::size_t SqliteKeptBytes() {
  TKept& kept = Kept();
  const std::lock_guard lock(kept.mutex);
  return kept.bytes;
}

bool InstallSqliteMemory() {
  static const sqlite3_mem_methods methods = {SqliteMalloc, SqliteFree,     SqliteRealloc, SqliteSize,
                                              SqliteRoundup, SqliteInit, SqliteShutdown, nullptr};
  return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}

#else
// Elsewhere the allocator keeps what it likes: the library's own stands.
void* SqliteMalloc(int bytes) { return sqlite3_malloc(bytes); }
void SqliteFree(void* block) { sqlite3_free(block); }
void* SqliteRealloc(void* block, int bytes) { return sqlite3_realloc(block, bytes); }
int SqliteSize(void* block) { return static_cast<int>(sqlite3_msize(block)); }
std::size_t SqliteKeptBytes() { return 0; }
bool InstallSqliteMemory() { return false; }
#endif

}  // namespace tarn
