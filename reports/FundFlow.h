#pragma once
// The fund flow statement of the open year: the working capital (bank, cash,
// debtors and stock in hand less duties and taxes and creditors) at the start
// and end of every month from April to March, the flow between them, and each
// month's eleven-line breakdown. The months come from one read of the posting
// chart for the year, cut by month, so each month's figures are those a
// ledger build of that month gives.
#include <QDate>

#include <string>
#include <vector>

namespace tarn {

class TConnection;

// One line of a month's breakdown; figures signed, debit positive.
struct TFundFlowLine {
  int PartyID = 0;  // the line number, 1 to 11
  std::string PartyName;
  double Opening = 0, Debit = 0, Credit = 0, Closing = 0;
  bool HasAmounts = true;  // false for the two headings
};

struct TFundFlowMonth {
  int Code = 0;  // the month, 1 to 12
  std::string Name;  // "April - 2024"
  QDate FromDate, ToDate;
  double Opening = 0, Closing = 0;  // net working capital, signed
  double Flow = 0;                  // the opening less the closing: a rise is negative
  std::vector<TFundFlowLine> Lines;
};

// The line numbers that open accounts, and the group whose accounts the
// ledger summary lists for it ("18" for the bank accounts, the cash family
// for the cash); empty for the others.
std::string FundFlowLineGroups(int line);

class TFundFlow {
 public:
  // The open firm and year of the data file.
  explicit TFundFlow(TConnection& data);

  // April to March.
  std::vector<TFundFlowMonth> Months;

  void Refresh();

 private:
  TConnection& data_;
};

}  // namespace tarn
