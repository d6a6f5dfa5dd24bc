// The print data of debit and credit notes against files made by hand, the
// rules a golden file does not show (lines by rate, the side rule, titles,
// accounts that are gone), each kind of note drawn by the real report
// printer, and the printing dialogs driven by the keyboard.
#include "printing/bills/NotePrintData.h"

#include <gtest/gtest.h>

#include <QPdfDocument>

#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "printing/PrintValues.h"
#include "printing/ReportPrinterRun.h"
#include "printing/bills/CnDnPrintingForm.h"
#include "testsupport/PrintDataChecks.h"
#include "printing/bills/PrintingDialogTestSupport.h"
#include "testsupport/SaleBillsFixture.h"
#include "framework/FormRegistry.h"
#include "vouchers/GSTDnCnForm.h"
#include "vouchers/JournalForm.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::FirstDifference;
using test::Golden;
using test::HasKey;
using test::Lines;
using test::SectionKeys;
using Keys = std::vector<std::string>;

class NotePrintData : public test::SaleBillsFixture {
 protected:
  void SetUp() override {
    SaleBillsFixture::SetUp();
    salesReturn = Data("mst_Party", {{"PartyName", "Sales Return A/c"}, {"PartyGroupID", 27LL}, {"FirmID", 1LL}});
    outputIGST = Data("mst_Party", {{"PartyName", "Output IGST"}, {"PartyGroupID", 30LL}, {"FirmID", 1LL}});
    // A credit note to Mehta Traders against S/101: a discount at 5 % and at 18 %.
    cn7 = Note({{"Type", "C"}, {"BillNo", "CN/7"}, {"AdvDate", "2024-06-20"}, {"PartyID", mehta},
                {"OppAccID", salesReturn}, {"RetReason", "Post Sale Discount"}, {"RefNo", "S/101"},
                {"RefDate", "2024-06-05"}, {"Amt5", 1000.0}, {"CGST5", 25.0}, {"SGST5", 25.0}, {"Net5", 1050.0},
                {"Amt18", 2000.0}, {"CGST18", 180.0}, {"SGST18", 180.0}, {"Net18", 2360.0}, {"Amt", 3000.0},
                {"CGST", 205.0}, {"SGST", 205.0}, {"Net", 3410.0}, {"Remark", "Rate difference as agreed"}});
    // A debit note journal to Kulkarni Stores (Pune): goods returned with their tax.
    jv12 = Journal("DBNT", 12, {{"Dr", kulkarni, 1180.0}, {"Cr", salesReturn, 1000.0}, {"Cr", outputIGST, 180.0}});
  }
  void TearDown() override {
    FirmLogoPath.clear();
    FirmHasLogo = false;
    SaleBillsFixture::TearDown();
  }

  long long Note(TColumns columns) {
    columns.insert(columns.end(), {{"FirmID", 1LL}, {"FinYearID", static_cast<long long>(CurrentFinYearID)}});
    return Data("trn_Adv", columns);
  }
  struct TLine {
    const char* drCr;
    long long party;
    double amount;
  };
  long long Journal(const char* type, long long number, const std::vector<TLine>& lines) {
    const long long id = Data("trn_Jrnl", {{"FirmID", 1LL}, {"FinYearID", static_cast<long long>(CurrentFinYearID)},
                                           {"InvTypeID", type}, {"TaxType", "None"}, {"SrNo", number},
                                           {"TrDate", "2024-06-22"}, {"RetReason", "Goods returned"},
                                           {"RefNo", "P/55"}, {"RefDate", "2024-06-18"},
                                           {"Remark1", "Two cartons short"}, {"Remark2", "Debited as agreed"}});
    for (const TLine& l : lines) {
      const bool dr = std::string(l.drCr) == "Dr";
      Data("trn_JrnlDtl", {{"ParentID", id}, {"Type", "D"}, {"DrCr", l.drCr}, {"PartyID", l.party},
                           {"Debit", dr ? l.amount : 0.0}, {"Credit", dr ? 0.0 : l.amount}});
    }
    return id;
  }
  static TPrintDataWriter Build(const std::string& kind, std::vector<long long> ids, int copies = 1) {
    TNotePrintChoices c;
    c.noteKind = kind;
    c.mainIDs = std::move(ids);
    c.output = 1;
    c.copies = copies;
    return BuildNotePrintData(c, MainConnections().Conn, MainConnections().Conn_Data);
  }
  static std::string Value(const TPrintDataWriter& w, const std::string& section, const std::string& key) {
    return TPrintDataReader::FromBytes(w.Bytes()).Value(section, key);
  }
  void LinkTarnRep() { fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep"))); }

  long long salesReturn = 0, outputIGST = 0, cn7 = 0, jv12 = 0;
};

TEST_F(NotePrintData, GSTNoteInTwoCopiesAsTheFileMadeByHand) {
  const TPrintDataWriter w = Build("C", {cn7}, 2);
  const std::string expected = Golden("CN7_GST_2Copies.golden");
  EXPECT_EQ(Lines(w), expected) << FirstDifference(Lines(w), expected);
  EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(w.Bytes())).empty());
  EXPECT_EQ(NoteReportIdentifier("C"), "CRNT_GST");
  EXPECT_EQ(NoteReportIdentifier("D"), "DBNT_GST");
  EXPECT_EQ(NotePrintDataName("D"), "CnDnGST");
}

// The lines of a GST note by its rates, and what is written when the note's
// accounts are gone or its title is chosen on the note.
TEST_F(NotePrintData, GSTNoteLinesFollowTheRatesAndTheOtherAccountNamesTheFirst) {
  const std::string all = "Amt0 = 100, Amt025 = 100, Amt3 = 100, Amt5 = 100, Amt12 = 100, Amt18 = 100, Amt28 = 100";
  struct Case {
    const char* name;
    std::string amounts;
    long long other;  // the account on the other side
    std::vector<Keys> rows;  // DETAIL-1-1 on, up to the last row written
  };
  const long long gone = 9999;
  const std::vector<Case> cases = {
      {"every rate, no filler", all + ", Net28 = 128, IGST28 = 28", salesReturn,
       {{"SrNo=1", "SrNo1=1", "ItemName=Sales Return A/c", "Gross=100.00", "Rate=0.00%", "CGST=0.00", "SGST=0.00",
         "IGST=0.00", "Net=0.00"},
        {"SrNo=2", "Gross=100.00", "Rate=0.25%", "CGST=0.00", "SGST=0.00", "IGST=0.00", "Net=0.00"},
        {"SrNo=3", "Gross=100.00", "Rate=3.00%", "CGST=0.00", "SGST=0.00", "IGST=0.00", "Net=0.00"},
        {"SrNo=4", "Gross=100.00", "Rate=5.00%", "CGST=0.00", "SGST=0.00", "IGST=0.00", "Net=0.00"},
        {"SrNo=5", "Gross=100.00", "Rate=12.00%", "CGST=0.00", "SGST=0.00", "IGST=0.00", "Net=0.00"},
        {"SrNo=6", "Gross=100.00", "Rate=18.00%", "CGST=0.00", "SGST=0.00", "IGST=0.00", "Net=0.00"},
        {"SrNo=7", "Gross=100.00", "Rate=28.00%", "CGST=0.00", "SGST=0.00", "IGST=28.00", "Net=128.00"}}},
      {"the 0 % line names even an account that is gone", "Amt0 = 50, Amt12 = 10", gone,
       {{"SrNo=1", "SrNo1=1", "ItemName=", "Gross=50.00", "Rate=0.00%", "CGST=0.00", "SGST=0.00", "IGST=0.00",
         "Net=0.00"},
        {"SrNo=2", "Gross=10.00", "Rate=12.00%", "CGST=0.00", "SGST=0.00", "IGST=0.00", "Net=0.00"},
        {"SrNo=3"}, {"SrNo=4"}, {"SrNo=5"}, {"SrNo=6"}}},
      {"a later line does not", "Amt3 = 50", gone,
       {{"SrNo=1", "Gross=50.00", "Rate=3.00%", "CGST=0.00", "SGST=0.00", "IGST=0.00", "Net=0.00"},
        {"SrNo=2"}, {"SrNo=3"}, {"SrNo=4"}, {"SrNo=5"}, {"SrNo=6"}}},
      {"no amount above 0, six filler rows", "Amt5 = -10, Amt18 = 0", salesReturn,
       {{"SrNo=1"}, {"SrNo=2"}, {"SrNo=3"}, {"SrNo=4"}, {"SrNo=5"}, {"SrNo=6"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data().Execute("UPDATE trn_Adv SET Amt0 = 0, Amt025 = 0, Amt3 = 0, Amt5 = 0, Amt12 = 0, Amt18 = 0, Amt28 = 0,"
                   " CGST5 = 0, SGST5 = 0, Net5 = 0, CGST18 = 0, SGST18 = 0, Net18 = 0 WHERE mainID = :id",
                   {{":id", cn7}});
    Data().Execute("UPDATE trn_Adv SET " + c.amounts + ", OppAccID = :o WHERE mainID = :id",
                   {{":o", c.other}, {":id", cn7}});
    const TPrintDataWriter w = Build("C", {cn7});
    for (size_t d = 0; d < c.rows.size(); ++d)
      EXPECT_EQ(SectionKeys(w, DetailSection(1, static_cast<int>(d) + 1)), c.rows[d]) << d + 1;
    EXPECT_FALSE(TPrintDataReader::FromBytes(w.Bytes()).HasSection(DetailSection(1, static_cast<int>(c.rows.size()) + 1)));
  }

  // The note's own title wins over its kind; a party that is gone prints empty.
  Data().Execute("UPDATE trn_Adv SET Type = 'D', I_O = 'Credit Note', PartyID = :p, Remark = :r WHERE mainID = :id",
                 {{":p", gone}, {":r", "Rate difference\r\nas agreed"}, {":id", cn7}});
  const TPrintDataWriter w = Build("D", {cn7});
  EXPECT_EQ(Value(w, "MASTER-1", "Invoice"), "Credit Note");
  EXPECT_EQ(NoteReportIdentifier("D"), "DBNT_GST");
  EXPECT_EQ(Value(w, "MASTER-1", "Party"), "");
  EXPECT_EQ(Value(w, "MASTER-1", "State"), "-");
  EXPECT_EQ(Value(w, "MASTER-1", "Add3"), ":");  // " : ", read without its blanks
  // A remark of several lines stays on its key's line: it cannot open keys of its own.
  EXPECT_EQ(Value(w, "MASTER-1", "Remark1"), "Rate difference as agreed");
  EXPECT_EQ(Value(w, "MASTER-1", "Remark2"), "");
  EXPECT_EQ(Value(w, "MASTER-1", "Original"), "ORIGINAL");
  Data().Execute("UPDATE trn_Adv SET I_O = '' WHERE mainID = :id", {{":id", cn7}});
  EXPECT_EQ(Value(Build("D", {cn7}), "MASTER-1", "Invoice"), "Debit Note");
  EXPECT_EQ(Value(Build("C", {cn7}), "MASTER-1", "Invoice"), "Credit Note");
}

TEST_F(NotePrintData, JournalDebitNoteAsTheFileMadeByHand) {
  const TPrintDataWriter w = Build("DBNT", {jv12});
  const std::string expected = Golden("JV12_DebitNote.golden");
  EXPECT_EQ(Lines(w), expected) << FirstDifference(Lines(w), expected);
  EXPECT_EQ(NoteReportIdentifier("DBNT"), "DBNT");
  EXPECT_EQ(NotePrintDataName("CRNT"), "CnDn");
}

// The side rule: the party's line gives the note's amount (the last one
// when there are several), the other side's lines its particulars.
TEST_F(NotePrintData, JournalNotesTakeThePartyAndTheParticularsBySide) {
  // A credit note whose party is on the second of two credit lines.
  const long long cr = Journal("CRNT", 13, {{"Dr", salesReturn, 500.0}, {"Cr", outputIGST, 20.0}, {"Cr", mehta, 480.0}});
  TPrintDataWriter w = Build("CRNT", {cr}, 2);
  EXPECT_EQ(Value(w, "MASTER-1", "Party"), "Mehta Traders");
  EXPECT_EQ(Value(w, "MASTER-1", "NetAmt"), "480.00");
  EXPECT_EQ(Value(w, "MASTER-1", "Invoice"), "Credit Note");
  EXPECT_EQ(Value(w, "MASTER-1", "Subject2"), "We have credited your account as under:");
  EXPECT_EQ(SectionKeys(w, "DETAIL-1-1"), (Keys{"SrNo=1", "SrNo1=1", "ItemName=Sales Return A/c", "Net=500.00"}));
  EXPECT_EQ(SectionKeys(w, "DETAIL-1-2"), (Keys{"SrNo=2"}));
  EXPECT_EQ(SectionKeys(w, "DETAIL-1-4"), (Keys{"SrNo=4"}));
  // Every copy the same, with no copy tag.
  EXPECT_EQ(Value(w, "MASTER-2", "SrNo"), "2");
  EXPECT_EQ(Value(w, "MASTER-2", "NetAmt"), "480.00");
  EXPECT_EQ(SectionKeys(w, "DETAIL-2-1"), SectionKeys(w, "DETAIL-1-1"));
  EXPECT_FALSE(HasKey(SectionKeys(w, "MASTER-1"), "Original"));
  EXPECT_FALSE(TPrintDataReader::FromBytes(w.Bytes()).HasSection("MASTER-3"));

  // No line on the party's side: no party, an amount of nothing.
  const long long none = Journal("DBNT", 14, {{"Cr", salesReturn, 100.0}, {"Cr", outputIGST, 10.0}});
  w = Build("DBNT", {none});
  EXPECT_EQ(Value(w, "MASTER-1", "Party"), "");
  EXPECT_EQ(Value(w, "MASTER-1", "State"), "-");
  EXPECT_EQ(Value(w, "MASTER-1", "NetAmt"), "0.00");
  EXPECT_EQ(Value(w, "MASTER-1", "InWords"), RupeesInWords(0));
  EXPECT_EQ(Value(w, "DETAIL-1-2", "Net"), "10.00");

  // More than four particulars: all of them, no filler.
  const long long many = Journal("DBNT", 15, {{"Dr", mehta, 15.0}, {"Cr", salesReturn, 1.0}, {"Cr", outputIGST, 2.0},
                                              {"Cr", kulkarni, 3.0}, {"Cr", cash, 4.0}, {"Cr", salesReturn, 5.0}});
  w = Build("DBNT", {many});
  EXPECT_EQ(Value(w, "DETAIL-1-5", "Net"), "5.00");
  EXPECT_FALSE(TPrintDataReader::FromBytes(w.Bytes()).HasSection("DETAIL-1-6"));

  // Several notes follow one another, each with its copies; a note that is gone is left out.
  w = Build("DBNT", {jv12, 99999, none}, 2);
  EXPECT_EQ(Value(w, "MASTER-2", "InvNo"), "12");
  EXPECT_EQ(Value(w, "MASTER-3", "InvNo"), "14");
  EXPECT_EQ(Value(w, "MASTER-4", "SrNo"), "4");
  EXPECT_FALSE(TPrintDataReader::FromBytes(w.Bytes()).HasSection("MASTER-5"));
  EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(w.Bytes())).empty());
  EXPECT_EQ(ParseVoucherIDs("12, 15,x,,-3, 7"), (std::vector<long long>{12, 15, 7}));
}

// Each kind of note drawn by the report printer from its file: the firm and
// party, the note's references, its lines, total and words.
TEST_F(NotePrintData, EachKindOfNotePrintsThroughTheReportPrinter) {
  LinkTarnRep();
  const long long dn = Note({{"Type", "D"}, {"BillNo", "DN/3"}, {"AdvDate", "2024-06-25"}, {"PartyID", kulkarni},
                             {"OppAccID", outputIGST}, {"RetReason", "Correction in invoice"}, {"RefNo", "P/9"},
                             {"RefDate", "2024-06-02"}, {"Amt12", 500.0}, {"IGST12", 60.0}, {"Net12", 560.0},
                             {"Net", 560.0}});
  const long long cr = Journal("CRNT", 13, {{"Dr", salesReturn, 480.0}, {"Cr", mehta, 480.0}});
  struct Case {
    const char* kind;
    long long id;
    const char* file;
    std::vector<const char*> shown, hidden;
  };
  const std::vector<Case> cases = {
      {"C", cn7, "Credit_Note.pdf",
       {"Credit Note", "CN/7", "Mehta Traders", "Post Sale Discount", "S/101", "05/06/2024", "Sales Return A/c",
        "1000.00", "5.00%", "18.00%", "2360.00", "3410.00", "Gross Amt.", "Net Amount", "** Total Amount **",
        "Rate difference as agreed", "ORIGINAL", "Rupees Three Thousand Four Hundred Ten Only."},
       {"Dear Sir"}},
      {"D", dn, "Debit_Note.pdf",
       {"Debit Note", "DN/3", "Kulkarni Stores", "27-MAHARASHTRA", "Correction in invoice", "Output IGST", "12.00%",
        "60.00", "560.00"},
       {"Dear Sir"}},
      {"DBNT", jv12, "Debit_Note.pdf",
       {"Debit Note", "Kulkarni Stores", "Dear Sir,", "We have debited your account as under:", "Sales Return A/c",
        "1000.00", "Output IGST", "180.00", "1180.00", "Goods returned", "P/55", "Two cartons short",
        "Rupees One Thousand One Hundred Eighty Only.", "Authorised Signatory"},
       {"GST%", "ORIGINAL"}},
      {"CRNT", cr, "Credit_Note.pdf",
       {"Credit Note", "Mehta Traders", "We have credited your account as under:", "Sales Return A/c", "480.00"},
       {"GST%"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto pdf = RunReportPrinter(Build(c.kind, {c.id}), NoteReportIdentifier(c.kind), NotePrintDataName(c.kind));
    ASSERT_TRUE(pdf.has_value());
    EXPECT_EQ(pdf->filename(), c.file);
    const QString text = test::PdfText(*pdf);
    for (const char* shown : {"Shree Traders", "24AAAPS1234A1Z5", "For Shree Traders"})
      EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    for (const char* shown : c.shown) EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    for (const char* hidden : c.hidden) EXPECT_FALSE(text.contains(hidden)) << hidden << "\n" << text.toStdString();
    fs::remove(*pdf);
  }
  // Two notes of one file share a page.
  const auto pdf = RunReportPrinter(Build("DBNT", {jv12, jv12}), "DBNT", NotePrintDataName("DBNT"));
  ASSERT_TRUE(pdf.has_value());
  int pages = 0;
  EXPECT_EQ(test::PdfText(*pdf, &pages).count("We have debited your account as under:"), 2);
  EXPECT_EQ(pages, 1);
}

// The main road of both dialogs as the note forms open them: the output and
// two copies chosen with the keyboard, Process, the PDF; the choices stay
// for the next print of the same kind only.
TEST_F(NotePrintData, TheDialogsPrintTheNoteAndKeepTheChoicesPerKind) {
  LinkTarnRep();
  RegisterNotePrintingRunner();
  struct Case {
    const char* formClass;
    const char* kind;
    long long id;
    const char* objectName;
    const char* caption;
    const char* section;
    const char* other;  // the other kind, whose defaults stay
    const char* pdf;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"TFormCnDnGSTPrinting", "C", cn7, "FormCnDnGSTPrinting", "Debit Note/Credit Note Printing (GST)", "C_GST", "D",
       "Credit_Note.pdf", "DUPLICATE"},
      {"TFormCnDnPrinting", "DBNT", jv12, "FormCnDnPrinting", "Debit Note/Credit Note Printing", "DBNT", "CRNT",
       "Debit_Note.pdf", "We have debited your account as under:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    bool shown = false;
    test::WhenDialogShows(c.objectName, [&](QWidget* w) {
      auto* d = qobject_cast<TFormNotePrinting*>(w);
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(d));
      shown = true;
      EXPECT_EQ(d->windowTitle(), c.caption);
      EXPECT_EQ(d->CmbFormat->currentText(), "Format-1 (Half Page)");
      EXPECT_EQ(d->CmbOutput->currentText(), "Screen");
      EXPECT_EQ(d->EditCopy->value(), 1);
      test::ChooseByKeys(d->CmbFormat, "Format-1");
      test::ChooseByKeys(d->CmbOutput, "PDF");
      d->EditCopy->setFocus();
      QTest::keyClick(d->EditCopy, Qt::Key_Up);
      test::SaveScreen(d, std::string("T") + c.objectName);
      {
        test::TExpectBoxes boxes;  // a run that goes well says nothing
        test::PressProcess();
      }
      EXPECT_TRUE(d->isVisible());  // open for another print
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    TLaunchArgs args;
    args.Mode = c.kind;
    args.Ids = {std::to_string(c.id)};
    EXPECT_TRUE(RunForm(c.formClass, nullptr, args));
    ASSERT_TRUE(shown);
    const fs::path pdf = fs::path(ReportFolder) / c.pdf;
    ASSERT_TRUE(fs::exists(pdf));
    const QString text = test::PdfText(pdf);
    EXPECT_TRUE(text.contains(c.shown)) << text.toStdString();
    EXPECT_EQ(text.count("For Shree Traders"), 2);  // two copies
    EXPECT_TRUE(fs::is_empty(dir / "DAT"));  // the print data went with the run
    const TIniFile last(LastIniPath);
    EXPECT_EQ(last.ReadString(c.section, "Format", ""), "1");
    EXPECT_EQ(last.ReadString(c.section, "Output", ""), "1");
    EXPECT_EQ(last.ReadString(c.section, "Copies", ""), "2");
    auto open = [&](const std::string& kind) -> std::unique_ptr<TFormNotePrinting> {
      if (IsGSTNoteKind(kind)) return std::make_unique<TFormCnDnGSTPrinting>(nullptr, kind, std::vector<long long>{c.id});
      return std::make_unique<TFormCnDnPrinting>(nullptr, kind, std::vector<long long>{c.id});
    };
    const auto again = open(c.kind);
    EXPECT_EQ(again->CmbOutput->currentIndex(), 1);
    EXPECT_EQ(again->EditCopy->value(), 2);
    const auto other = open(c.other);
    EXPECT_EQ(other->CmbOutput->currentIndex(), 0);
    EXPECT_EQ(other->EditCopy->value(), 1);
    fs::remove(pdf);
  }
  // A call without a note or of another kind opens no dialog.
  test::TExpectBoxes boxes;
  boxes.Expect("No More Record For Preocess").Expect("Debit Note or Credit Note only");
  RunNotePrintingDialog(nullptr, "C", "");
  RunNotePrintingDialog(nullptr, "JRNL", std::to_string(jv12));
}

// The note and journal forms' Preview opens these dialogs on the note under
// the list's cursor, and the note comes out of the report printer.
TEST_F(NotePrintData, TheNoteFormsPreviewPrintsTheListedNote) {
  LinkTarnRep();
  RegisterNotePrintingRunner();
  struct Case {
    const char* kind;
    const char* number;  // the note's number in the list
    const char* numberField;
    const char* pdf;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"C", "CN/7", "BillNo", "Credit_Note.pdf", "CN/7"},
      {"DBNT", "12", "SrNo", "Debit_Note.pdf", "We have debited your account as under:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<QWidget> form;
    TDataSet* list = nullptr;
    if (IsGSTNoteKind(c.kind)) {
      auto f = std::make_unique<TFormGSTDnCn>(nullptr, c.kind);
      list = &f->qMainList;
      form = std::move(f);
    } else {
      auto f = std::make_unique<TFormJournal>(nullptr);
      list = &f->qMainList;
      form = std::move(f);
    }
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(list->Locate(c.numberField, {TValue{std::string(c.number)}}));
    bool shown = false;
    test::WhenDialogShows(IsGSTNoteKind(c.kind) ? "FormCnDnGSTPrinting" : "FormCnDnPrinting", [&](QWidget* w) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
      shown = true;
      auto* d = qobject_cast<TFormNotePrinting*>(w);
      ASSERT_NE(d, nullptr);
      test::ChooseByKeys(d->CmbFormat, "Format-1");
      test::ChooseByKeys(d->CmbOutput, "PDF");
      {
        test::TExpectBoxes boxes;
        test::PressProcess();
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // The button's access letter clicks it a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return shown; }));
    const fs::path pdf = fs::path(ReportFolder) / c.pdf;
    ASSERT_TRUE(fs::exists(pdf));
    const QString text = test::PdfText(pdf);
    EXPECT_TRUE(text.contains(c.shown)) << text.toStdString();
    fs::remove(pdf);
    form->close();
  }
}

}  // namespace
}  // namespace tarn
