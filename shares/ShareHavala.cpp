#include "shares/ShareHavala.h"

#include <cmath>

#include "finalaccounts/FinalAccounts.h"
#include "framework/GlobalVarUnit.h"
#include "partners/PartnerRatios.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

std::string GainText(const char* term, double gain) {
  return std::string(term) + (gain > 0 ? " (Profit) : " : " (Loss) : ") + FormatFloat("0.00", gain);
}

}  // namespace

std::string ShareGainsText(double longTerm, double shortTerm) {
  std::string text;
  if (longTerm != 0) text = GainText("Long Term", longTerm);
  if (shortTerm != 0) text += (text.empty() ? "" : " , ") + GainText("Short Term", shortTerm);
  return text;
}

void ShareOutGains(double longTerm, double shortTerm, std::vector<TShareHavalaRow>& rows) {
  // The profit share's division of an amount, given its sign back.
  auto divide = [&rows](double gain, double TShareHavalaRow::*part) {
    std::vector<THavalaRow> shares;
    for (const TShareHavalaRow& r : rows) shares.push_back({r.PartyID, r.PartyName, r.Share, 0});
    ShareOut(gain, shares);
    for (size_t i = 0; i < rows.size(); ++i) rows[i].*part = gain < 0 ? -shares[i].Amount : shares[i].Amount;
  };
  divide(longTerm, &TShareHavalaRow::LTCG);
  divide(shortTerm, &TShareHavalaRow::STCG);
}

std::vector<TShareHavalaRow> ShareHavalaRows(TConnection& data, int firmID, const QDate& yearEnd, double longTerm,
                                             double shortTerm) {
  std::vector<TShareHavalaRow> rows;
  for (const TPartner& p : Partners(data, firmID))
    rows.push_back({p.id, p.name, RatioInForce(data, p.id, yearEnd).value_or(TPartnerRatio{}).Ratio, 0, 0});
  ShareOutGains(longTerm, shortTerm, rows);
  return rows;
}

std::vector<TJournalLine> ShareGainLines(bool longTerm, long long gainAccount,
                                         const std::vector<TShareHavalaRow>& rows) {
  // The profit share's journal: the gain account for the sum, the partners
  // the other way; a loss has the sides turned, so its parts go as the
  // opposite of a profit's, each on its side as a positive amount.
  long double sum = 0;
  for (const TShareHavalaRow& r : rows) sum += longTerm ? r.LTCG : r.STCG;
  std::vector<THavalaRow> parts;
  for (const TShareHavalaRow& r : rows) {
    const double part = longTerm ? r.LTCG : r.STCG;
    parts.push_back({r.PartyID, r.PartyName, r.Share, sum < 0 ? -part : part});
  }
  return HavalaLines(static_cast<double>(sum), gainAccount, parts);
}

TYearGains YearShareGains(TConnection& data) {
  TFinalAccounts accounts(&data);
  if (!accounts.RefreshYear()) return {};
  return {accounts.Shares.TotalLTCG, accounts.Shares.TotalSTCG};
}

}  // namespace tarn
