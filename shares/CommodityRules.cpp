#include "shares/CommodityRules.h"

#include "framework/GeneralFunction.h"
#include "platform/Connection.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kAmountMissing = "Amount Missing";
const char* const kCommodityExists = "This Commodity Already Exists";
// Deleting a commodity that contract notes trade would leave their lines naming no commodity.
const char* const kCommodityUsed = "Share Transaction found for this Commodity, you can not delete";

double LotAmount(double qty, double rate) { return R2(static_cast<long double>(qty) * rate); }

std::string LotRefusal(double qty, double amount, const QDate& purchaseDate, const QDate& yearStart) {
  if (!(qty > 0)) return kQuantityMissing;
  if (!(amount > 0)) return kAmountMissing;
  // A lot is an opening holding: bought on a day before the year began.
  if (!purchaseDate.isValid() || purchaseDate.toString("yyyyMMdd") >= yearStart.toString("yyyyMMdd"))
    return kInvalidDate;
  return {};
}

bool CommodityNameTaken(TConnection& data, const std::string& name, long long ownID) {
  const TValue n = data.Scalar(
      "SELECT COUNT(*) FROM mst_oItem WHERE ItemName = :name COLLATE NOCASE AND mainID <> :id",
      {{":name", TValue{name}}, {":id", TValue{ownID}}});
  return ValueToDouble(n) > 0;
}

bool CommodityUsed(TConnection& data, long long commodityID) {
  const TValue n = data.Scalar("SELECT COUNT(*) FROM trn_ShareDtl WHERE oItemID = :id",
                                    {{":id", TValue{commodityID}}});
  return ValueToDouble(n) > 0;
}

}  // namespace tarn
