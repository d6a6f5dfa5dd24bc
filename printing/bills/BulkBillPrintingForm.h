#pragma once
// Many sale, job-work or service bills printed in one run: the user marks
// them in the list (Enter, or a click on the mark), narrows the list with a
// search, and Preview hands the marked bills to the bill printing dialog of
// their kind, which writes one document per bill.
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <memory>
#include <string>

#include "framework/MarkedRowsModel.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "printing/bills/BulkBillList.h"

namespace tarn {

class TFormBulkBillPrinting : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // kind: "SALE", "JOB" or "SERVICE".
  TFormBulkBillPrinting(QWidget* owner, const std::string& kind);
  ~TFormBulkBillPrinting() override;

  const std::string Kind;
  TBulkBillList Bills;
  QLineEdit* _EditSearch = nullptr;
  QTableView* wwDBGrid1 = nullptr;
  QLabel* lblCounter = nullptr;
  QAction* ActPreview = nullptr;
  QPushButton* btnPreview = nullptr;

  int SelectedCount() const { return Bills.SelectedCount(); }
  // Marks the grid's current bill or takes the mark off, and moves on.
  void ToggleCurrent();
  void UpdateSelectionCounter();
  void ActPreviewExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void FollowCursor();
  // The list moved on past its last bill (Eof), the grid still on that bill.
  bool PastLastBill() const;
  std::unique_ptr<TMarkedRowsModel> model_;
};

void RegisterBulkBillPrintingRunner();

}  // namespace tarn
