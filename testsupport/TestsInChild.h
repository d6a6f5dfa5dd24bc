#pragma once
// This test program started again in a child process of its own, with only
// the chosen tests and variables of its own added to the environment: for a
// test that needs another process (a second computer writing at once) or
// limits this one must not take on. Header only.
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace tarn::test {

// Starts the child with the gtest filter and the variables ("NAME=value");
// beforeExec runs in the child first, system calls only, and may end it with
// its own exit code. The child's pid, or -1.
inline pid_t StartTestsInChild(const std::string& filter, std::vector<std::string> variables,
                               void (*beforeExec)() = nullptr) {
  std::vector<char*> environment;
  for (char** e = environ; *e; ++e) environment.push_back(*e);
  for (std::string& v : variables) environment.push_back(v.data());
  environment.push_back(nullptr);
  std::string self = "/proc/self/exe", filterArgument = "--gtest_filter=" + filter;
  char* argv[] = {self.data(), filterArgument.data(), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    if (beforeExec) beforeExec();
    execve(argv[0], argv, environment.data());
    _exit(92);
  }
  return child;
}

}  // namespace tarn::test
