#pragma once
// The annual return of a regular taxpayer: the tree of its parts, Go opening
// the year's rows (and picking the figures up from the year's documents the
// first time), a page per table where figures are corrected by hand, the two
// HSN pages, Pickup and Delete; what the pages hold is saved when the screen
// closes.
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <map>

#include "documents/SaleImport.h"
#include "framework/_CustomMasterNewForm.h"
#include "framework/_CustomTreeDialogYearlyForm.h"
#include "gst/annual/Gstr9Pickup.h"

namespace tarn {

extern const char* const kSureToDeleteYear;  // "Sure To Delete ?"
extern const char* const kHsnOrDescription;  // "Either HSN Code or Description require compulsory"

// A row of a return's section tree: what Enter on it opens goes by its code.
struct TReturnSection {
  int id, parent;
  const char* code;
  const char* description;
};
// The section of the tree's current row; null when there is none.
const TReturnSection* CurrentSection(const QTreeView* tree, std::span<const TReturnSection> sections);
// The sections as the tree's rows.
void AddSectionRows(T_FormCustomTreeDialog& form, std::span<const TReturnSection> sections);

class TFormGSTR9 : public T_FormCustomTreeDialogYearly {
  Q_OBJECT
 public:
  // taxPaid: where table 9 comes from (the year's GSTR-3B unless given).
  explicit TFormGSTR9(QWidget* owner, TGstr9TaxPaidSource taxPaid = {});

  TGstr9Year Year;
  bool YearOpen = false;
  QLabel *_lblTitle = nullptr, *lblLast = nullptr;
  QAction *ActPickup = nullptr, *ActPreview = nullptr, *ActeFiling = nullptr, *ActDelete = nullptr;
  QPushButton *btnPickup = nullptr, *btnPreview = nullptr, *btnEFiling = nullptr, *btnDelete = nullptr;
  // What the last export wrote.
  std::filesystem::path LastJson, LastWorkbook;

  // Reads the year's rows, making the missing ones; true when table 4's was made.
  bool OpenYearTables();
  // Writes what the pages changed.
  void PostYearTables();
  void OpenSectionPage();
  // The year's documents added into the open rows.
  void PickupFromTransactions();
  void ActPickupExecute();
  void ActDeleteExecute();
  // The department's workbook, filled from the rows as they stand (typed
  // figures not yet saved included).
  void ActPreviewExecute();
  // The portal's JSON file, after the rows are saved.
  void ActeFilingExecute();

 protected:
  void ActGoExecute() override;
  bool FormKeyDown(QKeyEvent* key) override;
  void done(int result) override;

 private:
  void ShowLastDate();
  // "Last Updated On " and the date, nothing after the words without one.
  static QString LastDateText(const std::optional<QDateTime>& date);
  void EnableYearActions(bool on);
  void AfterPickup(const TGstr9Pickup& result);
  TGstr9TaxPaidSource taxPaid_;
};

// The page of one table: a line a row, a box a cell, the computed cells
// shown and not typed. What is typed goes into the year's row at once; a
// page of no year (the composition return's) only lays the table out.
class TFormGSTR9Table : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormGSTR9Table(QWidget* owner, TGstr9Year& year, int table, const QString& title);
  TFormGSTR9Table(QWidget* owner, TGstr9Year* year, const TGstr9Table& table, const QString& name,
                  const QString& title);

  QLineEdit* Box(const std::string& cell) const { return boxes_.at(cell); }
  // Every box from the year's cells, except the one being typed in.
  void ShowFigures(const QLineEdit* typing = nullptr);
  QScrollArea* scroll = nullptr;

 private:
  void LayOut();
  void Take(const std::string& cell, QLineEdit* box);
  TGstr9Year* year_;
  const TGstr9Table& table_;
  std::map<std::string, QLineEdit*> boxes_;
};

// The HSN summary of the outward (table 17) or inward (table 18) supplies.
class TFormGSTR9Hsn : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  TFormGSTR9Hsn(QWidget* owner, const char* table);

  const std::string Table;
  TQuery qUnit;
  QAction* ActDeleteAll = nullptr;
  QPushButton* btnDeleteAll = nullptr;
  void ActDeleteAllExecute();

 protected:
  void BeforeSaveTransaction() override;
};

extern TFormGSTR9* FormGSTR9;
void RegisterGSTR9Runner();

}  // namespace tarn
