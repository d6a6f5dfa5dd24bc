#pragma once
// The system's tax vocabulary and the small questions the entry forms ask of
// the open firm's data: state list and GST state codes, the GSTIN form check,
// TDS/TCS rates, invoice-type titles, note reason codes, the GST rate in force
// on a date, an account's running balance, an item's stock, and giving back
// the bill adjustments of a payment or receipt.
#include <QDate>

#include <functional>
#include <string>

namespace tarn {

// Firms and parties keep their state as its two-digit position in the state list.
std::string StateCodeOfListIndex(const std::string& position);
std::string ListIndexOfStateCode(const std::string& gstCode);
std::string StateLabelOfListIndex(const std::string& position);
// The state's name alone ("Gujarat"), as a screen names it.
std::string StateNameOfListIndex(const std::string& position);

bool IsValidGSTIN(const std::string& gstin, const std::string& position);
// Whether the GSTIN's first two characters are the state of the list position (either merged
// territory's code for Dadra & Nagar Haveli and Daman & Diu); an empty position is any state.
bool GSTINOfState(const std::string& gstin, const std::string& position);

// The character the 15th place of a GSTIN must hold, worked out from its
// first 14 as the portal does (every registration kind alike); 0 when there
// are fewer than 14 or one of them is not a digit or a letter A-Z.
char GSTINCheckCharacter(const std::string& gstin);
// A GSTIN of 15 characters whose last is not its check character (letter case aside).
bool GSTINCheckCharacterFails(const std::string& gstin);
// The masters' refusal of a GSTIN typed new or changed whose check character
// fails, naming the one it should have; empty otherwise. A stored GSTIN kept
// as it was is not refused: the GSTR-1 checks list it instead.
std::string GSTINCheckRefusal(const std::string& gstin, const std::string& stored);

// Rate in percent for a section code "001".."065" and a deductee status ("CR", "IHR", ...).
double TDSRate(const std::string& sectionCode, const std::string& statusID);

std::string InvoiceTypeTitle(const std::string& invoiceTypeCode, const std::string& title);
// A supply's kind in words: "INTRA" "Intra-State", "INTER" "Inter-State"; any other text as it stands.
std::string SupplyTypeText(const std::string& code);
std::string NoteReasonCode(const std::string& reason);

// The dated GST rate of an item (account) on a date, from the open firm-year data file.
double ItemGSTRateOn(int itemID, const QDate& date);
double PartyGSTRateOn(int accountID, const QDate& date);

// The account's balance over the open year, debit positive; 0 while the firm hides balances.
double AccountBalance(int accountID);
// The same, whatever the firm's choice.
double AccountBalanceDirect(int accountID);
// The item's stock at the year's end (on a date); 0 for id 0 or less.
double ItemStock(int itemID);
double ItemStockOnDate(int itemID, const QDate& date);

// The table whose AdjAmt an adjustment row of module code moduleName moves
// ("SALE" trn_Sale, "O_PR" mst_OSOpDtl, ...); empty for a code of no table.
std::string AdjustedTable(const std::string& moduleName);
// Before a payment or receipt is deleted: lowers AdjAmt of every bill it adjusted.
void UndoBillAdjustments(int payRecID);

// The ledger and stock engines answer the balance and stock questions. Their
// libraries install them (the program does so at start-up); a question asked
// before an engine is installed raises std::logic_error.
using TPartyBalanceEngine = std::function<double(int accountID)>;
using TItemStockEngine = std::function<double(int itemID, const QDate& date)>;
void SetPartyBalanceEngine(TPartyBalanceEngine engine);
void SetItemStockEngine(TItemStockEngine engine);

}  // namespace tarn
