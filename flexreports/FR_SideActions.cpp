/*
 * Builds a window's column of action buttons. NewSidePanel comes first, because AddSideAction
 * appends to the layout it gives the panel; the buttons therefore stand in the order of the calls.
 */
#include "flexreports/FR_SideActions.h"

#include <QVBoxLayout>

namespace tarn {

QWidget* TFormFR_SideActions::NewSidePanel(QWidget* parent) {
  auto* side = new QWidget(parent);
  side->setObjectName("pnlActions");
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(0, 0, 0, 0);
  return side;
}

QAction* TFormFR_SideActions::AddSideAction(QWidget* panel, const QString& text, const char* name) {
  QPushButton* button = nullptr;
  QAction* action = AddPanelAction(panel, text, QString(name).replace("Act", "btn").toUtf8().constData(), button);
  action->setObjectName(name);
  panel->layout()->addWidget(button);
  return action;
}

}  // namespace tarn
