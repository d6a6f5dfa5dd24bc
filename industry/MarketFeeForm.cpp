#include "industry/MarketFeeForm.h"

#include "framework/GeneralFunction.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

TFormMarketFee* FormMarketFee = nullptr;

namespace {

constexpr TColumnDef kRates[] = {
    {.field = "AsOn", .caption = "From Date", .format = kDate},
    {.field = "Rate", .caption = "Rate", .format = kPercent},
};

// A rate without its first day would never be in force.
void CheckRate(TDataSet& rate) {
  if (rate["AsOn"].IsNull()) StopWithMessage(kInvalidDate);
}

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
  ShowRows(qMain, kRates, CheckRate);
}

}  // namespace tarn
