#include "documents/SaleBillSave.h"

#include <filesystem>
#include <map>

#include "documents/SaleBillRules.h"
#include "framework/MasterRecordRules.h"
#include "platform/DataSet.h"
#include "platform/IniFile.h"

namespace tarn {

const char* const kItemNotEnoughStockToDelete = "Item does not have enough stock for deleting this transaction";

void TSaleBillSave::ProposeNumber() {
  if (!header_.Active() || header_.IsEmpty()) return;
  const TBillNumberProposal p = NextBillNo(flag_, header_.FieldByName("BookID").AsInteger(), bills_);
  if (!p.Proposed) return;
  // An automatic book's number composes the printed one; a hand-numbered book
  // has the printed one alone.
  if (p.BillNoSet) header_.FieldByName("BillNo").SetAsInteger(p.BillNo);
  header_.FieldByName("BillNo1").SetAsString(p.BillNo1);
}

std::string TSaleBillSave::NumberRefusal() {
  if (!header_.Active() || header_.IsEmpty()) return {};
  const long long mainID = header_.State() == TDataSetState::dsInsert ? 0 : header_.FieldByName("mainID").AsInteger();
  return CheckDuplicateBillNo(flag_, header_.FieldByName("BillNo1").AsString(),
                              header_.FieldByName("BookID").AsInteger(), mainID, bills_);
}

void TSaleBillSave::Write(TConnection& data, const std::vector<TDataSet*>& datasets,
                          const std::function<void()>& post) {
  // Under the write lock the duplicate test sees every bill another computer
  // saved since the number was proposed; such a number is refused, not changed
  // behind the user's back.
  SaveAsOneWhole(data, datasets, post);
}

namespace {
const char* InvoiceTypeKey(const std::string& taxMode) {
  return taxMode == "VAT" ? "InvoiceTypeV" : taxMode == "NONE" ? "InvoiceTypeN" : "InvoiceType";
}
}  // namespace

void WriteLastSelection(const std::string& iniPath, const std::string& section, const std::string& taxMode,
                        const TLastSelection& choice) {
  if (iniPath.empty()) return;
  TIniFile ini(iniPath);
  ini.WriteString(section, "Type", choice.drCr);
  if (choice.bookID > 0) ini.WriteString(section, "BillBook", std::to_string(choice.bookID));
  ini.WriteString(section, InvoiceTypeKey(taxMode), choice.invTypeID);
}

TLastSelection ReadLastSelection(const std::string& iniPath, const std::string& section, const std::string& taxMode) {
  TLastSelection choice;
  std::error_code ec;
  if (iniPath.empty() || !std::filesystem::exists(iniPath, ec)) return choice;
  TIniFile ini(iniPath);
  choice.drCr = ini.ReadString(section, "Type", "");
  choice.invTypeID = ini.ReadString(section, InvoiceTypeKey(taxMode), "");
  return choice;
}

void WriteSaleLastSelection(const std::string& iniPath, const std::string& flag, const std::string& taxMode,
                            const std::string& drCr, const std::string& invTypeID) {
  WriteLastSelection(iniPath, SaleLastSelectionSection(flag), taxMode, {drCr, invTypeID, 0});
}

std::vector<TStoredLine> StoredBillLines(TConnection& data, const std::string& lineTable, long long billID) {
  // The table is one of the program's own names, never typed by a user.
  if (lineTable != "trn_SaleDetail" && lineTable != "trn_PurcDetail")
    throw EDatabaseError("Unknown bill line table: " + lineTable);
  std::vector<TStoredLine> lines;
  data.ForEachRow("SELECT ItemID, Quantity FROM " + lineTable + " WHERE ParentID = :id ORDER BY mainID",
                  {{":id", TValue{billID}}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    lines.push_back({static_cast<int>(ValueToInteger(v[0])), ValueToDouble(v[1])});
                  });
  return lines;
}

bool BillDeleteShort(const std::vector<TStoredLine>& lines, TBillStock& stock) {
  // The lines of one item are taken back together, not one by one: two lines of 6 against a stock
  // of 10 would each pass and leave the item at -2.
  std::map<int, double> takenBack;
  for (const TStoredLine& l : lines)
    if (l.itemID > 0) takenBack[l.itemID] += l.quantity;
  for (const auto& [itemID, quantity] : takenBack)
    if (stock.ShortOnDelete(itemID, quantity)) return true;
  return false;
}

}  // namespace tarn
