#pragma once
// The grid of a book screen: rows of the book shown through named columns,
// read-only. A screen's model adds what its cells show.
#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

namespace tarn {

struct TBookColumn {
  const char* field;
  QString caption;
};

template <class TRow>
class TBookGridModel : public QAbstractTableModel {
 public:
  explicit TBookGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(columns_.size()))
      return columns_[static_cast<size_t>(section)].caption;
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const TRow* RowAt(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)] : nullptr;
  }
  int ColumnOf(const char* field) const {
    for (size_t i = 0; i < columns_.size(); ++i)
      if (std::string(columns_[i].field) == field) return static_cast<int>(i);
    return -1;
  }

 protected:
  void Reset(std::vector<TBookColumn> columns, std::vector<const TRow*> rows) {
    beginResetModel();
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    endResetModel();
  }
  // The field of a cell, empty outside the columns.
  std::string FieldOf(const QModelIndex& index) const {
    return index.column() >= 0 && index.column() < static_cast<int>(columns_.size())
               ? columns_[static_cast<size_t>(index.column())].field
               : std::string();
  }
  std::vector<TBookColumn> columns_;
  std::vector<const TRow*> rows_;
};

}  // namespace tarn
