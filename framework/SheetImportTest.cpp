// The work an import does on a file the user picked ends in a box for every
// kind of refusal, never in an exception out of the import.
#include "framework/SheetImport.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

TEST(PickedFile, EveryRefusalOfTheWorkIsShownAndTheImportGoesOn) {
  const std::filesystem::path file = "/home/office/statement.csv";
  struct TCase {
    const char* what;
    std::function<void()> work;
    std::string box;  // empty: none
  };
  const TCase cases[] = {
      {"a reader's refusal", [] { throw EWorkbookError("/home/office/statement.csv is not an Excel workbook"); },
       "/home/office/statement.csv is not an Excel workbook"},
      {"a database's refusal", [] { throw EDatabaseError("Row 4: 'x' is not a valid floating point value"); },
       "Row 4: 'x' is not a valid floating point value"},
      {"the memory running out", [] { throw std::bad_alloc(); },
       "/home/office/statement.csv is too large to read: there is not memory enough to hold it"},
      {"any other error", [] { throw std::length_error("basic_string::_M_create"); },
       "/home/office/statement.csv cannot be read: basic_string::_M_create"},
      {"a silent abort", [] { throw EAbort(); }, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TExpectBoxes boxes;
    if (!c.box.empty()) boxes.Expect(c.box);
    EXPECT_FALSE(RunOnPickedFile(file, c.work, TMsgDlgType::mtError));
    if (!c.box.empty()) {
      ASSERT_EQ(boxes.Shown().size(), 1u);
      EXPECT_EQ(boxes.Shown()[0].type, TMsgDlgType::mtError);
    }
  }
  test::TExpectBoxes none;
  bool ran = false;
  EXPECT_TRUE(RunOnPickedFile(file, [&] { ran = true; }));
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace tarn
