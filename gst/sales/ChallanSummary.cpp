#include "gst/sales/ChallanSummary.h"

#include <QLabel>
#include <QVBoxLayout>

#include "framework/DisplayFormat.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "gst/sales/Gstr1Sections.h"
#include "gst/sales/Gstr1Spreadsheet.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/WorkbookEditor.h"

namespace tarn {

std::string ChallanYearText(int fromYear, int toYear) {
  return std::to_string(fromYear) + "-" + std::to_string(toYear - 2000);
}

void FillChallanWorkbook(TConnection& data, const TChallanHeader& header, const std::filesystem::path& file) {
  TWorkbookEditor book(file);
  book.SetText(1, 2, 2, header.FirmName);
  book.SetText(1, 3, 2, header.GSTIN);
  book.SetText(1, 4, 2, ChallanYearText(header.FromYear, header.ToYear));
  // The open data file holds one firm and one year: every tax-payment challan of it.
  const std::vector<TGstr1Row> challans =
      Gstr1Rows(data,
                "SELECT * FROM trn_PayRec WHERE Tag = 'P' AND TaxType = 'Tax' AND Category = 'GST'"
                " ORDER BY DateKey(PayDate), mainID",
                {});
  int row = 8;
  for (const TGstr1Row& c : challans) {
    const std::string date = c.S("PayDate");
    book.SetText(1, row, 1,
                 date.size() >= 10 ? date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4) : date);
    book.SetText(1, row, 2, DisplayFigure(c.N("Net"), kMoney, TShownIn::Export));
    int column = 3;
    for (const char* prefix : {"T_", "I_", "P_", "F_", "O_"})
      for (const char* head : {"IGST", "CGST", "SGST", "Cess"})
        book.SetText(1, row, column++, DisplayFigure(c.N(std::string(prefix) + head), kMoney, TShownIn::Export));
    ++row;
  }
  book.Save();
}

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
  layout->addStretch();
  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  resize(420, 160);
}

void TFormGSTSummaryRegister::ActPreviewExecute() {
  if (mode_ != "CHALLAN") {
    ShowMessage("Coming Soon");
    return;
  }
  ActPreview->setEnabled(false);
  ExportChallanSummary();
  ActPreview->setEnabled(true);
}

void TFormGSTSummaryRegister::ExportChallanSummary() {
  ChallanFileName = std::filesystem::path(ReportFolder) / "GSTR3B_Challan_Summary.xlsx";
  const std::filesystem::path templ = ProgramPath(AppFolder, std::string("Template/") + kChallanTemplate);
  if (!CopySpreadsheetTemplate(templ, ChallanFileName)) return;
  bool failed = false;
  try {
    FillChallanWorkbook(MainConnections().Conn_Data, {CurrentFirmName, FirmGSTIN, CurrentFromYear, CurrentToYear},
                        ChallanFileName);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    failed = true;
  }
  ShellOpen(ChallanFileName);
  if (failed) reject();
}

void RegisterGstSummaryRegisterRunner() {
  RegisterFormRunner("TFormGSTSummaryRegister", [](QWidget* owner, const TLaunchArgs& args) {
    // The annual GSTR-3B summary is not here yet.
    if (args.Mode != "CHALLAN") {
      ShowMessage("Coming Soon");
      return;
    }
    TFormGSTSummaryRegister form(owner, args.Mode);
    form.ShowModal();
  });
}

}  // namespace tarn
