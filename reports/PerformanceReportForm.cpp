/*
 * Shows the performance report and the ways down from it. A refresh computes the heads into Report
 * and the grid points at them; opening a row lists the head's accounts or runs another form by
 * name, and does nothing on a separator. From the account list a row opens its ledger, with cash
 * going through OpenCashLedger. The grid models keep pointers to the rows and no copies, so the
 * vectors shown must outlive their use in the grid.
 */
#include "reports/PerformanceReportForm.h"


#include "books/BookScreen.h"
#include "books/LedgerDetailForm.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"

namespace tarn {

namespace {

// A head's amount beside its side, nothing for 0; its share of sales.
constexpr TColumnDef kHeadColumns[] = {
    {.field = "Name", .caption = "Particular", .width = TWidth::Description},
    {.field = "cYear", .caption = "Current Year", .format = kSidedAmount},
    {.field = "cDrCr", .pixels = 34},
    {.field = "cRate", .caption = "% of Sales", .format = kPercent},
    {.field = "pYear", .caption = "Previous Year", .format = kSidedAmount},
    {.field = "pDrCr", .pixels = 34},
    {.field = "pRate", .caption = "% of Sales", .format = kPercent},
};

constexpr TColumnDef kAccountColumns[] = {
    {.field = "PartyName", .caption = "Particular", .width = TWidth::Description},
    {.field = "cAmt", .caption = "Amount    (Current Year)", .format = kMoney},
    {.field = "cDrCr", .pixels = 34},
    {.field = "cPer", .caption = "(%)", .format = kPercent},
    {.field = "pAmt", .caption = "Amount    (Previous Year)", .format = kMoney},
    {.field = "pDrCr", .pixels = 34},
    {.field = "pPer", .caption = "(%)", .format = kPercent},
};

std::string YearSpan(int from) { return std::to_string(from) + "-" + std::to_string(from + 1); }

// Shows a ledger screen modally as the open ledger.
void ShowLedger(std::unique_ptr<TFormLedgerDetail> ledger) {
  // The parameter owns the screen until this function returns; the guard is destroyed before it
  // and resets the global while the screen still exists.
  FormLedgerDetail = ledger.get();
  struct TClear {
    ~TClear() { FormLedgerDetail = nullptr; }
  } clear;
  ledger->ShowModal();
}

}  // namespace

void OpenCashLedger(QWidget* owner, const QDate& from, const QDate& to) {
  // A list without a comma names no more than one cash group, and the standard cash account's
  // ledger is opened.
  if (CashGroupIDs.find(',') == std::string::npos) {
    ShowLedger(TFormLedgerDetail::CreateForParty(owner, CashAccountID, from, to, "LEDGER"));
    return;
  }
  // Several cash groups: the ledgers of every account of the cash family.
  std::vector<std::string> cash;
  // Commas round the list and the id make it a match of whole ids: group 1 is not found in
  // "11,12". The accounts are passed on in the order of their names.
  MainConnections().Conn_Data.ForEachRow(
      "SELECT mainID FROM mst_Party WHERE FirmID = :firm AND instr(',' || :groups || ',', ',' || PartyGroupID || "
      "',') > 0 ORDER BY PartyName",
      {{":firm", TValue{static_cast<long long>(CurrentFirmID)}}, {":groups", TValue{CashGroupIDs}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) { cash.push_back(ValueToString(v[0])); });
  ShowLedger(TFormLedgerDetail::CreateForParties(owner, cash, from, to, "LEDGER"));
}

TPerformanceHeadsModel::TPerformanceHeadsModel(QObject* parent) : TBookGridModel(kHeadColumns, parent) {}

void TPerformanceHeadsModel::Show(const std::vector<TPerformanceHead>& heads) {
  std::vector<const TPerformanceHead*> rows;
  for (const TPerformanceHead& h : heads) rows.push_back(&h);
  Reset(std::move(rows), [](const TPerformanceHead* h, TDataSet& d) {
    d["Name"].SetAsString(h->Name);
    // A separator shows no amount, and a head without a share leaves its percentage unset rather
    // than 0.
    if (!h->Code.empty()) ShowSided(d, "cYear", "cDrCr", h->Value);
    if (h->Share) d["cRate"].SetAsFloat(*h->Share);
  });
}

// Only the alignment is answered here; every other role, and the Name column, goes to the base
// class.
QVariant TPerformanceHeadsModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::TextAlignmentRole && index.isValid() && index.column() != ColumnOf("Name"))
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return TBookGridModel::data(index, role);
}

TPerformanceAccountsModel::TPerformanceAccountsModel(QObject* parent) : TBookGridModel(kAccountColumns, parent) {}

void TPerformanceAccountsModel::Show(const std::vector<TPerformanceAccount>& accounts) {
  std::vector<const TPerformanceAccount*> rows;
  for (const TPerformanceAccount& a : accounts) rows.push_back(&a);
  Reset(std::move(rows), [](const TPerformanceAccount* a, TDataSet& d) {
    d["PartyName"].SetAsString(a->PartyName);
    d["cAmt"].SetAsFloat(a->Amount);
    d["cDrCr"].SetAsString(a->DrCr);
  });
}

TFormAna_PerformanceReport::TFormAna_PerformanceReport(QWidget* owner)
    : TReportGridForm(owner, "FormAna_PerformanceReport", "Performance Report", true) {
  ShowGrid(&Grid, kHeadColumns);
  // With CurrentFromYear 2023 the captions read 2023-2024 and 2022-2023.
  SetColumnCaption(cxGridList, "cYear", YearSpan(CurrentFromYear));
  SetColumnCaption(cxGridList, "pYear", YearSpan(CurrentFromYear - 1));
  resize(700, 520);
  // The first refresh runs before shown_ is set, so it leaves the focus alone.
  ActRefreshExecute();
  shown_ = true;
}

void TFormAna_PerformanceReport::ActRefreshExecute() {
  if (!RunBookRefresh(ActRefresh, [this] { Report.Refresh(); })) return;
  Grid.Show(Report.Heads);
  cxGridList->setCurrentIndex(Grid.index(0, 0));
  if (shown_) cxGridList->setFocus();
}

void TFormAna_PerformanceReport::OpenHeadDetail() {
  // Points into Report.Heads and is used until the end of the call, so the report's rows must not
  // be replaced while a detail screen is open.
  const TPerformanceHead* h = Grid.RowAt(cxGridList->currentIndex().row());
  if (!h || h->Code.empty()) return;
  // Nothing is computed again afterwards: Refresh does that.
  WithRowKept(cxGridList, [&] {
    if (TPerformanceReport::ListsAccounts(h->Code)) {
      // A head without accounts gets an empty list from operator[], so the screen then opens
      // empty. The list is passed by reference and stays in Report while the modal screen points
      // into it.
      TFormAna_PerformanceReport1 list(this, h->Code, Report.Accounts[h->Code]);
      list.ShowModal();
    } else if (h->Code == "GROS" || h->Code == "NET") {
      TLaunchArgs pnl;
      pnl.Mode = "P";
      RunForm("TFormTrad_PNL_BS", this, pnl);
    } else if (h->Code == "OPEN") {
      // The stock account's opening, opened for editing.
      TLaunchArgs stock;
      stock.RecordID = static_cast<int>(Report.StockAccountID);
      // Without a stock account the id is 0, and the form is then not told to open on a record.
      stock.OpenOnRecord = stock.RecordID != 0;
      RunForm("TFormOpeningBalance_Party", this, stock);
    } else if (h->Code == "CLOS") {
      RunForm("TFormClosingStock", this, {});
    }
    activateWindow();
  });
}

TFormAna_PerformanceReport1::TFormAna_PerformanceReport1(QWidget* owner, const std::string& code,
                                                         const std::vector<TPerformanceAccount>& accounts)
    : TReportGridForm(owner, "FormAna_PerformanceReport1", "Performance Report", false), Code(code) {
  Grid.Show(accounts);
  ShowGrid(&Grid, kAccountColumns);
  resize(760, 480);
}

// Cash rows hold PartyID 0, so any of them opens the same cash ledger; other rows open the ledger
// of their own PartyID, over the financial year in both cases.
void TFormAna_PerformanceReport1::OpenAccountLedger() {
  const TPerformanceAccount* a = Grid.RowAt(cxGridList->currentIndex().row());
  if (!a) return;
  WithRowKept(cxGridList, [&] {
    if (Code == "CASH")
      OpenCashLedger(this, FinYearStart, FinYearEnd);
    else
      ShowLedger(TFormLedgerDetail::CreateForParty(this, a->PartyID, FinYearStart, FinYearEnd, "LEDGER"));
  });
}

// The form lives on the stack, so its report is computed anew at each launch; the launch arguments
// are not used.
void RegisterPerformanceReportRunner() {
  RegisterFormRunner("TFormAna_PerformanceReport", [](QWidget* owner, const TLaunchArgs&) {
    TFormAna_PerformanceReport form(owner);
    form.ShowModal();
  });
}

}  // namespace tarn
