#include "books/MultiLedgerStatement.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <map>

#include "books/LedgerBook.h"
#include "books/LedgerPrint.h"
#include "framework/DisplayFormat.h"
#include "framework/GlobalVarUnit.h"
#include "printing/PrintValues.h"

namespace tarn {
namespace {

// The statement's amounts: a zero prints as "--".
constexpr TFormat kStatementFigure = MoneyAs("0.00;;'--'");
constexpr TFormat kClosingFigure = MoneyAs("0.00");

const char* NumberWord(const std::string& type) {
  for (const char* v : {"RCPT", "GREC", "PYMT", "GPAY", "TPAY", "ADVR", "ADVA", "GSTC", "GSTD"})
    if (type == v) return "Voucher No.";
  for (const char* j : {"JRNL", "CNTR", "DBNT", "CRNT", "ITCI", "ITCD", "RCM", "UTIL"})
    if (type == j) return "Sr.No.";
  return "Bill No.";
}

// The particulars: the voucher's number in bold, the account on the other
// side, the remark; user texts escaped so that only our tags print bold.
std::string Particulars(const TBookRow& r) {
  auto plain = [](const std::string& s) { return QString::fromStdString(s).toHtmlEscaped().toStdString(); };
  std::string text = std::string(NumberWord(r.Type)) + "<b>" + plain(r.BillNo) + "</b>";
  if (!r.PartyName.empty()) text += " " + plain(r.PartyName);
  const std::string remark = QString::fromStdString(r.Remark).trimmed().toStdString();
  if (!remark.empty()) text += " " + plain(remark);
  return text;
}

std::string Side(double balance) { return balance > 0 ? "Dr" : balance < 0 ? "Cr" : ""; }

}  // namespace

std::vector<std::string> StatementAccounts(TConnection& data, long long firmID, const std::string& partyIDs) {
  return LedgerAccountsToPrint(data, firmID, partyIDs, OutstandingGroupIDs);
}

std::vector<TStatementRow> BuildStatement(TConnection& data, const std::vector<std::string>& accounts,
                                          const QDate& from, const QDate& to) {
  std::vector<TStatementRow> out;
  if (accounts.empty()) return out;
  TLedgerBook book(data);
  book.Lines.Mode = "MLEDGER";
  book.Lines.PartyIDs = accounts;
  if (!book.Refresh(from, to)) return out;

  // The engine's rows by account, in its order (date, then the kind's order).
  std::map<long long, std::vector<const TBookRow*>> rowsOf;
  for (const TBookRow& r : book.Lines.qMain)
    if (r.Type != "OPEN" && r.Type != "CLOS") rowsOf[r.GroupID].push_back(&r);
  std::vector<TAccountTotals> order = book.Lines.xAc;
  std::stable_sort(order.begin(), order.end(), [](const TAccountTotals& a, const TAccountTotals& b) {
    return a.PartyName != b.PartyName ? a.PartyName < b.PartyName : a.PartyID < b.PartyID;
  });

  for (const TAccountTotals& account : order) {
    const auto& rows = rowsOf[account.PartyID];
    // Listed with its opening, nil or not, once anything up to the To date
    // moved it: vouchers before the period that net to nothing included.
    if (!account.Moved) continue;
    TStatementRow base;
    base.PartyID = account.PartyID;
    base.PartyName = account.PartyName;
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
    if (account.Opening > 0) opening.Debit = account.Opening;
    if (account.Opening < 0) opening.Credit = 0 - account.Opening;
    double balance = opening.Debit - opening.Credit;
    opening.Balance = balance;
    out.push_back(opening);
    for (const TBookRow* r : rows) {
      TStatementRow row = base;
      row.Type = r->Type;
      row.LedgerDate = r->TrDate;
      row.SeqNo = r->SrNo;
      row.Description = Particulars(*r);
      row.Debit = r->Debit;
      row.Credit = r->Credit;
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
  for (size_t at = 0; at < rows.size();) {
    if (rows[at].Kind == TStatementRow::TKind::Separator) {
      ++at;
      continue;
    }
    const long long party = rows[at].PartyID;
    ++g;
    int n = 0;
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
      out.Key("Balance", amount(std::fabs(r.Balance)));
      out.Key("DrCr", Side(r.Balance));
      out.Blank();
      debit += r.Debit;
      credit += r.Credit;
    }
    out.Section(GroupSection(g));
    out.Key("SrNo", "1");
    out.Key("PartyName", rows[at - 1].PartyName);
    out.Key("gCredit", DisplayFigure(credit, kClosingFigure, TShownIn::Print));
    out.Key("gDebit", DisplayFigure(debit, kClosingFigure, TShownIn::Print));
    // The totals' difference to the paisa: the sums of many amounts carry noise.
    const double closing = std::round((debit - credit) * 100) / 100;
    out.Key("gBalance", DisplayFigure(std::fabs(closing), kClosingFigure, TShownIn::Print));
    out.Key("gDrCr", Side(closing));
    out.Blank();
  }
  return g;
}

}  // namespace tarn
