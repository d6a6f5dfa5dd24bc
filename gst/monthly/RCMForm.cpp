/*
 * Takes the user from a month's reverse-charge vouchers to the self bills made from them. Refresh
 * reads the chosen month into Month, a calculation method is then applied to it, and Generate
 * turns the result into bills. The figures live in Month.Rows; qRCM is only a copy for the grid,
 * so a change to the rows shows up only after ShowRows. The way back from a grid line to its row
 * is the ID field, which holds the index in Month.Rows. Calculate, Generate and Preview stay
 * disabled until a Refresh has succeeded.
 */
#include "gst/monthly/RCMForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>

#include "books/BookDrillDown.h"
#include "books/BookScreen.h"
#include "framework/DisplayFormat.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "framework/ReturnPeriods.h"
#include "gst/monthly/SelfBillScreen.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

// Both pointers are borrowed, not owned: the form runner and ActCalcRCExecute set them for the
// time the window is shown and clear them before it is deleted.
TFormRCM* FormRCM = nullptr;
TFormRCMOption* FormRCMOption = nullptr;

namespace {

constexpr TColumnDef kColumns[] = {
    {.field = "ModuleName", .caption = "Type"},
    {.field = "DocNo", .caption = "Doc.No.", .width = TWidth::Code},
    {.field = "DocDate", .caption = "Date", .format = kDate, .hidden = true},
    {.field = "AccountName", .caption = "Account Name"},
    {.field = "PartyName", .caption = "Party Name", .width = TWidth::Description},
    {.field = "Us93", .caption = "Basic Amount u/s.9(3)", .format = kMoney},
    {.field = "Us94", .caption = "Basic Amount u/s.9(4) (Limit:5000)", .format = kMoney},
    {.field = "Gross", .caption = "Basic Amount", .format = kMoney, .hidden = true},
    {.field = "sRate", .caption = "Rate", .width = TWidth::Rate},
    {.field = "Tax", .caption = "Total Tax", .format = kMoney},
    {.field = "Net", .caption = "Amount Incl. Reverse Charge", .format = kMoney},
};

// The order is binding: ActCalcRCExecute casts the chosen index straight to TRCMMethod, so a text
// moved or inserted here would select another method.
constexpr const char* kMethods[] = {"Ignore Limit of Rs 5000/- Per Day",
                                    "With Exemption of Rs 5000/- Per Day as per section 9(4)"};

QLabel* RedNote(QWidget* parent, const char* text, const char* name) { return BookHintLine(parent, text, name); }

}  // namespace

TFormRCMOption::TFormRCMOption(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormRCMOption");
  setWindowTitle("RCM Option");
  auto* body = new QVBoxLayout(cxGroupBox1);
  auto* caption = new QLabel("Select &Method To Calculate Reverse Charge :", cxGroupBox1);
  CmbMethod = new QComboBox(cxGroupBox1);
  CmbMethod->setObjectName("CmbMethod");
  for (const char* m : kMethods) CmbMethod->addItem(m);
  caption->setBuddy(CmbMethod);
  body->addWidget(caption);
  body->addWidget(CmbMethod);
  body->addStretch(1);
  ActCalculate = AddBarAction("Calculate", "btnCalculate", btnCalculate);
  connect(ActCalculate, &QAction::triggered, this, [this] {
    // The caller looks at IsConfirmed, not at the dialog's result, so closing the dialog in
    // another way does not start a calculation.
    IsConfirmed = true;
    accept();
  });
  resize(420, 130);
}

TFormRCM::TFormRCM(QWidget* owner, const QDate& today)
    : T_FormCustomPlainDialogNew(owner), Month(MainConnections().Conn_Data), View("cxGridListDBTableView1") {
  setObjectName("FormRCM");
  setWindowTitle("Reverse Charge Self Bill...");
  const TMonthTop screen = LayOutMonthTop(cxGroupBox1, qRCM, false, DefaultReturnMonth(today));
  CmbMonth = screen.month;
  QVBoxLayout* body = screen.body;
  QHBoxLayout* top = screen.row;
  ActRefresh = AddPanelAction(cxGroupBox1, "&Refresh", "btnRefresh", btnRefresh);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  top->addWidget(btnRefresh);
  top->addStretch(1);
  lblGTA = RedNote(cxGroupBox1, "* GTA Below Rs 750/- Exempted", "lblGTA");
  top->addWidget(lblGTA);

  // ID must stay the first field, because FocusedListRow reads it by position. It has no entry in
  // kColumns, as it is an index for the code and not a figure for the user.
  for (const auto& [name, type] : {std::pair{"ID", TFieldType::ftInteger}, {"ModuleName", TFieldType::ftString},
                                   {"DocNo", TFieldType::ftString}, {"DocDate", TFieldType::ftDate},
                                   {"AccountName", TFieldType::ftString}, {"PartyName", TFieldType::ftString},
                                   {"Us93", TFieldType::ftFloat}, {"Us94", TFieldType::ftFloat},
                                   {"Gross", TFieldType::ftFloat}, {"sRate", TFieldType::ftString},
                                   {"Tax", TFieldType::ftFloat}, {"Net", TFieldType::ftFloat}})
    qRCM.AddFieldDef(name, type);
  DeclareColumns(View, qRCM, kColumns);
  View.Sum("Gross;Tax;Net;Us93;Us94");
  View.SumFormat = kMoney;
  // One group is one day, so each group footer totals the span to which the Rs 5000 exemption
  // applies. DocDate has to remain a field of qRCM although its column is hidden.
  View.GroupOn("DocDate");
  View.GroupFooters = true;
  View.Footer = true;
  View.GroupFooterCaption = "Total of";
  View.FooterCaption = "Grand Total";
  // Opened without rows once the fields are defined; ShowRows fills it later.
  qRCM.Open();
  cxGridList = new TGroupGrid(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  cxGridList->SetUserArranges(false);
  cxGridList->Table->horizontalHeader()->setMinimumHeight(55);
  cxGridList->Show(&qRCM, &View);
  cxGridList->OnOpenRow = [this] { OpenSourceVoucher(); };
  cxGridList->OnRowMenu = [this](const QPoint& at) { ShowRowMenu(at); };
  body->addWidget(cxGridList, 1);

  ActCalcRC = AddPanelAction(cxGroupBox2, "C&alculate Reverse Charge ?", "btnCalcRC", btnCalcRC);
  lblTransfer = RedNote(cxGroupBox2, " Right Click to Transfer Basic Amount to u/s.9(3) from u/s.9(4)", "lblTransfer");
  // The cast is unchecked and relies on the base dialog giving cxGroupBox2 a horizontal box
  // layout. Positions 0 and 1 put the button and the hint before whatever the layout already
  // holds.
  auto* bottom = static_cast<QHBoxLayout*>(cxGroupBox2->layout());
  bottom->insertWidget(0, btnCalcRC);
  bottom->insertWidget(1, lblTransfer);
  ActGenerateBIll = AddBarAction("&Generate Bill", "btnGenerate", btnGenerate);
  ActPreview = AddBarAction("Bill &Preview", "btnPreview", btnPreview);
  // This action has no triggered handler: ShowRowMenu compares the menu's answer with it and makes
  // the call itself. Connecting it as well would run the transfer twice.
  ActTransfer = new QAction("Transfer Basic Amount to u/s.9(3) from u/s.9(4)", this);
  connect(ActCalcRC, &QAction::triggered, this, [this] { ActCalcRCExecute(); });
  connect(ActGenerateBIll, &QAction::triggered, this, [this] { ActGenerateBIllExecute(); });
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  for (QAction* a : {ActGenerateBIll, ActPreview, ActCalcRC}) a->setEnabled(false);
  resize(1100, 620);
}

// Runs at each show, so the month box has the keyboard whenever the form appears.
void TFormRCM::showEvent(QShowEvent* event) {
  T_FormCustomPlainDialogNew::showEvent(event);
  CmbMonth->setFocus();
}

int TFormRCM::ChosenMonth() const { return CmbMonth->currentData().toInt(); }

void TFormRCM::ShowRows() {
  const int at = cxGridList->FocusedRow();
  qRCM.DisableControls();
  qRCM.EmptyDataSet();
  for (size_t i = 0; i < Month.Rows.size(); ++i) {
    const TRCMRow& r = Month.Rows[i];
    qRCM.Append();
    // The index holds only while Month.Rows keeps its order and size, so the list must be rebuilt
    // whenever the rows are read or calculated again.
    qRCM["ID"].SetAsInteger(static_cast<long long>(i));
    qRCM["ModuleName"].SetAsString(ReverseChargeVoucherName(r.ModuleName));
    qRCM["DocNo"].SetAsString(r.DocNo);
    qRCM["DocDate"].SetAsDate(r.DocDate);
    qRCM["AccountName"].SetAsString(r.AccountName);
    qRCM["PartyName"].SetAsString(r.PartyName);
    qRCM["Us93"].SetAsFloat(r.Us93);
    qRCM["Us94"].SetAsFloat(r.Us94);
    qRCM["Gross"].SetAsFloat(r.Gross);
    qRCM["sRate"].SetAsString(
        RCMRatesText(r, [](double rate) { return DisplayTaxRate(rate, TShownIn::Screen); }, ", "));
    qRCM["Tax"].SetAsFloat(r.Tax);
    qRCM["Net"].SetAsFloat(r.Net);
    qRCM.Post();
  }
  qRCM.First();
  qRCM.EnableControls();
  cxGridList->Reload();
  if (at >= 0 && cxGridList->Model.rowCount() > 0) cxGridList->FocusRow(std::min(at, cxGridList->Model.rowCount() - 1));
}

// Gives the index in Month.Rows of the focused line, or -1 when no data row is focused. It goes
// through the bookmark and the ID because the grid groups its lines by date, so a grid line number
// need not be a row index.
int TFormRCM::FocusedListRow() const {
  const TBookmark row = cxGridList->FocusedBookmark();
  if (row < 0) return -1;
  return static_cast<int>(ValueToInteger(qRCM.RowValues(row).at(0)));
}

void TFormRCM::ActRefreshExecute() {
  for (QAction* a : {ActGenerateBIll, ActPreview, ActCalcRC}) a->setEnabled(false);
  // After a database error every action stays off: the form is closed and opened again.
  const bool read = RunBookRefresh(ActRefresh, [this] { Month.Refresh(ChosenMonth()); }, true);
  // Done after a failed read too, so that the grid agrees with whatever Month.Rows then holds.
  ShowRows();
  cxGridList->FocusRow(0);
  cxGridList->Table->setFocus();
  if (!read) return;
  // Preview works from the month number alone and is allowed with an empty list; the other two
  // need at least one row.
  ActPreview->setEnabled(true);
  ActGenerateBIll->setEnabled(!Month.Rows.empty());
  ActCalcRC->setEnabled(!Month.Rows.empty());
}

void TFormRCM::ActCalcRCExecute() {
  auto option = std::make_unique<TFormRCMOption>(this);
  FormRCMOption = option.get();
  option->ShowModal();
  // The answer and the method are copied out before reset deletes the dialog together with its
  // combo box.
  const bool chosen = option->IsConfirmed;
  const auto method = static_cast<TRCMMethod>(option->CmbMethod->currentIndex());
  FormRCMOption = nullptr;
  option.reset();
  activateWindow();
  if (!chosen) return;
  Month.Calculate(method);
  ShowRows();
  cxGridList->FocusRow(0);
  cxGridList->Table->setFocus();
}

void TFormRCM::ActTransferExecute() {
  const int row = FocusedListRow();
  if (row < 0) return;
  if (!Month.Transfer(static_cast<size_t>(row))) {
    ShowMessage(kRCMAmountAlreadyIn93);
    return;
  }
  // The focus is not sent to the first line as after Refresh or Calculate; ShowRows keeps it at
  // the same line number, so several rows can be transferred one after another.
  ShowRows();
}

void TFormRCM::ShowRowMenu(const QPoint& at) {
  QMenu menu(this);
  menu.setObjectName("PopupMenu");
  menu.addAction(ActTransfer);
  // The choice runs once the menu has closed, so that its message has the keyboard.
  QAction* chosen = menu.exec(at);
  activateWindow();
  if (chosen == ActTransfer) ActTransferExecute();
}

void TFormRCM::ActGenerateBIllExecute() {
  // An empty text means that generating may go ahead; any other text is shown as the reason and
  // nothing is started.
  const std::string refusal = Month.GenerateRefusal();
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  if (MessageDlg(kRCMSureToGenerate, TMsgDlgType::mtConfirmation, mbOK | mbCancel) != mrOk) return;
  ActGenerateBIll->setEnabled(false);
  // The destructor enables the action again on every way out of the function, including the
  // returns inside the handlers. It stays disabled meanwhile so that a second trigger cannot start
  // another run.
  struct TEnable {
    QAction* action;
    ~TEnable() { action->setEnabled(true); }
  } enable{ActGenerateBIll};
  int count = 0;
  // Handlers are tried in order, so EAbort has to stand before the general one: it ends without a
  // further message, while other exceptions show their text.
  try {
    // The list is read again for the month the box shows, as Refresh reads it.
    count = Month.Generate(ChosenMonth());
  } catch (const EAbort&) {
    return;  // another computer generated the month meanwhile: told already
  } catch (const std::exception& e) {
    // Nothing was written: the list stays for another try.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  ShowMessage(RCMGeneratedText(count));
  ShowRows();
  cxGridList->FocusRow(0);
  cxGridList->Table->setFocus();
  ActPreview->setEnabled(true);
  // Decided anew, since generating reads the list again and the number of rows may have changed.
  ActCalcRC->setEnabled(!Month.Rows.empty());
}

void TFormRCM::ActPreviewExecute() {
  TLaunchArgs args;
  args.Number = ChosenMonth();
  RunForm("TFormRCMPreview", this, args);
  activateWindow();
  // The month's self invoices deleted there leave a list to calculate again.
  const TValue left = Month.Data().Scalar(
      "SELECT COUNT(*) FROM trn_RCM WHERE FirmID = :firm AND FinYearID = :year AND Month(BillDate) = :m",
      {{":firm", TValue{static_cast<long long>(CurrentFirmID)}},
       {":year", TValue{static_cast<long long>(CurrentFinYearID)}},
       {":m", TValue{static_cast<long long>(ChosenMonth())}}});
  if (ValueToInteger(left) == 0) Month.IsCalculated = false;
}

void TFormRCM::OpenSourceVoucher() {
  const int row = FocusedListRow();
  if (row < 0) return;
  // Two different positions are needed: row finds the voucher in Month.Rows, while at is the grid
  // line that gets the focus back after the voucher closes.
  const int at = cxGridList->FocusedRow();
  const TRCMRow& r = Month.Rows.at(static_cast<size_t>(row));
  // The books name a purchase bill by its own code.
  OpenBookVoucher(this, r.ModuleName == "PURC" ? "PRCH" : r.ModuleName, r.ModulePK, false, false);
  activateWindow();
  cxGridList->FocusRow(at);
  cxGridList->Table->setFocus();
}

void RegisterRCMFormRunner() {
  RegisterFormRunner("TFormRCM", [](QWidget* owner, const TLaunchArgs&) {
    auto form = std::make_unique<TFormRCM>(owner);
    FormRCM = form.get();
    // Declared after form and therefore destroyed first, so FormRCM is null before the form itself
    // is deleted, also when ShowModal throws.
    struct TClear {
      ~TClear() { FormRCM = nullptr; }
    } clear;
    form->ShowModal();
  });
}

}  // namespace tarn
