// Esc in a cell being typed in, in every form and dialog whose grid takes
// typing, opened as the menus open it: the cell's editor closes, the cell
// keeps its own value, nothing asks about the document and the form stays
// where it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <set>

#include "apps/TarnBilling/FormRunners.h"
#include "apps/TarnBilling/MenuLaunchers.h"
#include "framework/LineGrid.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "shell/ExecuteUnit.h"
#include "shell/MainFormActions.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/UserDriver.h"

namespace tarn {
namespace {

// What Esc did in one form's cell.
struct TEscSeen {
  bool editorOpened = false, editorClosed = false, formStayed = false, valueKept = false;
  std::vector<std::string> boxes;
};

// A grid of the form that takes typing, with a cell that takes it.
bool TypableCell(QWidget* form, TLineGrid*& grid, QModelIndex& cell) {
  for (TLineGrid* g : form->findChildren<TLineGrid*>()) {
    if (!g->isVisible() || !g->model()) continue;
    for (int row = g->model()->rowCount() - 1; row >= 0; --row)
      for (int c = 0; c < g->model()->columnCount(); ++c) {
        const QModelIndex at = g->model()->index(row, c);
        if (g->isColumnHidden(c) || !(at.flags() & Qt::ItemIsEditable)) continue;
        grid = g;
        cell = at;
        return true;
      }
  }
  return false;
}

class EscInCellEditors : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    RegisterMainFormActions(&window);
    RegisterFormRunners();
    FirmGSTIN = "24ABCDE1234F1Z5";
    window.resize(test::kScreenWidth, test::kScreenHeight);
    window.show();
  }
  // Opens the form, starts a new document on a form with a list, gives its
  // grid a line where it has none, opens the editor of a cell that takes
  // typing, types into it and presses Esc where the keyboard is.
  TEscSeen EscIn(const std::function<void()>& launch) {
    TEscSeen seen;
    test::TYesToAll answers;
    std::set<QWidget*> handled;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible() || handled.count(d)) return;
      handled.insert(d);
      watch.stop();
      test::WaitUntil([d] { return QApplication::activeWindow() == d; });
      auto* master = dynamic_cast<T_FormCustomMasterNew*>(d);
      if (master && !master->ProcessTabShowing() && master->ActAdd->isVisible()) master->ActAdd->trigger();
      if (auto* detail = dynamic_cast<T_FormCustomDetailNew*>(d);
          detail && detail->qDetail.Active() && detail->qDetail.IsEmpty() &&
          detail->qDetail.State() == TDataSetState::dsBrowse) {
        try {
          detail->qDetail.Append();
        } catch (const std::exception&) {
        }
      }
      TLineGrid* grid = nullptr;
      QModelIndex cell;
      if (TypableCell(d, grid, cell)) {
        QWidget* editor = nullptr;
        QWidget* typed = nullptr;
        // A list the form dropped (on entry, or as the focus came back to its box) is closed first.
        for (int tries = 0; tries < 4; ++tries) {
          if (test::TUserDriver::List()) test::TUserDriver::Esc();
          grid->setFocus();
          grid->setCurrentIndex(cell);
          if (!grid->CellEditor()) static_cast<QAbstractItemView*>(grid)->edit(cell);
          for (int i = 0; i < 3; ++i) QApplication::processEvents();
          editor = grid->CellEditor();
          typed = QApplication::focusWidget();
          if (editor && typed && (editor->isAncestorOf(typed) || typed == editor)) break;
        }
        // A grid whose lines wait for the header (a bill's party) sends the
        // focus back there: no cell is being typed in (those bills have their own walk).
        if (editor && typed && (editor->isAncestorOf(typed) || typed == editor)) {
          seen.editorOpened = true;
          const QString before = cell.data(Qt::EditRole).toString();
          QTest::keyClick(typed, Qt::Key_1);
          const size_t boxes = answers.texts.size();
          const bool processTab = master && master->ProcessTabShowing();
          test::TUserDriver::Esc();
          QApplication::processEvents();
          seen.boxes.assign(answers.texts.begin() + static_cast<long>(boxes), answers.texts.end());
          seen.editorClosed = grid->CellEditor() == nullptr;
          seen.formStayed = d->isVisible() && (!master || master->ProcessTabShowing() == processTab);
          seen.valueKept = !cell.isValid() || cell.data(Qt::EditRole).toString() == before;
        }
      }
      // Done: the form given up and closed, whatever it asks.
      if (master && master->qMain.Active() && master->qMain.State() != TDataSetState::dsBrowse) master->qMain.Cancel();
      d->reject();
      watch.start(20);
    });
    watch.start(20);
    launch();
    watch.stop();
    return seen;
  }
  QMainWindow window;
};

TEST_F(EscInCellEditors, EscInAnOpenCellEditorClosesItWithTheCellsValueInEveryFormWithAGrid) {
  QWidget* owner = &window;
  const test::TMenuLaunchers menus = test::MenuLaunchers(owner);
  // The forms with a grid a new document types into at once.
  const std::set<std::string> withGrids = {
      "Sale",
      "Sale return",
      "Purchase",
      "Purchase return",
      "Journal",
      "Job-work bill",
      "Service bill",
      "GST journal",
      "Delivery challan",
      "Job-work challan in",
      "Formula master",
      "Production",
      "Stock journal",
      "Other inward supply of many lines",
      "Opening balance of bills",
      "Quick receipts",
      "Recurring vouchers",
      "Grey received from party",
      "Grey issue to party",
      "Issue to process",
      "Receive from process",
      "Share transaction",
      "Havala setup",
  };
  size_t listed = 0;
  int opened = 0;
  for (const auto& [form, launch] : menus) {
    if (!withGrids.count(form)) continue;
    ++listed;
    SCOPED_TRACE(form);
    const TEscSeen seen = EscIn(launch);
    if (!seen.editorOpened) continue;  // a form whose grid takes nothing typed on a new document
    ++opened;
    EXPECT_TRUE(seen.editorClosed) << form;
    EXPECT_TRUE(seen.formStayed) << form;
    EXPECT_TRUE(seen.valueKept) << form;
    for (const std::string& box : seen.boxes) ADD_FAILURE() << form << " asked: " << box;
  }
  // The bills, the vouchers and the challans whose lines wait for their
  // header walk their own cells by keys in their own tests.
  EXPECT_EQ(listed, withGrids.size()) << "a form named here is missing from the menus' launchers";
  EXPECT_GE(opened, 5) << "too few forms took typing in a cell";
}

}  // namespace
}  // namespace tarn
