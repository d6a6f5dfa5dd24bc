#pragma once
// The final-accounts fixture with what the statement screens need around
// them: the firm's heading for the print, the program folder with the report
// printer and its DAT folder, the report folder, the grid as shown, and the
// screen made and shown. Header only, for the final-accounts screen tests.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "finalaccounts/FinalAccountsFixture.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Paths.h"
#include "printing/PrintDataFile.h"
#include "testsupport/PrintDataChecks.h"

namespace tarn::test {

class TStatementFormFixture : public TFinalAccountsFixture {
 protected:
  void SetUp() override {
    TFinalAccountsFixture::SetUp();
    ReportFolder = (dir / "Report").string();
    std::filesystem::create_directories(dir / "DAT");
    std::filesystem::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    System().Execute(
        "UPDATE mst_Firm SET FirmName = 'Shree Traders', Address1 = '12 Ring Road', Address2 = 'Near Station',"
        " Address3 = 'Textile Market', Address4 = 'Salabatpura', CityName = 'Surat', PinCode = '395002',"
        " PhoneNo = '0261-2345678', MobileNo = '9825011111', GSTIN = '24AAAPS1234A1Z5',"
        " SignBy_Name = 'Mahesh Shah', SignBy_Desig = 'Partner' WHERE FirmID = 1");
  }
  void TearDown() override {
    ReportFolder.clear();
    TFinalAccountsFixture::TearDown();
  }
  void SetOrder(const char* order) {
    System().Execute("DELETE FROM mst_Firm4 WHERE FirmID = 1");
    System().Execute("INSERT INTO mst_Firm4 (FirmID, CrDr) VALUES (1, :o)", {{":o", TValue{std::string(order)}}});
  }
  // The firm's answer to one print question.
  void Option(int group, int setupID, const char* value) {
    Data().Execute("INSERT INTO trn_Setup (SetupID, FirmID, GroupID, cValue) VALUES (:s, 1, :g, :v)",
                   {{":s", V(setupID)}, {":g", V(group)}, {":v", TValue{std::string(value)}}});
  }
  template <class TForm>
  std::unique_ptr<TForm> Shown(std::unique_ptr<TForm> f) {
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  // The grid as shown, left to right: "amount|text|amount|text" per row.
  static std::vector<std::string> GridText(QTableView* grid) {
    std::vector<std::string> out;
    auto* m = grid->model();
    std::vector<int> columns;
    for (int c = 0; c < m->columnCount(); ++c)
      if (!grid->isColumnHidden(c)) columns.push_back(c);
    std::sort(columns.begin(), columns.end(), [&](int a, int b) {
      return grid->horizontalHeader()->visualIndex(a) < grid->horizontalHeader()->visualIndex(b);
    });
    for (int r = 0; r < m->rowCount(); ++r) {
      std::string row;
      for (size_t i = 0; i < columns.size(); ++i) {
        auto* delegate = static_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(columns[i]));
        const QVariant value = m->index(r, columns[i]).data();
        const QString text = delegate ? delegate->displayText(value, QLocale()) : value.toString();
        row += (i ? "|" : "") + (value.isValid() ? text.toStdString() : std::string());
      }
      out.push_back(row);
    }
    return out;
  }
  static std::string Heading(QTableView* grid, int visual) {
    const int logical = grid->horizontalHeader()->logicalIndex(visual);
    return grid->model()->headerData(logical, Qt::Horizontal).toString().toStdString();
  }
};

}  // namespace tarn::test
