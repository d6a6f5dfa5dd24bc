#pragma once
// Cloth received back from a process house: the party's issued lines still
// pending are picked with their pending takas and meters, then the meters
// received and the waste are set per taka (a process that keeps takas) or
// per line. Saving writes the challan's figures onto the issued lines and
// takas in place of what the challan had written before; deleting it takes
// them back.
#include "industry/GreyIssueForm.h"
#include "industry/GreyTakaForm.h"
#include "industry/ProcessChallanForm.h"

namespace tarn {

class TFormProcessReceive : public TFormProcessChallan {
  Q_OBJECT
 public:
  explicit TFormProcessReceive(QWidget* owner = nullptr, int recordID = 0, bool allowEdit = false);

  bool LinesChanged = false;  // a line or taka row changed since Add or Edit
  TQuery qHelp;               // the party's pending issued lines, picked in memory

  // "&Add": the party's pending issued lines; those picked become lines.
  void PickLines();
  // The picked rows of qHelp, in list order, as lines with their pending takas.
  void CopyPickedLines();
  // "&Edit": the current line's receipt, per taka or as the line's figures.
  void EditLine();
  // "&Delete": the current line and its takas, without a question.
  void DeleteLine();

 protected:
  void TakasChanged() override;
  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void BeforeSaveTransaction() override;
  void qMainAfterPost() override;
  void qMainBeforeDelete() override;

 private:
  bool unchanged_ = false;  // the save found nothing changed in the lines
  long long lastPostedID_ = 0, savedProcess_ = 0;
};

// The selection of issued lines still pending ("O" marks an opening challan's).
class TFormProcessHelp : public TFormGreyHelp {
  Q_OBJECT
 public:
  TFormProcessHelp(QWidget* owner, TQuery& rows, const TProcessOptions& process);
};

// A received line's takas: the grey meters issued, the meters received and
// the waste typed per taka; a taka with neither counts for nothing.
class TFormProcessReceiveTaka : public TFormGreyTaka {
  Q_OBJECT
 public:
  TFormProcessReceiveTaka(QWidget* owner, TDataSet& rows);
};

// A received line's own figures, for a process that keeps no takas.
class TFormProcessReceiveTotals : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormProcessReceiveTotals(QWidget* owner, TDataSet& line);
  void done(int result) override;

 private:
  TDataSet& line_;
};

extern TFormProcessReceive* FormProcessReceive;

}  // namespace tarn
