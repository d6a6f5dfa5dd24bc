// tarn_make_demo <folder>: makes the demo program folder that tools/demo.sh
// starts TarnBilling on. A folder that holds data already is left as it is.
#include <QCoreApplication>
#include <QDate>

#include <exception>
#include <iostream>

#include "apps/SampleData/DemoFolder.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: tarn_make_demo <program folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  if (tarn::FolderHoldsData(folder)) {
    std::cerr << folder.string() << " holds data already: no demo is made there.\n";
    return 3;
  }
  try {
    const tarn::TDemoFolder demo = tarn::MakeDemoFolder(folder, QDate::currentDate());
    std::cout << tarn::kDemoFirmName << ": " << demo.year.documents << " documents of April to June "
              << demo.finYearID << " in " << folder.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "The demo could not be made: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
