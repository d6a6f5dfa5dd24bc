#pragma once
// The controls every bill printing dialog shows, made alike: the layout list,
// the output, the copies, a No/Yes choice and the Process action with its
// button.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

#include "platform/IniFile.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

QComboBox* NewFormatCombo(QWidget* parent);                 // "CmbFormat", a lookup that drops down on entering
QComboBox* NewOutputCombo(QWidget* parent, bool withEmail);  // "CmbOutput": Screen, PDF, Word, Excel (, Email)
QSpinBox* NewCopySpin(QWidget* parent);                     // "EditCopy", 1 to 4
QComboBox* NewNoYesCombo(QWidget* parent, const char* name);
// The "&Process" action on Alt+P and its button "cxButton1" on the bar before close.
QAction* AddProcessAction(QDialog* dialog, QHBoxLayout* bar, QPushButton* close, QPushButton** button);
// The list's rows into the combo with its current row, without the combo's signals.
void ShowFormatRows(QComboBox* combo, const TSaleFormatList& list);

// The remembered layout (made current when still listed; true then), output and copies of a section.
bool RestorePrintChoices(const TIniFile& last, const char* section, TSaleFormatList& list, QComboBox* output,
                         QSpinBox* copies);
void WritePrintChoices(TIniFile& last, const char* section, const TSaleFormatList& list, const QComboBox* output,
                       const QSpinBox* copies);

}  // namespace tarn
