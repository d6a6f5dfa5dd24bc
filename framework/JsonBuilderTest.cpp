/*
 * Pins the exact text TJsonBuilder writes, seen as separate lines through GetLines and joined with
 * CRLF through GetText. The tests make Begin, Add and End calls in document order and compare the
 * complete result, so a changed comma, blank or escape shows up as a differing line. Further tests
 * cover the escaping and amount helpers on their own, and the last one takes the text through a
 * file, including a path that cannot be written.
 */
#include "framework/JsonBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

TEST(JsonBuilderTest, WritesNestedDocumentByteExact) {
  TJsonBuilder json;
  json.BeginObject();
  json.AddString("version", "1.0.1118");
  json.BeginNamedArray("billLists");
  json.BeginObject();
  json.AddString("supplyType", "O");
  json.AddInteger("transType", 1);
  json.EndObject();
  json.EndArray();
  json.EndObject();

  // A named array or object takes two lines, its name and then its bracket, which is how two
  // pairs, two names' worth of brackets and the outer braces come to ten.
  EXPECT_EQ(json.GetLines().size(), 10u);
  EXPECT_EQ(json.GetText(),
            "{\r\n"
            "    \"version\" : \"1.0.1118\",\r\n"
            "    \"billLists\" :\r\n"
            "    [\r\n"
            "        {\r\n"
            "            \"supplyType\" : \"O\",\r\n"
            "            \"transType\" : 1\r\n"
            "        }\r\n"
            "    ]\r\n"
            "}\r\n");
}

TEST(JsonBuilderTest, EmptyBuilderAndEmptyObject) {
  TJsonBuilder json;
  // The expected texts of the tests that never call SetIndent rest on this default of four blanks
  // a level.
  EXPECT_EQ(json.Indent(), 4);
  EXPECT_TRUE(json.GetLines().empty());
  EXPECT_EQ(json.GetText(), "");

  json.BeginObject();
  json.EndObject();
  EXPECT_EQ(json.GetLines(), (std::vector<std::string>{"{", "}"}));
}

// A line gets its comma only once a sibling follows it: "x" has one because "rate" comes next,
// while "rate" has none because a closer does.
TEST(JsonBuilderTest, CommaFollowsClosersAndValuesButNeverPrecedesACloser) {
  TJsonBuilder json;
  json.BeginObject();
  json.BeginNamedArray("items");
  json.BeginObject();
  json.BeginNamedObject("inner");
  json.AddInteger("x", -12);
  json.AddFloat("rate", "0.000", 3.14159);
  json.EndObject();
  json.EndObject();  // two closers in a row, one level apart
  json.BeginObject();  // a sibling at the outer level: comma after the "}" above
  json.EndObject();
  json.EndArray();
  // The largest signed 64-bit value: passing through a double would turn its last digit from 7
  // into 8.
  json.AddInteger("count", 9223372036854775807LL);
  json.EndObject();

  EXPECT_EQ(json.GetLines(), (std::vector<std::string>{
                                 "{",
                                 "    \"items\" :",
                                 "    [",
                                 "        {",
                                 "            \"inner\" :",
                                 "            {",
                                 "                \"x\" : -12,",
                                 "                \"rate\" : 3.142",
                                 "            }",
                                 "        },",
                                 "        {",
                                 "        }",
                                 "    ],",
                                 "    \"count\" : 9223372036854775807",
                                 "}",
                             }));
}

TEST(JsonBuilderTest, AddStringCleansThenEscapesValuesButNotNames) {
  struct Case {
    std::string value;
    std::string written;
  };
  // Cleaning has to run before escaping, since it drops backslashes too: the other way round, the
  // ones put before quotes and line breaks would be lost. A value made up only of dropped
  // characters still writes its pair, with an empty text.
  const std::vector<Case> cases = {
      {"say \"hi\": now\nnext", "say \\\"hi\\\" now\\nnext"},
      {"a*b&c(d)e%f$g#h@i!j~k`l:m;n<o>p{q}r\\s", "abcdefghijklmnopqrs"},
      {"line\r\nend", "line\\r\\nend"},
      {"tab\there/slash, 'quote' [x] +-=?", "tab\there/slash, 'quote' [x] +-=?"},
      {"\xE2\x82\xB9 100 \x01", "\xE2\x82\xB9 100 \x01"},
      {"*&()", ""},
  };
  for (const Case& c : cases) {
    TJsonBuilder json;
    json.AddString("v", c.value);
    ASSERT_EQ(json.GetLines().size(), 1u);
    EXPECT_EQ(json.GetLines()[0], "\"v\" : \"" + c.written + "\"") << c.value;
  }

  TJsonBuilder json;
  json.AddString("odd:name*\"", "x");
  // A name without its value is a line of its own, and its arrival is what gives the line before
  // it a comma.
  json.AddName("a\\b");
  EXPECT_EQ(json.GetLines(), (std::vector<std::string>{"\"odd:name*\"\" : \"x\",", "\"a\\b\" :"}));
}

// Called directly, the escaping keeps the backslash that AddString's cleaning would have removed,
// and leaves the tab and the non-ASCII byte as they are.
TEST(JsonBuilderTest, EscapeTextDoublesBackslashesAndEscapesLineBreaks) {
  EXPECT_EQ(TJsonBuilder::EscapeText(""), "");
  EXPECT_EQ(TJsonBuilder::EscapeText("a\\b\"c\nd\re\tf\xFF"), "a\\\\b\\\"c\\nd\\re\tf\xFF");
}

TEST(JsonBuilderTest, AddJsonAmountDropsZeroDecimals) {
  struct Case {
    double amount;
    std::string written;
  };
  const std::vector<Case> cases = {
      {0, "0"}, {5.5, "5.50"}, {12, "12"}, {12.5, "12.50"}, {1234.999, "1235"},
      {0.004, "0"}, {99.995, "100"}, {-7.25, "-7.25"}, {-3, "-3"}, {1234567.01, "1234567.01"},
  };
  for (const Case& c : cases) {
    TJsonBuilder json;
    AddJsonAmount(json, "amt", c.amount);
    ASSERT_EQ(json.GetLines().size(), 1u);
    EXPECT_EQ(json.GetLines()[0], "\"amt\" : " + c.written) << c.amount;
  }
}

TEST(JsonBuilderTest, IndentWidthAndNegativeLevels) {
  struct Case {
    int set;
    int stored;
    std::string blanks;
  };
  // A negative width is stored as zero, which keeps the line structure and drops only the blanks.
  for (const Case& c : {Case{2, 2, "  "}, Case{-3, 0, ""}, Case{0, 0, ""}}) {
    TJsonBuilder json;
    json.SetIndent(c.set);
    EXPECT_EQ(json.Indent(), c.stored);
    json.BeginObject();
    json.BeginNamedObject("a");
    json.AddInteger("b", 1);
    json.EndObject();
    json.EndObject();
    const std::string one = c.blanks;
    const std::string two = c.blanks + c.blanks;
    EXPECT_EQ(json.GetLines(), (std::vector<std::string>{"{", one + "\"a\" :", one + "{",
                                                         two + "\"b\" : 1", one + "}", "}"}))
        << "indent " << c.set;
  }

  // Closing more than was opened leaves the level negative: no indentation.
  // The second closer clears the comma the first one left pending.
  TJsonBuilder json;
  json.EndArray();
  json.EndObject();
  json.AddInteger("x", 1);
  json.BeginObject();
  // Two closers and one opener leave the level at -1, so "y" gets no blanks; a level held at zero
  // would have put it at four.
  json.AddInteger("y", 2);
  EXPECT_EQ(json.GetLines(),
            (std::vector<std::string>{"]", "},", "\"x\" : 1,", "{", "\"y\" : 2"}));
}

TEST(JsonBuilderTest, SaveToFileWritesTheTextExactly) {
  test::TScratchDir dir;
  TJsonBuilder json;
  json.BeginObject();
  json.AddString("gstin", "27ABCDE1234F1Z5");
  json.AddString("note", "two\nlines");
  json.EndObject();

  const auto path = dir / "return.json";
  // The old content is there to show up as a leftover tail if saving did not truncate the file.
  dir.Write("return.json", "an older and much longer file that must not survive");
  json.SaveToFile(path);
  EXPECT_EQ(test::ReadFile(path), json.GetText());
  EXPECT_EQ(test::ReadFile(path),
            "{\r\n    \"gstin\" : \"27ABCDE1234F1Z5\",\r\n    \"note\" : \"two\\nlines\"\r\n}\r\n");

  // The parent folder is never created, so the file cannot be opened; the message must name the
  // full path.
  const auto unwritable = dir / "no such folder" / "x.json";
  try {
    json.SaveToFile(unwritable);
    FAIL() << "no exception for " << unwritable;
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(unwritable.string()), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace tarn
