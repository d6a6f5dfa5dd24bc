#pragma once
// A service bill header's extra fields; definitions from the firm's mst_Firm2 row (S_ columns):
// two masters, two dates, three texts.
#include "documents/ExtraDetailForm.h"

namespace tarn {

// The caption, definition columns and panels of TFormServiceHeaderDetail.
TExtraDetailKind ServiceHeaderDetailKind();

class TFormServiceHeaderDetail : public TFormExtraDetail {
  Q_OBJECT
 public:
  // row: the document's current row; definitions: the row the fields are defined in.
  TFormServiceHeaderDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data = nullptr);
};

}  // namespace tarn
