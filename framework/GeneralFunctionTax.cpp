/*
 * Answers the entry forms' tax questions from three sources: fixed tables in the code, the data
 * file reached through MainConnections, and two engines held as function objects. The lookups do
 * not throw on an unknown code; they give back the argument, an empty text or 0, depending on the
 * function. The GSTIN functions build on each other: the form check uses the state list, and the
 * refusal text uses the check character. Balance and stock questions go to the engines, which must
 * be installed through the setters first. UndoBillAdjustments alone writes to the data file.
 */
#include "framework/GeneralFunctionTax.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/JetFunctions.h"

namespace tarn {

namespace {

// One state under its two numbers, both kept as two-character texts, so "9" does not find "09".
// Positions and codes must each stay unique, as a lookup stops at the first match. The label must
// begin with gstCode and one dash, because StateNameOfListIndex cuts off exactly that much. No row
// has position 37, though code 37 exists.
struct TStateRow {
  const char* position;
  const char* gstCode;
  const char* label;
};

// In list order: the position is what firms and parties store.
constexpr std::array<TStateRow, 38> kStates{{
    {"01", "35", "35-Andaman & Nicobar Islands"},
    {"02", "37", "37-Andhra Pradesh"},
    {"03", "12", "12-Arunachal Pradesh"},
    {"04", "18", "18-Assam"},
    {"05", "10", "10-Bihar"},
    {"06", "04", "04-Chandigarh"},
    {"07", "26", "26-Dadra & Nagar Haveli"},
    {"08", "25", "25-Daman & Diu"},
    {"09", "07", "07-Delhi"},
    {"10", "30", "30-Goa"},
    {"11", "24", "24-Gujarat"},
    {"12", "06", "06-Haryana"},
    {"13", "02", "02-Himachal Pradesh"},
    {"14", "01", "01-Jammu & Kashmir"},
    {"15", "29", "29-Karnataka"},
    {"16", "32", "32-Kerala"},
    {"17", "31", "31-Lakhswadeep"},
    {"18", "23", "23-Madhya Pradesh"},
    {"19", "27", "27-Maharashtra"},
    {"20", "14", "14-Manipur"},
    {"21", "17", "17-Meghalaya"},
    {"22", "15", "15-Mizoram"},
    {"23", "13", "13-Nagaland"},
    {"24", "21", "21-Orissa"},
    {"25", "34", "34-Pondicherry"},
    {"26", "03", "03-Punjab"},
    {"27", "08", "08-Rajasthan"},
    {"28", "11", "11-Sikkim"},
    {"29", "33", "33-Tamilnadu"},
    {"30", "16", "16-Tripura"},
    {"31", "09", "09-Uttar Pradesh"},
    {"32", "19", "19-West Bengal"},
    {"33", "22", "22-Chhatishgarh"},
    {"34", "05", "05-Uttaranchal"},
    {"35", "20", "20-Jharkhand"},
    {"36", "36", "36-Telangana"},
    {"38", "38", "38-Ladakh"},  // a union territory of its own since 2019
    {"97", "97", "97-Other Territory"},
}};

// Key and Result are pointers to members of TStateRow, so one loop serves every direction: "24"
// sought in gstCode with position as the result gives "11".
template <typename Key, typename Result>
std::string LookUpState(const std::string& value, Key key, Result result) {
  for (const TStateRow& row : kStates)
    if (value == row.*key) return row.*result;
  // An unknown value comes back as it was, so "99" gives "99" and the caller cannot tell from the
  // answer alone that nothing was found.
  return value;
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
// Capitals only: a caller has to turn the text to upper case first.
bool IsLetterChar(char c) { return c >= 'A' && c <= 'Z'; }

// The engine is created empty at the first call, so installing one does not depend on the order in
// which global objects are built. The reference lets the setter replace the very object that later
// questions read.
TPartyBalanceEngine& PartyBalanceEngine() {
  static TPartyBalanceEngine engine;
  return engine;
}

TItemStockEngine& ItemStockEngine() {
  static TItemStockEngine engine;
  return engine;
}

// Reads a database value as a number whichever type it was stored in. A text counts when the whole
// of it is a number, blanks at the ends aside: " 18 " gives 18, "18%" gives 0. Any other kind of
// value gives 0 too.
double NumberOf(const TValue& value) {
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
  if (const auto* s = std::get_if<std::string>(&value)) {
    bool ok = false;
    const double d = QString::fromStdString(*s).trimmed().toDouble(&ok);
    return ok ? d : 0.0;
  }
  return 0.0;
}

// Takes the newest rate that had begun by the date. With 12 from 1 July 2017 and 18 from 1 January
// 2019, 31 December 2018 gives 12 and the next day 18. Both sides go through DateKey so that they
// compare in one form. The table name is joined into the statement because a name cannot be a
// bound parameter; the callers here pass fixed names.
double DatedRate(const char* table, int id, const QDate& date) {
  const TValue rate = MainConnections().Conn_Data.Scalar(
      std::string("SELECT GSTRate FROM ") + table +
          " WHERE ParentID = :id AND DateKey(WEF) <= :date ORDER BY DateKey(WEF) DESC LIMIT 1",
      {{":id", TValue{static_cast<long long>(id)}}, {":date", TValue{DateKey(date)}}});
  return NumberOf(rate);
}

}  // namespace

// Codes are compared with their case. The empty answer makes UndoBillAdjustments pass over the
// row.
std::string AdjustedTable(const std::string& moduleName) {
  if (moduleName == "SALE" || moduleName == "SRET") return "trn_Sale";
  if (moduleName == "PURC" || moduleName == "PRET") return "trn_Purc";
  if (moduleName == "SERV") return "trn_Srv";
  if (moduleName == "JOBW") return "trn_Job";
  if (moduleName == "GCN" || moduleName == "GDN") return "trn_Adv";
  if (moduleName == "OI") return "trn_OI";
  // rfind with start 0 can match only at the beginning, so this tests for the prefix "O_". "OI"
  // has no underscore and is settled above.
  if (moduleName.rfind("O_", 0) == 0) return "mst_OSOpDtl";
  return {};
}


std::string StateCodeOfListIndex(const std::string& position) {
  return LookUpState(position, &TStateRow::position, &TStateRow::gstCode);
}

// The inverse of StateCodeOfListIndex. The two number ranges overlap, so a mix-up gives another
// real state and no error: "27" as a code is position "19", but as a position it is code "08".
std::string ListIndexOfStateCode(const std::string& gstCode) {
  return LookUpState(gstCode, &TStateRow::gstCode, &TStateRow::position);
}

std::string StateLabelOfListIndex(const std::string& position) {
  return LookUpState(position, &TStateRow::position, &TStateRow::label);
}

std::string StateNameOfListIndex(const std::string& position) {
  // Cuts the code and its dash from the label: "24-Gujarat" loses three characters and leaves
  // "Gujarat".
  for (const TStateRow& row : kStates)
    if (position == row.position) return std::string(row.label).substr(std::strlen(row.gstCode) + 1);
  return position;
}

bool GSTINOfState(const std::string& gstin, const std::string& position) {
  if (position.empty()) return true;
  // substr shortens itself on a text of fewer than two characters and does not throw; an empty
  // GSTIN then matches no state of the list.
  const std::string state = gstin.substr(0, 2);
  // Dadra & Nagar Haveli and Daman & Diu were merged: either code is theirs.
  if (position == "07" || position == "08") return state == "25" || state == "26";
  return state == StateCodeOfListIndex(position);
}

// Only the form is checked: the check character is the business of
// GSTINCheckCharacter, as stored GSTINs of older data may fail it.
bool IsValidGSTIN(const std::string& gstin, const std::string& position) {
  // Works on a copy in upper case, so lower case passes while the caller's text stays as typed.
  std::string g = gstin;
  std::transform(g.begin(), g.end(), g.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // The length is tested before the loop below indexes the characters.
  if (g.size() != 15 || !GSTINOfState(g, position)) return false;
  // The first 12 places are two digits, five letters, four digits and a letter: 27 AAPFU 0939 F.
  // The last three places are left open.
  for (size_t i = 0; i < 12; ++i) {
    const bool letter = (i >= 2 && i <= 6) || i == 11;
    if (letter ? !IsLetterChar(g[i]) : !IsDigitChar(g[i])) return false;
  }
  return true;
}

// Reads the first 14 characters only, so it may be given 14 or the full 15. The 0 it returns on
// failure is the null character, not the digit "0".
char GSTINCheckCharacter(const std::string& gstin) {
  static const std::string kCodes = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // the check's alphabet, not a text
  if (gstin.size() < 14) return 0;
  // From the 14th character leftwards the weights are 2, 1, 2, 1 ...; a
  // weighted value above 35 counts as the sum of its two base-36 digits.
  int sum = 0;
  // 3 - weight turns 2 into 1 and 1 into 2.
  for (int i = 13, weight = 2; i >= 0; --i, weight = 3 - weight) {
    const size_t code = kCodes.find(static_cast<char>(std::toupper(static_cast<unsigned char>(gstin[i]))));
    if (code == std::string::npos) return 0;
    // The largest value is Z, 35 * 2 = 70, which counts as 70 / 36 + 70 % 36 = 1 + 34 = 35.
    const int value = static_cast<int>(code) * weight;
    sum += value / 36 + value % 36;
  }
  // The outer remainder matters when the sum divides evenly: 216 % 36 = 0 would give 36, one past
  // the alphabet, and is brought back to 0, the character "0".
  return kCodes[(36 - sum % 36) % 36];
}

bool GSTINCheckCharacterFails(const std::string& gstin) {
  if (gstin.size() != 15) return false;
  // If one of the first 14 is outside the alphabet, the 0 returned differs from any printable last
  // character, so such a GSTIN counts as failing.
  return GSTINCheckCharacter(gstin) != std::toupper(static_cast<unsigned char>(gstin[14]));
}

std::string GSTINCheckRefusal(const std::string& gstin, const std::string& stored) {
  const QString typed = QString::fromStdString(gstin).trimmed().toUpper();
  // Compared trimmed and in upper case, so retyping the stored number in small letters is no
  // change. This comes before the check, so that an older record can still be saved.
  if (typed == QString::fromStdString(stored).trimmed().toUpper()) return {};
  const std::string g = typed.toStdString();
  // An empty or wrongly long entry also leaves here without a refusal; its form is for
  // IsValidGSTIN to judge.
  if (!GSTINCheckCharacterFails(g)) return {};
  const char expected = GSTINCheckCharacter(g);
  // The portal refuses a GSTIN whose check character is wrong: the right one is named.
  if (!expected) return "Invalid GSTIN";
  return std::string("Invalid GSTIN: the last character should be ") + expected;
}

// Sections whose rate depends on the status are settled first, one by one; the others are looked
// up in the fixed table, which holds none of the former. "013" gives 5 for "IHN" and 10 for "CR",
// while "011" gives 15 whatever the status.
double TDSRate(const std::string& sectionCode, const std::string& statusID) {
  static const std::vector<std::pair<std::vector<std::string>, double>> fixed = {
      {{"001", "002", "003", "004", "005", "010", "012", "016", "018", "022", "033", "034", "035", "036", "037", "060",
        "063"},
       10},
      {{"006", "007", "009", "029", "030", "038"}, 20},
      {{"011"}, 15},
      {{"014", "023"}, 30},
      {{"015", "039", "042", "046", "051", "052", "053", "054", "055"}, 1},
      {{"017", "047", "048", "049", "061", "062", "064"}, 2},
      {{"019", "020", "021", "028", "031", "032", "050", "065"}, 5},
      {{"043", "044", "045"}, 2.5},
      {{"059"}, 0.075},
  };
  const std::string& s = statusID;
  if (sectionCode == "008") return (s == "CNR" || s == "CR") ? 40 : 30;
  if (sectionCode == "013") return (s == "IHN" || s == "CNR") ? 5 : 10;
  if (sectionCode == "024" || sectionCode == "025" || sectionCode == "026") return (s == "IHN" || s == "IHR") ? 1 : 2;
  if (sectionCode == "040") return s == "IHN" ? 30 : s == "CNR" ? 40 : 10;
  if (sectionCode == "041") return s == "IHN" ? 30 : s == "IHR" ? 25 : s == "CNR" ? 40 : 10;
  for (const auto& [codes, rate] : fixed)
    if (std::find(codes.begin(), codes.end(), sectionCode) != codes.end()) return rate;
  // A section in neither group has rate 0, as do "027" and "1": codes must have their three
  // digits.
  return 0;
}

std::string SupplyTypeText(const std::string& code) {
  return code == "INTER" ? "Inter-State" : code == "INTRA" ? "Intra-State" : code;
}

std::string InvoiceTypeTitle(const std::string& invoiceTypeCode, const std::string& title) {
  // A title of the caller's own wins before the code is looked at, even for an unknown code.
  if (!title.empty()) return title;
  static const std::vector<std::pair<std::string, std::string>> titles = {
      {"TAX_D", "Tax Invoice - Debit Memo"},     {"TAX_C", "Tax Invoice - Cash Memo"},
      {"BOS_D", "Bill of Supply - Debit Memo"},  {"BOS_C", "Bill of Supply - Cash Memo"},
      {"CN", "Sales Return (Credit Note)"},      {"DN", "Purchase Return (Debit Note)"},
  };
  for (const auto& [code, text] : titles)
    if (code == invoiceTypeCode) return text;
  return {};
}

// The texts are keys, matched to the letter with case and blanks: "others" gives an empty code.
// Respelling one here would leave callers that pass the present wording without their code.
std::string NoteReasonCode(const std::string& reason) {
  static const std::vector<std::pair<std::string, std::string>> codes = {
      {"Sales Return", "01"},
      {"Post Sale Discount", "02"},
      {"Dificiency in service", "03"},
      {"Correction in invoice", "04"},
      {"Change in POS", "05"},
      {"Finalization of Provisional Assessment", "06"},
      {"Others", "07"},
  };
  for (const auto& [text, code] : codes)
    if (text == reason) return code;
  return {};
}

double ItemGSTRateOn(int itemID, const QDate& date) { return DatedRate("mst_EffItem", itemID, date); }

double PartyGSTRateOn(int accountID, const QDate& date) { return DatedRate("mst_EffParty", accountID, date); }

double AccountBalance(int accountID) {
  // Answers before the engine is touched, so a hidden balance costs no computing and needs no
  // engine.
  if (HideAccountBalance) return 0;
  return AccountBalanceDirect(accountID);
}

double AccountBalanceDirect(int accountID) {
  const TPartyBalanceEngine& engine = PartyBalanceEngine();
  // Throws because a 0 would look like a real balance.
  if (!engine) throw std::logic_error("No ledger engine is installed to compute an account's balance");
  return engine(accountID);
}

// FinYearEnd is read at each call, so the answer follows the year then open.
double ItemStock(int itemID) { return ItemStockOnDate(itemID, FinYearEnd); }

double ItemStockOnDate(int itemID, const QDate& date) {
  // Tested before the engine, so a form with no item chosen gets 0 even when none is installed.
  if (itemID <= 0) return 0;
  const TItemStockEngine& engine = ItemStockEngine();
  if (!engine) throw std::logic_error("No stock engine is installed to compute an item's stock");
  return engine(itemID, date);
}

// All the bills are given back together or none is: the caller deletes the
// voucher afterwards, and a half-undone set of adjustments could not be found again.
void UndoBillAdjustments(int payRecID) {
  // The trn_PayRecAdj rows are only read and stay in place, so a second call for the same voucher
  // would take the amounts off again.
  TConnection& conn = MainConnections().Conn_Data;
  struct TUndo {
    std::string table;
    TValue moduleID;
    double amount;
  };
  // The rows are gathered first and the bills changed only after the reading is over. The id stays
  // a TValue, so it is bound later with the type it was read in.
  std::vector<TUndo> undo;
  conn.ForEachRow("SELECT ModuleName, ModuleID, Amount FROM trn_PayRecAdj WHERE ParentID = :id ORDER BY mainID",
                  {{":id", TValue{static_cast<long long>(payRecID)}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& values) {
                    std::string table = AdjustedTable(ValueToString(values[0]));
                    if (!table.empty()) undo.push_back({std::move(table), values[1], NumberOf(values[2])});
                  });
  if (undo.empty()) return;
  conn.InTransaction([&] {
    // Each row subtracts from what the bill then holds, so rows of 300 and 200 on one bill lower
    // it by 500. Nz makes an empty AdjAmt count as 0; without it the result would stay null.
    for (const TUndo& u : undo)
      conn.Execute("UPDATE " + u.table + " SET AdjAmt = Nz(AdjAmt, 0) - :amount WHERE mainID = :id",
                   {{":amount", TValue{u.amount}}, {":id", u.moduleID}});
  });
}

// Replaces the engine for all later questions; an empty one brings back the std::logic_error.
void SetPartyBalanceEngine(TPartyBalanceEngine engine) { PartyBalanceEngine() = std::move(engine); }

void SetItemStockEngine(TItemStockEngine engine) { ItemStockEngine() = std::move(engine); }

}  // namespace tarn
