// The screens' faces once the program has set them up (the test programs do
// as the programs do): Latin text in the one face the screens are laid out
// for, names in Hindi and Gujarati in faces that have their letters.
#include "platform/ScriptFonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace tarn {
namespace {

// The faces that draw the text in the font, one per run, and whether every
// glyph is one the face has (glyph 0 is the empty box).
struct TDrawn {
  QStringList faces;
  bool everyGlyph = true;
};
TDrawn Drawn(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  TDrawn drawn;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    drawn.faces.push_back(run.rawFont().familyName());
    for (quint32 glyph : run.glyphIndexes()) drawn.everyGlyph = drawn.everyGlyph && glyph != 0;
  }
  return drawn;
}

TEST(ScriptFonts, TheScreensKeepTheirFaceAndDrawHindiAndGujaratiNames) {
  QFont windows = QApplication::font();
  windows.setFamily("Segoe UI");  // the face the forms name
  for (const QFont& font : {QApplication::font(), windows}) {
    SCOPED_TRACE(font.family().toStdString());
    EXPECT_EQ(QFontInfo(font).family().toStdString(), kScreenFace);
    struct Case {
      const char* text;
      const char* face;
    };
    for (const Case& c : {Case{"Raj's 5% Book", kScreenFace}, Case{"बिक्री", "Noto Sans Devanagari"},
                          Case{"रोकड़", "Noto Sans Devanagari"}, Case{"શ્રી કિશોર ટ્રેડિંગ", "Noto Sans Gujarati"}}) {
      SCOPED_TRACE(c.text);
      const TDrawn drawn = Drawn(font, QString::fromUtf8(c.text));
      EXPECT_EQ(drawn.faces.join(", ").toLower(), QString(c.face).toLower());  // substitutes come lower-case
      EXPECT_TRUE(drawn.everyGlyph);
    }
  }
}

}  // namespace
}  // namespace tarn
