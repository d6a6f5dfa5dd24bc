#pragma once
// Counts the wait windows shown while it lives, and tells how many are on the
// screen at a moment (none may stay once the work is done).
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "framework/WaitMessageForm.h"

namespace tarn::test {

class TWaitWindows : public QObject {
 public:
  TWaitWindows() { qApp->installEventFilter(this); }
  ~TWaitWindows() override { qApp->removeEventFilter(this); }
  TWaitWindows(const TWaitWindows&) = delete;
  TWaitWindows& operator=(const TWaitWindows&) = delete;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<TFormWaitMessage*>(watched)) ++shown;
    return false;
  }
  static int Showing() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TFormWaitMessage*>(w) && w->isVisible()) ++n;
    return n;
  }
  int shown = 0;
};

}  // namespace tarn::test
