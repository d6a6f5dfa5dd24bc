#pragma once
// The registers screen: the documents of one kind for a period, bill-wise or
// item-wise (RegisterBook.h has the queries and views), in a grid the user
// arranges and that keeps its arrangement; from a row, the document in its
// own form, and the register again when something was saved.
#include <QDateEdit>
#include <QPushButton>

#include <string>

#include "books/GroupGrid.h"
#include "books/RegisterBook.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormRegistersReport;
extern TFormRegistersReport* FormRegistersReport;

extern const char* const kRegistersHelp;  // the help message's lines

class TFormRegistersReport : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormRegistersReport(QWidget* owner, const std::string& Register);

  const std::string Register;
  TRegisterBook Book;
  std::filesystem::path LayoutFile, ItemLayoutFile;
  bool FirstActivation = true;

  QDateEdit *DateFrom = nullptr, *DateTo = nullptr;
  QPushButton *btnRefresh = nullptr, *btnBillWise = nullptr, *btnItemWise = nullptr, *btnExport = nullptr,
              *btnColumnSetup = nullptr, *btnHelp = nullptr;
  QAction *ActRefresh = nullptr, *ActExport = nullptr, *ActColumnSetup = nullptr, *ActHelp = nullptr;
  TGroupGrid* cxGridList = nullptr;
  std::string LastExport;  // the workbook the last export wrote

  bool ItemWiseCurrent() const { return btnBillWise->isEnabled(); }
  TGridView& CurrentView() { return ItemWiseCurrent() ? Book.ItemView : Book.BillView; }
  TQuery& CurrentQuery() { return ItemWiseCurrent() ? Book.ItemWise : Book.BillWise; }

  void ActRefreshExecute();
  void btnBillWiseClick();
  void btnItemWiseClick();
  void OpenVoucher();
  void ActColumnSetupExecute();
  void ActExportExecute();
  void ActHelpExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool event(QEvent* e) override;
  void done(int result) override;
};

void RegisterRegistersReportRunner();

}  // namespace tarn
