#pragma once
// Cells of the masters' grids as the user reads and types them: a number in
// its display format, right-aligned, typed as a plain number; a date typed
// dd/MM/yyyy; a code shown by its name and chosen from a list; plain text. A
// cell whose typed text is no number or date is left as it was, and so is a
// cell left without a change: passing through a row does not change it.
#include <QStyledItemDelegate>
#include <QTableView>

#include <string>
#include <utility>
#include <vector>

#include "platform/DataSet.h"

namespace tarn {

class TNumberDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // pattern: the display format ("0.00", "0.000"); decimals: how many may be typed.
  TNumberDelegate(std::string pattern, int decimals, QObject* parent = nullptr);
  QString displayText(const QVariant& value, const QLocale& locale) const override;
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  std::string pattern_;
  int decimals_;
};

class TTextDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

class TDateDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

class TLookupDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // choices: (code, text) in the order the list offers them.
  explicit TLookupDelegate(std::vector<std::pair<std::string, std::string>> choices, QObject* parent = nullptr);
  QString displayText(const QVariant& value, const QLocale& locale) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  std::vector<std::pair<std::string, std::string>> choices_;
};

// A cell that is shown and never typed into.
class TShownOnlyDelegate : public TNumberDelegate {
  Q_OBJECT
 public:
  using TNumberDelegate::TNumberDelegate;
  QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

// A grid that lists rows to choose from: a row at a time, nothing typed.
void SetUpListGrid(QTableView* grid);
// A grid that edits rows in place: typing changes the current row.
void SetUpEditGrid(QTableView* grid);
// The grid's current row chosen: the dataset moves there, which posts the row
// it leaves; the new row being added (shown past the last) stays as it is.
void FollowGridRow(TDataSet& rows, int row);

// The cell editor open in the grid, if the focus is in one, gives its value to
// its row (a list choice as well as typed text) and closes.
void TakeGridEditor(QAbstractItemView* grid);

// Shows only the dataset's fields of these names, in the grid, now and after
// every re-reading of the dataset (which resets the grid's columns); the
// field named stretch takes the spare width.
void KeepColumnsShown(QTableView* grid, TDataSet& rows, std::vector<std::string> shown, std::string stretch = {});

}  // namespace tarn
