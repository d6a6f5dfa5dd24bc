#pragma once
// The keys a user presses in a printing dialog, for the dialog tests: a
// combo's row chosen by its first letters, and Process. Header only.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"

namespace tarn::test {

// The list drops down on entering, the first letters find the row, Enter takes it.
inline void ChooseByKeys(QComboBox* combo, const QString& text) {
  combo->setFocus();
  EXPECT_TRUE(WaitUntil([&] { return combo->view()->isVisible(); }));
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(combo->view(), text);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  EXPECT_TRUE(WaitUntil([&] { return !combo->view()->isVisible(); }));
  EXPECT_EQ(combo->currentText().left(text.size()), text);
}

// Alt+P, the Process action, answered by the message service of the caller.
inline void PressProcess() {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
  QApplication::processEvents();
}

// The printing dialog (a TDialog) that open shows, printed to PDF by Process
// and closed; false when no such dialog showed.
template <class TDialog>
bool PrintToPdfFromDialog(const std::function<void()>& open) {
  bool shown = false;
  WhenDialogShows([&](QWidget* w) {
    struct TCloses {
      QWidget* dialog;
      ~TCloses() { dialog->close(); }
    } closer{w};
    auto* d = qobject_cast<TDialog*>(w);
    if (!d) return;
    shown = true;
    d->CmbOutput->setCurrentIndex(1);
    TExpectBoxes boxes;
    d->ActPreview->trigger();
  });
  open();
  return shown;
}

}  // namespace tarn::test
