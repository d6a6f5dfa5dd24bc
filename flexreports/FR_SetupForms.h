#pragma once
// The two option dialogs of the flexible reports. Both edit the stored row in
// place and have no Cancel: what was changed is stored when the dialog closes
// (Close or Esc), and nothing when nothing was changed.
//  - TFormFR_Setup_Gen, "General Setup": the print options of every report
//    (the one row of flx_Setup).
//  - TFormFR_Setup_Rep, "Flexible Report Setup": the page options of one report.
#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/Query.h"

namespace tarn {

// A dialog over one stored row that posts the row as it closes.
class TFormFR_RowDialog : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  using T_FormCustomPlainDialogNew::T_FormCustomPlainDialogNew;
  void done(int result) override;

 protected:
  // The row set posted at close.
  virtual TDataSet& EditedRow() = 0;
};

class TFormFR_Setup_Gen : public TFormFR_RowDialog {
  Q_OBJECT
 public:
  explicit TFormFR_Setup_Gen(QWidget* owner);
  TQuery qSetup;
  THeaderBoxes Boxes;

 protected:
  TDataSet& EditedRow() override { return qSetup; }
};

class TFormFR_Setup_Rep : public TFormFR_RowDialog {
  Q_OBJECT
 public:
  TFormFR_Setup_Rep(QWidget* owner, long long mainID);
  TQuery qReport;
  TQuery qReportDtl;
  THeaderBoxes Boxes;

 protected:
  TDataSet& EditedRow() override { return qReport; }

 private:
  long long mainID_;
};

}  // namespace tarn
