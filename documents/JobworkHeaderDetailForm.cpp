/*
 * Describes the job-work header's extra fields as a kind that the constructor hands to
 * TFormExtraDetail, which does the rest; the form itself adds only its object name.
 */
#include "documents/JobworkHeaderDetailForm.h"

namespace tarn {

TExtraDetailKind JobworkHeaderDetailKind() {
  TExtraDetailKind k;
  k.caption = "Jobwork Header Details...";
  k.prefix = "J_";
  k.counts = TExtraFieldCounts{2, 2, 3};
  k.memo = TExtraDetailKind::TMemo::None;
  k.remarks = false;
  return k;
}

TFormJobworkHeaderDetail::TFormJobworkHeaderDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data)
    : TFormExtraDetail(owner, JobworkHeaderDetailKind(), row, definitions, data) {
  setObjectName("FormJobworkHeaderDetail");
}

}  // namespace tarn
