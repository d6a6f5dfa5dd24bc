#include "platform/DataSetModel.h"

namespace tarn {

TDataSetModel::TDataSetModel(TDataSet& dataSet, QObject* parent) : QAbstractTableModel(parent), dataSet_(dataSet) {
  observation_.Watch(dataSet_, [this] { Refresh(); });
  rows_ = dataSet_.Active() ? dataSet_.RecordCount() : 0;
  columns_ = dataSet_.Active() ? static_cast<int>(dataSet_.FieldCount()) : 0;
}


int TDataSetModel::VisibleRows() const { return dataSet_.Active() ? dataSet_.RecordCount() : 0; }

void TDataSetModel::Refresh() {
  int rows = VisibleRows();
  int columns = dataSet_.Active() ? static_cast<int>(dataSet_.FieldCount()) : 0;
  // One row more or less (a row appended, posted or deleted): the grid keeps
  // its current cell, and the rows' texts are refreshed below. The dataset has
  // changed already: a grid with a cell editor open on a row going away closes
  // it on these signals (a line grid takes typed values before the changes it
  // causes itself).
  if (columns == columns_ && rows == rows_ + 1) {
    beginInsertRows(QModelIndex(), rows_, rows_);
    rows_ = rows;
    endInsertRows();
  } else if (columns == columns_ && rows + 1 == rows_) {
    beginRemoveRows(QModelIndex(), rows, rows);
    rows_ = rows;
    endRemoveRows();
  } else if (rows != rows_ || columns != columns_) {
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    endResetModel();
    return;
  }
  if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

int TDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TDataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
  if (!Showing() || !index.isValid() || index.row() >= rows_ || index.column() >= columns_) return {};
  const TField& field = dataSet_.Fields(static_cast<size_t>(index.column()));
  // Numbers stand right, under one another; texts and names left.
  if (role == Qt::TextAlignmentRole)
    return field.IsNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::EditRole && role != Qt::DisplayRole) return {};
  if (index.row() >= dataSet_.RecordCount()) return {};
  const TValue& v = dataSet_.RowValues(dataSet_.BookmarkAt(index.row()))[static_cast<size_t>(index.column())];
  if (role == Qt::EditRole) {
    if (auto* i = std::get_if<long long>(&v)) return QVariant::fromValue(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) return QString::fromStdString(*s);
    return {};
  }
  return QString::fromStdString(field.DisplayTextOf(v));
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!Showing()) return {};
  if (role == kFieldNameRole && orientation == Qt::Horizontal && section >= 0 && section < columns_)
    return QString::fromStdString(dataSet_.Fields(static_cast<size_t>(section)).FieldName());
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal && section >= 0 && section < columns_)
    return QString::fromStdString(dataSet_.Fields(static_cast<size_t>(section)).DisplayLabel());
  if (orientation == Qt::Vertical) return section + 1;
  return {};
}

}  // namespace tarn
