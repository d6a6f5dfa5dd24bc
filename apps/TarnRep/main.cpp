// The report printer: renders one print-data file with a built-in or user
// layout, as a preview or an exported file, and ends.
#include <QApplication>

#include <cstdlib>
#include <iostream>

#include "platform/Paths.h"
#include "reportprinter/PrintJob.h"

int main(int argc, char** argv) {
  // Without a screen the run still exports (and makes the preview's PDF copy).
  const bool screen = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
  if (!screen) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::vector<std::string> args(argv, argv + argc);
  return tarn::rep::RunTarnRep(args, tarn::ExecutableFolder() / "Layouts", std::cerr);
}
