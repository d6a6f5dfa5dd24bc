// The group and column lists of a report's design: joining, leaving and
// moving, and the fields a newer catalogue adds.
#include <gtest/gtest.h>

#include "flexreports/FlexReportFixture.h"
#include "flexreports/ReportDesign.h"

namespace tarn {
namespace {

class ReportDesign : public test::TFlexReportFixture {
 protected:
  // The list as "label:place" items, with the group total flag of each.
  std::string List(TDesignList list) {
    std::string s;
    for (const TListField& f : ListFields(System(), report, list)) {
      const std::string total = ValueToString(System().Scalar("SELECT IFNULL(IsGroupTotal, '') FROM flx_Detail WHERE mainID = :id", {{":id", f.id}}));
      s += (s.empty() ? "" : " ") + f.label + ":" + std::to_string(f.place) + (total == "Yes" ? "T" : "");
    }
    return s;
  }
  long long FieldOf(const std::string& name) {
    return ValueToInteger(System().Scalar("SELECT mainID FROM flx_Detail WHERE ParentID = :p AND FldName = :n",
                                          {{":p", report}, {":n", name}}));
  }
};

TEST_F(ReportDesign, FieldsJoinLeaveAndMoveAsTheirPlacesSay) {
  using enum TDesignList;
  struct TStep {
    const char* what;
    std::function<void()> act;
    const char* groups;
    const char* columns;
  };
  const TStep steps[] = {
      {"nothing chosen", [this] { AddToList(System(), report, Group, {}); }, "", ""},
      {"three to the empty group list",
       [this] { AddToList(System(), report, Group, {"Bill Month", "Party", "Book"}); },
       "Bill Month:1T Party:2T Book:3T", ""},
      {"the one at place 2 leaves", [this] { RemoveFromList(System(), Group, FieldOf("PartyName")); },
       "Bill Month:1T Book:3T", ""},
      {"the next one takes place 4", [this] { AddToList(System(), report, Group, {"State"}); },
       "Bill Month:1T Book:3T State:4T", ""},
      {"the first up changes nothing",
       [this] { EXPECT_EQ(MoveInList(System(), report, Group, 0, -1), 0); },
       "Bill Month:1T Book:3T State:4T", ""},
      {"the last down changes nothing",
       [this] { EXPECT_EQ(MoveInList(System(), report, Group, 2, 1), 2); },
       "Bill Month:1T Book:3T State:4T", ""},
      {"the second up swaps the first two",
       [this] { EXPECT_EQ(MoveInList(System(), report, Group, 1, -1), 0); },
       "Book:1T Bill Month:3T State:4T", ""},
      {"a group field in the column list too has no group total",
       [this] { AddToList(System(), report, Column, {"Bill No.", "Book", "Net Amount"}); },
       "Book:1 Bill Month:3T State:4T", "Bill No.:1 Book:2 Net Amount:3"},
      {"a label no field has is passed over",
       [this] { AddToList(System(), report, Column, {"No Such Field", "CGST"}); },
       "Book:1 Bill Month:3T State:4T", "Bill No.:1 Book:2 Net Amount:3 CGST:4"},
      {"a column down", [this] { EXPECT_EQ(MoveInList(System(), report, Column, 0, 1), 1); },
       "Book:1 Bill Month:3T State:4T", "Book:1 Bill No.:2 Net Amount:3 CGST:4"},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(List(Group), s.groups);
    EXPECT_EQ(List(Column), s.columns);
  }
  // Membership flags go with the places.
  EXPECT_EQ(test::RowsText(System(), "SELECT COUNT(*) FROM flx_Detail WHERE ParentID = " + std::to_string(report) +
                                         " AND ((SeqGroup > 0) <> (InGroup = 1) OR (SeqColumn > 0) <> (InColumn = 1))"),
            "0");
  // The chooser offers what is not in the list yet, in the table's order.
  const std::vector<std::string> offered = ChooserLabels(System(), report, Column);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "Net Amount"), 0);
  EXPECT_EQ(offered.front(), "Dr/Cr");  // BookName is a column now
}

TEST_F(ReportDesign, TwoFieldsOfOneLabelTheFirstIsTaken) {
  System().Execute("UPDATE flx_Detail SET DisplayLabel = 'Tax' WHERE ParentID = :p AND FldName IN ('CGST', 'SGST')",
                   {{":p", report}});
  AddToList(System(), report, TDesignList::Column, {"Tax"});
  EXPECT_EQ(List(TDesignList::Column), "Tax:1");
  EXPECT_EQ(ListFields(System(), report, TDesignList::Column).front().name, "CGST");
}

TEST_F(ReportDesign, ANewerCatalogueAddsItsFieldsOnlyWhenTheCountsDiffer) {
  TConnection& flex = MainConnections().Conn_Flex;
  const long long catalogue = ValueToInteger(flex.Scalar(
      "SELECT COUNT(*) FROM _Detail WHERE ParentID = (SELECT LinkID FROM flx_Main WHERE ViewName = 'v_Sale1')"));
  const std::string count = "SELECT COUNT(*) FROM flx_Detail WHERE ParentID = " + std::to_string(report);
  // Equal counts: nothing is compared, even with a name that differs.
  System().Execute("UPDATE flx_Detail SET FldName = 'Renamed' WHERE mainID = :id", {{":id", FieldOf("Net")}});
  EXPECT_EQ(TopUpFromCatalogue(System(), flex, report), 0);
  EXPECT_EQ(test::RowsText(System(), count), std::to_string(catalogue));
  // One row fewer: the missing fields come back in catalogue order, in neither list.
  System().Execute("DELETE FROM flx_Detail WHERE mainID = :id", {{":id", FieldOf("GSTIN")}});
  EXPECT_EQ(TopUpFromCatalogue(System(), flex, report), 2);  // GSTIN and Net
  EXPECT_EQ(test::RowsText(System(), "SELECT FldName, Width, DisplayLabel, IFNULL(InGroup, '-'), IFNULL(SeqColumn, '-'), "
                                     "IFNULL(IsTotal, '-') FROM flx_Detail WHERE ParentID = " +
                                         std::to_string(report) + " ORDER BY mainID DESC LIMIT 2"),
            "Net|12|Net Amount|-|-|-; GSTIN|16|GSTIN|-|-|-");
  EXPECT_EQ(TopUpFromCatalogue(System(), flex, report), 0);  // the report has one more row than the catalogue now
  // A report that is not there gets nothing.
  EXPECT_EQ(TopUpFromCatalogue(System(), flex, 9999), 0);
}

}  // namespace
}  // namespace tarn
