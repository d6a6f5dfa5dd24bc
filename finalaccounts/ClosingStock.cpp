/*
 * Ties one query over trn_Clos to a firm and a year: the constructor sets the select and stamps
 * new rows, and Open binds the ids and loads.
 */
#include "finalaccounts/ClosingStock.h"

#include "framework/GlobalVarUnit.h"

namespace tarn {

TClosingStock::TClosingStock(TConnection& data) : TClosingStock(data, CurrentFirmID, CurrentFinYearID) {}

TClosingStock::TClosingStock(TConnection& data, int firmID, int finYearID)
    : qMain(&data, "SELECT * FROM trn_Clos WHERE FirmID = :FirmID AND FinYearID = :FinYearID ORDER BY CDate, mainID"),
      firmID_(firmID),
      finYearID_(finYearID) {
  qMain.SetUpdateTable("trn_Clos");
  qMain.OnNewRecord = [this](TDataSet& rows) {
    rows["FirmID"].SetValue(TValue{static_cast<long long>(firmID_)});
    rows["FinYearID"].SetValue(TValue{static_cast<long long>(finYearID_)});
  };
}

void TClosingStock::Open() {
  qMain.SetParam("FirmID", TValue{static_cast<long long>(firmID_)});
  qMain.SetParam("FinYearID", TValue{static_cast<long long>(finYearID_)});
  // An active query is read again with the same ids, so Open can be called repeatedly.
  if (qMain.Active())
    qMain.Requery();
  else
    qMain.Open();
}

}  // namespace tarn
