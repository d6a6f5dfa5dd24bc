#pragma once
// The TDS (or TCS) sections, left, and the dated rates of the chosen section
// by deductee status, right, where rates are added and changed.
#include <QLabel>
#include <QTableView>

#include <memory>
#include <string>

#include "framework/LineGrid.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "masters/TDSRateMasterRules.h"

namespace tarn {

class TFormTDSRateMaster : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // type: "D" the TDS sections, "C" the TCS sections.
  TFormTDSRateMaster(QWidget* owner, const std::string& type);
  ~TFormTDSRateMaster() override;

  TTDSRateMaster Rates;
  QTableView* cxGrid1 = nullptr;  // the sections
  TLineGrid* cxGrid2 = nullptr;   // the rates of the current section

  // Every way out: the rate row being typed is written or, untouched, dropped.
  void done(int result) override;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SectionChosen(int row);
  void RatesEntered();
  void AppendRate();
  int FirstRateColumn() const;
  std::unique_ptr<TDataSetModel> sectionModel_;
  std::unique_ptr<TEditableDataSetModel> rateModel_;
};

// The open instance while its launcher shows it.
extern TFormTDSRateMaster* FormTDSRateMaster;
void RegisterTDSRateMasterRunner();

}  // namespace tarn
