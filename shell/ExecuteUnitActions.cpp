// Kept apart from the launchers: it needs the main window's action list.
#include "shell/ExecuteUnit.h"
#include "shell/MainActions.h"

namespace tarn {

void RegisterMainActionLaunchers() {
  for (const TActionLauncher& entry : MainActionLaunchers())
    SetActionHandler(entry.action, entry.launch, entry.reopenMenus);
}

}  // namespace tarn
