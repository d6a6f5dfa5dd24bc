#pragma once
// The challan summary register: every GST tax-payment challan of the open
// data file, one spreadsheet row each in date order, written into a copy of
// the shipped template.
#include <filesystem>
#include <string>

#include "platform/Connection.h"

namespace tarn {

struct TChallanHeader {
  std::string FirmName, GSTIN;
  int FromYear = 0, ToYear = 0;
};

// "2019-20" for the year 2019-2020.
std::string ChallanYearText(int fromYear, int toYear);

// Writes the header cells and the challans from row 8 into the first sheet of
// the workbook at file (a copy of the challan template) and saves it.
void FillChallanWorkbook(TConnection& data, const TChallanHeader& header, const std::filesystem::path& file);

}  // namespace tarn
