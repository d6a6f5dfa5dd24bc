#pragma once
// The window in which one flexible report is run ("Flexible Report
// (Filters)", captioned with the report's name): the filter slots built from
// the report's fields (a date range, five text choices with their lists of
// values, two number ranges), the Detail or Summary choice, the page range,
// and Preview, which refills the report's source table when it must and
// opens the report query.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include <array>
#include <memory>
#include <optional>

#include "flexreports/ReportQuery.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/Query.h"

class QScrollArea;

namespace tarn {

class TFormFR_Preview;

class TFormFR_Prepare : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormFR_Prepare(QWidget* owner, long long mainID, const std::string& ReportName);
  ~TFormFR_Prepare() override;

  // The report was not found: the form is not to be shown.
  bool Closed() const { return closed_; }

  long long mainID;
  std::string ReportName;
  std::optional<TReportDefinition> Report;
  TFilterSlots Slots;  // the fields bound to the slots
  bool DataFilled = false;
  TQuery qry;            // the report query, its rows in memory only
  TReportQuery Query;    // what the last Preview built
  // The report's pages, shown beside this form after each run.
  std::unique_ptr<TFormFR_Preview> FormFR_Preview;

  QScrollArea* cxScrollBox1 = nullptr;
  QGroupBox* GrpDateFilter1 = nullptr;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  struct TTextSlotControls {
    QGroupBox* group = nullptr;
    QButtonGroup* choice = nullptr;
    QRadioButton *all = nullptr, *selected = nullptr;
    QListWidget* list = nullptr;
  };
  std::array<TTextSlotControls, 5> GrpStringFilter;
  struct TNumberSlotControls {
    QGroupBox* group = nullptr;
    QCheckBox* on = nullptr;
    QLineEdit *from = nullptr, *to = nullptr;
  };
  std::array<TNumberSlotControls, 2> GrpNumaricFilter;
  QGroupBox* GrpBoxFilter_Right = nullptr;
  QLabel* lblFilterList = nullptr;
  QGroupBox* GrpReportStyle = nullptr;
  QRadioButton *rbDetail = nullptr, *rbSummary = nullptr;
  QGroupBox* GrpBoxPages = nullptr;
  QSpinBox *EditFromPage = nullptr, *EditToPage = nullptr;
  QLabel* lblCounter = nullptr;
  QAction* ActPreview = nullptr;
  QPushButton* btnPreview = nullptr;

  // Binds the report's fields to the slots and resets them; refills the
  // source table at once when a text slot needs its values.
  void BuildFilters();
  // Runs the report and shows its pages; false when it stopped (told).
  bool ActPreviewExecute();
  // The slots with the choices now made on the form.
  TFilterSlots CurrentFilters() const;
  TReportStyle ReportStyle() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QGroupBox* MakeTextSlot(size_t slot, QWidget* parent);
  QGroupBox* MakeNumberSlot(size_t slot, QWidget* parent);
  QGroupBox* MakeDateSlot(QWidget* parent);
  QGroupBox* MakeStyleAndPages(QWidget* parent);
  // Entering a text slot or changing its choice: its list shows, filled once.
  void GrpStringFilterEnter(size_t slot);
  void ChkBoxClick(size_t slot);
  void Refill();
  void ShowProgress(int rows, int row);
  bool closed_ = false;
};

void RegisterFlexPrepareRunner();

}  // namespace tarn
