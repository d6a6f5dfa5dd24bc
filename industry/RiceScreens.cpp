/*
 * Shows figures worked out in memory in grids with sums beneath them, and gives report screens
 * their common bar and refresh. A refresh, from ActRefresh or from leaving the To date, runs
 * through ActRefreshExecute, which checks the period before it hands the dates to the derived
 * screen's Build. TRiceGrid::Show replaces the rows and then walks them again for the sums. The
 * bar's parts are optional, so code that touches the date boxes first tests that they exist.
 */
#include "industry/RiceScreens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "books/BookScreen.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ReturnPeriods.h"
#include "framework/WaitMessageForm.h"
#include "industry/RiceMill.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

// The grid keeps no Alt key for itself: Alt and a letter press the screen's button.
class TLeaveAltKeys : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    // Qt offers a key to the focused widget as ShortcutOverride before it tries shortcuts.
    // Ignoring the event and returning true keeps the grid from claiming it, so the shortcut still
    // fires. The modifier test is exact: Ctrl+Alt with a letter passes through untouched.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::AltModifier) {
      event->ignore();
      return true;
    }
    return false;
  }
};

}  // namespace

class TRiceGrid::TRows : public TBookRows {
 public:
  using TBookRows::TBookRows;
  void Show(size_t count, const std::function<void(size_t, TDataSet&)>& fill) { Fill(count, fill); }
};

TRiceGrid::TRiceGrid(QWidget* parent, const char* name, std::span<const TColumnDef> columns,
                     std::span<const char* const> totals)
    : rows_(std::make_unique<TRows>(columns)) {
  grid_ = BookGridView(parent, rows_.get(), name);
  grid_->installEventFilter(new TLeaveAltKeys(grid_));
  SetUpGrid(grid_, columns);
  totals_ = new TGridTotals(grid_, "Total", parent);
  for (const char* field : totals) {
    totals_->AddTotal(field, (std::string(name) + "_" + field).c_str(), kRiceFigure);
    // Show looks the totals up again by these names, so it needs the same spelling AddTotal was
    // given.
    totalFields_.emplace_back(field);
  }
  totals_->setVisible(!totals.empty());
}

// The body runs before the members are destroyed, so the view drops its model while rows_ still
// exists.
TRiceGrid::~TRiceGrid() { grid_->setModel(nullptr); }

void TRiceGrid::Show(size_t count, const std::function<void(size_t, TDataSet&)>& fill) {
  rows_->Show(count, fill);
  TDataSet& rows = rows_->DataSet();
  for (const std::string& field : totalFields_) {
    double sum = 0;
    // The sum goes through R2 after each addition, not once at the end. With no rows the loop is
    // skipped and the total shown is 0.
    for (rows.First(); !rows.Eof(); rows.Next()) sum = R2(static_cast<long double>(sum) + rows[field].AsFloat());
    totals_->ShowTotal(field, sum);
  }
  // The summing loops leave the cursor past the last row, or where Show's caller put it if there
  // are no totals.
  rows.First();
  FitGridColumns(grid_);
}

void TRiceGrid::SetMoved(TDataSet& row, const char* field, double value) {
  // The comparison is with exactly 0: a leftover of 0.001 counts as movement and is written.
  if (value != 0) row[field].SetAsFloat(value);
}

QString TRiceGrid::Cell(int row, const char* field) const {
  return grid_->model()->index(row, GridColumnOf(grid_, field)).data().toString();
}

int TRiceGrid::RowCount() const { return grid_->model()->rowCount(); }

TRiceReportScreen::TRiceReportScreen(QWidget* owner, const char* objectName, const char* caption)
    : T_FormCustomPlainDialogNew(owner) {
  setObjectName(objectName);
  setWindowTitle(caption);
  body_ = new QVBoxLayout(cxGroupBox1);
  body_->setContentsMargins(4, 4, 4, 4);
  Bar = new QWidget(cxGroupBox1);
  bar_ = new QHBoxLayout(Bar);
  bar_->setContentsMargins(0, 0, 0, 0);
  body_->addWidget(Bar);
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  resize(1100, 600);
}

TRiceReportScreen::~TRiceReportScreen() = default;

void TRiceReportScreen::AddPeriodBar(const QDate& today) {
  auto* caption = new QLabel("> Date  ", Bar);
  cxDateFrom = BookDateBox(Bar, "cxDateFrom");
  cxDateTo = BookDateBox(Bar, "cxDateTo");
  caption->setBuddy(cxDateFrom);
  auto* to = new QLabel("To", Bar);
  to->setBuddy(cxDateTo);
  // Only the month number is taken from today; its year is ignored in favour of the open year's.
  const TReturnPeriod month = MonthPeriod(today.month(), CurrentFromYear, CurrentToYear);
  cxDateFrom->setDate(month.FromDate);
  cxDateTo->setDate(month.ToDate);
  for (QWidget* w : std::initializer_list<QWidget*>{caption, cxDateFrom, to, cxDateTo}) bar_->addWidget(w);
  cxDateTo->installEventFilter(this);
  AddRefreshButton();
}

void TRiceReportScreen::AddRefreshButton() {
  btnRefresh = BookRefreshButton(Bar, ActRefresh);
  btnRefresh->setObjectName("btnRefresh");
  bar_->addWidget(btnRefresh);
}

QAction* TRiceReportScreen::AddBarButton(const QString& text, const char* name, QPushButton*& button) {
  QAction* action = AddPanelAction(Bar, text, name, button);
  bar_->addWidget(button);
  return action;
}

void TRiceReportScreen::ActRefreshExecute() {
  // Without a period bar both dates stay null QDates, skip the check and reach Build like that.
  QDate from, to;
  if (cxDateFrom) {
    from = cxDateFrom->date();
    to = cxDateTo->date();
    if (!ValidRicePeriod(from, to, FinYearStart, FinYearEnd)) {
      ShowMessage(kInvalidDateRange);
      return;
    }
  }
  {
    // The inner block destroys the wait window before activateWindow() is called.
    TFormWaitMessage wait(this);
    wait.ShowNow();
    RunBookRefresh(ActRefresh, [&] { Build(from, to); });
  }
  // The keyboard comes back from the wait window to the rows.
  activateWindow();
}

bool TRiceReportScreen::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier && PeriodBox()) {
    PeriodBox()->setFocus();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TRiceReportScreen::showEvent(QShowEvent* event) {
  T_FormCustomPlainDialogNew::showEvent(event);
  if (PeriodBox()) PeriodBox()->setFocus();
}

bool TRiceReportScreen::eventFilter(QObject* watched, QEvent* event) {
  // Past the To date the register is built for the period.
  if (watched == cxDateTo && LeavesForGood(event)) ActRefreshExecute();
  // The event is passed on after the refresh, so the base class still decides what becomes of it.
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

}  // namespace tarn
