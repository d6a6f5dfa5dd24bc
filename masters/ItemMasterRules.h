#pragma once
// The item master's rules without widgets: the current GST rate from the dated
// rows, the checks before an item is saved, what an item type keeps of its
// codes, the item's own accounts, the firm's cess flag, and the delete with
// everything that still points at the item.
#include <QDate>

#include <string>

#include "masters/DatedRates.h"
#include <vector>

#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

extern const char* const kSalesUnitRequire;
extern const char* const kPurchaseUnitRequire;
extern const char* const kTCSSectionRequire;
extern const char* const kItemAlreadyExists;
extern const char* const kItemCodeAlreadyExists;
extern const char* const kItemTransactionActive;

// The day GST began: the date of an item's first dated rate.
QDate FirstGSTDate();
// The rates an item's dated row is chosen from, as the list offers them.
const std::vector<std::string>& ItemGSTRateList();
// Rows on or before this day never decide the current rate.

// What is checked before an item row is written.
struct TItemToSave {
  long long mainID = 0;  // 0 for a new item
  int firmID = 0;
  std::string ItemName, ItemCode, ItemTypeID, SUnitID, PUnitID, IsTCS, SectionID;
};
// The first refusal in the order the form checks them; empty when the item may be saved.
std::string CheckItemBeforeSave(TConnection& data, const TItemToSave& item);
// Another item of the firm has this name (this code), letter case ignored.
bool ItemNameTaken(TConnection& data, int firmID, const std::string& name, long long mainID);
bool ItemCodeTaken(TConnection& data, int firmID, const std::string& code, long long mainID);

// The type an item without one gets from its codes (the service code decides when both are set).
std::string TypeFromCodes(const std::string& hsnCode, const std::string& sacCode);
bool HSNCodeAllowed(const std::string& itemType);
bool SACCodeAllowed(const std::string& itemType);
// Clears the code the new type cannot keep (and the picked row's id with it).
void ApplyTypeChange(TDataSet& item);

// Fills the item's empty account columns with the firm's standard accounts of
// its type; true when the item lacked any account (it is then in edit).
bool FillItemAccounts(TDataSet& item);

// Clears master, heading and order of every customized field row whose switch is not "Yes".
void ClearUnusedCustomFields(TDataSet& item);

// The tables (and their rows) that still name the item, other than its own openings.
std::vector<std::string> TablesUsingItem(TConnection& data, long long itemID);
// Deletes the item with its openings of every year and its dated rates, as one whole.
void DeleteItem(TConnection& data, long long itemID);

// After a save: an item with a cess makes the open firm a cess firm, once.
void NoteItemCess(TConnection& system, int firmID, double cessRate, double addlCessRate);

// The firm types its own codes instead of picking them.
bool FirmEditsHSN(TConnection& system, int firmID);

}  // namespace tarn
