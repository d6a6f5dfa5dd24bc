#pragma once
// The printed statements of the books: the day book (DAYBOOK.tqr) and the
// account ledger in two columns (LEDGER.tqr), in one column with a running
// balance (LEDGER_H.tqr) and as a confirmation letter (LEDGER_V_CONF.tqr), and the VAT summary.
#include "BillLayouts.h"

namespace tarn::rep::layouts {

TJson DaybookLayout();
TJson LedgerLayout();
TJson LedgerOneColumnLayout();
TJson LedgerConfirmationLayout();
// Many receivable and payable accounts, each with its opening, its rows with
// a running balance and its closing totals (MLEDGER.tqr).
TJson LedgerStatementLayout();
// The yearly GSTR-3B summary, a row per month in each of its four tables (SUM_3B.tqr).
TJson TaxYearSummaryLayout();
// The accounts of each VAT group with their balances and group totals, then
// the VAT calculation in debit and credit columns (VATSUMMARY.tqr).
TJson VATSummaryLayout();
// A flexible report's pages as the program laid them out, a sheet each, in a
// fixed-pitch face (FLEXREPORT.tqr, FLEXREPORT_L.tqr).
TJson FlexReportLayout(bool landscape);
// The two-sided statements (TRADING, PNL, BS, TRIAL): the two lists side by
// side with their totals, the signature panel and the schedule pages, each
// when the data asks for it.
TJson FinalStatementLayout();
// The stock books: each item's movements with a running balance
// (ITEMLEDGER.tqr), and each item group's items with their opening,
// receipts, issues, closing and GST rate (STOCKREGISTER.tqr).
TJson ItemLedgerLayout();
TJson StockRegisterLayout();

}  // namespace tarn::rep::layouts
