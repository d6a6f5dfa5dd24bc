#pragma once
// What the main window redraws when a form changes the open firm's row: the
// menus the firm gets (a changed composition mark changes them) and the two
// status bars. The shell installs both when it starts; until then a form's
// change redraws nothing.
#include <functional>

namespace tarn {

void SetMainWindowRedraws(std::function<void()> firmMenus, std::function<void()> statusBars);
void RedrawFirmMenus();
void RedrawStatusBars();

}  // namespace tarn
