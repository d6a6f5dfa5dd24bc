#pragma once
// A challan line's extra fields and description; definitions from the line's item.
// Enter in the description moves on to the next field.
#include "documents/ExtraDetailForm.h"

namespace tarn {

// The caption, definition columns and panels of TFormDC_JobItemDetail.
TExtraDetailKind DC_JobItemDetailKind();

class TFormDC_JobItemDetail : public TFormExtraDetail {
  Q_OBJECT
 public:
  // row: the document's current row; definitions: the row the fields are defined in.
  TFormDC_JobItemDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data = nullptr);
};

}  // namespace tarn
