#pragma once
// The analysis screens: a summary (one row per item or party with its
// quantity, amount and share of the total, by the chosen format) and the
// detail of one row (the document lines behind it, each opening its
// document). The inward and outward analysis and the party analysis are the
// same screens over their own analysis.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "reports/Analysis.h"
#include "reports/GroupedRows.h"

namespace tarn {

// What sets one analysis's screens apart.
struct TAnalysisScreens {
  const char *summaryName, *summaryCaption, *detailName, *detailCaption;
  const char* pickerCaption;   // "> Item  ", "> Party  "
  const char* pickerSQL;       // mainID and name of what the detail may show, of the firm (:firm)
  bool items;                  // items under their groups with quantities; else parties with their cities
  std::function<std::unique_ptr<TAnalysis>()> make;
};
extern const TAnalysisScreens kInwardOutwardScreens, kPartyScreens;

class TAnalysisGridModel : public TGroupedGridModel<TAnalysisRow> {
  Q_OBJECT
 public:
  explicit TAnalysisGridModel(QObject* parent = nullptr);
  // Items stand under their group's heading and over its footer of sums.
  void Show(const std::vector<const TAnalysisRow*>& rows, bool grouped);
};

class TAnalysisLinesModel : public TBookGridModel<TAnalysisLine> {
  Q_OBJECT
 public:
  explicit TAnalysisLinesModel(QObject* parent = nullptr);
  void Show(const std::vector<TAnalysisLine>& lines);
};

class TAnalysisDetailScreen : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TAnalysisDetailScreen(QWidget* owner, const TAnalysisScreens& kind, const std::string& format, long long id,
                        const QDate& fromDate, const QDate& toDate);

  const TAnalysisScreens& Kind;
  const std::string ReportFormat;
  std::unique_ptr<TAnalysis> Analysis;
  QComboBox* CmbPicker = nullptr;  // CmbItem or CmbParty
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QTableView* cxGridList = nullptr;
  TGridTotals* Totals = nullptr;
  QLabel* lblHelp = nullptr;
  QPushButton *btnRefresh = nullptr, *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActExport = nullptr;
  TAnalysisLinesModel Grid;
  bool IsSaved = false;
  std::string LastExport;

  void ActRefreshExecute();
  void OpenVoucherOfRow();
  long long ChosenID() const;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  THeaderBoxes header_;
  bool shown_ = false;
};

class TAnalysisSummaryScreen : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TAnalysisSummaryScreen(QWidget* owner, const TAnalysisScreens& kind);

  const TAnalysisScreens& Kind;
  std::unique_ptr<TAnalysis> Analysis;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QComboBox* CmbFormat = nullptr;
  QLineEdit* _EditSearch = nullptr;
  QTableView* cxGridList = nullptr;
  TGridTotals* Totals = nullptr;
  QLabel* lblHelp = nullptr;
  QPushButton *btnRefresh = nullptr, *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActExport = nullptr;
  TAnalysisGridModel Grid;
  std::string LastExport;

  void ActRefreshExecute();
  // The focused row's detail in the format the combo now shows; rebuilt when a document was saved there.
  void OpenDetail();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();
  THeaderBoxes header_;
  bool shown_ = false;
};

class TFormAna_InwardOutward : public TAnalysisSummaryScreen {
  Q_OBJECT
 public:
  explicit TFormAna_InwardOutward(QWidget* owner) : TAnalysisSummaryScreen(owner, kInwardOutwardScreens) {}
};
class TFormAna_InwardOutward1 : public TAnalysisDetailScreen {
  Q_OBJECT
 public:
  using TAnalysisDetailScreen::TAnalysisDetailScreen;
};
class TFormAna_Party : public TAnalysisSummaryScreen {
  Q_OBJECT
 public:
  explicit TFormAna_Party(QWidget* owner) : TAnalysisSummaryScreen(owner, kPartyScreens) {}
};
class TFormAna_Party1 : public TAnalysisDetailScreen {
  Q_OBJECT
 public:
  using TAnalysisDetailScreen::TAnalysisDetailScreen;
};

void RegisterAnalysisRunners();

}  // namespace tarn
