#include "framework/_CustomReportNewForm.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "framework/GlobalVarUnit.h"
#include "testsupport/FirmYearFixture.h"
#include "testsupport/UserDriver.h"

namespace tarn {
namespace {

using test::PressKey;

// A small firm: its accounts, item groups, items and agents, and one account of another firm.
class ReportSelection : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    Data().ExecSQL(
        "INSERT INTO mst_Party (mainID, PartyName, FirmID, PartyGroupID, IsSelect) VALUES "
        "(12, 'Anil Traders', 1, 43, 0), (40, 'Bharat Steel', 1, 42, 0), (7, 'Chetan & Co', 1, 43, 1), "
        "(55, 'Another Firm Party', 2, 43, 1);"
        "INSERT INTO mst_ItemGroup (mainID, Description, FirmID, IsSelect) VALUES "
        "(3, 'Cement', 1, 0), (5, 'Steel', 1, 0), (9, 'Paint', 2, 0);"
        "INSERT INTO mst_Item (mainID, ItemName, ItemGroupID, FirmID, IsSelect) VALUES "
        "(21, 'TMT Bar 8mm', 5, 1, 0), (22, 'OPC 53 Grade', 3, 1, 0), (23, 'PPC Cement', 3, 1, 0);"
        "INSERT INTO mst_Agent (mainID, AgentName, IsSelect) VALUES (2, 'Mehul Shah', 0), (6, 'Kiran Joshi', 0);");
  }
  std::unique_ptr<T_FormCustomReportNew> Open(const std::string& groups, const QDate& today = QDate(2024, 9, 10)) {
    auto f = std::make_unique<T_FormCustomReportNew>(nullptr, groups, today);
    f->setWindowTitle("Multi Ledger Print");
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  // Chooses "Selected" in a group's list by keys.
  static void ChooseSelected(QComboBox* combo) {
    combo->setFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() != nullptr; }));  // the list drops down on entry
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() == nullptr; }));
    ASSERT_EQ(combo->currentText(), "Selected");
  }
  // Goes into the tick list by the key that leaves the group.
  static void ChooseSelected(T_FormCustomReportNew& f, QComboBox* combo, Qt::Key into) {
    ChooseSelected(combo);
    PressKey(into);
    ASSERT_TRUE(test::WaitUntil([&] { return f.cxGridList->hasFocus(); }));
  }
  // Goes into the tick list with a click on its first row.
  static void ChooseSelectedAndClick(T_FormCustomReportNew& f, QComboBox* combo) {
    ChooseSelected(combo);
    ASSERT_TRUE(f.cxGridList->isVisible());
    const QRect cell = f.cxGridList->visualRect(f.dsList.index(0, 1));
    QTest::mouseClick(f.cxGridList->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(f.cxGridList->hasFocus());
  }
  // The tick list as the user sees it: "name" with "*" for a ticked row, "> " before the current one.
  static std::string Shown(T_FormCustomReportNew& f) {
    std::string out;
    const int current = f.cxGridList->currentIndex().row();
    for (int r = 0; r < f.dsList.rowCount(); ++r) {
      if (r) out += ", ";
      if (r == current) out += "> ";
      out += f.dsList.index(r, 1).data().toString().toStdString();
      if (f.dsList.index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked) out += "*";
    }
    return out;
  }
};

TEST_F(ReportSelection, TickedAccountsGroupsItemsItemGroupsAndAgentsReachTheReportAsIdentifierLists) {
  auto f = Open("01,02,03,04,05,06");
  EXPECT_EQ(f->cxDateFrom->date(), QDate(2024, 4, 1));
  EXPECT_EQ(f->cxDateTo->date(), QDate(2024, 9, 10));
  EXPECT_FALSE(f->cxGridList->isVisible());
  EXPECT_FALSE(f->lblSelectAll->isEnabled());

  // Accounts: the firm's own, by name; the stored tick is where each row starts.
  ChooseSelectedAndClick(*f, f->CmbParty);
  EXPECT_EQ(f->dsList.headerData(1, Qt::Horizontal).toString(), "Account Name");
  EXPECT_TRUE(f->cxGridList->isColumnHidden(2));
  EXPECT_EQ(Shown(*f), "> Anil Traders, Bharat Steel, Chetan & Co*");
  PressKey(Qt::Key_Space);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Shown(*f), "Anil Traders*, Bharat Steel*, > Chetan & Co*");
  PressKey(Qt::Key_Space);  // a tick taken off again
  EXPECT_EQ(Shown(*f), "Anil Traders*, Bharat Steel*, > Chetan & Co");
  test::SaveScreen(f.get(), "T_FormCustomReportNew");

  ChooseSelectedAndClick(*f, f->CmbItemGroup);
  EXPECT_EQ(f->dsList.headerData(1, Qt::Horizontal).toString(), "Item Group");
  PressKey(Qt::Key_Down);
  PressKey(Qt::Key_Space);  // Steel
  ChooseSelectedAndClick(*f, f->CmbItem);
  EXPECT_EQ(f->dsList.headerData(1, Qt::Horizontal).toString(), "Item Description");
  QTest::mouseClick(f->lblSelectAll, Qt::LeftButton);
  EXPECT_EQ(Shown(*f), "> OPC 53 Grade*, PPC Cement*, TMT Bar 8mm*");
  PressKey(Qt::Key_Space);
  QTest::mouseClick(f->lblInvert, Qt::LeftButton);
  EXPECT_EQ(Shown(*f), "OPC 53 Grade*, > PPC Cement, TMT Bar 8mm");

  // Account groups, left with Enter into their list: the filter row narrows
  // the list, and the links act on what it shows.
  ChooseSelected(*f, f->CmbPartyGroup, Qt::Key_Return);
  EXPECT_EQ(f->dsList.headerData(1, Qt::Horizontal).toString(), "Group Name");
  EXPECT_EQ(f->dsList.rowCount(), 48);
  QTest::keyClicks(f->EditFilter, "sundry");
  EXPECT_EQ(Shown(*f), "> Sundry Creditors, Sundry Debtors");
  QTest::mouseClick(f->lblSelectAll, Qt::LeftButton);
  f->EditFilter->clear();
  EXPECT_EQ(f->dsList.rowCount(), 48);

  ChooseSelected(*f, f->CmbAgent, Qt::Key_Return);  // the list is the next control
  EXPECT_EQ(f->dsList.headerData(1, Qt::Horizontal).toString(), "Agent Name");
  PressKey(Qt::Key_Down);
  PressKey(Qt::Key_Return);  // Mehul Shah

  PressKey(Qt::Key_P, Qt::AltModifier);  // the button's access letter clicks it a moment later
  ASSERT_TRUE(test::WaitUntil([&] { return !f->SelPartyIDs.empty(); }));
  EXPECT_EQ(f->SelPartyIDs, "12,40");
  EXPECT_EQ(f->SelItemGroupIDs, "5");
  EXPECT_EQ(f->SelItemIDs, "22");
  EXPECT_EQ(f->SelAcGroupIDs, "42,43");
  EXPECT_EQ(f->SelAgentIDs, "2");

  // "All" hides the list and asks for no restriction.
  f->CmbParty->setFocus();
  ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() != nullptr; }));
  PressKey(Qt::Key_Up);
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() == nullptr; }));
  EXPECT_FALSE(f->cxGridList->isVisible());
  EXPECT_FALSE(f->lblInvert->isEnabled());
  f->cxButton1->click();
  EXPECT_EQ(f->SelPartyIDs, "");
  EXPECT_EQ(f->SelItemIDs, "22");

  // The ticks were the dialog's only: a new one starts from the stored values.
  QSignalSpy finished(f.get(), &QDialog::finished);
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, IsSelect FROM mst_Party ORDER BY mainID"), "7|1; 12|0; 40|0; 55|1");
  auto again = Open("02");
  ChooseSelected(*again, again->CmbParty, Qt::Key_Return);
  EXPECT_EQ(Shown(*again), "> Anil Traders, Bharat Steel, Chetan & Co*");
  again->ActPreview->trigger();
  EXPECT_EQ(again->SelPartyIDs, "7");
}

// Enter and Tab on a group go on to the next control, whatever the group
// shows; leaving the account groups while they show "Selected" (by any key)
// goes into their list.
TEST_F(ReportSelection, EnterGoesOnAndLeavingTheSelectedAccountGroupsGoesIntoTheirList) {
  struct Case {
    const char* groups;
    const char* combo;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* focus;    // the control that has the focus after the key
    const char* caption;  // the list shown then, "" when none is
  };
  const Case cases[] = {
      {"01,02,05", "CmbParty", Qt::Key_Return, Qt::NoModifier, "CmbPartyGroup", ""},
      {"01,02,05", "CmbParty", Qt::Key_Tab, Qt::NoModifier, "CmbPartyGroup", ""},
      {"01,03,04", "CmbItemGroup", Qt::Key_Return, Qt::NoModifier, "CmbItem", ""},
      {"01,02,05", "CmbPartyGroup", Qt::Key_Return, Qt::NoModifier, "cxGridList", "Group Name"},
      {"01,02,05", "CmbPartyGroup", Qt::Key_Tab, Qt::NoModifier, "cxGridList", "Group Name"},
      {"01,02,05", "CmbPartyGroup", Qt::Key_Backtab, Qt::ShiftModifier, "cxGridList", "Group Name"},
      {"02", "CmbParty", Qt::Key_Return, Qt::NoModifier, "cxGridList", "Account Name"},  // the next control
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.groups) + " " + c.combo + " " + QKeySequence(c.key).toString().toStdString());
    auto f = Open(c.groups);
    auto* combo = f->findChild<QComboBox*>(c.combo);
    ASSERT_NE(combo, nullptr);
    ChooseSelected(combo);
    PressKey(c.key, c.modifiers);
    EXPECT_TRUE(test::WaitUntil([&] { return f->focusWidget() && f->focusWidget()->objectName() == c.focus; }))
        << (f->focusWidget() ? f->focusWidget()->objectName().toStdString() : "none");
    EXPECT_EQ(f->cxGridList->isVisible(), *c.caption != 0);
    if (*c.caption) {
      EXPECT_EQ(f->dsList.headerData(1, Qt::Horizontal).toString().toStdString(), c.caption);
    }
    if (QApplication::activePopupWidget()) PressKey(Qt::Key_Escape);
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() == nullptr; }));
  }
}

// The range is typed as a user types it, Enter from one date to the next,
// the separators typed or not.
TEST_F(ReportSelection, TheRangeIsTypedIntoBothDatesWithOrWithoutSeparators) {
  for (const char* to : {"30092024", "30/09/2024"}) {
    SCOPED_TRACE(to);
    auto f = Open("01,02");
    f->cxDateFrom->setFocus();
    ASSERT_TRUE(test::TUserDriver::FocusReaches(f->cxDateFrom));
    test::TUserDriver user;
    user.Type("01/05/2024");
    user.Enter();
    ASSERT_TRUE(test::TUserDriver::FocusReaches(f->cxDateTo));
    user.Type(to);
    user.Enter();
    EXPECT_EQ(f->cxDateFrom->date(), QDate(2024, 5, 1));
    EXPECT_EQ(f->cxDateTo->date(), QDate(2024, 9, 30));
    if (QApplication::activePopupWidget()) user.Esc();
  }
}

TEST_F(ReportSelection, OnlyTheNamedGroupsShowStackedFromTheTopAndTheRangeEndsWithTheYear) {
  auto f = Open("05,01,02", QDate(2025, 6, 1));
  EXPECT_TRUE(f->GrpBox_DateRange->isVisible());
  EXPECT_TRUE(f->GrpBox_Party->isVisible());
  EXPECT_TRUE(f->GrpBox_PartyGroup->isVisible());
  for (QWidget* hidden : {f->GrpBox_ItemGroup, f->GrpBox_Item, f->GrpBox_Agent}) EXPECT_FALSE(hidden->isVisible());
  EXPECT_LT(f->GrpBox_DateRange->y(), f->GrpBox_Party->y());
  EXPECT_LT(f->GrpBox_Party->y(), f->GrpBox_PartyGroup->y());
  EXPECT_EQ(f->cxDateTo->date(), QDate(2025, 3, 31));  // today lies after the year

  auto cover = Open("02");
  EXPECT_FALSE(cover->GrpBox_DateRange->isVisible());
  EXPECT_TRUE(cover->GrpBox_Party->isVisible());
  EXPECT_FALSE(cover->GrpBox_PartyGroup->isVisible());
  // Ticked, then "Selected" turned back: nothing ticked means an empty list only with "Selected".
  EXPECT_EQ(TReportSelection::SelectedIDList(cover->Selection.qParty, kChoiceAll), "");
  EXPECT_EQ(TReportSelection::SelectedIDList(cover->Selection.qParty, kChoiceSelected), "7");
  TReportSelection::SetSelection(cover->Selection.qParty, TSelectionMode::UnselectAll);
  EXPECT_EQ(TReportSelection::SelectedIDList(cover->Selection.qParty, kChoiceSelected), "");
}

}  // namespace
}  // namespace tarn
