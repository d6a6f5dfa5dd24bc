#pragma once
// Values as the print-data file carries them: finished text that the report
// printer only places. Amounts of documents "0.00" without grouping, amounts
// of statements with Indian grouping ("Nil" for zero), quantities with the
// item's decimals, weights and tax-summary rates with three, dates
// "dd/MM/yyyy", flags "True"/"False", statement options "Yes"/"No", bold and
// italic parts between <b></b> and <i></i>. The decimal mark is always ".".
#include <QDate>

#include <string>

namespace tarn {

std::string PrintAmount(double amount);           // 1234.5 -> "1234.50"
std::string PrintStatementAmount(double amount);  // 1234567.5 -> "12,34,567.50"; 0 -> "Nil"
// decimals 0 to 3 (the item's or the firm's quantity setting); others clamp.
std::string PrintQuantity(double quantity, int decimals);
std::string PrintWeight(double weight);           // "0.000"
// The number's general form: up to 15 significant digits, no trailing zeros,
// no grouping (5, 12.5, 0.125).
std::string PrintPlain(double value);
// The cess, additional cess and TCS rows' rate: plain, then " %" (5 %, 0.25 %).
std::string PrintPlainRate(double rate);
// An adjustment's percentage: plain, then "%" (5%, 2.5%).
std::string PrintPlainPercent(double percent);
std::string PrintSummaryRate(double rate);        // 2.5 -> "2.500%"
std::string PrintLineRate(double rate);           // 18 -> "18.00%"
std::string PrintDate(const QDate& date);         // "dd/MM/yyyy"; empty for no date
const char* PrintFlag(bool on);                   // "True", "False"
const char* PrintYesNo(bool on);                  // "Yes", "No"

// "Rupees " + the amount in words + " Only."
std::string RupeesInWords(double amount);

std::string Bold(const std::string& text);    // "<b>text</b>"
std::string Italic(const std::string& text);  // "<i>text</i>"
// An extra heading line: caption + " : <b>" + value + "</b>".
std::string CaptionValue(const std::string& caption, const std::string& value);

// The rule line between a bill's items and its totals (19 hyphens); the
// VAT-mode bill draws it with 19 underscores.
inline constexpr const char* kRuleLine = "-------------------";
inline constexpr const char* kVATRuleLine = "___________________";
// HSN of the tax summary's total row.
inline constexpr const char* kSummaryTotal = "** Total **";

// [Header] Output values; the screen preview writes no Output line.
inline constexpr const char* kOutputPDF = "PDF";    // export and open
inline constexpr const char* kOutputPDF1 = "PDF1";  // export only (e-mail, signing)
inline constexpr const char* kOutputWord = "Word";
inline constexpr const char* kOutputExcel = "Excel";
bool IsKnownOutput(const std::string& output);

// The name under which the report printer stores a bill's output: the bill
// number and the party name, each with every character other than a letter
// or digit made "_", joined by "_" (12/A, Ram & Co. -> 12_A_Ram___Co_).
std::string DocumentName(const std::string& billNo, const std::string& partyName);
// A ledger's: "Ledger_" + the account name made so.
std::string LedgerDocumentName(const std::string& accountName);

}  // namespace tarn
