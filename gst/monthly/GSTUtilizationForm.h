#pragma once
// The monthly GST utilization: one trn_Util row per month of the year, its
// credit and tax loaded from the month's vouchers, the credit of each head
// set off against the tax by hand or by Auto Adjustment, the rest paid in
// cash, and a row saved only when every tax is paid to the paisa. The rules
// are UtilizationRules'; the month picker is TFormSelectMonth.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "framework/_CustomMasterNewForm.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "framework/DBControls.h"
#include "gst/monthly/UtilizationRules.h"

namespace tarn {

extern const char* const kMonthAlreadyExists;   // "This Month Is Already Exists"

// The month of a new row: the month before today's at first; Ok takes it.
class TFormSelectMonth : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormSelectMonth(QWidget* owner, const QDate& today = QDate::currentDate());
  bool OK = false;
  int Month() const;

  QComboBox* CmbMonth = nullptr;
  QPushButton* btnOk = nullptr;
  QAction* ActOK = nullptr;
};

class TFormGSTUtilization : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  // The menu's form: every month of the year.
  explicit TFormGSTUtilization(QWidget* owner);
  // The ledger's drill-down: positioned on that row, without Back; Esc and a
  // save close it; editAllowed false refuses every change.
  static std::unique_ptr<TFormGSTUtilization> CreateZoom(QWidget* owner, int mainID, bool editAllowed);
  // For a return whose month has no row: Add makes that month's row at once.
  static std::unique_ptr<TFormGSTUtilization> CreateForMonth(QWidget* owner, int month);

  const int ZoomMainID;
  const bool EditAllowed;
  const int ForMonth;
  std::array<double, 8> Differences{};

  QLabel *EditMonth = nullptr, *EditDate = nullptr, *lblCurrent = nullptr;
  QPushButton* btnAdjustment = nullptr;
  QAction* ActAdjustment = nullptr;
  std::array<QLineEdit*, 8> EditDiff{};
  // The row's boxes by field ("IGST_IGST", "oITC_CGST", "T_Cash" ...).
  TDBEdit* Cell(const std::string& field) const;

  // Fills the computed columns of the row in qMain from its month's vouchers.
  void LoadMonth();
  // Totals, carried-forward credit and the differences, from the row as it stands.
  void RecalcTotals();

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void BeforeSaveTransaction() override;
  void AskBeforeDelete() override;
  bool FormKeyDown(QKeyEvent* key) override;
  void ActAdjustmentExecute();

 private:
  TFormGSTUtilization(QWidget* owner, int zoomMainID, bool editAllowed, int forMonth);
  void LayOutRow();
  void PrepareFields(TDataSet& row);
  // The stored rows of the year: each month with the first row's mainID.
  std::map<int, long long> MonthRows();
  bool OpenedForOne() const { return ZoomMainID > 0 || ForMonth > 0; }
  std::map<std::string, TDBEdit*> cells_;
  bool quiet_ = false;
};

extern TFormGSTUtilization* FormGSTUtilization;
void RegisterGSTUtilizationFormRunner();

}  // namespace tarn
