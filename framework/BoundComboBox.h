#pragma once
// A choice box bound to a field: it shows the choice whose value the current
// row holds and writes the value of the choice the user makes (putting the row
// in edit state). A choice made in its list (by Enter, Tab or a click) assigns
// the field also when it holds that value already, so that the field's rules
// run as for any assignment. Choices are (text, value) pairs, or the rows of a
// look-up with several columns; the box is a look-up (LookupBox.h).
#include <QComboBox>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/LookupBox.h"
#include "platform/DataSet.h"

namespace tarn {

class TBoundComboBox : public QComboBox {
  Q_OBJECT
 public:
  TBoundComboBox(TDataSet& dataSet, std::string fieldName, QWidget* parent = nullptr);
  void SetChoices(const std::vector<std::pair<std::string, TValue>>& choices);
  void SetLookup(const TLookupRows& rows);
  void Show();
  void showPopup() override;

 private:
  void Write(int index, bool always);
  TDataSet& dataSet_;
  std::string fieldName_;
  std::vector<TValue> values_;
  TDataSetObservation observation_;
  bool syncing_ = false;
  bool written_ = false;  // the change of the shown choice has just written the field
};

}  // namespace tarn
