#pragma once
// Firm 1's data file with its standard accounts, worked in the year the test
// chooses (its rows carry that year's FinYearID, the globals say that year),
// and helpers that write the month's documents and vouchers with bound values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/GlobalVarUnit.h"
#include "testsupport/LedgerTestFixture.h"

namespace tarn::test {

class TMonthlyFixture : public TLedgerFixture {
 protected:
  void TearDown() override {
    IsPurchaseReturnReduced = false;
    TLedgerFixture::TearDown();
  }
  // The year starting fromYear, with its firm-year option on purchase returns;
  // the program's switch follows as the firm opening sets it.
  void UseYear(int fromYear, const char* prRed = "No") {
    CurrentFinYearID = CurrentFromYear = fromYear;
    CurrentToYear = fromYear + 1;
    FinYearStart = QDate(fromYear, 4, 1);
    FinYearEnd = QDate(fromYear + 1, 3, 31);
    System().Execute("DELETE FROM mst_FirmYear WHERE FirmID = 1 AND FinYearID = :y", {{":y", V(fromYear)}});
    System().Execute("INSERT INTO mst_FirmYear (FirmID, FinYearID, PR_Red) VALUES (1, :y, :r)",
                     {{":y", V(fromYear)}, {":r", V(prRed)}});
    IsPurchaseReturnReduced = std::string(prRed) == "Yes" || fromYear >= 2019;
  }
  // A row of the open firm and year with these values.
  long long Doc(const std::string& table, TColumnValues values) {
    values.insert(values.begin(), {"FinYearID", V(CurrentFinYearID)});
    values.insert(values.begin(), {"FirmID", V(CurrentFirmID)});
    return Row(table, values);
  }
  // Header taxes IGST, CGST, SGST (and Cess) of a document dated date.
  static TColumnValues Taxes(const char* dateColumn, const std::string& date, double igst, double cgst, double sgst,
                             double cess = -1) {
    TColumnValues v{{dateColumn, V(date.c_str())}, {"IGST", V(igst)}, {"CGST", V(cgst)}, {"SGST", V(sgst)}};
    if (cess >= 0) v.push_back({"Cess", V(cess)});
    return v;
  }
  // The columns v with those of more, a column given in both taking more's value.
  static TColumnValues With(TColumnValues v, const TColumnValues& more) {
    for (const auto& column : more) {
      auto same = std::find_if(v.begin(), v.end(), [&](const auto& c) { return c.first == column.first; });
      if (same == v.end()) v.push_back(column);
      else same->second = column.second;
    }
    return v;
  }
  // A journal dated date with one line per (account, Dr/Cr, amount) and the journal's tax effect.
  long long Journal(const std::string& date, int taxOption, const std::vector<std::tuple<int, const char*, double>>& lines,
                    const char* lineType = "D", int isReg = 0, const char* invType = "JRNL") {
    const long long j = Doc("trn_Jrnl", {{"TrDate", V(date.c_str())}, {"TaxOption", V(taxOption)},
                                         {"InvTypeID", V(invType)}});
    for (const auto& [account, drCr, amount] : lines) {
      const bool dr = std::string(drCr) == "Dr";
      Row("trn_JrnlDtl", {{"ParentID", V(j)}, {"PartyID", V(account)}, {"Type", V(lineType)}, {"DrCr", V(drCr)},
                          {"Debit", V(dr ? amount : 0.0)}, {"Credit", V(dr ? 0.0 : amount)}, {"IsReg", V(isReg)}});
    }
    return j;
  }
  // A purchase bill (or return, flag "R") with one line of these taxes.
  long long Purchase(const std::string& date, const char* flag, const char* invType, double igst, double cgst,
                     double sgst, double cess, double aCess) {
    const long long p = Doc("trn_Purc", {{"BillDate", V(date.c_str())}, {"Flag", V(flag)}, {"InvTypeID", V(invType)}});
    Row("trn_PurcDetail", {{"ParentID", V(p)}, {"IGSTAmt", V(igst)}, {"CGSTAmt", V(cgst)}, {"SGSTAmt", V(sgst)},
                           {"CessAmt", V(cess)}, {"ACessAmt", V(aCess)}});
    return p;
  }
};

}  // namespace tarn::test
