#pragma once
// What saving and deleting a sale bill writes besides its own rows, without
// widgets: the last selection a new bill starts from, the challans merged into
// the bill, and the stock test of a sale return about to be deleted.
#include <functional>
#include <string>
#include <vector>

#include "documents/SaleBillTotals.h"
#include "platform/Connection.h"

namespace tarn {

// Deleting a whole sale return would leave one of its items below 0.
extern const char* const kItemNotEnoughStockToDelete;  // "Item does not have enough stock for deleting this transaction"

// The last selection of the flag's section ("Sale" or "Sale_Return"): Type the
// bill's DrCr, and its invoice type under the key of the tax mode
// (InvoiceTypeV for "VAT", InvoiceTypeN for "NONE", InvoiceType otherwise).
// The file is made when missing; an empty path writes nothing.
void WriteSaleLastSelection(const std::string& iniPath, const std::string& flag, const std::string& taxMode,
                            const std::string& drCr, const std::string& invTypeID);

// The challans (trn_DC mainIDs) merged into the sale saleID: marked "S" with
// that bill, in one statement. Ids of no challan change nothing.
void MarkChallansBilled(TConnection& data, const std::vector<long long>& challanIDs, long long saleID);
// The challans marked with the sale saleID become free again.
void FreeBilledChallans(TConnection& data, long long saleID);

// The lines of a stored bill, item and quantity, as the file holds them.
struct TStoredLine {
  int itemID = 0;
  double quantity = 0;
};
std::vector<TStoredLine> StoredSaleLines(TConnection& data, long long saleID);

// True when deleting the return's lines would leave an item below 0: the
// quantities of all lines of an item are taken back together from the item's
// stock, which stock reads (its rows made as needed).
bool ReturnDeleteShort(const std::vector<TStoredLine>& lines, TBillStock& stock);

}  // namespace tarn
