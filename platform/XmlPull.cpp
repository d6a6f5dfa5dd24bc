/*
 * Turns a stream of XML bytes into Start, End and Text tokens without holding the whole document.
 * Next looks at the bytes at pos_ and hands over to StartTag, EndTag, TextRun or one of the
 * skipping methods, each of which leaves pos_ just past what it took. buf_ is a moving window:
 * More drops what lies before pos_ and appends the next chunk, so a view or index into buf_ does
 * not survive a call that may read. The names of open elements lie end to end in names_, with
 * their starts in nameAt_, which gives both the depth and the name an end tag must match.
 * Malformed input ends in Fail, which throws with the byte position.
 */
#include "platform/XmlPull.h"

#include <QString>

#include <algorithm>
#include <charconv>

namespace tarn {

namespace {

// Together with kMaxDepth this bounds names_: 256 open names of 1024 bytes are 256 KB.
constexpr size_t kMaxName = 1024;
constexpr size_t kLongestReference = 12;  // "&#x0010FFFF;"

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool AllSpace(std::string_view s) {
  return std::all_of(s.begin(), s.end(), Space);
}

std::string_view LocalPart(std::string_view name) {
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The reference at the start of at ("&amp;", "&#65;"): appends what it stands
// for and returns its length. What is no reference we know stays as written,
// its "&" alone taken.
size_t Reference(std::string_view at, std::string& out) {
  // The ";" must come within the first 12 bytes, so a lone "&" in a long text costs only a short
  // look ahead.
  const size_t semicolon = at.substr(0, kLongestReference).find(';');
  if (semicolon == std::string_view::npos) {
    out += '&';
    return 1;
  }
  const std::string_view ref = at.substr(1, semicolon - 1);
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [name, c] : kNamed)
    if (ref == name) {
      out += c;
      return semicolon + 1;
    }
  if (ref.size() >= 2 && ref[0] == '#') {
    const bool hex = ref[1] == 'x';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    unsigned long code = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // The digits must be used up to the last one, so "&#12z;" is no reference. Zero, surrogates
    // and codes above 0x10FFFF name no character and stay as written too, as "&#xD800;" does.
    if (!digits.empty() && ec == std::errc() && end == digits.data() + digits.size() && code > 0 &&
        code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
      const char32_t c = static_cast<char32_t>(code);
      // Written as UTF-8, so one reference may give several bytes: "&#x915;" gives the three bytes
      // E0 A4 95.
      out += QString::fromUcs4(&c, 1).toStdString();
      return semicolon + 1;
    }
  }
  // Only the "&" is taken; the caller goes on with the rest as plain text, so "&nbsp;" comes out
  // whole.
  out += '&';
  return 1;
}

// An attribute's value as written between its quotes: references resolved,
// each blank character a space.
void AttributeValue(std::string_view raw, std::string& out) {
  out.clear();
  for (size_t i = 0; i < raw.size();) {
    if (raw[i] == '&') {
      // What a reference gives is appended without the blank test below, so "&#10;" stays a line
      // end while a line end typed in the value becomes a space.
      i += Reference(raw.substr(i), out);
    } else {
      // "\r\n" is one line end, one space.
      if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      out += Space(raw[i]) ? ' ' : raw[i];
      ++i;
    }
  }
}

// Text as written, line ends ("\r\n", a lone "\r") made "\n".
void AppendText(std::string& out, std::string_view raw) {
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\r') {
      const size_t next = raw.find('\r', i);
      const size_t stop = next == std::string_view::npos ? raw.size() : next;
      out.append(raw.data() + i, stop - i);
      // The loop's own ++i then lands on the "\r" or on the end: for "ab\rc" stop is 2, i becomes
      // 1 and the next turn starts at 2.
      i = stop - 1;
      continue;
    }
    out += '\n';
    // The pair is seen only when both bytes are in raw, so a caller must not split "\r\n" between
    // two calls.
    if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
  }
}

}  // namespace

TXmlPull::TXmlPull(TSource source) : source_(std::move(source)) {}

// Reads one more chunk; false once the source has given 0 bytes, after which it is not called
// again. Everything before pos_ is lost and pos_ becomes 0, so callers keep their places relative
// to pos_.
bool TXmlPull::More() {
  if (atEnd_) return false;
  if (pos_ > 0) {
    buf_.erase(0, pos_);
    // offset_ + pos_ stays the same across the move, which keeps the byte positions in error
    // messages right.
    offset_ += pos_;
    pos_ = 0;
  }
  chunk_.resize(kChunk);
  // The count is capped so that a source reporting more than it was offered cannot make the append
  // read past chunk_.
  const size_t got = std::min(source_(chunk_.data(), kChunk), kChunk);
  buf_.append(chunk_.data(), got);
  if (got == 0) atEnd_ = true;
  return got > 0;
}

// Reads until n bytes lie ahead of pos_. On false the document has ended, and the fewer bytes that
// are left can still be used.
bool TXmlPull::Have(size_t n) {
  while (buf_.size() - pos_ < n)
    if (!More()) return false;
  return true;
}

// The position is that of pos_. Tags move it only once they are accepted whole, so an error in a
// tag points at its "<".
void TXmlPull::Fail(const std::string& why) const {
  throw EXmlError(why + " at byte " + std::to_string(offset_ + pos_));
}

// The pointer leads into attributes_ and holds until the next start tag clears them.
const std::string* TXmlPull::Attribute(std::string_view name) const {
  for (const auto& [n, v] : attributes_)
    if (n == name) return &v;
  return nullptr;
}

// Passes over text of any length without gathering it: between reads all but the last end.size() -
// 1 bytes are given up, so for "-->" two bytes stay, in case they are its "--".
void TXmlPull::SkipPast(std::string_view end, const char* what) {
  for (;;) {
    const size_t at = buf_.find(end, pos_);
    if (at != std::string::npos) {
      pos_ = at + end.size();
      return;
    }
    // Keep what may be the start of the end mark.
    pos_ = std::max(pos_, buf_.size() - std::min(buf_.size(), end.size() - 1));
    if (More()) continue;
    pos_ = buf_.size();
    Fail(std::string("the document ends inside ") + what);
  }
}

void TXmlPull::SkipDocumentType() {
  // What is passed over is not kept: the type may be of any length.
  int brackets = 0;
  char quote = 0;
  // Starts past the "<!", which the caller has already seen in the buffer. A ">" ends the type
  // only outside quotes and outside the brackets of the internal subset.
  for (pos_ += 2;; ++pos_) {
    // Here the whole buffer has been used, so More empties it and sets pos_ to 0, and the read
    // below takes the first new byte.
    if (pos_ == buf_.size() && !More()) Fail("the document ends inside its document type");
    const char c = buf_[pos_];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++brackets;
    } else if (c == ']') {
      --brackets;
    } else if (c == '>' && brackets <= 0) {
      ++pos_;
      return;
    }
  }
}

// Returns the index in buf_ of the ">" that closes the tag and leaves pos_ on its "<". A ">"
// inside quotes does not count. Places are counted from pos_ because More may move the buffer
// during the search.
size_t TXmlPull::TagEnd() {
  char quote = 0;
  for (size_t i = 1;; ++i) {  // from pos_, past the "<"
    // Checked at every byte, so a quote that is never closed cannot draw the rest of the document
    // into memory.
    if (i > kMaxTag) Fail("a tag is longer than " + std::to_string(kMaxTag / 1024 / 1024) + " MB");
    if (pos_ + i == buf_.size() && !More()) Fail("the document ends inside a tag");
    const char c = buf_[pos_ + i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return pos_ + i;
    } else if (c == '<') {
      Fail("a tag holds a \"<\"");
    }
  }
}

// end is the index from TagEnd. The views into buf_ hold throughout, since nothing in here reads
// on.
TXmlPull::TToken TXmlPull::StartTag(size_t end) {
  std::string_view tag(buf_.data() + pos_ + 1, end - pos_ - 1);
  const bool empty = !tag.empty() && tag.back() == '/';
  if (empty) tag.remove_suffix(1);
  size_t i = 0;
  while (i < tag.size() && !Space(tag[i])) ++i;
  const std::string_view name = tag.substr(0, i);
  if (name.empty()) Fail("a tag has no name");
  if (name.size() > kMaxName) Fail("an element's name is longer than " + std::to_string(kMaxName) + " bytes");
  // With the root seen and no element open, the root has already been closed.
  if (rootSeen_ && nameAt_.empty()) Fail("a second root element <" + std::string(name) + ">");
  if (static_cast<int>(nameAt_.size()) >= kMaxDepth)
    Fail("elements are nested more than " + std::to_string(kMaxDepth) + " deep");

  attributes_.clear();
  for (;;) {
    while (i < tag.size() && Space(tag[i])) ++i;
    if (i == tag.size()) break;
    const size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && !Space(tag[i])) ++i;
    const std::string_view attribute = tag.substr(nameStart, i - nameStart);
    while (i < tag.size() && Space(tag[i])) ++i;
    if (attribute.empty() || i == tag.size() || tag[i] != '=')
      Fail("the attribute " + std::string(attribute) + " of <" + std::string(name) + "> has no value");
    ++i;
    while (i < tag.size() && Space(tag[i])) ++i;
    if (i == tag.size() || (tag[i] != '"' && tag[i] != '\''))
      Fail("the value of " + std::string(attribute) + " is not quoted");
    // Only the kind of quote that opened the value closes it, so a="it's" is one value.
    const size_t close = tag.find(tag[i], i + 1);
    if (close == std::string_view::npos) Fail("the value of " + std::string(attribute) + " is not closed");
    attributes_.emplace_back(std::string(attribute), std::string());
    // References are resolved only after the closing quote is found, so a "&quot;" cannot end the
    // value.
    AttributeValue(tag.substr(i + 1, close - i - 1), attributes_.back().second);
    i = close + 1;
    if (i < tag.size() && !Space(tag[i])) Fail("the attributes of <" + std::string(name) + "> run together");
  }

  // The start is noted before the name is appended: inside <a><bc> names_ is "abc" and nameAt_
  // holds 0 and 1.
  nameAt_.push_back(names_.size());
  names_.append(name);
  pos_ = end + 1;
  rootSeen_ = true;
  // For "<b/>" the element stays open for now; the next call of Next gives its End without reading
  // anything.
  closePending_ = empty;
  depth_ = static_cast<int>(nameAt_.size());
  // A view into names_, so it is taken after the append, which may move the string.
  name_ = LocalPart(std::string_view(names_).substr(nameAt_.back()));
  return TToken::Start;
}

TXmlPull::TToken TXmlPull::EndTag() {
  const size_t end = TagEnd();
  std::string_view name(buf_.data() + pos_ + 2, end - pos_ - 2);
  while (!name.empty() && Space(name.back())) name.remove_suffix(1);
  if (nameAt_.empty()) Fail("the end tag </" + std::string(name) + "> has no start");
  const std::string_view open = std::string_view(names_).substr(nameAt_.back());
  // Names are compared as written, prefix included, so "</y:c>" does not close "<x:c>".
  if (name != open) Fail("</" + std::string(name) + "> closes <" + std::string(open) + ">");
  pos_ = end + 1;
  // Taken before the element is popped, so that End reports the same depth as its Start.
  depth_ = static_cast<int>(nameAt_.size());
  // The name is copied out before names_ is cut, otherwise name_ would view bytes that are no
  // longer part of the string.
  nameStore_.assign(LocalPart(open));
  name_ = nameStore_;
  names_.resize(nameAt_.back());
  nameAt_.pop_back();
  return TToken::End;
}

// Text up to the next tag, at most about a chunk of it; false when it gave
// nothing worth a token (blanks outside the root).
bool TXmlPull::TextRun(bool cdata) {
  text_.clear();
  if (cdata) {
    for (;;) {
      const size_t close = buf_.find("]]>", pos_);
      if (close != std::string::npos) {
        AppendText(text_, std::string_view(buf_).substr(pos_, close - pos_));
        pos_ = close + 3;
        inCdata_ = false;
        break;
      }
      // Hold back what may begin "]]>" or a "\r\n".
      size_t cut = buf_.size() - std::min(buf_.size() - pos_, size_t{3});
      // A cut between "\r" and "\n" would hand AppendText the two halves apart and make two line
      // ends of one.
      if (cut > pos_ && buf_[cut - 1] == '\r') --cut;
      AppendText(text_, std::string_view(buf_).substr(pos_, cut - pos_));
      pos_ = cut;
      // inCdata_ stays set, so the next call of Next goes on within the same section.
      if (text_.size() >= kChunk) break;
      if (More()) continue;
      pos_ = buf_.size();
      Fail("the document ends inside CDATA");
    }
    return !text_.empty();
  }
  for (;;) {
    if (pos_ == buf_.size() && !More()) break;
    const std::string_view rest = std::string_view(buf_).substr(pos_);
    size_t stop = 0;
    while (stop < rest.size() && rest[stop] != '<' && rest[stop] != '&' && rest[stop] != '\r') ++stop;
    if (stop == rest.size()) {
      text_.append(rest);
      pos_ = buf_.size();
      if (text_.size() >= kChunk) break;
      continue;
    }
    text_.append(rest.substr(0, stop));
    pos_ += stop;
    const char c = buf_[pos_];
    if (c == '<') break;
    if (c == '\r') {
      ++pos_;
      text_ += '\n';
      // Have may read on here, so a "\r\n" split between two chunks still counts as one line end.
      if (Have(1) && buf_[pos_] == '\n') ++pos_;
      continue;
    }
    // The result does not matter: near the end of the document fewer bytes may be left, and
    // Reference makes do with them.
    Have(kLongestReference);
    pos_ += Reference(std::string_view(buf_).substr(pos_), text_);
  }
  // Blanks before and after the root give no token; anything else there is an error.
  if (nameAt_.empty()) {
    if (!AllSpace(text_)) Fail("there is text outside the root element");
    return false;
  }
  return !text_.empty();
}

TXmlPull::TToken TXmlPull::Next() {
  if (closePending_) {
    closePending_ = false;
    depth_ = static_cast<int>(nameAt_.size());
    nameStore_.assign(name_);
    name_ = nameStore_;
    names_.resize(nameAt_.back());
    nameAt_.pop_back();
    return TToken::End;
  }
  if (!started_) {
    started_ = true;
    // A document shorter than three bytes fails the first test but can still be checked for the
    // two-byte marks.
    if (Have(3) && std::string_view(buf_).substr(pos_).starts_with("\xEF\xBB\xBF")) pos_ += 3;
    else if (Have(2) && (std::string_view(buf_).substr(pos_, 2) == "\xFF\xFE" || std::string_view(buf_).substr(pos_, 2) == "\xFE\xFF"))
      Fail("the document is written in UTF-16, which is not read");
  }
  for (;;) {
    if (inCdata_) {
      // A section that gave nothing, such as "<![CDATA[]]>", makes no token and the loop looks
      // further.
      if (!TextRun(true)) continue;
      depth_ = static_cast<int>(nameAt_.size());
      return TToken::Text;
    }
    if (!Have(1)) {
      if (!nameAt_.empty())
        Fail("the document ends inside <" + std::string(std::string_view(names_).substr(nameAt_.back())) + ">");
      if (!rootSeen_) Fail("the document has no root element");
      return TToken::Done;
    }
    if (buf_[pos_] != '<') {
      if (!TextRun(false)) continue;
      depth_ = static_cast<int>(nameAt_.size());
      return TToken::Text;
    }
    if (!Have(2)) Fail("the document ends inside a tag");
    const char next = buf_[pos_ + 1];
    if (next == '/') return EndTag();
    if (next == '?') {
      SkipPast("?>", "a processing instruction");
      continue;
    }
    if (next == '!') {
      // Nine bytes are the length of "<![CDATA[" and of "<!DOCTYPE". A short comment at the very
      // end may have fewer, so the result is not tested and starts_with decides.
      Have(9);
      const std::string_view mark = std::string_view(buf_).substr(pos_);
      if (mark.starts_with("<!--")) {
        pos_ += 4;
        SkipPast("-->", "a comment");
      } else if (mark.starts_with("<![CDATA[")) {
        if (nameAt_.empty()) Fail("there is CDATA outside the root element");
        pos_ += 9;
        inCdata_ = true;
      } else if (mark.starts_with("<!DOCTYPE")) {
        if (rootSeen_) Fail("a document type follows the root element");
        SkipDocumentType();
      } else {
        Fail("unknown markup");
      }
      continue;
    }
    // TagEnd may move the buffer, and the index it returns counts in the moved one, so it goes
    // straight to StartTag.
    return StartTag(TagEnd());
  }
}

}  // namespace tarn
