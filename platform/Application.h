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
// The year's reports are read on several threads at once, each allocating
// from a pool of its own. Left to itself the allocator keeps a large block
// freed there for the next large request of that thread, and a read's column
// buffers, freed once the rows are joined, stay held: a year's register took
// twice its memory. Called at the start of a program: a block of some
// megabytes goes back to the system when it is freed.
void ReturnLargeBlocksToTheSystem();

}  // namespace tarn
