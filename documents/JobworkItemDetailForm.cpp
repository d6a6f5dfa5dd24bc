/*
 * Sets up the extra-field dialog of a job-work line through TFormExtraDetail: four masters, two
 * dates and four texts, with a switching memo, which the header's dialog lacks.
 */
#include "documents/JobworkItemDetailForm.h"

namespace tarn {

TExtraDetailKind JobworkItemDetailKind() {
  TExtraDetailKind k;
  k.caption = "Jobwork Item Details...";
  k.prefix = "";
  k.counts = TExtraFieldCounts{4, 2, 4};
  k.memo = TExtraDetailKind::TMemo::Switching;
  k.remarks = false;
  return k;
}

TFormJobworkItemDetail::TFormJobworkItemDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data)
    : TFormExtraDetail(owner, JobworkItemDetailKind(), row, definitions, data) {
  setObjectName("FormJobworkItemDetail");
}

}  // namespace tarn
