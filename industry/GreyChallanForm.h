#pragma once
// What the grey received and grey issue challans share: the list of the
// year's challans of the firm between two dates, a header of number, date
// and party with the party's details, the remarks, a grid of quality lines
// with their sums under the columns, taka rows kept per line beside them, the
// header's totals, the refusal to change a challan opened from elsewhere, and
// the embroidery firm's pieces in place of takas.
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include <span>
#include <string>

#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomDetailNewForm.h"

namespace tarn {

class TGridTotals;

// A kind of grey challan: its tables and captions.
struct TGreyKind {
  const char* objectName;         // "FormGreyReceived"
  const char* caption;            // "Grey Received"
  const char* embroideryCaption;  // "Jobwork Received"
  const char* header;             // trn_GI
  const char* lines;              // trn_GIDtl
  const char* takas;              // trn_GITkd
  const char* exportName;         // "Grey_Received"
};

class TFormGreyChallan : public T_FormCustomDetailNew {
  Q_OBJECT
 public:
  // recordID > 0: opened on that challan (allowEdit: it may be changed).
  TFormGreyChallan(QWidget* owner, const TGreyKind& kind, int recordID, bool allowEdit);
  ~TFormGreyChallan() override;

  const int RecordID;
  const bool AllowEdit;
  const bool Embroidery;  // the firm counts pieces, with no taka rows
  long long LastSrNo = 0;

  TQuery qParty, qItem;
  TQuery qTaka;  // every taka row of the challan; filtered to one line while its dialog is open
  TBoundComboBox* cmbParty = nullptr;  // "Party Name"
  TDBEdit* EditCNo = nullptr;          // "Challan No."
  TDBDateEdit* EditCDate = nullptr;    // "Date"
  QLabel *lblDay = nullptr, *lblInsert = nullptr;
  QDateEdit *EditFromDate = nullptr, *EditToDate = nullptr;
  QAction *ActRefresh = nullptr, *ActExport = nullptr, *ActPreview = nullptr;
  QPushButton *btnExport = nullptr, *btnPreview = nullptr;
  TGridTotals* LineSums() const { return lineSums_; }

  // The header's Taka and Meter from its lines (the header in edit or insert).
  void RecalcTotals();

 protected:
  // After FormCreate: the list's and the line grid's columns; typable: the
  // fields of qDetail the user types in (none: lines come from elsewhere).
  void SetUpLines(std::initializer_list<const char*> typable);
  bool LineTypable(int column) const;
  // A taka dialog over the current line's taka rows: the rows are restricted
  // to the line while show runs (a row being typed when it ends is dropped).
  void ShowLineTakas(const std::function<void(TDataSet& rows)>& show);
  long long TakaSrNo() const { return takaSrNo_; }
  // The party box open for a choice (a party is fixed once the challan carries issued grey).
  void LockParty(bool locked);
  // The line grid was entered with the party chosen.
  virtual void LinesEntered() {}
  virtual void LineCellLeft(const std::string&) {}
  // A taka row of the line was posted or deleted: the line follows its takas.
  virtual void TakasChanged() {}
  // The line stored as issued (received lines only).
  virtual bool RowIssued(int) const { return false; }

  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void BeforeSaveTransaction() override;
  void _ActInsertExecute() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool InLines(const QWidget* w) const;

 private:
  void RefreshList();
  void DateLeft();
  void FocusChanged(QWidget* old, QWidget* now);
  THeaderBoxes header_;
  TGridTotals* lineSums_ = nullptr;
  std::vector<std::string> typable_;
  long long takaSrNo_ = 0;
  bool entering_ = false;
  bool checksRan_ = false;  // the save got past its question to its checks
};

// The challan's date lies in the open year.
bool GreyDateInYear(const QDate& date);

}  // namespace tarn
