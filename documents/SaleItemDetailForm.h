#pragma once
// A sale line's extra fields and description; definitions from the line's item.
#include "documents/ExtraDetailForm.h"

namespace tarn {

// The caption, definition columns and panels of TFormSaleItemDetail.
TExtraDetailKind SaleItemDetailKind();

class TFormSaleItemDetail : public TFormExtraDetail {
  Q_OBJECT
 public:
  // row: the document's current row; definitions: the row the fields are defined in.
  TFormSaleItemDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data = nullptr);
};

}  // namespace tarn
