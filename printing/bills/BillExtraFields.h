#pragma once
// The custom fields a bill or a bill line prints: which are on, their
// captions and order come from a settings row (the firm's for a bill, the
// item's for a line), their values from the bill or line. A list field prints
// only while its list and its chosen value still exist.
#include <functional>
#include <string>

#include "platform/Connection.h"
#include "platform/DataSet.h"
#include "printing/BillPrintKit.h"

namespace tarn {

// setting(name): the settings row's text of ExMasYN1-4, ExMasID1-4, SeqM1-4,
// ExDateYN1-2, ExDateHd1-2, SeqD1-2, ExOthYN1-4, ExOthHd1-4, SeqO1-4; values:
// the row holding ExMasID1-4, ExDate1-2, ExOth1-4; data: the firm-year file
// of the custom lists.
TExtraFields BillExtraFieldsOf(TConnection& data, const std::function<std::string(const std::string&)>& setting,
                               TDataSet& values);

// A date field's printed text, empty when it holds no date.
std::string PrintedDateOf(TDataSet& row, const std::string& field);

}  // namespace tarn
