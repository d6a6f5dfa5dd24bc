/*
 * Shows one month of paddy purchases, a row per day, with a totals strip below the grid. The
 * constructor fills the month list from mst_Month and lays out the bar, the grid and the totals.
 * Build turns the chosen month into a date range, reads purchases and payments for it, has
 * AMCStatement join them with the fee rates into Days, and copies Days into List. Export works on
 * the grid as last filled.
 */
#include "industry/RM_AMCPurchaseForm.h"

#include <QHBoxLayout>
#include <QLabel>

#include "books/BookScreen.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

TFormRM_AMCPurchase* FormRM_AMCPurchase = nullptr;

namespace {

// The heading's first line names the band a column stands under.
constexpr TFormat kFigure = kRiceFigure;
// Build writes its cells by these field names, so a field renamed here must be renamed there too.
constexpr TColumnDef kDays[] = {
    {.field = "BillDate", .caption = "Date\n", .format = kDate},
    {.field = "MQty", .caption = "Quintals\nMarket", .format = kFigure},
    {.field = "DQty", .caption = "Quintals\nDirect", .format = kFigure},
    {.field = "TQty", .caption = "Quintals\nTotal", .format = kFigure},
    {.field = "MAmt", .caption = "Amount\nMarket", .format = kFigure},
    {.field = "DAmt", .caption = "Amount\nDirect", .format = kFigure},
    {.field = "TAmt", .caption = "Amount\nTotal", .format = kFigure},
    {.field = "FeeRate", .caption = "Fee\nRate%", .format = kFigure},
    {.field = "MFee", .caption = "Fee\nMarket", .format = kFigure},
    {.field = "DFee", .caption = "Fee\nDirect", .format = kFigure},
    {.field = "TFee", .caption = "Fee\nTotal", .format = kFigure},
    {.field = "MPay", .caption = "Payment\nMarket", .format = kFigure},
    {.field = "DPay", .caption = "Payment\nDirect", .format = kFigure},
    {.field = "TPay", .caption = "Payment\nTotal", .format = kFigure},
};
// FeeRate is left out because rates added over days mean nothing: two days at 1% are not a fee of
// 2%.
constexpr const char* kDayTotals[] = {"MQty", "DQty", "TQty", "MAmt", "DAmt", "TAmt", "MFee",
                                      "DFee", "TFee", "MPay", "DPay", "TPay"};

}  // namespace

TFormRM_AMCPurchase::TFormRM_AMCPurchase(QWidget* owner, const QDate& today)
    : TRiceReportScreen(owner, "FormRM_AMCPurchase", "AMC Purchase Statement"),
      List(cxGroupBox1, "cxGridList", kDays, kDayTotals) {
  auto* caption = new QLabel("> Month  ", Bar);
  CmbMonth = new QComboBox(Bar);
  CmbMonth->setObjectName("CmbMonth");
  caption->setBuddy(CmbMonth);
  // The select order fixes the indexes: r[0] is MainID, kept as the item's data, and r[1] is the
  // name shown.
  MainConnections().Conn_Data.ForEachRow(
      "SELECT MainID, Name FROM mst_Month ORDER BY MainID", {},
      [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
        CmbMonth->addItem(QString::fromStdString(ValueToString(r[1])), static_cast<int>(ValueToInteger(r[0])));
      });
  // Looks the month up by its number, not by its place in the list, so August selects the item
  // whose data is 8. With no match findData gives -1 and no month is selected, which Build allows
  // for.
  CmbMonth->setCurrentIndex(CmbMonth->findData(today.month()));
  Bar->layout()->addWidget(caption);
  Bar->layout()->addWidget(CmbMonth);
  AddRefreshButton();
  ActPreview = AddBarButton("&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [] { ShowMessage("We are working..."); });
  ActExport = AddBarButton("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] {
    LastExport = ExportGridToExcel(windowTitle().toStdString(), *List.Grid());
    List.Grid()->setFocus();
  });
  // layout() returns a plain QLayout, which has no addStretch, hence the cast. The stretch goes in
  // last to keep the controls to the left.
  static_cast<QHBoxLayout*>(Bar->layout())->addStretch(1);
  Body()->addWidget(List.Grid());
  Body()->addWidget(List.Totals());
  lblHelp = BookHintLine(cxGroupBox1, "F2=Change Month");
  Body()->addWidget(lblHelp);
}

// The period passed in is ignored, as CmbMonth alone decides the dates.
void TFormRM_AMCPurchase::Build(const QDate&, const QDate&) {
  // Emptied first, so that with no month selected the grid shows no rows instead of those of the
  // previous run.
  Days.clear();
  if (CmbMonth->currentIndex() >= 0) {
    // The month among the days of the open year, whichever month that year starts in.
    const auto [from, to] = MonthOfYear(CmbMonth->currentData().toInt(), FinYearStart);
    const TRiceMillReader reader(MainConnections().Conn_Data, CurrentFinYearID, IsCashAccount);
    // The rates are read through Conn, while the purchases and payments come through Conn_Data.
    const TMarketFeeRates rates(MainConnections().Conn);
    // The rate is asked for by date, so a rate that changes within the month applies from its own
    // day.
    Days = AMCStatement(reader.Purchases(from, to), reader.GeneralPayments(from, to),
                        [&](const QDate& day) { return rates.RateOn(day); });
  }
  List.Show(Days.size(), [&](size_t i, TDataSet& row) {
    const TAMCDay& d = Days[i];
    row["BillDate"].SetAsDate(d.date);
    const std::pair<const char*, double> figures[] = {
        {"MQty", d.MQty}, {"DQty", d.DQty}, {"TQty", d.TQty}, {"MAmt", d.MAmt}, {"DAmt", d.DAmt},
        {"TAmt", d.TAmt}, {"FeeRate", d.FeeRate}, {"MFee", d.MFee}, {"DFee", d.DFee}, {"TFee", d.TFee},
        {"MPay", d.MPay}, {"DPay", d.DPay}, {"TPay", d.TPay}};
    for (const auto& [field, value] : figures) row[field].SetAsFloat(value);
  });
  List.Grid()->setFocus();
}

}  // namespace tarn
