/*
 * Hands every caller the same set of connections, constructed on first use.
 */
#include "framework/MainConnections.h"

namespace tarn {

TMainConnections& MainConnections() {
  static TMainConnections connections;
  return connections;
}

}  // namespace tarn
