#pragma once
// The year-end transfers to the partners' capital accounts, without widgets:
// each partner's share of the net profit or loss, interest on capital and
// remuneration by the percentages in force on the year's last day, and the
// one journal of each kind that carries them, dated the year's last day and
// written in place of the one written before.
#include <QDate>

#include <string>
#include <vector>

#include "vouchers/JournalRules.h"

namespace tarn {

class TConnection;

extern const char* const kHavalaJournalExists;  // "Journal already exists, overwrite ?"
extern const char* const kHavalaJournalPosted;  // "Successfully JV Posted"

// One kind of transfer: its mode letter, captions, the journal's mark and
// the account on the other side of the partners.
struct THavalaKind {
  char mode;                 // 'C' profit share, 'I' interest, 'R' remuneration
  const char* caption;       // the window's
  const char* shareCaption;  // the percentage column's
  const char* modName;       // marks the journal it writes
};
// The kind of a mode letter; the profit share for any other.
const THavalaKind& HavalaKind(const std::string& mode);
// The counter-account of a kind's journal (a standard account).
long long HavalaCounterAccount(const THavalaKind& kind);

// One partner's row.
struct THavalaRow {
  long long PartyID = 0;
  std::string PartyName;
  double Share = 0;   // the kind's percentage in force
  double Amount = 0;  // to post to the partner
};

// The profit share and the remuneration: the absolute net profit divided by
// the percentages, each rounded half to even to the paisa; the first partner
// takes what the rounding (or percentages not adding to 100) leaves, so that
// the amounts add up to it exactly.
void ShareOut(double netProfit, std::vector<THavalaRow>& rows);

// Interest on a partner's capital for the year up to the earlier of the
// year's last day and today, at rate percent a year, on the running balance
// of the partner's ledger (bills counting from their due day): negative when
// the capital stood on the credit side. Each row's interest and the running
// sum are rounded half to even to the paisa.
double PartnerInterest(TConnection& data, long long partner, double rate, const QDate& yearStart,
                       const QDate& yearEnd, const QDate& today);

// The partners' rows of a kind for the year: the partners in name order with
// the percentage in force on the year's last day and their amounts.
struct THavalaYear {
  int firmID = 0;
  QDate yearStart, yearEnd, today;
};
std::vector<THavalaRow> HavalaRows(TConnection& data, const THavalaKind& kind, double netProfit,
                                   const THavalaYear& year);

// " Net Profit : 1000.00" above 0, else " Net Loss : -2500.00" (0.00 for none).
std::string NetProfitText(double netProfit);

// The journal's lines: the counter-account first for the total, then each
// partner with an amount. With a profit the counter-account is debited and
// the partners credited, otherwise the other way round; an amount below 0
// goes on the other side as a positive one, so that the lines add up to the
// journal's totals and every book shows every leg.
std::vector<TJournalLine> HavalaLines(double netProfit, long long counterAccount,
                                      const std::vector<THavalaRow>& rows);

// What posting a journal of a kind came to.
enum class THavalaPost { Cancelled, Nothing, Posted };
// Writes the year's journal of a kind (marked modName, dated on) in place of
// every earlier one, asking first when there is one: Cancel keeps it. The
// earlier journals go and the new one comes in one transaction, so a failure
// keeps the earlier; with no lines the earlier only go. Tells
// "Successfully JV Posted" after writing one.
THavalaPost PostHavalaJournal(TConnection& data, int firmID, int finYearID, const std::string& modName,
                              const QDate& on, const std::vector<TJournalLine>& lines);
// The same for a kind that writes several journals (each its lines; those
// without lines are not written): all the earlier ones of modName go, and the
// new ones come, in the one transaction.
THavalaPost PostHavalaJournals(TConnection& data, int firmID, int finYearID, const std::string& modName,
                               const QDate& on, const std::vector<std::vector<TJournalLine>>& journals);

}  // namespace tarn
