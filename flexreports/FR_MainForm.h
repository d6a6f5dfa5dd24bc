#pragma once
// The report list of one report group, the window every flexible-report entry
// of the main menu opens: before it shows, the group's default reports that
// the system file lacks are copied in. From it a report is run, copied under
// a new name (TFormFR_Add, "New Report Generate"), deleted (a default report
// cannot be), and the set-up dialogs open.
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "flexreports/FR_SideActions.h"
#include "platform/DataSetModel.h"
#include "platform/Query.h"

namespace tarn {

class TFormFR_Main;
// The open report list, while the launcher shows it.
extern TFormFR_Main* FormFR_Main;

class TFormFR_Main : public TFormFR_SideActions {
  Q_OBJECT
 public:
  TFormFR_Main(QWidget* owner, int ReportGroupID, const std::string& Caption);

  int ReportGroupID;
  TQuery qReport;
  TDataSetModel Model{qReport};
  QTableView* cxGrid = nullptr;
  QAction *ActAdd = nullptr, *ActDelete = nullptr, *ActSetup_Gen = nullptr, *ActSetup_Rep = nullptr,
          *ActSetup_Design = nullptr, *ActProcess = nullptr;

  // The current report's mainID; 0 with an empty list.
  long long CurrentReportID();
  // Reads the list again and puts its cursor on the report (0: the first).
  void ReReadList(long long reportID = 0);
  void ProcessReport();
  void ActDeleteExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void FollowGrid();
  void EnableActions();
};

class TFormFR_Add : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormFR_Add(TFormFR_Main& list);

  QComboBox* cmbCopyFrom = nullptr;  // the reports of the list, by mainID
  QLineEdit* EditReportName = nullptr;
  QPushButton* btnSave = nullptr;
  QAction* ActSave = nullptr;
  // The copy made by the last Save; 0 when none was.
  long long NewReportID = 0;

  void ActSaveExecute();

 private:
  TFormFR_Main& list_;
};

void RegisterFlexReportRunners();

}  // namespace tarn
