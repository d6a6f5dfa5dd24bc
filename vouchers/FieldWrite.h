#pragma once
// A value the form itself writes into a field the user may not type in: the
// field stays closed to the keyboard, the form's own rule still fills it.
#include "platform/DataSet.h"

namespace tarn {

inline void WriteByForm(TField& field, const TValue& value) {
  const bool closed = field.ReadOnly();
  field.SetReadOnly(false);
  try {
    field.SetValue(value);
  } catch (...) {
    field.SetReadOnly(closed);
    throw;
  }
  field.SetReadOnly(closed);
}

}  // namespace tarn
