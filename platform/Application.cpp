#include "platform/Application.h"

#include <QCoreApplication>
#include <QThread>

namespace tarn {
namespace {
bool terminateRequested = false;
}

void RequestTerminate() {
  terminateRequested = true;
  if (QCoreApplication::instance()) QCoreApplication::instance()->exit(0);
}

bool TerminateRequested() { return terminateRequested; }

void ResetTerminateRequest() {
  const bool wasRequested = terminateRequested;
  terminateRequested = false;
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

}  // namespace tarn
