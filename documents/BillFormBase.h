#pragma once
// What the sale, purchase and service-shaped bill forms do alike as forms:
// the steps of the master-detail form they take over the same way.
#include <string>

#include "framework/_CustomDetailNewForm.h"

namespace tarn {

class TBillFormBase : public T_FormCustomDetailNew {
 public:
  using T_FormCustomDetailNew::T_FormCustomDetailNew;

 protected:
  // The list's bill deleted; when the delete fails it is rolled back whole,
  // the message shown and the list shows the bill again.
  void actDeleteExecute() override;
  // The header posted: the form has saved, the bill posts what goes with it
  // (BillPosted, in the same transaction), and only then the save counts as posted.
  void qMainAfterPost() override;
  virtual void BillPosted() {}
  // Enter (and Tab where LineGridTab says) on the line grid: the cell taken,
  // LineCellLeft told its field, then NextLineCell; other events the base's.
  bool eventFilter(QObject* watched, QEvent* event) override;
  virtual bool LineGridTab() const { return false; }
  virtual void LineCellLeft(const std::string& /*field*/) {}
  virtual void NextLineCell() {}
  // True while a save is tried and when it posted the header (set by the save's steps).
  bool postTried_ = false, savePosted_ = false;
};

}  // namespace tarn
