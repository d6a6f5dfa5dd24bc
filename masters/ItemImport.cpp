/*
 * Goes through the sheet row by row inside one transaction, adding an item when its name is
 * unknown and updating it otherwise. Names of items, groups and units are read into maps once at
 * the start; the item and group maps grow with each addition, so later rows see what earlier ones
 * made. Two kinds of number reading are used: NumberIn passes over a bad rate, while SheetNumber
 * raises an error for a bad opening figure, which undoes the whole import.
 */
#include "masters/ItemImport.h"

#include <QString>

#include <map>
#include <optional>

#include "framework/GeneralFunction.h"
#include "framework/SheetImport.h"
#include "platform/Query.h"

namespace tarn {

const char* const kItemImportSheet = "Sheet1";

namespace {

// New items' dated rate: from the start of GST.
const char* const kFirstRateDate = "2017-07-01";

// Names are compared without outer spaces and letter case, so "METALS" finds "Metals".
std::string Key(const std::string& name) { return QString::fromStdString(name).trimmed().toCaseFolded().toStdString(); }

// The query must give the id first and the name second. Of two names with the same key the first
// row read wins. Ids stay TValue because unit ids are text, such as NOS.
std::map<std::string, TValue> NamesOf(TConnection& data, const std::string& sql, const TParams& params) {
  std::map<std::string, TValue> out;
  data.ForEachRow(sql, params, [&](const auto&, const auto& v) { out.emplace(Key(ValueToString(v[1])), v[0]); });
  return out;
}

// A cell taken as a number: digits and a point only (no sign, no grouping) and a number indeed.
std::optional<double> NumberIn(const std::string& cell) {
  if (!IsNumericText(cell)) return std::nullopt;
  bool ok = false;
  const double value = QString::fromStdString(cell).trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

TItemImport::TItemImport(TConnection& data, int firmID, int finYearID)
    : data_(data), firmID_(firmID), finYearID_(finYearID) {}

bool TItemImport::TemplateFits(const TSheetRows& sheet) { return HeadingIs(sheet, 0, "ITEM_CODE"); }

TImportOutcome TItemImport::Import(const TSheetRows& sheet) {
  TImportOutcome outcome;
  const TParams firm{{":FirmID", TValue{static_cast<long long>(firmID_)}}};
  data_.InTransaction([&] {
    auto items = NamesOf(data_, "SELECT mainID, ItemName FROM mst_Item WHERE FirmID = :FirmID", firm);
    auto groups = NamesOf(data_, "SELECT mainID, Description FROM mst_ItemGroup WHERE FirmID = :FirmID", firm);
    const auto units = NamesOf(data_, "SELECT mainID, UnitName FROM mst_Unit", {});
    TQuery item(&data_, "SELECT * FROM mst_Item WHERE mainID = :mainID");
    TQuery opening(&data_, "SELECT * FROM mst_ItemOp WHERE ItemID = :ItemID AND FinYearID = :FinYearID");
    opening.SetParam("FinYearID", TValue{static_cast<long long>(finYearID_)});
    for (int row = 0; row < sheet.RowCount(); ++row) {
      // Columns count from 0, so cell(1) is the second column, the item's name. A row without a
      // name is skipped even when it has a code.
      auto cell = [&](int column) { return TrimText(sheet.Cell(row, column)); };
      const std::string name = cell(1);
      if (name.empty()) continue;
      // An error inside is reported with its sheet row, as in "Row 3: ...". A return inside ends
      // this row only, and the loop goes on.
      AtSheetRow(sheet, row, [&] {
        const auto found = items.find(Key(name));
        const bool isNew = found == items.end();
        // For a new name the id 0 is meant to find nothing, leaving an empty result with the
        // table's fields to append to.
        item.SetParam("mainID", isNew ? TValue{0LL} : found->second);
        item.Requery();
        std::optional<double> gstRate;
        if (isNew) {
          item.Append();
          item["FirmID"].SetAsInteger(firmID_);
          // The order matches sheet columns 0 to 5.
          const char* const texts[] = {"ItemCode", "ItemName", "ItemAlias", "ItemTypeID", "HSNCode", "SACCode"};
          for (int column = 0; column < 6; ++column) SetSheetText(item[texts[column]], cell(column), sheet, column);
          if (const std::string group = cell(6); !group.empty()) {
            auto at = groups.find(Key(group));
            if (at == groups.end()) {
              // The new group goes into the map at once, so "Metals" in one row and "METALS" in a
              // later one share a single group.
              data_.Execute("INSERT INTO mst_ItemGroup (Description, FirmID, IsSelect) VALUES (:d, :f, 0)",
                            {{":d", TValue{group}}, {":f", TValue{static_cast<long long>(firmID_)}}});
              at = groups.emplace(Key(group), TValue{data_.LastInsertRowId()}).first;
            }
            item["ItemGroupID"].SetValue(at->second);
          }
          // The GST rate is read for new items only. Without a readable one the item's field stays
          // unset, while its dated rate below is written as 0.
          gstRate = NumberIn(cell(7));
          if (gstRate) item["GSTRate"].SetAsFloat(*gstRate);
          item["IsSelect"].SetAsInteger(0);
          item["IsAccount"].SetAsString("Yes");
          item["Stk_Fac"].SetAsFloat(1);
        } else {
          // A known item keeps its code, texts, group and GST rate, whatever the sheet says; only
          // the fields below change.
          item.Edit();
        }
        // An empty or unreadable cell leaves the item's own value.
        const std::pair<int, const char*> rates[] = {{8, "SaleRate"}, {9, "PurcRate"}};
        for (const auto& [column, field] : rates)
          if (const auto value = NumberIn(cell(column))) item[field].SetAsFloat(*value);
        const std::pair<int, const char*> unitFields[] = {{10, "SUnitID"}, {11, "PUnitID"}};
        for (const auto& [column, field] : unitFields) {
          if (cell(column).empty()) continue;
          // A unit that is not in the list, such as "BOXX", is passed over and the field is left
          // alone.
          if (const auto unit = units.find(Key(cell(column))); unit != units.end()) item[field].SetValue(unit->second);
        }
        item.Post();
        // The id is read after Post, when a new item has its row, because the dated rate and the
        // opening stock both refer to it.
        const TValue itemID = item["mainID"].Value();
        if (isNew) {
          // Should the name come again further down, that row updates this item and is not
          // counted.
          items.emplace(Key(name), itemID);
          data_.Execute("INSERT INTO mst_EffItem (ParentID, WEF, GSTRate) VALUES (:p, :w, :r)",
                        {{":p", itemID}, {":w", TValue{std::string(kFirstRateDate)}}, {":r", TValue{gstRate.value_or(0)}}});
          ++outcome.count;
        }
        // Without a quantity the opening is not touched, whatever the value cell holds.
        if (cell(12).empty()) return;
        // Quantities keep three decimals and amounts two: 12.3456 becomes 12.346 and 100.456
        // becomes 100.46.
        const double quantity = R3(SheetNumber(cell(12)));
        // An empty amount leaves OpAmount as it was in an existing opening, and unset in a new
        // one.
        const bool valued = !cell(13).empty();
        const double value = valued ? R2(SheetNumber(cell(13))) : 0;
        opening.SetParam("ItemID", itemID);
        // The query looks for the item's opening in the import's year, set once before the loop;
        // the result decides between adding a row and editing the one there.
        opening.Requery();
        if (opening.IsEmpty()) {
          opening.Append();
          opening["FinYearID"].SetAsInteger(finYearID_);
          opening["ItemID"].SetValue(itemID);
        } else {
          opening.Edit();
        }
        opening["Opening"].SetAsFloat(quantity);
        if (valued) opening["OpAmount"].SetAsFloat(value);
        opening.Post();
      });
    }
  });
  return outcome;
}

}  // namespace tarn
