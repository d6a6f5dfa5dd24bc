/*
 * Turns a bank's statement workbook into voucher lines in two windows. The first shows the sheet
 * in Data and keeps, for each bank, a layout saying which column holds what; Prepare Entry reads
 * the shown cells through that layout into qData. The second is a modal preview that edits the
 * same qData in place, where the user picks accounts and GST rates, and then posts the lines.
 * loaded_ holds the layout as last loaded or saved, and a difference from it is what causes a
 * save. Prepare Entry is enabled only after a sheet has opened successfully.
 */
#include "vouchers/ImportBankStatementForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>


#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/SheetImport.h"
#include "framework/WaitCursor.h"
#include "framework/_CustomMasterNewForm.h"
#include "masters/GridDelegates.h"
#include "masters/MasterImportDialogs.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Workbook.h"
#include "platform/WorkbookEditor.h"
#include "vouchers/QuickEntry.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

namespace {

constexpr THeaderField kTop[] = {
    {.name = "CmbBank", .caption = "Bank Name", .field = "BankID", .box = TBox::Combo, .width = TWidth::Name},
};
// The constructor looks boxes up by these names, and the fields are those it adds to qLayout, so a
// rename has to be made in both places.
constexpr THeaderField kLayout[] = {
    {.name = "EditTop", .caption = "Data Starting Row", .field = "Pos_Top", .box = TBox::Edit, .width = TWidth::Code},
    {.name = "CmbDate", .caption = "Date Position", .field = "Pos_Date", .box = TBox::Combo, .width = TWidth::Code},
    {.name = "CmbAc", .caption = "Description Position", .field = "Pos_Ac", .box = TBox::Combo, .width = TWidth::Code},
    {.name = "CmbType", .caption = "Amount Column(s)", .field = "Pos_DrCrType", .box = TBox::Combo,
     .width = TWidth::Code},
    {.name = "lblType", .field = "", .box = TBox::Text, .at = TAt::Beside},
    {.name = "CmbAmt", .caption = "Amount Position", .field = "Pos_Amt", .box = TBox::Combo, .width = TWidth::Code},
    {.name = "CmbDrCr", .caption = "Dr/Cr Position", .field = "Pos_DrCr", .box = TBox::Combo, .width = TWidth::Code},
    {.name = "CmbDr", .caption = "Debit Position", .field = "Pos_Dr", .box = TBox::Combo, .width = TWidth::Code},
    {.name = "CmbCr", .caption = "Credit Position", .field = "Pos_Cr", .box = TBox::Combo, .width = TWidth::Code},
};
// The hidden SheetRow travels with each line through the preview, so posting still knows which row
// of the sheet it came from.
constexpr TColumnDef kLines[] = {
    {.field = "TrDate", .caption = "Date", .format = kDate},
    {.field = "Remark", .caption = "Description", .width = TWidth::Description},
    {.field = "PartyID", .caption = "Account Name", .width = TWidth::Name},
    {.field = "Debit", .caption = "Debit", .format = kMoney},
    {.field = "Credit", .caption = "Credit", .format = kMoney},
    {.field = "GST", .caption = "GST (%)", .format = kTaxRate},
    {.field = "ID", .hidden = true},
    {.field = "SheetRow", .hidden = true},
};
// Locked while the preview is open and unlocked when it goes, because Prepare Entry writes these
// same fields of qData.
constexpr const char* kFixedFields[] = {"TrDate", "Remark", "Debit", "Credit"};
// The text fields of the layout, one character each; Pos_Top is a number and is added separately.
constexpr const char* kLayoutFields[] = {"Pos_Date", "Pos_Ac", "Pos_DrCrType", "Pos_Amt", "Pos_DrCr", "Pos_Dr", "Pos_Cr"};

// The column letters a position box offers: "A" up to last.
std::vector<std::pair<std::string, TValue>> Letters(char last) {
  // Steps through single characters, so last can't go beyond 'Z'. 'O' gives 15 choices, 'Z' gives
  // 26.
  std::vector<std::pair<std::string, TValue>> letters;
  for (char c = 'A'; c <= last; ++c) letters.emplace_back(std::string(1, c), TValue{std::string(1, c)});
  return letters;
}

// Every account of the firm as (id, name), in name order; the banks only when banksOnly.
std::vector<std::pair<long long, std::string>> Accounts(bool banksOnly) {
  // The group is read along with each account so that banks can be picked out here, by
  // IsBankGroup. mainID in the sort keeps accounts of the same name in a fixed order.
  std::vector<std::pair<long long, std::string>> out;
  MainConnections().Conn_Data.ForEachRow(
      "SELECT mainID, PartyName, PartyGroupID FROM mst_Party WHERE FirmID = :f ORDER BY PartyName, mainID",
      {{":f", TValue{static_cast<long long>(CurrentFirmID)}}}, [&](const auto&, const std::vector<TValue>& v) {
        if (!banksOnly || IsBankGroup(static_cast<int>(ValueToInteger(v[2])))) out.emplace_back(ValueToInteger(v[0]), ValueToString(v[1]));
      });
  return out;
}

// The values are matched to the members of TStatementPosting by position, so their order must
// follow that type. Firm, year and tax mode are read at the moment of the call.
TStatementPosting PostingOf(long long bank) {
  return {bank, CurrentFirmID, CurrentFinYearID, SuspenseAccountID, FinYearStart, FinYearEnd, TaxMode};
}

}  // namespace

// ---- The import screen ----

TFormImportBankStatement::TFormImportBankStatement(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormImportBankStatement");
  setWindowTitle("Import Bank Statement");
  // qBank and qLayout each get one appended row, which serves as the storage behind the boxes on
  // the screen.
  qBank.AddFieldDef("BankID", TFieldType::ftInteger);
  qBank.Open();
  qBank.Append();
  qLayout.AddFieldDef("Pos_Top", TFieldType::ftInteger);
  for (const char* f : kLayoutFields) qLayout.AddFieldDef(f, TFieldType::ftString, 1);
  qLayout.Open();
  qLayout.Append();
  qData.AddFieldDef("ID", TFieldType::ftInteger);
  qData.AddFieldDef("TrDate", TFieldType::ftDate);
  qData.AddFieldDef("Remark", TFieldType::ftString, 100);
  qData.AddFieldDef("PartyID", TFieldType::ftInteger);
  qData.AddFieldDef("Debit", TFieldType::ftFloat);
  qData.AddFieldDef("Credit", TFieldType::ftFloat);
  qData.AddFieldDef("GST", TFieldType::ftFloat);
  qData.AddFieldDef("SheetRow", TFieldType::ftInteger);
  qData.Open();

  auto* box = new QVBoxLayout(cxGroupBox1);
  box->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QWidget(cxGroupBox1);
  top_ = LayOutFields(bar, qBank, kTop, 1);
  CmbBank = top_.Box<TBoundComboBox>("CmbBank");
  box->addWidget(bar);
  Data = new QTableWidget(cxGroupBox1);
  Data->setObjectName("Data");
  box->addWidget(Data, 1);
  auto* panel = new QWidget(cxGroupBox1);
  layoutBoxes_ = LayOutFields(panel, qLayout, kLayout, 4);
  box->addWidget(panel);
  CmbType = layoutBoxes_.Box<TBoundComboBox>("CmbType");
  CmbAmt = layoutBoxes_.Box<TBoundComboBox>("CmbAmt");
  CmbDrCr = layoutBoxes_.Box<TBoundComboBox>("CmbDrCr");
  CmbDr = layoutBoxes_.Box<TBoundComboBox>("CmbDr");
  CmbCr = layoutBoxes_.Box<TBoundComboBox>("CmbCr");
  layoutBoxes_.Box<QLabel>("lblType")->setText("(S=Single, M=Multi)");
  // Each position box must get its choices before BankChanged below loads a layout into the row
  // behind it.
  for (const char* name : {"CmbDate", "CmbAc", "CmbAmt", "CmbDrCr"})
    layoutBoxes_.Box<TBoundComboBox>(name)->SetChoices(Letters('O'));
  CmbDr->SetChoices(Letters('Z'));
  CmbCr->SetChoices(Letters('Z'));
  CmbType->SetChoices({{"S", TValue{std::string("S")}}, {"M", TValue{std::string("M")}}});

  // Every bank keeps a layout row; the list ends on the last bank by name.
  std::vector<std::pair<std::string, TValue>> banks;
  // Filled in step with banks, so the last id belongs to the last name in the list.
  std::vector<long long> ids;
  for (const auto& [id, name] : Accounts(true)) {
    banks.emplace_back(name, TValue{id});
    ids.push_back(id);
  }
  // Runs before the first BankChanged, so a newly created bank already has its row when its layout
  // is loaded.
  AddMissingLayouts(MainConnections().Conn_Data, ids);
  CmbBank->SetChoices(banks);
  if (!ids.empty()) qBank.FieldByName("BankID").SetAsInteger(ids.back());
  CmbBank->Show();
  // Called by hand because the observers are attached only afterwards; the first layout is loaded
  // once, and setting the bank above triggers nothing here.
  BankChanged();
  // The comparison keeps a notice that leaves the bank as it was from reloading the layout over
  // what the user has typed.
  qBank.AddObserver([this] {
    if (qBank.FieldByName("BankID").AsInteger() != loaded_.bankID) BankChanged();
  });
  // TypeChanged only switches boxes on and off and writes nothing to qLayout, so it can run on
  // every notice without setting off another.
  qLayout.AddObserver([this] { TypeChanged(); });

  ActOpenExcelSheet = AddBarAction("Open Excel Sheet", "btnOpen", btnOpen);
  connect(ActOpenExcelSheet, &QAction::triggered, this, [this] { ActOpenExcelSheetExecute(); });
  ActPrepareEntry = AddBarAction("Prepare Entry", "btnPrepare", btnPrepare);
  connect(ActPrepareEntry, &QAction::triggered, this, [this] { ActPrepareEntryExecute(); });
  // Stays off until OpenSheet succeeds. The action and the button are switched together
  // throughout.
  ActPrepareEntry->setEnabled(false);
  btnPrepare->setEnabled(false);
  resize(980, 620);
}

TFormImportBankStatement::~TFormImportBankStatement() = default;

std::string TFormImportBankStatement::BankName() const { return CmbBank->currentText().toStdString(); }

TBankLayout TFormImportBankStatement::LayoutShown() const {
  // The cast is there to look fields up from a const method; the row is only read.
  auto& row = const_cast<TDataSet&>(qLayout);
  TBankLayout l;
  // Taken from loaded_ and not from qBank: when BankChanged runs, qBank already names the new bank
  // while the boxes still show the old one's layout. Using qBank here would save that layout under
  // the wrong bank.
  l.bankID = loaded_.bankID;
  l.posTop = static_cast<int>(row.FieldByName("Pos_Top").AsInteger());
  l.posDate = row.FieldByName("Pos_Date").AsString();
  l.posAc = row.FieldByName("Pos_Ac").AsString();
  l.drCrType = row.FieldByName("Pos_DrCrType").AsString();
  l.posAmt = row.FieldByName("Pos_Amt").AsString();
  l.posDrCr = row.FieldByName("Pos_DrCr").AsString();
  l.posDr = row.FieldByName("Pos_Dr").AsString();
  l.posCr = row.FieldByName("Pos_Cr").AsString();
  return l;
}

void TFormImportBankStatement::ShowLayout(const TBankLayout& l) {
  // Points into l, so nothing is copied; l outlives the loop.
  const std::pair<const char*, const std::string*> texts[] = {
      {"Pos_Date", &l.posDate}, {"Pos_Ac", &l.posAc}, {"Pos_DrCrType", &l.drCrType}, {"Pos_Amt", &l.posAmt},
      {"Pos_DrCr", &l.posDrCr}, {"Pos_Dr", &l.posDr},  {"Pos_Cr", &l.posCr}};
  for (const auto& [field, text] : texts) {
    // An unset position is cleared to null instead of being stored as empty text.
    if (text->empty()) qLayout.FieldByName(field).Clear();
    else qLayout.FieldByName(field).SetAsString(*text);
  }
  qLayout.FieldByName("Pos_Top").SetAsInteger(l.posTop);
  // From here on, a difference between the boxes and loaded_ counts as an edit by the user.
  // TypeChanged is called directly because the constructor's first load comes before its observer
  // is attached.
  loaded_ = l;
  TypeChanged();
}

// Saving must come before loading, since ShowLayout overwrites both the boxes and loaded_. With no
// bank loaded, bankID is not above zero and nothing is saved.
void TFormImportBankStatement::BankChanged() {
  // A changed layout of the bank left is kept.
  if (loaded_.bankID > 0 && LayoutShown() != loaded_) SaveBankLayout(MainConnections().Conn_Data, LayoutShown());
  ShowLayout(LoadBankLayout(MainConnections().Conn_Data, qBank.FieldByName("BankID").AsInteger()));
}

void TFormImportBankStatement::TypeChanged() {
  // "S" uses one amount column with a Dr/Cr column beside it, "M" separate debit and credit
  // columns. Any other value, empty included, leaves all four boxes off.
  const std::string type = qLayout.FieldByName("Pos_DrCrType").AsString();
  CmbAmt->setEnabled(type == "S");
  CmbDrCr->setEnabled(type == "S");
  CmbDr->setEnabled(type == "M");
  CmbCr->setEnabled(type == "M");
}

bool TFormImportBankStatement::OpenSheet(const std::filesystem::path& file) {
  // Switched off first, so every way out except success leaves Prepare Entry disabled.
  ActPrepareEntry->setEnabled(false);
  btnPrepare->setEnabled(false);
  {
    TWaitCursor wait;
    // False means the file could not be read or shown; the steps inside run under the error
    // handling of RunOnPickedFile.
    const bool shown = RunOnPickedFile(
        file,
        [&] {
          const TSheetGrid grid =
              ReadFirstSheet(file, TWorkbookLimits::FromSetup(std::filesystem::path(AppFolder) / "Setup.ini"));
          // Rows may differ in length, so the widest sets the column count. Cells beyond a shorter
          // row's end get no item, which the reader in ActPrepareEntryExecute takes as empty text.
          size_t columns = 0;
          for (const auto& row : grid) columns = std::max(columns, row.size());
          // clear() drops items and headers but keeps the table's size, so the size is always set
          // separately.
          Data->clear();
          Data->setRowCount(static_cast<int>(grid.size()));
          Data->setColumnCount(static_cast<int>(columns));
          QStringList letters;
          // ColumnLetters counts from 1 while c counts from 0. The headings show the same letters
          // that the position boxes offer.
          for (size_t c = 0; c < columns; ++c) letters << QString::fromStdString(ColumnLetters(static_cast<int>(c) + 1));
          Data->setHorizontalHeaderLabels(letters);
          for (size_t r = 0; r < grid.size(); ++r)
            for (size_t c = 0; c < grid[r].size(); ++c)
              Data->setItem(static_cast<int>(r), static_cast<int>(c),
                            new QTableWidgetItem(QString::fromStdString(grid[r][c])));
          Data->resizeColumnsToContents();
        },
        TMsgDlgType::mtError);
    if (!shown) {
      // Nothing of a refused file stays in view to be taken for the statement.
      Data->clear();
      Data->setRowCount(0);
      Data->setColumnCount(0);
      return false;
    }
  }
  // Set only on success, so it names the file whose cells are in Data. Prepare Entry passes it on
  // when reading those cells.
  opened_ = file;
  ActPrepareEntry->setEnabled(true);
  btnPrepare->setEnabled(true);
  return true;
}

void TFormImportBankStatement::ActOpenExcelSheetExecute() {
  // Goes off before the dialog opens, and only a successful OpenSheet turns it on again; a
  // cancelled choice leaves it off.
  ActPrepareEntry->setEnabled(false);
  btnPrepare->setEnabled(false);
  const std::filesystem::path file = ChooseImportWorkbook(
      this, "Select an Excel file", "Excel Workbook (*.xls *.XLS);;Excel Workbook (*.xlsx *.XLSX);;CSV File (*.csv *.CSV)");
  if (!file.empty()) OpenSheet(file);
}

void TFormImportBankStatement::ActPrepareEntryExecute() {
  const TBankLayout layout = LayoutShown();
  // Checked before the save below, so a layout refused here is not stored by this step.
  if (const std::string missing = LayoutRefusal(layout); !missing.empty()) {
    ShowMessage(missing);
    return;
  }
  // Updating loaded_ along with the stored row stops BankChanged from saving the same layout
  // again.
  if (layout != loaded_) {
    SaveBankLayout(MainConnections().Conn_Data, layout);
    loaded_ = layout;
  }
  // Emptied on each run, so preparing twice replaces the lines instead of doubling them. Choices
  // made in an earlier preview go with them.
  qData.EmptyDataSet();
  std::vector<TBankStatementLine> lines;
  const bool read = RunOnPickedFile(
      opened_,
      [&] {
        lines = ReadStatement(
            layout,
            [this](int row, int column) {
              // The reader counts rows and columns from 1, the table from 0: its row 1, column 1
              // is item(0, 0). A cell without an item comes back as null and is read as empty
              // text.
              const QTableWidgetItem* item = Data->item(row - 1, column - 1);
              return item ? item->text().toStdString() : std::string();
            },
            SuspenseAccountID);
      },
      TMsgDlgType::mtError);
  if (!read) return;  // no line of the sheet is taken
  if (lines.empty()) {
    ShowMessage(kNoStatementRecords);
    return;
  }
  int id = 0;
  for (const TBankStatementLine& l : lines) {
    qData.Append();
    qData.FieldByName("ID").SetAsInteger(++id);
    qData.FieldByName("TrDate").SetAsDate(l.date);
    qData.FieldByName("Remark").SetAsString(l.remark);
    qData.FieldByName("PartyID").SetAsInteger(l.partyID);
    // A side without an amount is left unset: a line with a debit of 500 gets no value in Credit.
    if (l.debit != 0) qData.FieldByName("Debit").SetAsFloat(l.debit);
    if (l.credit != 0) qData.FieldByName("Credit").SetAsFloat(l.credit);
    qData.FieldByName("SheetRow").SetAsInteger(l.sheetRow);
    qData.Post();
  }
  qData.First();
  // The preview holds a reference to this form and works on its qData. Being a local object, it is
  // destroyed on return, and its destructor unlocks the fields before the next Prepare Entry fills
  // them.
  TFormImportBankStatement1 preview(*this);
  preview.ShowModal();
}

// ---- The preview ----

TFormImportBankStatement1::TFormImportBankStatement1(TFormImportBankStatement& import)
    : T_FormCustomPlainDialogNew(&import), Import(import) {
  setObjectName("FormImportBankStatement1");
  setWindowTitle("Preview Before Import Bank Statement");
  auto* box = new QVBoxLayout(cxGroupBox1);
  box->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QWidget(cxGroupBox1);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel("Posting Bank Name", bar);
  EditBank = new QLineEdit(QString::fromStdString(Import.BankName()), bar);
  EditBank->setObjectName("EditBank");
  // For display only; posting takes the bank from Import.qBank, not from this text.
  EditBank->setEnabled(false);
  EditBank->setMinimumWidth(EditBank->fontMetrics().horizontalAdvance(QString(40, 'n')));
  caption->setBuddy(EditBank);
  row->addWidget(caption);
  row->addWidget(EditBank);
  row->addStretch(1);
  box->addWidget(bar);

  // A reference to the import form's own data set, so edits made here stay in it after the preview
  // closes.
  TDataSet& lines = Import.qData;
  // Only the account and the rate are the user's; the rest is the statement's.
  for (const char* fixed : kFixedFields) lines.FieldByName(fixed).SetReadOnly(true);
  cxGridList = new TLineGrid(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  model_ = std::make_unique<TEditableDataSetModel>(lines);
  SetUpEditGrid(cxGridList);
  cxGridList->setModel(model_.get());
  SetUpGrid(cxGridList, kLines);
  SetAccountList();
  // Grid columns follow the field order of qData, not the order of kLines: GST is index 6 in the
  // data set but 5 in that table. Hence the lookup by field.
  cxGridList->setItemDelegateForColumn(static_cast<int>(lines.FieldByName("GST").Index()), new TNumberDelegate(2, this));
  FollowGridRows(cxGridList, lines);
  box->addWidget(cxGridList, 1);
  Totals = new TGridTotals(cxGridList, "Total", cxGroupBox1);
  Totals->AddTotal("Debit", "EditDebit");
  Totals->AddTotal("Credit", "EditCredit");
  box->addWidget(Totals);
  // The handle is kept for the destructor. The observer only hears of later changes, so the first
  // totals are shown by hand.
  observer_ = lines.AddObserver([this] { ShowTotals(); });
  ShowTotals();

  ActPosting = AddBarAction("&Posting", "btnPosting", btnPosting);
  connect(ActPosting, &QAction::triggered, this, [this] { ActPostingExecute(); });
  resize(1000, 560);
}

TFormImportBankStatement1::~TFormImportBankStatement1() {
  // qData outlives this window, so an observer left behind would call into a destroyed object.
  Import.qData.RemoveObserver(observer_);
  for (const char* fixed : kFixedFields) Import.qData.FieldByName(fixed).SetReadOnly(false);
  // The grid doesn't own its delegates; they are children of this form. They are detached here,
  // while the grid and the delegates both still exist.
  for (int i = 0; model_ && i < model_->columnCount(); ++i) cxGridList->setItemDelegateForColumn(i, nullptr);
}

// Rebuilds the choices of the account column from the database. It runs once on opening and again
// after Insert, so it has to replace a delegate that may already be there.
void TFormImportBankStatement1::SetAccountList() {
  std::vector<std::pair<std::string, std::string>> names;
  for (const auto& [id, name] : Accounts(false)) names.emplace_back(std::to_string(id), name);
  // The view doesn't delete a delegate it is given, so the old one is fetched first and deleted
  // only after the new one has taken its place. With none set this is null, and deleting null does
  // nothing.
  QAbstractItemDelegate* old = cxGridList->itemDelegateForColumn(static_cast<int>(Import.qData.FieldByName("PartyID").Index()));
  cxGridList->setItemDelegateForColumn(static_cast<int>(Import.qData.FieldByName("PartyID").Index()),
                                       new TLookupDelegate(std::move(names), this));
  delete old;
}

void TFormImportBankStatement1::ShowTotals() {
  double debit = 0, credit = 0;
  TDataSet& lines = Import.qData;
  // Reads rows by bookmark instead of stepping with First and Next, because this runs on notices
  // from the data set and stepping would move the user off the current line. The field positions
  // are looked up once for the whole loop.
  const size_t d = lines.FieldByName("Debit").Index(), c = lines.FieldByName("Credit").Index();
  for (int i = 0; i < lines.RecordCount(); ++i) {
    const auto& row = lines.RowValues(lines.BookmarkAt(i));
    debit += ValueToDouble(row[d]);
    credit += ValueToDouble(row[c]);
  }
  Totals->ShowTotal("Debit", debit);
  Totals->ShowTotal("Credit", credit);
}

void TFormImportBankStatement1::ActPostingExecute() {
  // The open cell goes into the row first and the row into the data set next; in another order the
  // last value typed could be missing from the posting.
  cxGridList->EndCellEdit(true);
  TDataSet& rows = Import.qData;
  if (rows.State() != TDataSetState::dsBrowse) rows.Post();
  std::vector<TBankStatementLine> lines;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    TBankStatementLine l;
    l.sheetRow = static_cast<int>(rows.FieldByName("SheetRow").AsInteger());
    l.date = rows.FieldByName("TrDate").AsDate();
    l.remark = rows.FieldByName("Remark").AsString();
    l.partyID = rows.FieldByName("PartyID").AsInteger();
    l.debit = rows.FieldByName("Debit").AsFloat();
    l.credit = rows.FieldByName("Credit").AsFloat();
    l.gst = rows.FieldByName("GST").AsFloat();
    lines.push_back(l);
  }
  // Brings the cursor back from the end of the data, so the grid is on a line again if the preview
  // stays open.
  rows.First();
  TConnection& data = MainConnections().Conn_Data;
  const TStatementPosting posting = PostingOf(Import.qBank.FieldByName("BankID").AsInteger());
  // The refusal is worked out before PostBatch is entered, as one of its arguments, while the
  // posting itself is passed as a function for it to run. The preview closes only when PostBatch
  // returns true; otherwise the lines stay for correction.
  if (PostBatch(StatementPostingRefusal(data, posting, lines), kSureToPosting,
                [&] { PostStatement(data, posting, lines); }, kPostedSuccessfully))
    accept();
}

bool TFormImportBankStatement1::FormKeyDown(QKeyEvent* key) {
  QWidget* focus = focusWidget();
  // An open cell editor is a child of the grid, so the second test counts typing in a cell as
  // being in the grid.
  const bool inGrid = focus && (focus == cxGridList || cxGridList->isAncestorOf(focus));
  if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
    // A new account may be made for a line; the list then offers it.
    RunForm("TFormPartyMaster", this, {});
    // The form opened above may have added an account, so the list is read again. Insert does this
    // wherever the focus is in the window.
    SetAccountList();
    return true;
  }
  // While the lines have the focus Esc is theirs: it never closes the preview
  // and its choices with it.
  if (inGrid && key->key() == Qt::Key_Escape) return false;
  // From the account Enter goes to the rate on the same line, from any other column to the next
  // line's account, and on the last line it stays put. With no current cell row() is -1, so it
  // lands on the first line.
  if (inGrid && IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
    cxGridList->EndCellEdit(true);
    const QModelIndex at = cxGridList->currentIndex();
    // Enter moves across the cells that may be typed in, then to the next line.
    const int party = static_cast<int>(Import.qData.FieldByName("PartyID").Index()),
              gst = static_cast<int>(Import.qData.FieldByName("GST").Index());
    if (at.column() == party) cxGridList->setCurrentIndex(model_->index(at.row(), gst));
    else if (at.row() + 1 < model_->rowCount()) cxGridList->setCurrentIndex(model_->index(at.row() + 1, party));
    return true;
  }
  if (inGrid && key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
    // The open edit is ended with false, unlike for Enter and posting, since its row is about to
    // go. Deleting removes the line from qData only; the sheet in Data keeps it, and Prepare Entry
    // would read it again.
    cxGridList->EndCellEdit(false);
    if (!Import.qData.IsEmpty() && MessageDlg(kSureToDelete, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk)
      Import.qData.Delete();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

// The form lives inside the runner and is gone when ShowModal returns. The launch arguments are
// not used.
void RegisterImportBankStatementRunner() {
  RegisterFormRunner("TFormImportBankStatement", [](QWidget* owner, const TLaunchArgs&) {
    TFormImportBankStatement form(owner);
    form.ShowModal();
  });
}

}  // namespace tarn
