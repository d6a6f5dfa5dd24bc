/*
 * Builds the data that tests of tax deducted and collected at source run on. The base ledger is
 * set up first and the section library is then replaced, after which a test adds parties and
 * items, books documents against the ids it gets back and reads the report as text. What the
 * helpers store decides what the report lists: the party's flag, the bill's flag and the order of
 * a journal's lines all count.
 */
#pragma once
// A firm-year with suppliers marked for TDS, buyers marked for TCS, the
// sections they are under, and helpers that read the report's rows as text.
#include <string>

#include "framework/GlobalVarUnit.h"
#include "reports/TaxAtSourceReport.h"
#include "testsupport/LedgerTestFixture.h"

namespace tarn::test {

class TTaxAtSourceFixture : public TLedgerFixture {
 protected:
  void SetUp() override {
    // The base goes first, and the sections already in the library are deleted so that the four
    // below are the only ones.
    TLedgerFixture::SetUp();
    auto& lib = MainConnections().Conn_Lib;
    lib.ExecSQL("DELETE FROM lib_Section");
    lib.ExecSQL(
        "INSERT INTO lib_Section (SectionID, SectionName, SectionCode, eFilingCode, Type) VALUES "
        "('017', 'Payment to Contractors', '194C', '94C', 'TDS'), ('019', 'Commission', '194H', '94H', 'TDS'), "
        "('070', 'Sale of Goods', '206CE', '6CE', 'TCS'), ('071', 'Scrap', '206CF', '6CF', 'TCS')");
  }
  // A supplier marked for TDS under section 017 (2 %), with a 10 % surcharge.
  int Deductee(const std::string& name, const std::string& pan = "", const char* rateType = "Default",
               double ownRate = 0, const char* isTDS = "Yes") {
    // With the defaults a purchase of 10000.50 is assessed at 10001, taxed 200 and surcharged 20,
    // so 220 is deductible. ownRate counts only when rateType is Lower, Higher or Zero.
    const int id = Account(name, 1, 23);
    Data().Execute(
        "UPDATE mst_Party SET IsTDS = :t, PAN = :pan, SectionID = '017', StatusID = 'IHR', T_RateType = :rt, "
        "T_Rate = :r, T_SC = 10 WHERE mainID = :id",
        {{":t", V(isTDS)}, {":pan", TValue{pan}}, {":rt", V(rateType)}, {":r", V(ownRate)}, {":id", V(id)}});
    return id;
  }
  int Buyer(const std::string& name, const char* isTCS = "Yes", const std::string& pan = "") {
    // No section is stored here: for collected tax the report takes it from the item sold.
    const int id = Account(name, 1, 22);
    Data().Execute("UPDATE mst_Party SET IsTCS = :t, PAN = :pan WHERE mainID = :id",
                   {{":t", V(isTCS)}, {":pan", TValue{pan}}, {":id", V(id)}});
    return id;
  }
  int Item(const std::string& name, const char* section) {
    Data().Execute("INSERT INTO mst_Item (ItemName, FirmID, SectionID) VALUES (:n, 1, :s)",
                   {{":n", TValue{name}}, {":s", V(section)}});
    return static_cast<int>(Data().LastInsertRowId());
  }
  // The report reads only purchases whose flag is "P"; another flag tests that a bill is passed
  // over.
  long long Purchase(int party, const char* no, const char* date, double taxable, const char* flag = "P") {
    return Voucher("trn_Purc", {{"PartyID", V(party)}, {"BillNo1", V(no)}, {"BillDate", V(date)},
                                {"Gross", V(taxable)}, {"Flag", V(flag)}});
  }
  // A journal of account lines, "Dr" or "Cr" with the account and the amount.
  long long Journal(long long srNo, const char* date,
                    const std::vector<std::tuple<const char*, int, double>>& lines, const char* type = "JRNL") {
    const long long id =
        Voucher("trn_Jrnl", {{"SrNo", V(srNo)}, {"TrDate", V(date)}, {"InvTypeID", V(type)}});
    // Lines are stored in the order given, and that order matters: the report goes by the last
    // debit and the last credit line.
    for (const auto& [side, account, amount] : lines)
      Row("trn_JrnlDtl", {{"ParentID", V(id)}, {"Type", V("D")}, {"DrCr", V(side)}, {"PartyID", V(account)},
                          {std::string(side) == "Dr" ? "Debit" : "Credit", V(amount)}});
    return id;
  }
  // The rows as the grid groups them: month, party, then each row's figures.
  static std::string Rows(TTaxAtSourceReport& r, bool deducted = true) {
    std::string out;
    TQuery& q = r.qMain;
    // The walk leaves the cursor past the last row, so use GoTo before acting on a row.
    for (q.First(); !q.Eof(); q.Next()) {
      out += q["MonthName"].AsString() + " | " + q["PartyName"].AsString() + " | " + q["ModName"].AsString() + " " +
             q["BillNo"].AsString() + " " + q["SectionCode"].AsString() + " | " + Figure(q["AssAmt"].AsFloat()) +
             " @" + Figure(q["Rate"].AsFloat()) + " = " + Figure(q["Gross"].AsFloat());
      // A null Deducted prints nothing, which keeps "no journal yet" apart from a deducted zero.
      if (deducted)
        out += " + " + Figure(q["SC"].AsFloat()) + " = " + Figure(q["Deductable"].AsFloat()) +
               (q["Deducted"].IsNull() ? "" : " deducted " + Figure(q["Deducted"].AsFloat()));
      out += "\n";
    }
    return out;
  }
  // Moves to the row of a document.
  static void GoTo(TTaxAtSourceReport& r, const char* modName, const char* billNo) {
    ASSERT_TRUE(r.qMain.Locate("ModName;BillNo", {TValue{std::string(modName)}, TValue{std::string(billNo)}}));
  }
  long long Count(const std::string& sql) { return ValueToInteger(Data().Scalar(sql)); }
};

}  // namespace tarn::test
