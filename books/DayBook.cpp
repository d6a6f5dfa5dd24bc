#include "books/DayBook.h"

#include <algorithm>
#include <cmath>

#include "books/LedgerBook.h"
#include "books/PostingChart.h"
#include "books/StatementPrint.h"
#include "framework/DisplayFormat.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"
#include "data/PayRecVocabulary.h"

namespace tarn {

namespace {

std::string TextOf(const TValue& value) { return TextOrEmpty(value); }
long long IdOf(const TValue& value) { return IdOrZero(value); }
double AmountIn(const TValue& value) { return AmountOrZero(value); }

double Round2(double value) { return static_cast<double>(RoundTo(static_cast<long double>(value), -2)); }

bool IsJournalKind(const std::string& chartType) { return chartType == "JRNL"; }


struct TSection {
  const char* code;
  int section;
};
constexpr TSection kSections[] = {
    {"SALE", 1},  {"SRET", 2},  {"SHAR", 3},  {"JOBW", 4},  {"SERV", 5},  {"OOS", 6},   {"PRCH", 9},
    {"PRET", 10}, {"OIS", 12},  {"OISM", 13}, {"CREC", 14}, {"BREC", 14}, {"CRCG", 14}, {"BRCG", 14},
    {"CPAY", 15}, {"BPAY", 15}, {"CPYG", 15}, {"BPYG", 15}, {"RCM", 18},  {"UTIL", 19}, {"ADVR", 20},
    {"ADVA", 20}, {"GSTD", 20}, {"GSTC", 20},
};

// The codes whose number prints as a bill's; the others' as a voucher's.
bool IsBillCode(const std::string& code) {
  for (const char* c : {"SALE", "SRET", "JOBW", "SERV", "OOS", "PRCH", "PRET", "OIS", "OISM", "RCM"})
    if (code == c) return true;
  return false;
}

}  // namespace

const std::array<const char*, 8> kDaybookOptionCaptions = {
    "Amount in Indian Format ? (99,99,999.99)",
    "Print Voucher type ?",
    "Print Voucher number ?",
    "Print Cheque/Doc. No. ?",
    "Print Opp.Account Name ?",
    "Print Opp.Account City ?",
    "Print Remarks ?",
    "Print Item Detail ?",
};

std::string DaybookTypeCode(const TPosting& posting, bool cashFamilyContra) {
  const std::string type = posting.type;
  const bool general = TextOf(posting.Column("Category")) == payrec::kCategoryGeneral;
  const std::string family = cashFamilyContra ? "C" : "B";
  if (type == "RCPT") return family + (CurrentFromYear >= 2019 && !general ? "RCG" : "REC");
  if (type == "PYMT") return family + (CurrentFromYear >= 2019 && !general ? "PYG" : "PAY");
  if (type == "TPAY") return family + (CurrentFromYear >= 2019 ? "PYG" : "PAY");
  if (IsJournalKind(type)) {
    const std::string kind = TextOf(posting.Column("InvTypeID"));
    return kind.empty() ? "JRNL" : kind;
  }
  return type;
}

int DaybookSection(const std::string& typeCode, bool importBill) {
  if (importBill && (typeCode == "PRCH" || typeCode == "PRET")) return typeCode == "PRCH" ? 7 : 8;
  // Tax payments share the payments' codes: their own section is told by the caller.
  for (const TSection& s : kSections)
    if (typeCode == s.code) return s.section;
  return 17;  // a journal, by whatever kind it names
}

TDayBook::TDayBook(TConnection& data) : data_(data) {
  data_.ForEachRow("SELECT mainID, PartyName, CityName, PartyGroupID FROM mst_Party WHERE FirmID = :FirmID",
                   {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
                   [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                     accounts_.push_back({IdOf(v[0]), TextOf(v[1]), TextOf(v[2]), IdOf(v[3])});
                   });
  std::sort(accounts_.begin(), accounts_.end(), [](const TAccount& a, const TAccount& b) { return a.id < b.id; });
  LoadPrintOptions();
}

const TDayBook::TAccount* TDayBook::Find(long long id) const {
  auto it = std::lower_bound(accounts_.begin(), accounts_.end(), id,
                             [](const TAccount& a, long long key) { return a.id < key; });
  return it != accounts_.end() && it->id == id ? &*it : nullptr;
}

std::string TDayBook::AccountNameOf(long long accountID) const {
  if (accountID <= 0) return {};
  if (accountID == CashAccountID) return "Cash Account";
  const TAccount* a = Find(accountID);
  return a ? a->name : std::string();
}

std::string TDayBook::CityOf(long long accountID) const {
  if (accountID <= 0 || accountID == CashAccountID) return {};
  const TAccount* a = Find(accountID);
  return a ? a->city : std::string();
}

void TDayBook::LoadPrintOptions() {
  Options.fill({});
  data_.ForEachRow("SELECT SetupID, cValue FROM trn_Setup WHERE FirmID = :FirmID AND GroupID = 1",
                   {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
                   [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                     const long long id = IdOf(v[0]);
                     if (id >= 1 && id <= 8) Options[static_cast<size_t>(id - 1)] = TextOf(v[1]);
                   });
}

bool TDayBook::Refresh(const QDate& from, const QDate& to) {
  if (!from.isValid() || !to.isValid() || from < FinYearStart || to > FinYearEnd || to < from) {
    ShowMessage("Invalid Date Range");
    return false;
  }
  std::vector<TDaybookRow> rows;
  rows.swap(Rows);
  from_ = from;
  to_ = to;
  double opening = 0;
  auto cash = [&](long long id) {
    const TAccount* a = Find(id);
    return a && IsCashGroup(static_cast<int>(a->group));
  };
  try {
    TChartScope scope;
    scope.from = from;
    scope.to = to;
    scope.legs = true;
    TChartReader(data_).ReadAll(scope, [&](const TPosting& p) {
      // The cash in hand at the start is the cash accounts' balance: the same
      // sum every ledger of those accounts opens with.
      if (p.opening) {
        if (cash(p.account)) opening += p.debit - p.credit;
        return;
      }
      AddLegs(p);
    });
  } catch (...) {
    Rows.swap(rows);  // a failed read leaves the book as it was
    throw;
  }
  // Hidden: the legs on the cash accounts themselves. A leg on an account the
  // firm lacks stays in sight and in the totals.
  double credits = 0, debits = 0;
  for (TDaybookRow& r : Rows) {
    if (cash(r.PartyID)) r.SrNo = 0;
    if (r.SrNo != 2) continue;
    credits += r.Credit.value_or(0);
    debits += r.Debit.value_or(0);
  }
  Opening = opening;
  TDaybookRow open;
  open.TrDate = from;
  open.Type = "OPEN";
  open.PartyName = "OPENING B/F";
  open.SrNo = 1;
  if (opening > 0) open.Credit = opening;
  else if (opening < 0) open.Debit = -opening;
  else open.Debit = 0;
  Rows.push_back(open);
  Closing = Round2(Round2(opening) - debits + credits);
  TDaybookRow close;
  close.TrDate = to;
  close.Type = "CLOS";
  close.PartyName = "CLOSING C/F";
  close.SrNo = 3;
  if (Closing > 0) close.Debit = Closing;
  else if (Closing < 0) close.Credit = -Closing;
  Rows.push_back(close);
  std::stable_sort(Rows.begin(), Rows.end(), [](const TDaybookRow& a, const TDaybookRow& b) {
    if (a.SrNo != b.SrNo) return a.SrNo < b.SrNo;
    if (a.TrDate != b.TrDate) return a.TrDate < b.TrDate;
    return a.Seq < b.Seq;
  });
  return true;
}

void TDayBook::AddLegs(const TPosting& p) {
  const bool journal = IsJournalKind(p.type);
  const bool payRec = std::string(p.type) == "RCPT" || std::string(p.type) == "PYMT" || std::string(p.type) == "TPAY";
  const long long contra = payRec ? IdOf(p.Column("BankCashID")) : 0;
  const TAccount* contraAccount = Find(contra);
  const std::string code =
      DaybookTypeCode(p, contraAccount && IsCashGroup(static_cast<int>(contraAccount->group)));
  const TLeg::TDayBookLeg day = p.leg ? p.leg->dayBook : TLeg::TDayBookLeg{};
  // A journal line shows what it has above 0; a set-off or a tax payment's tax
  // of nothing is no entry; every other leg stands, an amount of 0 included.
  const bool debitShown = journal ? p.debit > 0 : p.leg ? !p.leg->debit.Empty() && p.debit != 0 : p.debit != 0;
  const bool creditShown = journal ? p.credit > 0 : p.leg ? !p.leg->credit.Empty() && p.credit != 0 : p.credit != 0;
  if (journal && !debitShown && !creditShown) return;
  if (day.positiveOnly && !(p.debit + p.credit > 0)) return;

  const TVoucherFields fields = VoucherFieldsOf(data_, BookTypeCode(p), p);
  TDaybookRow r;
  r.TrDate = fields.TrDate;
  r.Type = code;
  r.BillNo = fields.BillNo;
  r.PartyID = p.account;
  r.PartyName = AccountNameOf(p.account);
  if (debitShown) r.Debit = p.debit;
  if (creditShown) r.Credit = p.credit;
  // A leg of 0 shows it on its side.
  if (!debitShown && !creditShown) (p.leg && p.leg->debit.Empty() ? r.Credit : r.Debit) = 0.0;
  // The voucher's own key, a set-off's too: its row of the month is what Del
  // and the audit mark take (the set-off's place among the period's would name another).
  r.PK = p.voucher;
  r.PK1 = fields.PK1;
  // A journal's lines name no other account: a line may stand against several.
  r.oPartyID = day.counter && !journal ? p.counter : 0;
  // Carried so that the day book, as the ledger, refuses to delete a bill that
  // payments or journals settled: its adjustments would be left naming no bill.
  r.IsAdj = fields.IsAdj;
  // Every leg of an import names its TDS journal, not its goods and party legs only: Del deletes the journal too.
  r.LinkMod = fields.LinkMod;
  r.LinkID = fields.LinkID;
  r.IsAudit = fields.IsAudit.value_or(0) == 1 ? 1 : 0;
  // Receipts carry no lock; a reverse-charge self invoice is always locked.
  // A locked payment's internal-journal legs carry its lock too: Del there would delete a payment a self bill names.
  if (code == "RCM") r.IsLock = 1;
  else if (std::string(p.type) != "RCPT" && !std::holds_alternative<std::monostate>(p.Column("IsLock")))
    r.IsLock = static_cast<int>(IdOf(p.Column("IsLock")));

  const int section = day.section > 0                 ? day.section
                      : std::string(p.type) == "TPAY" ? 16
                                                      : DaybookSection(code, TextOf(p.Column("InvTypeID")) == "IMP" && !journal);
  // Within a date the legs stand by their kind's section, then by their place
  // in the kind: all the party legs of a date's sales first, then their sales legs.
  if (journal) r.Seq = section + (creditShown ? 0.2 : 0.1);
  else r.Seq = section + day.leg / 10.0;

  // The voucher's remarks go with the leg the chart names (the party paid, the
  // money received, the goods bought, each line of an other inward supply); a
  // journal's with every line.
  if (journal || p.remarks) {
    r.Remark = TextOf(p.Column("Remark1"));
    r.Remark1 = TextOf(p.Column("Remark2"));
    r.Remark2 = TextOf(p.Column("Remark3"));
  }
  // The internal journal of a payment's or receipt's adjustment names itself.
  if (payRec && AmountIn(p.Column("INJV_Amt")) != 0 && p.account == IdOf(p.Column("INJV_AC")) &&
      p.counter == IdOf(p.Column("PartyID"))) {
    const std::string name = Find(p.account) ? AccountNameOf(p.account) : std::string();
    r.Remark = std::string(p.type) == "RCPT" && !name.empty() ? name : "Internal Journal";
    r.Remark1.clear();
    r.Remark2.clear();
  }
  Rows.push_back(std::move(r));
}

std::vector<const TDaybookRow*> TDayBook::Visible() const {
  std::vector<const TDaybookRow*> out;
  for (const TDaybookRow& r : Rows)
    if (r.SrNo > 0) out.push_back(&r);
  return out;
}

std::vector<const TDaybookRow*> TDayBook::VoucherRows() const {
  std::vector<const TDaybookRow*> out;
  for (const TDaybookRow& r : Rows)
    if (r.SrNo == 2) out.push_back(&r);
  return out;
}

std::vector<std::string> TDayBook::Description(const TDaybookRow& row) const {
  std::vector<std::string> lines;
  if (OptionOn(2)) lines.push_back(row.Type);
  lines.push_back(row.PartyName);
  if (OptionOn(3)) lines.push_back((IsBillCode(row.Type) ? "Bill.No.:" : "Vou.No.:") + row.BillNo);
  if (OptionOn(4) && (row.Type == "BPAY" || row.Type == "BPYG")) {
    data_.ForEachRow("SELECT ChqNo, ChqDate FROM trn_PayRec WHERE mainID = :id AND Tag = 'P' AND "
                     "IFNULL(TaxType, '') <> 'Tax'",
                     {{":id", TValue{row.PK}}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                       const std::string cheque = TextOf(v[0]);
                       if (cheque.empty()) return;
                       const std::string dated = TextOf(v[1]);
                       const QDate date = dated.size() >= 10
                                              ? QDate::fromString(QString::fromStdString(dated.substr(0, 10)),
                                                                  "yyyy-MM-dd")
                                              : QDate();
                       lines.push_back("Chq.No.:" + cheque +
                                       (date.isValid() ? ", Dated:" + DisplayDate(date) : ""));
                     });
  }
  if (OptionOn(5) && row.oPartyID > 0) {
    lines.push_back(AccountNameOf(row.oPartyID));
    if (OptionOn(6)) {
      const std::string city = CityOf(row.oPartyID);
      if (!city.empty()) lines.push_back(city);
    }
  }
  if (OptionOn(7))
    for (const std::string* remark : {&row.Remark, &row.Remark1, &row.Remark2})
      if (!remark->empty()) lines.push_back(*remark);
  if (OptionOn(8)) {
    const char* table = row.Type == "SALE" || row.Type == "SRET"   ? "trn_SaleDetail"
                        : row.Type == "JOBW"                       ? "trn_JobDtl"
                        : row.Type == "SERV"                       ? "trn_SrvDtl"
                        : row.Type == "PRCH" || row.Type == "PRET" ? "trn_PurcDetail"
                                                                   : nullptr;
    if (table)
      data_.ForEachRow(std::string("SELECT i.ItemName, d.Quantity, d.Rate, d.Gross, d.CGSTAmt, d.SGSTAmt, d.IGSTAmt, "
                                   "d.Net FROM ") +
                           table + " d LEFT JOIN mst_Item i ON i.mainID = d.ItemID WHERE d.ParentID = :id "
                                   "ORDER BY d.mainID",
                       {{":id", TValue{row.PK}}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                         lines.push_back(TextOf(v[0]));
                         const double tax = AmountIn(v[4]) + AmountIn(v[5]) + AmountIn(v[6]);
                         lines.push_back("Qty.:" + PlainNumber(AmountIn(v[1])) + ", Rate:" + PlainNumber(AmountIn(v[2])) +
                                         ", Gross:" + PlainNumber(AmountIn(v[3])) +
                                         (tax > 0 ? ", GST:" + PlainNumber(tax) : std::string()) +
                                         ", Net:" + PlainNumber(AmountIn(v[7])));
                       });
  }
  return lines;
}

void TDayBook::WritePrintData(TPrintDataWriter& out) const {
  auto fmt = [&](double x) { return StatementAmount(x, OptionOn(1)); };
  out.Section(MainSection());
  WriteFirmHeading(out, ReadStatementFirm());
  out.Key("L_Head1", "CREDIT");
  out.Key("R_Head1", "DEBIT");
  out.Blank();

  const std::vector<const TDaybookRow*> rows = VoucherRows();
  std::vector<QDate> dates;
  for (const TDaybookRow* r : rows)
    if (dates.empty() || dates.back() != r->TrDate) dates.push_back(r->TrDate);
  // The opening carried in is the figure the opening box shows (an exact half
  // of a paisa up, as the box rounds it): cash in hand prints on the credit
  // side, the side of the day's receipts.
  double bal = -QString::fromStdString(DisplayMoney(Opening)).toDouble();
  size_t next = 0;
  for (size_t i = 0; i < dates.size(); ++i) {
    const int g = static_cast<int>(i) + 1;
    double tc = 0, td = 0;
    int left = 0, right = 0;
    auto side = [&](bool leftSide) {
      return leftSide ? LeftRowSection(g, ++left) : RightRowSection(g, ++right);
    };
    if (bal != 0) {
      out.Section(side(bal < 0));
      out.Key("Desc", bal < 0 ? "CR Opening Balance" : "DR Opening Balance");
      (bal < 0 ? tc : td) += std::fabs(bal);
      out.Key("Amt", fmt(std::fabs(bal)));
      out.Key("SrNo", "1");
      out.Key("RowID", "B");
      out.Blank();
    }
    for (; next < rows.size() && rows[next]->TrDate == dates[i]; ++next) {
      const TDaybookRow& r = *rows[next];
      const double credit = r.Credit.value_or(0), debit = r.Debit.value_or(0);
      const std::vector<std::string> lines = Description(r);
      for (size_t l = 0; l < lines.size(); ++l) {
        out.Section(side(credit > 0));
        out.Key("SrNo", "1");
        out.Key("Desc", lines[l]);
        if (l == 0) out.Key("Amt", fmt(credit > 0 ? credit : debit));
      }
      td += debit;
      tc += credit;
    }
    // To the paisa: a day that balances prints no closing line of 0.00 from a float residue.
    const double diff = Round2(td - tc);
    if (diff != 0) {
      const bool leftSide = diff > 0;
      out.Section(side(leftSide));
      out.Key("SrNo", "1");
      out.Key("Amt", fmt(leftSide ? tc : td));
      out.Key("RowID", "T");
      out.Blank();
      out.Section(side(leftSide));
      out.Key("Desc", leftSide ? "DR Closing Balance" : "CR Closing Balance");
      out.Key("Amt", fmt(std::fabs(diff)));
      out.Key("SrNo", "1");
      out.Key("RowID", "B");
      out.Blank();
    }
    out.Section(GroupSection(g));
    out.Key("SrNo", "1");
    out.Key("GroupName", "Daybook As On Date " + dates[i].toString("dd-MM-yyyy").toStdString());
    out.Blank();
    out.Key("gTotal", fmt(std::max(tc, td)));
    bal = diff;
  }
  out.Blank();
}

}  // namespace tarn
