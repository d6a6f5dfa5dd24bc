#pragma once
// The dialogs of bill-wise adjustment: the pick list of a voucher's open bills,
// and the adjustment rows of a payment, a receipt or one journal line, with
// their checks. The rules are BillWiseAdjustment's; these bind them to a grid.
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <vector>

#include "framework/GridColumns.h"
#include "framework/LineGrid.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "framework/BoundComboBox.h"
#include "platform/Query.h"
#include "vouchers/BillWiseAdjustment.h"

namespace tarn {

class TDataSetModel;

class TFormPendingHelp : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormPendingHelp(QWidget* owner, const std::vector<TPendingBill>& bills);

  bool Selected = false;
  // The chosen bill's place in the list; -1 when there is none.
  int CurrentRow() const { return cxGrid1->currentRow(); }

  QTableWidget* cxGrid1 = nullptr;
  QAction* ActSelect = nullptr;
  QPushButton* btnSelect = nullptr;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Select();
};

// The adjustment rows of the open voucher (lineSrNo 0) or of one journal line
// (lineSrNo: the line's serial number; only its rows are shown and totalled).
// amount: what the rows must add up to. help: the pick list of the last load;
// the rows stored keep its CurAdj.
class TFormB2BAdjustment : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormB2BAdjustment(QWidget* owner, TQuery& rows, std::vector<TPendingBill>& help, std::function<double()> amount,
                     bool viewOnly, long long lineSrNo = 0);
  ~TFormB2BAdjustment() override;

  const bool ViewOnly;
  TLineGrid* cxGrid1 = nullptr;
  // The total of the rows' amounts, under their column.
  TGridTotals* Totals = nullptr;
  QLineEdit* lblTotal = nullptr;
  std::string TotalText() const { return lblTotal->text().toStdString(); }

  void reject() override;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The pick list opened by a type change; the journal's has its own class name.
  virtual std::unique_ptr<TFormPendingHelp> PickList();
  std::vector<TPendingBill>& PendingList() { return help_; }
  TQuery& Rows() { return rows_; }
  // What the rows need not cover: the general voucher's internal journal.
  virtual double InternalJV() const { return 0; }
  // The rows were taken and the dialog closes (not in view-only mode).
  virtual void Accepting() {}

 private:
  void TypeChanged();
  void SetDocNoColumnAccess();
  void ShowTotal();
  bool Typable(int column) const;
  TAdjustmentRow CurrentRow() const;
  TPendingBill* HelpRowOf(const TAdjustmentRow& row);

  TQuery& rows_;
  std::vector<TPendingBill>& help_;
  std::function<double()> amount_;
  long long lineSrNo_;
  bool picking_ = false;
  std::unique_ptr<TDataSetModel> model_;
  // The rows' own handlers, put back when the dialog goes.
  std::function<void(TDataSet&)> afterPost_, beforeDelete_, afterDelete_, afterScroll_, onNewRecord_;
  std::function<bool(TDataSet&)> filter_;
  bool wasFiltered_ = false;
  int observer_ = -1;
};

// The pick list and the adjustment rows of one journal line.
class TFormPendingHelpJrnl : public TFormPendingHelp {
  Q_OBJECT
 public:
  using TFormPendingHelp::TFormPendingHelp;
};

class TFormB2BJrnlAdj : public TFormB2BAdjustment {
  Q_OBJECT
 public:
  TFormB2BJrnlAdj(QWidget* owner, TQuery& rows, std::vector<TPendingBill>& help, std::function<double()> amount,
                  long long lineSrNo)
      : TFormB2BAdjustment(owner, rows, help, std::move(amount), false, lineSrNo) {
    setObjectName("FormB2BJrnlAdj");
  }

 protected:
  std::unique_ptr<TFormPendingHelp> PickList() override;
};

// The adjustment rows of a general payment or receipt, and the internal
// journal of what they leave over: Received, Bill Amount, Internal JV and
// Diff, with the income or expense account of the journal (the voucher's
// INJV_Amt and INJV_AC).
class TFormB2BGenAdjustment : public TFormB2BAdjustment {
  Q_OBJECT
 public:
  TFormB2BGenAdjustment(QWidget* owner, TQuery& rows, std::vector<TPendingBill>& help, TDataSet& voucher,
                        bool viewOnly);

  QLineEdit *Edit_Received = nullptr, *Edit_Billing = nullptr, *Edit_JV = nullptr, *Edit_Diff = nullptr;
  TBoundComboBox* CmbParty = nullptr;
  // The accounts of the journal: incomes and expenses.
  TQuery qParty;

  // The figures again from the voucher and its rows.
  void RefreshTotals();
  void reject() override;

 protected:
  double InternalJV() const override;
  void Accepting() override;

 private:
  void GridLeft();
  void ShowDiff(bool showJV = true);
  double Received() const;
  TDataSet& voucher_;
  double jv_ = 0;
};

extern TFormB2BAdjustment* FormB2BAdjustment;
extern TFormB2BJrnlAdj* FormB2BJrnlAdj;

}  // namespace tarn
