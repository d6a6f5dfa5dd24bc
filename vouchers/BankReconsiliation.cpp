/*
 * Builds a bank account's reconciliation rows from the year's vouchers and keeps a book balance
 * and a statement balance running through them. Build must run first: it sets both openings from
 * the account's opening balance, lets Payments, TaxPayments and Journals feed each voucher leg
 * through AddLine, then sorts, adds the opening and closing rows and copies lines_ to rows_.
 * AddLine either shifts the openings or stores a row, depending on whether the voucher predates
 * the period. Toggle and SetClearDate then change one entry of rows_, write its date to the
 * voucher table and rerun RecalcStatement; the book columns stay as Build left them.
 */
#include "vouchers/BankReconsiliation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Rounding.h"

namespace tarn {

// These captions only fill partyName; the code recognises the two rows by their type, OPEN and
// CLOS.
const char* const kOpeningBalanceRow = "** OPENING BALANCE **";
const char* const kClosingBalanceRow = "** CLOSING BALANCE **";

namespace {

TValue Id(long long v) { return TValue{v}; }
std::string Yyyymmdd(const QDate& d) { return d.toString("yyyyMMdd").toStdString(); }

// Reads the first ten characters as a date and ignores a time after them: "2024-04-05 10:30:00"
// gives 5 April 2024. Shorter text or an impossible date gives none, which for a clear date means
// uncleared.
std::optional<QDate> DateOf(const TValue& v) {
  const std::string s = ValueToString(v);
  if (s.size() < 10) return std::nullopt;
  const QDate d = QDate::fromString(QString::fromStdString(s.substr(0, 10)), "yyyy-MM-dd");
  return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Strips spaces at both ends only; text of nothing but spaces becomes empty.
std::string Trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The lines that carry a clear date: payments, tax payments, receipts and journals.
bool Clearable(const std::string& type) {
  return type == "PYMT" || type == "TPAY" || type == "RCPT" || type == "CNTR" || type == "JRNL";
}

// Zero leaves side untouched, so callers keep one string across the whole run: when a Dr balance
// of 500 meets a payment of 500, the row shows 0 and still Dr. Before the first non-zero balance
// the side is empty.
void SideOf(double balance, std::string& side) {
  if (balance > 0) side = "Dr";
  else if (balance < 0) side = "Cr";
}

}  // namespace

TBankReconsiliation::TBankReconsiliation(TConnection& data, long long bankID, long long firmID, long long finYearID,
                                         std::array<long long, 4> cashLedgers)
    : data_(data), bankID_(bankID), firmID_(firmID), finYearID_(finYearID), cashLedgers_(cashLedgers) {}

// Both texts stay empty when the firm has no such party. It runs inside the row callbacks of the
// voucher queries, so the connection has to allow a query within a running one.
std::pair<std::string, std::string> TBankReconsiliation::Party(long long id) {
  std::pair<std::string, std::string> p;
  data_.ForEachRow("SELECT PartyName, GSTIN FROM mst_Party WHERE mainID = :id AND FirmID = :f",
                   {{":id", Id(id)}, {":f", Id(firmID_)}}, [&](const auto&, const std::vector<TValue>& v) {
                     p = {ValueToString(v[0]).substr(0, 50), ValueToString(v[1])};
                   });
  return p;
}

// Takes one leg of a voucher, with credit before debit in the argument list. Callers may pass
// every leg, since only the one on this bank account with a non-zero amount counts.
void TBankReconsiliation::AddLine(const TSource& s, const std::string& type, long long account, long long contra,
                                  double credit, double debit, int sortKey) {
  if (account != bankID_ || (debit == 0 && credit == 0)) return;
  // Earlier vouchers give no row and only move the openings. With a Dr opening of 1000, an earlier
  // uncleared payment of 300 makes the book opening 700 and leaves the statement opening at 1000;
  // once cleared, it brings both to 700.
  if (s.before) {
    bookOpening_ += debit - credit;
    // What the bank showed before the period stands in its statement's opening too.
    if (Clearable(type) && s.clear) statementOpening_ += debit - credit;
    return;
  }
  if (!Clearable(type)) return;
  TBankRecRow line;
  line.bookDate = s.date;
  line.clearDate = s.clear;
  line.type = type;
  line.billNo = s.number;
  // A contra of 0, as when a journal has no account on the other side, leaves name and GSTIN
  // empty.
  if (contra > 0) std::tie(line.partyName, line.gstin) = Party(contra);
  line.bDebit = debit;
  line.bCredit = credit;
  line.linkID = s.id;
  line.sortKey = sortKey;
  line.remark = s.remark.substr(0, 200);
  lines_.push_back(std::move(line));
}

void TBankReconsiliation::Payments(const QDate& from, const std::string& to) {
  // The bills a voucher settled, in the order they were adjusted.
  std::map<long long, std::string> adjusted;
  // Gathered in one pass before the vouchers are read, so each voucher finds its bill numbers
  // joined as "12, 15" under its mainID.
  data_.ForEachRow(
      "SELECT a.ParentID, a.ModuleNo FROM trn_PayRecAdj a JOIN trn_PayRec p ON p.mainID = a.ParentID"
      " WHERE p.FirmID = :f AND p.FinYearID = :y ORDER BY a.ParentID, a.mainID",
      {{":f", Id(firmID_)}, {":y", Id(finYearID_)}}, [&](const auto&, const std::vector<TValue>& v) {
        std::string& s = adjusted[ValueToInteger(v[0])];
        s += (s.empty() ? "" : ", ") + ValueToString(v[1]);
      });
  // A voucher without a tax type is an ordinary payment, not one lost between the two kinds.
  for (const char* tag : {"P", "R"}) {
    // Payments come first, then tax payments, then receipts. PYMT and TPAY share sort key 6, so
    // this order is what places ordinary payments ahead of tax payments on the same day after the
    // stable sort.
    const bool payment = std::string(tag) == "P";
    data_.ForEachRow(
        std::string("SELECT mainID, SrNo1, PayDate, PartyID, BankCashID, Net, Remark1, Remark2, ChqNo, ChqDate,"
                    " ClearDate FROM trn_PayRec WHERE FirmID = :f AND FinYearID = :y AND Tag = :t") +
            (payment ? " AND IFNULL(TaxType, '') <> 'Tax'" : "") +
            " AND strftime('%Y%m%d', PayDate) <= :to ORDER BY PayDate, mainID",
        {{":f", Id(firmID_)}, {":y", Id(finYearID_)}, {":t", std::string(tag)}, {":to", to}},
        [&](const auto&, const std::vector<TValue>& v) {
          TSource s;
          s.id = ValueToInteger(v[0]);
          s.number = ValueToString(v[1]);
          s.date = DateOf(v[2]).value_or(QDate());
          s.clear = DateOf(v[10]);
          // The yyyyMMdd texts compare in date order. The query has no lower date limit because
          // vouchers before the period are still needed for the openings.
          s.before = Yyyymmdd(s.date) < Yyyymmdd(from);
          // The count test comes first because indexing the map with an unknown id would add an
          // empty entry.
          std::string more = adjusted.count(s.id) ? "Adjusted against bill : " + adjusted[s.id] : "";
          const std::string chq = ValueToString(v[8]);
          if (!chq.empty()) {
            more += (more.empty() ? "" : ", ") + std::string("Chq.No.:") + chq;
            if (const auto chqDate = DateOf(v[9]))
              more += ", Date:" + chqDate->toString("dd/MM/yyyy").toStdString();
          }
          s.remark = ValueToString(v[6]) + " " + ValueToString(v[7]) + " " + more;
          const long long party = ValueToInteger(v[3]), bank = ValueToInteger(v[4]);
          const double net = ValueToDouble(v[5]);
          if (payment) {
            // Both legs are offered and AddLine keeps the bank's. A payment of 300 credits the
            // bank and debits the party; a receipt does the reverse.
            AddLine(s, "PYMT", party, bank, 0, net, 6);
            AddLine(s, "PYMT", bank, party, net, 0, 6);
          } else {
            AddLine(s, "RCPT", bank, party, 0, net, 8);
            AddLine(s, "RCPT", party, bank, net, 0, 8);
          }
        });
    if (payment) TaxPayments(from, to);
  }
}

void TBankReconsiliation::TaxPayments(const QDate& from, const std::string& to) {
  const char* heads[] = {"CGST", "SGST", "IGST", "Cess"};
  // Builds one summed column for each head, such as IFNULL(T_CGST, 0) + IFNULL(I_CGST, 0) and so
  // on. Without IFNULL a single null part would make the whole sum null.
  std::string sums;
  for (const char* h : heads) {
    sums += ", ";
    for (const char* stem : {"T_", "I_", "P_", "F_", "O_"})
      sums += std::string(stem == std::string("T_") ? "" : " + ") + "IFNULL(" + stem + h + ", 0)";
  }
  data_.ForEachRow(
      "SELECT mainID, SrNo1, PayDate, BankCashID, Remark1, Remark2, ClearDate" + sums +
          " FROM trn_PayRec WHERE FirmID = :f AND FinYearID = :y AND Tag = 'P' AND TaxType = 'Tax'"
          " AND strftime('%Y%m%d', PayDate) <= :to ORDER BY PayDate, mainID",
      {{":f", Id(firmID_)}, {":y", Id(finYearID_)}, {":to", to}}, [&](const auto&, const std::vector<TValue>& v) {
        TSource s;
        s.id = ValueToInteger(v[0]);
        s.number = ValueToString(v[1]);
        s.date = DateOf(v[2]).value_or(QDate());
        s.clear = DateOf(v[6]);
        s.before = Yyyymmdd(s.date) < Yyyymmdd(from);
        s.remark = ValueToString(v[4]) + " " + ValueToString(v[5]);
        const long long bank = ValueToInteger(v[3]);
        // The sums follow the seven plain columns in the order of heads, which must also be the
        // order of cashLedgers_. One voucher gives a bank row for each head with an amount: CGST
        // 90 and SGST 90 make two rows of 90, and zero heads drop out in AddLine.
        for (size_t h = 0; h < 4; ++h) {
          const double amount = ValueToDouble(v[7 + h]);
          AddLine(s, "TPAY", cashLedgers_[h], bank, 0, amount, 6);
          AddLine(s, "TPAY", bank, cashLedgers_[h], amount, 0, 6);
        }
      });
}

void TBankReconsiliation::Journals(const QDate& from, const std::string& to) {
  struct TLine {
    long long party;
    double debit, credit;
    std::string side, type;
    long long reg;
  };
  // All the year's journal lines are grouped by voucher first, since the contra accounts and the
  // split below can be judged only with a voucher's lines together.
  std::map<long long, std::vector<TLine>> lines;
  data_.ForEachRow(
      "SELECT d.ParentID, d.PartyID, d.Debit, d.Credit, d.DrCr, d.Type, d.IsReg FROM trn_JrnlDtl d"
      " JOIN trn_Jrnl j ON j.mainID = d.ParentID WHERE j.FirmID = :f AND j.FinYearID = :y ORDER BY d.ParentID, d.mainID",
      {{":f", Id(firmID_)}, {":y", Id(finYearID_)}}, [&](const auto&, const std::vector<TValue>& v) {
        lines[ValueToInteger(v[0])].push_back({ValueToInteger(v[1]), ValueToDouble(v[2]), ValueToDouble(v[3]),
                                               ValueToString(v[4]), ValueToString(v[5]), ValueToInteger(v[6])});
      });
  data_.ForEachRow(
      "SELECT mainID, InvTypeID, TrDate, SrNo, dTotal, cTotal, Remark1, Remark2, ClearDate FROM trn_Jrnl"
      " WHERE FirmID = :f AND FinYearID = :y AND strftime('%Y%m%d', TrDate) <= :to ORDER BY TrDate, mainID",
      {{":f", Id(firmID_)}, {":y", Id(finYearID_)}, {":to", to}}, [&](const auto&, const std::vector<TValue>& v) {
        TSource s;
        s.id = ValueToInteger(v[0]);
        std::string type = ValueToString(v[1]);
        // OPEN is the type that marks the opening row as fixed, so an opening journal must take
        // another type to be cleared like the rest.
        if (type == "OPEN") type = "JRNL";
        s.date = DateOf(v[2]).value_or(QDate());
        s.number = ValueToString(v[3]);
        s.clear = DateOf(v[8]);
        s.before = Yyyymmdd(s.date) < Yyyymmdd(from);
        s.remark = ValueToString(v[6]) + " " + ValueToString(v[7]);
        const double dTotal = ValueToDouble(v[4]), cTotal = ValueToDouble(v[5]);
        const std::vector<TLine>& js = lines[s.id];
        int accountLines = 0;
        long long drParty = 0, crParty = 0;
        double bankAmt = 0;
        std::string bankSide;
        // Adds up the bank's lines and notes the last D account on each side, which serves as the
        // contra when the voucher isn't split.
        for (const TLine& l : js) {
          if (l.type == "D") {
            ++accountLines;
            (l.side == "Dr" ? drParty : crParty) = l.party;
          }
          if (l.party == bankID_) {
            bankAmt = R2(static_cast<long double>(bankAmt) + l.debit + l.credit);
            bankSide = l.side;
          }
        }
        // Also ends the work for a journal without lines or without this bank among them.
        if (bankAmt <= 0) return;
        // The bank alone against several accounts: one line for each of them.
        const bool split = accountLines > 2 && ((bankSide == "Dr" && cTotal == bankAmt) ||
                                                (bankSide == "Cr" && dTotal == bankAmt));
        for (const TLine& l : js) {
          if (!(l.type == "D" || (l.type == "T" && l.reg == 1))) continue;
          if (split) {
            // The other account's credit is passed as the bank's debit, and in the next case its
            // debit as the bank's credit, so the rows add up to the bank's own amount.
            if (bankSide == "Dr" && l.side == "Cr") AddLine(s, type, bankID_, l.party, 0, l.credit, 9);
            if (bankSide == "Cr" && l.side == "Dr") AddLine(s, type, bankID_, l.party, l.debit, 0, 9);
          } else {
            // Every line is offered with the account of the opposite side as contra; AddLine drops
            // those not on the bank.
            AddLine(s, type, l.party, l.side == "Dr" ? crParty : drParty, l.credit, l.debit, 9);
          }
        }
      });
}

void TBankReconsiliation::Build(const QDate& from, const QDate& to) {
  // Everything is reset, because AddLine adds to the openings and rows and a second Build would
  // otherwise count vouchers twice.
  lines_.clear();
  rows_.clear();
  bookOpening_ = 0;
  data_.ForEachRow(
      "SELECT o.Opening, o.DrCr FROM mst_PartyOp o JOIN mst_Party p ON p.mainID = o.PartyID"
      " WHERE o.FinYearID = :y AND o.PartyID = :b AND p.FirmID = :f AND o.Opening > 0",
      {{":y", Id(finYearID_)}, {":b", Id(bankID_)}, {":f", Id(firmID_)}}, [&](const auto&, const std::vector<TValue>& v) {
        // Openings are signed, Dr positive and Cr negative; without a stored opening the balance
        // stays 0.
        bookOpening_ = ValueToString(v[1]) == "Dr" ? ValueToDouble(v[0]) : -ValueToDouble(v[0]);
      });
  // Has to stand before the vouchers are read: both openings start equal and part only through
  // earlier vouchers without a clear date.
  statementOpening_ = bookOpening_;
  const std::string toText = Yyyymmdd(to);
  Payments(from, toText);
  Journals(from, toText);

  // Made after the vouchers are read, when bookOpening_ includes everything before the period.
  TBankRecRow opening;
  opening.bookDate = from;
  opening.type = "OPEN";
  opening.partyName = kOpeningBalanceRow;
  opening.bDebit = bookOpening_ > 0 ? bookOpening_ : 0;
  opening.bCredit = bookOpening_ < 0 ? -bookOpening_ : 0;
  opening.sortKey = 1;
  lines_.push_back(opening);
  // Sort key 1 puts the opening row ahead of vouchers dated on the first day. On one day payments
  // (6) precede receipts (8) and journals (9), and the stable sort keeps the reading order among
  // equals.
  std::stable_sort(lines_.begin(), lines_.end(), [](const TBankRecRow& a, const TBankRecRow& b) {
    return a.bookDate != b.bookDate ? a.bookDate < b.bookDate : a.sortKey < b.sortKey;
  });
  long double bal = 0, debits = 0, credits = 0;
  std::string side;
  for (TBankRecRow& l : lines_) {
    // The unrounded sum runs on and only the shown balance goes through R2. The opening row is
    // part of the run, so its amount enters the balance and the closing totals.
    bal += l.bDebit - l.bCredit;
    l.bBalance = std::fabs(static_cast<double>(R2(bal)));
    SideOf(static_cast<double>(R2(bal)), side);
    l.bDrCr = side;
    debits += l.bDebit;
    credits += l.bCredit;
  }
  // Added after the sort and the running balance, so it is last and isn't counted in its own
  // totals.
  TBankRecRow closing;
  closing.bookDate = to;
  closing.type = "CLOS";
  closing.partyName = kClosingBalanceRow;
  closing.bDebit = R2(debits);
  closing.bCredit = R2(credits);
  closing.bBalance = std::fabs(static_cast<double>(R2(bal)));
  closing.bDrCr = R2(bal) > 0 ? "Dr" : "Cr";
  closing.sortKey = 99;
  lines_.push_back(closing);

  // The statement columns are filled on the copy; later clearing changes rows_ alone.
  rows_ = lines_;
  for (TBankRecRow& r : rows_) {
    r.remark = Trimmed(r.remark);
    if (r.type == "OPEN") {
      r.sDebit = statementOpening_ > 0 ? statementOpening_ : 0;
      r.sCredit = statementOpening_ < 0 ? -statementOpening_ : 0;
      r.sBalance = std::fabs(r.sDebit - r.sCredit);
      r.sDrCr = r.sDebit - r.sCredit > 0 ? "Dr" : "Cr";
    } else if (r.clearDate && !r.Fixed()) {
      r.sDebit = r.bDebit;
      r.sCredit = r.bCredit;
    }
  }
  RecalcStatement();
}

// Works through all rows, since one changed clear date moves every later balance. From an opening
// of Dr 1000, an uncleared payment of 300 leaves 1000 and a cleared receipt of 200 then gives
// 1200. The closing row must be last to receive the full totals.
void TBankReconsiliation::RecalcStatement() {
  long double bal = 0, debits = 0, credits = 0;
  std::string side;
  for (TBankRecRow& r : rows_) {
    if (r.type == "CLOS") {
      r.sDebit = R2(debits);
      r.sCredit = R2(credits);
      r.sBalance = std::fabs(static_cast<double>(R2(bal)));
      r.sDrCr = R2(bal) > 0 ? "Dr" : "Cr";
      continue;
    }
    bal += r.sDebit - r.sCredit;
    debits += r.sDebit;
    credits += r.sCredit;
    // The opening's own balance was set by Build; here it only starts the sum and the side for the
    // rows below.
    if (r.type == "OPEN") {
      SideOf(static_cast<double>(R2(bal)), side);
      continue;
    }
    r.sBalance = std::fabs(static_cast<double>(R2(bal)));
    SideOf(static_cast<double>(R2(bal)), side);
    r.sDrCr = side;
  }
}

// Sunday 3 March 2024 gives Monday 4 March; any other day is returned unchanged.
QDate TBankReconsiliation::ProposedClearDate(const QDate& bookDate) {
  return bookDate.dayOfWeek() == Qt::Sunday ? bookDate.addDays(1) : bookDate;
}

void TBankReconsiliation::WriteClearDate(const TBankRecRow& row) {
  const char* table = nullptr;
  // The row type picks the table because linkID is a mainID in one of the two, and the same number
  // may exist in both. An unset clear date is written as an empty TValue.
  if (row.type == "PYMT" || row.type == "RCPT" || row.type == "TPAY") table = "trn_PayRec";
  if (row.type == "CNTR" || row.type == "JRNL") table = "trn_Jrnl";
  if (!table || row.linkID <= 0) return;
  // A voucher deleted since the rows were read finds no row: nothing is written.
  data_.Execute(std::string("UPDATE ") + table + " SET ClearDate = :d WHERE mainID = :id",
                {{":d", row.clearDate ? TValue{row.clearDate->toString("yyyy-MM-dd").toStdString()} : TValue{}},
                 {":id", Id(row.linkID)}});
}

bool TBankReconsiliation::Toggle(size_t at) {
  if (at >= rows_.size() || rows_[at].Fixed()) return false;
  // The row is changed before WriteClearDate, which stores whatever clearDate it then holds. The
  // reference stays valid because the recalculation never resizes rows_.
  TBankRecRow& r = rows_[at];
  if (r.clearDate) {
    r.clearDate.reset();
    r.sDebit = r.sCredit = 0;
  } else {
    r.clearDate = ProposedClearDate(r.bookDate);
    r.sDebit = r.bDebit;
    r.sCredit = r.bCredit;
  }
  WriteClearDate(r);
  RecalcStatement();
  return true;
}

// Unlike Toggle it takes the date as given, Sundays included, and writes even when the date is the
// same as before. A position past the end or a fixed row is ignored.
void TBankReconsiliation::SetClearDate(size_t at, const std::optional<QDate>& date) {
  if (at >= rows_.size() || rows_[at].Fixed()) return;
  TBankRecRow& r = rows_[at];
  r.clearDate = date;
  r.sDebit = date ? r.bDebit : 0;
  r.sCredit = date ? r.bCredit : 0;
  WriteClearDate(r);
  RecalcStatement();
}

}  // namespace tarn
