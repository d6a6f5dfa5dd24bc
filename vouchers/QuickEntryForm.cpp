/*
 * Shows a modal screen where lines are typed into an in-memory grid and then posted together.
 * qHeader holds the account and its side, qData the lines; the combo boxes and the grid are bound
 * to them, and an observer on qData keeps the total current. Posting settles the line being typed,
 * copies both data sets into one TQuickEntry and hands it to PostBatch with its refusal and its
 * writer. Nothing is written to the database before that.
 */
#include "vouchers/QuickEntryForm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>


#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/_CustomMasterNewForm.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

namespace {

constexpr THeaderField kHeader[] = {
    {.name = "CmbDrCr", .field = "DrCr", .box = TBox::Combo, .width = TWidth::Short},
    {.name = "CmbBank", .caption = "A/c.Name", .field = "BankID", .box = TBox::Combo, .width = TWidth::Choice,
     .at = TAt::Beside},
};
constexpr TColumnDef kLines[] = {
    {.field = "TrDate", .caption = "Date", .format = kDate},
    {.field = "PartyID", .caption = "Account Name", .width = TWidth::Description},
    {.field = "Amt", .caption = "Amount", .format = kMoney},
    {.field = "ID", .hidden = true},
};

}  // namespace

// The field definitions come first because the header boxes, the grid model and the total all look
// fields up in qHeader and qData.
TFormQuickEntry::TFormQuickEntry(QWidget* owner, const std::string& mode) : T_FormCustomPlainDialogNew(owner), Mode(mode) {
  setObjectName("FormQuickEntry");
  setWindowTitle(Mode == "R"   ? "Quick Entry (Receipt)"
                 : Mode == "P" ? "Quick Entry (Payment)"
                 : Mode == "J" ? "Quick Entry (Journal)"
                               : "Quick Entry");
  qHeader.AddFieldDef("DrCr", TFieldType::ftString);
  qHeader.AddFieldDef("BankID", TFieldType::ftInteger);
  qHeader.Open();
  qHeader.Append();
  // A receipt debits the bank or cash account; a payment credits it. Only a journal leaves the box
  // enabled, so there "CREDIT" is just the starting choice.
  qHeader.FieldByName("DrCr").SetAsString(Mode == "R" ? "DEBIT" : "CREDIT");
  qData.AddFieldDef("TrDate", TFieldType::ftDate);
  qData.AddFieldDef("PartyID", TFieldType::ftInteger);
  qData.AddFieldDef("Amt", TFieldType::ftFloat);
  qData.AddFieldDef("ID", TFieldType::ftInteger);
  qData.Open();

  // Receipts and payments go through a bank or cash account; a journal through any.
  std::vector<std::pair<std::string, TValue>> banks, accounts;
  // One pass fills both lists: accounts takes every party of the firm for the grid, banks only
  // those the header may offer. The mainID in the order keeps parties of the same name in a steady
  // sequence.
  MainConnections().Conn_Data.ForEachRow(
      "SELECT mainID, PartyName, PartyGroupID FROM mst_Party WHERE FirmID = :f ORDER BY PartyName, mainID",
      {{":f", TValue{static_cast<long long>(CurrentFirmID)}}}, [&](const auto&, const std::vector<TValue>& v) {
        accounts.emplace_back(ValueToString(v[1]), v[0]);
        const int group = static_cast<int>(ValueToInteger(v[2]));
        if (Mode == "J" || IsBankGroup(group) || IsCashGroup(group)) banks.emplace_back(ValueToString(v[1]), v[0]);
      });

  auto* top = new QVBoxLayout(cxGroupBox1);
  top->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QWidget(cxGroupBox1);
  header_ = LayOutFields(bar, qHeader, kHeader, 1);
  CmbDrCr = header_.Box<TBoundComboBox>("CmbDrCr");
  CmbBank = header_.Box<TBoundComboBox>("CmbBank");
  CmbDrCr->SetChoices({{"DEBIT", TValue{std::string("DEBIT")}}, {"CREDIT", TValue{std::string("CREDIT")}}});
  CmbDrCr->setEnabled(Mode == "J");
  CmbBank->SetChoices(banks);
  top->addWidget(bar);

  cxGridList = new TLineGrid(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  model_ = std::make_unique<TEditableDataSetModel>(qData);
  SetUpEditGrid(cxGridList);
  cxGridList->setModel(model_.get());
  SetUpGrid(cxGridList, kLines);
  cxGridList->setItemDelegateForColumn(static_cast<int>(qData.FieldByName("TrDate").Index()), new TDateDelegate(this));
  std::vector<std::pair<std::string, std::string>> names;
  // The pairs are turned round here: accounts holds name and id, the delegate takes the id as text
  // and then the name.
  for (const auto& [name, id] : accounts) names.emplace_back(ValueToString(id), name);
  cxGridList->setItemDelegateForColumn(static_cast<int>(qData.FieldByName("PartyID").Index()),
                                       new TLookupDelegate(std::move(names), this));
  cxGridList->setItemDelegateForColumn(static_cast<int>(qData.FieldByName("Amt").Index()), new TNumberDelegate(2, this, true));
  // This has to follow setModel, because the view gets a new selection model with each model. It
  // keeps the data set's current row on the grid's.
  connect(cxGridList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { FollowGridRow(qData, current.row()); });
  cxGridList->installEventFilter(this);
  top->addWidget(cxGridList, 1);
  Totals = new TGridTotals(cxGridList, "Total", cxGroupBox1);
  Totals->AddTotal("Amt", "EditTotal");
  top->addWidget(Totals);
  qData.AddObserver([this] { ShowTotal(); });
  ShowTotal();
  setTabOrder(CmbBank, cxGridList);

  ActPosting = AddBarAction("&Posting", "btnPosting", btnPosting);
  connect(ActPosting, &QAction::triggered, this, [this] { ActPostingExecute(); });
  resize(820, 520);
}

TFormQuickEntry::~TFormQuickEntry() {
  // The delegates are taken off while the grid and model_ both still exist; model_ goes right
  // after this body, before the base class deletes the child widgets.
  for (int i = 0; model_ && i < model_->columnCount(); ++i) cxGridList->setItemDelegateForColumn(i, nullptr);
}

void TFormQuickEntry::showEvent(QShowEvent* event) {
  T_FormCustomPlainDialogNew::showEvent(event);
  (Mode == "J" ? static_cast<QWidget*>(CmbDrCr) : CmbBank)->setFocus();
}

// The Enter key's walk through the cells passes over hidden columns such as ID.
bool TFormQuickEntry::Typable(int column) const {
  return !cxGridList->isColumnHidden(column);
}

void TFormQuickEntry::ShowTotal() {
  double total = 0;
  const size_t amt = qData.FieldByName("Amt").Index();
  for (int i = 0; i < qData.RecordCount(); ++i) total += ValueToDouble(qData.RowValues(qData.BookmarkAt(i))[amt]);
  Totals->ShowTotal("Amt", total);
}

TQuickEntry TFormQuickEntry::Entry() {
  TQuickEntry e;
  e.mode = Mode;
  e.account = qHeader.FieldByName("BankID").AsInteger();
  e.side = qHeader.FieldByName("DrCr").AsString();
  const size_t date = qData.FieldByName("TrDate").Index(), party = qData.FieldByName("PartyID").Index(),
               amt = qData.FieldByName("Amt").Index();
  for (int i = 0; i < qData.RecordCount(); ++i) {
    const auto& row = qData.RowValues(qData.BookmarkAt(i));
    TQuickLine l;
    // An empty date leaves l.date invalid, which QuickEntryRefusal reports as "Date Missing".
    // AsDate reads the current row, so the data set is moved there first.
    if (!std::holds_alternative<std::monostate>(row[date])) {
      qData.GotoBookmark(qData.BookmarkAt(i));
      l.date = qData.FieldByName("TrDate").AsDate();
    }
    l.partyID = ValueToInteger(row[party]);
    l.amount = ValueToDouble(row[amt]);
    e.lines.push_back(l);
  }
  return e;
}

void TFormQuickEntry::ActPostingExecute() {
  // A cell still being typed is taken; the editor the grid left open on the next line goes.
  QWidget* focus = focusWidget();
  cxGridList->EndCellEdit(focus && cxGridList->isAncestorOf(focus));
  // No editor opens on a cell the lines' changes below move the grid to.
  const auto triggers = cxGridList->editTriggers();
  cxGridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Puts the triggers back on every way out, including the early return and an exception from the
  // posting.
  struct TRestore {
    QAbstractItemView* grid;
    QAbstractItemView::EditTriggers triggers;
    ~TRestore() { grid->setEditTriggers(triggers); }
  } restore{cxGridList, triggers};
  // The line being typed counts; a new one left untouched does not.
  if (qData.State() == TDataSetState::dsInsert && !qData.Modified()) qData.Cancel();
  if (qData.State() != TDataSetState::dsBrowse) qData.Post();
  const TQuickEntry entry = Entry();
  if (!PostBatch(QuickEntryRefusal(entry, FinYearStart, FinYearEnd, TaxMode), kSureToPosting,
                 [&] { PostQuickEntry(MainConnections().Conn_Data, entry, CurrentFirmID, CurrentFinYearID); },
                 kPostedSuccessfully))
    return;
  // Only the lines go; the chosen account and side stay for the next batch. If PostBatch returned
  // false, the lines are still in the grid.
  qData.EmptyDataSet();
  (Mode == "J" ? static_cast<QWidget*>(CmbDrCr) : CmbBank)->setFocus();
}

bool TFormQuickEntry::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  const bool inGrid = focus && (focus == cxGridList || cxGridList->isAncestorOf(focus));
  if (inGrid && IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    // The typed cell is taken before moving on; the Ctrl+Delete branch drops it instead, as its
    // line is about to go.
    cxGridList->EndCellEdit(true);
    NextGridCell(cxGridList, qData, [this](int column) { return Typable(column); });
    return true;
  }
  if (inGrid && key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
    cxGridList->EndCellEdit(false);
    if ((!qData.IsEmpty() || qData.State() == TDataSetState::dsInsert) &&
        MessageDlg(kSureToDelete, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk) {
      // A line still being inserted is not stored yet, so it is cancelled rather than deleted.
      // That is also why the condition above accepts an insert when qData is empty.
      if (qData.State() == TDataSetState::dsInsert) qData.Cancel();
      else qData.Delete();
    }
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

bool TFormQuickEntry::eventFilter(QObject* watched, QEvent* event) {
  // The first line starts as the grid is entered.
  if (watched == cxGridList && event->type() == QEvent::FocusIn && qData.IsEmpty() &&
      qData.State() == TDataSetState::dsBrowse) {
    // Append leaves the browse state, so focus coming back to an unfinished first line does not
    // add a second.
    qData.Append();
    cxGridList->setCurrentIndex(model_->index(0, 0));
  }
  return T_FormCustomPlainDialogNew::eventFilter(watched, event);
}

void RegisterQuickEntryRunner() {
  RegisterFormRunner("TFormQuickEntry", [](QWidget* owner, const TLaunchArgs& args) {
    TFormQuickEntry form(owner, args.Mode);
    form.ShowModal();
  });
}

}  // namespace tarn
