#include "documents/DC_JobItemDetailForm.h"

namespace tarn {

TExtraDetailKind DC_JobItemDetailKind() {
  TExtraDetailKind k;
  k.caption = "Delivery Challan Item Details...";
  k.prefix = "";
  k.counts = TExtraFieldCounts{4, 2, 4};
  k.memo = TExtraDetailKind::TMemo::Plain;
  k.remarks = false;
  return k;
}

TFormDC_JobItemDetail::TFormDC_JobItemDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data)
    : TFormExtraDetail(owner, DC_JobItemDetailKind(), row, definitions, data) {
  setObjectName("FormDC_JobItemDetail");
}

}  // namespace tarn
