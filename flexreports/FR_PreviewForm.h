#pragma once
// "Report View": the laid-out flexible report, shown beside its filters form
// (the only window of the program that is not modal). The shown copy takes
// the font chosen in the top bar; the printed and exported copies keep the
// lines and the print size the report's width chose. From here the report is
// exported as text or rich text into the report folder and opened, run again,
// and its three set-up dialogs open.
#include <QComboBox>
#include <QSpinBox>
#include <QTextEdit>

#include <filesystem>

#include "flexreports/ReportLayout.h"
#include "flexreports/FR_SideActions.h"

namespace tarn {

class TFormFR_Prepare;

class TFormFR_Preview : public TFormFR_SideActions {
  Q_OBJECT
 public:
  explicit TFormFR_Preview(TFormFR_Prepare& prepare);

  QTextEdit* RichEditReport = nullptr;  // the shown copy
  QComboBox* CmbFontName = nullptr;
  QSpinBox* SpinEditFontSize = nullptr;
  QAction *ActSetup_Gen = nullptr, *ActSetup_Report = nullptr, *ActSetup_Design = nullptr, *ActRefresh = nullptr,
          *ActPrint = nullptr, *ActExport_Txt = nullptr, *ActExport_rtf = nullptr;

  // The print and export copy: the lines and the paper and print size.
  std::vector<TReportLine> OutputLines;
  TPageSetup OutputPage;
  // The file the last export wrote, and the one the last print did.
  std::filesystem::path ExportedFile, PrintedFile;

  // Takes the run's lines into both copies.
  void Fill(std::vector<TReportLine> lines, const TPageSetup& page);
  // Asks, then prints the pages through the report printer.
  void ActPrintExecute();
  // "TXT" or "RTF".
  void ExportReport(const std::string& kind);

 protected:
  void ActCloseExecute() override;

 private:
  void ApplyFont();
  TFormFR_Prepare& prepare_;
};

}  // namespace tarn
