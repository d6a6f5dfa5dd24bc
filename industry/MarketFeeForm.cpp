#include "industry/MarketFeeForm.h"

#include "framework/MainConnections.h"

namespace tarn {

TFormMarketFee* FormMarketFee = nullptr;

namespace {

constexpr TColumnDef kRates[] = {
    {.field = "AsOn", .caption = "From Date", .format = kDate},
    // A rate of any decimals and either sign, as the market committee fixes it.
    {.field = "Rate", .caption = "Rate", .format = PlainOf(TFigure::Percent)},
};

}  // namespace

TFormMarketFee::TFormMarketFee(QWidget* owner, TConnection* rates) : TDatedRowsDialog(owner) {
  setObjectName("FormMarketFee");
  setWindowTitle("Market Fee");
  resize(360, 420);
  qMain.SetConnection(rates ? rates : &MainConnections().Conn);
  qMain.SetSQL("SELECT AsOn, Rate, mainID FROM mst_MarketFee ORDER BY AsOn, mainID");
  qMain.SetUpdateTable("mst_MarketFee");
  if (qMain.Active()) qMain.Requery();
  else qMain.Open();
  // A rate is written as typed, also without its first day: such a row is in
  // force on no day until its date is typed in.
  ShowRows(qMain, kRates, nullptr);
}

}  // namespace tarn
