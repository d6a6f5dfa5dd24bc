#pragma once
// The production voucher, the stock journal and the formula master without
// widgets: which side (issue or receipt) a line type takes and demands, the
// fill of a production from a formula scaled to what is produced, the stock
// an open voucher would leave of each of its items, the voucher's totals and
// its number.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

extern const char* const kTypeIRequire;                // "Type I require"
extern const char* const kTypeRRequire;                // "Type R require"
extern const char* const kNoStockForMaking;            // a line that would leave the stock below zero
extern const char* const kNoStockForDeletingLine;      // a received line that cannot go
extern const char* const kNoStockForDeletingVoucher;   // a voucher that cannot go
extern const char* const kFormulaMissing;              // "Formula Missing"
extern const char* const kQuantityMissing;             // "Quantity Missing"
extern const char* const kQuantityMissingInFormula;    // "Quantity Missing in Formula Master"
extern const char* const kDuplicateVouNoNew;           // "Duplicate Vou. No."
extern const char* const kDuplicateVouNoEdit;          // "Duplicate Vou.No."
extern const char* const kFormulaInUse;                // "Transaction Found, Can Not Delete"

// The process codes (mst_General type 6) and line type codes (type 7).
inline constexpr const char* kProcessFormula = "FM";
inline constexpr const char* kIssue = "I";
inline constexpr const char* kReceive = "R";

// The side a change of line type sets: raw material and semi-finished goods
// are issued, products and by-products received; wastage and loss keep the
// side the line has.
std::string SideOfType(const std::string& typeCode, const std::string& side);

// The refusal of a production or stock-journal line as posted, empty when it
// may be posted. An excess or shortage voucher only issues; otherwise raw
// material is issued and products and by-products are received, and the other
// types may stand on either side.
std::string ProductionLineRefusal(const std::string& processCode, const std::string& typeCode,
                                  const std::string& side);
// The same for a formula's line: semi-finished goods are consumed as raw material is.
std::string FormulaLineRefusal(const std::string& typeCode, const std::string& side);

// A formula's line and what a production of some quantity makes of it.
struct TFormulaLine {
  long long itemID = 0, typeID = 0;
  std::string typeCode, side;
  double qty = 0;
};
// The formula's batch: the quantity of its last product line received; 0 when none.
double FormulaBase(const std::vector<TFormulaLine>& formula);
// The lines of a production of quantity by the formula: the product lines
// take the quantity itself, every other line its share of the batch, each
// rounded to two decimals. The refusal (no formula, no quantity, no batch)
// comes back instead, with nothing filled.
struct TFormulaFill {
  std::string refusal;
  std::vector<TFormulaLine> lines;
};
TFormulaFill FillFromFormula(long long formulaID, double quantity, const std::vector<TFormulaLine>& formula);
// The formula's lines in their order, with the codes of their types.
std::vector<TFormulaLine> ReadFormula(TConnection& data, long long formulaID);

// A line of the voucher as the stock sees it.
struct TStockLine {
  long long itemID = 0;
  std::string side;
  double qty = 0;
};

// The stock of the open voucher's items: for each, the stock at the end of
// the year without the voucher (Opening), and what the voucher's lines now
// issue and receive of it.
class TProductionStock {
 public:
  // The year-end stock of an item, as the stock engine gives it.
  using TStockOf = std::function<double(long long itemID)>;
  explicit TProductionStock(TStockOf stockOf) : stockOf_(std::move(stockOf)) {}

  void Clear() { rows_.clear(); }
  // A stored voucher opened for editing: its items' stock already holds its lines.
  void LoadVoucher(const std::vector<TStockLine>& lines);
  // The stock of the item with the voucher as it now stands (read from the
  // engine the first time the item is met).
  double Balance(long long itemID);
  // Whether posting line (in place of old, a line being changed) would leave
  // an item below zero.
  bool Short(const TStockLine& line, const std::optional<TStockLine>& old);
  // Whether taking a received line out would leave its item below zero.
  bool ShortWithout(const TStockLine& line);
  // The voucher's lines changed: old taken out, line put in.
  void Posted(const TStockLine& line, const std::optional<TStockLine>& old);
  void Removed(const TStockLine& line);

 private:
  struct TRow {
    double opening = 0, issue = 0, receive = 0;
  };
  TRow& Row(long long itemID);
  static double BalanceOf(const TRow& r);
  TStockOf stockOf_;
  std::map<long long, TRow> rows_;
};

// The voucher's totals of its issued and received lines.
struct TProductionTotals {
  double issueQty = 0, issueAmt = 0, receiveQty = 0, receiveAmt = 0;
};
TProductionTotals ProductionTotals(TDataSet& lines);

// The next number of a voucher of the tag in the firm's year (1 for the first).
long long NextProductionNo(TConnection& data, long long firmID, long long finYearID, const std::string& tag);
// How many other vouchers of the tag in the firm's year carry the number.
long long DuplicateProductionNo(TConnection& data, const std::string& billNo1, long long firmID,
                                long long finYearID, const std::string& tag, long long mainID);
// Whether a production voucher was filled from the formula.
bool FormulaInUse(TConnection& data, long long formulaID);

// The code (mst_General.Code) of a process or line type by its mainID, "" when none.
std::string GeneralCode(TConnection& data, long long id);

}  // namespace tarn
