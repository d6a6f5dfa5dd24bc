#pragma once
// The walk-in customer (or supplier) of a bill made out to a cash account: its
// particulars are typed into the bill's own header row, in a small dialog the
// document opens when a cash account is chosen as the party. One design serves
// every document; the other inward supply has no mobile number and e-mail.
#include <string>

#include "framework/DBControls.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "framework/BoundComboBox.h"
#include "platform/Connection.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kRegistrationTypeRequire;

// The sale's and the sale return's dialog, and the design of the others.
// header: the document's current header row (edited in place); states: the
// document's state list (mainID, StateName, by name); data: the firm-year data
// file the registration types are read from.
class TFormCashParty : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormCashParty(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data);

  TQuery qRegType;
  TDBEdit* EditMobile = nullptr;  // "Mobile" (not on other inward supplies)
  TDBEdit* EditParty = nullptr;   // "Name"
  TDBEdit* EditEmail = nullptr;   // "Email" (not on other inward supplies)
  TDBEdit* EditCity = nullptr;    // "City"
  TDBEdit* EditGSTIN = nullptr;   // "GSTIN"
  TBoundComboBox* cmbState = nullptr;    // "State"
  TBoundComboBox* cmbRegType = nullptr;  // "Registration Type"

  // True when the dialog may close; otherwise it has said why.
  bool CanClose();

 protected:
  TFormCashParty(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data, bool withMobileEmail);
  // Every way out (Esc, Alt+C, the Close button, the window's close box) comes here.
  void done(int result) override;

 private:
  void FormCreate(TDataSet& states, bool withMobileEmail);
  TDataSet& header_;
};

// The job-work bill's.
class TFormCashPartyJob : public TFormCashParty {
  Q_OBJECT
 public:
  TFormCashPartyJob(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data);
};

// The service bill's.
class TFormCashPartySrv : public TFormCashParty {
  Q_OBJECT
 public:
  TFormCashPartySrv(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data);
};

// The multi-line other inward supply's: no mobile number, no e-mail.
class TFormCashPartyOI : public TFormCashParty {
  Q_OBJECT
 public:
  TFormCashPartyOI(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data);
};

// The purchase's and the purchase return's walk-in supplier: no mobile number, no e-mail.
class TFormCashPartyP : public TFormCashParty {
  Q_OBJECT
 public:
  TFormCashPartyP(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data);
};

}  // namespace tarn
