#pragma once
// The challan forms' test fixture: the sale form's firm, parties and goods,
// and the helpers that type into a challan form as a user does.
#include <QLineEdit>

#include "documents/ChallanForm.h"
#include "testsupport/SaleFormFixture.h"

namespace tarn::test {

class ChallanFormFixture : public SaleFormFixture {
 protected:
  static int Col(TFormChallan& f, const char* field) { return static_cast<int>(f.qDetail.FieldByName(field).Index()); }
  static QString Cell(TFormChallan& f, int row, const char* field) {
    return f.DetailModel()->index(row, Col(f, field)).data().toString();
  }
  // F2 opens the current cell's editor; what it holds is replaced by text; Enter takes it.
  static void Type(QTableView* grid, const QString& text) {
    QApplication::processEvents();
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  // One line: the goods by name, the quantity and the rate (empty keeps the item's).
  static void TypeLine(TFormChallan& f, const QString& item, const QString& quantity, const QString& rate) {
    QApplication::processEvents();
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Col(f, "ItemID"));
    Type(f.cxGrid1, item);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Col(f, "Quantity"));
    Type(f.cxGrid1, quantity);
    ASSERT_EQ(f.cxGrid1->currentIndex().column(), Col(f, "Rate"));
    if (rate.isEmpty()) QTest::keyClick(f.cxGrid1, Qt::Key_Return);
    else Type(f.cxGrid1, rate);
    QApplication::processEvents();
  }
  static void ShowForm(QDialog& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // A new challan of the party with the tax type, the focus in its first line.
  static void StartChallan(TFormChallan& f, const QString& invType, const QString& party) {
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    Pick(f.cmbInvType, invType);
    Pick(f.cmbParty, party);
    f.cxGrid1->setFocus();
    QApplication::processEvents();
  }
  // Save, answered OK, then the boxes more says in order (any form with the master base's Save).
  static void SaveChallan(T_FormCustomMasterNew& f, std::initializer_list<std::string> more = {}) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    for (const std::string& m : more) boxes.Expect(m, mrOk);
    f.btnSave->setFocus();
    f.btnSave->click();
  }
  std::string Rows(const std::string& sql) { return test::RowsText(Data(), sql); }
};

}  // namespace tarn::test
