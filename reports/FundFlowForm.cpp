/*
 * Shows the fund flow in two modal levels: a grid of months, and for the chosen month a grid of
 * its breakdown lines, from which a line opens the ledger of its accounts. The month form owns the
 * computed figures; both grid models hold pointers into them and the detail form a reference.
 * Those figures must therefore stay in place while a grid or detail shows them. Refreshing
 * recomputes the figures first and then hands the grid its new rows.
 */
#include "reports/FundFlowForm.h"

#include <QFont>

#include "books/BookScreen.h"
#include "books/LedgerSumForm.h"
#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "reports/PerformanceReportForm.h"

namespace tarn {

TFormAna_FundFlow* FormAna_FundFlow = nullptr;

namespace {


// The field names must match those Show writes. The side columns are oCrDr and bCrDr here, but
// oDrCr and bDrCr in the breakdown.
constexpr TColumnDef kMonthColumns[] = {
    {.field = "Name", .caption = "Particular", .width = TWidth::Description},
    {.field = "Opening", .caption = "Opening", .format = kSidedAmount},
    {.field = "oCrDr", .pixels = 34},
    {.field = "Closing", .caption = "Closing", .format = kSidedAmount},
    {.field = "bCrDr", .pixels = 34},
    {.field = "Flow", .caption = "Flow", .format = kMoney},
};

constexpr TColumnDef kLineColumns[] = {
    {.field = "PartyName", .caption = "Particular", .width = TWidth::Description},
    {.field = "Opening", .caption = "Opening", .format = kSidedAmount},
    {.field = "oDrCr", .pixels = 34},
    {.field = "Debit", .caption = "Debit", .format = kMoney},
    {.field = "Credit", .caption = "Credit", .format = kMoney},
    {.field = "Balance", .caption = "Balance", .format = kSidedAmount},
    {.field = "bDrCr", .pixels = 34},
};


}  // namespace

TFundFlowMonthsModel::TFundFlowMonthsModel(QObject* parent) : TBookGridModel(kMonthColumns, parent) {}

void TFundFlowMonthsModel::Show(const std::vector<TFundFlowMonth>& months) {
  std::vector<const TFundFlowMonth*> rows;
  for (const TFundFlowMonth& m : months) rows.push_back(&m);
  Reset(std::move(rows), [](const TFundFlowMonth* m, TDataSet& d) {
    d["Name"].SetAsString(m->Name);
    // A signed figure fills two cells, the amount and its side: 15600 shows as 15600.00 and Dr,
    // -2800 as 2800.00 and Cr.
    ShowSided(d, "Opening", "oCrDr", m->Opening);
    ShowSided(d, "Closing", "bCrDr", m->Closing);
    d["Flow"].SetAsFloat(m->Flow);
  });
}

TFundFlowLinesModel::TFundFlowLinesModel(QObject* parent) : TBookGridModel(kLineColumns, parent) {}

void TFundFlowLinesModel::Show(const std::vector<TFundFlowLine>& lines) {
  std::vector<const TFundFlowLine*> rows;
  for (const TFundFlowLine& l : lines) rows.push_back(&l);
  Reset(std::move(rows), [](const TFundFlowLine* l, TDataSet& d) {
    d["PartyName"].SetAsString(l->PartyName);
    // Leaving here keeps a heading's amount cells empty instead of showing zeros.
    if (!l->HasAmounts) return;
    ShowSided(d, "Opening", "oDrCr", l->Opening);
    ShowSided(d, "Balance", "bDrCr", l->Closing);
    d["Debit"].SetAsFloat(l->Debit);
    d["Credit"].SetAsFloat(l->Credit);
  });
}

QVariant TFundFlowLinesModel::data(const QModelIndex& index, int role) const {
  const TFundFlowLine* l = RowAt(index.row());
  if (l && (role == Qt::FontRole || role == Qt::ForegroundRole)) {
    // PartyID is the line number TFundFlow::Refresh gives, so renumbering the lines there means
    // changing these tests too.
    const bool heading = l->PartyID == 1 || l->PartyID == 7, subtotal = l->PartyID == 6 || l->PartyID == 10,
               net = l->PartyID == 11;
    if (role == Qt::FontRole && (heading || subtotal || net)) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    if (role == Qt::ForegroundRole && (subtotal || net)) return QColor(subtotal ? Qt::darkGreen : Qt::red);
  }
  return TBookGridModel::data(index, role);
}

TFormAna_FundFlow::TFormAna_FundFlow(QWidget* owner)
    : TReportGridForm(owner, "FormAna_FundFlow", "Fund Flow", true), FundFlow(MainConnections().Conn_Data) {
  ShowGrid(&Grid, kMonthColumns);
  cxGridList->setSortingEnabled(false);
  resize(720, 460);
  ActRefreshExecute();
  // Set only after the first refresh, so that only later ones take the focus themselves.
  shown_ = true;
  cxGridList->setFocus();
}

void TFormAna_FundFlow::ActRefreshExecute() {
  if (!RunBookRefresh(ActRefresh, [this] { FundFlow.Refresh(); })) return;
  Grid.Show(FundFlow.Months);
  cxGridList->setCurrentIndex(Grid.index(0, 0));
  if (shown_) cxGridList->setFocus();
}

void TFormAna_FundFlow::OpenMonthDetail() {
  const TFundFlowMonth* month = Grid.RowAt(cxGridList->currentIndex().row());
  if (!month) return;
  WithRowKept(cxGridList, [&] {
    // The detail refers to the month inside FundFlow.Months, which must not be rebuilt until
    // ShowModal returns.
    TFormAna_FundFlow1 detail(this, *month);
    detail.ShowModal();
    activateWindow();
  });
}

TFormAna_FundFlow1::TFormAna_FundFlow1(QWidget* owner, const TFundFlowMonth& month)
    : TReportGridForm(owner, "FormAna_FundFlow1", "Fund Flow", false), Month(month) {
  Grid.Show(month.Lines);
  ShowGrid(&Grid, kLineColumns);
  // The order carries meaning: each subtotal follows the lines it adds up.
  cxGridList->setSortingEnabled(false);
  resize(760, 420);
}

void TFormAna_FundFlow1::OpenLineLedger() {
  const TFundFlowLine* line = Grid.RowAt(cxGridList->currentIndex().row());
  if (!line) return;
  const std::string groups = FundFlowLineGroups(line->PartyID);
  // Headings, subtotals, the net line and stock have no groups, so opening them does nothing.
  if (groups.empty()) return;
  WithRowKept(cxGridList, [&] {
    // Cash has groups too, but goes to the cash ledger instead of the summary.
    if (line->PartyID == 3) {
      OpenCashLedger(this, Month.FromDate, Month.ToDate);
    } else {
      TFormLedgerSum summary(this, "FUND_" + groups);
      FormLedgerSum = &summary;
      // Declared after summary, so the global pointer is cleared before the form it points to is
      // destroyed, even on an exception.
      struct TClear {
        ~TClear() { FormLedgerSum = nullptr; }
      } clear;
      // The dates go in before the refresh so that it covers the month, for May 2024 the 1st to
      // the 31st.
      summary.cxDateFrom->setDate(Month.FromDate);
      summary.cxDateTo->setDate(Month.ToDate);
      summary.ActRefreshExecute();
      summary.ShowModal();
    }
    activateWindow();
  });
}

void RegisterFundFlowRunner() {
  RegisterFormRunner("TFormAna_FundFlow", [](QWidget* owner, const TLaunchArgs&) {
    TFormAna_FundFlow form(owner);
    FormAna_FundFlow = &form;
    struct TClear {
      ~TClear() { FormAna_FundFlow = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
