// The report printer: started by TarnBilling for each printout with the
// report identifier, TARN, the print-data file and the output folder.
#include <iostream>
#include <string>
#include <vector>

#include "reportprinter/ReportPrinterStartUp.h"

int main(int argc, char** argv) {
  return tarn::ReportPrinterMain(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
