#pragma once
// What the challans of cloth sent to process houses and received back share
// beyond the grey challans: the process and the broker in the header, the
// process's options (the broker box, the extra line columns and their
// names, takas kept one by one), the process remembered per computer for the
// next challan, and the process and broker masters under Insert.
#include "industry/GreyChallanForm.h"
#include "industry/ProcessRules.h"

namespace tarn {

class TFormProcessChallan : public TFormGreyChallan {
  Q_OBJECT
 public:
  // iniSection: where the last process chosen is kept ("Process_Issue").
  TFormProcessChallan(QWidget* owner, const TGreyKind& kind, int recordID, bool allowEdit, const char* iniSection);

  TQuery qProcess, qBroker;
  TBoundComboBox* cmbProcess = nullptr;  // "Process"
  TBoundComboBox* cmbBroker = nullptr;   // "Broker"
  TProcessOptions Process;               // the options of the challan's process

  // The options of the challan's process applied to the header and the lines.
  void ApplyProcessOptions();

 protected:
  // After FormCreate and SetUpLines: the options follow the challan shown.
  void FollowProcess();
  // The process a new challan starts with: the one kept for this computer,
  // else the firm's first.
  long long NewChallanProcess() const;
  // The saved challan's process kept for the next challan.
  void KeepProcess(long long prcID) const;
  // The process box changed the challan's process (a new challan's own rules).
  virtual void ProcessChanged() {}
  // Also applied to each grid of extra columns the form shows.
  virtual void ProcessOptionsApplied() {}
  void LinesEntered() override;
  void _ActInsertExecute() override;
  // A new challan takes its process; it may change it only while it has no lines.
  void ActAddExecute() override;
  void actEditExecute() override;

 private:
  void LockProcessByLines();
  void RefreshChoices();
  const char* iniSection_;
};

// The extra line columns of the process: captioned by it and shown when it keeps them.
void ShowProcessColumns(QTableView* grid, const TProcessOptions& process);

// The challan's header fields after the date: the process and its broker.
inline constexpr THeaderField kProcessHeaderFields[] = {
    {.name = "cmbProcess", .caption = "Process", .field = "PrcID", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "cmbBroker", .caption = "Broker", .field = "BrokerID", .box = TBox::Combo, .width = TWidth::Choice},
};

}  // namespace tarn
