/*
 * The constructor does all the computing: it reads the year's two gains, divides them among the
 * partners, then fills the grid and its totals from the result. Gains and Rows are not computed
 * again here, so the journals are written from the same figures the grid shows. OpenRow uses the
 * grid's row number as an index into Rows, so the two must keep the same order.
 */
#include "shares/ShareHavalaForm.h"

#include "books/BookGridModel.h"
#include "books/BookScreen.h"
#include "finalaccounts/StatementView.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

constexpr TColumnDef kColumns[] = {
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "Share", .caption = "Share %", .format = kMoney},
    {.field = "LTCG", .caption = "LTCG", .format = kMoney},
    {.field = "STCG", .caption = "STCG", .format = kMoney},
};

}  // namespace

TFormShareHavala::TFormShareHavala(QWidget* owner) : THavalaPostingForm(owner, "FormShareHavala") {
  setWindowTitle("Share Havala");
  TConnection& data = MainConnections().Conn_Data;
  Gains = YearShareGains(data);
  lblHelp->setText(QString::fromStdString(ShareGainsText(Gains.longTerm, Gains.shortTerm)));
  lblHelp->show();
  Rows = ShareHavalaRows(data, CurrentFirmID, FinYearEnd, Gains.longTerm, Gains.shortTerm);
  // Summed from the rows and not taken from Gains, so with no partners the totals are 0 while the
  // help line still names the gains, and ratios of 50 and 30 show a share total of 80.
  long double shares = 0, longTerm = 0, shortTerm = 0;
  for (const TShareHavalaRow& r : Rows) {
    shares += r.Share;
    longTerm += r.LTCG;
    shortTerm += r.STCG;
  }
  ShowGrid(std::make_unique<TRowsGridModel<TShareHavalaRow>>(kColumns, Rows,
                                                             [](const TShareHavalaRow& r, TDataSet& d) {
                                                               d["PartyName"].SetAsString(r.PartyName);
                                                               d["Share"].SetAsFloat(r.Share);
                                                               d["LTCG"].SetAsFloat(r.LTCG);
                                                               d["STCG"].SetAsFloat(r.STCG);
                                                             }),
           kColumns, {{"Share", R2(shares)}, {"LTCG", R2(longTerm)}, {"STCG", R2(shortTerm)}});
  resize(720, 480);
}

void TFormShareHavala::ActGenerateExecute() {
  // Both journals go in one call under one mark. A gain whose parts add up to 0 hands over an
  // empty set of lines.
  PostJournals(kShareGainModName, {ShareGainLines(true, LongTermCapitalGainAccountID, Rows),
                                   ShareGainLines(false, ShortTermCapitalGainAccountID, Rows)});
}

void TFormShareHavala::OpenRow() {
  const int row = cxGridList->currentIndex().row();
  // With no current row the index is -1, which must not reach Rows.
  if (row < 0 || row >= static_cast<int>(Rows.size())) return;
  WithRowKept(cxGridList, [&] {
    OpenStatementLedger(this, Rows[static_cast<size_t>(row)].PartyID, FinYearStart, FinYearEnd);
    activateWindow();
  });
}

void RegisterShareHavalaRunner() {
  RegisterFormRunner("TFormShareHavala", [](QWidget* owner, const TLaunchArgs&) {
    TFormShareHavala form(owner);
    form.ShowModal();
  });
}

}  // namespace tarn
