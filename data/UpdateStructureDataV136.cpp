// Data-file step 136: a row of the GSTR-1 HSN summary carries its tax rate
// and, as "R" or "U", whether its supplies went to registered or unregistered
// buyers, for the return periods whose summary the portal takes that way.
// Rows already written keep both empty, as their periods wrote them. A file
// past this step is at version 137.
#include <algorithm>
#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "platform/DataSet.h"

namespace tarn {

std::vector<TSchemaStep> DataStepsV136() {
  return {
      {"136", 137,
       [](TSchemaContext& c) {
         // Only those missing: a step run again over a file that has them changes nothing.
         TColumns missing;
         const std::vector<std::string> present = c.conn.ColumnNames("G1_HSN");
         for (const TColumn& column : TColumns{{"Rate", "Number"}, {"Tag", "Text(1)"}})
           if (std::none_of(present.begin(), present.end(),
                            [&](const std::string& p) { return CompareTextNoCase(p, column.name) == 0; }))
             missing.push_back(column);
         if (!missing.empty()) AddColumns(c, "G1_HSN", missing);
       }},
  };
}

}  // namespace tarn
