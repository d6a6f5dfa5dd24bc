#pragma once
// The taka sheet of a sale line: one row per piece with up to three texts and
// its weight or measure, typed into the sale's own taka rows in place. No OK
// of its own: the rows are saved or dropped with the bill.
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

#include "documents/SaleTakaRules.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

// A weight cell, typed as a plain number (it shows in its column's format).
class TTakaWeightDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TGridTotals;

class TFormSaleTaka : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // rows: the sale's taka rows, already restricted to the line's pieces (new
  // rows take their line and first text from the sale); settings: the captions.
  TFormSaleTaka(QWidget* owner, TDataSet& rows, const TSaleTakaSettings& settings);
  ~TFormSaleTaka() override;

  TLineGrid* cxGrid1 = nullptr;
  QLineEdit* EditTotal = nullptr;  // footer: the sum of Col4, "0.000", under its column
  // The headings of the columns shown, left to right.
  std::vector<std::string> ShownCaptions() const;

  // Every way out comes here: a row still being typed is kept when it has a
  // weight, else its typing is dropped.
  void done(int result) override;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void GridEntered();
  int FirstShownColumn() const;
  void RowChosen(int row);
  void ShowTotal();

  TDataSet& rows_;
  std::unique_ptr<TEditableDataSetModel> model_;
  TGridTotals* totals_ = nullptr;
  TDataSetObservation totalObservation_;
};

}  // namespace tarn
