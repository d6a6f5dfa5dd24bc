#pragma once
// Counts the wait windows shown while it lives.
#include <QApplication>
#include <QEvent>
#include <QObject>

#include "framework/WaitMessageForm.h"

namespace tarn::test {

struct TWaitWindowsShown : QObject {
  int shown = 0;
  TWaitWindowsShown() { qApp->installEventFilter(this); }
  ~TWaitWindowsShown() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && qobject_cast<TFormWaitMessage*>(o)) ++shown;
    return false;
  }
};

}  // namespace tarn::test
