// Data-file step 131, the first of our own: indexes on the account and item
// columns of the voucher tables. The balance of one account is asked on every
// change of account in every voucher form and reads only the rows in which the
// account stands; without these it reads the whole year each time. A file past
// this step is at version 132.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV131() {
  return {
      {"131", 132,
       [](TSchemaContext& c) {
         const struct {
           const char* table;
           std::vector<const char*> columns;
         } indexed[] = {
             {"mst_PartyOp", {"PartyID"}},
             {"trn_Sale", {"PartyID"}},
             {"trn_Job", {"PartyID"}},
             {"trn_Srv", {"PartyID"}},
             {"trn_OOS", {"DebitID", "CreditID"}},
             {"trn_Purc", {"PartyID", "APartyID", "LPartyID", "ShippingID"}},
             {"trn_OIS", {"CreditID", "DebitID"}},
             {"trn_OI", {"PartyID"}},
             {"trn_OIDtl", {"DebitID"}},
             {"trn_PayRec", {"PartyID", "BankCashID", "INJV_AC"}},
             {"trn_JrnlDtl", {"PartyID"}},
             {"trn_Adv", {"PartyID", "OppAccID"}},
             {"trn_Share", {"PartyID"}},
             // The item split and the stock of one item read the lines by their item.
             {"trn_SaleDetail", {"ItemID"}},
             {"trn_PurcDetail", {"ItemID"}},
             {"trn_JobDtl", {"ItemID"}},
             {"trn_SrvDtl", {"ItemID"}},
         };
         for (const auto& t : indexed)
           for (const char* column : t.columns)
             Jet(c, std::string("CREATE INDEX ") + column + " ON " + t.table + " (" + column + ")");
       }},
  };
}

}  // namespace tarn
