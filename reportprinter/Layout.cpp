#include "reportprinter/Layout.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string_view>

#include "reportprinter/ReportError.h"

namespace tarn::rep {
namespace {

using json = nlohmann::json;

// Parsing keeps a trail ("band 3, item 5") so that a message says where.
class TParser {
 public:
  explicit TParser(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& what) const {
    std::string where;
    for (const auto& step : trail_) where += step + ": ";
    throw EReportError(exitLayout, "Layout " + file_ + ": " + where + what);
  }

  struct TStep {
    TStep(TParser& p, std::string s) : p_(p) { p_.trail_.push_back(std::move(s)); }
    ~TStep() { p_.trail_.pop_back(); }
    TParser& p_;
  };

  void OnlyMembers(const json& o, std::initializer_list<const char*> allowed) const {
    // The layout format is the report printer's own: each refusal names what breaks it, and nothing is printed wrong.
    if (!o.is_object()) Fail("an object { } was expected");
    std::set<std::string> names(allowed.begin(), allowed.end());
    for (const auto& [name, value] : o.items())
      // A misspelt member would otherwise be dropped unseen.
      if (!names.count(name)) Fail("unknown member \"" + name + "\"");
  }

  double Number(const json& o, const char* name, double fallback) const {
    if (!o.contains(name)) return fallback;
    // A value of the wrong kind is refused, never read as a default.
    if (!o[name].is_number()) Fail(std::string("\"") + name + "\" must be a number");
    return o[name].get<double>();
  }
  std::optional<double> OptNumber(const json& o, const char* name) const {
    if (!o.contains(name)) return std::nullopt;
    return Number(o, name, 0);
  }
  std::string Text(const json& o, const char* name, const std::string& fallback) const {
    if (!o.contains(name)) return fallback;
    const json& v = o[name];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_array()) {  // lines of one cell
      std::string out;
      for (size_t i = 0; i < v.size(); ++i) {
        // A cell's lines are texts, one per line.
        if (!v[i].is_string()) Fail(std::string("\"") + name + "\" must hold texts");
        out += (i ? "\n" : "") + v[i].get<std::string>();
      }
      return out;
    }
    // Nor is a number or a flag taken for a text.
    Fail(std::string("\"") + name + "\" must be a text or a list of texts");
  }
  std::optional<std::string> OptText(const json& o, const char* name) const {
    if (!o.contains(name)) return std::nullopt;
    return Text(o, name, "");
  }
  bool Flag(const json& o, const char* name, bool fallback) const {
    if (!o.contains(name)) return fallback;
    // Flags are true or false only.
    if (!o[name].is_boolean()) Fail(std::string("\"") + name + "\" must be true or false");
    return o[name].get<bool>();
  }
  std::optional<bool> OptFlag(const json& o, const char* name) const {
    if (!o.contains(name)) return std::nullopt;
    return Flag(o, name, false);
  }

  TCondition Condition(const json& c) const {
    TCondition out;
    if (c.is_boolean()) {  // "visible": false hides for good
      if (c.get<bool>()) return out;
      out.kind = TCondition::Kind::Any;
      return out;
    }
    OnlyMembers(c, {"key", "equals", "notEquals", "in", "empty", "all", "any"});
    auto parts = [&](const char* name, TCondition::Kind kind) {
      // A test combines tests only.
      if (!c[name].is_array()) Fail(std::string("\"") + name + "\" must be a list of tests");
      out.kind = kind;
      for (const auto& p : c[name]) out.parts.push_back(Condition(p));
    };
    if (c.contains("all")) { parts("all", TCondition::Kind::All); return out; }
    if (c.contains("any")) { parts("any", TCondition::Kind::Any); return out; }
    out.key = Text(c, "key", "");
    // A test without a key would test nothing.
    if (out.key.empty()) Fail("a test needs a \"key\"");
    if (c.contains("equals")) {
      out.kind = TCondition::Kind::Equals;
      out.values.push_back(Text(c, "equals", ""));
    } else if (c.contains("notEquals")) {
      out.kind = TCondition::Kind::NotEquals;
      out.values.push_back(Text(c, "notEquals", ""));
    } else if (c.contains("in")) {
      // A list of choices holds texts only.
      if (!c["in"].is_array()) Fail("\"in\" must be a list of texts");
      out.kind = TCondition::Kind::In;
      for (const auto& v : c["in"]) {
        // Each choice a text.
        if (!v.is_string()) Fail("\"in\" must be a list of texts");
        out.values.push_back(v.get<std::string>());
      }
    } else if (c.contains("empty")) {
      out.kind = Flag(c, "empty", true) ? TCondition::Kind::Empty : TCondition::Kind::NotEmpty;
    } else {
      // A test says what it tests for.
      Fail("a test on \"" + out.key + "\" needs \"equals\", \"notEquals\", \"in\" or \"empty\"");
    }
    return out;
  }

  TFontSpec Font(const json& o) const {
    TFontSpec f;
    if (!o.contains("font")) return f;
    TStep step(const_cast<TParser&>(*this), "font");
    const json& j = o["font"];
    OnlyMembers(j, {"family", "size", "bold", "italic", "underline"});
    f.family = OptText(j, "family");
    f.size = OptNumber(j, "size");
    // A size outside this cannot be drawn.
    if (f.size && (*f.size <= 0 || *f.size > 200)) Fail("\"size\" must be between 0 and 200 points");
    f.bold = OptFlag(j, "bold");
    f.italic = OptFlag(j, "italic");
    f.underline = OptFlag(j, "underline");
    return f;
  }

  std::optional<THAlign> Align(const json& o) const {
    if (!o.contains("align")) return std::nullopt;
    const std::string a = Text(o, "align", "");
    if (a == "left") return THAlign::Left;
    if (a == "center") return THAlign::Center;
    if (a == "right") return THAlign::Right;
    // The words the printer draws by; any other would leave the text misplaced.
    Fail("\"align\" must be \"left\", \"center\" or \"right\"");
  }

  unsigned Borders(const json& o) const {
    if (!o.contains("border")) return 0;
    std::string text = Text(o, "border", "");
    unsigned out = 0;
    std::stringstream words(text);
    for (std::string w; std::getline(words, w, ' ');) {
      if (w.empty()) continue;
      if (w == "all") out |= borderAll;
      else if (w == "left") out |= borderLeft;
      else if (w == "top") out |= borderTop;
      else if (w == "right") out |= borderRight;
      else if (w == "bottom") out |= borderBottom;
      // Likewise the border's words.
      else if (w != "none") Fail("\"border\" takes the words all, left, top, right, bottom or none");
    }
    return out;
  }

  std::optional<uint32_t> Colour(const json& o, const char* name) const {
    if (!o.contains(name)) return std::nullopt;
    const std::string c = Text(o, name, "");
    if (c.size() != 7 || c[0] != '#' || c.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      // A colour the printer could not read would print black.
      Fail(std::string("\"") + name + "\" must be a colour written #RRGGBB");
    return static_cast<uint32_t>(std::stoul(c.substr(1), nullptr, 16));
  }

  TLayoutItem Item(const json& j) {
    OnlyMembers(j, {"type", "x", "y", "w", "h", "text", "file", "font", "align", "valign", "markup", "wrap",
                    "padding", "border", "lineWidth", "fill", "color", "beside", "grow", "visible", "when", "xFrom", "yFrom",
                    "rotate", "dropEmptyLines"});
    TLayoutItem item;
    const std::string type = Text(j, "type", "text");
    if (type == "text") item.kind = TItemKind::Text;
    else if (type == "line") item.kind = TItemKind::Line;
    else if (type == "box") item.kind = TItemKind::Box;
    else if (type == "image") item.kind = TItemKind::Image;
    // The four kinds the printer draws.
    else Fail("\"type\" must be \"text\", \"line\", \"box\" or \"image\"");
    item.x = Number(j, "x", 0);
    item.y = Number(j, "y", 0);
    item.w = Number(j, "w", 0);
    item.h = Number(j, "h", 0);
    // A negative box cannot be drawn; a picture is named in "file", and only a picture is.
    if (item.kind != TItemKind::Line && (item.w < 0 || item.h < 0)) Fail("\"w\" and \"h\" cannot be negative");
    item.text = Text(j, item.kind == TItemKind::Image ? "file" : "text", "");
    if (item.kind == TItemKind::Image && j.contains("text")) Fail("an image names its picture in \"file\"");
    // (Nothing but a picture has a file.)
    if (item.kind != TItemKind::Image && j.contains("file")) Fail("only an image has a \"file\"");
    item.font = Font(j);
    item.align = Align(j).value_or(THAlign::Left);
    if (j.contains("valign")) {
      const std::string v = Text(j, "valign", "");
      if (v == "top") item.valign = TVAlign::Top;
      else if (v == "center") item.valign = TVAlign::Center;
      else if (v == "bottom") item.valign = TVAlign::Bottom;
      // The vertical words, as the horizontal ones.
      else Fail("\"valign\" must be \"top\", \"center\" or \"bottom\"");
    }
    item.markup = Flag(j, "markup", false);
    item.grow = Flag(j, "grow", false);
    item.wrap = Flag(j, "wrap", item.grow);
    item.dropEmptyLines = Flag(j, "dropEmptyLines", false);
    // Leaving lines out, growing and turning are a text's alone.
    if (item.dropEmptyLines && item.kind != TItemKind::Text) Fail("only a text has lines to leave out");
    if (item.grow && item.kind != TItemKind::Text) Fail("only a text can grow");
    item.padding = Number(j, "padding", 0.5);
    item.borders = Borders(j);
    item.lineWidth = Number(j, "lineWidth", 0.2);
    item.fill = Colour(j, "fill");
    item.color = Colour(j, "color");
    item.beside = Flag(j, "beside", false);
    item.xFrom = Text(j, "xFrom", "");
    item.yFrom = Text(j, "yFrom", "");
    item.rotate = static_cast<int>(Number(j, "rotate", 0));
    // Turned a quarter or not at all.
    if (item.rotate != 0 && item.rotate != 90) Fail("\"rotate\" must be 0 or 90");
    if (item.rotate && item.kind != TItemKind::Text) Fail("only a text can be turned");
    if (j.contains("visible")) item.visible = Condition(j["visible"]);
    if (j.contains("when")) {
      // Rules and their tests, as the item's own.
      if (!j["when"].is_array()) Fail("\"when\" must be a list of rules");
      int n = 0;
      for (const auto& r : j["when"]) {
        TStep step(*this, "rule " + std::to_string(++n));
        OnlyMembers(r, {"if", "x", "y", "w", "h", "text", "file", "visible", "align", "font", "color"});
        // A rule without a test would apply always.
        if (!r.contains("if")) Fail("a rule needs its test in \"if\"");
        TItemVariant v;
        v.when = Condition(r["if"]);
        v.x = OptNumber(r, "x");
        v.y = OptNumber(r, "y");
        v.w = OptNumber(r, "w");
        v.h = OptNumber(r, "h");
        v.text = OptText(r, item.kind == TItemKind::Image ? "file" : "text");
        v.visible = OptFlag(r, "visible");
        v.align = Align(r);
        v.font = Font(r);
        v.color = Colour(r, "color");
        item.variants.push_back(std::move(v));
      }
    }
    return item;
  }

  TBand Band(const json& j) {
    OnlyMembers(j, {"type", "dataset", "beside", "height", "newPage", "keepTogether", "atFoot", "visible", "when",
                    "items"});
    TBand band;
    const std::string type = Text(j, "type", "");
    static const std::pair<const char*, TBandKind> kinds[] = {
        {"pageHeader", TBandKind::PageHeader}, {"pageFooter", TBandKind::PageFooter},
        {"document", TBandKind::Document},     {"header", TBandKind::Header},
        {"rows", TBandKind::Rows},             {"block", TBandKind::Block},
        {"continued", TBandKind::Continued},   {"resumed", TBandKind::Resumed},
        {"summary", TBandKind::Summary},       {"group", TBandKind::Group}};
    bool known = false;
    for (const auto& [name, kind] : kinds)
      if (type == name) band.kind = kind, known = true;
    if (!known)
      // The band kinds the printer lays out.
      Fail("\"type\" must be one of pageHeader, document, header, rows, block, continued, resumed, summary, group, "
           "pageFooter");
    band.dataset = Text(j, "dataset", "");
    // A band of rows or groups walks a dataset it names.
    if (band.kind == TBandKind::Rows && band.dataset.empty()) Fail("a rows band names its \"dataset\"");
    if (band.kind == TBandKind::Group && band.dataset.empty()) Fail("a group band names its \"dataset\"");
    band.beside = Text(j, "beside", "");
    // Only rows walk a second dataset beside them.
    if (!band.beside.empty() && band.kind != TBandKind::Rows) Fail("only a rows band walks a dataset \"beside\"");
    band.height = Number(j, "height", -1);
    // A band without a height could not be placed.
    if (band.height < 0) Fail("a band needs its \"height\" in mm");
    band.newPage = Flag(j, "newPage", band.kind == TBandKind::Document);
    band.keepTogether = Flag(j, "keepTogether", false);
    // Keeping together and the page foot belong to one kind of band each.
    if (band.keepTogether && band.kind != TBandKind::Document) Fail("only a document band is kept together");
    band.atFoot = Flag(j, "atFoot", false);
    if (band.atFoot && band.kind != TBandKind::Block) Fail("only a block stands at the foot of the page");
    if (j.contains("visible")) band.visible = Condition(j["visible"]);
    if (j.contains("when")) {
      // A band's rules give a test and a height.
      if (!j["when"].is_array()) Fail("\"when\" must be a list of rules");
      for (const auto& r : j["when"]) {
        OnlyMembers(r, {"if", "height"});
        // Each rule a test and a height.
        if (!r.contains("if") || !r.contains("height")) Fail("a band's rule gives \"if\" and \"height\"");
        band.heights.emplace_back(Condition(r["if"]), Number(r, "height", 0));
      }
    }
    if (j.contains("items")) {
      // A band's items are a list.
      if (!j["items"].is_array()) Fail("\"items\" must be a list");
      int n = 0;
      for (const auto& i : j["items"]) {
        TStep step(*this, "item " + std::to_string(++n));
        band.items.push_back(Item(i));
        // An item beside others needs its band to walk them.
        if (band.items.back().beside && band.beside.empty())
          Fail("an item \"beside\" needs its band to walk a dataset \"beside\"");
      }
    }
    return band;
  }

  TLayout Layout(const json& j) {
    if (!j.is_object() || !j.contains("format") || j["format"] != "TarnLayout")
      Fail(NotOurs());
    OnlyMembers(j, {"format", "version", "title", "page", "font", "preview", "bands"});
    // A newer layout may hold what this printer cannot draw.
    if (Number(j, "version", 1) > 1) Fail("it needs a newer version of TarnRep");
    TLayout layout;
    layout.file = file_;
    layout.title = Text(j, "title", "");
    if (j.contains("page")) {
      TStep step(*this, "page");
      const json& p = j["page"];
      OnlyMembers(p, {"width", "height", "left", "top", "right", "bottom", "topFrom", "roll", "columns", "columnWidth"});
      TPageSpec& s = layout.page;
      s.width = Number(p, "width", s.width);
      s.height = Number(p, "height", s.height);
      s.left = Number(p, "left", s.left);
      s.top = Number(p, "top", s.top);
      s.right = Number(p, "right", s.right);
      s.bottom = Number(p, "bottom", s.bottom);
      s.topFrom = Text(p, "topFrom", "");
      s.roll = Flag(p, "roll", false);
      s.columns = static_cast<int>(Number(p, "columns", 1));
      s.columnWidth = Number(p, "columnWidth", 0);
      // Columns across the paper, each fitting on it.
      if (s.columns < 1 || s.columns > 10) Fail("\"columns\" must be between 1 and 10");
      if (s.columns > 1 && (s.columnWidth <= 0 || s.left + s.columns * s.columnWidth > s.width + 1e-6))
        Fail("the columns need a \"columnWidth\" that fits on the paper");
      // Margins inside the paper.
      if (s.width <= 0 || s.left + s.right >= s.width ||
          (!s.roll && (s.height <= 0 || s.top + s.bottom >= s.height)))
        Fail("the paper is smaller than its margins");
    }
    if (j.contains("preview")) {
      TStep step(*this, "preview");
      const json& p = j["preview"];
      OnlyMembers(p, {"zoom", "fileName"});
      layout.previewZoom = Number(p, "zoom", 0);
      // The preview's zoom, as far as the preview goes.
      if (layout.previewZoom < 0 || layout.previewZoom > 10) Fail("\"zoom\" must be between 0 and 10");
      layout.exportName = Text(p, "fileName", "");
    }
    TFontSpec f = Font(j);
    layout.fontFamily = f.family.value_or(layout.fontFamily);
    layout.fontSize = f.size.value_or(layout.fontSize);
    // A layout without bands prints nothing.
    if (!j.contains("bands") || !j["bands"].is_array()) Fail("a layout lists its \"bands\"");
    int n = 0;
    for (const auto& b : j["bands"]) {
      TStep step(*this, "band " + std::to_string(++n));
      layout.bands.push_back(Band(b));
    }
    return layout;
  }

  static std::string NotOurs() {
    return "it is not a Tarn layout file (layouts made by other report designers cannot be read; see LAYOUT.md)";
  }

 private:
  std::string file_;
  std::vector<std::string> trail_;
};

// The line on which the text nests deeper than the limit; 0 when it never
// does. Strings and comments are passed over as the JSON reader reads them, so
// the count is the reader's own; the reader ends at a NUL byte, and so does this.
int LineNestedTooDeep(const std::string& whole) {
  const std::string_view text(whole.data(), std::min(whole.find('\0'), whole.size()));
  int depth = 0, line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
    } else if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '\n') ++line;
      }
    } else if (text.substr(i, 2) == "//") {
      while (i + 1 < text.size() && text[i + 1] != '\n' && text[i + 1] != '\r') ++i;
    } else if (text.substr(i, 2) == "/*") {
      for (i += 2; i < text.size() && text.substr(i, 2) != "*/"; ++i)
        if (text[i] == '\n') ++line;
      ++i;
    } else if (c == '{' || c == '[') {
      if (++depth > kLayoutNestingLimit) return line;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return 0;
}

}  // namespace

TLayout ParseLayout(const std::string& text, const std::string& fileName) {
  TParser parser(fileName);
  const size_t start = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (start == std::string::npos || text[start] != '{') parser.Fail(TParser::NotOurs());
  if (const int line = LineNestedTooDeep(text))
    // A text nested deeper than any layout is refused before it is read.
    parser.Fail("line " + std::to_string(line) + ": it nests more than " + std::to_string(kLayoutNestingLimit) +
                " levels deep");
  json j;
  try {
    j = json::parse(text, nullptr, true, true);  // comments are allowed
  } catch (const json::parse_error& e) {
    // A layout the reader cannot read is told where it breaks.
    parser.Fail("it is not well-formed at byte " + std::to_string(e.byte) + " (" + e.what() + ")");
  } catch (const json::exception& e) {
    // A number past what a double holds (1e99999) ends the reading as well.
    parser.Fail(std::string("it holds a number too large to read (") + e.what() + ")");
  }
  return parser.Layout(j);
}

TLayout LoadLayoutFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    // A missing layout file is told, not printed empty.
    throw EReportError(exitLayout, "Layout " + file.string() + ": the file does not exist");
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Likewise one that cannot be read.
  if (!in) throw EReportError(exitLayout, "Layout " + file.string() + ": the file cannot be read");
  return ParseLayout(text.str(), file.string());
}

}  // namespace tarn::rep
