#pragma once
// Draws prepared pages with QPainter: the one drawing behind the preview, the
// printer and the PDF file. Fonts the layouts name by their Windows names are
// drawn with the free faces of the same widths.
#include <string>

#include "reportprinter/PageModel.h"

class QPainter;
class QFont;

namespace tarn::rep {

// The installed family that stands for a layout's font name.
std::string SubstituteFamily(const std::string& family);
QFont ItemFont(const TResolvedFont& font, bool bold, bool italic, bool underline);

// The height in mm the item's text takes, line by line, in its box's width.
double TextHeight(const TPageItem& item);

// Draws a page on a painter whose device has dotsPerMm dots to the mm and
// whose origin is the paper's top-left corner.
void PaintPage(QPainter& painter, const TPage& page, double dotsPerMm);

}  // namespace tarn::rep
