/*
 * Lays marking over a dataset's grid: data() settles the colours and the tick and leaves other
 * requests to TDataSetModel. The marks live in the dataset's field, while the current row is kept
 * here and changes through SetCurrentRow.
 */
#include "framework/MarkedRowsModel.h"

#include <QColor>

namespace tarn {

TMarkedRowsModel::TMarkedRowsModel(TDataSet& dataSet, std::string markField, QObject* parent)
    : TDataSetModel(dataSet, parent), markField_(std::move(markField)) {}

// Both the row left and the row entered are announced, since the red text has to go from one and
// appear on the other; -1 or a row past the end is skipped.
void TMarkedRowsModel::SetCurrentRow(int row) {
  const int before = current_;
  current_ = row;
  for (int r : {before, row})
    if (r >= 0 && r < rowCount()) emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

bool TMarkedRowsModel::Marked(int row) const {
  TDataSet& ds = const_cast<TMarkedRowsModel*>(this)->DataSet();
  if (row < 0 || row >= ds.RecordCount()) return false;
  return ValueToInteger(ds.RowValues(ds.BookmarkAt(row)).at(ds.FieldByName(markField_).Index())) == 1;
}

QVariant TMarkedRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return TDataSetModel::data(index, role);
  const bool marked = Marked(index.row());
  if (role == Qt::BackgroundRole) return marked ? QColor(255, 255, 160) : QColor(Qt::white);
  if (role == Qt::ForegroundRole && marked && index.row() == current_) return QColor(Qt::red);
  TDataSet& ds = const_cast<TMarkedRowsModel*>(this)->DataSet();
  // The model column is compared with a field index, so this relies on column n showing field n.
  if (index.column() == static_cast<int>(ds.FieldByName(markField_).Index()) &&
      (role == Qt::DisplayRole || role == Qt::EditRole))
    return marked ? QString::fromUtf8("\u2714") : QString();
  return TDataSetModel::data(index, role);
}

}  // namespace tarn
