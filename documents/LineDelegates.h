#pragma once
// The cells of the bills' line grids: the item column shows the item's name
// and offers the item list; the cells the line chain computes take no typing.
#include <QStyledItemDelegate>

#include <vector>

#include "framework/LookupBox.h"
#include "platform/Query.h"

namespace tarn {

// Shows a line's item by its name and offers the item list to choose from: a
// look-up (LookupBox.h) showing the columns given, the name alone without them.
class TSaleItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TSaleItemDelegate(TQuery& items, QObject* parent, std::vector<TLookupColumn> columns = {}, int shown = 0);
  QString displayText(const QVariant& value, const QLocale& locale) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  TQuery& items_;
  std::vector<TLookupColumn> columns_;
  int shown_ = 0;
};

// A cell that shows what the line chain computed and takes no typing.
class TReadOnlyDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tarn
