// The demo folder as the program meets it: made in a scratch folder, opened
// by the start-up's firm selection, and read by the program's own engines:
// the ledger of every party and the trial balance, the stock of every item,
// the monthly summary, the GSTR-1 of each month and its JSON; its lines are
// what the bill forms' line arithmetic makes of the same entries, and its
// bills carry what the sale form's save writes. A folder that holds data
// already is never touched.
#include "apps/SampleData/DemoFolder.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "books/LedgerDM.h"
#include "books/MonthlySummary.h"
#include "data/SystemDatabase.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleBillTotals.h"
#include "documents/SaleLineChain.h"
#include "finalaccounts/InventoryDM.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/MasterRecordRules.h"
#include "gst/sales/Gstr1Import.h"
#include "gst/sales/Gstr1Json.h"
#include "gst/sales/Gstr1PortalLayout.h"
#include "masters/FirmMasterRules.h"
#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/Query.h"
#include "shell/FirmSelection.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::RowsText;

double Sum(TConnection& data, const std::string& sql, const TParams& params = {}) {
  return ValueToDouble(data.Scalar(sql, params));
}

class DemoFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    demo = MakeDemoFolder(dir.path(), QDate::currentDate());
    // As the start-up opens it: the tax mode of its settings (none: GST), the
    // system files, then the firm selection's OK.
    TaxMode = "GST";
    AppFolder = WithTrailingSeparator(dir.path());
    std::filesystem::create_directories(dir / "INI");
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
  }
  void TearDown() override {
    auto& c = MainConnections();
    for (TConnection* conn : {&c.Conn_Data, &c.Conn_Flex, &c.Conn_Temp, &c.Conn_Lib, &c.Conn})
      if (conn->Connected()) conn->Close();
    CurrentFirmID = CurrentFinYearID = 0;
    ResetTerminateRequest();
  }
  TConnection& Data() { return MainConnections().Conn_Data; }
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

  test::TScratchDir dir;
  TDemoFolder demo;
};

TEST_F(DemoFolder, IsAFirmOfItsOwnWithAQuarterOfDocumentsOfEveryKind) {
  TQuery firm(&MainConnections().Conn, "SELECT * FROM mst_Firm WHERE FirmID = :id");
  firm.SetParam("id", TValue{static_cast<long long>(demo.firmID)});
  firm.Open();
  ASSERT_EQ(firm.RecordCount(), 1);
  EXPECT_EQ(FirmSaveRefusal(MainConnections().Conn, firm), "");
  EXPECT_EQ(CurrentFirmName, kDemoFirmName);
  EXPECT_TRUE(IsValidGSTIN(FirmGSTIN, "11")) << FirmGSTIN;
  EXPECT_EQ(RowsText(MainConnections().Conn, "SELECT COUNT(*) FROM mst_Firm"), "1");

  // A few hundred documents, of April to June only, and every kind of them there.
  EXPECT_GT(demo.year.documents, 300);
  EXPECT_LT(demo.year.documents, 1000);
  for (const char* table : {"trn_Sale", "trn_Purc", "trn_Srv", "trn_Job", "trn_OOS", "trn_OIS", "trn_RCM", "trn_Prod"})
    EXPECT_EQ(RowsText(Data(), std::string("SELECT COUNT(*) > 0, MIN(BillDate) >= '") +
                                   std::to_string(demo.finYearID) + "-04-01', MAX(BillDate) <= '" +
                                   std::to_string(demo.finYearID) + "-06-30' FROM " + table),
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

TEST_F(DemoFolder, EveryLedgerBalancesAgainstItsDocumentsAndTheBooksBalance) {
  TDMLedger ledger;
  ledger.ShowProgress = false;
  ledger.BuildLedger(FinYearStart, FinYearEnd);
  double total = 0;
  for (const TLedgerRow& row : ledger.Rows()) total += row.balance;
  EXPECT_NEAR(total, 0, 0.005) << "the trial balance";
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
}

TEST_F(DemoFolder, EveryItemsStockIsItsOpeningAndItsMovements) {
  ASSERT_EQ(demo.year.stock.size(), demo.year.items.size());
  TDMInventory inventory;
  for (const auto& [item, stock] : demo.year.stock)
    EXPECT_NEAR(inventory.ItemStockOn(static_cast<int>(item), FinYearEnd), stock, 0.0005) << item;
}

TEST_F(DemoFolder, TheMonthlySummaryAddsUpEachMonthsDocuments) {
  TMonthlySummary summary(Data());
  summary.Refresh();
  ASSERT_EQ(summary.qMain.RecordCount(), 8 * 12);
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
  EXPECT_EQ(months, 6 * 3) << "six kinds of bills in each month of the quarter";
}

TEST_F(DemoFolder, EachMonthsGSTR1HoldsItsInvoicesToBusinessesAndConsumers) {
  for (int month : {4, 5, 6}) {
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
  // Returns and notes of registered buyers over the quarter.
  EXPECT_GT(ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM G1_CnDn WHERE Tag = 'R'")), 0);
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
    b.billDate = QDate(demo.finYearID, 6, 30);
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
  context.BillDate = QDate(demo.finYearID, 6, 30);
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
  EXPECT_EQ(RowsText(Data(), "SELECT BillNo1 FROM trn_Sale WHERE mainID = " + std::to_string(saved)),
            "INV/" + std::to_string(demo.year.months["SALE"][4].count + demo.year.months["SALE"][5].count +
                                    demo.year.months["SALE"][6].count + 1));
}

TEST(DemoFolderMaker, LeavesAFolderThatHoldsDataAsItIs) {
  test::TScratchDir dir;
  const std::filesystem::path system = dir.Write("TarnBilling.mdf", "an installation's data");
  EXPECT_TRUE(FolderHoldsData(dir.path()));
  EXPECT_NE(test::ErrorOf([&] { MakeDemoFolder(dir.path(), QDate::currentDate()); }).find("holds data already"),
            std::string::npos);
  // The program says so and changes nothing either; without a folder it shows its use.
  QProcess maker;
  maker.start(TARN_MAKE_DEMO, {QString::fromStdString(dir.path().string())});
  ASSERT_TRUE(maker.waitForFinished(60000));
  EXPECT_EQ(maker.exitCode(), 3);
  EXPECT_TRUE(maker.readAllStandardError().contains("holds data already"));
  maker.start(TARN_MAKE_DEMO, {});
  ASSERT_TRUE(maker.waitForFinished(60000));
  EXPECT_EQ(maker.exitCode(), 2);
  EXPECT_EQ(test::ReadFile(system), "an installation's data");
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace tarn
