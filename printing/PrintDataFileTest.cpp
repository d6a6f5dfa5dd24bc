/*
 * Checks that printouts are written byte for byte in the expected format and read back by the
 * profile reader's rules. Calls on a writer are compared with literal bytes typed by hand, then a
 * reader is filled from those bytes, from a saved file or from hand-made text, and its values,
 * section lists, cursor walks and numbering faults are compared. SaleBill and kSaleBillFile
 * describe the same bill twice and must be changed together. Tests that touch the disk do so in a
 * scratch folder of their own.
 */
#include "printing/PrintDataFile.h"

#include <gtest/gtest.h>

#include <QDate>

#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::ReadFile;
using test::TScratchDir;
namespace fs = std::filesystem;

// A sale bill as its writer makes it: lines, tax summary, then the header
// section, as bill writers order them. Texts in the program are UTF-8.
TPrintDataWriter SaleBill() {
  namespace m = key::master;
  namespace d = key::detail;
  namespace s = key::summary;
  // The writer appends lines in the order of the calls, so kSaleBillFile has to list the same
  // entries in this order; a key added, dropped or moved here needs the same change there.
  TPrintDataWriter w;
  w.Section(HeaderSection());
  w.Key(key::header::Output, kOutputPDF);
  // An empty value still takes a line, "Top=". The reader gives an empty text for it, just as for
  // a key that is missing.
  w.Key(key::header::Top, "");
  w.Blank();
  w.Section(DetailSection(1, 1));
  w.Key(d::SrNo, "1");
  w.Key(d::SrNo1, "1");
  // The en dash U+2013 exists in Windows-1252 as the byte 0x96. One character outside that code
  // page anywhere in this bill would turn the whole file into UTF-8 and break the byte comparison.
  w.Key(d::ItemName, "Cotton Yarn 40s \u2013 Grey");
  w.Key(d::HSN, "5205");
  w.Key(d::Unit, "KGS");
  w.Key(d::Qty, PrintQuantity(12.5, 3));
  w.Key(d::Rate, PrintAmount(80));
  // The two rate formats differ: a line rate of 18 prints as "18.00%" with two decimals, a summary
  // rate of 9 as "9.000%" with three.
  w.Key(d::GSTRate, PrintLineRate(18));
  w.Key(d::CGSTRt, PrintAmount(9));
  w.Key(d::Amt, PrintAmount(1000));
  w.Key(d::ExCol(1), "L-7");
  w.Section(DetailSection(1, 2));
  // A ruled line or a tax line is a section like the item lines and needs its own SrNo. Without it
  // a walk over DETAIL-1-n would end here and the CGST line after it would not print.
  w.Key(d::SrNo, "2");
  w.Key(d::Amt, kRuleLine);
  w.Section(DetailSection(1, 3));
  w.Key(d::SrNo, "3");
  w.Key(d::ItemName1, "CGST");
  w.Key(d::Amt, PrintAmount(90));
  w.Section(SummarySection(1, 1));
  w.Key(s::SrNo, "1");
  w.Key(s::HSN, "5205");
  w.Key(s::Gross, PrintAmount(1000));
  w.Key(s::Rate1, PrintSummaryRate(9));
  w.Key(s::Amt1, PrintAmount(90));
  w.Key(s::Rate2, PrintSummaryRate(9));
  w.Key(s::Amt2, PrintAmount(90));
  // The total row leaves out Rate1 and Rate2 altogether; a template that asks for them reads empty
  // texts.
  w.Section(SummarySection(1, 2));
  w.Key(s::SrNo, "2");
  w.Key(s::HSN, kSummaryTotal);
  w.Key(s::Gross, PrintAmount(1000));
  w.Key(s::Amt1, PrintAmount(90));
  w.Key(s::Amt2, PrintAmount(90));
  w.Blank();
  // The document's header section may follow its lines and summary because the reader looks
  // sections up by name, not by their place in the file.
  w.Section(MasterSection(1));
  w.Key(m::SrNo, "1");
  w.Key(m::Format, "1");
  w.Key(m::Invoice, "Tax Invoice - Debit Memo");
  w.Key(m::Original, "Original for Recipient");
  w.Key(m::Copies, "1");
  w.Key(m::FirmName, "Shree Ganesh Traders");
  w.Key(m::fAdd(1), "12 M.G. Road");
  w.Key(m::fGSTIN, "24AAACS1234A1Z5");
  w.Key(m::Party, "Caf\u00e9 Ram & Co.");
  // The line break inside the address becomes one blank, giving "Add1=Shop 4 Station Road" on a
  // single line.
  w.Key(m::Add(1), "Shop 4\r\nStation Road");
  w.Key(m::State, "24-Gujarat");
  w.Key(m::GSTIN, "24AABCR5678B1Z2");
  w.Key(m::InvNo, "12/A");
  // Dates print day first: 5 March 2024 becomes "05/03/2024". A day and month that differ make a
  // swap visible.
  w.Key(m::InvDate, PrintDate(QDate(2024, 3, 5)));
  w.Key(m::Ex(1), CaptionValue("Transporter", "Shiv Roadways"));
  w.Key(m::ExCol(1), "Lot No.");
  // Two styles of yes and no exist side by side: PrintYesNo(false) gives "No", while
  // PrintFlag(false) further down gives "False".
  w.Key(m::IsRevCharge, PrintYesNo(false));
  w.Key(m::TotQty, PrintQuantity(12.5, 3));
  w.Key(m::NetAmt, PrintAmount(1180));
  w.Key(m::InWords, RupeesInWords(1180));
  w.Key(m::InWordsTax, RupeesInWords(180));
  w.Key(m::SumHead1, "Central Tax");
  w.Key(m::SumHead2, "State Tax");
  w.Key(m::Terms(1), "Goods once sold will not be taken back.");
  w.Key(m::Bank(1), "Bank Details :-");
  w.Key(m::Bank(2), "Bank Name : " + Bold("State Bank of India, Ring Road"));
  w.Key(m::ForName, "For Shree Ganesh Traders");
  w.Key(m::IsUT, PrintFlag(false));
  w.Key(m::LogoPrint, PrintFlag(false));
  w.Key(m::SignPrint, PrintFlag(false));
  w.Key(m::Heading, PrintFlag(true));
  return w;
}

// The same file typed from the key lists: Windows-1252 bytes, CR LF after
// every line (the last one too), no byte-order mark.
const std::string kSaleBillFile =
    "[Header]\r\n"
    "Output=PDF\r\n"
    "Top=\r\n"
    "\r\n"
    "[DETAIL-1-1]\r\n"
    "SrNo=1\r\n"
    "SrNo1=1\r\n"
    "ItemName=Cotton Yarn 40s \x96 Grey\r\n"
    "HSN=5205\r\n"
    "Unit=KGS\r\n"
    "Qty=12.500\r\n"
    "Rate=80.00\r\n"
    "GSTRate=18.00%\r\n"
    "CGSTRt=9.00\r\n"
    "Amt=1000.00\r\n"
    "ExCol1=L-7\r\n"
    "[DETAIL-1-2]\r\n"
    "SrNo=2\r\n"
    "Amt=-------------------\r\n"
    "[DETAIL-1-3]\r\n"
    "SrNo=3\r\n"
    "ItemName1=CGST\r\n"
    "Amt=90.00\r\n"
    "[SUMMARY-1-1]\r\n"
    "SrNo=1\r\n"
    "HSN=5205\r\n"
    "Gross=1000.00\r\n"
    "Rate1=9.000%\r\n"
    "Amt1=90.00\r\n"
    "Rate2=9.000%\r\n"
    "Amt2=90.00\r\n"
    "[SUMMARY-1-2]\r\n"
    "SrNo=2\r\n"
    "HSN=** Total **\r\n"
    "Gross=1000.00\r\n"
    "Amt1=90.00\r\n"
    "Amt2=90.00\r\n"
    "\r\n"
    "[MASTER-1]\r\n"
    "SrNo=1\r\n"
    "Format=1\r\n"
    "Invoice=Tax Invoice - Debit Memo\r\n"
    "Original=Original for Recipient\r\n"
    "Copies=1\r\n"
    "FirmName=Shree Ganesh Traders\r\n"
    "fAdd1=12 M.G. Road\r\n"
    "fGSTIN=24AAACS1234A1Z5\r\n"
    "Party=Caf\xe9 Ram & Co.\r\n"
    "Add1=Shop 4 Station Road\r\n"
    "State=24-Gujarat\r\n"
    "GSTIN=24AABCR5678B1Z2\r\n"
    "InvNo=12/A\r\n"
    "InvDate=05/03/2024\r\n"
    "Ex1=Transporter : <b>Shiv Roadways</b>\r\n"
    "ExCol1=Lot No.\r\n"
    "IsRevCharge=No\r\n"
    "TotQty=12.500\r\n"
    "NetAmt=1180.00\r\n"
    "InWords=Rupees One Thousand One Hundred Eighty Only.\r\n"
    "InWordsTax=Rupees One Hundred Eighty Only.\r\n"
    "SumHead1=Central Tax\r\n"
    "SumHead2=State Tax\r\n"
    "Terms1=Goods once sold will not be taken back.\r\n"
    "Bank1=Bank Details :-\r\n"
    "Bank2=Bank Name : <b>State Bank of India, Ring Road</b>\r\n"
    "ForName=For Shree Ganesh Traders\r\n"
    "IsUT=False\r\n"
    "LogoPrint=False\r\n"
    "SignPrint=False\r\n"
    "Heading=True\r\n"
    "; end of print data\r\n";

// Goes through SaveToFile and the disk instead of Bytes, so a line end translated on the way out
// would show as a difference.
TEST(PrintDataFile, ADocumentIsWrittenByteForByteAsTheFormatSays) {
  TScratchDir dir;
  const fs::path file = dir / "GSTBill.TPQ";
  SaleBill().SaveToFile(file);
  EXPECT_EQ(ReadFile(file), kSaleBillFile);

  TPrintDataReader reader;
  ASSERT_TRUE(reader.Load(file));
  // The file holds é as the single byte 0xE9; the reader has to turn it back into UTF-8, the
  // encoding of texts inside the program.
  EXPECT_EQ(reader.Value("MASTER-1", "Party"), "Caf\u00e9 Ram & Co.");
  EXPECT_EQ(reader.Value("DETAIL-1-1", "ItemName"), "Cotton Yarn 40s \u2013 Grey");
  // The bill numbers DETAIL-1- from 1 to 3, SUMMARY-1- from 1 to 2 and MASTER- from 1, with a SrNo
  // in every one of these sections, so no fault is due.
  EXPECT_TRUE(NumberingFaults(reader).empty());
}

// Covers the section names and amount formats of a two-sided statement: left and right rows are
// separate families under the same group number, so each side counts from 1.
TEST(PrintDataFile, AStatementIsWrittenByteForByteAsTheFormatSays) {
  namespace st = key::statement;
  namespace g = key::group;
  namespace r = key::row;
  TPrintDataWriter w;
  w.Section(HeaderSection());
  w.Key(key::header::Output, kOutputPDF1);
  w.Section(MainSection());
  w.Key(st::FirmName, "Shree Ganesh Traders");
  w.Key(st::Address(1), "12 M.G. Road");
  w.Key(st::Address(2), "Surat : 395003");
  w.Key(st::GSTIN, "GST No. : 24AAACS1234A1Z5");
  w.Key(st::Period, "From: " + PrintDate(QDate(2023, 4, 1)) + " To: " + PrintDate(QDate(2024, 3, 31)));
  w.Key(st::L_Head1, "CREDIT");
  w.Key(st::R_Head1, "DEBIT");
  w.Key(st::SignByFirm, "For Shree Ganesh Traders");
  w.Section(GroupSection(1));
  w.Key(g::SrNo, "1");
  w.Key(g::GroupName, "Account Statement for Ram & Co.");
  w.Key(g::PartyName, "Ram & Co.");
  w.Key(g::Mobile, "Mobile No.: 9825012345");
  w.Key(g::GST, "GST No.: 24AABCR5678B1Z2");
  // Statement amounts are grouped the Indian way, three digits and then pairs: 1234567.5 prints as
  // "12,34,567.50". Bill amounts such as 1000.00 carry no separators.
  w.Key(g::gTotal, PrintStatementAmount(1234567.5));
  w.Section(LeftRowSection(1, 1));
  w.Key(r::SrNo, "1");
  w.Key(r::Desc, "CR Opening Balance");
  // A zero statement amount prints as the word "Nil", not as "0.00".
  w.Key(r::Amt, PrintStatementAmount(0));
  w.Key(r::RowID, "B");
  w.Section(RightRowSection(1, 1));
  w.Key(r::SrNo, "1");
  w.Key(r::Desc, "05/03/2024 Sale 12/A");
  w.Key(r::Amt, PrintStatementAmount(1234567.5));
  w.Key(r::RowID, "");
  w.Section(RightRowSection(1, 2));
  // The second right-hand row also carries SrNo 1. The walk goes by the number in the section name
  // and asks of SrNo just that it is not blank, so repeated values do not end the family.
  w.Key(r::SrNo, "1");
  w.Key(r::Desc, "DR Closing Balance");
  // A negative amount keeps its minus sign in front of the grouped digits: -2500 prints as
  // "-2,500.00".
  w.Key(r::Amt, PrintStatementAmount(-2500));
  w.Key(r::RowID, "T");

  EXPECT_EQ(w.Bytes(),
            "[Header]\r\n"
            "Output=PDF1\r\n"
            "[Main]\r\n"
            "FirmName=Shree Ganesh Traders\r\n"
            "Address1=12 M.G. Road\r\n"
            "Address2=Surat : 395003\r\n"
            "GSTIN=GST No. : 24AAACS1234A1Z5\r\n"
            "Period=From: 01/04/2023 To: 31/03/2024\r\n"
            "L_Head1=CREDIT\r\n"
            "R_Head1=DEBIT\r\n"
            "SignByFirm=For Shree Ganesh Traders\r\n"
            "[Group-1]\r\n"
            "SrNo=1\r\n"
            "GroupName=Account Statement for Ram & Co.\r\n"
            "PartyName=Ram & Co.\r\n"
            "Mobile=Mobile No.: 9825012345\r\n"
            "GST=GST No.: 24AABCR5678B1Z2\r\n"
            "gTotal=12,34,567.50\r\n"
            "[LDetail-1-1]\r\n"
            "SrNo=1\r\n"
            "Desc=CR Opening Balance\r\n"
            "Amt=Nil\r\n"
            "RowID=B\r\n"
            "[RDetail-1-1]\r\n"
            "SrNo=1\r\n"
            "Desc=05/03/2024 Sale 12/A\r\n"
            "Amt=12,34,567.50\r\n"
            "RowID=\r\n"
            "[RDetail-1-2]\r\n"
            "SrNo=1\r\n"
            "Desc=DR Closing Balance\r\n"
            "Amt=-2,500.00\r\n"
            "RowID=T\r\n"
            "; end of print data\r\n");
}

TEST(PrintDataFile, TextsOutsideTheAnsiCodePageAreKeptInUtf8) {
  // A Gujarati party name and the rupee sign have no Windows-1252 byte; the
  // file then says it is UTF-8 with a byte-order mark and nothing is lost.
  TPrintDataWriter w;
  w.Section(MasterSection(1));
  w.Key("SrNo", "1");
  w.Key("Party", "\u0AB0\u0ABE\u0AAE \u0A8F\u0AA8\u0ACD\u0AA1 \u0A95\u0A82.");
  w.Key("NetAmt", "\u20B9 1180.00 \u2013 caf\u00e9");
  const std::string bytes = w.Bytes();
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  // The encoding is chosen for the file as a whole: the dash and the é would fit Windows-1252, but
  // beside the rupee sign they are written in UTF-8 too. Searching with the line ends on both
  // sides proves the line holds nothing else.
  EXPECT_NE(bytes.find("\r\nNetAmt=\u20B9 1180.00 \u2013 caf\u00e9\r\n"), std::string::npos);
  const auto reader = TPrintDataReader::FromBytes(bytes);
  EXPECT_EQ(reader.Value("MASTER-1", "Party"), "\u0AB0\u0ABE\u0AAE \u0A8F\u0AA8\u0ACD\u0AA1 \u0A95\u0A82.");
  EXPECT_EQ(reader.Value("MASTER-1", "NetAmt"), "\u20B9 1180.00 \u2013 caf\u00e9");

  // Each Windows-1252 character is one byte, and reads back as itself.
  struct Case {
    // The character in UTF-8, as the program holds it, and below it the one byte it must become in
    // the file.
    const char* text;
    const char* byte;
  };
  // Most of these lie in 0x80 to 0x9F, where Windows-1252 differs from Latin-1 and a plain cast of
  // the code point would go wrong: U+20AC must become 0x80. U+00A0 also shows that a no-break
  // space is not dropped as a blank around the value.
  for (const Case& c : {Case{"\u20AC", "\x80"}, Case{"\u2018", "\x91"}, Case{"\u201D", "\x94"},
                        Case{"\u2014", "\x97"}, Case{"\u00A0", "\xA0"}, Case{"\u00FF", "\xFF"},
                        Case{"\u0178", "\x9F"}}) {
    TPrintDataWriter one;
    one.Section("S");
    one.Key("K", c.text);
    // Comparing the complete bytes also proves that no byte-order mark is written when the code
    // page suffices.
    EXPECT_EQ(one.Bytes(), std::string("[S]\r\nK=") + c.byte + "\r\n; end of print data\r\n") << c.text;
    EXPECT_EQ(TPrintDataReader::FromBytes(one.Bytes()).Value("S", "K"), c.text);
  }
}

TEST(PrintDataFile, NoValueCanOpenASectionOrAddAKey) {
  struct Case {
    const char* value;
    const char* written;
  };
  // CR LF counts as one break, so "c", two CR LF pairs and "d" give two blanks between the
  // letters. U+0085 takes two bytes in UTF-8 yet becomes one blank; with the blanks on either side
  // of it that makes three. Brackets and equals signs stay, since they mean nothing in the middle
  // of a value's line.
  const std::vector<Case> cases = {
      {"12 MG Road\r\nPune", "12 MG Road Pune"},
      {"a\nb\rc\r\n\r\nd", "a b c  d"},
      {"Ram\r\n[MASTER-2]\r\nSrNo=1", "Ram [MASTER-2] SrNo=1"},
      {"x\nNetAmt=0.00", "x NetAmt=0.00"},
      {"tab\there\x01", "tab here "},
      {"C1 \u0085 break", "C1   break"},  // NEXT LINE is a line break too
      {"=[b]=", "=[b]="},                 // harmless on its line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FoldPrintDataValue(c.value), c.written);
    TPrintDataWriter w;
    w.Section(MasterSection(1));
    w.Key("SrNo", "1");
    // The value under test stands before the real NetAmt on purpose. The first occurrence of a key
    // wins, so if "x\nNetAmt=0.00" were split over two lines, its 0.00 would hide the 1180.00
    // written next.
    w.Key("Add1", c.value);
    w.Key("NetAmt", "1180.00");
    ASSERT_EQ(w.Lines().size(), 5u);  // the section, three keys and the end marker
    const auto reader = TPrintDataReader::FromBytes(w.Bytes());
    // For the value containing "[MASTER-2]" a second name would appear here if the bracket ever
    // came to stand at the start of a line.
    EXPECT_EQ(reader.SectionNames(), std::vector<std::string>{"MASTER-1"});
    EXPECT_EQ(reader.Value("MASTER-1", "NetAmt"), "1180.00");
  }
}

// A value kept with its blanks reads back as written, its own quotation
// marks too; a plain one loses the blanks around it.
TEST(PrintDataFile, AValueKeptWithItsBlanksReadsBackWhole) {
  // The values have blanks at both ends, quotation marks of their own, nothing at all, or nothing
  // special. The writer's marks form the outer pair and the reader takes off one pair, so 'single'
  // keeps its own.
  const std::vector<std::string> values = {"     9 | A/09  | ", "  \"quoted\"  ", "'single'", "", "plain"};
  TPrintDataWriter w;
  w.Section(LeftRowSection(1, 1));
  for (size_t i = 0; i < values.size(); ++i) w.KeyWithBlanks("Text" + std::to_string(i), values[i]);
  w.Key("Plain", "     9 | A/09  | ");
  const auto reader = TPrintDataReader::FromBytes(w.Bytes());
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(reader.Value("LDetail-1-1", "Text" + std::to_string(i)), values[i]);
  // Through Key the same text loses the five blanks in front and the one at the end, while the two
  // blanks before the last bar stay because they are inside the value.
  EXPECT_EQ(reader.Value("LDetail-1-1", "Plain"), "9 | A/09  |");
}

TEST(PrintDataFile, TheWriterRefusesNamesTheFileCannotHold) {
  TPrintDataWriter w;
  // A key needs an open section: a line ahead of the first section belongs to none and could not
  // be read back.
  EXPECT_THROW(w.Key("SrNo", "1"), std::logic_error);  // no section yet
  // Each name would be read back differently or not at all: a bracket or "=" changes how the line
  // is split, blanks at the ends are trimmed by the reader, and a line break starts a new line.
  for (const char* bad : {"", "A]B", "[A", "A=B", " A", "A ", "A\nB"}) {
    EXPECT_THROW(w.Section(bad), std::invalid_argument) << bad;
  }
  w.Section("MASTER-1");
  for (const char* bad : {"", "Sr=No", "[Amt", "Amt\r\n", " Amt", "Amt\t"}) {
    EXPECT_THROW(w.Key(bad, "x"), std::invalid_argument) << bad;
  }
  // A refused call must leave no trace. After all the failed attempts the lines hold the one valid
  // section and the end marker, which Lines adds itself.
  EXPECT_EQ(w.Lines(), (std::vector<std::string>{"[MASTER-1]", "; end of print data"}));
}

// Covers a missing folder first and then an older file at the same path. The writer must not
// create the folder, and the new content must replace the old entirely.
TEST(PrintDataFile, SavingReplacesTheOlderFileInOnePiece) {
  TScratchDir dir;
  const fs::path file = dir / "DAT" / "PC1_GSTBill.TPQ";
  TPrintDataWriter w;
  w.Section("Header");
  w.Key("Output", "PDF");
  EXPECT_THROW(
      {
        try {
          // The inner try checks the message and then throws the exception on, because
          // EXPECT_THROW needs to see it to check its type. The reason at the end of the message
          // is the system's own text.
          w.SaveToFile(file);
        } catch (const std::runtime_error& e) {
          EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + file.string() + "\". No such file or directory");
          throw;
        }
      },
      std::runtime_error);

  // This puts the DAT folder in place as well as the older file. The old text is longer than the
  // new, so writing over it without cutting it off would leave its tail behind the end marker.
  dir.Write("DAT/PC1_GSTBill.TPQ", "[MASTER-1]\r\nSrNo=1\r\nParty=an older bill, much longer than the new file\r\n");
  w.SaveToFile(file);
  EXPECT_EQ(ReadFile(file), "[Header]\r\nOutput=PDF\r\n; end of print data\r\n");
  // One entry in the folder means that saving left no temporary file beside the finished one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "DAT"), fs::directory_iterator()), 1);  // no part left
}

TEST(PrintDataFile, EachComputerHasItsOwnFile) {
  const fs::path app = "/srv/tarn";
  EXPECT_EQ(PrintDataPath(app, "ACCOUNTS1", printdata::GSTBill), app / "DAT" / "ACCOUNTS1_GSTBill.TPQ");
  EXPECT_EQ(PrintDataPath(app, "counter-2", printdata::Summary3B), app / "DAT" / "counter-2_3B.TPQ");
  EXPECT_NE(PrintDataPath(app, "ACCOUNTS1", "JobBill"), PrintDataPath(app, "ACCOUNTS2", "JobBill"));

  // Two computers' runs in one folder: each reads back its own bill.
  TScratchDir dir;
  std::filesystem::create_directories(dir / "DAT");
  // Both files are written before either is read. If the two paths were the same, ACCOUNTS1 would
  // read back the party of ACCOUNTS2.
  for (const char* computer : {"ACCOUNTS1", "ACCOUNTS2"}) {
    TPrintDataWriter w;
    w.Section(MasterSection(1));
    w.Key("SrNo", "1");
    w.Key("Party", std::string("party of ") + computer);
    w.SaveToFile(PrintDataPath(dir.path(), computer, printdata::GSTBill));
  }
  for (const char* computer : {"ACCOUNTS1", "ACCOUNTS2"}) {
    TPrintDataReader r;
    ASSERT_TRUE(r.Load(PrintDataPath(dir.path(), computer, printdata::GSTBill)));
    EXPECT_EQ(r.Value("MASTER-1", "Party"), std::string("party of ") + computer);
  }
}

// A hand-made file that exercises every reading rule.
const std::string kHandMade =
    "Orphan=before any section\r\n"
    "[MASTER-1]\r\n"
    "SrNo=1\r\n"
    "Party=Ram & Co.\r\n"
    "party=second spelling, never read\r\n"
    "Party=second line, never read\r\n"
    "ItemName=\"Cotton Yarn\"\r\n"
    "Single='Polyester'\r\n"
    "Inner=\"a\" and \"b\"\r\n"
    "Unbalanced=\"open\r\n"
    "Mixed=\"mixed'\r\n"
    "Lone=\"\r\n"
    "Padded=   spaced out\t \r\n"
    "QuotedBlanks=\"  kept inside  \"\r\n"
    "Equals=a=b=c\r\n"
    "  Indented Key  = value\r\n"
    "NoEquals line\r\n"
    "Empty=\r\n"
    "Long=" + std::string(3000, 'x') + "\r\n"
    "LongQuoted=\"" + std::string(2047, 'y') + "\"\r\n"
    "Bytes=caf\xe9 \x80\r\n"
    "   [  Detail-1-1  ]   \r\n"
    "SrNo=   \r\n"
    "[master-1]\r\n"
    "Extra=only in the second occurrence\r\n"
    "[Header]\n"
    "Output=PDF\r"
    "Top=25\r\n";

TEST(PrintDataReader, ReadsByTheProfileReadersRules) {
  const auto file = TPrintDataReader::FromBytes(kHandMade);
  struct Case {
    const char* section;
    const char* key;
    std::string value;
  };
  // Quotation marks come off before the length is cut: LongQuoted has 2047 letters between two
  // marks, and all of them survive. A lone mark is not a pair and stays. The pair must match, so a
  // double mark closed by a single one stays too. Orphan stands before the first section and
  // cannot be reached even with an empty section name.
  const std::vector<Case> cases = {
      {"MASTER-1", "Party", "Ram & Co."},           // the first line of a key wins
      {"Master-1", "PARTY", "Ram & Co."},           // names without case
      {"master-1", "party", "Ram & Co."},
      {"MASTER-1", "ItemName", "Cotton Yarn"},      // one pair of double quotes dropped
      {"MASTER-1", "Single", "Polyester"},          // or single quotes
      {"MASTER-1", "Inner", "a\" and \"b"},         // the enclosing pair only
      {"MASTER-1", "Unbalanced", "\"open"},
      {"MASTER-1", "Mixed", "\"mixed'"},
      {"MASTER-1", "Lone", "\""},
      {"MASTER-1", "Padded", "spaced out"},         // blanks around dropped
      {"MASTER-1", "QuotedBlanks", "  kept inside  "},
      {"MASTER-1", "Equals", "a=b=c"},              // everything after the first "="
      {"MASTER-1", "Indented Key", "value"},
      {"MASTER-1", "NoEquals line", ""},
      {"MASTER-1", "Empty", ""},
      {"MASTER-1", "Long", std::string(2047, 'x')},  // cut to 2047 characters
      {"MASTER-1", "LongQuoted", std::string(2047, 'y')},
      {"MASTER-1", "Bytes", "caf\u00e9 \u20AC"},     // Windows-1252
      {"MASTER-1", "Extra", ""},                     // a repeated section is never seen
      {"MASTER-1", "Missing", ""},                   // missing key
      {"MASTER-9", "SrNo", ""},                      // missing section
      {"DETAIL-1-1", "SrNo", ""},                    // blanks only
      {"Header", "Output", "PDF"},                   // lines ended by LF or CR alone
      {"header", "top", "25"},
      {"", "Orphan", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file.Value(c.section, c.key), c.value) << c.section << " " << c.key;
  }
  // Names keep their first spelling, without the blanks inside or around the brackets. The second
  // master-1 goes to the repeated list instead, and the orphan line opens no section.
  EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"MASTER-1", "Detail-1-1", "Header"}));
  EXPECT_EQ(file.RepeatedSections(), std::vector<std::string>{"master-1"});
  EXPECT_FALSE(file.IsSectionEmpty("MASTER-1"));
  // This section exists but its SrNo holds blanks, so it counts as empty and ends its family;
  // HasSection below still finds it. MASTER-2 is empty because it is missing.
  EXPECT_TRUE(file.IsSectionEmpty("DETAIL-1-1"));
  EXPECT_TRUE(file.IsSectionEmpty("MASTER-2"));
  EXPECT_TRUE(file.HasSection("detail-1-1"));
  EXPECT_FALSE(file.HasSection("MASTER-2"));
}

TEST(PrintDataReader, AMissingFileReadsEmpty) {
  TScratchDir dir;
  // The reader starts with a value in it, so that the failed Load has something to clear.
  // Otherwise the previous document could be printed in place of the missing one.
  TPrintDataReader file = TPrintDataReader::FromBytes("[MASTER-1]\r\nSrNo=1\r\n");
  std::string error;
  EXPECT_FALSE(file.Load(dir / "none.TPQ", &error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_EQ(file.Value("MASTER-1", "SrNo"), "");
  // A folder is reported in words of its own, apart from a path that does not exist.
  EXPECT_FALSE(file.Load(dir.path(), &error));
  EXPECT_EQ(error, "it is a folder");
}

// A file broken off anywhere before its end marker would print as if whole,
// its last lines or documents missing: it is refused, and so is one past the
// size limit.
TEST(PrintDataReader, AFileCutShortOrPastTheSizeLimitIsRefused) {
  const std::string cut = "it ends before its end marker (the file was cut short)";
  // Three kinds of whole file: a Windows-1252 bill, a file from an unused writer, which is the end
  // marker alone, and a UTF-8 file, where a cut can also fall inside the byte-order mark or a
  // character.
  for (const std::string& whole : {SaleBill().Bytes(), TPrintDataWriter().Bytes(), [] {
         TPrintDataWriter utf8;  // with a byte-order mark
         utf8.Section("MASTER-1");
         utf8.Key("Party", "\u0AB0\u0ABE\u0AAE");
         return utf8.Bytes();
       }()}) {
    TPrintDataReader file;
    std::string error;
    ASSERT_TRUE(file.LoadBytes(whole, &error)) << error;
    // The line end after the marker may be lost; any byte more is a cut.
    for (size_t end : {whole.size() - 1, whole.size() - 2}) {
      EXPECT_TRUE(file.LoadBytes(whole.substr(0, end), &error)) << end << ": " << error;
    }
    // Tries every shorter length, from no bytes up to the marker without its last letter. For the
    // file holding just the marker, 19 characters and CR LF, lengths 0 to 18 are refused; 19 and
    // 20 passed above.
    for (size_t end = 0; end + 2 < whole.size(); ++end) {
      error.clear();
      ASSERT_FALSE(file.LoadBytes(whole.substr(0, end), &error)) << end;
      ASSERT_EQ(error, cut) << end;
      // The reader was full from the last successful call, so the first round proves that a
      // refusal clears it; the later rounds prove that nothing of the cut file stays.
      ASSERT_TRUE(file.SectionNames().empty()) << end;
    }
  }
  // The marker's words at the end of a value are not the marker.
  TPrintDataReader file;
  std::string error;
  // The marker has to be a line of its own; matching just the end of the text would accept this
  // file.
  EXPECT_FALSE(file.LoadBytes("[MASTER-1]\r\nSrNo=1\r\nParty=Ram; end of print data\r\n", &error));
  EXPECT_EQ(error, cut);

  TScratchDir dir;
  const std::string bytes = SaleBill().Bytes();
  // The cut falls exactly between two lines, so what is left is well-formed INI text, and the
  // absent marker is the one sign that the end is lost.
  const fs::path broken = dir.Write("broken.TPQ", bytes.substr(0, bytes.find("Heading=True")));
  EXPECT_FALSE(file.Load(broken, &error));
  EXPECT_EQ(error, cut);
  EXPECT_EQ(file.Value("MASTER-1", "SrNo"), "");

  // Blanks up to the limit, the marker last: read; one byte more: refused unread.
  const std::string head = "[MASTER-1]\r\nSrNo=1\r\n", tail = "\r\n; end of print data\r\n";
  // The filler is one long line of blanks, which the reader passes over. Head and tail take 20 and
  // 23 bytes, so 67108821 blanks bring the file to exactly 67108864 bytes.
  const std::string large = head + std::string(kPrintDataFileLimit - head.size() - tail.size(), ' ') + tail;
  ASSERT_EQ(large.size(), kPrintDataFileLimit);
  EXPECT_TRUE(file.Load(dir.Write("large.TPQ", large), &error)) << error;
  EXPECT_EQ(file.Value("MASTER-1", "SrNo"), "1");
  // One blank in front puts the file a single byte over the limit, which shows that the limit
  // itself is still allowed. The message gives the size in words, so it changes along with
  // kPrintDataFileLimit.
  EXPECT_FALSE(file.Load(dir.Write("larger.TPQ", " " + large), &error));
  EXPECT_EQ(error, "it is larger than 64 MB");
  EXPECT_FALSE(file.LoadBytes(" " + large, &error));
  EXPECT_EQ(error, "it is larger than 64 MB");
  EXPECT_EQ(file.Value("MASTER-1", "SrNo"), "");
}

TEST(PrintDataReader, FamiliesEndAtTheFirstBlankOrMissingSrNo) {
  using TNamer = TSectionCursor::TNamer;
  // A namer turns the cursor's index into a section name; any outer number, such as the document
  // in DETAIL-1-n, is fixed inside it. A walk over another document's lines therefore needs
  // another namer.
  const TNamer masters = [](int m) { return MasterSection(m); };
  const TNamer lines1 = [](int d) { return DetailSection(1, d); };
  const TNamer lines2 = [](int d) { return DetailSection(2, d); };
  const TNamer billSummary = [](int s) { return SummarySection(1, s); };
  const TNamer challanSummary = [](int s) { return ChallanSummarySection(s); };
  struct Case {
    const char* what;
    std::string file;
    TNamer family;
    // The last index the cursor may reach; 0 sets no such limit and leaves the end to the SrNo
    // rule.
    int last;
    int count;
  };
  auto sections = [](std::initializer_list<const char*> names) {
    std::string text;
    for (const char* n : names) text += std::string("[") + n + "]\r\nSrNo=1\r\n";
    return text;
  };
  const std::vector<Case> cases = {
      {"documents from MASTER-2 print none", sections({"MASTER-2", "MASTER-3"}), masters, 0, 0},
      {"a gap ends the lines", sections({"DETAIL-1-1", "DETAIL-1-2", "DETAIL-1-4"}), lines1, 0, 2},
      {"blank SrNo ends the lines",
       sections({"DETAIL-1-1"}) + "[DETAIL-1-2]\r\nSrNo=  \r\nItemName=x\r\n" + sections({"DETAIL-1-3"}), lines1, 0,
       1},
      {"no SrNo ends the lines", sections({"DETAIL-1-1"}) + "[DETAIL-1-2]\r\nItemName=x\r\n", lines1, 0, 1},
      {"lines restart in every document", sections({"DETAIL-1-1", "DETAIL-2-1", "DETAIL-2-2"}), lines2, 0, 2},
      {"MASTER-1 and master-1 are one", sections({"MASTER-1", "master-1", "MASTER-2"}), masters, 0, 2},
      {"document 1 only", sections({"MASTER-1", "MASTER-2", "MASTER-3"}), masters, 1, 1},
      {"all documents", sections({"MASTER-1", "MASTER-2", "MASTER-3"}), masters, 0, 3},
      {"challan rows are SUMMARY-s", sections({"SUMMARY-1-1", "SUMMARY-1-2"}), challanSummary, 0, 0},
      {"bill rows are SUMMARY-m-s", sections({"SUMMARY-1", "SUMMARY-2"}), billSummary, 0, 0},
      {"challan rows", sections({"SUMMARY-1", "SUMMARY-2"}), challanSummary, 0, 2},
  };
  for (const auto& c : cases) {
    const auto file = TPrintDataReader::FromBytes(c.file);
    // The cursor keeps a reference to the reader, not a copy, so the reader must outlive it.
    TSectionCursor cursor(file, c.family, c.last);
    EXPECT_EQ(cursor.Count(), c.count) << c.what;
  }

  // The walk the templates make: values of the section under the cursor.
  const auto file = TPrintDataReader::FromBytes(kSaleBillFile);
  TSectionCursor lines(file, lines1);
  std::vector<std::string> amounts;
  // The key is asked for as "amt" although the file says "Amt", since keys match without case. The
  // ruled line is returned like any other amount.
  for (lines.First(); !lines.Eof(); lines.Next()) amounts.push_back(lines.Value("amt"));
  EXPECT_EQ(amounts, (std::vector<std::string>{"1000.00", kRuleLine, "90.00"}));
  // The walk stops on the first section that is not there: with three lines in the bill the index
  // ends at 4, one past the last line.
  EXPECT_EQ(lines.Index(), 4);
}

TEST(PrintDataReader, NumberingFaultsOfAWriter) {
  struct Case {
    std::string file;
    std::vector<std::string> faults;
  };
  // A family is the name up to its last hyphen, so LDetail-1-, LDetail-2- and RDetail-1- are
  // counted apart, and Header and Main, without a number, need no SrNo. MASTER-01 is a fault
  // because the section names are built from plain integers, which have no leading zero. In the
  // first case MASTER-2 comes after its own lines, and that is allowed.
  const std::vector<Case> cases = {
      {"[Header]\r\nOutput=PDF\r\n[MASTER-1]\r\nSrNo=1\r\n[DETAIL-1-1]\r\nSrNo=1\r\n[DETAIL-2-1]\r\nSrNo=1\r\n"
       "[MASTER-2]\r\nSrNo=2\r\n[Main]\r\n",
       {}},
      {"[DETAIL-1-1]\r\nSrNo=1\r\n[DETAIL-1-2]\r\nSrNo=2\r\n[DETAIL-1-4]\r\nSrNo=4\r\n",
       {"DETAIL-1-3 is missing, so DETAIL-1-4 is never read"}},
      {"[MASTER-2]\r\nSrNo=1\r\n", {"MASTER-1 is missing, so MASTER-2 is never read"}},
      {"[MASTER-1]\r\nSrNo=1\r\n[MASTER-2]\r\nItemName=x\r\n", {"MASTER-2 has no SrNo, so its family ends before it"}},
      {"[MASTER-1]\r\nSrNo=1\r\n[master-1]\r\nSrNo=1\r\n",
       {"master-1 occurs again; only its first occurrence is read"}},
      {"[MASTER-0]\r\nSrNo=1\r\n[MASTER-01]\r\nSrNo=1\r\n",
       {"MASTER-0 is never read: numbers run 1, 2, 3, …", "MASTER-01 is never read: numbers run 1, 2, 3, …"}},
      {"[LDetail-1-1]\r\nSrNo=1\r\n[LDetail-2-2]\r\nSrNo=1\r\n[RDetail-1-1]\r\nSrNo=1\r\n",
       {"LDetail-2-1 is missing, so LDetail-2-2 is never read"}},
  };
  for (const auto& c : cases) {
    // The lists are compared whole, so the wording, the number and the order of the faults all
    // count.
    EXPECT_EQ(NumberingFaults(TPrintDataReader::FromBytes(c.file)), c.faults) << c.file;
  }
}

}  // namespace
}  // namespace tarn
