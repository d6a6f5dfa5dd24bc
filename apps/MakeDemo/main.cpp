// tarn_make_demo <folder>: makes the demo program folder that tools/demo.sh
// starts TarnBilling on. Every run puts the programs and shipped files built
// beside this one into the folder afresh; the data is made only while the
// folder holds none, and a folder that holds data keeps it as it is.
#include <QCoreApplication>
#include <QDate>

#include <exception>
#include <iostream>

#include "apps/SampleData/DemoFolder.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: tarn_make_demo <program folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  try {
    const tarn::TDemoFolder demo = tarn::PrepareDemoFolder(tarn::ExecutableFolder(), folder, QDate::currentDate());
    if (!demo.made) {
      std::cout << folder.string() << " holds data already: its data is left as it is.\n";
      return 0;
    }
    std::cout << tarn::kDemoFirmName << ": " << demo.year.documents << " documents of "
              << tarn::DemoMonthsText(demo.size) << " in " << folder.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "The demo could not be made: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
