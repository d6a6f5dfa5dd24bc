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


// The settings columns of a line's item as a bill's line query joins them:
// the item's list switches and ids under "i" (beside the line's own ExMasID).
extern const char* const kItemExtraSettingColumns;
// The custom fields of the current line of such a query.
TExtraFields ItemExtraFieldsOf(TConnection& data, TDataSet& lines);

// ---- Keys of a bill's MASTER section that every bill writes alike ----------

using TRowText = std::function<std::string(const std::string& field)>;
// SumHead1 and SumHead2 of the tax layout (1 central and state, 2 integrated).
void WriteSummaryHeads(TPrintDataWriter& w, int taxLayout);
// Title, FirmName, fAdd1 to fAdd5 (fAdd5 unless panLine is off), fGSTIN.
struct TFirmLabels {
  const char* phone;
  const char* mobile;
  bool panLine = true;
};
void WriteFirmBlock(TPrintDataWriter& w, const TRowText& firm, const TFirmLabels& labels);
// Party, Add1 to Add4 of an account, then add5, State and GSTIN.
void WriteAccountBlock(TPrintDataWriter& w, const TRowText& party, const std::string& add5);
// LogoPrint, LogoFile (when the firm's logo file is there), Heading; SignPrint, SignFile.
void WriteLogoAndSign(TPrintDataWriter& w, const TRowText& firm, bool prePrinted);

}  // namespace tarn
