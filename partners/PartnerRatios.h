#pragma once
// The partners of the firm and their dated percentages: the share of the
// profit, the interest rate on capital and the share of the remuneration,
// each row in force from its date until the next. A partner is an account of
// the capital group itself, not of one of its sub-groups; the year-end
// postings take the row in force on the year's last day for the whole year.
#include <QDate>

#include <optional>
#include <string>
#include <vector>

namespace tarn {

class TConnection;

// The capital group whose own accounts are the partners.
inline constexpr int kCapitalGroup = 20;

struct TPartnerRatio {
  double Ratio = 0;   // share of the profit, percent
  double IRatio = 0;  // interest on capital, percent a year
  double RRatio = 0;  // share of the remuneration, percent
};

struct TPartner {
  long long id = 0;
  std::string name;
};

// The open firm's partners in name order.
std::vector<TPartner> Partners(TConnection& data, int firmID);

// The row with the latest date on or before day; of two rows of one date
// the one entered last. None when no row is dated on or before day (a row
// without a date is never in force).
std::optional<TPartnerRatio> RatioInForce(TConnection& data, long long partner, const QDate& day);
// The latest row whatever its date (one after the year included); zeros when none.
TPartnerRatio LatestRatio(TConnection& data, long long partner);

}  // namespace tarn
