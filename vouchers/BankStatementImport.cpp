#include "vouchers/BankStatementImport.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/Rounding.h"
#include "vouchers/PayRecRules.h"

namespace tarn {

const char* const kNoStatementRecords = "No Records...";

namespace {

constexpr int kRemarkSize = 100;
// The largest amount a statement line may carry: thirteen digits before the
// point, so that the paise of every amount stay exact in the books' figures.
constexpr double kLargestAmount = 1e13;
// The date serials a spreadsheet can show, up to 31 December 9999.
constexpr double kFirstSerial = 1, kLastSerial = 2958465;

std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

std::string WithoutCommas(std::string text) {
  std::erase(text, ',');
  return text;
}

bool Digits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A whole text that is a number written as a statement writes one: digits
// with at most one decimal point, a minus sign before them; or false. Words
// such as "inf" and "nan" and exponents ("1e300") are no statement's numbers.
bool NumberOf(const std::string& text, double& value) {
  size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  bool digits = false, point = false;
  for (size_t i = at; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) digits = true;
    else if (text[i] == '.' && !point) point = true;
    else return false;
  }
  if (!digits) return false;
  bool ok = false;
  value = QString::fromStdString(text).toDouble(&ok);
  return ok && std::isfinite(value);
}

std::string RowText(int row) { return "Row " + std::to_string(row) + ": "; }

std::string Day(const QDate& d) { return d.toString("yyyy-MM-dd").toStdString(); }

TValue Text(const std::string& s) { return s.empty() ? TValue{} : TValue{s}; }

}  // namespace

int ColumnOfLetter(const std::string& letter) {
  if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0]))) return 0;
  return std::toupper(static_cast<unsigned char>(letter[0])) - 'A' + 1;
}

void AddMissingLayouts(TConnection& data, const std::vector<long long>& banks) {
  for (long long bank : banks)
    if (ValueToInteger(data.Scalar("SELECT count(*) FROM mst_ImpBank WHERE BankID = :b", {{":b", TValue{bank}}})) == 0)
      data.Execute("INSERT INTO mst_ImpBank (BankID) VALUES (:b)", {{":b", TValue{bank}}});
}

TBankLayout LoadBankLayout(TConnection& data, long long bankID) {
  TBankLayout l;
  l.bankID = bankID;
  data.ForEachRow(
      "SELECT Pos_Date, Pos_Ac, Pos_DrCrType, Pos_Amt, Pos_DrCr, Pos_Dr, Pos_Cr, Pos_Top FROM mst_ImpBank"
      " WHERE BankID = :b ORDER BY mainID LIMIT 1",
      {{":b", TValue{bankID}}}, [&](const auto&, const std::vector<TValue>& v) {
        l.posDate = ValueToString(v[0]);
        l.posAc = ValueToString(v[1]);
        l.drCrType = ValueToString(v[2]);
        l.posAmt = ValueToString(v[3]);
        l.posDrCr = ValueToString(v[4]);
        l.posDr = ValueToString(v[5]);
        l.posCr = ValueToString(v[6]);
        l.posTop = static_cast<int>(ValueToInteger(v[7]));
      });
  return l;
}

void SaveBankLayout(TConnection& data, const TBankLayout& l) {
  AddMissingLayouts(data, {l.bankID});
  data.Execute(
      "UPDATE mst_ImpBank SET Pos_Date = :d, Pos_Ac = :a, Pos_DrCrType = :t, Pos_Amt = :m, Pos_DrCr = :s, Pos_Dr = :dr,"
      " Pos_Cr = :cr, Pos_Top = :top WHERE BankID = :b",
      {{":d", Text(l.posDate)}, {":a", Text(l.posAc)}, {":t", Text(l.drCrType)}, {":m", Text(l.posAmt)},
       {":s", Text(l.posDrCr)}, {":dr", Text(l.posDr)}, {":cr", Text(l.posCr)},
       {":top", TValue{static_cast<long long>(l.posTop)}}, {":b", TValue{l.bankID}}});
}

std::string LayoutRefusal(const TBankLayout& l) {
  std::string m;
  auto need = [&m](bool missing, const char* text) {
    if (missing) m += std::string(text) + "\n";
  };
  need(l.bankID <= 0, "Bank Format Missing");
  need(l.posDate.empty(), "Date Position Missing");
  need(l.drCrType.empty(), "Dr/Cr Type Missing");
  if (l.drCrType == "S") {
    need(l.posDrCr.empty(), "Dr/Cr Position Missing");
    need(l.posAmt.empty(), "Amount Position Missing");
  } else if (l.drCrType == "M") {
    need(l.posDr.empty(), "Debit Position Missing");
    need(l.posCr.empty(), "Credit Position Missing");
  }
  need(l.posTop == 0, "Top Position Missing");
  return m;
}

QDate StatementDate(const std::string& shown) {
  const std::string t = WithoutCommas(Trimmed(shown));
  if (t.find('/') != std::string::npos || t.find('-') != std::string::npos) {
    // Day, month and year stand at fixed places: 31/03/24 and 31-03-2024.
    const std::string day = t.substr(0, 2), month = t.size() > 3 ? t.substr(3, 2) : "",
                      year = t.size() > 6 ? t.substr(6, t.size() == 8 ? 2 : 4) : "";
    if (!Digits(day) || !Digits(month) || !Digits(year) || (t.size() != 8 && year.size() != 4)) return {};
    return QDate(std::stoi(year) + (t.size() == 8 ? 2000 : 0), std::stoi(month), std::stoi(day));
  }
  double serial = 0;
  if (!NumberOf(t, serial) || serial < kFirstSerial || serial >= kLastSerial + 1) return {};
  return QDate(1899, 12, 30).addDays(static_cast<qint64>(serial));
}

std::vector<TBankStatementLine> ReadStatement(const TBankLayout& l, const TCellText& cell, long long account) {
  const bool single = l.drCrType == "S";
  auto at = [&cell](int row, const std::string& letter) {
    const int column = ColumnOfLetter(letter);
    return column > 0 ? Trimmed(cell(row, column)) : std::string();
  };
  auto amount = [](int row, const std::string& shown) {
    double value = 0;
    const std::string plain = WithoutCommas(shown);
    if (!NumberOf(plain, value)) {
      // A word a number reader would take ("inf", "nan", "1e300") is no amount either.
      bool number = false;
      QString::fromStdString(plain).toDouble(&number);
      throw EStatementError(RowText(row) + "the amount \"" + shown + "\" is not " + (number ? "an amount" : "a number"));
    }
    // Past thirteen digits the paise of an amount would not stay exact in the books.
    if (std::fabs(value) >= kLargestAmount)
      throw EStatementError(RowText(row) + "the amount \"" + shown + "\" is not an amount");
    return value;
  };
  std::vector<TBankStatementLine> lines;
  // Every row of the sheet down to its end, past row 999 too: a long
  // statement's later lines would be lost unseen. A row past the sheet's last
  // shows no amount, and the reading ends there.
  for (int row = std::max(l.posTop, 1); row < std::numeric_limits<int>::max(); ++row) {
    const std::string date = at(row, l.posDate);
    const std::string amt = single ? at(row, l.posAmt) : std::string(), sign = single ? at(row, l.posDrCr) : "";
    const std::string dr = single ? std::string() : at(row, l.posDr), cr = single ? std::string() : at(row, l.posCr);
    if (single ? amt.empty() : (dr.empty() && cr.empty() && date.empty())) break;
    TBankStatementLine line;
    line.sheetRow = row;
    line.date = StatementDate(date);
    if (!line.date.isValid()) {
      // A number of zero or less ends the statement; any other text is no date.
      double serial = 0;
      if (NumberOf(WithoutCommas(date), serial) && serial <= 0) break;
      throw EStatementError(RowText(row) + "the date \"" + date + "\" is not a date");
    }
    line.remark = QString::fromStdString(at(row, l.posAc)).left(kRemarkSize).toStdString();
    if (single) {
      const std::string side = QString::fromStdString(sign).toUpper().toStdString();
      const double value = amount(row, amt);
      // Any other side leaves the line without amounts: shown, and passed over at posting.
      if (side == "DR" || side == "DR." || side == "DEBIT") line.debit = value;
      else if (side == "CR" || side == "CR." || side == "CREDIT") line.credit = value;
    } else {
      if (!dr.empty()) line.debit = amount(row, dr);
      if (!cr.empty()) line.credit = amount(row, cr);
    }
    line.partyID = account;
    lines.push_back(line);
  }
  return lines;
}

TStatementTax TaxInBankAmount(double bankAmount, double gstRate) {
  TStatementTax t;
  t.cgstRate = R2(gstRate * 0.5);
  t.taxable = R2(bankAmount * 100 / (100 + 2 * t.cgstRate));
  const double tax = R2(bankAmount - t.taxable);
  t.cgstAmount = R2(tax * 0.5);
  t.sgstAmount = R2(tax - t.cgstAmount);
  return t;
}

namespace {

// Only the amounts above 0 are posted: a negative one stands in the preview alone.
bool Posted(const TBankStatementLine& l) { return l.debit > 0 || l.credit > 0; }
double BankAmount(const TBankStatementLine& l) { return std::max(l.debit, 0.0) + std::max(l.credit, 0.0); }
std::string TagOf(const TBankStatementLine& l) { return l.credit > 0 ? "R" : "P"; }

}  // namespace

std::string StatementPostingRefusal(TConnection& data, const TStatementPosting& p,
                                    const std::vector<TBankStatementLine>& lines) {
  std::string refusal;
  for (const TBankStatementLine& l : lines) {
    if (!Posted(l)) continue;
    const std::string row = RowText(l.sheetRow);
    // A line outside the year (or the tax mode's dates) would go into the wrong year's books.
    if (const std::string r =
            BatchVoucherDateRefusal(l.date, p.yearStart, p.yearEnd, p.taxMode, l.gst > 0 ? "GST" : "None");
        !r.empty()) {
      refusal += row + r + "\n";
      continue;
    }
    // A statement posted twice would write its vouchers twice: a line already in
    // the bank's vouchers (same day, kind, amount and narration) is refused.
    const TValue already = data.Scalar(
        "SELECT count(*) FROM trn_PayRec WHERE FirmID = :f AND FinYearID = :y AND BankCashID = :b AND Tag = :t"
        " AND PayDate = :d AND abs(Net - :n) < 0.005 AND IFNULL(Remark1, '') = :r",
        {{":f", TValue{p.firmID}}, {":y", TValue{p.finYearID}}, {":b", TValue{p.bank}}, {":t", TagOf(l)},
         {":d", Day(l.date)}, {":n", TValue{BankAmount(l)}}, {":r", l.remark}});
    if (ValueToInteger(already) > 0) refusal += row + "this line of the statement is posted already\n";
  }
  return refusal;
}

int PostStatement(TConnection& data, const TStatementPosting& p, const std::vector<TBankStatementLine>& lines) {
  int written = 0;
  data.InTransaction([&] {
    for (const TBankStatementLine& l : lines) {
      if (!Posted(l)) continue;
      const double bankAmount = BankAmount(l);
      const bool gst = l.gst > 0;
      // The bank amount holds the tax: the voucher keeps the taxable value, and
      // its net (the bank's side) differs from it by the tax the books post.
      const TStatementTax tax = gst ? TaxInBankAmount(bankAmount, l.gst) : TStatementTax{bankAmount, 0, 0, 0};
      TValue cgstRate, cgst, sgst;
      if (gst) {
        cgstRate = tax.cgstRate;
        cgst = tax.cgstAmount;
        sgst = tax.sgstAmount;
      }
      const TValue taxType{std::string(gst ? "GST" : "None")}, category{std::string(gst ? "GST" : "GEN")};
      data.Execute(
          "INSERT INTO trn_PayRec (FirmID, FinYearID, Tag, BankCashID, PayDate, PartyID, Amount, Remark1, TaxType,"
          " CGSTRt, SGSTRt, CGSTAmt, SGSTAmt, Category, Net) VALUES (:f, :y, :t, :b, :d, :p, :a, :r, :tt, :cr, :cr,"
          " :ca, :sa, :c, :n)",
          {{":f", TValue{p.firmID}}, {":y", TValue{p.finYearID}}, {":t", TagOf(l)}, {":b", TValue{p.bank}},
           {":d", Day(l.date)}, {":p", TValue{l.partyID > 0 ? l.partyID : p.suspense}}, {":a", TValue{tax.taxable}},
           {":r", Text(l.remark)}, {":tt", taxType}, {":cr", cgstRate}, {":ca", cgst}, {":sa", sgst},
           {":c", category}, {":n", TValue{bankAmount}}});
      ++written;
    }
  });
  return written;
}

}  // namespace tarn
