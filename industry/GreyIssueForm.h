#pragma once
// The grey cloth issued back to a party: every line is one of the party's
// received lines still pending, picked with its takas; the meters issued per
// taka may then be changed. Saving marks the received lines it carries as
// issued, which freezes them; removing a line or deleting the challan makes
// them pending again. Numbered per firm and year.
#include <QLineEdit>

#include "framework/_CustomPlainDialogNewForm.h"
#include "industry/GreyChallanForm.h"
#include "platform/DataSetModel.h"

namespace tarn {

class TFormGreyHelp;

class TFormGreyIssue : public TFormGreyChallan {
  Q_OBJECT
 public:
  explicit TFormGreyIssue(QWidget* owner = nullptr, int recordID = 0, bool allowEdit = false);

  bool LinesChanged = false;
  std::vector<long long> OldLinks;  // the received lines the opened challan carried
  TQuery qHelp;                     // the party's pending received lines, picked in memory

  // "&Add": the selection of the party's pending received lines; the picked ones become lines.
  void PickLines();
  // The picked rows of qHelp, in list order, as lines with their takas.
  void CopyPickedLines();
  // "&Edit": the current line's issued meters per taka.
  void EditLineTakas();
  // "&Delete": the current line and its takas, without a question.
  void DeleteLine();

 protected:
  void TakasChanged() override;
  void ActAddExecute() override;
  void actEditExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void qMainBeforeDelete() override;
};

// The selection of received lines: Space or Enter picks or unpicks a row and
// moves on; the picked takas and meters show as they change.
class TFormGreyHelp : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormGreyHelp(QWidget* owner, TQuery& rows);
  // columns: the rows' columns shown; mark: the field of a picked row (1).
  TFormGreyHelp(QWidget* owner, TQuery& rows, std::span<const TColumnDef> columns, const char* mark,
                const char* objectName);
  ~TFormGreyHelp() override;

  QTableView* cxGrid = nullptr;
  QLineEdit *EditTaka = nullptr, *EditMeter = nullptr;
  long long PickedTakas = 0;
  double PickedMeters = 0;
  void ToggleCurrent();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  TQuery& rows_;
  const char* mark_;
  std::unique_ptr<TDataSetModel> model_;
};

extern TFormGreyIssue* FormGreyIssue;

}  // namespace tarn
