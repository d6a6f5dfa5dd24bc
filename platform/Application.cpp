#include "platform/Application.h"

#include <QCoreApplication>

namespace tarn {
namespace {
bool terminateRequested = false;
}

void RequestTerminate() {
  terminateRequested = true;
  if (QCoreApplication::instance()) QCoreApplication::instance()->exit(0);
}

bool TerminateRequested() { return terminateRequested; }

void ResetTerminateRequest() { terminateRequested = false; }

}  // namespace tarn
