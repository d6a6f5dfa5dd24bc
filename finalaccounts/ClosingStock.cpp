#include "finalaccounts/ClosingStock.h"

#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"

namespace tarn {

TClosingStock::TClosingStock(TConnection& data)
    : TClosingStock(data, CurrentFirmID, CurrentFinYearID, FinYearStart, FinYearEnd) {}

TClosingStock::TClosingStock(TConnection& data, int firmID, int finYearID, QDate yearStart, QDate yearEnd)
    : qMain(&data, "SELECT * FROM trn_Clos WHERE FirmID = :FirmID AND FinYearID = :FinYearID ORDER BY CDate, mainID"),
      firmID_(firmID),
      finYearID_(finYearID),
      yearStart_(yearStart),
      yearEnd_(yearEnd) {
  qMain.SetUpdateTable("trn_Clos");
  qMain.OnNewRecord = [this](TDataSet& rows) {
    rows["FirmID"].SetValue(TValue{static_cast<long long>(firmID_)});
    rows["FinYearID"].SetValue(TValue{static_cast<long long>(finYearID_)});
  };
}

void TClosingStock::CheckRow(TDataSet& row) const {
  if (!DateInYear(row["CDate"].AsDate(), yearStart_, yearEnd_)) StopWithMessage(kInvalidDate);
}

void TClosingStock::Open() {
  qMain.SetParam("FirmID", TValue{static_cast<long long>(firmID_)});
  qMain.SetParam("FinYearID", TValue{static_cast<long long>(finYearID_)});
  if (qMain.Active())
    qMain.Requery();
  else
    qMain.Open();
}

}  // namespace tarn
