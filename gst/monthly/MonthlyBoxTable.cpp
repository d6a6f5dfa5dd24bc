/*
 * Builds the small widgets the monthly GST screens are put together from. Widgets get a parent
 * widget, which owns and deletes them, so callers keep the returned pointers without freeing them.
 * The month list comes from the firm's data file through the main connection, which has to be
 * usable before FillMonthBox is called.
 */
#include "gst/monthly/MonthlyBoxTable.h"

#include "framework/FormKeys.h"
#include "framework/MainConnections.h"
#include "framework/ReturnPeriods.h"
#include "framework/ScreenLayout.h"
#include "platform/Query.h"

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

void FillMonthBox(QComboBox* box, const QDate& today) {
  MarkLookupCombo(box);
  TQuery qMonth(&MainConnections().Conn_Data, "SELECT MainID, Name FROM mst_Month ORDER BY MainID");
  qMonth.Open();
  for (qMonth.First(); !qMonth.Eof(); qMonth.Next())
    box->addItem(QString::fromStdString(qMonth.FieldByName("Name").AsString()),
                 static_cast<int>(qMonth.FieldByName("MainID").AsInteger()));
  SetBoxChars(box, TBoxChars::Choice);
  // findData gives -1 when no item carries the default month's id; the maximum with 0 then picks
  // the first month. If mst_Month has no rows the box simply stays without a choice.
  box->setCurrentIndex(std::max(box->findData(DefaultReturnMonth(today)), 0));
}

QPushButton* NewActionButton(QAction* action, QWidget* parent, const char* objectName) {
  auto* button = new QPushButton(action->text(), parent);
  button->setObjectName(objectName);
  button->setAutoDefault(false);
  // The click goes through the action, and trigger does nothing while the action is disabled.
  QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
  return button;
}

}  // namespace tarn
