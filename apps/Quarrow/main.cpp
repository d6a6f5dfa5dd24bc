// The updater: installs a release or one package over the program folder.
#include <QApplication>

#include "framework/GlobalVarUnit.h"
#include "platform/Paths.h"
#include "platform/ScriptFonts.h"
#include "updater/Quarrow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tarn::InstallScreenFonts();
  const std::string word = argc > 1 ? argv[1] : "";
  const auto folder = tarn::ProgramFolder();
  tarn::AppFolder = tarn::WithTrailingSeparator(folder);
  return tarn::RunQuarrow(word, folder);
}
