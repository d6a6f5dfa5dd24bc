#include "platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// A year's column buffer freed twice over: each time it leaves the program's
// memory, where the allocator left to itself keeps it from the second on.
TEST(LargeBlocks, AFreedLargeBlockLeavesTheProgramsMemoryEveryTime) {
#ifndef __GLIBC__
  GTEST_SKIP() << "the allocator's own setting";
#else
  tarn::ReturnLargeBlocksToTheSystem();
  constexpr size_t kBlock = 8 * 1024 * 1024;
  // Called through pointers the compiler cannot see through, so the block is made.
  void* (*volatile allocate)(size_t) = std::malloc;
  void (*volatile release)(void*) = std::free;
  for (int round = 0; round < 3; ++round) {
    const size_t before = mallinfo2().hblkhd;
    void* block = allocate(kBlock);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    const size_t held = mallinfo2().hblkhd;
    release(block);
    EXPECT_GE(held - before, kBlock) << "round " << round;
    EXPECT_EQ(mallinfo2().hblkhd, before) << "round " << round;
  }
#endif
}

}  // namespace
