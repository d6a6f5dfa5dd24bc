// The report printer: started by TarnBilling for each printout with the
// report identifier, TARN, the print-data file and the output folder; renders
// the file with a built-in or user layout as a preview or an exported file.
#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/ScriptFonts.h"
#include "reportprinter/ReportPrinterStartUp.h"

namespace {

// Standard error carries the run's own messages to the main program, which
// shows them to the user: the toolkit's notes stay out of it.
void KeepToolkitNotesOut(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(KeepToolkitNotesOut);
  // Without a screen the run still exports (and makes the preview's PDF copy).
  const bool screen = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
  if (!screen) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tarn::InstallScreenFonts();
  return tarn::ReportPrinterMain(std::vector<std::string>(argv + 1, argv + argc),
                                 tarn::ExecutableFolder() / "Layouts", std::cerr);
}
