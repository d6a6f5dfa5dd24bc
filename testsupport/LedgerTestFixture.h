/*
 * Writes voucher rows into a firm-year's data and reads the resulting postings back as one text.
 * SetUp seeds the standard accounts, then the tests add rows through Voucher and Opening, which
 * both end in Row, and compare the text from Legs. The standard account ids and the posting
 * settings are globals shared with the code under test, so TearDown puts them back before the base
 * fixture closes down.
 */
#pragma once
// The firm-year the ledger tests post into: firm 1's data file of 2024-2025
// with the firm's standard accounts, and helpers that write voucher rows with
// bound values. Header only, for the tests that read the books.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "books/LedgerDM.h"
#include "data/DefaultAccounts.h"
#include "framework/GlobalVarUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn::test {

using TColumnValues = std::vector<std::pair<std::string, TValue>>;

inline TValue V(double amount) { return TValue{amount}; }
inline TValue V(long long id) { return TValue{id}; }
// Needed beside the other two number overloads: without it an int argument would convert equally
// well to double and to long long, and the call would be ambiguous.
inline TValue V(int id) { return TValue{static_cast<long long>(id)}; }
inline TValue V(const char* text) { return TValue{std::string(text)}; }

// The shortest text of an amount: 118, 9.5, -0.4.
inline std::string Figure(double amount) {
  // Without a precision to_chars writes the fewest digits that read back as the same double, at
  // most 24 characters. It adds no terminating zero, so the string is built from the two pointers.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, amount);
  return std::string(buf, res.ptr);
}

class TLedgerFixture : public TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    // Seeding goes first because the loop after it creates an account only where the id is still
    // 0.
    SeedFirmDefaults(Data(), 1);
    // Standard accounts the seeding does not make.
    for (const TDefaultAccount& a : DefaultAccountIDs())
      if (*a.id == 0) *a.id = Account(a.name);
    IsPurchaseReturnReduced = true;
    ItemWiseAcEffect = "No";
  }
  void TearDown() override {
    ResetDefaultAccountIDs();
    IsPurchaseReturnReduced = false;
    ItemWiseAcEffect = "No";
    SetLedgerProgressWindow({});
    TFirmYearFixture::TearDown();
  }

  int Account(const std::string& name, int firmID = 1, int groupID = 25) {
    Data().Execute("INSERT INTO mst_Party (PartyName, FirmID, PartyGroupID) VALUES (:name, :firm, :group)",
                   {{":name", TValue{name}}, {":firm", V(firmID)}, {":group", V(groupID)}});
    return static_cast<int>(Data().LastInsertRowId());
  }
  int AccountNamed(const std::string& name) {
    return static_cast<int>(ValueToInteger(
        Data().Scalar("SELECT mainID FROM mst_Party WHERE PartyName = :n AND FirmID = 1", {{":n", TValue{name}}})));
  }
  // An id without a party, or with a null name, comes out as "#57", so a stray posting stays
  // visible in the compared text.
  std::string NameOf(long long id) {
    const TValue name = Data().Scalar("SELECT PartyName FROM mst_Party WHERE mainID = :id", {{":id", V(id)}});
    return std::holds_alternative<std::monostate>(name) ? "#" + std::to_string(id) : ValueToString(name);
  }

  // A row as given; a voucher row of the open firm and year unless it names them.
  long long Row(const std::string& table, const TColumnValues& values) {
    // Two values give "(Tag, Net) VALUES (:v0, :v1)". Table and column names go into the statement
    // as text; the values are bound.
    std::string columns, names;
    TParams params;
    for (size_t i = 0; i < values.size(); ++i) {
      const std::string p = ":v" + std::to_string(i);
      columns += (i ? ", " : "") + values[i].first;
      names += (i ? ", " : "") + p;
      params[p] = values[i].second;
    }
    Data().Execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + names + ")", params);
    return Data().LastInsertRowId();
  }
  long long Voucher(const std::string& table, TColumnValues values) {
    bool firm = false, year = false;
    for (const auto& [c, v] : values) {
      firm = firm || c == "FirmID";
      year = year || c == "FinYearID";
    }
    // Rows of trn_Share get no FirmID by default, only the year.
    if (!firm && table != "trn_Share") values.insert(values.begin(), {"FirmID", V(1)});
    if (!year) values.insert(values.begin(), {"FinYearID", V(2024)});
    return Row(table, values);
  }
  void Opening(int account, double amount, const char* drCr, int year = 2024) {
    Row("mst_PartyOp", {{"FinYearID", V(year)}, {"PartyID", V(account)}, {"Opening", V(amount)}, {"DrCr", V(drCr)}});
  }
  void ClearVouchers() {
    for (const char* t : {"trn_SaleDetail", "trn_Sale", "trn_Job", "trn_JobDtl", "trn_Srv", "trn_SrvDtl", "trn_OOS",
                          "trn_PurcDetail", "trn_Purc", "trn_OIS", "trn_OIDtl", "trn_OI", "trn_PayRec", "trn_JrnlDtl",
                          "trn_Jrnl", "trn_RCMDtl", "trn_RCM", "trn_Util", "trn_Adv", "trn_ShareDtl", "trn_Share",
                          "mst_PartyOp"})
      Data().ExecSQL(std::string("DELETE FROM ") + t);
  }

  // Every posting of the year as "Account Dr 118; Account Cr 9; Account 0".
  std::string Legs(bool withZeros = true) {
    // Postings keep the order in which the reader hands them over, so an expected text depends on
    // it. One with both sides set shows Dr and then Cr.
    std::string out;
    TChartScope scope;
    scope.from = FinYearStart;
    scope.to = FinYearEnd;
    TChartReader(Data()).ReadAll(scope, [&](const TPosting& p) {
      if (!withZeros && p.debit == 0 && p.credit == 0) return;
      std::string leg = NameOf(p.account);
      if (p.debit != 0) leg += " Dr " + Figure(p.debit);
      if (p.credit != 0) leg += " Cr " + Figure(p.credit);
      if (p.debit == 0 && p.credit == 0) leg += " 0";
      out += (out.empty() ? "" : "; ") + leg;
    });
    return out;
  }
};

}  // namespace tarn::test
