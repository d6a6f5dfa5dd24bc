// The demo folder as a new user meets it: made as tools/demo.sh makes it (the
// demo maker's own routine, beside the build's programs), used as the
// program folder (TARN_HOME), opened by the start-up's firm selection and read
// by the program's own engines and forms: the ledger of every party and the
// trial balance, the stock of every item, the trading account, the monthly
// summary, the GSTR-1 and GSTR-3B of every month with their files, a bill
// printed through the report printer. Its lines are what the bill forms' line
// arithmetic makes of the same entries, and its bills carry what the sale
// form's save writes. A folder that holds data already keeps it.
#include "apps/SampleData/DemoFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "books/LedgerDM.h"
#include "books/MonthlySummary.h"
#include "documents/DocumentServices.h"
#include "documents/OtherOutwardSupplyRules.h"
#include "data/SystemDatabase.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleBillTotals.h"
#include "documents/SaleLineChain.h"
#include "finalaccounts/FinalAccounts.h"
#include "finalaccounts/InventoryDM.h"
#include "finalaccounts/TrialBalance.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/MasterRecordRules.h"
#include "gst/monthly/GSTR3BForm.h"
#include "gst/monthly/ReverseChargeSources.h"
#include "gst/sales/Gstr1Import.h"
#include "gst/sales/Gstr1Json.h"
#include "gst/sales/Gstr1PortalLayout.h"
#include "masters/FirmMasterRules.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Query.h"
#include "platform/Shell.h"
#include "printing/bills/BillPrintingForm.h"
#include "shell/FirmSelection.h"
#include "shell/MainForm.h"
#include "shell/StartUp.h"
#include "testsupport/SaleBillsFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::RowsText;

std::string Day(const QDate& d) { return d.toString("yyyy-MM-dd").toStdString(); }

double Sum(TConnection& data, const std::string& sql, const TParams& params = {}) {
  return ValueToDouble(data.Scalar(sql, params));
}

// The build's program folder: the demo maker sits beside the programs.
fs::path Programs() { return fs::path(TARN_MAKE_DEMO).parent_path(); }

void CloseConnections() {
  auto& c = MainConnections();
  for (TConnection* conn : {&c.Conn_Data, &c.Conn_Flex, &c.Conn_Temp, &c.Conn_Lib, &c.Conn})
    if (conn->Connected()) conn->Close();
}

// An environment variable set for a test's life, and put back after it.
class TEnvironment {
 public:
  TEnvironment(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~TEnvironment() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

class DemoFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    demo = PrepareDemoFolder(Programs(), dir.path(), today);
    ASSERT_TRUE(demo.made);
    // As the start-up opens it: the program folder of TARN_HOME, the tax
    // mode of its settings (none: GST), the system files, then the firm
    // selection's OK.
    TStartUp(ProgramFolder(), ProgramFolder(), nullptr).PrepareProgramFolder();
    ASSERT_EQ(AppFolder, WithTrailingSeparator(dir.path()));
    TaxMode = "GST";
    UserIniPath = AppFolder + "INI/1.INI";
    OpenSystemFiles(dir.path(), MainConnections());
    TFirmSelection select;
    ASSERT_TRUE(select.HasFirmsAndYears());
    EXPECT_EQ(select.qFirm.FieldByName("FirmName").AsString(), kDemoFirmName);
    EXPECT_EQ(select.qFinYear.FieldByName("FinYearID").AsInteger(), demo.finYearID);
    ASSERT_TRUE(select.Ok(kDemoFirmName, select.qFinYear.FieldByName("Description").AsString()));
    ASSERT_EQ(CurrentFirmID, demo.firmID);
    InstallLedgerEngine();
    InstallStockEngine();
    BuildGroupFamilies();
  }
  void TearDown() override {
    CloseConnections();
    CurrentFirmID = CurrentFinYearID = 0;
    LastIniPath.clear();
    UserIniPath.clear();
    ReportFolder.clear();
    ResetTerminateRequest();
  }
  TConnection& Data() { return MainConnections().Conn_Data; }
  // The demo's months, April first.
  std::vector<QDate> Months() const {
    std::vector<QDate> months;
    for (QDate m = demo.size.from; m <= demo.size.to; m = m.addMonths(1)) months.push_back(m);
    return months;
  }
  TGstr1Period Month(int month) const {
    TGstr1Period p;
    p.FirmID = demo.firmID;
    p.FinYearID = demo.finYearID;
    p.FromYear = demo.finYearID;
    p.ToYear = demo.finYearID + 1;
    p.FilingMode = "M";
    p.PeriodNo = month;
    p.PeriodYear = month <= 3 ? demo.finYearID + 1 : demo.finYearID;
    p.FromDate = QDate(p.PeriodYear, month, 1);
    p.ToDate = p.FromDate.addMonths(1).addDays(-1);
    p.PeriodText = LongMonthName(month);
    return p;
  }

  const QDate today = QDate::currentDate();
  test::TScratchDir dir;
  TEnvironment home{"TARN_HOME", dir.path().string()};
  TDemoFolder demo;
};

TEST(DemoYear, CoversTheWholeMonthsBeforeTheDayItIsMadeAndAtLeastAQuarter) {
  struct TCase {
    QDate made, from, to;
  };
  const TCase cases[] = {
      {QDate(2026, 12, 29), QDate(2026, 4, 1), QDate(2026, 11, 30)},
      {QDate(2027, 1, 1), QDate(2026, 4, 1), QDate(2026, 12, 31)},
      {QDate(2027, 3, 31), QDate(2026, 4, 1), QDate(2027, 2, 28)},
      // Made in April, May or June: the year before, the whole of it.
      {QDate(2027, 4, 1), QDate(2026, 4, 1), QDate(2027, 3, 31)},
      {QDate(2027, 6, 30), QDate(2026, 4, 1), QDate(2027, 3, 31)},
      {QDate(2027, 7, 1), QDate(2027, 4, 1), QDate(2027, 6, 30)},
  };
  for (const TCase& c : cases) {
    const TSampleSize size = DemoYearSize(c.made);
    EXPECT_EQ(size.from, c.from) << c.made.toString().toStdString();
    EXPECT_EQ(size.to, c.to) << c.made.toString().toStdString();
    // A few hundred documents a quarter, however many months.
    const int months = static_cast<int>(size.from.daysTo(size.to) / 30);
    EXPECT_GT(size.sales, 70 * months);
    EXPECT_LT(size.sales, 100 * months);
  }
  EXPECT_EQ(DemoMonthsText(DemoYearSize(QDate(2026, 12, 29))), "April 2026 to November 2026");
}

TEST(DemoYear, MadeInMayTheDemoIsTheWholeYearBefore) {
  test::TScratchDir dir;
  const TDemoFolder demo = MakeDemoFolder(dir.path(), QDate(2027, 5, 10));
  EXPECT_EQ(demo.finYearID, 2026);
  TConnection data(dir / "DATA" / "2026" / (std::to_string(demo.firmID) + ".mdf"));
  EXPECT_EQ(RowsText(data, "SELECT MIN(BillDate) >= '2026-04-01', MAX(BillDate) <= '2027-03-31', "
                           "COUNT(DISTINCT substr(BillDate, 1, 7)) FROM trn_Sale"),
            "1|1|12");
  EXPECT_EQ(RowsText(data, "SELECT COUNT(*) FROM trn_Util"), "12");
}

// A whole program folder: the build's programs and every folder of files
// they ship with beside the data, put there afresh on every run; the data of
// a folder that holds some is never touched.
TEST_F(DemoFolder, HoldsTheBuildsProgramsAndShippedFilesBesideItsData) {
  for (const std::string& name : ShippedFiles()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::equivalent(dir / name, Programs() / name));
  }
  // Every program and folder the build writes beside the programs is shipped;
  // only the build's own tools and tests stay out.
  for (const auto& entry : fs::directory_iterator(Programs())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("tarn_", 0) == 0) continue;
    EXPECT_NE(std::find(ShippedFiles().begin(), ShippedFiles().end(), name), ShippedFiles().end()) << name;
  }
  // The programs take the folder for their own without being told.
  EXPECT_FALSE(fs::is_symlink(dir / ExecutableName("TarnBilling")));
  EXPECT_TRUE(fs::is_symlink(dir / "Layouts"));

  CloseConnections();
  const std::string system = test::ReadFile(dir / "TarnBilling.mdf");
  const auto dataFile = dir / "DATA" / std::to_string(demo.finYearID) / (std::to_string(demo.firmID) + ".mdf");
  const std::string data = test::ReadFile(dataFile);
  // A shipped folder gone, a program gone, a program left from another build
  // (a file of its own: the link is taken away first).
  fs::remove(dir / "TXM");
  fs::remove(dir / ExecutableName("TarnRep"));
  fs::remove(dir / ExecutableName("Quarrow"));
  std::ofstream(dir / ExecutableName("Quarrow")) << "an old updater";
  const TDemoFolder again = PrepareDemoFolder(Programs(), dir.path(), today);
  EXPECT_FALSE(again.made);
  EXPECT_EQ(test::ReadFile(dir / "TarnBilling.mdf"), system);
  EXPECT_EQ(test::ReadFile(dataFile), data);
  for (const std::string& name : {std::string("TXM"), ExecutableName("TarnRep"), ExecutableName("Quarrow")})
    EXPECT_TRUE(fs::equivalent(dir / name, Programs() / name)) << name;
}

TEST_F(DemoFolder, IsAFirmOfItsOwnWithEveryMonthsDocumentsOfEveryKind) {
  TQuery firm(&MainConnections().Conn, "SELECT * FROM mst_Firm WHERE FirmID = :id");
  firm.SetParam("id", TValue{static_cast<long long>(demo.firmID)});
  firm.Open();
  ASSERT_EQ(firm.RecordCount(), 1);
  EXPECT_EQ(FirmSaveRefusal(MainConnections().Conn, firm), "");
  EXPECT_EQ(CurrentFirmName, kDemoFirmName);
  EXPECT_TRUE(IsValidGSTIN(FirmGSTIN, "11")) << FirmGSTIN;
  EXPECT_EQ(RowsText(MainConnections().Conn, "SELECT COUNT(*) FROM mst_Firm"), "1");
  EXPECT_EQ(StockMethod, "FIFO");

  // Every month from April to the month before today's (a quarter at least),
  // a few hundred documents a quarter, and every kind of them in each month.
  const std::vector<QDate> months = Months();
  ASSERT_GE(months.size(), 3u);
  EXPECT_EQ(demo.size.to.addDays(1).month(), demo.size.to.month() % 12 + 1);
  if (today.month() > 6 || today.month() < 4) {
    EXPECT_EQ(demo.size.to.addDays(1), QDate(today.year(), today.month(), 1));
  }
  EXPECT_GT(demo.year.documents, 100 * static_cast<int>(months.size()));
  EXPECT_LT(demo.year.documents, 300 * static_cast<int>(months.size()));
  for (const char* table : {"trn_Sale", "trn_Purc", "trn_Srv", "trn_Job", "trn_RCM"})
    for (const QDate& m : months)
      EXPECT_EQ(RowsText(Data(), std::string("SELECT COUNT(*) > 0 FROM ") + table + " WHERE BillDate BETWEEN '" +
                                     m.toString("yyyy-MM-dd").toStdString() + "' AND '" +
                                     m.addMonths(1).addDays(-1).toString("yyyy-MM-dd").toStdString() + "~'"),
                "1")
          << table << " " << m.toString("MM-yyyy").toStdString();
  for (const char* table : {"trn_Sale", "trn_Purc", "trn_Srv", "trn_Job", "trn_OOS", "trn_OIS", "trn_RCM", "trn_Prod"})
    EXPECT_EQ(RowsText(Data(), std::string("SELECT COUNT(*) > 0, MIN(BillDate) >= '") + Day(demo.size.from) +
                                   "', MAX(BillDate) <= '" + Day(demo.size.to) + "~' FROM " + table),
              "1|1|1")
        << table;
  EXPECT_EQ(RowsText(Data(), "SELECT Flag, COUNT(*) > 0 FROM trn_Sale GROUP BY Flag ORDER BY Flag"), "R|1; S|1");
  EXPECT_EQ(RowsText(Data(), "SELECT Flag, COUNT(*) > 0 FROM trn_Purc GROUP BY Flag ORDER BY Flag"), "P|1; R|1");
  EXPECT_EQ(RowsText(Data(), "SELECT Type, COUNT(*) > 0 FROM trn_Adv GROUP BY Type ORDER BY Type"), "C|1; D|1");
  EXPECT_EQ(RowsText(Data(), "SELECT Tag, COUNT(*) > 0 FROM trn_PayRec GROUP BY Tag ORDER BY Tag"), "P|1; R|1");
  EXPECT_EQ(RowsText(Data(), "SELECT InvTypeID FROM trn_Purc GROUP BY InvTypeID ORDER BY InvTypeID"), "GST; IGST; URD");
  EXPECT_EQ(RowsText(Data(), "SELECT DrCr FROM trn_Sale GROUP BY DrCr ORDER BY DrCr"), "Cash; Debit");
  // Registered parties carry a GSTIN of their own state.
  int registered = 0;
  Data().ForEachRow("SELECT GSTIN, StateID FROM mst_Party WHERE RegTypeID = 'RR'", {},
                    [&](const auto&, const std::vector<TValue>& v) {
                      ++registered;
                      EXPECT_TRUE(IsValidGSTIN(ValueToString(v[0]), ValueToString(v[1]))) << ValueToString(v[0]);
                    });
  EXPECT_GT(registered, 20);
  EXPECT_EQ(RowsText(Data(), "SELECT COUNT(DISTINCT StateID) > 4 FROM mst_Party WHERE RegTypeID = 'RR'"), "1");
}

// What the forms ask of a firm in use, the demo has: an income account with a
// dated GST rate for the other outward supplies to credit, parties with the
// four address lines the e-way bill asks for, carriers marked for tax
// deducted at source in a firm that deducts it.
TEST_F(DemoFolder, EveryFormFindsTheMastersItNeeds) {
  TQuery income(&Data());
  SetIncomeAccountSQL(income, GroupIDs_3_5_12_13, GroupIDs_29, GroupIDs_7);
  income.Open();
  EXPECT_GT(income.RecordCount(), 0);
  EXPECT_TRUE(income.Locate("PartyName", {TValue{std::string("Commission Income A/c.")}}));
  // Every bill on a party's account (a cash bill names its walk-in customer).
  EXPECT_EQ(RowsText(Data(), "SELECT COUNT(*) FROM trn_Sale s JOIN mst_Party p ON p.mainID = s.PartyID"
                             " WHERE s.DrCr <> 'Cash' AND (COALESCE(p.Address1, '') || COALESCE(p.Address2, '') = ''"
                             " OR COALESCE(p.Address3, '') || COALESCE(p.Address4, '') = '')"),
            "0");
  EXPECT_EQ(RowsText(Data(), "SELECT COUNT(*) > 100 FROM trn_Sale WHERE DrCr <> 'Cash'"), "1");
  EXPECT_EQ(RowsText(Data(), "SELECT COUNT(*) > 0 FROM trn_OIS s JOIN mst_Party p ON p.mainID = s.CreditID"
                             " WHERE p.IsTDS = 'Yes'"),
            "1");
  EXPECT_EQ(RowsText(MainConnections().Conn, "SELECT IsTDS FROM mst_Firm4"), "Yes");
}

TEST_F(DemoFolder, EveryLedgerBalancesAgainstItsDocumentsAndTheTrialBalanceBalances) {
  TDMLedger ledger;
  ledger.ShowProgress = false;
  ledger.BuildLedger(FinYearStart, FinYearEnd);
  ASSERT_GT(demo.year.balances.size(), 50u);
  for (const auto& [party, balance] : demo.year.balances) {
    const TLedgerRow* row = ledger.Row(party);
    ASSERT_NE(row, nullptr) << party;
    EXPECT_NEAR(row->balance, balance, 0.005) << party;
  }
  // The balance one voucher form asks for, of a party of each kind.
  for (size_t n = 0; n < 10; ++n) {
    const long long party = demo.year.customers[n];
    EXPECT_NEAR(TDMLedger().PartyBalance(static_cast<int>(party)), demo.year.balances.at(party), 0.005) << party;
  }
  // A customer's ledger is its opening and its bills less what it paid.
  const long long customer = demo.year.customers[0];
  const TParams p = {{":p", TValue{customer}}};
  const double expected =
      Sum(Data(), "SELECT IFNULL(SUM(Opening), 0) FROM mst_PartyOp WHERE PartyID = :p", p) +
      Sum(Data(), "SELECT IFNULL(SUM(CASE Flag WHEN 'R' THEN -Net ELSE Net END), 0) FROM trn_Sale WHERE PartyID = :p", p) +
      Sum(Data(), "SELECT IFNULL(SUM(Net), 0) FROM trn_Srv WHERE PartyID = :p", p) +
      Sum(Data(), "SELECT IFNULL(SUM(Net), 0) FROM trn_Job WHERE PartyID = :p", p) +
      Sum(Data(), "SELECT IFNULL(SUM(Net), 0) FROM trn_OOS WHERE DebitID = :p", p) +
      Sum(Data(), "SELECT IFNULL(SUM(CASE Type WHEN 'C' THEN -Net ELSE Net END), 0) FROM trn_Adv WHERE PartyID = :p", p) -
      Sum(Data(), "SELECT IFNULL(SUM(Amount), 0) FROM trn_PayRec WHERE PartyID = :p AND Tag = 'R'", p);
  EXPECT_NEAR(ledger.Row(customer)->balance, expected, 0.005);

  // The trial balance of the year: both sides alike with no difference to
  // make up, the opening stock as the items opened.
  TTrialBalance trial;
  ASSERT_TRUE(trial.Refresh(FinYearStart, FinYearEnd));
  EXPECT_GT(trial.DebitTotal, 0);
  EXPECT_EQ(DisplayMoney(trial.DebitTotal), DisplayMoney(trial.CreditTotal));
  std::vector<std::string> openingStock;
  for (const auto* side : {&trial.DebitRows, &trial.CreditRows})
    for (const TStatementLine& line : *side) {
      EXPECT_NE(line.Descr, "Difference");
      EXPECT_EQ(line.Descr.find("Differance"), std::string::npos) << line.Descr;
      if (line.Descr == "Opening Stock" && line.RowType == "D") openingStock.push_back(DisplayMoney(line.Amount));
    }
  EXPECT_EQ(openingStock, std::vector<std::string>{DisplayMoney(demo.year.openingStock)});
}

// Every item's stock is its opening and its movements, and no movement takes
// it below zero: the goods come in before they go out.
TEST_F(DemoFolder, EveryItemsStockIsItsOpeningAndItsMovementsNeverBelowZero) {
  ASSERT_EQ(demo.year.stock.size(), demo.year.items.size());
  TDMInventory inventory;
  for (const auto& [item, stock] : demo.year.stock) {
    EXPECT_NEAR(inventory.ItemStockOn(static_cast<int>(item), FinYearEnd), stock, 0.0005) << item;
    inventory.FillStockMovement(static_cast<int>(item), FinYearStart, FinYearEnd);
    ASSERT_GT(inventory.qStock.size(), 1u) << item;
    for (const TStockRow& row : inventory.qStock)
      EXPECT_GE(row.Balance, 0) << item << " " << row.Type << " " << row.BillNo;
  }
}

// The trading account of the year: the opening stock as the items opened
// (no "Item Value" and "Differance" lines), the closing stock the stock
// engine values first in first out, and a gross profit a trader believes.
TEST_F(DemoFolder, TheTradingAccountClosesWithTheFIFOStockAndATradersGrossProfit) {
  double fifo = 0;
  TDMInventory inventory;
  inventory.StockMethod = "FIFO";
  for (long long item : demo.year.items) {
    inventory.FillStockMovement(static_cast<int>(item), FinYearStart, FinYearEnd);
    fifo += inventory.ClosingAmount;
  }
  ASSERT_GT(fifo, 0);
  TFinalAccounts accounts;
  ASSERT_TRUE(accounts.Refresh(FinYearStart, FinYearEnd));
  std::map<std::string, double> debit, credit;
  for (const TStatementLine& line : accounts.Lines(false, "T")) {
    EXPECT_EQ(line.Descr.find("Differance"), std::string::npos) << line.Descr;
    EXPECT_EQ(line.Descr.find("Item Value"), std::string::npos) << line.Descr;
    if (line.RowType == "D" || line.RowType == "XX") debit[line.Descr] += line.Amount;
  }
  for (const TStatementLine& line : accounts.Lines(true, "T"))
    if (line.RowType == "D" || line.RowType == "XX") credit[line.Descr] += line.Amount;
  EXPECT_EQ(DisplayMoney(debit["Opening Stock"]), DisplayMoney(demo.year.openingStock));
  ASSERT_EQ(credit.count("Closing Stock"), 1u);
  EXPECT_EQ(DisplayMoney(credit["Closing Stock"]), DisplayMoney(fifo));
  const double sales = Sum(Data(), "SELECT SUM(CASE Flag WHEN 'R' THEN -Gross ELSE Gross END) FROM trn_Sale");
  ASSERT_EQ(debit.count("Gross Profit Transfer to P&L A/c."), 1u);
  const double profit = debit["Gross Profit Transfer to P&L A/c."];
  EXPECT_GT(profit, 0.05 * sales) << profit << " of " << sales;
  EXPECT_LT(profit, 0.30 * sales) << profit << " of " << sales;
}

TEST_F(DemoFolder, TheMonthlySummaryAddsUpEachMonthsDocuments) {
  TMonthlySummary summary(Data());
  summary.Refresh();
  // A row for each kind in each month the demo holds: a month without documents has none.
  ASSERT_EQ(summary.qMain.RecordCount(), 8 * static_cast<int>(Months().size()));
  int months = 0;
  for (summary.qMain.First(); !summary.qMain.Eof(); summary.qMain.Next()) {
    const std::string kind = summary.qMain.FieldByName("InvNo").AsString().substr(2);
    const int position = static_cast<int>(summary.qMain.FieldByName("SrNo").AsInteger());
    const int month = position <= 9 ? position + 3 : position - 9;
    const TSampleFigures& f = demo.year.months[kind][static_cast<size_t>(month)];
    const std::string at = kind + " " + std::to_string(month);
    EXPECT_NEAR(summary.qMain.FieldByName("InvAmt").AsFloat(), f.net, 0.005) << at;
    if (kind == "PYMT" || kind == "RCPT") continue;
    EXPECT_NEAR(summary.qMain.FieldByName("TValue").AsFloat(), f.gross, 0.005) << at;
    EXPECT_NEAR(summary.qMain.FieldByName("IGST").AsFloat(), f.igst, 0.005) << at;
    EXPECT_NEAR(summary.qMain.FieldByName("CGST").AsFloat(), f.cgst, 0.005) << at;
    EXPECT_NEAR(summary.qMain.FieldByName("SGST").AsFloat(), f.sgst, 0.005) << at;
    if (f.count > 0) ++months;
  }
  EXPECT_EQ(months, 6 * static_cast<int>(Months().size())) << "six kinds of bills in each month";
}

TEST_F(DemoFolder, EachMonthsGSTR1HoldsItsInvoicesToBusinessesAndConsumers) {
  for (const QDate& m : Months()) {
    const int month = m.month();
    const TGstr1Period p = Month(month);
    const TGstr1ImportResult result = TGstr1Import(Data(), p, OpenGstr1Firm()).Run();
    EXPECT_TRUE(result.Unmatched.empty()) << month;
    EXPECT_TRUE(result.DuplicateBillNos.empty()) << month;
    const TSampleReturnMonth& expected = demo.year.returns[static_cast<size_t>(month)];
    // Every section a new user looks for has rows.
    EXPECT_GT(expected.b2b, 10) << month;
    EXPECT_GT(expected.b2cl, 0) << month;
    EXPECT_GT(expected.b2csTaxable, 0) << month;
    const TParams key = p.Key();
    const std::string period = " WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND iMonth = :iMonth AND iYear = :iYear";
    EXPECT_EQ(ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM G1_B2B" + period, key)), expected.b2b) << month;
    EXPECT_NEAR(Sum(Data(), "SELECT SUM(InvAmt) FROM G1_B2B" + period, key), expected.b2bValue, 0.005) << month;
    EXPECT_EQ(ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM G1_B2CL" + period, key)), expected.b2cl) << month;
    EXPECT_NEAR(Sum(Data(), "SELECT SUM(InvAmt) FROM G1_B2CL" + period, key), expected.b2clValue, 0.005) << month;
    EXPECT_NEAR(Sum(Data(), "SELECT SUM(TValue) FROM G1_B2CS" + period, key), expected.b2csTaxable, 0.005) << month;
    EXPECT_NEAR(Sum(Data(), "SELECT SUM(IGST + CGST + SGST + Cess) FROM G1_B2CS" + period, key), expected.b2csTax, 0.005)
        << month;
    // The JSON for the portal carries the same invoices, a buyer's (a place's) under one entry.
    const nlohmann::json json = nlohmann::json::parse(BuildGstr1Json(Data(), p, FirmGSTIN).Text);
    auto invoices = [&](const char* section) {
      size_t n = 0;
      for (const auto& entry : json.at(section)) n += entry.at("inv").size();
      return n;
    };
    EXPECT_EQ(invoices("b2b"), static_cast<size_t>(expected.b2b)) << month;
    EXPECT_EQ(invoices("b2cl"), static_cast<size_t>(expected.b2cl)) << month;
    EXPECT_FALSE(json.at("b2cs").empty()) << month;
    // The HSN summary in the lists of the month's layout.
    const char* hsnList = Gstr1HsnLayout(p) == TGstr1HsnLayout::ByRateAndBuyer ? "hsn_b2b" : "data";
    EXPECT_FALSE(json.at("hsn").at(hsnList).empty()) << month;
  }
  // Returns and notes of registered buyers over the months.
  EXPECT_GT(ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM G1_CnDn WHERE Tag = 'R'")), 0);
}

// Every month is left as a diligent user leaves it: its freight in self
// invoices that locked it, its utilization row set off, the credit it
// carried brought forward by the next; its GSTR-3B computes at once.
TEST_F(DemoFolder, EveryMonthsGSTR3BComputesAtOnce) {
  // April brings forward the credit the input tax accounts opened with.
  TTaxHeads carried{};
  for (int h : {kIGST, kCGST, kSGST})
    carried[h] = Sum(Data(), "SELECT SUM(Opening) FROM mst_PartyOp WHERE PartyID = :p",
                     {{":p", TValue{static_cast<long long>(h == kIGST   ? IGSTInputAccountID
                                                           : h == kCGST ? CGSTInputAccountID
                                                                        : SGSTInputAccountID)}}});
  ASSERT_GT(carried[kIGST], 0);
  int monthsCarrying = 0;
  for (const QDate& m : Months()) {
    SCOPED_TRACE(m.toString("MMMM yyyy").toStdString());
    const int month = m.month();
    EXPECT_EQ(FirstPendingReverseChargeSource(Data(), month, m.year()), "");
    const TParams key = {{":m", TValue{static_cast<long long>(month)}}};
    EXPECT_GT(ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM trn_RCM WHERE Month(BillDate) = :m", key)), 0);
    EXPECT_EQ(ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM trn_Util WHERE iMonth = :m", key)), 1);
    Data().ForEachRow("SELECT oITC_IGST, oITC_CGST, oITC_SGST, oITC_Cess, CF_IGST, CF_CGST, CF_SGST, CF_Cess "
                      "FROM trn_Util WHERE iMonth = :m",
                      key, [&](const auto&, const std::vector<TValue>& v) {
                        for (size_t h = 0; h < 4; ++h) {
                          EXPECT_EQ(ValueToDouble(v[h]), carried[h]) << kTaxHeadNames[h];
                          carried[h] = ValueToDouble(v[h + 4]);
                        }
                      });
    if (carried[kIGST] + carried[kCGST] + carried[kSGST] > 0) ++monthsCarrying;
    TGstr3bMonth gstr3b;
    EXPECT_EQ(gstr3b.Compute(month), TGstr3bMonth::TOutcome::Computed) << gstr3b.Refusal();
    EXPECT_GT(gstr3b.Cell("31a1"), 0);
  }
  EXPECT_GT(monthsCarrying, 0) << "some month carries credit into the next";
}

// The GSTR-3B screen opens on the month before today's, the latest of the
// demo's when made today; its Process asks nothing, its Preview fills the
// shipped template and its JSON Export writes the portal's file.
TEST_F(DemoFolder, TheLatestMonthsGSTR3BWritesItsWorkbookAndJson) {
  std::vector<fs::path> opened;
  const TShellOpener before = SetShellOpener([&](const fs::path& p) {
    opened.push_back(p);
    return true;
  });
  TFormGSTR3B form(nullptr, demo.size.to.addDays(1));
  form.show();
  EXPECT_EQ(form._CmbMonth->currentText().toStdString(), LongMonthName(demo.size.to.month()));
  form.ActProcess->trigger();
  ASSERT_TRUE(form.Return.Computed()) << form.Return.Refusal();
  form.ActPreview->trigger();
  EXPECT_TRUE(fs::exists(form.WorkbookFile())) << form.WorkbookFile();
  const fs::path json = form.JsonFile();
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Successfully eFiling JSON file created on " + json.string(), mrOk);
    form.ActJSON->trigger();
  }
  SetShellOpener(before);
  EXPECT_EQ(opened, (std::vector<fs::path>{form.WorkbookFile(), json.parent_path()}));
  const nlohmann::json file = nlohmann::json::parse(test::ReadFile(json));
  EXPECT_EQ(file.at("gstin"), FirmGSTIN);
  EXPECT_EQ(file.at("ret_period"), demo.size.to.toString("MMyyyy").toStdString());
  test::SaveScreen(&form, "TFormGSTR3B_Demo", true);
}

// A demo bill printed as the user prints it, through the report printer of
// the demo folder and its layouts, into a PDF that reads back as the bill.
TEST_F(DemoFolder, ASaleBillPrintsThroughTheReportPrinterIntoAPdf) {
  TQuery bill(&Data(), "SELECT s.mainID, s.BillNo1, p.PartyName FROM trn_Sale s JOIN mst_Party p ON p.mainID = s.PartyID "
                       "WHERE s.Flag = 'S' AND s.DrCr = 'Debit' ORDER BY s.mainID LIMIT 1");
  bill.Open();
  ASSERT_FALSE(bill.IsEmpty());
  TFormBillPrinting d(nullptr, "S", bill.FieldByName("mainID").AsString(), false);
  d.CmbOutput->setCurrentIndex(poPDF);
  d.ActPreview->trigger();
  std::vector<fs::path> pdfs;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  ASSERT_EQ(pdfs.size(), 1u);
  int pages = 0;
  const QString text = test::PdfText(pdfs[0], &pages);
  EXPECT_EQ(pages, 1);
  for (const std::string& shown : {std::string(kDemoFirmName), FirmGSTIN, bill.FieldByName("BillNo1").AsString(),
                                   bill.FieldByName("PartyName").AsString()})
    EXPECT_TRUE(text.contains(QString::fromStdString(shown))) << shown << " in " << text.toStdString();
}

// Each stored line, typed again into the bill form's line arithmetic (item,
// quantity, rate, then the discount), comes out with the same figures and the
// same columns filled.
TEST_F(DemoFolder, LinesAreWhatTheBillFormsMakeOfTheSameEntries) {
  struct TKind {
    const char* header;
    const char* lines;
    TSaleLineContext context;
  };
  TSaleLineContext sale = TSaleLineContext::FromGlobals(), purchase = TSaleLineContext::FromGlobals();
  purchase.Purchase = true;
  const TKind kinds[] = {{"trn_Sale", "trn_SaleDetail", sale},
                         {"trn_Purc", "trn_PurcDetail", purchase},
                         {"trn_Srv", "trn_SrvDtl", TSaleLineContext::ForServiceBill()},
                         {"trn_Job", "trn_JobDtl", TSaleLineContext::ForJobworkBill()}};
  const char* figures[] = {"Amount", "Less1",   "TotalAdjust", "Gross",   "CGSTRt", "SGSTRt",
                           "IGSTRt", "CGSTAmt", "SGSTAmt",     "IGSTAmt", "Net"};
  for (const TKind& k : kinds) {
    TQuery stored(&Data(), std::string("SELECT d.*, h.InvTypeID AS hInvType, h.BillDate AS hDate, h.PartyID AS hParty FROM ") +
                               k.lines + " d JOIN " + k.header + " h ON h.mainID = d.ParentID ORDER BY d.mainID");
    stored.Open();
    ASSERT_GT(stored.RecordCount(), 0) << k.lines;
    TQuery typed(&Data(), std::string("SELECT * FROM ") + k.lines + " WHERE 0 = 1");
    typed.SetUpdateMode(TUpdateMode::umBatch);
    typed.Open();
    int lines = 0;
    for (stored.First(); !stored.Eof(); stored.Next(), ++lines) {
      TSaleLineContext context = k.context;
      context.InvType = stored.FieldByName("hInvType").AsString();
      context.BillDate = stored.FieldByName("hDate").AsDate();
      context.PartyID = static_cast<int>(stored.FieldByName("hParty").AsInteger());
      TSaleLineChain chain(typed, context);
      chain.Install();
      chain.ShowTaxColumns();
      typed.Append();
      typed.FieldByName("ItemID").SetAsInteger(stored.FieldByName("ItemID").AsInteger());
      typed.FieldByName("Quantity").SetAsFloat(stored.FieldByName("Quantity").AsFloat());
      typed.FieldByName("Rate").SetAsFloat(stored.FieldByName("Rate").AsFloat());
      if (TField* less = stored.FindField("LessPer1"); less && !less->IsNull())
        typed.FieldByName("LessPer1").SetAsFloat(less->AsFloat());
      const std::string at = std::string(k.lines) + " " + stored.FieldByName("mainID").AsString();
      for (const char* f : figures) {
        if (!typed.FindField(f)) continue;
        EXPECT_EQ(typed.FieldByName(f).AsFloat(), stored.FieldByName(f).AsFloat()) << at << " " << f;
      }
      for (size_t i = 0; i < typed.FieldCount(); ++i) {
        const std::string name = typed.Fields(i).FieldName();
        if (name == "mainID" || name == "ParentID" || name == "SrNo") continue;
        EXPECT_EQ(typed.Fields(i).IsNull(), stored.FieldByName(name).IsNull()) << at << " " << name;
      }
      typed.Cancel();
    }
    EXPECT_GT(lines, 5) << k.lines;
  }
}

// A bill saved through the sale form's save carries the same columns as a
// stored credit bill of the same kind.
TEST_F(DemoFolder, ABillCarriesTheColumnsTheSaleFormsSaveWrites) {
  const long long book =
      ValueToInteger(Data().Scalar("SELECT mainID FROM mst_Book WHERE HeadCode = 'SALE' ORDER BY mainID"));
  const long long party = ValueToInteger(
      Data().Scalar("SELECT PartyID FROM trn_Sale WHERE Flag = 'S' AND DrCr = 'Debit' AND InvTypeID = 'GST'"
                    " AND AdjAmt IS NULL ORDER BY mainID LIMIT 1"));
  ASSERT_GT(party, 0);
  const QDate last = demo.size.to;
  TQuery main(&Data()), detail(&Data());
  SetSaleMainSQL(main);
  main.SetParam("mainID", TValue{0LL});
  SetSaleDetailSQL(detail);
  detail.SetUpdateMode(TUpdateMode::umBatch);
  detail.SetParam("ParentID", TValue{});
  TSaleBillSave save("S", main);
  main.OnNewRecord = [&](TDataSet& ds) {
    TSaleNewBill b;
    b.flag = "S";
    b.firmID = demo.firmID;
    b.finYearID = demo.finYearID;
    b.billDate = last;
    b.bookID = book;
    b.firmStateID = FirmStateID;
    SetSaleNewBillDefaults(ds, b);
  };
  main.AfterPost = [&](TDataSet& ds) { PostDetailBatch(detail, ds.FieldByName("mainID").Value()); };
  main.Open();
  detail.Open();
  main.Append();
  main.FieldByName("InvTypeID").SetAsString("GST");
  main.FieldByName("PartyID").SetAsInteger(party);
  save.ProposeNumber();
  TSaleLineContext context = TSaleLineContext::FromGlobals();
  context.InvType = "GST";
  context.BillDate = last;
  TSaleLineChain chain(detail, context);
  chain.Install();
  chain.ShowTaxColumns();
  detail.Append();
  detail.FieldByName("SrNo").SetAsInteger(1);
  detail.FieldByName("ItemID").SetAsInteger(demo.year.items.front());
  detail.FieldByName("Quantity").SetAsFloat(3);
  detail.Post();
  TBillTotalsOptions o;
  o.IsRound = "Yes";
  WriteBillTotals(main, CalcBillTotals(detail, o));
  save.Write(Data(), {&main, &detail}, [&] { main.Post(); });
  const long long saved = main.FieldByName("mainID").AsInteger();

  auto filled = [&](long long id) {
    std::set<std::string> names;
    Data().ForEachRow("SELECT * FROM trn_Sale WHERE mainID = :id", {{":id", TValue{id}}},
                      [&](const std::vector<std::string>& columns, const std::vector<TValue>& values) {
                        for (size_t i = 0; i < columns.size(); ++i)
                          if (!std::holds_alternative<std::monostate>(values[i])) names.insert(columns[i]);
                      });
    return names;
  };
  const long long stored = ValueToInteger(
      Data().Scalar("SELECT mainID FROM trn_Sale WHERE Flag = 'S' AND DrCr = 'Debit' AND InvTypeID = 'GST'"
                    " AND AdjAmt IS NULL AND mainID <> :id ORDER BY mainID LIMIT 1",
                    {{":id", TValue{saved}}}));
  EXPECT_EQ(filled(stored), filled(saved));
  int bills = 0;
  for (const auto& f : demo.year.months["SALE"]) bills += f.count;
  EXPECT_EQ(RowsText(Data(), "SELECT BillNo1 FROM trn_Sale WHERE mainID = " + std::to_string(saved)),
            "INV/" + std::to_string(bills + 1));
}

// The first start on the demo folder, as the program makes it: the firm
// selection shows the demo firm, and nothing else asks anything: no contact
// details (the folder has them), no box about an update server nobody set.
TEST_F(DemoFolder, TheFirstStartAsksNothing) {
  CloseConnections();
  test::TScratchDir config;
  TEnvironment noServer("XDG_CONFIG_HOME", config.path().string());
  const std::string details = test::ReadFile(dir / "Product.key");
  TFormMain form(dir.path(), dir.path());
  std::string firmShown;
  test::WhenDialogShows([&](QWidget* dialog) {
    auto* firm = dialog->findChild<QComboBox*>("CmbFirm");
    ASSERT_NE(firm, nullptr);
    firmShown = firm->currentText().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // The firm's list drops down as the dialog opens on it: Esc closes it on the firm shown.
    if (test::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }))
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(dialog, Qt::Key_O, Qt::AltModifier);
  });
  test::TExpectBoxes boxes;  // none
  ASSERT_TRUE(form.FormCreate());
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(firmShown.find(kDemoFirmName), 0u) << firmShown;
  EXPECT_EQ(CurrentFirmName, kDemoFirmName);
  EXPECT_EQ(CurrentFinYearID, demo.finYearID);
  TIniFile product(dir / "Product.key");
  EXPECT_EQ(product.ReadString("UserInfo", "Name", ""), "Demo Traders");
  EXPECT_EQ(product.ReadString("UserInfo", "Email", ""), "accounts@demotraders.example");
  EXPECT_NE(details.find("Mobile=9825000000"), std::string::npos) << details;
}

// Without a desktop the script says what TarnBilling needs and how to start
// it under a virtual display, and ends at once with a failure: it never
// starts the program where nobody can see it.
TEST(DemoScript, WithoutADisplayItSaysSoAndEnds) {
  QProcess script;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  script.setProcessEnvironment(env);
  script.start("bash", {QString(TARN_SOURCE_DIR) + "/tools/demo.sh"});
  ASSERT_TRUE(script.waitForFinished(30000));
  EXPECT_NE(script.exitCode(), 0);
  const std::string told = script.readAllStandardError().toStdString();
  EXPECT_NE(told.find("TarnBilling needs a desktop"), std::string::npos) << told;
  EXPECT_NE(told.find("xvfb-run"), std::string::npos) << told;
  EXPECT_TRUE(script.readAllStandardOutput().isEmpty());  // nothing built, nothing started
}

// The maker the script runs: its use without a folder, and a folder that
// holds data keeps it, its programs put there all the same.
TEST(DemoFolderMaker, LeavesAFolderThatHoldsDataAsItIs) {
  test::TScratchDir dir;
  const fs::path system = dir.Write("TarnBilling.mdf", "an installation's data");
  EXPECT_TRUE(FolderHoldsData(dir.path()));
  EXPECT_NE(test::ErrorOf([&] { MakeDemoFolder(dir.path(), QDate::currentDate()); }).find("holds data already"),
            std::string::npos);
  QProcess maker;
  maker.start(TARN_MAKE_DEMO, {QString::fromStdString(dir.path().string())});
  ASSERT_TRUE(maker.waitForFinished(60000));
  EXPECT_EQ(maker.exitCode(), 0);
  EXPECT_TRUE(maker.readAllStandardOutput().contains("holds data already: its data is left as it is"));
  EXPECT_EQ(test::ReadFile(system), "an installation's data");
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename().string());
  std::set<std::string> expected(ShippedFiles().begin(), ShippedFiles().end());
  expected.insert("TarnBilling.mdf");
  EXPECT_EQ(names, expected);
  maker.start(TARN_MAKE_DEMO, {});
  ASSERT_TRUE(maker.waitForFinished(60000));
  EXPECT_EQ(maker.exitCode(), 2);
  // The programs' own folder is never made a demo.
  maker.start(TARN_MAKE_DEMO, {QString::fromStdString(Programs().string())});
  ASSERT_TRUE(maker.waitForFinished(60000));
  EXPECT_EQ(maker.exitCode(), 1);
  EXPECT_TRUE(fs::exists(Programs() / ExecutableName("TarnBilling")));
}

}  // namespace
}  // namespace tarn
