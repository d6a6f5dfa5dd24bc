/*
 * Exercises the opening of a firm and year by calling LoadFirmDefaults against the fixture's data
 * and system databases, then checking the rows written, the option globals and the form state.
 * Inputs and results pass mostly through globals, so each test sets the year, firm and flags it
 * depends on before the call. Many tests open the firm twice: the first call creates the option
 * rows, an UPDATE then changes them, and the next call reads the changed values. Expected row
 * texts join columns with "|" and rows with "; ".
 */
#include "shell/FirmDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "data/DefaultAccounts.h"
#include "framework/GlobalVarUnit.h"
#include "shell/MainFormState.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

// Adds to the database fixture a known firm identity and short helpers for the year, the mst_Firm4
// row and extra accounts. The firm's file name and PAN matter because the report folder is built
// from them.
class FirmOpening : public test::TFirmYearFixture {
 protected:
  // The globals and the form state outlive a single test, so whatever an earlier test left in them
  // is cleared here. Without this a rice mill's FirmFYFrom or a pending rate fill could leak into
  // the next test.
  void SetUp() override {
    TFirmYearFixture::SetUp();
    MainFormState().Reset();
    ResetDefaultAccountIDs();
    TaxMode = "GST";
    FirmFileName = "Shree Traders";
    FirmPAN = "ABCDE1234F";
    FirmFYFrom.clear();
    IsCompositionFirm = ComRateFillPending = false;
    CompositionRate = 0;
  }
  // Uses the starting year as the FinYearID too, so tests can write a plain 2020 into a FinYearID
  // column. It also puts FinYearStart and FinYearEnd back to the ordinary bounds, which
  // LoadFirmDefaults itself recomputes only for a rice mill.
  void SetYear(int fromYear) {
    CurrentFinYearID = CurrentFromYear = fromYear;
    CurrentToYear = fromYear + 1;
    FinancialYearBounds(fromYear, fromYear + 1, false, "", FinYearStart, FinYearEnd);
  }
  // Reads one integer, be it a count or an integer column such as PartyGroupID; std::get throws
  // when the value has another type.
  long long Count(TConnection& db, const std::string& sql) { return std::get<long long>(db.Scalar(sql)); }
  // Takes the SET part of an UPDATE. It changes nothing when firm 1 has no mst_Firm4 row, so tests
  // that depend on it open the firm first to have the row made.
  void Firm4(const std::string& assignments) { System().ExecSQL("UPDATE mst_Firm4 SET " + assignments + " WHERE FirmID=1"); }
  // Adds an account with just the given columns and returns its mainID, so a test can check that
  // an id global does not point at it.
  long long AddAccount(const std::string& name, int group, double rate) {
    Data().Execute("INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID, GSTRate) VALUES (:n, :g, 1, :r)",
                   {{":n", TValue{name}}, {":g", TValue{static_cast<long long>(group)}}, {":r", TValue{rate}}});
    return Data().LastInsertRowId();
  }
  TMainFormState& s = MainFormState();
};

// Opens a firm on an empty data file and pins what is seeded: names, order, groups, flags and
// dated rates. The row order is part of the expectation, as the queries sort by mainID.
TEST_F(FirmOpening, ANewDataFileGetsTheBooksTheItemGroupAndTheReservedAccounts) {
  ASSERT_EQ(Count(Data(), "SELECT Count(*) FROM mst_Party"), 0);
  LoadFirmDefaults();

  EXPECT_EQ(test::RowsText(Data(), "SELECT Description, HeadCode, BookCode, FirmID FROM mst_Book ORDER BY mainID"),
            "Sales Book|SALE||1; Purchase Book|PURC||1; Sales Return Book|SRET||1; Purchase Return Book|PRET||1; "
            "Jobwork Book|JOBW||1; Service Book|SERV||1; Delivery Challan|CHLN|DC|1");
  EXPECT_EQ(test::RowsText(Data(), "SELECT Description, FirmID FROM mst_ItemGroup"), "General|1");

  EXPECT_EQ(Count(Data(), "SELECT Count(*) FROM mst_Party WHERE FirmID=1 AND IsFix=1 AND IsSelect=0"), 67);
  // The same 67 as the row count above, so no name was made twice.
  EXPECT_EQ(Count(Data(), "SELECT Count(DISTINCT PartyName) FROM mst_Party"), 67);
  EXPECT_EQ(test::RowsText(Data(), "SELECT PartyName, PartyGroupID FROM mst_Party ORDER BY mainID LIMIT 5"),
            "Cash Account|22; Transportation Charges A/c. (GTA)|1; Transportation Charges A/c. (Other than GTA)|1; "
            "Advocate Fees A/c|11; Stock-in-hand|41");
  // Sorted backwards: the Suspense Account is the last one seeded.
  EXPECT_EQ(test::RowsText(Data(), "SELECT PartyName, PartyGroupID FROM mst_Party ORDER BY mainID DESC LIMIT 3"),
            "Suspense Account|44; Short Term Capital Gain|48; Long Term Capital Gain|48");
  EXPECT_EQ(test::RowsText(Data(), "SELECT PartyName FROM mst_Party WHERE IsExempt='Yes' ORDER BY mainID"),
            "Electricity Expenses A/c; Gas Bill A/c; Petrol & Diesel Expenses A/c; Interest Expenses A/c; "
            "Depreciation A/c; Salary & Wages Expenses A/c");
  EXPECT_EQ(test::RowsText(Data(), "SELECT PartyName FROM mst_Party WHERE RateType='Non-GST'"),
            "Petrol & Diesel Expenses A/c");
  // Of the 67 accounts, eight carry a rate and get a dated row; the others have none in
  // mst_EffParty.
  EXPECT_EQ(test::RowsText(Data(), "SELECT p.PartyName, e.WEF, e.GSTRate FROM mst_EffParty e JOIN mst_Party p "
                                   "ON p.mainID=e.ParentID ORDER BY e.mainID"),
            "Transportation Charges A/c. (GTA)|2017-07-01|5; Advocate Fees A/c|2017-07-01|18; "
            "Bank Charges A/c.|2017-07-01|18; Advertisement Expenses A/c.|2017-07-01|18; "
            "Software Renewal Expenses A/c.|2017-07-01|18; Courier Charges Expenses A/c.|2017-07-01|18; "
            "Commission Expenses A/c.|2017-07-01|18; Rent Expenses A/c.|2017-07-01|18");

  // Every standard account points at the account of its name.
  std::set<int> ids;
  for (const auto& a : DefaultAccountIDs()) {
    ASSERT_GT(*a.id, 0) << a.name;
    EXPECT_EQ(ValueToString(Data().Scalar("SELECT PartyName FROM mst_Party WHERE mainID=:id",
                                          {{":id", TValue{static_cast<long long>(*a.id)}}})),
              a.name);
    ids.insert(*a.id);
  }
  // A set drops repeats, so an equal size proves that no two standard accounts share a row.
  EXPECT_EQ(ids.size(), kDefaultAccountCount);
  // The global belongs to a different account than the exempt one of this name in the list above.
  EXPECT_NE(InterestExpensesAccountID,
            std::get<long long>(Data().Scalar("SELECT mainID FROM mst_Party WHERE PartyName='Interest Expenses A/c'")));

  // A second opening adds nothing and changes nothing, and finds the standard accounts as the first.
  const std::string data = test::DatabaseDump(Data());
  const std::string system = test::DatabaseDump(System());
  const int cash = CashAccountID;
  // With the ids cleared, the second opening has to find them again. As no default is due,
  // SeedFirmDefaults is skipped and the check for due defaults is what sets them.
  ResetDefaultAccountIDs();
  LoadFirmDefaults();
  EXPECT_EQ(test::DatabaseDump(Data()), data);
  EXPECT_EQ(test::DatabaseDump(System()), system);
  EXPECT_EQ(CashAccountID, cash);
}

// Firm 1 starts with a jobwork book of its own, which keeps its name and prevents a second JOBW
// book. The expected list has no Sales Book or Purchase Book, although firm 1 has neither: beside
// an existing book only the other kinds are filled in by head code. Firm 2's book is neither
// counted for firm 1 nor added to.
TEST_F(FirmOpening, BooksAreAddedOnlyWhereTheFirmLacksThem) {
  Data().ExecSQL("INSERT INTO mst_Book (Description, HeadCode, FirmID) VALUES ('Own Jobwork', 'JOBW', 1);"
                 "INSERT INTO mst_Book (Description, HeadCode, FirmID) VALUES ('Other Firm Sales', 'SALE', 2);");
  LoadFirmDefaults();
  EXPECT_EQ(test::RowsText(Data(), "SELECT Description, HeadCode FROM mst_Book WHERE FirmID=1 ORDER BY mainID"),
            "Own Jobwork|JOBW; Sales Return Book|SRET; Purchase Return Book|PRET; Service Book|SERV; "
            "Delivery Challan|CHLN");
  EXPECT_EQ(Count(Data(), "SELECT Count(*) FROM mst_Book WHERE FirmID=2"), 1);
}

// Reserved accounts are recognised by their exact name. Renaming the Cash Account therefore makes
// it missing, and the next opening creates a new one and moves CashAccountID to it, while the
// renamed row stays as an ordinary account. A changed group or rate under an unchanged name is
// left alone.
TEST_F(FirmOpening, ExistingAccountsKeepTheirValuesAndARenamedOneIsMadeAgain) {
  LoadFirmDefaults();
  const int oldCash = CashAccountID;
  Data().ExecSQL("UPDATE mst_Party SET PartyName='Cash In Hand' WHERE PartyName='Cash Account';"
                 "UPDATE mst_Party SET PartyGroupID=44 WHERE PartyName='Sales A/c.';"
                 "UPDATE mst_Party SET GSTRate=12 WHERE PartyName='Water Charges A/c.';");
  const long long lower = AddAccount("suspense account", 44, 0);  // only an exact name is the reserved one
  LoadFirmDefaults();
  EXPECT_NE(CashAccountID, oldCash);
  EXPECT_EQ(test::RowsText(Data(), "SELECT PartyName, PartyGroupID, IsFix FROM mst_Party WHERE mainID=" +
                                       std::to_string(CashAccountID)),
            "Cash Account|22|1");
  EXPECT_EQ(Count(Data(), "SELECT Count(*) FROM mst_Party WHERE PartyName='Cash In Hand'"), 1);
  EXPECT_EQ(Count(Data(), "SELECT PartyGroupID FROM mst_Party WHERE PartyName='Sales A/c.'"), 44);
  EXPECT_NE(SuspenseAccountID, lower);
  // A rate given later gets its dated row once; an account that has one gets no second.
  EXPECT_EQ(test::RowsText(Data(), "SELECT e.WEF, e.GSTRate FROM mst_EffParty e JOIN mst_Party p ON p.mainID=e.ParentID "
                                   "WHERE p.PartyName='Water Charges A/c.'"),
            "2017-07-01|12");
  // Eight dated rows from the first opening plus the one for Water Charges; the accounts without a
  // rate add none.
  EXPECT_EQ(Count(Data(), "SELECT Count(*) FROM mst_EffParty"), 9);
}

TEST_F(FirmOpening, AMissingOptionRowGetsTheDefaultsAndTheBillTitles) {
  System().ExecSQL("DELETE FROM mst_Firm4; DELETE FROM mst_Firm5; DELETE FROM mst_FirmYear;");
  // Set to true beforehand so that a false afterwards must come from the load and not from a value
  // that was already there.
  IsTCSRequired = IsTDSRequired = IsAgentRequired = IsBillToBill = IsShareModule = IsChallanModule = true;
  IsSubStockOn = IsCustomListView = IsAutoRemarkHelp = IsVatOnNonGST = IsTCSBillWise = IsRiceMill = true;
  // From 2019 on IsPurchaseReturnReduced is true whatever the row says, so an earlier year is
  // needed to see its default.
  SetYear(2018);
  LoadFirmDefaults();
  // A blank IsHideBal is not "No", and firm opening hides the balances in that case.
  EXPECT_TRUE(HideAccountBalance);
  EXPECT_EQ(ReturnCategory, "M");
  EXPECT_EQ(StockMethod, "None");
  EXPECT_EQ(ItemWiseAcEffect, "No");
  for (bool option : {IsTCSRequired, IsTDSRequired, IsAgentRequired, IsBillToBill, IsShareModule, IsChallanModule,
                      IsSubStockOn, IsCustomListView, IsAutoRemarkHelp, IsVatOnNonGST, IsTCSBillWise, IsRiceMill,
                      IsPlywood, IsPurchaseReturnReduced})
    EXPECT_FALSE(option);
  EXPECT_EQ(test::RowsText(System(), "SELECT FirmID, BillTitle_Tax, BillTitle_TaxC, BillTitle_BOS, BillTitle_BOSC, "
                                     "BillTitle_CN, BillTitle_DN FROM mst_Firm4"),
            "1|Tax Invoice - Debit Memo|Tax Invoice - Cash Memo|Bill of Supply - Debit Memo|"
            "Bill of Supply - Cash Memo|Sales Return (Credit Note)|Purchase Return (Debit Note)");
  EXPECT_EQ(test::RowsText(System(), "SELECT FirmID FROM mst_Firm5"), "1");
  // The new year row stores "None" because the firm's own method is read from mst_Firm4 before the
  // year row is inserted.
  EXPECT_EQ(test::RowsText(System(), "SELECT FirmID, FinYearID, StkMethod FROM mst_FirmYear"), "1|2018|None");
  // Titles the user wrote stay.
  Firm4("BillTitle_DN='Debit Note'");
  // An empty BillTitle_Tax is what triggers writing all six titles. It was filled by the first
  // opening, so the changed debit-note title survives.
  LoadFirmDefaults();
  EXPECT_EQ(ValueToString(System().Scalar("SELECT BillTitle_DN FROM mst_Firm4")), "Debit Note");
  EXPECT_EQ(Count(System(), "SELECT Count(*) FROM mst_Firm4"), 1);
}

TEST_F(FirmOpening, OptionsAreTrueOnlyForTheirExactWord) {
  LoadFirmDefaults();  // makes the option rows
  struct Case { const char* hideBal; bool hidden; };
  for (Case c : {Case{"", true}, Case{"No", false}, Case{"Yes", true}}) {
    Firm4(std::string("IsHideBal='") + c.hideBal + "'");
    LoadFirmDefaults();
    EXPECT_EQ(HideAccountBalance, c.hidden) << "IsHideBal '" << c.hideBal << "'";
  }
  // The lower-case 'yes' in IsTDS is deliberate: the comparison is exact, so that option must stay
  // off.
  Firm4("IsTCS='Yes', TCSPos='Bill-Wise', IsTDS='yes', MQ='Q', IsItemWiseAc='Yes', BusCategory='Plywood', "
        "ListView='Custom', Ch_IsReq='Yes', IsShare='No', StkMethod='FIFO'");
  System().ExecSQL("UPDATE mst_Firm5 SET IsSubStock='Yes'");
  // An existing year row would overrule the firm's method with its own; with the row gone, the
  // next opening makes one that copies FIFO from mst_Firm4.
  System().ExecSQL("DELETE FROM mst_FirmYear");
  LoadFirmDefaults();
  EXPECT_TRUE(IsTCSRequired);
  EXPECT_TRUE(IsTCSBillWise);
  EXPECT_FALSE(IsTDSRequired);
  EXPECT_EQ(ReturnCategory, "Q");
  EXPECT_EQ(ItemWiseAcEffect, "Yes");
  EXPECT_TRUE(IsPlywood);
  EXPECT_FALSE(IsRiceMill);
  EXPECT_TRUE(IsCustomListView);
  EXPECT_TRUE(IsChallanModule);
  EXPECT_FALSE(IsShareModule);
  EXPECT_TRUE(IsSubStockOn);
  EXPECT_EQ(StockMethod, "FIFO");  // the new year row takes the firm's method
  // mst_Firm4 still says FIFO here, so reading Average shows that the year's row has the last
  // word.
  System().ExecSQL("UPDATE mst_FirmYear SET StkMethod='Average'");
  LoadFirmDefaults();
  EXPECT_EQ(StockMethod, "Average");
  EXPECT_TRUE(s.MenuVisible("Delivery Challan"));  // the ribbon refresh saw the options
}

// Before 2019 the PR_Red column decides; from 2019 the year alone does, so even "No" in 2019 gives
// true.
TEST_F(FirmOpening, PurchaseReturnReductionByYear) {
  LoadFirmDefaults();
  struct Case { int year; const char* prRed; bool reduced; };
  for (Case c : {Case{2018, "", false}, Case{2018, "Yes", true}, Case{2019, "No", true}, Case{2024, "", true}}) {
    SetYear(c.year);
    // The opening after this makes a fresh row for the case's year. It is then the table's sole
    // row, so the UPDATE needs no WHERE, and a second opening reads the value it wrote.
    System().ExecSQL("DELETE FROM mst_FirmYear");
    LoadFirmDefaults();
    System().Execute("UPDATE mst_FirmYear SET PR_Red=:p", {{":p", TValue{std::string(c.prRed)}}});
    LoadFirmDefaults();
    EXPECT_EQ(IsPurchaseReturnReduced, c.reduced) << c.year << " " << c.prRed;
  }
}

// In 2018 Payment and Receipt are separate actions. In 2019 the Payment/Receipt menu replaces
// them, and the value under SetupID 20 picks two entries, four entries or the general one.
TEST_F(FirmOpening, PaymentAndReceiptEntriesByYearAndEntryStyle) {
  SetYear(2018);
  LoadFirmDefaults();
  EXPECT_FALSE(s.MenuVisible("Payment/Receipt"));
  EXPECT_TRUE(s.ActionVisible("ActTra_Payment"));
  EXPECT_TRUE(s.ActionVisible("ActTra_Receipt"));
  EXPECT_EQ(s.QuickButtonAction(kPaymentQuickButton), "ActTra_Payment");

  SetYear(2019);
  struct Case { const char* style; std::vector<const char*> shown, hidden; };
  for (const Case& c : {Case{"Two", {"ActTra_nReceipt", "ActTra_nPayment"}, {"ActTra_PayRecGen", "ActTra_nBankPayment"}},
                        Case{"Four", {"ActTra_nBankPayment", "ActTra_nCashReceipt"}, {"ActTra_PayRecGen", "ActTra_nPayment"}},
                        Case{"", {"ActTra_PayRecGen"}, {"ActTra_nReceipt", "ActTra_nBankPayment"}}}) {
    Data().ExecSQL("DELETE FROM trn_Setup");
    // The empty style inserts no row at all, so that case covers a missing setting, which is read
    // as empty text.
    if (*c.style)
      Data().Execute("INSERT INTO trn_Setup (SetupID, FirmID, GroupID, cValue) VALUES (20, 1, 4, :v)",
                     {{":v", TValue{std::string(c.style)}}});
    LoadFirmDefaults();
    EXPECT_TRUE(s.MenuVisible("Payment/Receipt")) << c.style;
    EXPECT_FALSE(s.ActionVisible("ActTra_Payment")) << c.style;
    // The quick button opens the general entry in all three styles, even where that action itself
    // is hidden.
    EXPECT_EQ(s.QuickButtonAction(kPaymentQuickButton), "ActTra_PayRecGen");
    for (const char* a : c.shown) EXPECT_TRUE(s.ActionVisible(a)) << c.style << " " << a;
    for (const char* a : c.hidden) EXPECT_FALSE(s.ActionVisible(a)) << c.style << " " << a;
  }
}

// An advanceYear of 0 means no trn_Adv row. The action shows in 2018 without entries and is hidden
// in 2021 despite one; in 2020 it takes a type D entry of that same year, so a D from 2019 or a C
// from 2020 does not count.
TEST_F(FirmOpening, OlderGSTDebitNotesShowWhileTheYearCanHoldThem) {
  struct Case { int year; int advanceYear; const char* type; bool shown; };
  for (Case c : {Case{2018, 0, "", true}, Case{2020, 0, "", false}, Case{2020, 2020, "D", true},
                 Case{2020, 2019, "D", false}, Case{2020, 2020, "C", false}, Case{2021, 2021, "D", false}}) {
    Data().ExecSQL("DELETE FROM trn_Adv");
    if (c.advanceYear)
      Data().Execute("INSERT INTO trn_Adv (FirmID, FinYearID, Type) VALUES (1, :y, :t)",
                     {{":y", TValue{static_cast<long long>(c.advanceYear)}}, {":t", TValue{std::string(c.type)}}});
    SetYear(c.year);
    LoadFirmDefaults();
    EXPECT_EQ(s.ActionVisible("ActTra_GSTDebitNote"), c.shown) << c.year << " " << c.advanceYear << c.type;
  }
}

TEST_F(FirmOpening, OtherInwardSupplyShowsOnlyWithRows) {
  LoadFirmDefaults();
  EXPECT_FALSE(s.ActionVisible("ActTra_OIS"));
  // The count behind this action has no firm or year filter, so one row is enough.
  Data().ExecSQL("INSERT INTO trn_OIS (FirmID, FinYearID) VALUES (1, 2024)");
  LoadFirmDefaults();
  EXPECT_TRUE(s.ActionVisible("ActTra_OIS"));
}

// One dated rate above zero makes an item taxed: item 1 has 0 and later 12 and gets the
// composition rate 1, item 2 has only 0 and item 3 has no rate row, so both get 0. All start at 9
// to make a write visible.
TEST_F(FirmOpening, CompositionRatesAreFilledOnceAfterTheUpgrade) {
  Data().ExecSQL(
      "INSERT INTO mst_Item (mainID, ItemName, FirmID, Com_Rate) VALUES (1, 'Taxed', 1, 9), (2, 'Nil', 1, 9), "
      "(3, 'No rate', 1, 9);"
      "INSERT INTO mst_EffItem (ParentID, WEF, GSTRate) VALUES (1, '2017-07-01', 0), (1, '2018-01-01', 12), "
      "(2, '2017-07-01', 0);");
  ComRateFillPending = true;
  LoadFirmDefaults();  // not a composition firm: nothing, and not later either
  // The flag is cleared by the opening itself, whether or not rates were filled, which is why the
  // next opening as a composition firm still leaves 9; 9; 9.
  EXPECT_FALSE(ComRateFillPending);
  IsCompositionFirm = true;
  CompositionRate = 1;
  LoadFirmDefaults();
  EXPECT_EQ(test::RowsText(Data(), "SELECT Com_Rate FROM mst_Item ORDER BY mainID"), "9; 9; 9");
  ComRateFillPending = true;  // the next upgrade
  LoadFirmDefaults();
  EXPECT_EQ(test::RowsText(Data(), "SELECT Com_Rate FROM mst_Item ORDER BY mainID"), "1; 0; 0");
  EXPECT_FALSE(ComRateFillPending);
  // A rate edited by hand after the fill must survive the next opening, as the flag is no longer
  // set.
  Data().ExecSQL("UPDATE mst_Item SET Com_Rate=6 WHERE mainID=3");
  LoadFirmDefaults();
  EXPECT_EQ(test::RowsText(Data(), "SELECT Com_Rate FROM mst_Item ORDER BY mainID"), "1; 0; 6");
}

// With FirmFYFrom "NOV", year 2020 runs from 1 November 2020 to 31 October 2021 instead of April
// to March.
TEST_F(FirmOpening, ARiceMillWorksInItsOwnYear) {
  LoadFirmDefaults();
  SetYear(2020);
  FirmFYFrom = "NOV";
  Firm4("BusCategory='Rice Mill'");
  LoadFirmDefaults();
  EXPECT_EQ(FinYearStart, QDate(2020, 11, 1));
  EXPECT_EQ(FinYearEnd, QDate(2021, 10, 31));
  EXPECT_TRUE(s.ActionVisible("ActMas_MarketFee"));
  EXPECT_TRUE(s.MenuVisible("Rice Mill"));
  // Needed to restore the April bounds: opening a firm that is not a rice mill leaves FinYearStart
  // and FinYearEnd as it finds them.
  SetYear(2020);
  Firm4("BusCategory='General'");
  LoadFirmDefaults();
  EXPECT_EQ(FinYearStart, QDate(2020, 4, 1));
  EXPECT_EQ(FinYearEnd, QDate(2021, 3, 31));
  EXPECT_FALSE(s.ActionVisible("ActMas_MarketFee"));
  EXPECT_FALSE(s.MenuVisible("Rice Mill"));
}

// The dates are stored as year, month, day without separators and shown day first after the firm
// number. Switching IsFreez to "No" empties the globals although the dates remain in mst_Setup.
TEST_F(FirmOpening, TheFreezePeriodShowsBesideTheFirmNumber) {
  Data().ExecSQL("UPDATE mst_Setup SET IsFreez='Yes', Frz_From='20200401', Frz_To='20200630'");
  LoadFirmDefaults();
  EXPECT_EQ(s.userStatus[6], "1 (01-04-2020 To 30-06-2020)");
  EXPECT_EQ(FreezeFrom, "20200401");
  Data().ExecSQL("UPDATE mst_Setup SET IsFreez='No'");
  LoadFirmDefaults();
  EXPECT_EQ(s.userStatus[6], "1");
  EXPECT_TRUE(FreezeTo.empty());
}

TEST_F(FirmOpening, TheReportFolderIsMadeUnderTheYear) {
  // Both years are written less 2000 and without padding, so 2009 and 2010 give "9" and "10",
  // hence FY910.
  SetYear(2009);
  FirmFileName = "AB Traders";
  LoadFirmDefaults();
  EXPECT_EQ(ReportFolder, AppFolder + "Report/FY910/AB Traders_ABCDE1234F");
  EXPECT_TRUE(std::filesystem::is_directory(ReportFolder));
}

// The families must be built after the seeding, since on a new data file the cash account does not
// exist before it.
TEST_F(FirmOpening, TheFamiliesAreBuiltWithTheNewCashAccount) {
  LoadFirmDefaults();
  EXPECT_TRUE(IsCashAccount(CashAccountID));
}

// The dropped table makes the opening fail late, when the default accounts are seeded and a new
// mst_Firm4 row is inserted. Both dumps are taken after the drop, so equality means that those
// writes were rolled back in both files.
TEST_F(FirmOpening, AFailureLeavesBothFilesAsTheyWere) {
  System().ExecSQL("DELETE FROM mst_Firm4; DROP TABLE mst_FirmYear;");
  const std::string data = test::DatabaseDump(Data());
  const std::string system = test::DatabaseDump(System());
  EXPECT_NE(test::ErrorOf([] { LoadFirmDefaults(); }), "(no error)");
  EXPECT_EQ(test::DatabaseDump(Data()), data);
  EXPECT_EQ(test::DatabaseDump(System()), system);
}

}  // namespace
}  // namespace tarn
