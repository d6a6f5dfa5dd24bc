#include "platform/Application.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tarn {
namespace {
bool terminateRequested = false;
int terminateExitCode = 0;
volatile std::sig_atomic_t terminationSignal = 0;
void OnTerminationSignal(int) { terminationSignal = 1; }
}  // namespace

void RequestTerminate(int exitCode) {
  terminateRequested = true;
  terminateExitCode = std::max(terminateExitCode, exitCode);
  if (QCoreApplication::instance()) QCoreApplication::instance()->exit(terminateExitCode);
}

bool TerminateRequested() { return terminateRequested; }
int TerminateExitCode() { return terminateExitCode; }

void ResetTerminateRequest() {
  const bool wasRequested = terminateRequested;
  terminateRequested = false;
  terminateExitCode = 0;
  // QCoreApplication::exit marks the thread as quitting when no main loop runs,
  // and every modal loop started afterwards ends at once. Only a main loop
  // clears that mark: run one that ends straight away.
  QCoreApplication* app = QCoreApplication::instance();
  if (wasRequested && app && QThread::currentThread() == app->thread() &&
      QThread::currentThread()->loopLevel() == 0) {
    QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QCoreApplication::exec();
  }
}

void EndOnTerminationSignal() {
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  // The signal handler may only set a flag; the request is made on the GUI thread.
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, [] {
    if (terminationSignal && !terminateRequested) RequestTerminate();
  });
  poll->start(100);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
}

void ReturnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
  // A fixed threshold also keeps the allocator from raising it to the
  // largest block freed so far, which is what would hold them again.
  constexpr int kLargeBlockBytes = 4 * 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace tarn
