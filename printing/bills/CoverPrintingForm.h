#pragma once
// Envelope covers and address labels for the accounts of the outstanding-party
// groups: all of them or the ones ticked, as labels, covers with the firm as
// sender or covers on pre-printed envelopes. The format is remembered per
// computer in the [Cover] section of the last-selection file. Preview hands
// the addressees to TarnRep, which always shows them.
#include <QComboBox>

#include <string>

#include "framework/_CustomReportNewForm.h"
#include "printing/bills/CoverPrintData.h"

namespace tarn {

class TFormCoverPrinting : public T_FormCustomReportNew {
  Q_OBJECT
 public:
  // groupCodes: the selections offered ("02", the accounts); partyID: the
  // one account to print, 0 when the selection decides.
  TFormCoverPrinting(QWidget* owner, const std::string& groupCodes, long long partyID);

  const long long PartyID;
  QComboBox* CmbFormat = nullptr;  // "Label", "Cover (Printed)", "Cover (Pre-Printed)"

  TCoverChoices Choices() const;
  void ActPreviewExecute() override;
};

// Makes the dialog the menu's cover printing and the sale form's cover of one party.
void RegisterCoverPrintingRunner();

}  // namespace tarn
