// Kept apart from the launchers: it needs the main window's action list.
#include "shell/ExecuteUnit.h"
#include "shell/MainActions.h"
#include "shell/NewTransaction.h"

namespace tarn {

void RegisterMainActionLaunchers() {
  for (const TActionLauncher& entry : MainActionLaunchers())
    SetActionHandler(entry.action, entry.launch, entry.reopenMenus);
  // "New Transaction (Ins)": the hot menu, then the chosen voucher on a new document.
  SetActionHandler("Action1", [] { NewTransaction(FormMainWidget()); }, false);
}

}  // namespace tarn
