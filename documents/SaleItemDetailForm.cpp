/*
 * Supplies the caption and field layout that turn the general extra-details form into the one for
 * a sale line, and hands them to the base constructor.
 */
#include "documents/SaleItemDetailForm.h"

namespace tarn {

TExtraDetailKind SaleItemDetailKind() {
  TExtraDetailKind k;
  k.caption = "Sale Item Details...";
  k.prefix = "";
  k.counts = TExtraFieldCounts{4, 2, 4};
  k.memo = TExtraDetailKind::TMemo::Switching;
  k.remarks = false;
  return k;
}

TFormSaleItemDetail::TFormSaleItemDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data)
    : TFormExtraDetail(owner, SaleItemDetailKind(), row, definitions, data) {
  setObjectName("FormSaleItemDetail");
}

}  // namespace tarn
