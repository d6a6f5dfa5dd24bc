/*
 * Reads the year's asset rows once, shows them in a grid with a footer total under each amount
 * column, and posts the journal from those same rows. The constructor fills Rows, and both the
 * grid and ActGenerateExecute work from it, so the journal agrees with the figures on screen even
 * if vouchers have changed since the form opened. The registered runner opens the form modally.
 */
#include "partners/DepreciationHavalaForm.h"

#include <QHeaderView>

#include "books/BookGridModel.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

// The field names are keys: the row filler and the footer totals find their columns by them, so a
// name changed here must change there too.
constexpr TColumnDef kColumns[] = {
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "Opening", .caption = "Opening", .format = kMoney},
    {.field = "Add1", .caption = "Purchase\n(Before 30-09)", .format = kMoney},
    {.field = "Less1", .caption = "Sale\n(Before 30-09)", .format = kMoney},
    {.field = "Add2", .caption = "Purchase\n(After 30-09)", .format = kMoney},
    {.field = "Less2", .caption = "Sale\n(After 30-09)", .format = kMoney},
    {.field = "Closing", .caption = "Balance", .format = kMoney},
    {.field = "Rate", .caption = "Depreciation\n(%)", .format = kMoney},
    {.field = "Depr", .caption = "Depreciation\nAmount", .format = kMoney},
};

// The amount columns in their order, each with the row's figure.
constexpr double TDepreciationRow::*kAmounts[] = {&TDepreciationRow::Opening, &TDepreciationRow::Add1,
                                                  &TDepreciationRow::Less1,   &TDepreciationRow::Add2,
                                                  &TDepreciationRow::Less2,   &TDepreciationRow::Closing,
                                                  &TDepreciationRow::Depr};
// Paired by index with kAmounts, so both need the same order and length. Depr stays last because
// the constructor takes the last total as DeprTotal. Rate is left out, as a sum of percentages
// means nothing.
constexpr const char* kAmountFields[] = {"Opening", "Add1", "Less1", "Add2", "Less2", "Closing", "Depr"};

}  // namespace

TFormDepreciationHavala::TFormDepreciationHavala(QWidget* owner)
    : THavalaPostingForm(owner, "FormDepreciationHavala") {
  setWindowTitle("Depreciation Havala");
  Rows = DepreciationRows(MainConnections().Conn_Data, CurrentFirmID, CurrentFinYearID, CurrentFromYear);
  std::vector<std::pair<std::string, double>> totals;
  for (size_t c = 0; c < std::size(kAmounts); ++c) {
    long double sum = 0;
    // Signed figures are added as they stand: depreciation of 15000 and -500 adds 14500, and a
    // credit opening lowers its column's total.
    for (const TDepreciationRow& r : Rows) sum += r.*kAmounts[c];
    totals.emplace_back(kAmountFields[c], R2(sum));
  }
  DeprTotal = totals.back().second;
  ShowGrid(std::make_unique<TRowsGridModel<TDepreciationRow>>(kColumns, Rows,
                                                              [](const TDepreciationRow& r, TDataSet& d) {
                                                                d["PartyName"].SetAsString(r.PartyName);
                                                                for (size_t c = 0; c < std::size(kAmounts); ++c)
                                                                  d[kAmountFields[c]].SetAsFloat(r.*kAmounts[c]);
                                                                // Set apart from the loop, since Rate is shown but
                                                                // not totalled.
                                                                d["Rate"].SetAsFloat(r.Rate);
                                                              }),
           kColumns, totals);
  cxGridList->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  resize(1000, 520);
}

void TFormDepreciationHavala::ActGenerateExecute() {
  // DepreciationLines gives no lines when the depreciation totals 0.
  PostJournal("DEP", DepreciationLines(Rows, DepreciationExpensesAccountID));
}

void RegisterDepreciationHavalaRunner() {
  RegisterFormRunner("TFormDepreciationHavala", [](QWidget* owner, const TLaunchArgs&) {
    TFormDepreciationHavala form(owner);
    form.ShowModal();
  });
}

}  // namespace tarn
