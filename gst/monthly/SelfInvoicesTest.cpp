#include "gst/monthly/SelfInvoices.h"

#include <gtest/gtest.h>

#include "gst/monthly/ReverseCharge.h"
#include "gst/monthly/ReverseChargeFixture.h"
#include "platform/Errors.h"

namespace tarn {
namespace {

using test::TColumnValues;
using test::V;

class SelfInvoices : public test::TReverseChargeFixture {
 protected:
  void SetUp() override {
    TReverseChargeFixture::SetUp();
    UseInvoicingFirm();
    Data().Execute("UPDATE mst_Item SET SACCode = '', HSNCode = '5208' WHERE mainID = :id", {{":id", V(cloth)}});
  }
  std::vector<TListedSelfInvoice> Listed(int month, std::string* numbers = nullptr) {
    std::vector<TListedSelfInvoice> out;
    Data().ForEachRow("SELECT mainID, BillDate, BillNo1 FROM (" + SelfInvoiceListSQL() + ")",
                      SelfInvoiceListParams(month), [&](const auto&, const std::vector<TValue>& v) {
                        out.push_back({ValueToInteger(v[0]),
                                       QDate::fromString(QString::fromStdString(ValueToString(v[1])), "yyyy-MM-dd")});
                        if (numbers) *numbers += ValueToString(v[2]) + " ";
                      });
    return out;
  }
  std::string Marks() {
    std::string out;
    for (const char* table : {"trn_PayRec", "trn_Jrnl", "trn_Purc", "trn_OIS"})
      out += std::string(table) + " " +
             test::RowsText(Data(), std::string("SELECT substr(") + (table == std::string("trn_PayRec") ? "PayDate" :
                                    table == std::string("trn_Jrnl") ? "TrDate" : "BillDate") +
                                    ", 1, 7), IFNULL(IsLock, ''), IFNULL(IsExempt, '') FROM " + table +
                                    " ORDER BY mainID") + "\n";
    return out + "trn_OI " + test::RowsText(Data(), "SELECT substr(BillDate, 1, 7), IsLock FROM trn_OI ORDER BY mainID");
  }
  TPrintDataReader PrintData(long long invoice) {
    return TPrintDataReader::FromBytes(SelfInvoicePrintData(Data(), System(), invoice).Bytes());
  }
  // The invoice's party block and the firm's beside it, key by key.
  static std::string Blocks(const TPrintDataReader& f) {
    std::string out;
    for (const char* k : {"IsSupplier", "Party", "Add1", "Add2", "Add3", "Add4", "Add5", "State", "GSTIN"})
      out += f.Value("MASTER-1", k) + "|";
    return out + "| " + f.Value("MASTER-1", "FirmName") + "|" + f.Value("MASTER-1", "fState") + "|" +
           f.Value("MASTER-1", "fGSTIN");
  }
  void NameSupplier(long long invoice, const TColumnValues& supplier) {
    for (const auto& [column, value] : supplier)
      Data().Execute("UPDATE trn_RCM SET " + column + " = :v WHERE mainID = :id", {{":v", value}, {":id", V(invoice)}});
  }
};

// The list of a month, newest number first, and the whole year's. Deleting a
// month's invoices takes their lines with them and frees the month's
// vouchers in the month's own calendar year (February in the year's end
// year, November in its start year); a purchase that is no unregistered
// dealer's keeps its marks; another month stays as it was. Afterwards the
// month's reverse charge lists its vouchers again.
TEST_F(SelfInvoices, DeletingAMonthFreesItsVouchersInItsOwnCalendarYear) {
  LockedMonth("2018-02-10");
  LockedMonth("2017-11-10");
  const long long registered = Doc("trn_Purc", {{"BillDate", V("2018-02-12")}, {"Flag", V("P")},
                                                {"InvTypeID", V("GST")}, {"IsLock", V(1)}, {"IsExempt", V(1)}});
  Invoice(3, "2017-11-30", "G", {{labour, 1000, 18, 90, 90, 0}});
  Invoice(7, "2018-02-28", "G", {{labour, 1000, 18, 90, 90, 0}});
  Invoice(8, "2018-02-28", "W", {{labour, 1000, 18, 90, 90, 0}});
  std::string numbers;
  Listed(0, &numbers);
  EXPECT_EQ(numbers, "RCM-8 RCM-7 RCM-3 ");
  numbers.clear();
  const auto february = Listed(2, &numbers);
  EXPECT_EQ(numbers, "RCM-8 RCM-7 ");
  DeleteSelfInvoices(Data(), february, 2);
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo FROM trn_RCM"), "3");
  EXPECT_EQ(test::RowsText(Data(), "SELECT COUNT(*) FROM trn_RCMDtl"), "1");
  EXPECT_EQ(Marks(),
            "trn_PayRec 2018-02|0|0; 2017-11|1|1\n"
            "trn_Jrnl 2018-02|0|0; 2017-11|1|\n"
            "trn_Purc 2018-02|0|0; 2017-11|1|; 2018-02|1|1\n"
            "trn_OIS 2018-02|0|0; 2017-11|1|\n"
            "trn_OI 2018-02|0; 2017-11|1");
  EXPECT_EQ(test::RowsText(Data(), "SELECT IsLock, IsExempt FROM trn_Purc WHERE mainID = " + std::to_string(registered)),
            "1|1");
  TReverseChargeMonth month(Data());
  month.Refresh(2);
  EXPECT_EQ(month.Rows.size(), 5u);

  // The whole year listed: each deleted invoice's month is freed.
  const auto year = Listed(0);
  DeleteSelfInvoices(Data(), year, 0);
  EXPECT_EQ(test::RowsText(Data(), "SELECT COUNT(*) FROM trn_RCM"), "0");
  EXPECT_EQ(test::RowsText(Data(), "SELECT COUNT(*) FROM trn_RCMDtl"), "0");
  EXPECT_EQ(test::RowsText(Data(), "SELECT IsLock FROM trn_PayRec ORDER BY mainID"), "0; 0");
  EXPECT_EQ(test::RowsText(Data(), "SELECT IsLock FROM trn_OI ORDER BY mainID"), "0; 0");

  // A month with nothing listed still frees its vouchers.
  Data().ExecSQL("UPDATE trn_PayRec SET IsLock = 1");
  DeleteSelfInvoices(Data(), {}, 11);
  EXPECT_EQ(test::RowsText(Data(), "SELECT substr(PayDate, 1, 7), IsLock FROM trn_PayRec ORDER BY mainID"),
            "2018-02|1; 2017-11|0");
}

// A failure at the last freeing leaves the invoices and the locks as they
// were; an audited self invoice goes with the others.
TEST_F(SelfInvoices, AFailureChangesNothingAndAnAuditedInvoiceGoesWithTheOthers) {
  LockedMonth("2017-11-10");
  Invoice(3, "2017-11-30", "G", {{labour, 1000, 18, 90, 90, 0}});
  Invoice(4, "2017-11-30", "W", {{labour, 1000, 18, 90, 90, 0}}, 1);
  Data().ExecSQL(
      "CREATE TRIGGER LastUnlockFails BEFORE UPDATE OF IsLock ON trn_OI BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::string before = test::DatabaseDump(Data());
  EXPECT_THROW(DeleteSelfInvoices(Data(), Listed(11), 11), EDatabaseError);
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  Data().ExecSQL("DROP TRIGGER LastUnlockFails");
  DeleteSelfInvoices(Data(), Listed(11), 11);
  EXPECT_EQ(test::RowsText(Data(), "SELECT COUNT(*) FROM trn_RCM"), "0");
}

// The print data of one line of 1000.00 at 18 % within the state, against the
// file worked out by hand: the line, the rule, the taxable total, the two
// taxes, the fillers up to 26, the summary row at 9.00 % and 9.00 % and the
// total, and the firm on both sides of the invoice.
TEST_F(SelfInvoices, ThePrintDataOfAnInvoiceWithinTheState) {
  const long long id = Invoice(5, "2017-10-31", "G", {{labour, 1000, 18, 90, 90, 0}});
  std::string text;
  for (const std::string& line : SelfInvoicePrintData(Data(), System(), id).Lines()) text += line + "\n";
  EXPECT_EQ(text, test::ReadFile(std::filesystem::path(TARN_GOLDEN_DIR) / "SelfInvoice.TPQ.golden"));
}

// On a self invoice the firm is both supplier and recipient: the party
// block repeats the firm whatever supplier the invoice's columns hold (an
// account, an other party, a walk-in supplier), and no key says otherwise;
// integrated tax prints as such, whatever that supplier's state.
TEST_F(SelfInvoices, ThePartyBlockRepeatsTheFirm) {
  Data().Execute("UPDATE mst_State SET StateName = 'Maharashtra' WHERE mainID = '19'");
  Data().Execute("UPDATE mst_Party SET StateID = '11' WHERE mainID = :id", {{":id", V(supplier)}});
  const long long patel = OtherParty("Patel Packers", "Navsari", "11");
  const std::string asEver = "|Shree Traders|12 Ring Road Near Bus Stand|Udhna Opp. Station|Surat : 395002|"
                             "Phone No.: 0261-2345678, Mobile No.: 9876543210|PAN : ABCDE1234F|24-Gujarat|"
                             "24ABCDE1234F1Z5|| Shree Traders|24-Gujarat|24ABCDE1234F1Z5";
  struct TCase {
    const char* type;
    TColumnValues supplier;
    std::vector<TInvoiceLine> lines;
    const char* taxes;  // Format and the detail rows 4 and 5
  };
  const std::vector<TInvoiceLine> central = {{labour, 1000, 18, 90, 90, 0}}, integrated = {{advocate, 1000, 18, 0, 0, 180}};
  const TCase cases[] = {
      {"G", {{"PartyID", V(carrier)}}, central, "1 CGST SGST"},
      {"W", {{"ExPartyID", V(patel)}}, central, "1 CGST SGST"},
      {"P", {{"cParty", V("Mohan Lal")}, {"cCity", V("Navsari")}, {"cStateID", V("11")}}, central, "1 CGST SGST"},
      {"G", {}, central, "1 CGST SGST"},
      {"I", {{"PartyID", V(supplier)}}, integrated, "2 IGST "},
      {"I", {{"cParty", V("Mohan Lal")}, {"cStateID", V("11")}}, integrated, "2 IGST "},
  };
  int no = 10;
  for (const TCase& c : cases) {
    const long long id = Invoice(++no, "2017-10-31", c.type, c.lines);
    NameSupplier(id, c.supplier);
    const TPrintDataReader f = PrintData(id);
    EXPECT_EQ(Blocks(f), asEver) << c.type << " " << no;
    EXPECT_EQ(f.Value("MASTER-1", "Format") + " " + f.Value("DETAIL-1-4", "ItemName1") + " " +
                  f.Value("DETAIL-1-5", "ItemName1"),
              c.taxes)
        << no;
  }
}

// The other shapes: integrated tax, a firm in a union territory, a purchase's
// invoice with its items, an invoice without lines; lines of one account and
// rate share a summary row, and a line without its own rate prints its
// account's (on a purchase, its item's).
TEST_F(SelfInvoices, ThePrintDataOfEveryKindOfInvoice) {
  const long long inter = Invoice(6, "2017-10-31", "I", {{advocate, 1000, 18, 0, 0, 180}, {advocate, 500, 18, 0, 0, 90}});
  TPrintDataReader f = PrintData(inter);
  EXPECT_EQ(f.Value("MASTER-1", "Format"), "2");
  EXPECT_EQ(f.Value("MASTER-1", "SumHead1"), "");
  EXPECT_EQ(f.Value("MASTER-1", "SumHead2"), "Inter State Tax");
  EXPECT_EQ(f.Value("DETAIL-1-2", "HSN"), "998212");
  EXPECT_EQ(f.Value("DETAIL-1-4", "Amt"), "1500.00");
  EXPECT_EQ(f.Value("DETAIL-1-5", "ItemName1"), "IGST");
  EXPECT_EQ(f.Value("DETAIL-1-5", "Amt"), "270.00");
  EXPECT_EQ(f.Value("DETAIL-1-26", "SrNo"), "26");  // 27 less the one summary row
  EXPECT_FALSE(f.HasSection("DETAIL-1-27"));
  EXPECT_EQ(f.Value("SUMMARY-1-1", "Rate2") + " " + f.Value("SUMMARY-1-1", "Amt2") + " " + f.Value("SUMMARY-1-1", "Gross"),
            "18.00% 270.00 1500.00");
  EXPECT_EQ(f.Value("SUMMARY-1-1", "Rate1"), "");
  EXPECT_EQ(f.Value("SUMMARY-1-2", "HSN") + " " + f.Value("SUMMARY-1-2", "Amt2"), "** Total ** 270.00");
  EXPECT_EQ(f.Value("MASTER-1", "SrNo"), "2");
  EXPECT_EQ(f.Value("MASTER-1", "InWordsTax"), "Rupees Two Hundred Seventy Only.");

  // A firm of a union territory: its state tax is UTGST. A line without a
  // rate of its own takes its account's and shares that rate's summary row;
  // the same account at another rate has a row of its own.
  IsUTState = true;
  System().Execute("UPDATE mst_Firm SET StateID = '06' WHERE FirmID = 1");
  const long long ut = Invoice(7, "2017-10-31", "G",
                               {{labour, 100, 12, 6, 6, 0}, {labour, 200, 0, 12, 12, 0}, {labour, 100, 18, 9, 9, 0}});
  f = PrintData(ut);
  EXPECT_EQ(f.Value("MASTER-1", "SumHead1") + " / " + f.Value("MASTER-1", "SumHead2"), "Central Tax / UT Tax");
  EXPECT_EQ(f.Value("MASTER-1", "IsUT"), "True");
  EXPECT_EQ(f.Value("MASTER-1", "fState"), "04-Chandigarh");
  EXPECT_EQ(f.Value("DETAIL-1-2", "GSTRate"), "12.00%");
  EXPECT_EQ(f.Value("DETAIL-1-5", "Amt"), "400.00");
  EXPECT_EQ(f.Value("DETAIL-1-6", "ItemName1") + " " + f.Value("DETAIL-1-6", "Amt"), "CGST 27.00");
  EXPECT_EQ(f.Value("DETAIL-1-7", "ItemName1") + " " + f.Value("DETAIL-1-7", "Amt"), "UTGST 27.00");
  EXPECT_EQ(f.Value("SUMMARY-1-1", "Gross") + " " + f.Value("SUMMARY-1-1", "Rate1") + " " + f.Value("SUMMARY-1-1", "Amt2"),
            "300.00 6.00% 18.00");
  EXPECT_EQ(f.Value("SUMMARY-1-2", "Gross") + " " + f.Value("SUMMARY-1-2", "Rate2"), "100.00 9.00%");
  EXPECT_EQ(f.Value("SUMMARY-1-3", "HSN"), "** Total **");
  EXPECT_EQ(f.Value("DETAIL-1-25", "SrNo"), "25");  // 27 less the two summary rows
  EXPECT_FALSE(f.HasSection("DETAIL-1-26"));
  EXPECT_EQ(f.Value("MASTER-1", "SrNo"), "3");
  IsUTState = false;
  System().Execute("UPDATE mst_Firm SET StateID = '11' WHERE FirmID = 1");

  // A purchase's invoice: items, units, quantities and item rates; a line at 0 prints its item's rate.
  const long long bought = Invoice(8, "2017-10-31", "P",
                                   {{cloth, 1000, 18, 90, 90, 0, 10, 100}, {thread, 400, 0, 0, 0, 0, 4.5, 88.89}});
  f = PrintData(bought);
  EXPECT_EQ(f.Value("DETAIL-1-1", "ItemName") + "|" + f.Value("DETAIL-1-1", "HSN") + "|" + f.Value("DETAIL-1-1", "Unit") +
                "|" + f.Value("DETAIL-1-1", "Qty") + "|" + f.Value("DETAIL-1-1", "Rate") + "|" +
                f.Value("DETAIL-1-1", "GSTRate") + "|" + f.Value("DETAIL-1-1", "Amt"),
            "Cotton Cloth|5208|MTR|10.000|100.00|18.00%|1000.00");
  EXPECT_EQ(f.Value("DETAIL-1-2", "Qty") + "|" + f.Value("DETAIL-1-2", "Rate") + "|" + f.Value("DETAIL-1-2", "GSTRate"),
            "4.500|88.89|5.00%");
  EXPECT_EQ(f.Value("SUMMARY-1-1", "HSN") + " " + f.Value("SUMMARY-1-2", "HSN") + " " + f.Value("SUMMARY-1-2", "Rate1"),
            "5208 5204 2.50%");
  EXPECT_EQ(f.Value("MASTER-1", "SrNo"), "3");

  // No lines: fillers 1 to 28 and the master, nothing else.
  const long long empty = Invoice(9, "2017-10-31", "G", {});
  f = PrintData(empty);
  EXPECT_EQ(f.Value("DETAIL-1-1", "SrNo") + " " + f.Value("DETAIL-1-1", "Amt"), "1 ");
  EXPECT_EQ(f.Value("DETAIL-1-28", "SrNo"), "28");
  EXPECT_FALSE(f.HasSection("DETAIL-1-29"));
  EXPECT_FALSE(f.HasSection("SUMMARY-1-1"));
  EXPECT_EQ(f.Value("MASTER-1", "SrNo"), "28");
  EXPECT_TRUE(NumberingFaults(f).empty());
}

}  // namespace
}  // namespace tarn
