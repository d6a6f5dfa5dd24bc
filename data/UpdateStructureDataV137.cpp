// Data-file step 137: a reverse-charge self invoice names the supplier it was
// made from, as a document names its party: an account (PartyID), an other
// party (ExPartyID), or the walk-in supplier of a cash bill (cParty, cCity,
// cStateID, cGSTIN). Invoices already written name none and print as before.
// A file past this step is at version 138.
#include <vector>

#include "data/SchemaSteps.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV137() {
  return {
      {"137", 138,
       [](TSchemaContext& c) {
         AddMissingColumns(c, "trn_RCM",
                           {{"PartyID", "INTEGER"},
                            {"ExPartyID", "INTEGER"},
                            {"cParty", "Text(50)"},
                            {"cCity", "Text(30)"},
                            {"cStateID", "Text(2)"},
                            {"cGSTIN", "Text(15)"}});
       }},
  };
}

}  // namespace tarn
