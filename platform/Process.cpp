#include "platform/Process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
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

int RunProgram(const std::vector<std::string>& args, bool wait) {
  if (wait) {
    pid_t pid = Spawn(args);
    return pid < 0 ? -1 : WaitFor(pid);
  }
  StartDetached(args);
  return -1;
}

namespace {

// Starts the program with its stream on fd, its files held to maxFileBytes
// (0: no limit); the child's id, -1 when it could not start.
pid_t SpawnOnto(const std::vector<std::string>& args, int stream, int fd, uint64_t maxFileBytes) {
  auto argv = Argv(args);
  pid_t pid = -1;
  if (maxFileBytes == 0) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, stream);
    posix_spawn_file_actions_addclose(&actions, fd);
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? pid : -1;
  }
  // A limit of the child's own needs a fork: between it and the exec only
  // calls that are safe in a copy of a process with threads.
  const std::string program = FindOnPath(args[0]);
  if (program.empty()) return -1;
  pid = fork();
  if (pid != 0) return pid;
  if (dup2(fd, stream) < 0) _exit(127);
  close(fd);
  const rlimit limit{maxFileBytes, maxFileBytes};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
  signal(SIGXFSZ, SIG_DFL);  // a write past the limit ends the program, whatever this one does with the signal
  execve(program.c_str(), argv.data(), environ);
  _exit(127);
}

int RunCapturing(const std::vector<std::string>& args, int stream, size_t limit, std::string& errors,
                 uint64_t maxFileBytes = 0) {
  errors.clear();
  if (args.empty() || args[0].empty()) return -1;
  std::string name = (std::filesystem::temp_directory_path() / "tarn-errors-XXXXXX").string();
  const int fd = mkstemp(name.data());
  if (fd < 0) return maxFileBytes == 0 ? RunProgram(args, true) : -1;
  unlink(name.c_str());  // nameless: nothing is left behind whatever happens
  const pid_t pid = SpawnOnto(args, stream, fd, maxFileBytes);
  const bool started = pid > 0;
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
  return RunCapturing(args, STDERR_FILENO, 65536, errors, maxFileBytes);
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
