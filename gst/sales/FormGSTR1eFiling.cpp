/*
 * Shows a period's summary in a grid and starts the exports from it. FillSummaryModel turns the
 * flat summary rows into headed sections with totals, and the constructor then reads the finished
 * model to decide which cells to span. The grid's figures come from the summary passed in, whereas
 * the CSV and Excel exports read the period's tables again through FillExportTables. JSON is left
 * to the caller's callback, and Preview works from the grid. Errors thrown by an export end as a
 * message box.
 */
#include "gst/sales/FormGSTR1eFiling.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <filesystem>

#include "framework/DisplayFormat.h"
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

const QColor kTotalsBackground(255, 255, 128);
// Marks the caption of a section's total row.
constexpr int kTotalCaptionRole = Qt::UserRole + 1;

// Rates in the screen's shape of a GST rate, the amounts in two decimals.
QStandardItem* Figure(double v, const TFormat& format, bool total) {
  auto* item = new QStandardItem(QString::fromStdString(DisplayFigure(v, format)));
  // The unformatted number stays with the item, so the rounding in the text loses nothing. The
  // role differs from kTotalCaptionRole, which is one higher.
  item->setData(v, Qt::UserRole);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setEditable(false);
  if (total) {
    item->setBackground(kTotalsBackground);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
  }
  return item;
}

// Keeps a row's unused cells read-only, and coloured in a total row so that its band has no gaps.
QStandardItem* Blank(bool total) {
  auto* item = new QStandardItem();
  item->setEditable(false);
  if (total) item->setBackground(kTotalsBackground);
  return item;
}

}  // namespace

// Rows of one section must stand next to each other: a group name that returns later starts a
// second section with its own total. Section A with values 100 and 200 and section B with 50 give
// seven rows: heading, two rates, total 300, heading, one rate, total 50. An empty summary leaves
// the column headers alone.
void FillSummaryModel(QStandardItemModel& model, const std::vector<TGstr1SummaryRow>& summary) {
  // Clearing drops the header labels too, so they are set again afterwards.
  model.clear();
  // The first column carries the sections' headings, which stand across the row.
  model.setHorizontalHeaderLabels({"", "Rate", "Taxable Value", "CGST", "SGST", "IGST", "Cess"});
  // No increment here: the inner loop advances i, by at least one, because the group name is taken
  // from the row at i.
  for (size_t i = 0; i < summary.size();) {
    const std::string group = summary[i].GroupName;
    auto* heading = new QStandardItem(QString::fromStdString(group));
    heading->setEditable(false);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    model.appendRow(heading);
    // Starts afresh for each section. Rate is left out of the sums, as percentages of different
    // rates do not add up.
    TGstr1SummaryRow total;
    for (; i < summary.size() && summary[i].GroupName == group; ++i) {
      const TGstr1SummaryRow& r = summary[i];
      model.appendRow({Blank(false), Figure(r.Rate, kTaxRate, false), Figure(r.TValue, kMoney, false),
                       Figure(r.CGST, kMoney, false), Figure(r.SGST, kMoney, false), Figure(r.IGST, kMoney, false),
                       Figure(r.Cess, kMoney, false)});
      total.TValue += r.TValue;
      total.CGST += r.CGST;
      total.SGST += r.SGST;
      total.IGST += r.IGST;
      total.Cess += r.Cess;
    }
    // The section's total says so, across the first two columns.
    QStandardItem* caption = Blank(true);
    caption->setText("Total");
    caption->setFont(f);
    // Headings and total captions both have text in the first column; this mark is what tells them
    // apart when the constructor sets the spans.
    caption->setData(true, kTotalCaptionRole);
    model.appendRow({caption, Blank(true), Figure(total.TValue, kMoney, true), Figure(total.CGST, kMoney, true),
                     Figure(total.SGST, kMoney, true), Figure(total.IGST, kMoney, true), Figure(total.Cess, kMoney, true)});
  }
}

// The period is copied and the callback moved in, so neither depends on the caller's variables;
// the summary is needed only during construction. The model is filled before the spans are set,
// since these depend on its rows. A total is tested for first, because its caption would otherwise
// count as a heading and stretch over the figures.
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
  // A section's heading runs across its row, over the narrow first column.
  for (int r = 0; r < model_.rowCount(); ++r)
    if (model_.item(r, 0)->data(kTotalCaptionRole).toBool()) cxGridList->setSpan(r, 0, 1, 2);
    else if (!model_.item(r, 0)->text().isEmpty()) cxGridList->setSpan(r, 0, 1, model_.columnCount());
  cxGridList->setColumnWidth(0, 24);
  for (int c = 1; c < model_.columnCount(); ++c) cxGridList->setColumnWidth(c, 110);
  cxGridList->verticalHeader()->setDefaultSectionSize(22);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(cxGridList);
  // Wraps a member function as a slot that catches its exceptions, since Qt does not support them
  // escaping a slot. The inner lambda copies this and the pointer, so it outlives the wrapper.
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
      // An empty std::function would throw when called, so without a callback the button does
      // nothing.
      if (saveJSON_) saveJSON_();
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  });
  ActExport_Excel = AddBarAction("Export &Excel", "btnExcel", btnExcel);
  connect(ActExport_Excel, &QAction::triggered, this, guarded(&TFormGSTR1eFiling::ActExport_ExcelExecute));
  ActExport_CSV = AddBarAction("Export CS&V", "btnCSV", btnCSV);
  connect(ActExport_CSV, &QAction::triggered, this, guarded(&TFormGSTR1eFiling::ActExport_CSVExecute));
  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, guarded(&TFormGSTR1eFiling::ActPreviewExecute));
  // The three exports stand at the left of the bar; Preview and Close at its right.
  auto* bar = static_cast<QHBoxLayout*>(cxGroupBox2->layout());
  // Taking each button out and inserting it at 0, 1 and 2 gives the order JSON, Excel, CSV and
  // pushes the rest to the right.
  int at = 0;
  for (QPushButton* b : {btnJSON, btnExcel, btnCSV}) {
    bar->removeWidget(b);
    bar->insertWidget(at++, b);
  }
  resize(940, 560);
}

void TFormGSTR1eFiling::ActExport_CSVExecute() {
  const std::filesystem::path folder = std::filesystem::path(ReportFolder) / period_.PeriodText;
  // WriteGstr1Csv creates the folder if needed and throws when a file cannot be written, so the
  // success message and the opened folder follow only a complete set.
  WriteGstr1Csv(FillExportTables(MainConnections().Conn_Data, period_, FirmGSTIN), folder);
  ShowMessage("Successfully eFiling CSV file created on " + folder.string());
  ShellOpen(folder);
}

void TFormGSTR1eFiling::ActExport_ExcelExecute() {
  const std::filesystem::path templ = ProgramPath(AppFolder, std::string("Template/") + kGstr1MonthTemplate);
  const std::filesystem::path target = std::filesystem::path(ReportFolder) / period_.PeriodText / "GSTR1_eFiling.xlsx";
  // Without a copy of the template there is nothing to fill, so the export stops before reading
  // the data.
  if (!CopySpreadsheetTemplate(templ, target)) return;
  try {
    FillGstr1Workbook(FillExportTables(MainConnections().Conn_Data, period_, FirmGSTIN), target);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    reject();
  }
  ShellOpen(target);
}

// Passes the grid itself, so the preview starts from the headings and totals on screen and not
// from a new reading of the data.
void TFormGSTR1eFiling::ActPreviewExecute() { ExportGridToExcel("GSTR1_Summary", *cxGridList); }

}  // namespace tarn
