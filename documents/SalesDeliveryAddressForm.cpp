/*
 * Lays out four text boxes bound to the sale's header row, so typing goes into the bill itself and
 * the dialog keeps no values of its own. The boxes are described in a table and fetched by name
 * afterwards.
 */
#include "documents/SalesDeliveryAddressForm.h"

#include "framework/HeaderFields.h"

namespace tarn {

namespace {

// The party's name, then its address over three lines.
constexpr THeaderField kDeliveryAddress[] = {
    {.name = "EditDAdd1", .caption = "Delivery Party Name", .field = "DAdd1", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditDAdd2", .caption = "Delivery Address", .field = "DAdd2", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditDAdd3", .field = "DAdd3", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditDAdd4", .field = "DAdd4", .width = TWidth::Line, .maxLength = 50},
};

}  // namespace

TFormSalesDeliveryAddress::TFormSalesDeliveryAddress(QWidget* owner, TDataSet& header)
    : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormSalesDeliveryAddress");
  setWindowTitle("Delivery Address...");
  const THeaderBoxes boxes = LayOutFields(cxGroupBox1, header, kDeliveryAddress, 1, TFill::Down);
  EditDAdd1 = boxes.Box<TDBEdit>("EditDAdd1");
  // i runs from 0 to 2 and gives EditDAdd2 to EditDAdd4, so these names must match the table's.
  for (int i = 0; i < 3; ++i) EditDAdd[i] = boxes.Box<TDBEdit>("EditDAdd" + std::to_string(i + 2));
  EditDAdd1->setFocus();
}

}  // namespace tarn
