#pragma once
// The tables of boxes of the monthly GST screens (the utilization row, the
// GSTR-3B payment table): column heads over a grid, lines of a label and its
// boxes, group headings, and the figures the screen shows and no one types.
#include <QGridLayout>
#include <QLabel>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace tarn {

// A head over columns first..first+span-1 of row; the heads of one column
// wrap, a head over several does not.
QLabel* AddColumnHead(QGridLayout* grid, int row, int first, const QString& text, int span = 1, int rowSpan = 1);
// A bold heading of a group of lines.
QLabel* AddGroupHeading(QGridLayout* grid, int row, const QString& text);
// A box the screen fills and no one types in: right-aligned, an amount wide,
// set apart from the typed boxes, named for the screen checks by its line and column.
void MakeFigureBox(QLineEdit* box, const QString& accessibleName);
QLineEdit* NewFigureBox(QWidget* parent, const QString& objectName, const QString& accessibleName);

// The twelve months of mst_Month in a lookup box (the month id its data), on
// the month before today's.
void FillMonthBox(QComboBox* box, const QDate& today);
// A button of the form's own that runs action; Enter does not press it.
QPushButton* NewActionButton(QAction* action, QWidget* parent, const char* objectName);

}  // namespace tarn
