#pragma once
// A job-work or branch-transfer challan header's extra fields; definitions from the firm's
// mst_Firm5 row.
#include "documents/ExtraDetailForm.h"

namespace tarn {

// The caption, definition columns and panels of TFormDC_JobHeader.
TExtraDetailKind DC_JobHeaderKind();

class TFormDC_JobHeader : public TFormExtraDetail {
  Q_OBJECT
 public:
  // row: the document's current row; definitions: the row the fields are defined in.
  TFormDC_JobHeader(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data = nullptr);
};

}  // namespace tarn
