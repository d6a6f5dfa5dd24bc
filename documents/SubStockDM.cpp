/*
 * Builds an in-memory table of sub-stock quantities from four grouped queries, then keeps it in
 * step with edits to a sale bill. CalcSubStock sends each group through LocateOrAppend and AddTo,
 * and a change handler on the three quantity fields derives the balance, so no method sets bQty
 * itself. An item with at least one row counts as already computed, so CalcSubStock has to run
 * before FillSubStock can have any effect on that item. Lookups and changes run inside Unfiltered,
 * because a filter for one item would hide the rows of the others.
 */
#include "documents/SubStockDM.h"

#include <functional>
#include <utility>

#include "framework/GeneralFunction.h"
#include "framework/MainConnections.h"

namespace tarn {

TDMSubStock* DMSubStock = nullptr;

namespace {

// Every source grouped by item and the two names; an empty name and no name
// are the same sub-stock, and names compare without case as stored text does.
const char* const kOpeningSQL =
    "SELECT '' AS Flag, ItemID, IFNULL(SubStock1, '') AS S1, IFNULL(SubStock2, '') AS S2, SUM(Qty) AS Q"
    " FROM mst_ItemOpDtl WHERE ItemID = :ItemID"
    " GROUP BY ItemID, IFNULL(SubStock1, '') COLLATE NOCASE, IFNULL(SubStock2, '') COLLATE NOCASE"
    " ORDER BY MIN(mainID)";
// Grouping by the flag as well means one pair of names can come back as several groups, such as P
// 5 and R 2, which are netted later in the same row.
const char* const kPurchaseSQL =
    "SELECT p.Flag AS Flag, d.ItemID, IFNULL(d.SubStock1, '') AS S1, IFNULL(d.SubStock2, '') AS S2,"
    " SUM(d.Quantity) AS Q"
    " FROM trn_Purc p INNER JOIN trn_PurcDetail d ON d.ParentID = p.mainID WHERE d.ItemID = :ItemID"
    " GROUP BY p.Flag, d.ItemID, IFNULL(d.SubStock1, '') COLLATE NOCASE, IFNULL(d.SubStock2, '') COLLATE NOCASE"
    " ORDER BY MIN(d.mainID)";
const char* const kSaleSQL =
    "SELECT s.Flag AS Flag, d.ItemID, IFNULL(d.SubStock1, '') AS S1, IFNULL(d.SubStock2, '') AS S2,"
    " SUM(d.Quantity) AS Q"
    " FROM trn_Sale s INNER JOIN trn_SaleDetail d ON d.ParentID = s.mainID WHERE d.ItemID = :ItemID"
    " GROUP BY s.Flag, d.ItemID, IFNULL(d.SubStock1, '') COLLATE NOCASE, IFNULL(d.SubStock2, '') COLLATE NOCASE"
    " ORDER BY MIN(d.mainID)";
// IR is returned under the name Flag so that the loop in CalcSubStock can read all four results
// alike.
const char* const kProductionSQL =
    "SELECT IR AS Flag, ItemID, IFNULL(SubStock1, '') AS S1, IFNULL(SubStock2, '') AS S2, SUM(Qty) AS Q"
    " FROM trn_ProdDtl WHERE ItemID = :ItemID"
    " GROUP BY IR, ItemID, IFNULL(SubStock1, '') COLLATE NOCASE, IFNULL(SubStock2, '') COLLATE NOCASE"
    " ORDER BY MIN(mainID)";

}  // namespace

TDMSubStock::TDMSubStock(QObject* owner, TConnection* data)
    : QObject(owner), data_(data ? data : &MainConnections().Conn_Data) {
  setObjectName("DMSubStock");
  DataModuleCreate();
}

TDMSubStock::~TDMSubStock() {
  if (DMSubStock == this) DMSubStock = nullptr;
}

void TDMSubStock::DataModuleCreate() {
  _SubStock.SetConnection(data_);
  _SubStock.SetSQL("SELECT mainID, ItemID, SubStock1, SubStock2, oQty, pQty, sQty, bQty FROM _SubStock");
  _SubStock.SetUpdateMode(TUpdateMode::umMemoryOnly);
  // Assigned before Open() so that the first opening already attaches the balance handler to the
  // fields.
  _SubStock.AfterOpen = [](TDataSet& ds) {
    auto balance = [&ds](TField&) {
      // bQty = oQty + pQty - sQty, for example 10 + 3 - 6 = 7.
      ds.FieldByName("bQty").SetAsFloat(R3(static_cast<long double>(ds.FieldByName("oQty").AsFloat()) +
                                           ds.FieldByName("pQty").AsFloat() - ds.FieldByName("sQty").AsFloat()));
    };
    for (const char* f : {"oQty", "pQty", "sQty"}) ds.FieldByName(f).OnChange = balance;
  };
  _SubStock.OnFilterRecord = [this](TDataSet& ds) { return ds.FieldByName("ItemID").AsInteger() == filterItem_; };
  _SubStock.Open();
  // The work table of the file is only a shape: rows left in it by anything
  // else are not this module's.
  _SubStock.EmptyDataSet();
}

template <class F>
void TDMSubStock::Unfiltered(F fn) {
  const bool filtered = _SubStock.Filtered();
  // A nested call finds the filter already off and leaves it off, so only the outermost call turns
  // it on again.
  if (filtered) _SubStock.SetFiltered(false);
  try {
    fn();
  } catch (...) {
    // Drops a half-made append or edit before the filter returns; rows posted earlier stay.
    if (_SubStock.State() != TDataSetState::dsBrowse) _SubStock.Cancel();
    if (filtered) _SubStock.SetFiltered(true);
    throw;
  }
  if (filtered) _SubStock.SetFiltered(true);
}

bool TDMSubStock::HasItem(long long itemID) {
  bool found = false;
  Unfiltered([&] { found = _SubStock.Locate("ItemID", {TValue{itemID}}); });
  return found;
}

// The final true makes the names match without case, in line with the NOCASE grouping: a "lot-2"
// group from a later pass lands in the "LOT-2" row, which keeps its first spelling.
void TDMSubStock::LocateOrAppend(long long itemID, const std::string& subStock1, const std::string& subStock2) {
  if (_SubStock.Locate("ItemID;SubStock1;SubStock2", {TValue{itemID}, TValue{subStock1}, TValue{subStock2}}, true))
    return;
  _SubStock.Append();
  _SubStock.FieldByName("mainID").SetAsInteger(nextID_++);
  _SubStock.FieldByName("ItemID").SetAsInteger(itemID);
  _SubStock.FieldByName("SubStock1").SetAsString(subStock1);
  _SubStock.FieldByName("SubStock2").SetAsString(subStock2);
  // Starting from zero gives AddTo a number to add to, and setting the fields also fills bQty
  // through the handler.
  for (const char* f : {"oQty", "pQty", "sQty"}) _SubStock.FieldByName(f).SetAsFloat(0);
  _SubStock.Post();
}

// Works on the current row, so the caller must have located it first. A negative qty subtracts: 5
// and then -2 leave 3.
void TDMSubStock::AddTo(const char* column, double qty) {
  _SubStock.Edit();
  TField& f = _SubStock.FieldByName(column);
  f.SetAsFloat(R3(static_cast<long double>(f.AsFloat()) + qty));
  _SubStock.Post();
}

// For an item with opening 10, purchases P 5 and R 2, sales S 4 and R 1, and production I 3, the
// row becomes oQty 10, pQty 3, sQty 3 + 3 = 6 and bQty 7. An item without any lines gets no row,
// so the next call queries it again.
void TDMSubStock::CalcSubStock(long long itemID) {
  if (HasItem(itemID)) return;
  struct TPass {
    const char* sql;
    // The column a group goes to and its sign, by the group's flag.
    std::function<std::pair<const char*, double>(const std::string& flag)> target;
  };
  // The order of the passes sets the order of the rows: opening pairs come first, and later passes
  // append only pairs not yet met. Production never subtracts; its flag picks the column instead.
  const TPass passes[] = {
      {kOpeningSQL, [](const std::string&) { return std::make_pair("oQty", 1.0); }},
      {kPurchaseSQL, [](const std::string& flag) { return std::make_pair("pQty", flag == "P" ? 1.0 : -1.0); }},
      {kSaleSQL, [](const std::string& flag) { return std::make_pair("sQty", flag == "S" ? 1.0 : -1.0); }},
      {kProductionSQL,
       [](const std::string& flag) { return std::make_pair(flag == "I" ? "sQty" : "pQty", 1.0); }},
  };
  Unfiltered([&] {
    for (const TPass& pass : passes) {
      TQuery groups(data_, pass.sql);
      groups.SetUpdateMode(TUpdateMode::umMemoryOnly);
      groups.SetParam("ItemID", TValue{itemID});
      groups.Open();
      for (groups.First(); !groups.Eof(); groups.Next()) {
        const auto [column, sign] = pass.target(groups.FieldByName("Flag").AsString());
        LocateOrAppend(itemID, groups.FieldByName("S1").AsString(), groups.FieldByName("S2").AsString());
        AddTo(column, sign * groups.FieldByName("Q").AsFloat());
      }
    }
  });
}

// Only sQty is changed, and bQty moves the opposite way. Appending a missing pair here would make
// HasItem true for an uncounted item, and CalcSubStock would then skip it.
void TDMSubStock::FillSubStock(const std::string& op, long long itemID, const std::string& subStock1,
                               const std::string& subStock2, double qty) {
  Unfiltered([&] {
    if (!_SubStock.Locate("ItemID;SubStock1;SubStock2", {TValue{itemID}, TValue{subStock1}, TValue{subStock2}}, true))
      return;
    AddTo("sQty", op == "-" ? -qty : qty);
  });
}

void TDMSubStock::FilterItem(long long itemID) {
  // Set before the filter goes on, because OnFilterRecord compares each row with it.
  filterItem_ = itemID;
  _SubStock.SetFiltered(true);
  _SubStock.First();
}

void TDMSubStock::RemoveFilter() { _SubStock.SetFiltered(false); }

// nextID_ is not reset, so mainID values keep rising after the table is emptied.
void TDMSubStock::Forget() { _SubStock.EmptyDataSet(); }

std::vector<TSubStockRow> TDMSubStock::RowsOf(long long itemID) {
  std::vector<TSubStockRow> out;
  Unfiltered([&] {
    // Taken with the filter off and restored before it comes back, so the scan leaves the cursor
    // where it was in the full table.
    const TBookmark at = _SubStock.GetBookmark();
    for (_SubStock.First(); !_SubStock.Eof(); _SubStock.Next()) {
      if (_SubStock.FieldByName("ItemID").AsInteger() != itemID) continue;
      out.push_back({itemID, _SubStock.FieldByName("SubStock1").AsString(), _SubStock.FieldByName("SubStock2").AsString(),
                     _SubStock.FieldByName("oQty").AsFloat(), _SubStock.FieldByName("pQty").AsFloat(),
                     _SubStock.FieldByName("sQty").AsFloat(), _SubStock.FieldByName("bQty").AsFloat()});
    }
    if (_SubStock.BookmarkValid(at)) _SubStock.GotoBookmark(at);
  });
  return out;
}

// An item repeated on several lines is counted once, since CalcSubStock returns early when it has
// rows. The caller's position in lines is put back afterwards.
void TDMSubStock::BillLoaded(TDataSet& lines) {
  const TBookmark at = lines.GetBookmark();
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const long long item = lines.FieldByName("ItemID").AsInteger();
    if (item > 0) CalcSubStock(item);
  }
  if (lines.BookmarkValid(at)) lines.GotoBookmark(at);
  else lines.First();
}

// The old values are taken back before the new ones are sold, so an edit from 4 to 6 on the same
// pair takes sQty from 6 to 2 and then to 8. If the item or a name changed, the two steps touch
// different rows. A before.itemID of 0 skips the first step.
void TDMSubStock::LineMoved(const TSoldLine& before, TDataSet* lines) {
  if (before.itemID > 0) FillSubStock("-", before.itemID, before.subStock1, before.subStock2, before.quantity);
  if (!lines) return;
  const long long item = lines->FieldByName("ItemID").AsInteger();
  if (item > 0) CalcSubStock(item);
  FillSubStock("+", item, lines->FieldByName("SubStock1").AsString(), lines->FieldByName("SubStock2").AsString(),
               lines->FieldByName("Quantity").AsFloat());
}

}  // namespace tarn
