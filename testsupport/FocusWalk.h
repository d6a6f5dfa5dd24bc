#pragma once
// The order in which Enter takes the keyboard through a form's controls, as
// the user meets them: each control by its object name (a box's inner line
// edit by its box), a list that dropped on entry closed first by Enter on the
// entry it shows.
#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "testsupport/UserDriver.h"

namespace tarn::test {

// The named control that has the keyboard: the focused widget or the nearest
// of its parents that has a name.
inline std::string FocusedName() {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) return w->objectName().toStdString();
  return "";
}

// From the control that has the keyboard, Enter after Enter until one of the
// controls named in stops is reached (or at most limit steps, or the chain
// comes round to a control met before): the names met, the stop included.
inline std::vector<std::string> EnterChain(TUserDriver& user, const std::vector<std::string>& stops, int limit = 60) {
  std::vector<std::string> met{FocusedName()};
  auto stopped = [&] {
    for (const std::string& s : stops)
      if (met.back() == s) return true;
    return false;
  };
  for (int i = 0; i < limit && !stopped(); ++i) {
    if (TUserDriver::List()) user.Enter();  // the list dropped on entry takes the entry it shows
    user.Enter();
    const std::string now = FocusedName();
    if (now == met.back()) continue;
    for (const std::string& seen : met)
      if (seen == now) {
        met.push_back(now + " (again)");
        return met;
      }
    met.push_back(now);
  }
  return met;
}

}  // namespace tarn::test
