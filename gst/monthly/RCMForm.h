#pragma once
// The reverse-charge self bills of a month: the month's owing vouchers listed
// by date, their tax calculated by the method the user picks, a row's amount
// moved from section 9(4) to 9(3), the self invoices generated with the
// vouchers locked, a row's voucher shown in its own form, and the month's
// self invoices listed for print and deletion.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "books/GridView.h"
#include "books/GroupGrid.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "gst/monthly/ReverseCharge.h"
#include "platform/DataSet.h"

namespace tarn {

// The method of the calculation, chosen before it runs.
class TFormRCMOption : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormRCMOption(QWidget* owner);
  QComboBox* CmbMethod = nullptr;
  QPushButton* btnCalculate = nullptr;
  QAction* ActCalculate = nullptr;
  bool IsConfirmed = false;  // left through Calculate
};

class TFormRCM : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormRCM(QWidget* owner, const QDate& today = QDate::currentDate());

  TReverseChargeMonth Month;
  TDataSet qRCM;  // the list as the grid shows it, a row per Month.Rows in order
  TGridView View;
  QComboBox* CmbMonth = nullptr;
  TGroupGrid* cxGridList = nullptr;
  QPushButton *btnRefresh = nullptr, *btnCalcRC = nullptr, *btnGenerate = nullptr, *btnPreview = nullptr;
  QAction *ActRefresh = nullptr, *ActCalcRC = nullptr, *ActGenerateBIll = nullptr, *ActPreview = nullptr,
          *ActTransfer = nullptr;
  QLabel *lblGTA = nullptr, *lblTransfer = nullptr;

  int ChosenMonth() const;
  void ActRefreshExecute();
  void ActCalcRCExecute();
  void ActTransferExecute();
  void ActGenerateBIllExecute();
  void ActPreviewExecute();
  // The focused row's voucher in its own form, shown only; the row is focused again.
  void OpenSourceVoucher();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The rows into the grid again, the focused one kept.
  void ShowRows();
  // The list's row under the grid's focus; -1 on a date row.
  int FocusedListRow() const;
  void ShowRowMenu(const QPoint& at);
};

extern TFormRCM* FormRCM;
extern TFormRCMOption* FormRCMOption;
void RegisterRCMFormRunner();

}  // namespace tarn
