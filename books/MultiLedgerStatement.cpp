/*
 * Builds the statement of many accounts from the year's vouchers and writes it as print data.
 * BuildStatement has TStatementRows read the vouchers once for the whole set of accounts, filing
 * draft rows under each account; it then goes through the accounts in name order, folds the drafts
 * before the period into the opening and gives the rest a running balance. The result is one flat
 * list that WriteStatement cuts into groups again by party and separator, so an account's rows
 * must stay together. A balance is debit less credit throughout, and the firm and year come from
 * the globals.
 */
#include "books/MultiLedgerStatement.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "books/LedgerPrint.h"
#include "framework/DisplayFormat.h"
#include "books/PostingChart.h"
#include "data/PayRecVocabulary.h"
#include "framework/GlobalVarUnit.h"
#include "printing/PrintValues.h"

namespace tarn {
namespace {

// The statement's amounts: a zero prints as "--".
constexpr TFormat kStatementFigure = MoneyAs("0.00;;'--'");
// The closing totals have no zero section, unlike the figures of the rows.
constexpr TFormat kClosingFigure = MoneyAs("0.00");

// One row a query gave, its columns by name.
struct TRecord {
  // One map serves the whole result of a query; the shared pointer keeps it alive in records that
  // outlast the read.
  std::shared_ptr<const std::map<std::string, size_t>> columns;
  std::vector<TValue> values;
  // A column the query did not select gives an empty value instead of an error, so a misspelt name
  // shows up as missing text or a zero amount. The value is static because a reference to it is
  // returned.
  const TValue& operator[](const std::string& column) const {
    static const TValue none;
    auto at = columns->find(column);
    return at == columns->end() ? none : values[at->second];
  }
  std::string Text(const std::string& column) const { return TextOrEmpty((*this)[column]); }
  double Amount(const std::string& column) const { return AmountOrZero((*this)[column]); }
  long long Id(const std::string& column) const { return IdOrZero((*this)[column]); }
  // A stored date; none when the text is no date.
  QDate Day(const std::string& column) const {
    const std::string text = Text(column);
    // A time after the date is cut off: "2024-06-01 10:30:00" gives 1 June 2024. A shorter text
    // such as "2024-6-1" gives an invalid date, which BuildStatement counts into the opening.
    return text.size() >= 10 ? QDate::fromString(QString::fromStdString(text.substr(0, 10)), "yyyy-MM-dd") : QDate();
  }
};

// The rows of a query; with keep, only those it keeps.
std::vector<TRecord> Read(TConnection& data, const std::string& sql, const TParams& params,
                          const std::function<bool(const TRecord&)>& keep = {}) {
  std::vector<TRecord> rows;
  std::shared_ptr<std::map<std::string, size_t>> columns;
  data.ForEachRow(sql, params, [&](const std::vector<std::string>& names, const std::vector<TValue>& v) {
    // The names are indexed at the first row and reused for the others. The record is built before
    // keep is asked, so that keep can read columns by name.
    if (!columns) {
      columns = std::make_shared<std::map<std::string, size_t>>();
      for (size_t i = 0; i < names.size(); ++i) (*columns)[names[i]] = i;
    }
    TRecord r{columns, v};
    if (!keep || keep(r)) rows.push_back(std::move(r));
  });
  return rows;
}

// A date as the particulars print it, "dd/MM/yyyy"; empty when none.
std::string DateText(const QDate& date) { return date.isValid() ? date.toString("dd/MM/yyyy").toStdString() : ""; }

// The user's texts are escaped, so that a remark such as "<40s>" prints as
// typed and only the statement's own bold tags take effect.
std::string Plain(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped().toStdString(); }

// Takes the raw text. Text that went through Plain before would be escaped twice, and an "&" would
// print as "&amp;".
std::string Bold(const std::string& text) { return "<b>" + Plain(text) + "</b>"; }

// The result is already escaped and goes into a description as it is. Empty remarks still leave
// the two spaces between them.
std::string Remarks(const TRecord& r) {
  return Plain(r.Text("Remark1") + " " + r.Text("Remark2") + " " + r.Text("Remark3"));
}

bool IsCashBill(const TRecord& bill) { return QString::fromStdString(bill.Text("DrCr")).toUpper() == "CASH"; }
bool IsImport(const TRecord& bill) { return bill.Text("InvTypeID") == "IMP"; }

// The kind of a sale or purchase by the head of its book.
std::string BookHead(const TRecord& bill, const char* billHead, const char* returnHead) {
  // The head of the book wins over the Flag. Callers compare the result with the two heads they
  // know, so a bill whose book has some other head gives no bill row and no return row.
  const std::string head = bill.Text("HeadCode");
  if (!head.empty()) return head;
  // A bill without a book is told by its Flag instead, so that it is not left out of its party's statement.
  return bill.Text("Flag") == "R" ? returnHead : billHead;
}

// What a purchase or purchase return moves on its supplier.
double SupplierAmount(const TRecord& bill) {
  // An import moves its supplier by Amount + ROff, not its Net, as the ledger does: its IGST and duty are the agency's.
  return IsImport(bill) ? bill.Amount("Amount") + bill.Amount("ROff") : bill.Amount("Net");
}

// A row as a voucher gives it, before the period's opening is taken.
struct TDraft {
  QDate date;
  // Holds its own copy: a journal passes the text of a temporary, which ends with the call to Add.
  std::string type;
  // Ranks the rows of one day: purchases 2, sales 3, returns 4 and 5, payments and GST notes 6,
  // cash paid 7, receipts 8, cash received and journals 9. The opening row takes 1.
  int seqNo = 0;
  std::string description;
  double debit = 0, credit = 0;
};

// Each account's rows, read from the year's vouchers up to the To date, in
// the order the sources are walked; and the accounts any voucher belongs to.
class TStatementRows {
 public:
  TStatementRows(TConnection& data, const std::set<long long>& accounts, const QDate& to)
      : data_(data), accounts_(accounts) {
    // There is no From date among the parameters, because vouchers before the period are needed
    // for the opening balance.
    params_ = {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}},
               {":FinYearID", TValue{static_cast<long long>(CurrentFinYearID)}},
               {":To", TValue{to.toString("yyyy-MM-dd").toStdString()}}};
  }
  void Read();

  // Filled by Read, as is moved; both are empty until it has run.
  std::map<long long, std::vector<TDraft>> rows;
  std::set<long long> moved;

 private:
  // Whether the account is one of the statement's; a voucher of it moves it.
  bool Ours(long long account) {
    // Asking has an effect: the account is marked as moved even if no row follows, and
    // BuildStatement then lists it. Conditions that decide whether the voucher counts for the
    // account therefore stand before this call.
    if (!accounts_.count(account)) return false;
    moved.insert(account);
    return true;
  }
  void Add(long long account, const QDate& date, const char* type, int seqNo, double debit, double credit,
           const std::string& description) {
    // The particulars hold 500 characters.
    const QString whole = QString::fromStdString(description);
    // The length is taken on the QString, so an accented or Indian letter is not counted by its
    // UTF-8 bytes. Bold tags and escapes count towards the 500.
    rows[account].push_back(
        {date, type, seqNo, whole.size() > 500 ? whole.left(500).toStdString() : description, debit, credit});
  }
  // The year's rows up to the To date that name one of the accounts in one of the columns.
  std::vector<TRecord> Query(const std::string& sql, std::initializer_list<const char*> accountColumns) {
    std::vector<std::string> named(accountColumns.begin(), accountColumns.end());
    // The free function needs its namespace, since the member Read hides it here. A row stays if
    // one of the columns matches: an import may be kept for its shipping agency alone, so the
    // loops must still ask Ours about the party.
    return tarn::Read(data_, sql, params_, [&](const TRecord& r) {
      for (const std::string& c : named)
        if (accounts_.count(r.Id(c))) return true;
      return false;
    });
  }
  std::string PaymentText(const TRecord& voucher, bool received);
  std::string AccountName(long long id);

  TConnection& data_;
  // A reference, so the set given to the constructor must outlive this object, as ids does in
  // BuildStatement.
  const std::set<long long>& accounts_;
  TParams params_;
  std::map<long long, std::vector<std::string>> adjusted_;  // a voucher's adjusted bills
  std::map<long long, std::string> names_;
};

std::string TStatementRows::AccountName(long long id) {
  // The names are read at the first call and kept, so a run without internal journals does not
  // read them here. The name is returned unescaped.
  if (names_.empty())
    for (const TRecord& r : tarn::Read(data_, "SELECT mainID, PartyName FROM mst_Party", {}))
      names_[r.Id("mainID")] = r.Text("PartyName");
  auto at = names_.find(id);
  return at == names_.end() ? std::string() : at->second;
}

// "Voucher No.<b>R5</b>, Bank Receipt  … Adjusted against bill : S1, S2".
std::string TStatementRows::PaymentText(const TRecord& v, bool received) {
  // A voucher without a cheque number tells cash from bank by its BankCashID: number 7, paid from
  // a cash account, starts "Voucher No.<b>7</b>, Cash Payment".
  std::string out = "Voucher No." + Bold(v.Text("SrNo1"));
  const std::string cheque = v.Text("ChqNo");
  if (cheque.empty())
    out += std::string(IsCashAccount(static_cast<int>(v.Id("BankCashID"))) ? ", Cash" : ", Bank") +
           (received ? " Receipt" : " Payment");
  else
    out += ", Cheque No." + Bold(cheque) + ", dated <b>" + DateText(v.Day("ChqDate")) + "</b>";
  out += " " + Remarks(v);
  std::string bills;
  // Relies on adjusted_ being filled, which Read does before it adds the first row. A voucher with
  // no adjustments gets an empty entry and no "Adjusted against bill" text.
  for (const std::string& bill : adjusted_[v.Id("mainID")]) bills += (bills.empty() ? "" : ", ") + bill;
  return out + " " + (bills.empty() ? std::string() : "Adjusted against bill : " + Plain(bills));
}

void TStatementRows::Read() {
  // year("b", "BillDate") gives WHERE b.FinYearID = :FinYearID AND b.FirmID = :FirmID AND
  // substr(b.BillDate, 1, 10) <= :To. Dates are compared as yyyy-MM-dd text, which sorts by day;
  // without substr a stored "2024-06-30 10:00:00" would sort after the To date "2024-06-30" and be
  // lost.
  auto year = [&](const char* alias, const char* date, bool firm = true) {
    const std::string a = alias;
    return std::string(" WHERE ") + a + ".FinYearID = :FinYearID" + (firm ? " AND " + a + ".FirmID = :FirmID" : "") +
           " AND substr(" + a + "." + date + ", 1, 10) <= :To";
  };
  // HeadCode comes over a LEFT JOIN in both queries, so a bill without a book keeps its row with
  // an empty head, and BookHead falls back on the Flag.
  const char* billColumns =
      "b.mainID AS mainID, b.DrCr AS DrCr, b.BillNo1 AS BillNo1, b.BillDate AS BillDate, b.PartyID AS PartyID, "
      "b.Net AS Net, b.oBillNo AS oBillNo, b.oBillDate AS oBillDate, b.Remark1 AS Remark1, b.Remark2 AS Remark2, "
      "b.Remark3 AS Remark3, b.Flag AS Flag, k.HeadCode AS HeadCode";
  const auto purchases =
      Query(std::string("SELECT ") + billColumns +
                ", b.InvTypeID AS InvTypeID, b.Amount AS Amount, b.ROff AS ROff, b.IGST AS IGST, "
                "b.CDuty AS CDuty, b.ShippingID AS ShippingID FROM trn_Purc b LEFT JOIN mst_Book k ON "
                "k.mainID = b.BookID" +
                year("b", "BillDate") + " ORDER BY b.BillDate, b.mainID",
            {"PartyID", "ShippingID"});
  const auto sales =
      Query(std::string("SELECT ") + billColumns + " FROM trn_Sale b LEFT JOIN mst_Book k ON k.mainID = b.BookID" +
                year("b", "BillDate") + " ORDER BY b.BillDate, b.mainID",
            {"PartyID"});
  auto work = [&](const char* table) {
    return Query(std::string("SELECT mainID, DrCr, BillNo1, BillDate, PartyID, Net, Remark1, Remark2, Remark3 FROM ") +
                     table + " b" + year("b", "BillDate") + " ORDER BY b.BillDate, b.mainID",
                 {"PartyID"});
  };
  const auto jobs = work("trn_Job"), services = work("trn_Srv");
  std::string shareSql =
      "SELECT s.mainID AS mainID, s.BillNo AS BillNo, s.BillDate AS BillDate, s.PartyID AS PartyID, s.Add1 AS Add1, "
      "s.Add2 AS Add2, s.Add3 AS Add3, s.Less1 AS Less1, s.Less2 AS Less2, s.Less3 AS Less3, s.Remark1 AS Remark1, "
      "s.Remark2 AS Remark2, s.Remark3 AS Remark3";
  // The type doubles as the column's name, so the loops below can ask for "DL" or "FP" directly.
  // Subqueries keep a note on one row; joining the details would repeat its Add and Less amounts
  // for every detail line.
  for (const char* type : {"B", "S", "DL", "DP", "FL", "FP"})
    shareSql += std::string(", (SELECT SUM(d.Net) FROM trn_ShareDtl d WHERE d.ParentID = s.mainID AND d.TypeID = '") +
                type + "') AS " + type;
  // The contract notes are picked by year and date alone, without the firm.
  const auto shares = Query(
      shareSql + " FROM trn_Share s" + year("s", "BillDate", false) + " ORDER BY s.BillDate, s.mainID", {"PartyID"});
  const auto ois = Query(std::string("SELECT mainID, BillNo, BillDate, CreditID, Net FROM trn_OIS b") +
                             year("b", "BillDate") + " ORDER BY b.BillDate, b.mainID",
                         {"CreditID"});
  // The order matters: the lines of a bill must follow one another for its first line to be
  // recognised below. A bill without lines still gives one row, with a zero dNet.
  const auto oism = Query(std::string("SELECT o.mainID AS mainID, o.BillNo1 AS BillNo1, o.BillDate AS BillDate, "
                                      "o.PartyID AS PartyID, o.ROff AS ROff, d.Net AS dNet FROM trn_OI o LEFT JOIN "
                                      "trn_OIDtl d ON d.ParentID = o.mainID") +
                              year("o", "BillDate") + " ORDER BY o.BillDate, o.mainID, d.mainID",
                          {"PartyID"});
  const auto oos = Query(std::string("SELECT mainID, BillNo1, BillDate, DebitID, Net FROM trn_OOS b") +
                             year("b", "BillDate") + " ORDER BY b.BillDate, b.mainID",
                         {"DebitID"});
  auto payRec = [&](const char* tag) {
    return Query(std::string("SELECT mainID, SrNo1, PayDate, PartyID, Net, ChqNo, ChqDate, Remark1, Remark2, Remark3, "
                             "BankCashID, INJV_Amt, INJV_AC FROM trn_PayRec b") +
                     year("b", "PayDate") + " AND b.Tag = '" + tag + "' ORDER BY b.PayDate, b.mainID",
                 {"PartyID"});
  };
  const auto receipts = payRec(payrec::kReceipt), payments = payRec(payrec::kPayment);
  // Collected before the receipts and payments are walked, since PaymentText looks the numbers up
  // by the voucher's id. The ORDER BY sets the order in which they print.
  for (const TRecord& a : Query(std::string("SELECT a.ParentID AS ParentID, a.ModuleNo AS ModuleNo, b.PartyID AS "
                                            "PartyID FROM trn_PayRecAdj a JOIN trn_PayRec b ON b.mainID = a.ParentID") +
                                    year("b", "PayDate") + " ORDER BY a.ParentID, a.mainID",
                                {"PartyID"}))
    adjusted_[a.Id("ParentID")].push_back(a.Text("ModuleNo"));
  const auto journals = Query(std::string("SELECT j.mainID AS mainID, j.InvTypeID AS InvTypeID, j.TrDate AS TrDate, "
                                          "j.SrNo AS SrNo, d.PartyID AS PartyID, d.Debit AS Debit, d.Credit AS Credit, "
                                          "j.Remark1 AS Remark1, j.Remark2 AS Remark2, j.Remark3 AS Remark3 FROM "
                                          "trn_Jrnl j LEFT JOIN trn_JrnlDtl d ON d.ParentID = j.mainID") +
                                  year("j", "TrDate") + " ORDER BY j.TrDate, j.mainID, d.mainID",
                              {"PartyID"});
  const auto notes = Query(std::string("SELECT mainID, Type, AdvDate, PartyID, Net, BillNo, IsReturn, IsRev FROM "
                                       "trn_Adv b") +
                               year("b", "AdvDate") + " AND b.Type IN ('D', 'C') ORDER BY b.AdvDate, b.mainID",
                           {"PartyID"});

  auto billNo = [](const char* word, const TRecord& b) { return std::string(word) + Bold(b.Text("BillNo1")); };
  auto saleText = [&](const TRecord& b) { return billNo("Bill no.", b) + " " + Remarks(b); };
  // A return that names no original bill reads like a sale.
  auto returnText = [&](const TRecord& b) {
    const std::string against = b.Text("oBillNo");
    if (against.empty()) return saleText(b);
    return billNo("Bill no.", b) + " against Bill No." + Bold(against) + ", Dated : <b>" +
           DateText(b.Day("oBillDate")) + "</b> " + Remarks(b);
  };
  auto cashText = [&](const char* label, const TRecord& b) {
    return label + Bold(b.Text("BillNo1")) + " " + Remarks(b);
  };
  // An import's shipping agency is owed the IGST and customs duty it paid for the firm, as its ledger says.
  auto agency = [&](const TRecord& b, bool isReturn, const std::string& text) {
    const long long shipping = b.Id("ShippingID");
    const double paid = b.Amount("IGST") + b.Amount("CDuty");
    // Ours is asked only for an import, but before the zero test, so an agency is marked as moved
    // even by an import without tax. With IGST 180 and duty 50 the agency is credited 230 on the
    // import and debited 230 on its return.
    if (!IsImport(b) || !Ours(shipping) || paid == 0) return;
    Add(shipping, b.Day("BillDate"), isReturn ? "PRET" : "PRCH", isReturn ? 4 : 2, isReturn ? paid : 0,
        isReturn ? 0 : paid, text);
  };

  // Purchases.
  for (const TRecord& b : purchases)
    if (BookHead(b, "PURC", "PRET") == "PURC") {
      const std::string text = billNo("Bill No.", b) + " " + Remarks(b);
      // A purchase credits its supplier. The agency is handled apart from this test, because it
      // may be on the statement while the supplier is not.
      if (Ours(b.Id("PartyID"))) Add(b.Id("PartyID"), b.Day("BillDate"), "PRCH", 2, 0, SupplierAmount(b), text);
      agency(b, false, text);
    }
  // Contract notes: what the broker is owed.
  auto sum = [](const TRecord& s, std::initializer_list<const char*> plus, std::initializer_list<const char*> minus) {
    double total = 0;
    for (const char* c : plus) total += s.Amount(c);
    for (const char* c : minus) total -= s.Amount(c);
    return total;
  };
  auto shareText = [&](const TRecord& s) { return "Bill No." + Bold(s.Text("BillNo")) + " " + Remarks(s); };
  // A note can give three buying rows, for B with its additions, DL and FL. With B 1000, Add1 10
  // and Add2 5 the first credits 1015; an amount that is not above zero gives no row.
  for (const TRecord& s : shares)
    if (Ours(s.Id("PartyID")))
      for (double amount : {sum(s, {"B", "Add1", "Add2", "Add3"}, {}), sum(s, {"DL"}, {}), sum(s, {"FL"}, {})})
        if (amount > 0) Add(s.Id("PartyID"), s.Day("BillDate"), "SBUY", 2, 0, amount, shareText(s));
  for (const TRecord& b : ois)
    if (Ours(b.Id("CreditID")))
      Add(b.Id("CreditID"), b.Day("BillDate"), "OIS", 2, 0, b.Amount("Net"), "Bill No." + Bold(b.Text("BillNo")));
  // A bill of several lines: a row each, its round-off on the first.
  for (size_t i = 0; i < oism.size(); ++i) {
    const TRecord& line = oism[i];
    // Compares with the row before it in the query's order. For lines of 100 and 50 with a
    // round-off of 0.40 the rows are 100.40 and 50.00, which add up to the bill's 150.40. The
    // filter cannot split a bill, as its lines share the PartyID of its head.
    const bool first = i == 0 || oism[i - 1].Id("mainID") != line.Id("mainID");
    if (Ours(line.Id("PartyID")))
      Add(line.Id("PartyID"), line.Day("BillDate"), "OISM", 2, 0,
          line.Amount("dNet") + (first ? line.Amount("ROff") : 0), billNo("Bill No.", line));
  }
  // Sales, job work and service bills.
  for (const TRecord& b : sales)
    if (BookHead(b, "SALE", "SRET") == "SALE" && Ours(b.Id("PartyID")))
      Add(b.Id("PartyID"), b.Day("BillDate"), "SALE", 3, b.Amount("Net"), 0, saleText(b));
  // Neither table is asked for a book or a Flag, so each row of it counts as a bill.
  for (const auto& [bills, type] : {std::pair{&jobs, "JOBW"}, std::pair{&services, "SERV"}})
    for (const TRecord& b : *bills)
      if (Ours(b.Id("PartyID"))) Add(b.Id("PartyID"), b.Day("BillDate"), type, 3, b.Amount("Net"), 0, saleText(b));
  // The selling side of the same notes, debited: S 5000 with Less1 20 gives 4980.
  for (const TRecord& s : shares)
    if (Ours(s.Id("PartyID")))
      for (double amount : {sum(s, {"S"}, {"Less1", "Less2", "Less3"}), sum(s, {"DP"}, {}), sum(s, {"FP"}, {})})
        if (amount > 0) Add(s.Id("PartyID"), s.Day("BillDate"), "SSAL", 3, amount, 0, shareText(s));
  for (const TRecord& b : oos)
    if (Ours(b.Id("DebitID")))
      Add(b.Id("DebitID"), b.Day("BillDate"), "OOS", 3, b.Amount("Net"), 0, billNo("Bill no.", b));
  // Returns.
  for (const TRecord& b : purchases)
    if (BookHead(b, "PURC", "PRET") == "PRET") {
      // The mirror of the purchase: the same amount, now on the debit side, so a full return
      // cancels what the bill posted.
      if (Ours(b.Id("PartyID")))
        Add(b.Id("PartyID"), b.Day("BillDate"), "PRET", 4, SupplierAmount(b), 0, returnText(b));
      agency(b, true, returnText(b));
    }
  for (const TRecord& b : sales)
    if (BookHead(b, "SALE", "SRET") == "SRET" && Ours(b.Id("PartyID")))
      Add(b.Id("PartyID"), b.Day("BillDate"), "SRET", 5, 0, b.Amount("Net"), returnText(b));
  // Receipts, each with the internal journal of its adjustment.
  auto internalJournal = [&](const TRecord& v) {
    const std::string name = AccountName(v.Id("INJV_AC"));
    return name.empty() ? std::string("Internal Journal") : Plain(name);
  };
  for (const TRecord& v : receipts)
    if (Ours(v.Id("PartyID"))) {
      const long long party = v.Id("PartyID");
      Add(party, v.Day("PayDate"), "RCPT", 8, 0, v.Amount("Net"), PaymentText(v, true));
      // A receipt of 1000 with a journal of 50 credits 1000 and debits 50, a net credit of 950;
      // with -50 it credits 1000 and 50. The sign picks the side, so neither column shows a
      // negative journal, and zero adds no row.
      const double journal = v.Amount("INJV_Amt");
      if (journal > 0) Add(party, v.Day("PayDate"), "RCPT", 8, journal, 0, internalJournal(v));
      if (journal < 0) Add(party, v.Day("PayDate"), "RCPT", 8, 0, -journal, internalJournal(v));
    }
  // The cash bills' money received.
  auto received = [&](const TRecord& b) {
    // The second row of a cash bill. A cash sale of 500 is debited as SALE and credited as CREC on
    // the same day, so the balance ends where it was while both movements stay visible.
    if (IsCashBill(b) && Ours(b.Id("PartyID")))
      Add(b.Id("PartyID"), b.Day("BillDate"), "CREC", 9, 0, b.Amount("Net"), cashText("Cash Receipt, Bill no.", b));
  };
  for (const TRecord& b : sales)
    if (BookHead(b, "SALE", "SRET") == "SALE") received(b);
  for (const auto* bills : {&services, &jobs})
    for (const TRecord& b : *bills) received(b);
  // A cash purchase return gets a cash bill's second row too: without it the supplier would owe the cash it paid back.
  for (const TRecord& b : purchases)
    if (IsCashBill(b) && BookHead(b, "PURC", "PRET") == "PRET" && Ours(b.Id("PartyID")))
      Add(b.Id("PartyID"), b.Day("BillDate"), "CREC", 9, 0, SupplierAmount(b), cashText("Cash Receipt, Bill no.", b));
  // Payments.
  for (const TRecord& v : payments)
    if (Ours(v.Id("PartyID"))) {
      const long long party = v.Id("PartyID");
      // Payments mirror receipts: the payment is debited and a positive journal goes to the credit
      // side. Paying 1000 with a journal of 50 leaves a net debit of 950.
      Add(party, v.Day("PayDate"), "PYMT", 6, v.Amount("Net"), 0, PaymentText(v, false));
      const double journal = v.Amount("INJV_Amt");
      if (journal > 0) Add(party, v.Day("PayDate"), "PYMT", 6, 0, journal, internalJournal(v));
      if (journal < 0) Add(party, v.Day("PayDate"), "PYMT", 6, -journal, 0, internalJournal(v));
    }
  // The cash bills' money paid.
  for (const TRecord& b : purchases)
    if (IsCashBill(b) && BookHead(b, "PURC", "PRET") == "PURC" && Ours(b.Id("PartyID")))
      Add(b.Id("PartyID"), b.Day("BillDate"), "CPAY", 7, SupplierAmount(b), 0, cashText("Cash Payment, Bill no.", b));
  // A cash sale return gets a cash bill's second row too: without it the buyer would be owed the cash paid back to him.
  for (const TRecord& b : sales)
    if (IsCashBill(b) && BookHead(b, "SALE", "SRET") == "SRET" && Ours(b.Id("PartyID")))
      Add(b.Id("PartyID"), b.Day("BillDate"), "CPAY", 7, b.Amount("Net"), 0, cashText("Cash Payment, Bill no.", b));
  // Journals, a row per line of the account.
  for (const TRecord& line : journals)
    if (Ours(line.Id("PartyID")))
      Add(line.Id("PartyID"), line.Day("TrDate"), line.Text("InvTypeID").c_str(), 9, line.Amount("Debit"),
          line.Amount("Credit"), "Sr.No." + Bold(line.Text("SrNo")) + " " + Remarks(line));
  // GST notes: the side by the note's direction and kind.
  for (const TRecord& n : notes)
    if (Ours(n.Id("PartyID"))) {
      const bool outward = n.Text("IsReturn") == "Outward", debitNote = n.Text("Type") == "D",
                 raises = n.Text("IsRev") == "Yes";
      // An outward note debits the party unless it is a credit note with IsRev not "Yes"; other
      // notes debit it only when they are credit notes with IsRev not "Yes". So an outward credit
      // note of 200 without "Yes" credits 200, and the same note inward debits 200.
      const bool debited = outward ? (debitNote || raises) : (!debitNote && !raises);
      const double net = n.Amount("Net");
      Add(n.Id("PartyID"), n.Day("AdvDate"), debitNote ? "GSTD" : "GSTC", 6, debited ? net : 0, debited ? 0 : net,
          "Voucher No." + Bold(n.Text("BillNo")));
    }
}

// A positive balance is a debit; exactly zero has no side.
std::string Side(double balance) { return balance > 0 ? "Dr" : balance < 0 ? "Cr" : ""; }

}  // namespace

// The party ids and the outstanding groups narrow the firm's accounts together, so a ticked
// account outside those groups is left out. Empty partyIDs narrow nothing.
std::vector<std::string> StatementAccounts(TConnection& data, long long firmID, const std::string& partyIDs) {
  return LedgerAccountsToPrint(data, firmID, partyIDs, OutstandingGroupIDs);
}

std::vector<TStatementRow> BuildStatement(TConnection& data, const std::vector<std::string>& accounts,
                                          const QDate& from, const QDate& to) {
  std::vector<TStatementRow> out;
  std::set<long long> ids;
  // A set, so an account given twice is stated once. The order given is lost here and replaced by
  // name order below.
  for (const std::string& id : accounts) ids.insert(QString::fromStdString(id).trimmed().toLongLong());
  if (ids.empty()) return out;

  struct TAccount {
    long long id;
    std::string name;
  };
  // Built from the party table, so an id without a party there drops out.
  std::vector<TAccount> order;
  for (const TRecord& r : Read(data, "SELECT mainID, PartyName FROM mst_Party", {}))
    if (ids.count(r.Id("mainID"))) order.push_back({r.Id("mainID"), r.Text("PartyName")});
  // Two accounts of one name keep a block each, in id order: sorted on the name alone their rows would interleave.
  std::stable_sort(order.begin(), order.end(), [](const TAccount& a, const TAccount& b) {
    return a.name != b.name ? a.name < b.name : a.id < b.id;
  });
  // Points into openings, which must therefore stay unchanged while the map is used. If a party
  // has several openings in the year, try_emplace keeps the one with the lowest mainID.
  std::map<long long, const TRecord*> openingOf;
  const std::vector<TRecord> openings =
      Read(data, "SELECT PartyID, Opening, DrCr FROM mst_PartyOp WHERE FinYearID = :FinYearID ORDER BY mainID",
           {{":FinYearID", TValue{static_cast<long long>(CurrentFinYearID)}}});
  for (const TRecord& o : openings) openingOf.try_emplace(o.Id("PartyID"), &o);

  TStatementRows vouchers(data, ids, to);
  // Must finish before the loop, because moved and rows are complete only when every kind of
  // voucher has been walked.
  vouchers.Read();
  for (const TAccount& account : order) {
    double op = 0;
    // An account is stated if a voucher up to the To date belongs to it or its stored opening is
    // above zero; otherwise it gets no block at all.
    bool listed = vouchers.moved.count(account.id) > 0;
    if (auto at = openingOf.find(account.id); at != openingOf.end()) {
      const double amount = at->second->Amount("Opening");
      // Any side but "Dr" counts as credit and turns negative. Subtracting from 0 keeps a zero
      // opening a plain zero, where a minus sign would give -0.0.
      op = at->second->Text("DrCr") == "Dr" ? amount : 0 - amount;
      listed = listed || amount > 0;
    }
    if (!listed) continue;
    // A voucher before the period moves the opening by what its rows post.
    std::vector<TDraft> period;
    // An opening of 1000 Dr with an earlier sale of 500 and receipt of 300 becomes 1200. A voucher
    // dated on From belongs to the period; one without a valid date counts as earlier, so its
    // amount still reaches the balance.
    for (const TDraft& d : vouchers.rows[account.id])
      if (!d.date.isValid() || d.date < from)
        op = op + d.debit - d.credit;
      else
        period.push_back(d);
    // Rows of one day and rank stay in the order Read added them, which keeps a receipt's internal
    // journal right after the receipt if no other receipt of that account shares the day, and
    // multi-line bills in line order.
    std::stable_sort(period.begin(), period.end(), [](const TDraft& a, const TDraft& b) {
      return a.date != b.date ? a.date < b.date : a.seqNo < b.seqNo;
    });

    TStatementRow base;
    base.PartyID = account.id;
    base.PartyName = account.name;
    // Separators stand between blocks, so three accounts give two. Each carries the id of the
    // account that follows, which is why WriteStatement has to check the Kind as well as the
    // party.
    if (!out.empty()) {
      TStatementRow separator = base;
      separator.Kind = TStatementRow::TKind::Separator;
      out.push_back(separator);
    }
    TStatementRow opening = base;
    opening.Kind = TStatementRow::TKind::Opening;
    opening.LedgerDate = from;
    opening.SeqNo = 1;
    opening.Description = "* Opening Balance *";
    // A zero opening falls to the credit side as 0, so neither column shows an amount.
    if (op > 0)
      opening.Debit = op;
    else
      opening.Credit = std::fabs(op);
    double balance = opening.Debit - opening.Credit;
    opening.Balance = balance;
    out.push_back(opening);
    for (const TDraft& d : period) {
      TStatementRow row = base;
      row.Type = d.type;
      row.LedgerDate = d.date;
      row.SeqNo = d.seqNo;
      row.Description = d.description;
      row.Debit = d.debit;
      row.Credit = d.credit;
      // Carries on from the opening row: 1200, then a sale of 500 and a receipt of 700, gives 1700
      // and 1000.
      balance = balance + row.Debit - row.Credit;
      row.Balance = balance;
      out.push_back(std::move(row));
    }
  }
  return out;
}

int WriteStatement(const std::vector<TStatementRow>& rows, const TStatementFirm& firm, const QDate& from,
                   const QDate& to, TPrintDataWriter& out) {
  auto amount = [](double x) { return DisplayFigure(x, kStatementFigure, TShownIn::Print); };
  out.Section(MainSection());
  WriteFirmHeading(out, firm);
  out.Key("PANLine", firm.PANLine);
  out.Key("LogoPrint", PrintFlag(!firm.LogoFile.empty()));
  out.Key("LogoFile", firm.LogoFile);
  out.Key("Period", "Period : " + DisplayDate(from) + " To " + DisplayDate(to));
  out.Blank();
  int g = 0;
  // The header has no step: a pass either skips one separator or lets the inner loop consume a
  // block. The first row of a block meets the inner condition, so the loop moves on every time.
  for (size_t at = 0; at < rows.size();) {
    if (rows[at].Kind == TStatementRow::TKind::Separator) {
      ++at;
      continue;
    }
    const long long party = rows[at].PartyID;
    ++g;
    int n = 0;
    // The opening row is added in too, so debit less credit comes to the balance of the block's
    // last row.
    double debit = 0, credit = 0;
    for (; at < rows.size() && rows[at].PartyID == party && rows[at].Kind != TStatementRow::TKind::Separator; ++at) {
      const TStatementRow& r = rows[at];
      out.Section(LeftRowSection(g, ++n));
      out.Key("SrNo", "1");
      out.Key("Date", DisplayDate(r.LedgerDate));
      out.Key("Type", r.Type);
      out.Key("Description", r.Description);
      out.Key("Credit", amount(r.Credit));
      out.Key("Debit", amount(r.Debit));
      // Printed without its sign, with the side in DrCr: -250 comes out as 250.00 and "Cr".
      out.Key("Balance", amount(std::fabs(r.Balance)));
      out.Key("DrCr", Side(r.Balance));
      out.Blank();
      debit += r.Debit;
      credit += r.Credit;
    }
    out.Section(GroupSection(g));
    out.Key("SrNo", "1");
    // The inner loop has passed at least one row, so the row before at exists and belongs to this
    // group.
    out.Key("PartyName", rows[at - 1].PartyName);
    out.Key("gCredit", DisplayFigure(credit, kClosingFigure, TShownIn::Print));
    out.Key("gDebit", DisplayFigure(debit, kClosingFigure, TShownIn::Print));
    // The totals' difference to the paisa: the sums of many amounts carry noise.
    const double closing = std::round((debit - credit) * 100) / 100;
    out.Key("gBalance", DisplayFigure(std::fabs(closing), kClosingFigure, TShownIn::Print));
    // Takes the rounded figure: debits of 0.10 and 0.20 against a credit of 0.30 leave a tiny
    // remainder in binary, which would otherwise print "Dr" beside 0.00.
    out.Key("gDrCr", Side(closing));
    out.Blank();
  }
  // The number of groups written, 0 when there were no rows; the main section is written even
  // then.
  return g;
}

}  // namespace tarn
