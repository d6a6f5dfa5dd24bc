// The market fee's rates driven by keys: the first rate typed into an empty
// list and kept by closing, the list in date order, one list for every firm,
// a rate typed without its date kept as typed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "industry/MarketFeeForm.h"
#include "industry/RiceMill.h"
#include "testsupport/ChallanFormFixture.h"

namespace tarn {
namespace {

class MarketFee : public test::ChallanFormFixture {
 protected:
  // One rate typed in the current row: its date, then its rate.
  static void TypeRate(TFormMarketFee& f, const QString& date, const QString& rate) {
    Type(f.cxGrid1, date);
    Type(f.cxGrid1, rate);
  }
};

TEST_F(MarketFee, RatesTypedAreKeptInDateOrderForEveryFirm) {
  {
    TFormMarketFee f;
    EXPECT_EQ(f.windowTitle(), "Market Fee");
    ShowForm(f);
    f.cxGrid1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);  // an empty list starts its first rate
    TypeRate(f, "10/12/2024", "1.5");  // Enter past the last cell starts the next row
    Type(f.cxGrid1, "01/12/2024");
    QTest::keyClick(f.cxGrid1, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "1");
    EXPECT_EQ(ValueToInteger(System().Scalar("SELECT count(*) FROM mst_MarketFee")), 1);  // the second is still being typed
    test::SaveScreen(&f, "TFormMarketFee");
    f.btnClose->click();
  }
  EXPECT_EQ(test::RowsText(System(), "SELECT date(AsOn), Rate FROM mst_MarketFee ORDER BY mainID"),
            "2024-12-10|1.5; 2024-12-01|1");
  // Another firm opens the same list, oldest rate first; a rate left untyped adds nothing.
  AddFirm(2, "Second Mills");
  OpenYear(2, 2024);
  TFormMarketFee f;
  ShowForm(f);
  ASSERT_EQ(f.qMain.RecordCount(), 2);
  const QModelIndex first = f.cxGrid1->model()->index(0, static_cast<int>(f.qMain.FieldByName("AsOn").Index()));
  EXPECT_EQ(first.data().toString(), "01/12/2024");
  EXPECT_EQ(f.cxGrid1->model()->index(1, static_cast<int>(f.qMain.FieldByName("Rate").Index())).data().toString(),
            "1.5");
  f.cxGrid1->setFocus();
  f.cxGrid1->setCurrentIndex(f.cxGrid1->model()->index(1, static_cast<int>(f.qMain.FieldByName("Rate").Index())));
  QTest::keyClick(f.cxGrid1, Qt::Key_Return);  // a row begun past the last and left empty
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
  f.btnClose->click();
  EXPECT_EQ(ValueToInteger(System().Scalar("SELECT count(*) FROM mst_MarketFee")), 2);
}

// A rate is a number as the committee fixes it: three decimals, a sign.
TEST_F(MarketFee, ARateOfAnyDecimalsAndEitherSignIsKeptAsTyped) {
  {
    TFormMarketFee f;
    ShowForm(f);
    f.cxGrid1->setFocus();
    QApplication::processEvents();
    TypeRate(f, "01/04/2024", "0.125");
    TypeRate(f, "01/10/2024", "-0.5");
    f.btnClose->click();
  }
  EXPECT_EQ(test::RowsText(System(), "SELECT date(AsOn), Rate FROM mst_MarketFee ORDER BY mainID"),
            "2024-04-01|0.125; 2024-10-01|-0.5");
  TFormMarketFee f;
  ShowForm(f);
  EXPECT_EQ(f.cxGrid1->model()->index(0, static_cast<int>(f.qMain.FieldByName("Rate").Index())).data().toString(),
            "0.125");
  f.btnClose->click();
}

TEST_F(MarketFee, ARateTypedWithoutItsDateIsWrittenAndInForceOnNoDay) {
  {
    TFormMarketFee f;
    ShowForm(f);
    f.cxGrid1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(f.qMain.State(), TDataSetState::dsInsert);
    QTest::keyClick(f.cxGrid1, Qt::Key_Return);  // past the date, left empty
    Type(f.cxGrid1, "2");                        // Enter past the rate writes the row
    EXPECT_EQ(ValueToInteger(System().Scalar("SELECT count(*) FROM mst_MarketFee")), 1);
    f.btnClose->click();
  }
  EXPECT_EQ(test::RowsText(System(), "SELECT ifnull(date(AsOn), '-'), Rate FROM mst_MarketFee ORDER BY mainID"),
            "-|2");
  // The undated rate is in force on no day; once its date is typed it is.
  EXPECT_EQ(TMarketFeeRates(System()).RateOn(QDate(2025, 3, 31)), 0);
  System().Execute("UPDATE mst_MarketFee SET AsOn = '2024-04-01 00:00:00'");
  EXPECT_EQ(TMarketFeeRates(System()).RateOn(QDate(2025, 3, 31)), 2);
}

// Taken down while still shown, with a cell being typed: the form goes
// without a fault and writes nothing more; the rates kept stay as they were.
TEST_F(MarketFee, TakenDownWhileShownWithACellBeingTyped) {
  System().ExecSQL("INSERT INTO mst_MarketFee (AsOn, Rate) VALUES ('2024-04-01 00:00:00', 1.5)");
  const std::string kept = "2024-04-01|1.5";
  struct TCase {
    const char* what;
    std::function<void(TFormMarketFee&)> type;
    std::string stored;
  } cases[] = {
      {"a new rate's date typed, its rate being typed",
       [](TFormMarketFee& f) {
         QTest::keyClick(f.cxGrid1, Qt::Key_Insert);
         Type(f.cxGrid1, "01/10/2024");
         QTest::keyClick(f.cxGrid1, Qt::Key_F2);
         QTest::keyClicks(QApplication::focusWidget(), "2");
       },
       kept},
      {"a new rate kept, the next one's date being typed",
       [](TFormMarketFee& f) {
         QTest::keyClick(f.cxGrid1, Qt::Key_Insert);
         TypeRate(f, "01/10/2024", "2");
         QTest::keyClick(f.cxGrid1, Qt::Key_F2);
         QTest::keyClicks(QApplication::focusWidget(), "01/11");
       },
       kept + "; 2024-10-01|2"},
      {"a kept rate being changed",
       [](TFormMarketFee& f) {
         f.cxGrid1->setCurrentIndex(
             f.cxGrid1->model()->index(0, static_cast<int>(f.qMain.FieldByName("Rate").Index())));
         QTest::keyClick(f.cxGrid1, Qt::Key_F2);
         QTest::keyClicks(QApplication::focusWidget(), "9");
       },
       kept},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    System().ExecSQL("DELETE FROM mst_MarketFee WHERE Rate <> 1.5");
    {
      auto f = std::make_unique<TFormMarketFee>();
      ShowForm(*f);
      f->cxGrid1->setFocus();
      QApplication::processEvents();
      c.type(*f);
      ASSERT_TRUE(f->isVisible());
      ASSERT_NE(QApplication::focusWidget(), f->cxGrid1);  // the cell's editor is open
      f.reset();
    }
    QApplication::processEvents();
    EXPECT_EQ(test::RowsText(System(), "SELECT date(AsOn), Rate FROM mst_MarketFee ORDER BY mainID"), c.stored);
  }
}

}  // namespace
}  // namespace tarn
