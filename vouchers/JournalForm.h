#pragma once
// The journal voucher: ordinary journals, contras, debit and credit notes and
// opening entries, with their account lines, the GST input-tax lines of a GST
// journal, the Tax Effect for the GSTR-3B, and the bill-wise adjustment of a
// party's line. The rules are JournalRules' and BillWiseAdjustment's.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "vouchers/BillWiseAdjustment.h"
#include "vouchers/JournalFormBase.h"
#include "vouchers/JournalRules.h"

namespace tarn {

class TFormJournal : public TJournalFormBase {
  Q_OBJECT
 public:
  TFormJournal(QWidget* owner, int mainID = 0, bool editAllowed = false);
  ~TFormJournal() override;

  long long LastLineSrNo = 0;

  TQuery qTax, qAdj, oAdj;
  std::vector<TPendingBill> qHelp;

  QDateEdit *dtFrom = nullptr, *dtTo = nullptr;
  TBoundComboBox *cmbVoucherType = nullptr, *cmbTaxType = nullptr, *cmbTaxEffect = nullptr;
  QDateEdit* EditDate = nullptr;
  QLabel* lblDayName = nullptr;
  QComboBox* cmbReason = nullptr;
  TDBEdit* EditRefNo = nullptr;
  QDateEdit* EditRefDate = nullptr;
  TLineGrid* cxGridTax = nullptr;
  // The voucher's totals with its tax lines (dTotal, cTotal), under the tax
  // lines; shown with them, in the place of the account lines' sums.
  TGridTotals* VoucherTotals = nullptr;
  // The balance of the line's account.
  QLabel *lblBalance = nullptr, *lblBalanceCaption = nullptr, *lblHint = nullptr;
  // Prints the debit or credit note the list stands on.
  QAction* ActPreview = nullptr;
  QPushButton* btnPreview = nullptr;
  void ActPreviewExecute();
  // The list as shown, to a workbook.
  QAction* ActExport = nullptr;
  QPushButton* btnExport = nullptr;

  void RecomputeTotals();
  void RecomputeTaxLines();
  void UpdateTaxEffectAccess();
  void ActRefreshExecute();

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void VoucherSaved(const std::string& type) override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void AskBeforeDelete() override;
  void qMainBeforeDelete() override;
  void qMainAfterScroll() override;
  void qMainAfterCancel() override;
  void qDetailNewRecord() override;
  bool FormKeyDown(QKeyEvent* key) override;
  std::vector<TDataSet*> SavedDataSets() override;
  void OfferAccounts() override;
  void NextLineCell() override;

 private:
  struct TAccount {
    bool found = false;
    int group = 0;
    std::string regType, state;
    double gstRate = 0;
  };
  TAccount Account(long long id) const;
  std::vector<TJournalLine> Lines(TQuery& lines) const;
  void PrepareQueries();
  void LayOutProcess();
  void PrepareLineFields();
  void VoucherTypeChanged();
  void ShowNoteFields();
  void SetTaxAmountAccess();
  void ShowTaxGrid();
  void LineSideChanged();
  void LineAccountChanged();
  bool LineHasAdjustments() const;
  void LinesChanged();
  void LoadLineAdjustments();
  void ReadStoredAdjustments();
  void ShowReason();
  // The red hint under the lines by where the keyboard is: the remarks' help,
  // the account master's key while the account column is edited, else none.
  void ShowHint(QWidget* now);
  void ShowBalance(long long party);
  void ShowLineTotals();
  TJournalGuardInput Guards() const;

  THeaderBoxes header_;
  std::string lineSide_;
  long long lineParty_ = 0;
  bool showingReason_ = false;
  std::unique_ptr<TEditableDataSetModel> taxModel_;
};

extern TFormJournal* FormJournal;
void RegisterJournalFormRunner();

}  // namespace tarn
