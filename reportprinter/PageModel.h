#pragma once
// The prepared report: every page with what it shows, in mm from the paper's
// top-left corner, values already in place. Every output draws or writes from
// this one model, so preview, print, PDF, Word and spreadsheet agree.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reportprinter/Layout.h"

namespace tarn::rep {

struct TResolvedFont {
  std::string family;
  double size = 8;
  bool bold = false, italic = false, underline = false;
};

struct TPageItem {
  TItemKind kind = TItemKind::Text;
  double x = 0, y = 0, w = 0, h = 0;
  std::string text;  // the text (with its tags when markup), or the picture's file
  TResolvedFont font;
  THAlign align = THAlign::Left;
  TVAlign valign = TVAlign::Center;
  bool markup = false, wrap = false;
  double padding = 0.5;
  unsigned borders = 0;
  double lineWidth = 0.2;
  std::optional<uint32_t> fill;
  std::optional<uint32_t> color;  // of the text; black when unset
  int rotate = 0;  // 90: reads up the page (see TLayoutItem)
  bool grow = false;  // the band grew to hold all of its lines
};

struct TPage {
  std::vector<TPageItem> items;
};

struct TReportPages {
  std::string title;
  double width = 210, height = 297;
  std::vector<TPage> pages;
  double previewZoom = 0;  // the layout's (0: the page's width)
  std::string exportName;  // the name the preview's exports take, empty for the printout's
  std::vector<std::string> warnings;  // what was left out, for standard error
};

// A text's runs by its tags <b>, <i>, <u> and their closers; other text,
// brackets included, prints as it stands.
struct TTextRun {
  std::string text;
  bool bold = false, italic = false, underline = false;
};
std::vector<TTextRun> MarkupRuns(const std::string& text, const TResolvedFont& font, bool markup);
// The text without its tags.
std::string PlainText(const std::string& text, bool markup);
// What a text item shows, without its tags and its empty last lines; empty
// when it shows nothing but blanks. Files without a page (the spreadsheet)
// take their cells from it.
std::string ShownText(const TPageItem& item);
// The text without the blank lines at its end (a cell of five address lines
// of which two are used).
std::string WithoutTrailingLines(const std::string& text);

}  // namespace tarn::rep
