#pragma once
// The grid of a book screen: the book's rows copied into a dataset in memory
// whose fields are the declared columns' (numbers real, dates dates, the rest
// text), so the one grid set-up (SetUpGrid) gives the grid its captions,
// formats, order and widths, and the checks of the screens read it as they
// read every other grid. A screen's model adds what its cells show beside
// their text (colours, marks) from the book's row behind each grid row.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "framework/GridColumns.h"
#include "platform/DataSetModel.h"

namespace tarn {

class TBookRows : public TDataSetModel {
 public:
  explicit TBookRows(std::span<const TColumnDef> columns, QObject* parent = nullptr);
  // The fields of the columns anew (another order of the same columns).
  void Define(std::span<const TColumnDef> columns);
  // The model's column of a field; -1 when there is none.
  int ColumnOf(const char* field) const;
  // A column declared without a caption (a side, a mark) has a blank heading;
  // the rows have none.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // A figure below zero in red, where the screen marks them (a stock gone negative).
  void MarkNegatives() { markNegatives_ = true; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 protected:
  // The rows anew: count of them, each written by fill into the row being appended.
  void Fill(size_t count, const std::function<void(size_t, TDataSet&)>& fill);

 private:
  TBookRows(std::unique_ptr<TDataSet> data, std::span<const TColumnDef> columns, QObject* parent);
  std::unique_ptr<TDataSet> data_;
  std::vector<bool> blank_;  // by column: declared without a caption
  bool markNegatives_ = false;
};

template <class TRow>
class TBookGridModel : public TBookRows {
 public:
  using TBookRows::TBookRows;
  // The book's row of a grid row; nullptr outside the rows and for a row of the screen's own (a caption).
  const TRow* RowAt(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)] : nullptr;
  }
  int GridRowOf(const TRow* row) const {
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i] == row) return static_cast<int>(i);
    return -1;
  }

 protected:
  // The book's rows in their order (nullptr: a row the screen writes itself), each written by fill.
  void Reset(std::vector<const TRow*> rows, const std::function<void(const TRow*, TDataSet&)>& fill) {
    rows_ = std::move(rows);
    Fill(rows_.size(), [&](size_t i, TDataSet& d) { fill(rows_[i], d); });
  }
  std::vector<const TRow*> rows_;
};

// A read-only grid over a screen's rows as they stand, each row written into
// the grid's dataset by fill.
template <class TRow>
class TRowsGridModel : public TBookGridModel<TRow> {
 public:
  TRowsGridModel(std::span<const TColumnDef> columns, const std::vector<TRow>& rows,
                 const std::function<void(const TRow&, TDataSet&)>& fill)
      : TBookGridModel<TRow>(columns) {
    std::vector<const TRow*> shown;
    for (const TRow& r : rows) shown.push_back(&r);
    this->Reset(std::move(shown), [&](const TRow* r, TDataSet& d) { fill(*r, d); });
  }
};

}  // namespace tarn
