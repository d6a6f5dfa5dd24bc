// The XML stream reader: the tokens of a part whatever size the pieces come
// in, references and line ends as an XML processor resolves them, and XML
// that is not well-formed refused with what is wrong.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/XmlPull.h"

namespace tarn {
namespace {

// The tokens as text: "<name@depth a=v>" for Start, "</name@depth>" for End,
// "'text'@depth" for Text (consecutive pieces joined); the error as "error: ...".
std::string Tokens(const std::string& xml, size_t piece) {
  // The source hands out at most piece bytes a call, and 0 once the text is used up, which the
  // reader takes as the end.
  size_t at = 0;
  TXmlPull pull([&](char* buffer, size_t size) {
    const size_t n = std::min({size, piece, xml.size() - at});
    std::copy_n(xml.data() + at, n, buffer);
    at += n;
    return n;
  });
  // textDepth is empty when no text is open, so it also tells whether the quote still has to be
  // opened or closed.
  std::string out, textDepth;
  try {
    for (TXmlPull::TToken t = pull.Next(); t != TXmlPull::TToken::Done; t = pull.Next()) {
      const std::string depth = "@" + std::to_string(pull.Depth());
      if (t == TXmlPull::TToken::Text) {
        if (textDepth.empty()) out += "'";
        out += pull.Text();
        textDepth = depth;
        continue;
      }
      // Text is closed only when a tag follows, so several Text tokens in a row come out as one
      // quoted text, however the reader split them.
      if (!textDepth.empty()) out += "'" + textDepth;
      textDepth.clear();
      if (t == TXmlPull::TToken::Start) {
        out += "<" + std::string(pull.Name()) + depth;
        for (const auto& [name, value] : pull.Attributes()) out += " " + name + "=" + value;
        out += ">";
      } else {
        out += "</" + std::string(pull.Name()) + depth + ">";
      }
    }
  } catch (const EXmlError& e) {
    // The tokens read before the error stay in front of it; a test that wants only the message has
    // to cut it out.
    out += "error: " + std::string(e.what());
  }
  return out;
}

TEST(XmlPull, TokensAreTheSameWhateverSizeThePiecesComeIn) {
  struct TCase {
    std::string xml, tokens;
  };
  // Comments, processing instructions and the document type leave no token, so the text on both
  // sides of them joins: "b" and "c" become 'bc'. Blanks inside the root are kept as text, while
  // those around it vanish.
  const std::vector<TCase> cases = {
      {"<?xml version=\"1.0\"?>\n<a x=\"1\" y='2'><b/>text<c>more</c></a>\n",
       "<a@1 x=1 y=2><b@2></b@2>'text'@1<c@2>'more'@2</c@2></a@1>"},
      // A namespace prefix is left out of the name, kept in an attribute's.
      {"<x:row r=\"3\" xmlns:x=\"u\"><x:c r:id=\"rId1\"></x:c></x:row>", "<row@1 r=3 xmlns:x=u><c@2 r:id=rId1></c@2></row@1>"},
      {"<t>&lt;&amp;&gt;&quot;&apos; &#65;&#x42;&#x915;</t>", "<t@1>'<&>\"' AB\xE0\xA4\x95'@1</t@1>"},
      // What is no reference stays as written.
      {"<t>&nbsp; a & b &#0; &#xD800; &unknown;</t>", "<t@1>'&nbsp; a & b &#0; &#xD800; &unknown;'@1</t@1>"},
      // Blanks written in an attribute become spaces; a reference to one stays what it names.
      {"<t a=\"x&amp;y&#10;z\tw\r\nv\">a\r\nb\rc\n</t>", "<t@1 a=x&y\nz w v>'a\nb\nc\n'@1</t@1>"},
      {"<t><![CDATA[<not a tag> & ]]]></t>", "<t@1>'<not a tag> & ]'@1</t@1>"},
      {"\xEF\xBB\xBF<!-- a > comment --><!DOCTYPE a [<!ENTITY e \"x>\">]><a><?pi x?>b<!---->c</a><!-- end -->",
       "<a@1>'bc'@1</a@1>"},
      {"<a>  <b>  </b>\n</a>", "<a@1>'  '@1<b@2>'  '@2</b@2>'\n'@1</a@1>"},
      {"<a b = \"1\"  c=\"&#x3c;\" ></a >", "<a@1 b=1 c=<></a@1>"},
  };
  // Pieces of 1, 2, 3 and 7 bytes split marks such as "]]>", "&amp;" and "\r\n" at different
  // places, while kChunk gives each of these documents in one read.
  for (const TCase& c : cases)
    for (const size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, TXmlPull::kChunk})
      EXPECT_EQ(Tokens(c.xml, piece), c.tokens) << c.xml << " in pieces of " << piece;
}

TEST(XmlPull, LongTextComesInPiecesThatMakeItWhole) {
  // 3 * 65536 + 17 is 196625 bytes, which cannot fit in one chunk and does not end on a chunk's
  // edge.
  const std::string text(3 * TXmlPull::kChunk + 17, 'x');
  // Plain text and CDATA take separate paths through the reader, so both are tried.
  for (const std::string& xml : {"<t>" + text + "</t>", "<t><![CDATA[" + text + "]]></t>"}) {
    size_t at = 0;
    TXmlPull pull([&](char* buffer, size_t size) {
      const size_t n = std::min(size, xml.size() - at);
      std::copy_n(xml.data() + at, n, buffer);
      at += n;
      return n;
    });
    std::string got;
    size_t pieces = 0, longest = 0;
    for (TXmlPull::TToken t = pull.Next(); t != TXmlPull::TToken::Done; t = pull.Next())
      if (t == TXmlPull::TToken::Text) {
        got += pull.Text();
        ++pieces;
        longest = std::max(longest, pull.Text().size());
      }
    EXPECT_EQ(got, text);
    // More than one piece shows that a long text is not gathered whole before it is handed over.
    EXPECT_GT(pieces, 1u);
    // A piece ends once it holds a chunk, and one read adds at most a chunk. In the plain case the
    // first read leaves 65533 bytes after "<t>" and the second adds 65536, so the piece is 131069
    // bytes, just under the 131072 allowed.
    EXPECT_LE(longest, 2 * TXmlPull::kChunk);
  }
}

TEST(XmlPull, XmlThatIsNotWellFormedIsRefused) {
  const std::string deep = [] {
    std::string open, close;
    // The "<=" opens one element more than the depth allowed, 257 in all. The first 256 tags take
    // 3 bytes each, so the error is expected at byte 768.
    for (int i = 0; i <= TXmlPull::kMaxDepth; ++i) {
      open += "<a>";
      close += "</a>";
    }
    return open + close;
  }();
  // The positions are part of the contract. A fault within a tag is reported at its "<", so a bad
  // attribute of the root is at byte 0. A document that stops too early inside an element, a
  // comment or CDATA is reported at its length: "<a><b>" gives byte 6. Stray text is reported
  // where it ends, byte 4 for "text<a/>".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "the document has no root element at byte 0"},
      {"<a><b></a></b>", "</a> closes <b> at byte 6"},
      {"<a><b>", "the document ends inside <b> at byte 6"},
      {"<a></a><b/>", "a second root element <b> at byte 7"},
      {"text<a/>", "there is text outside the root element at byte 4"},
      {"<a x=1/>", "the value of x is not quoted at byte 0"},
      {"<a x=\"1/>", "the document ends inside a tag at byte 0"},
      {"<a x/>", "the attribute x of <a> has no value at byte 0"},
      {"<a x=\"1\"y=\"2\"/>", "the attributes of <a> run together at byte 0"},
      {"</a>", "the end tag </a> has no start at byte 0"},
      {"<a><!-- never closed</a>", "the document ends inside a comment at byte 24"},
      {"<a><![CDATA[never closed</a>", "the document ends inside CDATA at byte 28"},
      {"<a><b <c/></a>", "a tag holds a \"<\" at byte 3"},
      {"<a><!ELEMENT b></a>", "unknown markup at byte 3"},
      {"\xFF\xFE<\0a\0/\0>\0", "the document is written in UTF-16, which is not read at byte 0"},
      {deep, "elements are nested more than 256 deep at byte 768"},
      {"<a b=\"" + std::string(TXmlPull::kMaxTag, 'x') + "\"/>", "a tag is longer than 1 MB at byte 0"},
  };
  // Small pieces make the buffer move between reads, which shows that the byte positions do not
  // depend on how the document arrives.
  for (const auto& [xml, error] : cases)
    for (const size_t piece : {size_t{1}, size_t{5}, TXmlPull::kChunk}) {
      const std::string got = Tokens(xml, piece);
      // Tokens read before the error are cut off. When there was no error the result is an empty
      // string, which fails the comparison, where substr with npos would throw.
      EXPECT_EQ(got.substr(got.find("error: ") == std::string::npos ? got.size() : got.find("error: ")), "error: " + error)
          << xml.substr(0, 40) << " in pieces of " << piece;
    }
}

}  // namespace
}  // namespace tarn
