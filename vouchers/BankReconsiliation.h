#pragma once
// The bank reconciliation of one bank account over a period, without a
// window: every payment, tax payment, receipt and journal line that moves the
// account, in date order between an opening and a closing row, with the
// running balance as per book; the lines the bank's statement shows carry
// their clear date and make the running balance as per statement. A clear
// date is written to its voucher at once.
#include <QDate>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

struct TBankRecRow {
  QDate bookDate;
  std::optional<QDate> clearDate;
  std::string type;       // "OPEN", "PYMT", "TPAY", "RCPT", "JRNL", "CNTR", "CLOS"
  std::string billNo;     // the voucher's number
  std::string partyName;  // the contra account, or the opening's and closing's caption
  std::string gstin, remark;
  double bDebit = 0, bCredit = 0, bBalance = 0;
  std::string bDrCr;
  double sDebit = 0, sCredit = 0, sBalance = 0;
  std::string sDrCr;
  long long linkID = 0;  // the voucher's mainID (trn_PayRec or trn_Jrnl)
  int sortKey = 0;
  bool Fixed() const { return type == "OPEN" || type == "CLOS"; }
};

extern const char* const kOpeningBalanceRow;  // "** OPENING BALANCE **"
extern const char* const kClosingBalanceRow;  // "** CLOSING BALANCE **"

class TBankReconsiliation {
 public:
  // cashLedgers: the firm's cash ledger accounts of CGST, SGST, IGST and Cess,
  // the contra accounts of a tax payment's heads.
  TBankReconsiliation(TConnection& data, long long bankID, long long firmID, long long finYearID,
                      std::array<long long, 4> cashLedgers);

  // The rows of the period (the range is the caller's to check).
  void Build(const QDate& from, const QDate& to);
  const std::vector<TBankRecRow>& Rows() const { return rows_; }
  double BookOpening() const { return bookOpening_; }
  double StatementOpening() const { return statementOpening_; }

  // Space: an uncleared row cleared on its date (a Sunday's on the Monday),
  // a cleared one uncleared; written at once. Nothing on the opening and
  // closing rows. False when nothing changed.
  bool Toggle(size_t row);
  // The row's clear date as the user gives it (none: uncleared), written at once.
  void SetClearDate(size_t row, const std::optional<QDate>& date);
  // The date Space proposes for a line of the date.
  static QDate ProposedClearDate(const QDate& bookDate);

 private:
  struct TSource {
    QDate date;
    std::string number, remark;
    std::optional<QDate> clear;
    long long id = 0;
    bool before = false;  // dated before the period: counts in the openings only
  };
  void AddLine(const TSource& s, const std::string& type, long long account, long long contra, double credit,
               double debit, int sortKey);
  void Payments(const QDate& from, const std::string& to);
  void TaxPayments(const QDate& from, const std::string& to);
  void Journals(const QDate& from, const std::string& to);
  void RecalcStatement();
  void WriteClearDate(const TBankRecRow& row);
  std::pair<std::string, std::string> Party(long long id);

  TConnection& data_;
  const long long bankID_, firmID_, finYearID_;
  const std::array<long long, 4> cashLedgers_;
  double bookOpening_ = 0, statementOpening_ = 0;
  std::vector<TBankRecRow> lines_, rows_;
};

}  // namespace tarn
