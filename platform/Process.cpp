#include "platform/Process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace tarn {
namespace {

std::vector<char*> Argv(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t Spawn(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return -1;
  auto argv = Argv(args);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

}  // namespace

uint64_t HardFileSizeLimit() {
  rlimit current{};
  if (getrlimit(RLIMIT_FSIZE, &current) != 0 || current.rlim_max == RLIM_INFINITY) return 0;
  return static_cast<uint64_t>(current.rlim_max);
}

int RunProgram(const std::vector<std::string>& args, bool wait) {
  if (wait) {
    pid_t pid = Spawn(args);
    return pid < 0 ? -1 : WaitFor(pid);
  }
  StartDetached(args);
  return -1;
}

namespace {

// The file-size limit a child can be held to: the one asked for, but never
// above the hard limit this process already runs under (which it cannot raise).
rlim_t FileSizeLimit(uint64_t maxFileBytes) {
  const uint64_t hard = HardFileSizeLimit();
  return static_cast<rlim_t>(hard != 0 && hard < maxFileBytes ? hard : maxFileBytes);
}

// Starts the program with its stream on fd, its files held to maxFileBytes
// (0: no limit); the child's id, -1 when it could not start, with why in
// notStarted (an errno value).
pid_t SpawnOnto(const std::vector<std::string>& args, int stream, int fd, uint64_t maxFileBytes, int& notStarted) {
  auto argv = Argv(args);
  pid_t pid = -1;
  notStarted = 0;
  if (maxFileBytes == 0) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, stream);
    posix_spawn_file_actions_addclose(&actions, fd);
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    notStarted = rc;
    return rc == 0 ? pid : -1;
  }
  // A limit of the child's own needs a fork: between it and the exec only
  // calls that are safe in a copy of a process with threads. A child that
  // cannot set its limit or start the program tells why through a pipe that
  // the exec closes.
  const std::string program = FindOnPath(args[0]);
  if (program.empty()) {
    notStarted = ENOENT;
    return -1;
  }
  const rlim_t cap = FileSizeLimit(maxFileBytes);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    notStarted = errno;
    return -1;
  }
  pid = fork();
  if (pid == 0) {
    close(report[0]);
    auto fail = [&] {
      const int why = errno;
      [[maybe_unused]] const ssize_t n = write(report[1], &why, sizeof why);
      _exit(127);
    };
    if (dup2(fd, stream) < 0) fail();
    close(fd);
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) fail();
    signal(SIGXFSZ, SIG_DFL);  // a write past the limit ends the program, whatever this one does with the signal
    execve(program.c_str(), argv.data(), environ);
    fail();
  }
  close(report[1]);
  if (pid < 0) {
    notStarted = errno;
    close(report[0]);
    return -1;
  }
  int why = 0;
  ssize_t n;
  while ((n = read(report[0], &why, sizeof why)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (n == static_cast<ssize_t>(sizeof why)) {
    WaitFor(pid);
    notStarted = why == 0 ? EINVAL : why;
    return -1;
  }
  return pid;
}

// The child's own words when it could not start.
std::string NotStartedText(const std::string& program, int why) {
  return program + " could not be started: " + std::strerror(why);
}

int RunCapturing(const std::vector<std::string>& args, int stream, size_t limit, std::string& errors,
                 uint64_t maxFileBytes = 0, bool* notStarted = nullptr) {
  errors.clear();
  if (notStarted) *notStarted = false;
  if (args.empty() || args[0].empty()) {
    if (notStarted) *notStarted = true;
    return -1;
  }
  std::string name = (std::filesystem::temp_directory_path() / "tarn-errors-XXXXXX").string();
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    if (maxFileBytes == 0) return RunProgram(args, true);
    errors = NotStartedText(args[0], errno);
    if (notStarted) *notStarted = true;
    return -1;
  }
  unlink(name.c_str());  // nameless: nothing is left behind whatever happens
  int why = 0;
  const pid_t pid = SpawnOnto(args, stream, fd, maxFileBytes, why);
  const bool started = pid > 0;
  if (!started) {
    errors = NotStartedText(args[0], why);
    if (notStarted) *notStarted = true;
  }
  const int rc = started ? WaitFor(pid) : -1;
  if (started && lseek(fd, 0, SEEK_SET) == 0) {
    char buffer[4096];
    ssize_t n;
    while (errors.size() < limit && (n = read(fd, buffer, sizeof buffer)) > 0)
      errors.append(buffer, static_cast<size_t>(n));
    if (errors.size() > limit) errors.resize(limit);
  }
  close(fd);
  return rc;
}

}  // namespace

int RunProgramCapturingErrors(const std::vector<std::string>& args, std::string& errors) {
  return RunCapturing(args, STDERR_FILENO, 65536, errors);
}

int RunProgramCapturingErrors(const std::vector<std::string>& args, std::string& errors, uint64_t maxFileBytes) {
  bool notStarted = false;
  const int rc = RunCapturing(args, STDERR_FILENO, 65536, errors, maxFileBytes, &notStarted);
  return notStarted ? kProgramNotStarted : rc;
}

int RunProgramCapturingOutput(const std::vector<std::string>& args, std::string& output) {
  return RunCapturing(args, STDOUT_FILENO, kMaxCapturedOutput, output);
}

bool StartDetached(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return false;
  if (args[0].find('/') == std::string::npos && FindOnPath(args[0]).empty()) return false;
  if (args[0].find('/') != std::string::npos && access(args[0].c_str(), X_OK) != 0) return false;
  // A middle child starts the program and ends at once, so the program is
  // adopted by init and never waits as a zombie of ours.
  auto argv = Argv(args);
  pid_t middle = fork();
  if (middle < 0) return false;
  if (middle == 0) {
    setsid();
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    _exit(rc == 0 ? 0 : 127);
  }
  return WaitFor(middle) == 0;
}

std::string FindOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos)
    return access(program.c_str(), X_OK) == 0 ? program : std::string();
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string dir;
  while (std::getline(ss, dir, ':')) {
    std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
    if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
      return candidate.string();
  }
  return {};
}

}  // namespace tarn
