// The dialogs a bill's line opens when the focus leaves one of its cells, for
// every way a user leaves it: Tab, Shift+Tab, Enter, an arrow key, a click on
// another cell of the line, a click on a box of the header. Each opens its
// dialog once, with the value typed in the cell already in the line, and the
// focus ends where the user sent it. A line that refuses to be left opens
// nothing for the cell the click reached.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QTest>
#include <functional>

#include "documents/JobworkForm.h"
#include "documents/PurchaseForm.h"
#include "documents/SaleBillTotals.h"
#include "documents/ServiceForm.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunction.h"
#include "testsupport/SaleFormFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class LeavingALineCell : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    FirmOptionRows({"mst_Firm1", "mst_Firm4"});
    System().Execute("UPDATE mst_Firm SET IsAdd1 = 'Yes', Add1 = 'Freight' WHERE FirmID = 1");
    System().Execute("UPDATE mst_Firm1 SET J_IsAdd1 = 'Yes', J_Add1 = 'Freight' WHERE FirmID = 1");
    System().Execute("UPDATE mst_Firm3 SET IsAdd1 = 'Yes', Add1 = 'Freight' WHERE FirmID = 1");
    System().Execute("UPDATE mst_Firm4 SET IsQty = 'Yes', RateFrom = 'Master' WHERE FirmID = 1");
    Data().Execute("UPDATE mst_Item SET ExOthYN1 = 'Yes', ExOthHd1 = 'Colour' WHERE mainID = :i", {{":i", yarn}});
    AddItem("Dyeing", "Jobwork", 100, {{"2017-07-01", 18}});
    // A service without any extra field: its line dialog still opens, for the remarks.
    AddItem("Consulting", "Services", 1000, {{"2017-07-01", 18}});
  }
};

// The form's new bill of the local party, its first line typed up to the cell
// left (its item chosen, with every dialog on the way closed), that cell's
// editor open with value typed over.
struct TTarget {
  const char* what;
  std::function<std::unique_ptr<TBillFormBase>()> make;
  QString item;
  const char* field;  // the cell left
  QString value;
  const char* dialog;  // the window title of what leaving it opens
  const char* valueField;  // the line's field that holds value once it is taken
  // What the line's own checks tell when it is taken by leaving the lines before its quantity is typed.
  const char* untypedRefusal = nullptr;
};

template <class TForm>
std::unique_ptr<TBillFormBase> Made(TForm* f) {
  return std::unique_ptr<TBillFormBase>(f);
}

TEST_F(LeavingALineCell, EachWayOfLeavingOpensTheCellsDialogOnce) {
  const std::vector<TTarget> targets = {
      {"sale, leaving the rate", [] { return Made(new TFormSale(nullptr, "S")); }, "Steel", "Rate", "60",
       "Sale Adjustments...", "Rate"},
      {"sale, leaving the goods", [] { return Made(new TFormSale(nullptr, "S")); }, "Cotton", "ItemID", "",
       "Sale Item Details...", nullptr, kQtyRequiredForQtyItem},
      {"job work, leaving the rate", [] { return Made(new TFormJobwork(nullptr)); }, "Dyeing", "Rate", "120",
       "Jobwork Adjustments...", "Rate"},
      {"service, leaving the service", [] { return Made(new TFormService(nullptr)); }, "Consulting", "ItemID", "",
       "Service Item Details...", nullptr},
      {"purchase, leaving the amount", [] { return Made(new TFormPurchase(nullptr, "P")); }, "Steel", "Amount", "90",
       "Purchase Adjustments...", "Amount"},
  };
  struct TWay {
    const char* how;
    std::function<void(TBillFormBase& f, QWidget* editor)> leave;
  };
  auto cellCenter = [](TBillFormBase& f, const char* field) {
    const QModelIndex at = f.DetailModel()->index(f.cxGrid1->currentIndex().row(), Column(f, field));
    return f.cxGrid1->visualRect(at).center();
  };
  const std::vector<TWay> ways = {
      {"Tab", [](TBillFormBase&, QWidget* e) { QTest::keyClick(e, Qt::Key_Tab); }},
      {"Shift+Tab", [](TBillFormBase&, QWidget* e) { QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier); }},
      {"Enter", [](TBillFormBase&, QWidget* e) { QTest::keyClick(e, Qt::Key_Return); }},
      {"arrow down", [](TBillFormBase&, QWidget* e) { QTest::keyClick(e, Qt::Key_Down); }},
      {"click on the line's Net",
       [&](TBillFormBase& f, QWidget*) {
         QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, cellCenter(f, "Net"));
       }},
      {"click on the header's remark", [](TBillFormBase& f, QWidget*) { QTest::mouseClick(f.EditRemark1, Qt::LeftButton); }},
  };
  for (const TTarget& t : targets) {
    for (const TWay& w : ways) {
      // The goods' editor is a list: an arrow key moves in it.
      if (std::string(t.field) == "ItemID" && std::string(w.how) == "arrow down") continue;
      SCOPED_TRACE(std::string(t.what) + ", by " + w.how);
      std::unique_ptr<TBillFormBase> f = t.make();
      Show(*f);
      QTest::keyClick(f->_EditSearch, Qt::Key_Insert);
      ASSERT_TRUE(f->ProcessTabShowing());
      Pick(f->cmbParty, "Local");
      Pick(f->cmbInvType, "GST");
      f->cxGrid1->setFocus();
      QApplication::processEvents();
      QWidget* editor = nullptr;
      {
        test::TNoDialog closed;  // the dialogs on the way to the cell
        if (std::string(t.field) != "ItemID") {
          TypeInCell(f->cxGrid1, t.item);
          while (f->cxGrid1->currentIndex().column() != Column(*f, t.field)) {
            ASSERT_LT(f->cxGrid1->currentIndex().column(), Column(*f, t.field));
            if (f->cxGrid1->currentIndex().column() == Column(*f, "Quantity")) {
              TypeInCell(f->cxGrid1, "2");
            } else {
              QTest::keyClick(f->cxGrid1, Qt::Key_Return);
              QApplication::processEvents();
            }
          }
        }
        ASSERT_EQ(f->cxGrid1->currentIndex().column(), Column(*f, t.field));
        QTest::keyClick(f->cxGrid1, Qt::Key_F2);
        editor = QApplication::focusWidget();
        ASSERT_NE(editor, f->cxGrid1);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        QTest::keyClicks(editor, std::string(t.field) == "ItemID" ? t.item : t.value);
      }
      test::TNoDialog opened;
      {
        TExpectBoxes boxes;
        const bool linesLeft = std::string(w.how).find("header") != std::string::npos;
        if (linesLeft && t.untypedRefusal) boxes.Expect(t.untypedRefusal, mrOk);
        w.leave(*f, editor);
        QApplication::processEvents();
      }
      EXPECT_EQ(opened.seen, QStringList{t.dialog});
      // Back from the dialog the focus is where the way went: the box clicked, else the lines.
      const bool toHeader = std::string(w.how).find("header") != std::string::npos;
      EXPECT_TRUE(test::WaitUntil([&] {
        QWidget* at = QApplication::focusWidget();
        return toHeader ? at == f->EditRemark1 : at && (at == f->cxGrid1 || f->cxGrid1->isAncestorOf(at));
      })) << "the focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
      // The first line holds what was typed, whatever line the way went on to.
      if (t.valueField) EXPECT_EQ(Cell(*f, 0, t.valueField).toDouble(), t.value.toDouble());
      else EXPECT_FALSE(Cell(*f, 0, "ItemID").isEmpty());
      if (std::string(w.how) == "Tab" && std::string(t.dialog) == "Service Item Details...")
        test::SaveScreen(f.get(), "TFormService-Remarks");
      TExpectBoxes boxes;
      boxes.Expect(kSureToAbortChanges, mrOk);
      f->ActBack->trigger();
    }
  }
}

// A line that refuses to be left keeps the cursor: a click on a cell of
// another line shows the line's refusal in a real box and takes the cursor
// back to the cell it left; the cell clicked was never entered, so leaving it
// opens nothing, neither for that line nor for the refused one.
TEST_F(LeavingALineCell, ALineThatRefusesToBeLeftOpensNothingForTheCellClicked) {
  TFormSale f(nullptr, "S");
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  Pick(f.cmbParty, "Local");
  Pick(f.cmbInvType, "GST");
  f.cxGrid1->setFocus();
  QApplication::processEvents();
  {
    test::TNoDialog closed;  // the first line's adjustments, the second's goods details
    TypeLine(f, "Steel", "1", "");
    // Enter through the line's other cells: the next line starts.
    for (int i = 0; i < 10 && f.qDetail.RecordCount() == 0; ++i) {
      QTest::keyClick(f.cxGrid1, Qt::Key_Return);
      QApplication::processEvents();
    }
    ASSERT_TRUE(test::WaitUntil([&] { return f.cxGrid1->currentIndex() == f.DetailModel()->index(1, Column(f, "ItemID")); }));
    TypeInCell(f.cxGrid1, "Cotton");
  }
  ASSERT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
  const QModelIndex left = f.cxGrid1->currentIndex();
  ASSERT_EQ(left.column(), Column(f, "Quantity"));
  {
    test::TNoDialog opened;
    {
      test::TShownBoxes boxes;
      boxes.Expect(kQtyRequiredForQtyItem, mrOk);
      QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, {},
                        f.cxGrid1->visualRect(f.DetailModel()->index(0, Column(f, "Rate"))).center());
      EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
      EXPECT_TRUE(test::WaitUntil([&] { return f.cxGrid1->currentIndex() == left; }));
      QTest::qWait(50);
    }
    EXPECT_EQ(opened.seen, QStringList{});
  }
  EXPECT_EQ(f.qDetail.State(), TDataSetState::dsInsert);
  EXPECT_TRUE(test::WaitUntil([&] {
    QWidget* at = QApplication::focusWidget();
    return at && (at == f.cxGrid1 || f.cxGrid1->isAncestorOf(at));
  }));
  // The quantity typed, the line goes on to its rate, whose leaving is its own.
  TypeInCell(f.cxGrid1, "3");
  EXPECT_EQ(f.cxGrid1->currentIndex(), f.DetailModel()->index(1, Column(f, "Rate")));
  {
    test::TNoDialog adjusted;
    TypeInCell(f.cxGrid1, "");
    EXPECT_EQ(adjusted.seen, QStringList{"Sale Adjustments..."});
  }
  EXPECT_EQ(f.qDetail.FieldByName("Quantity").AsFloat(), 3);
  Abandon(f);
}

// Lines that wait for their party are neither entered nor left. A cash bill
// whose line stands on a cell whose leaving opens a dialog is made a credit
// bill, which takes the cash account away: going back to the lines by Tab from
// the box before them, by Shift+Tab from the box after them or by a click on
// them tells "Please Select Party First" in a real box and puts the focus on
// the party, and the cell the lines stood on asks nothing.
TEST_F(LeavingALineCell, LinesWaitingForTheirPartyAreNeitherEnteredNorLeft) {
  const std::vector<TTarget> targets = {
      {"sale, standing on the rate", [] { return Made(new TFormSale(nullptr, "S")); }, "Steel", "Rate", "",
       "Sale Adjustments...", nullptr},
      {"job work, standing on the rate", [] { return Made(new TFormJobwork(nullptr)); }, "Dyeing", "Rate", "",
       "Jobwork Adjustments...", nullptr},
      {"service, standing on the service", [] { return Made(new TFormService(nullptr)); }, "Consulting", "ItemID",
       "", "Service Item Details...", nullptr},
  };
  auto usable = [](QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !InsideGrid(w, 2);
  };
  // The control the focus reaches from the lines by Tab (forward) or Shift+Tab.
  auto beside = [&](QWidget* grid, bool forward) {
    QWidget* w = grid;
    do {
      w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != grid && (!usable(w) || grid->isAncestorOf(w)));
    return w;
  };
  struct TWay {
    const char* how;
    std::function<void(TBillFormBase& f, const QModelIndex& cell)> enter;
  };
  auto standOn = [](QWidget* box) {
    box->setFocus();
    QApplication::processEvents();
    if (QWidget* list = QApplication::activePopupWidget()) list->close();
  };
  const std::vector<TWay> ways = {
      {"Tab from the box before the lines",
       [&](TBillFormBase& f, const QModelIndex&) {
         {
           test::TNoDialog closed;  // what entering that box asks
           standOn(beside(f.cxGrid1, false));
         }
         // A date's Tab goes on through its day, month and year first.
         if (auto* date = qobject_cast<QDateEdit*>(QApplication::focusWidget()))
           date->setCurrentSectionIndex(date->sectionCount() - 1);
         test::PressKey(Qt::Key_Tab);
       }},
      {"Shift+Tab from the box after the lines",
       [&](TBillFormBase& f, const QModelIndex&) {
         {
           test::TNoDialog closed;
           standOn(beside(f.cxGrid1, true));
         }
         test::PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
       }},
      {"a click on the lines' cell",
       [](TBillFormBase& f, const QModelIndex& cell) {
         QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, f.cxGrid1->visualRect(cell).center());
       }},
  };
  for (const TTarget& t : targets) {
    for (const TWay& w : ways) {
      SCOPED_TRACE(std::string(t.what) + ", by " + w.how);
      std::unique_ptr<TBillFormBase> f = t.make();
      Show(*f);
      QTest::keyClick(f->_EditSearch, Qt::Key_Insert);
      ASSERT_TRUE(f->ProcessTabShowing());
      QModelIndex cell;
      {
        test::TNoDialog closed;  // the line's dialogs on the way, the cash party's
        TExpectBoxes boxes;
        Pick(f->cmbDrCr, "Cash");
        Pick(f->cmbInvType, "GST");
        f->cxGrid1->setFocus();
        QApplication::processEvents();
        TypeInCell(f->cxGrid1, t.item);
        while (f->cxGrid1->currentIndex().column() < Column(*f, "Rate")) {
          if (f->cxGrid1->currentIndex().column() == Column(*f, "Quantity")) {
            TypeInCell(f->cxGrid1, "2");
          } else {
            QTest::keyClick(f->cxGrid1, Qt::Key_Return);
            QApplication::processEvents();
          }
        }
        cell = f->DetailModel()->index(0, Column(*f, t.field));
        f->cxGrid1->setCurrentIndex(cell);
        QApplication::processEvents();
        ASSERT_EQ(f->cxGrid1->currentIndex(), cell);
        // A credit bill: the cash account goes.
        QTest::mouseClick(f->cmbDrCr, Qt::LeftButton);
        QApplication::processEvents();
        if (QWidget* list = QApplication::activePopupWidget()) list->close();
        Pick(f->cmbDrCr, "Debit");
        QApplication::processEvents();
      }
      // The dialogs closed, the form is the active window again, as on a desktop.
      f->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
      ASSERT_TRUE(f->qMain.FieldByName("PartyID").IsNull());
      ASSERT_EQ(f->qDetail.RecordCount(), 1);
      ASSERT_EQ(f->cxGrid1->currentIndex(), cell);
      test::TNoDialog opened;
      {
        test::TShownBoxes boxes;
        boxes.Expect(kSelectPartyFirst, mrOk);
        w.enter(*f, cell);
        EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
        QTest::qWait(50);
      }
      EXPECT_EQ(opened.seen, QStringList{});
      // On the party, whose list drops down as it is entered.
      EXPECT_TRUE(test::WaitUntil([&] {
        QWidget* at = QApplication::focusWidget();
        return at == f->cmbParty || (at && (at == f->cmbParty->view() || f->cmbParty->view()->isAncestorOf(at)));
      })) << "the focus is on "
          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
      EXPECT_EQ(f->qDetail.RecordCount(), 1);
      EXPECT_EQ(f->qDetail.State(), TDataSetState::dsBrowse);
      if (QWidget* list = QApplication::activePopupWidget()) list->close();
      Abandon(*f);
    }
  }
}

// A new bill starts in its header, telling nothing, also after a bill given up
// while its lines had the focus: the page shown gives the focus back to the
// lines it was left in before the header takes it, and that is no entering.
TEST_F(LeavingALineCell, ANewBillAfterOneGivenUpInItsLinesStartsInItsHeader) {
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<TBillFormBase>()>>> forms = {
      {"sale", [] { return Made(new TFormSale(nullptr, "S")); }},
      {"purchase", [] { return Made(new TFormPurchase(nullptr, "P")); }},
      {"job work", [] { return Made(new TFormJobwork(nullptr)); }},
      {"service", [] { return Made(new TFormService(nullptr)); }},
  };
  for (const auto& [what, make] : forms) {
    SCOPED_TRACE(what);
    std::unique_ptr<TBillFormBase> f = make();
    Show(*f);
    QTest::keyClick(f->_EditSearch, Qt::Key_Insert);
    {
      TExpectBoxes none;
      Pick(f->cmbDrCr, "Cash");
      Pick(f->cmbInvType, "GST");
      f->cxGrid1->setFocus();
      QApplication::processEvents();
    }
    auto inLines = [&f] {
      QWidget* w = QApplication::focusWidget();
      return w && (w == f->cxGrid1 || f->cxGrid1->isAncestorOf(w));
    };
    ASSERT_TRUE(inLines());
    Abandon(*f);
    {
      TExpectBoxes none;  // "Please Select Party First" is not told
      QTest::keyClick(f->_EditSearch, Qt::Key_Insert);
      ASSERT_TRUE(f->ProcessTabShowing());
      QTest::qWait(50);
    }
    ASSERT_TRUE(f->qMain.FieldByName("PartyID").IsNull());
    EXPECT_FALSE(inLines());
    EXPECT_NE(QApplication::focusWidget(), f->cmbParty);  // the first box of the header, not the one a message sends to
    LeaveUntouched(*f);
  }
}

}  // namespace
}  // namespace tarn
