#include "gst/monthly/MonthlyBoxTable.h"

#include "framework/ScreenLayout.h"

namespace tarn {

QLabel* AddColumnHead(QGridLayout* grid, int row, int first, const QString& text, int span, int rowSpan) {
  auto* head = new QLabel(text, grid->parentWidget());
  head->setWordWrap(span == 1);
  grid->addWidget(head, row, first, rowSpan, span, Qt::AlignCenter);
  return head;
}

QLabel* AddGroupHeading(QGridLayout* grid, int row, const QString& text) {
  auto* label = new QLabel(text, grid->parentWidget());
  label->setStyleSheet("font-weight: bold;");
  grid->addWidget(label, row, 0);
  return label;
}

void MakeFigureBox(QLineEdit* box, const QString& accessibleName) {
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignRight);
  box->setStyleSheet("background: palette(window);");
  SetBoxChars(box, TBoxChars::Amount);
  box->setAccessibleName(accessibleName);
}

QLineEdit* NewFigureBox(QWidget* parent, const QString& objectName, const QString& accessibleName) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(objectName);
  MakeFigureBox(box, accessibleName);
  return box;
}

}  // namespace tarn
