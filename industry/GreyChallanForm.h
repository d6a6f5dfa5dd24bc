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
#include <vector>

#include "documents/BillScreens.h"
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
  const char* embroideryCaption;  // "Jobwork Received"; nullptr: takas whatever the firm counts
  const char* header;             // trn_GI
  const char* lines;              // trn_GIDtl
  const char* takas;              // trn_GITkd
  const char* exportName;         // "Grey_Received"
  // The challans' lines (empty: the grey challans' own), the fields of the
  // header's number box and of the list's number, the list's further
  // condition and its order within a day, and the header's fields after the date.
  std::span<const TColumnDef> lineColumns = {};
  const char* numberField = "CNo";
  const char* listNumberField = "CNo";
  const char* listWhere = "";
  const char* listOrder = "s.CNo";
  std::span<const THeaderField> afterDate = {};
  std::span<const TColumnSum> listSums = {};  // the list's footer sums, if it has them
  // The lines entered without a party send the user to the party first (not
  // where the lines come from the party's selection alone: an issue to the
  // party, a receipt from the process house).
  bool linesAskParty = true;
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
  // Lines taken from a selection only: "&Add" picks them, "&Edit" changes the
  // current one's figures, "&Delete" removes it without a question.
  QPushButton *btnLineAdd = nullptr, *btnLineEdit = nullptr, *btnLineDelete = nullptr;
  TGridTotals* LineSums() const { return lineSums_; }
  TGridTotals* ListSums() const { return listSums_; }
  const THeaderBoxes& Header() const { return header_; }

  // The header's Taka and Meter from its lines (the header in edit or insert).
  void RecalcTotals();

 protected:
  // After FormCreate: the list's and the line grid's columns; typable: the
  // fields of qDetail the user types in (none: lines come from elsewhere).
  void SetUpLines(std::initializer_list<const char*> typable);
  virtual bool LineTypable(int column) const;
  // The line buttons over the grid, which then takes no typing.
  void TakeLinesFromSelection(const std::function<void()>& add, const std::function<void()>& edit,
                              const std::function<void()>& remove);
  // Edit and Delete while there are lines; the party stays the lines' party.
  virtual void ShowLineButtons();
  // The date a challan may carry, and a new challan's.
  virtual bool DateAllowed(const QDate& date) const;
  virtual QDate NewChallanDate() const;
  // The list again for the range of the date boxes.
  virtual void RefreshList();
  // The lookups whose master Insert opens (the hint shows on them).
  std::vector<const QWidget*> InsertLookups;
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
  // work changes taka rows that the lines do not follow (copied in, or going with their line).
  void WithTakasUnfollowed(const std::function<void()>& work);
  // A pending line of an earlier challan, picked in the selection.
  struct TPickedLine {
    long long challan = 0, line = 0, srNo = 0, item = 0, takas = 0;
    double meters = 0;
    std::vector<std::string> texts;  // of the fields named texts, in their order
  };
  // The selection's lines marked 1 in its field mark become new lines: each
  // numbered on and linked to the line it came from, with its quality, the
  // texts of the fields named texts, and its takas and meters as both the
  // grey and the own figures; the fields named zeroes start at 0. takas then
  // adds the new line's taka rows (the lines do not follow them). A line the
  // form refuses ends the copy, told why.
  void AppendPickedLines(TDataSet& selection, const char* mark, std::span<const char* const> texts,
                         std::span<const char* const> zeroes,
                         const std::function<void(const TPickedLine& picked, long long srNo)>& takas);
  // Lines typed in: a line takes its number once it is kept, frozen() refuses
  // its change and its deletion with the two messages, and a line deleted
  // takes its takas with it.
  void KeepTypedLines(std::function<bool()> frozen, const char* noEdit, const char* noDelete);
  long long LineSrNo();
  // A challan without lines starts its first one at once.
  void StartFirstLine();
  // The current line and its takas, without a question.
  void DeleteLineWithTakas();
  // The current line's figures set and posted; a refusal (told) leaves it as it was.
  void PostLineFigures(const std::function<void(TDataSet& line)>& set);
  // The party's pending lines in help (its SQL set) for the firm and year,
  // shown by show; then the rows picked become lines by copy.
  void PickPendingLines(TQuery& help, const std::function<void()>& show, const std::function<void()>& copy);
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
  void DateLeft();
  void FocusChanged(QWidget* old, QWidget* now);
  const TGreyKind kind_;
  std::vector<TColumnDef> listColumns_;
  THeaderBoxes header_;
  TGridTotals* lineSums_ = nullptr;
  TGridTotals* listSums_ = nullptr;
  std::vector<std::string> typable_;
  long long takaSrNo_ = 0;
  bool takasUnfollowed_ = false;
  bool entering_ = false;
  bool checksRan_ = false;  // the save got past its question to its checks
};

// The challan's date lies in the open year.
bool GreyDateInYear(const QDate& date);

}  // namespace tarn
