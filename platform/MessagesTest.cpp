/*
 * Checks the message functions from the caller's side, mostly with an answerer installed in place
 * of real boxes. Each test queues the answers it expects, calls the functions, and then compares
 * the results and the recorded requests. The button order and the line ends are checked directly
 * as tables of cases, and the title width is measured on a live modal window. Tests that change
 * state of the whole program, such as the terminate request or the display name, put it back
 * before they end.
 */
#include "platform/Messages.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QTimer>

#include "platform/Application.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;
using Texts = std::vector<std::string>;

TEST(MessagesTest, ExpectedBoxesAreAnsweredInOrderAndRecorded) {
  TExpectBoxes boxes;
  // The empty text accepts whichever box comes second, and the last entry relies on the default
  // answer mrOk.
  boxes.Expect("Save changes?", mrYes).Expect("", mrNo).Expect("Bill saved");

  EXPECT_EQ(MessageDlg("Save changes?", TMsgDlgType::mtConfirmation, mbYesNoCancel), mrYes);
  EXPECT_EQ(MessageDlgCaptions("Delete bill 12?", TMsgDlgType::mtWarning, mbYesNo, {"&Delete", "&Keep"}, "Bills"),
            mrNo);
  ShowMessage("Bill saved");

  ASSERT_EQ(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Texts(), (Texts{"Save changes?", "Delete bill 12?", "Bill saved"}));
  const auto& ask = boxes.Shown()[0];
  EXPECT_EQ(ask.type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(ask.buttons, mbYesNoCancel);
  EXPECT_TRUE(ask.captions.empty());
  // MessageDlg leaves the title unset, so a real box would take the standard title of its type.
  EXPECT_FALSE(ask.hasTitle);
  const auto& own = boxes.Shown()[1];
  EXPECT_EQ(own.type, TMsgDlgType::mtWarning);
  EXPECT_EQ(own.buttons, mbYesNo);
  EXPECT_EQ(own.captions, (Texts{"&Delete", "&Keep"}));
  EXPECT_EQ(own.title, "Bills");
  EXPECT_TRUE(own.hasTitle);
  const auto& note = boxes.Shown()[2];
  EXPECT_EQ(note.type, TMsgDlgType::mtCustom);
  EXPECT_EQ(note.buttons, mbOK);
}

TEST(MessagesTest, WrongMissingOrUnaskedBoxesAreReported) {
  {
    // A plain answerer is used because the wrong boxes here are intended; TExpectBoxes turns them
    // into test failures, as the end of this test shows.
    TMessageAnswerer answers;
    answers.Expect("Save changes?", mrYes).Expect("Never asked");
    EXPECT_EQ(MessageDlg("Print bill?", TMsgDlgType::mtConfirmation, mbYesNo), mrCancel);  // wrong text
    EXPECT_EQ(answers.Unexpected(), (Texts{"Print bill?"}));
    // The wrong box has used up the "Save changes?" entry, and its queued mrYes was not given.
    // Only the second entry still waits, and the next call meets it.
    EXPECT_EQ(answers.Pending(), (Texts{"Never asked"}));
    EXPECT_EQ(MessageDlg("Never asked", TMsgDlgType::mtInformation, mbOK), mrOk);
    EXPECT_EQ(MessageDlg("One more", TMsgDlgType::mtInformation, mbOK), mrCancel);  // nothing queued
    EXPECT_EQ(answers.Unexpected(), (Texts{"Print bill?", "One more"}));
    EXPECT_TRUE(answers.Pending().empty());
  }
  // The block ends inside the macro, so a failure raised as late as the destructor of boxes is
  // still caught. The macro demands exactly one failure containing this text.
  EXPECT_NONFATAL_FAILURE(
      {
        TExpectBoxes boxes;
        ShowMessage("Surprise");
      },
      "unexpected message box: Surprise");
  EXPECT_NONFATAL_FAILURE(
      {
        TExpectBoxes boxes;
        boxes.Expect("Stock is low");
      },
      "expected message box never shown: Stock is low");
}

TEST(MessagesTest, AnswererReplacesTheServiceForItsLifeOnly) {
  // Whatever is installed before the test, null included, must be back at the end.
  IMessageService* const outer = CurrentMessageService();
  {
    TMessageAnswerer first;
    EXPECT_EQ(CurrentMessageService(), &first);
    {
      TMessageAnswerer second;
      second.Expect("inner", mrRetry);
      EXPECT_EQ(MessageDlg("inner", TMsgDlgType::mtError, mbRetry | mbCancel), mrRetry);
      // The inner answerer does not pass its box on to the one it replaced.
      EXPECT_TRUE(first.Shown().empty());
    }
    EXPECT_EQ(CurrentMessageService(), &first);
  }
  EXPECT_EQ(CurrentMessageService(), outer);
}

// An empty title that was set differs from no title: ShowBoxOnScreen uses the first as it is and
// replaces the second with the standard one.
TEST(MessagesTest, CaptionsDialogMarksTheTitleAsSetEvenWhenEmpty) {
  TExpectBoxes boxes;
  boxes.Expect("No title", mrOk);
  MessageDlgCaptions("No title", TMsgDlgType::mtInformation, mbOK, {}, "");
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].hasTitle);
  EXPECT_EQ(boxes.Shown()[0].title, "");
}

// Ends a test's terminate request however the test ends.
struct TTerminateReset {
  ~TTerminateReset() { ResetTerminateRequest(); }
};

TEST(MessagesTest, AfterTerminateRequestEveryBoxIsCancelledUnseen) {
  TExpectBoxes boxes;
  {
    // The guard sits in an inner block so that its destructor runs before the checks that boxes
    // are answered again.
    TTerminateReset reset;
    RequestTerminate();
    EXPECT_TRUE(TerminateRequested());
    EXPECT_EQ(MessageDlg("Save changes?", TMsgDlgType::mtConfirmation, mbYesNo), mrCancel);
    EXPECT_EQ(MessageDlgCaptions("Exit?", TMsgDlgType::mtWarning, mbOK, {"Go"}, "Tarn"), mrCancel);
    // The cancelled box gives mrCancel, which is not mrYes, so the question reads as refused.
    EXPECT_FALSE(ConfirmYesNo("Delete?"));
    ShowMessage("Bye");
    // Nothing was recorded, so Dispatch returned before it reached the service, and the empty
    // queue caused no unexpected box.
    EXPECT_TRUE(boxes.Shown().empty());
  }
  EXPECT_FALSE(TerminateRequested());
  boxes.Expect("Back again", mrYes);
  EXPECT_EQ(MessageDlg("Back again", TMsgDlgType::mtConfirmation, mbYesNo), mrYes);

  // After the reset a modal loop runs again instead of ending at once.
  QEventLoop loop;
  // The timer fires once the loop runs, and its exit code 5 comes back only if the loop really
  // processed it.
  QTimer::singleShot(0, &loop, [&loop] { loop.exit(5); });
  EXPECT_EQ(loop.exec(), 5);
}

TEST(MessagesTest, ButtonsInOrderFollowsCreationOrder) {
  struct Case {
    TMsgDlgButtons buttons;
    std::vector<TMsgDlgBtn> order;
  };
  // The sets are written out of order on purpose, but a set is only bits: the result must follow
  // kOrder, and the empty set must give an empty list.
  const std::vector<Case> cases = {
      {mbYesNoCancel, {mbYes, mbNo, mbCancel}},
      {mbCancel | mbOK, {mbOK, mbCancel}},
      {mbClose | mbHelp | mbYes, {mbYes, mbHelp, mbClose}},
      {mbYesToAll | mbNoToAll | mbAll | mbIgnore, {mbIgnore, mbAll, mbNoToAll, mbYesToAll}},
      {mbRetry | mbAbort, {mbAbort, mbRetry}},
      {0, {}},
  };
  for (const auto& c : cases) {
    // Names the bits of the failing case in the test output.
    SCOPED_TRACE(c.buttons);
    EXPECT_EQ(ButtonsInOrder(c.buttons), c.order);
  }
}

TEST(MessagesTest, ABoxShowsEachLineFeedAndCarriageReturnPairAsOneLineEnd) {
  // The first case ends in a pair, so one line end must stay at the end of the text. A lone "\r"
  // becomes "\n" as well.
  const std::pair<const char*, const char*> cases[] = {
      {"Please Enter Valid EmailID\n\rInvalid EmailID\n\r", "Please Enter Valid EmailID\nInvalid EmailID\n"},
      {"a\r\nb", "a\nb"},
      {"a\n\nb", "a\n\nb"},             // an empty line stays
      {"a\n\r\n\rb", "a\n\nb"},
      {"a\rb\n", "a\nb\n"},
      {"plain", "plain"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(BoxLines(text), shown) << text;
}

TEST(MessagesTest, ConfirmYesNoIsTrueOnlyForYes) {
  TExpectBoxes boxes;
  // The third answer shows that closing the question without a choice does not count as Yes.
  boxes.Expect("Post bill?", mrYes).Expect("Post bill?", mrNo).Expect("Post bill?", mrCancel);
  EXPECT_TRUE(ConfirmYesNo("Post bill?"));
  EXPECT_FALSE(ConfirmYesNo("Post bill?"));
  EXPECT_FALSE(ConfirmYesNo("Post bill?"));
  ASSERT_EQ(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Shown()[0].type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(boxes.Shown()[0].buttons, mbYesNo);
}

// A box is as wide as its title needs on a window manager's title bar, the
// program's name after it and the bar's buttons beside it: the short boxes
// of a save or an abort keep their title whole.
TEST(MessagesTest, ABoxIsAsWideAsItsTitleAsTheWindowManagerShowsIt) {
  // The display name belongs to the whole application, so it is kept here and restored after the
  // loop.
  const QString program = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName("Tarn Accounting");
  struct Case {
    const char* text;
    TMsgDlgType type;
    const char* title;
  } cases[] = {{"Sure To Save", TMsgDlgType::mtConfirmation, "Confirm"},
               {"Sure To Abort Changes", TMsgDlgType::mtWarning, "Warning"},
               {"Saved", TMsgDlgType::mtInformation, "Information"}};
  for (const Case& c : cases) {
    test::TShownBoxes boxes;
    int width = 0, needed = 0;
    // Runs while the box is up, the only time its window can be measured. A failed ASSERT leaves
    // just this lambda; both numbers then stay 0, but the failure is already recorded.
    boxes.Expect(c.text, mrOk, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      // Measures as FitTitle does, with the bold font, the program's name and the room beside the
      // title, so a change there must be made here too.
      QFont bold = box->font();
      bold.setBold(true);
      needed = QFontMetrics(bold).horizontalAdvance(QString(c.title) + QString::fromUtf8(" \u2014 Tarn Accounting")) +
               TitleRoomBeside(*box);
      width = box->width();
    });
    MessageDlg(c.text, c.type, c.type == TMsgDlgType::mtInformation ? mbOK : mbOKCancel);
    // At least, not equal: the text or the buttons may need more width than the title.
    EXPECT_GE(width, needed) << c.title;
  }
  QGuiApplication::setApplicationDisplayName(program);
}

}  // namespace
}  // namespace tarn
