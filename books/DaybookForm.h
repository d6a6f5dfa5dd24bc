#pragma once
// The day book screen: every voucher leg of a period with the cash in hand
// carried in and out (DayBook.h builds the rows), its print options, the
// printed day book through the report printer and the export of its rows.
#include <QAbstractTableModel>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "books/BookGridModel.h"
#include "books/DayBook.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormDaybook;
// The open day book, while a runner shows one.
extern TFormDaybook* FormDaybook;

// The grid's columns; debitFirst: the firm reads Debit before Credit.
std::vector<TColumnDef> DaybookColumns(bool debitFirst);

class TDaybookGridModel : public TBookGridModel<TDaybookRow> {
  Q_OBJECT
 public:
  explicit TDaybookGridModel(QObject* parent = nullptr) : TBookGridModel(DaybookColumns(false), parent) {}
  // The rows in their order.
  void Show(std::vector<const TDaybookRow*> rows);
  QVariant data(const QModelIndex& index, int role) const override;
  // The footer sums of the amount columns.
  double Total(const char* field) const;
};

class TFormDaybook : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormDaybook(QWidget* owner);

  std::string ColumnOrder;  // the firm's: "Credit-Debit" or "Debit-Credit"

  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QLabel *EditOpening = nullptr, *EditClosing = nullptr;
  QLineEdit *EditTotalCredit = nullptr, *EditTotalDebit = nullptr;
  QTableView* cxGridList = nullptr;
  TGridTotals* Totals = nullptr;  // the sums under the Credit and Debit columns
  QLabel* lblHelp = nullptr;
  QPushButton *btnRefresh = nullptr, *btnPreview = nullptr, *btnExport = nullptr, *btnSetup = nullptr;
  QAction *ActRefresh = nullptr, *ActPreview = nullptr, *ActExport = nullptr, *ActSetup = nullptr;

  TDaybookGridModel Grid;
  TDayBook Book;
  std::string LastExport;  // the spreadsheet the last export wrote

  void ActRefreshExecute();
  void ActPreviewExecute();
  void ActExportExecute();
  void ActSetupExecute();
  // On the focused row: its voucher's form (Enter, double click), its delete
  // (Del), its audit mark (Space, then the next row).
  void OpenVoucher();
  void DeleteVoucher();
  void ToggleAudit();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void ShowRows();
  THeaderBoxes header_;
};

// Makes the launchers' "TFormDaybook" open this screen.
void RegisterDaybookRunner();

}  // namespace tarn
