#include "shell/CalculatorForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "framework/GlobalVarUnit.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class CalculatorForm : public ::testing::Test {
 protected:
  void SetUp() override { AppFolder = dir.path().string() + "/"; }
  std::unique_ptr<TFormCalculator> Open() {
    auto f = std::make_unique<TFormCalculator>(nullptr);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  // A key where the keyboard sends it: the calculator window, whose controls take no focus.
  static void Press(TFormCalculator& f, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    QTest::keyClick(target, key, modifiers);
  }
  static void Pad(TFormCalculator& f, Qt::Key key) { Press(f, key, Qt::KeypadModifier); }
  static std::string Display(const TFormCalculator& f) { return f.lblDisplay->text().toStdString(); }
  static std::string TapeRow(const TFormCalculator& f, int row) {
    std::string out;
    for (int c = 0; c < 4; ++c) out += (c ? "|" : "") + f.tblTape.item(row, c)->text().toStdString();
    return out;
  }

  test::TScratchDir dir;
};

TEST_F(CalculatorForm, NumberPadKeysWorkTheKeysAndTheTapeAndEscPutsTheResultOnTheClipboard) {
  auto f = Open();
  EXPECT_EQ(f->windowTitle(), "Tarn Calculator");
  EXPECT_EQ(Display(*f), "0");
  EXPECT_TRUE(f->lblDisplay->alignment() & Qt::AlignRight);
  EXPECT_EQ(f->lblHint->text(), "Press Ctrl+V to Paste Result");
  for (char k : std::string("789/C456*<123-0.+=")) {
    ASSERT_NE(f->Button(k), nullptr) << k;
    EXPECT_EQ(f->Button(k)->focusPolicy(), Qt::NoFocus) << k;
  }

  Pad(*f, Qt::Key_1);
  Pad(*f, Qt::Key_2);
  Pad(*f, Qt::Key_Period);
  Pad(*f, Qt::Key_5);
  EXPECT_EQ(Display(*f), "12.5");
  Press(*f, Qt::Key_Asterisk);
  EXPECT_TRUE(f->Button('*')->isDown());  // the key's button shows pressed for a moment
  ASSERT_TRUE(test::WaitUntil([&] { return !f->Button('*')->isDown(); }));
  Press(*f, Qt::Key_4);  // a digit of the main row does nothing
  EXPECT_EQ(Display(*f), "12.5");
  Pad(*f, Qt::Key_4);
  Press(*f, Qt::Key_Return);
  EXPECT_EQ(Display(*f), "50");
  Press(*f, Qt::Key_Minus);
  f->Button('7')->click();  // the buttons send their key
  Press(*f, Qt::Key_Equal);
  EXPECT_EQ(Display(*f), "43");
  Press(*f, Qt::Key_Slash);
  Pad(*f, Qt::Key_3);
  Press(*f, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Display(*f), "14.3333");
  ASSERT_EQ(f->tblTape.rowCount(), 3);
  EXPECT_EQ(f->tblTape.headerData(1, Qt::Horizontal).toString(), "");
  EXPECT_EQ(TapeRow(*f, 0), "12.5|*|4|50");
  EXPECT_EQ(TapeRow(*f, 2), "43|/|3|14.3333");
  EXPECT_TRUE(f->tblTape.item(2, 3)->textAlignment() & Qt::AlignRight);
  test::SaveScreen(f.get(), "TFormCalculator");

  QApplication::clipboard()->clear();
  QSignalSpy finished(f.get(), &QDialog::finished);
  Press(*f, Qt::Key_Escape);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(QApplication::clipboard()->text(), "14.3333");

  // The next opening shows the tape and its last result.
  auto again = Open();
  EXPECT_EQ(Display(*again), "14.3333");
  EXPECT_EQ(again->tblTape.rowCount(), 3);
  Press(*again, Qt::Key_C);  // C (and Delete) clear the entry and the tape
  EXPECT_EQ(Display(*again), "0");
  EXPECT_EQ(again->tblTape.rowCount(), 0);
  Pad(*again, Qt::Key_9);
  Press(*again, Qt::Key_Backspace);
  EXPECT_EQ(Display(*again), "0");
  again->close();
  EXPECT_EQ(test::ReadFile(dir / "DAT" / "calc.ini"), "AValue\tOperation\tBValue\tResult\n");
}

}  // namespace
}  // namespace tarn
