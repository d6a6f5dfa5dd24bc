/*
 * Runs a small dialog whose one action, Preview, produces a year's register chosen by the mode
 * string given at construction: "3B" builds a summary and hands it to the report printer,
 * "CHALLAN" fills a copy of a workbook template. With another mode Preview does nothing. The year
 * in the label is taken once, at construction, while the challan export reads the firm and year
 * again on each run.
 */
#include "gst/monthly/GSTSummaryRegisterForm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ReturnWorkbooks.h"
#include "gst/monthly/Gstr3bSummary.h"
#include "gst/monthly/UtilizationRules.h"
#include "gst/sales/ChallanSummary.h"
#include "gst/sales/Gstr1Spreadsheet.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "printing/ReportPrinterRun.h"

namespace tarn {

TFormGSTSummaryRegister::TFormGSTSummaryRegister(QWidget* owner, const std::string& mode)
    : T_FormCustomPlainDialogNew(owner), mode_(mode) {
  setObjectName("FormGSTSummaryRegister");
  if (mode == "3B") setWindowTitle("GST-3B Annual Summary Register");
  else if (mode == "CHALLAN") setWindowTitle("Challan Summary Register");
  else setWindowTitle("GST Summary Register");
  auto* layout = new QVBoxLayout(cxGroupBox1);
  auto* year = new QLabel(QString::fromStdString(CurrentFirmName + "   " +
                                                 ChallanYearText(CurrentFromYear, CurrentToYear)),
                          cxGroupBox1);
  year->setObjectName("_lblYear");
  layout->addWidget(year);
  cxProgressBar1 = new QProgressBar(cxGroupBox1);
  cxProgressBar1->setObjectName("cxProgressBar1");
  cxProgressBar1->setAccessibleName("Months computed");
  cxProgressBar1->hide();
  layout->addWidget(cxProgressBar1);
  layout->addStretch();
  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  resize(420, 160);
}

void TFormGSTSummaryRegister::ActPreviewExecute() {
  // Disabled while a register is made, so a second trigger during the run is ignored; a refused
  // month returns here too and gets the action back.
  ActPreview->setEnabled(false);
  if (mode_ == "3B") PrintGST3BSummary();
  else if (mode_ == "CHALLAN") ExportChallanSummary();
  ActPreview->setEnabled(true);
}

void TFormGSTSummaryRegister::PrintGST3BSummary() {
  // Cleared first, so a run that is refused or prints nothing leaves the path empty instead of
  // naming the previous printout.
  PrintedFile.clear();
  // The month count is known only once the build reports it; 0 to 1 shows an empty bar until then,
  // where 0 to 0 would be Qt's busy display. The build runs inside this call, so repaint() draws
  // at once without waiting for the event loop.
  cxProgressBar1->setRange(0, 1);
  cxProgressBar1->setValue(0);
  cxProgressBar1->show();
  cxProgressBar1->repaint();
  const TGstr3bSummary summary = BuildGstr3bSummary(MainConnections().Conn_Data, [this](int done, int count) {
    cxProgressBar1->setRange(0, count);
    cxProgressBar1->setValue(done);
    cxProgressBar1->repaint();
  });
  cxProgressBar1->hide();
  // A refused month stops the register: printed as zeros it would pass for a month without business.
  if (!summary.Built) {
    MessageDlg(MonthText(summary.RefusedMonth, CurrentFromYear) + ": " + summary.Refusal, TMsgDlgType::mtError, mbOK);
    return;
  }
  if (auto printed = RunReportPrinter(summary.Data, "SUM_3B", printdata::Summary3B)) PrintedFile = *printed;
}

void TFormGSTSummaryRegister::ExportChallanSummary() {
  // The workbook is written directly, not through a spreadsheet program: .xlsx is this system's .xls.
  ChallanFileName = std::filesystem::path(ReportFolder) / "GSTR3B_Challan_Summary.xlsx";
  const std::filesystem::path templ = ProgramPath(AppFolder, std::string("Template/") + kChallanTemplate);
  // A workbook that cannot be filled, its template missing too, is told and
  // the dialog closes.
  if (FillTemplateCopy(templ, ChallanFileName, [&] {
        // Writes to the copy at ChallanFileName, so the template stays as it was for the next run.
        FillChallanWorkbook(MainConnections().Conn_Data,
                            {CurrentFirmName, FirmGSTIN, CurrentFromYear, CurrentToYear}, ChallanFileName);
      }) != TTemplateCopyFill::Filled)
    reject();
}

void RegisterGstSummaryRegisterRunner() {
  RegisterFormRunner("TFormGSTSummaryRegister", [](QWidget* owner, const TLaunchArgs& args) {
    TFormGSTSummaryRegister form(owner, args.Mode);
    form.ShowModal();
  });
}

}  // namespace tarn
