// Writes the GST spreadsheet templates the program ships into the folder named
// on the command line; the build runs it into the program's Template folder.
#include <exception>
#include <iostream>

#include "gst/annual/Anx1.h"
#include "gst/annual/Cmp08.h"
#include "gst/annual/Gstr4Year.h"
#include "gst/annual/Gstr9Workbook.h"
#include "gst/annual/Itc04.h"
#include "gst/sales/Gstr1Spreadsheet.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: MakeGstTemplates <folder>\n";
    return 2;
  }
  try {
    tarn::WriteGstSpreadsheetTemplates(argv[1]);
    tarn::WriteTemplate(std::filesystem::path(argv[1]) / tarn::kItc04Template, tarn::Itc04TemplateSheets());
    tarn::WriteTemplate(std::filesystem::path(argv[1]) / tarn::kGstr9Template, tarn::Gstr9TemplateSheets());
    // The composition returns.
    tarn::WriteTemplate(std::filesystem::path(argv[1]) / tarn::kCmp08Template, tarn::Cmp08TemplateSheets());
    tarn::WriteTemplate(std::filesystem::path(argv[1]) / tarn::kGstr4YTemplate, tarn::Gstr4YTemplateSheets());
    tarn::WriteTemplate(std::filesystem::path(argv[1]) / tarn::kAnx1Template, tarn::Anx1TemplateSheets());
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
