#pragma once
// Shows a dataset in a grid: one column per field with its display label as the
// heading, one row per visible row, kept in step with the dataset.
#include <QAbstractTableModel>

#include "platform/DataSet.h"

namespace tarn {

// The header's role that gives a column's field name (the checks of the
// screens read it: a caption must never be one).
inline constexpr int kFieldNameRole = Qt::UserRole + 1000;

class TDataSetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TDataSetModel(TDataSet& dataSet, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  TDataSet& DataSet() { return dataSet_; }
  // The dataset shown is still there: a grid taken down after its form's
  // datasets are gone is shown and given nothing of them.
  bool Showing() const { return observation_.Watching(); }
  // The field behind a grid column.
  TField& FieldOfColumn(int column) { return dataSet_.Fields(static_cast<size_t>(column)); }

 protected:
  // Rows the grid shows; a grid that edits in place adds the row being inserted.
  virtual int VisibleRows() const;
  void Refresh();

 private:
  TDataSet& dataSet_;
  TDataSetObservation observation_;
  int rows_ = 0, columns_ = 0;
};

}  // namespace tarn
