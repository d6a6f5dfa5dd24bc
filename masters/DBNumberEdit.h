#pragma once
// A number box bound to a field: it shows the value in its display format,
// right-aligned, and is typed as a plain number that goes into the row at once
// (putting it in edit state); an empty box clears the field.
#include <QLineEdit>

#include <string>

#include "platform/DataSet.h"

namespace tarn {

class TDBNumberEdit : public QLineEdit {
  Q_OBJECT
 public:
  // pattern: the display format ("0.00", "0.000"); decimals: how many may be typed.
  TDBNumberEdit(TDataSet& dataSet, std::string fieldName, std::string pattern, int decimals, QWidget* parent = nullptr);
  void Show();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TDataSet& dataSet_;
  std::string fieldName_, pattern_;
  TDataSetObservation observation_;
  bool writing_ = false;
};

}  // namespace tarn
