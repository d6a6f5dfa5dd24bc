#pragma once
// The GST journal: input-tax-credit increases ("ITCI") and decreases
// ("ITCD") with their statutory reason, kept in the journal tables and
// numbered with every other journal of the firm and year. The rules are
// GSTVoucherRules' and JournalRules'.
#include <QDateEdit>
#include <QLabel>

#include <string>
#include <vector>

#include "vouchers/GSTVoucherRules.h"
#include "vouchers/JournalFormBase.h"

namespace tarn {

class TFormGSTJournal : public TJournalFormBase {
  Q_OBJECT
 public:
  TFormGSTJournal(QWidget* owner, int mainID = 0, bool editAllowed = false);

  TQuery qReason;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  TBoundComboBox *CmbVouType = nullptr, *CmbTaxType = nullptr;
  QDateEdit* cxJournalDate = nullptr;
  QLabel* lblDay = nullptr;
  // The voucher's totals (dTotal, cTotal), under the lines' Debit and Credit.
  QLineEdit *EditDTotal = nullptr, *EditCTotal = nullptr;
  QLabel *lblRemHelp = nullptr, *lblInsert = nullptr;

  void ActRefreshExecute();
  void RecalcTotals();
  // The reasons the reason box offers now, by their codes.
  std::string OfferedReasons() const;

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void actSaveExecute() override;
  void qDetailNewRecord() override;
  bool FormKeyDown(QKeyEvent* key) override;
  void OfferAccounts() override;

 private:
  std::vector<TGSTJournalLine> Lines() const;
  void ReasonRule();
  void LineSideChanged();
  void LinesChanged();
  void ShowTotals();
  std::vector<std::pair<std::string, TValue>> reasons_;
  std::string offered_;
};

extern TFormGSTJournal* FormGSTJournal;
void RegisterGSTJournalFormRunner();

}  // namespace tarn
