#pragma once
// The summary-register dialog: in mode "3B" the GST-3B annual summary
// register (the year's GSTR-3B month by month, printed through the report
// printer), in mode "CHALLAN" the challan summary register's workbook.
#include <QProgressBar>

#include <filesystem>
#include <string>

#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormGSTSummaryRegister : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormGSTSummaryRegister(QWidget* owner, const std::string& mode);

  QAction* ActPreview = nullptr;
  QPushButton* btnPreview = nullptr;
  QProgressBar* cxProgressBar1 = nullptr;  // shown while the register is built
  std::filesystem::path ChallanFileName;
  // The last printout of the 3B register; empty when none was made.
  std::filesystem::path PrintedFile;

  void ActPreviewExecute();
  void ExportChallanSummary();
  void PrintGST3BSummary();

 private:
  std::string mode_;
};

void RegisterGstSummaryRegisterRunner();

}  // namespace tarn
