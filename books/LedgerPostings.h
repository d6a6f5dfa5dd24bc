#pragma once
// The chart of double entries of the vouchers: each rule reads the current row
// of a voucher dataset and hands its postings, in a fixed order, to a sink. The
// standard accounts come from the firm's default-account globals at the time of
// the call. The balance of one account feeds every posting to a running amount;
// the ledger build can feed the same postings to its ledger rows.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/DataSet.h"

namespace tarn {

// One posting: the account and its credit and debit amounts.
using TPostingSink = std::function<void(int accountID, double credit, double debit)>;

// The current row of a voucher source, read by column name (without case) and
// converted the way a dataset field converts its stored value: Amount as
// AsFloat, Integer as AsInteger, Account as AsInteger narrowed to an id, Text
// as AsString of a text column. Empty values are 0 and "".
class TPostingRow {
 public:
  virtual double Amount(const char* column) const = 0;
  virtual long long Integer(const char* column) const = 0;
  virtual std::string Text(const char* column) const = 0;
  int Account(const char* column) const { return static_cast<int>(Integer(column)); }

 protected:
  ~TPostingRow() = default;
};

// A dataset's current row.
class TDataSetRow final : public TPostingRow {
 public:
  explicit TDataSetRow(TDataSet& data) : data_(data) {}
  double Amount(const char* column) const override { return data_.FieldByName(column).AsFloat(); }
  long long Integer(const char* column) const override { return data_.FieldByName(column).AsInteger(); }
  std::string Text(const char* column) const override { return data_.FieldByName(column).AsString(); }

 private:
  TDataSet& data_;
};

// A row handed over by a statement (TConnection::ForEachRow) without copying
// it into a dataset; the names stay the same for every row of the statement.
class TValueRow final : public TPostingRow {
 public:
  explicit TValueRow(const std::vector<std::string>& names) : names_(names) {}
  void SetValues(const std::vector<TValue>& values) { values_ = &values; }
  double Amount(const char* column) const override;
  long long Integer(const char* column) const override;
  std::string Text(const char* column) const override;

 private:
  const TValue& Value(const char* column) const;
  const std::vector<std::string>& names_;
  const std::vector<TValue>* values_ = nullptr;
  // The rules ask by the same literal on every row: its position, once found.
  mutable std::vector<std::pair<const char*, size_t>> found_;
};

// Sale bills and sales returns (Flag "R"): Flag, PartyID, Gross, CGST, SGST,
// IGST, Net, ROff, DrCr, EntryMode, VATAdd, VATLess, Cess, TCS.
void SalePostings(const TPostingRow& row, const TPostingSink& post);
// Job-work and service bills: PartyID, Gross, CGST, SGST, IGST, Net, ROff,
// DrCr, EntryMode, VATAdd, VATLess; never returns, no cess and no TCS.
void JobWorkPostings(const TPostingRow& row, const TPostingSink& post);
void ServicePostings(const TPostingRow& row, const TPostingSink& post);
// Other outward supplies: DebitID, CreditID, Gross, CGST, SGST, IGST, Net.
void OutwardSupplyPostings(const TPostingRow& row, const TPostingSink& post);
// Purchase bills and purchase returns (Flag "R"): the sale columns plus
// APartyID, LPartyID and TCSAmt. A GST return takes its taxes off the input
// accounts when returns reduce the input credit, else off the output accounts.
void PurchasePostings(const TPostingRow& row, bool purchaseReturnReducesITC, const TPostingSink& post);
// Other inward supplies, one line: CreditID, DebitID, Gross, CGST, SGST, IGST, Net.
void InwardSupplyPostings(const TPostingRow& row, const TPostingSink& post);
// Other inward supplies, one row per line: the header's PartyID and ROff, the
// line's dGross, dNet, DebitID, CGSTAmt, SGSTAmt, IGSTAmt. The round-off counts
// on the voucher's first line only.
void InwardSupplyLinePostings(const TPostingRow& row, bool firstLineOfVoucher, const TPostingSink& post);
// Payments and receipts: Amount, CGSTAmt, SGSTAmt, IGSTAmt, Net, BankCashID,
// PartyID, INJV_Amt, INJV_AC.
void PaymentPostings(const TPostingRow& row, const TPostingSink& post);
void ReceiptPostings(const TPostingRow& row, const TPostingSink& post);
// GST tax payments: the T_, I_, P_, F_ and O_ columns of each tax, BankCashID, Net.
void TaxPaymentPostings(const TPostingRow& row, const TPostingSink& post);
// A journal line: PartyID, Debit, Credit, Type, IsReg. A tax line (Type "T")
// counts only when IsReg is 1.
void JournalLinePostings(const TPostingRow& row, const TPostingSink& post);
// A reverse-charge self-invoice line: CGST, SGST, IGST.
void ReverseChargePostings(const TPostingRow& row, const TPostingSink& post);
// A monthly GST utilization: the set-off and cash-ledger columns.
void UtilizationPostings(const TPostingRow& row, const TPostingSink& post);
// GST advances and notes: Type, IsReturn, IsRev, PartyID, OppAccID, Net, Amt,
// Tax, CGST, SGST, IGST.
void AdvancePostings(const TPostingRow& row, const TPostingSink& post);

}  // namespace tarn
