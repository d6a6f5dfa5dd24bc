#include "framework/TempTableUnit.h"

namespace tarn {

TTempTable* TempTable = nullptr;

TTempTable* TTempTable::CreateWithCaptions() { return new TTempTable(); }

TTempTable::TTempTable() { TempTable = this; }

TTempTable::~TTempTable() {
  if (TempTable == this) TempTable = nullptr;
}

void TTempTable::AddField(const std::string& name, const std::string& caption, bool required, int size,
                          TFieldType type) {
  // The program's own fault: fields are added before the table opens.
  if (captionsReleased_ || Active()) throw EDatabaseError("Cannot add field '" + name + "' to an open table");
  if (type != TFieldType::ftString && type != TFieldType::ftMemo) size = 0;
  AddFieldDef(name, type, size, required);
  captions_.push_back(caption);
  ++fieldCount_;
}

void TTempTable::Open() {
  TDataSet::Open();
  ApplyCaptions();
}

void TTempTable::ApplyCaptions() {
  if (captionsReleased_) return;
  for (size_t i = 0; i < FieldCount() && i < captions_.size(); ++i) Fields(i).SetDisplayLabel(captions_[i]);
  captions_.clear();
  captions_.shrink_to_fit();
  captionsReleased_ = true;
}

void TTempTable::SetIndex(const std::string& fieldNames) {
  if (TempTable) TempTable->SetIndexFieldNames(fieldNames);
}

}  // namespace tarn
