#include "reportprinter/SheetGrid.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace tarn::rep {

TSheetGrid::TSheetGrid(const TReportPages& report) {
  std::vector<double> lefts;
  for (const auto& page : report.pages)
    for (const auto& item : page.items)
      if (!ShownText(item).empty()) lefts.push_back(item.x);
  std::sort(lefts.begin(), lefts.end());
  for (double x : lefts)
    if (edges_.empty() || x - edges_.back() > 1.5) edges_.push_back(x);

  for (const auto& page : report.pages) {
    std::vector<const TPageItem*> items;
    for (const auto& item : page.items)
      if (!ShownText(item).empty()) items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->y < b->y; });
    std::vector<TSheetRow>& rows = pages_.emplace_back();
    for (size_t i = 0; i < items.size();) {
      const double top = items[i]->y;
      TSheetRow& row = rows.emplace_back();
      for (; i < items.size() && items[i]->y - top < 1.0; ++i) {
        TSheetCell& cell = row.cells[Column(items[i]->x)];
        const std::string text = ShownText(*items[i]);
        cell.text = cell.text.empty() ? text : cell.text + " " + text;
        if (!cell.item) cell.item = items[i];
        row.height = std::max(row.height, items[i]->h);
      }
      for (const auto& [col, cell] : row.cells)
        row.multiLine = row.multiLine || cell.text.find('\n') != std::string::npos;
    }
  }
}

int TSheetGrid::Column(double x) const {
  size_t c = 0;
  while (c + 1 < edges_.size() && edges_[c + 1] <= x + 1e-6) ++c;
  return static_cast<int>(c);
}

double TSheetGrid::ColumnWidth(size_t column) const {
  return column + 1 < edges_.size() ? edges_[column + 1] - edges_[column] : 25.0;
}

bool IsSheetNumber(const std::string& text, int& decimals) {
  static const QRegularExpression number("^-?[0-9]{1,13}(\\.[0-9]{1,6})?$");
  const QString t = QString::fromStdString(text);
  if (!number.match(t).hasMatch()) return false;
  const qsizetype dot = t.indexOf('.');
  const QString whole = t.startsWith('-') ? t.mid(1, dot < 0 ? -1 : dot - 1) : t.left(dot < 0 ? t.size() : dot);
  if (whole.size() > 1 && whole.startsWith('0')) return false;  // codes such as HSN 0401 stay text
  decimals = dot < 0 ? 0 : static_cast<int>(t.size() - dot - 1);
  return true;
}

}  // namespace tarn::rep
