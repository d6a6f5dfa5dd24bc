// A grid view's arrangement of a dataset's rows (filters, sorting, nested
// groups with their sums, closed groups) and its layout file, which brings
// back what the user left and nothing the file does not know.
#include "books/GridView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class GridView : public ::testing::Test {
 protected:
  void SetUp() override {
    rows.AddFieldDef("No", TFieldType::ftString, 10);
    rows.AddFieldDef("Party", TFieldType::ftString, 30);
    rows.AddFieldDef("Kind", TFieldType::ftString, 10);
    rows.AddFieldDef("Net", TFieldType::ftFloat);
    rows.Open();
    rows.SetDisplayFormat("Net", "0.00");
    for (const auto& [no, party, kind, net] : std::vector<std::tuple<const char*, const char*, const char*, double>>{
             {"B1", "Ravi", "GST", 100}, {"B2", "Amit", "IGST", 250}, {"B3", "ravi", "GST", 40}, {"B4", "Amit", "GST", 7.5}}) {
      rows.Append();
      rows["No"].SetAsString(no);
      rows["Party"].SetAsString(party);
      rows["Kind"].SetAsString(kind);
      rows["Net"].SetAsFloat(net);
      rows.Post();
    }
    view.Add("No", "Bill No.");
    view.Add("Party", "Party Name");
    view.Add("Kind", "Type");
    view.Add("Net", "Amount");
    view.Sum("Net");
  }
  // The rows as one line: "[Type : GST] B1 B3 (=140)".
  std::string Shown(const std::vector<std::string>& collapsed = {}) {
    const TGridArrangement a = ArrangeRows(rows, view, collapsed);
    std::string out;
    for (const TGridRow& r : a.Rows) {
      if (!out.empty()) out += " ";
      if (r.Kind == TGridRow::Group) out += "[" + r.Text + "]";
      if (r.Kind == TGridRow::Data) out += CellText(rows, r.Bookmark, "No");
      if (r.Kind == TGridRow::GroupFooter) out += "(=" + Num(r.Sums.at("Net")) + ")";
    }
    return out + " total " + Num(a.Totals.at("Net"));
  }
  static std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
  }
  TDataSet rows;
  TGridView view{"view1"};
};

TEST_F(GridView, RowsAreFilteredSortedAndGroupedWithTheirSums) {
  struct TCase {
    const char* what;
    std::vector<std::string> groups;
    const char* sort;
    bool descending, footers;
    std::map<std::string, std::string> filters;
    const char* shown;
  };
  const TCase cases[] = {
      {"as stored", {}, "", false, false, {}, "B1 B2 B3 B4 total 397.5"},
      {"by amount, down", {}, "Net", true, false, {}, "B2 B1 B3 B4 total 397.5"},
      {"by party, without case", {}, "Party", false, false, {}, "B2 B4 B1 B3 total 397.5"},
      {"a filter without case", {}, "", false, false, {{"Party", "RAV"}}, "B1 B3 total 140"},
      {"a filter on the shown amount", {}, "", false, false, {{"Net", "7.50"}}, "B4 total 7.5"},
      {"grouped", {"Kind"}, "", false, true, {}, "[Type : GST] B1 B3 B4 (=147.5) [Type : IGST] B2 (=250) total 397.5"},
      {"groups in groups, sorted inside",
       {"Kind", "Party"},
       "Net",
       false,
       true,
       {},
       "[Type : GST] [Party Name : Amit] B4 (=7.5) [Party Name : ravi] B3 B1 (=140) (=147.5) "
       "[Type : IGST] [Party Name : Amit] B2 (=250) (=250) total 397.5"},
      {"grouped without footers", {"Kind"}, "", false, false, {{"No", "B2"}}, "[Type : IGST] B2 total 250"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.GroupBy = c.groups;
    view.SortField = c.sort;
    view.SortDescending = c.descending;
    view.GroupFooters = c.footers;
    view.Filters = c.filters;
    EXPECT_EQ(Shown(), c.shown);
  }
  // A closed group keeps its row and its sums; its rows are not drawn.
  view.GroupBy = {"Kind"};
  view.SortField.clear();
  view.GroupFooters = true;
  view.Filters.clear();
  EXPECT_EQ(Shown({"\x1fGST"}), "[Type : GST] (=147.5) [Type : IGST] B2 (=250) total 397.5");
  // A grouped column is not drawn as a column.
  std::vector<std::string> shown;
  for (const TGridColumn* c : view.Shown()) shown.push_back(c->Field);
  EXPECT_EQ(shown, (std::vector<std::string>{"No", "Party", "Net"}));
}

// A year's rows repeat a few amounts, each stored once: the sums read each
// row's own, an empty one as nothing, as they do of amounts all distinct.
TEST_F(GridView, SumsOfManyRowsOfFewAmountsCountEveryRow) {
  for (int i = 0; i < 1000; ++i) {
    rows.Append();
    rows["No"].SetAsString("L" + std::to_string(i));
    rows["Kind"].SetAsString(i % 2 ? "GST" : "IGST");
    if (i % 4 != 3) rows["Net"].SetAsFloat(i % 4 == 0 ? 12.5 : i % 4 == 1 ? 7 : 0.25);
    rows.Post();
  }
  view.GroupBy = {"Kind"};
  view.GroupFooters = true;
  const TGridArrangement a = ArrangeRows(rows, view);
  std::string footers;
  for (const TGridRow& r : a.Rows)
    if (r.Kind == TGridRow::GroupFooter) footers += Num(r.Sums.at("Net")) + " ";
  // GST: 147.5 of the first bills and 250 sevens; IGST: 250 and 250 times 12.75.
  EXPECT_EQ(footers, "1897.5 3437.5 ");
  EXPECT_EQ(Num(a.Totals.at("Net")), "5335");
  EXPECT_EQ(a.DataRows, 1004);
}

TEST_F(GridView, TheLayoutFileBringsBackColumnsGroupingAndSortingOnly) {
  test::TScratchDir dir;
  const auto file = dir / "Report" / "Sales Register.grid";
  TGridView fresh = view;
  EXPECT_FALSE(fresh.RestoreFromIniFile(file));  // no file: the view as it is
  EXPECT_EQ(fresh.Columns.front().Field, "No");

  view.Column("Party")->Visible = false;
  view.Column("Net")->Width = 140;
  view.MoveShown(2, 0);  // the amount to the front: No, Kind (Party is hidden) -> Net first
  view.GroupOn("Kind");
  view.SortField = "Net";
  view.SortDescending = true;
  view.Filters["No"] = "B";
  view.StoreToIniFile(file);

  TGridView other("view2");  // another view in the same file keeps its own section
  other.Add("No");
  other.StoreToIniFile(file);

  TGridView back = fresh;
  back.Column("Net")->Caption = "Bill Amount";  // headers are the screen's, not the file's
  ASSERT_TRUE(back.RestoreFromIniFile(file));
  std::vector<std::string> order;
  for (const TGridColumn& c : back.Columns) order.push_back(c.Field);
  EXPECT_EQ(order, (std::vector<std::string>{"Net", "No", "Party", "Kind"}));
  EXPECT_FALSE(back.Column("Party")->Visible);
  EXPECT_EQ(back.Column("Net")->Width, 140);
  EXPECT_EQ(back.Column("Net")->Caption, "Bill Amount");
  EXPECT_TRUE(back.Column("Net")->Summed);
  EXPECT_EQ(back.GroupBy, std::vector<std::string>{"Kind"});
  EXPECT_EQ(back.SortField, "Net");
  EXPECT_TRUE(back.SortDescending);
  EXPECT_TRUE(back.Filters.empty());

  // A view with a column the file does not know keeps it, after the known ones;
  // the file's unknown fields are passed over.
  TGridView grown("view1");
  grown.Add("Extra");
  grown.Add("Kind");
  ASSERT_TRUE(grown.RestoreFromIniFile(file));
  EXPECT_EQ(grown.Columns.size(), 2u);
  EXPECT_EQ(grown.Columns[0].Field, "Kind");
  EXPECT_EQ(grown.Columns[1].Field, "Extra");
  EXPECT_TRUE(grown.SortField.empty());  // Net is not one of its columns
}

}  // namespace
}  // namespace tarn
