/*
 * Sets up a table view over a small dataset and checks what the user would see: captions, cell
 * texts, column widths and where the total boxes stand. The fixture builds the rows, the window
 * and a bare grid; each test then calls SetUpGrid itself, so it can choose the column table.
 * Geometry is read only after the window is shown and the pending events are run, because Qt
 * settles its layouts then. Most widths are compared in digit widths of the grid's own font, so
 * the checks don't hang on one font's pixel sizes.
 */
#include "framework/GridColumns.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/DataSetModel.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// Members are destroyed in reverse order, so window takes the grid and its model with it before
// lines goes. Keep lines declared ahead of window.
class GridColumns : public ::testing::Test {
 protected:
  // mainID and SrNo are fields of the dataset that kColumns leaves out, so the tests can tell an
  // undeclared column from a hidden one.
  void SetUp() override {
    lines.AddFieldDef("mainID", TFieldType::ftInteger);
    lines.AddFieldDef("ItemName", TFieldType::ftString, 60);
    lines.AddFieldDef("Quantity", TFieldType::ftFloat);
    lines.AddFieldDef("CGSTRt", TFieldType::ftFloat);
    lines.AddFieldDef("Net", TFieldType::ftFloat);
    lines.AddFieldDef("SrNo", TFieldType::ftInteger);
    lines.Open();
    Add(1, "Cotton Yarn", 10, 2.5, 1102.5);
    Add(2, "Steel Bowl", 4, 9, 236);
    window.resize(1366, 400);
    auto* layout = new QVBoxLayout(&window);
    grid = new QTableView(&window);
    // setModel does not take ownership; the grid as parent is what deletes the model.
    grid->setModel(new TDataSetModel(lines, grid));
    layout->addWidget(grid);
  }
  // Needs an open dataset. The id goes into both mainID and SrNo.
  void Add(long long id, const char* name, double qty, double rate, double net) {
    lines.Append();
    lines["mainID"].SetAsInteger(id);
    lines["ItemName"].SetAsString(name);
    lines["Quantity"].SetAsFloat(qty);
    lines["CGSTRt"].SetAsFloat(rate);
    lines["Net"].SetAsFloat(net);
    lines["SrNo"].SetAsInteger(id);
    lines.Post();
  }
  // Keeps the order ShownColumns gives, so comparing the result checks the order of the columns as
  // well as their captions.
  std::vector<std::string> Captions() {
    std::vector<std::string> out;
    for (const auto& c : ShownColumns(grid)) out.push_back(c.caption);
    return out;
  }
  // Reads the display text, not the stored value: a Net of 1102.5 comes back as "1102.50". The
  // column is found by its field, so a test does not depend on column positions.
  QString Cell(int row, const char* field) {
    return grid->model()->index(row, GridColumnOf(grid, field)).data().toString();
  }
  // The pixel width of one digit in the grid's font, the unit for widths counted in characters.
  int Digit() { return QFontMetrics(grid->font()).horizontalAdvance(QLatin1Char('0')); }

  TDataSet lines;
  QWidget window;
  QTableView* grid = nullptr;
  // Net stands before Quantity here but after it in the dataset, so a grid that kept the dataset's
  // order would fail. CGSTRt is declared but hidden, ready for a test to show it.
  static constexpr TColumnDef kColumns[] = {
      {.field = "ItemName", .caption = "Goods Name", .width = TWidth::Description},
      {.field = "Net", .caption = "Net Amount", .format = kMoney},
      {.field = "Quantity", .caption = "Quantity", .format = kQuantity},
      {.field = "CGSTRt", .caption = "CGST Rate", .format = kTaxRate, .hidden = true},
  };
};

TEST_F(GridColumns, TheDeclaredColumnsShowInTheirOrderCaptionsAndFormatsAndNothingElse) {
  SetUpGrid(grid, kColumns);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Goods Name", "Net Amount", "Quantity"}));
  EXPECT_EQ(Cell(0, "Net"), "1102.50");
  // The stored 4 gains three decimals from kQuantity.
  EXPECT_EQ(Cell(1, "Quantity"), "4.000");
  for (const auto& c : ShownColumns(grid)) EXPECT_TRUE(c.declared) << c.field;

  // The form's rules: a column shown, a caption that follows a setting.
  ShowGridColumn(grid, "CGSTRt", true);
  // The field name stays the key after the caption changes; Cell still finds the column as CGSTRt.
  SetColumnCaption(grid, "CGSTRt", "UTGST Rate");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Goods Name", "Net Amount", "Quantity", "UTGST Rate"}));
  EXPECT_EQ(Cell(0, "CGSTRt"), "2.500");
  // SrNo is a field of the dataset but not a declared column, and showing it is refused with an
  // exception instead of being ignored.
  EXPECT_THROW(ShowGridColumn(grid, "SrNo", true), std::logic_error);

  // The dataset opened anew: the set-up holds.
  lines.Close();
  // The rows from SetUp are not expected back after this, so the row added next is row 0, the one
  // whose Net is read below as "118.00".
  lines.Open();
  Add(3, "Copper Wire", 1, 18, 118);
  QApplication::processEvents();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Goods Name", "Net Amount", "Quantity", "UTGST Rate"}));
  EXPECT_EQ(Cell(0, "Net"), "118.00");
}

// On a wide screen the name column takes the spare width but not all of it,
// and amounts keep room for the amounts of a year, not only of the rows shown.
TEST_F(GridColumns, TheDescriptionTakesTheSpareWidthWithinBoundsAndFiguresKeepTheirRoom) {
  SetUpGrid(grid, kColumns);
  window.show();
  QApplication::processEvents();
  QHeaderView* header = grid->horizontalHeader();
  // Kept as the wide-window width, to compare with the narrow window further down.
  const int name = header->sectionSize(GridColumnOf(grid, "ItemName"));
  // The upper bound is 60 digit widths, with one pixel of slack.
  EXPECT_LE(name, 60 * Digit() + 1);
  EXPECT_GE(name, 24 * Digit());
  // The longest Net in the rows, 1102.50, has seven characters; ten digit widths are asked for all
  // the same.
  EXPECT_GE(header->sectionSize(GridColumnOf(grid, "Net")), 10 * Digit());
  EXPECT_GE(header->sectionSize(GridColumnOf(grid, "Quantity")), 9 * Digit());

  // A narrow window: the name gives way first, down to its least.
  window.resize(500, 400);
  QApplication::processEvents();
  // Strictly less, so the test fails if the name column merely stays within its bounds without
  // giving way.
  EXPECT_LT(header->sectionSize(GridColumnOf(grid, "ItemName")), name);
  EXPECT_GE(header->sectionSize(GridColumnOf(grid, "ItemName")), 24 * Digit());
  // Every heading shows whole.
  for (const auto& c : ShownColumns(grid))
    EXPECT_GE(header->sectionSize(c.column), header->fontMetrics().horizontalAdvance(QString::fromStdString(c.caption)))
        << c.caption;
}

// A width the screen's layout fixes is the column's least; wider content still shows whole.
TEST_F(GridColumns, AFixedWidthIsTheColumnsLeast) {
  // One width is generous and the other, 30 pixels, is too small for a money figure, so both sides
  // of the rule are tried.
  static constexpr TColumnDef kFixed[] = {
      {.field = "ItemName", .caption = "Goods Name", .pixels = 400},
      {.field = "Net", .caption = "Net Amount", .format = kMoney, .pixels = 30},
  };
  SetUpGrid(grid, kFixed);
  window.show();
  QApplication::processEvents();
  QHeaderView* header = grid->horizontalHeader();
  EXPECT_GE(header->sectionSize(GridColumnOf(grid, "ItemName")), 400);
  // The declared 30 pixels must give way to the character count ColumnChars gives for a money
  // column.
  EXPECT_GE(header->sectionSize(GridColumnOf(grid, "Net")), ColumnChars({.format = kMoney}) * Digit());
  EXPECT_GE(header->sectionSize(GridColumnOf(grid, "Net")), header->sectionSizeHint(GridColumnOf(grid, "Net")));
}

// Checks the boxes twice with the same helper: once as first laid out, and again after a column is
// resized, the window narrowed and the grid scrolled.
TEST_F(GridColumns, TotalsStandUnderTheirColumnsAsTheyMoveAndScroll) {
  SetUpGrid(grid, kColumns);
  auto* totals = new TGridTotals(grid, "Total", &window);
  window.layout()->addWidget(totals);
  QLineEdit* net = totals->AddTotal("Net", "EditTotNet");
  // A footer of its own shape under a column of another.
  QLineEdit* qty = totals->AddTotal("Quantity", "EditTotQty", MoneyAs("0.00"));
  totals->ShowTotal("Net", 1338.5);
  totals->ShowTotal("Quantity", 14.125);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(net->text(), "1338.50");
  // 14.125 is an exact tie in binary, so this pins the rounding: the half goes up to 14.13, where
  // rounding to even would give 14.12. The two decimals come from the box's own format, not from
  // the column's three.
  EXPECT_EQ(qty->text(), "14.13");
  // Net is both the first total added and the leftmost column that has one.
  EXPECT_EQ(totals->CaptionLabel()->buddy(), net);
  // The box and the column live in different widgets, so both positions are mapped to the window
  // before they are compared. sectionViewportPosition already allows for the scroll offset, which
  // lets the same check serve before and after scrolling. The left edge may be one pixel off; the
  // width must match exactly.
  auto underItsColumn = [&](QLineEdit* box, const char* field) {
    const int c = GridColumnOf(grid, field);
    const QPoint column = grid->viewport()->mapTo(&window, QPoint(grid->horizontalHeader()->sectionViewportPosition(c), 0));
    const QPoint at = box->mapTo(&window, QPoint(0, 0));
    EXPECT_NEAR(at.x(), column.x(), 1) << field;
    EXPECT_EQ(box->width(), grid->horizontalHeader()->sectionSize(c)) << field;
  };
  underItsColumn(net, "Net");
  underItsColumn(qty, "Quantity");
  const QPoint caption = totals->CaptionLabel()->mapTo(&window, QPoint(0, 0));
  // The caption has to end before the first box begins, so the two never overlap.
  EXPECT_LT(caption.x() + totals->CaptionLabel()->width(), net->mapTo(&window, QPoint(0, 0)).x());

  // A column made wider, the grid scrolled: the boxes follow.
  grid->horizontalHeader()->resizeSection(GridColumnOf(grid, "Net"), 300);
  // With Net at 300 pixels, a window of 420 leaves little for the other two columns, which gives
  // the grid something to scroll.
  window.resize(420, 400);
  QApplication::processEvents();
  // The scroll bar's maximum is up to date only after the events above have run.
  grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
  QApplication::processEvents();
  underItsColumn(net, "Net");
  underItsColumn(qty, "Quantity");
}

}  // namespace
}  // namespace tarn
