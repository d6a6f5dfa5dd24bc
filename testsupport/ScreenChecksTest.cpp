#include "testsupport/ScreenChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include "framework/GridColumns.h"
#include "framework/ScreenLayout.h"
#include "platform/DataSetModel.h"

namespace tarn::test {
namespace {

TEST(ScreenChecks, AFieldNameIsToldFromWords) {
  for (const char* name : {"PartyName", "InvType", "DrCr", "iCGST", "BillNo1", "Textile_Trading", "GroupName", "SrNo"})
    EXPECT_TRUE(LooksLikeFieldName(name)) << name;
  for (const char* words : {"Amount", "CGST", "Dr/Cr", "Bill No.", "Party Name", "GSTIN", "Net Amount", "", "Type"})
    EXPECT_FALSE(LooksLikeFieldName(words)) << words;
}

// A list with a field name for a heading and raw amounts, and a stock figure
// with no words: each is found; declared columns and a captioned figure pass.
TEST(ScreenChecks, FieldNameHeadingsRawFiguresAndUncaptionedFiguresAreFound) {
  TDataSet bills;
  bills.AddFieldDef("PartyName", TFieldType::ftString, 50);
  bills.AddFieldDef("Net", TFieldType::ftFloat);
  bills.Open();
  bills.Append();
  bills["PartyName"].SetAsString("Local Traders");
  bills["Net"].SetAsFloat(1338.5);
  bills.Post();
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* grid = new QTableView(&form);
  grid->setObjectName("cxGridList");
  grid->setModel(new TDataSetModel(bills, grid));
  auto* stock = new QLabel("25.000", &form);
  stock->setObjectName("lblItemBalance");
  auto* total = new QLineEdit("1338.50", &form);
  total->setObjectName("EditTotNet");
  total->setReadOnly(true);
  for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(stock), static_cast<QWidget*>(total)})
    layout->addWidget(w);
  form.show();
  QApplication::processEvents();
  const auto faults = ScreenFaults(&form);
  auto found = [&faults](const std::string& part) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(found("cxGridList column PartyName: the heading is a field name"));
  EXPECT_TRUE(found("cxGridList column Net: figures shown without a format"));
  EXPECT_TRUE(found("lblItemBalance: the figure \"25.000\" has no caption"));
  EXPECT_TRUE(found("EditTotNet: the figure \"1338.50\" has no caption"));
  EXPECT_EQ(faults.size(), 4u);

  static constexpr TColumnDef columns[] = {{.field = "PartyName", .caption = "Party Name"},
                                           {.field = "Net", .caption = "Net", .format = kMoney}};
  SetUpGrid(grid, columns);
  for (const char* caption : {"Stock", "Net Bill Amount"}) {
    auto* label = new QLabel(caption, &form);
    label->setBuddy(caption[0] == 'S' ? static_cast<QWidget*>(stock) : total);
    layout->addWidget(label);
  }
  QApplication::processEvents();
  EXPECT_EQ(ScreenFaults(&form), std::vector<std::string>{});

  // A declared column whose text is not in its shape.
  bills.SetDisplayFormat("Net", "0.0");
  EXPECT_TRUE(ScreenFaults(&form).size() == 1 && ScreenFaults(&form)[0].find("\"1338.5\" is not in") != std::string::npos);
}

// The rows captioned as totals: a subtotal of its block, a grand total of the
// rows or of the subtotals passes; a total the rows shown do not make is
// found, unless it is named as the return's own; a figure column in two
// shapes is found.
TEST(ScreenChecks, TotalRowsAreTheSumsOfTheRowsShown) {
  struct TCase {
    std::vector<std::pair<const char*, double>> rows;
    std::vector<TTotalRowException> exceptions;
    size_t faults;
  };
  const TCase cases[] = {
      {{{"Yarn", 10}, {"Bowls", 20.5}, {"Sub Total", 30.5}, {"Dye", 5}, {"Sub Total", 5}, {"Grand Total", 35.5}}, {}, 0},
      {{{"Yarn", 10}, {"Bowls", 20.5}, {"TOTAL", 31}}, {}, 1},
      {{{"Accepted", 10}, {"Rejected", 4}, {"* TOTAL *", 6}}, {{"QWidget", "cxGridSum", "* TOTAL *", "less the rejected"}}, 0},
      {{{"Accepted", 10}, {"Rejected", 4}, {"* TOTAL *", 6}}, {}, 1},
  };
  for (const TCase& c : cases) {
    TDataSet rows;
    rows.AddFieldDef("Name", TFieldType::ftString, 30);
    rows.AddFieldDef("Amount", TFieldType::ftFloat);
    rows.Open();
    for (const auto& [name, amount] : c.rows) {
      rows.Append();
      rows["Name"].SetAsString(name);
      rows["Amount"].SetAsFloat(amount);
      rows.Post();
    }
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* grid = new QTableView(&form);
    grid->setObjectName("cxGridSum");
    grid->setModel(new TDataSetModel(rows, grid));
    static constexpr TColumnDef columns[] = {{.field = "Name", .caption = "Name"},
                                             {.field = "Amount", .caption = "Amount", .format = kMoney}};
    SetUpGrid(grid, columns);
    layout->addWidget(grid);
    form.show();
    QApplication::processEvents();
    const auto faults = ScreenFaults(&form, c.exceptions);
    EXPECT_EQ(faults.size(), c.faults) << c.rows.back().first << (faults.empty() ? "" : ": " + faults[0]);
  }
  // Undeclared figures in two shapes down one column.
  TDataSet pages;
  pages.AddFieldDef("Amount", TFieldType::ftFloat);
  pages.Open();
  for (double v : {2900.0, 3000.4}) {
    pages.Append();
    pages["Amount"].SetAsFloat(v);
    pages.Post();
  }
  pages.SetDisplayFormat("Amount", "0.##");
  QWidget form;
  auto* grid = new QTableView(&form);
  grid->setObjectName("cxGrid4");
  grid->setModel(new TDataSetModel(pages, grid));
  (new QVBoxLayout(&form))->addWidget(grid);
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(ScreenFaults(&form), std::vector<std::string>{"cxGrid4 column Amount: its figures are in more than one shape"});
}

// A caption whose shortcut letter is drawn apart from a kerned neighbour
// ("To" cut to "Tc") is found; the caption made by BoxCaption is whole.
// The sums of groups within groups, as a register shows them: each group's
// footer sums its own rows, the outer one its inner groups' rows, the grand
// total all; a footer that its rows do not make is found.
TEST(ScreenChecks, NestedGroupFootersAreTheSumsOfTheirGroups) {
  for (const char* june : {"40.00", "45.00"}) {
    QStandardItemModel rows(0, 2);
    rows.setHorizontalHeaderLabels({"Party", "Amount"});
    const std::vector<std::pair<const char*, const char*>> lines = {
        {"Month : 05-May", ""},  {"Ravi Contractors", "100.00"}, {"Total of Ravi Contractors", "100.00"},
        {"Shah Transport", "50.00"}, {"Total of Shah Transport", "50.00"}, {"Total of 05-May", "150.00"},
        {"Month : 06-June", ""}, {"Kabra Mills", "40.00"},        {"Total of Kabra Mills", "40.00"},
        {"Total of 06-June", june}, {"Grand Total", "190.00"}};
    for (const auto& [party, amount] : lines) rows.appendRow({new QStandardItem(party), new QStandardItem(amount)});
    QWidget form;
    auto* grid = new QTableView(&form);
    grid->setObjectName("cxGridList");
    grid->setModel(&rows);
    grid->resizeColumnsToContents();
    (new QVBoxLayout(&form))->addWidget(grid);
    form.resize(600, 500);
    form.show();
    QApplication::processEvents();
    const auto faults = ScreenFaults(&form);
    if (std::string(june) == "40.00") EXPECT_EQ(faults, std::vector<std::string>{});
    else
      EXPECT_EQ(faults, std::vector<std::string>{"cxGridList row \"Total of 06-June\" column Amount: \"45.00\" is not the "
                                                 "sum of the rows above it as shown (0 since the total before it)"});
  }
}

TEST(ScreenChecks, ACaptionCutShortIsFound) {
  QWidget form;
  auto* layout = new QHBoxLayout(&form);
  auto* box = new QLineEdit(&form);
  auto* cut = new QLabel("&To", &form);
  cut->setObjectName("lblTo");
  cut->setBuddy(box);
  cut->setFixedWidth(QFontMetrics(cut->font()).horizontalAdvance("To"));
  layout->addWidget(cut);
  layout->addWidget(box);
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(ScreenFaults(&form), std::vector<std::string>{"lblTo: the caption \"&To\" is cut short"});
  delete cut;
  layout->insertWidget(0, BoxCaption("&To", box, &form));
  QApplication::processEvents();
  EXPECT_EQ(ScreenFaults(&form), std::vector<std::string>{});
}

}  // namespace
}  // namespace tarn::test
