#pragma once
// Payments and receipts of the years before 2019: money paid out of, or into,
// a bank or cash account against an opposite account, with the cheque, three
// remarks, GST on an expense payment, the GST tax payment grid, and the
// voucher's running balances. The rules are PayRecRules'; this form binds
// them to the fields and keys.
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/DBControls.h"
#include "framework/_CustomMasterNewForm.h"
#include "masters/BoundComboBox.h"
#include "vouchers/BillWiseAdjustment.h"
#include "vouchers/PayRecPrinting.h"
#include "vouchers/PayRecRules.h"

namespace tarn {

class TFormPayRec : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  // mode "P" payment, "R" receipt; mainID above 0: the form works on that one
  // voucher (Back hidden, Esc and a save close it); editAllowed false then
  // refuses every change.
  TFormPayRec(QWidget* owner, std::string mode, int mainID = 0, bool editAllowed = false);
  ~TFormPayRec() override;

  const std::string PayMode;
  // "" for the years before 2019; "GST": the GST-era form, where each voucher
  // chooses receipt or payment itself (Tag) and PayMode is empty.
  const std::string Category;
  const int MainID;
  const bool EditAllowed;
  bool LockedView = false;
  long long LastBankCashID = 0, LastPartyID = 0;
  QDate LastPayDate;
  std::string LastTaxType;
  double BankCashBal = 0, BankCashBalSaved = 0, PartyBal = 0, PartyBalSaved = 0;
  std::string ReceiptAutoNumberSwitch = "Yes";  // "No": receipts are numbered by the form

  // The lists.
  TQuery qBankCash, qParty, qExParty;
  // The voucher's adjustment rows as edited, and as stored.
  TQuery qAdj, oAdj;
  // The open bills of the last load, the pick list of the adjustment rows.
  std::vector<TPendingBill> qHelp;

  // List tab.
  QDateEdit *dtFrom = nullptr, *dtTo = nullptr;
  QPushButton *btnPreview = nullptr, *btnChequePrint = nullptr, *btnRefresh = nullptr;
  // Process tab.
  TBoundComboBox* cmbTag = nullptr;  // "Rec./Pay.": the GST-era form only
  TDBEdit* EditBankName = nullptr;   // the payer's bank of a receipt by cheque: the GST-era form only
  QLabel *lblPayeeTypeCaption = nullptr, *lblPayeeNameCaption = nullptr;
  TDBEdit* EditVoucherNo = nullptr;
  QDateEdit* EditDate = nullptr;
  QLabel* lblDayName = nullptr;
  TBoundComboBox *cmbBankCash = nullptr, *cmbParty = nullptr, *cmbTaxType = nullptr, *cmbPayeeType = nullptr,
                 *cmbExParty = nullptr, *cmbIsCltd = nullptr;
  QLabel *lblBankCashBal = nullptr, *lblPartyBal = nullptr, *lblHint = nullptr, *lblNote = nullptr;
  TDBEdit* EditAmount = nullptr;
  TDBEdit* EditChqNo = nullptr;
  QDateEdit* EditChqDate = nullptr;
  std::array<TDBEdit*, 3> EditRemark{};
  QFrame* pnlGST = nullptr;
  QLabel *lblAmountCaption = nullptr, *lblTaxCaption = nullptr, *lblTotalCaption = nullptr, *lblTotal = nullptr;
  TDBEdit *EditCGSTRt = nullptr, *EditSGSTRt = nullptr, *EditIGSTRt = nullptr, *EditCGSTAmt = nullptr,
          *EditSGSTAmt = nullptr, *EditIGSTAmt = nullptr;
  QLabel* lblIsCltd = nullptr;
  QFrame* pnlTaxPayment = nullptr;
  std::array<std::array<TDBEdit*, 4>, 5> EditTaxCells{};
  std::array<QLabel*, 5> lblKindTotal{};
  std::array<QLabel*, 4> lblHeadTotal{};
  QPushButton* btnShowAdj = nullptr;

  void ActRefreshExecute();
  void ChequePrint();
  // "&Preview": the voucher of the list's current row through the report
  // printer, as this form's kind of voucher prints (nothing on an empty list).
  void ActPreviewExecute();
  void PrintVoucher(TVoucherPrintKind kind);
  // The report printer's output of the last print (its PDF copy of the preview).
  std::optional<std::filesystem::path> LastPrintOutput;
  // The balance captions as shown ("" while not read).
  std::string BankCashBalText() const { return lblBankCashBal->text().toStdString(); }
  std::string PartyBalText() const { return lblPartyBal->text().toStdString(); }

 protected:
  TFormPayRec(QWidget* owner, std::string mode, std::string category, int mainID, bool editAllowed);
  void FormCreate() override;
  void ActAddExecute() override;
  void actEditExecute() override;
  void actCancelExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void qMainBeforeDelete() override;
  void qMainAfterScroll() override;
  void qMainAfterCancel() override;
  bool FormKeyDown(QKeyEvent* key) override;
  std::vector<TDataSet*> SavedDataSets() override;
  // The adjustment rows' part of the save and the delete (bill-wise adjustment).
  virtual void PostAdjustments();
  virtual void UndoAdjustments();
  // After leaving the amount: the bill-wise adjustment of the voucher.
  virtual void LoadPendingBills();
  // The voucher's rows in their dialog (view only: as saved, nothing changes).
  void ShowAdjustments(bool viewOnly);
  // How this form's vouchers print: the older and the GST-era voucher here; a
  // form of another kind of voucher says its own.
  virtual TVoucherPrintKind PrintKind() const {
    return GSTEra() ? TVoucherPrintKind::GSTEra : TVoucherPrintKind::BeforeGST;
  }
  // The GST-era form offers neither GST notes nor opening bills.
  virtual bool OffersNotesAndOpenings() const { return true; }

 private:
  bool GSTEra() const { return !Category.empty(); }
  // The GST-era form takes the kind from the voucher itself (a new one starts as a payment).
  bool Payment() const { return GSTEra() ? Text("Tag") != "R" : PayMode == "P"; }
  void TagChanged();
  void ShowKindCaptions();
  std::string Text(const char* field) const;
  double Number(const char* field) const;
  long long Id(const char* field) const;
  void PrepareFields();
  void Set(const char* field, const TValue& value, bool quiet);
  // Handlers of the voucher's fields.
  void AmountChanged();
  void RateChanged(const char* rate, const char* amount);
  void PartyChanged();
  void TaxTypeChanged();
  void BankCashChanged();
  void TaxCellChanged();
  void ApplyPartyTaxRate();
  void ArrangeVoucherPanels();
  void ShowGTAControls();
  void UpdateChequeFields();
  void ProposeChequeNumber();
  void ShowBalances();
  void ShowTotals();
  void ShowDates();
  void FocusMoved(QWidget* old, QWidget* now);
  TPayRecTaxInput TaxInput() const;
  struct TAccount {
    bool found = false;
    int group = 0;
    std::string name;
    bool exempt = false;
  };
  TAccount Account(long long id) const;
  struct TPayee {
    bool found = false;
    std::string regType, state;
  };
  TPayee Payee(long long id) const;
  bool quiet_ = false;
  bool showingDates_ = false;
  bool netPayment_ = true;
  long long heldBankID_ = 0, heldPartyID_ = 0;  // whose balances the running balances are  // the kind by which the shown balances hold the voucher's net
};

extern TFormPayRec* FormPayRec;
void RegisterPayRecFormRunner();

}  // namespace tarn
