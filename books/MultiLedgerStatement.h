#pragma once
// The statement of many receivable and payable accounts: for a period, one
// block per account with its opening, its vouchers in date order with a
// running balance, and its closing. The statement reads the vouchers with
// rules of its own, a row per bill at its total, a row per journal line, and a
// second row that settles each cash bill. No widget here: the statement's
// dialog builds the rows and hands them to the print writer.
#include <QDate>
#include <string>
#include <vector>

#include "books/StatementPrint.h"
#include "platform/Connection.h"
#include "printing/PrintDataFile.h"

namespace tarn {

struct TStatementRow {
  // A separator stands before every account's block but the first: it
  // carries the account and nothing else, and prints nothing.
  enum class TKind { Separator, Opening, Voucher };
  TKind Kind = TKind::Voucher;
  long long PartyID = 0;
  std::string PartyName;
  std::string Type;  // the voucher's type code; empty on the opening and separator rows
  QDate LedgerDate;  // the From date on the opening row, none on a separator
  int SeqNo = 0;     // the kind's order among one day's rows: 1 the opening, 2 to 9 by kind
  std::string Description;
  double Debit = 0, Credit = 0;
  double Balance = 0;  // the account's running balance after the row, debit positive
};

// The accounts of the outstanding families of the open firm, narrowed to the
// ticked ones (a comma list of mainIDs, empty for all), in name order.
std::vector<std::string> StatementAccounts(TConnection& data, long long firmID, const std::string& partyIDs);

// The rows of the accounts for the period, block after block in name order;
// within a block the opening, then the rows by date and, within a date, by
// the order of their kinds. An account is left out when it has no opening and
// no voucher in the year up to the To date.
std::vector<TStatementRow> BuildStatement(TConnection& data, const std::vector<std::string>& accounts,
                                          const QDate& from, const QDate& to);

// The print data of the statement (report MLEDGER): the firm's heading and
// the period, then for each account its rows and its closing totals. Returns
// the number of accounts written.
int WriteStatement(const std::vector<TStatementRow>& rows, const TStatementFirm& firm, const QDate& from,
                   const QDate& to, TPrintDataWriter& out);

}  // namespace tarn
