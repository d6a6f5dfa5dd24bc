/*
 * Pins down two results for a month of inward supplies built by hand in memory: the JSON text that
 * Gstr2Json writes, and the fault rows that CheckGstr2Entries returns. Small builders make rate
 * lines, invoices and section documents, and a section's lines hang on their document by an FK
 * equal to its PK. The fixture fills a broad month and compares the text with a golden file. The
 * checks build a small clean month afresh for each case, let the case spoil it, and compare the
 * whole error text.
 */
#include "gst/monthly/Gstr2Filing.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "framework/GlobalVarUnit.h"

namespace tarn {
namespace {

// The checks measure dates against this range: 30 April and 1 June, one day beyond either end, are
// both reported as invalid below. The file's fp key for it is "052019".
TGstr2Period May() {
  TGstr2Period p;
  p.FirmID = 1;
  p.FinYearID = 2019;
  p.PeriodNo = 5;
  p.PeriodYear = 2019;
  p.FromDate = QDate(2019, 5, 1);
  p.ToDate = QDate(2019, 5, 31);
  return p;
}

// The tax amounts go in twice, as the tax charged and as the credit claimed, so a line made here
// claims its full credit. A case that wants credit left out must zero the ITC_ fields afterwards.
TCmpRate Rate(double value, double rate, double igst, double cgst, double sgst, const char* elg, double cess = 0) {
  return {0, value, rate, igst, cgst, sgst, cess, elg, igst, cgst, sgst, cess};
}

// The invoice starts without reverse charge and with LinkID -1; a caller that needs something else
// changes the result, as SetUp does for G-2.
TGstr2FiledInvoice Portal(const char* number, QDate date, double amount, const char* state, const char* type,
                          const char* status, const char* cfs, const char* chksum,
                          std::vector<TCmpRate> rates) {
  TGstr2FiledInvoice inv;
  inv.Portal = true;
  inv.InvNo = number;
  inv.InvDt = date;
  inv.InvAmt = amount;
  inv.StateName = state;
  inv.InvTypeID = type;
  inv.IsRCharge = "No";
  inv.Status = status;
  inv.CFS = cfs;
  inv.ChkSum = chksum;
  inv.LinkID = -1;
  inv.Rates = std::move(rates);
  return inv;
}

// Borrows the common fields from Portal, then clears the flag and sets the link. CFS and ChkSum
// stay empty, and the checks accept that for an inserted invoice. The link decides whether the
// file carries it: in the fixture -1 is written and 0 is left out.
TGstr2FiledInvoice Ours(const char* number, QDate date, double amount, long long link,
                        std::vector<TCmpRate> rates) {
  TGstr2FiledInvoice inv = Portal(number, date, amount, "24-Gujarat", "01", "I", "", "", std::move(rates));
  inv.Portal = false;
  inv.LinkID = link;
  return inv;
}

// Fills just the fields the sections share, so the caller sets the state, note type, reference or
// eligibility its section needs. The pk has to be distinct within one section only; the months
// below use 1 in several sections at once.
TGstr2Invoice Doc(int pk, const char* number, QDate date, double amount) {
  TGstr2Invoice d;
  d.PK = pk;
  d.InvNo = number;
  d.InvDate = date;
  d.InvAmt = amount;
  return d;
}

// The rate comes before the value here, the reverse of Rate() above. Both are doubles, so swapped
// arguments still compile.
TGstr2Rate Line(int fk, double rate, double value, double igst = 0, double cgst = 0, double sgst = 0) {
  TGstr2Rate r;
  r.FK = fk;
  r.Rate = rate;
  r.Value = value;
  r.IGST = igst;
  r.CGST = cgst;
  r.SGST = sgst;
  return r;
}

// ---- The file ----------------------------------------------------------------------

// A month with a document of every section the file carries, the figures of
// the file worked out by hand from them (golden/GSTR2_May_2019.json.golden).
class Gstr2FilingFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three suppliers: the first with an accepted invoice of a supplier that
    // filed (flag and checksum), an accepted one of a supplier that did not
    // (neither), and one of ours inserted (written) beside one inserted but
    // linked (left out); the second's invoice rejected (both, whatever its
    // filing) with an ineligible untaxed line; the third with nothing to send.
    b2b.push_back({"24aaacg1111a1z1",
                   {Portal("AB 12 / 3", QDate(2019, 5, 5), 1180, "24-Gujarat", "01", "A", "Y", "ck1",
                           {Rate(1000, 18, 0, 90, 90, "IP")}),
                    Portal("G-2", QDate(2019, 5, 6), 1025, "24-Gujarat", "02", "A", "N", "ck2",
                           {Rate(1000, 2.5, 0, 12.5, 12.5, "CP")}),
                    Ours("OWN 1", QDate(2019, 5, 7), 590, -1, {Rate(500, 18, 0, 45, 45, "ip")}),
                    Ours("X 9", QDate(2019, 5, 7), 100, 0, {Rate(100, 0, 0, 0, 0, "ip")})}});
    b2b.front().Invoices[1].IsRCharge = "Yes";
    // Rate() would claim the 180 of IGST in full, so the credit is zeroed to give a taxed line
    // that claims nothing.
    TCmpRate noCredit = Rate(1000, 18, 180, 0, 0, "IS");
    noCredit.ITC_IGST = 0;
    b2b.push_back({"27aaacp2222b1z2",
                   {Portal("P-7", QDate(2019, 5, 20), 1180, "27-Maharashtra", "04", "R", "N", "ck3",
                           {noCredit, Rate(100, 0, 0, 0, 0, "NO")})}});
    // A supplier without invoices still gets its element in b2b, with an empty inv list; the test
    // reads it at index 2.
    b2b.push_back({"24aaacs3333c1z3", {}});

    TGstr2Invoice u = Doc(1, "U 1", QDate(2019, 5, 8), 1050);
    u.StateID = "11";
    u.SupplyType = "INTRA";
    u.ITCType = "Inputs";
    s.B2BU.rows.push_back(u);
    s.B2BU.rates.push_back(Line(1, 5, 1000, 0, 25, 25));

    // One note with two lines under the same FK. Its amount is the sum of both: 100 + 2.5 + 2.5 at
    // 5 % and 200 + 18 + 18 at 18 % make 341.
    TGstr2Invoice dn = Doc(1, "DN/1", QDate(2019, 5, 21), 341);
    dn.GSTIN = "24aaacg1111a1z1";
    dn.NoteType = "D";
    dn.RefNo = "B/1";
    dn.RefDate = QDate(2019, 5, 5);
    dn.Reason = "Rate difference";
    dn.StateName = "GUJARAT";
    s.DBNR.rows.push_back(dn);
    s.DBNR.rates = {Line(1, 5, 100, 0, 2.5, 2.5), Line(1, 18, 200, 0, 18, 18)};

    // The figures after the quantity are value, taxable value and taxes: 3000 + 75 + 75 = 3150.
    // The second row has a name but no code, and a fractional quantity.
    s.Com.push_back({"Cotton bales of the long staple kind", " 5201 ", "KGS", "", 12, 3150, 3000, 0, 75, 75, 0});
    s.Com.push_back({"Salt", "", "KGS", "", 12.5, 10.13, 10.13, 0, 0, 0, 0});

    TGstr2Invoice be = Doc(1, "BE 77", QDate(2019, 5, 9), 11800);
    be.IsSEZ = "No";
    be.PortCode = "INNSA1";
    s.IOG.rows.push_back(be);
    s.IOG.rates.push_back(Line(1, 18, 10000, 1800));

    s.Exempt = {{"INTRA", 300, 0, 0, 500}, {"INTER", 50, 20, 0, 0}};
    // Advances of the firm's state at two rates, between them another state's.
    s.AT = {{"11", 18, 1000, 0}, {"19", 5, 333.33, 0}, {"11", 5, 100.10, 0}};

    // The note refers to a bill of April, before the month being filed; its own date is what lies
    // in May.
    TGstr2Invoice cn = Doc(1, "R/2", QDate(2019, 5, 12), 200);
    cn.NoteType = "C";
    cn.Reason = "Sales Return";
    cn.RefNo = "P/0";
    cn.RefDate = QDate(2019, 4, 20);
    cn.ITCType = "Inputs";
    s.DBNU.rows.push_back(cn);
    s.DBNU.rates.push_back(Line(1, 0, 200));
  }
  std::vector<TGstr2FiledSupplier> b2b;
  TGstr2Sections s;
  // State "11" is also that of bill U 1 and of two of the advances, which makes those the firm's
  // own state; changing it here alters what they stand for.
  const TGstr2Firm firm{"24abcde1234f1z5", "11"};
};

// Read in binary so that the "\r\n" line breaks reach the comparison untouched. A file that cannot
// be opened yields an empty string, not an error.
std::string Golden(const char* name) {
  std::ifstream in(std::string(TARN_GOLDEN_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(Gstr2FilingFile, TheMonthIsWrittenInThePortalsShape) {
  const std::string golden = Golden("GSTR2_May_2019.json.golden");
  // Stops the test here when the golden file is missing, instead of reporting a long text
  // difference against nothing.
  ASSERT_FALSE(golden.empty());
  const TJsonBuilder j = Gstr2Json(b2b, s, May(), firm);
  // The file is the builder's text and one more line break.
  EXPECT_EQ(j.GetText() + "\r\n", golden);

  const nlohmann::json parsed = nlohmann::json::parse(j.GetText());
  std::vector<std::string> keys;
  for (const auto& [key, value] : parsed.items()) keys.push_back(key);
  // The seven standing keys plus six for the sections filled in SetUp: unregistered bills,
  // registered notes, unregistered notes, goods imports, HSN rows and advances. Exempt supplies
  // add none, as nil_supplies is a standing key.
  EXPECT_EQ(keys.size(), 13u);  // no imports of services, no advances adjusted
  // Four invoices went in; X 9 with link 0 is the one dropped.
  EXPECT_EQ(parsed["b2b"][0]["inv"].size(), 3u);  // the linked insert is not the return's
  EXPECT_EQ(parsed["b2b"][2]["inv"].size(), 0u);
  EXPECT_DOUBLE_EQ(parsed["hsnsum"]["det"][1]["qty"].get<double>(), 12.5);
}

// A month of nothing but suppliers' invoices keeps the seven keys that are always there.
TEST_F(Gstr2FilingFile, AMonthWithoutOptionalSectionsHasSevenKeys) {
  // Passes its own empty lists, so of the fixture's data only the firm is used.
  const TJsonBuilder j = Gstr2Json({}, TGstr2Sections{}, May(), firm);
  const nlohmann::json parsed = nlohmann::json::parse(j.GetText());
  std::vector<std::string> keys;
  for (const auto& [key, value] : parsed.items()) keys.push_back(key);
  // Sorted so that the comparison rests on which keys exist, not on their order.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"b2b", "fp", "gstin", "hash", "itc_rvsl", "nil_supplies", "version"}));
  // Without exempt rows the section is still written, with zeros.
  EXPECT_EQ(parsed["nil_supplies"]["intra"]["cpddr"], 0);
  EXPECT_EQ(parsed["fp"], "052019");
  EXPECT_EQ(Gstr2JsonFile("/r", "July", 2017), std::filesystem::path("/r/July/GSTR2_July_2017.json"));
}

// ---- The checks --------------------------------------------------------------------

// Each faulty entry against the rows it gives (group, text and number); a
// clean month gives none.
TEST(Gstr2FilingChecks, EachFaultIsARowOfItsSection) {
  const QDate in(2019, 5, 10);
  struct TCase {
    const char* name;
    std::function<void(std::vector<TGstr2FiledSupplier>&, TGstr2Sections&)> fault;
    std::string rows;
  };
  // The lambdas below capture this and the date by reference, so both must be declared before the
  // table and outlive it.
  const TCmpRate good = Rate(1000, 5, 0, 25, 25, "IP");
  // The expected rows stand in the order the checks give them, without the last line break. A
  // fault can yield more than one row: a registered note without its date is reported as both
  // blank and invalid.
  const std::vector<TCase> cases = {
      {"clean", [](auto&, auto&) {}, ""},
      {"5 and 5.001 on one invoice",
       [&](auto& b, auto&) {
         // 5.001 counts as the same rate as the 5 already there, so the comparison is not exact.
         // The next case shows that a rate may repeat across invoices.
         b[0].Invoices[0].Rates.push_back(Rate(10, 5.001, 0, 0.25, 0.25, "IP"));
       },
       "B2B: Duplicate Rate Found"},
      {"the same rate on two invoices",
       [&](auto& b, auto&) { b[0].Invoices.push_back(Portal("G-3", in, 1050, "24-Gujarat", "01", "A", "Y", "c", {good})); },
       ""},
      {"a filed invoice decided without its checksum, one not filed",
       [&](auto& b, auto&) {
         // A checksum is demanded where CFS is "Y"; G-4 with "N" and no checksum gives no row.
         b[0].Invoices[0].ChkSum.clear();
         b[0].Invoices.push_back(Portal("G-4", in, 1050, "24-Gujarat", "01", "R", "N", "", {good}));
       },
       "B2B: ChkSum Value Missing | G-1"},
      {"an inserted invoice of ours outside the month, blank type",
       [&](auto& b, auto&) {
         // Reported although link 0 would keep it out of the file: the checks look at linked
         // inserts too.
         TGstr2FiledInvoice own = Ours("OWN 1", QDate(2019, 6, 1), 0, 0, {Rate(0, 5, 0, 0, 0, "")});
         own.InvTypeID.clear();
         b[0].Invoices.push_back(own);
       },
       "B2B: Invoice Date Invalid | OWN 1\nB2B: Invoice Value Blank | OWN 1\nB2B: Invoice Type Blank | OWN 1\n"
       "B2B: Taxable Value Blank | OWN 1\nB2B: Eligibility Type Blank | OWN 1"},
      {"credit left out, ineligible lines claim none",
       [&](auto& b, auto&) {
         // CGST 60 and cess 5 are charged but not claimed, giving two rows. SGST is claimed, and
         // IGST was not charged, so neither is reported. The lines marked "NO" and "no" pass
         // unclaimed, whatever the letter case.
         TCmpRate r = Rate(1000, 12, 0, 60, 60, "IP", 5);
         r.ITC_CGST = r.ITC_Cess = 0;
         TCmpRate no = Rate(1000, 18, 180, 0, 0, "NO");
         no.ITC_IGST = 0;
         TCmpRate own = Rate(1000, 28, 280, 0, 0, "no");
         own.ITC_IGST = 0;
         b[0].Invoices[0].Rates = {r, no};
         b[0].Invoices.push_back(Ours("OWN 2", in, 1280, -1, {own}));
       },
       "B2B: ITC Claim: CGST Blank | G-1\nB2B: ITC Claim: Cess Blank | G-1"},
      {"a supplier without a GSTIN, an invoice without a number",
       [&](auto& b, auto&) {
         // The missing GSTIN is reported for each of the supplier's two invoices, the first with
         // nothing after the bar because its number is cleared as well.
         b[0].GSTIN.clear();
         b[0].Invoices[0].InvNo.clear();
         b[0].Invoices[0].StateName.clear();
       },
       "B2B: GSTIN Blank | \nB2B: Invoice No. Blank\nB2B: State Blank | \nB2B: GSTIN Blank | OWN 0"},
      {"two unregistered bills of one number, one without eligibility at three rates",
       [](auto&, auto& s) {
         // Blank eligibility is reported once per rate line, so the three lines of PK 2 give three
         // rows. The repeated number gives a single row, although U1 now stands three times.
         TGstr2Invoice second = s.B2BU.rows[0];
         second.PK = 2;
         second.ITCType.clear();
         s.B2BU.rows.push_back(second);
         s.B2BU.rows.push_back(second);
         s.B2BU.rows.back().PK = 3;
         s.B2BU.rows.back().ITCType = "Inputs";
         for (double rate : {5.0, 12.0, 18.0}) s.B2BU.rates.push_back(Line(2, rate, 100));
       },
       "B2BUR: Eligibility Type Blank | U1\nB2BUR: Eligibility Type Blank | U1\nB2BUR: Eligibility Type Blank | U1\n"
       "B2BUR: Duplicate Bill Found"},
      {"a registered note without its date",
       [](auto&, auto& s) { s.DBNR.rows[0].InvDate = QDate(); },
       "Credit/Debit(R): Voucher Date Blank | DN/1\nCredit/Debit(R): Voucher Date Invalid | DN/1"},
      {"an unregistered note without type, reference, state and value",
       [](auto&, auto& s) {
         TGstr2Invoice& n = s.DBNU.rows[0];
         n.NoteType.clear();
         n.RefNo.clear();
         n.RefDate = QDate();
         n.StateID.clear();
         n.InvType.clear();
         n.InvAmt = 0;
         n.ITCType.clear();
       },
       "Credit/Debit(UR): Note Type Blank | R/2\nCredit/Debit(UR): Invoice No. Blank | R/2\n"
       "Credit/Debit(UR): Invoice Date Blank | R/2\nCredit/Debit(UR): Note Value Blank | R/2\n"
       "Credit/Debit(UR): State Blank | R/2\nCredit/Debit(UR): Invoice Type Blank | R/2\n"
       "Credit/Debit(UR): Eligibility Type Blank | R/2"},
      {"Sugar 1 and Sugar-1 in one unit; SUGAR 1 another item; one code in two units",
       [](auto&, auto& s) {
         // These three have no code yet are not called blank: a name alone is enough.
         s.Com.push_back({"Sugar 1", "", "KGS", "", 1, 50, 50, 0, 0, 0, 0});
         s.Com.push_back({"Sugar-1", "", "KGS", "", 1, 50, 50, 0, 0, 0, 0});
         s.Com.push_back({"SUGAR 1", "", "KGS", "", 1, 50, 50, 0, 0, 0, 0});
         s.Com.push_back({"Cotton", "5201", "BAG", "", 1, 50, 50, 0, 0, 0, 0});
       },
       "HSN: Duplicate Unit Found"},
      {"an HSN row without name, code, unit or value; one code repeated",
       [](auto&, auto& s) {
         // A missing name and code share one fault, and the zero quantity gives none.
         s.Com.push_back({"", "", "", "", 0, 0, 0, 0, 0, 0, 0});
         s.Com.push_back({"Cotton 2", "5201", "KGS", "", 1, 50, 50, 0, 0, 0, 0});
       },
       "HSN: Item Name or HSN Blank \nHSN: Unit Blank \nHSN: Value Blank \nHSN: Taxable Value Blank \n"
       "HSN: Duplicate HSNCode Found"},
      {"bills of entry without number, port or state",
       [](auto&, auto& s) {
         s.IOG.rows[0].InvNo.clear();
         s.IOG.rows[0].PortCode.clear();
         s.IOS.rows[0].StateID.clear();
         s.IOS.rows[0].InvDate = QDate(2019, 4, 30);
       },
       "IOG: Bill of Entry No. Blank\nIOG: Port Code Blank | \nIOS: Bill of Entry Date Invalid | IS/1\n"
       "IOS: State Blank | IS/1"},
  };
  for (const TCase& c : cases) {
    std::vector<TGstr2FiledSupplier> b2b{{"24AAACG1111A1Z1",
                                          {Portal("G-1", in, 1050, "24-Gujarat", "01", "A", "Y", "ck", {good}),
                                           Ours("OWN 0", in, 1050, 7, {Rate(1000, 5, 0, 25, 25, "ip")})}}};
    TGstr2Sections s;
    TGstr2Invoice u = Doc(1, "U1", in, 1050);
    u.StateID = "11";
    u.ITCType = "Inputs";
    s.B2BU.rows.push_back(u);
    s.B2BU.rates.push_back(Line(1, 5, 1000, 0, 25, 25));
    TGstr2Invoice dn = Doc(1, "DN/1", in, 105);
    dn.GSTIN = "24AAACG1111A1Z1";
    dn.NoteType = "D";
    dn.RefNo = "G-1";
    dn.RefDate = in;
    dn.StateName = "GUJARAT";
    s.DBNR.rows.push_back(dn);
    s.DBNR.rates.push_back(Line(1, 5, 100, 0, 2.5, 2.5));
    s.Com.push_back({"Cotton", "5201", "KGS", "", 10, 1050, 1000, 0, 25, 25, 0});
    TGstr2Invoice be = Doc(1, "BE/7", in, 1180);
    be.PortCode = "INNSA1";
    s.IOG.rows.push_back(be);
    s.IOG.rates.push_back(Line(1, 18, 1000, 180));
    TGstr2Invoice is = Doc(1, "IS/1", in, 1180);
    is.StateID = "19";
    s.IOS.rows.push_back(is);
    s.IOS.rates.push_back(Line(1, 18, 1000, 180));
    TGstr2Invoice cn = Doc(1, "R/2", in, 200);
    cn.NoteType = "C";
    cn.RefNo = "P/0";
    // Lies before the month, yet the clean case expects no row: the reference date is not held to
    // the period.
    cn.RefDate = QDate(2019, 4, 20);
    cn.StateID = "11";
    cn.InvType = "URD";
    cn.ITCType = "Inputs";
    s.DBNU.rows.push_back(cn);
    s.DBNU.rates.push_back(Line(1, 0, 200));
    // Runs last because the faults index into rows[0] and b[0], which must already exist.
    c.fault(b2b, s);
    EXPECT_EQ(CheckGstr2Entries(b2b, s, May()).Text(), c.rows.empty() ? "" : c.rows + "\n") << c.name;
  }
}

}  // namespace
}  // namespace tarn
