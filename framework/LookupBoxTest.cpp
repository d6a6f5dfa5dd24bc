// A bill's look-ups as a bookkeeper meets them at the keyboard: parties whose
// names share their first words, typed whole with their blanks; the list a
// box drops on entry, left by Tab or Esc and never dropped again on the way
// back from it; the row already shown chosen again.
#include "framework/LookupBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "framework/BoundComboBox.h"
#include "framework/FormKeys.h"
#include "testsupport/UserDriver.h"

namespace tarn {
namespace {

using test::TUserDriver;

// A window with a box before the party, the party and a box after it.
struct TPartyWindow : QDialog {
  explicit TPartyWindow(TDataSet& bill) {
    auto* layout = new QVBoxLayout(this);
    before = new QLineEdit(this);
    party = new TBoundComboBox(bill, "PartyID", this);
    after = new QLineEdit(this);
    for (QWidget* w : std::initializer_list<QWidget*>{before, party, after}) layout->addWidget(w);
  }
  QLineEdit* before = nullptr;
  TBoundComboBox* party = nullptr;
  QLineEdit* after = nullptr;
};

class LookupBox : public ::testing::Test {
 protected:
  void SetUp() override {
    bill.AddFieldDef("PartyID", TFieldType::ftInteger);
    bill.Open();
    bill.Append();
    bill["PartyID"].OnChange = [this](TField&) { ++assigned; };
    parties.AddFieldDef("mainID", TFieldType::ftInteger);
    parties.AddFieldDef("PartyName", TFieldType::ftString, 75);
    parties.AddFieldDef("StateName", TFieldType::ftString, 30);
    parties.AddFieldDef("GSTIN", TFieldType::ftString, 15);
    parties.Open();
    const char* rows[][3] = {{"Goyal Textiles, Ahmedabad", "GUJARAT", "24AAACG1234K1Z2"},
                             {"Shree Ganesh Mills", "MADHYA PRADESH", "23AABCS5678L1Z9"},
                             {"Shree Ganesh Traders", "GUJARAT", ""},
                             {"Shree Traders", "GUJARAT", ""}};
    long long id = 0;
    for (const auto& r : rows) {
      parties.Append();
      parties["mainID"].SetAsInteger(++id);
      parties["PartyName"].SetAsString(r[0]);
      parties["StateName"].SetAsString(r[1]);
      parties["GSTIN"].SetAsString(r[2]);
      parties.Post();
    }
    w = std::make_unique<TPartyWindow>(bill);
    w->party->SetLookup(LookupRowsOf(
        parties, {{.field = "PartyName", .heading = "Party Name"}, {.field = "StateName", .heading = "State Name"},
                  {.field = "GSTIN", .heading = "GSTIN"}},
        "mainID"));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->before->setFocus();
    ASSERT_TRUE(TUserDriver::FocusReaches(w->before));
    assigned = 0;
  }
  void TearDown() override {
    if (TUserDriver::List()) TUserDriver::Esc();
  }
  long long Party() { return bill["PartyID"].AsInteger(); }

  TDataSet bill, parties;
  std::unique_ptr<TPartyWindow> w;
  int assigned = 0;
};

// The whole name typed finds its row, blanks and all, in the list dropped on
// entry and in the box itself; a key that would match no row is not taken.
TEST_F(LookupBox, ANameTypedWholeWithItsBlanksFindsItsRow) {
  const struct {
    const char* typed;
    long long party;
  } cases[] = {{"Shree Ganesh Mills", 2}, {"shree ganesh t", 3}, {"Shree T", 4},
               {"Shree Ganesh Millsx", 2},  // no party is named so: the x is not taken
               {"Goyal", 1}};
  for (bool dropped : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (dropped ? " in the list" : " in the box"));
      bill["PartyID"].Clear();
      w->before->setFocus();
      ASSERT_TRUE(TUserDriver::FocusReaches(w->before));
      TUserDriver::Tab();
      if (dropped) TUserDriver::OpenList();
      TUserDriver::Type(c.typed);
      // A blank is a letter of the name: the box's list does not open on it.
      EXPECT_EQ(TUserDriver::List() != nullptr, dropped);
      if (dropped) TUserDriver::Enter();
      EXPECT_EQ(Party(), c.party);
      EXPECT_EQ(TUserDriver::Keyboard(), w->party);
    }
  }
}

// Tab in the list dropped on entry takes the highlighted row and moves on,
// so that what is typed next lands in the next box; Shift+Tab goes back; Esc
// closes the list and stays, the party as it was.
TEST_F(LookupBox, TheListDroppedOnEntryKeepsNoKeyThatIsNotItsOwn) {
  DropDownOnEnter(w->party);
  TUserDriver::Tab();
  ASSERT_TRUE(TUserDriver::WaitForList());
  TUserDriver::Type("Shree Ganesh T");
  TUserDriver::Tab();
  TUserDriver::Type("98250 12345");
  EXPECT_EQ(TUserDriver::List(), nullptr);
  EXPECT_EQ(Party(), 3);
  EXPECT_EQ(w->after->text(), "98250 12345");
  TUserDriver::BackTab();
  ASSERT_TRUE(TUserDriver::WaitForList());
  TUserDriver::Press(Qt::Key_Down);
  TUserDriver::BackTab();
  EXPECT_EQ(Party(), 4);
  EXPECT_EQ(TUserDriver::Keyboard(), w->before);
  TUserDriver::Tab();
  ASSERT_TRUE(TUserDriver::WaitForList());
  TUserDriver::Press(Qt::Key_Up);
  TUserDriver::Esc();
  EXPECT_EQ(TUserDriver::List(), nullptr);
  EXPECT_EQ(Party(), 4);
  EXPECT_EQ(TUserDriver::Keyboard(), w->party);
}

// A box that drops its list on entry only while its condition holds (the
// bank of a voucher not saved yet): a choice by keys or by a click closes the
// list for good, and the focus coming back from it is no new entry.
TEST_F(LookupBox, AListChosenFromDoesNotDropAgain) {
  bool newVoucher = false;
  DropDownOnEnter(w->party, [&] { return newVoucher; });
  TUserDriver::Tab();
  QApplication::processEvents();
  EXPECT_EQ(TUserDriver::List(), nullptr);  // a saved voucher: the box stays closed
  TUserDriver::BackTab();
  newVoucher = true;
  for (bool byClick : {false, true}) {
    SCOPED_TRACE(byClick ? "a click" : "Down and Enter");
    w->before->setFocus();
    ASSERT_TRUE(TUserDriver::FocusReaches(w->before));
    TUserDriver::Tab();
    ASSERT_TRUE(TUserDriver::WaitForList());
    if (byClick) TUserDriver::ClickRow("Shree Traders");
    else TUserDriver::ChooseByKeys("Shree Ganesh Mills");
    ASSERT_TRUE(TUserDriver::WaitForList(false));
    for (int i = 0; i < 10; ++i) QTest::qWait(10);  // what the list left behind has run
    EXPECT_EQ(TUserDriver::List(), nullptr);
    EXPECT_EQ(Party(), byClick ? 4 : 2);
    // Tab moves on from the box, as from any box of a form.
    TUserDriver::Tab();
    EXPECT_EQ(TUserDriver::Keyboard(), w->after);
  }
}

// The row already shown, chosen again from the list by Enter or by a click,
// assigns the field again, so that its rules run; another row assigns it once.
TEST_F(LookupBox, TheRowShownChosenAgainAssignsItsFieldAgain) {
  bill["PartyID"].SetAsInteger(2);
  ASSERT_EQ(w->party->currentText(), "Shree Ganesh Mills");
  assigned = 0;
  TUserDriver::Tab();
  TUserDriver::OpenList();
  TUserDriver::ChooseByKeys("Shree Ganesh Mills");
  EXPECT_EQ(assigned, 1);
  TUserDriver::OpenList();
  TUserDriver::ClickRow("Shree Ganesh Mills");
  EXPECT_EQ(assigned, 2);
  TUserDriver::OpenList();
  TUserDriver::ChooseByKeys("Goyal Textiles, Ahmedabad");
  EXPECT_EQ(assigned, 3);
  EXPECT_EQ(Party(), 1);
}

// The list shows each party with its state and GSTIN under their headings;
// the box shows the name.
TEST_F(LookupBox, TheListShowsItsColumnsUnderTheirHeadings) {
  TUserDriver::Tab();
  TUserDriver::OpenList();
  EXPECT_EQ(TUserDriver::ListHeadings(), (std::vector<std::string>{"Party Name", "State Name", "GSTIN"}));
  EXPECT_EQ(TUserDriver::ListRows(),
            (std::vector<std::string>{"Goyal Textiles, Ahmedabad | GUJARAT | 24AAACG1234K1Z2",
                                      "Shree Ganesh Mills | MADHYA PRADESH | 23AABCS5678L1Z9",
                                      "Shree Ganesh Traders | GUJARAT | ", "Shree Traders | GUJARAT | "}));
  // The whole row is there to read: the list is as wide as its columns.
  auto* table = qobject_cast<QTableView*>(TUserDriver::List());
  ASSERT_NE(table, nullptr);
  int columns = 0;
  for (int c = 0; c < table->model()->columnCount(); ++c) columns += table->columnWidth(c);
  EXPECT_LE(columns, table->viewport()->width());
  TUserDriver::ChooseByKeys("Shree Traders");
  EXPECT_EQ(w->party->currentText(), "Shree Traders");
}

}  // namespace
}  // namespace tarn
