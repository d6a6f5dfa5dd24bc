#pragma once
// Keys for the flexible reports' dialogs as a user presses them: the lists a
// choice box drops as it takes the keyboard, boxes typed over, the field
// chooser's ticks.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <string_view>
#include <utility>
#include <vector>

#include "flexreports/FR_DesignForms.h"
#include "framework/HeaderFields.h"
#include "testsupport/TestSupport.h"

namespace tarn::test {

// Closes the list a choice box drops as it takes the keyboard, if one is down.
inline void CloseDroppedList() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  if (!QApplication::activePopupWidget()) return;
  PressKey(Qt::Key_Escape);
  ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
}

// Types text over what a box holds: the box focused, all of it selected and deleted, the text typed.
inline void Retype(QWidget* box, const QString& text) {
  CloseDroppedList();
  box->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
  box->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == box; }));
  PressKey(Qt::Key_A, Qt::ControlModifier);
  PressKey(Qt::Key_Delete);
  if (!text.isEmpty()) TypeText(box, text);
}

// Chooses an item of a choice box in the list it drops: arrows to it, Enter.
inline void Pick(QComboBox* box, const QString& text) {
  CloseDroppedList();
  box->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
  if (box->hasFocus())
    PressKey(Qt::Key_Down, Qt::AltModifier);
  else
    box->setFocus();
  ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; })) << text.toStdString();
  const int want = box->findText(text);
  ASSERT_GE(want, 0) << text.toStdString();
  const int at = box->view()->currentIndex().row();
  for (int i = at; i < want; ++i) PressKey(Qt::Key_Down);
  for (int i = at; i > want; --i) PressKey(Qt::Key_Up);
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(WaitUntil([&] { return !QApplication::activePopupWidget() && box->currentText() == text; }))
      << text.toStdString();
}

// A dialog's boxes by name, in order: choice boxes picked, the others typed over.
using TBoxTexts = std::vector<std::pair<const char*, QString>>;
inline void SetBoxes(const THeaderBoxes& boxes, const TBoxTexts& texts) {
  for (const auto& [name, text] : texts) {
    if (std::string_view(name).starts_with("cmb")) {
      Pick(boxes.Box<QComboBox>(name), text);
    } else if (std::string_view(name).starts_with("chk")) {
      // A tick given or taken with Space, as the user does.
      auto* tick = boxes.Box<QCheckBox>(name);
      tick->setFocus();
      if (tick->isChecked() != (text == "Yes")) PressKey(Qt::Key_Space);
    } else
      Retype(boxes.Box<QWidget>(name), text);
  }
}

// In the field chooser: the items of these labels ticked with Space.
inline void TickFields(TFormFR_ColumnList& chooser, const std::vector<QString>& labels) {
  for (const QString& label : labels) {
    const auto found = chooser.lstFields->findItems(label, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << label.toStdString();
    chooser.lstFields->setCurrentItem(found.front());
    PressKey(Qt::Key_Space);
  }
}

}  // namespace tarn::test
