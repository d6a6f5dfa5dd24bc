#pragma once
// The journal voucher: ordinary journals, contras, debit and credit notes and
// opening entries, with their account lines, the GST input-tax lines of a GST
// journal, the Tax Effect for the GSTR-3B, and the bill-wise adjustment of a
// party's line. The rules are JournalRules' and BillWiseAdjustment's.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/DBControls.h"
#include "framework/_CustomDetailNewForm.h"
#include "masters/BoundComboBox.h"
#include "vouchers/BillWiseAdjustment.h"
#include "vouchers/JournalRules.h"

namespace tarn {

class TFormJournal : public T_FormCustomDetailNew {
  Q_OBJECT
 public:
  // mainID above 0: the form works on that one voucher (Back hidden, Esc and a
  // save close it); editAllowed false then refuses every change.
  TFormJournal(QWidget* owner, int mainID = 0, bool editAllowed = false);
  ~TFormJournal() override;

  const int MainID;
  const bool EditAllowed;
  long long LastLineSrNo = 0;

  TQuery qTax, qAdj, oAdj, qParty, qInvType;
  std::vector<TPendingBill> qHelp;

  QDateEdit *dtFrom = nullptr, *dtTo = nullptr;
  TBoundComboBox *cmbVoucherType = nullptr, *cmbTaxType = nullptr, *cmbTaxEffect = nullptr;
  QDateEdit* EditDate = nullptr;
  QLabel* lblDayName = nullptr;
  TDBEdit* EditSrNo = nullptr;
  QComboBox* cmbReason = nullptr;
  QLabel *lblReason = nullptr, *lblRefNo = nullptr, *lblRefDate = nullptr;
  TDBEdit* EditRefNo = nullptr;
  QDateEdit* EditRefDate = nullptr;
  std::array<TDBEdit*, 3> EditRemark{};
  TLineGrid* cxGridTax = nullptr;
  QLabel *lblLinesTotal = nullptr, *lblTotals = nullptr, *lblBalance = nullptr, *lblHint = nullptr;
  // Prints the debit or credit note the list stands on.
  QAction* ActPreview = nullptr;
  QPushButton* btnPreview = nullptr;
  void ActPreviewExecute();

  void RecomputeTotals();
  void RecomputeTaxLines();
  void UpdateTaxEffectAccess();
  void ActRefreshExecute();
  std::string LinesTotalText() const { return lblLinesTotal->text().toStdString(); }
  std::string TotalsText() const { return lblTotals->text().toStdString(); }

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void qMainBeforeDelete() override;
  void qMainAfterScroll() override;
  void qMainAfterCancel() override;
  void qDetailNewRecord() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  std::vector<TDataSet*> SavedDataSets() override;

 private:
  struct TAccount {
    bool found = false;
    int group = 0;
    std::string regType, state;
    double gstRate = 0;
  };
  TAccount Account(long long id) const;
  std::string Text(const char* field) const;
  std::vector<TJournalLine> Lines(TQuery& lines) const;
  void PrepareLineFields();
  void VoucherTypeChanged();
  void ShowNoteFields();
  void OfferAccounts();
  void SetLineAmountAccess();
  void SetTaxAmountAccess();
  void ShowTaxGrid();
  void LineSideChanged();
  void LineAccountChanged();
  bool LineHasAdjustments() const;
  void LinesChanged();
  void LoadLineAdjustments();
  void NextLineCell();
  void ReadStoredAdjustments();
  void ShowDates();
  TJournalGuardInput Guards() const;
  bool InLines(QWidget* w) const;

  std::string lineSide_;
  long long lineParty_ = 0;
  bool quiet_ = false, showingDates_ = false, saved_ = false;
  std::unique_ptr<TEditableDataSetModel> taxModel_;
};

extern TFormJournal* FormJournal;
void RegisterJournalFormRunner();

}  // namespace tarn
