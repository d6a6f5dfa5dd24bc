#pragma once
// The grey challan forms' tests: the sale form's firm with its parties and
// goods, received challans stored as another computer would store them, and
// the helpers that type into a grey form as a user does.
#include <QApplication>
#include <QTest>

#include "framework/GlobalVarUnit.h"
#include "industry/GreyChallanForm.h"
#include "industry/GreyIssueForm.h"
#include "testsupport/ChallanFormFixture.h"

namespace tarn::test {

class GreyFormFixture : public ChallanFormFixture {
 protected:
  void SetUp() override {
    ChallanFormFixture::SetUp();
    FirmBusCategory = "Textile_Mill";
  }
  void TearDown() override {
    FirmBusCategory.clear();
    ChallanFormFixture::TearDown();
  }
  static int At(TFormGreyChallan& f, const char* field) { return static_cast<int>(f.qDetail.FieldByName(field).Index()); }
  static QString Shown(TFormGreyChallan& f, int row, const char* field) {
    const QModelIndex i = f.DetailModel()->index(row, At(f, field));
    auto* d = qobject_cast<QStyledItemDelegate*>(f.cxGrid1->itemDelegateForIndex(i));
    return d ? d->displayText(i.data(), QLocale()) : i.data().toString();
  }
  static QString Heading(QTableView* grid, TDataSet& rows, const char* field) {
    return grid->model()->headerData(static_cast<int>(rows.FieldByName(field).Index()), Qt::Horizontal).toString();
  }
  // The button's selection with the rows picked by Space, in this order; then closed.
  template <class THelp>
  static void PickHelpRows(QPushButton* add, const char* dialog, const std::vector<int>& rows,
                           const std::function<void(THelp&)>& check) {
    test::WhenDialogShows(dialog, [rows, check](QWidget* d) {
      auto* help = static_cast<THelp*>(d);
      for (int row : rows) {
        help->cxGrid->setCurrentIndex(help->cxGrid->model()->index(row, 1));
        QTest::keyClick(help->cxGrid, Qt::Key_Space);
      }
      if (check) check(*help);
      QTest::keyClick(help->cxGrid, Qt::Key_Escape);
    });
    add->click();
    QApplication::processEvents();
  }
  // An embroidery firm's challan: its caption, pieces for takas, no lots, marks or takas.
  static void ExpectPieces(TFormGreyChallan& f, const char* caption) {
    EXPECT_EQ(f.windowTitle(), caption);
    EXPECT_EQ(Heading(f.cxGrid1, f.qDetail, "Taka"), "Pcs.");
    EXPECT_EQ(Heading(f.cxGridList, f.qMainList, "Taka"), "Pcs.");
    for (const char* hidden : {"LotNo", "Marka", "IsDetail"})
      EXPECT_TRUE(f.cxGrid1->isColumnHidden(At(f, hidden))) << hidden;
  }
  // A received challan of the party: its lines as (item, takas, meters, the meters of each taka).
  struct TLine {
    long long item;
    long long takas;
    double meters;
    std::vector<double> each;
  };
  long long StoreReceived(long long party, const std::string& cno, const std::vector<TLine>& lines) {
    Data().Execute("INSERT INTO trn_GI (FirmID, FinYearID, PartyID, CNo, CDate, Taka, Meter) VALUES (1, :y, :p, :c,"
                   " '2025-01-10', 0, 0)",
                   {{":y", TValue{static_cast<long long>(CurrentFinYearID)}}, {":p", TValue{party}}, {":c", TValue{cno}}});
    const long long id = Data().LastInsertRowId();
    long long sr = 0;
    for (const TLine& l : lines) {
      ++sr;
      Data().Execute("INSERT INTO trn_GIDtl (ParentID, SrNo, ItemID, LotNo, Marka, Taka, Meter, IsDetail, IsOver)"
                     " VALUES (:p, :s, :i, 'L', 'M', :t, :m, :d, 0)",
                     {{":p", TValue{id}}, {":s", TValue{sr}}, {":i", TValue{l.item}}, {":t", TValue{l.takas}},
                      {":m", TValue{l.meters}}, {":d", TValue{std::string(l.each.empty() ? "No" : "Yes")}}});
      for (double m : l.each)
        Data().Execute("INSERT INTO trn_GITkd (ParentID, SrNo, Meter) VALUES (:p, :s, :m)",
                       {{":p", TValue{id}}, {":s", TValue{sr}}, {":m", TValue{m}}});
    }
    return id;
  }
  long long LineOf(long long challan, long long srNo) {
    return Count("SELECT mainID FROM trn_GIDtl WHERE ParentID = " + std::to_string(challan) +
                 " AND SrNo = " + std::to_string(srNo));
  }
  static void Save(T_FormCustomMasterNew& f, std::initializer_list<std::string> more = {}) { SaveChallan(f, more); }
};

}  // namespace tarn::test
