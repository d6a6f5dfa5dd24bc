/*
 * Runs an in-memory TDataSet through field lookup, state changes, sorting, filtering, bookmarks,
 * value conversion and snapshots, then checks how TDataSetModel and TDataSetObservation follow it.
 * The fixture opens a four-field table, AddRow enters rows through Append and Post as a screen
 * would, and Column and Rows read them back with the First/Eof/Next loop. Rows therefore pass
 * through conversion, sort and filter before a test looks at them. Reading back moves the cursor,
 * so checks on the current row have to come before such a walk. The last tests build datasets of
 * their own where they need other fields, a closed start or control over which object is destroyed
 * first.
 */
#include "platform/DataSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <map>
#include <string>
#include <vector>

#include "platform/DataSetModel.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using Texts = std::vector<std::string>;

using test::ErrorOf;

// A party master as the ledger screens keep it.
class DataSetTest : public ::testing::Test {
 protected:
  // The order of the definitions is part of the tests: Fields(1) and RowValues(...)[1] mean Name,
  // and the model tests use column 2 for Balance and 3 for BillDate. The size of 10 on Name is
  // what the truncation cases further down count against.
  void SetUp() override {
    ds.AddFieldDef("Code", TFieldType::ftInteger);
    ds.AddFieldDef("Name", TFieldType::ftString, 10);
    ds.AddFieldDef("Balance", TFieldType::ftFloat);
    ds.AddFieldDef("BillDate", TFieldType::ftDate);
    ds.Open();
  }

  // Left-out balance and date arrive as an empty TValue, which stores null. After Post the new row
  // is the current one if the filter lets it through, and several tests check RecNo or a field
  // straight after this call for that reason. Handlers set on ds, such as BeforePost or an
  // observer, run here too.
  void AddRow(const TValue& code, const TValue& name, const TValue& balance = {}, const TValue& date = {}) {
    ds.Append();
    ds["Code"].SetValue(code);
    ds["Name"].SetValue(name);
    ds["Balance"].SetValue(balance);
    ds["BillDate"].SetValue(date);
    ds.Post();
  }

  // The shown text of one field over the visible rows, walked as reports walk them.
  Texts Column(const std::string& field) {
    // Leaves the cursor on the last visible row with Eof set, since Next at the end does not move.
    // The text is AsString, so dates come out as dd/MM/yyyy and display formats play no part.
    Texts out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds[field].AsString());
    return out;
  }

  // "code/name" of every visible row.
  Texts Rows() {
    // A null shows as nothing on its side of the slash: a row without a code reads "/alpha", one
    // without a name "2/".
    Texts out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds["Code"].AsString() + "/" + ds["Name"].AsString());
    return out;
  }

  // The fixture outlives the test body, while handlers often capture the body's locals by
  // reference. They stay set on ds after the body returns, so a TearDown that posts, moves or
  // filters would call into variables that are gone.
  TDataSet ds;
};

TEST_F(DataSetTest, FieldsComeFromDefsWithDisplayLabels) {
  ASSERT_EQ(ds.FieldCount(), 4u);
  EXPECT_EQ(ds.Fields(1).FieldName(), "Name");
  EXPECT_EQ(ds.Fields(1).DataType(), TFieldType::ftString);
  EXPECT_EQ(ds.Fields(1).Size(), 10);
  // Comparing addresses shows that the lookup ignores case and hands back the same field object,
  // not an equal copy.
  EXPECT_EQ(&ds.FieldByName("nAME"), &ds.Fields(1));
  EXPECT_EQ(ds.FindField("Missing"), nullptr);
  EXPECT_EQ(ErrorOf([&] { ds.FieldByName("Missing"); }), "Field 'Missing' not found");

  EXPECT_EQ(ds["Code"].DisplayLabel(), "Code");  // the name until a label is given
  ds["Code"].SetDisplayLabel("Party Code");
  EXPECT_EQ(ds["Code"].DisplayLabel(), "Party Code");
  EXPECT_EQ(ds["Code"].FieldName(), "Code");
  ds.Close();
  ds.Open();
  EXPECT_EQ(ds["Code"].DisplayLabel(), "Party Code");  // a reopen keeps the labels
}

TEST_F(DataSetTest, AppendPostEditCancelDeleteMoveThroughTheStates) {
  EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
  EXPECT_TRUE(ds.IsEmpty());

  ds.Append();
  EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
  // There is still no row in the view here; IsEmpty is false because it also looks at the state
  // and counts a row being inserted.
  EXPECT_FALSE(ds.IsEmpty());
  ds["Name"].SetAsString("Ramesh");
  ds.Cancel();
  EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
  EXPECT_TRUE(ds.IsEmpty());

  ds.Append();
  ds["Code"].SetAsInteger(1);
  ds["Name"].SetAsString("Ramesh");
  ds.Post();
  EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.RecNo(), 1);
  EXPECT_EQ(ds["Name"].AsString(), "Ramesh");

  ds.Edit();
  EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
  ds["Name"].SetAsString("Suresh");
  EXPECT_EQ(ds["Name"].AsString(), "Suresh");
  // The typed name lives in the edit buffer until Post, so dropping the buffer brings the stored
  // "Ramesh" back without any undo step.
  ds.Cancel();
  EXPECT_EQ(ds["Name"].AsString(), "Ramesh");

  ds.Edit();
  ds["Name"].SetAsString("Suresh");
  ds.Post();
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds["Name"].AsString(), "Suresh");

  ds.Delete();
  EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_EQ(ds.RecordCount(), 0);

  ds.Close();
  EXPECT_FALSE(ds.Active());
  EXPECT_EQ(ErrorOf([&] { ds.Append(); }), "Cannot perform this operation on a closed dataset");
}

TEST_F(DataSetTest, AssignmentOutsideEditOrInsertThrows) {
  AddRow(1LL, "Ramesh");
  int changes = 0;
  ds["Name"].OnChange = [&](TField&) { ++changes; };
  EXPECT_EQ(ErrorOf([&] { ds["Name"].SetAsString("Suresh"); }), "Dataset not in edit or insert mode");
  EXPECT_EQ(ErrorOf([&] { ds["Name"].Clear(); }), "Dataset not in edit or insert mode");
  EXPECT_EQ(ds["Name"].AsString(), "Ramesh");
  // The state is checked before anything else happens: a refused assignment neither changes the
  // value nor reaches OnChange.
  EXPECT_EQ(changes, 0);

  ds.Close();
  EXPECT_THROW(ds["Name"].SetAsString("Suresh"), EDatabaseError);
}

TEST_F(DataSetTest, OnChangeFiresOnEveryAssignmentAlsoOfTheSameValue) {
  Texts seen;  // what the handler reads: the value just assigned
  ds["Name"].OnChange = [&](TField& f) { seen.push_back(f.AsString()); };
  ds.Append();
  ds["Name"].SetAsString("Ramesh");
  ds["Name"].SetAsString("Ramesh");
  ds["Name"].SetValue(42LL);
  ds["Name"].Clear();
  // Four assignments give four calls. The handler runs after conversion, so the integer 42 is
  // already the text "42" when it reads the field, and Clear counts as an assignment with an empty
  // text.
  EXPECT_EQ(seen, (Texts{"Ramesh", "Ramesh", "42", ""}));

  ds["Name"].SetAsString("Ramesh");
  ds.Post();
  ds.Edit();
  ds["Name"].SetAsString(ds["Name"].AsString());
  // Four calls from above, one for the "Ramesh" before Post and one for writing the field's own
  // text back: six. Taking the row into edit and posting it add none.
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(DataSetTest, BeforePostAbortKeepsTheRowBeingEntered) {
  AddRow(1LL, "Ramesh");
  bool refuse = true;
  int posted = 0;
  ds.BeforePost = [&](TDataSet&) {
    if (refuse) throw EAbort();
  };
  ds.AfterPost = [&](TDataSet&) { ++posted; };

  ds.Append();
  ds["Code"].SetAsInteger(2);
  ds["Name"].SetAsString("Suresh");
  EXPECT_THROW(ds.Post(), EAbort);
  EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds["Name"].AsString(), "Suresh");  // still there to correct
  refuse = false;
  ds.Post();
  EXPECT_EQ(ds.RecordCount(), 2);
  // The row from AddRow was posted before AfterPost was set, and the refused Post did not reach
  // it, so the one call belongs to the second attempt.
  EXPECT_EQ(posted, 1);

  refuse = true;
  ds.Edit();
  ds["Name"].SetAsString("Mahesh");
  EXPECT_THROW(ds.Post(), EAbort);
  EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
  // RowValues reads the stored row, not the buffer. The field itself would read "Mahesh" at this
  // point, so this is what proves that the refused Post wrote nothing.
  EXPECT_EQ(ds.RowValues(ds.GetBookmark())[1], TValue(std::string("Suresh")));
  ds.Cancel();
  EXPECT_EQ(ds["Name"].AsString(), "Suresh");
  EXPECT_EQ(posted, 1);
}

TEST_F(DataSetTest, RequiredNullFieldIsNamedByItsDisplayLabel) {
  // Sets the flag on the open field, whereas the BillNo dataset below takes it from its
  // definition. Both ways have to end in the same refusal at Post.
  ds["Name"].SetRequired(true);
  ds["Name"].SetDisplayLabel("Party Name");
  ds.Append();
  ds["Code"].SetAsInteger(1);
  EXPECT_EQ(ErrorOf([&] { ds.Post(); }), "Field 'Party Name' must have a value");
  EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
  EXPECT_EQ(ds.RecordCount(), 0);
  ds["Name"].SetAsString("Ramesh");
  ds.Post();
  EXPECT_EQ(ds.RecordCount(), 1);

  ds.Edit();
  ds["Name"].Clear();
  EXPECT_EQ(ErrorOf([&] { ds.Post(); }), "Field 'Party Name' must have a value");
  EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
  // As with an abort, a refused edit stays open with its cleared name while the stored row keeps
  // the old one; the Cancel that follows is needed to leave the edit state.
  EXPECT_EQ(ds.RowValues(ds.GetBookmark())[1], TValue(std::string("Ramesh")));
  ds.Cancel();

  // Required from the definition; an empty entry into a number leaves it null.
  TDataSet bills;
  bills.AddFieldDef("BillNo", TFieldType::ftInteger, 0, true);
  bills.Open();
  bills.Append();
  bills["BillNo"].SetAsString("");
  // BillNo was given no label, so the message falls back to the field name.
  EXPECT_EQ(ErrorOf([&] { bills.Post(); }), "Field 'BillNo' must have a value");
}

TEST_F(DataSetTest, EofLoopVisitsEveryRowOnce) {
  int visits = 0;
  ds.First();
  EXPECT_TRUE(ds.Eof());
  EXPECT_TRUE(ds.Bof());
  for (; !ds.Eof(); ds.Next()) ++visits;
  EXPECT_EQ(visits, 0);

  AddRow(1LL, "A");
  // Next on the last row sets Eof but stays put. With one row the loop reads "1", calls Next, and
  // has to stop although the cursor still stands on that row.
  EXPECT_EQ(Column("Code"), (Texts{"1"}));  // a single row is seen once, not twice
  AddRow(2LL, "B");
  AddRow(3LL, "C");

  Texts forward;
  ds.First();
  EXPECT_TRUE(ds.Bof());
  EXPECT_FALSE(ds.Eof());
  while (!ds.Eof()) {
    forward.push_back(ds["Code"].AsString());
    ds.Next();
  }
  EXPECT_EQ(forward, (Texts{"1", "2", "3"}));
  EXPECT_EQ(ds.RecNo(), 3);  // past the end the cursor stays on the last row
  ds.Next();
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(ds.RecNo(), 3);

  Texts backward;
  // The mirror image of the forward loop: Prior on the first row sets Bof without moving, which is
  // why RecNo is 1 afterwards and not 0.
  for (ds.Last(); !ds.Bof(); ds.Prior()) backward.push_back(ds["Code"].AsString());
  EXPECT_EQ(backward, (Texts{"3", "2", "1"}));
  EXPECT_EQ(ds.RecNo(), 1);
}

TEST_F(DataSetTest, SortsTextWithoutCaseNumbersByValueNullsFirstAndStable) {
  AddRow(10LL, "beta");
  AddRow(2LL, "Alpha");
  AddRow(TValue{}, "alpha");
  AddRow(1LL, "Beta");
  AddRow(2LL, TValue{});
  AddRow(2LL, "alpha");
  const Texts stored = {"10/beta", "2/Alpha", "/alpha", "1/Beta", "2/", "2/alpha"};
  EXPECT_EQ(Rows(), stored);

  ds.SetIndexFieldNames("Code");
  // Null comes first and 2 comes before 10, which text order would turn round. The three rows with
  // code 2 keep their entry order: Alpha, the one without a name, alpha.
  EXPECT_EQ(Rows(), (Texts{"/alpha", "1/Beta", "2/Alpha", "2/", "2/alpha", "10/beta"}));
  ds.SetIndexFieldNames("name; CODE");
  // The list is read without regard to case or the space after the semicolon. Alpha and the two
  // alphas are equal as names, so Code decides: null, then 2 and 2. Those last two tie on both
  // fields and stay in entry order.
  EXPECT_EQ(Rows(), (Texts{"2/", "/alpha", "2/Alpha", "2/alpha", "1/Beta", "10/beta"}));
  ds.SetIndexFieldNames("");
  EXPECT_EQ(Rows(), stored);
  EXPECT_EQ(ErrorOf([&] { ds.SetIndexFieldNames("Code;Nope"); }), "Field 'Nope' not found");
}

TEST_F(DataSetTest, SortKeepsEntryOrderAmongEqualKeysInALongList) {
  // Enough rows that an unstable sort would reorder equal keys.
  for (long long i = 0; i < 60; ++i) AddRow(i, std::string(1, "cab"[i % 3]));
  // The names repeat c, a, b, so each letter gets twenty rows with rising codes: a has 1, 4, 7 up
  // to 58, b has 2 to 59 and c has 0 to 57.
  ds.SetIndexFieldNames("Name");
  long long previous = -1;
  std::string group = "a";
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // Codes start again in every group (58 at the end of a, then 2 at the start of b), so the
    // comparison has to be reset when the name changes.
    if (ds["Name"].AsString() != group) {
      group = ds["Name"].AsString();
      previous = -1;
    }
    EXPECT_GT(ds["Code"].AsInteger(), previous) << "in group " << group;
    previous = ds["Code"].AsInteger();
  }
  // Shows that the walk got as far as the last group, so the loop cannot pass by ending early.
  EXPECT_EQ(group, "c");
}

TEST_F(DataSetTest, DatesSortByCalendarWhicheverWayTheyWereEntered) {
  AddRow(1LL, "A", {}, "20/12/2023");
  AddRow(2LL, "B", {}, "2024-01-05");
  AddRow(3LL, "C", {}, "01/04/2023");
  ds.SetIndexFieldNames("BillDate");
  // Dates are stored as yyyy-MM-dd, whose text order is calendar order. Sorted by the shown text,
  // 05/01/2024 would come before 20/12/2023.
  EXPECT_EQ(Column("BillDate"), (Texts{"01/04/2023", "20/12/2023", "05/01/2024"}));
}

TEST_F(DataSetTest, PostedRowTakesItsSortPlaceWithTheCursorOnIt) {
  ds.SetIndexFieldNames("Name");
  AddRow(1LL, "Dinesh");
  AddRow(2LL, "Bharat");
  EXPECT_EQ(ds["Name"].AsString(), "Bharat");
  // Bharat was entered second but sorts before Dinesh, so the cursor has to follow the row to
  // position 1 instead of keeping its old index.
  EXPECT_EQ(ds.RecNo(), 1);
  AddRow(3LL, "Chetan");
  EXPECT_EQ(ds["Name"].AsString(), "Chetan");
  EXPECT_EQ(ds.RecNo(), 2);

  ds.Edit();
  ds["Name"].SetAsString("Eshwar");
  ds.Post();
  EXPECT_EQ(ds["Name"].AsString(), "Eshwar");
  // Chetan stood second, between Bharat and Dinesh. Renamed to Eshwar it sorts behind Dinesh, and
  // the cursor moves with it to third place.
  EXPECT_EQ(ds.RecNo(), 3);
  EXPECT_EQ(Column("Name"), (Texts{"Bharat", "Dinesh", "Eshwar"}));
}

TEST_F(DataSetTest, FilterHidesRowsUntilRefilteredOrSwitchedOff) {
  AddRow(1LL, "A", 50.0);
  AddRow(2LL, "B", 150.0);
  AddRow(3LL, "C", 250.0);
  double above = 100;
  // While rows are being filtered, d reads the row under test, not the cursor's row. The limit is
  // captured by reference, so a later change reaches the callback, but the visible rows stay as
  // they were built until they are filtered again.
  ds.OnFilterRecord = [&](TDataSet& d) { return d["Balance"].AsFloat() > above; };
  EXPECT_EQ(ds.RecordCount(), 3);  // a callback alone filters nothing
  ds.SetFiltered(true);
  EXPECT_EQ(Column("Code"), (Texts{"2", "3"}));

  above = 200;
  EXPECT_EQ(ds.RecordCount(), 2);  // a changed condition waits for Refilter
  ds.Refilter();
  EXPECT_EQ(Column("Code"), (Texts{"3"}));
  EXPECT_FALSE(ds.Locate("Code", {1LL}));  // hidden rows are not found

  AddRow(4LL, "D", 10.0);
  // A new row goes through the filter when it is posted: 10 is not above 200, so row 4 is stored
  // but not shown. Row 5 with 500 passes, and the cursor lands on it.
  EXPECT_EQ(ds.RecordCount(), 1);
  AddRow(5LL, "E", 500.0);
  EXPECT_EQ(ds.RecordCount(), 2);
  EXPECT_EQ(ds["Code"].AsInteger(), 5);

  ds.SetFiltered(false);
  // Switching the filter off brings back the hidden rows in entry order, including row 4, which
  // was not visible at any time before.
  EXPECT_EQ(Column("Code"), (Texts{"1", "2", "3", "4", "5"}));
}

// An appended row goes after the others and becomes the current one, a
// deleted row stays out; a view put back from a snapshot taken under a filter
// shows every row again once a row is appended with the filter off.
TEST_F(DataSetTest, AnAppendedRowFollowsEveryRowShown) {
  AddRow(1LL, "A", 50.0);
  AddRow(2LL, "B", 150.0);
  ds.First();
  ds.Delete();
  AddRow(3LL, "C", 250.0);
  EXPECT_EQ(ds.RecNo(), 2);
  EXPECT_EQ(ds["Code"].AsInteger(), 3);
  EXPECT_EQ(Column("Code"), (Texts{"2", "3"}));

  ds.OnFilterRecord = [](TDataSet& d) { return d["Balance"].AsFloat() > 200; };
  ds.SetFiltered(true);
  // The snapshot keeps the filtered view, which is row 3 alone (250 is above 200).
  const auto filtered = ds.SaveSnapshot();
  ds.SetFiltered(false);
  ds.RestoreSnapshot(filtered);
  EXPECT_EQ(ds.RecordCount(), 1);
  AddRow(4LL, "D", 10.0);
  EXPECT_EQ(ds["Code"].AsInteger(), 4);
  // The restored view had one row although the filter was off. Adding the new row to it would give
  // 3 and 4; getting row 2 back takes a rebuild of the whole view.
  EXPECT_EQ(Column("Code"), (Texts{"2", "3", "4"}));
}

TEST_F(DataSetTest, LocateMatchesWholeValuesOnOneOrMoreFields) {
  AddRow(1LL, "Ramesh");
  AddRow(5LL, "Suresh");
  AddRow(5LL, "ramesh");
  AddRow(7LL, "Ramesh");
  struct Case {
    std::string fields;
    std::vector<TValue> values;
    bool caseInsensitive;
    int recNo;  // 0: not found
  };
  // Where several rows match, the first visible one wins: RAMESH without case fits rows 1, 3 and 4
  // and finds 1. "Ram" finds nothing because a beginning is not a match. With 5 and Ramesh
  // together, row 3 fits only when case is ignored, since it holds "ramesh".
  const std::vector<Case> cases = {
      {"Code", {std::string("5")}, false, 2},  // text converted to the field's integer
      {"Code", {5LL}, false, 2},
      {"Code", {6LL}, false, 0},
      {"Name", {std::string("ramesh")}, false, 3},
      {"Name", {std::string("RAMESH")}, false, 0},
      {"Name", {std::string("RAMESH")}, true, 1},
      {"Name", {std::string("Ram")}, true, 0},
      {"Code;Name", {5LL, std::string("Ramesh")}, false, 0},
      {"Code;Name", {5LL, std::string("Ramesh")}, true, 3},
      {"name;code", {std::string("ramesh"), std::string("7")}, true, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields + " case " + std::to_string(&c - cases.data()));
    // Start away from the expected row so that staying put cannot pass for a find.
    if (c.recNo == 4) ds.First(); else ds.Last();
    const int start = ds.RecNo();
    EXPECT_EQ(ds.Locate(c.fields, c.values, c.caseInsensitive), c.recNo != 0);
    // A search that finds nothing must leave the cursor where it was, so the starting position is
    // the expected one for those cases.
    EXPECT_EQ(ds.RecNo(), c.recNo != 0 ? c.recNo : start);
  }
  // A count that does not fit the field list is an error, not a "not found", so a wrong call
  // cannot pass for a missing row.
  EXPECT_EQ(ErrorOf([&] { ds.Locate("Code;Name", {5LL}); }), "Locate needs one value for each field");
}

TEST_F(DataSetTest, BookmarksSurviveSorting) {
  AddRow(3LL, "Chetan");
  AddRow(1LL, "Ashok");
  AddRow(2LL, "Bharat");
  ds.First();
  const TBookmark chetan = ds.GetBookmark();
  ds.Last();
  const TBookmark bharat = ds.GetBookmark();

  ds.SetIndexFieldNames("Name");
  EXPECT_EQ(ds["Name"].AsString(), "Bharat");  // the cursor stays on its row
  EXPECT_EQ(ds.RecNo(), 2);
  ds.GotoBookmark(chetan);
  EXPECT_EQ(ds["Name"].AsString(), "Chetan");
  EXPECT_EQ(ds.RecNo(), 3);

  ds.SetIndexFieldNames("Code");
  ds.GotoBookmark(bharat);
  EXPECT_EQ(ds["Name"].AsString(), "Bharat");
  EXPECT_EQ(ds.RecNo(), 2);

  ds.Delete();
  // A deleted row's bookmark turns invalid at once, while those of the other rows hold.
  // GotoBookmark then throws instead of leaving the cursor on some other row.
  EXPECT_FALSE(ds.BookmarkValid(bharat));
  EXPECT_TRUE(ds.BookmarkValid(chetan));
  EXPECT_EQ(ErrorOf([&] { ds.GotoBookmark(bharat); }), "Record not found");
}

TEST_F(DataSetTest, DeleteMovesToTheNextRow) {
  ds.SetIndexFieldNames("Name");
  AddRow(1LL, "Dinesh");
  AddRow(2LL, "Ashok");
  AddRow(3LL, "Chetan");
  AddRow(4LL, "Bharat");
  // Sorted, the rows are Ashok, Bharat, Chetan, Dinesh, but Bharat was entered last. Going by
  // storage there would be no row after it, so landing on Chetan proves that the sort order is
  // used.
  ASSERT_TRUE(ds.Locate("Name", {std::string("Bharat")}));
  ds.Delete();
  EXPECT_EQ(ds["Name"].AsString(), "Chetan");  // the next in sort order, not in storage order
  EXPECT_EQ(ds.RecNo(), 2);

  ds.Append();
  ds.Delete();  // deleting a row being inserted only drops the entry
  EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(ds.RecordCount(), 3);

  ds.Last();
  ds.Delete();  // no next row: the one before it
  EXPECT_EQ(ds["Name"].AsString(), "Chetan");
  ds.Delete();
  EXPECT_EQ(ds["Name"].AsString(), "Ashok");
  ds.Delete();
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_TRUE(ds.Eof());
  EXPECT_TRUE(ds.Bof());
  EXPECT_EQ(ds.RecNo(), 0);
  EXPECT_EQ(ErrorOf([&] { ds.Delete(); }), "Cannot perform this operation on an empty dataset");
}

TEST_F(DataSetTest, DisableControlsDefersObserverCalls) {
  int calls = 0;
  const int id = ds.AddObserver([&] { ++calls; });
  AddRow(1LL, "A");
  // How many calls one entry causes is left open on purpose; the exact count matters only for the
  // batch below.
  EXPECT_GT(calls, 0);

  calls = 0;
  ds.DisableControls();
  // The calls nest. After two of them the first EnableControls leaves one hold in place, so
  // observers stay silent until the second.
  ds.DisableControls();
  AddRow(2LL, "B");
  ds.First();
  ds.Edit();
  ds["Name"].SetAsString("Z");
  ds.Post();
  ds.Next();
  ds.EnableControls();
  EXPECT_TRUE(ds.ControlsDisabled());
  EXPECT_EQ(calls, 0);
  ds.EnableControls();
  EXPECT_FALSE(ds.ControlsDisabled());
  EXPECT_EQ(calls, 1);  // one call for the whole batch

  ds.DisableControls();
  ds.EnableControls();
  EXPECT_EQ(calls, 1);  // nothing happened, nothing to tell

  ds.RemoveObserver(id);
  AddRow(3LL, "C");
  EXPECT_EQ(calls, 1);
}

TEST_F(DataSetTest, AssignedValuesAreConvertedToTheFieldType) {
  // The value put into a field before each case. The error cases expect exactly this value
  // afterwards, so their stored and shown columns must match this table.
  const std::map<std::string, TValue> before = {{"Code", 99LL},
                                                {"Balance", 9.5},
                                                {"Name", std::string("before")},
                                                {"BillDate", std::string("2000-01-01")}};
  struct Case {
    std::string field;
    TValue input;
    TValue stored;      // for an error: the value from before, unchanged
    std::string shown;  // AsString afterwards
    std::string error;
  };
  const std::string jan5 = "2024-01-05";
  // Whole-number fields round a float (2.6 becomes 3) but refuse the text "4.5". Blank text means
  // null for number and date fields. 0.1 + 0.2 is stored with its binary remainder and shown as
  // 0.3, because the shown text stops at fifteen significant digits. "Ramesh Kumar Sharma" is cut
  // to its first ten characters without an error.
  const std::vector<Case> cases = {
      {"Code", std::string(""), {}, "", ""},
      {"Code", std::string("  "), {}, "", ""},
      {"Code", std::string(" 42 "), 42LL, "42", ""},
      {"Code", std::string("abc"), 99LL, "99", "'abc' is not a valid integer value"},
      {"Code", std::string("4.5"), 99LL, "99", "'4.5' is not a valid integer value"},
      {"Code", 2.6, 3LL, "3", ""},
      {"Balance", std::string(""), {}, "", ""},
      {"Balance", std::string("12.50"), 12.5, "12.5", ""},
      {"Balance", std::string("1,5"), 9.5, "9.5", "'1,5' is not a valid floating point value"},
      {"Balance", 7LL, 7.0, "7", ""},
      {"Balance", 0.1 + 0.2, 0.1 + 0.2, "0.3", ""},  // shown rounded, stored exactly
      {"Balance", 1.0 / 3, 1.0 / 3, "0.333333333333333", ""},
      {"Balance", -1234567.891, -1234567.891, "-1234567.891", ""},
      {"Name", std::string("Ramesh Kumar Sharma"), std::string("Ramesh Kum"), "Ramesh Kum", ""},
      // Ten characters, more bytes: the size counts characters.
      {"Name", std::string("Caf\u00e9 \u20b9 100 only"), std::string("Caf\u00e9 \u20b9 100"), "Caf\u00e9 \u20b9 100", ""},
      {"Name", std::string("\u0930\u0941\u092a\u092f\u093e"), std::string("\u0930\u0941\u092a\u092f\u093e"),
       "\u0930\u0941\u092a\u092f\u093e", ""},
      {"Name", 42LL, std::string("42"), "42", ""},
      {"BillDate", std::string("05/01/2024"), jan5, "05/01/2024", ""},
      {"BillDate", std::string("2024-01-05"), jan5, "05/01/2024", ""},
      {"BillDate", std::string(""), {}, "", ""},
      {"BillDate", std::string("31/02/2024"), std::string("2000-01-01"), "01/01/2000", "'31/02/2024' is not a valid date"},
  };
  // All cases share one inserted row that is not posted, as assignments need the insert or edit
  // state.
  ds.Append();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field + " <- '" + ValueToString(c.input) + "'");
    TField& f = ds[c.field];
    f.SetValue(before.at(c.field));
    EXPECT_EQ(ErrorOf([&] { f.SetValue(c.input); }), c.error.empty() ? "(no error)" : c.error);
    // Comparing TValues also compares the kind of value held: 7 assigned to Balance has to be
    // stored as the float 7.0, and an integer 7 would fail here.
    EXPECT_EQ(f.Value(), c.stored);
    EXPECT_EQ(f.AsString(), c.shown);
  }

  ds["BillDate"].SetAsString("05/01/2024");
  EXPECT_EQ(ds["BillDate"].AsDate(), QDate(2024, 1, 5));
  ds["BillDate"].SetAsDate(QDate(2024, 3, 31));
  // The stored form puts the year first, whichever way the date was assigned; the day-first form
  // exists only in the shown text.
  EXPECT_EQ(ds["BillDate"].Value(), TValue(std::string("2024-03-31")));
  EXPECT_EQ(ds["BillDate"].AsString(), "31/03/2024");
}

// ---------------------------------------------------------------- grid model

TEST_F(DataSetTest, ModelShowsLabelsAndFollowsTheRows) {
  ds["BillDate"].SetDisplayLabel("Bill Date");
  TDataSetModel model(ds);
  ASSERT_EQ(model.columnCount(), 4);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString().toStdString(), "Code");
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString().toStdString(), "Bill Date");
  EXPECT_EQ(model.rowCount(), 0);

  AddRow(1LL, "Ramesh", 0.1 + 0.2, "2024-01-05");
  EXPECT_EQ(model.rowCount(), 1);
  AddRow(2LL, "Suresh");
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(0, 3)).toString().toStdString(), "05/01/2024");
  EXPECT_EQ(model.data(model.index(0, 2)).toString().toStdString(), "0.3");
  EXPECT_EQ(model.data(model.index(1, 3)).toString().toStdString(), "");

  ds.First();
  ds.Delete();
  EXPECT_EQ(model.rowCount(), 1);
  // The model reports the loss of a row at the end of the grid, not at the place it was deleted
  // from, and then announces all cells as changed. Row 0 must therefore read Suresh now.
  EXPECT_EQ(model.data(model.index(0, 1)).toString().toStdString(), "Suresh");

  // Rows appear in the dataset's order.
  ds.SetIndexFieldNames("Name");
  AddRow(3LL, "Anil");
  ASSERT_EQ(model.rowCount(), 2);
  // Anil sorts to the top although the model announced the new row at the bottom. The order is
  // right because the model reads its cells from the dataset's current view and keeps no copy of
  // the texts.
  EXPECT_EQ(model.data(model.index(0, 1)).toString().toStdString(), "Anil");
  EXPECT_EQ(model.data(model.index(1, 1)).toString().toStdString(), "Suresh");
}

// A sale line as its grid shows it: the formats come from the form, once.
TEST(DataSetDisplayFormatTest, NumbersShowInTheirFormatsAndKeepTheirOwnText) {
  TDataSet lines;
  lines.AddFieldDef("ItemName", TFieldType::ftString, 30);
  lines.AddFieldDef("Quantity", TFieldType::ftFloat);
  lines.AddFieldDef("Rate", TFieldType::ftFloat);
  lines.AddFieldDef("Net", TFieldType::ftFloat);
  lines.AddFieldDef("Pcs", TFieldType::ftFloat);
  lines.AddFieldDef("SrNo", TFieldType::ftInteger);
  // Set before the dataset is open: the fields take them when they are made.
  SetDisplayFormats(lines, {{"Quantity", "0.000"}, {"Rate;Net", "0.00"}, {"Missing", "0.00"}});
  // The formats were kept by field name and are given to the fields made here. "Missing" names no
  // field and is passed over without an error.
  lines.Open();
  TDataSetModel model(lines);
  lines.Append();
  lines["ItemName"].SetAsString("Cotton Yarn");
  lines["Quantity"].SetAsString("10");
  lines["Rate"].SetAsFloat(60);
  lines["Net"].SetAsFloat(1234567.005);
  lines["Pcs"].SetAsFloat(2.5);
  lines["SrNo"].SetAsInteger(1);
  // The value's own text stays what code reads; grids and boxes take the display text.
  EXPECT_EQ(lines["Quantity"].AsString(), "10");
  EXPECT_EQ(lines["Quantity"].DisplayText(), "10.000");
  EXPECT_EQ(lines["Net"].DisplayText(), "1234567.01");
  // The model counts posted rows, so the line has to be posted before its cells can be read.
  lines.Post();

  const struct {
    const char* field;
    const char* shown;
    Qt::Alignment side;
  } cells[] = {{"ItemName", "Cotton Yarn", Qt::AlignLeft}, {"Quantity", "10.000", Qt::AlignRight},
               {"Rate", "60.00", Qt::AlignRight},         {"Net", "1234567.01", Qt::AlignRight},
               {"Pcs", "2.5", Qt::AlignRight},             {"SrNo", "1", Qt::AlignRight}};
  for (const auto& c : cells) {
    const QModelIndex at = model.index(0, static_cast<int>(lines[c.field].Index()));
    EXPECT_EQ(at.data().toString().toStdString(), c.shown) << c.field;
    // The role's value also carries the vertical centring, so the side is tested as a bit and not
    // by equality.
    EXPECT_TRUE(at.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & c.side) << c.field;
  }
  // The editor gets the value itself, not its picture.
  EXPECT_EQ(model.index(0, static_cast<int>(lines["Quantity"].Index())).data(Qt::EditRole).toDouble(), 10.0);

  // A format set on the open dataset shows at once; an empty value shows nothing.
  lines.SetDisplayFormat("Net", "#,##0.00");
  EXPECT_EQ(model.index(0, static_cast<int>(lines["Net"].Index())).data().toString().toStdString(), "1,234,567.01");
  lines.Edit();
  lines["Rate"].Clear();
  // The format "0.00" is not applied to a null: an empty rate stays blank and does not show as
  // 0.00.
  EXPECT_EQ(lines["Rate"].DisplayText(), "");
  lines.Cancel();
  // Closed and opened again, the fields keep their formats.
  lines.Close();
  lines.Open();
  // Quantity got its format before the first open and Net while the dataset was open; both have to
  // come back on the newly opened dataset.
  EXPECT_EQ(lines["Quantity"].DisplayFormat(), "0.000");
  EXPECT_EQ(lines["Net"].DisplayFormat(), "#,##0.00");
  // A picture FormatFloat cannot show is refused where it is set, not in a paint.
  EXPECT_THROW(lines.SetDisplayFormat("Rate", "0.00 Dr"), std::invalid_argument);
  EXPECT_THROW(lines["Rate"].SetDisplayFormat("Rs 0"), std::invalid_argument);
  // Both refused pictures, one set through the dataset and one through the field, leave the
  // earlier format in force.
  EXPECT_EQ(lines["Rate"].DisplayFormat(), "0.00");
}

TEST(DataSetModelTest, FollowsADataSetOpenedAndClosedAfterIt) {
  TDataSet ds;
  ds.AddFieldDef("Code", TFieldType::ftInteger);
  ds.AddFieldDef("Name", TFieldType::ftString, 20);
  TDataSetModel model(ds);
  EXPECT_EQ(model.columnCount(), 0);
  ds.Open();
  // The number of columns changes with Open and Close, so the model resets itself here instead of
  // adding or removing a single row.
  EXPECT_EQ(model.columnCount(), 2);
  ds.Append();
  ds["Name"].SetAsString("Ramesh");
  EXPECT_EQ(model.rowCount(), 0);  // an entry not yet posted is no row
  ds.Post();
  EXPECT_EQ(model.rowCount(), 1);
  ds.Close();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.columnCount(), 0);
}

TEST(DataSetObservationTest, CallsWhileBothLiveAndOutlivesEither) {
  int calls = 0;
  // Held by pointer so that the test can choose which side is destroyed first.
  auto ds = std::make_unique<TDataSet>();
  ds->AddFieldDef("Code", TFieldType::ftInteger);
  {
    TDataSetObservation watching;
    watching.Watch(*ds, [&calls] { ++calls; });
    ds->Open();
    EXPECT_EQ(calls, 1);
  }
  ds->Close();  // the observation is gone: no call into it
  EXPECT_EQ(calls, 1);

  auto outliving = std::make_unique<TDataSetObservation>();
  outliving->Watch(*ds, [&calls] { ++calls; });
  ds.reset();  // the dataset goes first: the observation lets go without touching it
  outliving.reset();
  // The observation holds a token that expires with the dataset. Its destructor has to look at
  // that before removing its observer, since the dataset it points to no longer exists.
  EXPECT_EQ(calls, 1);
}

TEST(DateFieldTest, KeepsATimeOfDayButShowsTheDate) {
  TDataSet ds;
  ds.AddFieldDef("BillDate", TFieldType::ftDate);
  ds.Open();
  ds.Append();
  ds.FieldByName("BillDate").SetAsDateTime(QDateTime(QDate(2021, 5, 2), QTime(10, 30)));
  // A date field keeps the time in its stored text, so two bills of one day can differ in value
  // while both show 02/05/2021. At midnight the time is left off, which gives the same text as
  // assigning the plain date.
  EXPECT_EQ(std::get<std::string>(ds.FieldByName("BillDate").Value()), "2021-05-02 10:30:00");
  EXPECT_EQ(ds.FieldByName("BillDate").AsString(), "02/05/2021");
  ds.FieldByName("BillDate").SetAsDateTime(QDateTime(QDate(2021, 5, 3), QTime(0, 0)));
  EXPECT_EQ(std::get<std::string>(ds.FieldByName("BillDate").Value()), "2021-05-03");
}

}  // namespace
}  // namespace tarn
