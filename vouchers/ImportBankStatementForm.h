#pragma once
// Bank statement import: the bank, its statement's first sheet (which the
// user may correct in place) and the bank's column layout; Prepare Entry
// reads the sheet into statement lines, which the preview gives their
// accounts and GST rates and posts (BankStatementImport reads and writes).
#include <QTableWidget>

#include <filesystem>
#include <memory>

#include "framework/BoundComboBox.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/LineGrid.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "vouchers/BankStatementImport.h"

namespace tarn {

class TFormImportBankStatement : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormImportBankStatement(QWidget* owner = nullptr);
  ~TFormImportBankStatement() override;

  TDataSet qBank;    // the chosen bank: BankID
  TDataSet qLayout;  // the bank's columns, as mst_ImpBank keeps them
  TDataSet qData;    // the statement lines: ID, TrDate, Remark, PartyID, Debit, Credit, GST, SheetRow
  TBoundComboBox* CmbBank = nullptr;
  TBoundComboBox *CmbType = nullptr, *CmbAmt = nullptr, *CmbDrCr = nullptr, *CmbDr = nullptr, *CmbCr = nullptr;
  QTableWidget* Data = nullptr;  // the sheet, as it shows
  QAction *ActOpenExcelSheet = nullptr, *ActPrepareEntry = nullptr;
  QPushButton *btnOpen = nullptr, *btnPrepare = nullptr;

  // The bank's name as the list shows it.
  std::string BankName() const;
  // Shows the workbook's first sheet; false (with the reader's message shown) when it cannot be read.
  bool OpenSheet(const std::filesystem::path& file);
  void ActOpenExcelSheetExecute();
  void ActPrepareEntryExecute();

 private:
  void BankChanged();
  void TypeChanged();
  TBankLayout LayoutShown() const;
  void ShowLayout(const TBankLayout& layout);
  TBankLayout loaded_;
  std::filesystem::path opened_;  // the file the sheet in view came from
  THeaderBoxes top_, layoutBoxes_;
};

// The statement lines before they are posted: an account and a GST rate for each.
class TFormImportBankStatement1 : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormImportBankStatement1(TFormImportBankStatement& import);
  ~TFormImportBankStatement1() override;

  TFormImportBankStatement& Import;
  QLineEdit* EditBank = nullptr;
  TLineGrid* cxGridList = nullptr;
  TGridTotals* Totals = nullptr;
  QAction* ActPosting = nullptr;
  QPushButton* btnPosting = nullptr;

  void ActPostingExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void SetAccountList();
  void ShowTotals();
  std::unique_ptr<TEditableDataSetModel> model_;
  int observer_ = 0;
};

void RegisterImportBankStatementRunner();

}  // namespace tarn
