// Bulk printing of bills: the list of a kind, the marks, the counter and the
// search, and the marked bills driven by keys through the bill printing
// dialog of their kind to TarnRep's PDF, read back.
#include "printing/bills/BulkBillPrintingForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "documents/DocumentServices.h"
#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "printing/bills/BillPrintingForm.h"
#include "printing/bills/JobPrintingForm.h"
#include "printing/bills/PrintingDialogTestSupport.h"
#include "printing/bills/ServicePrintingForm.h"
#include "testsupport/SaleBillsFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::PdfText;
using test::TExpectBoxes;

class BulkBillPrinting : public test::SaleBillsFixture {
 protected:
  void SetUp() override {
    SaleBillsFixture::SetUp();
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    RegisterBillPrintingRunner();
    RegisterJobPrintingRunner();
    RegisterServicePrintingRunner();
    RegisterBulkBillPrintingRunner();
    // Neither a sale return nor a bill entered in VAT mode is printed in bulk.
    Bill({{"BillNo", 104LL}, {"BillNo1", "SR/1"}, {"BillDate", "2024-06-06"}, {"PartyID", mehta}, {"Net", 500.0}});
    Data().Execute("UPDATE trn_Sale SET Flag = 'R' WHERE BillNo1 = 'SR/1'");
    vat = Bill({{"BillNo", 90LL}, {"BillNo1", "V/90"}, {"BillDate", "2024-06-01"}, {"PartyID", mehta}, {"Net", 800.0}});
    Data().Execute("UPDATE trn_Sale SET EntryMode = 'V' WHERE mainID = :id", {{":id", TValue{vat}}});
  }
  void TearDown() override {
    ClearDocumentServices();
    ClearFormRunners();
    SaleBillsFixture::TearDown();
  }
  long long Job(const std::string& no, const std::string& date, long long party, double net,
                const std::string& cashParty = {}) {
    const long long bill = Data("trn_Job", {{"BillNo", static_cast<long long>(no.back() - '0')}, {"BillNo1", no},
                                            {"BillDate", date}, {"InvTypeID", "GST"}, {"DrCr", cashParty.empty() ? "Debit" : "Cash"},
                                            {"PartyID", party}, {"Amount", net}, {"Gross", net}, {"Net", net},
                                            {"cParty", cashParty}, {"FirmID", 1LL},
                                            {"FinYearID", static_cast<long long>(CurrentFinYearID)}, {"Flag", "I"},
                                            {"BookID", 0LL}, {"EntryMode", "G"}, {"IsAudit", 0LL}, {"AdjAmt", 0.0}});
    Data("trn_JobDtl", {{"ParentID", bill}, {"ItemID", shirt}, {"Quantity", 1.0}, {"Rate", net}, {"Amount", net},
                        {"Gross", net}, {"Net", net}});
    return bill;
  }
  // The PDF the run left in the report folder.
  fs::path OnlyPdf() const {
    std::vector<fs::path> pdfs;
    for (const auto& e : fs::directory_iterator(ReportFolder))
      if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
    EXPECT_EQ(pdfs.size(), 1u);
    return pdfs.empty() ? fs::path() : pdfs.front();
  }
  static std::vector<std::string> Column(TBulkBillList& list, const char* field) {
    std::vector<std::string> values;
    for (list.qSale.First(); !list.qSale.Eof(); list.qSale.Next())
      values.push_back(list.qSale.FieldByName(field).AsString());
    list.qSale.First();
    return values;
  }
  // The captions of the grid's shown columns, left to right.
  static std::vector<std::string> ShownCaptions(const QTableView& grid) {
    std::vector<std::string> captions;
    const QHeaderView* header = grid.horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
      const int column = header->logicalIndex(v);
      if (!grid.isColumnHidden(column))
        captions.push_back(grid.model()->headerData(column, Qt::Horizontal).toString().toStdString());
    }
    return captions;
  }
  // Marks by keys: Enter in the search box marks the current bill and moves on; so does Enter in the grid.
  template <class TPrinting>
  fs::path PrintMarkedByKeys(const std::string& kind, const std::string& caption, const std::string& screen,
                             const std::vector<std::string>& asked = {}) {
    bool shown = false;
    test::WhenDialogShows([&](QWidget* w) {
      auto* d = qobject_cast<TFormBulkBillPrinting*>(w);
      ASSERT_NE(d, nullptr);
      shown = true;
      EXPECT_EQ(d->windowTitle().toStdString(), caption);
      EXPECT_EQ(ShownCaptions(*d->wwDBGrid1),
                (std::vector<std::string>{" ", "Dr/Cr", "Type", "Bill No.", "Bill Date", "Party Name", "Amount", "Gross",
                                          "CGST", "SGST", "IGST", "Net", "Book"}));
      EXPECT_EQ(d->lblCounter->text(), "Total 0 Bill(s) Selected...");
      EXPECT_FALSE(d->btnPreview->isEnabled());
      ASSERT_EQ(QApplication::focusWidget(), d->_EditSearch);
      test::PressKey(Qt::Key_Return);
      EXPECT_EQ(d->lblCounter->text(), "Total 1 Bill Selected...");
      EXPECT_TRUE(d->btnPreview->isEnabled());
      test::PressKey(Qt::Key_Up);
      test::PressKey(Qt::Key_Return);  // the mark comes off again
      EXPECT_EQ(d->lblCounter->text(), "Total 0 Bill(s) Selected...");
      EXPECT_FALSE(d->btnPreview->isEnabled());
      test::PressKey(Qt::Key_Up);
      test::PressKey(Qt::Key_Right);  // on to the grid
      EXPECT_EQ(QApplication::focusWidget(), d->wwDBGrid1);
      for (int i = 0; i < 3; ++i) test::PressKey(Qt::Key_Return);
      EXPECT_EQ(d->lblCounter->text(), "Total 3 Bill(s) Selected...");
      test::SaveScreen(d, screen);
      // Preview by its key hands the marked bills to the printing dialog of their kind, printed there to PDF.
      const bool printed = test::PrintToPdfFromDialog<TPrinting>(
          [&] { QTest::keyClick(d->wwDBGrid1, Qt::Key_P, Qt::AltModifier); }, asked);
      EXPECT_TRUE(printed);
      EXPECT_TRUE(d->isVisible());  // the marks stay for another run
      EXPECT_EQ(d->SelectedCount(), 3);
      d->activateWindow();  // back from the printing dialog
      EXPECT_TRUE(test::WaitUntil([&] { return QApplication::activeWindow() == d; }));
      QTest::keyClick(d->wwDBGrid1, Qt::Key_Escape);
      EXPECT_FALSE(d->isVisible());
      if (d->isVisible()) d->reject();
    });
    RunBulkBillPrinting(nullptr, kind);
    EXPECT_TRUE(shown);
    return OnlyPdf();
  }
  // The texts in the PDF in this order.
  static void ExpectInOrder(const QString& text, const std::vector<const char*>& parts) {
    qsizetype at = 0;
    for (const char* part : parts) {
      const qsizetype found = text.indexOf(QString::fromUtf8(part), at);
      EXPECT_GE(found, 0) << part << " after " << at << " in " << text.toStdString();
      if (found >= 0) at = found + 1;
    }
  }
  long long vat = 0;
};

TEST_F(BulkBillPrinting, EachKindListsItsBillsByDateAndNumber) {
  Job("J/2", "2024-07-05", kulkarni, 300);
  Job("J/1", "2024-07-02", mehta, 200);
  Job("J/3", "2024-07-06", cash, 100, "Ramesh Patel");
  Data().Execute("INSERT INTO trn_Job (BillNo, BillNo1, BillDate, Flag, PartyID) VALUES (9, 'JR/9', '2024-07-01', 'R', 0)");
  const long long book = Data("mst_Book", {{"Description", "Main Book"}, {"FirmID", 1LL}});
  Data().Execute("UPDATE trn_Sale SET BookID = :b WHERE mainID = :id", {{":b", TValue{book}}, {":id", TValue{s102}}});
  struct Case {
    const char* kind;
    const char* caption;
    std::vector<std::string> bills, parties;
  };
  for (const Case& c : {
           Case{"SALE", "Bulk Bill Printing (Sale)", {"S/101", "S/102", "S/103"},
                {"Mehta Traders", "Kulkarni Stores", "Ramesh Patel"}},
           Case{"JOB", "Bulk Bill Printing (Jobwork)", {"J/1", "J/2", "J/3"},
                {"Mehta Traders", "Kulkarni Stores", "Ramesh Patel"}},
           Case{"SERVICE", "Bulk Bill Printing (Service)", {}, {}},
       }) {
    SCOPED_TRACE(c.kind);
    TBulkBillList list(c.kind, Data());
    ASSERT_TRUE(list.Kind);
    EXPECT_EQ(list.Kind->caption, c.caption);
    EXPECT_EQ(Column(list, "BillNo1"), c.bills);
    EXPECT_EQ(Column(list, "PartyName"), c.parties);  // a cash bill shows its customer
    EXPECT_EQ(list.SelectedCount(), 0);
  }
  TBulkBillList sales("SALE", Data());
  EXPECT_EQ(Column(sales, "BookName"), (std::vector<std::string>{"", "Main Book", ""}));
  // Every service bill is listed, whatever its kind.
  Data("trn_Srv", {{"BillNo", 1LL}, {"BillNo1", "SV/1"}, {"BillDate", "2024-08-01"}, {"PartyID", mehta}, {"Net", 50.0}});
  Data("trn_Srv", {{"BillNo", 2LL}, {"BillNo1", "SV/2"}, {"BillDate", "2024-08-02"}, {"PartyID", mehta},
                   {"EntryMode", "V"}, {"Net", 60.0}});
  TBulkBillList services("SERVICE", Data());
  EXPECT_EQ(Column(services, "BillNo1"), (std::vector<std::string>{"SV/1", "SV/2"}));
  // Another kind opens no list.
  TBulkBillList other("PURC", Data());
  EXPECT_FALSE(other.Kind);
  EXPECT_FALSE(other.qSale.Active());
}

// A mark the search hides still counts, but only the marked bills the list
// shows go to the printing, in its order.
TEST_F(BulkBillPrinting, TheMarksTheSearchHidesCountButDoNotPrint) {
  TBulkBillList list("SALE", Data());
  EXPECT_EQ(SelectionCounterText(0), "Total 0 Bill(s) Selected...");
  EXPECT_EQ(SelectionCounterText(1), "Total 1 Bill Selected...");
  EXPECT_EQ(SelectionCounterText(2), "Total 2 Bill(s) Selected...");
  list.Search("  ramesh ");  // trimmed, any letter case
  EXPECT_EQ(Column(list, "BillNo1"), std::vector<std::string>{"S/103"});
  list.Toggle();
  list.Search("mehta");
  EXPECT_EQ(Column(list, "BillNo1"), std::vector<std::string>{"S/101"});
  list.Toggle();
  list.Search("12025.5");  // numbers are searched as they are shown
  EXPECT_EQ(Column(list, "BillNo1"), std::vector<std::string>{"S/101"});
  EXPECT_EQ(list.MarkedIDs(), std::to_string(s101));
  list.Search("ABC");
  EXPECT_EQ(list.qSale.RecordCount(), 0);
  EXPECT_EQ(list.SelectedCount(), 2);
  EXPECT_EQ(list.MarkedIDs(), "");
  list.Search("");
  EXPECT_EQ(list.qSale.RecordCount(), 3);
  EXPECT_EQ(list.MarkedIDs(), std::to_string(s101) + "," + std::to_string(s103));
  // A second toggle takes the mark off.
  ASSERT_TRUE(list.qSale.Locate("mainID", {TValue{s101}}));
  list.Toggle();
  EXPECT_EQ(list.SelectedCount(), 1);
  EXPECT_EQ(list.MarkedIDs(), std::to_string(s103));
  // The marks never reach the table.
  EXPECT_EQ(test::RowsText(Data(), "SELECT count(*) FROM trn_Sale WHERE IsSelect = 1"), "0");
}

// A click on a bill's mark marks it and another takes the mark off; with
// nothing marked Preview asks for bills. Another kind lists nothing.
TEST_F(BulkBillPrinting, AClickOnTheMarkTogglesItAndNothingMarkedAsksForBills) {
  TFormBulkBillPrinting d(nullptr, "SALE");
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  const int mark = static_cast<int>(d.Bills.qSale.FieldByName("IsSelect").Index());
  auto click = [&](int row) {
    const QRect cell = d.wwDBGrid1->visualRect(d.wwDBGrid1->model()->index(row, mark));
    QTest::mouseClick(d.wwDBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
  };
  click(1);
  EXPECT_EQ(d.lblCounter->text(), "Total 1 Bill Selected...");
  EXPECT_TRUE(d.Bills.IsMarked(s102));
  click(1);
  EXPECT_EQ(d.SelectedCount(), 0);
  EXPECT_FALSE(d.btnPreview->isEnabled());
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelectBills);
    d.ActPreviewExecute();
  }
  TFormBulkBillPrinting other(nullptr, "PURC");
  EXPECT_EQ(other.windowTitle(), "Bulk Bill Printing");
  EXPECT_EQ(other.wwDBGrid1->model()->rowCount(), 0);
}

// Enter in the search box marks the bill it stands on and moves on; past the
// last bill it marks nothing and takes no mark off.
TEST_F(BulkBillPrinting, EnterInTheSearchBoxPastTheLastBillTogglesNothing) {
  TFormBulkBillPrinting d(nullptr, "SALE");
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  ASSERT_EQ(d.Bills.qSale.RecordCount(), 3);
  d._EditSearch->setFocus();
  ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == d._EditSearch; }));
  for (int i = 0; i < 3; ++i) test::PressKey(Qt::Key_Return);
  EXPECT_EQ(d.lblCounter->text(), "Total 3 Bill(s) Selected...");
  d._EditSearch->setFocus();
  test::PressKey(Qt::Key_Return);  // past the last bill
  EXPECT_EQ(d.lblCounter->text(), "Total 3 Bill(s) Selected...");
  for (long long bill : {s101, s102, s103}) EXPECT_TRUE(d.Bills.IsMarked(bill)) << bill;
  // Up moves onto a bill again (the one before the last): Enter there takes its mark off.
  d._EditSearch->setFocus();
  test::PressKey(Qt::Key_Up);
  test::PressKey(Qt::Key_Return);
  EXPECT_EQ(d.lblCounter->text(), "Total 2 Bill(s) Selected...");
  EXPECT_FALSE(d.Bills.IsMarked(s102));
  EXPECT_TRUE(d.Bills.IsMarked(s103));
}

TEST_F(BulkBillPrinting, ThreeMarkedSaleBillsPrintInOnePdf) {
  const QString text = PdfText(PrintMarkedByKeys<TFormBillPrinting>("SALE", "Bulk Bill Printing (Sale)",
                                                                     "TFormBulkBillPrinting"));
  ExpectInOrder(text, {"S/101", "Mehta Traders", "12025.50", "S/102", "Kulkarni Stores", "7370.00", "S/103",
                       "Ramesh Patel", "7244.00"});
  EXPECT_FALSE(text.contains("V/90"));
  EXPECT_FALSE(text.contains("SR/1"));
}

TEST_F(BulkBillPrinting, ThreeMarkedJobWorkBillsPrintInOnePdf) {
  Job("J/1", "2024-07-02", mehta, 1250);
  Job("J/2", "2024-07-05", kulkarni, 2340);
  Job("J/3", "2024-07-06", cash, 118, "Ramesh Patel");
  Job("J/4", "2024-07-08", mehta, 4444);  // not marked
  // The general layout asks before each bill whether its discounts print item-wise.
  const QString text = PdfText(PrintMarkedByKeys<TFormJobPrinting>(
      "JOB", "Bulk Bill Printing (Jobwork)", "TFormBulkBillPrinting_Job",
      {kPrintItemwiseDiscount, kPrintItemwiseDiscount, kPrintItemwiseDiscount}));
  ExpectInOrder(text, {"Mehta Traders", "J/1", "1250.00", "Kulkarni Stores", "J/2", "2340.00", "Ramesh Patel",
                       "J/3", "118.00"});
  EXPECT_FALSE(text.contains("J/4"));
  EXPECT_FALSE(text.contains("4444.00"));
}

// The bulk printing opens each kind's printing dialog on the output it
// remembered, "Email" too; the mail of several bills is then refused: for sale
// and job-work bills before anything prints, for service bills once TarnRep
// has printed them.
TEST_F(BulkBillPrinting, ARememberedEmailStaysAndTheMailOfSeveralBillsIsRefused) {
  Job("J/1", "2024-07-02", mehta, 1250);
  Job("J/2", "2024-07-05", kulkarni, 2340);
  for (long long no : {1LL, 2LL})
    Data("trn_Srv", {{"BillNo", no}, {"BillNo1", "SV/" + std::to_string(no)}, {"BillDate", "2024-08-0" + std::to_string(no)},
                     {"InvTypeID", "GST"}, {"DrCr", "Debit"}, {"PartyID", no == 1 ? mehta : kulkarni}, {"Net", 50.0 * no},
                     {"FirmID", 1LL}, {"FinYearID", static_cast<long long>(CurrentFinYearID)}, {"EntryMode", "G"}});
  const struct {
    const char *kind, *section;
    int format;  // a layout that asks nothing before it prints
    const char* printed;  // the PDF left, or nothing
  } cases[] = {{"SALE", "Bill", 2, nullptr}, {"JOB", "Job", 17, nullptr}, {"SERVICE", "Service", 1, "SV_2_Kulkarni_Stores.pdf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    {
      TIniFile last(LastIniPath);
      last.WriteInteger(c.section, "Format", c.format);
      last.WriteInteger(c.section, "Output", poEmail);
    }
    fs::remove_all(ReportFolder);
    TFormBulkBillPrinting d(nullptr, c.kind);
    d.Bills.qSale.First();
    d.Bills.Toggle();
    d.Bills.Toggle();
    ASSERT_EQ(d.SelectedCount(), 2);
    bool shown = false;
    test::WhenDialogShows([&](QWidget* w) {
      auto* printing = qobject_cast<TBillPrintingDialog*>(w);
      ASSERT_NE(printing, nullptr);
      shown = true;
      struct TCloses {
        QWidget* dialog;
        ~TCloses() { dialog->close(); }
      } closer{w};
      EXPECT_EQ(printing->CmbOutput->currentText().toStdString(), "Email");
      if (printing->CmbOutput->currentIndex() != poEmail) return;  // nothing to preview here
      TExpectBoxes boxes;
      boxes.Expect(kSelectSingleBillForEmail, mrOk);
      printing->ActPreview->trigger();
    });
    d.ActPreviewExecute();
    EXPECT_TRUE(shown);
    std::vector<std::string> left;
    if (fs::is_directory(ReportFolder))
      for (const auto& e : fs::directory_iterator(ReportFolder)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, c.printed ? std::vector<std::string>{c.printed} : std::vector<std::string>{});
    EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  }
}

}  // namespace
}  // namespace tarn
