// tarn_make_demo [--empty] <folder>: makes the demo program folder that tools/demo.sh
// starts TarnBilling on. Every run puts the programs and shipped files built
// beside this one into the folder afresh; the data is made only while the
// folder holds none, and a folder that holds data keeps it as it is. With
// --empty only the programs and shipped files are put there.
#include <QCoreApplication>
#include <QDate>

#include <exception>
#include <iostream>
#include <string>

#include "apps/SampleData/DemoFolder.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool empty = argc == 3 && std::string(argv[1]) == "--empty";
  if (argc != 2 && !empty) {
    std::cerr << "usage: tarn_make_demo [--empty] <program folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[argc - 1];
  try {
    if (empty) {
      // A folder of one's own: the programs and their shipped files only; the
      // first start makes the rest, as on a new installation.
      std::filesystem::create_directories(folder);
      tarn::RefreshShippedFiles(tarn::ExecutableFolder(), folder);
      return 0;
    }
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
