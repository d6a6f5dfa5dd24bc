#pragma once
// The bank reconciliation screen: one bank account's lines of a period as per
// book and as per statement (BankReconsiliation builds them); Space marks a
// line as the statement shows it on its date, Enter asks its clear date.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <optional>

#include "books/BookGridModel.h"
#include "framework/DBControls.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"
#include "vouchers/BankReconsiliation.h"

namespace tarn {

class TBankRecGridModel : public TBookGridModel<TBankRecRow> {
  Q_OBJECT
 public:
  explicit TBankRecGridModel(QObject* parent = nullptr);
  void Show(const std::vector<TBankRecRow>& rows);
  // Uncleared lines in grey, the opening and closing in red, cleared lines plain.
  QVariant data(const QModelIndex& index, int role) const override;
};

class TFormBankReconsiliation : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormBankReconsiliation(QWidget* owner, long long bankID, const QDate& fromDate, const QDate& toDate);

  const long long BankID;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QTableView* cxGridList = nullptr;
  QLineEdit* EditRemark = nullptr;  // the current line's narration
  QLabel* lblHelp = nullptr;
  QLabel *lblBook = nullptr, *lblStatement = nullptr;  // the bands over the two sides' columns
  QAction *ActRefresh = nullptr, *ActExport = nullptr;
  QPushButton *btnRefresh = nullptr, *btnExport = nullptr;
  TBankRecGridModel Grid;
  TBankReconsiliation Book;
  std::string LastExport;

  void ActRefreshExecute();
  void ActExportExecute();
  // Space on the current line: cleared on its date, or uncleared.
  void ToggleClearDate();
  // Enter or a double click: the clear date asked in its dialog.
  void InputClearDate();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowRows(int keep);
  void PlaceBands();
  int CurrentRow() const;
  THeaderBoxes header_;
};

// The clear date of one line; empty: not cleared.
class TFormBankReconsiliation1 : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormBankReconsiliation1(QWidget* owner, const std::optional<QDate>& date);
  TDBDateEdit* EditClearDate = nullptr;
  std::optional<QDate> ClearDate();

 private:
  TDataSet row_;
};

extern TFormBankReconsiliation* FormBankReconsiliation;
void RegisterBankReconsiliationRunner();

}  // namespace tarn
