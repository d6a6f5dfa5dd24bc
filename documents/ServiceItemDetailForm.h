#pragma once
// A service bill line's item remarks and extra fields; definitions from the line's item.
// The service bill opens it for every item: the remarks always show, first.
#include "documents/ExtraDetailForm.h"

namespace tarn {

// The caption, definition columns and panels of TFormServiceItemDetail.
TExtraDetailKind ServiceItemDetailKind();

class TFormServiceItemDetail : public TFormExtraDetail {
  Q_OBJECT
 public:
  // row: the document's current row; definitions: the row the fields are defined in.
  TFormServiceItemDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data = nullptr);
};

}  // namespace tarn
