#pragma once
// The typed delivery (ship-to) place of a sale bill: the delivery party's name
// and three address lines, typed into the bill's header in place and saved or
// dropped with the bill.
#include <array>

#include "framework/DBControls.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormSalesDeliveryAddress : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // header: the sale's current header row.
  TFormSalesDeliveryAddress(QWidget* owner, TDataSet& header);

  TDBEdit* EditDAdd1 = nullptr;            // "Delivery Party Name"
  std::array<TDBEdit*, 3> EditDAdd{};      // "Delivery Address": DAdd2, DAdd3, DAdd4
};

}  // namespace tarn
