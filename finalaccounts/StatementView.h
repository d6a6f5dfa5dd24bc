#pragma once
// The two-sided statement as the final accounts, the trial balance and the
// opening summary show it: the grid of the laid-out rows (each side's amount
// and text, styled by its own row type), the totals under the amounts, the
// focused side and line, the line search and the search box's keys.
#include <QDate>
#include <QKeyEvent>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

#include <filesystem>

#include "finalaccounts/SideBySide.h"
#include "framework/GridColumns.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"

class QBoxLayout;
class QDateEdit;
class QHBoxLayout;

namespace tarn {

class TStatementModel;

class TStatementView {
 public:
  // Makes the grid "cxGridList" and the totals "EditCredit" and "EditDebit" on
  // parent and puts them into body; eventOwner sees the grid's events.
  TStatementView(QWidget* parent, QBoxLayout* body, QObject* eventOwner);
  ~TStatementView();

  TDataSet Rows;  // the laid-out rows (qMain)
  QTableView* Grid = nullptr;
  TGridTotals* Totals = nullptr;
  TSideCaptions Captions;

  // Lays out the two sides with total on both, the columns by captions, the
  // first line focused on the left amount.
  void Show(const std::vector<TStatementLine>& credit, const std::vector<TStatementLine>& debit, double total,
            const TSideCaptions& captions);

  // The focused line (-1 when none) and its side's cell: "C_" or "D_" by the focused column.
  int Row() const;
  struct TCell {
    std::string text;
    long long id = 0;
  };
  TCell FocusedCell();
  // The line focused again (a refresh keeps its index) in the column focused before.
  void Refocus(int row, int column);
  int Column() const;

  // The next line holding text (from the first line, or after the focused one).
  void Search(const std::string& text, bool fromNext);
  // Keys of the search box: Down and Up move the line and hand the keys to the
  // grid (true: consumed); Left, Right, Page Down and Page Up hand the keys to it.
  bool SearchKey(QKeyEvent* key);

  // What the print reads: the rows, left column first, and the totals' texts.
  std::vector<TPrintRow> PrintRows();
  std::string LeftTotal() const;
  std::string RightTotal() const;

 private:
  std::unique_ptr<TStatementModel> model_;
};

// What the statement screens share: the view of the statement, Enter or a
// double click on a line to open what stands behind it, the print of the
// statement through the report printer and the grid's export.
class TStatementForm : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  using T_FormCustomPlainDialogNew::T_FormCustomPlainDialogNew;

  std::unique_ptr<TStatementView> View;
  // What the last print and export left in the report folder.
  std::filesystem::path LastPrint, LastExport;

  virtual void ZoomAccount() = 0;
  // What Preview prints.
  virtual TStatementPrint PrintData() = 0;

 protected:
  // Makes the view into body (double clicks open the line).
  void MakeView(QBoxLayout* body);
  void PrintThrough(const std::string& identifier, const std::string& name);
  void ExportGrid();
  bool FormKeyDown(QKeyEvent* key) override;
};

// Runs a statement screen modally with its global set while it is shown.
template <class TForm, class... TArgs>
void RunStatementForm(TForm*& global, QWidget* owner, TArgs&&... args) {
  TForm form(owner, std::forward<TArgs>(args)...);
  global = &form;
  struct TClear {
    TForm*& global;
    ~TClear() { global = nullptr; }
  } clear{global};
  form.ShowModal();
}

// Ins on a statement: the voucher menu, then the chosen voucher on a new
// document; true when a voucher kind was chosen (the statement is then built
// again, whether or not a voucher was saved).
bool StatementNewVoucher(QWidget* owner);

// The print of the shown statement without schedules: the firm, the title
// and period, the columns' captions, the totals and the rows as laid out.
TStatementPrint PlainStatementPrint(TStatementView& view, const std::string& title, const std::string& period);

// A period box of a statement's top bar with its caption, put into head;
// eventOwner sees its events (leaving the last one refreshes).
QDateEdit* StatementDateBox(QWidget* parent, QHBoxLayout* head, const char* name, const QString& caption,
                            QObject* eventOwner);

// "From 01/04/2024 To 31/03/2025".
std::string PeriodText(const QDate& from, const QDate& to);

// The ledger of a statement line's account for the period, owned by owner;
// true when a voucher was saved there.
bool OpenStatementLedger(QWidget* owner, long long account, const QDate& from, const QDate& to);

}  // namespace tarn
