#pragma once
// "Havala Setup": the partners with their latest percentages (Enter opens
// "Ratio Setup", where the dated rows of the partner are typed), and the
// fixed assets with their depreciation rates, typed in place.
#include <QTabWidget>
#include <QTableView>

#include <memory>
#include <vector>

#include "framework/LineGrid.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "masters/DatedRowsDialog.h"
#include "partners/PartnerRatios.h"
#include "platform/Query.h"

namespace tarn {

class TEditableDataSetModel;
template <class TRow>
class TRowsGridModel;

// One partner of the list, with the figures of its latest row.
struct TCapitalRow {
  long long mainID = 0;
  std::string PartyName;
  TPartnerRatio latest;
};

class TFormHavalaSetup : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormHavalaSetup(QWidget* owner = nullptr);
  ~TFormHavalaSetup() override;

  QTabWidget* cxPageControl1 = nullptr;
  QTableView* cxGridList = nullptr;  // the partners
  TLineGrid* cxGrid1 = nullptr;      // the assets
  std::vector<TCapitalRow> qCapital;
  TQuery qPartnerRatio;  // the dated rows of the partner focused in the list
  TQuery qDepre;         // the assets and their rates, written as each rate changes

  // The partner list anew from the stored rows.
  void FillCapitalList();
  // "Ratio Setup" for the focused partner, then the list anew on the same row.
  void EditPartnerRatios();
  void done(int result) override;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void FollowPartner(int row);
  std::unique_ptr<TRowsGridModel<TCapitalRow>> capitalModel_;
  std::unique_ptr<TEditableDataSetModel> depreModel_;
};

class TFormPartnerRatio : public TDatedRowsDialog {
  Q_OBJECT
 public:
  TFormPartnerRatio(TFormHavalaSetup* owner, TQuery& ratios);
};

extern TFormPartnerRatio* FormPartnerRatio;
void RegisterHavalaSetupRunner();

}  // namespace tarn
