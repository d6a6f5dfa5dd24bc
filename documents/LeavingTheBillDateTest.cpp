// A bill's or a challan's date left on a day outside the year, by Tab, by a
// click on the lines or on another box of the header: the form's own message
// is told in a real box and the focus stays on the date. The control the user
// went to is neither entered nor left: the lines start no line and ask for no
// party, a list drops nothing down.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "documents/ChallanRules.h"
#include "documents/DC_GenForm.h"
#include "documents/DC_JobForm.h"
#include "documents/JobworkForm.h"
#include "documents/PurchaseBillRules.h"
#include "documents/PurchaseForm.h"
#include "documents/SaleBillChecks.h"
#include "documents/ServiceForm.h"
#include "testsupport/ChallanFormFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class LeavingTheBillDate : public test::ChallanFormFixture {};

// What a test needs of each form.
struct TDatedForm {
  std::unique_ptr<T_FormCustomDetailNew> form;
  QDateEdit* date = nullptr;
  QWidget* other = nullptr;  // another box of the header
};

template <class TForm>
TDatedForm Dated(TForm* f, QWidget* other) {
  return {std::unique_ptr<T_FormCustomDetailNew>(f), f->EditBillDate, other};
}

TEST_F(LeavingTheBillDate, ADayOutsideTheYearIsToldAndKeepsTheFocusOnTheDate) {
  struct TCase {
    const char* what;
    std::function<TDatedForm()> make;
    const char* message;
  };
  const std::vector<TCase> forms = {
      {"sale",
       [] {
         auto* f = new TFormSale(nullptr, "S");
         return Dated(f, f->EditRemark1);
       },
       kInvalidSaleDate},
      {"service",
       [] {
         auto* f = new TFormService(nullptr);
         return Dated(f, f->EditRemark1);
       },
       kInvalidSaleDate},
      {"job work",
       [] {
         auto* f = new TFormJobwork(nullptr);
         return Dated(f, f->EditRemark1);
       },
       kInvalidSaleDate},
      {"purchase",
       [] {
         auto* f = new TFormPurchase(nullptr, "P");
         return Dated(f, f->EditRemark1);
       },
       kInvalidPurchaseDate},
      {"job-work challan",
       [] {
         auto* f = new TFormDC_Job(nullptr, "I", "JOBW");
         return Dated(f, f->EditRemark);
       },
       kChallanInvalidDate},
      {"general challan",
       [] {
         auto* f = new TFormDC_Gen(nullptr, "G");
         return Dated(f, f->EditRemark);
       },
       kChallanInvalidDate},
  };
  struct TWay {
    const char* how;
    std::function<void(TDatedForm&)> leave;
  };
  const std::vector<TWay> ways = {
      {"Tab",
       [](TDatedForm& d) {
         d.date->setCurrentSectionIndex(d.date->sectionCount() - 1);
         test::PressKey(Qt::Key_Tab);
       }},
      {"a click on the lines", [](TDatedForm& d) { QTest::mouseClick(d.form->cxGrid1->viewport(), Qt::LeftButton); }},
      {"a click on another box", [](TDatedForm& d) { QTest::mouseClick(d.other, Qt::LeftButton); }},
  };
  for (const TCase& c : forms) {
    for (const TWay& w : ways) {
      SCOPED_TRACE(std::string(c.what) + ", by " + w.how);
      TDatedForm d = c.make();
      ShowForm(*d.form);
      QTest::keyClick(d.form->_EditSearch, Qt::Key_Insert);
      ASSERT_TRUE(d.form->ProcessTabShowing());
      d.date->setFocus();
      d.date->setDate(QDate(2025, 4, 2));
      QApplication::processEvents();
      {
        test::TShownBoxes boxes;  // the date's message only: no party asked for by the lines
        boxes.Expect(c.message, mrOk);
        w.leave(d);
        EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
        QTest::qWait(50);
      }
      EXPECT_TRUE(test::WaitUntil([&] {
        QWidget* at = QApplication::focusWidget();
        return at && (at == d.date || d.date->isAncestorOf(at));
      }));
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
      EXPECT_EQ(d.form->qDetail.State(), TDataSetState::dsBrowse);  // no line started
      EXPECT_EQ(d.form->qDetail.RecordCount(), 0);
      d.date->setDate(QDate(2025, 3, 2));
      TExpectBoxes boxes;
      boxes.Expect(kSureToAbortChanges, mrOk);
      d.form->ActBack->trigger();
    }
  }
}

}  // namespace
}  // namespace tarn
