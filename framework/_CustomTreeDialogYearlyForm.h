#pragma once
// The return screen of the whole financial year (GSTR-9, GSTR-9A), with the
// firm's details above the year. Once Go shows the tree, the screen stays so
// until it is closed.
#include "framework/_CustomTreeDialogForm.h"

namespace tarn {

class T_FormCustomTreeDialogYearly : public T_FormCustomTreeDialog {
  Q_OBJECT
 public:
  explicit T_FormCustomTreeDialogYearly(QWidget* owner);

 protected:
  QWidget* PeriodPicker() const override { return _EditYear; }
};

}  // namespace tarn
