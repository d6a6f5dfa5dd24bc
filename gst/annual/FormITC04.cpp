#include "gst/annual/FormITC04.h"

#include <QVBoxLayout>

#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/WaitMessageForm.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

namespace tarn {

TFormITC04* FormITC04 = nullptr;
TFormITC04Detail* FormITC04Detail = nullptr;

namespace {

constexpr TFormat kTotal = MoneyAs("0.00");

constexpr TColumnDef kTable4Columns[] = {
    {.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "StateID", .caption = "State", .width = TWidth::Code},
    {.field = "JType", .caption = "Job Worker Type", .width = TWidth::Short},
    {.field = "CNo", .caption = "Challan No.", .width = TWidth::Short},
    {.field = "CDate", .caption = "Challan Date", .format = kDate},
    {.field = "ItemName", .caption = "Item Name", .width = TWidth::Description},
    {.field = "UnitName", .caption = "Unit", .width = TWidth::Short},
    {.field = "Qty", .caption = "Quantity", .format = kQuantity},
    {.field = "TValue", .caption = "Taxable Value", .format = kMoney},
    {.field = "IRate", .caption = "IGST %", .format = kTaxRate},
    {.field = "CRate", .caption = "CGST %", .format = kTaxRate},
    {.field = "SRate", .caption = "SGST %", .format = kTaxRate},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
};
constexpr TColumnDef kTable5AColumns[] = {
    {.field = "GSTIN", .caption = "GSTIN", .width = TWidth::Gstin},
    {.field = "StateID", .caption = "State", .width = TWidth::Code},
    {.field = "oCNo", .caption = "Issue Challan No.", .width = TWidth::Short},
    {.field = "oCDate", .caption = "Issue Challan Date", .format = kDate},
    {.field = "CNo", .caption = "Challan No.", .width = TWidth::Short},
    {.field = "CDate", .caption = "Challan Date", .format = kDate},
    {.field = "ItemName", .caption = "Item Name", .width = TWidth::Description},
    {.field = "ItemDesc", .caption = "Job Work Done", .width = TWidth::Name},
    {.field = "wQty", .caption = "Loss/Waste Qty", .format = kQuantity},
    {.field = "UnitName", .caption = "Unit", .width = TWidth::Short},
    {.field = "Qty", .caption = "Quantity", .format = kQuantity},
};

}  // namespace

TFormITC04::TFormITC04(QWidget* owner, const QDate& today) : T_FormCustomTreeDialogQuarterly(owner, today) {
  setObjectName("FormITC04");
  setWindowTitle("ITC-04");
  _lblTitle = PutTitle(" ITC-04 ");
  AddTreeColumn("iCount", "Nos.", kWhole);
  AddTreeColumn("TValue", "Taxable Value", kTotal);
  AddTreeColumn("Qty", "Quantity", kTotal);
  AddTreeRow(1, 0, "001", "Table-4 (Details of Input/Capital goods sent for job-work)", "");
  AddTreeRow(2, 0, "002", "Table-5A (Details of Input/Capital goods received back from job-work)", "");
  _TreeList->setColumnHidden(1, true);
  _TreeList->setRootIsDecorated(false);
  _TreeList->setCurrentIndex(treeModel.index(0, 0));
  ActJSONExport = AddBarAction("&JSON Export", "btnJSON", btnJSON);
  connect(ActJSONExport, &QAction::triggered, this, [this] { ActJSONExportExecute(); });
  ActExport_Excel = AddBarAction("&Excel Export", "btnExcel", btnExcel);
  connect(ActExport_Excel, &QAction::triggered, this, [this] { ActExport_ExcelExecute(); });
  ActJSONExport->setEnabled(false);
  ActExport_Excel->setEnabled(false);
  resize(820, 420);
}

void TFormITC04::ActGoExecute() {
  T_FormCustomTreeDialogQuarterly::ActGoExecute();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(ReportFolder) / ("Q" + std::to_string(QuarterNo)), ec);
  {
    TFormWaitMessage wait(this);
    wait.show();
    LoadChallans();
  }
  ActJSONExport->setEnabled(true);
  ActExport_Excel->setEnabled(true);
  RefreshTotals();
  _TreeList->setFocus();
}

void TFormITC04::ActCancelExecute() {
  T_FormCustomTreeDialogQuarterly::ActCancelExecute();
  ActJSONExport->setEnabled(false);
  ActExport_Excel->setEnabled(false);
}

void TFormITC04::LoadChallans() {
  Rows = LoadItc04Challans(MainConnections().Conn_Data, CurrentFirmID, CurrentFinYearID, FromDate, ToDate);
}

void TFormITC04::RefreshTotals(const std::string& code) {
  const QModelIndex at = _TreeList->currentIndex();
  auto put = [this](const char* row, size_t count, double value, double qty) {
    if (!qMain.Locate("Code", {TValue{std::string(row)}})) return;
    qMain.Edit();
    qMain["iCount"].SetAsInteger(static_cast<long long>(count));
    qMain["TValue"].SetAsFloat(value);
    qMain["Qty"].SetAsFloat(qty);
    qMain.Post();
  };
  if (code.empty() || code == "001") {
    double value = 0, qty = 0;
    for (const TItc04Issue& r : Rows.t4) value += r.TValue, qty += r.Qty;
    put("001", Rows.t4.size(), value, qty);
  }
  if (code.empty() || code == "002") {
    double qty = 0;
    for (const TItc04Receipt& r : Rows.t5a) qty += r.Qty;
    put("002", Rows.t5a.size(), 0, qty);
  }
  _TreeList->setCurrentIndex(treeModel.index(std::max(0, at.row()), 0));
}

void TFormITC04::OpenSection() {
  const int row = _TreeList->currentIndex().row();
  if (row < 0 || row > 1) return;
  TFormITC04Detail detail(this, row == 0 ? "4" : "5A");
  FormITC04Detail = &detail;
  detail.ShowModal();
  FormITC04Detail = nullptr;
  activateWindow();
  _TreeList->setFocus();
}

bool TFormITC04::ValidateRows() { return ShowGstErrors(ValidateItc04(Rows), this); }

void TFormITC04::ActJSONExportExecute() {
  if (!ValidateRows()) return;
  ActJSONExport->setEnabled(false);
  const std::filesystem::path file = Itc04JsonFile(ReportFolder, QuarterNo, PeriodYear);
  try {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    Itc04Json(Rows, FirmGSTIN, QuarterNo, CurrentFromYear).SaveToFile(file);
  } catch (const std::exception& e) {
    // The earlier file stays; the export can run again.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    ActJSONExport->setEnabled(true);
    return;
  }
  LastJson = file;
  ShowMessage("Successfully eFiling JSON file created on " + file.string());
  OpenContainingFolder(file);
  ActJSONExport->setEnabled(true);
}

void TFormITC04::ActExport_ExcelExecute() {
  if (!ValidateRows()) return;
  const std::filesystem::path templ = ProgramPath(AppFolder, std::string("Template/") + kItc04Template);
  const std::filesystem::path target =
      std::filesystem::path(ReportFolder) / ("ITC04_Q" + std::to_string(QuarterNo) + "_eFiling.xlsm");
  ActExport_Excel->setEnabled(false);
  if (FillReturnWorkbook(templ, target, [this](TWorkbookEditor& book) {
        FillItc04Workbook(book, Rows, FirmGSTIN, QuarterNo, CurrentFromYear, CurrentToYear);
      }))
    LastWorkbook = target;
  ActExport_Excel->setEnabled(true);
}

TFormITC04Detail::TFormITC04Detail(TFormITC04* owner, std::string mode)
    : T_FormCustomPlainDialogNew(owner), Mode(std::move(mode)) {
  setObjectName("FormITC04Detail");
  const QModelIndex row = owner->_TreeList->currentIndex();
  setWindowTitle(owner->treeModel.index(row.row(), 0).data().toString());
  auto* layout = new QVBoxLayout(cxGroupBox1);
  cxPageControl1 = new QTabWidget(cxGroupBox1);
  cxPageControl1->setObjectName("cxPageControl1");
  layout->addWidget(cxPageControl1);
  cxGridList = new QTableView(cxPageControl1);
  cxGridList->setObjectName("cxGridList");
  cxGridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGridList->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Only the table of the mode has a page, captioned with the mode.
  if (Mode == "4") {
    model_ = std::make_unique<TRowsGridModel<TItc04Issue>>(
        kTable4Columns, owner->Rows.t4, [](const TItc04Issue& r, TDataSet& d) {
          d["GSTIN"].SetAsString(r.GSTIN);
          d["StateID"].SetAsString(r.StateID);
          d["JType"].SetAsString(r.JType);
          d["CNo"].SetAsString(r.CNo);
          d["CDate"].SetAsDate(r.CDate);
          d["ItemName"].SetAsString(r.ItemName);
          d["UnitName"].SetAsString(r.UnitName);
          d["Qty"].SetAsFloat(r.Qty);
          d["TValue"].SetAsFloat(r.TValue);
          d["IRate"].SetAsFloat(r.IRate);
          d["CRate"].SetAsFloat(r.CRate);
          d["SRate"].SetAsFloat(r.SRate);
          d["Cess"].SetAsFloat(r.Cess);
        });
    cxGridList->setModel(model_.get());
    SetUpGrid(cxGridList, kTable4Columns);
  } else {
    model_ = std::make_unique<TRowsGridModel<TItc04Receipt>>(
        kTable5AColumns, owner->Rows.t5a, [](const TItc04Receipt& r, TDataSet& d) {
          d["GSTIN"].SetAsString(r.GSTIN);
          d["StateID"].SetAsString(r.StateID);
          d["oCNo"].SetAsString(r.oCNo);
          d["oCDate"].SetAsDate(r.oCDate);
          d["CNo"].SetAsString(r.CNo);
          d["CDate"].SetAsDate(r.CDate);
          d["ItemName"].SetAsString(r.ItemName);
          d["ItemDesc"].SetAsString(r.ItemDesc);
          d["wQty"].SetAsFloat(r.wQty);
          d["UnitName"].SetAsString(r.UnitName);
          d["Qty"].SetAsFloat(r.Qty);
        });
    cxGridList->setModel(model_.get());
    SetUpGrid(cxGridList, kTable5AColumns);
  }
  cxPageControl1->addTab(cxGridList, QString::fromStdString(Mode));
  resize(1000, 500);
}

void RegisterITC04Runner() {
  RegisterFormRunner("TFormITC04", [](QWidget* owner, const TLaunchArgs&) {
    TFormITC04 form(owner);
    FormITC04 = &form;
    struct TClear {
      ~TClear() { FormITC04 = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
