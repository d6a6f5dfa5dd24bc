/*
 * One list of faces, Latin first, feeds both Qt's substitution table and the application's font.
 */
#include "platform/ScriptFonts.h"

#include <QApplication>
#include <QFont>

namespace tarn {

QStringList IndianScriptFaces(bool serif) {
  if (serif) return {"Noto Serif Devanagari", "Noto Serif Gujarati"};
  return {"Noto Sans Devanagari", "Noto Sans Gujarati"};
}

QStringList WithIndianScripts(const QString& face) {
  // The name alone decides: "DejaVu Sans" lacks "Serif", so the Sans pair follows.
  return QStringList{face} + IndianScriptFaces(face.contains("Serif", Qt::CaseInsensitive));
}

void InstallScreenFonts() {
  const QStringList faces = WithIndianScripts(kScreenFace);
  for (const char* windowsFace : {"Segoe UI", "Verdana"})
    QFont::insertSubstitutions(windowsFace, faces);
  // Starting from the current font keeps its size and weight.
  QFont font = QApplication::font();
  font.setFamilies(faces);
  QApplication::setFont(font);
}

}  // namespace tarn
