#pragma once
// Edit controls bound to a field of a dataset: they show the current row's
// value and write what the user types into the row (putting it in edit state).
// A number shows in its field's display format, right-aligned, until the box
// is entered: then it shows as it is typed.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

#include <string>

#include "platform/DataSet.h"

namespace tarn {

class TDBEdit : public QLineEdit {
  Q_OBJECT
 public:
  TDBEdit(TDataSet& dataSet, std::string fieldName, QWidget* parent = nullptr);
  const std::string& FieldName() const { return fieldName_; }
  // Binds the box to another field of the same dataset and shows its value.
  void SetFieldName(std::string fieldName);
  TDataSet& DataSet() const { return dataSet_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Show();
  // Figures stand right (a number field, one shown in a format, a box marked a figure), texts left.
  void Align();
  // The field shown, while its dataset is open and still there.
  TField* BoundField() const;
  TDataSet& dataSet_;
  std::string fieldName_;
  TDataSetObservation observation_;
  bool writing_ = false;
};

// A date box that takes a date as it is typed, with its separators or
// without: a separator typed after a part that was whole by itself (the day
// 16, the month 07), at which the box moved on at once, is that move.
class TDateEdit : public QDateEdit {
  Q_OBJECT
 public:
  using QDateEdit::QDateEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  bool movedOn_ = false;
};

// A date box bound to a date field: the date is taken whole, never a
// half-typed text. A blankable box stands for no date with its lowest date,
// shown blank; a date typed into it starts from its first digit.
class TDBDateEdit : public TDateEdit {
  Q_OBJECT
 public:
  TDBDateEdit(TDataSet& dataSet, std::string fieldName, bool blankable = false, QWidget* parent = nullptr);
  void Show();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TDataSet& dataSet_;
  std::string fieldName_;
  bool blankable_;
  TDataSetObservation observation_;
  bool showing_ = false;
};

// A whole-number box with up and down buttons bound to an integer field; a
// field without a value shows the box's lowest value until a number is chosen.
class TDBSpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  TDBSpinEdit(TDataSet& dataSet, std::string fieldName, int lowest, int highest, QWidget* parent = nullptr);
  void Show();

 private:
  TDataSet& dataSet_;
  std::string fieldName_;
  TDataSetObservation observation_;
  bool showing_ = false;
};

// A tick bound to a Yes/No text field: ticked for "Yes", clear for anything
// else (an empty flag included); a tick given or taken writes "Yes" or "No".
class TDBCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  TDBCheckBox(TDataSet& dataSet, std::string fieldName, QWidget* parent = nullptr);
  void Show();

 private:
  TDataSet& dataSet_;
  std::string fieldName_;
  TDataSetObservation observation_;
  bool showing_ = false;
};

}  // namespace tarn
