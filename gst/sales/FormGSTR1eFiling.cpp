#include "gst/sales/FormGSTR1eFiling.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <filesystem>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "gst/sales/Gstr1Csv.h"
#include "gst/sales/Gstr1Spreadsheet.h"
#include "platform/Paths.h"
#include "platform/Messages.h"
#include "platform/Shell.h"

namespace tarn {

namespace {
QStandardItem* Figure(double v, bool total) {
  auto* item = new QStandardItem(QString::fromStdString(FormatFloat("0.00", v)));
  item->setData(v, Qt::UserRole);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setEditable(false);
  if (total) {
    item->setBackground(QColor(255, 255, 128));
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
  }
  return item;
}
}  // namespace

void FillSummaryModel(QStandardItemModel& model, const std::vector<TGstr1SummaryRow>& summary) {
  model.clear();
  model.setHorizontalHeaderLabels({"GroupName", "Rate", "Taxable Value", "CGST", "SGST", "IGST", "Cess"});
  for (size_t i = 0; i < summary.size();) {
    const std::string group = summary[i].GroupName;
    auto* heading = new QStandardItem(QString::fromStdString(group));
    heading->setEditable(false);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    model.appendRow(heading);
    TGstr1SummaryRow total;
    for (; i < summary.size() && summary[i].GroupName == group; ++i) {
      const TGstr1SummaryRow& r = summary[i];
      auto* rate = Figure(r.Rate, false);
      model.appendRow({new QStandardItem(), rate, Figure(r.TValue, false), Figure(r.CGST, false),
                       Figure(r.SGST, false), Figure(r.IGST, false), Figure(r.Cess, false)});
      total.TValue += r.TValue;
      total.CGST += r.CGST;
      total.SGST += r.SGST;
      total.IGST += r.IGST;
      total.Cess += r.Cess;
    }
    auto* blank = new QStandardItem();
    blank->setBackground(QColor(255, 255, 128));
    auto* rateBlank = new QStandardItem();
    rateBlank->setBackground(QColor(255, 255, 128));
    model.appendRow({blank, rateBlank, Figure(total.TValue, true), Figure(total.CGST, true), Figure(total.SGST, true),
                     Figure(total.IGST, true), Figure(total.Cess, true)});
  }
}

TFormGSTR1eFiling::TFormGSTR1eFiling(QWidget* owner, const TGstr1Period& period,
                                     const std::vector<TGstr1SummaryRow>& summary, std::function<void()> saveJSON)
    : T_FormCustomPlainDialogNew(owner), period_(period), saveJSON_(std::move(saveJSON)) {
  setObjectName("FormGSTR1eFiling");
  setWindowTitle("GSTR1-eFiling");
  FillSummaryModel(model_, summary);
  cxGridList = new QTableView(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  cxGridList->setModel(&model_);
  cxGridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGridList->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGridList->setColumnWidth(0, 240);
  for (int c = 1; c < model_.columnCount(); ++c) cxGridList->setColumnWidth(c, 100);
  cxGridList->verticalHeader()->setDefaultSectionSize(22);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(cxGridList);
  auto guarded = [this](auto work) {
    return [this, work] {
      try {
        (this->*work)();
      } catch (const std::exception& e) {
        MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
      }
    };
  };
  ActExport_JSON = AddBarAction("eFiling &JSON", "btnJSON", btnJSON);
  connect(ActExport_JSON, &QAction::triggered, this, [this] {
    try {
      if (saveJSON_) saveJSON_();
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  });
  ActExport_CSV = AddBarAction("Export CS&V", "btnCSV", btnCSV);
  connect(ActExport_CSV, &QAction::triggered, this, guarded(&TFormGSTR1eFiling::ActExport_CSVExecute));
  ActExport_Excel = AddBarAction("Export &Excel", "btnExcel", btnExcel);
  connect(ActExport_Excel, &QAction::triggered, this, guarded(&TFormGSTR1eFiling::ActExport_ExcelExecute));
  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, guarded(&TFormGSTR1eFiling::ActPreviewExecute));
  resize(940, 560);
}

void TFormGSTR1eFiling::ActExport_CSVExecute() {
  const std::filesystem::path folder = std::filesystem::path(ReportFolder) / period_.PeriodText;
  WriteGstr1Csv(FillExportTables(MainConnections().Conn_Data, period_), folder);
  ShowMessage("Successfully eFiling CSV file created on " + folder.string());
  ShellOpen(folder);
}

void TFormGSTR1eFiling::ActExport_ExcelExecute() {
  const std::filesystem::path templ = ProgramPath(AppFolder, std::string("Template/") + kGstr1MonthTemplate);
  const std::filesystem::path target = std::filesystem::path(ReportFolder) / period_.PeriodText / "GSTR1_eFiling.xlsx";
  if (!CopySpreadsheetTemplate(templ, target)) return;
  try {
    FillGstr1Workbook(FillExportTables(MainConnections().Conn_Data, period_), target);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    reject();
  }
  ShellOpen(target);
}

void TFormGSTR1eFiling::ActPreviewExecute() { ExportGridToExcel("GSTR1_Summary", *cxGridList); }

}  // namespace tarn
