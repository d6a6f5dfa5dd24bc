#pragma once
// The end-of-program request. A request takes effect when control returns to
// the message loop: code after it still runs, and every modal dialog opened
// afterwards closes at once as cancelled.
namespace tarn {

void RequestTerminate();
bool TerminateRequested();
// Only for a new run inside one process (tests).
void ResetTerminateRequest();

}  // namespace tarn
