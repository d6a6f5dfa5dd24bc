#pragma once
// The faces text is drawn with. Names of parties, items and books may be typed
// in Hindi or Gujarati; the Latin faces have no such letters, so every face is
// followed by the faces of those scripts, in the same style (sans or serif).
// The screens keep the one Latin face they are laid out for, whichever other
// faces the computer has.
#include <QStringList>

namespace tarn {

// The screens' Latin face.
inline constexpr const char* kScreenFace = "DejaVu Sans";

// The faces of the Devanagari and Gujarati scripts, serif or sans.
QStringList IndianScriptFaces(bool serif);
// A face with the script faces after it: the list a font's families are set to.
QStringList WithIndianScripts(const QString& face);

// Makes the application's font and the Windows faces the forms name (Segoe
// UI, Verdana) the screens' face followed by the script faces. Called once
// after the application object exists.
void InstallScreenFonts();

}  // namespace tarn
