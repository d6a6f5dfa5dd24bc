// Writes the workbook templates of the monthly returns (GSTR-3B, GSTR-2 and
// the GSTR-2A list) the program ships into the program folder named on the
// command line (its TXM folder); the build runs it.
#include <exception>
#include <filesystem>
#include <iostream>

#include "gst/monthly/Gstr2Workbooks.h"
#include "gst/monthly/Gstr3bOutputs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: MakeGstr3bTemplate <program folder>\n";
    return 2;
  }
  try {
    tarn::WriteGstr3bTemplate(std::filesystem::path(argv[1]) / tarn::kGstr3bTemplate);
    tarn::WriteGstr2Templates(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
