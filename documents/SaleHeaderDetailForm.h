#pragma once
// A sale bill header's extra fields; definitions from the firm's mst_Firm row.
#include "documents/ExtraDetailForm.h"

namespace tarn {

// The caption, definition columns and panels of TFormSaleHeaderDetail.
TExtraDetailKind SaleHeaderDetailKind();

class TFormSaleHeaderDetail : public TFormExtraDetail {
  Q_OBJECT
 public:
  // row: the document's current row; definitions: the row the fields are defined in.
  TFormSaleHeaderDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data = nullptr);
};

}  // namespace tarn
