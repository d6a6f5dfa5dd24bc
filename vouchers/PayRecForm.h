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
#include <QVBoxLayout>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomMasterNewForm.h"
#include "vouchers/BillWiseAdjustment.h"
#include "vouchers/PayRecPrinting.h"
#include "vouchers/PayRecRules.h"

namespace tarn {

class TFormB2BAdjustment;

// What sets one form of the payment and receipt family apart from the others;
// in everything else they are one form.
struct TPayRecKind {
  std::string mode;      // the form's mode: "P"/"R" (older form), the general form's voucher type
  std::string category;  // Category of the form's vouchers: "" (older form), "GST", "GEN"
  // The one kind the form keeps, "P" or "R"; empty: both, each voucher choosing its own.
  std::string tag;
  // The bank/cash accounts offered and listed: "C" the cash family, "B" the bank family, "" both.
  std::string family;
  // The vouchers carry GST: the tax types, the payee, the GST panel and the tax payment grid.
  bool gst = true;
  // The groups left out of the opposite accounts (a list of ids); empty: the form's own rule.
  std::string partyGroupsLeftOut;
  // The refusal of a change to an audited voucher; empty: audited vouchers are not refused.
  std::string auditedNoModify;
  // The workbook the list's Export writes.
  std::string exportName;
};

class TFormPayRec : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  // mode "P" payment, "R" receipt; mainID above 0: the form works on that one
  // voucher (Back hidden, Esc and a save close it); editAllowed false then
  // refuses every change.
  TFormPayRec(QWidget* owner, std::string mode, int mainID = 0, bool editAllowed = false);

  const TPayRecKind Kind;
  const std::string PayMode;
  // "" for the years before 2019; "GST" and "GEN": the forms of the later years,
  // where a voucher may choose receipt or payment itself (Tag).
  const std::string Category;
  const int MainID;
  const bool EditAllowed;
  bool LockedView = false;
  long long LastBankCashID = 0, LastPartyID = 0;
  QDate LastPayDate;
  std::string LastTaxType;
  double BankCashBal = 0, BankCashBalSaved = 0, PartyBal = 0, PartyBalSaved = 0;
  std::string ReceiptAutoNumberSwitch = "Yes";  // "No": receipts are numbered by the form
  // Receipts carry a whole number (SrNo) besides the one shown: typed while the
  // number box has the focus, back-filled from the shown one on opening.
  bool ReceiptNumbers = false;
  // A new voucher from a bank account proposes the cheque after that account's last one.
  bool ProposesCheques = false;

  // The lists.
  TQuery qBankCash, qParty, qExParty;
  // The voucher's adjustment rows as edited, and as stored.
  TQuery qAdj, oAdj;
  // The open bills of the last load, the pick list of the adjustment rows.
  std::vector<TPendingBill> qHelp;

  // List tab.
  QDateEdit *dtFrom = nullptr, *dtTo = nullptr;
  QPushButton *btnPreview = nullptr, *btnChequePrint = nullptr, *btnRefresh = nullptr, *btnExport = nullptr;
  // "&Export": the list as shown to a workbook named for the form's vouchers.
  QAction* ActExport = nullptr;
  std::string LastExport;  // the workbook the last export wrote
  // Process tab.
  TBoundComboBox* cmbTag = nullptr;  // "Rec./Pay.": the GST-era form only
  TDBEdit* EditBankName = nullptr;   // the payer's bank of a receipt by cheque: the GST-era form only
  QLabel *lblPayeeTypeCaption = nullptr, *lblPayeeNameCaption = nullptr;
  TDBEdit* EditVoucherNo = nullptr;
  QDateEdit* EditDate = nullptr;
  QLabel* lblDayName = nullptr;
  // The tax type and the payee's type: the forms of vouchers with GST only.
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
  QLabel* lblGrandTotal = nullptr;  // the heads' totals added, under the Total column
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
  TFormPayRec(QWidget* owner, TPayRecKind kind, int mainID, bool editAllowed);
  void FormCreate() override;
  void ActAddExecute() override;
  void actEditExecute() override;
  void actCancelExecute() override;
  void actSaveExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void AskBeforeDelete() override;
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
  virtual void ShowAdjustments(bool viewOnly);
  virtual std::unique_ptr<TFormB2BAdjustment> AdjustmentDialog(bool viewOnly);
  // How this form's vouchers print: by the category of its kind (the older,
  // the GST-era and the general voucher).
  TVoucherPrintKind PrintKind() const;
  // The GST-era form offers neither GST notes nor opening bills.
  virtual bool OffersNotesAndOpenings() const { return true; }
  // The general voucher picks GST notes by the supply they relate to.
  virtual bool PicksNotesBySupply() const { return false; }
  // A new receipt takes the next number (with ReceiptNumbers).
  virtual bool ProposesReceiptNumber() const { return ReceiptAutoNumberSwitch == "No"; }
  // The last voucher's opposite account is carried into the next one.
  virtual bool CarriesOver(long long partyID) const { return Account(partyID).found; }

  // The forms of the later years take the kind from the voucher itself.
  bool GSTEra() const { return !Category.empty(); }
  bool Payment() const { return GSTEra() ? Text("Tag") != "R" : PayMode == "P"; }
  std::string Text(const char* field) const;
  double Number(const char* field) const;
  long long Id(const char* field) const;
  void Set(const char* field, const TValue& value, bool quiet);
  struct TAccount {
    bool found = false;
    int group = 0;
    std::string name;
    bool exempt = false;
  };
  TAccount Account(long long id) const;
  // The (text, mainID) choices of a list.
  static std::vector<std::pair<std::string, TValue>> Choices(TQuery& list, const char* text);
  // The bank or cash accounts and the opposite accounts offered, as their lists show them.
  void FillAccountLists();

 private:
  void PrepareQueries();
  void NewVoucherDefaults(TDataSet& row);
  void LayOutHeader(QVBoxLayout* process);
  void LayOutGSTPanel(QVBoxLayout* process);
  void LayOutTaxPayment(QVBoxLayout* process);
  void TagChanged();
  void ShowKindCaptions();
  void PrepareFields();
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
  void FocusMoved(QWidget* old, QWidget* now);
  TPayRecTaxInput TaxInput() const;
  struct TPayee {
    bool found = false;
    std::string regType, state;
  };
  TPayee Payee(long long id) const;
  THeaderBoxes header_, gst_;
  bool quiet_ = false;
  bool netPayment_ = true;  // the kind by which the shown balances hold the voucher's net
  long long heldBankID_ = 0, heldPartyID_ = 0;  // whose balances the running balances are
  // The voucher as it was opened, which the balances read hold already; none on a new one.
  struct TStoredVoucher {
    long long bankCash = 0, party = 0;
    double net = 0;
    bool payment = true;
  } stored_;
  double WithoutStoredVoucher(double balance, long long account, bool bankCash) const;
};

extern TFormPayRec* FormPayRec;
void RegisterPayRecFormRunner();

}  // namespace tarn
