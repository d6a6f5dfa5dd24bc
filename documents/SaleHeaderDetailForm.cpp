#include "documents/SaleHeaderDetailForm.h"

namespace tarn {

TExtraDetailKind SaleHeaderDetailKind() {
  TExtraDetailKind k;
  k.caption = "Sale Header Details...";
  k.prefix = "";
  k.counts = TExtraFieldCounts{4, 2, 4};
  k.memo = TExtraDetailKind::TMemo::None;
  k.remarks = false;
  return k;
}

TFormSaleHeaderDetail::TFormSaleHeaderDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data)
    : TFormExtraDetail(owner, SaleHeaderDetailKind(), row, definitions, data) {
  setObjectName("FormSaleHeaderDetail");
}

}  // namespace tarn
