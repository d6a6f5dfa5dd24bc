#pragma once
// The interest report: the list of accounts to tick ("Interest Report
// (List)", which keeps the report's settings while it is open), the settings
// dialog ("Interest Report (Filters)": period, method and rates) and the
// computed rows of the chosen accounts ("Interest Report (Detail)").
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "finalaccounts/Interest.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"

namespace tarn {

class TDataSetModel;

// The report's settings, kept by the list while it is open.
struct TInterestSettings {
  QDate FromDate, ToDate;
  std::string Method = "Simple", Frequency = "Yearly";
  double PayableRate = 0, ReceivableRate = 0;
};

class TFormInterestReport1 : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormInterestReport1(QWidget* owner = nullptr);
  ~TFormInterestReport1() override;

  TInterestSettings Settings;
  int SelectedCount = 0;
  TDataSet qList;  // mainID, Tick ("*" when ticked), PartyName, GroupName, CityName
  QTableView* cxGridList = nullptr;
  QLineEdit* _EditSearch = nullptr;
  QLabel* lblSelect = nullptr;

  // "*": the current account ticked or not, then the next one.
  void ToggleTick();
  // The ticked accounts that pass the search, or the current one when none is ticked.
  std::vector<long long> ChosenAccounts();
  // The settings dialog, then the detail of the chosen accounts when it was processed.
  void OpenInterestDetail();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<TDataSetModel> model_;
};

class TFormInterestReport2 : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormInterestReport2(QWidget* owner, TInterestSettings& settings);

  bool IsProcessed = false;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QLineEdit *EditDueDays = nullptr, *EditPayable = nullptr, *EditReceivable = nullptr;
  QComboBox *CmbMethod = nullptr, *CmbFrequency = nullptr;
  QPushButton* btnProcess = nullptr;
  QAction* ActProcess = nullptr;

  void ActProcessExecute();

 protected:
  void done(int result) override;

 private:
  TInterestSettings& settings_;
};

class TFormInterestReport3 : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormInterestReport3(QWidget* owner, const TInterestSettings& settings, std::vector<long long> accounts);
  ~TFormInterestReport3() override;

  TDataSet qDetail;
  QTableView* cxGridList = nullptr;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QPushButton *btnExport = nullptr, *btnRefresh = nullptr;
  QAction *ActExport = nullptr, *ActRefresh = nullptr;
  std::filesystem::path LastExport;

  // Each account's rows, then its total row.
  void ActRefreshExecute();

 private:
  TInterestSettings settings_;
  std::vector<long long> accounts_;
  std::unique_ptr<TDataSetModel> model_;
};

extern TFormInterestReport1* FormInterestReport1;
void RegisterInterestReportRunner();

}  // namespace tarn
