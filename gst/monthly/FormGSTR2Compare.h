#pragma once
// The screens of the month's B2B reconciliation, opened from the GSTR-2
// screen's Matching: the suppliers with their ticks and the month's summary
// (TFormGSTR2_Compare1), the tolerance of the automatic matching
// (TFormGSTR2_AutoCompare). The work set and every rule are the plain
// TGstr2CompareSet's; the screens show it and pass on the keys.
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <filesystem>
#include <memory>

#include "books/BookGridModel.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "gst/monthly/Gstr2Compare.h"

namespace tarn {

// The suppliers: a tick for a decided one, a cross for one still waiting.
class TCmpSupplierRows : public TBookGridModel<TCmpSupplier> {
 public:
  TCmpSupplierRows();
  void Show(const std::vector<TCmpSupplier>& rows);
  QVariant data(const QModelIndex& index, int role) const override;
};

// The summary's columns, as the compare shows them.
std::span<const TColumnDef> CompareSummaryColumns();

// The summary: the total's row black with white text.
class TCmpSumRows : public TBookGridModel<TCmpSumRow> {
 public:
  TCmpSumRows();
  void Show(const std::vector<TCmpSumRow>& rows);
  QVariant data(const QModelIndex& index, int role) const override;
};

class TFormGSTR2_Compare1 : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // periodFolder: the month's folder in the report folder, where the status report goes.
  TFormGSTR2_Compare1(QWidget* owner, TGstr2Return& gstr2, std::filesystem::path periodFolder);
  ~TFormGSTR2_Compare1() override;

  TGstr2CompareSet Compare;
  QAction *ActJSONExport = nullptr, *ActExport = nullptr, *ActAutoCompare = nullptr;
  QPushButton *btnJSONExport = nullptr, *btnExport = nullptr, *btnAutoCompare = nullptr;
  QLineEdit* EditCompAmt = nullptr;
  QTableView *cxGridList = nullptr, *cxGridSum = nullptr;
  TGridTotals* ListTotals = nullptr;
  std::filesystem::path LastReport;  // what the last Excel Export wrote; empty when none

  // Shows the work set as it stands, the focus staying on the supplier row.
  void ShowCompare();
  // The focused supplier; nullptr when the list is empty.
  const TCmpSupplier* FocusedSupplier() const;
  void OpenSupplierCompare();
  void ActAutoCompareExecute();
  void ActExportExecute();
  void ActJSONExportExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  const std::filesystem::path periodFolder_;
  TCmpSupplierRows suppliers_;
  TCmpSumRows summary_;
};

// The tolerance of the automatic matching, typed into the return's CompAmt.
class TFormGSTR2_AutoCompare : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormGSTR2_AutoCompare(QWidget* owner, TGstr2Return& gstr2);
  QLineEdit* EditCompAmt = nullptr;
};

// The invoices of a side of one supplier: a tick on a marked one.
class TCmpInvoiceRows : public TBookGridModel<TCmpInvoice> {
 public:
  TCmpInvoiceRows();
  void Show(const std::vector<TCmpInvoice*>& rows);
  QVariant data(const QModelIndex& index, int role) const override;
};

// The decisions of one supplier: our invoice beside the portal's, and the status.
class TCmpPairRows : public TBookGridModel<TCmpPair> {
 public:
  TCmpPairRows();
  void Show(const std::vector<TCmpPair>& rows);
  QVariant data(const QModelIndex& index, int role) const override;
};

// The rate lines of a side.
class TCmpRateRows : public TBookGridModel<TCmpRate> {
 public:
  TCmpRateRows();
  void Show(const std::vector<TCmpRate>& rows);
};

// The invoice compare of one supplier: the decisions taken (top), our
// undecided invoices and the portal's (bottom), all by single keys; stored
// when the form closes.
class TFormGSTR2_Compare2 : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  static std::unique_ptr<TFormGSTR2_Compare2> CreateForGSTIN(QWidget* owner, TGstr2CompareSet& set,
                                                             const std::string& gstin);
  ~TFormGSTR2_Compare2() override;

  TGstr2SupplierCompare Supplier;
  QAction* ActAutoCompare = nullptr;
  QPushButton *btnAutoCompare = nullptr, *btnMatch = nullptr;
  QTableView *cxGridList = nullptr, *cxGridOur = nullptr, *cxGridPortal = nullptr;
  TGridTotals *ListTotals = nullptr, *OurTotals = nullptr, *PortalTotals = nullptr;

  // Shows the pairs and both lists as the work set holds them.
  void ShowLists();
  void btnMatchClick();
  void ActAutoCompareExecute();
  void ShowTaxDetails();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  void done(int result) override;

 private:
  TFormGSTR2_Compare2(QWidget* owner, TGstr2CompareSet& set, const std::string& gstin);
  void PairKey(char key);
  void OurKey(char key);
  void PortalKey(char key);
  void Select(QTableView* grid, bool ours);
  // The register of the portal invoice opened for editing, then everything stored and reloaded.
  void ModifyInRegister(int portalSrNo);
  TCmpPair* FocusedPair();
  TCmpInvoice* FocusedInvoice(QTableView* grid);
  void Focus(QTableView* grid, int row);
  TCmpPairRows pairs_;
  TCmpInvoiceRows ours_, portal_;
};

// The rate lines of a pair, ours beside the portal's.
class TFormGSTR2_Compare3 : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormGSTR2_Compare3(QWidget* owner, const std::vector<TCmpRate>& ours, const std::vector<TCmpRate>& portal);
  ~TFormGSTR2_Compare3() override;
  QTableView *cxGridOur = nullptr, *cxGridPortal = nullptr;
  TGridTotals *OurTotals = nullptr, *PortalTotals = nullptr;

 private:
  TCmpRateRows ours_, portal_;
};

// The compare of the GSTR-2 screen's month that owns a dialog (owner or one
// of its parents); nullptr when none does.
TGstr2CompareSet* Gstr2CompareOf(QWidget* owner);

// Makes the supplier compare open from the GSTR-2 screen ("TFormGSTR2_Compare1").
void RegisterGstr2CompareFormRunner();

}  // namespace tarn
