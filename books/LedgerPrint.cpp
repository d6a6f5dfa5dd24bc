/*
 * Writes the ledger's rows as print data in a two-column or a one-column layout, and reads the
 * print options, the account headings and the list of accounts to print from the database. Both
 * writers put the firm's heading first and then let ForEachGroup cut the rows into one run per
 * account. For each run they write the row sections, adding up credit and debit on the way, and
 * the group section last, because it needs those totals. SidesOf puts an amount on its side before
 * it is printed or added, so the lines and the totals agree.
 */
#include "books/LedgerPrint.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "framework/DisplayFormat.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Rounding.h"

namespace tarn {

// Filters that leave no account at all: said, rather than an empty run of the ledger.
const char* const kNoAccountToPrint = "No account to print";
const char* const kLedgerPdfNotGenerated = "Ledger PDF Not Generated, Please Try Again";


// An ID outside 16 to 19 answers false before the array is touched. The value must be exactly
// "Yes"; "YES" or an empty text leaves the option off.
bool TLedgerPrintOptions::On(int setupID) const {
  return setupID >= kFirst && setupID < kFirst + static_cast<int>(Values.size()) &&
         Values[static_cast<size_t>(setupID - kFirst)] == "Yes";
}

void TLedgerPrintOptions::Load(TConnection& data) {
  // Emptied first, so that an option without a row for this firm does not keep the value of an
  // earlier load.
  Values.fill({});
  data.ForEachRow("SELECT SetupID, cValue FROM trn_Setup WHERE FirmID = :FirmID AND GroupID = 5",
                  {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    const long long id = IdOrZero(v[0]);
                    // The query returns the whole settings group, so other IDs are passed over
                    // here. SetupID 18 lands in slot 2; if an ID came twice, the later row would
                    // stand.
                    if (id >= kFirst && id < kFirst + static_cast<long long>(Values.size()))
                      Values[static_cast<size_t>(id - kFirst)] = TextOrEmpty(v[1]);
                  });
}

// Walks the firm's accounts and keeps those passing both filters, so the result follows the
// query's name order and not the order of the lists, and an ID unknown to the firm drops out. With
// parties "3,7" and group "2", account 7 of group 5 is not printed.
std::vector<std::string> LedgerAccountsToPrint(TConnection& data, long long firmID, const std::string& partyIDs,
                                               const std::string& groupIDs) {
  auto idSet = [](const std::string& list) {
    std::set<long long> ids;
    // A part that is no number becomes 0 and still counts as a choice, so a malformed list narrows
    // the run instead of opening it to all accounts. Empty parts are skipped: "," means no filter.
    for (const QString& id : QString::fromStdString(list).split(',', Qt::SkipEmptyParts)) ids.insert(id.trimmed().toLongLong());
    return ids;
  };
  const std::set<long long> parties = idSet(partyIDs), groups = idSet(groupIDs);
  std::vector<std::string> chosen;
  data.ForEachRow("SELECT mainID, PartyGroupID FROM mst_Party WHERE FirmID = :f ORDER BY PartyName, mainID",
                  {{":f", TValue{firmID}}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    const long long id = ValueToInteger(v[0]);
                    if (!parties.empty() && !parties.count(id)) return;
                    if (!groups.empty() && !groups.count(ValueToInteger(v[1]))) return;
                    chosen.push_back(std::to_string(id));
                  });
  return chosen;
}

// Reads all accounts of the firm at once, so that a long run does not query for each group. The
// returned function shares ownership of the map and stays usable after this call; it does not see
// later changes to the accounts.
std::function<TLedgerPrintAccount(long long)> LedgerPrintAccounts(TConnection& data) {
  auto accounts = std::make_shared<std::map<long long, TLedgerPrintAccount>>();
  data.ForEachRow(
      "SELECT mainID, PartyName, Address1, Address2, Address3, Address4, CityName, MobileNo, GSTIN, EmailID "
      "FROM mst_Party WHERE FirmID = :FirmID",
      {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        // The fields are filled by position: the order of the SELECT list must match the order of
        // members in TLedgerPrintAccount.
        auto text = [&](size_t i) { return TextOrEmpty(v[i]); };
        (*accounts)[IdOrZero(v[0])] = {text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8), text(9)};
      });
  return [accounts](long long id) {
    const auto it = accounts->find(id);
    // An unknown ID gives an account with empty fields, so its rows are still printed, under a
    // blank name.
    return it == accounts->end() ? TLedgerPrintAccount{} : it->second;
  };
}

namespace {

double Round2(double value) { return static_cast<double>(RoundTo(static_cast<long double>(value), -2)); }

std::string Date(const QDate& date) { return DisplayDate(date); }

// A row's amounts as the paper shows them: an amount below zero stands on
// the other side as its size, so that what is printed adds up to the balance.
struct TSides {
  double credit, debit;
};
// Neither result is below zero, and debit minus credit stays what it was: Credit -50 with Debit 0
// becomes a debit of 50.
TSides SidesOf(const TBookRow& r) {
  return {std::max(r.Credit, 0.0) + std::max(-r.Debit, 0.0), std::max(r.Debit, 0.0) + std::max(-r.Credit, 0.0)};
}

void WriteHeader(TPrintDataWriter& out, bool forMail) {
  if (!forMail) return;
  out.Section(HeaderSection());
  out.Key("Output", "PDF1");
}

std::string Period(const TLedgerPrintInput& in) { return "From: " + Date(in.From) + " To: " + Date(in.To); }

// Walks the rows account by account: each run of rows with the same GroupID
// is one account's ledger, written as group g when write says it wrote any
// row; an account with nothing to print takes no number. The name of the
// last account written.
template <class F>
std::string ForEachGroup(const TLedgerPrintInput& in, F&& write) {
  // Rows must be set, and an account's rows must stand together: a GroupID that comes back after
  // another one starts a second group with its own number.
  const std::vector<TBookRow>& rows = *in.Rows;
  std::string last;
  int g = 0;
  for (size_t at = 0; at < rows.size();) {
    size_t end = at;
    while (end < rows.size() && rows[end].GroupID == rows[at].GroupID) ++end;
    const TLedgerPrintAccount account = in.Account(rows[at].GroupID);
    // The number is offered before it is taken. write must return true exactly when it wrote
    // sections under it, or the next account would reuse the number.
    if (write(g + 1, account, rows.data() + at, rows.data() + end)) {
      ++g;
      last = account.PartyName;
    }
    at = end;
  }
  return last;
}

}  // namespace

// Credits go down the left side and debits down the right, each with its own section counter, so
// the sides grow independently. A closing line on the lighter side then levels them.
std::string WriteLedgerTwoColumns(const TLedgerPrintInput& in, bool forMail, TPrintDataWriter& out) {
  auto fmt = [&](double x) { return StatementAmount(x, in.Options.On(16)); };
  WriteHeader(out, forMail);
  out.Section(MainSection());
  WriteFirmHeading(out, in.Firm);
  out.Key("SignByFirm", in.Firm.FirmName);
  out.Key("SignByName", in.Firm.SignByName);
  out.Key("SignByDesg", in.Firm.SignByDesig);
  out.Key("Period", Period(in));
  out.Key("L_Head1", "CREDIT");
  out.Key("R_Head1", "DEBIT");
  out.Blank();

  const std::string last = ForEachGroup(in, [&](int g, const TLedgerPrintAccount& account, const TBookRow* from,
                                                const TBookRow* end) {
    double tc = 0, td = 0;
    int left = 0, right = 0;
    // A section on the credit (left) or debit (right) side.
    auto section = [&](bool credit) { out.Section(credit ? LeftRowSection(g, ++left) : RightRowSection(g, ++right)); };
    for (const TBookRow* r = from; r != end; ++r) {
      const TSides s = SidesOf(*r);
      if (r->Type == "CLOS") continue;  // the closing is worked out from the sides' totals
      if (r->Type == "OPEN") {
        // Each side is tested by itself, so an opening row with amounts on both prints two lines.
        // What is printed is also added to the totals.
        for (const bool credit : {true, false}) {
          const double amount = credit ? s.credit : s.debit;
          if (amount <= 0) continue;
          section(credit);
          out.Key("SrNo", "1");
          out.Key("Desc", credit ? "CR Opening Balance" : "DR Opening Balance");
          out.Key("RowID", "B");
          out.Key("Amt", fmt(amount));
          out.Blank();
          (credit ? tc : td) += amount;
        }
        continue;
      }
      // A voucher prints as several lines, each a row section of its own. The party name is always
      // among them, so the list is never empty and there is a first line to carry the amount.
      std::vector<std::string> lines;
      if (in.Options.On(17)) lines.push_back(r->Type);
      lines.push_back(r->PartyName);
      if (in.Options.On(18))
        lines.push_back(r->BillNo.empty() ? Date(r->TrDate) : "Doc.No.:" + r->BillNo + ", " + Date(r->TrDate));
      if (in.Options.On(19) && !QString::fromStdString(r->Remark).trimmed().isEmpty()) lines.push_back(r->Remark);
      // Pcs and Qty may be absent; the label is then printed with nothing after it, not with 0.
      if (in.RiceMill)
        lines.push_back("Bags: " + (r->Pcs ? PlainNumber(*r->Pcs) : std::string()) +
                        ", Qtls.: " + (r->Qty ? PlainNumber(*r->Qty) : std::string()));
      for (size_t i = 0; i < lines.size(); ++i)
        for (const bool credit : {true, false}) {
          const double amount = credit ? s.credit : s.debit;
          if (amount <= 0) continue;
          section(credit);
          out.Key("SrNo", "1");
          out.Key("Desc", lines[i]);
          // The amount stands beside the first line only; repeated on every line, it would read as
          // several postings.
          if (i == 0) out.Key("Amt", fmt(amount));
        }
      tc += s.credit;
      td += s.debit;
    }
    // The closing balance on the lighter side brings both sides to one total;
    // the difference is taken to the paisa, so that the float residue of a
    // balanced account prints no closing line of 0.00.
    const double diff = Round2(td - tc);
    std::string cf;
    if (diff != 0) {
      const bool debitBalance = diff > 0;
      // The subtotal is the lighter side's total. With credits of 700 and debits of 1000, the left
      // side gets a subtotal of 700 and then a closing of 300, which makes 1000 on both sides. If
      // the lighter side has no entries, the subtotal line is left out.
      const double subtotal = debitBalance ? tc : td;
      if (subtotal > 0) {
        section(debitBalance);
        out.Key("SrNo", "1");
        out.Key("Amt", fmt(subtotal));
        out.Key("RowID", "T");
        out.Blank();
      }
      section(debitBalance);
      out.Key("Desc", debitBalance ? "DR Closing Balance" : "CR Closing Balance");
      out.Key("Amt", fmt(std::fabs(diff)));
      out.Key("SrNo", "1");
      out.Key("RowID", "B");
      out.Blank();
      // The letter states the balance grouped the Indian way whatever the option says.
      cf = StatementAmount(std::fabs(diff), true) + (debitBalance ? " Dr." : " Cr.");
    }
    // Tested after the closing lines and before the group section, so an account without any line
    // leaves no heading behind.
    if (left + right == 0) return false;
    out.Section(GroupSection(g));
    out.Key("SrNo", "1");
    out.Key("GroupName", "Account Statement for " + account.PartyName);
    out.Key("PartyName", account.PartyName);
    out.Key("Address1", account.Address1 + " " + account.Address2);
    out.Key("Address2", account.Address3 + " " + account.Address4);
    out.Key("CityName", account.CityName);
    out.Key("Mobile", "Mobile No.: " + account.MobileNo);
    if (!account.GSTIN.empty()) out.Key("GST", "GST No.: " + account.GSTIN);
    out.Key("AsOn", Date(in.To));
    out.Key("CF", cf);
    out.Key("Period", Period(in));
    out.Blank();
    // The heavier side's total, which both sides reach once the closing balance is added.
    out.Key("gTotal", fmt(std::max(tc, td)));
    return true;
  });
  out.Blank();
  return last;
}

// One section holds a whole voucher, with credit, debit and the running balance the row brings
// along. Of the print options only the digit grouping matters here: number, date and remark are
// printed regardless.
std::string WriteLedgerOneColumn(const TLedgerPrintInput& in, bool forMail, TPrintDataWriter& out) {
  auto fmt = [&](double x) { return StatementAmount(x, in.Options.On(16)); };
  WriteHeader(out, forMail);
  out.Section(MainSection());
  WriteFirmHeading(out, in.Firm);
  out.Blank();

  return ForEachGroup(in, [&](int g, const TLedgerPrintAccount& account, const TBookRow* from, const TBookRow* end) {
    double tc = 0, td = 0;
    int n = 0;
    for (const TBookRow* r = from; r != end; ++r) {
      const TSides s = SidesOf(*r);
      // A row without movement is kept when it carries a balance. The opening row is printed like
      // any other and enters the totals, so their difference is the closing balance; the closing
      // row is left out, or it would be counted as well.
      if (r->Type == "CLOS" || (s.credit == 0 && s.debit == 0 && r->Balance == 0)) continue;
      out.Section(LeftRowSection(g, ++n));
      out.Key("SrNo", "1");
      out.Key("Date", Date(r->TrDate));
      out.Key("Type", r->Type);
      out.Key("DocNo", r->BillNo);
      out.Key("BillNo", r->BillNo);
      out.Key("AcName", r->PartyName);
      // A side without an amount gets no key at all, so no 0.00 is written for it.
      if (s.credit > 0) out.Key("Credit", fmt(s.credit));
      if (s.debit > 0) out.Key("Debit", fmt(s.debit));
      // The side right after the amount; two blanks in its room when there is none.
      out.Key("Balance", fmt(std::fabs(r->Balance)) + (r->bDrCr.empty() ? "  " : r->bDrCr));
      out.Blank();
      if (!QString::fromStdString(r->Remark).trimmed().isEmpty()) {
        // The remark takes a section of its own from the same counter, so the numbers run on
        // without a gap and n counts sections, not vouchers.
        out.Section(LeftRowSection(g, ++n));
        out.Key("SrNo", "1");
        out.Key("AcName", r->Remark);
        out.Key("RowID", "X");
      }
      tc += s.credit;
      td += s.debit;
    }
    if (n == 0) return false;
    const double diff = Round2(td - tc);  // to the paisa: a balanced account's float residue is no balance
    out.Section(GroupSection(g));
    out.Key("SrNo", "1");
    out.Key("GroupName", "Account Statement for " + account.PartyName);
    out.Key("PartyName", account.PartyName);
    out.Key("CityName", account.CityName);
    out.Key("Mobile", account.MobileNo);
    out.Key("Period", Period(in));
    // Worked out from the printed amounts, not taken from the last row's balance: credits of 700
    // and debits of 1000 give 300 with "Dr".
    out.Key("gTotal", fmt(std::fabs(diff)) + (diff > 0 ? "Dr" : "Cr"));  // a balanced account: 0.00Cr
    out.Blank();
    return true;
  });
}

}  // namespace tarn
