/*
 * Decides whether an item may be saved or deleted and brings its fields in line with its type. The
 * functions keep no state of their own; the one thing they share with the program is the set of
 * global account ids and the cess flag. Those that take a dataset change its current row and leave
 * posting to the caller, while the others read or write through the connection they are given.
 * DeleteItem does not look for uses of the item, so TablesUsingItem has to be asked first.
 */
#include "masters/ItemMasterRules.h"

#include <QString>

#include "framework/GlobalVarUnit.h"

namespace tarn {

// The first five are the answers of CheckItemBeforeSave; the last is for a delete refused because
// the item is in use. The extern declarations in the header give these constants external linkage,
// which a const at namespace level would not have otherwise.
const char* const kSalesUnitRequire = "Sales Unit Require";
const char* const kPurchaseUnitRequire = "Purchase Unit Require";
const char* const kTCSSectionRequire = "TCS Section Require";
const char* const kItemAlreadyExists = "This Item Already Exists";
const char* const kItemCodeAlreadyExists = "This Item Code Already Exists";
const char* const kItemTransactionActive = "Transaction Active Against This Item, You Can Not Delete";

namespace {

TValue Int(long long v) { return TValue{v}; }

// A value of blanks only becomes empty, so the checks below treat it as missing.
std::string Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// Names are compared as the user reads them: letter case ignored for every
// script, which the database's own upper-casing does not do beyond ASCII.
bool SameText(const std::string& a, const std::string& b) {
  return QString::fromStdString(Trimmed(a)).compare(QString::fromStdString(Trimmed(b)), Qt::CaseInsensitive) == 0;
}

// Reads the column for all other items of the firm and compares here, so the cost grows with the
// number of items. A column name cannot be bound as a parameter and is put into the statement
// directly, so callers must pass only fixed names.
bool ColumnTaken(TConnection& data, const char* column, int firmID, const std::string& value, long long mainID) {
  bool taken = false;
  data.ForEachRow(std::string("SELECT ") + column + " FROM mst_Item WHERE FirmID=:FirmID AND mainID<>:mainID",
                  {{":FirmID", Int(firmID)}, {":mainID", Int(mainID)}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                    if (!taken && SameText(ValueToString(row[0]), value)) taken = true;
                  });
  return taken;
}

bool IsYes(const TField& f) { return f.AsString() == "Yes"; }

// Null and 0 both mean that no account is set.
bool EmptyID(TField& f) { return f.IsNull() || f.AsInteger() == 0; }

// The item's own opening rows go with it; they are not a use of the item.
bool IsOwnOpeningTable(const std::string& table) {
  const QString t = QString::fromStdString(table);
  return t.compare("mst_ItemOp", Qt::CaseInsensitive) == 0 || t.compare("mst_ItemOpDtl", Qt::CaseInsensitive) == 0;
}

}  // namespace

QDate FirstGSTDate() { return QDate(2017, 7, 1); }

// The order matters to a search by first characters: 1 stands before 1.5, 12 and 18, so typing 1
// stops at 1.
const std::vector<std::string>& ItemGSTRateList() {
  static const std::vector<std::string> rates = {"0", "0.1", "0.25", "1", "1.5", "3", "5", "7.5", "12", "18", "28"};
  return rates;
}

bool ItemNameTaken(TConnection& data, int firmID, const std::string& name, long long mainID) {
  return ColumnTaken(data, "ItemName", firmID, name, mainID);
}

bool ItemCodeTaken(TConnection& data, int firmID, const std::string& code, long long mainID) {
  return ColumnTaken(data, "ItemCode", firmID, code, mainID);
}

// The checks on the item's own fields come before those that read the table. Units are asked for
// only when the type is exactly Goods, so Service with Goods passes without them.
std::string CheckItemBeforeSave(TConnection& data, const TItemToSave& item) {
  if (item.ItemTypeID == "Goods") {
    if (Trimmed(item.SUnitID).empty()) return kSalesUnitRequire;
    if (Trimmed(item.PUnitID).empty()) return kPurchaseUnitRequire;
  }
  if (item.IsTCS == "Yes" && Trimmed(item.SectionID).empty()) return kTCSSectionRequire;
  if (ItemNameTaken(data, item.firmID, item.ItemName, item.mainID)) return kItemAlreadyExists;
  // The code is optional: blank ones are not compared, so many items may go without.
  if (!Trimmed(item.ItemCode).empty() && ItemCodeTaken(data, item.firmID, item.ItemCode, item.mainID))
    return kItemCodeAlreadyExists;
  return {};
}

std::string TypeFromCodes(const std::string& hsnCode, const std::string& sacCode) {
  if (!Trimmed(sacCode).empty()) return "Services";
  if (!Trimmed(hsnCode).empty()) return "Goods";
  return {};
}

bool HSNCodeAllowed(const std::string& itemType) { return itemType == "Goods"; }

// The comparison is exact, so an item without a type may have neither code.
bool SACCodeAllowed(const std::string& itemType) {
  return itemType == "Services" || itemType == "Jobwork" || itemType == "Service with Goods";
}

void ApplyTypeChange(TDataSet& item) {
  const std::string type = item.FieldByName("ItemTypeID").AsString();
  auto clear = [&](const char* code) {
    // Both codes share HSN_SAC_ID, so it is cleared only along with a code that was really there.
    // An item with goods code 1234 and id 3 that becomes Goods has no service code to lose and
    // keeps its id.
    if (Trimmed(item.FieldByName(code).AsString()).empty()) return;
    item.FieldByName(code).Clear();
    item.FieldByName("HSN_SAC_ID").Clear();
  };
  if (type == "Goods") clear("SACCode");
  else if (type == "Services" || type == "Jobwork") clear("HSNCode");
}

// True means that a column was empty on entry, not that one was filled: a Goods item gets four
// accounts, and its JOBWID and SERVID stay as they were.
bool FillItemAccounts(TDataSet& item) {
  static const char* const columns[] = {"SALEID", "SRETID", "PURCID", "PRETID", "JOBWID", "SERVID"};
  bool anyEmpty = false;
  for (const char* c : columns) anyEmpty = anyEmpty || EmptyID(item.FieldByName(c));
  if (!anyEmpty) return false;
  // Only a browsing dataset is put in edit; a row already being inserted or edited goes on as it
  // is.
  if (item.State() == TDataSetState::dsBrowse) item.Edit();
  auto fill = [&](const char* column, int accountID) {
    TField& f = item.FieldByName(column);
    // An account already chosen is kept, and a standard account the firm has not set is not
    // written.
    if (EmptyID(f) && accountID > 0) f.SetAsInteger(accountID);
  };
  const std::string type = item.FieldByName("ItemTypeID").AsString();
  if (type == "Goods") {
    fill("SALEID", SalesAccountID);
    fill("SRETID", SalesReturnAccountID);
    fill("PURCID", PurchaseAccountID);
    fill("PRETID", PurchaseReturnAccountID);
  } else if (type == "Services") {
    fill("SALEID", ServiceIncomeAccountID);
  } else if (type == "Jobwork") {
    fill("SALEID", JobworkIncomeAccountID);
  }
  return true;
}

void ClearUnusedCustomFields(TDataSet& item) {
  // Any switch other than Yes, an empty one included, clears its row: with ExMasYN1 at No,
  // ExMasID1 and SeqM1 go.
  auto clearRow = [&](const std::string& yn, std::initializer_list<std::string> others) {
    TField& sw = item.FieldByName(yn);
    if (IsYes(sw)) return;
    for (const std::string& o : others)
      if (!item.FieldByName(o).IsNull()) item.FieldByName(o).Clear();
  };
  for (int n = 1; n <= 4; ++n) {
    const std::string k = std::to_string(n);
    clearRow("ExMasYN" + k, {"ExMasID" + k, "SeqM" + k});
    clearRow("ExOthYN" + k, {"ExOthHd" + k, "SeqO" + k});
  }
  for (int n = 1; n <= 2; ++n) {
    const std::string k = std::to_string(n);
    clearRow("ExDateYN" + k, {"ExDateHd" + k, "SeqD" + k});
  }
}

std::vector<std::string> TablesUsingItem(TConnection& data, long long itemID) {
  // Every table with an item column counts, not only sale and purchase lines:
  // a service, job-work, challan or production line naming a deleted item
  // would lose its goods.
  std::vector<std::string> tables;
  // Asks the database itself for its tables, so one added later counts without a change here as
  // long as its column is called ItemID in any letter case. The names are collected first and
  // counted afterwards, so no query runs inside another's callback.
  data.ForEachRow(
      "SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) p "
      "WHERE m.type='table' AND p.name = 'ItemID' COLLATE NOCASE ORDER BY m.name",
      {}, [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
        const std::string t = ValueToString(row[0]);
        if (!IsOwnOpeningTable(t)) tables.push_back(t);
      });
  std::vector<std::string> used;
  for (const std::string& t : tables) {
    const TValue n = data.Scalar("SELECT Count(*) FROM \"" + t + "\" WHERE ItemID=:id", {{":id", Int(itemID)}});
    if (ValueToInteger(n) > 0) used.push_back(t);
  }
  return used;
}

// The openings are deleted without regard to the year, so those of closed years go as well.
void DeleteItem(TConnection& data, long long itemID) {
  data.InTransaction([&] {
    data.Execute("DELETE FROM mst_ItemOp WHERE ItemID=:id", {{":id", Int(itemID)}});
    data.Execute("DELETE FROM mst_ItemOpDtl WHERE ItemID=:id", {{":id", Int(itemID)}});
    // The dated rates follow through their key; said here too, so that a file
    // whose key was never made keeps no orphans.
    data.Execute("DELETE FROM mst_EffItem WHERE ParentID=:id", {{":id", Int(itemID)}});
    // The item goes last, once no row of these tables names it any more.
    data.Execute("DELETE FROM mst_Item WHERE mainID=:id", {{":id", Int(itemID)}});
  });
}

// Either rate is enough: 0 and 2.5 mark the firm. Nothing here takes the mark back when the cess
// is removed.
void NoteItemCess(TConnection& system, int firmID, double cessRate, double addlCessRate) {
  if (cessRate + addlCessRate <= 0 || IsCessFirm) return;
  system.Execute("UPDATE mst_Firm SET IsCess='Yes' WHERE FirmID=:id", {{":id", Int(firmID)}});
  // Set only after the update, so if that throws, the next save tries again.
  IsCessFirm = true;
}

bool FirmEditsHSN(TConnection& system, int firmID) {
  const TValue v = system.Scalar("SELECT IsHSNEdit FROM mst_Firm WHERE FirmID=:id", {{":id", Int(firmID)}});
  return ValueToString(v) == "Yes";
}

}  // namespace tarn
