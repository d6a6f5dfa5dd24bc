// Data-file step 139: the GSTR-1 export rows keep the cess of an export with
// payment of integrated tax beside its tax; a registered buyer's note made
// from a sale return keeps the return's invoice type and reverse charge, so
// that a note on an earlier year's bill is reported of that bill's kind; and
// the sale invoice type EXP, a deemed export, is named so in the list the
// bill offers. Rows already written keep the new columns empty, as their
// periods wrote them. A file past this step is at version 140.
#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "platform/DataSet.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV139() {
  return {
      {"139", 140,
       [](TSchemaContext& c) {
         AddMissingColumns(c, "G1_ExpDtl", {{"Cess", "Number"}});
         AddMissingColumns(c, "G1_CnDn", {{"InvTypeID", "Text(2)"}, {"IsRCharge", "Text(3)"}});
         c.conn.Execute("UPDATE mst_InvType SET Name = :name WHERE Type = 'S' AND Code = 'EXP'",
                        {{":name", TValue{std::string("Deemed Export")}}});
       }},
  };
}

}  // namespace tarn
