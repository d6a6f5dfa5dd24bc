// Steps a user takes on a stored document, as the tests of several forms take them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "framework/GlobalVarUnit.h"
#include "framework/_CustomMasterNewForm.h"
#include "testsupport/TestSupport.h"

namespace tarn::test {

// The change given up as Esc gives it up (typed: asked first; a new row
// nobody typed into goes without a question), then Delete asked and answered.
template <class TForm>
void AbandonThenDelete(TForm& f, int deleteAnswer, bool typed = true) {
  {
    TExpectBoxes boxes;
    if (typed) boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
  TExpectBoxes boxes;
  boxes.Expect(kSureToDelete, deleteAnswer);
  f.actDelete->trigger();
}

// A document opened alone (from a report) is saved three ways: declined,
// refused by a check of its date, and made. After a made or a declined save the
// form closes (the close asking about the changes); a save a check refuses keeps
// it open on the bill.
// `open` makes the form of the stored document, `change` types a change into
// it, and `dateRefusal` is what the save tells of a date past the year.
template <class TForm>
void SaveOpenedAloneThreeWays(const std::function<std::unique_ptr<TForm>()>& open,
                              const std::function<void(TForm&)>& change, const std::string& dateRefusal) {
  const struct {
    const char* how;
    int answer;  // to "Sure To Save"
    bool refused, closes;
  } cases[] = {{"declined", mrCancel, false, true}, {"refused", mrOk, true, false}, {"made", mrOk, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const std::unique_ptr<TForm> form = open();
    TForm& f = *form;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.cxGridList->setFocus();
    QTest::keyClick(f.cxGridList, Qt::Key_Return);
    ASSERT_TRUE(f.ProcessTabShowing());
    change(f);
    if (c.refused) f.qMain.FieldByName("BillDate").SetAsDate(FinYearEnd.addDays(1));
    {
      TExpectBoxes boxes;
      boxes.Expect(kSureToSave, c.answer);
      if (c.refused) boxes.Expect(dateRefusal, mrOk);
      if (c.answer == mrCancel) boxes.Expect(kChangesNotSaved, mrNo);
      f.btnSave->setFocus();
      f.btnSave->click();
      QApplication::processEvents();
    }
    EXPECT_EQ(f.isVisible(), !c.closes);
    if (f.isVisible()) {
      TExpectBoxes boxes;
      boxes.Expect(kSureToAbortChanges, mrOk);
      f.ActBack->trigger();
    }
  }
}

}  // namespace tarn::test
