#pragma once
// The goods and services of the open firm, each with its codes, units, rates,
// dated GST rates and its opening stock of the open year.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/DBControls.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomMasterNewForm.h"

namespace tarn {

class TCodeHelpDialog;

class TFormItemMaster : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  explicit TFormItemMaster(QWidget* owner = nullptr);
  ~TFormItemMaster() override;

  TQuery qItemGroup, qUnit, qSection, qEffItem, qItemOp;

  TDBEdit *EditItemName = nullptr, *EditHSNCode = nullptr, *EditSACCode = nullptr, *EditItemCode = nullptr,
          *EditBrand = nullptr, *EditItemAlias = nullptr, *EditCessRate = nullptr, *EditACessRate = nullptr,
          *EditVATRate = nullptr, *EditAVATRate = nullptr, *EditSaleUnit1 = nullptr, *EditPurcUnit1 = nullptr,
          *EditSaleRate = nullptr, *EditRatePer = nullptr, *EditPurcRate = nullptr, *EditMRP = nullptr,
          *EditTotalFoot = nullptr, *EditStkFac = nullptr;
  QComboBox *cmbItemGroup = nullptr, *cmbItemType = nullptr, *cmbRiceGrp = nullptr, *cmbComRate = nullptr,
            *cmbRateType = nullptr, *cmbSUnit = nullptr, *cmbPUnit = nullptr, *cmbItemDesi = nullptr,
            *cmbIsAccount = nullptr, *cmbIsMemo = nullptr, *cmbExtraFields = nullptr, *cmbIsTCS = nullptr,
            *cmbSection = nullptr, *cmbIsAcDefine = nullptr;
  QLineEdit *EditOpening = nullptr, *EditOpAmount = nullptr;
  QLabel *lblHSNHelp = nullptr, *lblSACHelp = nullptr, *lblDescription = nullptr, *lblHint = nullptr;
  QTableView* gridEffItem = nullptr;
  QAction* ActImport = nullptr;
  QPushButton* btnImport = nullptr;
  // Adds and updates items from a workbook laid out as the item template.
  void ImportItems();

  // Opens the goods (services) code pick list and copies the chosen code, rate and row into the item.
  void PickHSNCode();
  void PickSACCode();
  // Runs instead of the modal pick list when set (tests, callers that choose for the user).
  std::function<void(TCodeHelpDialog&)> OnPickList;
  // The same for the two small dialogs.
  std::function<void(QDialog&)> OnDialog;
  bool HSNEditable() const { return hsnEdit_; }

 protected:
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void AskBeforeDelete() override;
  void qMainBeforeDelete() override;
  void qMainAfterScroll() override;
  void qMainAfterCancel() override;
  void ActAddExecute() override;
  void actEditExecute() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using TChoices = std::vector<std::pair<QString, TValue>>;
  QComboBox* BindCombo(const char* name, const char* field, TChoices choices, std::function<void()> changed = {});
  // The constructor's parts: the datasets and their rules, the Process page.
  void SetUpQueries();
  void BuildPage();
  void RefreshCombos();
  // The page's boxes by their names into the members the form reaches them by.
  void TakeBoxes();
  void FillChoices(QComboBox* combo, const TChoices& choices);
  TChoices ListChoices(TQuery& list, const char* key, const char* text, bool withEmpty);
  void ApplyTypeRule(bool typeChanged);
  void ShowDescription();
  void ShowRateTypeAccess();
  void ShowOpening();
  void PickCode(bool goods);
  void LeaveRatesGrid();
  void AfterAccountDefine();
  void RunExtraFieldsSetup();
  void RunDialog(QDialog& dialog);
  std::vector<std::pair<QComboBox*, std::string>> combos_;
  THeaderBoxes boxes_, rateBoxes_, unitBoxes_, settingBoxes_;
  std::unique_ptr<TEditableDataSetModel> effModel_;
  bool hsnEdit_ = false;
  bool refreshing_ = false;
  bool openingTyped_ = false;
};

// The open item master while it is shown; empty otherwise.
extern TFormItemMaster* FormItemMaster;

// Makes ExecuteItemMaster() open this form.
void RegisterItemMasterRunner();

}  // namespace tarn
