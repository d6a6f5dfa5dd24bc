#pragma once
// The end-of-program request. A request takes effect when control returns to
// the message loop: code after it still runs, and every modal dialog opened
// afterwards closes at once as cancelled.
namespace tarn {

// The exit code of a program that ends because of an error it has shown.
constexpr int kExitAfterError = 1;

// exitCode: what the program ends with; of several requests the highest holds.
void RequestTerminate(int exitCode = 0);
bool TerminateRequested();
int TerminateExitCode();
// Only for a new run inside one process (tests).
void ResetTerminateRequest();
// A termination signal (SIGTERM) becomes an end-of-program request, taken in
// the running event loop, modal loops included. A signal that arrived before
// the call waits, when its sender blocked it, and is taken then.
void EndOnTerminationSignal();

}  // namespace tarn
