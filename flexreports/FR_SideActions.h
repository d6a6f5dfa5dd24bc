#pragma once
// The flexible reports' windows that show their actions as a column of
// buttons at the right: the report list and the report view.
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormFR_SideActions : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  using T_FormCustomPlainDialogNew::T_FormCustomPlainDialogNew;

 protected:
  // The column ("pnlActions") made in parent; its buttons stand from the top.
  QWidget* NewSidePanel(QWidget* parent);
  // An action with its button at the foot of the column ("ActAdd" has "btnAdd").
  QAction* AddSideAction(QWidget* panel, const QString& text, const char* name);
};

}  // namespace tarn
