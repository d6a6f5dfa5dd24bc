#pragma once
// Recurring vouchers: the parameters (type, accounts, amount, period and
// schedule), and the list the schedule proposes, where dates, amounts and
// narrations are adjusted and vouchers selected before they are generated
// (RecurringVouchers builds, checks and writes them).
#include <QStackedWidget>

#include <memory>

#include "framework/BoundComboBox.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSetModel.h"
#include "vouchers/RecurringVouchers.h"

namespace tarn {

class TFormAutoVoucherEntry : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormAutoVoucherEntry(QWidget* owner = nullptr);
  ~TFormAutoVoucherEntry() override;

  TDataSet qParams;  // one row: the parameters as the boxes hold them
  TBoundComboBox *CmbVouType = nullptr, *CmbOppAc = nullptr, *CmbCredit = nullptr, *CmbType = nullptr,
                 *CmbHoliday = nullptr, *CmbFromCDay = nullptr, *CmbToCDay = nullptr;
  QStackedWidget* Schedules = nullptr;  // the Monthly, Regular and Weekly panels at one spot
  QAction* ActPreview = nullptr;
  QPushButton* btnPreview = nullptr;
  // The draws of the schedules; a seeded generator unless a test sets its own.
  TRandom Random;

  TRecurringParams Params() const;
  void ActPreviewExecute();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ParamsChanged();
  THeaderBoxes boxes_, monthly_, regular_, weekly_;
  bool adjusting_ = false;
  int lastFromDay_ = 1, lastFromCDay_ = 2;
};

class TFormAutoVoucherEntry1 : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormAutoVoucherEntry1(TFormAutoVoucherEntry& params, const std::vector<TRecurringVoucher>& vouchers);
  ~TFormAutoVoucherEntry1() override;

  TFormAutoVoucherEntry& Parameters;
  TDataSet qList;  // IsSelect, VouNo, VouDate, VouDay, Amount, Remark1..3
  QTableView* wwDBGrid1 = nullptr;
  TGridTotals* Totals = nullptr;
  QAction* ActGenerate = nullptr;
  QPushButton* btnGenerate = nullptr;

  std::vector<TRecurringVoucher> Vouchers();
  void ActGenerateExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void ShowTotals();
  void RecordView();
  void MoveDate(int days);
  std::unique_ptr<TDataSetModel> model_;
};

void RegisterAutoVoucherEntryRunner();

}  // namespace tarn
