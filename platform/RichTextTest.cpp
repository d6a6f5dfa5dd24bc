/*
 * Runs sample texts through RtfToHtml and RichTextFileHtml and checks the HTML they return. Where
 * only the visible text matters, Shown renders the HTML first, so a change of markup that shows
 * the same text does not fail the test; the bold, italic and underline runs are checked in the raw
 * HTML.
 */
#include "platform/RichText.h"

#include <gtest/gtest.h>

#include <QTextDocument>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// What a text view shows of the HTML: its plain text.
std::string Shown(const std::string& html) {
  QTextDocument doc;
  doc.setHtml(QString::fromStdString(html));
  return doc.toPlainText().toStdString();
}

TEST(RichText, TheTextOfAWordPadFileWithoutItsTablesAndFields) {
  struct Case {
    const char* rtf;
    const char* shown;
  };
  const Case cases[] = {
      {R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255\green0\blue0;}\f0\fs20 How to take a backup?\par Use Tools.\par})",
       "How to take a backup?\nUse Tools.\n"},
      {R"({\rtf1{\*\generator Riched20;}{\info{\title FAQ}}Price \'80 10\tab Rs.}\n)", "Price \u20ac 10    Rs."},
      {R"({\rtf1\uc1 GST \u8377?100 {\*\unknown hidden} shown\line next})", "GST \u20b9100  shown\nnext"},
      {R"({\rtf1 a\\b \{c\} 5 < 6 & 7{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", "a\\b {c} 5 < 6 & 7link"},
      {R"({\rtf1 caf\'e9 {\b bold}\b0  plain})", "caf\u00e9 bold plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(RtfToHtml(c.rtf)), c.shown) << c.rtf;
}

TEST(RichText, BoldItalicAndUnderlineKeepTheirRuns) {
  const std::string html = RtfToHtml(R"({\rtf1 {\b Q.} {\i why} \ul under\ulnone  end})");
  // Plain text would lose the styles, so the exact spans are looked for.
  EXPECT_NE(html.find("<span style=\"font-weight:bold;\">Q.</span>"), std::string::npos) << html;
  EXPECT_NE(html.find("<span style=\"font-style:italic;\">why</span>"), std::string::npos) << html;
  EXPECT_NE(html.find("<span style=\"text-decoration:underline;\">under</span>"), std::string::npos) << html;
}

TEST(RichText, AFileIsReadAsRichTextOrAsPlainText) {
  test::TScratchDir dir;
  EXPECT_EQ(Shown(RichTextFileHtml(dir.Write("faq.rtf", R"({\rtf1 One\par Two})"))), "One\nTwo");
  // Tags in plain text must come out escaped, or the view would swallow them.
  EXPECT_EQ(Shown(RichTextFileHtml(dir.Write("faq.txt", "<b>not bold</b>\nline"))), "<b>not bold</b>\nline");
  EXPECT_EQ(RichTextFileHtml(dir / "missing.rtf"), "");
}

}  // namespace
}  // namespace tarn
