#include "gst/monthly/FormGSTR2.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include <QFileDialog>
#include <QLineEdit>

#include <fstream>

#include "gst/monthly/FormGSTR2Dept.h"
#include "gst/monthly/FormGSTR2Detail.h"
#include "gst/monthly/FormGSTR2JSONImport.h"
#include "gst/monthly/Gstr2Fixture.h"
#include "gst/monthly/Gstr2Workbooks.h"
#include "framework/WaitMessageForm.h"
#include "testsupport/ScreenChecks.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/WaitWindows.h"
#include "shell/ExecuteUnit.h"

namespace tarn {
namespace {

using test::TWaitWindows;
using test::PressKey;
using test::TExpectBoxes;

class FormGSTR2Test : public test::TGstr2Fixture {
 protected:
  void SetUp() override {
    TGstr2Fixture::SetUp();
    FirmGSTIN = "24ABCDE1234F1Z5";
  }
  void TearDown() override {
    ClearFormRunners();
    FirmGSTIN.clear();
    TGstr2Fixture::TearDown();
  }
  static void Show(QWidget& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // Go from the period picker, answering the boxes Go shows.
  static void Go(TFormGSTR2& f, std::initializer_list<const char*> boxes = {}) {
    TExpectBoxes expect;
    for (const char* b : boxes) expect.Expect(b, mrOk);
    f._CmbMonth->setFocus();
    PressKey(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return f.PeriodLocked() && f._TreeList->hasFocus(); }));
  }
  // A tree row's code and figures: "001|6|7600.10|...".
  static std::string Figures(const TFormGSTR2& f, int row) {
    std::string out = Gstr2TreeRows()[static_cast<size_t>(row)].code;
    for (int column = 2; column < 8; ++column) out += "|" + f.treeModel.item(row, column)->text().toStdString();
    return out;
  }
  static std::string Tree(const TFormGSTR2& f) {
    std::string out;
    for (int row = 0; row < f.treeModel.rowCount(); ++row) out += (row ? "\n" : "") + Figures(f, row);
    return out;
  }
  // A row's cells of those fields, joined by "|".
  static std::string Cells(QTableView* grid, int row, std::initializer_list<const char*> fields) {
    std::string out;
    for (const char* f : fields)
      out += (out.empty() ? "" : "|") + grid->model()->index(row, GridColumnOf(grid, f)).data().toString().toStdString();
    return out;
  }
  // The pages under their tables' names.
  inline static const std::map<std::string, std::string> kTabs = {
      {"B2BR", "Registered Suppliers"},   {"B2BU", "Unregistered Suppliers"}, {"IMPS", "Import of Services"},
      {"IMPG", "Import of Goods"},        {"DBNR", "Notes of Registered Suppliers"},
      {"DBNU", "Notes of Unregistered Suppliers"}, {"NIL", "Exempt, Nil Rated and Non GST"},
      {"ADVP", "Advances Paid"},          {"ADVA", "Advances Adjusted"},     {"ITC", "ITC Reversal"},
      {"HSN", "HSN Summary"}};
  // Each page's column headings; the invoices and notes share theirs.
  static constexpr const char* kInvoiceHeads = "Inv.No.|Inv.Date|Inv.Amount|State Name|Inv.Type|Supply Type|Reason|Ref.No.|Ref.Date";
  inline static const std::map<std::string, std::string> kHeads = {
      {"B2BR", kInvoiceHeads}, {"B2BU", kInvoiceHeads}, {"DBNR", kInvoiceHeads}, {"DBNU", kInvoiceHeads},
      {"IMPG", "Is SEZ ?|Bill of Entry No.|Bill of Entry Date|Bill of Entry Amount|Port Code"},
      {"IMPS", "Invoice No.|Invoice Date|Invoice Amount|Place of Supply"},
      {"NIL", "Type|Composition|Exempt|Nil Rated|Non GST"},
      {"ADVP", "State|Rate|Amount|Cess"}, {"ADVA", "State|Rate|Amount|Cess"},
      {"HSN", "Item Name|HSN|Quantity|Amount|Taxable Amount|IGST|CGST|SGST|Cess"},
      {"ITC", "Description for reversal of ITC|To be added to or reduced from output liability |IGST|CGST|SGST|Cess"}};
  static std::string Headers(QTableView* grid) {
    std::string out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      if (!grid->isColumnHidden(c))
        out += (out.empty() ? "" : "|") + grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    return out;
  }
};

// The monthly return from the launcher: four actions disabled until Go; Go
// warns of the bill still waiting for its self invoice, builds the month and
// shows every row's figures; Enter opens each row's section under its title
// (the portal's rows answer as forms not yet there do); Esc and Go again
// give the same tree and reset only the month's portal links.
TEST_F(FormGSTR2Test, TheMonthlyReturnBuiltAndEverySectionOpened) {
  RegisterGstr2FormRunner();
  std::string launched;
  test::WhenDialogShows([&](QWidget* d) {
    launched = d->windowTitle().toStdString();
    d->close();
  });
  ExecuteGSTR2("M");
  EXPECT_EQ(launched, "GSTR-2");

  MayOfEveryKind();
  const long long may = PortalInvoice(5, 2019, {{{1000, 0, 25, 25, 0}}, {{500, 0, 30, 30, 0}}});
  const long long june = PortalInvoice(6, 2019, {});
  TFormGSTR2 f(nullptr, "M", QDate(2019, 6, 15));
  Show(f);
  EXPECT_EQ(f.windowTitle(), "GSTR-2");
  EXPECT_EQ(f._lblTitle->text(), "GSTR-2");
  EXPECT_EQ(f.cxLabel19->text(), "Month :");
  EXPECT_EQ(f._CmbMonth->count(), 12);
  EXPECT_EQ(f._CmbMonth->currentText(), "May");
  EXPECT_EQ(f._EditYear->text(), "2019");
  EXPECT_FALSE(f.cxButton3->isVisible());
  for (QPushButton* b : {f.btnJSONImport, f.btnMatching, f.btnExport, f.btnExport2A}) {
    EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  }
  EXPECT_EQ(f.btnMatching->text(), "&B2B Comparision && eFiling");
  EXPECT_EQ(f.btnJSONImport->text(), "&JSON GSTR-2/2A Import");

  Go(f, {kReverseChargeNotGenerated});
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Report" / "May"));
  for (QPushButton* b : {f.btnJSONImport, f.btnMatching, f.btnExport, f.btnExport2A}) EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(f.Return.Period.PeriodNo, 5);
  EXPECT_TRUE(f.Return.Period.IsDateInPeriod(QDateTime(QDate(2019, 5, 31), QTime(23, 59))));
  EXPECT_FALSE(f.Return.Period.IsDateInPeriod(QDateTime(QDate(2019, 6, 1), QTime(0, 0))));
  // U/1 waits for its self invoice: only P/1 and the carrier's 500 are unregistered supplies.
  // The tables in the return's order; table 7 counts its one row of exempt
  // supplies (the composition purchases' 310.13) and table 11 is nil.
  const std::string tree =
      "001|6|7600.10|282.00|300.00|300.00|0.00\n"
      "101|1|1500.00|0.00|55.00|55.00|0.00\n"
      "009|2|1500.00|0.00|25.00|25.00|0.00\n"
      "003|1|2000.00|360.00|||0.00\n"
      "002|1|10000.00|1800.00|||0.00\n"
      "004|3|1400.00|0.00|110.50|110.50|0.00\n"
      "102|0|0.00|0.00|0.00|0.00|0.00\n"
      "011|1|200.00|0.00|0.00|0.00|0.00\n"
      "005|1|310.13||||0.00\n"
      "006|0|0.00||||0.00\n"
      "007|0|0.00||||0.00\n"
      "010|0|0.00|0.00|0.00|0.00|0.00\n"
      "008|4|20110.13|2082.00|130.00|130.00|0.00";
  EXPECT_EQ(Tree(f), tree);
  test::SaveScreen(&f, "TFormGSTR2");

  // Enter on every row, from the first down.
  std::vector<std::string> opened;
  long long added = 0;
  for (int row = 0; row < f.treeModel.rowCount(); ++row) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f._TreeList->setFocus();
    f._TreeList->setCurrentIndex(f.treeModel.index(row, 0));
    const TGstr2TreeRow& r = Gstr2TreeRows()[static_cast<size_t>(row)];
    if (std::string(r.code) == "101") {
      // The portal's register finds the return through its owner; its row is worked out anew after it.
      RegisterFormRunner("TFormGSTR2_DeptB2B", [&](QWidget* owner, const TLaunchArgs& args) {
        const TGstr2Return* ret = Gstr2ReturnOf(owner);
        ASSERT_NE(ret, nullptr);
        EXPECT_EQ(args.Mode, "M");
        EXPECT_EQ(ret->Period.PeriodNo, 5);
        added = PortalInvoice(5, 2019, {{{100, 18, 0, 0, 0}}});
      });
      PressKey(Qt::Key_Return);
      opened.push_back(Figures(f, row));
      // The figures worked out anew, the tree stands on its first row again.
      EXPECT_EQ(f._TreeList->currentIndex().row(), 0);
      continue;
    }
    if (std::string(r.code) == "102") {
      // The portal's notes of the month, none here.
      test::WhenDialogShows([&](QWidget* d) {
        auto* notes = qobject_cast<TFormGSTR2_DeptCnDn*>(d);
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->qMainList.RecordCount(), 0);
        d->close();
      });
      PressKey(Qt::Key_Return);
      opened.push_back(Figures(f, row));
      EXPECT_EQ(f._TreeList->currentIndex().row(), 0);
      continue;
    }
    test::WhenDialogShows([&](QWidget* d) {
      auto* view = qobject_cast<TFormGSTR2Detail*>(d);
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->windowTitle().toStdString(), r.description);
      ASSERT_EQ(view->cxPageControl1->count(), 1);
      EXPECT_EQ(view->cxPageControl1->tabText(0).toStdString(), kTabs.at(r.tag));
      opened.push_back(std::string(r.code) + " " + r.tag + " " + std::to_string(view->cxGrid->model()->rowCount()));
      for (const std::string& fault : test::ScreenFaults(view)) ADD_FAILURE() << r.tag << ": " << fault;
      EXPECT_EQ(Headers(view->cxGrid), kHeads.at(r.tag)) << r.tag;
      if (std::string(r.tag) == "B2BR") {
        // Our own invoices keep no reference date.
        EXPECT_EQ(Cells(view->cxGrid, 0, {"InvNo", "InvAmt", "StateName", "InvType", "SupplyType", "RefDate"}),
                  "B/1|3710.40|GUJARAT|Regular|Intra-State|");
        EXPECT_EQ(Cells(view->cxGrid, 1, {"SupplyType"}), "Inter-State");
        test::SaveScreen(view, "TFormGSTR2Detail");
      }
      if (std::string(r.tag) == "DBNR") {
        // A note of a registered supplier has no kind or supply type of its own.
        for (int row = 0; row < view->cxGrid->model()->rowCount(); ++row)
          EXPECT_EQ(Cells(view->cxGrid, row, {"InvType"}) + "/" + Cells(view->cxGrid, row, {"SupplyType"}), "/") << row;
      }
      if (std::string(r.tag) == "NIL") {
        EXPECT_EQ(Cells(view->cxGrid, 0, {"Type"}), "Intra-State");
      }
      PressKey(Qt::Key_Escape);
    });
    PressKey(Qt::Key_Return);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"001 B2BR 6", "101|2|1600.00|18.00|55.00|55.00|0.00", "009 B2BU 2",
                                              "003 IMPS 1", "002 IMPG 1", "004 DBNR 3",
                                              "102|0|0.00|0.00|0.00|0.00|0.00", "011 DBNU 1", "005 NIL 1",
                                              "006 ADVP 0", "007 ADVA 0", "010 ITC 0", "008 HSN 4"}));
  // A double click opens the row's view as Enter does.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  std::string clicked;
  test::WhenDialogShows([&](QWidget* d) {
    clicked = d->windowTitle().toStdString();
    d->close();
  });
  const QRect cell = f._TreeList->visualRect(f.treeModel.index(3, 0));
  QTest::mouseClick(f._TreeList->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(f._TreeList->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(clicked, "4C Import of service");

  // Back to the period, a match made meanwhile, and Go again.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  Data().ExecSQL("UPDATE D2_B2B SET LinkID = 3");
  f._TreeList->setFocus();
  PressKey(Qt::Key_Escape);
  EXPECT_FALSE(f.PeriodLocked());
  EXPECT_FALSE(f.btnExport->isEnabled());
  Go(f, {kReverseChargeNotGenerated});
  std::string again = tree;
  again.replace(again.find("101|1|1500.00|0.00"), 18, "101|2|1600.00|18.00");
  EXPECT_EQ(Tree(f), again);
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, LinkID, IsStatus FROM D2_B2B ORDER BY mainID"),
            std::to_string(may) + "|0|A; " + std::to_string(june) + "|3|A; " + std::to_string(added) + "|0|A");
}

// The yearly return: one entry for the year, only Export Excel beside Close;
// Go builds the whole year without a warning once the self invoice is made.
TEST_F(FormGSTR2Test, TheYearlyReturnTakesTheWholeYear) {
  MayOfEveryKind();
  Lock("trn_Purc", urd);
  TFormGSTR2 f(nullptr, "Y", QDate(2019, 6, 15));
  Show(f);
  EXPECT_EQ(f.windowTitle(), "GSTR-2 (Yearly)");
  EXPECT_EQ(f.cxLabel19->text(), "Year");
  ASSERT_EQ(f._CmbMonth->count(), 1);
  EXPECT_EQ(f._CmbMonth->currentText(), "2019-2020");
  EXPECT_FALSE(f._EditYear->isVisible());
  EXPECT_TRUE(f.btnExport->isVisible());
  for (QPushButton* b : {f.btnJSONImport, f.btnMatching, f.btnExport2A}) EXPECT_FALSE(b->isVisible());
  Go(f);
  EXPECT_EQ(f.Return.Period.FromDate, QDate(2019, 4, 1));
  EXPECT_EQ(f.Return.Period.ToDate, QDate(2020, 3, 31));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Report" / "May"));  // named after the month the form opened on
  EXPECT_EQ(Figures(f, 0), "001|7|7700.10|282.00|302.50|302.50|0.00");  // June's J/1 too
  EXPECT_EQ(Figures(f, 2), "009|3|5500.00|0.00|25.00|25.00|0.00");
  test::SaveScreen(&f, "TFormGSTR2Yearly");
}

// The month's portal download chosen, loaded and imported by keys, the
// portal's row worked out anew; then the return's workbook and the list of
// the portal's invoices written into the month's folder and opened.
TEST_F(FormGSTR2Test, ThePortalDownloadAndTheWorkbooksOfTheMonth) {
  MayOfEveryKind();
  Lock("trn_Purc", urd);
  WriteGstr2Templates(dir.path());
  const std::filesystem::path download = dir / "GSTR2A_052019.json";
  std::ofstream(download, std::ios::binary) << test::kDownload;
  TFormGSTR2 f(nullptr, "M", QDate(2019, 6, 15));
  Show(f);
  Go(f);
  size_t shownRows = 0;
  test::WhenDialogShows([&](QWidget* d) {
    auto* import = qobject_cast<TFormGSTR2_JSONImport*>(d);
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->windowTitle(), "Import From JSON");
    EXPECT_FALSE(import->btnImport->isEnabled());
    test::WhenDialogShows([&](QWidget* open) {
      ASSERT_NE(qobject_cast<QFileDialog*>(open), nullptr);
      auto* name = open->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setFocus();
      name->setText(QString::fromStdString(download.string()));
      QTest::keyClick(name, Qt::Key_Return);
    });
    {
      TExpectBoxes boxes;
      boxes.Expect("Sure To Load data", mrOk).Expect("Successfully Data Load", mrOk);
      import->btnB2B->setFocus();
      PressKey(Qt::Key_Space);
    }
    import->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(import));
    EXPECT_EQ(import->EditJSONFile->text().toStdString(), download.string());
    shownRows = static_cast<size_t>(import->cxGrid->model()->rowCount());
    EXPECT_EQ(import->cxGrid->model()->index(3, 5).data().toString(), "MAHARASHTRA");
    EXPECT_TRUE(import->btnImport->isEnabled());
    test::SaveScreen(import, "TFormGSTR2_JSONImport");
    TExpectBoxes boxes;
    boxes.Expect("Successfully Import", mrOk);
    // A button's access key clicks it a moment later, as the button shows itself pressed.
    PressKey(Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return !import->isVisible(); }));
  });
  f._TreeList->setFocus();
  PressKey(Qt::Key_J, Qt::AltModifier);
  EXPECT_TRUE(test::WaitUntil([&] { return shownRows > 0 && f.isActiveWindow(); }));
  EXPECT_EQ(shownRows, 4u);
  EXPECT_EQ(Figures(f, 1), "101|2|4000.00|180.00|175.00|175.00|0.00");

  test::ShellRecorder shell;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f._TreeList->setFocus();
  {
    // The wait window stands while the workbook is filled, and goes with the export.
    test::TWaitWindows waits;
    PressKey(Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return !f.LastWorkbook.empty(); }));
    EXPECT_EQ(waits.shown, 1);
    EXPECT_TRUE(f.findChildren<TFormWaitMessage*>().isEmpty() ||
                !f.findChildren<TFormWaitMessage*>().front()->isVisible());
  }
  const std::filesystem::path book = dir / "Report" / "May" / "GSTR2.xlsx";
  EXPECT_EQ(f.LastWorkbook, book);
  EXPECT_TRUE(std::filesystem::is_regular_file(book));
  {
    TExpectBoxes boxes;
    boxes.Expect("Data Sorting On ?", mrYes);
    f.btnExport2A->setFocus();
    PressKey(Qt::Key_Space);
  }
  const std::filesystem::path list = dir / "Report" / "May" / "GSTR_2A.xlsx";
  EXPECT_EQ(f.LastWorkbook, list);
  EXPECT_EQ(shell.opened, (std::vector<std::filesystem::path>{book, list}));

  // A template that is no workbook: the error is told, the copy opened as it
  // was copied, and the return's form closes.
  {
    std::ofstream(dir / kGstr2Template) << "not a workbook";
    TExpectBoxes boxes;
    boxes.Expect("Cannot open the workbook " + book.string(), mrOk);
    f.btnExport->setFocus();
    PressKey(Qt::Key_Space);
  }
  EXPECT_TRUE(f.LastWorkbook.empty());
  EXPECT_EQ(test::ReadFile(book), "not a workbook");
  EXPECT_EQ(shell.opened, (std::vector<std::filesystem::path>{book, list, book}));
  EXPECT_TRUE(test::WaitUntil([&] { return !f.isVisible(); }));
}

}  // namespace
}  // namespace tarn
