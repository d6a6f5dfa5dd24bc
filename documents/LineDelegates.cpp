/*
 * Translates between the item number a line's cell holds and the name the user sees. displayText
 * finds the name in the open items query, createEditor fills a combo box from the same query,
 * setEditorData selects the entry by its number and setModelData writes the chosen number back.
 * The query is held by reference, so it must outlive the delegate.
 */
#include "documents/LineDelegates.h"

#include <QComboBox>

#include "platform/Errors.h"

namespace tarn {

TSaleItemDelegate::TSaleItemDelegate(TQuery& items, QObject* parent, std::vector<TLookupColumn> columns, int shown)
    : QStyledItemDelegate(parent), items_(items), columns_(std::move(columns)), shown_(shown) {}

// The query's first two columns must be the number and the name. A number with no matching row is
// shown as it stands, while zero, a negative or text that is no number shows blank.
QString TSaleItemDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const long long id = value.toString().toLongLong();
  if (id > 0 && items_.Active()) {
    for (TBookmark b = 0; b < items_.RecordCount(); ++b) {
      const auto& row = items_.RowValues(items_.BookmarkAt(static_cast<int>(b)));
      if (ValueToInteger(row.at(0)) == id) return QString::fromStdString(ValueToString(row.at(1)));
    }
  }
  return id > 0 ? QStyledItemDelegate::displayText(value, locale) : QString();
}

// The cell holds the item's number but shows its name: a name stands left.
void TSaleItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

QWidget* TSaleItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* combo = new QComboBox(parent);
  combo->setObjectName("cmbGoodsName");
  TLookupRows rows;
  if (!columns_.empty()) {
    rows = LookupRowsOf(items_, columns_, "mainID", true, shown_);
  } else {
    // The blank entry comes first because setEditorData falls back to index 0 when the cell's
    // number is not in the list.
    rows.Add({""}, TValue{0LL});
    for (int i = 0; i < items_.RecordCount(); ++i) {
      const auto& row = items_.RowValues(items_.BookmarkAt(i));
      rows.Add({ValueToString(row.at(1))}, TValue{ValueToInteger(row.at(0))});
    }
  }
  FillLookup(combo, rows);
  return combo;
}

void TSaleItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  const int at = combo->findData(index.data(Qt::EditRole).toString().toLongLong());
  combo->setCurrentIndex(at < 0 ? 0 : at);
}

void TSaleItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  const long long id = combo->currentData().toLongLong();
  // Choosing the blank entry or the item already there writes nothing, so a line's item can be
  // replaced here but not cleared.
  if (id <= 0 || index.data(Qt::EditRole).toString().toLongLong() == id) return;
  try {
    model->setData(index, QString::number(id));
  } catch (const EAbort&) {
    // The chain has told its refusal.
  }
}

// Given no editor, the view opens none, even where the model would allow the cell to be edited.
QWidget* TReadOnlyDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const {
  return nullptr;
}

}  // namespace tarn
