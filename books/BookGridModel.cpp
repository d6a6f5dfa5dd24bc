/*
 * Keeps the rows of a book screen in a dataset the model owns. The column list becomes the field
 * list in the same order, so a column's number serves its field and its blank-heading flag alike.
 * Fill then replaces the rows as a whole.
 */
#include "books/BookGridModel.h"

#include <QColor>

namespace tarn {

namespace {

TFieldType TypeOf(const TFormat& format) {
  if (format.figure == TFigure::Date) return TFieldType::ftDate;
  return format.IsNumber() ? TFieldType::ftFloat : TFieldType::ftString;
}

// Fields change only while the dataset is closed. Captions "Date", "", "Debit" give the flags
// false, true, false.
std::vector<bool> DefineFields(TDataSet& data, std::span<const TColumnDef> columns) {
  data.Close();
  data.FieldDefs().clear();
  std::vector<bool> blank;
  for (const TColumnDef& c : columns) {
    data.AddFieldDef(c.field, TypeOf(c.format));
    blank.push_back(!c.caption[0]);
  }
  data.Open();
  return blank;
}

}  // namespace

TBookRows::TBookRows(std::span<const TColumnDef> columns, QObject* parent)
    : TBookRows(std::make_unique<TDataSet>(), columns, parent) {}

// The base is built first and refers to the dataset itself, so moving the pointer into data_
// afterwards leaves that reference good.
TBookRows::TBookRows(std::unique_ptr<TDataSet> data, std::span<const TColumnDef> columns, QObject* parent)
    : TDataSetModel(*data, parent), data_(std::move(data)) {
  blank_ = DefineFields(*data_, columns);
}

void TBookRows::Define(std::span<const TColumnDef> columns) { blank_ = DefineFields(*data_, columns); }

QVariant TBookRows::headerData(int section, Qt::Orientation orientation, int role) const {
  // The row indicator marks the current row; the rows are not numbered.
  if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < static_cast<int>(blank_.size()) && blank_[static_cast<size_t>(section)])
    return QString();
  return TDataSetModel::headerData(section, orientation, role);
}

QVariant TBookRows::data(const QModelIndex& index, int role) const {
  if (role == Qt::ForegroundRole && markNegatives_) {
    // The sign comes from the edit value, not the formatted text. Dates, text and zero keep their
    // usual colour.
    const QVariant value = TDataSetModel::data(index, Qt::EditRole);
    if (value.typeId() == QMetaType::Double && value.toDouble() < 0) return QColor(Qt::red);
  }
  return TDataSetModel::data(index, role);
}

int TBookRows::ColumnOf(const char* field) const {
  const TField* f = data_->FindField(field);
  return f ? static_cast<int>(f->Index()) : -1;
}

// Append and Post are done here, so fill only sets fields. A count of 0 leaves the grid empty.
void TBookRows::Fill(size_t count, const std::function<void(size_t, TDataSet&)>& fill) {
  TDataSet& data = *data_;
  data.DisableControls();
  data.EmptyDataSet();
  for (size_t i = 0; i < count; ++i) {
    data.Append();
    fill(i, data);
    data.Post();
  }
  data.First();
  data.EnableControls();
}

}  // namespace tarn
