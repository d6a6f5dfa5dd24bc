#pragma once
// Outside programs, started with an argument vector (never through a shell).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarn {

// Starts args[0] (looked up on PATH when it holds no separator) with args[1..].
// wait: blocks until it ends and returns its exit code; -1 when it could not be
// started or did not end normally. Not waiting: returns -1 at once and the
// program runs on by itself (it is never left as a zombie).
int RunProgram(const std::vector<std::string>& args, bool wait);

// Starts args[0] and waits for it, as RunProgram does, keeping what it writes
// to its standard error in errors (at most 64 KiB). The error output goes to
// a file, not a pipe: a program it starts in turn (a viewer) may hold the
// stream open long after it has ended.
int RunProgramCapturingErrors(const std::vector<std::string>& args, std::string& errors);
// The same, no file the program writes growing past maxFileBytes (or past the
// hard limit this process runs under, when that is lower): a write past it
// fails and the program ends, the file cut at that size. For a program that
// unpacks what it is given from outside. kProgramNotStarted when the program
// could not be started, errors then saying why.
inline constexpr int kProgramNotStarted = -2;
int RunProgramCapturingErrors(const std::vector<std::string>& args, std::string& errors, uint64_t maxFileBytes);
// The hard limit of a file's size this process runs under and cannot raise
// (an ordinary user's, set by the system); 0 when there is none.
uint64_t HardFileSizeLimit();
// The most of a program's standard output that is kept.
inline constexpr size_t kMaxCapturedOutput = size_t{64} << 20;
// The same for what it writes to its standard output (at most kMaxCapturedOutput).
int RunProgramCapturingOutput(const std::vector<std::string>& args, std::string& output);

// Starts a program that outlives this one; true when it was started.
bool StartDetached(const std::vector<std::string>& args);

// Finds a program on PATH; empty when there is none.
std::string FindOnPath(const std::string& program);

}  // namespace tarn
