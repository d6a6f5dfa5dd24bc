#include "printing/PrintValues.h"

#include <QString>

#include <algorithm>

#include "framework/GeneralFunction.h"

namespace tarn {

std::string PrintAmount(double amount) { return FormatFloat("0.00", amount); }

std::string PrintStatementAmount(double amount) {
  const std::string text = FormatFloat("0.00", amount);
  return text == "0.00" ? "Nil" : IndianGrouping(text);
}

std::string PrintQuantity(double quantity, int decimals) {
  static const char* const patterns[] = {"0", "0.0", "0.00", "0.000"};
  return FormatFloat(patterns[std::clamp(decimals, 0, 3)], quantity);
}

std::string PrintWeight(double weight) { return FormatFloat("0.000", weight); }

std::string PrintPlain(double value) {
  if (value == 0) return "0";  // no "-0"
  return QString::number(value, 'g', 15).toStdString();
}
std::string PrintSummaryRate(double rate) { return FormatFloat("0.000", rate) + "%"; }
std::string PrintLineRate(double rate) { return FormatFloat("0.00", rate) + "%"; }

std::string PrintDate(const QDate& date) {
  return date.isValid() ? date.toString("dd/MM/yyyy").toStdString() : std::string();
}

const char* PrintFlag(bool on) { return on ? "True" : "False"; }
const char* PrintYesNo(bool on) { return on ? "Yes" : "No"; }

std::string RupeesInWords(double amount) { return "Rupees " + TrimText(AmountInWords(amount)) + " Only."; }

std::string Bold(const std::string& text) { return "<b>" + text + "</b>"; }
std::string Italic(const std::string& text) { return "<i>" + text + "</i>"; }
std::string CaptionValue(const std::string& caption, const std::string& value) {
  return caption + " : " + Bold(value);
}

bool IsKnownOutput(const std::string& output) {
  return output == kOutputPDF || output == kOutputPDF1 || output == kOutputWord || output == kOutputExcel;
}

std::string DocumentName(const std::string& billNo, const std::string& partyName) {
  return ReplaceNonAlnum(billNo) + "_" + ReplaceNonAlnum(partyName);
}

std::string LedgerDocumentName(const std::string& accountName) { return "Ledger_" + ReplaceNonAlnum(accountName); }

}  // namespace tarn
