#pragma once
// A fixed-choice box bound to a field: it shows the choice whose value the
// current row holds and writes the value of the choice the user makes (putting
// the row in edit state). Choices are (text, value) pairs.
#include <QComboBox>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/DataSet.h"

namespace tarn {

class TBoundComboBox : public QComboBox {
  Q_OBJECT
 public:
  TBoundComboBox(TDataSet& dataSet, std::string fieldName, QWidget* parent = nullptr);
  void SetChoices(const std::vector<std::pair<std::string, TValue>>& choices);
  void Show();

 private:
  TDataSet& dataSet_;
  std::string fieldName_;
  std::vector<TValue> values_;
  TDataSetObservation observation_;
  bool syncing_ = false;
};

}  // namespace tarn
