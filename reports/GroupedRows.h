#pragma once
// A report screen's rows under a heading per group, each group closed by a
// footer when asked: the grid rows in order, nullptr where a heading or a
// footer stands, and for each of those in turn its group and members.
#include <QFont>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "books/BookGridModel.h"

namespace tarn {

struct TGroupMark {
  bool footer = false;
  std::string group;
  size_t from = 0, to = 0;  // the group's rows: members[from, to)
};

template <class TRow>
struct TGroupedRows {
  std::vector<const TRow*> members;  // the rows by group, each group's in their own order
  std::vector<const TRow*> shown;    // the grid's rows; nullptr for a heading or footer
  std::vector<TGroupMark> marks;     // one per nullptr of shown, in order
};

template <class TRow, class TPtr>
TGroupedRows<TRow> GroupedRows(const std::vector<TPtr>& rows, const std::function<std::string(const TRow&)>& groupOf,
                               bool footers) {
  TGroupedRows<TRow> g;
  g.members.assign(rows.begin(), rows.end());
  std::stable_sort(g.members.begin(), g.members.end(),
                   [&](const TRow* a, const TRow* b) { return groupOf(*a) < groupOf(*b); });
  for (size_t i = 0; i < g.members.size();) {
    const std::string group = groupOf(*g.members[i]);
    size_t end = i;
    while (end < g.members.size() && groupOf(*g.members[end]) == group) ++end;
    g.shown.push_back(nullptr);
    g.marks.push_back({false, group, i, end});
    for (size_t j = i; j < end; ++j) g.shown.push_back(g.members[j]);
    if (footers) {
      g.shown.push_back(nullptr);
      g.marks.push_back({true, group, i, end});
    }
    i = end;
  }
  return g;
}

// A book grid whose headings and footers (the rows with no report row behind them) are bold.
template <class TRow>
class TGroupedGridModel : public TBookGridModel<TRow> {
 public:
  using TBookGridModel<TRow>::TBookGridModel;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (role == Qt::FontRole && index.isValid() && !this->RowAt(index.row())) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return TBookGridModel<TRow>::data(index, role);
  }
};

}  // namespace tarn
