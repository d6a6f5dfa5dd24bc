#pragma once
// What the rice mill's report screens share: the bar with the period (or the
// month) and the Refresh button, F2 back to the period, "Invalid Date Range"
// for a period outside the open year, and read-only grids of rows worked out
// in memory with their sums under the columns they total.
#include <QBoxLayout>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "books/BookGridModel.h"
#include "framework/GridColumns.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

// The quantities of the rice mill's screens, every column alike, and every sum under them.
inline constexpr TFormat kRiceFigure{TFigure::Quantity, "0.00"};

// A grid of rows that a screen writes: its columns' fields in memory, and the
// sums under the columns that have one.
class TRiceGrid {
 public:
  TRiceGrid(QWidget* parent, const char* name, std::span<const TColumnDef> columns,
            std::span<const char* const> totals);
  ~TRiceGrid();
  TRiceGrid(const TRiceGrid&) = delete;
  TRiceGrid& operator=(const TRiceGrid&) = delete;
  QTableView* Grid() const { return grid_; }
  TGridTotals* Totals() const { return totals_; }
  // The rows anew: count of them, each written by fill; then the sums.
  void Show(size_t count, const std::function<void(size_t, TDataSet&)>& fill);
  // A figure of the row being written, left empty when nothing moved.
  static void SetMoved(TDataSet& row, const char* field, double value);
  // The grid's column and row as shown (the checks read them).
  QString Cell(int row, const char* field) const;
  int RowCount() const;

 private:
  class TRows;
  std::unique_ptr<TRows> rows_;
  QTableView* grid_;
  TGridTotals* totals_;
  std::vector<std::string> totalFields_;
};

class TRiceReportScreen : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TRiceReportScreen(QWidget* owner, const char* objectName, const char* caption);
  ~TRiceReportScreen() override;

  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QWidget* Bar = nullptr;  // the top bar: the period, then the screen's buttons
  QLabel* lblHelp = nullptr;
  QAction* ActRefresh = nullptr;
  QPushButton* btnRefresh = nullptr;

  // Builds the screen's rows; refused with "Invalid Date Range" for a period
  // outside the open year (the rows stay as they were).
  void ActRefreshExecute();

 protected:
  // The period boxes on the bar, preset to today's month placed in the open
  // year; leaving the To date refreshes.
  void AddPeriodBar(const QDate& today);
  // The Refresh button, next on the bar.
  void AddRefreshButton();
  // A button on the bar for an action of the screen.
  QAction* AddBarButton(const QString& text, const char* name, QPushButton*& button);
  // The rows of the period (valid by now).
  virtual void Build(const QDate& from, const QDate& to) = 0;
  // The box F2 goes back to.
  virtual QWidget* PeriodBox() const { return cxDateFrom; }
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  QLayout* Body() const { return body_; }

 private:
  QBoxLayout* body_ = nullptr;
  QHBoxLayout* bar_ = nullptr;
};

}  // namespace tarn
