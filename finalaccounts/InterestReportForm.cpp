/*
 * Runs the interest report as three modal screens. The list loads the firm's accounts once into a
 * data set, where ticks and the search decide which accounts are chosen; Enter gathers their ids
 * and opens the settings dialog. That dialog writes its boxes back into the list's Settings
 * however it closes, and only a processed one leads on to the detail. The detail takes copies of
 * the settings and ids, computes each account's rows through AccountInterest and closes each
 * account with a total row. In the list and the detail a grid shows a member data set through a
 * model, which must be detached before the members go.
 */
#include "finalaccounts/InterestReportForm.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "books/BookScreen.h"
#include "books/PostingChart.h"
#include "framework/DisplayFormat.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/DataSetModel.h"
#include "platform/Messages.h"

namespace tarn {

// Set by the runner for as long as the list is on screen, and null again afterwards.
TFormInterestReport1* FormInterestReport1 = nullptr;

namespace {

// The rows also hold mainID and PartyGroupID, which have no column here but are still matched by
// the search.
const TColumnDef kListColumns[] = {
    {.field = "Tick", .caption = "Select", .width = TWidth::Code},
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "GroupName", .caption = "Group Name"},
    {.field = "CityName", .caption = "City Name"},
};

const TColumnDef kDetailColumns[] = {
    {.field = "PartyName", .caption = "Account Name"},
    {.field = "Type", .caption = "Type", .width = TWidth::Code},
    {.field = "DocNo", .caption = "Doc.No."},
    {.field = "DocDate", .caption = "Doc.Date", .format = kDate},
    {.field = "Debit", .caption = "Debit", .format = MoneyAs("0.00;;''")},
    {.field = "Credit", .caption = "Credit", .format = MoneyAs("0.00;;''")},
    {.field = "Balance", .caption = "Balance", .format = kMoney},
    {.field = "Days", .caption = "Days", .format = TFormat{TFigure::Whole, "0;;''"}},
    {.field = "rInterest", .caption = "Rec.Interest", .format = kMoney},
    {.field = "pInterest", .caption = "Pay.Interest", .format = kMoney},
    {.field = "nInterest", .caption = "Net Interest", .format = kMoney},
};

// Shared by the list and the detail. Cells can't be edited in place, so a tick changes through
// ToggleTick alone, and a single selected row gives the list one current account to fall back on.
QTableView* ReadOnlyGrid(QWidget* parent, const char* name) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->hide();
  return grid;
}

}  // namespace

// ---- The list ---------------------------------------------------------------------

TFormInterestReport1::TFormInterestReport1(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormInterestReport1");
  setWindowTitle("Interest Report (List)");
  resize(760, 600);
  Settings.FromDate = FinYearStart;
  // The period opens on the year so far: it ends today, or at the year's end once that has passed.
  Settings.ToDate = std::min(FinYearEnd, QDate::currentDate());
  // Fields have to be defined before Open, and the set has to be open before the query below
  // appends to it.
  for (const char* f : {"PartyName", "GroupName", "CityName"}) qList.AddFieldDef(f, TFieldType::ftString, 50);
  qList.AddFieldDef("mainID", TFieldType::ftInteger);
  qList.AddFieldDef("PartyGroupID", TFieldType::ftInteger);
  qList.AddFieldDef("Tick", TFieldType::ftString, 1);
  qList.Open();
  // The left join keeps accounts whose group is missing; their group name is then read as empty
  // text. Tick isn't set here, so each account starts unticked, in step with SelectedCount at 0.
  MainConnections().Conn_Data.ForEachRow(
      "SELECT p.mainID, p.PartyName, g.GroupName, p.CityName, p.PartyGroupID FROM mst_Party p "
      "LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID WHERE p.FirmID = :firm "
      "ORDER BY g.GroupName COLLATE NOCASE, p.PartyName COLLATE NOCASE",
      {{":firm", TValue{static_cast<long long>(CurrentFirmID)}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        qList.Append();
        qList["mainID"].SetAsInteger(IdOrZero(v[0]));
        qList["PartyName"].SetAsString(TextOrEmpty(v[1]));
        qList["GroupName"].SetAsString(TextOrEmpty(v[2]));
        qList["CityName"].SetAsString(TextOrEmpty(v[3]));
        qList["PartyGroupID"].SetAsInteger(IdOrZero(v[4]));
        qList.Post();
      });
  // A row passes the search when any of its columns holds it, without case:
  // its texts, its id, its group's id and its tick (1 or 0).
  qList.OnFilterRecord = [this](TDataSet& ds) {
    // The search box is created further down, after this handler is installed. That order works
    // because filtering is first switched on by the box's own textChanged, when the box surely
    // exists.
    const QString wanted = _EditSearch->text().trimmed();
    if (wanted.isEmpty()) return true;
    for (const char* f : {"PartyName", "GroupName", "CityName"})
      if (QString::fromStdString(ds[f].AsString()).contains(wanted, Qt::CaseInsensitive)) return true;
    // Numbers match on any part, like the texts: typing 1 finds the ticked rows, but also ids such
    // as 12 or 31.
    for (const QString& number : {QString::number(ds["mainID"].AsInteger()),
                                  QString::number(ds["PartyGroupID"].AsInteger()),
                                  QString(ds["Tick"].AsString() == "*" ? "1" : "0")})
      if (number.contains(wanted)) return true;
    return false;
  };
  qList.First();

  auto* body = new QVBoxLayout(cxGroupBox1);
  auto* head = new QHBoxLayout;
  body->addLayout(head);
  _EditSearch = new QLineEdit(cxGroupBox1);
  _EditSearch->setObjectName("_EditSearch");
  // Lets eventFilter see the box's keys first, so arrows and Enter can drive the grid while the
  // user is still typing.
  _EditSearch->installEventFilter(this);
  head->addWidget(BoxCaption("> &Search", _EditSearch, cxGroupBox1));
  head->addWidget(_EditSearch, 1);
  body->addWidget(BookHintLine(cxGroupBox1, "Press (*) for select record(s), 'ENTER' for view selected report", "lblHint"));
  cxGridList = ReadOnlyGrid(cxGroupBox1, "cxGridList");
  // The model reads qList directly, so grid rows are the data set's rows that pass the filter, in
  // the same order.
  model_ = std::make_unique<TDataSetModel>(qList);
  cxGridList->setModel(model_.get());
  SetUpGrid(cxGridList, kListColumns);
  body->addWidget(cxGridList, 1);
  lblSelect = new QLabel("   0 Record select...", cxGroupBox1);
  lblSelect->setObjectName("lblSelect");
  body->addWidget(lblSelect);
  connect(_EditSearch, &QLineEdit::textChanged, this, [this] {
    // Switching the filter on again for each change does no harm; Refilter then tests the rows
    // against the new text. The first remaining row becomes current, so Enter straight from the
    // search box has an account to report.
    qList.SetFiltered(true);
    qList.Refilter();
    qList.First();
    if (model_->rowCount() > 0) cxGridList->setCurrentIndex(model_->index(0, GridColumnOf(cxGridList, "PartyName")));
  });
  // A current row from the start lets Enter work before anything is ticked or searched.
  if (model_->rowCount() > 0) cxGridList->setCurrentIndex(model_->index(0, GridColumnOf(cxGridList, "PartyName")));
  cxGridList->setFocus();
}

// Members are destroyed before the base class deletes the child widgets, so model_ would go while
// the grid still shows it. The grid lets go of it first.
TFormInterestReport1::~TFormInterestReport1() { cxGridList->setModel(nullptr); }

// Finds the grid's current row in the data set, flips its mark and moves one row down, so repeated
// presses tick a run of accounts.
void TFormInterestReport1::ToggleTick() {
  const int row = cxGridList->currentIndex().row();
  if (row < 0 || row >= model_->rowCount()) return;
  // A grid row is a position among the rows that pass the search, so the data set is walked from
  // its first such row rather than looked up by id.
  qList.First();
  qList.MoveBy(row);
  const bool ticked = qList["Tick"].AsString() == "*";
  qList.Edit();
  qList["Tick"].SetAsString(ticked ? "" : "*");
  qList.Post();
  // Kept by hand instead of counted from the rows, so it also includes ticked accounts that the
  // search hides. Any other code that changes Tick would have to change this count too.
  SelectedCount += ticked ? -1 : 1;
  lblSelect->setText(QString("   %1 Record selected...").arg(SelectedCount));
  // On the last row the current cell stays where it is.
  if (row + 1 < model_->rowCount()) cxGridList->setCurrentIndex(model_->index(row + 1, cxGridList->currentIndex().column()));
}

// Walks the rows that pass the search, so ticked accounts it hides are left out although
// SelectedCount still counts them. With two ticked and one hidden, one id comes back; with both
// hidden, none does, and the current row doesn't step in for them.
std::vector<long long> TFormInterestReport1::ChosenAccounts() {
  std::vector<long long> ids;
  // Taken before the walk, which moves the data set's own position.
  const int current = cxGridList->currentIndex().row();
  int n = 0;
  // n numbers the visited rows from 0, which makes it comparable with the grid's row. It matters
  // only while nothing is ticked.
  for (qList.First(); !qList.Eof(); qList.Next(), ++n)
    if (SelectedCount == 0 ? n == current : qList["Tick"].AsString() == "*") ids.push_back(qList["mainID"].AsInteger());
  return ids;
}

void TFormInterestReport1::OpenInterestDetail() {
  if (model_->rowCount() == 0) return;
  // Gathered before the settings dialog opens, so the choice is the one on screen when Enter was
  // pressed.
  const std::vector<long long> accounts = ChosenAccounts();
  bool processed = false;
  {
    // Works on the list's own Settings by reference. The inner block destroys the dialog before
    // the detail opens, and its result is carried out in processed.
    TFormInterestReport2 filters(this, Settings);
    filters.ShowModal();
    processed = filters.IsProcessed;
  }
  activateWindow();
  // A cancelled dialog ends here, yet what was typed in it is already stored in Settings for the
  // next time.
  if (!processed) return;
  TFormInterestReport3 detail(this, Settings, accounts);
  detail.ShowModal();
  activateWindow();
}

bool TFormInterestReport1::FormKeyDown(QKeyEvent* key) {
  // Compares the typed text and not a key code, so the asterisk of the main keys and that of the
  // number pad both tick. It counts only while the grid has the focus; in the search box it is
  // ordinary text.
  if (cxGridList->hasFocus() && key->text() == "*") {
    ToggleTick();
    return true;
  }
  if (cxGridList->hasFocus() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    OpenInterestDetail();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

// Keys typed in the search box: Up and Down move the grid's current row without leaving the box,
// Enter opens the report, and the keys that move sideways or by pages hand the focus to the grid.
// Everything else goes on to the base class.
bool TFormInterestReport1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _EditSearch && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Without a current cell both are -1. The column is raised to 0 so that a valid index can be
    // built, and the clamp below does the same for the row.
    const int row = cxGridList->currentIndex().row(), column = std::max(0, cxGridList->currentIndex().column());
    switch (key->key()) {
      case Qt::Key_Down:
      case Qt::Key_Up:
        // From row 0, Up gives -1 and is held at 0; from the last row, Down stays there. An empty
        // grid is passed over, as the clamp would have no valid range.
        if (model_->rowCount() > 0)
          cxGridList->setCurrentIndex(model_->index(
              std::clamp(row + (key->key() == Qt::Key_Down ? 1 : -1), 0, model_->rowCount() - 1), column));
        return true;
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_PageUp:
      // Returning false lets the box handle this key as well; the keys after it go to the grid.
      case Qt::Key_PageDown: cxGridList->setFocus(); return false;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        OpenInterestDetail();
        return true;
      default: break;
    }
  }
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

// ---- The settings -----------------------------------------------------------------

TFormInterestReport2::TFormInterestReport2(QWidget* owner, TInterestSettings& settings)
    : T_FormCustomPlainDialogNew(owner), settings_(settings) {
  // Shows the settings handed in. They are held by reference and written back in done, so they
  // have to outlive the dialog.
  setObjectName("FormInterestReport2");
  setWindowTitle("Interest Report (Filters)");
  auto* grid = new QGridLayout(cxGroupBox1);
  cxDateFrom = BookDateBox(cxGroupBox1, "cxDateFrom");
  cxDateTo = BookDateBox(cxGroupBox1, "cxDateTo");
  cxDateFrom->setDate(settings.FromDate);
  cxDateTo->setDate(settings.ToDate);
  grid->addWidget(BoxCaption("Period", cxDateFrom, cxGroupBox1), 0, 0);
  grid->addWidget(cxDateFrom, 0, 1);
  grid->addWidget(BoxCaption("To", cxDateTo, cxGroupBox1), 0, 2);
  grid->addWidget(cxDateTo, 0, 3);
  EditDueDays = new QLineEdit(cxGroupBox1);
  EditDueDays->setObjectName("EditDueDays");
  EditDueDays->setEnabled(false);  // due days come from the account master only
  grid->addWidget(BoxCaption("Due Days", EditDueDays, cxGroupBox1), 1, 0);
  grid->addWidget(EditDueDays, 1, 1);
  CmbMethod = new QComboBox(cxGroupBox1);
  CmbMethod->setObjectName("CmbMethod");
  CmbMethod->addItems({"Simple", "Compound"});
  CmbMethod->setCurrentText(QString::fromStdString(settings.Method));
  grid->addWidget(BoxCaption("Interest &Method", CmbMethod, cxGroupBox1), 2, 0);
  grid->addWidget(CmbMethod, 2, 1);
  CmbFrequency = new QComboBox(cxGroupBox1);
  CmbFrequency->setObjectName("CmbFrequency");
  CmbFrequency->addItems({"Daily", "Yearly"});
  CmbFrequency->setCurrentText(QString::fromStdString(settings.Frequency));
  grid->addWidget(BoxCaption("Interest &Frequency", CmbFrequency, cxGroupBox1), 3, 0);
  grid->addWidget(CmbFrequency, 3, 1);
  // Builds one rate row: the box, its caption and its formatting. The box pointer comes in by
  // reference because the member itself has to be set for done to read it later.
  auto rate = [this, grid](QLineEdit*& box, const char* name, const QString& caption, double value, int row) {
    box = new QLineEdit(DisplayFigure(value, kPercent, TShownIn::Screen).c_str(), cxGroupBox1);
    box->setObjectName(name);
    // Percentages from 0 to 100 with at most two decimals. The box owns its validator.
    box->setValidator(new QDoubleValidator(0, 100, 2, box));
    box->setAlignment(Qt::AlignRight);
    // Left, however it is left: the typed rate in the shape of the other.
    connect(box, &QLineEdit::editingFinished, box, [box] {
      box->setText(QString::fromStdString(DisplayFigure(box->text().toDouble(), kPercent, TShownIn::Screen)));
    });
    grid->addWidget(BoxCaption(caption, box, cxGroupBox1), row, 0);
    grid->addWidget(box, row, 1);
  };
  rate(EditPayable, "EditPayable", "&Payable %", settings.PayableRate, 4);
  rate(EditReceivable, "EditReceivable", "R&eceivable %", settings.ReceivableRate, 5);
  grid->addWidget(new QLabel("(Due Days and Interest % are pickup from master, if define)", cxGroupBox1), 6, 0, 1, 4);
  ActProcess = AddBarAction("&Process", "btnProcess", btnProcess);
  connect(ActProcess, &QAction::triggered, this, [this] { ActProcessExecute(); });
  // Frequency can be chosen under Compound only. The direct call below sets the first state,
  // because the method was put in the box before the signal was connected.
  auto frequency = [this] { CmbFrequency->setEnabled(CmbMethod->currentText() == "Compound"); };
  connect(CmbMethod, &QComboBox::currentTextChanged, this, frequency);
  frequency();
}

// Both ends must lie within the financial year and in order; a single day, from equal to to, is
// accepted. A refused period leaves the dialog open for correction.
void TFormInterestReport2::ActProcessExecute() {
  const QDate from = cxDateFrom->date(), to = cxDateTo->date();
  if (from < FinYearStart || to > FinYearEnd || to < from) {
    ShowMessage(kInvalidDateRange);
    return;
  }
  // Set before accept closes the dialog: the list reads this flag, not the dialog's result, to
  // decide whether to open the detail.
  IsProcessed = true;
  accept();
}

// However it closes, the next opening shows what was typed.
void TFormInterestReport2::done(int result) {
  // The period is stored as it stands, even one that Process would refuse, since the check is made
  // again on each Process.
  settings_.FromDate = cxDateFrom->date();
  settings_.ToDate = cxDateTo->date();
  settings_.Method = CmbMethod->currentText().toStdString();
  settings_.Frequency = CmbFrequency->currentText().toStdString();
  // Text that isn't a number reads as 0, so an emptied box is stored as a rate of 0.
  settings_.PayableRate = EditPayable->text().toDouble();
  settings_.ReceivableRate = EditReceivable->text().toDouble();
  T_FormCustomPlainDialogNew::done(result);
}

// ---- The detail -------------------------------------------------------------------

TFormInterestReport3::TFormInterestReport3(QWidget* owner, const TInterestSettings& settings,
                                           std::vector<long long> accounts)
    : T_FormCustomPlainDialogNew(owner), settings_(settings), accounts_(std::move(accounts)) {
  // Keeps its own copies of the settings and the account ids, so Refresh repeats the same report
  // on the ledger as it then is.
  setObjectName("FormInterestReport3");
  setWindowTitle("Interest Report (Detail)");
  resize(1100, 640);
  for (const char* f : {"PartyName", "Type", "DocNo"}) qDetail.AddFieldDef(f, TFieldType::ftString, 50);
  qDetail.AddFieldDef("DocDate", TFieldType::ftDate);
  for (const char* f : {"Debit", "Credit", "Balance"}) qDetail.AddFieldDef(f, TFieldType::ftFloat);
  qDetail.AddFieldDef("Days", TFieldType::ftInteger);
  for (const char* f : {"rInterest", "pInterest", "nInterest"}) qDetail.AddFieldDef(f, TFieldType::ftFloat);
  qDetail.Open();
  auto* body = new QVBoxLayout(cxGroupBox1);
  auto* head = new QHBoxLayout;
  body->addLayout(head);
  cxDateFrom = BookDateBox(cxGroupBox1, "cxDateFrom");
  cxDateTo = BookDateBox(cxGroupBox1, "cxDateTo");
  cxDateFrom->setDate(settings.FromDate);
  cxDateTo->setDate(settings.ToDate);
  // The dates only show the period the rows were computed for; changing it means going back
  // through the settings dialog.
  cxDateFrom->setEnabled(false);
  cxDateTo->setEnabled(false);
  head->addWidget(BoxCaption("> Date", cxDateFrom, cxGroupBox1));
  head->addWidget(cxDateFrom);
  head->addWidget(BoxCaption("To", cxDateTo, cxGroupBox1));
  head->addWidget(cxDateTo);
  head->addStretch(1);
  cxGridList = ReadOnlyGrid(cxGroupBox1, "cxGridList");
  model_ = std::make_unique<TDataSetModel>(qDetail);
  cxGridList->setModel(model_.get());
  SetUpGrid(cxGridList, kDetailColumns);
  body->addWidget(cxGridList, 1);
  ActRefresh = AddBarAction("&Refresh", "btnRefresh", btnRefresh);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  connect(ActExport, &QAction::triggered, this, [this] {
    // The path is kept so that the exported file can be found afterwards.
    LastExport = ExportGridToExcel(windowTitle().toStdString(), *cxGridList);
    cxGridList->setFocus();
  });
  // The first fill comes last, because it needs the open data set, the model and the grid with its
  // columns.
  ActRefreshExecute();
}

// As in the list: the grid drops the model before the members are destroyed.
TFormInterestReport3::~TFormInterestReport3() { cxGridList->setModel(nullptr); }

void TFormInterestReport3::ActRefreshExecute() {
  // Holds the bound controls back while the rows are rebuilt. The matching EnableControls has to
  // follow once the set is complete.
  qDetail.DisableControls();
  // Starts from an empty set, so a second Refresh doesn't add to the rows of the first.
  qDetail.Close();
  qDetail.Open();
  // MasterRates keeps its default of true, so under Simple an account's own rates above 0 win over
  // the ones typed. AccountInterest takes the terms by value, so this one set serves all the
  // accounts.
  TInterestTerms terms;
  terms.Method = settings_.Method;
  terms.PayableRate = settings_.PayableRate;
  terms.ReceivableRate = settings_.ReceivableRate;
  terms.ToDate = settings_.ToDate;
  for (long long account : accounts_) {
    const std::vector<TInterestRow> rows =
        AccountInterest(MainConnections().Conn_Data, account, settings_.FromDate, settings_.ToDate, terms);
    // An account without rows, or whose ledger couldn't be refreshed, gets no total row either.
    if (rows.empty()) continue;
    TInterestRow total;
    total.PartyName = rows.front().PartyName;
    total.DocNo = "Total";
    for (const TInterestRow& r : rows) {
      qDetail.Append();
      qDetail["PartyName"].SetAsString(r.PartyName);
      qDetail["Type"].SetAsString(r.Type);
      qDetail["DocNo"].SetAsString(r.DocNo);
      qDetail["DocDate"].SetAsDate(r.DocDate);
      qDetail["Debit"].SetAsFloat(r.Debit);
      qDetail["Credit"].SetAsFloat(r.Credit);
      qDetail["Balance"].SetAsFloat(r.Balance);
      // The fields of a row that stands no day are left unset rather than written as 0.
      if (r.Days > 0) {
        qDetail["Days"].SetAsInteger(r.Days);
        qDetail["rInterest"].SetAsFloat(r.rInterest);
        qDetail["pInterest"].SetAsFloat(r.pInterest);
        qDetail["nInterest"].SetAsFloat(r.nInterest);
      }
      qDetail.Post();
      total.Debit += r.Debit, total.Credit += r.Credit;
      total.rInterest += r.rInterest, total.pInterest += r.pInterest, total.nInterest += r.nInterest;
    }
    // The account's footer: the sums of its amounts and interest.
    qDetail.Append();
    qDetail["PartyName"].SetAsString(total.PartyName);
    qDetail["DocNo"].SetAsString(total.DocNo);
    // Balance and Days stay unset here, as a sum of running balances would mean nothing. The sums
    // are rounded once at this point, which removes the small errors of adding doubles.
    for (auto [field, value] : {std::pair{"Debit", total.Debit}, std::pair{"Credit", total.Credit},
                                std::pair{"rInterest", total.rInterest}, std::pair{"pInterest", total.pInterest},
                                std::pair{"nInterest", total.nInterest}})
      qDetail[field].SetAsFloat(R2(value));
    qDetail.Post();
  }
  qDetail.First();
  qDetail.EnableControls();
  // Placed after EnableControls, when the model shows the finished rows.
  if (model_->rowCount() > 0) cxGridList->setCurrentIndex(model_->index(0, GridColumnOf(cxGridList, "Type")));
}

void RegisterInterestReportRunner() {
  // The form lives on the stack for the length of ShowModal. clear is declared after it and so
  // destroyed before it, which resets the global pointer while the form still exists, also when an
  // exception leaves the function.
  RegisterFormRunner("TFormInterestReport1", [](QWidget* owner, const TLaunchArgs&) {
    TFormInterestReport1 form(owner);
    FormInterestReport1 = &form;
    struct Clear {
      ~Clear() { FormInterestReport1 = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
