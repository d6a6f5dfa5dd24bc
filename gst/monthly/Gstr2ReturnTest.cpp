#include "gst/monthly/Gstr2Return.h"

#include <gtest/gtest.h>

#include "gst/monthly/Gstr2Fixture.h"
#include "gst/monthly/ReverseCharge.h"
#include "platform/Rounding.h"

namespace tarn {
namespace {

using test::V;

std::string M(double v) { return FormatFloat("0.00", v); }
std::string D(const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd").toStdString() : ""; }

// A section's rows as "InvNo|date|amount|state|supply|party|credit|kind|note|reason|ref|refdate:",
// each followed by its rate rows " rate:value/IGST/CGST/SGST/Cess".
std::string RowsOf(const TGstr2Section& s) {
  std::string out;
  for (const TGstr2Invoice& r : s.rows) {
    std::string row;
    for (const std::string& f : {r.InvNo, D(r.InvDate), M(r.InvAmt), r.StateName, r.SupplyType, r.GSTIN + r.Name,
                                 r.ITCType, r.LinkName, r.NoteType, r.Reason, r.RefNo, D(r.RefDate)})
      row += (row.empty() ? "" : "|") + f;
    out += (out.empty() ? "" : "\n") + row + ":";
    for (const TGstr2Rate& d : s.rates)
      if (d.FK == r.PK)
        out += " " + FormatFloat("0.##", d.Rate) + ":" + M(d.Value) + "/" + M(d.IGST) + "/" + M(d.CGST) + "/" +
               M(d.SGST) + "/" + M(d.Cess);
  }
  return out;
}

std::string HsnOf(const TGstr2Sections& s) {
  std::string out;
  for (const TGstr2Hsn& h : s.Com)
    out += (out.empty() ? "" : "\n") + h.ItemName + " [" + h.HSN + "] " + h.UnitID + " " + h.UnitName + " " +
           M(h.Quantity) + " " + M(h.Amount) + " " + M(h.TAmount) + " " + M(h.IGST) + "/" + M(h.CGST) + "/" +
           M(h.SGST) + "/" + M(h.Cess);
  return out;
}

std::string ExemptOf(const TGstr2Sections& s) {
  std::string out;
  for (const TGstr2Exempt& e : s.Exempt)
    out += (out.empty() ? "" : "; ") + e.Type + " " + M(e.Compo) + "/" + M(e.Exempt) + "/" + M(e.NilRated) + "/" +
           M(e.NonGST);
  return out;
}

std::string FiguresOf(const std::optional<TGstr2Figures>& f) {
  if (!f) return "none";
  auto tax = [](const std::optional<double>& t) { return t ? M(*t) : std::string("-"); };
  return std::to_string(f->Count) + " " + M(f->TValue) + " " + tax(f->IGST) + " " + tax(f->CGST) + " " +
         tax(f->SGST) + " " + M(f->Cess);
}

// Which section each kind of document goes to, by its marks.
TEST(Gstr2Classification, TheDocumentsMarksChooseTheirSections) {
  using S = TGstr2Source;
  struct TCase {
    S source;
    const char *flag, *type, *regType, *gstin;
    bool locked, exempt;
    const char *ru, *noteType, *side;
    double tax;
    const char* tags;
  };
  const TCase cases[] = {
      {S::Purchase, "P", "GST", "RR", "24A", false, false, "", "", "", 0, "B2BR COMMODITY"},
      {S::Purchase, "P", "URD", "UE", "", false, false, "", "", "", 0, "COMMODITY"},  // self invoice not made
      {S::Purchase, "P", "URD", "UE", "", true, false, "", "", "", 0, "B2BUR COMMODITY"},
      {S::Purchase, "P", "URD", "UE", "", true, true, "", "", "", 0, "EXEMPT COMMODITY"},
      {S::Purchase, "P", "GST", "RC", "24C", false, false, "", "", "", 0, "EXEMPT COMMODITY"},  // composition
      {S::Purchase, "P", "IMP", "RC", "", false, false, "", "", "", 0, "IMP_GOODS COMMODITY"},
      {S::Purchase, "P", "COM", "RR", "24A", false, false, "", "", "", 0, "EXEMPT COMMODITY"},
      {S::Purchase, "P", "NGST", "RR", "24A", false, false, "", "", "", 0, "EXEMPT COMMODITY"},
      {S::Purchase, "P", "GST", "UE", "", false, false, "", "", "", 0, "B2BUR COMMODITY"},
      {S::Purchase, "P", "GST", "TR", "24T", false, false, "", "", "", 0, "B2BUR COMMODITY"},
      {S::Purchase, "R", "GST", "RR", "24A", false, false, "", "", "", 0, "PRET"},
      {S::Purchase, "X", "GST", "RR", "24A", false, false, "", "", "", 0, ""},
      {S::OneLineSupply, "", "GST", "TR", "24T", false, false, "", "", "", 0, "B2BR_OIS"},  // transporter with GSTIN
      {S::OneLineSupply, "", "GST", "TR", "", false, false, "", "", "", 0, "B2BUR_OIS"},    // and without
      {S::OneLineSupply, "", "GST", "RC", "24C", false, false, "", "", "", 0, "EXEMPT_OIS"},
      {S::OneLineSupply, "", "URD", "UE", "", false, false, "", "", "", 0, ""},
      {S::OneLineSupply, "", "URD", "UE", "", true, false, "", "", "", 0, "B2BUR_OIS"},
      {S::OneLineSupply, "", "URD", "UE", "", true, true, "", "", "", 0, "EXEMPT_OIS"},
      {S::OneLineSupply, "", "IOS", "UE", "", false, false, "", "", "", 0, "IMP_SERVICE"},
      {S::LineSupply, "", "GST", "TR", "24T", false, false, "", "", "", 0, "B2BR_OISM"},
      {S::LineSupply, "", "GST", "RC", "24C", false, false, "", "", "", 0, "EXEMPT_OISM"},
      {S::LineSupply, "", "URD", "UE", "", false, false, "", "", "", 0, ""},
      {S::LineSupply, "", "URD", "UE", "", true, true, "", "", "", 0, "B2BUR_OISM"},  // no exempt mark here
      {S::LineSupply, "", "IOS", "UE", "", false, false, "", "", "", 0, "IMP_SERVICEM"},
      {S::Payment, "", "", "RR", "24A", false, false, "R", "", "", 180, "B2BR_PAY"},
      {S::Payment, "", "", "RR", "24A", false, false, "R", "", "", 0, ""},  // no tax
      {S::Payment, "", "", "UE", "", false, false, "U", "", "", 0, ""},
      {S::Payment, "", "", "UE", "", true, false, "U", "", "", 0, "B2BUR_PAY"},
      {S::Payment, "", "", "UE", "", true, true, "U", "", "", 0, "EXEMPT_PAY"},
      {S::Note, "", "", "RR", "24A", false, false, "", "D", "Inward", 0, "DBNT"},
      {S::Note, "", "", "UE", "", false, false, "", "C", "Inward", 0, "CRNT"},
      {S::Note, "", "", "RR", "24A", false, false, "", "C", "Outward", 0, ""},  // an outward credit note
      {S::SaleReturn, "R", "GST", "RR", "24A", false, false, "", "", "", 0, "CRNT_S"},
  };
  for (const TCase& c : cases) {
    TGstr2Document d;
    d.source = c.source;
    d.Flag = c.flag;
    d.InvTypeID = c.type;
    d.RegTypeID = c.regType;
    d.GSTIN = c.gstin;
    d.Locked = c.locked;
    d.Exempt = c.exempt;
    d.R_U = c.ru;
    d.Type = c.noteType;
    d.IsReturn = c.side;
    d.CGSTAmt = c.tax / 2;
    d.SGSTAmt = c.tax / 2;
    std::string tags;
    for (const std::string& t : Gstr2Tags(d)) tags += (tags.empty() ? "" : " ") + t;
    EXPECT_EQ(tags, c.tags) << static_cast<int>(c.source) << " " << c.flag << " " << c.type << " " << c.regType
                            << " locked " << c.locked << " exempt " << c.exempt;
  }
}

// The exempt summary keeps one row per side of the state line, each purchase
// in its invoice type's column; the HSN summary groups items without a code
// by the first 30 letters of their names, rounding after every line.
TEST(Gstr2Builder, ExemptColumnsAndHsnGroups) {
  TGstr2Sections s;
  TGstr2Builder b(s, "11", {{"11", "GUJARAT"}},
                  {{1, {"Hand made paper sheets of cotton rag, white", "", "PCS", "PIECES"}},
                   {2, {"Hand made paper sheets of cotton rag, cream", "", "KGS", "KILOGRAMS"}},
                   {3, {"Pens", "9608", "PCS", "PIECES"}}});
  auto purchase = [](const char* type, const char* state, const char* regType, double net) {
    TGstr2Document d;
    d.InvTypeID = type;
    d.StateID = state;
    d.RegTypeID = regType;
    d.Net = net;
    return d;
  };
  b.AddSectionRows("EXEMPT", purchase("EXE", "19", "RR", 100));
  b.AddSectionRows("EXEMPT", purchase("EXE", "27", "RR", 50));  // another other state: the same row
  b.AddSectionRows("EXEMPT", purchase("EXE", "11", "RR", 7));
  b.AddSectionRows("EXEMPT", purchase("NGST", "11", "RR", 3));
  b.AddSectionRows("EXEMPT", purchase("URD", "11", "UE", 2));
  b.AddSectionRows("EXEMPT", purchase("GST", "11", "RC", 40));  // a composition dealer's ordinary bill
  b.AddSectionRows("EXEMPT_OIS", purchase("GST", "11", "RC", 5));
  b.AddSectionRows("EXEMPT_PAY", purchase("", "11", "UE", 1));
  b.AddSectionRows("UNKNOWN", purchase("EXE", "11", "RR", 1000));
  EXPECT_EQ(ExemptOf(s), "INTER 0.00/0.00/150.00/0.00; INTRA 45.00/3.00/7.00/3.00");
  TGstr2Document bill;
  for (long long item : {1LL, 2LL, 3LL, 3LL, 4LL}) {
    TGstr2Line l;
    l.ItemID = item;
    l.Quantity = 1;
    l.Net = l.Gross = 10.126;
    bill.lines.push_back(l);
  }
  b.AddSectionRows("COMMODITY", bill);
  EXPECT_EQ(HsnOf(s),
            "Hand made paper sheets of cott [] PCS PIECES 2.00 20.26 20.26 0.00/0.00/0.00/0.00\n"
            "Pens [9608] PCS PIECES 2.00 20.26 20.26 0.00/0.00/0.00/0.00\n"
            " []   1.00 10.13 10.13 0.00/0.00/0.00/0.00");  // an item the firm's list lacks
}

class Gstr2Month : public test::TGstr2Fixture {
 protected:
  TGstr2Return Classified(const char* mode = "M") {
    TGstr2Return r;
    r.Period = May(mode);
    r.ClassifyDocuments(Data(), FirmStateID);
    return r;
  }
};

// The fixture month before and after the unregistered bill's self invoice:
// the warning, then every section's rows as worked out beside the documents.
TEST_F(Gstr2Month, EverySectionOfTheMonthAsWorkedByHand) {
  MayOfEveryKind();
  TGstr2Return before;
  before.Period = May();
  EXPECT_EQ(before.PendingReverseCharge(Data()), "PURC");
  before.ClassifyDocuments(Data(), FirmStateID);
  EXPECT_EQ(before.Sections.B2BU.rows.size(), 2u);  // U/1 waits for its self invoice

  Lock("trn_Purc", urd);
  TGstr2Return r;
  r.Period = May();
  EXPECT_EQ(r.PendingReverseCharge(Data()), "");
  r.ClassifyDocuments(Data(), FirmStateID);
  const TGstr2Sections& s = r.Sections;
  EXPECT_EQ(RowsOf(s.B2BR),
            "B/1|2019-05-05|3710.40|GUJARAT|INTRA|24AAACG1111A1Z1Gujarat Mills|Inputs|PURC||||: "
            "5:3000.40/0.00/75.00/75.00/0.00 12:500.00/0.00/30.00/30.00/0.00\n"
            "B/2|2019-05-06|1769.70|MAHARASHTRA|INTER|27AAACP2222B1Z2Pune Farms|Inputs|PURC||||: "
            "18:1499.70/270.00/0.00/0.00/0.00\n"
            "K/1|2019-05-13|112.00|MAHARASHTRA|INTER|27AAACK4444D1Z4Cash|Inputs|PURC||||: "
            "12:100.00/12.00/0.00/0.00/0.00\n"
            "T/1|2019-05-18|1120.00|GUJARAT|INTRA|24AAACF5555E1Z5Fast Roadways|Input Services|OIS||||: "
            "12:1000.00/0.00/60.00/60.00/0.00\n"
            "OI/1|2019-05-19|590.00|GUJARAT|INTRA|24AAACG1111A1Z1Gujarat Mills|Inputs|OISM||||: "
            "18:200.00/0.00/18.00/18.00/0.00 18:300.00/0.00/27.00/27.00/0.00\n"
            "PY/1|2019-05-20|1180.00|GUJARAT|INTRA|24AAACH6666F1Z6Hall Rent|Inputs|PAY||||: "
            "18:1000.00/0.00/90.00/90.00/0.00");
  // The unregistered section keeps the taxable value, as the registered one does.
  EXPECT_EQ(RowsOf(s.B2BU),
            "U/1|2019-05-07|4000.00|GUJARAT|INTRA|Village Seller|Inputs|PURC||||: 0:4000.00/0.00/0.00/0.00/0.00\n"
            "P/1|2019-05-08|1050.00|GUJARAT|INTRA|Village Seller|Inputs|PURC||||: 5:1000.00/0.00/25.00/25.00/0.00\n"
            "T/2|2019-05-18|500.00|GUJARAT|INTRA|Local Carrier|Inputs|OIS||||: 0:500.00/0.00/0.00/0.00/0.00");
  EXPECT_EQ(s.B2BU.rows[0].LinkID, urd);
  EXPECT_EQ(RowsOf(s.DBNR),
            "R/1|2019-05-11|100.00|||24AAACS3333C1Z3Small Shop||PRET|D|Others|C/0|: 0:100.00/0.00/0.00/0.00/0.00\n"
            "DN/1|2019-05-21|341.00|||24AAACG1111A1Z1||DBNT|D|Rate difference|B/1|2019-05-05: "
            "5:100.00/0.00/2.50/2.50/0.00 18:200.00/0.00/18.00/18.00/0.00\n"
            "SR/1|2019-05-23|1180.00|||24AAACG1111A1Z1Gujarat Mills||SALE|C|Sales Return|S/9|2019-04-30: "
            "18:1000.00/0.00/90.00/90.00/0.00");
  EXPECT_EQ(RowsOf(s.DBNU),
            "R/2|2019-05-12|200.00|GUJARAT||Village Seller|Inputs|PRET|D|Others|P/0|2019-04-20: 0:200.00/0.00/0.00/0.00/0.00");
  EXPECT_EQ(RowsOf(s.IOG), "BE/77|2019-05-09|10000.00|||||PURC||||: 18:10000.00/1800.00/0.00/0.00/0.00");
  EXPECT_EQ(s.IOG.rows[0].IsSEZ, "No");
  EXPECT_EQ(s.IOG.rows[0].PortCode, "INNSA1");
  EXPECT_EQ(RowsOf(s.IOS), "IS/1|2019-05-18|2000.00|MAHARASHTRA||||OIS||||: 18:2000.00/360.00/0.00/0.00/0.00");
  EXPECT_EQ(s.IOS.rows[0].ElgTypeID, "is");
  // Composition: the dealer's ordinary bill and his one-line supply.
  EXPECT_EQ(ExemptOf(s), "INTRA 310.13/0.00/0.00/0.00");
  // Lines by HSN and purchase unit, salt by its name; 10.126 rounds to 10.13.
  EXPECT_EQ(HsnOf(s),
            "Cotton [5201] KGS KILOGRAMS 80.00 8200.00 8000.00 0.00/100.00/100.00/0.00\n"
            "Yarn [5205] KGS KILOGRAMS 7.00 1852.00 1600.00 192.00/30.00/30.00/0.00\n"
            "Yarn in bags [5205] BAG BAGS 102.00 12390.00 10500.00 1890.00/0.00/0.00/0.00\n"
            "Salt [] KGS KILOGRAMS 3.00 10.13 10.13 0.00/0.00/0.00/0.00");
  EXPECT_DOUBLE_EQ(s.Com[3].Amount, 10.13);
  EXPECT_TRUE(s.AT.empty());
  EXPECT_TRUE(s.ATAdj.empty());
  // The HSN summary took the unregistered bill before its self invoice too.
  EXPECT_EQ(HsnOf(before.Sections), HsnOf(s));
}

// The month's reverse-charge run places the unregistered dealer's bill it
// locks: warned of and left out before; after it (May 2019 owes no tax on
// such a bill, so the run marks it exempt) in the exempt column of section 7,
// and the warning gone. A locked bill that owes tax goes to the unregistered
// section (the classification's table).
// The wait window counts the purchases, the payments and the sales returns,
// each source up to its count; the other supplies and the notes go uncounted.
TEST_F(Gstr2Month, TheCounterNamesThePurchasesPaymentsAndSalesReturns) {
  MayOfEveryKind();
  Lock("trn_Purc", urd);
  TGstr2Return r;
  r.Period = May();
  std::map<std::string, std::pair<int, int>> counted;  // source -> last position, count
  r.ClassifyDocuments(Data(), FirmStateID, [&](const char* source, int position, int count) {
    counted[source] = {position, count};
  });
  EXPECT_FALSE(r.Sections.IOS.rows.empty());  // the supplies were walked all the same
  std::vector<std::string> sources;
  for (const auto& [source, last] : counted) {
    sources.push_back(source);
    EXPECT_EQ(last.first, last.second) << source;
  }
  EXPECT_EQ(sources, (std::vector<std::string>{"Pay", "Purc", "Sale"}));
}

TEST_F(Gstr2Month, TheReverseChargeRunPlacesTheUnregisteredBill) {
  MayOfEveryKind();
  TGstr2Return r = Classified();
  EXPECT_EQ(r.PendingReverseCharge(Data()), "PURC");
  EXPECT_EQ(ExemptOf(r.Sections), "INTRA 310.13/0.00/0.00/0.00");
  TReverseChargeMonth month(Data());
  month.Refresh(5);
  month.Calculate(TRCMMethod::IgnoreDayLimit);
  ASSERT_EQ(month.GenerateRefusal(), "");
  month.Generate();
  EXPECT_EQ(test::RowsText(Data(), "SELECT IsLock, IsExempt FROM trn_Purc WHERE BillNo1 = 'U/1'"), "1|1");
  r = Classified();
  EXPECT_EQ(r.PendingReverseCharge(Data()), "");
  EXPECT_EQ(r.Sections.B2BU.rows.size(), 2u);
  EXPECT_EQ(ExemptOf(r.Sections), "INTRA 310.13/4000.00/0.00/0.00");
}

// In October 2017 such a bill owes the firm's tax: the self invoice made of
// it takes it into the unregistered section.
TEST_F(Gstr2Month, ATaxedSelfInvoiceTakesTheBillIntoTheUnregisteredSection) {
  UseYear(2017);
  const int seller = Supplier("Village Seller", "11", "UE");
  const long long cloth = Item("Cotton Cloth", "5208", "MTR", 5);
  const long long bill = Bill("trn_Purc", seller, "P", "URD", "U/7", "2017-10-05", {{cloth, 10, 4000, 0, 0, 0, 4000}});
  TGstr2Return r;
  r.Period = May();
  r.Period.FinYearID = 2017;
  r.Period.PeriodNo = 10;
  r.Period.PeriodYear = 2017;
  EXPECT_EQ(r.PendingReverseCharge(Data()), "PURC");
  TReverseChargeMonth month(Data());
  month.Refresh(10);
  month.Calculate(TRCMMethod::IgnoreDayLimit);
  ASSERT_EQ(month.GenerateRefusal(), "");
  EXPECT_EQ(month.Generate(), 1);
  r.ClassifyDocuments(Data(), FirmStateID);
  EXPECT_EQ(r.PendingReverseCharge(Data()), "");
  EXPECT_EQ(RowsOf(r.Sections.B2BU),
            "U/7|2017-10-05|4000.00|GUJARAT|INTRA|Village Seller|Inputs|PURC||||: 0:4000.00/0.00/0.00/0.00/0.00");
  EXPECT_EQ(r.Sections.B2BU.rows[0].LinkID, bill);
}

// Go warns of the return's own reverse-charge vouchers: an unregistered
// dealer's bill not yet in a self invoice whatever its items, but never a
// GST journal. A cash bill of an unregistered dealer names its supplier by
// the cash account.
TEST_F(Gstr2Month, TheWarningAndTheUnregisteredSupplierOfACashBill) {
  const int seller = Supplier("Village Seller", "11", "UE");
  const long long salt = Item("Salt", "2501", "KGS", 0);
  const long long bill = Bill("trn_Purc", seller, "P", "URD", "U/9", "2019-05-07", {{salt, 1, 100, 0, 0, 0, 100}});
  TGstr2Return r;
  r.Period = May();
  EXPECT_EQ(r.PendingReverseCharge(Data()), "PURC");
  Lock("trn_Purc", bill);
  const long long j = Doc("trn_Jrnl", {{"TrDate", V("2019-05-10")}, {"TaxType", V("GST")}, {"InvTypeID", V("JRNL")}});
  Row("trn_JrnlDtl", {{"ParentID", V(j)}, {"Type", V("T")}, {"IsReg", V(0)}, {"PartyID", V(CGSTInputAccountID)}});
  EXPECT_EQ(r.PendingReverseCharge(Data()), "");

  const int cash = Account("Cash", 1, 25);
  CashAccountList = "*" + std::to_string(cash) + "*";
  Bill("trn_Purc", cash, "P", "GST", "K/2", "2019-05-13", {{salt, 1, 100, 0, 0, 0, 100}}, 0,
       {{"cStateID", V("11")}, {"cRegTypeID", V("UE")}, {"cParty", V("Kolhapur Traders")}});
  r.ClassifyDocuments(Data(), FirmStateID);
  EXPECT_EQ(RowsOf(r.Sections.B2BU),
            "U/9|2019-05-07|100.00|GUJARAT|INTRA|Village Seller|Inputs|PURC||||: 0:100.00/0.00/0.00/0.00/0.00\n"
            "K/2|2019-05-13|100.00|GUJARAT|INTRA|Cash|Inputs|PURC||||: 0:100.00/0.00/0.00/0.00/0.00");
}

// Every row's figures, and the portal's rows from the stored invoices and
// notes of the period (another month and another firm left out).
TEST_F(Gstr2Month, TheTreeFiguresOfEveryRow) {
  MayOfEveryKind();
  Lock("trn_Purc", urd);
  PortalInvoice(5, 2019, {{{1000, 0, 25, 25, 0}}, {{500, 0, 30, 30, 0}}});
  PortalInvoice(5, 2019, {});  // an invoice without rate rows counts
  PortalInvoice(6, 2019, {{{800, 144, 0, 0, 0}}});
  PortalInvoice(5, 2019, {{{999, 0, 0, 0, 0}}}, 2);
  const long long note = Row("D2_CDN", {{"FirmID", V(1)}, {"FinYearID", V(2019)}, {"iMonth", V(5)},
                                        {"iYear", V(2019)}, {"InvNo", V("CN-5")}});
  Row("D2_CDNDtl", {{"ParentID", V(note)}, {"TValue", V(100.0)}, {"IGST", V(18.0)}});
  const TGstr2Return r = Classified();
  const std::pair<const char*, const char*> expected[] = {
      {"001", "6 7600.10 282.00 300.00 300.00 0.00"},
      {"101", "2 1500.00 0.00 55.00 55.00 0.00"},
      {"102", "1 100.00 18.00 0.00 0.00 0.00"},
      {"002", "1 10000.00 1800.00 - - 0.00"},
      {"003", "1 2000.00 360.00 - - 0.00"},
      {"004", "3 1400.00 0.00 110.50 110.50 0.00"},
      {"005", "1 310.13 - - - 0.00"},  // the exempt supplies' value, no tax
      {"006", "0 0.00 - - - 0.00"},
      {"007", "0 0.00 - - - 0.00"},
      {"008", "4 20110.13 2082.00 130.00 130.00 0.00"},
      {"009", "3 5500.00 0.00 25.00 25.00 0.00"},
      {"010", "0 0.00 0.00 0.00 0.00 0.00"},  // no credit reversed
      {"012", "none"},
      {"011", "1 200.00 0.00 0.00 0.00 0.00"},
  };
  for (const auto& [code, figures] : expected) EXPECT_EQ(FiguresOf(r.SectionTotals(Data(), code)), figures) << code;
  // The year: June's purchase joins the own rows, June's invoice the portal's.
  const TGstr2Return year = Classified("Y");
  EXPECT_EQ(FiguresOf(year.SectionTotals(Data(), "101")), "3 2300.00 144.00 55.00 55.00 0.00");
  EXPECT_EQ(FiguresOf(year.SectionTotals(Data(), "001")), "7 7700.10 282.00 302.50 302.50 0.00");
}

// Go rebuilds the tables instead of adding to them, and undoes the period's
// portal links (the month's in a month, the year's in the year), keeping the
// portal invoices' statuses.
TEST_F(Gstr2Month, EachBuildStartsAfreshAndResetsThePeriodsPortalLinks) {
  MayOfEveryKind();
  const long long may = PortalInvoice(5, 2019, {});
  const long long june = PortalInvoice(6, 2019, {});
  const long long otherFirm = PortalInvoice(5, 2019, {}, 2);
  TGstr2Return r;
  r.Period = May();
  r.CompAmt = 5;
  r.ClassifyDocuments(Data(), FirmStateID);
  const std::string first = RowsOf(r.Sections.B2BR) + HsnOf(r.Sections) + ExemptOf(r.Sections);
  r.ClassifyDocuments(Data(), FirmStateID);
  EXPECT_EQ(RowsOf(r.Sections.B2BR) + HsnOf(r.Sections) + ExemptOf(r.Sections), first);
  EXPECT_EQ(r.Sections.B2BR.rows.back().PK, 6);
  EXPECT_FALSE(r.CompAmt.has_value());
  auto links = [&] {
    return test::RowsText(Data(), "SELECT mainID, LinkID, IsStatus FROM D2_B2B ORDER BY mainID");
  };
  const auto id = [](long long v) { return std::to_string(v); };
  EXPECT_EQ(links(), id(may) + "|0|A; " + id(june) + "|7|A; " + id(otherFirm) + "|7|A");
  Classified("Y");
  EXPECT_EQ(links(), id(may) + "|0|A; " + id(june) + "|0|A; " + id(otherFirm) + "|7|A");
}

// A date belongs to the period by its calendar day, both ends included.
TEST(Gstr2Period, DatesInThePeriod) {
  TGstr2Period p;
  p.FromDate = QDate(2019, 5, 1);
  p.ToDate = QDate(2019, 5, 31);
  const std::pair<QDateTime, bool> cases[] = {
      {QDateTime(QDate(2019, 5, 1), QTime(0, 0)), true},    {QDateTime(QDate(2019, 5, 31), QTime(23, 59)), true},
      {QDateTime(QDate(2019, 6, 1), QTime(0, 0)), false},   {QDateTime(QDate(2019, 4, 30), QTime(23, 59)), false},
      {QDateTime(), false},
  };
  for (const auto& [date, in] : cases) EXPECT_EQ(p.IsDateInPeriod(date), in) << date.toString().toStdString();
}

}  // namespace
}  // namespace tarn
