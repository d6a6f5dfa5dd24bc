#pragma once
// The registers of what the suppliers reported to the portal: the invoices
// ("Business to Business Invoices (Department)") and the credit and debit
// notes ("Credit/Debit Note (Department Record)") of the return's period.
// Opened from the return's tree they only show: every change is refused.
// The invoice compare opens the invoice register for one invoice, which can
// then be corrected (header, rate lines, taxes, credits) and saved; saving
// or dropping the changes closes the register.
#include <memory>
#include <string>

#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomDetailNewForm.h"
#include "gst/monthly/PortalRegisters.h"

namespace tarn {

class TPortalRegisterForm : public T_FormCustomDetailNew {
  Q_OBJECT
 public:
  const TPortalRegister Kind;
  TQuery qType, qEli, qState;
  THeaderBoxes Header;
  TGridTotals* listTotals = nullptr;
  TGridTotals* lineTotals = nullptr;  // the notes' lines only

  // The document may be changed here.
  virtual bool Editable() const = 0;

 protected:
  TPortalRegisterForm(QWidget* owner, TPortalRegister kind, const TGstr2Period& period, long long invoiceID);
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The box the lines need filled first, with its message; null when none is missing.
  virtual QWidget* MissingBeforeLines(const char*& message) = 0;
  void Refuse();
  void ShowListTotals();

 private:
  void LinesEntered();
};

class TFormGSTR2_DeptB2B : public TPortalRegisterForm {
  Q_OBJECT
 public:
  // invoiceID 0: the period's invoices, read-only; else that invoice, editable.
  static std::unique_ptr<TFormGSTR2_DeptB2B> CreateForInvoice(QWidget* owner, long long invoiceID);
  TFormGSTR2_DeptB2B(QWidget* owner, const TGstr2Period& period, long long invoiceID);

  const long long InvoiceID;
  TBoundComboBox* CmbState = nullptr;
  bool Editable() const override { return InvoiceID != 0; }
  // The tax columns the invoice's place of supply keeps.
  void ApplyPlaceOfSupply();

 protected:
  void actEditExecute() override;
  void qMainAfterPost() override;
  void qMainAfterCancel() override;
  QWidget* MissingBeforeLines(const char*& message) override;

 private:
  void LineChanged(const std::string& field);
  void LockStateWhileLines();
};

class TFormGSTR2_DeptCnDn : public TPortalRegisterForm {
  Q_OBJECT
 public:
  TFormGSTR2_DeptCnDn(QWidget* owner, const TGstr2Period& period);
  explicit TFormGSTR2_DeptCnDn(QWidget* owner);

  TDBEdit* EditGSTIN = nullptr;
  bool Editable() const override { return false; }
  void ShowLineTotals();

 protected:
  void actEditExecute() override;
  QWidget* MissingBeforeLines(const char*& message) override;
};

extern TFormGSTR2_DeptB2B* FormGSTR2_DeptB2B;
extern TFormGSTR2_DeptCnDn* FormGSTR2_DeptCnDn;

// The registers' runners: "TFormGSTR2_DeptB2B" (RecordID the one invoice,
// OpenOnRecord to open it at once) and "TFormGSTR2_DeptCnDn"; the period is
// the return's of the owner.
void RegisterGstr2DeptFormRunners();

}  // namespace tarn
