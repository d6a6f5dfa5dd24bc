#pragma once
// The main window as the start-up leaves it with the open firm and year of a
// firm-year fixture: a GST firm with its GSTIN, the administrator signed in,
// the firm's menus and status shown, the window active and the menu its first
// activation drops down closed again, so that the next key is the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <memory>

#include "framework/GlobalVarUnit.h"
#include "shell/MainForm.h"
#include "shell/MainFormState.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserDriver.h"

namespace tarn::test {

inline void OpenMainWindow(std::unique_ptr<TFormMain>& form, const std::filesystem::path& folder) {
  form = std::make_unique<TFormMain>(folder, folder);
  TaxMode = "GST";
  IsCompositionFirm = IsChallanModule = IsShareModule = IsVatOnNonGST = false;
  CurrentUserName = "Administrator";
  IsAdminUser = true;
  CurrentFirmName = "Shree Traders";
  FirmPAN = "ABCDE1234F";
  FirmGSTIN = "24ABCDE1234F1Z5";
  VersionText = "4.052";
  ApplyUserActionRights();
  ApplyFirmMenus();
  ApplyPayRecMenus(CurrentFromYear, "One");
  ShowUserStatus();
  ShowFirmStatus();
  ShowFirmIDStatus();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // The first activation drops down the transactions menu.
  EXPECT_TRUE(WaitUntil([&] { return QApplication::activePopupWidget() != nullptr; }));
  EXPECT_EQ(QApplication::activePopupWidget(), form->menus->Menu("Transaction"));
  for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
    popup->close();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

// In the menu down now, Down until the entry action is the active one: true when it is.
inline bool DownTo(QMenu* menu, QAction* entry) {
  for (int i = 0; i < 40 && menu->activeAction() != entry; ++i) QTest::keyClick(menu, Qt::Key_Down);
  return menu->activeAction() == entry;
}

// Alt+T on the main window, Down to the submenu named and Right into it, Down
// to the entry's action and Enter, as a user opens a form of the transactions.
inline void ChooseTransaction(TUserDriver& user, TFormMain& window, const char* submenu, const char* action) {
  user.Press(Qt::Key_T, Qt::AltModifier);  // &Transaction
  QMenu* transaction = window.menus->Menu("Transaction");
  QMenu* sub = window.menus->Menu(submenu);
  ASSERT_TRUE(transaction && sub);
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activePopupWidget() == transaction; }));
  ASSERT_TRUE(DownTo(transaction, sub->menuAction()));
  user.Press(Qt::Key_Right);
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activePopupWidget() == sub; }));
  ASSERT_TRUE(DownTo(sub, window.menus->Action(action)));
  user.Press(Qt::Key_Return);
}

}  // namespace tarn::test
