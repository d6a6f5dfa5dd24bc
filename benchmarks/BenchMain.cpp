// The main of every benchmark program: the engines use Qt's dates and timers,
// which want an application object.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "platform/Application.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  tarn::ReturnLargeBlocksToTheSystem();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
