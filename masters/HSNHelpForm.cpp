/*
 * Sets up the shared code-help dialog to pick an HSN code.
 */
#include "masters/HSNHelpForm.h"

namespace tarn {

TFormHSNHelp::TFormHSNHelp(QWidget* owner) : TCodeHelpDialog(owner, "HSN Help", "lib_HSN", "HSNCode", "CommodityName") {
  setObjectName("FormHSNHelp");
}

}  // namespace tarn
