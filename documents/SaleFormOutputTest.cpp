// The sale form's output actions: which dialog each reaches with which bill,
// the logo check, Save & Print and Save & eWay on the saved bill, and the list
// export.
#include <gtest/gtest.h>
#include <zip.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QXmlStreamReader>

#include <map>

#include "documents/DocumentServices.h"
#include "documents/SaleBillChecks.h"
#include "testsupport/SaleFormFixture.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Shell.h"
#include "framework/FormRegistry.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// Returns empty text when the archive cannot be opened or lacks the member, so SheetCells then
// finds no cells. The loop ends at the end of the member and also on a read error, which zip_fread
// reports as a negative count.
std::string ZipMember(const std::filesystem::path& archive, const char* member) {
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  if (!z) return {};
  std::string out;
  if (zip_file_t* f = zip_fopen(z, member, 0)) {
    char buf[4096];
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    zip_fclose(f);
  }
  zip_close(z);
  return out;
}

// The cells of the workbook's first sheet by reference ("B3"), as text.
std::map<std::string, QString> SheetCells(const std::filesystem::path& file) {
  // Kept in file order, since cells refer to these texts by position. One entry is started for
  // each si element and its t elements are appended to it, so a text split into several runs still
  // takes a single index.
  std::vector<QString> strings;
  QXmlStreamReader shared(QByteArray::fromStdString(ZipMember(file, "xl/sharedStrings.xml")));
  while (!shared.atEnd()) {
    shared.readNext();
    if (shared.isStartElement() && shared.name() == u"si") strings.emplace_back();
    if (shared.isStartElement() && shared.name() == u"t" && !strings.empty()) strings.back() += shared.readElementText();
  }
  std::map<std::string, QString> cells;
  QXmlStreamReader sheet(QByteArray::fromStdString(ZipMember(file, "xl/worksheets/sheet1.xml")));
  // These outlive one turn of the loop because v is nested inside c: the reference and type are
  // read at the start of the cell and used when its value arrives later.
  std::string ref, type;
  while (!sheet.atEnd()) {
    sheet.readNext();
    if (sheet.isStartElement() && sheet.name() == u"c") {
      ref = sheet.attributes().value("r").toString().toStdString();
      type = sheet.attributes().value("t").toString().toStdString();
    } else if (sheet.isStartElement() && sheet.name() == u"v") {
      const QString v = sheet.readElementText();
      const auto at = static_cast<size_t>(v.toInt());
      // Type "s" makes the value an index into the shared strings: a cell B3 with t="s" and value
      // 4 gets strings[4], or empty text if the index is past the end. Other values are kept as
      // written. A cell without a v element gets no entry, which the export test relies on for its
      // blank cells.
      cells[ref] = type == "s" ? (at < strings.size() ? strings[at] : QString()) : v;
    }
  }
  return cells;
}

// Takes zero-based positions, so CellRef(1, 2) is "B3". It makes a single letter, which holds for
// columns 0 to 25 only.
std::string CellRef(int column, int row) {
  return std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1);
}

class SaleFormOutput : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    // Gives the form code a main window that Owner can recognise, so the tests can tell a dialog
    // opened on the main window from one opened on the sale form.
    SetFormMainWidget(&mainWindow);
    // The bills here carry the numbers the user types.
    Data().Execute("UPDATE mst_Book SET IsManually = 'Yes' WHERE FirmID = 1");
    book = std::get<long long>(Data().Scalar("SELECT min(mainID) FROM mst_Book WHERE FirmID = 1 AND HeadCode = 'SALE'"));
    RegisterFakes();
  }
  void TearDown() override {
    // The registered fakes capture this fixture and the main widget is one of its members, so both
    // registrations have to go before the fixture is destroyed.
    ClearDocumentServices();
    SetFormMainWidget(nullptr);
    ReportFolder.clear();
    SaleFormFixture::TearDown();
  }
  // Writes a bill straight into the table without going through a form. The mode goes into
  // EntryMode, which decides the printing dialog the bill reaches, and the Net of 1050.5 is the
  // figure the export test looks for. The new row's mainID is read back as the highest in the
  // table.
  long long AddBill(const std::string& no, long long party, const std::string& mode, const std::string& flag = "S") {
    Data().Execute(
        "INSERT INTO trn_Sale (FirmID, FinYearID, Flag, BookID, BillNo, BillNo1, BillDate, PartyID, DrCr, InvTypeID,"
        " EntryMode, Amount, Gross, CGST, SGST, IGST, Net, IsAudit, AdjAmt)"
        " VALUES (1, :y, :f, :b, 0, :no, '2024-06-15', :p, 'Debit', 'GST', :m, 1000, 1000, 25, 25, 0, 1050.5, 0, 0)",
        {{":y", static_cast<long long>(CurrentFinYearID)}, {":f", flag}, {":b", book}, {":no", no}, {":p", party},
         {":m", mode}});
    return std::get<long long>(Data().Scalar("SELECT max(mainID) FROM trn_Sale"));
  }
  std::string Owner(QWidget* owner) const {
    if (owner == &mainWindow) return "main";
    return qobject_cast<TFormSale*>(owner) ? "form" : "other";
  }
  // Fakes of the dialogs: each notes what reached it, and the printing dialog
  // the output it would open on after "Email" or "PDF" was its last selection.
  void RegisterFakes() {
    RegisterBillPrinting([this](QWidget* owner, const TBillPrinting& a) {
      // A signed bill 12 is noted as "bill form S 12 signed opens on Screen/PDF". The two names at
      // the end are the outputs chosen when the last selection was Email and when it was PDF. They
      // show that a preview falls back from Email to Screen but keeps PDF, while the Email button
      // gives Email in both cases.
      calls.push_back("bill " + Owner(owner) + " " + a.Flag + " " + a.BillIDs + (a.DigitalSign ? " signed" : "") +
                      " opens on " + PrintOutputName(a.OutputChoice(poEmail)) + "/" +
                      PrintOutputName(a.OutputChoice(poPDF)));
    });
    RegisterVATBillPrinting([this](QWidget* owner, const TVATBillPrinting& a) {
      calls.push_back("vat " + Owner(owner) + " " + a.Flag + " " + std::to_string(a.MainID) +
                      (a.DigitalSign ? " signed" : ""));
    });
    RegisterCoverPrinting([this](QWidget* owner, const std::string& groups, int party) {
      calls.push_back("cover " + Owner(owner) + " " + groups + " " + std::to_string(party));
    });
    RegisterBulkBillPrinting([this](QWidget* owner, const std::string& kind) {
      calls.push_back("bulk " + Owner(owner) + " " + kind);
    });
    RegistereWayBill(TeWayBillOf::Sale, [this](QWidget* owner) {
      // The bill is read from the owner's header dataset and not from an argument, so the note is
      // right only if the form loaded the wanted bill before it called the dialog.
      auto* f = qobject_cast<TFormSale*>(owner);
      ASSERT_NE(f, nullptr);
      // The dialog works on the bill loaded in the form's header.
      calls.push_back("eway " + std::to_string(f->qMain.FieldByName("mainID").AsInteger()) + " " +
                      f->qMain.FieldByName("BillNo1").AsString());
    });
  }
  // A new bill typed as the user does, left unsaved on the Process tab.
  void TypeBill(TFormSale& f, const QString& no) {
    // Insert is pressed only from the list. When the Process tab already shows a bill being
    // entered, as after a refused save or on the next bill after a saved one, that same bill is
    // filled in.
    if (!f.ProcessTabShowing()) QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
    if (f.cmbInvType->isEnabled()) Pick(f.cmbInvType, TaxMode == "VAT" ? "VAT" : "GST");
    Pick(f.cmbParty, "Local");
    f.EditBillNo1->setFocus();
    QTest::keyClick(f.EditBillNo1, Qt::Key_A, Qt::ControlModifier);  // over the proposed number
    test::TypeText(f.EditBillNo1, no);
    // Entering the grid is what starts the first line, and TypeLine needs that line in insert
    // state.
    f.cxGrid1->setFocus();
    ASSERT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
    TypeLine(f, "Cotton", "10", "105");
  }
  // The firm picks challans into its bills.
  void Challans() {
    // The UPDATE below would change nothing without a row for the firm, so one is added if there
    // is none.
    if (std::get<long long>(System().Scalar("SELECT count(*) FROM mst_Firm4 WHERE FirmID = 1")) == 0)
      System().Execute("INSERT INTO mst_Firm4 (FirmID) VALUES (1)");
    System().Execute("UPDATE mst_Firm4 SET Ch_IsReq = 'Yes', Ch_Pickup = 'Yes' WHERE FirmID = 1");
  }
  // The tests compare this with an earlier id to tell whether a click stored a new bill.
  long long LastBill() { return std::get<long long>(Data().Scalar("SELECT max(mainID) FROM trn_Sale")); }

  QWidget mainWindow;
  long long book = 0;
  std::vector<std::string> calls;
};

TEST_F(SaleFormOutput, EachActionReachesItsDialogWithTheListRowsBillFlagAndSigning) {
  const long long gst = AddBill("S-1", local, "G");
  const long long vat = AddBill("S-2", delhi, "V");
  TFormSale f(nullptr, "S");
  Show(f);
  const struct {
    const char* row;
    // A pointer to member names the button without tying the table to one form; it is applied to f
    // in the loop.
    QPushButton* TFormSale::*button;
    std::string expected;  // "#" stands for the row's mainID
  } cases[] = {
      {"G", &TFormSale::btnPreview, "bill form S # opens on Screen/PDF"},
      {"G", &TFormSale::btnDigitalSign, "bill form S # signed opens on Screen/PDF"},
      {"G", &TFormSale::btnEmail, "bill form S # opens on Email/Email"},
      // A bill entered in VAT mode prints through its own dialog, but is mailed through the GST one.
      {"V", &TFormSale::btnPreview, "vat form S #"},
      {"V", &TFormSale::btnDigitalSign, "vat form S # signed"},
      {"V", &TFormSale::btnEmail, "bill form S # opens on Email/Email"},
      {"G", &TFormSale::btnCover, "cover main 02 " + std::to_string(local)},
      {"V", &TFormSale::btnCover, "cover main 02 " + std::to_string(delhi)},
      {"V", &TFormSale::btnBulkBill, "bulk form SALE"},
      {"G", &TFormSale::btneWayBill, "eway # S-1"},
      {"V", &TFormSale::btneWayBill, "eway # S-2"},
  };
  for (const auto& c : cases) {
    const long long id = std::string(c.row) == "G" ? gst : vat;
    // The actions take the bill from the list's current row, so the row is set before every click.
    ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{id}}));
    calls.clear();
    QPushButton* button = f.*c.button;
    ASSERT_FALSE(button->isHidden()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    std::string expected = c.expected;
    // With id 7, "vat form S # signed" becomes "vat form S 7 signed". The bulk case has no mark,
    // as its call carries only a kind and no bill, and is compared as it stands.
    if (const size_t at = expected.find('#'); at != std::string::npos) expected.replace(at, 1, std::to_string(id));
    EXPECT_EQ(calls, std::vector<std::string>{expected}) << button->objectName().toStdString();
  }
}

TEST_F(SaleFormOutput, AFunctionNotYetAvailableSaysSoAndAnEmptyListAsksNothing) {
  // Removes the fakes that SetUp registered, so each button finds no dialog behind it.
  ClearDocumentServices();
  {
    TFormSale empty(nullptr, "S");
    Show(empty);
    TExpectBoxes none;  // no bill: no printing, cover or e-way bill, and not a word
    for (QPushButton* b : {empty.btnPreview, empty.btnDigitalSign, empty.btnEmail, empty.btnCover, empty.btneWayBill})
      QTest::mouseClick(b, Qt::LeftButton);
  }
  AddBill("S-1", local, "G");
  const long long vat = AddBill("S-2", delhi, "V");
  TFormSale f(nullptr, "S");
  Show(f);
  const struct {
    QPushButton* TFormSale::*button;
    const char* message;
  } cases[] = {
      {&TFormSale::btnPreview, kBillPrintingNotAvailable}, {&TFormSale::btnDigitalSign, kBillPrintingNotAvailable},
      {&TFormSale::btnEmail, kBillPrintingNotAvailable},   {&TFormSale::btnCover, kCoverPrintingNotAvailable},
      {&TFormSale::btnBulkBill, kBulkPrintingNotAvailable}, {&TFormSale::btneWayBill, keWayBillNotAvailable},
  };
  // The value 0 leaves the list on the row it opened with, and the second round moves to the bill
  // entered in VAT mode. Both rounds must give the same messages, so the VAT route reports a
  // missing dialog just as the GST one does.
  for (const long long row : {0LL, vat}) {
    if (row) {
      ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{row}}));
    }
    for (const auto& c : cases) {
      // Made anew for each click, so every button has to show its own message and cannot lean on
      // one left over from another.
      TExpectBoxes boxes;
      boxes.Expect(c.message, mrOk);
      QTest::mouseClick(f.*c.button, Qt::LeftButton);
    }
  }
}

TEST_F(SaleFormOutput, OnlyABitmapLogoLetsABillPrint) {
  const long long bill = AddBill("S-1", local, "G");
  // The extension is matched whatever its case and also at the end of a full Windows path. With
  // IsLogo set to No the file name does not matter, so a png lets the bill print.
  const struct {
    const char *isLogo, *file;
    bool prints;
  } cases[] = {
      {"Yes", "logo.BMP", true},
      {"Yes", "C:\\Tarn\\firm.bmp", true},
      {"Yes", "logo.png", false},
      {"No", "logo.png", true},
  };
  for (const auto& c : cases) {
    System().Execute("UPDATE mst_Firm SET IsLogo = :l, LogoFile = :f WHERE FirmID = 1",
                     {{":l", std::string(c.isLogo)}, {":f", std::string(c.file)}});
    TFormSale f(nullptr, "S");
    Show(f);
    ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{bill}}));
    for (QPushButton* b : {f.btnPreview, f.btnDigitalSign, f.btnEmail}) {
      calls.clear();
      TExpectBoxes boxes;
      // A refusal must show exactly this message and make no call. When the bill prints, nothing
      // is expected, so a stray message is caught.
      if (!c.prints) boxes.Expect(kLogoNotBmp, mrOk);
      QTest::mouseClick(b, Qt::LeftButton);
      EXPECT_EQ(calls.size(), c.prints ? 1u : 0u) << c.file << " " << b->objectName().toStdString();
    }
  }
}

TEST_F(SaleFormOutput, TheActionsShowByTaxModeFlagAndChallanOptions) {
  Challans();
  const struct {
    const char *taxMode, *flag;
    bool pickup, preview, eWay, challans;
  } cases[] = {
      {"GST", "S", true, true, true, true},   {"NONE", "S", true, true, true, true},
      {"VAT", "S", true, false, true, true},  {"GST", "R", true, true, false, true},
      {"GST", "S", false, true, true, false},
  };
  for (const auto& c : cases) {
    TaxMode = c.taxMode;
    // Nothing sets this back to Yes within the loop, so the case without pickup has to stay last
    // in the table.
    if (!c.pickup) System().Execute("UPDATE mst_Firm4 SET Ch_Pickup = 'No' WHERE FirmID = 1");
    TFormSale f(nullptr, c.flag);
    const std::string at = std::string(c.taxMode) + " " + c.flag;
    // The form is never shown here, so isVisible would be false for all its buttons. isHidden
    // tells whether a button was hidden explicitly. An action has a visibility of its own, so
    // isVisible serves for ActPreview.
    EXPECT_EQ(!f.btnPreview->isHidden(), c.preview) << at;
    EXPECT_EQ(!f.btnDigitalSign->isHidden(), c.preview) << at;
    EXPECT_EQ(f.ActPreview->isVisible(), c.preview) << at;
    EXPECT_EQ(!f.btneWayBill->isHidden(), c.eWay) << at;
    EXPECT_EQ(!f.btnLoad->isHidden(), c.challans) << at;
    for (QPushButton* b : {f.btnEmail, f.btnCover, f.btnBulkBill, f.btnExport}) EXPECT_FALSE(b->isHidden()) << at;
  }
}

TEST_F(SaleFormOutput, SaveAndActFollowTheHeadersState) {
  const long long bill = AddBill("S-1", local, "G");
  TFormSale f(nullptr, "S");
  Show(f);
  // The two checks are not opposites: each wants all its controls in one state, so a mixture fails
  // both. Between them they also cover both buttons, btnSaveNPrint here and btneWayBill1 below.
  auto enabled = [&f] { return f.ActSaveNPrint->isEnabled() && f.ActeWayBill1->isEnabled() && f.btnSaveNPrint->isEnabled(); };
  auto disabled = [&f] { return !f.ActSaveNPrint->isEnabled() && !f.ActeWayBill1->isEnabled() && !f.btneWayBill1->isEnabled(); };
  EXPECT_TRUE(disabled());
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  EXPECT_TRUE(enabled());
  {
    TExpectBoxes boxes;
    // Going back from a new bill asks first, and mrOk drops the bill, after which the actions must
    // be off again.
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  EXPECT_TRUE(disabled());
  ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{bill}}));
  f.cxGridList->setFocus();
  QTest::keyClick(f.cxGridList, Qt::Key_Return);
  ASSERT_TRUE(f.ProcessTabShowing());
  EXPECT_TRUE(disabled());  // an opened bill is only browsed until its first change
  // The first changed field takes the header from browse to edit, and that state is what enables
  // the actions.
  Pick(f.cmbParty, "Delhi");
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsEdit);
  EXPECT_TRUE(enabled());
}

TEST_F(SaleFormOutput, SaveAndPrintPrintsTheBillJustSavedTheListsBillWhenDeclinedAndNothingWhenRefused) {
  const long long other = AddBill("S-9", delhi, "G");
  TFormSale f(nullptr, "S");
  Show(f);
  // The list shows June; the new bills are dated in March and stay out of it,
  // so the list row is never the bill being saved.
  f.EditFromDate->setDate(QDate(2024, 6, 1));
  f.EditToDate->setDate(QDate(2024, 6, 30));
  f.ActRefresh->trigger();
  // A precondition for the rest: the only bill in the list is the one from AddBill, so its id in a
  // printing call can only mean the list's row.
  ASSERT_EQ(f.qMainList.FieldByName("mainID").AsInteger(), other);
  // Refused by a check: no question, nothing printed.
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbParty, "Local");
  {
    TExpectBoxes boxes;
    // Boxes are expected in this order: the save is confirmed first, then the missing lines refuse
    // it. No print question is listed, so one appearing would fail the test.
    boxes.Expect(kSureToSave, mrOk).Expect(kItemDetailMissing, mrOk);
    QTest::mouseClick(f.btnSaveNPrint, Qt::LeftButton);
  }
  EXPECT_TRUE(calls.empty());
  TypeBill(f, "s-1");
  {
    // Declined: the question still comes, and the list's bill is printed.
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrCancel).Expect(kPrintThisBill, mrOk);
    QTest::mouseClick(f.btnSaveNPrint, Qt::LeftButton);
  }
  EXPECT_EQ(calls, std::vector<std::string>{"bill form S " + std::to_string(other) + " opens on Screen/PDF"});
  calls.clear();
  // No higher id exists, so the declined save stored nothing.
  EXPECT_EQ(LastBill(), other);
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);  // the bill still being typed
  {
    TExpectBoxes boxes;
    // Saving and printing are answered separately: here the bill is stored although its printing
    // is declined.
    boxes.Expect(kSureToSave, mrOk).Expect(kPrintThisBill, mrCancel);
    QTest::mouseClick(f.btnSaveNPrint, Qt::LeftButton);
  }
  EXPECT_TRUE(calls.empty());
  const long long first = LastBill();
  ASSERT_NE(first, other);
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);  // on to the next bill
  ASSERT_EQ(f.qMainList.FieldByName("mainID").AsInteger(), other);
  TypeBill(f, "s-2");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(kPrintThisBill, mrOk);
    QTest::mouseClick(f.btnSaveNPrint, Qt::LeftButton);
  }
  const long long second = LastBill();
  ASSERT_NE(second, first);
  // The list still stands on the older bill, so this id can only have come from the save itself.
  EXPECT_EQ(calls, std::vector<std::string>{"bill form S " + std::to_string(second) + " opens on Screen/PDF"});
}

TEST_F(SaleFormOutput, SaveAndPrintOutsideGSTModeSavesWithoutAsking) {
  for (const std::string mode : {"NONE", "VAT"}) {
    TaxMode = mode;
    // VAT bills are dated before GST came: the open year is taken back to then.
    if (mode == "VAT") {
      FinYearStart = QDate(2017, 4, 1);
      FinYearEnd = QDate(2017, 6, 30);
    }
    TFormSale f(nullptr, "S");
    Show(f);
    TypeBill(f, QString::fromStdString(mode + "-1"));
    TExpectBoxes boxes;
    // The save question is the only box expected, so a print question in these modes would fail
    // the test.
    boxes.Expect(kSureToSave, mrOk);
    QTest::mouseClick(f.btnSaveNPrint, Qt::LeftButton);
    // The stored mode is the first letter of the tax mode: NONE gives N and VAT gives V.
    EXPECT_EQ(Count("SELECT count(*) FROM trn_Sale WHERE BillNo1 = '" + mode + "-1' AND EntryMode = '" + mode.substr(0, 1) + "'"), 1);
    EXPECT_TRUE(calls.empty());
  }
}

TEST_F(SaleFormOutput, SaveAndEWayBillMakesTheSavedBillsOrTheListsWhenDeclinedAndGoesOnToTheNext) {
  const long long other = AddBill("S-9", delhi, "G");
  TFormSale f(nullptr, "S");
  Show(f);
  TypeBill(f, "s-1");
  // Done after typing, so that the list's current row is known to be the older bill when the save
  // is declined.
  f.qMainList.Locate("mainID", {TValue{other}});
  {
    // Declined: the list's bill gives its e-way bill, the one being typed giving way to it.
    TExpectBoxes boxes;
    // No question about dropping changes is expected, although the typed bill is replaced by the
    // list's bill.
    boxes.Expect(kSureToSave, mrCancel);
    QTest::mouseClick(f.btneWayBill1, Qt::LeftButton);
  }
  EXPECT_EQ(calls, std::vector<std::string>{"eway " + std::to_string(other) + " S-9"});
  calls.clear();
  EXPECT_EQ(LastBill(), other);
  ASSERT_TRUE(f.ProcessTabShowing());
  ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);  // a new bill after it
  TypeBill(f, "s-1");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    QTest::mouseClick(f.btneWayBill1, Qt::LeftButton);
  }
  // The number typed as "s-1" comes back in capitals, and the id is that of the row just stored.
  EXPECT_EQ(calls, std::vector<std::string>{"eway " + std::to_string(LastBill()) + " S-1"});
  EXPECT_TRUE(f.ProcessTabShowing());
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  // The next bill must not keep the number of the one just saved.
  EXPECT_TRUE(f.qMain.FieldByName("BillNo1").AsString() != "S-1");
}

TEST_F(SaleFormOutput, SelectChallansAsksOnlyWithAPartyAndKeepsTheChosenOnes) {
  Challans();
  TFormSale f(nullptr, "S");
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  ASSERT_FALSE(f.btnLoad->isHidden());
  {
    TExpectBoxes none;  // no party yet: nothing happens
    QTest::mouseClick(f.btnLoad, Qt::LeftButton);
  }
  Pick(f.cmbParty, "Local");
  {
    TExpectBoxes boxes;
    // RegisterFakes sets up no challan selection, so with a party chosen the first click meets no
    // dialog and reports it. The selection must stay empty.
    boxes.Expect(kChallanSelectionNotAvailable, mrOk);
    QTest::mouseClick(f.btnLoad, Qt::LeftButton);
  }
  EXPECT_TRUE(f.SelectedChallanIDs.empty());
  RegisterChallanSelection([this](QWidget* owner, int party, const std::string& mode) {
    calls.push_back("challans " + Owner(owner) + " " + std::to_string(party) + " " + mode);
    // The dialog hands its choice back as comma-separated text, which the form turns into the ids
    // 3 and 8.
    return std::string("3,8");
  });
  QTest::mouseClick(f.btnLoad, Qt::LeftButton);
  EXPECT_EQ(calls, std::vector<std::string>{"challans form " + std::to_string(local) + " SALE"});
  EXPECT_EQ(f.SelectedChallanIDs, (std::vector<long long>{3, 8}));
  TExpectBoxes boxes;
  // Choosing the party changed the new bill, so leaving it brings up this question.
  boxes.Expect(kSureToAbortChanges, mrOk);
  f.ActBack->trigger();
}

TEST_F(SaleFormOutput, ExportWritesTheListAsItShowsUnderTheFormsName) {
  ReportFolder = (dir / "Report").string();
  std::vector<std::filesystem::path> opened;
  // Catches the path that would be handed to the system, so no spreadsheet program starts during
  // the test. The opener that was set before is put back at the end.
  const TShellOpener previous = SetShellOpener([&](const std::filesystem::path& p) {
    opened.push_back(p);
    return true;
  });
  AddBill("S-1", local, "G");
  AddBill("S-2", delhi, "V");
  AddBill("R-1", local, "G", "R");
  for (const std::string flag : {"S", "R"}) {
    TFormSale f(nullptr, flag);
    Show(f);
    QTableView* grid = f.cxGridList;
    grid->setColumnHidden(0, true);  // the key column, as the list hides it
    opened.clear();
    QTest::mouseClick(f.btnExport, Qt::LeftButton);
    const auto file = dir / "Report" / (flag == "R" ? "Sales_Return.xlsx" : "Sales.xlsx");
    ASSERT_EQ(opened, std::vector<std::filesystem::path>{file});
    const auto cells = SheetCells(file);
    const QAbstractItemModel& model = *grid->model();
    // The list holds only bills of the form's own flag: one return, or the two sales.
    ASSERT_EQ(model.rowCount(), flag == "R" ? 1 : 2);
    // Counts columns of the sheet while c counts those of the grid. They drift apart at each
    // hidden column: with only column 0 hidden, grid column 3 is sheet column 2, whose heading is
    // in C1.
    int column = 0;
    for (int c = 0; c < model.columnCount(); ++c) {
      if (grid->isColumnHidden(c)) continue;
      EXPECT_EQ(cells.at(CellRef(column, 0)), model.headerData(c, Qt::Horizontal).toString());
      for (int r = 0; r < model.rowCount(); ++r) {
        const QVariant value = model.index(r, c).data(Qt::EditRole);
        // Row 0 of the sheet holds the headings, so the first bill, r = 0, is in sheet row 2.
        const std::string ref = CellRef(column, r + 1);
        const QString shown = model.index(r, c).data().toString();
        // A blank must leave no cell at all. Numbers are compared by their edit value, since the
        // text on show may be formatted; everything else must match the shown text.
        if (shown.isEmpty()) EXPECT_EQ(cells.count(ref), 0u) << ref;
        else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
          EXPECT_DOUBLE_EQ(cells.at(ref).toDouble(), value.toDouble()) << ref;
        else EXPECT_EQ(cells.at(ref), shown) << ref;
      }
      ++column;
    }
    EXPECT_EQ(cells.count(CellRef(column, 0)), 0u);  // no column past the shown ones
    EXPECT_EQ(cells.count(CellRef(0, model.rowCount() + 1)), 0u);
    // The bills themselves are there: the key column stayed out.
    std::vector<QString> texts;
    for (const auto& [ref, text] : cells) texts.push_back(text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), flag == "R" ? "R-1" : "S-2"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1050.5"), texts.end());
  }
  SetShellOpener(previous);
}

}  // namespace
}  // namespace tarn
