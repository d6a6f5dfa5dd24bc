/*
 * Adds up a month's GST from the books by the heads IGST, CGST, SGST and Cess. ComputeMonth clears
 * its results, reads the opening balances in an opening month, then runs through the bills, notes,
 * payments and journals, and joins the partial sums at the end. InMonth writes the period
 * condition of a query and MonthParams supplies its parameters, so the two belong together. The
 * open firm, the year and the tax accounts come from global variables, which must be set first.
 */
#include "gst/monthly/MonthTax.h"

#include <functional>
#include <string>
#include <vector>

#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

namespace {

using TRow = std::vector<TValue>;

// An empty amount counts as 0.
double Amount(const TRow& row, size_t column) { return ValueToDouble(row[column]); }

// Adds sign times the row's head amounts, from column first on, into heads;
// without cess the Cess head is left alone.
void AddHeads(TTaxHeads& heads, double sign, const TRow& row, size_t first, bool cess) {
  // The query must select the heads side by side in the order of the head indexes. With sign -1
  // and first 1, a row of "R", 180, 0, 0, 0 takes 180 off the IGST. Without cess the loop ends
  // before kCess, so the column after SGST is not read.
  for (int h = 0; h < (cess ? kTaxHeadCount : kCess); ++h) heads[h] += sign * Amount(row, first + static_cast<size_t>(h));
}

}  // namespace

// Gives the head index of a tax account, looking only among the input or only among the output
// accounts, or -1 when the account is none of them.
int TaxHeadOfAccount(long long account, bool input) {
  const int ids[2][kTaxHeadCount] = {
      {IGSTInputAccountID, CGSTInputAccountID, SGSTInputAccountID, CessInputAccountID},
      {IGSTOutputAccountID, CGSTOutputAccountID, SGSTOutputAccountID, CessOutputAccountID}};
  // An account id of 0 means the account is not set up; without this test a line with party 0
  // would match it.
  for (int h = 0; h < kTaxHeadCount; ++h)
    if (ids[input ? 0 : 1][h] != 0 && ids[input ? 0 : 1][h] == account) return h;
  return -1;
}

// Builds a condition to which callers append their own with AND. Month 0 stands for the whole open
// year, from :start on if fromGSTStart asks for it. alias and date go into the SQL as they are, so
// they must be column names from the code.
std::string InMonth(const std::string& alias, const std::string& date, bool fromGSTStart) {
  const std::string a = alias.empty() ? "" : alias + ".";
  const std::string d = a + date;
  return a + "FirmID = :firm AND " + a + "FinYearID = :year AND (CASE WHEN :m = 0 THEN " +
         (fromGSTStart ? d + " >= :start" : std::string("1")) + " ELSE Month(" + d + ") = :m AND Year(" + d +
         ") = :y END)";
}

// Holds every parameter name InMonth can write, so one set fits both of its forms.
TParams MonthParams(int month, int year) {
  return {{":firm", TValue{static_cast<long long>(CurrentFirmID)}},
          {":year", TValue{static_cast<long long>(CurrentFinYearID)}},
          {":m", TValue{static_cast<long long>(month)}},
          {":y", TValue{static_cast<long long>(year)}},
          {":start", TValue{std::string(kGSTStartDate)}}};
}

double TransitionalCredit(TConnection& data, int month, int year, long long account) {
  TParams params = MonthParams(month, year);
  params[":account"] = TValue{account};
  // A sum over no rows is null, which reads as 0.
  return ValueToDouble(data.Scalar("SELECT SUM(d.Debit) FROM trn_Jrnl j JOIN trn_JrnlDtl d ON d.ParentID = j.mainID "
                                   "WHERE " + InMonth("j", "TrDate", false) +
                                       " AND j.InvTypeID = 'OPEN' AND d.Type = 'D' AND d.DrCr = 'Dr' AND "
                                       "d.PartyID = :account",
                                   params));
}

// The July 2017 start of GST and each April from 2018 on: April 2019 is an opening month, while
// April 2017 and July 2018 are not.
bool IsOpeningMonth(int month, int year) { return (month == 7 && year == 2017) || (month == 4 && year >= 2018); }

// A null pointer selects the main connection of that kind: data for the books, system for the
// firm-year options.
TDMGSTUtilization::TDMGSTUtilization(TConnection* data, TConnection* system)
    : data_(data ? *data : MainConnections().Conn_Data), system_(system ? *system : MainConnections().Conn) {}

bool TDMGSTUtilization::PurchaseReturnsReduceCredit() {
  const TValue option =
      system_.Scalar("SELECT PR_Red FROM mst_FirmYear WHERE FirmID = :firm AND FinYearID = :year",
                     {{":firm", TValue{static_cast<long long>(CurrentFirmID)}},
                      {":year", TValue{static_cast<long long>(CurrentFinYearID)}}});
  // From 2019 the option no longer matters: a year starting in 2018 needs "Yes", a year starting
  // in 2019 gives true even with "No". The open year decides, not the month being computed.
  return ValueToString(option) == "Yes" || CurrentFromYear >= 2019;
}

void TDMGSTUtilization::ComputeMonth(int month, int year) {
  // Lets one object compute several months in turn; FirstMonthOpening also stays 0 this way
  // outside an opening month.
  for (TTaxHeads* f : {&OutputTax, &ReverseChargeTax, &MonthCredit, &FirstMonthOpening, &OpeningAdjustment})
    f->fill(0);
  // Kept apart from the results until the final loop, because journals can still correct the
  // credit and the output tax after the bills are read.
  TTaxHeads purchaseCredit{}, creditCorrection{}, outputCorrection{};
  const bool returnsReduceCredit = PurchaseReturnsReduceCredit();
  const TParams params = MonthParams(month, year);
  auto each = [&](const std::string& sql, const std::function<void(const TRow&)>& take) {
    data_.ForEachRow(sql, params, [&](const std::vector<std::string>&, const TRow& row) { take(row); });
  };

  if (IsOpeningMonth(month, year)) {
    // An input account's opening on the credit side is credit owed back, not
    // credit to use: it lowers the opening credit.
    for (int h = 0; h < kTaxHeadCount; ++h) {
      const long long account = h == kIGST ? IGSTInputAccountID
                                : h == kCGST ? CGSTInputAccountID
                                : h == kSGST ? SGSTInputAccountID
                                             : CessInputAccountID;
      if (account == 0) continue;
      data_.ForEachRow("SELECT Opening, DrCr FROM mst_PartyOp WHERE FinYearID = :year AND PartyID = :account",
                       {{":year", TValue{static_cast<long long>(CurrentFinYearID)}}, {":account", TValue{account}}},
                       [&](const std::vector<std::string>&, const TRow& row) {
                         // An opening of 500 marked "Cr" becomes -500; any other mark leaves it
                         // positive.
                         const double sign = ValueToString(row[1]) == "Cr" ? -1 : 1;
                         FirstMonthOpening[h] = sign * Amount(row, 0);
                       });
    }
  }

  // Sale bills and returns of the GST period.
  each("SELECT IGST, CGST, SGST, Cess, Flag FROM trn_Sale WHERE " + InMonth("", "BillDate") +
           " AND IFNULL(InvTypeID, '') <> 'VAT'",
       [&](const TRow& r) { AddHeads(OutputTax, ValueToString(r[4]) == "R" ? -1 : 1, r, 0, true); });
  for (const char* table : {"trn_Job", "trn_Srv", "trn_OOS"})
    each(std::string("SELECT IGST, CGST, SGST, Cess FROM ") + table + " WHERE " + InMonth("", "BillDate"),
         [&](const TRow& r) { AddHeads(OutputTax, 1, r, 0, true); });
  // The row has three amounts only, so AddHeads must not look for a cess column. This tax stays
  // out of OutputTax and enters the credit in the final loop.
  each("SELECT IGST, CGST, SGST FROM trn_RCM WHERE " + InMonth("", "BillDate"),
       [&](const TRow& r) { AddHeads(ReverseChargeTax, 1, r, 0, false); });

  // Purchases and their returns: the lines' taxes; an unregistered dealer's
  // bill reaches the month only through its self invoice.
  each("SELECT p.Flag, d.IGSTAmt, d.CGSTAmt, d.SGSTAmt, IFNULL(d.CessAmt, 0) + IFNULL(d.ACessAmt, 0) "
       "FROM trn_Purc p JOIN trn_PurcDetail d ON d.ParentID = p.mainID WHERE " +
           InMonth("p", "BillDate") + " AND IFNULL(p.InvTypeID, '') NOT IN ('VAT', 'URD')",
       [&](const TRow& r) {
         // The heads start at column 1, behind the flag. A return with 180 IGST lowers the credit
         // by 180 if returns reduce credit; otherwise it raises the output tax by 180.
         if (ValueToString(r[0]) != "R") AddHeads(purchaseCredit, 1, r, 1, true);
         else if (returnsReduceCredit) AddHeads(purchaseCredit, -1, r, 1, true);
         else AddHeads(OutputTax, 1, r, 1, true);
       });

  // Debit and credit notes: an inward note lowers or raises the credit once
  // purchase returns do; every other note counts on the output side.
  each("SELECT IGST, CGST, SGST, Type, IsReturn, IsRev FROM trn_Adv WHERE " + InMonth("", "AdvDate") +
           " AND Type IN ('D', 'C', 'R', 'A')",
       [&](const TRow& r) {
         const std::string type = ValueToString(r[3]);
         // Type R adds its tax to the output side and type A takes it off again; neither looks at
         // the return or reversal columns.
         if (type == "R" || type == "A") {
           AddHeads(OutputTax, type == "R" ? 1 : -1, r, 0, false);
           return;
         }
         // A "D" note with 90 CGST counts +90, and a "C" note -90 unless IsRev is "Yes", which
         // makes it +90.
         const double sign = type == "D" || ValueToString(r[5]) == "Yes" ? 1 : -1;
         const bool inward = IsPurchaseReturnReduced && ValueToString(r[4]) == "Inward";
         // Column 3 holds the type here, so cess must stay false or the type would be read as an
         // amount.
         AddHeads(inward ? purchaseCredit : OutputTax, sign, r, 0, false);
       });

  // IFNULL keeps bills without an invoice type: comparing NULL with 'URD' gives NULL, which would
  // drop the row.
  for (const char* table : {"trn_OIS", "trn_OI"})
    each(std::string("SELECT IGST, CGST, SGST, Cess FROM ") + table + " WHERE " + InMonth("", "BillDate") +
             " AND IFNULL(InvTypeID, '') <> 'URD'",
         [&](const TRow& r) { AddHeads(purchaseCredit, 1, r, 0, true); });
  each("SELECT IGSTAmt, CGSTAmt, SGSTAmt FROM trn_PayRec WHERE " + InMonth("", "PayDate") +
           " AND Tag = 'P' AND TaxType = 'GST' AND R_U = 'R'",
       [&](const TRow& r) { AddHeads(purchaseCredit, 1, r, 0, false); });

  // Tax lines of journals for a registered supplier's tax, by input account.
  each("SELECT d.PartyID, d.Debit FROM trn_Jrnl j JOIN trn_JrnlDtl d ON d.ParentID = j.mainID WHERE " +
           InMonth("j", "TrDate") + " AND d.Type = 'T' AND d.DrCr = 'Dr' AND d.IsReg = 1",
       [&](const TRow& r) {
         const int h = TaxHeadOfAccount(ValueToInteger(r[0]), true);
         // Lines on other accounts give -1 and are passed over; used as an index, it would write
         // outside the array.
         if (h >= 0) purchaseCredit[h] += Amount(r, 1);
       });

  // Journals with a tax effect, every journal of the file in the month: 2
  // changes the credit brought forward, 1 corrects the month's credit and
  // output tax. An input account's debit adds credit; an output account's
  // credit adds tax.
  each("SELECT j.TaxOption, d.PartyID, d.DrCr, d.Debit, d.Credit FROM trn_Jrnl j "
       "JOIN trn_JrnlDtl d ON d.ParentID = j.mainID "
       "WHERE j.TaxOption IN (1, 2) AND Month(j.TrDate) = :m AND Year(j.TrDate) = :y",
       [&](const TRow& r) {
         const long long option = ValueToInteger(r[0]);
         const long long account = ValueToInteger(r[1]);
         const bool debit = ValueToString(r[2]) == "Dr";
         // The input accounts are tried first, then the output accounts; a line on neither changes
         // nothing.
         if (int h = TaxHeadOfAccount(account, true); h >= 0) {
           // A debit of 100 on an input account counts +100, a credit of 100 counts -100.
           const double v = debit ? Amount(r, 3) : -Amount(r, 4);
           (option == 2 ? OpeningAdjustment : creditCorrection)[h] += v;
         } else if (int o = TaxHeadOfAccount(account, false); o >= 0) {
           // The signs are turned round for an output account: a credit of 100 counts +100, a
           // debit -100.
           const double v = debit ? -Amount(r, 3) : Amount(r, 4);
           (option == 2 ? OpeningAdjustment : outputCorrection)[o] += v;
         }
       });

  // Must run after all queries, when the corrections are complete. Reverse charge tax counts as
  // credit too: 1234.50 of it with 1800 from purchases and a correction of -100 gives a
  // MonthCredit of 2934.50.
  for (int h = 0; h < kTaxHeadCount; ++h) {
    OutputTax[h] += outputCorrection[h];
    MonthCredit[h] = ReverseChargeTax[h] + purchaseCredit[h] + creditCorrection[h];
  }
}

}  // namespace tarn
