/*
 * Hands the shared code-help dialog the names lib_SAC, SACCode and ServiceName.
 */
#include "masters/SACHelpForm.h"

namespace tarn {

TFormSACHelp::TFormSACHelp(QWidget* owner) : TCodeHelpDialog(owner, "SAC Help", "lib_SAC", "SACCode", "ServiceName") {
  setObjectName("FormSACHelp");
}

}  // namespace tarn
