#pragma once
// A job-work bill header's extra fields; definitions from the firm's mst_Firm1 row (J_ columns):
// two masters, two dates, three texts.
#include "documents/ExtraDetailForm.h"

namespace tarn {

// The caption, definition columns and panels of TFormJobworkHeaderDetail.
TExtraDetailKind JobworkHeaderDetailKind();

class TFormJobworkHeaderDetail : public TFormExtraDetail {
  Q_OBJECT
 public:
  // row: the document's current row; definitions: the row the fields are defined in.
  TFormJobworkHeaderDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data = nullptr);
};

}  // namespace tarn
