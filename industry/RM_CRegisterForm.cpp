/*
 * Shows the daily stock of each rice group on a tab of its own, all filled from a single read of
 * the period. The constructor makes one grid per group, paddy with its own set of columns and the
 * other groups sharing another. Build has CRegister work the records into Days, one list of rows
 * per group, and copies each list to the grid of the same index. The group number indexes Days,
 * Tabs and the pages alike, so the three must stay in the same order.
 */
#include "industry/RM_CRegisterForm.h"

#include <QVBoxLayout>

#include "books/BookScreen.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"

namespace tarn {

TFormRM_CRegister* FormRM_CRegister = nullptr;

namespace {

constexpr TFormat kFigure = kRiceFigure;
// The heading's first line names the band a column stands under.
constexpr TColumnDef kPaddyDays[] = {
    {.field = "BillDate", .caption = "\nDate", .format = kDate},
    {.field = "Opening", .caption = "\nOpening", .format = kFigure},
    {.field = "PU_FIn", .caption = "Purchase Details\nFarmer (Intra)", .format = kFigure},
    {.field = "PU_DIn", .caption = "Purchase Details\nDealer (Intra)", .format = kFigure},
    {.field = "PU_FOut", .caption = "Purchase Details\nFarmer (Inter)", .format = kFigure},
    {.field = "PU_DOut", .caption = "Purchase Details\nDealer (Inter)", .format = kFigure},
    {.field = "PU_Total", .caption = "Purchase Details\nTotal", .format = kFigure},
    {.field = "Milling", .caption = "\nMilling", .format = kFigure},
    {.field = "Sales", .caption = "\nSales", .format = kFigure},
    {.field = "Closing", .caption = "\nClosing", .format = kFigure},
};
// Opening and Closing are balances, not movements, so adding them over the days would count the
// same stock again.
constexpr const char* kPaddyTotals[] = {"PU_FIn", "PU_DIn", "PU_FOut", "PU_DOut", "PU_Total", "Milling", "Sales"};
constexpr TColumnDef kProductDays[] = {
    {.field = "BillDate", .caption = "\nDate", .format = kDate},
    {.field = "Opening", .caption = "\nOpening", .format = kFigure},
    {.field = "PU_In", .caption = "Purchase Details\nIntra", .format = kFigure},
    {.field = "PU_Out", .caption = "Purchase Details\nInter", .format = kFigure},
    {.field = "Prod", .caption = "\nProduction", .format = kFigure},
    {.field = "S_In", .caption = "Sales\nIntra", .format = kFigure},
    {.field = "S_Out", .caption = "Sales\nInter", .format = kFigure},
    {.field = "Closing", .caption = "\nClosing", .format = kFigure},
};
constexpr const char* kProductTotals[] = {"PU_In", "PU_Out", "Prod", "S_In", "S_Out"};

}  // namespace

TFormRM_CRegister::TFormRM_CRegister(QWidget* owner, const QDate& today)
    : TRiceReportScreen(owner, "FormRM_CRegister", "C Register") {
  AddPeriodBar(today);
  static_cast<QBoxLayout*>(Bar->layout())->addStretch(1);
  cxPageControl = new QTabWidget(cxGroupBox1);
  cxPageControl->setObjectName("cxPageControl");
  // Pages are added in group order, which makes a tab's index its group number; Build relies on
  // this when it selects the paddy tab by kPaddy.
  for (int g = 0; g < kRiceGroups; ++g) {
    auto* page = new QWidget(cxPageControl);
    auto* layout = new QVBoxLayout(page);
    const std::string name = std::string("cxGrid") + RiceGroupName(g);
    // Paddy purchases are split by farmer and dealer and its stock goes to milling; the other
    // groups have a production column instead.
    Tabs[static_cast<size_t>(g)] =
        g == kPaddy ? std::make_unique<TRiceGrid>(page, name.c_str(), kPaddyDays, kPaddyTotals)
                    : std::make_unique<TRiceGrid>(page, name.c_str(), kProductDays, kProductTotals);
    layout->addWidget(Tabs[static_cast<size_t>(g)]->Grid());
    layout->addWidget(Tabs[static_cast<size_t>(g)]->Totals());
    cxPageControl->addTab(page, RiceGroupName(g));
  }
  Body()->addWidget(cxPageControl);
  lblHelp = BookHintLine(cxGroupBox1, "F2=Change Period");
  Body()->addWidget(lblHelp);
  resize(1000, 600);
}

void TFormRM_CRegister::Build(const QDate& from, const QDate& to) {
  const TRiceMillReader reader(MainConnections().Conn_Data, CurrentFinYearID, IsCashAccount);
  Days = CRegister(reader.Read(from, to), from, FirmStateID);
  for (int g = 0; g < kRiceGroups; ++g) {
    const std::vector<TCRegisterRow>& days = Days[static_cast<size_t>(g)];
    Tabs[static_cast<size_t>(g)]->Show(days.size(), [&](size_t i, TDataSet& row) {
      const TCRegisterRow& d = days[i];
      row["BillDate"].SetAsDate(d.date);
      // Without an opening the cell is left unwritten, so it is not mistaken for a stock of zero.
      if (d.hasOpening) row["Opening"].SetAsFloat(d.opening);
      const std::pair<const char*, double> figures[] = {
          {"PU_FIn", d.farmerIn}, {"PU_DIn", d.dealerIn}, {"PU_FOut", d.farmerOut}, {"PU_DOut", d.dealerOut},
          {"Milling", d.milling},  {"Sales", d.sales},     {"PU_In", d.purchaseIn},  {"PU_Out", d.purchaseOut},
          {"Prod", d.production},  {"S_In", d.saleIn},     {"S_Out", d.saleOut}};
      // One list serves both column sets, and FindField passes over the fields this grid lacks. Of
      // the eleven figures a paddy row takes the first six, PU_FIn to Sales, and any other row the
      // last five, PU_In to S_Out.
      for (const auto& [field, value] : figures)
        if (row.FindField(field)) TRiceGrid::SetMoved(row, field, value);
      // Only kPaddyDays has this column, hence the test on the group before it is written.
      if (g == kPaddy) row["PU_Total"].SetAsFloat(d.purchaseTotal);
      row["Closing"].SetAsFloat(d.closing);
    });
  }
  // Back on the paddy tab, in its grid.
  cxPageControl->setCurrentIndex(kPaddy);
  // Comes after the tab switch, because a grid on a page that is not showing cannot take the
  // keyboard.
  Tabs[kPaddy]->Grid()->setFocus();
}

}  // namespace tarn
