/*
 * Checks the cheque from its single values to the finished PDF. One test needs no files and asks
 * ChequeValue directly; the others work in a scratch folder with its own Setup.ini. The storage
 * test follows the places through opening, editing and closing the dialog. The drawing test runs
 * the report printer and measures where the text stands on the page.
 */
#include "vouchers/ChequePrintingForm.h"

#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QTest>

#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::TExpectBoxes;

// One unit is about 0.2646 mm. Multiplied by kPointsPerMm it is 72 / 96 = 0.75 points, the measure
// of the PDF page.
constexpr double kUnitMm = 25.4 / 96;
constexpr double kPointsPerMm = 72 / 25.4;

class ChequePrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program finds its folders through these globals, so they point into the scratch folder
    // before a dialog is built.
    AppFolder = dir.path().string() + "/";
    ReportFolder = (dir / "Report").string();
    fs::create_directories(dir / "DAT");
    // Links the built report printer to the path where the program expects it, so that a preview
    // runs the real one.
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  }
  // The globals outlive the fixture; clearing them keeps later tests from using a folder that is
  // gone.
  void TearDown() override {
    AppFolder.clear();
    ReportFolder.clear();
  }
  std::string SetupIni() { return (dir / "Setup.ini").string(); }
  test::TScratchDir dir;
};

TEST(ChequeValues, TheDateDigitsFiguresAndWordsAreThoseOfTheLeaf) {
  TCheque c;
  c.date = QDate(2024, 3, 5);
  c.payee = "Mehta Traders";
  c.amount = 15000;
  c.remark = "Bill 55";
  TChequeSettings s = DefaultChequeSettings();
  std::string digits;
  for (int d = 1; d <= 8; ++d) digits += ChequeValue(c, s, "Date" + std::to_string(d));
  EXPECT_EQ(digits, "05032024");
  EXPECT_EQ(ChequeValue(c, s, "Amount"), "**15000**");
  EXPECT_EQ(ChequeValue(c, s, "InWords"), "Fifteen Thousand Only.");
  EXPECT_EQ(ChequeValue(c, s, "Remark"), "");  // the remark is not switched on
  s.printRemark = true;
  EXPECT_EQ(ChequeValue(c, s, "Remark"), "Bill 55");
  TCheque empty;
  // A new TCheque already carries a crossing text, so it has to be cleared to get a cheque with
  // nothing to print.
  empty.acPayee.clear();
  for (const char* name : {"Date1", "Date8", "Name", "Amount", "InWords", "AcPayee"})
    EXPECT_EQ(ChequeValue(empty, s, name), "") << name;
}

TEST_F(ChequePrinting, PlacesAreStoredWhenTheDialogClosesAndTheDefaultsWhenAsked) {
  // Nothing stored, or a stored date place of 0: the defaults.
  EXPECT_EQ(ReadChequeSettings(SetupIni()).Place("Name_Top"), 294);
  // Name_Top=10 is ignored here because Date_Top is 0. The next write changes only Date_Top, and
  // the 10 counts.
  dir.Write("Setup.ini", "[Cheque]\r\nDate_Top=0\r\nName_Top=10\r\n");
  EXPECT_EQ(ReadChequeSettings(SetupIni()).Place("Name_Top"), 294);
  dir.Write("Setup.ini", "[Cheque]\r\nDate_Top=200\r\nName_Top=10\r\n");
  EXPECT_EQ(ReadChequeSettings(SetupIni()).Place("Name_Top"), 10);
  // Rem_Top is not in the file, so its own fallback applies instead of 0.
  EXPECT_EQ(ReadChequeSettings(SetupIni()).Place("Rem_Top"), 483);
  // Opens the file anew on each call to see what is on disk. The -1 marks a key not stored, as 0
  // is a valid place.
  auto stored = [&](const char* key) { return TIniFile(SetupIni()).ReadInteger("Cheque", key, -1); };
  {
    TFormChequePrinting form(nullptr, QDate(), "", 0, "");
    EXPECT_EQ(form.PlaceBox("Name_Top")->text(), "10");
    EXPECT_EQ(form.DtTmPkrDate->text().trimmed(), "");
    QLineEdit* box = form.PlaceBox("Amt_Right");
    EXPECT_EQ(box->focusPolicy(), Qt::ClickFocus);  // Tab passes the places by
    form.show();
    box->setFocus();
    // Selects the old figure so that the typed 40 replaces it instead of being added to it.
    box->selectAll();
    test::TypeText(box, "40");
    // Return in a place box must not close the dialog; the checks below would then find the keys
    // stored.
    QTest::keyClick(box, Qt::Key_Return);
    form.ChkRem->setChecked(true);
    // Nothing is written while the dialog is open.
    EXPECT_EQ(stored("Amt_Right"), -1);
    EXPECT_EQ(stored("Rem_Print"), -1);
    test::PressKey(Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
  }
  EXPECT_EQ(stored("Amt_Right"), 40);
  EXPECT_EQ(stored("Rem_Print"), 1);
  EXPECT_EQ(stored("Name_Top"), 10);
  // Payee_Right was missing from the file, was shown as 0, and is now written as 0.
  EXPECT_EQ(stored("Payee_Right"), 0);  // every place, as the box showed it
  {
    // Default shows the default places; they are stored as the dialog closes.
    TFormChequePrinting form(nullptr, QDate(), "", 0, "");
    form.show();
    form.btnDefault->click();
    EXPECT_EQ(form.PlaceBox("Name_Top")->text(), "294");
    EXPECT_FALSE(form.ChkRem->isChecked());
    // The boxes already show 294, yet the file still holds the 10 left by the first dialog.
    EXPECT_EQ(stored("Name_Top"), 10);
    form.ActClose->trigger();
  }
  TChequeSettings after = ReadChequeSettings(SetupIni());
  EXPECT_EQ(after.places, DefaultChequeSettings().places);
  EXPECT_FALSE(after.printRemark);
  // A stored date place of 0 shows the defaults, and a close without a print stores them.
  dir.Write("Setup.ini", "[Cheque]\r\nDate_Top=0\r\nName_Top=500\r\n");
  {
    // The 500 is dropped on opening because Date_Top is 0, so closing writes the default 294 over
    // it.
    TFormChequePrinting form(nullptr, QDate(), "", 0, "");
    form.show();
    form.ActClose->trigger();
  }
  EXPECT_EQ(stored("Name_Top"), 294);
  EXPECT_EQ(ReadChequeSettings(SetupIni()).places, DefaultChequeSettings().places);
}

TEST_F(ChequePrinting, TheDrawnChequeHoldsItsFieldsAtTheirPlaces) {
  // These are the default places written out, but with the remark switched on; the defaults alone
  // would leave "Bill 55" off the page.
  dir.Write("Setup.ini", "[Cheque]\r\nDate_Top=242\r\nDate_Right=31\r\nName_Top=294\r\nName_Right=102\r\n"
                         "Amt_Top=348\r\nAmt_Right=21\r\nWord_Top=326\r\nWord_Right=43\r\nPayee_Top=423\r\n"
                         "Payee_Right=318\r\nRem_Top=483\r\nRem_Right=102\r\nRem_Print=1\r\n");
  TFormChequePrinting form(nullptr, QDate(2024, 3, 5), "Mehta Traders", 15000, "Bill 55");
  form.cmbOutput->setCurrentIndex(1);
  test::SaveScreen(&form, "TFormChequePrinting");
  form.btnPreview->click();
  ASSERT_TRUE(form.LastOutput.has_value());
  EXPECT_EQ(form.LastOutput->filename(), "Cheque.pdf");
  // The print-data file must not be left behind after the run.
  EXPECT_FALSE(fs::exists(dir / "DAT" / "Cheque.TPQ"));

  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(QString::fromStdString(form.LastOutput->string())), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 1);
  const QString text = pdf.getAllText(0).text();
  // Line breaks and runs of spaces in the extracted text become single spaces, so a phrase split
  // over lines is still found.
  const QString flat = QString(text).replace(QRegularExpression("\\s+"), " ");
  for (const char* part : {"Mehta Traders", "**15000**", "Fifteen Thousand Only.", "A/c. Payee", "Bill 55"})
    EXPECT_TRUE(flat.contains(part)) << part << " in " << flat.toStdString();
  // Each field stands at its place: its left edge at Top from the paper's left
  // (inside the 2.65 mm margin), its box from Right down the page (7.94 mm margin).
  auto box = [&](const QString& what) {
    // Searches the page's unchanged text, since the selection below counts its characters; the
    // first occurrence is the one measured.
    const int at = text.indexOf(what);
    EXPECT_GE(at, 0) << what.toStdString();
    return pdf.getSelectionAtIndex(0, at, static_cast<int>(what.size())).boundingRectangle();
  };
  // The width runs across the page and the length down it, both in units. For the payee, left is
  // (2.65 + 294 * 0.2646) mm, about 228 points, and the box runs from about 99 to 526 points down
  // the page. One point of slack is allowed on each side.
  auto expectAt = [&](const QString& what, double top, double right, double widthUnits, double lengthUnits) {
    const QRectF r = box(what);
    const double left = (2.65 + top * kUnitMm) * kPointsPerMm;
    const double upper = (7.94 + right * kUnitMm) * kPointsPerMm;
    const double lower = upper + lengthUnits * kUnitMm * kPointsPerMm;
    EXPECT_GE(r.left(), left - 1) << what.toStdString();
    EXPECT_LE(r.right(), left + widthUnits * kUnitMm * kPointsPerMm + 1) << what.toStdString();
    EXPECT_GE(r.top(), upper - 1) << what.toStdString();
    EXPECT_LE(r.bottom(), lower + 1) << what.toStdString();
    // Text turned by a quarter is taller than it is wide, which holds for these strings of several
    // characters.
    EXPECT_GT(r.height(), r.width()) << what.toStdString() << ": the text reads up the page";
  };
  expectAt("Mehta Traders", 294, 102, 25, 569);
  expectAt("**15000**", 348, 21, 38, 118);
  expectAt("Bill 55", 483, 102, 25, 760);
  // The date digits down the page from the year's last digit: 4 2 0 2 3 0 5 0.
  double lastTop = 0;
  const QString digits = "42023050";  // "05032024" read from the foot of the leaf up
  QString seen;
  for (int d = 0; d < 8; ++d) {
    const double upper = (7.94 + (31 + d * kChequeDigitStep) * kUnitMm) * kPointsPerMm;
    // Each cell is 15 units high and the step is 19, so the cells do not overlap: 31 to 46, then
    // 50 to 65.
    const QRectF cell(QPointF((2.65 + 242 * kUnitMm) * kPointsPerMm, upper), QSizeF(25 * kUnitMm * kPointsPerMm, 15 * kUnitMm * kPointsPerMm));
    for (int i = 0; i < text.size(); ++i) {
      const QRectF r = pdf.getSelectionAtIndex(0, i, 1).boundingRectangle();
      // The centre of the character decides, and only digits count. The figures of the amount
      // start at 348 units, well right of these cells, which end at 267.
      if (text.at(i).isDigit() && cell.contains(r.center())) seen += text.at(i);
    }
    EXPECT_GT(upper, lastTop);
    lastTop = upper;
  }
  // Equality also shows that each cell holds exactly one digit: an empty cell or a second digit
  // would change the string.
  EXPECT_EQ(seen, digits);
}

}  // namespace
}  // namespace tarn
