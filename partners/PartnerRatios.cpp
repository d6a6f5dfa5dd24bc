/*
 * Reads a firm's partners and their dated percentages from the database through row callbacks.
 * Both ratio lookups sort so that the wanted row comes first, keep just that one and convert it
 * with the same helper; they differ in whether a date limits the choice.
 */
#include "partners/PartnerRatios.h"

#include "books/PostingChart.h"
#include "platform/Connection.h"

namespace tarn {

namespace {

// Goes by position: a query that feeds it must select Ratio, IRatio, RRatio in that order.
TPartnerRatio RatioOf(const std::vector<TValue>& v) {
  return {ValueToDouble(v[0]), ValueToDouble(v[1]), ValueToDouble(v[2])};
}

}  // namespace

std::vector<TPartner> Partners(TConnection& data, int firmID) {
  std::vector<TPartner> out;
  // mainID settles equal names, so the order is the same on each call.
  data.ForEachRow("SELECT mainID, PartyName FROM mst_Party WHERE PartyGroupID = :group AND FirmID = :firm "
                  "ORDER BY PartyName COLLATE NOCASE, mainID",
                  {{":group", TValue{static_cast<long long>(kCapitalGroup)}},
                   {":firm", TValue{static_cast<long long>(firmID)}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    out.push_back({IdOrZero(v[0]), TextOrEmpty(v[1])});
                  });
  return out;
}

// Rows of one date: the one entered last (the higher key) is the one in force.
std::optional<TPartnerRatio> RatioInForce(TConnection& data, long long partner, const QDate& day) {
  std::optional<TPartnerRatio> out;
  // ISO dates compare correctly as text. Cutting to ten characters drops a time of day:
  // "2024-03-31 10:00" still counts for 2024-03-31, while uncut it would sort after it.
  data.ForEachRow("SELECT IFNULL(Ratio, 0), IFNULL(IRatio, 0), IFNULL(RRatio, 0) FROM mst_EffCap "
                  "WHERE ParentID = :p AND WEF IS NOT NULL AND substr(WEF, 1, 10) <= :day "
                  "ORDER BY substr(WEF, 1, 10) DESC, mainID DESC LIMIT 1",
                  {{":p", TValue{partner}}, {":day", TValue{day.toString(Qt::ISODate).toStdString()}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) { out = RatioOf(v); });
  return out;
}

TPartnerRatio LatestRatio(TConnection& data, long long partner) {
  TPartnerRatio out;
  // WEF IS NULL gives 0 for dated rows and 1 for undated ones, so an undated row is taken only
  // when no dated one exists.
  data.ForEachRow("SELECT IFNULL(Ratio, 0), IFNULL(IRatio, 0), IFNULL(RRatio, 0) FROM mst_EffCap "
                  "WHERE ParentID = :p ORDER BY WEF IS NULL, substr(WEF, 1, 10) DESC, mainID DESC LIMIT 1",
                  {{":p", TValue{partner}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) { out = RatioOf(v); });
  return out;
}

}  // namespace tarn
