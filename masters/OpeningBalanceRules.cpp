/*
 * Supplies the statements and writes behind the opening forms of accounts and items, where a
 * missing opening row means nothing was entered yet. The list statements therefore keep accounts
 * and items without a row, and the Ensure functions make that row when it has to be edited. The
 * import needs no such call: it edits or appends rows itself, all in one transaction. The two
 * totals round as they go, so their result belongs to the row order.
 */
#include "masters/OpeningBalanceRules.h"

#include <set>

#include "framework/GeneralFunction.h"
#include "framework/SheetImport.h"

namespace tarn {

const char* const kOpeningBalanceSheet = "Opening_Balance_Account";

namespace {

// The names must match the placeholders :id and :year in the statements of both Ensure functions.
TParams YearOf(long long id, int finYearID) {
  return {{":id", TValue{id}}, {":year", TValue{static_cast<long long>(finYearID)}}};
}

}  // namespace

// The year stands in the join, not in WHERE, so an account without an opening row stays in the
// list, with 0 on both sides. TPartyOpeningImport reads Debit and Credit as the fifth and sixth
// columns, so a change of order here has to be made there too.
std::string PartyOpeningListSQL() {
  // In the order the list shows them and the export writes them: the code first.
  return "SELECT p.mainID, p.PartyName, p.CityName, g.MainGroup, iIf(o.DrCr = 'Dr', o.Opening, 0) AS Debit, "
         "iIf(o.DrCr = 'Cr', o.Opening, 0) AS Credit, g.IE, p.PartyGroupID "
         "FROM (mst_Party p LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID) "
         "LEFT JOIN mst_PartyOp o ON (o.PartyID = p.mainID AND o.FinYearID = :FinYearID) "
         "WHERE p.FirmID = :FirmID ORDER BY p.PartyName";
}

std::string ItemOpeningListSQL() {
  return "SELECT p.mainID, p.ItemName, g.Description AS GroupName, p.HSNCode, p.SACCode, p.GSTRate, o.Opening, "
         "o.OpAmount, p.ItemGroupID "
         "FROM (mst_Item p LEFT JOIN mst_ItemGroup g ON g.mainID = p.ItemGroupID) "
         "LEFT JOIN mst_ItemOp o ON (o.ItemID = p.mainID AND o.FinYearID = :FinYearID) "
         "WHERE p.FirmID = :FirmID ORDER BY p.ItemName";
}

// An existing row is left untouched, so calling this again loses no amount.
void EnsurePartyOpening(TConnection& data, long long partyID, int finYearID) {
  const TParams key = YearOf(partyID, finYearID);
  if (ValueToInteger(data.Scalar("SELECT COUNT(*) FROM mst_PartyOp WHERE PartyID = :id AND FinYearID = :year", key)))
    return;
  data.Execute("INSERT INTO mst_PartyOp (FinYearID, PartyID, DrCr) VALUES (:year, :id, 'Dr')", key);
}

void EnsureItemOpening(TConnection& data, long long itemID, int finYearID) {
  const TParams key = YearOf(itemID, finYearID);
  if (ValueToInteger(data.Scalar("SELECT COUNT(*) FROM mst_ItemOp WHERE ItemID = :id AND FinYearID = :year", key)))
    return;
  data.Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID) VALUES (:year, :id)", key);
}

TPartyOpeningImport::TPartyOpeningImport(TConnection& data, int firmID, int finYearID)
    : data_(data), firmID_(firmID), finYearID_(finYearID) {}

TImportOutcome TPartyOpeningImport::Import(const TSheetRows& sheet) {
  TImportOutcome outcome;
  data_.InTransaction([&] {
    std::set<long long> accounts;
    data_.ForEachRow("SELECT mainID FROM mst_Party WHERE FirmID = :FirmID",
                     {{":FirmID", TValue{static_cast<long long>(firmID_)}}},
                     [&](const auto&, const auto& v) { accounts.insert(ValueToInteger(v[0])); });
    // These are the year's openings of every firm in the file; the check against accounts keeps
    // the import to its own firm.
    TQuery openings(&data_, "SELECT * FROM mst_PartyOp WHERE FinYearID = :FinYearID");
    openings.SetParam("FinYearID", TValue{static_cast<long long>(finYearID_)});
    openings.Open();
    for (int row = 0; row < sheet.RowCount(); ++row) {
      AtSheetRow(sheet, row, [&] {
        // The cells are read before the account is looked up, so a bad figure stops the import
        // even on a row whose code is unknown.
        const long long code = SheetWholeNumber(sheet.Cell(row, 0));
        const double debit = SheetNumberOrZero(sheet.Cell(row, 4));
        const double credit = SheetNumberOrZero(sheet.Cell(row, 5));
        // An opening of no account of the firm would count in no ledger.
        if (!accounts.count(code)) return;
        if (openings.Locate("PartyID", {TValue{code}})) {
          openings.Edit();
        } else {
          openings.Append();
          openings["FinYearID"].SetAsInteger(finYearID_);
          openings["PartyID"].SetAsInteger(code);
        }
        // Starting from 0 "Dr" clears the earlier opening, so a row with both cells empty resets
        // the account. Debit 100 with credit 40 is set to 100 "Dr" first and ends as 40 "Cr".
        openings["Opening"].SetAsFloat(0);
        openings["DrCr"].SetAsString("Dr");
        if (debit > 0) openings["Opening"].SetAsFloat(debit);
        if (credit > 0) {
          openings["Opening"].SetAsFloat(credit);
          openings["DrCr"].SetAsString("Cr");
        }
        openings.Post();
        // Counts rows posted, not accounts: a code listed twice counts twice.
        ++outcome.count;
      });
    }
  });
  return outcome;
}

TSubStockTotals SubStockTotals(TDataSet& rows) {
  TSubStockTotals t;
  if (!rows.Active()) return t;
  const size_t qty = rows["Qty"].Index(), amt = rows["Amt"].Index();
  for (int i = 0; i < rows.RecordCount(); ++i) {
    const auto& row = rows.RowValues(rows.BookmarkAt(i));
    // Rounding at each step differs from rounding once at the end: three rows of 0.0004 give 0,
    // not 0.001.
    t.quantity = R3(static_cast<long double>(t.quantity) + ValueToDouble(row[qty]));
    t.amount = R3(static_cast<long double>(t.amount) + ValueToDouble(row[amt]));
  }
  return t;
}

double StockInTradeOpening(TConnection& data, int firmID, int finYearID) {
  double total = 0;
  data.ForEachRow(
      "SELECT o.Opening, o.DrCr FROM mst_PartyOp o LEFT JOIN mst_Party p ON p.mainID = o.PartyID "
      "WHERE o.FinYearID = :FinYearID AND p.FirmID = :FirmID AND p.PartyGroupID = :PartyGroupID ORDER BY o.mainID",
      {{":FinYearID", TValue{static_cast<long long>(finYearID)}},
       {":FirmID", TValue{static_cast<long long>(firmID)}},
       {":PartyGroupID", TValue{static_cast<long long>(kStockInTradeGroupID)}}},
      [&](const auto&, const auto& v) {
        const double opening = ValueToDouble(v[0]);
        // Any side other than "Dr", an empty one included, is subtracted: 1000 "Dr" and 250.5 "Cr"
        // give 749.5.
        total = R3(static_cast<long double>(total) + (ValueToString(v[1]) == "Dr" ? opening : -opening));
      });
  return total;
}

TFirmSubStock TFirmSubStock::Read(TConnection& system, int firmID) {
  TFirmSubStock s;
  system.ForEachRow("SELECT IsSubStock, SubStockName, SubStockName2 FROM mst_Firm5 WHERE FirmID = :FirmID",
                    {{":FirmID", TValue{static_cast<long long>(firmID)}}}, [&](const auto&, const auto& v) {
                      // Only the exact text "Yes" switches it on; a firm without a row keeps the
                      // defaults, off and no captions.
                      s.on = ValueToString(v[0]) == "Yes";
                      s.name1 = ValueToString(v[1]);
                      s.name2 = ValueToString(v[2]);
                    });
  return s;
}

}  // namespace tarn
