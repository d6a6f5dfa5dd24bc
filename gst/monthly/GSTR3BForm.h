#pragma once
// The monthly GSTR-3B screen: a month of the open year, Process computing
// the return (TGstr3bMonth), the month's credit from its utilization row and
// the payment of tax. A month without utilization row opens the utilization
// form on it first.
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <map>
#include <string>

#include "framework/_CustomPlainDialogNewForm.h"
#include "framework/DBControls.h"
#include "gst/monthly/Gstr3bMonth.h"
#include "gst/monthly/Gstr3bOutputs.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kPurchaseReturnReducedITC;  // "Purchase Return Reduced From All Other ITC"

class TFormGSTR3B : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormGSTR3B(QWidget* owner, const QDate& today = QDate::currentDate());
  ~TFormGSTR3B() override;

  // The whole year rather than a month (TFormGSTR3BY).
  const bool Yearly;

  int PeriodNo = 0, PeriodYear = 0;
  // The computation of the month last processed, and the workbook's values of it.
  TGstr3bMonth Return;
  TNamedValues Values;
  // Where Preview and JSON Export write.
  std::filesystem::path WorkbookFile() const;
  std::filesystem::path JsonFile() const;
  // Computes the chosen month: its refusals are told (a month without
  // utilization row first opens the utilization form on it); true when computed.
  bool FillForm3B();

  TQuery qUtil;
  QComboBox* _CmbMonth = nullptr;
  QLineEdit* _EditYear = nullptr;
  QLabel *lblITC = nullptr, *lblCurrent = nullptr;
  QPushButton *btnProcess = nullptr, *btnJSON = nullptr, *btnPreview = nullptr;
  QAction *ActProcess = nullptr, *ActJSON = nullptr, *ActPreview = nullptr;
  // The payment table's boxes by name ("Edit61A1", "EditRCMB6", "EditTotal1").
  QLineEdit* Box(const std::string& name) const;

 protected:
  TFormGSTR3B(QWidget* owner, const QDate& today, bool yearly);
  void _CmbMonthPropertiesChange();
  // PeriodNo and PeriodYear of the month the list shows.
  void SetPeriodFromList();
  void ActProcessExecute();
  void ActPreviewExecute();
  void ActJSONExecute();

 private:
  void LayOutCredit(QGridLayout* grid, int& row, bool carriedForward);
  void LayOutPayment(QGridLayout* grid, int& row);
  // The values and the payment boxes from the computation just made.
  void ShowComputed();
  void ShowYearCredit(const TTaxHeads& broughtForward);
  std::map<std::string, QLineEdit*> boxes_;
};

// The year's GSTR-3B: the year's figures, their credit and payment, and its
// workbook; no portal file.
class TFormGSTR3BY : public TFormGSTR3B {
  Q_OBJECT
 public:
  explicit TFormGSTR3BY(QWidget* owner) : TFormGSTR3B(owner, QDate::currentDate(), true) {}
};

extern TFormGSTR3B* FormGSTR3B;
extern TFormGSTR3BY* FormGSTR3BY;
void RegisterGSTR3BFormRunner();

}  // namespace tarn
