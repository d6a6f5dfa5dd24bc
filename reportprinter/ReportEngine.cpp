#include "reportprinter/ReportEngine.h"

#include <QImageReader>
#include <QString>

#include <limits>

#include "reportprinter/PagePainter.h"
#include "reportprinter/ReportError.h"

namespace tarn::rep {
namespace {

// Page numbers are known only once every page is laid out: the texts carry
// these marks until then.
const std::string kPageMark = "\xEE\x80\x80";   // U+E000
const std::string kPagesMark = "\xEE\x80\x81";  // U+E001

class TEngine {
 public:
  TEngine(const TLayout& layout, TDataSets& data) : layout_(layout), data_(data) {
    out_.width = layout.page.width;
    out_.height = layout.page.height;
    out_.previewZoom = layout.previewZoom;
    out_.exportName = layout.exportName;
    Check();
    // A report may take its name from its data: "[mst_Main.Title]".
    out_.title = Evaluate(layout.title, data.Master());
  }

  TReportPages Run() {
    TPullDataSet* master = data_.Master();
    top_ = layout_.page.top;
    if (!layout_.page.topFrom.empty()) {
      bool ok = false;
      const double t = QString::fromStdString(Lookup(layout_.page.topFrom, nullptr)).trimmed().toDouble(&ok);
      if (ok && t >= 0 && t < layout_.page.height - layout_.page.bottom) top_ = t;
    }
    master->First();
    bool first = true;
    while (!master->Eof()) {
      RunKept(first);
      first = false;
      master->Next();
    }
    // The closing bands of the whole report, also when it holds no document.
    for (const auto& band : layout_.bands) {
      if (band.kind != TBandKind::Summary) continue;
      if (out_.pages.empty()) NewPage();
      Emit(band, nullptr, 0);
    }
    if (layout_.page.roll) out_.height = y_ + layout_.page.bottom;
    for (size_t n = 0; n < out_.pages.size(); ++n)
      for (auto& item : out_.pages[n].items) {
        Replace(item.text, kPageMark, std::to_string(n + 1));
        Replace(item.text, kPagesMark, std::to_string(out_.pages.size()));
      }
    return std::move(out_);
  }

 private:
  // Every dataset a layout names must be one of the form's.
  void Check() {
    int b = 0;
    for (const auto& band : layout_.bands) {
      const std::string where = "band " + std::to_string(++b);
      if (!band.dataset.empty() && !data_.Find(band.dataset)) Unknown(where, band.dataset);
      for (const std::string& set : {band.dataset, band.beside}) {
        if ((band.kind != TBandKind::Rows && band.kind != TBandKind::Group) || set.empty()) continue;
        if (!data_.Find(set)) Unknown(where, set);
        // A dataset of one row is no list: a rows or group band over it would walk nothing, its rows left out unseen.
        if (!data_.Find(set)->HasRows())
          Fail(where + ": the dataset \"" + set + "\" has one row and cannot feed a rows or group band");
      }
      CheckCondition(where, band.visible);
      for (const auto& [c, h] : band.heights) CheckCondition(where, c);
      int i = 0;
      for (const auto& item : band.items) {
        const std::string at = where + ": item " + std::to_string(++i);
        CheckText(at, item.text);
        CheckCondition(at, item.visible);
        CheckKey(at, item.xFrom);
        CheckKey(at, item.yFrom);
        for (const auto& v : item.variants) {
          CheckCondition(at, v.when);
          if (v.text) CheckText(at, *v.text);
        }
      }
    }
    CheckKey("page", layout_.page.topFrom);
    CheckText("title", layout_.title);
  }
  // Holds walks a test as deep as it nests: a layout made in code is held to
  // the depth a layout file is.
  void CheckCondition(const std::string& where, const TCondition& c, int depth = 1) {
    if (depth > kLayoutNestingLimit)
      Fail(where + ": its tests nest more than " + std::to_string(kLayoutNestingLimit) + " levels deep");
    CheckKey(where, c.key);
    for (const auto& p : c.parts) CheckCondition(where, p, depth + 1);
  }
  void CheckText(const std::string& where, const std::string& text) {
    for (size_t at = 0; (at = text.find('[', at)) != std::string::npos;) {
      if (text.compare(at, 2, "[[") == 0) { at += 2; continue; }
      const size_t end = text.find(']', at);
      if (end == std::string::npos) break;
      const std::string field = text.substr(at + 1, end - at - 1);
      if (field != "#Page" && field != "#Pages") CheckKey(where, field);
      at = end + 1;
    }
  }
  void CheckKey(const std::string& where, const std::string& key) {
    const size_t dot = key.find('.');
    if (dot != std::string::npos && !data_.Find(key.substr(0, dot))) Unknown(where, key.substr(0, dot));
  }
  [[noreturn]] void Unknown(const std::string& where, const std::string& set) {
    // A layout naming a dataset this report lacks would print blanks for it as if they were its values.
    Fail(where + ": there is no dataset \"" + set + "\" (this report has " + data_.Names() + ")");
  }
  [[noreturn]] void Fail(const std::string& what) {
    throw EReportError(exitLayout, "Layout " + layout_.file + ": " + what);
  }

  void Warn(const std::string& text) {
    for (const auto& w : out_.warnings)
      if (w == text) return;
    out_.warnings.push_back(text);
  }

  static void Replace(std::string& text, const std::string& mark, const std::string& with) {
    for (size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += with.size())
      text.replace(at, mark.size(), with);
  }

  // "Dataset.Key", or a bare key of the band's own dataset (the master's when it has none).
  std::string Lookup(const std::string& key, TPullDataSet* own) const {
    const size_t dot = key.find('.');
    if (dot != std::string::npos) return data_.Find(key.substr(0, dot))->Value(key.substr(dot + 1));
    return (own ? own : data_.Master())->Value(key);
  }

  bool Holds(const TCondition& c, TPullDataSet* own) const {
    using K = TCondition::Kind;
    switch (c.kind) {
      case K::Always: return true;
      case K::All:
        for (const auto& p : c.parts)
          if (!Holds(p, own)) return false;
        return true;
      case K::Any:
        for (const auto& p : c.parts)
          if (Holds(p, own)) return true;
        return false;
      default: break;
    }
    const std::string v = Lookup(c.key, own);
    switch (c.kind) {
      case K::Equals: return v == c.values[0];
      case K::NotEquals: return v != c.values[0];
      case K::In:
        for (const auto& w : c.values)
          if (v == w) return true;
        return false;
      case K::Empty: return QString::fromStdString(v).trimmed().isEmpty();
      case K::NotEmpty: return !QString::fromStdString(v).trimmed().isEmpty();
      default: return false;
    }
  }

  // The text with its values in, leaving out its lines whose fields all come out empty.
  std::string EvaluateDroppingEmptyLines(const std::string& text, TPullDataSet* own) const {
    std::string out;
    bool first = true;
    for (size_t from = 0;;) {
      const size_t end = text.find('\n', from);
      const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
      int fields = 0, filled = 0;
      const std::string shown = Evaluate(line, own, &fields, &filled);
      if (fields == 0 || filled > 0) {
        out += (first ? "" : "\n") + shown;
        first = false;
      }
      if (end == std::string::npos) break;
      from = end + 1;
    }
    return out;
  }

  // Values go in as they stand: a bracket inside a value is never read again.
  // fields and filled count the line's fields and those with a value.
  std::string Evaluate(const std::string& text, TPullDataSet* own, int* fields = nullptr, int* filled = nullptr) const {
    std::string out;
    for (size_t at = 0; at < text.size();) {
      if (text[at] != '[') { out += text[at++]; continue; }
      if (text.compare(at, 2, "[[") == 0) { out += '['; at += 2; continue; }
      const size_t end = text.find(']', at);
      if (end == std::string::npos) { out += text.substr(at); break; }
      const std::string field = text.substr(at + 1, end - at - 1);
      if (field == "#Page") {
        out += kPageMark;
      } else if (field == "#Pages") {
        out += kPagesMark;
      } else {
        const std::string value = Lookup(field, own);
        if (fields) ++*fields;
        if (filled && !QString::fromStdString(value).trimmed().isEmpty()) ++*filled;
        out += value;
      }
      at = end + 1;
    }
    return out;
  }

  TPullDataSet* OwnSet(const TBand& band) const {
    return band.dataset.empty() ? data_.Master() : data_.Find(band.dataset);
  }

  double Height(const TBand& band) const {
    if (!Holds(band.visible, OwnSet(band))) return -1;
    double h = band.height;
    for (const auto& [c, height] : band.heights)
      if (Holds(c, OwnSet(band))) h = height;
    return h;
  }

  TResolvedFont Font(const TFontSpec& base, const TFontSpec& over) const {
    TResolvedFont f;
    f.family = over.family.value_or(base.family.value_or(layout_.fontFamily));
    f.size = over.size.value_or(base.size.value_or(layout_.fontSize));
    f.bold = over.bold.value_or(base.bold.value_or(false));
    f.italic = over.italic.value_or(base.italic.value_or(false));
    f.underline = over.underline.value_or(base.underline.value_or(false));
    return f;
  }

  void Place(const TBand& band, double top) {
    for (auto& p : Build(band, top)) out_.pages.back().items.push_back(std::move(p));
  }

  // The band's items with their values, from top.
  std::vector<TPageItem> Build(const TBand& band, double top) {
    std::vector<TPageItem> built;
    TPullDataSet* const bandOwn = OwnSet(band);
    TPullDataSet* beside = band.beside.empty() ? nullptr : data_.Find(band.beside);
    for (const auto& item : band.items) {
      TPullDataSet* own = item.beside ? beside : bandOwn;
      // Of two lists side by side, the one that has ended prints nothing more.
      if (beside && own->Eof()) continue;
      if (!Holds(item.visible, own)) continue;
      TPageItem p;
      p.kind = item.kind;
      double x = item.x, y = item.y, w = item.w, h = item.h;
      std::string text = item.text;
      TFontSpec font = item.font;
      THAlign align = item.align;
      std::optional<uint32_t> color = item.color;
      bool visible = true;
      for (const auto& v : item.variants) {
        if (!Holds(v.when, own)) continue;
        x = v.x.value_or(x), y = v.y.value_or(y), w = v.w.value_or(w), h = v.h.value_or(h);
        if (v.text) text = *v.text;
        if (v.visible) visible = *v.visible;
        if (v.align) align = *v.align;
        if (v.color) color = v.color;
        if (v.font.family) font.family = v.font.family;
        if (v.font.size) font.size = v.font.size;
        if (v.font.bold) font.bold = v.font.bold;
        if (v.font.italic) font.italic = v.font.italic;
        if (v.font.underline) font.underline = v.font.underline;
      }
      if (!visible) continue;
      auto placed = [&](const std::string& key, double& at) {
        if (key.empty()) return;
        bool ok = false;
        const double v = QString::fromStdString(Lookup(key, own)).trimmed().toDouble(&ok);
        if (ok) at = v;
      };
      placed(item.xFrom, x);
      placed(item.yFrom, y);
      p.rotate = item.rotate;
      p.x = layout_.page.left + x;
      p.y = top + y;
      p.w = w;
      p.h = h;
      p.text = item.dropEmptyLines ? EvaluateDroppingEmptyLines(text, own) : Evaluate(text, own);
      if (item.kind == TItemKind::Image) {
        if (p.text.empty()) continue;
        if (!QImageReader(QString::fromStdString(p.text)).canRead()) {
          // A picture that cannot be read is left out and said; the rest of the report prints.
          Warn("The picture " + p.text + " cannot be read; the report is printed without it");
          continue;
        }
      }
      p.font = Font(font, {});
      p.align = align;
      p.valign = item.valign;
      p.markup = item.markup;
      p.wrap = item.wrap;
      p.padding = item.padding;
      p.borders = item.borders;
      p.lineWidth = item.lineWidth;
      p.fill = item.fill;
      p.color = color;
      p.grow = item.grow;
      built.push_back(std::move(p));
    }
    return built;
  }

  // A row whose growing texts need more room than the band's height grows by
  // the most any of them lacks, and so do the cells that reach its foot.
  static double Grown(std::vector<TPageItem>& items, double top, double height) {
    double extra = 0;
    for (const auto& p : items)
      if (p.grow && p.kind == TItemKind::Text) extra = std::max(extra, TextHeight(p) - p.h);
    if (extra <= 1e-6) return height;
    for (auto& p : items)
      if (p.kind != TItemKind::Line && p.y + p.h >= top + height - 1e-6) p.h += extra;
    return height + extra;
  }

  // The visible bands of a kind, one under the other from y; their height.
  double PlaceAll(TBandKind kind, double y) {
    double total = 0;
    for (const auto& band : layout_.bands) {
      if (band.kind != kind) continue;
      const double h = Height(band);
      if (h < 0) continue;
      Place(band, y + total);
      total += h;
    }
    return total;
  }
  double HeightOf(TBandKind kind) const {
    double total = 0;
    for (const auto& band : layout_.bands)
      if (band.kind == kind) total += std::max(0.0, Height(band));
    return total;
  }

  void NewPage() {
    out_.pages.emplace_back();
    fresh_ = true;
    column_ = 0;
    if (layout_.page.roll) {
      // The strip never ends: it has no foot to keep free.
      limit_ = std::numeric_limits<double>::infinity();
    } else {
      limit_ = layout_.page.height - layout_.page.bottom - HeightOf(TBandKind::PageFooter);
      PlaceAll(TBandKind::PageFooter, limit_);
    }
    y_ = top_ + PlaceAll(TBandKind::PageHeader, top_);
    columnTop_ = y_;
  }

  // The next column of the page from its top, or a new page after the last column.
  void NextColumnOrPage() {
    if (column_ + 1 >= layout_.page.columns) {
      NewPage();
      return;
    }
    ++column_;
    y_ = columnTop_;
    fresh_ = true;
  }

  // Ends the page where the document goes on, and opens the next one.
  void Break(const TBand* header) {
    PlaceAll(TBandKind::Continued, std::min(y_, limit_ - HeightOf(TBandKind::Continued)));
    NewPage();
    y_ += PlaceAll(TBandKind::Resumed, y_);
    if (header) Emit(*header, nullptr, 0);
  }

  // Places a band where the page has room for it and for reserve below it.
  void Emit(const TBand& band, const TBand* header, double reserve) {
    double h = Height(band);
    if (h < 0) return;
    std::vector<TPageItem> items = Build(band, 0);
    h = Grown(items, 0, h);
    if (!fresh_ && y_ + h + reserve > limit_ + 1e-6) Break(header);
    for (auto& p : items) {
      p.y += y_;
      p.x += column_ * layout_.page.columnWidth;
      out_.pages.back().items.push_back(std::move(p));
    }
    y_ += h;
    fresh_ = false;
  }

  // A block at the foot of the page: on this page when it fits under what
  // stands there, else on the next; the rows band before it (when there is
  // one) draws its columns' rules down to it, empty.
  void EmitAtFoot(const TBand& band, const TBand* rows) {
    const double h = Height(band);
    if (h < 0) return;
    if (!fresh_ && y_ + h > limit_ + 1e-6) Break(nullptr);
    const double foot = limit_ - h;
    if (rows && foot > y_ + 1e-6) {
      for (TPageItem p : Build(*rows, 0)) {
        if (!(p.borders & (borderLeft | borderRight))) continue;
        p.text.clear();
        p.fill.reset();
        p.borders &= borderLeft | borderRight;
        p.y = y_;
        p.h = foot - y_;
        p.x += column_ * layout_.page.columnWidth;
        out_.pages.back().items.push_back(std::move(p));
      }
    }
    y_ = std::max(y_, foot);
    Emit(band, nullptr, 0);
  }

  // A document kept together that broke across a page after it had started
  // below a page's top is taken back and laid out again from the next page.
  void RunKept(bool first) {
    const TBand* start = nullptr;
    for (const auto& band : layout_.bands)
      if (band.kind == TBandKind::Document) start = &band;
    if (!start || !start->keepTogether || start->newPage || first || out_.pages.empty() || layout_.page.roll) {
      RunDocument(first);
      return;
    }
    const size_t pages = out_.pages.size(), items = out_.pages.back().items.size();
    const double y = y_, limit = limit_, columnTop = columnTop_;
    const int column = column_;
    const bool fresh = fresh_;
    RunDocument(false);
    if (out_.pages.size() == docPage_ || docAtTop_) return;
    out_.pages.resize(pages);
    out_.pages.back().items.resize(items);
    y_ = y, limit_ = limit, columnTop_ = columnTop, column_ = column, fresh_ = fresh;
    NextColumnOrPage();
    RunDocument(false);
  }

  void RunDocument(bool first) { RunBands(0, layout_.bands.size(), first); }

  // The bands [begin, end) for the current document; a group band repeats
  // the bands after it, up to the next group band, for each of its rows.
  void RunBands(size_t begin, size_t end, bool first) {
    const TBand* header = nullptr;
    const TBand* rowsBand = nullptr;  // the last rows band printed, for a block at the foot
    for (size_t i = begin; i < end; ++i) {
      const TBand& band = layout_.bands[i];
      switch (band.kind) {
        case TBandKind::Document:
        {
          // Documents that share pages start a page of their own only when they do not fit.
          const double h = Height(band);
          const bool strip = layout_.page.roll && !out_.pages.empty();
          // A document band left out starts no page (only the very first one is needed).
          const bool hidden = h < 0 && !out_.pages.empty();
          if (!strip && !hidden) {
            if (first || band.newPage || out_.pages.empty())
              NewPage();
            else if (h >= 0 && y_ + h > limit_ + 1e-6)
              NextColumnOrPage();
          }
          docAtTop_ = fresh_;
          Emit(band, nullptr, 0);
          docPage_ = out_.pages.size();
        }
          break;
        case TBandKind::Header:
          header = &band;
          Emit(band, nullptr, 0);
          break;
        case TBandKind::Rows: {
          TPullDataSet* rows = data_.Find(band.dataset);
          TPullDataSet* beside = band.beside.empty() ? nullptr : data_.Find(band.beside);
          rows->First();
          if (beside) beside->First();
          // A block at the foot after the rows keeps its room free on every page they take.
          double reserve = HeightOf(TBandKind::Continued);
          for (size_t k = i + 1; k < end && layout_.bands[k].kind != TBandKind::Group; ++k)
            if (layout_.bands[k].atFoot) reserve = std::max(reserve, Height(layout_.bands[k]));
          // Two lists side by side go on together, each in its own place, until both have ended.
          while (!rows->Eof() || (beside && !beside->Eof())) {
            Emit(band, header, reserve);
            if (!rows->Eof()) rows->Next();
            if (beside && !beside->Eof()) beside->Next();
          }
          header = nullptr;
          rowsBand = &band;
          break;
        }
        case TBandKind::Block:
          if (band.newPage && Height(band) >= 0 && !fresh_) NewPage();
          if (band.atFoot) EmitAtFoot(band, rowsBand);
          else Emit(band, nullptr, 0);
          break;
        case TBandKind::Group: {
          size_t last = i + 1;
          while (last < end && layout_.bands[last].kind != TBandKind::Group) ++last;
          TPullDataSet* rows = data_.Find(band.dataset);
          if (Height(band) >= 0)
            for (rows->First(); !rows->Eof(); rows->Next()) {
              Emit(band, nullptr, 0);
              RunBands(i + 1, last, false);
            }
          i = last - 1;
          header = nullptr;
          break;
        }
        default: break;
      }
    }
  }

  const TLayout& layout_;
  TDataSets& data_;
  TReportPages out_;
  double top_ = 0, y_ = 0, limit_ = 0;
  double columnTop_ = 0;  // where the columns of the page start, under its header
  int column_ = 0;
  bool fresh_ = true;
  // Where the current document began: its page count and whether at a page's top.
  size_t docPage_ = 0;
  bool docAtTop_ = true;
};

}  // namespace

TReportPages PrepareReport(const TLayout& layout, TDataSets& data) { return TEngine(layout, data).Run(); }

std::vector<TTextRun> MarkupRuns(const std::string& text, const TResolvedFont& font, bool markup) {
  std::vector<TTextRun> runs;
  TTextRun run{"", font.bold, font.italic, font.underline};
  if (!markup) {
    run.text = text;
    runs.push_back(run);
    return runs;
  }
  auto flush = [&] {
    if (!run.text.empty()) runs.push_back(run);
    run.text.clear();
  };
  for (size_t at = 0; at < text.size();) {
    struct TTag { const char* tag; bool TTextRun::*flag; bool on; };
    static const TTag tags[] = {{"<b>", &TTextRun::bold, true},       {"</b>", &TTextRun::bold, false},
                                {"<i>", &TTextRun::italic, true},     {"</i>", &TTextRun::italic, false},
                                {"<u>", &TTextRun::underline, true},  {"</u>", &TTextRun::underline, false}};
    bool tagged = false;
    for (const auto& t : tags) {
      const size_t n = std::char_traits<char>::length(t.tag);
      if (text.size() - at >= n && QString::fromStdString(text.substr(at, n)).compare(t.tag, Qt::CaseInsensitive) == 0) {
        flush();
        run.*t.flag = t.on;
        at += n;
        tagged = true;
        break;
      }
    }
    if (!tagged) run.text += text[at++];
  }
  flush();
  if (runs.empty()) runs.push_back(run);
  return runs;
}

std::string PlainText(const std::string& text, bool markup) {
  std::string out;
  for (const auto& r : MarkupRuns(text, {}, markup)) out += r.text;
  return out;
}

std::string WithoutTrailingLines(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == ' ' || text[end - 1] == '\r')) --end;
  return text.substr(0, end);
}

std::string ShownText(const TPageItem& item) {
  if (item.kind != TItemKind::Text) return "";
  return WithoutTrailingLines(PlainText(item.text, item.markup));
}

}  // namespace tarn::rep
