/*
 * Gives the two dialogs for the extra fields of a purchase, one for the bill and one for a line.
 * Both take the same shape from PurchaseKind and differ in caption and object name, while the base
 * form does the work on the row and definitions passed in.
 */
#include "documents/PurchaseDetailForms.h"

namespace tarn {

namespace {
TExtraDetailKind PurchaseKind(const char* caption) {
  TExtraDetailKind k;
  k.caption = caption;
  k.prefix = "";
  // 4 + 2 + 4 make the ten fields; a change here reaches both dialogs.
  k.counts = TExtraFieldCounts{4, 2, 4};
  k.memo = TExtraDetailKind::TMemo::None;
  k.remarks = false;
  return k;
}
}  // namespace

TExtraDetailKind PurchaseHeaderDetailKind() { return PurchaseKind("Purchase Header Details..."); }
TExtraDetailKind PurchaseItemDetailKind() { return PurchaseKind("Purchase Item Details..."); }

TFormPurchaseHeaderDetail::TFormPurchaseHeaderDetail(QWidget* owner, TDataSet& row, TDataSet& definitions,
                                                     TConnection* data)
    : TFormExtraDetail(owner, PurchaseHeaderDetailKind(), row, definitions, data) {
  setObjectName("FormPurchaseHeaderDetail");
}

TFormPurchaseItemDetail::TFormPurchaseItemDetail(QWidget* owner, TDataSet& row, TDataSet& definitions,
                                                 TConnection* data)
    : TFormExtraDetail(owner, PurchaseItemDetailKind(), row, definitions, data) {
  setObjectName("FormPurchaseItemDetail");
}

}  // namespace tarn
