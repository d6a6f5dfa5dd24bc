/*
 * Makes a run of dated vouchers from one set of parameters, in two dialogs. The first keeps its
 * boxes bound to the single row of qParams and, on Preview, has that row checked and turned into
 * proposed vouchers. The second holds the proposals in qList, where they can be ticked, edited or
 * moved by a day, and on Generate has the ticked ones written to the data connection. The second
 * dialog reads the parameters again from the first, which therefore has to outlive it. The field
 * tables tie records, datasets and boxes together by name.
 */
#include "vouchers/AutoVoucherEntryForm.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <random>

#include "framework/DBControls.h"
#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/RecordFields.h"
#include "masters/GridDelegates.h"
#include "platform/Messages.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

namespace {

// The parameters' row, in the order of its fields; the voucher's own boxes start empty.
using P = TRecurringParams;
// One table serves both ways: WriteRecord fills the row from it and Params reads the row back
// through it, so a parameter left out here never reaches the schedule. The names must match the
// .field of the header boxes. A closing false marks the voucher's own boxes.
const TRecordField<P> kParamFields[] = {
    {"VouType", &P::vouType, 100, false}, {"VouNo", &P::firstNumber, 100, false},
    {"Remark1", &P::remark1, 100, false}, {"Remark2", &P::remark2, 100, false},
    {"Remark3", &P::remark3, 100, false}, {"Type", &P::schedule},
    {"Holiday", &P::holiday},             {"FromCDay", &P::fromCDay},
    {"ToCDay", &P::toCDay},               {"OppAc", &P::oppAccount, 0, false},
    {"CreditAc", &P::creditAccount, 0, false}, {"Amount", &P::amount, 0, false},
    {"FromDay", &P::fromDay},             {"ToDay", &P::toDay},
    {"Duration", &P::duration},           {"Variation", &P::variation},
    {"StartDate", &P::start},             {"EndDate", &P::end}};
// A proposed voucher's row of the list.
using V = TRecurringVoucher;
const TRecordField<V> kVoucherFields[] = {{"IsSelect", &V::selected}, {"VouNo", &V::number, 16},
                                          {"VouDate", &V::date},      {"VouDay", &V::day, 3},
                                          {"Amount", &V::amount},     {"Remark1", &V::remark1},
                                          {"Remark2", &V::remark2},   {"Remark3", &V::remark3}};

constexpr THeaderField kMain[] = {
    {.name = "CmbVouType", .caption = "Voucher Type", .field = "VouType", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "EditVoucher", .caption = "Voucher No.", .field = "VouNo", .width = TWidth::Number, .maxLength = 16},
    {.name = "CmbOppAc", .caption = "Opp.Account", .field = "OppAc", .box = TBox::Combo, .width = TWidth::Name},
    {.name = "CmbCredit", .caption = "Credit A/c.", .field = "CreditAc", .box = TBox::Combo, .width = TWidth::Name},
};
constexpr auto kRemarks = VoucherRemarkFields(2);
constexpr THeaderField kPeriod[] = {
    {.name = "cxDateEdit1", .caption = "Start Date", .field = "StartDate", .box = TBox::Date, .at = TAt::NewRow},
    {.name = "cxDateEdit2", .caption = "End Date", .field = "EndDate", .box = TBox::Date},
    {.name = "CmbType", .caption = "Type", .field = "Type", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "CmbHoliday", .caption = "Holiday", .field = "Holiday", .box = TBox::Combo, .width = TWidth::Code},
    {.name = "EditAmount", .caption = "Amount", .field = "Amount", .width = TWidth::Amount, .format = kWhole},
};
constexpr THeaderField kMonthly[] = {
    {.name = "EditFromDay", .caption = "From Date", .field = "FromDay", .width = TWidth::Code, .format = kWhole},
    {.name = "EditToDay", .caption = "To Date", .field = "ToDay", .width = TWidth::Code, .format = kWhole},
};
constexpr THeaderField kRegular[] = {
    {.name = "EditDuration", .caption = "Duration", .field = "Duration", .width = TWidth::Code, .format = kWhole},
    {.name = "lblDays", .field = "", .box = TBox::Text, .at = TAt::Beside},
    {.name = "EditVariation", .caption = "Variation", .field = "Variation", .width = TWidth::Code, .format = kWhole},
    {.name = "lblPercent", .field = "", .box = TBox::Text, .at = TAt::Beside},
};
constexpr THeaderField kWeekly[] = {
    {.name = "CmbFromCDay", .caption = "From Day", .field = "FromCDay", .box = TBox::Combo, .width = TWidth::Code},
    {.name = "CmbToCDay", .caption = "To Day", .field = "ToCDay", .box = TBox::Combo, .width = TWidth::Code},
};
// The place of a name here is the number of its page in Schedules: Regular is 1, so the pages must
// be added in this same order.
constexpr const char* kScheduleNames[] = {"Monthly", "Regular", "Weekly"};

constexpr TColumnDef kList[] = {
    {.field = "IsSelect", .caption = " ", .width = TWidth::Code},
    {.field = "VouNo", .caption = "Vou.No.", .width = TWidth::Number},
    {.field = "VouDate", .caption = "Vou.Date", .format = kDate},
    {.field = "VouDay", .caption = "Day", .width = TWidth::Code},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
    {.field = "Remark1", .caption = "Remark 1", .width = TWidth::Description},
    {.field = "Remark2", .caption = "Remark 2", .width = TWidth::Choice},
    {.field = "Remark3", .caption = "Remark 3", .width = TWidth::Choice},
};
constexpr THeaderField kRecordView[] = {
    {.name = "EditVouNo", .caption = "Vou.No.", .field = "VouNo", .width = TWidth::Number, .maxLength = 16},
    {.name = "EditVouDate", .caption = "Vou.Date", .field = "VouDate", .box = TBox::Date},
    {.name = "EditAmount", .caption = "Amount", .field = "Amount", .width = TWidth::Amount, .format = kMoney},
    {.name = "EditRemark1", .caption = "Remark 1", .field = "Remark1", .width = TWidth::Line, .maxLength = 100},
    {.name = "EditRemark2", .caption = "Remark 2", .field = "Remark2", .width = TWidth::Line, .maxLength = 100},
    {.name = "EditRemark3", .caption = "Remark 3", .field = "Remark3", .width = TWidth::Line, .maxLength = 100},
};

// Each text is both what the box shows and what the field stores, so the schedule and day names
// compared elsewhere must be spelt as in these lists.
std::vector<std::pair<std::string, TValue>> Texts(std::initializer_list<const char*> texts) {
  std::vector<std::pair<std::string, TValue>> out;
  for (const char* t : texts) out.emplace_back(t, TValue{std::string(t)});
  return out;
}

// The accounts a recurring voucher may go to: no bank, no account of the
// groups 3, 5, 12 and 13 or their sub-groups, none of group 41.
std::vector<std::pair<std::string, TValue>> OppositeAccounts() {
  // The SQL picks the firm's accounts and the loop drops the barred groups. A choice shows the
  // name and stores mainID; accounts sharing a name keep a fixed order by mainID.
  std::vector<std::pair<std::string, TValue>> out;
  MainConnections().Conn_Data.ForEachRow(
      "SELECT mainID, PartyName, PartyGroupID FROM mst_Party WHERE FirmID = :f ORDER BY PartyName, mainID",
      {{":f", TValue{static_cast<long long>(CurrentFirmID)}}}, [&](const auto&, const std::vector<TValue>& v) {
        const int group = static_cast<int>(ValueToInteger(v[2]));
        if (!IsBankGroup(group) && !IsGroupFamily_3_5_12_13(group) && group != 41)
          out.emplace_back(ValueToString(v[1]), v[0]);
      });
  return out;
}

}  // namespace

// ---- The parameters ----

TFormAutoVoucherEntry::TFormAutoVoucherEntry(QWidget* owner)
    : T_FormCustomPlainDialogNew(owner), Random(SeededRandom(std::random_device{}())) {
  setObjectName("FormAutoVoucherEntry");
  setWindowTitle("Auto Voucher Entry");
  // qParams holds one appended row, which is what the boxes are bound to and what Params reads; it
  // must exist before the defaults are written and the boxes laid out.
  DefineRecordFields(qParams, std::span(kParamFields));
  qParams.Open();
  qParams.Append();
  // The year's period and the schedule's defaults; the voucher's own boxes start empty.
  TRecurringParams defaults;
  defaults.start = FinYearStart;
  defaults.end = FinYearEnd;
  WriteRecord(qParams, defaults, std::span(kParamFields), true);

  auto* box = new QVBoxLayout(cxGroupBox1);
  box->setContentsMargins(4, 4, 4, 4);
  auto* panel = new QWidget(cxGroupBox1);
  boxes_ = LayOutFields(panel, qParams, JoinFields({kMain, kRemarks, kPeriod}), 2);
  box->addWidget(panel);
  Schedules = new QStackedWidget(cxGroupBox1);
  Schedules->setObjectName("Schedules");
  // Pages go in as Monthly, Regular, Weekly, the order of kScheduleNames, since ParamsChanged
  // picks them by index. Each page's boxes are kept in a set of their own, so a box is looked up
  // in the set of its page.
  for (auto [fields, boxes] : {std::pair{std::span<const THeaderField>(kMonthly), &monthly_},
                               std::pair{std::span<const THeaderField>(kRegular), &regular_},
                               std::pair{std::span<const THeaderField>(kWeekly), &weekly_}}) {
    auto* page = new QWidget(Schedules);
    *boxes = LayOutFields(page, qParams, fields, 2);
    Schedules->addWidget(page);
  }
  box->addWidget(Schedules);
  box->addStretch(1);
  regular_.Box<QLabel>("lblDays")->setText("Days");
  regular_.Box<QLabel>("lblPercent")->setText("%");
  TakeBoxes<TBoundComboBox>(boxes_, {{"CmbVouType", &CmbVouType}, {"CmbOppAc", &CmbOppAc}, {"CmbCredit", &CmbCredit},
                                     {"CmbType", &CmbType}, {"CmbHoliday", &CmbHoliday}});
  TakeBoxes<TBoundComboBox>(weekly_, {{"CmbFromCDay", &CmbFromCDay}, {"CmbToCDay", &CmbToCDay}});
  // The types in the order of their descriptions.
  CmbVouType->SetChoices({{"Cash Payment", TValue{std::string("CPAY")}},
                          {"Cash Receipt", TValue{std::string("CREC")}},
                          {"Journal", TValue{std::string("JRNL")}}});
  const auto accounts = OppositeAccounts();
  CmbOppAc->SetChoices(accounts);
  CmbCredit->SetChoices(accounts);
  CmbType->SetChoices(Texts({"Monthly", "Regular", "Weekly"}));
  const auto days = Texts({"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"});
  for (TBoundComboBox* b : {CmbHoliday, CmbFromCDay, CmbToCDay}) b->SetChoices(days);
  for (TBoundComboBox* b : {CmbVouType, CmbOppAc, CmbCredit, CmbType, CmbHoliday, CmbFromCDay, CmbToCDay}) b->Show();
  // The observer is added after the defaults are written, so the first call is made by hand to
  // bring captions, page and day windows in line with them.
  qParams.AddObserver([this] { ParamsChanged(); });
  ParamsChanged();

  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  resize(760, 420);
}

TFormAutoVoucherEntry::~TFormAutoVoucherEntry() = default;

void TFormAutoVoucherEntry::showEvent(QShowEvent* event) {
  T_FormCustomPlainDialogNew::showEvent(event);
  CmbVouType->setFocus();
}

// Runs on a change of qParams and brings the form in line with it. It writes fields itself, and
// those writes can notify the observer again; adjusting_ turns such nested calls away.
void TFormAutoVoucherEntry::ParamsChanged() {
  if (adjusting_) return;
  adjusting_ = true;
  const bool journal = qParams.FieldByName("VouType").AsString() == "JRNL";
  boxes_.SetShown("CmbCredit", journal);
  boxes_.Caption("CmbOppAc")->setText(journal ? "Debit A/c." : "Opp.Account");
  const std::string type = qParams.FieldByName("Type").AsString();
  for (int i = 0; i < 3; ++i)
    if (type == kScheduleNames[i]) Schedules->setCurrentIndex(i);
  // The day windows stay in order: the box changed last carries the other along.
  auto order = [](TField& from, TField& to, int& lastFrom, auto number, auto set) {
    // Suppose the window is 5 to 10 and lastFrom is 5. Entering 12 as From makes f differ from
    // lastFrom, so To becomes 12. Entering 3 as To leaves f at 5, so From drops to 3. Equal ends
    // are left alone.
    const int f = number(from), t = number(to);
    if (f > t) (f != lastFrom ? set(to, from) : set(from, to));
    lastFrom = number(from);
  };
  auto whole = [](TField& f) { return static_cast<int>(f.AsInteger()); };
  // Weekdays are compared by number, as their names would sort FRI before MON.
  auto day = [](TField& f) { return DayNumber(f.AsString()); };
  order(qParams.FieldByName("FromDay"), qParams.FieldByName("ToDay"), lastFromDay_, whole,
        [](TField& target, TField& source) { target.SetAsInteger(source.AsInteger()); });
  order(qParams.FieldByName("FromCDay"), qParams.FieldByName("ToCDay"), lastFromCDay_, day,
        [](TField& target, TField& source) { target.SetAsString(source.AsString()); });
  adjusting_ = false;
}

TRecurringParams TFormAutoVoucherEntry::Params() const { return ReadRecord(qParams, std::span(kParamFields)); }

void TFormAutoVoucherEntry::ActPreviewExecute() {
  const TRecurringParams p = Params();
  if (const std::string refusal = RecurringParamsRefusal(p); !refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  const std::vector<TRecurringVoucher> vouchers = BuildRecurringVouchers(p, Random);
  // A Regular schedule without a date has no voucher to share its total
  // among; a Monthly or Weekly one shows its list, empty.
  if (vouchers.empty() && p.schedule == "Regular") {
    ShowMessage(kNoVoucherInThePeriod);
    return;
  }
  // The list lives on the stack for the length of ShowModal and refers back to this form. When it
  // closes, the parameters are still here for another preview.
  TFormAutoVoucherEntry1 list(*this, vouchers);
  list.ShowModal();
}

// ---- The list ----

TFormAutoVoucherEntry1::TFormAutoVoucherEntry1(TFormAutoVoucherEntry& params,
                                               const std::vector<TRecurringVoucher>& vouchers)
    : T_FormCustomPlainDialogNew(&params), Parameters(params) {
  setObjectName("FormAutoVoucherEntry1");
  setWindowTitle("Auto Entry Detail");
  DefineRecordFields(qList, std::span(kVoucherFields));
  qList.Open();
  for (const TRecurringVoucher& v : vouchers) {
    qList.Append();
    WriteRecord(qList, v, std::span(kVoucherFields));
    qList.Post();
  }
  // From here on the rows stand in date order, and a changed date can move a row; code that edits
  // one goes back to it by bookmark.
  qList.SetIndexFieldNames("VouDate");
  qList.First();

  auto* box = new QVBoxLayout(cxGroupBox1);
  box->setContentsMargins(4, 4, 4, 4);
  wwDBGrid1 = new QTableView(cxGroupBox1);
  wwDBGrid1->setObjectName("wwDBGrid1");
  model_ = std::make_unique<TTickedRowsModel>(qList, false);
  SetUpListGrid(wwDBGrid1);
  wwDBGrid1->setModel(model_.get());
  SetUpGrid(wwDBGrid1, kList);
  // The keys act on the current record of qList, so it has to follow the grid's current row.
  // Connected after setModel, because setting a model gives the view a new selection model.
  connect(wwDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { FollowGridRow(qList, current.row()); });
  box->addWidget(wwDBGrid1, 1);
  Totals = new TGridTotals(wwDBGrid1, "Selected", cxGroupBox1);
  Totals->AddTotal("VouNo", "EditTotal1", kWhole);
  Totals->AddTotal("Amount", "EditTotal2");
  Totals->SumRowsWhere("IsSelect", "1");  // the ticked rows: those Generate writes
  box->addWidget(Totals);
  auto* hint = new QLabel("Enter=Edit, Space=Select/Un-Select, +/- = Incr./Decr.Date    ", cxGroupBox1);
  hint->setObjectName("lblHint");
  box->addWidget(hint);
  ShowTotals();
  wwDBGrid1->setCurrentIndex(model_->index(0, 1));

  ActGenerate = AddBarAction("&Generate", "btnGenerate", btnGenerate);
  connect(ActGenerate, &QAction::triggered, this, [this] { ActGenerateExecute(); });
  resize(900, 560);
}

TFormAutoVoucherEntry1::~TFormAutoVoucherEntry1() = default;

// Reads all rows, ticked or not, with their changes; ShowTotals skips the unticked ones by itself.
// The walk moves the dataset's cursor, so the place is kept in a bookmark and restored, or the
// next key would act on another row.
std::vector<TRecurringVoucher> TFormAutoVoucherEntry1::Vouchers() {
  std::vector<TRecurringVoucher> out;
  const TBookmark at = qList.GetBookmark();
  for (qList.First(); !qList.Eof(); qList.Next())
    out.push_back(ReadRecord(qList, std::span(kVoucherFields)));
  if (qList.BookmarkValid(at)) qList.GotoBookmark(at);
  return out;
}

// With 100, 250 and 400 in the list and 250 unticked, this shows 2 and 500. It has to be called
// after a change of tick or amount.
void TFormAutoVoucherEntry1::ShowTotals() {
  double count = 0, total = 0;
  for (const TRecurringVoucher& v : Vouchers())
    if (v.selected) {
      ++count;
      total += v.amount;
    }
  Totals->ShowTotal("VouNo", count);
  Totals->ShowTotal("Amount", total);
}

void TFormAutoVoucherEntry1::RecordView() {
  if (qList.IsEmpty()) return;
  // The boxes write straight into the row being edited, so the old values are noted first, for an
  // entry refused on its date.
  const QDate oldDate = qList.FieldByName("VouDate").AsDate();
  const std::string oldNumber = qList.FieldByName("VouNo").AsString();
  const double oldAmount = qList.FieldByName("Amount").AsFloat();
  const TBookmark row = qList.GetBookmark();
  QDialog view(this);
  view.setObjectName("FormRecordView");
  view.setWindowTitle("Record View");
  auto* layout = new QVBoxLayout(&view);
  auto* panel = new QWidget(&view);
  qList.Edit();
  LayOutFields(panel, qList, kRecordView, 1);
  layout->addWidget(panel);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &view);
  connect(buttons, &QDialogButtonBox::accepted, &view, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &view, &QDialog::reject);
  layout->addWidget(buttons);
  if (view.exec() != QDialog::Accepted) {
    qList.Cancel();
    return;
  }
  const QDate date = qList.FieldByName("VouDate").AsDate();
  // A date left as it was is not tested. A changed one must be valid and inside the year: with a
  // year ending on 2025-03-31, 2025-04-01 is outside.
  const bool outside = date != oldDate && (!date.isValid() || date < FinYearStart || date > FinYearEnd);
  // Date, number and amount go back together; remarks typed in the same view are kept.
  if (outside) {
    qList.FieldByName("VouDate").SetAsDate(oldDate);
    qList.FieldByName("VouNo").SetAsString(oldNumber);
    qList.FieldByName("Amount").SetAsFloat(oldAmount);
  } else {
    qList.FieldByName("VouDay").SetAsString(WeekdayName(date));
  }
  // Posted either way, so the row is out of its edit state before the message box opens. A new
  // date may have given it another place, hence the bookmark.
  qList.Post();
  if (qList.BookmarkValid(row)) qList.GotoBookmark(row);
  if (outside) ShowMessage(kDateOutOfYear);
  ShowTotals();
}

void TFormAutoVoucherEntry1::MoveDate(int days) {
  if (qList.IsEmpty()) return;
  const QDate date = qList.FieldByName("VouDate").AsDate().addDays(days);
  // A step out of the year is ignored without a message: on the year's last day, + does nothing.
  if (date < FinYearStart || date > FinYearEnd) return;
  const TBookmark row = qList.GetBookmark();
  qList.Edit();
  qList.FieldByName("VouDate").SetAsDate(date);
  qList.FieldByName("VouDay").SetAsString(WeekdayName(date));
  qList.Post();
  // The list stays in date order, on the same voucher.
  if (qList.BookmarkValid(row)) qList.GotoBookmark(row);
  // RecNo counts from 1 and grid rows from 0: record 4 is row 3. The column is kept, so the key
  // can be pressed again at once.
  wwDBGrid1->setCurrentIndex(model_->index(qList.RecNo() - 1, wwDBGrid1->currentIndex().column()));
}

void TFormAutoVoucherEntry1::ActGenerateExecute() {
  const TRecurringParams p = Parameters.Params();
  const std::vector<TRecurringVoucher> vouchers = Vouchers();
  const TRecurringPosting posting{CurrentFirmID, CurrentFinYearID, CashAccountID, FinYearStart, FinYearEnd, TaxMode};
  // PostBatch gets the refusal text, the question, the work and the closing message. The dialog is
  // accepted just when it returns true; otherwise the list stays open with its ticks and edits.
  if (PostBatch(RecurringGenerateRefusal(p, posting, vouchers), kSureToGenerate,
                [&] { GenerateRecurringVouchers(MainConnections().Conn_Data, p, posting, vouchers); }, kVouchersGenerated))
    accept();
}

// The keys below belong to the grid: with the focus elsewhere or an empty list they go to the base
// class.
bool TFormAutoVoucherEntry1::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  if (focus == wwDBGrid1 && !qList.IsEmpty()) {
    // Qt flags keys of the number pad with KeypadModifier, so Enter is taken with or without it,
    // while + and - work from the number pad alone.
    const bool plain = key->modifiers() == Qt::NoModifier, keypad = key->modifiers() == Qt::KeypadModifier;
    if ((IsEnterKey(key) && (plain || keypad)) || (key->key() == Qt::Key_F2 && plain)) {
      RecordView();
      return true;
    }
    if (key->key() == Qt::Key_Space && plain) {
      qList.Edit();
      qList.FieldByName("IsSelect").SetAsInteger(qList.FieldByName("IsSelect").AsInteger() == 1 ? 0 : 1);
      qList.Post();
      ShowTotals();
      const QModelIndex at = wwDBGrid1->currentIndex();
      // Moving down lets a run of rows be ticked by repeated Space; on the last row the cursor
      // stays.
      if (at.row() + 1 < model_->rowCount()) wwDBGrid1->setCurrentIndex(model_->index(at.row() + 1, at.column()));
      return true;
    }
    if ((key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus) && keypad) {
      MoveDate(key->key() == Qt::Key_Plus ? 1 : -1);
      return true;
    }
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

// The form is modal and lives on the stack, so it is gone when the runner returns; the launch
// arguments are not used.
void RegisterAutoVoucherEntryRunner() {
  RegisterFormRunner("TFormAutoVoucherEntry", [](QWidget* owner, const TLaunchArgs&) {
    TFormAutoVoucherEntry form(owner);
    form.ShowModal();
  });
}

}  // namespace tarn
