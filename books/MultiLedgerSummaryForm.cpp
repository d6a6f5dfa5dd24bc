#include "books/MultiLedgerSummaryForm.h"

#include "books/LedgerPrint.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionDatabase.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"
#include "printing/ReportPrinterRun.h"

namespace tarn {

TFormMultiLedgerSummary* FormMultiLedgerSummary = nullptr;

TFormMultiLedgerSummary::TFormMultiLedgerSummary(QWidget* owner, const QDate& today)
    : T_FormCustomReportNew(owner, "01,02", today) {
  setObjectName("FormMultiLedgerSummary");
  setWindowTitle("Ledger");
  // Only the receivable and payable accounts are offered; the families' group
  // ids go in as one bound text, matched whole between commas.
  TQuery& parties = Selection.qParty;
  parties.Close();
  parties.SetSQL(
      "SELECT IsSelect, mainID, PartyName as mainName FROM mst_Party WHERE FirmID = :FirmID "
      "AND instr(',' || :Groups || ',', ',' || PartyGroupID || ',') > 0 ORDER BY PartyName");
  parties.SetParam("Groups", OutstandingGroupIDs);
  OpenForFirm(parties);
}

void TFormMultiLedgerSummary::ActPreviewExecute() {
  T_FormCustomReportNew::ActPreviewExecute();
  LedgerTable.clear();
  LastPrint.clear();
  TConnection& data = MainConnections().Conn_Data;
  LedgerTable = BuildStatement(data, StatementAccounts(data, CurrentFirmID, SelPartyIDs), cxDateFrom->date(),
                               cxDateTo->date());
  TPrintDataWriter out;
  if (WriteStatement(LedgerTable, ReadStatementFirm(), cxDateFrom->date(), cxDateTo->date(), out) == 0) {
    ShowMessage(kNoAccountToPrint);
    return;
  }
  const auto pdf = RunReportPrinter(out, "MLEDGER", printdata::Ledger);
  if (pdf) LastPrint = *pdf;
  activateWindow();  // the report printer's window took the keyboard away
}

void RegisterMultiLedgerSummaryRunner() {
  RegisterFormRunner("TFormMultiLedgerSummary", [](QWidget* owner, const TLaunchArgs&) {
    TFormMultiLedgerSummary form(owner);
    FormMultiLedgerSummary = &form;
    struct TClear {
      ~TClear() { FormMultiLedgerSummary = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
