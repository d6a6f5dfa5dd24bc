#include "documents/SaleBillSave.h"

#include <map>

#include "documents/SaleBillRules.h"
#include "platform/DataSet.h"
#include "platform/IniFile.h"

namespace tarn {

const char* const kItemNotEnoughStockToDelete = "Item does not have enough stock for deleting this transaction";

void WriteSaleLastSelection(const std::string& iniPath, const std::string& flag, const std::string& taxMode,
                            const std::string& drCr, const std::string& invTypeID) {
  if (iniPath.empty()) return;
  TIniFile ini(iniPath);
  const std::string section = SaleLastSelectionSection(flag);
  ini.WriteString(section, "Type", drCr);
  const char* key = taxMode == "VAT" ? "InvoiceTypeV" : taxMode == "NONE" ? "InvoiceTypeN" : "InvoiceType";
  ini.WriteString(section, key, invTypeID);
}

void MarkChallansBilled(TConnection& data, const std::vector<long long>& challanIDs, long long saleID) {
  if (challanIDs.empty()) return;
  // Every id is a parameter of its own: the list never becomes SQL text.
  TParams params{{":saleID", TValue{saleID}}};
  std::string in;
  for (size_t i = 0; i < challanIDs.size(); ++i) {
    const std::string name = ":c" + std::to_string(i);
    in += (i ? ", " : "") + name;
    params[name] = TValue{challanIDs[i]};
  }
  data.Execute("UPDATE trn_DC SET LinkCode1 = 'S', LinkCode2 = :saleID WHERE mainID IN (" + in + ")", params);
}

void FreeBilledChallans(TConnection& data, long long saleID) {
  data.Execute("UPDATE trn_DC SET LinkCode1 = '', LinkCode2 = 0 WHERE LinkCode1 = 'S' AND LinkCode2 = :saleID",
               {{":saleID", TValue{saleID}}});
}

std::vector<TStoredLine> StoredSaleLines(TConnection& data, long long saleID) {
  std::vector<TStoredLine> lines;
  data.ForEachRow("SELECT ItemID, Quantity FROM trn_SaleDetail WHERE ParentID = :id ORDER BY mainID",
                  {{":id", TValue{saleID}}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    lines.push_back({static_cast<int>(ValueToInteger(v[0])), ValueToDouble(v[1])});
                  });
  return lines;
}

bool ReturnDeleteShort(const std::vector<TStoredLine>& lines, TBillStock& stock) {
  std::map<int, double> takenBack;
  for (const TStoredLine& l : lines)
    if (l.itemID > 0) takenBack[l.itemID] += l.quantity;
  for (const auto& [itemID, quantity] : takenBack)
    if (stock.ShortOnDelete(itemID, quantity)) return true;
  return false;
}

}  // namespace tarn
