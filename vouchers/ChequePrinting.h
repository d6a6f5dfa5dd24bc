#pragma once
// One bank cheque: the date as eight digit boxes, the payee, the amount in
// figures and in words, the account-payee crossing and a remark, each at a
// place the user sets in 1/96 inch (Top: from the page's left edge, Right:
// from its top edge, as the leaf lies across an A4 page). The places live in
// section [Cheque] of the program's Setup.ini; the cheque goes to the report
// printer as a print-data file for its CHEQUE layout.
#include <QDate>

#include <array>
#include <string>

#include "printing/PrintDataFile.h"

namespace tarn {

// The twelve place keys in the order of the dialog's rows.
inline constexpr std::array<const char*, 12> kChequePlaceKeys = {
    "Date_Top", "Date_Right", "Name_Top",  "Name_Right",  "Amt_Top", "Amt_Right",
    "Word_Top", "Word_Right", "Payee_Top", "Payee_Right", "Rem_Top", "Rem_Right"};
inline constexpr const char* kChequeSection = "Cheque";
inline constexpr const char* kChequeRemarkSwitch = "Rem_Print";
inline constexpr int kChequeDigitStep = 19;  // between the date digit boxes, down the page

struct TChequeSettings {
  std::array<long long, 12> places{};
  bool printRemark = false;
  long long Place(const std::string& key) const;
};
// As stored (a key not stored reads 0, the remark's place 483 and 102); the
// defaults when nothing is stored yet (Date_Top 0).
TChequeSettings ReadChequeSettings(const std::string& setupIni);
TChequeSettings DefaultChequeSettings();
// The twelve places and the remark switch, all of them.
void WriteChequeSettings(const std::string& setupIni, const TChequeSettings& settings);

struct TCheque {
  QDate date;  // null: no date digits
  std::string payee;
  long long amount = 0;  // whole rupees; 0 prints neither figures nor words
  std::string acPayee = "A/c. Payee";
  std::string remark;
};

// The printed values: Date1..Date8 (d d M M y y y y), Name, Amount
// ("**15000**"), InWords ("... Only."), AcPayee, Remark (when switched on).
std::string ChequeValue(const TCheque& cheque, const TChequeSettings& settings, const std::string& name);

// The print-data file of the cheque; output "" for the screen preview, "PDF".
TPrintDataWriter ChequePrintData(const TCheque& cheque, const TChequeSettings& settings, const std::string& output);

}  // namespace tarn
