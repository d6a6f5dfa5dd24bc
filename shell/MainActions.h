#pragma once
// The main window's action list as data: every action with its menu,
// sub-menu, caption and key, and the handler each one runs. The menus and the
// quick buttons are built from it; the handlers are given by the units that
// own what an action does (the launchers, the firm selection, the tax modes).
#include <functional>
#include <string>
#include <vector>

namespace tarn {

struct TMainActionDef {
  const char* menu;     // top-level menu caption, "&Master"
  const char* subMenu;  // "" for an entry of the top-level menu; "A > B" for a third level
  const char* caption;  // "&" before the access letter, "&&" for one "&"
  const char* name;     // "ActMas_Party"
  const char* key;      // "F3", "Alt+X", "Ctrl+G", "Ins"; "" for none
};

// Every action, menu by menu in menu order; an action that stands in two menus
// is listed at each place with the same name. Actions of the window's buttons
// and keys that no menu holds come last, with menu "".
const std::vector<TMainActionDef>& MainActionTable();

// Whether the action's handler is followed by the re-opening of the menus
// (the reopenMenus to give SetActionHandler). False for the actions that only
// open their form and for those that are no plain form launch.
bool ReopensMenus(const std::string& action);

using TActionHandler = std::function<void()>;
// Gives the action its handler (an empty one takes it away). reopenMenus: after the handler the menus the
// user came through are dropped down again.
void SetActionHandler(const std::string& action, TActionHandler handler, bool reopenMenus = true);
// Runs the action's handler (and the re-opening of menus when it asks for it).
// False for an action without handler.
bool RunMainAction(const std::string& action);
bool HasActionHandler(const std::string& action);
// Forgets every handler (a closing main window, tests).
void ClearActionHandlers();

// After a form closes: drops down again the last top-level menu, sub-menu and
// button the user clicked. The window installs how a menu is dropped down.
void ReopenActionMenus();
void SetMenuReopener(std::function<void()> reopen);

}  // namespace tarn
