#pragma once
// The year's capital gains divided among the partners by their profit
// ratios, and the two journals that move them from the long-term and
// short-term gain accounts to the partners' capital accounts.
#include <QDate>

#include <string>
#include <vector>

#include "partners/PartnerPostings.h"

namespace tarn {

class TConnection;

// The journals' mark.
inline constexpr const char* kShareGainModName = "CG";

struct TShareHavalaRow {
  long long PartyID = 0;
  std::string PartyName;
  double Share = 0;       // the profit ratio in force, percent
  double LTCG = 0, STCG = 0;  // the partner's parts, a loss below 0
};

// "Long Term (Profit) : 10000.00 , Short Term (Loss) : -3000.00"; a gain of
// 0 says nothing, both 0 leave it empty.
std::string ShareGainsText(double longTerm, double shortTerm);

// Each partner's parts of the gains by the share, to the paisa (halves to
// even); the first partner takes what the rounding (or shares not adding to
// 100) leaves, so the parts add up to the gains exactly, with their signs.
void ShareOutGains(double longTerm, double shortTerm, std::vector<TShareHavalaRow>& rows);

// The open firm's partners in name order with the profit ratio in force on
// the year's last day and their parts.
std::vector<TShareHavalaRow> ShareHavalaRows(TConnection& data, int firmID, const QDate& yearEnd, double longTerm,
                                             double shortTerm);

// One gain's journal: the gain account for the parts' sum (debited for a
// gain, credited for a loss), then each partner with a part the other way.
// No lines when the parts add up to 0.
std::vector<TJournalLine> ShareGainLines(bool longTerm, long long gainAccount, const std::vector<TShareHavalaRow>& rows);

// The year's long-term and short-term gains, as the share trading account has them.
struct TYearGains {
  double longTerm = 0, shortTerm = 0;
};
TYearGains YearShareGains(TConnection& data);

}  // namespace tarn
