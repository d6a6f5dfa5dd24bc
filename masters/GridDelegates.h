#pragma once
// Cells and boxes of the masters as the user types them: a number as a plain
// number (its field's display format shows it otherwise), a date dd/MM/yyyy,
// a code chosen from a list and shown by its name. A typed text that is no
// number or date leaves the cell as it was. And the ways the masters' grids
// are set up: which fields they show, a row to choose or rows typed in place.
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include <string>
#include <utility>
#include <vector>

#include "framework/LookupBox.h"
#include "platform/DataSet.h"
#include "platform/DataSetModel.h"

namespace tarn {

// A box takes only digits and a point with so many decimals after it.
void TakeNumbersOnly(QLineEdit* box, int decimals, bool withSign = false);

class TNumberDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // withSign: a leading minus may be typed (the form refuses what it must).
  explicit TNumberDelegate(int decimals, QObject* parent = nullptr, bool withSign = false);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  int decimals_;
  bool withSign_;
};

class TDateDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// A cell holding a code and showing it by its name, chosen from a look-up
// (LookupBox.h): the list shows the rows' columns under their headings.
class TLookupDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // choices: (code, text) in the order the list offers them.
  explicit TLookupDelegate(std::vector<std::pair<std::string, std::string>> choices, QObject* parent = nullptr);
  // rows: the look-up's rows with their columns; a row's value is its code.
  explicit TLookupDelegate(TLookupRows rows, QObject* parent = nullptr);
  QString displayText(const QVariant& value, const QLocale& locale) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  TLookupRows rows_;
  std::vector<QString> codes_;  // each row's value as the cell holds it
};

// A rate chosen from a fixed list of rates: the cell opens a list of them, a
// typed number picks the first rate it begins.
class TRateListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // rates: the texts of the rates in the order the list offers them ("0", "0.25", "18").
  explicit TRateListDelegate(std::vector<std::string> rates, QObject* parent = nullptr);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  std::vector<std::string> rates_;
};

// Rows with their ticks: a tick box over the field IsSelect (1 ticked), the
// ticked rows in red when asked.
class TTickedRowsModel : public TDataSetModel {
  Q_OBJECT
 public:
  TTickedRowsModel(TDataSet& rows, bool redWhenTicked) : TDataSetModel(rows), red_(redWhenTicked) {}
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  bool red_;
};

// A grid that lists rows to choose from: a row at a time, nothing typed.
void SetUpListGrid(QTableView* grid);
// A grid that edits rows in place: typing changes the current row.
void SetUpEditGrid(QTableView* grid);
// The grid's current row follows the dataset's cursor, for every row the
// user moves to: the row left is taken (a new one untouched dropped), and
// one refused stays, the cursor back on it (FollowLine).
void FollowGridRows(QTableView* grid, TDataSet& rows);

// The dated GST rates of an item or an account over their dataset: the date
// and the rate in the screen's shapes, the rate taken from the given list, the
// grid as high as a few rows and as wide as its columns.
void SetUpDatedRatesGrid(QTableView* grid, const std::vector<std::string>& rates);

}  // namespace tarn
