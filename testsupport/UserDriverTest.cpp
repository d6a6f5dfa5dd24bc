// The user driver on a small window of its own: keys land on the focused
// control and move it on, a list is chosen from by keys and by a click, and
// the boxes it meets are real, answered and recorded.
#include "testsupport/UserDriver.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/Messages.h"

namespace tarn::test {
namespace {

struct TWindow : QDialog {
  TWindow() {
    auto* layout = new QVBoxLayout(this);
    name = new QLineEdit(this);
    bank = new QComboBox(this);
    bank->addItems({"Cash", "HDFC Bank", "State Bank of India"});
    other = new QLineEdit(this);
    ask = new QPushButton("Ask", this);
    for (QWidget* w : std::initializer_list<QWidget*>{name, bank, other, ask}) layout->addWidget(w);
    connect(ask, &QPushButton::clicked, this, [this] { answer = MessageDlg("Sure To Save", TMsgDlgType::mtConfirmation, mbOKCancel); });
  }
  QLineEdit* name = nullptr;
  QComboBox* bank = nullptr;
  QLineEdit* other = nullptr;
  QPushButton* ask = nullptr;
  int answer = 0;
};

class UserDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.name->setFocus();
    ASSERT_TRUE(TUserDriver::FocusReaches(w.name));
  }
  TWindow w;
};

TEST_F(UserDriver, TypesIntoTheFocusedControlAndTabMovesOn) {
  TUserDriver user;
  user.Type("Shree Ganesh");
  EXPECT_EQ(w.name->text(), "Shree Ganesh");
  user.Tab();
  EXPECT_EQ(TUserDriver::Keyboard(), w.bank);
  user.BackTab();
  EXPECT_EQ(TUserDriver::Keyboard(), w.name);
}

TEST_F(UserDriver, ChoosesInAListByKeysAndByAClick) {
  TUserDriver user;
  user.Tab();
  user.OpenList();
  EXPECT_EQ(TUserDriver::ListRows(), (std::vector<std::string>{"Cash", "HDFC Bank", "State Bank of India"}));
  user.ChooseByKeys("State Bank of India");
  EXPECT_TRUE(TUserDriver::WaitForList(false));
  EXPECT_EQ(w.bank->currentText(), "State Bank of India");
  EXPECT_EQ(TUserDriver::Keyboard(), w.bank);
  user.OpenList();
  user.ClickRow("HDFC Bank");
  EXPECT_TRUE(TUserDriver::WaitForList(false));
  EXPECT_EQ(w.bank->currentText(), "HDFC Bank");
}

TEST_F(UserDriver, ABoxIsShownAnsweredAndRecorded) {
  TUserDriver user;
  user.boxes.Expect("Sure To Save", mrOk);
  user.Tab(3);
  ASSERT_EQ(TUserDriver::Keyboard(), w.ask);
  user.Press(Qt::Key_Space);
  EXPECT_EQ(w.answer, mrOk);
  EXPECT_EQ(user.Shown(), (std::vector<std::string>{"Sure To Save"}));
  EXPECT_EQ(TUserDriver::Keyboard(), w.ask);  // back on the window under the box
}

}  // namespace
}  // namespace tarn::test
