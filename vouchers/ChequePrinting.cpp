/*
 * Turns a cheque into print data for the report printer and keeps the places of its fields in an
 * ini file. ChequePrintData asks ChequeValue for each text and pairs it with two places converted
 * by Mm. The remark switch travels with the places and decides whether the remark has any text.
 */
#include "vouchers/ChequePrinting.h"

#include <cmath>

#include "framework/DisplayFormat.h"
#include "framework/GeneralFunction.h"
#include "platform/IniFile.h"
#include "printing/PrintDataKeys.h"

namespace tarn {
namespace {

// Paired by index with kChequePlaceKeys, so both lists must keep the same order: index 2 is
// Name_Top, 294.
constexpr std::array<long long, 12> kDefaults = {242, 31, 294, 102, 348, 21, 326, 43, 423, 318, 483, 102};

int PlaceIndex(const std::string& key) {
  for (size_t i = 0; i < kChequePlaceKeys.size(); ++i)
    if (key == kChequePlaceKeys[i]) return static_cast<int>(i);
  return -1;
}

// A place, kept in screen units (96 a inch), as the layout takes it: millimetres, two decimals.
std::string Mm(long long units) {
  // 242 units become 64.03 mm.
  return DisplayFigure(static_cast<double>(units) * 25.4 / 96, QuantityOf(2), TShownIn::Print);
}

}  // namespace

// An unknown key gives 0, the same as a place stored as 0, so a misspelt key raises no error.
long long TChequeSettings::Place(const std::string& key) const {
  const int i = PlaceIndex(key);
  return i < 0 ? 0 : places[static_cast<size_t>(i)];
}

TChequeSettings DefaultChequeSettings() {
  TChequeSettings s;
  s.places = kDefaults;
  return s;
}

TChequeSettings ReadChequeSettings(const std::string& setupIni) {
  TIniFile ini(setupIni);
  TChequeSettings s;
  for (size_t i = 0; i < kChequePlaceKeys.size(); ++i) {
    // Indexes 10 and 11 are Rem_Top and Rem_Right.
    const bool remark = i >= 10;
    s.places[i] = ini.ReadInteger(kChequeSection, kChequePlaceKeys[i], remark ? kDefaults[i] : 0);
  }
  s.printRemark = ini.ReadInteger(kChequeSection, kChequeRemarkSwitch, 0) == 1;
  // Date_Top alone decides: when it is 0, the other places and the remark switch read above are
  // dropped too.
  if (s.places[0] == 0) return DefaultChequeSettings();  // nothing stored yet
  return s;
}

void WriteChequeSettings(const std::string& setupIni, const TChequeSettings& settings) {
  TIniFile ini(setupIni);
  for (size_t i = 0; i < kChequePlaceKeys.size(); ++i) ini.WriteInteger(kChequeSection, kChequePlaceKeys[i], settings.places[i]);
  ini.WriteInteger(kChequeSection, kChequeRemarkSwitch, settings.printRemark ? 1 : 0);
}

std::string ChequeValue(const TCheque& c, const TChequeSettings& s, const std::string& name) {
  // The length is tested first, so name[4] exists; "Date9" falls through to the empty result at
  // the end.
  if (name.size() == 5 && name.rfind("Date", 0) == 0 && name[4] >= '1' && name[4] <= '8') {
    if (!c.date.isValid()) return {};
    const std::string digits = c.date.toString("ddMMyyyy").toStdString();
    // 5 March 2024 gives "05032024", so Date4 is the character at index 3, "3".
    return digits.substr(static_cast<size_t>(name[4] - '1'), 1);
  }
  if (name == "Name") return c.payee;
  if (name == "Amount")
    return c.amount > 0 ? "**" + DisplayFigure(static_cast<double>(c.amount), kWhole, TShownIn::Print) + "**"
                        : std::string();
  if (name == "InWords") return c.amount > 0 ? TrimText(AmountInWords(static_cast<double>(c.amount))) + " Only." : "";
  if (name == "AcPayee") return c.acPayee;
  if (name == "Remark") return s.printRemark ? c.remark : std::string();
  return {};
}

TPrintDataWriter ChequePrintData(const TCheque& c, const TChequeSettings& s, const std::string& output) {
  TPrintDataWriter w;
  w.Section(HeaderSection());
  if (!output.empty()) w.Key(key::header::Output, output);
  w.Section(MasterSection(1));
  w.Key("SrNo", "1");
  // Top goes to _X and Right to _Y, because Top counts from the left edge. With the default places
  // Date8 lies at 31 and Date1 at 31 + 7 * 19 = 164.
  auto place = [&](const std::string& field, long long top, long long right) {
    w.Key(field, ChequeValue(c, s, field));
    w.Key(field + "_X", Mm(top));
    w.Key(field + "_Y", Mm(right));
  };
  // The last digit of the year stands at the date's place; each earlier one a step further down.
  for (int d = 8; d >= 1; --d)
    place("Date" + std::to_string(d), s.Place("Date_Top"), s.Place("Date_Right") + (8 - d) * kChequeDigitStep);
  place("Name", s.Place("Name_Top"), s.Place("Name_Right"));
  place("Amount", s.Place("Amt_Top"), s.Place("Amt_Right"));
  place("InWords", s.Place("Word_Top"), s.Place("Word_Right"));
  place("AcPayee", s.Place("Payee_Top"), s.Place("Payee_Right"));
  place("Remark", s.Place("Rem_Top"), s.Place("Rem_Right"));
  return w;
}

}  // namespace tarn
