#include "books/MultiLedgerStatement.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <map>

#include "books/LedgerBook.h"
#include "books/LedgerPrint.h"
#include "framework/DisplayFormat.h"
#include "books/PostingChart.h"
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

bool IsAny(const std::string& type, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (type == c) return true;
  return false;
}

// The table a row's voucher stands in, by its type code; nullptr for none.
const char* VoucherTable(const std::string& type) {
  if (IsAny(type, {"SALE", "SRET"})) return "trn_Sale";
  if (IsAny(type, {"PRCH", "PRET"})) return "trn_Purc";
  if (type == "JOBW") return "trn_Job";
  if (type == "SERV") return "trn_Srv";
  if (IsAny(type, {"RCPT", "GREC", "PYMT", "GPAY"})) return "trn_PayRec";
  if (IsAny(type, {"JRNL", "CNTR", "DBNT", "CRNT", "ITCI", "ITCD"})) return "trn_Jrnl";
  if (type == "SHAR") return "trn_Share";
  return nullptr;
}

// The vouchers behind the rows, each read once, their columns by name.
class TVoucherColumns {
 public:
  explicit TVoucherColumns(TConnection& data) : data_(data) {}
  // The column's text; empty where the voucher or its table has no such column.
  std::string Text(const char* table, long long id, const std::string& column) {
    const auto& row = Row(table, id);
    auto at = row.find(column);
    return at == row.end() ? std::string() : TextOrEmpty(at->second);
  }
  TValue Value(const char* table, long long id, const std::string& column) {
    const auto& row = Row(table, id);
    auto at = row.find(column);
    return at == row.end() ? TValue{} : at->second;
  }
  std::vector<std::string> AdjustedBills(long long voucher) {
    std::vector<std::string> bills;
    data_.ForEachRow("SELECT ModuleNo FROM trn_PayRecAdj WHERE ParentID = :id ORDER BY mainID", {{":id", TValue{voucher}}},
                     [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                       bills.push_back(TextOrEmpty(v[0]));
                     });
    return bills;
  }
  std::string AccountName(long long id) {
    return TextOrEmpty(data_.Scalar("SELECT PartyName FROM mst_Party WHERE mainID = :id", {{":id", TValue{id}}}));
  }

 private:
  const std::map<std::string, TValue>& Row(const char* table, long long id) {
    const std::string key = std::string(table) + "#" + std::to_string(id);
    auto [at, added] = rows_.try_emplace(key);
    if (added)
      data_.ForEachRow(std::string("SELECT * FROM ") + table + " WHERE mainID = :id", {{":id", TValue{id}}},
                       [&](const std::vector<std::string>& names, const std::vector<TValue>& v) {
                         for (size_t i = 0; i < names.size(); ++i) at->second[names[i]] = v[i];
                       });
    return at->second;
  }
  TConnection& data_;
  std::map<std::string, std::map<std::string, TValue>> rows_;
};

// A stored date as the statement prints it, "dd/MM/yyyy"; empty when none.
std::string DateText(const TValue& value) {
  const std::string text = TextOrEmpty(value);
  const QDate date = text.size() >= 10 ? QDate::fromString(QString::fromStdString(text.substr(0, 10)), "yyyy-MM-dd")
                                       : QDate();
  return date.isValid() ? date.toString("dd/MM/yyyy").toStdString() : std::string();
}

// The particulars: the voucher's number in bold with what the kind of voucher
// tells beside it (the cheque or the cash of a payment, the bill a return is
// against, the bills a payment settled, the remarks); user texts escaped so
// that only our tags print bold.
std::string Particulars(const TBookRow& r, TVoucherColumns& vouchers) {
  auto plain = [](const std::string& s) { return QString::fromStdString(s).toHtmlEscaped().toStdString(); };
  const std::string number = "<b>" + plain(r.BillNo) + "</b>";
  const char* table = VoucherTable(r.Type);
  auto text = [&](const char* column) { return table ? vouchers.Text(table, r.PK, column) : std::string(); };
  const std::string remarks = plain(text("Remark1") + " " + text("Remark2") + " " + text("Remark3"));
  std::string out;
  if (IsAny(r.Type, {"PRCH", "SHAR"})) {
    out = "Bill No." + number + " " + remarks;
  } else if (IsAny(r.Type, {"OIS", "OISM"})) {
    out = "Bill No." + number;
  } else if (IsAny(r.Type, {"SALE", "JOBW", "SERV"})) {
    out = "Bill no." + number + " " + remarks;
  } else if (r.Type == "OOS") {
    out = "Bill no." + number;
  } else if (IsAny(r.Type, {"PRET", "SRET"})) {
    const std::string against = text("oBillNo");
    out = "Bill no." + number +
          (against.empty() ? " "
                           : " against Bill No.<b>" + plain(against) + "</b>, Dated : <b>" +
                                 DateText(vouchers.Value(table, r.PK, "oBillDate")) + "</b> ") +
          remarks;
  } else if (IsAny(r.Type, {"RCPT", "GREC", "PYMT", "GPAY"})) {
    const long long journal = IdOrZero(vouchers.Value(table, r.PK, "INJV_AC"));
    const bool received = IsAny(r.Type, {"RCPT", "GREC"});
    if (AmountOrZero(vouchers.Value(table, r.PK, "INJV_Amt")) != 0 && r.CounterID == journal &&
        journal != IdOrZero(vouchers.Value(table, r.PK, "BankCashID"))) {
      // The internal journal of the adjustment: its account, by name.
      const std::string name = journal > 0 ? vouchers.AccountName(journal) : std::string();
      out = name.empty() ? "Internal Journal" : plain(name);
    } else {
      out = "Voucher No." + number;
      const std::string cheque = text("ChqNo");
      if (cheque.empty()) {
        const bool cash = IsCashAccount(static_cast<int>(IdOrZero(vouchers.Value(table, r.PK, "BankCashID"))));
        out += std::string(cash ? ", Cash" : ", Bank") + (received ? " Receipt" : " Payment");
      } else {
        out += ", Cheque No.<b>" + plain(cheque) + "</b>, dated <b>" + DateText(vouchers.Value(table, r.PK, "ChqDate")) +
               "</b>";
      }
      std::string adjusted;
      for (const std::string& bill : vouchers.AdjustedBills(r.PK)) adjusted += (adjusted.empty() ? "" : ", ") + bill;
      if (!adjusted.empty()) adjusted = "Adjusted against bill : " + plain(adjusted);
      out += " " + remarks + " " + adjusted;
    }
  } else if (table && std::string(table) == "trn_Jrnl") {
    // The engine splits a journal by its other accounts: each row names its own.
    out = "Sr.No." + number + " " + (r.PartyName.empty() ? "" : plain(r.PartyName) + " ") + remarks;
  } else if (IsAny(r.Type, {"GSTC", "GSTD"})) {
    out = "Voucher No." + number;
  } else {
    out = std::string(NumberWord(r.Type)) + number;
    if (!r.PartyName.empty()) out += " " + plain(r.PartyName);
    const std::string remark = QString::fromStdString(r.Remark).trimmed().toStdString();
    if (!remark.empty()) out += " " + plain(remark);
  }
  // The statement's particulars hold 500 characters.
  const QString whole = QString::fromStdString(out);
  return whole.size() > 500 ? whole.left(500).toStdString() : out;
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

  TVoucherColumns vouchers(data);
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
      row.Description = Particulars(*r, vouchers);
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
