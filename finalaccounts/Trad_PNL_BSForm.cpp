/*
 * Shows the trading, share trading and profit and loss accounts and the balance sheet in one
 * window, one at a time. ActRefreshExecute has Accounts work out the figures for the two dates,
 * and FillSideBySide then lays out the statement that Mode names in View. Changing the statement
 * only fills the grid again from the figures already held. Commands that may change the books,
 * such as opening a ledger or entering a voucher, refresh when they report a change or find one.
 */
#include "finalaccounts/Trad_PNL_BSForm.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "books/BookScreen.h"
#include "books/StatementPrint.h"
#include "finalaccounts/AutoRemoveDifference.h"
#include "finalaccounts/SideBySide.h"
#include "finalaccounts/StatementView.h"
#include "finalaccounts/StockValue.h"
#include "framework/EntryCase.h"
#include "framework/GeneralFunctionFiles.h"
#include "printing/ReportPrinterRun.h"
#include "framework/DisplayFormat.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/WaitMessageForm.h"
#include "framework/MainConnections.h"
#include "platform/DataSetModel.h"
#include "platform/Messages.h"

namespace tarn {

// RunStatementForm sets this after the constructor has returned and clears it when the modal run
// ends, so it does not yet point to a form that is still being built.
TFormTrad_PNL_BS* FormTrad_PNL_BS = nullptr;

namespace {

// An empty result marks an unknown mode, at which FillSideBySide stops. PrintData cuts the
// trailing dots off for the printed title.
std::string CaptionOf(const std::string& mode) {
  if (mode == "T") return "Trading Account...";
  if (mode == "S") return "Share Trading Account...";
  if (mode == "P") return "Profit & Loss Account...";
  if (mode == "B") return "Balance Sheet...";
  return {};
}

}  // namespace

TFormTrad_PNL_BS::TFormTrad_PNL_BS(QWidget* owner, const std::string& mode)
    : TStatementForm(owner), Mode(mode == "s" ? "S" : mode) {
  setObjectName("FormTrad_PNL_BS");
  resize(1200, 680);
  auto* columns = new QHBoxLayout(cxGroupBox1);
  auto* body = new QVBoxLayout;
  columns->addLayout(body, 1);
  body->addLayout(MakeTopBar());

  // View exists only from here on. The top bar is made earlier so that it stands above the grid;
  // its handlers use View, so nothing may change the search text before this call.
  MakeView(body);
  cxGridList = View->Grid;
  Totals = View->Totals;
  body->addWidget(BookHintLine(cxGroupBox1, "F6=Auto Voucher, F2=Change Period, Ins=Add New Transaction, "
                                            "Ctrl+Z=Closing Stock"));

  auto* panel = new QVBoxLayout;
  columns->addLayout(panel);
  MakeButtons(cxGroupBox1);
  // The loop sets the order of the buttons from top to bottom, whatever order MakeButtons made
  // them in; the pointers are filled only by that call.
  for (QPushButton* b : {btnShareTrading, btnTrading, btnPNL, btnBS, btnGroupSetup, btnSetup, btnPreview,
                         btnShareStock, btnExport})
    panel->addWidget(b);
  lblOpBal = new QLabel(cxGroupBox1);
  lblOpBal->setObjectName("lblOpBal");
  lblOpBal->setStyleSheet("color: red");
  lblOpBal->setWordWrap(true);
  lblOpBal->hide();
  panel->addWidget(lblOpBal);
  panel->addStretch(1);

  // Under FIFO the closing stock is valued item by item: the wait window
  // counts the items off while the statement is worked out.
  Accounts.StockProgress = [this](int n, int count) {
    if (Accounts.StockMethod != "FIFO") return;
    // Made when the first item is told, so a refresh that values no item shows no window.
    // ActRefreshExecute takes it down again.
    if (!stockWait_) {
      stockWait_ = std::make_unique<TFormWaitMessage>(this);
      stockWait_->setAttribute(Qt::WA_ShowWithoutActivating);  // the keyboard stays with the statement
      stockWait_->ShowNow();
    }
    stockWait_->SetCounter(QString("Item=%1/%2").arg(n).arg(count));
  };
  // The side order and both dates must be in place before the first refresh, which reads the
  // period from the boxes and the captions from CrDrOrder.
  CrDrOrder = FirmSideOrder();
  cxDateFrom->setDate(FinYearStart);
  cxDateTo->setDate(FinYearEnd);
  // Tests the argument and not Mode, which holds "S" for both "s" and "S": only "S" works out the
  // statement here.
  if (mode != "s") {
    ActRefreshExecute();
    const TFinalAccounts::TOpeningTally tally = Accounts.TellOpeningTally();
    if (!tally.Tallies()) {
      lblOpBal->setText(QString::fromStdString(tally.Label()));
      lblOpBal->show();
    }
  }
}

QHBoxLayout* TFormTrad_PNL_BS::MakeTopBar() {
  auto* head = new QHBoxLayout;
  auto* range = new QLabel("> Date Range", cxGroupBox1);
  head->addWidget(range);
  cxDateFrom = StatementDateBox(cxGroupBox1, head, "cxDateFrom", "&From", this);
  cxDateTo = StatementDateBox(cxGroupBox1, head, "cxDateTo", "&To", this);
  ActRefresh = new QAction("&Refresh", this);
  connect(ActRefresh, &QAction::triggered, this, [this] { ActRefreshExecute(); });
  btnRefresh = BookRefreshButton(cxGroupBox1, ActRefresh);
  head->addWidget(btnRefresh);
  _EditSearch = new QLineEdit(cxGroupBox1);
  _EditSearch->setObjectName("_EditSearch");
  SetCharCase(_EditSearch, TEditCharCase::ecUpperCase);
  _EditSearch->installEventFilter(this);
  // Typing searches from the first line again with each change of the text; going on to the next
  // match is left to the Ctrl key in eventFilter.
  connect(_EditSearch, &QLineEdit::textChanged, this, [this] { SearchRows(false); });
  head->addWidget(BoxCaption("        > &Search", _EditSearch, cxGroupBox1));
  head->addWidget(_EditSearch);
  lblDiff = new QLineEdit(cxGroupBox1);
  lblDiff->setObjectName("lblDiff");
  lblDiff->setReadOnly(true);
  lblDiff->setFocusPolicy(Qt::NoFocus);
  auto* diffCaption = new QLabel("Difference", cxGroupBox1);
  diffCaption->setBuddy(lblDiff);
  head->addWidget(diffCaption);
  head->addWidget(lblDiff);
  head->addStretch(1);
  return head;
}

void TFormTrad_PNL_BS::MakeButtons(QWidget* panel) {
  // Fills the action and button members through the references. The letter is captured by value
  // because the connection outlives this call.
  auto statement = [this, panel](QAction*& action, QPushButton*& button, const char* caption, const char* name,
                                 const char* key, const std::string& letter) {
    action = AddPanelAction(panel, caption, name, button);
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, letter] { ShowStatement(letter); });
  };
  statement(ActShareTrading, btnShareTrading, "Share Trading (F7)", "btnShareTrading", "F7", "S");
  statement(ActTrading, btnTrading, "Trading A/c.(F3)", "btnTrading", "F3", "T");
  statement(ActPNL, btnPNL, "Profit && Loss (F4)", "btnPNL", "F4", "P");
  statement(ActBS, btnBS, "Balance Sheet (F5)", "btnBS", "F5", "B");
  auto plain = [this, panel](QAction*& action, QPushButton*& button, const char* caption, const char* name,
                             void (TFormTrad_PNL_BS::*run)()) {
    action = AddPanelAction(panel, caption, name, button);
    connect(action, &QAction::triggered, this, run);
  };
  plain(ActGroupSetup, btnGroupSetup, "&Group Setup", "btnGroupSetup", &TFormTrad_PNL_BS::ActGroupSetupExecute);
  plain(ActSetup, btnSetup, "&Setup", "btnSetup", &TFormTrad_PNL_BS::ActSetupExecute);
  plain(ActPreview, btnPreview, "&Preview", "btnPreview", &TFormTrad_PNL_BS::ActPreviewExecute);
  ActShareStock = AddPanelAction(panel, "Share Stock", "btnShareStock", btnShareStock);
  connect(ActShareStock, &QAction::triggered, this, [this] {
    // The share stock statement of the share module, in its detail view.
    TLaunchArgs args;
    args.Mode = "s";
    args.View = "D";
    RunForm("TFormShareStock", this, args);
  });
  plain(ActExport, btnExport, "&Export", "btnExport", &TFormTrad_PNL_BS::ActExportExecute);
  // The share module's statement and its stock only for a firm that keeps shares.
  for (auto [action, button] : {std::pair{ActShareTrading, btnShareTrading}, std::pair{ActShareStock, btnShareStock}}) {
    action->setVisible(Accounts.ShareModule);
    button->setVisible(Accounts.ShareModule);
  }
  auto key = [this](QAction*& action, const char* sequence, std::function<void()> run) {
    action = new QAction(this);
    action->setShortcut(QKeySequence(sequence));
    action->setShortcutContext(Qt::WindowShortcut);
    // These actions have no button, and a shortcut works only for an action that belongs to a
    // widget, so the form itself takes them.
    addAction(action);
    connect(action, &QAction::triggered, this, std::move(run));
  };
  key(Action1, "F2", [this] { cxDateFrom->setFocus(); });
  key(Action2, "Ins", [this] { Action2Execute(); });
  key(Action3, "Ctrl+Z", [this] { Action3Execute(); });
  key(ActF6, "F6", [this] { RunForm("TFormAutoVoucherEntry", this, {}); });
}

// Defined here, where TFormWaitMessage is a complete type, as the unique_ptr to it needs for its
// deletion.
TFormTrad_PNL_BS::~TFormTrad_PNL_BS() = default;

void TFormTrad_PNL_BS::ActRefreshExecute() {
  // Closes the wait window on every way out, an exception included. Whether the form was active is
  // noted before that window can appear, so a form that was in the background is not brought
  // forward.
  struct TCloseWait {
    TFormTrad_PNL_BS* form;
    const bool active = form->isActiveWindow();
    ~TCloseWait() {
      if (!form->stockWait_) return;
      form->stockWait_.reset();
      if (active) form->activateWindow();
    }
  } closeWait{this};
  // A refused period leaves the difference text and the grid showing the last statement that was
  // built.
  if (!Accounts.Refresh(cxDateFrom->date(), cxDateTo->date())) {
    ShowMessage(kInvalidDateRange);
    return;
  }
  lblDiff->setText(QString::fromStdString(Accounts.DifferenceText));
  FillSideBySide();
  // Not true during the constructor's own refresh, as the global is set later; the grid then takes
  // the focus only on refreshes of the running form.
  if (FormTrad_PNL_BS == this) cxGridList->setFocus();
}

void TFormTrad_PNL_BS::ShowStatement(const std::string& mode) {
  if (mode == "S" && !Accounts.ShareModule) return;
  Mode = mode;
  FillSideBySide();
}

void TFormTrad_PNL_BS::FillSideBySide() {
  const std::string caption = CaptionOf(Mode);
  if (caption.empty()) return;
  setWindowTitle(QString::fromStdString(caption));
  // The action of the statement on show is switched off, and its function key with it.
  ActTrading->setEnabled(Mode != "T");
  ActShareTrading->setEnabled(Mode != "S");
  ActPNL->setEnabled(Mode != "P");
  ActBS->setEnabled(Mode != "B");
  // The share stock belongs to the share trading account: offered only while it is shown.
  if (Accounts.ShareModule) ActShareStock->setEnabled(Mode == "S");
  double debit = 0, credit = 0;
  if (Mode == "T") debit = Accounts.TradingDebit, credit = Accounts.TradingCredit;
  if (Mode == "P") debit = Accounts.PNLDebit, credit = Accounts.PNLCredit;
  if (Mode == "B") debit = Accounts.BSDebit, credit = Accounts.BSCredit;
  if (Mode == "S") debit = Accounts.ShareDebit, credit = Accounts.ShareCredit;
  // The larger side is the total of both columns: debit 900 and credit 1000 show 1000 twice. The
  // credit lines go in first; the captions decide which side stands on the left.
  View->Show(Accounts.Lines(true, Mode), Accounts.Lines(false, Mode), std::max(debit, credit),
             SideCaptions(Mode, CrDrOrder));
}

std::string TFormTrad_PNL_BS::LeftCaption() const {
  return SideCaptions(Mode, CrDrOrder).left;
}

std::string TFormTrad_PNL_BS::RightCaption() const {
  return SideCaptions(Mode, CrDrOrder).right;
}

// Row and column are noted first because a refresh lays out the rows anew and moves the focus to
// the first line. Refocus must therefore come last.
void TFormTrad_PNL_BS::ZoomAccount() {
  const int row = View->Row(), column = View->Column();
  if (View->Rows.IsEmpty() || row < 0) return;
  const TStatementView::TCell cell = View->FocusedCell();
  bool refresh = false;
  // Lines for stock and the difference are known by their text, so these strings must match the
  // ones Accounts puts in its rows.
  if (cell.text == "Closing Stock" || cell.text == "Stock-in-hand") {
    StockLine();
  } else if (cell.text == "Difference") {
    refresh = AutoRemoveDifference();
  } else {
    // An id of 0 means there is no account to open, so the focus stays where it is.
    if (cell.id == 0) return;
    refresh = OpenStatementLedger(this, cell.id, cxDateFrom->date(), cxDateTo->date());
  }
  if (refresh) ActRefreshExecute();
  activateWindow();
  View->Refocus(row, column);
}

void TFormTrad_PNL_BS::StockLine() {
  if (Mode == "S") return;
  // Under "None" the value is the one entered by hand, so the line opens that entry; under other
  // methods it follows from the goods movements.
  if (StockMethod == "None")
    Action3Execute();
  else
    RunFormOnMain("TFormItemLedgerSum");  // the goods ledger summary
}

// True only when the user agreed and the removal ended without an exception; ZoomAccount then
// refreshes. A failure is shown as a message and counts as no change.
bool TFormTrad_PNL_BS::AutoRemoveDifference() {
  if (Mode == "S") return false;
  if (MessageDlg(kSureToAutoRemove, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return false;
  try {
    // Needs the tarn:: prefix, since the plain name would find this method instead of the free
    // function.
    tarn::AutoRemoveDifference(MainConnections().Conn_Data, CurrentFirmID, CurrentFinYearID);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return false;
  }
  return true;
}

void TFormTrad_PNL_BS::Action2Execute() {
  if (!StatementNewVoucher(this)) return;
  ActRefreshExecute();
  activateWindow();
}

void TFormTrad_PNL_BS::Action3Execute() {
  RunForm("TFormClosingStock", this, {});
  activateWindow();
  // Compares the entry valid on the last day with the value in the statement: 2600 entered against
  // 2500 shown refreshes. An entry dated after the period is not picked up by the query and so
  // causes no refresh.
  if (TStockValuation().ClosingStockEntered(cxDateTo->date()) != Accounts.ClosingStockValue) ActRefreshExecute();
}

void TFormTrad_PNL_BS::ActGroupSetupExecute() {
  TLaunchArgs args;
  args.Mode = Mode;
  bool saved = false;
  // The called form reports through this pointer to a local variable, so it may write there only
  // until RunForm returns.
  args.Chosen = &saved;
  RunForm("TFormGroupMaster", this, args);
  activateWindow();
  if (saved) ActRefreshExecute();
}

void TFormTrad_PNL_BS::ActSetupExecute() {
  if (Mode == "S") return;
  TLaunchArgs args;
  args.Number = TStatementPrintOptions::CategoryOf(Mode);
  RunForm("TFormSetup", this, args);
  activateWindow();
  LoadPrintOptions();
}

void TFormTrad_PNL_BS::LoadPrintOptions() { PrintOptions.Load(MainConnections().Conn_Data, Mode); }

TStatementPrint TFormTrad_PNL_BS::PrintData() {
  // The options depend on Mode, which may have changed since they were last read, so they are
  // loaded again for each print.
  LoadPrintOptions();
  std::string title = CaptionOf(Mode);
  title.erase(title.find("..."));
  TStatementPrint in = PlainStatementPrint(*View, title, PeriodText(cxDateFrom->date(), cxDateTo->date()));
  in.Indian = PrintOptions.Indian(Mode);
  in.SignaturePanel = PrintOptions.SignaturePanel(Mode);
  in.Schedules = PrintOptions.Schedules(Mode);
  if (in.Schedules) in.ScheduleGroups = ScheduleGroupNames(MainConnections().Conn_Data);
  return in;
}

void TFormTrad_PNL_BS::ActPreviewExecute() {
  // The trading and share trading accounts share the "TRADING" identifier; the name passed beside
  // it, "T" or "S", tells them apart.
  PrintThrough(Mode == "P" ? "PNL" : Mode == "B" ? "BS" : "TRADING", Mode);
}

void TFormTrad_PNL_BS::ActExportExecute() { ExportGrid(); }

void TFormTrad_PNL_BS::SearchRows(bool fromNext) { View->Search(_EditSearch->text().toStdString(), fromNext); }

bool TFormTrad_PNL_BS::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _EditSearch && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl is taken before SearchKey sees it and goes to the next line that holds the text. Keys
    // that SearchKey does not consume go on to the box.
    if (key->key() == Qt::Key_Control) {
      SearchRows(true);
      return true;
    }
    if (View->SearchKey(key)) return true;
  }
  // Leaving the last date builds the statements again, also for an unchanged period.
  if (watched == cxDateTo && LeavesForGood(event)) ActRefreshExecute();
  // Leaving the date is not consumed above, so the box still gets its own focus event.
  return TStatementForm::eventFilter(watched, event);
}

// Must run before a launch by the name "TFormTrad_PNL_BS" can find this screen.
void RegisterFinalAccountsRunner() {
  RegisterFormRunner("TFormTrad_PNL_BS", [](QWidget* owner, const TLaunchArgs& args) {
    // Mode "s" computes no statement: the share module's stock statement shows instead.
    if (args.Mode == "s") {
      RunForm("TFormShareStock", owner, args);
      return;
    }
    // A launch without a mode opens the trading account.
    RunStatementForm(FormTrad_PNL_BS, owner, args.Mode.empty() ? std::string("T") : args.Mode);
  });
}

}  // namespace tarn
