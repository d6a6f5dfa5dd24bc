/*
 * Computes a ledger for one account or several from the postings of a chart reader. The
 * constructor loads the firm's accounts; Lines.Mode and the account or accounts must be set before
 * Refresh, which empties the last result and reads the period. ReadVouchers gives each kept
 * posting a type code and its voucher's fields, and AddLedgerLine gathers rows in Lines.qMain and
 * sums beside them. CloseSeveral or CloseOne then adds the opening and closing rows, sorts and
 * runs the balance, so they must come after the reading. Balances are signed inside, debit
 * positive, and stored as a magnitude with Dr or Cr.
 */
#include "books/LedgerBook.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "framework/DisplayFormat.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"
#include "data/PayRecVocabulary.h"

namespace tarn {

namespace {

// One entry ties a code to its place within a day: OPEN with 1 comes before the vouchers of its
// date and CLOS with 99 after them. A new code needs an entry here, or AddLedgerLine makes no row
// of it.
struct TCodeOrder {
  const char* code;
  int order;
};
// Every code the ledger makes rows of, with its order among one day's rows.
constexpr TCodeOrder kLedgerCodes[] = {
    {"SALE", 3}, {"SRET", 5}, {"JOBW", 3}, {"SERV", 3}, {"OOS", 3},   {"PRCH", 2}, {"PRET", 4}, {"OIS", 2},
    {"OISM", 2}, {"RCPT", 6}, {"GREC", 6}, {"PYMT", 8}, {"GPAY", 8},  {"TPAY", 8}, {"JRNL", 9}, {"CNTR", 9},
    {"DBNT", 9}, {"CRNT", 9}, {"ITCI", 9}, {"ITCD", 9}, {"RCM", 9},   {"UTIL", 9}, {"ADVR", 9}, {"ADVA", 9},
    {"GSTC", 9}, {"GSTD", 9}, {"SHAR", 5}, {"OPEN", 1}, {"CLOS", 99},
};

bool IsJournalCode(const std::string& code) {
  for (const char* c : {"JRNL", "CNTR", "DBNT", "CRNT", "ITCI", "ITCD"})
    if (code == c) return true;
  return false;
}

std::string TextOf(const TValue& value) { return TextOrEmpty(value); }
long long IdOf(const TValue& value) { return IdOrZero(value); }
double AmountIn(const TValue& value) { return AmountOrZero(value); }

// Reads only the first ten characters, so a time after the date is ignored: "2024-03-05 00:00:00"
// gives 5 March 2024. Shorter text gives an invalid date, which callers test with isValid.
QDate DateOf(const TValue& value) {
  const std::string text = TextOf(value);
  return text.size() >= 10 ? QDate::fromString(QString::fromStdString(text.substr(0, 10)), "yyyy-MM-dd") : QDate();
}

// The remark pieces joined by one blank each, empty pieces too, cut to 200 characters.
std::string Joined(std::initializer_list<std::string> pieces) {
  // An empty first piece still leaves its blank: "" and "abc" give " abc". The length is counted
  // on the QString, in UTF-16 units, so the cut does not fall inside a UTF-8 byte sequence.
  std::string out;
  bool first = true;
  for (const std::string& p : pieces) {
    if (!first) out += ' ';
    out += p;
    first = false;
  }
  const QString text = QString::fromStdString(out);
  return text.size() > 200 ? text.left(200).toStdString() : out;
}

// The first 50 characters of a name, as the rows hold it.
std::string Name50(const std::string& name) {
  const QString text = QString::fromStdString(name);
  return text.size() > 50 ? text.left(50).toStdString() : name;
}

std::string Fixed2(double value) { return DisplayMoney(value); }

// A sum rounded to two decimals after every addition, halves to the even neighbour.
double SumRounded(TConnection& data, const std::string& sql, long long parent) {
  // Because each step is rounded, the result can depend on the order of the rows; callers
  // therefore fix the order in their SQL. No rows give 0.
  double sum = 0;
  data.ForEachRow(sql, {{":ParentID", TValue{parent}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    sum = static_cast<double>(RoundTo(static_cast<long double>(sum) + AmountIn(v[0]), -2));
                  });
  return sum;
}

}  // namespace

// ---- Book rows and voucher type codes -------------------------------------------

int LedgerOrder(const std::string& typeCode) {
  for (const TCodeOrder& c : kLedgerCodes)
    if (typeCode == c.code) return c.order;
  // An unknown code gets 0, which would sort even before the opening row.
  return 0;
}

// OPEN and CLOS are in the table for their order only. They are refused here because CloseSeveral
// and CloseOne make those rows themselves, not from postings.
bool IsLedgerTypeCode(const std::string& typeCode) {
  for (const TCodeOrder& c : kLedgerCodes)
    if (typeCode == c.code && typeCode != "OPEN" && typeCode != "CLOS") return true;
  return false;
}

// Turns a posting's type into the code its row carries. Receipts and payments split by category
// from 2019 on, and a journal takes the kind in InvTypeID when it is one of the five listed; other
// types pass unchanged.
std::string BookTypeCode(const TPosting& posting) {
  const std::string type = posting.type;
  if (type == "RCPT" || type == "PYMT") {
    if (CurrentFromYear >= 2019 && TextOf(posting.Column("Category")) != payrec::kCategoryGeneral)
      return type == "RCPT" ? "GREC" : "GPAY";
    return type;
  }
  if (type == "JRNL") {
    const std::string kind = TextOf(posting.Column("InvTypeID"));
    for (const char* c : {"CNTR", "DBNT", "CRNT", "ITCI", "ITCD"})
      if (kind == c) return kind;
    return "JRNL";  // journals and the journals of opening entries
  }
  return type;
}

// Builds the text from the parts that exist: bills 12 and 15 with cheque 004 give "Adjusted
// against bill : 12, 15, Chq.No.:004" and then the date. A cheque date without a cheque number is
// not shown, and with neither bills nor a cheque the result is empty.
std::string PaymentNarration(const std::vector<std::string>& adjustedBills, const std::string& chequeNo,
                             const QDate& chequeDate) {
  std::string narration;
  for (const std::string& bill : adjustedBills) {
    if (!narration.empty()) narration += ", ";
    narration += bill;
  }
  if (!narration.empty()) narration = "Adjusted against bill : " + narration;
  if (!chequeNo.empty()) {
    if (!narration.empty()) narration += ", ";
    narration += "Chq.No.:" + chequeNo;
    if (chequeDate.isValid()) {
      if (!narration.empty()) narration += ", ";
      narration += "Date:" + DisplayDate(chequeDate);
    }
  }
  return narration;
}

// Collects what a row shows of its voucher, by the code from BookTypeCode rather than the raw
// posting type. Marks that a kind does not have stay unset, which is different from 0. Payments,
// receipts and rice mill bills cost further queries per call, so ReadVouchers drops unwanted
// postings first.
TVoucherFields VoucherFieldsOf(TConnection& data, const std::string& code, const TPosting& p) {
  TVoucherFields f;
  f.PK = p.voucher;
  if (p.date) f.TrDate = DateOf(*p.date);
  auto col = [&](const char* name) { return TextOf(p.Column(name)); };
  auto mark = [&](const char* name) { return static_cast<int>(IdOf(p.Column(name))); };
  auto adjusted = [&] { return AmountIn(p.Column("AdjAmt")) > 0 ? 1 : 0; };
  // Links the bill to its TDS journal, if it has one; an id of 0 leaves the link fields untouched.
  auto tdsJournal = [&] {
    const long long id = IdOf(p.Column("TDSJVID"));
    if (id > 0) {
      f.LinkMod = "JRNL";
      f.LinkID = id;
    }
  };
  const bool sale = code == "SALE" || code == "SRET";
  const bool purchase = code == "PRCH" || code == "PRET";
  if (sale || code == "JOBW" || code == "SERV") {
    f.BillNo = col("BillNo1");
    f.Remark = Joined({col("Remark1"), col("Remark2")});
    f.IsAudit = mark("IsAudit");
    f.IsAdj = adjusted();
    // Sales carry no lock of their own here: an adjusted bill counts as locked.
    f.IsLock = f.IsAdj;
  } else if (code == "SHAR") {
    f.BillNo = col("BillNo");
    f.Remark = Joined({col("Remark1"), col("Remark2"), col("Remark3")});
    f.IsAudit = mark("IsAudit");
  } else if (purchase || code == "OISM") {
    f.BillNo = col("BillNo1");
    f.Remark =
        purchase ? Joined({col("Remark1"), col("Remark2")}) : Joined({col("Remark1"), col("Remark2"), col("Remark3")});
    f.IsAudit = mark("IsAudit");
    f.IsAdj = adjusted();
    f.IsLock = mark("IsLock");
    // A lock set on the voucher wins; without one, an adjustment against the bill locks it.
    if (*f.IsLock == 0) f.IsLock = f.IsAdj;
    tdsJournal();
  } else if (code == "OIS") {
    f.BillNo = col("BillNo");
    f.IsLock = mark("IsLock");
    tdsJournal();
  } else if (code == "OOS" || code == "ADVR" || code == "ADVA" || code == "GSTC" || code == "GSTD") {
    f.BillNo = col("BillNo");
    f.IsAudit = mark("IsAudit");
  } else if (code == "PYMT" || code == "GPAY" || code == "RCPT" || code == "GREC") {
    f.BillNo = col("SrNo1");
    std::vector<std::string> bills;
    data.ForEachRow(
        "SELECT ModuleNo FROM trn_PayRecAdj WHERE ParentID = :ParentID ORDER BY mainID",
        {{":ParentID", TValue{p.voucher}}},
        [&](const std::vector<std::string>&, const std::vector<TValue>& v) { bills.push_back(TextOf(v[0])); });
    f.Remark =
        Joined({col("Remark1"), col("Remark2"), PaymentNarration(bills, col("ChqNo"), DateOf(p.Column("ChqDate")))});
    f.IsAudit = mark("IsAudit");
    if (code == "PYMT" || code == "GPAY") f.IsLock = mark("IsLock");  // receipts carry no lock
  } else if (code == "TPAY") {
    f.BillNo = col("SrNo1");
    f.Remark = Joined({col("Remark1"), col("Remark2")});
    f.IsAudit = mark("IsAudit");
  } else if (IsJournalCode(code)) {
    f.BillNo = col("SrNo");
    f.Remark = Joined({col("Remark1"), col("Remark2")});
    f.IsAudit = mark("IsAudit");
    f.IsLock = mark("IsLock");
    // PK1 is the journal line's own key. WriteAuditMark updates by it, since one journal can hold
    // lines of several accounts, each with its own mark.
    f.PK1 = IdOf(p.Column("LineID"));
    const std::string module = col("ModName");
    const long long link = IdOf(p.Column("LinkID"));
    if (!module.empty() && link > 0) {
      f.LinkMod = module;
      f.LinkID = link;
    }
  } else if (code == "RCM") {
    f.BillNo = col("BillNo1");
    f.IsAudit = mark("IsAudit");
  } else if (code == "UTIL") {
    f.IsAudit = mark("IsAudit");
  }
  // A rice mill's ledger shows the bags and quantity of its bills.
  if (IsRiceMill && (sale || purchase)) {
    const char* table = sale ? "trn_SaleDetail" : "trn_PurcDetail";
    f.Pcs = SumRounded(data,
                       std::string("SELECT ") + (sale ? "Pcs" : "Bags") + " FROM " + table +
                           " WHERE ParentID = :ParentID ORDER BY mainID",
                       p.voucher);
    f.Qty = SumRounded(
        data, std::string("SELECT Quantity FROM ") + table + " WHERE ParentID = :ParentID ORDER BY mainID", p.voucher);
  }
  return f;
}

// Stores the row's mark under the voucher's key, or the line's key for journals. A code absent
// from the table, such as OIS, OPEN or CLOS, writes nothing.
void WriteAuditMark(TConnection& data, const TBookRow& row) {
  // The voucher table of each code; a journal keeps its marks on its lines.
  static const std::pair<const char*, const char*> kTables[] = {
      {"RCM", "trn_RCM"},      {"SALE", "trn_Sale"},    {"SRET", "trn_Sale"},    {"JOBW", "trn_Job"},
      {"SERV", "trn_Srv"},     {"OOS", "trn_OOS"},      {"PRCH", "trn_Purc"},    {"PRET", "trn_Purc"},
      {"OISM", "trn_OI"},      {"PYMT", "trn_PayRec"},  {"GPAY", "trn_PayRec"},  {"TPAY", "trn_PayRec"},
      {"GREC", "trn_PayRec"},  {"RCPT", "trn_PayRec"},  {"JRNL", "trn_JrnlDtl"}, {"CNTR", "trn_JrnlDtl"},
      {"DBNT", "trn_JrnlDtl"}, {"CRNT", "trn_JrnlDtl"}, {"ITCI", "trn_JrnlDtl"}, {"ITCD", "trn_JrnlDtl"},
      {"UTIL", "trn_Util"},    {"ADVR", "trn_Adv"},     {"ADVA", "trn_Adv"},     {"GSTD", "trn_Adv"},
      {"GSTC", "trn_Adv"},     {"SHAR", "trn_Share"},
  };
  for (const auto& [code, table] : kTables)
    if (row.Type == code) {
      data.Execute(std::string("UPDATE ") + table + " SET IsAudit = :mark WHERE mainID = :key",
                   {{":mark", TValue{static_cast<long long>(row.IsAudit)}},
                    {":key", TValue{IsJournalCode(row.Type) ? row.PK1 : row.PK}}});
      return;
    }
}

// ---- The line builder -------------------------------------------------------------

bool TLedgerLines::Keeps(long long accountID) const {
  if (accountID <= 0) return false;  // an empty account column names no account
  // PartyIDs holds ids as text, so an entry must be the plain decimal form of the number to match.
  if (Mode == "MLEDGER" || Mode == "MLEDGER1")
    return std::find(PartyIDs.begin(), PartyIDs.end(), std::to_string(accountID)) != PartyIDs.end();
  return accountID == PartyID;
}

// Finds the account's totals or appends empty ones, so accounts keep the order in which they were
// first asked for. The reference points into xAc; use it before asking for another account, which
// may append.
TAccountTotals& TLedgerLines::TotalsOf(long long accountID) {
  for (TAccountTotals& t : xAc)
    if (t.PartyID == accountID) return t;
  xAc.push_back({});
  xAc.back().PartyID = accountID;
  return xAc.back();
}

// Takes one posting: an opening ("O") only changes the opening sum, anything else may become a
// row. The credit comes before the debit in the parameters, the reverse of JournalRows.
void TLedgerLines::AddLedgerLine(const std::string& kind, const std::string& typeCode, long long accountID,
                                 long long counterID, double credit, double debit, int srNo,
                                 const TVoucherFields& voucher) {
  if (!Keeps(accountID)) return;
  if (debit == 0 && credit == 0) return;
  const bool several = Mode == "MLEDGER" || Mode == "MLEDGER1";
  if (several) TotalsOf(accountID).Moved = true;
  if (kind == "O") {
    // Openings add up signed: 500 debit and then 200 credit leave 300, a debit opening. A negative
    // sum is a credit opening.
    if (several)
      TotalsOf(accountID).Opening += debit - credit;
    else
      OpeningBalance += debit - credit;
    return;
  }
  if (several) {
    // Counted before the row's own tests: a line without a row still moves the account.
    TAccountTotals& t = TotalsOf(accountID);
    t.Debit += debit;
    t.Credit += credit;
  }
  if (!IsLedgerTypeCode(typeCode)) return;
  // A UTIL line without a positive amount gets no row, though with several accounts its amounts
  // are already in the totals.
  if (typeCode == "UTIL" && !(debit > 0 || credit > 0)) return;
  TBookRow row;
  row.GroupID = accountID;
  // With several accounts each row carries its account's name, because CloseSeveral sorts by it.
  // It must be cut exactly as the opening and closing rows cut theirs, or the rows would fall
  // outside their group.
  if (Mode == "MLEDGER" || (Mode == "MLEDGER1" && IsJournalCode(typeCode)))
    if (const TLedgerAccount* a = Account ? Account(accountID) : nullptr) row.GroupName = Name50(a->PartyName);
  row.TrDate = voucher.TrDate;
  row.BillNo = voucher.BillNo;
  row.Type = typeCode;
  row.CounterID = counterID;
  if (counterID > 0)
    if (const TLedgerAccount* a = Account ? Account(counterID) : nullptr) {
      row.PartyName = Name50(a->PartyName);
      row.GSTIN = a->GSTIN;
    }
  row.Debit = debit;
  row.Credit = credit;
  // A negative amount leaves the side empty; if both amounts are positive, Cr stands.
  if (debit > 0) row.oDrCr = "Dr";
  if (credit > 0) row.oDrCr = "Cr";
  row.PK = voucher.PK;
  row.PK1 = voucher.PK1;
  row.SrNo = srNo;
  row.IsLock = voucher.IsLock;
  row.IsAdj = voucher.IsAdj;
  // The row holds a plain 0 or 1: an unset mark, or a value other than 1, becomes 0.
  row.IsAudit = voucher.IsAudit.value_or(0) == 1 ? 1 : 0;
  row.LinkMod = voucher.LinkMod;
  row.LinkID = voucher.LinkID;
  row.Remark = voucher.Remark;
  row.Pcs = voucher.Pcs;
  row.Qty = voucher.Qty;
  qMain.push_back(std::move(row));
}

// ---- The ledger's computation -------------------------------------------------------

TLedgerBook::TLedgerBook(TConnection& data) : data_(data) {
  data_.ForEachRow("SELECT mainID, PartyName, GSTIN FROM mst_Party WHERE FirmID = :FirmID",
                   {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
                   [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                     accounts_.push_back({IdOf(v[0]), TLedgerAccount{TextOf(v[1]), TextOf(v[2])}});
                   });
  // The lookup below is a binary search, so the list must stay sorted by id. It is filled once,
  // for the firm current at construction; accounts added later are not found.
  std::sort(accounts_.begin(), accounts_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The lookup captures this and returns pointers into accounts_, so the book must stay in place
  // while Lines is used. An unknown id gives nullptr, which callers have to test.
  Lines.Account = [this](long long id) -> const TLedgerAccount* {
    auto it = std::lower_bound(accounts_.begin(), accounts_.end(), id,
                               [](const auto& a, long long key) { return a.first < key; });
    return it != accounts_.end() && it->first == id ? &it->second : nullptr;
  };
}

bool TLedgerBook::IsTaxMode(const std::string& mode) {
  return mode == "OTCREG" || mode == "ITCREG" || mode == "CASHLD";
}

// A tax type other than SGST, IGST or Cess falls to the first entry, CGST. A mode that is not a
// tax mode gives 0, which Keeps treats as no account.
long long TLedgerBook::TaxAccount(const std::string& mode, const std::string& taxType) {
  const int index = taxType == "SGST" ? 1 : taxType == "IGST" ? 2 : taxType == "Cess" ? 3 : 0;
  if (mode == "OTCREG") {
    const int ids[] = {CGSTOutputAccountID, SGSTOutputAccountID, IGSTOutputAccountID, CessOutputAccountID};
    return ids[index];
  }
  if (mode == "ITCREG") {
    const int ids[] = {CGSTInputAccountID, SGSTInputAccountID, IGSTInputAccountID, CessInputAccountID};
    return ids[index];
  }
  if (mode == "CASHLD") {
    const int ids[] = {CashLedgerCGSTAccountID, CashLedgerSGSTAccountID, CashLedgerIGSTAccountID,
                       CashLedgerCessAccountID};
    return ids[index];
  }
  return 0;
}

// The cash ledger lists IGST first, the other registers CGST first.
std::vector<long long> TLedgerBook::TaxAccounts(const std::string& mode) {
  if (mode == "CASHLD")
    return {TaxAccount(mode, "IGST"), TaxAccount(mode, "CGST"), TaxAccount(mode, "SGST"), TaxAccount(mode, "Cess")};
  return {TaxAccount(mode, "CGST"), TaxAccount(mode, "SGST"), TaxAccount(mode, "IGST"), TaxAccount(mode, "Cess")};
}

// Both dates must lie within the financial year and in order. A refused range returns false before
// anything is cleared, so the previous result stays.
bool TLedgerBook::Refresh(const QDate& from, const QDate& to) {
  if (!from.isValid() || !to.isValid() || from < FinYearStart || to > FinYearEnd || to < from) {
    ShowMessage("Invalid Date Range");
    return false;
  }
  Lines.xAc.clear();
  Lines.qMain.clear();
  Filtered = false;
  Lines.OpeningBalance = 0;
  const bool several = Lines.Mode == "MLEDGER";
  if (several)
    for (const std::string& id : Lines.PartyIDs) {
      long long account = 0;
      try {
        account = std::stoll(id);
      } catch (const std::exception&) {
        // An id that is not a number is passed over and the other accounts are still shown.
        continue;
      }
      // Making the totals before the reading gives each chosen account its opening and closing
      // rows, even when nothing was posted to it.
      TAccountTotals& t = Lines.TotalsOf(account);
      if (const TLedgerAccount* a = Lines.Account(account)) t.PartyName = a->PartyName;
    }
  // Without an account nothing is read, but CloseOne still runs, so the footer is reset and a
  // LEDGER shows empty opening and closing rows.
  if (several || Lines.PartyID > 0) ReadVouchers(from, to);
  if (several)
    CloseSeveral(from, to);
  else
    CloseOne(from, to);
  return true;
}

// Adds the period's postings to Lines and clears nothing itself, so a second call without the
// clearing in Refresh would count them twice. For one account the reader is told which; for
// several, Keeps picks them out.
void TLedgerBook::ReadVouchers(const QDate& from, const QDate& to) {
  TChartScope scope;
  scope.from = from;
  scope.to = to;
  scope.lines = true;
  if (Lines.Mode != "MLEDGER") {
    scope.oneAccount = true;
    scope.account = static_cast<int>(Lines.PartyID);
  }
  if (Progress)
    scope.progress = [this](const TSource& source, long long handled, long long total) {
      // The ledger's own words for its counted sections; the journals count
      // the line in hand, from 1, after a slash of their own.
      const std::string name = source.name;
      if (name == "Journal") {
        // With 0 of 40 handled the journals report "Journal=/1/40", while jobs report
        // "Jobwork=0/40".
        Progress("Journal=/" + std::to_string(handled + 1) + "/" + std::to_string(total));
        return;
      }
      const std::string prefix = name == "Job" ? "Jobwork=" : source.progress;
      Progress(prefix + std::to_string(handled) + "/" + std::to_string(total));
    };
  TChartReader(data_).ReadAll(scope, [&](const TPosting& p) {
    if (p.balanceOnly || !Lines.Keeps(p.account)) return;
    const std::string code = BookTypeCode(p);
    // An order given by the posting goes before the table's; 0 means it gives none.
    const int order = p.order ? p.order : LedgerOrder(code);
    if (!p.opening && IsJournalCode(code)) {
      // Every row of the account's line names that line (PK1), also where it
      // is split over the other side's lines: Space marks the line the row
      // shows, not another account's, and the mark stays after a rebuild.
      const TVoucherFields fields = VoucherFieldsOf(data_, code, p);
      for (const TJournalRow& r : JournalRows(data_, p.voucher, p.account, p.debit, p.credit, p.counter))
        Lines.AddLedgerLine("", code, p.account, r.counter, r.credit, r.debit, order, fields);
      return;
    }
    // An opening makes no row, so it gets empty fields and is spared the queries.
    Lines.AddLedgerLine(p.opening ? "O" : "", code, p.account, p.counter, p.credit, p.debit, order,
                        p.opening ? TVoucherFields{} : VoucherFieldsOf(data_, code, p));
  });
}

// Gives the rows that one journal posting shows in its account's ledger, from the debit, credit
// and counter of that posting. Usually that is one row; an account standing alone against several
// lines is split over them. Say A is debited 300 against B 100 and C 200: A's ledger shows 100
// with B and 200 with C.
std::vector<TJournalRow> JournalRows(TConnection& data, long long journal, long long account, double debit,
                                     double credit, long long counter) {
  struct TLine {
    long long account;
    double debit, credit;
    bool posted;   // an account line, or a registered party's tax line
    bool isAccount;
  };
  std::vector<TLine> lines;
  data.ForEachRow("SELECT PartyID, Debit, Credit, Type, IsReg FROM trn_JrnlDtl WHERE ParentID = :id ORDER BY mainID",
                  {{":id", TValue{journal}}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    const bool tax = TextOrEmpty(v[3]) == "T";
                    lines.push_back({IdOrZero(v[0]), AmountOrZero(v[1]), AmountOrZero(v[2]),
                                     !tax || IdOrZero(v[4]) == 1, !tax});
                  });
  double debits = 0, credits = 0;
  data.ForEachRow("SELECT dTotal, cTotal FROM trn_Jrnl WHERE mainID = :id", {{":id", TValue{journal}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    debits = AmountOrZero(v[0]);
                    credits = AmountOrZero(v[1]);
                  });
  double sum = 0;
  int accountLines = 0, debitLines = 0, creditLines = 0;
  bool ownDebit = debit != 0;
  for (const TLine& l : lines) {
    // Tax lines are left out of these counts, which decide whether the journal has several lines
    // to split over; a plain pair of accounts does not.
    if (l.isAccount) {
      ++accountLines;
      if (l.debit != 0) ++debitLines;
      else if (l.credit != 0) ++creditLines;
    }
    if (l.account == account) {
      // Adds up all the account's lines, since an account entered twice on one side still stands
      // alone there.
      sum += l.debit + l.credit;
      ownDebit = l.debit != 0;  // the last line of the account gives its side
    }
  }
  // One against many: the account alone stands against all lines of the other
  // side (the journal's total of that side), and its ledger names each of them
  // with its own share. Compared at the paisa: sums of doubles miss by a hair.
  if (sum > 0 && accountLines > 2 && std::fabs(sum - (ownDebit ? credits : debits)) < 0.005) {
    std::vector<TJournalRow> rows;
    for (const TLine& l : lines) {
      // Skips lines of the account's own side, and tax lines that are not of a registered party.
      if (!l.posted || (ownDebit ? l.credit == 0 : l.debit == 0)) continue;
      if (ownDebit)
        rows.push_back({l.account, debitLines > 1 && creditLines == 1 ? debit : l.credit, 0});
      else
        rows.push_back({l.account, 0, debitLines == 1 && creditLines > 1 ? credit : l.debit});
    }
    return rows;
  }
  // In the ordinary case the posting stays whole, under the counter account it came with.
  return {{counter, debit, credit}};
}

namespace {

// The order of the rows: by date and the kind's order; a cash account shows
// a day's money in before the money out.
void SortRows(std::vector<TBookRow>& rows, bool byGroup, bool cash) {
  // The sort is stable, so rows equal in all keys stay in the order they were read. The credit is
  // compared last and only decides among rows of the same date and order.
  std::stable_sort(rows.begin(), rows.end(), [&](const TBookRow& a, const TBookRow& b) {
    if (byGroup && a.GroupName != b.GroupName) return a.GroupName < b.GroupName;
    if (a.TrDate != b.TrDate) return a.TrDate < b.TrDate;
    if (a.SrNo != b.SrNo) return a.SrNo < b.SrNo;
    return cash && a.Credit < b.Credit;
  });
}

// A balance of exactly zero leaves the side as it was, blank on a new row.
void SetSide(TBookRow& row, double balance) {
  row.Balance = std::fabs(balance);
  if (balance > 0) row.bDrCr = "Dr";
  if (balance < 0) row.bDrCr = "Cr";
}

TBookRow SpecialRow(const char* type, const char* caption, const QDate& date, int order, long long account) {
  TBookRow row;
  row.Type = type;
  row.PartyName = caption;
  row.TrDate = date;
  row.SrNo = order;
  row.GroupID = account;
  return row;
}

}  // namespace

// Gives every account in xAc an opening and a closing row and runs the balance within each. The
// closing figures come from the totals, not the rows, so lines that made no row are included.
void TLedgerBook::CloseSeveral(const QDate& from, const QDate& to) {
  std::vector<TBookRow>& rows = Lines.qMain;
  // True only when there are accounts and every one is a cash account; a single other account
  // turns it off below.
  bool cash = !Lines.xAc.empty();
  for (const TAccountTotals& t : Lines.xAc) {
    TBookRow open = SpecialRow("OPEN", "** OPENING BALANCE **", from, 1, t.PartyID);
    open.GroupName = Name50(t.PartyName);
    if (t.Opening > 0) open.Debit = t.Opening;
    if (t.Opening < 0) open.Credit = 0 - t.Opening;
    TBookRow close = SpecialRow("CLOS", "** CLOSING BALANCE **", to, 99, t.PartyID);
    close.GroupName = open.GroupName;
    // The opening is part of the closing columns. An opening of 500 debit with 200 debit and 900
    // credit moved gives 700 and 900, a closing of 200 Cr.
    close.Debit = t.Debit + open.Debit;
    close.Credit = t.Credit + open.Credit;
    const double closing = t.Opening + t.Debit - t.Credit;
    close.Balance = std::fabs(closing);
    close.bDrCr = closing > 0 ? "Dr" : "Cr";
    rows.push_back(std::move(open));
    rows.push_back(std::move(close));
    cash = cash && IsCashAccount(static_cast<int>(t.PartyID));
  }
  // A book of cash accounts only orders its days as a cash account does.
  SortRows(rows, true, cash);
  double balance = 0;
  long long group = 0;
  bool first = true;
  for (TBookRow& row : rows) {
    if (first || row.GroupID != group) {
      balance = 0;
      group = row.GroupID;
      first = false;
    }
    // The closing row repeats sums already run through the balance; adding it would count them
    // twice.
    if (row.Type == "CLOS") continue;
    balance = balance + row.Debit - row.Credit;
    SetSide(row, balance);
  }
}

// Finishes the book of one account and fills the footer. LEDGER gets opening and closing rows, OSR
// and OSP an opening row and the settling of bills, and other modes just the running figures.
void TLedgerBook::CloseOne(const QDate& from, const QDate& to) {
  const std::string& mode = Lines.Mode;
  const bool outstanding = mode == "OSR" || mode == "OSP";
  const bool ledger = mode == "LEDGER";
  std::vector<TBookRow>& rows = Lines.qMain;
  Footer.OpDebit.clear();
  Footer.OpCredit.clear();
  Footer.OpBalance.clear();
  Footer.OpDrCr.clear();
  if (ledger || outstanding) {
    TBookRow open = SpecialRow("OPEN", "** OPENING BALANCE **", from, 1, Lines.PartyID);
    const double opening = Lines.OpeningBalance;
    if (opening > 0) {
      open.Debit = opening;
      Footer.OpDebit = Footer.OpBalance = Fixed2(opening);
      Footer.OpDrCr = "Dr";
    } else if (opening < 0) {
      open.Credit = 0 - opening;
      Footer.OpCredit = Footer.OpBalance = Fixed2(std::fabs(opening));
      Footer.OpDrCr = "Cr";
    }
    // The opening is added before the sort and the settling, so in OSR and OSP it can itself be an
    // open bill or part of the money that settles bills.
    rows.push_back(std::move(open));
  }
  SortRows(rows, false, IsCashAccount(static_cast<int>(Lines.PartyID)));

  if (outstanding) {
    // The settling side is applied to the bills oldest first; only bills still open stay.
    const bool receivable = mode == "OSR";
    auto bill = [&](TBookRow& r) -> double& { return receivable ? r.Debit : r.Credit; };
    auto settle = [&](TBookRow& r) -> double& { return receivable ? r.Credit : r.Debit; };
    double pool = 0;
    // The whole settling side must be summed first, because the loop below overwrites it with each
    // bill's share.
    for (TBookRow& r : rows) pool += settle(r);
    // Bills of 100 and 250 against 180 received: the first takes 100 and is settled, the second
    // takes the remaining 80 and stays open with 170. A bill equal to what remains goes through
    // the second branch and is settled too.
    for (TBookRow& r : rows) {
      if (bill(r) > 0) {
        if (bill(r) < pool) {
          settle(r) = bill(r);
          pool -= bill(r);
        } else {
          settle(r) = pool;
          pool = 0;
        }
        if (bill(r) == settle(r)) r.SrNo1 = 1;
      } else {
        // Rows without a bill amount have done their part in the pool and are dropped with the
        // settled bills.
        r.SrNo1 = 1;
      }
    }
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const TBookRow& r) { return r.SrNo1 == 1; }), rows.end());
  }

  double balance = 0, debit = 0, credit = 0, pcs = 0, qty = 0;
  std::vector<TBookRow> kept;
  kept.reserve(rows.size());
  for (TBookRow& r : rows) {
    balance = balance + r.Debit - r.Credit;
    r.Balance = std::fabs(balance);
    if (ledger || outstanding) SetSide(r, balance);
    // A row at which the running balance shows as zero is left out of the list and of the totals,
    // but the balance itself runs on.
    if (outstanding && FormatFloat("0.00", r.Balance) == "0.00") continue;
    debit += r.Debit;
    credit += r.Credit;
    pcs += r.Pcs.value_or(0);
    qty += r.Qty.value_or(0);
    kept.push_back(std::move(r));
  }
  rows = std::move(kept);

  if (ledger) {
    // Made only after the loop, so its totals, the opening included, are not added to themselves.
    TBookRow close = SpecialRow("CLOS", "** CLOSING BALANCE **", to, 99, Lines.PartyID);
    close.Debit = debit;
    close.Credit = credit;
    close.Balance = std::fabs(balance);
    close.bDrCr = balance > 0 ? "Dr" : "Cr";
    rows.push_back(std::move(close));
  }

  Footer.ClBalance.clear();
  Footer.TotalDebit = Fixed2(debit);
  Footer.TotalCredit = Fixed2(credit);
  if (IsRiceMill) {
    Footer.TotalPcs = DisplayFigure(pcs, kWhole);
    Footer.TotalQty = DisplayFigure(static_cast<double>(RoundTo(qty, -2)), kText);
  }
  Footer.ClDrCr.clear();
  // At a zero balance both closing fields stay blank.
  if (balance > 0) {
    Footer.ClBalance = Fixed2(balance);
    Footer.ClDrCr = "Dr";
  } else if (balance < 0) {
    Footer.ClBalance = Fixed2(std::fabs(balance));
    Footer.ClDrCr = "Cr";
  }
  // The opening and closing rows stay in qMain but Visible hides them, as the footer shows their
  // figures. In OSR and OSP the opening row is an open item and must be seen.
  Filtered = !outstanding;
}

// Returns pointers into qMain, so they hold only until the next Refresh.
std::vector<const TBookRow*> TLedgerBook::Visible() const {
  std::vector<const TBookRow*> out;
  for (const TBookRow& r : Lines.qMain)
    if (!Filtered || (r.Type != "OPEN" && r.Type != "CLOS")) out.push_back(&r);
  return out;
}

// For OSR and OSP the figure is the bill's distance from today in days: 1 April seen on 10 April
// gives 9, and a later date also counts positive. Both ledger modes give none, and the rest the
// row's amount.
std::optional<double> TLedgerBook::Total(const std::string& mode, const TBookRow& row, const QDate& today) {
  if (mode == "OSR" || mode == "OSP") {
    if (row.Type == "OPEN" || row.Type == "CLOS") return std::nullopt;
    // The stars on both sides make the search match whole codes, so OIS is not found merely as the
    // start of OISM.
    if (std::string("*SRET*SALE*JOBW*SERV*OOS*PRET*PRCH*OIS*OISM*").find("*" + row.Type + "*") == std::string::npos)
      return std::nullopt;
    return static_cast<double>(std::llabs(today.daysTo(row.TrDate)));
  }
  if (mode == "LEDGER" || mode == "MLEDGER") return std::nullopt;
  return row.Debit + row.Credit;
}

}  // namespace tarn
