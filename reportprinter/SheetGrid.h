#pragma once
// The pages' texts laid on a grid of cells, as the files without a page take
// them (the workbooks, the CSV): a column for each left edge that texts
// share, a row for each line of texts standing at one height. Texts that
// fall into one cell are joined with a blank.
#include <map>
#include <string>
#include <vector>

#include "reportprinter/PageModel.h"

namespace tarn::rep {

struct TSheetCell {
  const TPageItem* item = nullptr;  // the first text of the cell: its font and alignment
  std::string text;
};
struct TSheetRow {
  std::map<int, TSheetCell> cells;  // by column
  double height = 0;                // mm: the tallest text of the row
  bool multiLine = false;           // a cell holds a line end
};

class TSheetGrid {
 public:
  explicit TSheetGrid(const TReportPages& report);
  // The left edges of the columns, in mm from the paper's edge.
  const std::vector<double>& Edges() const { return edges_; }
  // Each column's width in mm (the last one 25 mm).
  double ColumnWidth(size_t column) const;
  // The rows of each page, top to bottom.
  const std::vector<std::vector<TSheetRow>>& Pages() const { return pages_; }

 private:
  int Column(double x) const;
  std::vector<double> edges_;
  std::vector<std::vector<TSheetRow>> pages_;
};

// A cell's text that a spreadsheet takes as a number: digits with at most
// six decimals, a leading minus; a code with a leading zero (HSN 0401) stays
// text. decimals: those the text shows.
bool IsSheetNumber(const std::string& text, int& decimals);

}  // namespace tarn::rep
