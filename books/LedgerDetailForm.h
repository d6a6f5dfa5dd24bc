#pragma once
// The account ledger screen: the rows of one account, of several accounts, of
// a tax account chosen by its tax type, or the open bills of an account, for a
// period inside the open year. The rows are the ledger book's (LedgerBook.h);
// the screen shows them, filters them by its account, tax type and dates, and
// marks vouchers audited.
#include <QAbstractTableModel>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <filesystem>
#include <functional>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "books/BookGridModel.h"
#include "books/LedgerBook.h"
#include "books/LedgerPrint.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormLedgerDetail;
// The open ledger screen, while a runner shows one.
extern TFormLedgerDetail* FormLedgerDetail;

// The grid's rows: one of three views by the screen's mode; in a ledger of
// several accounts each account's rows come under a caption row of its own.
class TLedgerGridModel : public TBookGridModel<TBookRow> {
  Q_OBJECT
 public:
  enum class TView { Ledger, TaxRegister, Outstanding };
  explicit TLedgerGridModel(QObject* parent = nullptr);
  // The columns of a view, as the grid declares them.
  static std::span<const TColumnDef> Columns(TView view);
  // The view the rows show in, for a mode.
  void SetView(TView view, std::string mode);
  void Show(std::vector<const TBookRow*> rows, bool grouped,
            const std::function<std::string(long long)>& accountName);
  QVariant data(const QModelIndex& index, int role) const override;
  TView View() const { return view_; }
  void RowChanged(int row);

 private:
  TView view_ = TView::Ledger;
  std::string mode_;
  std::vector<QString> captions_;  // by grid row: the account's caption of a caption row
  QDate today_;
};

class TFormLedgerDetail : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  static std::unique_ptr<TFormLedgerDetail> CreateForParty(QWidget* owner, long long partyID, const QDate& fromDate,
                                                           const QDate& toDate, const std::string& mode);
  static std::unique_ptr<TFormLedgerDetail> CreateForParties(QWidget* owner, const std::vector<std::string>& partyIDs,
                                                             const QDate& fromDate, const QDate& toDate,
                                                             const std::string& mode);

  bool IsSaved = false;  // a voucher was saved or deleted from the screen

  // Controls.
  QLabel *lblAccount = nullptr, *lblTaxType = nullptr, *lblDate = nullptr, *lblTo = nullptr, *lblHelp = nullptr;
  QComboBox *CmbParty = nullptr, *CmbTaxType = nullptr;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  // One account's ledger: the column captions over the grid, the opening
  // above its rows and the totals and closing under them, each under its column.
  TGridTotals *pnlCaptions = nullptr, *pnlOpening = nullptr, *pnlClosing = nullptr;
  QLineEdit *EditOp_Credit = nullptr, *EditOp_Debit = nullptr, *EditOp_Balance = nullptr, *EditOp_DrCr = nullptr;
  QLineEdit *EditTotal_Credit = nullptr, *EditTotal_Debit = nullptr, *EditCl_Balance = nullptr, *EditCl_DrCr = nullptr,
            *EditTotal_Pcs = nullptr, *EditTotal_Qty = nullptr;
  QLineEdit* EditRemark = nullptr;
  QTableView* cxGridList = nullptr;
  QPushButton *btnRefresh = nullptr, *btnPreview = nullptr, *btnEmail = nullptr, *btnExport = nullptr,
              *btnSetup = nullptr;
  QAction *ActRefresh = nullptr, *ActExport = nullptr, *ActSetup = nullptr;
  // The printed ledger (Preview) and its PDF for mail (Email): two columns,
  // one column, the confirmation letter.
  QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr;
  QAction *ActPreview_V = nullptr, *ActPreview_H = nullptr, *ActPreview_C = nullptr;
  QAction *ActEmail_V = nullptr, *ActEmail_H = nullptr, *ActEmail_C = nullptr;
  TLedgerPrintOptions PrintOptions;
  // The file the last print left in the report folder; empty when it left none.
  std::filesystem::path LastPrint;

  TLedgerGridModel Grid;
  TLedgerBook Book;

  const std::string& Mode() const { return mode_; }
  // The due days of the ledger's account, for reports that build the ledger without showing it.
  int DueDays() const;
  long long PartyID() const { return Book.Lines.PartyID; }
  // The spreadsheet the last export wrote.
  std::string LastExport;

  void ActRefreshExecute();
  // The period shown was refused by the last refresh: nothing of it is printed.
  bool RangeRefused() const { return rangeRefused_; }
  void ActExportExecute();
  // The settings of the ledger's print options, then the options read again.
  void ActSetupExecute();
  void LoadPrintOptions();
  // The ledger's rows printed in two columns (mode "CONF": as the
  // confirmation letter) or in one column; forMail: as the PDF for mail.
  void WriteLedgerData(const std::string& mode, bool forMail);
  void WriteLedgerDataH(bool forMail);
  void MailLedger(const std::filesystem::path& pdf);
  // Space in the grid: the focused row's voucher marked audited or not, then the next row.
  void ToggleAudit();
  // The focused row's voucher in its own form (Enter, double click); its delete (Del).
  void OpenVoucher();
  void DeleteVoucher();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TFormLedgerDetail(QWidget* owner, long long partyID, std::vector<std::string> partyIDs, const QDate& fromDate,
                    const QDate& toDate, std::string mode);
  void FormCreate();
  void AddPrintMenus();
  void LoadAccounts();
  void ShowRows();
  void ShowFooter();
  std::string AccountName(long long id) const;
  TLedgerPrintInput PrintInput();
  void Print(const TPrintDataWriter& data, const std::string& identifier, std::string account, bool forMail);

  std::string mode_;
  QDate fromDate_, toDate_;
  bool rangeRefused_ = false;
  THeaderBoxes header_;
  struct TAccountRow {
    long long id;
    std::string name, city, group;
  };
  std::vector<TAccountRow> accounts_;
  QStandardItemModel accountList_;  // the account combo's list
};

// Makes the launchers' "TFormLedgerDetail" open this screen.
void RegisterLedgerDetailRunner();

}  // namespace tarn
