#include "reportprinter/PagePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/ScriptFonts.h"

namespace tarn::rep {
namespace {

// Letters of the Indian scripts (Devanagari to Malayalam), whose glyphs are
// joined and reordered when drawn.
bool HasIndianLetters(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0900 && c.unicode() < 0x0D80; });
}

// The letters of a text, one glyph to a letter in the first of the font's
// faces that has it, laid along the baseline from at and drawn in a colour
// that does not show: what a PDF reader finds, copies and searches.
void DrawLettersUnseen(QPainter& painter, const QFont& font, QPointF at, const QString& text) {
  const double pixels = font.pointSizeF() * painter.device()->logicalDpiY() / 72.0;
  std::vector<QRawFont> faces;
  for (const QString& family : font.families()) {
    QFont face = font;
    face.setFamilies({family});
    QRawFont raw = QRawFont::fromFont(face);
    if (!raw.isValid()) continue;
    raw.setPixelSize(pixels);
    faces.push_back(raw);
  }
  if (faces.empty()) return;
  const auto faceOf = [&](const QString& letter) {
    for (size_t k = 0; k < faces.size(); ++k)
      if (faces[k].supportsCharacter(letter.toUcs4().value(0))) return k;
    return size_t{0};
  };
  painter.save();
  painter.setPen(QColor(0, 0, 0, 0));
  for (qsizetype from = 0; from < text.size();) {
    // A run of letters of one face; blanks go with the run they stand in.
    const size_t face = faceOf(text.mid(from, 1));
    qsizetype to = from;
    while (to < text.size() && (text[to] == ' ' || faceOf(text.mid(to, 1)) == face)) ++to;
    const QString run = text.mid(from, to - from);
    const QList<quint32> glyphs = faces[face].glyphIndexesForString(run);
    const QList<QPointF> advances = faces[face].advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    double x = 0;
    for (const QPointF& advance : advances) {
      positions.push_back(QPointF(x, 0));
      // A sign that takes no room of its own still steps on a little: readers
      // drop the blank after a letter that stands where the next one starts.
      x += std::max(advance.x(), pixels / 64);
    }
    QGlyphRun glyphRun;
    glyphRun.setRawFont(faces[face]);
    glyphRun.setGlyphIndexes(glyphs);
    glyphRun.setPositions(positions);
    painter.drawGlyphRun(at, glyphRun);
    at.rx() += x;
    from = to;
  }
  painter.restore();
}

// Draws a run of text at the baseline point. The PDF writer records each
// glyph with the one letter the face maps to it, so that the joined letters
// and reordered vowel signs of the Indian scripts would read back wrong or
// not at all: such a run is drawn as its outlines, with its letters laid
// under them unseen.
void DrawRun(QPainter& painter, const QFont& font, QPointF at, const QString& text) {
  if (!HasIndianLetters(text)) {
    painter.drawText(at, text);
    return;
  }
  const QFont onDevice(font, painter.device());
  QPainterPath outlines;
  outlines.addText(at, onDevice, text);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);  // as text is drawn on a screen
  painter.fillPath(outlines, painter.pen().color());
  painter.restore();
  DrawLettersUnseen(painter, onDevice, at, text);
}

// How many of the text's letters start before right when it is drawn from x;
// a letter with its signs is kept or cut as a whole.
qsizetype LettersBefore(const QFontMetricsF& fm, const QString& text, double x, double right) {
  if (!HasIndianLetters(text)) {
    qsizetype keep = 0;
    double advance = 0;
    while (keep < text.size() && x + advance < right) advance += fm.horizontalAdvance(text.at(keep++));
    return keep;
  }
  QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
  qsizetype keep = 0;
  while (keep < text.size() && x + fm.horizontalAdvance(text.left(keep)) < right) {
    const qsizetype next = letters.toNextBoundary();
    keep = next < 0 ? text.size() : next;
  }
  return keep;
}

// A line of a text box: its runs, each with its own font.
using TLine = std::vector<TTextRun>;

struct TBoxText {
  QPainter& painter;
  const TPageItem& item;
  double mm;  // dots per mm

  QFontMetricsF Metrics(const TTextRun& r) const {
    return QFontMetricsF(ItemFont(item.font, r.bold, r.italic, r.underline), painter.device());
  }
  double Width(const TLine& line) const {
    double w = 0;
    for (const auto& r : line) w += Metrics(r).horizontalAdvance(QString::fromStdString(r.text));
    return w;
  }

  // Splits one line of runs into lines no wider than width, at blanks; a word
  // wider than the line keeps a line of its own.
  std::vector<TLine> Wrap(const TLine& line, double width) const {
    std::vector<TLine> out(1);
    double used = 0;
    for (const auto& run : line) {
      const QString text = QString::fromStdString(run.text);
      const QFontMetricsF fm = Metrics(run);
      for (qsizetype i = 0; i < text.size();) {
        qsizetype j = i;
        while (j < text.size() && text[j] == ' ') ++j;
        while (j < text.size() && text[j] != ' ') ++j;
        QString token = text.mid(i, j - i);  // a word with the blanks before it
        i = j;
        double tw = fm.horizontalAdvance(token);
        if (used > 0 && used + tw > width) {
          out.emplace_back();
          used = 0;
          while (token.startsWith(' ')) token.remove(0, 1);
          tw = fm.horizontalAdvance(token);
        }
        out.back().push_back({token.toStdString(), run.bold, run.italic, run.underline});
        used += tw;
      }
    }
    return out;
  }

  // The text's lines as the box shows them: its own line breaks, then, for a
  // wrapping box, the breaks its width makes.
  std::vector<TLine> Lines() const {
    const double pad = item.padding * mm;
    const double width = item.w * mm - 2 * pad;
    std::vector<TLine> lines;
    const auto runs = MarkupRuns(item.text, item.font, item.markup);
    TLine current;
    for (const auto& r : runs) {  // line breaks inside runs start new lines
      size_t from = 0;
      for (size_t nl; (nl = r.text.find('\n', from)) != std::string::npos; from = nl + 1) {
        current.push_back({r.text.substr(from, nl - from), r.bold, r.italic, r.underline});
        lines.push_back(std::move(current));
        current.clear();
      }
      current.push_back({r.text.substr(from), r.bold, r.italic, r.underline});
    }
    lines.push_back(std::move(current));
    if (item.wrap) {
      std::vector<TLine> wrapped;
      for (const auto& l : lines)
        for (auto& w : Wrap(l, width)) wrapped.push_back(std::move(w));
      lines = std::move(wrapped);
    }
    return lines;
  }
  double LineHeight() const { return Metrics({"", item.font.bold, item.font.italic, item.font.underline}).height(); }

  void Draw() {
    const double pad = item.padding * mm;
    const QRectF box(item.x * mm, item.y * mm, item.w * mm, item.h * mm);
    const QRectF inner = box.adjusted(pad, 0, -pad, 0);
    const std::vector<TLine> lines = Lines();
    const QFontMetricsF base = Metrics({"", item.font.bold, item.font.italic, item.font.underline});
    const double lineHeight = base.height();
    const double total = lineHeight * static_cast<double>(lines.size());
    double y = inner.top();
    if (item.valign == TVAlign::Center) y = inner.top() + (inner.height() - total) / 2;
    if (item.valign == TVAlign::Bottom) y = inner.bottom() - total;
    painter.save();
    painter.setClipRect(box);
    painter.setPen(item.color ? QColor::fromRgb(*item.color) : QColor(Qt::black));
    for (const auto& line : lines) {
      const double width = Width(line);
      double x = inner.left();
      if (width <= inner.width()) {
        if (item.align == THAlign::Center) x += (inner.width() - width) / 2;
        if (item.align == THAlign::Right) x += inner.width() - width;
      }
      const double baseline = y + base.ascent();
      for (const auto& r : line) {
        if (x >= box.right()) break;
        const QFont font = ItemFont(item.font, r.bold, r.italic, r.underline);
        const QFontMetricsF fm(font, painter.device());
        QString text = QString::fromStdString(r.text);
        // A text longer than its cell is cut at the cell's edge: what lies beyond
        // it is neither drawn nor in the file.
        text.truncate(LettersBefore(fm, text, x, box.right()));
        painter.setFont(font);
        DrawRun(painter, font, QPointF(x, baseline), text);
        x += fm.horizontalAdvance(text);
      }
      y += lineHeight;
    }
    painter.restore();
  }
};

void DrawBorders(QPainter& painter, const TPageItem& item, double mm) {
  if (!item.borders) return;
  QPen pen(Qt::black);
  pen.setWidthF(item.lineWidth * mm);
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  const double l = item.x * mm, t = item.y * mm, r = (item.x + item.w) * mm, b = (item.y + item.h) * mm;
  if (item.borders & borderLeft) painter.drawLine(QPointF(l, t), QPointF(l, b));
  if (item.borders & borderTop) painter.drawLine(QPointF(l, t), QPointF(r, t));
  if (item.borders & borderRight) painter.drawLine(QPointF(r, t), QPointF(r, b));
  if (item.borders & borderBottom) painter.drawLine(QPointF(l, b), QPointF(r, b));
}

}  // namespace

double TextHeight(const TPageItem& item) {
  // Measured as the PDF draws it, at 600 dots to the inch.
  constexpr double kDotsPerMm = 600 / 25.4;
  QImage device(1, 1, QImage::Format_Mono);
  device.setDotsPerMeterX(static_cast<int>(kDotsPerMm * 1000));
  device.setDotsPerMeterY(static_cast<int>(kDotsPerMm * 1000));
  QPainter painter(&device);
  const TBoxText box{painter, item, kDotsPerMm};
  return static_cast<double>(box.Lines().size()) * box.LineHeight() / kDotsPerMm;
}

std::string SubstituteFamily(const std::string& family) {
  static const std::map<std::string, std::string> faces = {
      {"courier new", "Liberation Mono"},    {"fixedsys", "Liberation Mono"},
      {"courier", "Liberation Mono"},        {"arial", "Liberation Sans"},
      {"tahoma", "Liberation Sans"},         {"segoe ui", "Liberation Sans"},
      {"verdana", "DejaVu Sans"},            {"calibri", "Liberation Sans"},
      {"times new roman", "Liberation Serif"}, {"book antiqua", "Liberation Serif"},
      {"palatino linotype", "Liberation Serif"}, {"garamond", "Liberation Serif"}};
  const auto it = faces.find(QString::fromStdString(family).toLower().toStdString());
  return it == faces.end() ? family : it->second;
}

QFont ItemFont(const TResolvedFont& font, bool bold, bool italic, bool underline) {
  QFont f;
  f.setFamilies(WithIndianScripts(QString::fromStdString(SubstituteFamily(font.family))));
  f.setPointSizeF(font.size);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  f.setKerning(false);  // cells are measured run by run; kerning would move the cut
  return f;
}

void PaintPage(QPainter& painter, const TPage& page, double dotsPerMm) {
  const double mm = dotsPerMm;
  for (const auto& item : page.items) {
    const QRectF box(item.x * mm, item.y * mm, item.w * mm, item.h * mm);
    switch (item.kind) {
      case TItemKind::Line: {
        QPen pen(Qt::black);
        pen.setWidthF(item.lineWidth * mm);
        painter.setPen(pen);
        painter.drawLine(QPointF(item.x * mm, item.y * mm), QPointF((item.x + item.w) * mm, (item.y + item.h) * mm));
        break;
      }
      case TItemKind::Box:
      case TItemKind::Text:
        if (item.fill) painter.fillRect(box, QColor::fromRgb(*item.fill));
        if (item.kind == TItemKind::Text && !item.text.empty()) {
          if (item.rotate == 90) {
            // Drawn upright in a box of the turned size, then turned about the box's foot.
            TPageItem upright = item;
            upright.x = upright.y = 0;
            std::swap(upright.w, upright.h);
            painter.save();
            painter.translate(box.left(), box.bottom());
            painter.rotate(-90);
            TBoxText{painter, upright, mm}.Draw();
            painter.restore();
          } else {
            TBoxText{painter, item, mm}.Draw();
          }
        }
        DrawBorders(painter, item, mm);
        break;
      case TItemKind::Image: {
        QImage picture(QString::fromStdString(item.text));
        if (picture.isNull()) break;
        const QSizeF fitted = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2,
                            fitted.width(), fitted.height());
        painter.drawImage(target, picture);
        DrawBorders(painter, item, mm);
        break;
      }
    }
  }
}

}  // namespace tarn::rep
