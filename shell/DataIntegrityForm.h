#pragma once
// The check of the open firm-year data file for damaged or inconsistent rows:
// the findings listed, the repairable one repaired on request.
#include <QStandardItemModel>
#include <QTableView>

#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormDataIntegrity : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormDataIntegrity(QWidget* owner = nullptr);

  QTableView* Grid = nullptr;
  QStandardItemModel* qList = nullptr;
  QAction* ActCheck = nullptr;
  QAction* ActRepair = nullptr;
  QAction* ActRepailSingle = nullptr;
  QPushButton* btnCheck = nullptr;
  QPushButton* btnRepair = nullptr;
  QPushButton* btnRepairSingle = nullptr;

  virtual void ActCheckExecute();
  virtual void ActRepairExecute();
  virtual void ActRepailSingleExecute();

 protected:
  // The finding of the row repaired; true when it was.
  bool RepairFinding(int row);
  void qListAfterScroll();
  std::string CodeAt(int row) const;

 private:
  void AddFinding(const std::string& code, const std::string& name);
};

}  // namespace tarn
