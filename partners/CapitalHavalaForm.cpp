/*
 * Lists the partners' amounts for one kind of posting and writes them as a journal on request. The
 * constructor works out the net profit first, because HavalaRows needs it, and then fills Rows.
 * The grid is built from Rows, and the journal and the ledger key read it later without computing
 * it again, so what is posted matches what was listed.
 */
#include "partners/CapitalHavalaForm.h"

#include "books/BookGridModel.h"
#include "books/BookScreen.h"
#include "finalaccounts/FinalAccounts.h"
#include "finalaccounts/StatementView.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

constexpr TColumnDef kColumns[] = {
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "Share", .caption = "Share (%)", .format = kMoney},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
};

double YearNetProfit(TConnection& data) {
  TFinalAccounts accounts(&data);
  // A failed refresh counts as a profit of 0, and the screen still opens.
  if (!accounts.RefreshYear()) return 0;
  // Credit 500,000 less debit 380,000.50 is a profit of 119,999.50; a loss comes out negative.
  return R2(static_cast<long double>(accounts.PNLCredit) - accounts.PNLDebit);
}

}  // namespace

// Kind is held as a reference, so what HavalaKind returns has to outlive the form.
TFormCapitalHavala::TFormCapitalHavala(QWidget* owner, const std::string& mode, const QDate& today)
    : THavalaPostingForm(owner, "FormCapitalHavala"), Kind(HavalaKind(mode)) {
  setWindowTitle(Kind.caption);
  TConnection& data = MainConnections().Conn_Data;
  NetProfit = YearNetProfit(data);
  lblHelp->setText(QString::fromStdString(NetProfitText(NetProfit)));
  lblHelp->show();
  Rows = HavalaRows(data, Kind, NetProfit, {CurrentFirmID, FinYearStart, FinYearEnd, today});
  long double shares = 0, amounts = 0;
  for (const THavalaRow& r : Rows) {
    shares += r.Share;
    amounts += r.Amount;
  }
  // The field names set in the lambda and the keys of the totals have to agree with kColumns.
  ShowGrid(std::make_unique<TRowsGridModel<THavalaRow>>(kColumns, Rows,
                                                        [](const THavalaRow& r, TDataSet& d) {
                                                          d["PartyName"].SetAsString(r.PartyName);
                                                          d["Share"].SetAsFloat(r.Share);
                                                          d["Amount"].SetAsFloat(r.Amount);
                                                        }),
           kColumns, {{"Share", R2(shares)}, {"Amount", R2(amounts)}});
  // Comes after ShowGrid, which sets the column up with its general caption.
  SetColumnCaption(cxGridList, "Share", Kind.shareCaption);
  resize(620, 480);
}

void TFormCapitalHavala::ActGenerateExecute() {
  PostJournal(Kind.modName, HavalaLines(NetProfit, HavalaCounterAccount(Kind), Rows));
}

void TFormCapitalHavala::OpenRow() {
  const int row = cxGridList->currentIndex().row();
  // The row is -1 when the grid has no current cell, as with an empty list.
  if (row < 0 || row >= static_cast<int>(Rows.size())) return;
  WithRowKept(cxGridList, [&] {
    OpenStatementLedger(this, Rows[static_cast<size_t>(row)].PartyID, FinYearStart, FinYearEnd);
    activateWindow();
  });
}

void RegisterCapitalHavalaRunner() {
  RegisterFormRunner("TFormCapitalHavala", [](QWidget* owner, const TLaunchArgs& args) {
    TFormCapitalHavala form(owner, args.Mode);
    form.ShowModal();
  });
}

}  // namespace tarn
