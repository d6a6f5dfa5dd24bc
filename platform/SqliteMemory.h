#pragma once
// The database library's memory. A block of some megabytes goes back to the
// system as soon as it is freed (ReturnLargeBlocksToTheSystem), and the
// library takes one for every sort it makes in memory, growing it step by
// step: each grouped query of a year's bills would take its buffer anew and
// fill it page by page. So the library's large blocks, once freed, are kept
// for its next ones, up to a bound; its small ones are the allocator's.
#include <cstddef>

namespace tarn {

// Blocks of this size and more are kept when freed, up to kSqliteKeptAtMost
// bytes in all; a block freed beyond that goes back.
constexpr std::size_t kSqliteKeptFrom = std::size_t{1} << 20;
constexpr std::size_t kSqliteKeptAtMost = std::size_t{32} << 20;

// Makes the library take its memory through the functions below. It must
// run before the library starts (the first connection opened); where the
// library has started, it changes nothing and says false.
bool InstallSqliteMemory();

// The functions the library is given (public for tests). A request of a large
// block takes the smallest block kept that holds it; a block grown within
// its room stays where it is.
void* SqliteMalloc(int bytes);
void SqliteFree(void* block);
void* SqliteRealloc(void* block, int bytes);
int SqliteSize(void* block);
// The bytes kept for the library's next large blocks.
std::size_t SqliteKeptBytes();

}  // namespace tarn
