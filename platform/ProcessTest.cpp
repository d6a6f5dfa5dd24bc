/*
 * Runs real shell commands to check exit codes, argument passing, captured error output, detached
 * starts and the PATH search. Programs that are not waited for report back through files in a
 * scratch folder, which the tests poll up to a deadline. The PATH test changes the variable for
 * the whole process and relies on a guard to restore it.
 */
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::ReadFile;
using test::TScratchDir;
namespace fs = std::filesystem;
using Args = std::vector<std::string>;

TEST(ProcessTest, WaitingGivesTheExitCode) {
  struct Case {
    Args args;
    int expected;
  };
  // With waiting, -1 stands both for a program that never started and for one ended by a signal,
  // so the kill case and the missing programs expect the same value.
  const std::vector<Case> cases = {
      {{"/bin/sh", "-c", "exit 0"}, 0},
      {{"/bin/sh", "-c", "exit 3"}, 3},
      {{"/bin/sh", "-c", "exit 255"}, 255},
      {{"sh", "-c", "exit 7"}, 7},                   // looked up on PATH
      {{"/bin/sh", "-c", "kill -9 $$"}, -1},         // did not end normally
      {{"tarn-no-such-program"}, -1},
      {{"/no/such/folder/program"}, -1},
      {{""}, -1},
      {{}, -1},
  };
  for (const auto& c : cases) {
    // back() needs at least one element, so the empty argument list gets a label of its own.
    SCOPED_TRACE(c.args.empty() ? std::string("(no arguments)") : c.args.back());
    EXPECT_EQ(RunProgram(c.args, true), c.expected);
  }
}

TEST(ProcessTest, ArgumentsArriveWholeWithoutAShell) {
  TScratchDir dir;
  const auto out = dir / "args.txt";
  const std::string odd = "a b\"c";
  const std::string shellish = " $HOME; *'q' ";
  // After -c and its script, sh takes the next argument as $0. So "sh" fills that place, odd is
  // $1, shellish is $2, the output file is $3, and $# is 3.
  ASSERT_EQ(RunProgram({"/bin/sh", "-c", "printf '%s|%s|%s' \"$1\" \"$2\" \"$#\" > \"$3\"", "sh", odd, shellish,
                        out.string()},
                       true),
            0);
  EXPECT_EQ(ReadFile(out), odd + "|" + shellish + "|3");
}

TEST(ProcessTest, CapturingKeepsTheErrorOutputAndTheExitCode) {
  // Starts with old text to show that the call replaces what is there instead of adding to it.
  std::string errors = "stale";
  EXPECT_EQ(RunProgramCapturingErrors({"/bin/sh", "-c", "echo out; echo 'bad file' >&2; exit 4"}, errors), 4);
  EXPECT_EQ(errors, "bad file\n");  // standard output is not taken
  EXPECT_EQ(RunProgramCapturingErrors({"/bin/sh", "-c", "exit 0"}, errors), 0);
  EXPECT_EQ(errors, "");
  // Without a size limit, a failed start gives the same -1 as an abnormal end; the overload with a
  // limit tells the two apart.
  EXPECT_EQ(RunProgramCapturingErrors({"tarn-no-such-program"}, errors), -1);
  EXPECT_EQ(RunProgramCapturingErrors({}, errors), -1);
  // Held to a file size: one that cannot start says so in its own words.
  EXPECT_EQ(RunProgramCapturingErrors({"/tarn-no-such-folder/program"}, errors, 1 << 20), kProgramNotStarted);
  EXPECT_EQ(errors, "/tarn-no-such-folder/program could not be started: No such file or directory");
  // The limit of 1 MiB is far above what is written, so the exit code and the text come through as
  // they do without one.
  EXPECT_EQ(RunProgramCapturingErrors({"/bin/sh", "-c", "echo held >&2; exit 3"}, errors, 1 << 20), 3);
  EXPECT_EQ(errors, "held\n");

  // A program it starts keeps the error stream open after it has ended; the
  // call still returns when the program itself ends (else this test hangs:
  // the helper waits for a flag made only after the call).
  TScratchDir dir;
  const auto flag = dir / "flag";
  // The background loop inherits the error stream and holds it open. It ends when the flag
  // appears, or when the folder is gone, so it does not run on if the flag is never written.
  EXPECT_EQ(RunProgramCapturingErrors({"/bin/sh", "-c",
                                       "(while [ -d \"$2\" ] && [ ! -e \"$1\" ]; do sleep 0.05; done) & "
                                       "echo started >&2; exit 5",
                                       "sh", flag.string(), dir.path().string()},
                                      errors),
            5);
  EXPECT_EQ(errors, "started\n");
  // Releases the background loop, which is still polling for this file.
  dir.Write("flag", "");
}

TEST(ProcessTest, NotWaitingReturnsAtOnceWhileTheProgramRunsOn) {
  TScratchDir dir;
  const auto out = dir / "late.txt";
  const auto started = std::chrono::steady_clock::now();
  // Here -1 only means that nobody waited; it says nothing of a failure.
  EXPECT_EQ(RunProgram({"/bin/sh", "-c", "sleep 1; printf done > \"$1\"", "sh", out.string()}, false), -1);
  // The program sleeps for 1 second, so a call that waited would take at least 1000 ms and miss
  // the 800 ms bound.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(800));
  EXPECT_FALSE(fs::exists(out));

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  // The contents are compared, not just the file's existence, because the shell creates the file
  // before printf writes to it.
  while (ReadFile(out) != "done" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ReadFile(out), "done");
}

TEST(ProcessTest, StartDetachedReportsWhetherItStarted) {
  TScratchDir dir;
  // The path holds a slash, so StartDetached checks the file's execute permission itself and
  // refuses before it forks.
  const auto notExecutable = dir.Write("script.sh", "exit 0\n");
  EXPECT_FALSE(StartDetached({"tarn-no-such-program"}));
  EXPECT_FALSE(StartDetached({"/no/such/folder/program"}));
  EXPECT_FALSE(StartDetached({notExecutable.string()}));
  EXPECT_FALSE(StartDetached({}));

  const auto out = dir / "detached.txt";
  EXPECT_TRUE(StartDetached({"/bin/sh", "-c", "printf ran > \"$1\"", "sh", out.string()}));
  // A true result tells that the program was started, not that it has finished, so its output is
  // awaited here.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (ReadFile(out) != "ran" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ReadFile(out), "ran");
}

// Sets PATH for one test and puts the old value back.
class TPathGuard {
 public:
  explicit TPathGuard(const std::string& value) {
    // The old value is copied before setenv replaces it; old_ stays empty when PATH was not set,
    // and the destructor then unsets it.
    if (const char* old = std::getenv("PATH")) old_ = old;
    setenv("PATH", value.c_str(), 1);
  }
  ~TPathGuard() {
    if (old_) setenv("PATH", old_->c_str(), 1);
    else unsetenv("PATH");
  }

 private:
  std::optional<std::string> old_;
};

TEST(ProcessTest, FindOnPath) {
  const std::string sh = FindOnPath("sh");
  ASSERT_FALSE(sh.empty());
  EXPECT_EQ(fs::path(sh).filename().string(), "sh");
  EXPECT_EQ(access(sh.c_str(), X_OK), 0);
  EXPECT_EQ(FindOnPath("tarn-no-such-program"), "");
  EXPECT_EQ(FindOnPath("/bin/sh"), "/bin/sh");

  TScratchDir dir;
  const auto plain = dir.Write("bin/tarnplain", "#!/bin/sh\n");
  const auto tool = dir.Write("bin/tarntool", "#!/bin/sh\nexit 4\n");
  // Only tarntool is given the execute permission; tarnplain stays without it to show that the
  // search passes over such a file.
  fs::permissions(tool, fs::perms::owner_all);
  fs::create_directories(dir / "bin" / "tarnfolder");
  // The missing first folder shows that the search moves on to the next entry. The guard lasts to
  // the end of the test, so RunProgram below searches this PATH too.
  TPathGuard path("/no/such/folder:" + (dir / "bin").string() + ":/bin:/usr/bin");
  EXPECT_EQ(FindOnPath("tarntool"), tool.string());
  EXPECT_EQ(FindOnPath("tarnplain"), "");   // not executable
  EXPECT_EQ(FindOnPath("tarnfolder"), "");  // a folder is no program
  // The 4 comes from the script written above, which proves that the file found is the one that
  // ran.
  EXPECT_EQ(RunProgram({"tarntool"}, true), 4);
}

}  // namespace
}  // namespace tarn
