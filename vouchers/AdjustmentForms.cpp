/*
 * Spreads a voucher's amount over pending bills in a small grid dialog, with a pick list to choose
 * the bills from. The rows live in the caller's query: the dialog borrows it, puts its own
 * handlers and filter on it, and gives the former ones back in its destructor. Choosing the
 * adjustment type opens the pick list, whose bill fills the row; posting and deleting rows keeps
 * curAdj in the caller's bill list in step. Closing is the step that accepts the rows, and it is
 * refused while their total does not make the amount. The general voucher's dialog adds an
 * internal journal figure to that check.
 */
#include "vouchers/AdjustmentForms.h"

#include <QApplication>
#include <QDoubleValidator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/DisplayFormat.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomMasterNewForm.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"
#include "vouchers/FieldWrite.h"
#include "data/PayRecVocabulary.h"

namespace tarn {

TFormB2BAdjustment* FormB2BAdjustment = nullptr;
TFormB2BJrnlAdj* FormB2BJrnlAdj = nullptr;

namespace {

// Leaves out Qt::ItemIsEditable, so the pick list's cells can be selected but not typed in.
QTableWidgetItem* Cell(const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  item->setTextAlignment(number ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
  return item;
}

QString Amount(double v) { return QString::fromStdString(DisplayMoney(v)); }

// The pick list's columns.
constexpr TColumnDef kPendingColumns[] = {
    {.field = "ModuleName", .caption = "Type"},     {.field = "BillNo", .caption = "Bill No."},
    {.field = "BillDate", .caption = "Bill Date"},  {.field = "Amount", .caption = "Amount", .format = kMoney},
    {.field = "Adjusted", .caption = "Adjusted", .format = kMoney},
    {.field = "Outstanding", .caption = "Outstanding", .format = kMoney},
};

// The adjustment rows: what kind of row, the bill it adjusts, its amount.
constexpr TColumnDef kAdjustmentColumns[] = {
    {.field = "TypeID", .caption = "Type", .width = TWidth::Short},
    {.field = "ModuleName", .caption = "Module Name", .width = TWidth::Code},
    {.field = "ModuleNo", .caption = "Doc.No.", .width = TWidth::Description},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
};

// The internal journal of a general voucher's adjustment.
constexpr THeaderField kInternalJournalFields[] = {
    {.name = "Edit_Received", .caption = "Received :", .box = TBox::Own, .width = TWidth::Amount},
    {.name = "Edit_Billing", .caption = "Bill Amount :", .box = TBox::Own, .width = TWidth::Amount},
    {.name = "Edit_JV", .caption = "&Internal JV :", .box = TBox::Own, .width = TWidth::Amount},
    {.name = "CmbParty", .caption = "A/&c.", .field = "INJV_AC", .box = TBox::Combo, .width = TWidth::Name},
    {.name = "Edit_Diff", .caption = "Diff. :", .box = TBox::Own, .width = TWidth::Amount},
};

}  // namespace

// Grid row r shows bills[r], and that order must hold: TypeChanged takes the chosen row number as
// an index into its bill list.
TFormPendingHelp::TFormPendingHelp(QWidget* owner, const std::vector<TPendingBill>& bills)
    : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormPendingHelp");
  setWindowTitle("Pending Bill Help");
  resize(640, 320);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  cxGrid1 = new QTableWidget(static_cast<int>(bills.size()), 6, cxGroupBox1);
  cxGrid1->setObjectName("cxGrid1");
  QStringList headings;
  for (const TColumnDef& c : kPendingColumns) headings << QString::fromUtf8(c.caption);
  cxGrid1->setHorizontalHeaderLabels(headings);
  SetUpListGrid(cxGrid1);
  cxGrid1->verticalHeader()->hide();
  layout->addWidget(cxGrid1);
  for (int r = 0; r < static_cast<int>(bills.size()); ++r) {
    const TPendingBill& b = bills[static_cast<size_t>(r)];
    cxGrid1->setItem(r, 0, Cell(QString::fromStdString(b.moduleName), false));
    cxGrid1->setItem(r, 1, Cell(QString::fromStdString(b.billNo), false));
    cxGrid1->setItem(r, 2, Cell(QString::fromStdString(DisplayDate(b.billDate)), false));
    // The figures stand in the order of columns 3 to 5, so column 4 takes figures[1], the adjusted
    // amount.
    const double figures[] = {b.amount, b.adjusted, b.outstanding};
    for (int c = 3; c < 6; ++c) {
      const std::string text = DisplayFigure(figures[c - 3], kPendingColumns[c].format);
      cxGrid1->setItem(r, c, Cell(QString::fromStdString(text), true));
    }
  }
  cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  cxGrid1->horizontalHeader()->setStretchLastSection(true);
  // With a current row from the start, Enter picks the first bill at once. An empty list gets no
  // current cell, and Select then does nothing.
  if (!bills.empty()) cxGrid1->setCurrentCell(0, 0);
  ActSelect = AddBarAction("&Select", "btnSelect", btnSelect);
  connect(ActSelect, &QAction::triggered, this, [this] { Select(); });
}

// Selected is set here alone, so the caller can tell a choice from a list that was merely closed.
void TFormPendingHelp::Select() {
  if (CurrentRow() < 0) return;
  Selected = true;
  accept();
}

bool TFormPendingHelp::FormKeyDown(QKeyEvent* key) {
  if (IsEnterKey(key)) {
    Select();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormPendingHelp::showEvent(QShowEvent* event) {
  T_FormCustomPlainDialogNew::showEvent(event);
  cxGrid1->setFocus();
}

// The query and the bill list stay the caller's and must outlive the dialog. The filter is set
// before the model is built, and the caller's handlers are saved before any is replaced, since the
// new ones call them.
TFormB2BAdjustment::TFormB2BAdjustment(QWidget* owner, TQuery& rows, std::vector<TPendingBill>& help,
                                       std::function<double()> amount, bool viewOnly, long long lineSrNo)
    : T_FormCustomPlainDialogNew(owner),
      ViewOnly(viewOnly),
      rows_(rows),
      help_(help),
      amount_(std::move(amount)),
      lineSrNo_(lineSrNo) {
  setObjectName("FormB2BAdjustment");
  setWindowTitle("Adjustment");
  resize(560, 300);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  cxGrid1 = new TLineGrid(cxGroupBox1);
  cxGrid1->setObjectName("cxGrid1");
  cxGrid1->setSortingEnabled(false);
  cxGrid1->horizontalHeader()->setSectionsMovable(false);
  layout->addWidget(cxGrid1);
  Totals = new TGridTotals(cxGrid1, "Total", cxGroupBox1);
  Totals->setObjectName("Totals");
  lblTotal = Totals->AddTotal("Amount", "lblTotal");
  layout->addWidget(Totals);

  // A journal's dialog works on its line's rows only, the others hidden meanwhile.
  filter_ = std::move(rows_.OnFilterRecord);
  wasFiltered_ = rows_.Filtered();
  // A line number of 3 leaves only the rows whose SrNo is 3 in view; 0 means the dialog belongs to
  // no single line and sets no filter.
  if (lineSrNo_ > 0) {
    rows_.OnFilterRecord = [line = lineSrNo_](TDataSet& ds) { return ds.FieldByName("SrNo").AsInteger() == line; };
    rows_.SetFiltered(true);
  }
  // The module name is not for typing; TypeChanged writes it through WriteByForm from the chosen
  // bill.
  rows_.FieldByName("ModuleName").SetReadOnly(true);

  if (ViewOnly) {
    model_ = std::make_unique<TDataSetModel>(rows_);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  } else {
    model_ = std::make_unique<TEditableDataSetModel>(rows_);
    SetUpEditGrid(cxGrid1);
  }
  cxGrid1->setModel(model_.get());
  SetUpGrid(cxGrid1, kAdjustmentColumns);
  // Grid columns follow the dataset's fields, so a field's Index serves as its column number.
  // Typable relies on the same match.
  cxGrid1->setItemDelegateForColumn(
      static_cast<int>(rows_.FieldByName("TypeID").Index()),
      new TLookupDelegate({{payrec::kOnAccount, payrec::kOnAccount}, {payrec::kAdjustment, payrec::kAdjustment}}, this));
  cxGrid1->setItemDelegateForColumn(static_cast<int>(rows_.FieldByName("Amount").Index()), new TNumberDelegate(2, this));
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (!ViewOnly) FollowGridRow(rows_, current.row());
          });
  cxGrid1->installEventFilter(this);
  // The total follows changes in the rows through this observer; the destructor needs the returned
  // handle to remove it.
  observer_ = rows_.AddObserver([this] { ShowTotal(); });

  // Saved in view-only mode too, because the destructor puts these handlers back in either case.
  afterPost_ = rows_.AfterPost;
  beforeDelete_ = rows_.BeforeDelete;
  afterDelete_ = rows_.AfterDelete;
  afterScroll_ = rows_.AfterScroll;
  onNewRecord_ = rows_.OnNewRecord;
  if (!ViewOnly) {
    rows_.FieldByName("TypeID").OnChange = [this](TField&) { TypeChanged(); };
    // The caller's handler runs first, then the line number is set. Without that number the new
    // row would not pass the line's filter.
    rows_.OnNewRecord = [this](TDataSet& ds) {
      if (onNewRecord_) onNewRecord_(ds);
      if (lineSrNo_ > 0) ds.FieldByName("SrNo").SetAsInteger(lineSrNo_);
    };
    // The amount is assigned, not added: a row posted with 500 and posted again with 300 leaves
    // curAdj at 300. Rows on account touch no bill.
    rows_.AfterPost = [this](TDataSet& ds) {
      const TAdjustmentRow row = CurrentRow();
      if (row.typeID == payrec::kAdjustment)
        if (TPendingBill* bill = HelpRowOf(row)) bill->curAdj = row.amount;
      if (afterPost_) afterPost_(ds);
    };
    // The row is read before it goes, as afterwards the query stands on another one. If the
    // caller's handler throws, the deletion stops and curAdj keeps its value.
    rows_.BeforeDelete = [this](TDataSet& ds) {
      if (beforeDelete_) beforeDelete_(ds);  // the voucher goes into edit first
      const TAdjustmentRow row = CurrentRow();
      if (row.typeID == payrec::kAdjustment)
        if (TPendingBill* bill = HelpRowOf(row)) bill->curAdj = 0;
    };
    rows_.AfterScroll = [this](TDataSet& ds) {
      SetDocNoColumnAccess();
      if (afterScroll_) afterScroll_(ds);
    };
  }
  // The rows were already positioned before the handlers were set, so the first state is worked
  // out by hand.
  SetDocNoColumnAccess();
  ShowTotal();
}

// Undoes the constructor. The grid lets go of the model before it is destroyed, and the caller's
// handlers are back in place before the filter changes, so whatever that change sets off runs the
// caller's handlers and not those of a dying dialog.
TFormB2BAdjustment::~TFormB2BAdjustment() {
  StopAnsweringSignals(this, {model_.get()});
  cxGrid1->setModel(nullptr);
  model_.reset();
  rows_.RemoveObserver(observer_);
  if (rows_.Active()) {
    rows_.FieldByName("TypeID").OnChange = nullptr;
    rows_.FieldByName("ModuleNo").SetReadOnly(false);
  }
  rows_.AfterPost = std::move(afterPost_);
  rows_.BeforeDelete = std::move(beforeDelete_);
  rows_.AfterDelete = std::move(afterDelete_);
  rows_.AfterScroll = std::move(afterScroll_);
  rows_.OnNewRecord = std::move(onNewRecord_);
  // All the voucher's rows again, for its save.
  rows_.OnFilterRecord = std::move(filter_);
  // A line's dialog sets the filter again even when the flag is unchanged: if the query was
  // filtered before, true equals true, yet the rows in view would still be those of the line.
  if (rows_.Filtered() != wasFiltered_ || lineSrNo_ > 0) rows_.SetFiltered(wasFiltered_);
}

TAdjustmentRow TFormB2BAdjustment::CurrentRow() const { return AdjustmentRowAt(rows_); }

// Module name and ID must both match, so ID 7 of one module is not taken for ID 7 of another.
// Returns null when the bill is not in the list, and the callers then change nothing. The pointer
// goes into help_ and holds only until that vector is resized.
TPendingBill* TFormB2BAdjustment::HelpRowOf(const TAdjustmentRow& row) {
  for (TPendingBill& b : help_)
    if (b.moduleName == row.moduleName && b.moduleID == row.moduleID) return &b;
  return nullptr;
}

std::unique_ptr<TFormPendingHelp> TFormB2BAdjustment::PickList() {
  return std::make_unique<TFormPendingHelp>(this, help_);
}

// Handed back as the base type, so TypeChanged shows this list and reads its choice like the plain
// one.
std::unique_ptr<TFormPendingHelp> TFormB2BJrnlAdj::PickList() {
  auto list = std::make_unique<TFormPendingHelpJrnl>(this, PendingList());
  list->setObjectName("FormPendingHelpJrnl");
  return list;
}

// Runs on each change of the TypeID field. An adjustment takes its bill from the pick list; when
// that is closed without a choice, the row's other fields stay as they were.
void TFormB2BAdjustment::TypeChanged() {
  // The list runs its own event loop, and a type change arriving meanwhile must not open a second
  // one.
  if (picking_) return;
  const std::string type = rows_.FieldByName("TypeID").AsString();
  if (type == payrec::kAdjustment) {
    picking_ = true;
    std::unique_ptr<TFormPendingHelp> list = PickList();
    list->ShowModal();
    picking_ = false;
    activateWindow();
    cxGrid1->setFocus();
    const int at = list->CurrentRow();
    if (list->Selected && at >= 0 && at < static_cast<int>(help_.size())) {
      const TPendingBill& bill = help_[static_cast<size_t>(at)];
      // WriteByForm is used for ModuleName and ModuleNo because the user's typing is barred from
      // them; ModuleID and Amount are set directly.
      WriteByForm(rows_.FieldByName("ModuleName"), TValue{bill.moduleName});
      rows_.FieldByName("ModuleID").SetAsInteger(bill.moduleID);
      WriteByForm(rows_.FieldByName("ModuleNo"), TValue{bill.billNo});
      // Proposes the bill's whole outstanding amount, whatever is left of the voucher's: with 500
      // to spread and 800 outstanding the row starts at 800, and the user can lower it.
      rows_.FieldByName("Amount").SetAsFloat(bill.outstanding);
    }
  } else if (type == payrec::kOnAccount && !rows_.FieldByName("ModuleName").AsString().empty()) {
    // Back on account, the row drops its link to the bill; the document number and the amount
    // stay.
    WriteByForm(rows_.FieldByName("ModuleName"), TValue{});
    rows_.FieldByName("ModuleID").Clear();
  }
  SetDocNoColumnAccess();
}

// On account the user types the document number, while an adjustment has it from the bill.
// Read-only belongs to the field and so counts for the whole column, which is why this runs again
// after each scroll and each type change.
void TFormB2BAdjustment::SetDocNoColumnAccess() {
  if (!rows_.Active()) return;
  const bool onAccount = rows_.FieldByName("TypeID").AsString() == payrec::kOnAccount;
  rows_.FieldByName("ModuleNo").SetReadOnly(!onAccount);
}

// Tells the Enter and Tab handling which cells to stop at: hidden columns and read-only fields are
// passed over.
bool TFormB2BAdjustment::Typable(int column) const {
  if (cxGrid1->isColumnHidden(column) || !rows_.Active()) return false;
  return !rows_.Fields(static_cast<size_t>(column)).ReadOnly();
}

void TFormB2BAdjustment::ShowTotal() {
  if (!rows_.Active()) return;
  double sum = 0;
  for (const TAdjustmentRow& r : AdjustmentRowsOf(rows_)) sum += r.amount;
  Totals->ShowTotal("Amount", sum);
}

// Each early return keeps the dialog open. In view-only mode nothing is checked or stored.
void TFormB2BAdjustment::reject() {
  if (!ViewOnly) {
    cxGrid1->EndCellEdit(true);
    // The rows as they stand, the one being typed included, must make the amount.
    if (!AdjustmentTotalAgrees(amount_(), AdjustmentRowsOf(rows_), InternalJV())) {
      MessageDlg(kAdjustmentMismatch, TMsgDlgType::mtWarning, mbOK);
      return;
    }
    // A row the grid appended and nobody touched is no row.
    if (rows_.State() == TDataSetState::dsInsert && !rows_.Modified()) rows_.Cancel();
    // A row still being typed is stored with the voucher, whose save its
    // refusal stops. A journal's line shows its rows through a filter whose
    // lifting at the close stores the row: there it is stored here, and a
    // refusal keeps the dialog open for the correction.
    if (lineSrNo_ > 0 && rows_.State() != TDataSetState::dsBrowse) {
      try {
        rows_.Post();
      } catch (const EAbort&) {
        return;
      }
    }
    // Reached only when the total agrees and a line's row is stored, so a derived dialog can write
    // its own figures here.
    Accepting();
  }
  T_FormCustomPlainDialogNew::reject();
}

bool TFormB2BAdjustment::FormKeyDown(QKeyEvent* key) {
  // While a cell is being typed the focus is on its editor, a child of the grid, so descendants
  // count as the grid too.
  QWidget* focus = focusWidget();
  const bool inGrid = focus && (focus == cxGrid1 || cxGrid1->isAncestorOf(focus));
  if (!ViewOnly && inGrid && (IsEnterKey(key) || key->key() == Qt::Key_Tab) && key->modifiers() == Qt::NoModifier) {
    // The cell is taken first; a type change may open the pick list.
    cxGrid1->EndCellEdit(true);
    NextGridCell(cxGrid1, rows_, [this](int column) { return Typable(column); });
    // A row refused stays where it was typed, its cell open again for correction.
    if (!cxGrid1->CellEditor() && cxGrid1->currentIndex().isValid() && Typable(cxGrid1->currentIndex().column())) {
      cxGrid1->setFocus();
      static_cast<QAbstractItemView*>(cxGrid1)->edit(cxGrid1->currentIndex());
    }
    return true;
  }
  if (!ViewOnly && inGrid && key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
    // The text being typed is given up, not taken, since the row is about to go.
    cxGrid1->EndCellEdit(false);
    // A first row still being inserted may not count as a stored one, so the insert state is asked
    // for separately.
    if ((!rows_.IsEmpty() || rows_.State() == TDataSetState::dsInsert) &&
        MessageDlg(kSureToDelete, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk) {
      try {
        // A row not yet stored is cancelled and never reaches BeforeDelete; a stored one goes
        // through it, which sets the bill's curAdj back to 0. A refusal by EAbort leaves the row
        // in place.
        if (rows_.State() == TDataSetState::dsInsert) rows_.Cancel();
        else rows_.Delete();
      } catch (const EAbort&) {
      }
    }
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormB2BAdjustment::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGrid1 && event->type() == QEvent::FocusIn && !ViewOnly && rows_.Active() && rows_.IsEmpty() &&
      rows_.State() == TDataSetState::dsBrowse) {
    // Entering an empty grid starts the first row.
    try {
      rows_.Append();
    } catch (const EAbort&) {
      return false;
    }
    // Queued so that the cell is chosen after the focus event has been dealt with. The model is
    // checked when the call runs, and Qt drops the call if the dialog is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (model_ && model_->rowCount() > 0)
            cxGrid1->setCurrentIndex(model_->index(0, static_cast<int>(rows_.FieldByName("TypeID").Index())));
        },
        Qt::QueuedConnection);
  }
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

// The amount is read from the voucher when the check asks for it, not copied now. The lambda
// captures the parameter because voucher_ is not yet set while the base constructor runs.
TFormB2BGenAdjustment::TFormB2BGenAdjustment(QWidget* owner, TQuery& rows, std::vector<TPendingBill>& help,
                                             TDataSet& voucher, bool viewOnly)
    : TFormB2BAdjustment(
          owner, rows, help, [&voucher] { return voucher.FieldByName("Amount").AsFloat(); }, viewOnly),
      voucher_(voucher) {
  setObjectName("FormB2BGenAdjustment");
  resize(640, 360);
  auto* figures = new QFrame(cxGroupBox1);
  cxGroupBox1->layout()->addWidget(figures);
  auto figure = [figures](const char* name) {
    auto* e = new QLineEdit(figures);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
  };
  Edit_Received = figure("Edit_Received");
  Edit_Billing = figure("Edit_Billing");
  Edit_JV = figure("Edit_JV");
  Edit_Diff = figure("Edit_Diff");
  for (QLineEdit* e : {Edit_Received, Edit_Billing, Edit_Diff}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  auto* number = new QDoubleValidator(Edit_JV);
  number->setNotation(QDoubleValidator::StandardNotation);
  number->setLocale(QLocale::c());
  Edit_JV->setValidator(number);
  Edit_JV->setEnabled(!ViewOnly);
  // The boxes marked TBox::Own are the edits made above, matched by name; the account box is made
  // by the layout and fetched from it.
  CmbParty = LayOutFields(figures, voucher_, kInternalJournalFields, 2, TFill::Across,
                          {{"Edit_Received", Edit_Received},
                           {"Edit_Billing", Edit_Billing},
                           {"Edit_JV", Edit_JV},
                           {"Edit_Diff", Edit_Diff}})
                 .Box<TBoundComboBox>("CmbParty");

  qParty.SetConnection(&MainConnections().Conn_Data);
  // Joins the two group lists with a comma only when both have entries: "3,5" and "1,4" give IN
  // (3,5,1,4). When both are empty a 0 stands in, so the brackets are not left empty.
  std::string groups = GroupIDs_3_5_12_13;
  if (!GroupIDs_1_4_11.empty()) groups += (groups.empty() ? "" : ",") + GroupIDs_1_4_11;
  qParty.SetSQL("SELECT mainID, PartyName FROM mst_Party WHERE PartyGroupID IN (" + (groups.empty() ? "0" : groups) +
                ") ORDER BY PartyName");
  qParty.Open();
  std::vector<std::pair<std::string, TValue>> accounts;
  for (qParty.First(); !qParty.Eof(); qParty.Next())
    accounts.emplace_back(qParty.FieldByName("PartyName").AsString(), qParty.FieldByName("mainID").Value());
  CmbParty->SetChoices(accounts);

  // textEdited comes from typing only, so the setText calls in ShowDiff do not set it off. Passing
  // false keeps the text under the cursor from being reformatted. Text that is no number yet, such
  // as a lone minus, counts as 0.
  connect(Edit_JV, &QLineEdit::textEdited, this, [this](const QString& text) {
    jv_ = text.toDouble();
    ShowDiff(false);
  });
  // The grid counts as left only when the focus lands elsewhere in this same window. The pick list
  // and message boxes are windows of their own, and a switch to another program gives a null
  // widget; neither moves the journal figure.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    auto inGrid = [this](QWidget* w) { return w && (w == cxGrid1 || cxGrid1->isAncestorOf(w)); };
    if (inGrid(old) && !inGrid(now) && isAncestorOf(now)) GridLeft();
  });
  RefreshTotals();
}

// Takes the journal figure from the voucher again, dropping one typed but not yet accepted.
// Without a current voucher record it is 0.
void TFormB2BGenAdjustment::RefreshTotals() {
  jv_ = voucher_.Active() && !voucher_.IsEmpty() ? voucher_.FieldByName("INJV_Amt").AsFloat() : 0;
  ShowDiff(true);
}

double TFormB2BGenAdjustment::Received() const {
  return voucher_.Active() && !voucher_.IsEmpty() ? voucher_.FieldByName("Amount").AsFloat() : 0;
}

// Works the figures out afresh from the voucher, the rows and jv_; showJV is false while the user
// types in that box.
void TFormB2BGenAdjustment::ShowDiff(bool showJV) {
  const TAdjustmentTotals t = AdjustmentTotals(Received(), AdjustmentRowsOf(Rows()), jv_);
  Edit_Received->setText(Amount(t.received));
  Edit_Billing->setText(Amount(t.billed));
  if (showJV) Edit_JV->setText(Amount(t.internalJV));
  Edit_Diff->setText(Amount(t.diff));
}

// Falls back to the voucher's stored journal figure first, and that stays when there are no rows
// or the dialog is view-only. Otherwise the journal becomes received less billed: 1000 received
// and 900 billed give 100. Leaving the grid therefore replaces a figure typed earlier.
void TFormB2BGenAdjustment::GridLeft() {
  RefreshTotals();
  const std::vector<TAdjustmentRow> rows = AdjustmentRowsOf(Rows());
  if (ViewOnly || rows.empty()) return;
  // What the bills leave over goes to the internal journal.
  jv_ = R2(static_cast<long double>(Received()) - AdjustmentTotals(Received(), rows, 0).billed);
  ShowDiff();
}

// Brings the journal figure into the check that the base class makes on closing.
double TFormB2BGenAdjustment::InternalJV() const { return jv_; }

// The journal must be settled before the base class compares the totals. When the focus is outside
// the grid, the figure typed by the user stands.
void TFormB2BGenAdjustment::reject() {
  QWidget* focus = QApplication::focusWidget();
  if (!ViewOnly && focus && (focus == cxGrid1 || cxGrid1->isAncestorOf(focus))) {
    // Closing from the grid leaves it: the journal takes the difference first.
    cxGrid1->EndCellEdit(true);
    GridLeft();
  }
  TFormB2BAdjustment::reject();
}

// Until here the journal figure lives only in jv_. It is written when the voucher is being edited
// or inserted; one merely browsed is left alone.
void TFormB2BGenAdjustment::Accepting() {
  const TDataSetState state = voucher_.State();
  if (state == TDataSetState::dsEdit || state == TDataSetState::dsInsert)
    voucher_.FieldByName("INJV_Amt").SetAsFloat(jv_);
}

}  // namespace tarn
