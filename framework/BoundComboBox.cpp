#include "framework/BoundComboBox.h"

#include <utility>

#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TBoundComboBox::TBoundComboBox(TDataSet& dataSet, std::string fieldName, QWidget* parent)
    : QComboBox(parent), dataSet_(dataSet), fieldName_(std::move(fieldName)) {
  setEditable(false);
  MakeLookup(this);
  observation_.Watch(dataSet_, [this] { Show(); });
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (syncing_) return;
    Write(index, false);
    written_ = true;
  });
  // A choice in the list: a choice of another row has just been written by
  // the change above; the row already shown is assigned again.
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (std::exchange(written_, false)) return;
    Write(index, true);
  });
}

void TBoundComboBox::showPopup() {
  written_ = false;  // whatever the list chooses is the user's choice
  QComboBox::showPopup();
}

void TBoundComboBox::Write(int index, bool always) {
  if (syncing_ || index < 0 || index >= static_cast<int>(values_.size()) || !dataSet_.Active()) return;
  syncing_ = true;
  try {
    if (dataSet_.State() == TDataSetState::dsBrowse) dataSet_.Edit();
    TField& field = dataSet_.FieldByName(fieldName_);
    if (always || !(field.Value() == values_[index])) field.SetValue(values_[index]);
  } catch (const EAbort&) {
    // The change was refused and its reason told: the box shows the field again.
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  syncing_ = false;
  Show();
}

void TBoundComboBox::SetChoices(const std::vector<std::pair<std::string, TValue>>& choices) {
  TLookupRows rows;
  for (const auto& [text, value] : choices) rows.Add({text}, value);
  SetLookup(rows);
}

void TBoundComboBox::SetLookup(const TLookupRows& rows) {
  syncing_ = true;
  FillLookup(this, rows);
  values_ = rows.values;
  syncing_ = false;
  Show();
}

void TBoundComboBox::Show() {
  if (syncing_) return;
  int index = -1;
  TField* field = dataSet_.Active() && !dataSet_.IsEmpty() ? dataSet_.FindField(fieldName_) : nullptr;
  if (field && !field->IsNull()) {
    for (size_t i = 0; i < values_.size(); ++i) {
      const TValue& v = values_[i];
      const bool same = std::holds_alternative<long long>(v) ? field->AsInteger() == std::get<long long>(v)
                                                             : field->AsString() == ValueToString(v);
      if (same) {
        index = static_cast<int>(i);
        break;
      }
    }
  }
  if (index == currentIndex()) return;
  syncing_ = true;
  setCurrentIndex(index);
  syncing_ = false;
}

}  // namespace tarn
