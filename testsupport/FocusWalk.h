#pragma once
// The order in which Enter takes the keyboard through a form's controls, as
// the user meets them: each control by its object name (a box's inner line
// edit by its box), a list that dropped on entry closed first by Enter on the
// entry it shows.
#include <QApplication>
#include <QComboBox>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "testsupport/UserDriver.h"

namespace tarn::test {

// The named control that has the keyboard: the focused widget or the nearest
// of its parents that has a name.
inline std::string FocusedName() {
  // A combo's dropped list has the keyboard for its box: the box is named.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->objectName().isEmpty())
      return combo->objectName().toStdString();
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) return w->objectName().toStdString();
  return "";
}

// From the control that has the keyboard, Enter after Enter until one of the
// controls named in stops is reached (or at most limit steps, or the chain
// comes round to a control met before): the names met, the stop included. A
// list named in choices is given its entry there by Up or Down and Enter (its
// list dropped by F4 when it does not drop on entry) before the walk goes on.
inline std::vector<std::string> EnterChain(TUserDriver& user, const std::vector<std::string>& stops, int limit = 60,
                                           const std::map<std::string, QString>& choices = {}) {
  std::vector<std::string> met{FocusedName()};
  auto stopped = [&] {
    for (const std::string& s : stops)
      if (met.back() == s) return true;
    return false;
  };
  for (int i = 0; i < limit && !stopped(); ++i) {
    if (const auto choice = choices.find(met.back()); choice != choices.end()) {
      if (!TUserDriver::List()) user.OpenList();
      if (TUserDriver::WaitForList()) user.ChooseByKeys(choice->second);
    }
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

// Enter after Enter, a list dropped on the way taking the entry it shows,
// until the control named has the keyboard; false when it never does.
inline bool EnterTo(TUserDriver& user, const std::string& name, int limit = 30) {
  for (int i = 0; i < limit && FocusedName() != name; ++i) {
    if (TUserDriver::List()) user.Enter();
    user.Enter();
  }
  return FocusedName() == name;
}

// Enter on to the combo box named, its list dropped (by F4 when it does not
// drop on entry), and the entry chosen by Up and Down and Enter.
inline bool ChooseIn(TUserDriver& user, const std::string& name, const QString& entry) {
  if (!EnterTo(user, name)) return false;
  if (!TUserDriver::List()) user.OpenList();
  if (!TUserDriver::WaitForList()) return false;
  user.ChooseByKeys(entry);
  return true;
}

}  // namespace tarn::test
