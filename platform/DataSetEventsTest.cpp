// The order in which a dataset raises its events. The forms hang their work on
// these events (details follow the header in AfterScroll, defaults are set in
// OnNewRecord, checks run in BeforePost), so the order is kept as the VCL
// datasets raise them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/DataSet.h"

namespace tarn {
namespace {

using Texts = std::vector<std::string>;

// Three stored parties, read in on Open as a dataset over a table reads them.
class TStoredParties : public TDataSet {
 public:
  TStoredParties() {
    AddFieldDef("Code", TFieldType::ftInteger);
    AddFieldDef("Name", TFieldType::ftString, 20);
  }

 protected:
  void LoadRows(std::vector<std::vector<TValue>>& rows) override {
    rows = {{1LL, std::string("Ashok")}, {2LL, std::string("Bharat")}, {3LL, std::string("Chetan")}};
  }
};

// Records the name of every event raised; an event named in abortAt records
// itself and then throws EAbort, as a form's handler does to refuse.
struct TEventLog {
  explicit TEventLog(TDataSet& ds) {
    auto hook = [this](std::function<void(TDataSet&)>& event, const char* name) {
      event = [this, name](TDataSet&) { Raised(name); };
    };
    hook(ds.BeforeOpen, "BeforeOpen");
    hook(ds.AfterOpen, "AfterOpen");
    hook(ds.BeforeInsert, "BeforeInsert");
    hook(ds.OnNewRecord, "OnNewRecord");
    hook(ds.AfterInsert, "AfterInsert");
    hook(ds.BeforeEdit, "BeforeEdit");
    hook(ds.AfterEdit, "AfterEdit");
    hook(ds.BeforePost, "BeforePost");
    hook(ds.AfterPost, "AfterPost");
    hook(ds.BeforeCancel, "BeforeCancel");
    hook(ds.AfterCancel, "AfterCancel");
    hook(ds.BeforeDelete, "BeforeDelete");
    hook(ds.AfterDelete, "AfterDelete");
    hook(ds.BeforeScroll, "BeforeScroll");
    hook(ds.AfterScroll, "AfterScroll");
  }
  void Raised(const std::string& name) {
    events.push_back(name);
    if (abortAt.count(name)) throw EAbort();
  }
  Texts events;
  std::set<std::string> abortAt;
};

struct TEventCase {
  const char* name;
  std::function<void(TDataSet&)> prepare;  // brings the dataset to where the operation starts; not recorded
  std::function<void(TDataSet&)> operation;
  std::set<std::string> abortAt;
  Texts expected;  // "EAbort" last when the operation ended in one
  TDataSetState stateAfter;
  int recordsAfter;
  std::string codeAfter;  // the current row's Code
};

void None(TDataSet&) {}

const TEventCase kCases[] = {
    {"Open", [](TDataSet& ds) { ds.Close(); }, [](TDataSet& ds) { ds.Open(); }, {},
     {"BeforeOpen", "AfterOpen", "AfterScroll"}, TDataSetState::dsBrowse, 3, "1"},
    {"Append", None, [](TDataSet& ds) { ds.Append(); }, {},
     {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}, TDataSetState::dsInsert, 3, ""},
    {"Edit", None, [](TDataSet& ds) { ds.Edit(); }, {}, {"BeforeEdit", "AfterEdit"}, TDataSetState::dsEdit, 3, "1"},
    {"PostOfAnInsert",
     [](TDataSet& ds) {
       ds.Append();
       ds["Code"].SetAsInteger(4);
     },
     [](TDataSet& ds) { ds.Post(); }, {}, {"BeforePost", "AfterPost"}, TDataSetState::dsBrowse, 4, "4"},
    {"PostOfAnEdit",
     [](TDataSet& ds) {
       ds.Edit();
       ds["Name"].SetAsString("Anil");
     },
     [](TDataSet& ds) { ds.Post(); }, {}, {"BeforePost", "AfterPost"}, TDataSetState::dsBrowse, 3, "1"},
    {"CancelOfAnEdit",
     [](TDataSet& ds) {
       ds.Edit();
       ds["Name"].SetAsString("Anil");
     },
     [](TDataSet& ds) { ds.Cancel(); }, {}, {"BeforeCancel", "AfterCancel"}, TDataSetState::dsBrowse, 3, "1"},
    {"Delete", None, [](TDataSet& ds) { ds.Delete(); }, {},
     {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}, TDataSetState::dsBrowse, 2, "2"},
    {"FirstFromTheLastRow", [](TDataSet& ds) { ds.Last(); }, [](TDataSet& ds) { ds.First(); }, {},
     {"BeforeScroll", "AfterScroll"}, TDataSetState::dsBrowse, 3, "1"},
    {"Next", None, [](TDataSet& ds) { ds.Next(); }, {}, {"BeforeScroll", "AfterScroll"}, TDataSetState::dsBrowse, 3,
     "2"},
    // At the end nothing moves: the scroll is announced but never happens.
    {"NextOnTheLastRow", [](TDataSet& ds) { ds.Last(); }, [](TDataSet& ds) { ds.Next(); }, {}, {"BeforeScroll"},
     TDataSetState::dsBrowse, 3, "3"},
    {"LocateThatMoves", None, [](TDataSet& ds) { EXPECT_TRUE(ds.Locate("Name", {std::string("Chetan")})); }, {},
     {"BeforeScroll", "AfterScroll"}, TDataSetState::dsBrowse, 3, "3"},
    // Moving away from a typed edit saves it first.
    {"NextWithAnEditPending",
     [](TDataSet& ds) {
       ds.Edit();
       ds["Name"].SetAsString("Anil");
     },
     [](TDataSet& ds) { ds.Next(); }, {}, {"BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"},
     TDataSetState::dsBrowse, 3, "2"},
    {"EditOfAnEmptyDataSetAppends", [](TDataSet& ds) { ds.EmptyDataSet(); }, [](TDataSet& ds) { ds.Edit(); }, {},
     {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}, TDataSetState::dsInsert, 0, ""},
    {"PostRefusedInBeforePost",
     [](TDataSet& ds) {
       ds.Edit();
       ds["Name"].SetAsString("Anil");
     },
     [](TDataSet& ds) { ds.Post(); }, {"BeforePost"}, {"BeforePost", "EAbort"}, TDataSetState::dsEdit, 3, "1"},
    {"DeleteRefusedInBeforeDelete", None, [](TDataSet& ds) { ds.Delete(); }, {"BeforeDelete"},
     {"BeforeDelete", "EAbort"}, TDataSetState::dsBrowse, 3, "1"},
    {"NextRefusedInBeforeScroll", None, [](TDataSet& ds) { ds.Next(); }, {"BeforeScroll"},
     {"BeforeScroll", "EAbort"}, TDataSetState::dsBrowse, 3, "1"},
};

void PrintTo(const TEventCase& c, std::ostream* os) { *os << c.name; }

class DataSetEventOrderTest : public ::testing::TestWithParam<TEventCase> {};

TEST_P(DataSetEventOrderTest, RaisesTheEventsInOrder) {
  const TEventCase& c = GetParam();
  TStoredParties ds;
  ds.Open();
  c.prepare(ds);
  TEventLog log(ds);
  ds["Name"].OnChange = [&](TField&) { log.Raised("OnChange"); };
  log.abortAt = c.abortAt;
  try {
    c.operation(ds);
  } catch (const EAbort&) {
    log.events.push_back("EAbort");
  }
  EXPECT_EQ(log.events, c.expected);
  EXPECT_EQ(ds.State(), c.stateAfter);
  EXPECT_EQ(ds.RecordCount(), c.recordsAfter);
  EXPECT_EQ(ds["Code"].AsString(), c.codeAfter);
}

INSTANTIATE_TEST_SUITE_P(Operations, DataSetEventOrderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TEventCase>& info) { return std::string(info.param.name); });

// Defaults set in OnNewRecord raise OnChange like any assignment, but only
// the user's typing marks the new row as modified (an untouched line is dropped).
TEST(DataSetEventsTest, DefaultsOfANewRowRaiseOnChangeButDoNotModifyIt) {
  TStoredParties ds;
  ds.Open();
  TEventLog log(ds);
  ds.OnNewRecord = [&](TDataSet& d) {
    log.Raised("OnNewRecord");
    d["Name"].SetAsString("Cash");
  };
  ds["Name"].OnChange = [&](TField& f) { log.Raised("OnChange " + f.AsString()); };

  ds.Append();
  EXPECT_EQ(log.events,
            (Texts{"BeforeInsert", "BeforeScroll", "OnNewRecord", "OnChange Cash", "AfterInsert", "AfterScroll"}));
  EXPECT_EQ(ds["Name"].AsString(), "Cash");
  EXPECT_FALSE(ds.Modified());

  log.events.clear();
  ds["Name"].SetAsString("Dinesh");
  EXPECT_EQ(log.events, (Texts{"OnChange Dinesh"}));
  EXPECT_TRUE(ds.Modified());

  ds.Post();
  ds.Edit();
  EXPECT_FALSE(ds.Modified());  // a row taken into edit starts unmodified
  ds["Code"].SetAsInteger(9);
  EXPECT_TRUE(ds.Modified());
}

}  // namespace
}  // namespace tarn
