#pragma once
// Saving a sale bill without widgets: its header, lines and number written in
// one transaction, and what the save and the delete write besides the bill's
// own rows: the last selection a new bill starts from, the challans merged
// into the bill, and the stock test of a sale return about to be deleted.
#include <functional>
#include <string>
#include <vector>

#include "documents/BillNumbering.h"
#include "documents/ChallanRules.h"
#include "documents/SaleBillTotals.h"
#include "platform/Connection.h"

namespace tarn {

// The write of one sale bill (header row of trn_Sale with its lines and
// number). The number stands as proposed or typed: a number another computer
// saved meanwhile is refused as a duplicate inside the write transaction, and
// the bill stays on screen for another number.
class TSaleBillSave {
 public:
  // flag "S" sale, "R" sale return; header is the bill's row (trn_Sale, or
  // trn_Srv of a service bill, numbered as a sale).
  TSaleBillSave(std::string flag, TDataSet& header, TNumberedBills bills = TNumberedBills::Sale)
      : flag_(std::move(flag)), header_(header), bills_(bills) {}
  // Proposes the next number of the header's book for the row being entered.
  void ProposeNumber();
  // "Duplicate Bill No." when another sale of the book carries the header's
  // printed number, empty when it may be saved (run inside the write).
  std::string NumberRefusal();
  // Runs post (the header's post with everything its handlers write: lines,
  // challans, the duplicate test) as one write transaction on data, taken
  // before anything is read for the write: the transaction first (waiting
  // within the busy timeout while another computer writes), then the post. On failure
  // nothing stays in the file and the datasets are as before; the error goes on.
  // data is the open firm-year file (MainConnections().Conn_Data), where the
  // numbers are read.
  void Write(TConnection& data, const std::vector<TDataSet*>& datasets, const std::function<void()>& post);

 private:
  const std::string flag_;
  TDataSet& header_;
  const TNumberedBills bills_;
};

// Deleting a whole sale return would leave one of its items below 0.
extern const char* const kItemNotEnoughStockToDelete;  // "Item does not have enough stock for deleting this transaction"

// The last selection a new bill starts from, in the document's section of the
// last-selection file ("Sale", "Sale_Return", "Purchase", "Purchase_Return"):
// Type the bill's DrCr, BillBook its book (written when bookID > 0), and its
// invoice type under the key of the tax mode (InvoiceTypeV for "VAT",
// InvoiceTypeN for "NONE", InvoiceType otherwise). The file is made when
// missing; an empty path writes nothing.
struct TLastSelection {
  std::string drCr, invTypeID;
  long long bookID = 0;
};
void WriteLastSelection(const std::string& iniPath, const std::string& section, const std::string& taxMode,
                        const TLastSelection& choice);
// What the section holds for the tax mode; empty values when the file or the keys are missing.
TLastSelection ReadLastSelection(const std::string& iniPath, const std::string& section, const std::string& taxMode);
// The sale's and the sale return's.
void WriteSaleLastSelection(const std::string& iniPath, const std::string& flag, const std::string& taxMode,
                            const std::string& drCr, const std::string& invTypeID);

// The lines of a stored bill, item and quantity, as the file holds them.
struct TStoredLine {
  int itemID = 0;
  double quantity = 0;
};
// lineTable: "trn_SaleDetail" or "trn_PurcDetail".
std::vector<TStoredLine> StoredBillLines(TConnection& data, const std::string& lineTable, long long billID);
inline std::vector<TStoredLine> StoredSaleLines(TConnection& data, long long saleID) {
  return StoredBillLines(data, "trn_SaleDetail", saleID);
}

// True when deleting a bill that brought its goods in (a sale return, a
// purchase) would leave an item below 0: the quantities of all lines of an
// item are taken back together from the item's stock, which stock reads (its
// rows made as needed). Two lines of 6 against a stock of 10 are short.
bool BillDeleteShort(const std::vector<TStoredLine>& lines, TBillStock& stock);

}  // namespace tarn
