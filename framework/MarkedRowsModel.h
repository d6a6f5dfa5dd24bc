#pragma once
// A grid over a dataset whose rows the user marks for a run (challans to
// bill, bills to print): the mark column shows a tick, marked rows are drawn
// yellow, and the current row's text is red while it is marked.
#include <string>

#include "platform/DataSetModel.h"

namespace tarn {

class TMarkedRowsModel : public TDataSetModel {
 public:
  // markField: the column holding 1 for a marked row.
  explicit TMarkedRowsModel(TDataSet& dataSet, std::string markField = "IsSelect", QObject* parent = nullptr);
  void Repaint() { Refresh(); }
  // The grid's current row, whose text shows red when it is marked; -1 for none.
  void SetCurrentRow(int row);
  bool Marked(int row) const;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::string markField_;
  int current_ = -1;
};

}  // namespace tarn
