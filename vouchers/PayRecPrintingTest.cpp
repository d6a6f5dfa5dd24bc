/*
 * Checks the printed voucher at three depths. Some tests build the print data from inserted rows
 * and look at its keys or compare all of it with stored golden texts; others call the printer
 * directly and read the PDF; the rest type or list a voucher in a real form, preview it and read
 * the PDF copy. They share a fixture that fills the firm, accounts and payees, and the globals
 * that the writer reads. The firm is in state 24, so payees in 24 and 27 reach the two tax
 * templates.
 */
#include "vouchers/PayRecPrinting.h"

#include <gtest/gtest.h>

#include <QTest>

#include "printing/ReportPrinterRun.h"
#include "testsupport/PrintDataChecks.h"
#include "testsupport/SaleBillsFixture.h"
#include "vouchers/PayRecGSTForm.h"
#include "vouchers/PayRecGenForm.h"
#include "vouchers/VoucherFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::FirstDifference;
using test::Golden;
using test::Has;
using test::HasKey;
using test::Lines;
using test::SectionKeys;
using test::TExpectBoxes;

// Adds to the voucher fixture what printing needs: a full firm address, a debtor in another state,
// two more accounts, one payee in the firm's state and one outside it, and helpers that insert a
// voucher and drive a form up to its preview.
class PayRecPrinting : public test::TVoucherFixture {
 protected:
  using TColumns = std::vector<std::pair<std::string, TValue>>;

  // The base set-up comes first, because the folder and both databases are used from here on.
  void SetUp() override {
    TVoucherFixture::SetUp();
    ReportFolder = (dir / "Report").string();
    fs::create_directories(dir / "DAT");
    // The real report printer is linked in under the test's own program folder, so that a run
    // started from there finds it without a copy being made.
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    // These are globals that outlive a test, so they start from a known state: no logo and no
    // signature.
    FirmLogoPath.clear();
    FirmSignPath.clear();
    FirmHasLogo = FirmHasSign = false;
    System().Execute(
        "UPDATE mst_Firm SET Address1 = '12 Ring Road', Address2 = 'Near Station', Address3 = 'Textile Market',"
        " Address4 = 'Salabatpura', CityName = 'Surat', PinCode = '395002', PhoneNo = '0261-2345678',"
        " MobileNo = '9825011111', PAN = 'AAAPS1234A', EmailID = 'accounts@shreetraders.in',"
        " GSTIN = '24AAAPS1234A1Z5', SignBy_Name = 'Mahesh Shah', SignBy_Desig = 'Partner' WHERE FirmID = 1");
    // The firm's state (24) and another one, by their names in the state list.
    home = ValueToString(Data().Scalar("SELECT StateName FROM mst_State WHERE mainID = 24"));
    away = ValueToString(Data().Scalar("SELECT StateName FROM mst_State WHERE mainID = 27"));
    // The expected State lines rest on these two names. Were they equal or empty, a voucher with
    // the wrong state would still pass.
    ASSERT_FALSE(home.empty() || away.empty() || home == away);
    // Address3 and Address4 are null on purpose: the plain layout joins them with a space, so the
    // expected line is "Add2= " with nothing but that space.
    Data().Execute("UPDATE mst_Party SET Address1 = '8 Tilak Road', Address2 = 'Sadashiv Peth', Address3 = NULL,"
                   " Address4 = NULL, CityName = 'Pune', PinCode = '411002', StateID = 27, PhoneNo = '020-2445566',"
                   " EmailID = 'kulkarni@example.in', GSTIN = '27CCCPK9012C1Z8' WHERE mainID = :id",
                   {{":id", TValue{debtor}}});
    // An ordinary account, which keeps its party block but has no address, so a plain voucher for
    // it shows "Add1= " and "Add3= : ".
    commission = Account("Commission A/c", 11, 18);
    // A bank account other than the fixture's own, used as the opposite account of a contra entry,
    // where the party block is left out.
    secondBank = Account("Bank of Baroda A/c", 18);
    // The payee in the firm's state, with all four address columns filled, so that each of them
    // can be checked on its own line.
    shah = Insert("mst_ExParty", {{"PartyName", "Shah Agencies"}, {"Address1", "4 Lal Darwaja"}, {"Address2", "Opp. Bus Stand"},
                                  {"Address3", "Old City"}, {"Address4", "Ward 3"}, {"CityName", "Ahmedabad"},
                                  {"PinCode", "380001"}, {"StateID", "24"}, {"GSTIN", "24ABCPS7777K1Z3"},
                                  {"RegTypeID", "RR"}, {"FirmID", 1LL}});
    // The payee outside the firm's state. It has only Address1, so the tax layout writes "Add2="
    // with no space, unlike the joined lines of the plain layout.
    patil = Insert("mst_ExParty", {{"PartyName", "Patil Logistics"}, {"Address1", "Plot 9 MIDC"}, {"CityName", "Nashik"},
                                   {"PinCode", "422010"}, {"StateID", "27"}, {"GSTIN", "27AAKPP4444L1Z1"},
                                   {"RegTypeID", "RR"}, {"FirmID", 1LL}});
  }
  // The globals are cleared before the base takes the fixture down, so no later test sees paths
  // into this test's folder.
  void TearDown() override {
    ReportFolder.clear();
    FirmLogoPath.clear();
    FirmHasLogo = false;
    TVoucherFixture::TearDown();
  }
  // Builds the statement from the column list and returns the new row's id. Columns PartyName and
  // CityName give "(PartyName, CityName) VALUES (:p0, :p1)". The values are bound, but table and
  // column names go into the text as they are, so they must be literals of the tests.
  long long Insert(const std::string& table, const TColumns& columns) {
    std::string names, marks;
    TParams params;
    for (size_t i = 0; i < columns.size(); ++i) {
      names += (i ? ", " : "") + columns[i].first;
      marks += (i ? ", :p" : ":p") + std::to_string(i);
      params[":p" + std::to_string(i)] = columns[i].second;
    }
    Data().Execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", params);
    // Must directly follow the insert on the same connection, since another insert there would
    // change the answer.
    return Data().LastInsertRowId();
  }
  // A voucher as a form stores it, on 5 May 2024.
  long long Voucher(const char* category, const char* tag, long long bankCash, long long party, double amount,
                    double net, TColumns more = {}) {
    TColumns c = {{"FirmID", 1LL},       {"FinYearID", 2024LL},   {"Category", category}, {"Tag", tag},
                  {"SrNo1", "V-7"},      {"PayDate", "2024-05-05"}, {"BankCashID", bankCash}, {"Amount", amount},
                  {"Net", net},          {"TaxType", "GST"},      {"IsLock", 0LL}};
    // With party 0 the column is left out and not stored as 0, as for a voucher without an
    // opposite account.
    if (party > 0) c.emplace_back("PartyID", party);
    c.insert(c.end(), more.begin(), more.end());
    return Insert("trn_PayRec", c);
  }
  // Waits until the window is active, because key presses and focus are only dependable then. A
  // failed assertion leaves this helper alone; the calling test goes on unless it checks for it.
  static void Show(QWidget& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // The voucher just saved left by Esc for the list, whose row is previewed by
  // "&Preview"'s access key: the preview's PDF copy is the form's LastPrintOutput.
  static void LeaveAndPreview(TFormPayRec& form) {
    {
      TExpectBoxes boxes;
      // The new one nobody typed into goes without a question.
      QWidget* at = QApplication::focusWidget();
      // The key goes to the widget that has the focus, as a user's would, and to the form itself
      // when nothing has it. The block ends right after, so the box check covers the leaving and
      // not the preview.
      QTest::keyClick(at ? at : &form, Qt::Key_Escape);
    }
    ASSERT_FALSE(form.ProcessTabShowing());
    // With exactly one row in the list there is no doubt which voucher the preview takes.
    ASSERT_EQ(form.qMainList.RecordCount(), 1);
    form._EditSearch->setFocus();
    test::PressKey(Qt::Key_P, Qt::AltModifier);  // the button clicks a moment later
    // The output is set some time after the key press, so the test polls for it; reading it at
    // once could find it still empty.
    ASSERT_TRUE(test::WaitUntil([&] { return form.LastPrintOutput.has_value(); }));
    EXPECT_EQ(form.LastPrintOutput->filename(), "Invoice.PDF");  // the preview's copy
  }
  TVoucherPrintData Build(long long id, TVoucherPrintKind kind, const std::string& mode = {}) {
    return BuildVoucherPrintData(System(), Data(), id, kind, mode);
  }

  // Row ids, filled by SetUp; 0 until then.
  long long commission = 0, secondBank = 0, shah = 0, patil = 0;
  std::string home, away;
};

using K = TVoucherPrintKind;

// Each case stores one voucher on an amount of 1000 and names the template and the lines that must
// be there. Expected lines are looked up one by one, so a case lists only those that tell it apart
// from its neighbours.
TEST_F(PayRecPrinting, TheVoucherKindPayeeAndTaxChooseTheTemplateTheLineAndTheParty) {
  // Half the tax each way: 9 percent of 1000 is 90, twice, which makes the net of 1180 in the case
  // that uses it.
  const TColumns intraTax = {{"CGSTRt", 9.0}, {"CGSTAmt", 90.0}, {"SGSTRt", 9.0}, {"SGSTAmt", 90.0}};
  struct TCase {
    const char* what;
    K kind;
    const char* mode;
    const char* tag;
    long long bankCash, party, payee;  // payee 0: none
    double net;                        // on an amount of 1000
    TColumns more;
    const char* identifier;
    std::vector<std::string> detail, master;
  };
  // The cases come in contrasting pairs. The payee in state 27 with net 1180 gets PAYVOUCHER_I,
  // while the same payment with net 1000 falls back to PAYVOUCHER_S and prints the account instead
  // of the payee. A cash opposite account loses its party block on the GST-era form and keeps it
  // on the older one. The general receipt has a net of 1180 too, yet stays plain because its kind
  // never takes a tax template.
  const TCase cases[] = {
      {"a cash receipt without payee", K::GSTEra, "", "R", cash, debtor, 0, 1000, {}, "PAYVOUCHER_S",
       {"ItemName=CASH RECEIVE", "Gross=1000.00", "Net=1000.00"},
       {"Invoice=RECEIPT VOUCHER", "Party=Kulkarni Stores", "Add1=8 Tilak Road Sadashiv Peth", "Add2= ",
        "Add3=Pune : 411002", "Add4=Phone: 020-2445566", "Add5=EmailID : kulkarni@example.in", "State=" + away,
        "GSTIN=27CCCPK9012C1Z8"}},
      {"a bank payment with IGST to a payee of another state", K::GSTEra, "", "P", bank, commission, patil, 1180,
       {{"IGSTRt", 18.0}, {"IGSTAmt", 180.0}, {"ChqNo", "556677"}}, "PAYVOUCHER_I",
       {"ItemName=Commission A/c", "IGSTRt=18.00", "IGSTAmt=180.00", "CGSTAmt=0.00", "Net=1180.00"},
       {"Invoice=PAYMENT VOUCHER", "Party=Patil Logistics", "Add1=Plot 9 MIDC", "Add2=", "Add5=Nashik : 422010",
        "State=" + away, "GSTIN=27AAKPP4444L1Z1", "TotIGST=180.00", "NetAmt=1180.00",
        "InWords=Rupees One Thousand One Hundred Eighty Only."}},
      {"the same payment with its tax left to the self invoice", K::GSTEra, "", "P", bank, commission, patil, 1000,
       {{"ChqNo", "556677"}, {"ChqDate", "2024-05-04"}}, "PAYVOUCHER_S",
       {"ItemName=Cheque of State Bank A/c, No.: 556677, Date: 04/05/2024"},
       {"Party=Commission A/c", "Add1= ", "Add3= : ", "State="}},
      {"a payee of the firm's state with CGST and SGST", K::GSTEra, "", "P", cash, commission, shah, 1180, intraTax,
       "PAYVOUCHER_G", {"ItemName=Commission A/c", "CGSTAmt=90.00", "SGSTRt=9.00"},
       {"Party=Shah Agencies", "Add1=4 Lal Darwaja", "Add2=Opp. Bus Stand", "Add3=Old City", "Add4=Ward 3",
        "Add5=Ahmedabad : 380001", "State=" + home, "TotCGST=90.00", "TotSGST=90.00", "TotAmt2=1000.00"}},
      {"the older form prints by its mode, not the row's tag", K::BeforeGST, "P", "R", cash, debtor, 0, 1000, {},
       "PAYVOUCHER_S", {"ItemName=CASH PAYMENT"}, {"Invoice=PAYMENT VOUCHER", "Party=Kulkarni Stores"}},
      {"a bank receipt of the older form: cheque without the payer's bank", K::BeforeGST, "R", "R", bank, debtor, 0,
       1000, {{"ChqNo", "123456"}, {"ChqDate", "2024-05-05"}, {"BankName", "HDFC Bank"}}, "PAYVOUCHER_S",
       {"ItemName=Cheque No.: 123456, Date: 05/05/2024"}, {"Invoice=RECEIPT VOUCHER"}},
      {"a cash opposite account on the GST-era form prints no party", K::GSTEra, "", "P", bank, cash, 0, 1000, {},
       "PAYVOUCHER_S", {"ItemName=Cheque of State Bank A/c, No.: , Date: "}, {"Party=", "Add1= ", "Add3= : "}},
      {"the older form prints the cash account as stored", K::BeforeGST, "P", "P", bank, cash, 0, 1000, {},
       "PAYVOUCHER_S", {}, {"Party=Cash A/c"}},
      {"a general receipt by cheque names the payer's bank", K::General, "", "R", bank, debtor, 0, 1180,
       {{"ChqNo", "123456"}, {"ChqDate", "2024-05-05"}, {"BankName", "HDFC Bank"}, {"CGSTAmt", 90.0}},
       "PAYVOUCHER_S", {"ItemName=Cheque No.: 123456, Date: 05/05/2024, Bank: HDFC Bank", "Net=1180.00"},
       {"Invoice=RECEIPT VOUCHER", "Party=Kulkarni Stores", "NetAmt=1180.00", "SoftwareBy=Software By: Tarn Infotech"}},
      {"a general contra entry prints no party", K::General, "", "P", cash, secondBank, 0, 1000, {},
       "PAYVOUCHER_S", {"ItemName=CASH PAYMENT", "Gross=1000.00", "Net=1000.00"},
       {"Invoice=PAYMENT VOUCHER", "Party=", "Add1= ", "Add2= ", "Add3= : ", "Add4=", "Add5=", "GSTIN="}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TColumns more = c.more;
    // Payee 0 leaves the column null, so the writer finds no payee row.
    if (c.payee > 0) more.emplace_back("ExPartyID", c.payee);
    // The category is stored as the matching form would store it; the kind handed to Build is what
    // steers the writer.
    const long long id = Voucher(c.kind == K::General ? "GEN" : c.kind == K::GSTEra ? "GST" : "", c.tag, c.bankCash,
                                 c.party, 1000, c.net, more);
    const TVoucherPrintData run = Build(id, c.kind, c.mode);
    ASSERT_TRUE(run.found);
    EXPECT_EQ(run.identifier, c.identifier);
    const auto detail = SectionKeys(run.data, "DETAIL-1-1");
    const auto master = SectionKeys(run.data, "MASTER-1");
    // The whole file is shown on a failure, since the line alone would not tell what was printed
    // in its place.
    for (const auto& line : c.detail) EXPECT_TRUE(Has(detail, line)) << line << "\n" << Lines(run.data);
    for (const auto& line : c.master) EXPECT_TRUE(Has(master, line)) << line << "\n" << Lines(run.data);
    // The general voucher carries no tax keys, the others all of them.
    const bool general = c.kind == K::General;
    // One rate key in the detail and one total in the master stand for their groups. They are
    // expected on plain vouchers of the other two kinds as well, because the writer goes by the
    // kind here.
    EXPECT_EQ(HasKey(detail, "CGSTRt"), !general);
    EXPECT_EQ(HasKey(master, "TotIGST"), !general);
    EXPECT_EQ(HasKey(master, "SoftwareBy"), general);
    // The second line holds its number only.
    EXPECT_EQ(SectionKeys(run.data, "DETAIL-1-2"), std::vector<std::string>{"SrNo=1"});
  }
  // An id without a row must come back as not found and not as an empty voucher.
  EXPECT_FALSE(Build(999999, K::GSTEra).found);
}

// Covers the joined contact lines, where a missing part takes its label along, and the two
// conditions for a logo.
TEST_F(PayRecPrinting, TheFirmLinesAndTheLogoAsTheFirmHasThem) {
  // One voucher serves the whole test: every Build reads the firm row and the globals again, so
  // changes between builds show up at once.
  const long long id = Voucher("GST", "P", cash, commission, 1000, 1000);
  struct TCase {
    const char *phone, *mobile, *pan;
    std::string fAdd4, fAdd5;
  } cases[] = {
      {"0261-2345678", "9825011111", "AAAPS1234A", "Phone No.: 0261-2345678, Mobile No.: 9825011111",
       "PAN : AAAPS1234A, EmailID : accounts@shreetraders.in"},
      {nullptr, "9825011111", nullptr, "Mobile No.: 9825011111", "EmailID : accounts@shreetraders.in"},
      {nullptr, nullptr, "AAAPS1234A", "", "PAN : AAAPS1234A, EmailID : accounts@shreetraders.in"},
  };
  // A null pointer becomes an empty TValue, which clears the column, so the cases test a missing
  // number and not an empty text.
  auto text = [](const char* v) { return v ? TValue{std::string(v)} : TValue{}; };
  for (const TCase& c : cases) {
    System().Execute("UPDATE mst_Firm SET PhoneNo = :p, MobileNo = :m, PAN = :n WHERE FirmID = 1",
                     {{":p", text(c.phone)}, {":m", text(c.mobile)}, {":n", text(c.pan)}});
    const auto master = SectionKeys(Build(id, K::GSTEra).data, "MASTER-1");
    EXPECT_TRUE(Has(master, "fAdd4=" + c.fAdd4)) << c.fAdd4;
    EXPECT_TRUE(Has(master, "fAdd5=" + c.fAdd5)) << c.fAdd5;
  }
  // The logo prints only when the firm wants it and its file is there; the
  // signature never shows on a voucher but its keys are written.
  FirmHasLogo = true;
  // The path is set before the file exists, so the first build sees the wish for a logo without
  // its file: the flag is False while LogoFile still names the path.
  FirmLogoPath = (dir / "Image" / "logo.png").string();
  auto master = SectionKeys(Build(id, K::GSTEra).data, "MASTER-1");
  EXPECT_TRUE(Has(master, "LogoPrint=False"));
  EXPECT_TRUE(Has(master, "LogoFile=" + FirmLogoPath));
  // Any content will do, because the writer only asks whether a regular file is there and does not
  // open it.
  dir.Write("Image/logo.png", "not really a picture");
  master = SectionKeys(Build(id, K::GSTEra).data, "MASTER-1");
  EXPECT_TRUE(Has(master, "LogoPrint=True"));
  // The opposite half: the file is still there, but the firm no longer wants it, and that alone
  // turns the flag off.
  FirmHasLogo = false;
  master = SectionKeys(Build(id, K::GSTEra).data, "MASTER-1");
  EXPECT_TRUE(Has(master, "LogoPrint=False"));
  EXPECT_TRUE(Has(master, "SignPrint=False"));
}

// Compares complete files, so it also catches a changed order, an extra key or a lost blank line,
// which the line look-ups of the other tests let pass. A wanted change of the layout therefore
// needs new golden files.
TEST_F(PayRecPrinting, TheWrittenFilesAreTheGoldenOnes) {
  // The vouchers are inserted while this table is being filled, so both rows exist before the
  // first Build. One case has tax and a payee in the firm's state; the other is a general receipt
  // with paise in its amount.
  const struct {
    const char* golden;
    K kind;
    long long id;
  } cases[] = {
      {"PayVou_GST_Intra.golden", K::GSTEra,
       Voucher("GST", "P", bank, commission, 1000, 1180,
               {{"ExPartyID", shah}, {"CGSTRt", 9.0}, {"CGSTAmt", 90.0}, {"SGSTRt", 9.0}, {"SGSTAmt", 90.0},
                {"ChqNo", "556677"}, {"ChqDate", "2024-05-04"}, {"Remark1", "Commission for April"},
                {"Remark2", "TDS not deducted"}})},
      {"PayVou_General_Receipt.golden", K::General,
       Voucher("GEN", "R", bank, debtor, 2500.75, 2500.75,
               {{"ChqNo", "123456"}, {"ChqDate", "2024-05-05"}, {"BankName", "HDFC Bank"}, {"Remark1", "Against bill S/101"}})},
  };
  for (const auto& c : cases) {
    const std::string expected = Golden(c.golden);
    const std::string written = Lines(Build(c.id, c.kind).data);
    // An empty golden text ends the test here with the file's name, instead of a long comparison
    // against nothing.
    ASSERT_FALSE(expected.empty()) << c.golden;
    EXPECT_EQ(written, expected) << c.golden << ": " << FirstDifference(written, expected);
  }
}

// Preview of the list's row, through the real report printer: its PDF copy read back.
TEST_F(PayRecPrinting, AGSTReceiptWithTaxTypedSavedAndPrinted) {
  // Goes the whole way from typing to paper, so it also checks that what the form stores is what
  // the writer reads.
  TFormPayRecGST form(nullptr);
  Show(form);
  QTest::keyClick(form._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form.ProcessTabShowing());
  Pick(form.cmbTag, "Receipt");
  Type(form.EditVoucherNo, "R-1");
  Pick(form.cmbBankCash, "State Bank A/c");
  Pick(form.cmbParty, "Commission A/c");
  Type(form.EditAmount, "1000");
  QTest::keyClick(form.EditAmount, Qt::Key_Return);
  Pick(form.cmbPayeeType, "Registered");
  Pick(form.cmbExParty, "Shah Agencies");
  Type(form.EditChqNo, "556677");
  Type(form.EditBankName, "HDFC Bank");
  Type(form.EditRemark[0], "Commission for April");
  Save(form);
  // The tax is worked out by the form and not typed: 1000 at 9 and 9 percent gives 90 and 90, so
  // Net is 1180. The differing net is what later selects the tax template.
  ASSERT_EQ(Rows("SELECT Tag, Amount, CGSTAmt, SGSTAmt, Net FROM trn_PayRec"), "R|1000|90|90|1180");
  LeaveAndPreview(form);
  // A fatal failure inside the helper only ends the helper. Without this check the test would go
  // on to dereference an output that may not be there.
  if (HasFatalFailure()) return;
  for (const auto& e : fs::directory_iterator(dir / "DAT"))  // the file lived for the run only
    EXPECT_EQ(e.path().filename().string().find("PayVou"), std::string::npos) << e.path();

  int pages = 0;
  const QString text = test::PdfText(*form.LastPrintOutput, &pages);
  EXPECT_EQ(pages, 1);
  // The payee's state is printed by name, which shows that the join to the state list reached the
  // paper.
  EXPECT_TRUE(text.contains(QString::fromStdString(home))) << home;
  for (const char* part :
       {"RECEIPT VOUCHER", "Shree Traders", "12 Ring Road Near Station", "Surat : 395002", "GSTIN: 24AAAPS1234A1Z5",
        "Party Name", "Shah Agencies", "4 Lal Darwaja", "Ahmedabad : 380001", "24ABCPS7777K1Z3",
        "Voucher No.", "R-1", "Voucher Date", "Commission A/c", "Taxable Amount", "CGST", "SGST", "1000.00", "9.00",
        "90.00", "1180.00", "** Net Payment Amount **", "Rupees One Thousand One Hundred Eighty Only.",
        "Commission for April", "For Shree Traders", "Authorised Signatory"})
    EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
  // The payee is in the firm's state, so the template for central and state tax must be the one
  // used; it has no integrated tax column.
  EXPECT_FALSE(text.contains("IGST"));
  EXPECT_FALSE(text.contains("Software By"));
}

// The older form prints through the same Preview, the kind by its own mode;
// with an empty list there is nothing to print and nothing is said.
TEST_F(PayRecPrinting, TheOlderFormPrintsItsListRowAsItsOwnKind) {
  {
    // An inner block, so that the form with the empty list is gone before the voucher is stored
    // and the second form opens.
    TFormPayRec empty(nullptr, "R");
    Show(empty);
    TExpectBoxes none;
    empty.btnPreview->click();
    EXPECT_FALSE(empty.LastPrintOutput.has_value());
  }
  // Stored before the form is made, so that the list it opens with already holds the row.
  Voucher("", "R", cash, debtor, 750, 750);
  TFormPayRec form(nullptr, "R");
  Show(form);
  ASSERT_EQ(form.qMainList.RecordCount(), 1);
  form._EditSearch->setFocus();
  test::PressKey(Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form.LastPrintOutput.has_value(); }));
  const QString text = test::PdfText(*form.LastPrintOutput);
  for (const char* part : {"RECEIPT VOUCHER", "CASH RECEIVE", "Kulkarni Stores", "750.00", "Rupees Seven Hundred Fifty Only."})
    EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
}

// The general form's road to paper: a bank payment typed by keys, saved, and
// previewed through the report printer as the plain voucher; the template's
// fields read back from its PDF copy.
TEST_F(PayRecPrinting, AGeneralPaymentTypedSavedAndPreviewedAsThePlainVoucher) {
  // No tax is typed or expected here: Amount and Net are stored alike at 2500.75 and the tax type
  // is None.
  TFormPayRecGen form(nullptr, "BP");
  Show(form);
  QTest::keyClick(form._EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form.ProcessTabShowing());
  Type(form.EditVoucherNo, "PV-9");
  Pick(form.cmbBankCash, "State Bank A/c");
  Pick(form.cmbParty, "Commission A/c");
  Type(form.EditAmount, "2500.75");
  QTest::keyClick(form.EditAmount, Qt::Key_Return);
  Type(form.EditChqNo, "112233");
  Type(form.EditRemark[0], "Commission for May");
  Save(form);
  ASSERT_EQ(Rows("SELECT Category, Tag, TaxType, SrNo1, ChqNo, Amount, Net FROM trn_PayRec"),
            "GEN|P|None|PV-9|112233|2500.75|2500.75");
  // The test types neither date, so the expected texts are read back from the stored row, in the
  // day/month/year form in which the voucher prints them. A fixed date would tie the test to the
  // day it runs.
  const std::string chequeDate = Rows("SELECT strftime('%d/%m/%Y', ChqDate) FROM trn_PayRec");
  const std::string payDate = Rows("SELECT strftime('%d/%m/%Y', PayDate) FROM trn_PayRec");
  LeaveAndPreview(form);
  if (HasFatalFailure()) return;

  int pages = 0;
  const QString text = test::PdfText(*form.LastPrintOutput, &pages);
  EXPECT_EQ(pages, 1);
  // The amount in words is looked for in two pieces, so a line break between rupees and paise on
  // the page does not matter.
  for (const std::string& part :
       {std::string("PAYMENT VOUCHER"), std::string("Shree Traders"), std::string("GSTIN: 24AAAPS1234A1Z5"),
        std::string("Commission A/c"), std::string("PV-9"), payDate,
        "Cheque of State Bank A/c, No.: 112233, Date: " + chequeDate, std::string("2500.75"),
        std::string("Rupees Two Thousand Five Hundred"), std::string("Seventy Five Paisa Only."),
        std::string("Commission for May"), std::string("For Shree Traders"), std::string("Authorised Signatory")})
    EXPECT_TRUE(text.contains(QString::fromStdString(part))) << part << " in " << text.toStdString();
  // The file names the software; the voucher's closing block prints no such line.
  EXPECT_FALSE(text.contains("Software By")) << text.toStdString();
  // The general voucher carries no tax, whatever the opposite account's rate.
  for (const char* absent : {"RECEIPT VOUCHER", "Taxable Amount", "CGST", "SGST", "IGST"})
    EXPECT_FALSE(text.contains(absent)) << absent;
}

// Calls the printer without a form. The amount 1500.5 must appear as 1500.50, and an unknown id
// must give no output, because the function returns before any printer run.
TEST_F(PayRecPrinting, AGeneralVoucherPrintsByItsIdWithoutTaxColumns) {
  const long long id = Voucher("GEN", "P", cash, creditor, 1500.5, 1500.5, {{"Remark1", "Part payment"}});
  const auto out = PrintPayRecVoucher(System(), Data(), id, K::General);
  ASSERT_TRUE(out.has_value());
  const QString text = test::PdfText(*out);
  for (const char* part : {"PAYMENT VOUCHER", "Mehta Traders", "V-7", "05/05/2024", "CASH PAYMENT", "1500.50",
                           "Rupees One Thousand Five Hundred", "Paisa Only.", "Part payment"})
    EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
  for (const char* absent : {"Taxable Amount", "CGST", "IGST"}) EXPECT_FALSE(text.contains(absent)) << absent;
  EXPECT_FALSE(PrintPayRecVoucher(System(), Data(), 999999, K::General).has_value());
}

// Shows that the template takes a file with more than one voucher, although the writer itself
// builds only one per file.
TEST_F(PayRecPrinting, TwoVouchersOfOneFileShareAPage) {
  // Two vouchers in one file, the second under the numbers 2.
  TPrintDataWriter both;
  const long long ids[] = {Voucher("GST", "R", cash, debtor, 500, 500), Voucher("GST", "P", cash, creditor, 700, 700)};
  // Each voucher is built alone and then copied line by line into the common writer, with m as its
  // number there.
  for (int m = 1; m <= 2; ++m) {
    const TVoucherPrintData one = Build(ids[m - 1], K::GSTEra);
    for (const std::string& line : one.data.Lines()) {
      if (line.empty()) {
        both.Blank();
      } else if (line[0] == '[') {
        // The brackets are cut off and the first 1 in the name, the voucher's number, becomes m:
        // for the second voucher "[DETAIL-1-2]" turns into "DETAIL-2-2" and "[MASTER-1]" into
        // "MASTER-2". Only the first is replaced, so the line number at the end stays.
        std::string name = line.substr(1, line.size() - 2);
        name.replace(name.find('1'), 1, std::to_string(m));
        both.Section(name);
      } else {
        // Split at the first equals sign, so a value that contains one itself is kept whole.
        both.Key(line.substr(0, line.find('=')), line.substr(line.find('=') + 1));
      }
    }
  }
  const auto out = RunReportPrinter(both, "PAYVOUCHER_S", printdata::PayVou);
  ASSERT_TRUE(out.has_value());
  int pages = 0;
  const QString text = test::PdfText(*out, &pages);
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(text.indexOf("RECEIPT VOUCHER") < text.indexOf("PAYMENT VOUCHER")) << text.toStdString();
  // Both item lines must be in the text, so neither voucher was dropped or printed over the other.
  EXPECT_TRUE(text.contains("CASH RECEIVE") && text.contains("CASH PAYMENT")) << text.toStdString();
}

}  // namespace
}  // namespace tarn
