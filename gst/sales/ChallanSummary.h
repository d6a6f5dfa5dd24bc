#pragma once
// The challan summary register: every GST tax-payment challan of the open
// data file, one spreadsheet row each in date order, written into a copy of
// the shipped template; and the summary-register dialog that runs it.
#include <filesystem>
#include <string>

#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/Connection.h"

namespace tarn {

struct TChallanHeader {
  std::string FirmName, GSTIN;
  int FromYear = 0, ToYear = 0;
};

// "2019-20" for the year 2019-2020.
std::string ChallanYearText(int fromYear, int toYear);

// Writes the header cells and the challans from row 8 into the first sheet of
// the workbook at file (a copy of the challan template) and saves it.
void FillChallanWorkbook(TConnection& data, const TChallanHeader& header, const std::filesystem::path& file);

class TFormGSTSummaryRegister : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // mode "CHALLAN" the challan summary register, "3B" the annual GSTR-3B summary.
  TFormGSTSummaryRegister(QWidget* owner, const std::string& mode);

  QAction* ActPreview = nullptr;
  QPushButton* btnPreview = nullptr;
  std::filesystem::path ChallanFileName;

  void ActPreviewExecute();
  void ExportChallanSummary();

 private:
  std::string mode_;
};

void RegisterGstSummaryRegisterRunner();

}  // namespace tarn
