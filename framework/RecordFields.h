#pragma once
// A plain record and the dataset row that shows or edits it, field by field:
// one table of field names and members serves the fields' declaration, the
// row's writing and its reading back.
#include <QDate>

#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/DataSet.h"

namespace tarn {

template <class TRecord>
struct TRecordField {
  const char* field;
  std::variant<std::string TRecord::*, QDate TRecord::*, double TRecord::*, long long TRecord::*, int TRecord::*,
               bool TRecord::*>
      member;
  int size = 100;      // of a text field
  bool preset = true;  // a new row starts with the record's value; false: empty
};

// The fields, typed after their members: texts, dates, numbers, whole numbers
// (a flag is 0 or 1).
template <class TRecord, std::size_t N>
void DefineRecordFields(TDataSet& data, std::span<const TRecordField<TRecord>, N> fields) {
  for (const auto& f : fields)
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(std::declval<TRecord&>().*member)>;
          if constexpr (std::is_same_v<T, std::string>) data.AddFieldDef(f.field, TFieldType::ftString, f.size);
          else if constexpr (std::is_same_v<T, QDate>) data.AddFieldDef(f.field, TFieldType::ftDate);
          else if constexpr (std::is_same_v<T, double>) data.AddFieldDef(f.field, TFieldType::ftFloat);
          else data.AddFieldDef(f.field, TFieldType::ftInteger);
        },
        f.member);
}

// The record into the current row (in edit). onlyPreset: the fields a new row
// starts with, the others left empty.
template <class TRecord, std::size_t N>
void WriteRecord(TDataSet& data, const TRecord& record, std::span<const TRecordField<TRecord>, N> fields,
                 bool onlyPreset = false) {
  for (const auto& f : fields) {
    if (onlyPreset && !f.preset) continue;
    std::visit(
        [&](auto member) {
          const auto& value = record.*member;
          using T = std::remove_cvref_t<decltype(value)>;
          TField& field = data.FieldByName(f.field);
          if constexpr (std::is_same_v<T, std::string>) field.SetAsString(value);
          else if constexpr (std::is_same_v<T, QDate>) field.SetAsDate(value);
          else if constexpr (std::is_same_v<T, double>) field.SetAsFloat(value);
          else if constexpr (std::is_same_v<T, bool>) field.SetAsInteger(value ? 1 : 0);
          else field.SetAsInteger(value);
        },
        f.member);
  }
}

// The current row read back into a record.
template <class TRecord, std::size_t N>
TRecord ReadRecord(const TDataSet& data, std::span<const TRecordField<TRecord>, N> fields) {
  auto& row = const_cast<TDataSet&>(data);
  TRecord record;
  for (const auto& f : fields)
    std::visit(
        [&](auto member) {
          auto& value = record.*member;
          using T = std::remove_cvref_t<decltype(value)>;
          const TField& field = row.FieldByName(f.field);
          if constexpr (std::is_same_v<T, std::string>) value = field.AsString();
          else if constexpr (std::is_same_v<T, QDate>) value = field.AsDate();
          else if constexpr (std::is_same_v<T, double>) value = field.AsFloat();
          else if constexpr (std::is_same_v<T, bool>) value = field.AsInteger() != 0;
          else value = static_cast<T>(field.AsInteger());
        },
        f.member);
  return record;
}

}  // namespace tarn
