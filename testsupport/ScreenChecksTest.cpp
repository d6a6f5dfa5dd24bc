#include "testsupport/ScreenChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include "framework/GridColumns.h"
#include "framework/ScreenLayout.h"
#include "platform/DataSetModel.h"
#include "testsupport/TestSupport.h"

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
    for (const auto& [party, amount] : lines) {
      auto* figure = new QStandardItem(amount);
      figure->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      rows.appendRow({new QStandardItem(party), figure});
    }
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

// A caption whose shortcut letter is drawn apart from a kerned neighbour
// ("To" cut to "Tc") is found; the caption made by BoxCaption is whole.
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


// One row of a bill's list: its number, date, party and Net.
void BillRows(TDataSet& rows, std::initializer_list<std::tuple<const char*, const char*, double>> bills) {
  rows.AddFieldDef("BillNo1", TFieldType::ftString, 16);
  rows.AddFieldDef("PartyName", TFieldType::ftString, 50);
  rows.AddFieldDef("Net", TFieldType::ftFloat);
  rows.Open();
  for (const auto& [number, party, net] : bills) {
    rows.Append();
    rows["BillNo1"].SetAsString(number);
    rows["PartyName"].SetAsString(party);
    rows["Net"].SetAsFloat(net);
    rows.Post();
  }
}

constexpr TColumnDef kBillColumns[] = {{.field = "BillNo1", .caption = "Bill No."},
                                       {.field = "PartyName", .caption = "Party Name", .width = TWidth::Description},
                                       {.field = "Net", .caption = "Net", .format = kMoney}};

// A column past the grid's right edge is found, cut there or out of sight
// past it, with the figure it hides; the same grid wide enough shows none.
// A grid named as too wide for the screen passes while its key columns show,
// and is found when one of them is past the edge.
TEST(ScreenChecks, ColumnsPastTheGridsEdgeAreFound) {
  TDataSet rows;
  BillRows(rows, {{"S/1", "Ravi Traders", 430.5}});
  QWidget form;
  auto* grid = new QTableView(&form);
  grid->setObjectName("cxGridList");
  grid->setModel(new TDataSetModel(rows, grid));
  SetUpGrid(grid, kBillColumns);
  (new QVBoxLayout(&form))->addWidget(grid);
  form.resize(900, 300);
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(ScreenFaults(&form), std::vector<std::string>{});
  // Narrowed: the party's column at its least, half of Net beyond the edge.
  QHeaderView* header = grid->horizontalHeader();
  const int frame = 2 * grid->frameWidth() + grid->verticalHeader()->width();
  grid->setFixedWidth(200);
  QApplication::processEvents();
  const int net = header->sectionSize(GridColumnOf(grid, "Net"));
  grid->setFixedWidth(header->length() - net / 2 + frame);
  QApplication::processEvents();
  std::vector<std::string> faults = ScreenFaults(&form);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(faults[0].starts_with("cxGridList column Net: cut by the grid's right edge (row 1: \"430.50\")")) << faults[0];
  grid->setFixedWidth(grid->width() - net);
  QApplication::processEvents();
  faults = ScreenFaults(&form);
  ASSERT_FALSE(faults.empty());
  EXPECT_TRUE(faults.back().starts_with("cxGridList column Net: out of sight past the grid's right edge")) << faults.back();
  // Named too wide: the party and the number in view pass, Net out of it fails.
  static const TWideGridException named[] = {{"QWidget", "cxGridList", "Bill No.;Party Name", "many columns"}};
  static const TWideGridException withNet[] = {{"QWidget", "cxGridList", "Bill No.;Net", "many columns"}};
  grid->setFixedWidth(grid->width() + net);
  QApplication::processEvents();
  EXPECT_EQ(ScreenFaults(&form, TotalRowExceptions(), named), std::vector<std::string>{});
  EXPECT_EQ(ScreenFaults(&form, TotalRowExceptions(), withNet).size(), 1u);
}

// A footer's totals are the sums of the rows as they show: a total the rows
// do not make is found; a whole number under a column of texts counts them.
TEST(ScreenChecks, FooterTotalsAreTheSumsOfTheirRows) {
  TDataSet rows;
  BillRows(rows, {{"S/1", "Ravi Traders", 1000}, {"S/2", "Shah Mills", 156.4}});
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* grid = new QTableView(&form);
  grid->setObjectName("cxGridList");
  grid->setModel(new TDataSetModel(rows, grid));
  SetUpGrid(grid, kBillColumns);
  auto* totals = new TGridTotals(grid, "Total", &form);
  totals->setObjectName("pnlTotals");
  totals->AddTotal("Net", "EditTotNet");
  totals->AddTotal("PartyName", "EditTotBills", kWhole);
  layout->addWidget(grid);
  layout->addWidget(totals);
  form.resize(900, 300);
  form.show();
  totals->ShowTotal("PartyName", 2);
  for (const auto& [shown, faults] : {std::pair{"1156.40", 0u}, std::pair{"1180.40", 1u}}) {
    totals->Total("Net")->setText(shown);
    QApplication::processEvents();
    const auto found = ScreenFaults(&form);
    EXPECT_EQ(found.size(), faults) << shown;
    if (faults) {
      EXPECT_EQ(found[0], "EditTotNet: the total \"1180.40\" is not the sum of the Net column's rows as shown (1156.4)");
    }
  }
  totals->ShowTotal("PartyName", 3);
  QApplication::processEvents();
  EXPECT_EQ(ScreenFaults(&form), (std::vector<std::string>{
                                     "EditTotNet: the total \"1180.40\" is not the sum of the Net column's rows as shown (1156.4)",
                                     "EditTotBills: the total \"3\" is not the sum of the Party Name column's rows as shown (2)"}));
}

// The window fits a laptop's screen; a box past the window's edge, two
// ticks one over the other and a caption wider than its button are found.
TEST(ScreenChecks, WhatRunsPastTheWindowOrIntoItsNeighbourIsFound) {
  QDialog form;
  form.setObjectName("FormProbe");
  auto* layout = new QVBoxLayout(&form);
  auto* net = new QLineEdit("1180.00", &form);
  net->setObjectName("EditNet");
  net->setReadOnly(true);
  net->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(BoxCaption("Net Amount", net, &form));
  layout->addWidget(net);
  layout->addStretch(1);
  form.resize(400, 200);
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(ScreenFaults(&form), std::vector<std::string>{});

  form.setMinimumWidth(kScreenWidth + 10);
  QApplication::processEvents();
  EXPECT_EQ(ScreenFaults(&form), std::vector<std::string>{"FormProbe: the window is 1376 x 200, larger than a 1366 x 768 screen"});
  form.setMinimumWidth(0);
  form.resize(400, 200);

  auto* outside = new QLineEdit("25.00", &form);
  outside->setObjectName("EditOutside");
  outside->setAccessibleName("Outside");
  outside->setGeometry(form.width() - 30, 10, 80, outside->sizeHint().height());
  outside->show();
  auto* april = new QCheckBox("April", &form);
  auto* may = new QCheckBox("May", &form);
  april->setObjectName("chkApril");
  may->setObjectName("chkMay");
  april->setGeometry(10, 120, 80, 20);
  may->setGeometry(10, 130, 80, 20);
  auto* refresh = new QPushButton("Refresh the list", &form);
  refresh->setObjectName("btnRefresh");
  refresh->setGeometry(200, 120, 40, 24);
  for (QWidget* w : std::initializer_list<QWidget*>{april, may, refresh}) w->show();
  QApplication::processEvents();
  std::vector<std::string> faults = ScreenFaults(&form);
  for (std::string& f : faults)
    if (f.starts_with("EditOutside")) f = f.substr(0, f.find(','));
  EXPECT_EQ(faults, (std::vector<std::string>{"EditOutside: cut by the right edge of the window",
                                              "btnRefresh: the caption \"Refresh the list\" is cut short",
                                              "chkApril and chkMay run into each other"}));
}

// Figures stand right, in a grid and in a box marked a figure; a row's tick
// stands within its row; a row of sums names its group.
TEST(ScreenChecks, FiguresStandRightTicksInTheirRowsAndTotalsNameTheirGroup) {
  QStandardItemModel rows(0, 2);
  rows.setHorizontalHeaderLabels({"Party", "Amount"});
  for (const auto& [party, amount] : {std::pair{"Ravi Traders", "100.00"}, std::pair{"Total of", "100.00"}}) {
    auto* figure = new QStandardItem(amount);
    figure->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows.appendRow({new QStandardItem(party), figure});
  }
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* grid = new QTableView(&form);
  grid->setObjectName("cxGridList");
  grid->setModel(&rows);
  grid->resizeColumnsToContents();
  auto* distance = new QLineEdit("85", &form);
  distance->setObjectName("EditDistance");
  MarkFigureShape(distance, kWhole);
  QListWidget* months = AddCrampedMonthTicks(&form, "MonthGrid");
  layout->addWidget(grid);
  layout->addWidget(BoxCaption("Distance", distance, &form));
  layout->addWidget(distance);
  layout->addWidget(BoxCaption("Months", months, &form));
  layout->addWidget(months);
  form.resize(600, 500);
  form.show();
  QApplication::processEvents();
  rows.item(0, 1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  std::vector<std::string> faults = ScreenFaults(&form);
  EXPECT_EQ(faults, (std::vector<std::string>{"cxGridList row 2: the caption \"Total of\" names no group",
                                              "cxGridList column Amount row 1: the figure \"100.00\" stands left",
                                              "MonthGrid row 1: the tick of \"April\" runs into the rows beside it, its "
                                              "row 8 px high",
                                              "EditDistance: the figure \"85\" stands left"}));
  rows.item(0, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  rows.item(1, 0)->setText("Total of Ravi Traders");
  grid->resizeColumnsToContents();
  distance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  GiveTicksRoom(months);
  for (int r = 0; r < months->count(); ++r) months->item(r)->setSizeHint(QSize());
  QApplication::processEvents();
  EXPECT_EQ(ScreenFaults(&form), std::vector<std::string>{});
}
}  // namespace
}  // namespace tarn::test
