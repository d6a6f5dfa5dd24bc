#pragma once
// The end-of-program request. A request takes effect when control returns to
// the message loop: code after it still runs, and every modal dialog opened
// afterwards closes at once as cancelled.
namespace tarn {

void RequestTerminate();
bool TerminateRequested();
// Only for a new run inside one process (tests).
void ResetTerminateRequest();
// A termination signal (SIGTERM) becomes an end-of-program request, taken in
// the running event loop, modal loops included. A signal that arrived before
// the call waits, when its sender blocked it, and is taken then.
void EndOnTerminationSignal();

}  // namespace tarn
