#pragma once
// The controls every bill printing dialog shows, made alike: the layout list,
// the output, the copies, a No/Yes choice and the Process action with its
// button.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

#include <exception>
#include <optional>
#include <utility>

#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

QComboBox* NewFormatCombo(QWidget* parent);                 // "CmbFormat", a lookup that drops down on entering
QComboBox* NewOutputCombo(QWidget* parent, bool withEmail);  // "CmbOutput": Screen, PDF, Word, Excel (, Email)
QSpinBox* NewCopySpin(QWidget* parent);                     // "EditCopy", 1 to 4
QComboBox* NewNoYesCombo(QWidget* parent, const char* name);
// "Format", "Output" (without e-mail) and "No of Copy(s)" made in the box's
// new form layout, for further rows.
QFormLayout* AddFormatOutputCopies(QWidget* box, QComboBox** format, QComboBox** output, QSpinBox** copies);
// The "&Process" action on Alt+P and its button "cxButton1" on the bar before close.
QAction* AddProcessAction(QDialog* dialog, QHBoxLayout* bar, QPushButton* close, QPushButton** button);
// The list's rows into the combo with its current row, without the combo's signals.
void ShowFormatRows(QComboBox* combo, const TSaleFormatList& list);

// The remembered layout (made current when still listed; true then), output and copies of a section.
bool RestorePrintChoices(const TIniFile& last, const char* section, TSaleFormatList& list, QComboBox* output,
                         QSpinBox* copies);
void WritePrintChoices(TIniFile& last, const char* section, const TSaleFormatList& list, const QComboBox* output,
                       const QSpinBox* copies);
// The same, kept in this computer's last-selection file in one write (nothing without one).
void KeepPrintChoices(const char* section, const TSaleFormatList& list, const QComboBox* output,
                      const QSpinBox* copies);

// A print-data writer run on the open firm's connections, write(system,
// data); a table that cannot be read is told to the user and nothing comes back.
template <class TWrite>
auto WriteOrTell(TWrite write) -> std::optional<decltype(write(MainConnections().Conn, MainConnections().Conn_Data))> {
  try {
    auto& c = MainConnections();
    return write(c.Conn, c.Conn_Data);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return std::nullopt;
  }
}

}  // namespace tarn
