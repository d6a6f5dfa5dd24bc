#pragma once
// The day book: every voucher of a period in double entry, one row per leg,
// with the cash in hand carried in and out. The legs are the posting chart's,
// read once each the way the balances count them, so the day book's cash
// closing is the cash accounts' balance in every other book. The legs on the
// cash accounts themselves are kept but hidden: the visible credits are the
// money that came into the cash box, the visible debits the money that went
// out, and with the opening and closing rows the two columns total alike.
// No widget here: the day book screen shows these rows.
#include <QDate>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"

namespace tarn {

struct TPosting;

// One row of the day book (the columns of the work table _DayBook it fills).
struct TDaybookRow {
  QDate TrDate;
  std::string Type;       // the voucher type code; "OPEN", "CLOS" on the opening and closing rows
  std::string BillNo;     // the document's or voucher's number
  std::string PartyName;  // the leg's account
  std::optional<double> Debit, Credit;  // an unset amount is an empty cell
  int SrNo = 2;           // 0 a hidden cash leg, 1 the opening row, 2 a voucher leg, 3 the closing row
  long long PK = 0;       // the voucher header's mainID
  long long PK1 = 0;      // a journal's line
  long long PartyID = 0;  // the leg's account; 0 on the opening and closing rows
  long long oPartyID = 0;  // the account on the leg's other side, 0 for none
  std::optional<int> IsLock;
  std::optional<int> IsAdj;  // bills settled in part or whole by payments or journals
  std::string LinkMod;
  long long LinkID = 0;
  std::string Remark, Remark1, Remark2;
  double Seq = 0;  // order within a date: the source's section, then the leg within the voucher
  int IsAudit = 0;
};

// The day book's code of a posting's voucher: a receipt or payment by the
// family of its cash or bank account ("CREC", "BPYG", ...), a journal by its
// own kind, every other voucher by the chart's kind.
std::string DaybookTypeCode(const TPosting& posting, bool cashFamilyContra);
// The source's section a code's legs sort under within a date; import bills
// by their own section.
int DaybookSection(const std::string& typeCode, bool importBill);

// The eight print options of the day book (settings group 1), in order.
extern const std::array<const char*, 8> kDaybookOptionCaptions;

class TDayBook {
 public:
  explicit TDayBook(TConnection& data);

  std::vector<TDaybookRow> Rows;  // every row, hidden cash legs too, in the book's order
  double Opening = 0;             // the cash in hand at the start, as accumulated
  double Closing = 0;             // at the end, rounded to the paisa
  std::array<std::string, 8> Options;  // "Yes" or "No" or empty (off)

  // Builds the book for the period. A period outside the open year, or ending
  // before it starts, gives "Invalid Date Range" and false, the rows as they were.
  bool Refresh(const QDate& from, const QDate& to);
  // The rows the screen shows: the opening row, the voucher legs off the cash
  // accounts, the closing row.
  std::vector<const TDaybookRow*> Visible() const;
  // The voucher legs alone, as the print reads them.
  std::vector<const TDaybookRow*> VoucherRows() const;

  // The name shown for an account: "Cash Account" for the firm's cash
  // account, the account's name, or empty for an id the firm lacks.
  std::string AccountNameOf(long long accountID) const;
  // The city of a listed account other than the cash account; empty otherwise.
  std::string CityOf(long long accountID) const;
  bool OptionOn(int setupID) const { return setupID >= 1 && setupID <= 8 && Options[setupID - 1] == "Yes"; }
  void LoadPrintOptions();

  // The printed day book's data: one group per date with the balance carried
  // from day to day, the description lines by the print options.
  void WritePrintData(TPrintDataWriter& out) const;

 private:
  struct TAccount {
    long long id;
    std::string name, city;
    long long group;
  };
  const TAccount* Find(long long id) const;
  void AddLegs(const TPosting& posting);
  std::vector<std::string> Description(const TDaybookRow& row) const;

  TConnection& data_;
  std::vector<TAccount> accounts_;
  QDate from_, to_;
};

}  // namespace tarn
