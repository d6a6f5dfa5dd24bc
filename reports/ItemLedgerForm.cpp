/*
 * Drives the dialog for the two stock books: Preview takes the period, groups and items chosen,
 * has the rows built from the firm's data, writes them as print data and hands that to the report
 * printer. The mode is fixed at construction and decides the builder, the writer and the layout
 * name. FormItemLedger points at the dialog while its runner shows it.
 */
#include "reports/ItemLedgerForm.h"

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "printing/ReportPrinterRun.h"
#include "reports/StockStatements.h"

namespace tarn {

TFormItemLedger* FormItemLedger = nullptr;

namespace {
// The print data's file name of the stock books.
const char* const kStockBookData = "StockBook";
}  // namespace

TFormItemLedger::TFormItemLedger(QWidget* owner, int mode, const std::string& groupCodes, const QDate& today)
    : T_FormCustomReportNew(owner, groupCodes, today), Mode(mode), Today(today) {
  setObjectName("FormItemLedger");
  setWindowTitle("Item Ledger");
  CmbZero = new QComboBox(cxGroupBox3);
  CmbZero->setObjectName("CmbZero");
  CmbZero->addItems({"Yes", "No"});
  CmbZero->setCurrentIndex(0);
  GrpBox_Zero = AddOwnPanel("GrpBox_Zero", "> Print if closing zero ?", CmbZero);
  GrpBox_Zero->setVisible(Mode == 2);
}

void TFormItemLedger::ActPreviewExecute() {
  T_FormCustomReportNew::ActPreviewExecute();
  // Cleared before anything can return early, so an empty ledger or a run without a document
  // leaves no path of the previous print.
  LastPrint.clear();
  // The guard below enables the action again on each way out, the early return and an exception
  // included.
  ActPreview->setEnabled(false);
  struct TEnable {
    QAction* action;
    ~TEnable() { action->setEnabled(true); }
  } enable{ActPreview};
  TConnection& data = MainConnections().Conn_Data;
  const TStockBookChoice choice{cxDateFrom->date(), cxDateTo->date(), SelItemGroupIDs, SelItemIDs, Today};
  TPrintDataWriter out;
  if (Mode == 1) {
    const std::vector<TItemLedger> items = BuildItemLedger(data, CurrentFirmID, CurrentFinYearID, choice);
    if (items.empty()) return;  // no item matched: nothing to show
    WriteItemLedger(items, OpenFirmHeading(), choice.From, choice.To, out);
  } else {
    const std::vector<TStockRegisterGroup> groups =
        BuildStockRegister(data, CurrentFirmID, CurrentFinYearID, choice, CmbZero->currentText() == "Yes");
    WriteStockRegister(groups, OpenFirmHeading(), choice.From, choice.To, out);
  }
  const auto pdf = RunReportPrinter(out, Mode == 1 ? "ITEMLEDGER" : "STOCKREGISTER", kStockBookData);
  if (pdf) LastPrint = *pdf;
  activateWindow();  // the report printer's window took the keyboard away
}

void RegisterItemLedgerRunner() {
  RegisterFormRunner("TFormItemLedger", [](QWidget* owner, const TLaunchArgs& args) {
    // Number 2 opens the stock register, every other number, 0 included, the item ledger.
    TFormItemLedger form(owner, args.Number == 2 ? 2 : 1,
                         args.SelectionGroups.empty() ? "01,03,04" : args.SelectionGroups);
    FormItemLedger = &form;
    // Declared after the form and so destroyed before it: the global is null by the time the form
    // goes.
    struct TClear {
      ~TClear() { FormItemLedger = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
