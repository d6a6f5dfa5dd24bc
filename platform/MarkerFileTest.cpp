/*
 * Checks that a held file resists deletion and a second hold, first within one process and then
 * across a fork. Two objects in one process exclude each other because each opens the file itself,
 * and flock ties the lock to that open file, not to the process. Each test works in its own
 * scratch folder.
 */
#include "platform/MarkerFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TScratchDir;
namespace fs = std::filesystem;

TEST(MarkerFileTest, HeldFileCannotBeDeletedUntilReleased) {
  TScratchDir dir;
  const auto path = dir / "Company.lck";
  THeldFile held;
  ASSERT_TRUE(held.Hold(path));
  EXPECT_TRUE(held.IsHeld());
  EXPECT_TRUE(fs::exists(path));  // made when missing

  EXPECT_FALSE(TryDeleteFile(path));
  EXPECT_TRUE(fs::exists(path));
  THeldFile second;
  EXPECT_FALSE(second.Hold(path));
  EXPECT_FALSE(second.IsHeld());

  held.Release();
  EXPECT_FALSE(held.IsHeld());
  EXPECT_TRUE(fs::exists(path));  // letting go leaves the file
  EXPECT_TRUE(second.Hold(path));
  second.Release();
  EXPECT_TRUE(TryDeleteFile(path));
  EXPECT_FALSE(fs::exists(path));
}

TEST(MarkerFileTest, MovedHoldStaysHeld) {
  TScratchDir dir;
  const auto path = dir / "Company.lck";
  THeldFile kept;
  {
    THeldFile first;
    ASSERT_TRUE(first.Hold(path));
    // The move leaves first without a descriptor, so its destructor at the end of the block closes
    // nothing and the lock lives on in kept.
    kept = std::move(first);
    EXPECT_FALSE(first.IsHeld());
  }
  EXPECT_TRUE(kept.IsHeld());
  EXPECT_EQ(kept.Path(), path);
  EXPECT_FALSE(TryDeleteFile(path));
}

TEST(MarkerFileTest, TryDeleteFileOfMissingOrFreeFile) {
  TScratchDir dir;
  EXPECT_TRUE(TryDeleteFile(dir / "never-made.lck"));
  const auto path = dir.Write("free.lck", "x");
  EXPECT_TRUE(TryDeleteFile(path));
  EXPECT_FALSE(fs::exists(path));
}

// Kills and reaps the child however the test ends.
struct TChild {
  pid_t pid = -1;
  ~TChild() { Kill(); }
  int Kill() {
    int status = 0;
    // Guards the call: kill() with 0 or -1 would signal a whole group of processes. Resetting pid
    // lets the destructor run after an explicit Kill.
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      pid = -1;
    }
    return status;
  }
};

TEST(MarkerFileTest, HoldOfAnotherProcessEndsWithThatProcess) {
  TScratchDir dir;
  const auto path = dir / "Company.lck";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  TChild child;
  child.pid = fork();
  ASSERT_GE(child.pid, 0);
  if (child.pid == 0) {
    close(ready[0]);
    THeldFile held;
    const char answer = held.Hold(path) ? 'y' : 'n';
    if (write(ready[1], &answer, 1) != 1) _exit(2);
    for (;;) pause();  // holds until killed, as a program that hangs or crashes
  }
  // With the parent's write end closed, read returns 0 instead of blocking if the child dies
  // unanswered.
  close(ready[1]);
  char answer = 0;
  const auto got = read(ready[0], &answer, 1);
  close(ready[0]);
  ASSERT_EQ(got, 1);
  ASSERT_EQ(answer, 'y');

  EXPECT_FALSE(TryDeleteFile(path));
  EXPECT_TRUE(fs::exists(path));
  THeldFile mine;
  EXPECT_FALSE(mine.Hold(path));

  // Kill also waits for the child's end, by which time its descriptors are closed and the lock is
  // gone.
  const int status = child.Kill();
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(TryDeleteFile(path));
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace tarn
