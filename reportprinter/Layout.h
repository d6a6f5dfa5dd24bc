#pragma once
// A report layout as its file gives it (LAYOUT.md tells the format): the page,
// the bands in print order and the items of each band, with the small rules
// that show, hide, move or re-word an item by a value of the print data.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarn::rep {

// A test on values of the current rows; an empty one always holds.
struct TCondition {
  enum class Kind { Always, Equals, NotEquals, In, Empty, NotEmpty, All, Any };
  Kind kind = Kind::Always;
  std::string key;  // "Dataset.Key", or "Key" of the band's own dataset
  std::vector<std::string> values;
  std::vector<TCondition> parts;
};

struct TFontSpec {
  std::optional<std::string> family;
  std::optional<double> size;  // points
  std::optional<bool> bold, italic, underline;
};

enum class THAlign { Left, Center, Right };
enum class TVAlign { Top, Center, Bottom };
enum class TItemKind { Text, Line, Box, Image };

enum TBorder : unsigned { borderLeft = 1, borderTop = 2, borderRight = 4, borderBottom = 8, borderAll = 15 };

// What a rule may change on an item when its test holds.
struct TItemVariant {
  TCondition when;
  std::optional<double> x, y, w, h;
  std::optional<std::string> text;
  std::optional<bool> visible;
  std::optional<THAlign> align;
  TFontSpec font;
  std::optional<uint32_t> color;
};

struct TLayoutItem {
  TItemKind kind = TItemKind::Text;
  double x = 0, y = 0, w = 0, h = 0;  // mm inside the band; a line runs from (x, y) to (x + w, y + h)
  std::string text;                   // text with [fields]; for an image, the picture's file
  TFontSpec font;
  THAlign align = THAlign::Left;
  TVAlign valign = TVAlign::Center;
  bool markup = false;  // <b>, <i> and <u> in values print as bold, italic, underlined
  bool wrap = false;    // words wrap onto further lines of the box
  // The box takes as many lines as its text needs (it wraps): its band grows
  // by what it lacks, and the band's cells that reach its foot grow with it.
  bool grow = false;
  // A line of the text whose fields all come out empty is left out, and the
  // lines under it close up (an address of which some lines are unused); a
  // line without fields always prints.
  bool dropEmptyLines = false;
  double padding = 0.5;
  unsigned borders = 0;
  double lineWidth = 0.2;  // of borders and lines, mm
  std::optional<uint32_t> fill;  // 0xRRGGBB
  std::optional<uint32_t> color;  // of the text, 0xRRGGBB; black when unset
  // In a rows band walked beside another dataset: the item reads that
  // dataset's row (the right-hand list of two side by side).
  bool beside = false;
  TCondition visible;
  std::vector<TItemVariant> variants;
  // Values ("Dataset.Key" or "Key") whose numbers, when they hold one, take
  // the place of x and y: items a user places (a cheque's fields).
  std::string xFrom, yFrom;
  // 90: the text is turned a quarter turn to the left, reading up the page
  // from the foot of its box; the box itself stays as x, y, w, h give it.
  int rotate = 0;
};

// Summary: once after the last document (on a page of its own when no
// document printed), where the page has room for it. Group: once per row of
// its dataset, with the header, rows and block bands that follow it up to the
// next group band (the schedules of a balance sheet, each with its lines).
enum class TBandKind { PageHeader, PageFooter, Document, Header, Rows, Block, Continued, Resumed, Summary, Group };

struct TBand {
  TBandKind kind = TBandKind::Block;
  std::string dataset;  // rows: the dataset walked; others: the dataset bare [Key]s read
  // rows: a second dataset walked in step with the first, so that two lists
  // print side by side, each from the band's top; the band prints as often as
  // the longer list has rows, and the items of a list that has ended are left out.
  std::string beside;
  double height = 0;
  // document: each document starts a page (the default); block: the block
  // starts a page of its own (not by default).
  bool newPage = true;
  // document: a document that shares pages and would break across one starts
  // on the next page instead, where it fits there.
  bool keepTogether = false;
  // block: printed at the foot of the page (over its page footer), the
  // columns' rules of the rows band before it drawn down to it.
  bool atFoot = false;
  TCondition visible;
  std::vector<std::pair<TCondition, double>> heights;  // height rules, the last holding wins
  std::vector<TLayoutItem> items;
};

struct TPageSpec {
  double width = 210, height = 297;
  double left = 10, top = 10, right = 10, bottom = 10;
  std::string topFrom;  // "Dataset.Key" whose value, when a number, replaces the top margin
  // A paper roll (a thermal printer's): one strip as long as what is printed,
  // documents one after another; height is not used.
  bool roll = false;
  // Documents that share pages flow down a column of this width and then the
  // next (sheets of labels); 1 column: the page's width.
  int columns = 1;
  double columnWidth = 0;
};

struct TLayout {
  std::string file;
  std::string title;
  TPageSpec page;
  std::string fontFamily = "Arial";
  double fontSize = 8;
  std::vector<TBand> bands;
  // The preview: its zoom (0: the page's width fills the window) and the name
  // its exports take, empty for the printout's own.
  double previewZoom = 0;
  std::string exportName;
};

// How deep a layout may nest: the braces and brackets of its text, and so its
// tests ("all" and "any" inside one another). Reading and drawing walk the
// nesting; a file nested thousands deep would run them out of stack. The
// built-in layouts nest less than ten deep.
constexpr int kLayoutNestingLimit = 64;

// Both throw EReportError (exitLayout) with a message naming the file.
TLayout ParseLayout(const std::string& text, const std::string& fileName);
TLayout LoadLayoutFile(const std::filesystem::path& file);

}  // namespace tarn::rep
