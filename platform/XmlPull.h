#pragma once
// Reading XML as a stream of tags and text, a chunk at a time, for the parts
// of a workbook that may be far too large to hold as a tree. It knows what the
// workbook parts use: elements, attributes, text, the five named entities and
// character references, CDATA, a UTF-8 byte order mark; comments, processing instructions and a
// document type are passed over (no entity of a document type is expanded).
// Tags must match and nest no deeper than kMaxDepth; one tag is at most
// kMaxTag bytes. Memory stays within a chunk, one tag and the open names.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarn {

// XML that is not well-formed; the text says where it went wrong.
class EXmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TXmlPull {
 public:
  static constexpr size_t kChunk = 64 * 1024;
  static constexpr size_t kMaxTag = 1024 * 1024;
  static constexpr int kMaxDepth = 256;

  // Fills the buffer with up to size bytes and returns how many; 0 at the end.
  // It may throw to stop the reading (a limit, a read error).
  using TSource = std::function<size_t(char* buffer, size_t size)>;
  explicit TXmlPull(TSource source);

  enum class TToken { Start, End, Text, Done };
  // The next token; an empty element gives its Start and then its End.
  // EXmlError when the XML is not well-formed.
  TToken Next();

  // Of Start and End: the element's name without its namespace prefix, and
  // its depth (1 for the root); of Text, the depth of the element it is in.
  std::string_view Name() const { return name_; }
  int Depth() const { return depth_; }
  // Of Start: the value of the attribute of that name (as written, prefix
  // included), nullptr when it has none; all of them in order.
  const std::string* Attribute(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& Attributes() const { return attributes_; }
  // Of Text: the text, references resolved, line ends as "\n". A long text
  // comes as several Text tokens in a row.
  const std::string& Text() const { return text_; }

 private:
  bool More();
  bool Have(size_t n);
  [[noreturn]] void Fail(const std::string& why) const;
  void SkipPast(std::string_view end, const char* what);
  void SkipDocumentType();
  size_t TagEnd();
  TToken StartTag(size_t end);
  TToken EndTag();
  bool TextRun(bool cdata);

  TSource source_;
  std::string buf_;
  std::vector<char> chunk_;
  size_t pos_ = 0;
  bool atEnd_ = false;
  bool started_ = false;
  bool inCdata_ = false;
  bool rootSeen_ = false;
  bool closePending_ = false;
  int depth_ = 0;
  std::string names_;            // the open elements' names as written, one after another
  std::vector<size_t> nameAt_;   // where each begins in names_
  std::string_view name_;
  std::string nameStore_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::string text_;
  unsigned long long offset_ = 0;  // of buf_[0] in the document, for messages
};

}  // namespace tarn
