#include "books/MultiLedgerSummaryForm.h"

#include "books/LedgerPrint.h"
#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionDatabase.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "printing/ReportPrinterRun.h"

namespace tarn {

TFormMultiLedgerSummary* FormMultiLedgerSummary = nullptr;

TFormMultiLedgerSummary::TFormMultiLedgerSummary(QWidget* owner, const QDate& today)
    : TMultiLedgerDialog(owner, "FormMultiLedgerSummary", "01,02", today) {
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
  StartPreview();
  LedgerTable.clear();
  TConnection& data = MainConnections().Conn_Data;
  LedgerTable = BuildStatement(data, StatementAccounts(data, CurrentFirmID, SelPartyIDs), cxDateFrom->date(),
                               cxDateTo->date());
  // A choice that lists no account prints the report's heading without blocks.
  TPrintDataWriter out;
  WriteStatement(LedgerTable, ReadStatementFirm(), cxDateFrom->date(), cxDateTo->date(), out);
  PrintedTo(RunReportPrinter(out, "MLEDGER", printdata::Ledger));
}

void RegisterMultiLedgerSummaryRunner() {
  RegisterFormRunner("TFormMultiLedgerSummary", [](QWidget* owner, const TLaunchArgs&) {
    ShowMultiLedgerDialog(FormMultiLedgerSummary, owner, [](TFormMultiLedgerSummary&) {});
  });
}

}  // namespace tarn
