#pragma once
// The GST journal: input-tax-credit increases ("ITCI") and decreases
// ("ITCD") with their statutory reason, kept in the journal tables and
// numbered with every other journal of the firm and year. The rules are
// GSTVoucherRules' and JournalRules'.
#include <QDateEdit>
#include <QLabel>

#include <array>
#include <string>
#include <vector>

#include "framework/DBControls.h"
#include "framework/_CustomDetailNewForm.h"
#include "masters/BoundComboBox.h"
#include "vouchers/GSTVoucherRules.h"

namespace tarn {

class TFormGSTJournal : public T_FormCustomDetailNew {
  Q_OBJECT
 public:
  // mainID above 0: the form works on that one voucher (Back hidden, Esc and a
  // save close it); editAllowed false then refuses every change.
  TFormGSTJournal(QWidget* owner, int mainID = 0, bool editAllowed = false);

  const int MainID;
  const bool EditAllowed;

  TQuery qInvType, qReason, qParty;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  TBoundComboBox *CmbVouType = nullptr, *CmbTaxType = nullptr;
  QDateEdit* cxJournalDate = nullptr;
  QLabel* lblDay = nullptr;
  TDBEdit* EditSrNo = nullptr;
  TDBEdit *EditDTotal = nullptr, *EditCTotal = nullptr;
  std::array<TDBEdit*, 3> EditRemark{};
  QLabel *lblRemHelp = nullptr, *lblInsert = nullptr;

  void ActRefreshExecute();
  void RecalcTotals();
  // The reasons the reason box offers now, by their codes.
  std::string OfferedReasons() const;

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void qMainBeforeDelete() override;
  void qDetailNewRecord() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string Text(const char* field) const;
  std::vector<TGSTJournalLine> Lines() const;
  void ReasonRule();
  void OfferAccounts();
  void SetAmountColumns();
  void LineSideChanged();
  void LinesChanged();
  void ShowDate();
  bool InLines(QWidget* w) const;
  std::vector<std::pair<std::string, TValue>> reasons_;
  std::string offered_;
  bool quiet_ = false, showing_ = false, saved_ = false;
};

extern TFormGSTJournal* FormGSTJournal;
void RegisterGSTJournalFormRunner();

}  // namespace tarn
