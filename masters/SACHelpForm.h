#pragma once
// The pick list of SAC codes with their GST rates, from the reference file.
#include "masters/CodeHelpDialog.h"

namespace tarn {

class TFormSACHelp : public TCodeHelpDialog {
  Q_OBJECT
 public:
  explicit TFormSACHelp(QWidget* owner = nullptr);
};

}  // namespace tarn
