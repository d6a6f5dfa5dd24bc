#pragma once
// Edit controls bound to a field of a dataset: they show the current row's
// value and write what the user types into the row (putting it in edit state).
#include <QLineEdit>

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

 private:
  void Show();
  TDataSet& dataSet_;
  std::string fieldName_;
  TDataSetObservation observation_;
  bool writing_ = false;
};

}  // namespace tarn
