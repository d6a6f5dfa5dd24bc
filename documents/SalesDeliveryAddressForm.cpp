#include "documents/SalesDeliveryAddressForm.h"

#include <QFormLayout>

namespace tarn {

TFormSalesDeliveryAddress::TFormSalesDeliveryAddress(QWidget* owner, TDataSet& header)
    : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormSalesDeliveryAddress");
  setWindowTitle("Delivery Address...");
  resize(460, 170);
  auto* form = new QFormLayout(cxGroupBox1);
  auto edit = [&](const char* field) {
    auto* e = new TDBEdit(header, field, cxGroupBox1);
    e->setObjectName(QString("Edit") + field);
    e->setMaxLength(50);
    return e;
  };
  EditDAdd1 = edit("DAdd1");
  form->addRow("Delivery Party Name", EditDAdd1);
  const char* lines[] = {"DAdd2", "DAdd3", "DAdd4"};
  for (int i = 0; i < 3; ++i) {
    EditDAdd[i] = edit(lines[i]);
    form->addRow(i == 0 ? "Delivery Address" : "", EditDAdd[i]);
  }
  EditDAdd1->setFocus();
}

}  // namespace tarn
