// Data-file step 133: the stock of one item, asked on every change of item in
// every bill form, reads its lines and their bills through indexes that hold
// every column it needs, so that it never reads a wide bill or line row. The
// lines' single-column item index is a prefix of the new one and goes. A file
// past this step is at version 134.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "data/StockIndexes.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV133() {
  return {
      {"133", 134,
       [](TSchemaContext& c) {
         const struct {
           const char* table;
           const char* name;
           const char* columns;
           const char* replaces;
         } indexes[] = {
             {"trn_SaleDetail", kItemStockIndex, "ItemID, ParentID, Quantity", "ItemID"},
             {"trn_PurcDetail", kItemStockIndex, "ItemID, ParentID, Quantity", "ItemID"},
             {"trn_ProdDtl", kItemStockIndex, "ItemID, ParentID, IR, Qty", nullptr},
             {"trn_Sale", kStockBillIndex, "mainID, FirmID, FinYearID, BillDate, Flag", nullptr},
             {"trn_Purc", kStockBillIndex, "mainID, FirmID, FinYearID, BillDate, Flag", nullptr},
             {"trn_Prod", kStockBillIndex, "mainID, FirmID, FinYearID, BillDate", nullptr},
         };
         for (const auto& index : indexes) {
           if (index.replaces) Jet(c, std::string("DROP INDEX ") + index.replaces + " ON " + index.table);
           Jet(c, std::string("CREATE INDEX ") + index.name + " ON " + index.table + " (" + index.columns + ")");
         }
       }},
  };
}

}  // namespace tarn
