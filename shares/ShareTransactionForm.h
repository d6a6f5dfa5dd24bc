#pragma once
// A broker's contract note: the broker, the note's number and date, its
// lines of buys, sales and trading profits and losses, the expenses it adds
// to the buys and takes from the sales, and what it leaves due to or from the
// broker. Nothing is posted: the books read the note as it is stored.
#include <QDateEdit>
#include <QLabel>

#include "framework/BoundComboBox.h"
#include "shares/ShareNoteRules.h"
#include "vouchers/JournalFormBase.h"

namespace tarn {

class TFormShareTransaction : public TJournalFormBase {
  Q_OBJECT
 public:
  // mainID above 0: the one note a book opened (editAllowed: it may change).
  TFormShareTransaction(QWidget* owner, int mainID = 0, bool editAllowed = false);

  TQuery qItem;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  TDBEdit* EditBillNo = nullptr;
  QDateEdit* cxBillDate = nullptr;
  QLabel* lblDay = nullptr;
  TBoundComboBox* cmbParty = nullptr;
  TDBEdit* EditNet = nullptr;
  QLabel* lblDue = nullptr;
  QLabel* lblRemHelp = nullptr;
  QAction* ActExport = nullptr;
  QPushButton* btnExport = nullptr;
  TGridTotals* ListTotals = nullptr;
  std::string ExportedFile;

  void ActRefreshExecute();
  // Gross and Net of the note from its lines and expenses, then ShowDue.
  void RecalcTotals();
  void ShowDue();
  // Only buys and sales take a commodity, a quantity, a rate and charges.
  void SetLineColumns();

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void AskBeforeDelete() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void OfferAccounts() override;
  void qDetailNewRecord() override;

 private:
  TShareNoteFigures Figures() const;
  void LineAmountChanged();
  void LineTypeChanged();
  void OfferCommodities();
  void ShowLineTotals();
};

extern TFormShareTransaction* FormShareTransaction;
void RegisterShareTransactionRunner();

}  // namespace tarn
