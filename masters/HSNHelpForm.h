#pragma once
// The pick list of HSN codes with their GST rates, from the reference file.
#include "masters/CodeHelpDialog.h"

namespace tarn {

class TFormHSNHelp : public TCodeHelpDialog {
  Q_OBJECT
 public:
  explicit TFormHSNHelp(QWidget* owner = nullptr);
};

}  // namespace tarn
