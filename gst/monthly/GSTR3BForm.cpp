/*
 * Builds one dialog that serves a month or, with Yearly set, the whole year, and shows the
 * computed GSTR-3B payment in it. The credit lines are bound to the utilization row in qUtil,
 * while the payment boxes are plain edits found by name and filled from the computation. Process
 * computes into Return, reloads qUtil, then fills Values and the boxes; Preview writes those
 * Values to the workbook, and JSON Export computes afresh. Choosing another month turns both
 * outputs off until Process succeeds.
 */
#include "gst/monthly/GSTR3BForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <span>

#include "framework/DisplayFormat.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunction.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ReturnPeriods.h"
#include "framework/ScreenLayout.h"
#include "framework/WaitMessageForm.h"
#include "gst/monthly/MonthlyBoxTable.h"
#include "gst/monthly/UtilizationRules.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"
#include "platform/Shell.h"
#include "framework/JsonBuilder.h"

namespace tarn {

const char* const kPurchaseReturnReducedITC = "Purchase Return Reduced From All Other ITC";
// Set by the runners below while their form is open, and null before and after, so a user of
// either pointer must test it first.
TFormGSTR3B* FormGSTR3B = nullptr;
TFormGSTR3BY* FormGSTR3BY = nullptr;

namespace {

// The payment table: a line a tax, its boxes under Tax Payable, the four
// credits, Payable in Cash, Interest and Late Fee ("" where the line has none).
struct TPayLine {
  const char* label;
  // Position c lies in grid column c + 1 and is named by kPayColumns[c], so an empty text has to
  // keep its place: "61A6" at position 5 falls in column 6, under Payable in Cash.
  std::array<const char*, 8> boxes;
};
constexpr const char* kPayColumns[] = {"Tax Payable", "IGST", "CGST", "SGST", "Cess", "Payable in Cash", "Interest",
                                       "Late Fee"};
// ShowComputed builds these same names to find the boxes. A name changed here alone leaves its box
// blank without an error.
constexpr TPayLine kOtherThanReverseCharge[] = {
    {"IGST", {"61A1", "61A2", "61A3", "61A4", "", "61A6", "61A7", ""}},
    {"CGST", {"61B1", "61B2", "61B3", "", "", "61B6", "61B7", "61B8"}},
    {"SGST", {"61C1", "61C2", "", "61C4", "", "61C6", "61C7", "61C8"}},
    {"Cess", {"61D1", "", "", "", "61D5", "61D6", "61D7", ""}},
};
constexpr TPayLine kReverseCharge[] = {
    {"IGST", {"RCMA1", "", "", "", "", "RCMA6", "", ""}},
    {"CGST", {"RCMB1", "", "", "", "", "RCMB6", "", ""}},
    {"SGST", {"RCMC1", "", "", "", "", "RCMC6", "", ""}},
    {"Cess", {"RCMD1", "", "", "", "", "RCMD6", "", ""}},
};
constexpr TPayLine kTotal = {"Total :-", {"Total1", "Total2", "Total3", "Total4", "Total5", "Total6", "", ""}};
// The credit lines, over the credit columns, from the month's utilization row.
struct TCreditLine {
  const char* label;
  // Field names of qUtil by tax head, in the order of kTaxHeadNames; an empty one gets no box.
  std::array<const char*, 4> fields;
};
constexpr TCreditLine kCredit[] = {
    {"Tran Credit =>", {"", "v_CGST", "v_SGST", ""}},
    {"B.F. Credit =>", {"oITC_IGST", "oITC_CGST", "oITC_SGST", "oITC_Cess"}},
    {"", {"cITC_IGST", "cITC_CGST", "cITC_SGST", "cITC_Cess"}},  // lblCurrent
    {"Total Credit =>", {"tITC_IGST", "tITC_CGST", "tITC_SGST", "tITC_Cess"}},
};
constexpr TCreditLine kCarriedForward = {"C.F. Credit =>", {"CF_IGST", "CF_CGST", "CF_SGST", "CF_Cess"}};
// The letters as the computation's cells spell them ("61b3"); the boxes use the capital ("61B3").
constexpr char kRows[] = {'a', 'b', 'c', 'd'};  // IGST, CGST, SGST, Cess of table 6.1

}  // namespace

TFormGSTR3B::TFormGSTR3B(QWidget* owner, const QDate& today) : TFormGSTR3B(owner, today, false) {}

TFormGSTR3B::TFormGSTR3B(QWidget* owner, const QDate& today, bool yearly)
    : T_FormCustomPlainDialogNew(owner), Yearly(yearly), qUtil(&MainConnections().Conn_Data) {
  setObjectName(yearly ? "FormGSTR3BY" : "FormGSTR3B");
  setWindowTitle(yearly ? "GSTR-3B (Yearly)" : "GSTR-3B");
  resize(1000, 620);
  qUtil.SetSQL("SELECT * FROM trn_Util WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND iMonth = :iMonth");
  // ShowYearCredit edits and posts this row just to display the year's credit, so the updates must
  // stay in memory.
  qUtil.SetUpdateMode(TUpdateMode::umMemoryOnly);
  std::string amounts;
  for (const std::string& f : UtilAmountFields()) amounts += (amounts.empty() ? "" : ";") + f;
  qUtil.SetDisplayFormat(amounts, PictureOf(kMoney));

  auto* body = new QVBoxLayout(cxGroupBox1);
  auto* top = new QHBoxLayout;
  body->addLayout(top);
  auto* monthCaption = new QLabel("&Month :", cxGroupBox1);
  _CmbMonth = new QComboBox(cxGroupBox1);
  _CmbMonth->setObjectName("_CmbMonth");
  FillMonthBox(_CmbMonth, today);
  monthCaption->setBuddy(_CmbMonth);
  _EditYear = new QLineEdit(cxGroupBox1);
  _EditYear->setObjectName("_EditYear");
  _EditYear->setReadOnly(true);
  _EditYear->setFocusPolicy(Qt::NoFocus);
  SetBoxChars(_EditYear, TBoxChars::Code);
  auto* yearCaption = new QLabel(yearly ? "Year :" : "Year", cxGroupBox1);
  monthCaption->setVisible(!yearly);
  _CmbMonth->setVisible(!yearly);
  yearCaption->setBuddy(_EditYear);
  ActProcess = new QAction("P&rocess", this);
  connect(ActProcess, &QAction::triggered, this, [this] { ActProcessExecute(); });
  btnProcess = NewActionButton(ActProcess, cxGroupBox1, "btnProcess");
  lblITC = new QLabel(cxGroupBox1);
  lblITC->setStyleSheet("color: red;");
  for (QWidget* w : std::initializer_list<QWidget*>{monthCaption, _CmbMonth, yearCaption, _EditYear, btnProcess, lblITC})
    top->addWidget(w);
  top->addStretch(1);

  auto* table = new QFrame(cxGroupBox1);
  table->setObjectName("pnlPayment");
  table->setFrameShape(QFrame::StyledPanel);
  body->addWidget(table, 0, Qt::AlignLeft);
  body->addStretch(1);
  auto* grid = new QGridLayout(table);
  // The three layout calls share this counter and each moves it past its own rows, so their order
  // is the order on the screen: credits, payment, carried forward.
  int row = 0;
  LayOutCredit(grid, row, false);
  LayOutPayment(grid, row);
  LayOutCredit(grid, row, true);

  // The workbook and the portal file of the month processed.
  ActJSON = AddBarAction("JSON Export", "btnJSON", btnJSON);
  ActPreview = AddBarAction("&Preview", "btnPreview", btnPreview);
  connect(ActJSON, &QAction::triggered, this, [this] { ActJSONExecute(); });
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });

  // Connected after the list is filled, so the filling does not set off the handler; the direct
  // call below then sets the first period.
  connect(_CmbMonth, &QComboBox::currentIndexChanged, this, [this] { _CmbMonthPropertiesChange(); });
  _CmbMonthPropertiesChange();
  // The month handler returns at once for the year, so the year's text and the disabled outputs
  // are set here.
  if (yearly) {
    SetBoxChars(_EditYear, TBoxChars::Short);
    _EditYear->setText(QString("%1-%2").arg(CurrentFromYear).arg(CurrentToYear));
    ActPreview->setEnabled(false);
    ActJSON->setEnabled(false);  // the year has no portal file
  }
  const TValue prRed = MainConnections().Conn.Scalar(
      "SELECT PR_Red FROM mst_FirmYear WHERE FirmID = :firm AND FinYearID = :year",
      {{":firm", TValue{static_cast<long long>(CurrentFirmID)}}, {":year", TValue{static_cast<long long>(CurrentFinYearID)}}});
  // The red note needs both conditions: a year starting in 2018 with PR_Red "Yes" shows it, one
  // starting in 2019 leaves it blank whatever the setting.
  lblITC->setText(CurrentFromYear <= 2018 && ValueToString(prRed) == "Yes" ? kPurchaseReturnReducedITC : "");
}

TFormGSTR3B::~TFormGSTR3B() = default;

// Adds either the credit lines with their tax heads or the single carried-forward line. The boxes
// start at column 2, because column 1 holds Tax Payable in the table between them, and so stand
// over the columns of the credit used.
void TFormGSTR3B::LayOutCredit(QGridLayout* grid, int& row, bool carriedForward) {
  QWidget* table = grid->parentWidget();
  if (!carriedForward)
    for (int h = 0; h < kTaxHeadCount; ++h) AddColumnHead(grid, row, 2 + h, kTaxHeadNames[h]);
  if (!carriedForward) ++row;
  const std::span<const TCreditLine> lines = carriedForward ? std::span<const TCreditLine>(&kCarriedForward, 1)
                                                            : std::span<const TCreditLine>(kCredit);
  for (const TCreditLine& line : lines) {
    auto* label = new QLabel(line.label, table);
    // The empty caption marks the line of the current credit. Process writes its text later
    // through lblCurrent, so the table must keep one such line.
    if (line.label[0] == '\0') lblCurrent = label;
    grid->addWidget(label, row, 0);
    for (int h = 0; h < kTaxHeadCount; ++h) {
      if (line.fields[h][0] == '\0') continue;
      auto* box = new TDBEdit(qUtil, line.fields[h], table);
      box->setObjectName(QString("Edit") + line.fields[h]);
      MakeFigureBox(box, QString(line.label).remove("=>").trimmed() + " " + kTaxHeadNames[h]);
      // With no caption the line above has nothing but the tax head to offer, so these boxes are
      // named in words.
      if (line.label[0] == '\0') box->setAccessibleName(QString("Credit of the month ") + kTaxHeadNames[h]);
      grid->addWidget(box, row, 2 + h);
    }
    ++row;
  }
}

void TFormGSTR3B::LayOutPayment(QGridLayout* grid, int& row) {
  QWidget* table = grid->parentWidget();
  AddColumnHead(grid, row, 0, "Description", 1, 2);
  AddColumnHead(grid, row, 1, "Tax Payable", 1, 2);
  // Spans columns 2 to 5 in the first heading row, with the four tax heads beneath it in the
  // second; the other headings span both rows.
  AddColumnHead(grid, row, 2, "Paid through ITC", 4);
  AddColumnHead(grid, row, 6, "Payable in Cash", 1, 2);
  AddColumnHead(grid, row, 7, "Interest", 1, 2);
  AddColumnHead(grid, row, 8, "Late Fee", 1, 2);
  for (int h = 0; h < kTaxHeadCount; ++h) AddColumnHead(grid, row + 1, 2 + h, kTaxHeadNames[h]);
  row += 2;
  auto lines = [&](const char* heading, std::span<const TPayLine> group) {
    // The Total group passes no heading and so takes no row for one.
    if (heading) AddGroupHeading(grid, row++, heading);
    for (const TPayLine& line : group) {
      grid->addWidget(new QLabel(line.label, table), row, 0);
      for (int c = 0; c < 8; ++c) {
        if (line.boxes[c][0] == '\0') continue;
        const QString name = QString("Edit") + line.boxes[c];
        // The spoken name joins group, line and column: "Other than Reverse Charge IGST Tax
        // Payable".
        QLineEdit* box = NewFigureBox(table, name, QString(heading ? heading : "").remove(":-").trimmed() + " " +
                                                       QString(line.label).remove(":-").trimmed() + " " + kPayColumns[c]);
        // The map only borrows the pointer, since the panel owns the box. Names must be unique, or
        // the later box replaces the earlier one here.
        boxes_[name.toStdString()] = box;
        grid->addWidget(box, row, c + 1);
      }
      ++row;
    }
  };
  lines("Other than Reverse Charge :-", kOtherThanReverseCharge);
  lines("Reverse Charge :-", kReverseCharge);
  lines(nullptr, std::span<const TPayLine>(&kTotal, 1));
}

// Null for an unknown name is part of the contract: ShowComputed asks for cells that have no box,
// such as "61A5", and skips them.
QLineEdit* TFormGSTR3B::Box(const std::string& name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

// The old figures stay on the screen, but the outputs go off so that they are not written out
// while another month is chosen.
void TFormGSTR3B::_CmbMonthPropertiesChange() {
  if (Yearly || _CmbMonth->currentIndex() < 0) return;
  SetPeriodFromList();
  ActPreview->setEnabled(false);
  ActJSON->setEnabled(false);
}

void TFormGSTR3B::SetPeriodFromList() {
  if (Yearly || _CmbMonth->currentIndex() < 0) return;
  PeriodNo = _CmbMonth->currentData().toInt();
  PeriodYear = YearOfMonth(PeriodNo, CurrentFromYear);
  _EditYear->setText(QString::number(PeriodYear));
}

bool TFormGSTR3B::FillForm3B() {
  // Zero asks for the whole year.
  Return.Compute(Yearly ? 0 : PeriodNo);
  if (!Yearly && Return.Outcome() == TGstr3bMonth::TOutcome::NoUtilization) {
    ShowMessage(Return.Refusal());
    TLaunchArgs args;
    args.Constructor = "CreateForMonth";
    args.Number = PeriodNo;
    RunForm("TFormGSTUtilization", FormMainWidget(), args);
    // Computed once more after the utilization form, with no second offer: if it is still refused,
    // the refusal is shown and false returned.
    Return.Compute(PeriodNo);
  }
  if (!Return.Computed()) {
    ShowMessage(Return.Refusal());
    return false;
  }
  qUtil.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qUtil.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  // The year reads the row of its first GST month, whose opening credit is the year's: month 7 for
  // the year with ID 2017, as GST began in July 2017, and month 4 for the others.
  qUtil.SetParam("iMonth", TValue{static_cast<long long>(Yearly ? (CurrentFinYearID == 2017 ? 7 : 4) : PeriodNo)});
  // Reloading also drops what ShowYearCredit put into the row. Without it a second Process of the
  // year would add the transitional credit to itself.
  qUtil.Requery();
  return true;
}

void TFormGSTR3B::ActProcessExecute() {
  // A Process that is refused leaves the month processed before as it was,
  // its Preview and JSON Export with it.
  SetPeriodFromList();
  if (!FillForm3B()) return;
  lblCurrent->setText(Yearly ? "Credif of " + _EditYear->text() + " =>"
                             : QString::fromStdString("Credif of " + GlobalText(PeriodNo).substr(0, 3) + " =>"));
  // Put up after FillForm3B, which may show a message or open the utilization form; it goes when
  // the method ends.
  TFormWaitMessage wait(this);
  wait.ShowNow();
  ShowComputed();
  ActPreview->setEnabled(true);
  ActJSON->setEnabled(!Yearly);
}

std::filesystem::path TFormGSTR3B::WorkbookFile() const {
  return std::filesystem::path(ReportFolder) / (Yearly ? kGstr3bYearWorkbook : kGstr3bWorkbook);
}

std::filesystem::path TFormGSTR3B::JsonFile() const {
  // Joins the list's month name with PeriodYear, so the two must belong to the same month;
  // SetPeriodFromList keeps them together.
  return Gstr3bJsonFile(ReportFolder, _CmbMonth->currentText().toStdString(), PeriodYear);
}

void TFormGSTR3B::ActPreviewExecute() {
  FillNamedTemplate(std::filesystem::path(AppFolder) / kGstr3bTemplate, WorkbookFile(), Values,
                    Gstr3bStateBands(Return));
}

void TFormGSTR3B::ActJSONExecute() {
  // The file is made from a new computation; the screen and the workbook's
  // values stay those of the last Process.
  if (!FillForm3B()) return;
  ActJSON->setEnabled(false);
  const std::filesystem::path file = JsonFile();
  try {
    std::error_code ec;
    // Makes the last folder of the path only, so its parent must exist; a folder already there is
    // no error.
    std::filesystem::create_directory(file.parent_path(), ec);
    Gstr3bJson(Return, FirmGSTIN).SaveToFile(file);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;  // JSON Export stays off until the month is processed again
  }
  ShowMessage("Successfully eFiling JSON file created on " + file.string());
  ShellOpen(file.parent_path());
  ActJSON->setEnabled(true);
}

// Fills Values and the boxes from Return and qUtil, so FillForm3B must have succeeded first. The
// opening credit is read before ShowYearCredit overwrites the same fields.
void TFormGSTR3B::ShowComputed() {
  // Stays zero for a missing row or a null field.
  TTaxHeads broughtForward{};
  if (qUtil.Active() && !qUtil.IsEmpty())
    for (int h = 0; h < kTaxHeadCount; ++h) {
      const TField& f = qUtil.FieldByName(std::string("oITC_") + kTaxHeadNames[h]);
      broughtForward[h] = f.IsNull() ? 0 : f.AsFloat();
    }
  Values = Gstr3bNamedValues(Return, broughtForward, Yearly ? "" : _CmbMonth->currentText().toStdString(),
                             _EditYear->text().toStdString());
  if (Yearly) ShowYearCredit(broughtForward);
  std::map<std::string, std::string> named(Values.begin(), Values.end());
  // A box of a value shows the value's text; the others their sums.
  auto show = [this](const std::string& box, double value) {
    if (QLineEdit* b = Box("Edit" + box)) b->setText(QString::fromStdString(DisplayMoney(value)));
  };
  auto showValue = [this, &named](const std::string& box, const std::string& name) {
    // The lookup throws when the box exists but Values lacks the name, so a box added to the
    // payment table needs a named value too.
    if (QLineEdit* b = Box("Edit" + box)) b->setText(QString::fromStdString(named.at(name)));
  };
  const TGstr3bMonth& r = Return;
  for (int h = 0; h < 4; ++h) {
    const std::string cell = std::string("61") + kRows[h];
    const std::string box = std::string("61") + static_cast<char>(kRows[h] - 'a' + 'A');
    // Cash is the tax less the four credits: 1000 payable with 300 and 500 of credit leaves 200.
    // Interest and late fee, columns 7 and 8, are not part of it.
    double cash = r.Cell(cell + "1");
    for (int c = 1; c <= 8; ++c) {
      // Column 6 has no value to copy; it is shown after the loop from the subtraction.
      if (c == 6) continue;
      showValue(box + std::to_string(c), cell + std::to_string(c));
      // Taken from the cells, not the boxes, so a credit in a column without a box still counts.
      if (c >= 2 && c <= 5) cash -= r.Cell(cell + std::to_string(c));
    }
    show(box + "6", cash);
    // Reverse charge is paid in cash, in whole rupees on the screen.
    const std::string rcm = std::string("RCM") + static_cast<char>('A' + h);
    // Row h reads cell 31d(h + 2): "RCMA" shows 31d2 and "RCMD" 31d5. Payable and cash take the
    // same value because no credit is set against it.
    showValue(rcm + "1", "31d" + std::to_string(h + 2));
    showValue(rcm + "6", "31d" + std::to_string(h + 2));
  }
  // The Total row adds the cells: the reverse charge unrounded, as computed.
  double reverseCharge = 0;
  for (int d = 2; d <= 5; ++d) reverseCharge += r.Cell("31d" + std::to_string(d));
  double cash = 0;
  for (int c = 1; c <= 5; ++c) {
    double total = 0;
    for (const char row : kRows) total += r.Cell(std::string("61") + row + std::to_string(c));
    show("Total" + std::to_string(c), c == 1 ? total + reverseCharge : total);
    // Reverse charge is kept out of this sum and added once at the end. With 1000 payable, 700 of
    // credit and 50 of reverse charge, Total1 is 1050 and Total6 is 350.
    cash += c == 1 ? total : -total;
  }
  show("Total6", cash + reverseCharge);
}

void TFormGSTR3B::ShowYearCredit(const TTaxHeads& broughtForward) {
  // The year's credit: brought forward into its first GST month (with the
  // transitional credit), the year's net credit, and what the set-off left.
  // Shown only: the panel's row is a copy, nothing is written.
  const TGstr3bMonth& r = Return;
  const double transitional[4] = {0, r.TranCreditCGST, r.TranCreditSGST, 0};
  // Row h lists where the credit of head h went: the digit is h + 2 and the letter is the tax it
  // paid, so 61a3 is CGST credit used against IGST.
  const char* used[4][4] = {{"61a2", "61b2", "61c2", "61d2"}, {"61a3", "61b3", "61c3", "61d3"},
                            {"61a4", "61b4", "61c4", "61d4"}, {"61a5", "61b5", "61c5", "61d5"}};
  if (!qUtil.Active() || qUtil.IsEmpty()) return;
  qUtil.Edit();
  for (int h = 0; h < kTaxHeadCount; ++h) {
    const std::string head = kTaxHeadNames[h];
    // For example, 100 brought forward with 50 transitional gives 150; a net credit of 400 makes
    // the total 550, and 300 spent leaves 250 to carry forward.
    const double bf = broughtForward[h] + transitional[h], month = r.Cell("4c" + std::to_string(h + 1));
    double spent = 0;
    for (const char* c : used[h]) spent += r.Cell(c);
    qUtil.FieldByName("oITC_" + head).SetAsFloat(bf);
    qUtil.FieldByName("cITC_" + head).SetAsFloat(month);
    qUtil.FieldByName("tITC_" + head).SetAsFloat(bf + month);
    qUtil.FieldByName("CF_" + head).SetAsFloat(bf + month - spent);
  }
  qUtil.Post();
}

// Both runners keep the form alive for as long as ShowModal runs and clear the global pointer
// before the form is destroyed, so it does not dangle.
void RegisterGSTR3BFormRunner() {
  RegisterFormRunner("TFormGSTR3B", [](QWidget* owner, const TLaunchArgs&) {
    auto form = std::make_unique<TFormGSTR3B>(owner);
    FormGSTR3B = form.get();
    form->ShowModal();
    FormGSTR3B = nullptr;
  });
  RegisterFormRunner("TFormGSTR3BY", [](QWidget* owner, const TLaunchArgs&) {
    auto form = std::make_unique<TFormGSTR3BY>(owner);
    FormGSTR3BY = form.get();
    form->ShowModal();
    FormGSTR3BY = nullptr;
  });
}

}  // namespace tarn
