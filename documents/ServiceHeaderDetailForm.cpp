/*
 * Specialises the extra-detail dialog for a service bill's header: the record built here goes to
 * the base constructor, with remarks off and S_ leading the definition columns.
 */
#include "documents/ServiceHeaderDetailForm.h"

namespace tarn {

TExtraDetailKind ServiceHeaderDetailKind() {
  TExtraDetailKind k;
  k.caption = "Service Header Details...";
  k.prefix = "S_";
  k.counts = TExtraFieldCounts{2, 2, 3};
  k.memo = TExtraDetailKind::TMemo::None;
  k.remarks = false;
  return k;
}

TFormServiceHeaderDetail::TFormServiceHeaderDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data)
    : TFormExtraDetail(owner, ServiceHeaderDetailKind(), row, definitions, data) {
  setObjectName("FormServiceHeaderDetail");
}

}  // namespace tarn
