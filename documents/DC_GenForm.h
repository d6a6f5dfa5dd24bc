#pragma once
// The general delivery challan (Mode "G") and the proforma invoice (Mode
// "P"): goods moved without a sale bill, numbered by the last number of their
// kind; a sale bill may later take them through the challan selection, after
// which they can be neither changed nor deleted.
#include "documents/ChallanForm.h"

namespace tarn {

class TFormDC_Gen : public TFormChallan {
  Q_OBJECT
 public:
  TFormDC_Gen(QWidget* owner, const std::string& mode);

 protected:
  void NewChallanDefaults(TDataSet& ds) override;
  void ProposeNumber() override;
  std::string DuplicateRefusal() override;
  std::string EditRefusal() override;
  std::string DeleteRefusal() override;
  std::vector<std::string> TaxTypes() const override { return {"GST", "IGST", "None"}; }
  std::vector<std::string> LineColumns() override;
  // The registration type is asked in GST mode only, and not of a firm paying VAT on non-GST goods.
  bool RegistrationTypeAsked() override;
  std::string ExportName() const override {
    return Tag == kChallanProforma ? "Proforma_Invoice" : "Delivery_Challan_General";
  }

 private:
  std::string LinkRefusal(bool edit);
};

extern TFormDC_Gen* FormDC_Gen;

// Makes "TFormDC_Gen" and "TFormDC_Job" open through the challan launcher.
void RegisterChallanFormRunners();

}  // namespace tarn
