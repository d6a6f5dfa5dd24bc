// The report query written from a definition and the filter choices: its
// lists worked out by hand from the order rules, and the rows it keeps when it
// runs over a source table filled here.
#include <gtest/gtest.h>

#include "flexreports/FlexReportFixture.h"
#include "flexreports/ReportQuery.h"
#include "platform/Query.h"

namespace tarn {
namespace {

class ReportQueryTest : public test::TFlexReportFixture {
 protected:
  void SetReport(const std::string& assignments) {
    System().Execute("UPDATE flx_Main SET " + assignments + " WHERE mainID = :p", {{":p", report}});
  }
  long long IdOf(const std::string& field) {
    return ValueToInteger(System().Scalar("SELECT mainID FROM flx_Detail WHERE ParentID = :p AND FldName = :f",
                                          {{":p", report}, {":f", field}}));
  }
  TReportDefinition Definition() {
    auto d = ReadReport(System(), report);
    EXPECT_TRUE(d.has_value());
    return *d;
  }
  // Groups party and month, columns party, bill no. and net: the example
  // report of two group levels, a group field among the columns, a text and a
  // number column.
  void ExampleLists() {
    Set("PartyName", "InGroup = 1, SeqGroup = 1, InColumn = 1, SeqColumn = 1");
    Set("BillMonth", "InGroup = 1, SeqGroup = 2");
    Set("BillNo1", "InColumn = 1, SeqColumn = 2");
    Set("Net", "InColumn = 1, SeqColumn = 3, IsTotal = 'Yes'");
  }
  void Bill(const std::string& no, const std::string& date, const std::string& party, double net) {
    Flex().Execute("INSERT INTO v_Sale1 (BillNo1, BillDate, BillMonth, PartyName, Net) VALUES (:n, :d, '01-Apr', :p, :v)",
                   {{":n", no}, {":d", date}, {":p", party}, {":v", net}});
  }
  // The bill numbers the query keeps, in its order.
  std::string Run(const TReportQuery& q) {
    TQuery qry(&Flex(), q.statement);
    for (const auto& [name, value] : q.params) qry.SetParam(name, value);
    qry.Open();
    std::string kept;
    for (qry.First(); !qry.Eof(); qry.Next()) kept += (kept.empty() ? "" : " ") + qry["BillNo1"].AsString();
    return kept;
  }
};

TEST(ReportColumnSeparator, SpacesAroundTheSeparator) {
  struct TCase {
    int space;
    const char* separator;
    const char* text;
  };
  const TCase cases[] = {{3, "|", " | "}, {1, "", " "}, {4, "", "    "}, {2, "|", "| "}, {4, "|", " |  "},
                         {1, "|", "|"},   {0, "|", "|"}, {-2, "|", "|"}, {-1, "", ""},  {5, ":", "  :  "}};
  for (const TCase& c : cases) EXPECT_EQ(ColSep(c.space, c.separator), c.text) << c.space << " " << c.separator;
}

TEST_F(ReportQueryTest, DetailAndSummaryListsFollowTheOrderRules) {
  ExampleLists();
  const std::string party = "\"PartyName" + std::to_string(IdOf("PartyName")) + "\"";
  struct TCase {
    const char* what;
    TReportStyle style;
    const char* reportSet;
    std::string select, groupBy, order;
  };
  const TCase cases[] = {
      {"detail", TReportStyle::Detail, "AscDescReq = 'No'",
       "\"PartyName\",\"BillMonth\",\"PartyName\" AS " + party + ",\"BillNo1\",\"Net\"", "",
       // the groups, the first column, the filter field, the other columns
       "\"PartyName\",\"BillMonth\",\"BillNo1\",\"PartyName\",\"Net\""},
      {"detail with a sort field", TReportStyle::Detail, "AscDescReq = 'Yes', AscDescOn = 'Net Amount', AscDesc = 'D'",
       "\"PartyName\",\"BillMonth\",\"PartyName\" AS " + party + ",\"BillNo1\",\"Net\"", "",
       "\"PartyName\",\"BillMonth\",\"BillNo1\",\"PartyName\",\"Net\" DESC"},
      {"summary", TReportStyle::Summary, "AscDescReq = 'No'",
       "\"PartyName\",\"BillMonth\",\"PartyName\" AS " + party + ",\"BillNo1\",SUM(\"Net\") AS \"Net\"",
       "\"PartyName\",\"BillMonth\",\"PartyName\",\"BillNo1\"", "\"PartyName\",\"BillMonth\",\"BillNo1\""},
      {"summary with a sort field", TReportStyle::Summary, "AscDescReq = 'Yes', AscDescOn = 'Bill No.', AscDesc = 'A'",
       "\"PartyName\",\"BillMonth\",\"PartyName\" AS " + party + ",\"BillNo1\",SUM(\"Net\") AS \"Net\"",
       "\"PartyName\",\"BillMonth\",\"PartyName\",\"BillNo1\"",
       "\"PartyName\",\"BillMonth\",\"BillNo1\",\"BillNo1\" ASC"},
      // A sort field that is not a selected column sorts nothing.
      {"sort field not selected", TReportStyle::Detail, "AscDescReq = 'Yes', AscDescOn = 'Agent', AscDesc = 'D'",
       "\"PartyName\",\"BillMonth\",\"PartyName\" AS " + party + ",\"BillNo1\",\"Net\"", "",
       "\"PartyName\",\"BillMonth\",\"BillNo1\",\"PartyName\",\"Net\""},
  };
  for (const TCase& c : cases) {
    SetReport(c.reportSet);
    const TReportDefinition d = Definition();
    const TReportQuery q = BuildQuery(Flex(), d, c.style, BindFilterSlots(d));
    EXPECT_EQ(q.selectList, c.select) << c.what;
    EXPECT_EQ(q.groupByList, c.groupBy) << c.what;
    EXPECT_EQ(q.orderList, c.order) << c.what;
    std::string statement = "SELECT " + c.select + " FROM \"v_Sale1\" WHERE 0=0";
    if (!c.groupBy.empty()) statement += " GROUP BY " + c.groupBy;
    statement += " ORDER BY " + c.order;
    EXPECT_EQ(q.statement, statement) << c.what;
    EXPECT_TRUE(q.params.empty()) << c.what;
    // Every statement runs as it is written.
    Bill("S/1", "2024-04-10", "Ravi", 100);
    EXPECT_EQ(Run(q), "S/1") << c.what;
    Flex().ExecSQL("DELETE FROM v_Sale1");
  }
  // The records the layout walks.
  const TReportQuery q = BuildQuery(Flex(), Definition(), TReportStyle::Detail, {});
  ASSERT_EQ(q.groups.size(), 2u);
  ASSERT_EQ(q.columns.size(), 3u);
  EXPECT_EQ(q.columns[0].SelectName, "PartyName" + std::to_string(IdOf("PartyName")));
  EXPECT_EQ(q.columns[2].Alignment, "Right");
  EXPECT_EQ(q.columns[1].Alignment, "Left");
  EXPECT_TRUE(q.columns[2].IsTotal);
  EXPECT_EQ(q.columns[2].GroupTotals.size(), 2u);
  EXPECT_TRUE(q.groups[0].Changed);
}

TEST_F(ReportQueryTest, NothingOrderableWritesNoOrder) {
  // A figure that cannot be a sort key, and no filter field.
  Set("Net", "InColumn = 1, SeqColumn = 1, FldType = 'ftBCD'");
  System().Execute("UPDATE flx_Detail SET IsFilter = 'No' WHERE ParentID = :p", {{":p", report}});
  const TReportDefinition d = Definition();
  const TReportQuery q = BuildQuery(Flex(), d, TReportStyle::Detail, BindFilterSlots(d));
  EXPECT_EQ(q.statement, "SELECT \"Net\" FROM \"v_Sale1\" WHERE 0=0");
}

TEST_F(ReportQueryTest, FilterSlotsTakeTheFieldsInTheirRowOrder) {
  // Six text filters, two dates, three numbers: five, one and two get slots.
  System().Execute("UPDATE flx_Detail SET IsFilter = 'No' WHERE ParentID = :p", {{":p", report}});
  for (const char* f : {"BookName", "BillNo1", "PartyName", "GSTIN", "StateName", "TrName", "BillDate", "LRDate",
                        "Gross", "Net", "CGST"})
    Set(f, "IsFilter = 'Yes'");
  const TFilterSlots s = BindFilterSlots(Definition());
  std::string texts;
  for (const TTextSlot& t : s.text) texts += t.field + "/" + t.label + " ";
  // The field rows' order is the table's: BookName, InvTypeID, BillNo1, ...
  EXPECT_EQ(texts, "BookName/Book BillNo1/Bill No. PartyName/Party GSTIN/GSTIN StateName/State ");
  EXPECT_EQ(s.date.field, "BillDate");
  EXPECT_EQ(s.number[0].field, "Gross");
  EXPECT_EQ(s.number[1].field, "CGST");
  EXPECT_TRUE(s.HasText());
}

TEST_F(ReportQueryTest, ChosenValuesAreBoundAndMatchedLiterally) {
  Set("BillNo1", "InColumn = 1, SeqColumn = 1");
  Set("Net", "InColumn = 1, SeqColumn = 2, IsFilter = 'Yes'");
  Set("BillDate", "IsFilter = 'Yes'");
  Bill("A/1", "2024-04-10", "O'Neil & Sons", 10);
  Bill("A/2", "2024-05-10", "x' OR '1'='1", 20);
  Bill("A/3", "2024-06-10", "Ravi", 9.99);
  Bill("A/4", "2024-07-10", "Ravi", 20.01);
  Flex().Execute("INSERT INTO v_Sale1 (BillNo1, Net) VALUES ('A/5', 15)");  // no party, no date
  const TReportDefinition d = Definition();
  TFilterSlots s = BindFilterSlots(d);
  ASSERT_EQ(s.text[0].field, "PartyName");
  ASSERT_EQ(s.date.field, "BillDate");
  ASSERT_EQ(s.number[0].field, "Net");
  s.date.from = QDate(2024, 4, 1);
  s.date.to = QDate(2025, 3, 31);
  auto runWith = [&](TTextChoice choice, std::vector<std::string> ticked) {
    s.text[0].choice = choice;
    s.text[0].ticked = std::move(ticked);
    const TReportQuery q = BuildQuery(Flex(), d, TReportStyle::Detail, s);
    // No chosen value is ever part of the statement.
    for (const char* value : {"O'Neil", "OR '1'", "Ravi", "2024"}) EXPECT_EQ(q.statement.find(value), std::string::npos);
    return Run(q);
  };
  EXPECT_EQ(runWith(TTextChoice::Selected, {"O'Neil & Sons"}), "A/1");
  EXPECT_EQ(runWith(TTextChoice::Selected, {"x' OR '1'='1"}), "A/2");
  // No value matches the empty entry.
  EXPECT_EQ(runWith(TTextChoice::Selected, {""}), "A/5");
  EXPECT_EQ(runWith(TTextChoice::Selected, {"Ravi", "O'Neil & Sons"}), "A/1 A/3 A/4");
  // "All", no choice, or nothing ticked: no condition.
  EXPECT_EQ(runWith(TTextChoice::All, {"Ravi"}), "A/1 A/2 A/3 A/4 A/5");
  EXPECT_EQ(runWith(TTextChoice::None, {"Ravi"}), "A/1 A/2 A/3 A/4 A/5");
  EXPECT_EQ(runWith(TTextChoice::Selected, {}), "A/1 A/2 A/3 A/4 A/5");
  // A range of dates keeps both ends and the rows without a date.
  s.date.from = QDate(2024, 5, 10);
  s.date.to = QDate(2024, 6, 10);
  EXPECT_EQ(runWith(TTextChoice::None, {}), "A/2 A/3 A/5");
  s.date.from = QDate(2024, 4, 1);
  s.date.to = QDate(2025, 3, 31);
  // A number range 10 to 20 keeps 10 and 20; only a ticked slot filters.
  s.number[0].from = 10;
  s.number[0].to = 20;
  EXPECT_EQ(runWith(TTextChoice::None, {}), "A/1 A/2 A/3 A/4 A/5");
  s.number[0].on = true;
  EXPECT_EQ(runWith(TTextChoice::None, {}), "A/1 A/2 A/5");
  // A formula column is tested once laid out, not by the query.
  Set("Net", "IsColumnFormula = 'Yes'");
  const TReportDefinition formula = Definition();
  const TReportQuery q = BuildQuery(Flex(), formula, TReportStyle::Detail, s);
  EXPECT_EQ(q.statement.find(":Number1"), std::string::npos);
}

TEST_F(ReportQueryTest, OnlyTheTablesColumnsAreNamed) {
  Set("BillNo1", "InColumn = 1, SeqColumn = 1");
  // A field name written by hand that the table lacks, in the columns or as a filter.
  Set("Net", "InColumn = 1, SeqColumn = 2, FldName = 'Net\" FROM mst_Party --'");
  try {
    BuildQuery(Flex(), Definition(), TReportStyle::Detail, {});
    ADD_FAILURE() << "built";
  } catch (const EReportDefinition& e) {
    EXPECT_STREQ(e.what(), "Field Net\" FROM mst_Party -- Not Found in v_Sale1; the report can not run");
  }
  Set("Net\" FROM mst_Party --", "InColumn = 0, SeqColumn = 0, FldName = 'Nett', FldType = 'ftString', IsFilter = 'Yes'");
  TReportDefinition d = Definition();
  TFilterSlots s = BindFilterSlots(d);
  EXPECT_THROW(DistinctValues(Flex(), d, "Nett"), EReportDefinition);
  s.text[1].choice = TTextChoice::Selected;
  s.text[1].ticked = {"x"};
  ASSERT_EQ(s.text[1].field, "Nett");
  EXPECT_THROW(BuildQuery(Flex(), d, TReportStyle::Detail, s), EReportDefinition);
  // A name the report does not have is refused even when the table has it.
  EXPECT_THROW(DistinctValues(Flex(), d, "Gross\""), EReportDefinition);
  // A source that is not one of the report tables.
  for (const char* view : {"mst_Party", "V_SALE1", "v_Sale1 WHERE 1"}) {
    d.view = view;
    try {
      BuildQuery(Flex(), d, TReportStyle::Detail, {});
      ADD_FAILURE() << view;
    } catch (const EReportDefinition& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Report source ") + view + " is not a report table; the report can not run");
    }
  }
}

TEST_F(ReportQueryTest, DistinctValuesOfferNoValueOnce) {
  Bill("A/1", "2024-04-10", "Ravi", 1);
  Bill("A/2", "2024-04-10", "Ravi", 2);
  Bill("A/3", "2024-04-10", "", 3);
  Flex().Execute("INSERT INTO v_Sale1 (BillNo1) VALUES ('A/4')");
  Bill("A/5", "2024-04-10", "O'Neil & Sons", 5);
  EXPECT_EQ(DistinctValues(Flex(), Definition(), "PartyName"), (std::vector<std::string>{"", "O'Neil & Sons", "Ravi"}));
}

TEST_F(ReportQueryTest, AReportNoLongerStoredIsNotRead) {
  EXPECT_FALSE(ReadReport(System(), 987654).has_value());
  const TReportDefinition d = Definition();
  EXPECT_EQ(d.name, "Sales Register (Bill-wise)");
  EXPECT_EQ(d.view, "v_Sale1");
  EXPECT_TRUE(d.pageEject);
  EXPECT_FALSE(d.fields.empty());
}

}  // namespace
}  // namespace tarn
