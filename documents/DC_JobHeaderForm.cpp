#include "documents/DC_JobHeaderForm.h"

namespace tarn {

TExtraDetailKind DC_JobHeaderKind() {
  TExtraDetailKind k;
  k.caption = "Delivery Challan Header Details...";
  k.prefix = "";
  k.counts = TExtraFieldCounts{4, 2, 4};
  k.memo = TExtraDetailKind::TMemo::None;
  k.remarks = false;
  return k;
}

TFormDC_JobHeader::TFormDC_JobHeader(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data)
    : TFormExtraDetail(owner, DC_JobHeaderKind(), row, definitions, data) {
  setObjectName("FormDC_JobHeader");
}

}  // namespace tarn
