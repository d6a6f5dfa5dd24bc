#pragma once
// The expense bills' test fixture: the sale form's firm and parties, the
// firm's inward options without rounding or adjustments, the invoice types of
// these bills, expense accounts with a dated rate, the GTA account at 5 % and
// a transporter supplier; the ledger engine reads what the forms save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "books/LedgerDM.h"
#include "framework/GeneralFunction.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn::test {

class OtherInwardFixture : public SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    System().Execute("INSERT INTO mst_Firm4 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm4 WHERE FirmID = 1)");
    System().Execute("UPDATE mst_Firm4 SET I_IsRound = 'No', OI_IsAdd1 = 'No', OI_IsAdd2 = 'No', OI_IsLess1 = 'No',"
                     " OI_IsLess2 = 'No' WHERE FirmID = 1");
    System().Execute("UPDATE mst_Firm SET IsRound = 'No' WHERE FirmID = 1");
    for (const char* code : {"GST", "IGST", "IOS", "IOC", "BOS"})
      Data().Execute("INSERT INTO mst_InvType (Type, Flag, Code, Name) SELECT 'O', 'P', :c, :c WHERE NOT EXISTS "
                     "(SELECT 1 FROM mst_InvType WHERE Type = 'O' AND Flag = 'P' AND Code = :c)",
                     {{":c", std::string(code)}});
    rent = Expense("Rent A/c.", 18);
    courier = Expense("Courier A/c.", 5);
    GTAAccountID = static_cast<int>(
        Count("SELECT mainID FROM mst_Party WHERE PartyName = 'Transportation Charges A/c. (GTA)'"));
    Data().Execute("INSERT INTO mst_EffParty (ParentID, WEF, GSTRate) SELECT :p, '2017-07-01', 5 WHERE NOT EXISTS "
                   "(SELECT 1 FROM mst_EffParty WHERE ParentID = :p)",
                   {{":p", TValue{static_cast<long long>(GTAAccountID)}}});
    hauler = AddParty("Hauler Roadways", "11");
    Data().Execute("UPDATE mst_Party SET RegTypeID = 'TR' WHERE mainID = :p", {{":p", TValue{hauler}}});
    InstallLedgerEngine();
  }
  // An expense account (group 11) with its rate from 01-07-2017.
  long long Expense(const std::string& name, double rate) {
    Data().Execute("INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID, IsFix, IsSelect) VALUES (:n, 11, 1, 0, 0)",
                   {{":n", name}});
    const long long id = Count("SELECT max(mainID) FROM mst_Party");
    Data().Execute("INSERT INTO mst_EffParty (ParentID, WEF, GSTRate) VALUES (:p, '2017-07-01', :r)",
                   {{":p", TValue{id}}, {":r", TValue{rate}}});
    return id;
  }
  // Types into a header box and moves on with Enter.
  static void Type(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
  }
  // A new bill's date left with a day outside the year, by Tab, Shift+Tab,
  // Enter and a click on other: message each time, and the focus kept on the date.
  template <class TForm>
  static void DateOutsideTheYearIsToldHoweverLeft(TForm& f, QWidget* other, const char* message,
                                                  const std::function<void()>& prepare = {}) {
    Show(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    if (prepare) prepare();
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"Shift+Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"Enter", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"click", [other] { QTest::mouseClick(other, Qt::LeftButton); }},
    };
    for (const auto& [how, leave] : ways) {
      SCOPED_TRACE(how);
      f.EditBillDate->setFocus();
      f.EditBillDate->setDate(QDate(2025, 4, 2));
      QApplication::processEvents();
      // Tab and Shift+Tab pass through the date's own parts first: from its last or first part they leave it.
      if (std::string(how) == "Tab") f.EditBillDate->setCurrentSectionIndex(f.EditBillDate->sectionCount() - 1);
      if (std::string(how) == "Shift+Tab") f.EditBillDate->setCurrentSectionIndex(0);
      {
        TShownBoxes boxes;  // a real box, which takes the focus and gives it back
        boxes.Expect(message, mrOk);
        leave();
        EXPECT_TRUE(WaitUntil([&] { return boxes.Pending().empty(); }));
        QTest::qWait(20);
        EXPECT_EQ(boxes.Shown().size(), 1u);
      }
      EXPECT_TRUE(WaitUntil([&] {
        QWidget* now = QApplication::focusWidget();
        return now == f.EditBillDate || f.EditBillDate->isAncestorOf(now);
      }));
      f.EditBillDate->setDate(QDate(2025, 3, 2));
    }
    Abandon(f);
  }
  // The list's date range must lie within the open year and run forwards: a
  // range that does not is refused with "Invalid Date Range", the list kept.
  template <class TForm>
  static void ListRangeOutsideTheYearIsRefused(TForm& f) {
    Show(f);
    const struct {
      QDate from, to;
      bool refused;
    } cases[] = {
        {FinYearStart, FinYearEnd, false},
        {FinYearStart.addDays(-1), FinYearEnd, true},
        {FinYearStart, FinYearEnd.addDays(1), true},
        {FinYearStart.addMonths(2), FinYearStart.addMonths(1), true},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.from.toString("dd/MM/yyyy").toStdString() + " - " + c.to.toString("dd/MM/yyyy").toStdString());
      f.EditFromDate->setDate(c.from);
      f.EditToDate->setDate(c.to);
      TExpectBoxes boxes;
      if (c.refused) boxes.Expect(kInvalidDateRange, mrOk);
      f.ActRefresh->trigger();
      EXPECT_EQ(boxes.Shown().size(), c.refused ? 1u : 0u);
    }
  }
  long long rent = 0, courier = 0, hauler = 0;
};

}  // namespace tarn::test
