/*
 * Turns numbers, dates, flags and names into the finished text of the print data. The number
 * functions hold no rounding or grouping of their own: each picks a figure kind and passes it to
 * DisplayFigure with TShownIn::Print, so a change there reaches them all. The rest wrap or join
 * strings, and nothing here keeps state.
 */
#include "printing/PrintValues.h"

#include <algorithm>

#include "framework/DisplayFormat.h"
#include "framework/GeneralFunction.h"

namespace tarn {

std::string PrintAmount(double amount) { return DisplayFigure(amount, kMoney, TShownIn::Print); }

std::string PrintStatementAmount(double amount) { return DisplayFigure(amount, kStatementAmount, TShownIn::Print); }

std::string PrintQuantity(double quantity, int decimals) {
  // The clamp comes before QuantityOf, so a setting of 7 prints with three decimals and -1 with
  // none.
  return DisplayFigure(quantity, QuantityOf(std::clamp(decimals, 0, 3)), TShownIn::Print);
}

std::string PrintWeight(double weight) { return DisplayFigure(weight, kQuantity, TShownIn::Print); }

std::string PrintPlain(double value) { return DisplayFigure(value, kPlain, TShownIn::Print); }
std::string PrintPlainRate(double rate) { return DisplayFigure(rate, kPlainTaxRate, TShownIn::Print); }
std::string PrintPlainPercent(double percent) {
  return DisplayFigure(percent, PlainOf(TFigure::Percent, "%"), TShownIn::Print);
}
std::string PrintSummaryRate(double rate) { return DisplayFigure(rate, kTaxSummaryRate, TShownIn::Print); }
std::string PrintLineRate(double rate) { return DisplayFigure(rate, kTaxRate, TShownIn::Print); }

std::string PrintDate(const QDate& date) { return DisplayDate(date); }

const char* PrintFlag(bool on) { return on ? "True" : "False"; }
const char* PrintYesNo(bool on) { return on ? "Yes" : "No"; }

// The words are trimmed first, so that just one space stands on either side: 100 gives "Rupees One
// Hundred Only."
std::string RupeesInWords(double amount) { return "Rupees " + TrimText(AmountInWords(amount)) + " Only."; }

std::string Bold(const std::string& text) { return "<b>" + text + "</b>"; }
std::string Italic(const std::string& text) { return "<i>" + text + "</i>"; }
std::string CaptionValue(const std::string& caption, const std::string& value) {
  return caption + " : " + Bold(value);
}

bool IsKnownOutput(const std::string& output) {
  // Whole text and case must match: "pdf" is unknown, and so is the empty output of a screen
  // preview.
  return output == kOutputPDF || output == kOutputPDF1 || output == kOutputWord || output == kOutputExcel;
}

std::string DocumentName(const std::string& billNo, const std::string& partyName) {
  return KeepLettersDigits(billNo) + "_" + KeepLettersDigits(partyName);
}

std::string LedgerDocumentName(const std::string& accountName) { return "Ledger_" + KeepLettersDigits(accountName); }

}  // namespace tarn
