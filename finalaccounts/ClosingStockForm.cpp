/*
 * Shows the closing stock rows in an editable grid, and registers the runner that opens the form
 * modally by name with the global set meanwhile.
 */
#include "finalaccounts/ClosingStockForm.h"

#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"

namespace tarn {

TFormClosingStock* FormClosingStock = nullptr;

namespace {

const TColumnDef kColumns[] = {
    {.field = "CDate", .caption = "Date", .format = kDate},
    {.field = "Amount", .caption = "Amount", .format = kMoney},
};

}  // namespace

TFormClosingStock::TFormClosingStock(QWidget* owner)
    : TDatedRowsDialog(owner), Values(MainConnections().Conn_Data) {
  setObjectName("FormClosingStock");
  setWindowTitle("Closing Stock");
  resize(320, 420);
  Values.Open();
  // Any date and any amount are stored, one outside the year too.
  ShowRows(Values.qMain, kColumns, {});
}

void RegisterClosingStockRunner() {
  RegisterFormRunner("TFormClosingStock", [](QWidget* owner, const TLaunchArgs&) {
    TFormClosingStock form(owner);
    FormClosingStock = &form;
    // Clear resets the global on every way out, an exception included. Declared after the form, it
    // runs before the form is destroyed.
    struct Clear {
      ~Clear() { FormClosingStock = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
