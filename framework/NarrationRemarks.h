#pragma once
// The remarks master opened from a voucher's narration field: the remark the
// user chooses is appended to the narration.
#include <string>

namespace tarn {

class TDBEdit;

// Opens the remarks of the voucher's module (ModuleCode: "SALE", "PAY" ...)
// when NarrationEdit has the keyboard, and appends the chosen remark to it.
void ExecuteRemarks(const std::string& ModuleCode, TDBEdit* NarrationEdit);

}  // namespace tarn
