/*
 * Specialises the extra-detail dialog for a service line. Remarks are switched on, so the dialog
 * has something to type in even when the item defines no field.
 */
#include "documents/ServiceItemDetailForm.h"

namespace tarn {

TExtraDetailKind ServiceItemDetailKind() {
  TExtraDetailKind k;
  k.caption = "Service Item Details...";
  k.prefix = "";
  k.counts = TExtraFieldCounts{4, 2, 4};
  k.memo = TExtraDetailKind::TMemo::None;
  k.remarks = true;
  return k;
}

TFormServiceItemDetail::TFormServiceItemDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data)
    : TFormExtraDetail(owner, ServiceItemDetailKind(), row, definitions, data) {
  setObjectName("FormServiceItemDetail");
}

}  // namespace tarn
