/*
 * Keeps a month's row of trn_Util, in which the GST payable is set off against input tax credit
 * and the rest goes to cash. Add and edit both pass through LoadMonth, which fills a TUtilRow,
 * writes its computed columns into qMain and has RecalcTotals show the differences; a typed cell
 * and Auto Adjustment lead to RecalcTotals too. Saving recalculates once more and refuses a row
 * with a difference or a month stored under another row. While quiet_ is set, the form's own
 * writes to the row start no further recalculation.
 */
#include "gst/monthly/GSTUtilizationForm.h"

#include "gst/monthly/MonthlyBoxTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>


#include "documents/SaleBillChecks.h"
#include "framework/DisplayFormat.h"
#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "framework/ReturnPeriods.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "data/RefusalTexts.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

const char* const kMonthAlreadyExists = "This Month Is Already Exists";

TFormGSTUtilization* FormGSTUtilization = nullptr;

namespace {

// The field names must match the columns that qMainList selects; MonthName is that query's alias
// for mst_Month.Name.
constexpr TColumnDef kListColumns[] = {
    {.field = "MonthName", .caption = "Month Name", .width = TWidth::Description},
    {.field = "TrDate", .caption = "Date", .format = kDate, .width = TWidth::Date},
    {.field = "T_IGST", .caption = "IGST", .format = kMoney, .width = TWidth::Amount},
    {.field = "T_CGST", .caption = "CGST", .format = kMoney, .width = TWidth::Amount},
    {.field = "T_SGST", .caption = "SGST", .format = kMoney, .width = TWidth::Amount},
    {.field = "T_Cess", .caption = "Cess", .format = kMoney, .width = TWidth::Amount},
    {.field = "T_Cash", .caption = "Cash", .format = kMoney, .width = TWidth::Amount},
};

// btnAdjustment has no field behind it: LayOutRow hands the finished button to LayOutFields under
// this name.
constexpr THeaderField kHeader[] = {
    {.name = "EditMonth", .caption = "Month", .box = TBox::Text, .width = TWidth::Choice},
    {.name = "EditDate", .caption = "Date", .box = TBox::Text, .width = TWidth::Date},
    {.name = "btnAdjustment", .box = TBox::Own, .at = TAt::Beside},
};

// The table of the row: a line a row, its tax payable, the four credit
// columns, the cash and the difference (1-8; 0 none). A line without fields
// heads a group of tax lines.
struct TCellLine {
  const char* label;
  const char* payable;
  // Paid from IGST, CGST, SGST and Cess credit, in that order; an empty name leaves the place in
  // the grid without a box.
  std::array<const char*, 4> credit;
  const char* cash;
  // One more than the index into EditDiff and TUtilRow's diff: the reverse charge IGST line has 5
  // and shows diff[4].
  int diff;
};
// LayOutRow walks this table from top to bottom, so the order counts: a heading names the group of
// the tax lines after it. The empty names carry the set-off rules: CGST credit has no box on the
// SGST line nor SGST credit on the CGST line, and reverse charge has no credit boxes, only cash.
constexpr TCellLine kLines[] = {
    {"B.F. Credit =>", "", {"oITC_IGST", "oITC_CGST", "oITC_SGST", "oITC_Cess"}, "", 0},
    {"", "", {"cITC_IGST", "cITC_CGST", "cITC_SGST", "cITC_Cess"}, "", 0},  // lblCurrent
    {"Total Credit =>", "", {"tITC_IGST", "tITC_CGST", "tITC_SGST", "tITC_Cess"}, "", 0},
    {"Other than Reverse Charge :-", "", {"", "", "", ""}, "", 0},
    {"IGST", "OTP_IGST", {"IGST_IGST", "CGST_IGST", "SGST_IGST", ""}, "CL_OTC_IGST", 1},
    {"CGST", "OTP_CGST", {"IGST_CGST", "CGST_CGST", "", ""}, "CL_OTC_CGST", 2},
    {"SGST", "OTP_SGST", {"IGST_SGST", "", "SGST_SGST", ""}, "CL_OTC_SGST", 3},
    {"Cess", "OTP_Cess", {"", "", "", "Cess_Cess"}, "CL_OTC_Cess", 4},
    {"Reverse Charge :-", "", {"", "", "", ""}, "", 0},
    {"IGST", "RCM_IGST", {"", "", "", ""}, "CL_RCM_IGST", 5},
    {"CGST", "RCM_CGST", {"", "", "", ""}, "CL_RCM_CGST", 6},
    {"SGST", "RCM_SGST", {"", "", "", ""}, "CL_RCM_SGST", 7},
    {"Cess", "RCM_Cess", {"", "", "", ""}, "CL_RCM_Cess", 8},
    {"Total :-", "T_OTPRCM", {"T_IGST", "T_CGST", "T_SGST", "T_Cess"}, "T_Cash", 0},
    {"C.F. Credit =>", "", {"CF_IGST", "CF_CGST", "CF_SGST", "CF_Cess"}, "", 0},
};
constexpr int kFirstLine = 2;  // the grid's rows above the lines hold the column heads
constexpr int kDiffColumn = 7;

// Strips the marks from a label for use in accessible names: "C.F. Credit =>" becomes "C.F.
// Credit".
QString Trimmed(const char* label) { return QString(label).remove("=>").remove(":-").trimmed(); }

// Null counts as 0, so a row whose IsAudit was never filled passes as not audited. The cast only
// lets a const row be read.
long long Whole(const TDataSet& row, const char* field) {
  const TField& f = const_cast<TDataSet&>(row).FieldByName(field);
  return f.IsNull() ? 0 : f.AsInteger();
}

}  // namespace

// ---- The month picker -------------------------------------------------------

TFormSelectMonth::TFormSelectMonth(QWidget* owner, const QDate& today) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormSelectMonth");
  setWindowTitle("Select Month...");
  auto* rows = NewFieldRows(cxGroupBox1);
  CmbMonth = new QComboBox(cxGroupBox1);
  CmbMonth->setObjectName("CmbMonth");
  FillMonthBox(CmbMonth, today);
  rows->addRow(new QLabel("&Month", cxGroupBox1), CmbMonth);
  // addRow sets a buddy by itself only when given the label as text; for a ready QLabel it must be
  // done here, or the &M shortcut would not reach the box.
  static_cast<QLabel*>(rows->labelForField(CmbMonth))->setBuddy(CmbMonth);
  ActOK = AddBarAction("&Ok", "btnOk", btnOk);
  connect(ActOK, &QAction::triggered, this, [this] {
    // ActAddExecute looks at this flag, not at the dialog's result, to tell a chosen month from a
    // closed picker.
    OK = true;
    accept();
  });
  resize(sizeHint().width(), sizeHint().height());  // a small dialog: one box and its buttons
}

// Takes the number stored with the item, not its position, so the box may list the months in any
// order. With nothing selected the result is 0.
int TFormSelectMonth::Month() const { return CmbMonth->currentData().toInt(); }

// ---- The utilization form ---------------------------------------------------

TFormGSTUtilization::TFormGSTUtilization(QWidget* owner) : TFormGSTUtilization(owner, 0, false, 0) {}

// Opens on one stored row; without editAllowed the BeforeEdit handler refuses every change to it.
std::unique_ptr<TFormGSTUtilization> TFormGSTUtilization::CreateZoom(QWidget* owner, int mainID, bool editAllowed) {
  return std::unique_ptr<TFormGSTUtilization>(new TFormGSTUtilization(owner, mainID, editAllowed, 0));
}

// Only remembers the month, so that ActAddExecute skips the picker. The caller still has to
// trigger ActAdd, as the runner at the end does.
std::unique_ptr<TFormGSTUtilization> TFormGSTUtilization::CreateForMonth(QWidget* owner, int month) {
  return std::unique_ptr<TFormGSTUtilization>(new TFormGSTUtilization(owner, 0, false, month));
}

// The three ways of opening meet here: zoomMainID above 0 stands on a stored row, forMonth above 0
// fixes the month to add, and 0 for both gives the plain form with its list.
TFormGSTUtilization::TFormGSTUtilization(QWidget* owner, int zoomMainID, bool editAllowed, int forMonth)
    : T_FormCustomMasterNew(owner), ZoomMainID(zoomMainID), EditAllowed(editAllowed), ForMonth(forMonth) {
  setObjectName("FormGSTUtilization");
  setWindowTitle("GST Utilization");
  qMain.SetSQL("SELECT * FROM trn_Util WHERE mainID = :mainID");
  qMain.SetUpdateTable("trn_Util");
  std::string amounts;
  // Joined with semicolons and no leading one, so a single call gives all the amount fields the
  // money picture.
  for (const std::string& f : UtilAmountFields()) amounts += (amounts.empty() ? "" : ";") + f;
  qMain.SetDisplayFormat(amounts, PictureOf(kMoney));
  // MonthRows and the list both filter on firm and year; a new row without these two would not be
  // found by either.
  qMain.OnNewRecord = [](TDataSet& row) {
    row["FirmID"].SetAsInteger(CurrentFirmID);
    row["FinYearID"].SetAsInteger(CurrentFinYearID);
  };
  qMain.AfterOpen = [this](TDataSet& row) { PrepareFields(row); };
  // The audit test comes first, so an audited row is reported as such even when zoomed without the
  // right to edit. LoadMonth and ActAdjustmentExecute catch the EAbort of a refused Edit().
  qMain.BeforeEdit = [this](TDataSet& row) {
    if (Whole(row, "IsAudit") > 0) StopWithMessage(kAuditedNoModify);
    if (ZoomMainID > 0 && !EditAllowed) StopWithMessage(kCanNotEditFromHere);
  };
  // The left join keeps a row whose month is not in mst_Month; its name is then null.
  qMainList.SetSQL(
      "SELECT u.mainID, u.iMonth, m.Name AS MonthName, u.TrDate, u.T_IGST, u.T_CGST, u.T_SGST, u.T_Cess, u.T_Cash "
      "FROM trn_Util u LEFT JOIN mst_Month m ON m.MainID = u.iMonth "
      "WHERE u.FirmID = :FirmID AND u.FinYearID = :FinYearID ORDER BY u.TrDate");
  qMainList.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qMainList.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});

  // The button must exist before LayOutRow, which places it beside the date.
  ActAdjustment = new QAction("&Auto Adjustment", this);
  connect(ActAdjustment, &QAction::triggered, this, [this] { ActAdjustmentExecute(); });
  btnAdjustment = NewActionButton(ActAdjustment, this, "btnAdjustment");
  LayOutRow();

  FormCreate();
  SetUpGrid(cxGridList, kListColumns);
  // A zoomed form stays on its one row, so the way back to the list is taken away; FormKeyDown
  // makes Escape close it instead.
  if (ZoomMainID > 0) {
    qMainList.Locate("mainID", {TValue{static_cast<long long>(ZoomMainID)}});
    ActBack->setVisible(false);
    btnBack->hide();
  }
}

// Builds the process tab from kHeader and kLines. Each box is entered in cells_ under its field
// name, which Cell() and the tab order depend on.
void TFormGSTUtilization::LayOutRow() {
  auto* process = new QVBoxLayout(cxGroupBox3);
  auto* header = new QFrame(cxGroupBox3);
  header->setObjectName("pnlHeader");
  process->addWidget(header, 0, Qt::AlignLeft);
  const THeaderBoxes boxes = LayOutFields(header, qMain, kHeader, 2, TFill::Across, {{"btnAdjustment", btnAdjustment}});
  EditMonth = boxes.Box<QLabel>("EditMonth");
  EditDate = boxes.Box<QLabel>("EditDate");

  auto* table = new QFrame(cxGroupBox3);
  table->setObjectName("pnlCells");
  table->setFrameShape(QFrame::StyledPanel);
  process->addWidget(table, 0, Qt::AlignLeft);
  auto* grid = new QGridLayout(table);
  const QString heads[] = {"Description", "Output Tax Payable (From)", "Adjusted against ITC Journal (To)",
                           "Amount Adjusted Against Cash Ledger", "Difference"};
  const int headColumns[] = {0, 1, 2, 6, kDiffColumn};
  // The ITC head spans columns 2 to 5 of the first row only, leaving the second row under it for
  // the tax heads; the other four heads span both rows.
  for (int i = 0; i < 5; ++i) AddColumnHead(grid, 0, headColumns[i], heads[i], i == 2 ? 4 : 1, i == 2 ? 1 : 2);
  for (int h = 0; h < kTaxHeadCount; ++h) AddColumnHead(grid, 1, 2 + h, kTaxHeadNames[h]);
  const QString columnNames[] = {"Tax Payable", "IGST Credit", "CGST Credit", "SGST Credit", "Cess Credit", "Cash"};
  // The same list gives the tab order further down, so each name in it needs a box in kLines:
  // looking up a missing one in cells_ would insert a null pointer.
  const std::vector<std::string>& editable = EditableCellFields();
  QString group;
  int at = kFirstLine;
  for (const TCellLine& line : kLines) {
    // Testing the first credit alone is enough because payable and cash are tested too: the Cess
    // line has no IGST credit but does have a payable, so it is no heading.
    const bool heading = line.payable[0] == '\0' && line.credit[0][0] == '\0' && line.cash[0] == '\0';
    if (heading) {
      group = Trimmed(line.label);
      AddGroupHeading(grid, at++, line.label);
      continue;
    }
    auto* label = new QLabel(line.label, table);
    // The one line with an empty label is the current month's credit; its caption depends on the
    // month and is set by LoadMonth.
    if (line.label[0] == '\0') lblCurrent = label;
    grid->addWidget(label, at, 0);
    // The group tells the two lines of each tax apart for a screen reader: "Reverse Charge IGST
    // Tax Payable". Lines without a difference, such as Total, follow a heading without belonging
    // to it and get no group.
    const QString rowName = (group.isEmpty() || line.diff == 0 ? QString() : group + " ") + Trimmed(line.label);
    const char* fields[] = {line.payable, line.credit[0], line.credit[1], line.credit[2], line.credit[3], line.cash};
    for (int c = 0; c < 6; ++c) {
      if (fields[c][0] == '\0') continue;
      auto* box = new TDBEdit(qMain, fields[c], table);
      box->setObjectName(QString("Edit") + fields[c]);
      if (std::find(editable.begin(), editable.end(), fields[c]) == editable.end()) {
        MakeFigureBox(box, rowName + " " + columnNames[c]);  // computed: set apart from what is typed
      } else {
        box->setAlignment(Qt::AlignRight);
        SetBoxChars(box, TBoxChars::Amount);
        box->setAccessibleName(rowName + " " + columnNames[c]);
      }
      cells_[fields[c]] = box;
      grid->addWidget(box, at, c + 1);
    }
    if (line.diff > 0) {
      auto* diff = NewFigureBox(table, QString("EditDiff%1").arg(line.diff), rowName + " Difference");
      EditDiff[static_cast<size_t>(line.diff - 1)] = diff;
      grid->addWidget(diff, at, kDiffColumn);
    }
    ++at;
  }
  // Enter goes down the credit columns, then down the cash.
  for (size_t i = 1; i < editable.size(); ++i) setTabOrder(cells_[editable[i - 1]], cells_[editable[i]]);
  auto* note = new QLabel("Note : decimal adjustments are not allowed on the GST portal; the amounts are whole rupees.",
                          cxGroupBox3);
  note->setStyleSheet("color: red;");
  process->addWidget(note);
  process->addStretch(1);
}

// Attaches the handler to the cells that are typed in. quiet_ is tested at each change, not when
// attaching, so the form can mute the handlers for the length of one write.
void TFormGSTUtilization::PrepareFields(TDataSet& row) {
  for (const std::string& f : EditableCellFields())
    row[f].OnChange = [this](TField&) {
      if (!quiet_) RecalcTotals();
    };
}

// Uses find, since the index operator would add a null entry for an unknown field; callers must
// expect nullptr.
TDBEdit* TFormGSTUtilization::Cell(const std::string& field) const {
  auto it = cells_.find(field);
  return it == cells_.end() ? nullptr : it->second;
}

// Reads the row, writes the computed columns back only if the row is open for change, and shows
// the differences either way. An audited or zoomed row thus still shows its differences without
// being touched.
void TFormGSTUtilization::RecalcTotals() {
  // The dataset can count as empty while its first row is being inserted, so the insert state is
  // let through.
  if (!qMain.Active() || (qMain.IsEmpty() && qMain.State() != TDataSetState::dsInsert)) return;
  const TUtilRow row = ReadUtilRow(qMain);
  if (qMain.State() != TDataSetState::dsBrowse) {
    quiet_ = true;
    WriteComputedColumns(qMain, row);
    quiet_ = false;
  }
  Differences = row.diff;
  for (size_t i = 0; i < EditDiff.size(); ++i) EditDiff[i]->setText(QString::fromStdString(DisplayMoney(row.diff[i])));
}

// Needs iMonth and TrDate in the row already, as the captions and the month's figures come from
// them.
void TFormGSTUtilization::LoadMonth() {
  const int month = static_cast<int>(Whole(qMain, "iMonth"));
  EditMonth->setText(QString::fromStdString(MonthText(month, CurrentFromYear)));
  EditDate->setText(QString::fromStdString(DisplayDate(qMain.FieldByName("TrDate").AsDate())));
  lblCurrent->setText(QString::fromStdString(CurrentCreditCaption(month)));

  // An added row is in insert state and goes straight on. A stored one must first be put into
  // edit, which BeforeEdit may refuse; it is then shown but not loaded anew.
  if (qMain.State() == TDataSetState::dsBrowse) {
    try {
      qMain.Edit();
    } catch (const EAbort&) {
      RecalcTotals();  // the stored row as it stands
      return;
    }
  }
  TUtilRow row = ReadUtilRow(qMain);
  // Add and edit both load the month here. The figures go only into the open row; storing them
  // waits for actSaveExecute.
  LoadUtilMonth(*data_, row, month, CurrentFromYear);
  quiet_ = true;
  WriteComputedColumns(qMain, row);
  quiet_ = false;
  // Needed after the write because only RecalcTotals fills the difference boxes.
  RecalcTotals();
}

void TFormGSTUtilization::ActAddExecute() {
  IsSaved = false;
  // The year's rows as stored: the list may be showing only some of them.
  const std::map<int, long long> months = MonthRows();
  int month = ForMonth;
  // A form opened for a month does not ask for one; closing the picker without Ok leaves before
  // anything has been inserted.
  if (month <= 0) {
    TFormSelectMonth picker(this);
    picker.ShowModal();
    if (!picker.OK) return;
    month = picker.Month();
  }
  // Tested before the base class starts the insert, so a refusal leaves no half-made row.
  // BeforeSaveTransaction tests again, since time passes until the save.
  if (months.count(month)) {
    MessageDlg(kMonthAlreadyExists, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  T_FormCustomMasterNew::ActAddExecute();
  // Both fields must be set before LoadMonth reads them. The year passed is the one the financial
  // year starts in: for 2024 June ends on 2024-06-30, but March on 2025-03-31.
  qMain["iMonth"].SetAsInteger(month);
  qMain["TrDate"].SetAsDate(MonthEndDate(month, CurrentFromYear));
  LoadMonth();
  RecalcTotals();
  if (TDBEdit* first = Cell("IGST_IGST")) first->setFocus();
}

void TFormGSTUtilization::actEditExecute() {
  T_FormCustomMasterNew::actEditExecute();
  // The base class may not have opened a row; without the process tab or a record there is no
  // month to load.
  if (!ProcessTabShowing() || qMain.IsEmpty()) return;
  IsSaved = false;
  LoadMonth();
  if (TDBEdit* first = Cell("IGST_IGST")) first->setFocus();
}

void TFormGSTUtilization::BeforeSaveTransaction() {
  T_FormCustomMasterNew::BeforeSaveTransaction();
  // Brings the computed columns up to date first, so that the difference is judged on the cells as
  // they are about to be stored.
  RecalcTotals();
  const TUtilRow row = ReadUtilRow(qMain);
  if (DifferenceFound(row)) StopWithMessage(kDifferenceFound, TMsgDlgType::mtWarning);
  // One row a month, also when another computer stored the month after this
  // one was added: a second row would set the month off twice in the ledger.
  const int month = static_cast<int>(Whole(qMain, "iMonth"));
  const std::map<int, long long> months = MonthRows();
  const auto same = months.find(month);
  // An edited row meets itself in MonthRows and must pass. With June stored under mainID 7, saving
  // row 7 goes through, while a new June row or row 9 set to June is refused.
  const TField& id = qMain.FieldByName("mainID");
  if (same != months.end() && (qMain.State() == TDataSetState::dsInsert || id.IsNull() || id.AsInteger() != same->second))
    StopWithMessage(kMonthAlreadyExists, TMsgDlgType::mtWarning);
}

std::map<int, long long> TFormGSTUtilization::MonthRows() {
  std::map<int, long long> rows;
  data_->ForEachRow("SELECT iMonth, mainID FROM trn_Util WHERE FirmID = :firm AND FinYearID = :year ORDER BY mainID",
                    {{":firm", TValue{static_cast<long long>(CurrentFirmID)}},
                     {":year", TValue{static_cast<long long>(CurrentFinYearID)}}},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
                      // emplace keeps the first entry, so if a month is stored twice the row with
                      // the lowest mainID stands for it, thanks to the ORDER BY.
                      rows.emplace(static_cast<int>(ValueToInteger(r[0])), ValueToInteger(r[1]));
                    });
  return rows;
}

// A refused post returns at once and leaves both row and form open. Otherwise a form opened for
// one record closes, also when the question was answered with Cancel.
void TFormGSTUtilization::actSaveExecute() {
  if (MessageDlg(kSureToSave, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk) {
    if (!PostMain()) return;  // refused: the row stays open
    ActBack->trigger();
  }
  if (OpenedForOne()) close();
}

void TFormGSTUtilization::AskBeforeDelete() {
  // Tested before the base class asks, so nobody confirms a deletion that is then refused.
  if (Whole(qMain, "IsAudit") > 0) StopWithMessage(kAuditedNoDelete);
  T_FormCustomMasterNew::AskBeforeDelete();
}

bool TFormGSTUtilization::FormKeyDown(QKeyEvent* key) {
  // Only a plain Escape closes the zoomed form; with a modifier, or in a form that is not zoomed,
  // the key goes to the base class. True tells the caller that the key is used up.
  if (ZoomMainID > 0 && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
    ActClose->trigger();
    return true;
  }
  return T_FormCustomMasterNew::FormKeyDown(key);
}

void TFormGSTUtilization::ActAdjustmentExecute() {
  if (!ProcessTabShowing() || !qMain.Active() || (qMain.IsEmpty() && qMain.State() != TDataSetState::dsInsert)) return;
  TUtilRow row = ReadUtilRow(qMain);
  // A stored row must be opened for change first; if BeforeEdit refuses, its message has been
  // shown and the cells stay as they are.
  if (qMain.State() == TDataSetState::dsBrowse) {
    try {
      qMain.Edit();
    } catch (const EAbort&) {
      return;
    }
  }
  // The month decides the order in which credits are used. In the newer order IGST credit goes
  // first: with 1235 of it, 50 of CGST credit and 90 each of CGST and SGST payable, IGST pays both
  // and 1055 is carried forward.
  AutoSetOff(row, NewerSetOffOrder(CurrentFromYear, static_cast<int>(Whole(qMain, "iMonth"))));
  WriteEditableCells(qMain, row);  // each cell's change recomputes the totals
}

void RegisterGSTUtilizationFormRunner() {
  RegisterFormRunner("TFormGSTUtilization", [](QWidget* owner, const TLaunchArgs& args) {
    // A month to add takes precedence over a record to zoom to; with neither, the plain form
    // opens.
    std::unique_ptr<TFormGSTUtilization> form =
        args.Constructor == "CreateForMonth" ? TFormGSTUtilization::CreateForMonth(owner, args.Number)
        : args.RecordID > 0 ? TFormGSTUtilization::CreateZoom(owner, args.RecordID, args.OpenOnRecord)
                            : std::make_unique<TFormGSTUtilization>(owner);
    // The add is started before the form is shown, so it comes up on the new row. If the month is
    // already stored, the message appears instead.
    if (form->ForMonth > 0) form->ActAdd->trigger();
    // Ownership passes on here; form must not be used after this call.
    ShowVoucherForm(std::move(form), FormGSTUtilization, args);
  });
}

}  // namespace tarn
