#pragma once
// The debit and credit note layouts: the plain note of journal vouchers
// (DBNT, CRNT), a letter with one amount per account, and the GST note
// (DBNT_GST, CRNT_GST) with the taxable value, rate and taxes per line.
#include <string>
#include <utility>
#include <vector>

#include "BillLayouts.h"

namespace tarn::rep::layouts {

std::vector<std::pair<std::string, TJson>> NoteLayouts();

}  // namespace tarn::rep::layouts
