/*
 * Holds the fixed lists and the checks for bills still open from earlier years. An adjusted bill
 * is recognised the same way for one value in memory and for a whole header in the database.
 */
#include "masters/OpeningBillsRules.h"

#include <QRegularExpression>
#include <QString>

#include "framework/GlobalVarUnit.h"
#include "masters/OpeningBalanceRules.h"

namespace tarn {

const char* const kAdjustmentFoundNoEdit = "Adjustment Found You can not Edit";
const char* const kAdjustmentFoundNoDelete = "Adjustment Found You can not Delete";

const std::vector<std::pair<std::string, std::string>>& OpeningBillKinds() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::pair<std::string, std::string>> kinds = {
      {"O_SL", "Sales"},      {"O_SR", "Sales Return"}, {"O_PU", "Purchase"},
      {"O_PR", "Purchase Return"}, {"O_SV", "Service"}, {"O_JW", "Jobwork"},
      {"O_GD", "Debit Note"}, {"O_GC", "Credit Note"}, {"O_OI", "Other Inward Supply"},
  };
  return kinds;
}

std::string OpeningBillAccountsSQL() {
  // The bank groups are a list of the program's own numbers; anything else in
  // it is left out rather than put into the statement.
  std::string notOffered = std::to_string(kStockInTradeGroupID);
  // With "12,15" the groups left out are 12,15,41; with an empty list or "12,x" only 41 is.
  if (QRegularExpression("^\\d+(,\\d+)*$").match(QString::fromStdString(BankGroupIDs)).hasMatch())
    notOffered = BankGroupIDs + "," + notOffered;
  // In SQL a null group is never NOT IN a list, so an account without a group is not offered
  // either.
  return "SELECT p.* FROM mst_Party p WHERE p.PartyGroupID NOT IN (" + notOffered +
         ") AND p.FirmID = :FirmID ORDER BY p.PartyName";
}

bool BillAdjusted(const TValue& adjAmt) { return ValueToDouble(adjAmt) > 0; }

bool OpeningBillsAdjusted(TConnection& data, long long headerID) {
  // A null AdjAmt fails the comparison, which agrees with BillAdjusted; a header without bills
  // gives false.
  return ValueToInteger(data.Scalar("SELECT COUNT(*) FROM mst_OSOpDtl WHERE ParentID = :id AND AdjAmt > 0",
                                    {{":id", TValue{headerID}}})) > 0;
}

}  // namespace tarn
