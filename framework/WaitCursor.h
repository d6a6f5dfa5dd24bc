#pragma once
// The hourglass while something takes a moment: shown as the guard is made,
// the cursor before it back as the guard goes. Guards nest.
#include <QApplication>

namespace tarn {

struct TWaitCursor {
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace tarn
