#pragma once
// The controls every bill printing dialog shows, made alike: the layout list,
// the output, the copies, a No/Yes choice and the Process action with its
// button.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/MainConnections.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

QComboBox* NewFormatCombo(QWidget* parent);                 // "CmbFormat", a lookup that drops down on entering
QComboBox* NewOutputCombo(QWidget* parent, bool withEmail);  // "CmbOutput": Screen, PDF, Word, Excel (, Email)
QSpinBox* NewCopySpin(QWidget* parent);                     // "EditCopy", 1 to 4
QDoubleSpinBox* NewTopMarginSpin(QWidget* parent);          // "EditTopMargin", 0 to 50 mm, 13.23 at first
QComboBox* NewNoYesCombo(QWidget* parent, const char* name);
// The rows a bill printing dialog starts with, in their order: "Format",
// "Top Margin" (when the dialog has one), "Output" with e-mail, "No of
// Copy(s)" and "Digital Signature", which only shows the caller's choice;
// a signed PDF keeps the output it opens on. Without email the output offers
// no e-mail.
struct TPrintingRows {
  QComboBox* format = nullptr;
  QDoubleSpinBox* topMargin = nullptr;
  QComboBox* output = nullptr;
  QSpinBox* copies = nullptr;
  QComboBox* signature = nullptr;
};
TPrintingRows AddPrintingRows(QWidget* parent, QFormLayout* form, bool topMargin, bool digitalSign,
                              bool email = true);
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
// The remembered top margin of a section (13.23 when none); a margin of 13 is remembered as 13.23.
void RestoreTopMargin(const TIniFile& last, const char* section, QDoubleSpinBox* margin);
void WriteTopMargin(TIniFile& last, const char* section, const QDoubleSpinBox* margin);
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

struct TBillPrinting;

// The frame of a bill printing dialog: its first rows (as AddPrintingRows
// makes them), the layout list, the Process action, and the layout, output,
// copies and top margin remembered per computer in the dialog's section of
// the last-selection file. A dialog adds its own rows and choices and says
// what Process writes.
class TBillPrintingDialog : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  std::string BillIDs;
  std::string CustomFolder;
  TSaleFormatList qFormat;
  QComboBox* CmbFormat = nullptr;           // "Format"
  QDoubleSpinBox* EditTopMargin = nullptr;  // "Top Margin", on the dialogs that have one
  QComboBox* CmbOutput = nullptr;           // "Output": Screen, PDF, Word, Excel, Email
  QSpinBox* EditCopy = nullptr;             // "No of Copy(s)"
  QComboBox* CmbSignature = nullptr;        // "Digital Signature", only shown
  QPushButton* cxButton1 = nullptr;         // "&Process"
  QAction* ActPreview = nullptr;

  // The rows the top margin adds to or takes from a pre-printed layout.
  int TopMarginAllowance() const;
  // Process: the choices are remembered before the run, also when the run is then refused.
  void ActPreviewExecute();
  virtual void BuildPrintData() = 0;
  // Shown modally on the output the call asks for.
  void ShowFor(const TBillPrinting& args);

 protected:
  // billIDs: the bills' mainIDs, comma separated.
  TBillPrintingDialog(QWidget* owner, const char* section, const std::string& billIDs,
                      const std::filesystem::path& customFolder, TSaleFormatList formats);
  // The first rows in a new form of cxGroupBox1, for the dialog's own rows, and Process.
  QFormLayout* AddRows(bool topMargin, bool digitalSign, bool email = true);
  // The whole of a dialog that offers the program's own layouts, the output
  // (no e-mail) and the copies: its rows, its remembered choices, the focus
  // on the layout. Run from the derived constructor.
  void SetUpDocumentDialog(const char* objectName, const char* caption, bool digitalSign);
  // The layout's rows in the combo, then what the layout changes.
  void ShowFormats();
  virtual void CmbFormatPropertiesChange() {}
  // Format, the top margin, output and copies, the dialog's own controls, Process, Close.
  void ChainTabs(std::initializer_list<QWidget*> own = {});
  void RestoreChoices();
  void SaveChoices();
  virtual void ReadOwnChoices(const TIniFile&) {}
  virtual void WriteOwnChoices(TIniFile&) const {}
  // What every run takes from the rows.
  void FillChoices(TBillRunChoices& c) const;

 public:
  // The run's choices of a dialog without rows of its own.
  TBillRunChoices RunChoices() const {
    TBillRunChoices c;
    FillChoices(c);
    return c;
  }

 protected:

  std::vector<long long> billIDs_;

 private:
  const char* section_;
};

}  // namespace tarn
