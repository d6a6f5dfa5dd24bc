// No box is up while the program holds a file's write lock: a refusal met in a
// transaction is told once it is rolled back, and a box asked for inside one
// all the same rolls every transaction back first, keeps nothing of the work
// and is heard of by the handler that fails the tests.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/Connection.h"
#include "platform/Messages.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::TExpectBoxes;

class BoxesOutsideTransactions : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::path& f : {file, other}) {
      TConnection make(f);
      make.ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT); INSERT INTO t (v) VALUES ('kept')");
    }
    data.Open(file);
    second.Open(other);
    // Boxes asked for with a transaction open are heard here instead of failing the test.
    previous = SetBoxInTransactionHandler([this](const TMessageRequest& r) { heard.push_back(r.text); });
  }
  void TearDown() override { SetBoxInTransactionHandler(std::move(previous)); }
  // What a box sees while it is up: whether any lock is held and what the files hold.
  std::function<void()> LookWhileShown(std::string& seen) {
    return [this, &seen] {
      seen = std::string(WriteTransactionOpen() ? "locked" : "free") + " " +
             (test::AnotherComputerCanWrite(file) && test::AnotherComputerCanWrite(other) ? "writable" : "held") +
             " " + Stored(file) + " / " + Stored(other);
    };
  }
  // What another computer reads from the file.
  static std::string Stored(const fs::path& f) {
    TConnection there;
    there.StandForAnotherComputer();
    there.Open(f, true);
    return test::RowsText(there, "SELECT v FROM t");
  }
  test::TScratchDir dir;
  fs::path file = dir / "1.mdf", other = dir / "2.mdf";
  TConnection data, second;
  std::vector<std::string> heard;
  TBoxInTransactionHandler previous;
};

TEST_F(BoxesOutsideTransactions, ARefusalInATransactionIsToldOnceItIsRolledBackAndStopsTheWork) {
  QLineEdit box;
  std::string seen;
  TExpectBoxes boxes;
  boxes.Expect("This Group Already Exists", mrOk, LookWhileShown(seen));
  bool refusedInside = false;
  try {
    data.InTransaction([&] {
      data.Execute("INSERT INTO t (v) VALUES ('written')");
      try {
        StopWithMessage("This Group Already Exists", TMsgDlgType::mtWarning, &box);
      } catch (const ERefusal&) {
        refusedInside = true;  // inside the transaction the refusal only travels
        throw;
      }
    });
    ADD_FAILURE() << "the work went on after its refusal";
  } catch (const EAbort&) {
  }
  EXPECT_TRUE(refusedInside);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(seen, "free writable kept / kept");
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].type, TMsgDlgType::mtWarning);
  EXPECT_EQ(boxes.Shown()[0].buttons, static_cast<TMsgDlgButtons>(mbOK));
  EXPECT_FALSE(data.InTransaction());
  EXPECT_EQ(test::RowsText(data, "SELECT v FROM t"), "kept");
}

TEST_F(BoxesOutsideTransactions, ARefusalWaitsForTheOuterTransactionOfAnotherConnection) {
  std::string seen;
  TExpectBoxes boxes;
  boxes.Expect("Duplicate Bill No.", mrOk, LookWhileShown(seen));
  EXPECT_THROW(second.InTransaction([&] {
    second.Execute("INSERT INTO t (v) VALUES ('outer')");
    data.InTransaction([&] {
      data.Execute("INSERT INTO t (v) VALUES ('inner')");
      StopWithMessage("Duplicate Bill No.", TMsgDlgType::mtCustom);
    });
  }),
               EAbort);
  EXPECT_EQ(seen, "free writable kept / kept");
  EXPECT_EQ(test::RowsText(second, "SELECT v FROM t"), "kept");
  EXPECT_TRUE(heard.empty());
}

TEST_F(BoxesOutsideTransactions, ARefusalOutsideATransactionIsShownAtOnceAndLeavesTheFocusWhereAsked) {
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* date = new QLineEdit(&window);
  date->move(0, 40);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  first->setFocus();
  bool focusedWhileShown = true;
  TExpectBoxes boxes;
  boxes.Expect("Invalid Date", mrOk, [&] { focusedWhileShown = date->hasFocus(); });
  EXPECT_THROW(StopWithMessage("Invalid Date", TMsgDlgType::mtWarning, date), EAbort);
  EXPECT_FALSE(focusedWhileShown) << "the focus moves once the box is answered";
  EXPECT_TRUE(date->hasFocus());
  EXPECT_TRUE(heard.empty());
}

TEST_F(BoxesOutsideTransactions, ABoxAskedForInsideATransactionRollsBackFirstAndKeepsNothingOfTheWork) {
  std::string seen;
  TExpectBoxes boxes;
  boxes.Expect("Sure To Delete", mrOk, LookWhileShown(seen));
  try {
    second.InTransaction([&] {
      second.Execute("INSERT INTO t (v) VALUES ('before')");
      data.InTransaction([&] {
        data.Execute("INSERT INTO t (v) VALUES ('before')");
        EXPECT_EQ(MessageDlg("Sure To Delete", TMsgDlgType::mtConfirmation, mbOKCancel), mrOk);
        // What follows the box is not written either, on neither connection.
        EXPECT_THROW(data.Execute("INSERT INTO t (v) VALUES ('after')"), EDatabaseError);
      });
    });
    ADD_FAILURE() << "a transaction rolled back before a box was committed";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), kTransactionAbandoned);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"Sure To Delete"}));
  EXPECT_EQ(seen, "free writable kept / kept");
  EXPECT_EQ(test::RowsText(data, "SELECT v FROM t"), "kept");
  EXPECT_EQ(test::RowsText(second, "SELECT v FROM t"), "kept");
  // The connections work again for the next save.
  data.InTransaction([&] { data.Execute("INSERT INTO t (v) VALUES ('next')"); });
  second.InTransaction([&] { second.Execute("INSERT INTO t (v) VALUES ('next')"); });
  EXPECT_EQ(test::RowsText(data, "SELECT v FROM t"), "kept; next");
  EXPECT_EQ(test::RowsText(second, "SELECT v FROM t"), "kept; next");
}

TEST_F(BoxesOutsideTransactions, WorkThatEndsRightAfterTheBoxIsNotCommitted) {
  TExpectBoxes boxes;
  boxes.Expect("Stock goes negative");
  EXPECT_THROW(data.InTransaction([&] {
    data.Execute("INSERT INTO t (v) VALUES ('written')");
    ShowMessage("Stock goes negative");
  }),
               EDatabaseError);
  EXPECT_EQ(heard, (std::vector<std::string>{"Stock goes negative"}));
  EXPECT_EQ(test::RowsText(data, "SELECT v FROM t"), "kept");
}

TEST_F(BoxesOutsideTransactions, AnotherComputersTransactionIsNotThisProgramsLock) {
  TConnection there;
  there.StandForAnotherComputer();
  there.Open(file);
  there.ExecSQL("BEGIN IMMEDIATE");
  EXPECT_FALSE(WriteTransactionOpen());
  {
    TExpectBoxes boxes;
    boxes.Expect(kDatabaseBusy);
    ShowMessage(kDatabaseBusy);
  }
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(there.InTransaction()) << "the other computer's transaction is not ours to roll back";
  there.ExecSQL("COMMIT");
  data.ExecSQL("BEGIN IMMEDIATE");
  EXPECT_TRUE(WriteTransactionOpen());
  data.ExecSQL("ROLLBACK");
}

}  // namespace
}  // namespace tarn
