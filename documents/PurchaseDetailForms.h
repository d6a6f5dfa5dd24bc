#pragma once
// A purchase bill's own extra fields (definitions from the firm's mst_Firm3
// row) and those of a purchase line (definitions from the line's item).
#include "documents/ExtraDetailForm.h"

namespace tarn {

// The caption and panels of each: the ten fields, no description.
TExtraDetailKind PurchaseHeaderDetailKind();
TExtraDetailKind PurchaseItemDetailKind();

class TFormPurchaseHeaderDetail : public TFormExtraDetail {
  Q_OBJECT
 public:
  TFormPurchaseHeaderDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data = nullptr);
};

class TFormPurchaseItemDetail : public TFormExtraDetail {
  Q_OBJECT
 public:
  TFormPurchaseItemDetail(QWidget* owner, TDataSet& row, TDataSet& definitions, TConnection* data = nullptr);
};

}  // namespace tarn
