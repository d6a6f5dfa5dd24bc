#pragma once
// The taka sheet of a sale line: one row per piece with up to three texts and
// its weight or measure, typed into the sale's own taka rows in place. No OK
// of its own: the rows are saved or dropped with the bill.
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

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

// The taka rows of one line typed in place (the rows already restricted to
// the line): entering the grid of a line without rows starts its first;
// moving to another row posts the row left; Enter goes on to the next cell
// that may be typed, a new row past the last. Every way out keeps a row still
// being typed only when its weight is above 0, else its typing is dropped.
class TTakaSheetDialog : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // weightField: the field that decides whether a row being typed is kept.
  TTakaSheetDialog(QWidget* owner, TDataSet& rows, std::string weightField);
  ~TTakaSheetDialog() override;

  TLineGrid* cxGrid1 = nullptr;
  void done(int result) override;

 protected:
  // A column Enter stops at: by default every one that shows.
  virtual bool Typable(int column) const;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  TEditableDataSetModel* Model() const { return model_.get(); }
  QVBoxLayout* Body() const { return body_; }
  TDataSet& rows_;

 private:
  void GridEntered();
  void RowChosen(int row);
  const std::string weightField_;
  std::unique_ptr<TEditableDataSetModel> model_;
  QVBoxLayout* body_ = nullptr;
};

class TFormSaleTaka : public TTakaSheetDialog {
  Q_OBJECT
 public:
  // rows: the sale's taka rows, already restricted to the line's pieces (new
  // rows take their line and first text from the sale); settings: the captions.
  TFormSaleTaka(QWidget* owner, TDataSet& rows, const TSaleTakaSettings& settings);

  QLineEdit* EditTotal = nullptr;  // footer: the sum of Col4, "0.000", under its column
  // The headings of the columns shown, left to right.
  std::vector<std::string> ShownCaptions() const;

 private:
  void ShowTotal();
  TGridTotals* totals_ = nullptr;
  TDataSetObservation totalObservation_;
};

}  // namespace tarn
