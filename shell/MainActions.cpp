/*
 * Holds the main window's action table and the registry that ties action names to code. The name,
 * such as "ActMas_Party", is the link: the table gives it a menu place, a caption and a key,
 * SetActionHandler gives it a handler, and RunMainAction looks that handler up and calls it. When
 * the handler returns, the menus are reopened through one shared callback if the registration
 * asked for it. The table never changes, while handlers and callback are program-wide state
 * without a lock, so they must be used from one thread.
 */
#include "shell/MainActions.h"

#include <map>
#include <set>
#include <utility>

namespace tarn {

// Keys held by two actions, and who gets them (the menu bar gives a key to
// one entry at a time; the other stays reachable through its own entry):
//   F7  "Payment" (ActTra_Payment)       / "Payment/Receipt (General)" (ActTra_PayRecGen)
//   F8  "Receipt" (ActTra_Receipt)       / "Payment/Receipt (GST)" (ActTra_PayRecGST)
//   F9  "Calculator" (ActTools_Calc)     / "Saved Documents (F9)" (ActTools_Documents)
// The key goes to the entry whose caption names it, else to the first of the
// two, in menu order, that the user can see. F7 and F8 thus follow the
// payment entries that the year shows: the old "Payment"/"Receipt" before
// 2019, the "Payment/Receipt" entries from 2019, the same switch that points
// the "Payment (F7)" quick button at ActTra_PayRecGen. F9 in the main window
// opens the saved documents, as their entry and quick button say; the
// calculator is on its menu entry there and on F9 in every dialog.
// No other key of the table is given twice.
const std::vector<TMainActionDef>& MainActionTable() {
  // A row reads menu, submenu, caption, action name, key. An empty submenu puts the entry directly
  // in its menu, " > " goes one level deeper, as in "Financial Report > Havala", and the last
  // seven rows have no menu at all. In menu texts a single "&" marks the letter to press with Alt
  // and "&&" shows one "&". Row order counts, because it settles who gets a shared key. An action
  // name is not unique: "ActTra_RCM", "ActUpdateOS" and "ActTra_Opening_Item" each stand in two
  // menus, so a search by name must expect more than one row.
  static const std::vector<TMainActionDef> table = {
    {"&Master", "", "Account Master", "ActMas_Party", "F3"},
    {"&Master", "", "Sub-Group Master", "ActMas_SubGroup", ""},
    {"&Master", "", "Item/Service Master", "ActMas_Item", ""},
    {"&Master", "", "Item/Service Group Master", "ActMas_ItemGroup", ""},
    {"&Master", "Opening Balance", "Account Opening", "ActTra_Opening_Party", ""},
    {"&Master", "Opening Balance", "Item Opening", "ActTra_Opening_Item", ""},
    {"&Master", "Opening Balance", "Opening Bills", "ActTra_Opening_Bills", ""},
    {"&Master", "TDS", "TDS Master", "ActMas_TDS", ""},
    {"&Master", "TDS", "TCS Master", "ActMas_TCS", ""},
    {"&Master", "", "Firm Master", "ActMas_Firm", "F2"},
    {"&Master", "", "Bill Book Master", "ActMas_Book", ""},
    {"&Master", "", "eCommerce Operator", "ActMas_eComm", ""},
    {"&Master", "", "Transport Master", "ActMas_Transport", ""},
    {"&Master", "", "Other Party Master", "ActMas_ExParty", ""},
    {"&Master", "", "Customized Master", "ActMas_Customized", ""},
    {"&Master", "", "Agent Master", "ActMas_Agent", ""},
    {"&Master", "", "Area Master", "ActMas_Area", ""},
    {"&Master", "", "Market Fee", "ActMas_MarketFee", ""},
    {"&Master", "New Year", "New Financial Year", "ActTools_End_New", ""},
    {"&Master", "New Year", "Update Balance from Previous Year", "ActTools_End_Update", ""},
    {"&Master", "New Year", "Update Stock from Previous Year", "ActTools_End_Stock", ""},
    {"&Master", "New Year", "Update Opening Bills from Previous Year", "ActTools_End_OpBills", ""},
    {"&Master", "", "&Change Firm/Year", "ActFile_Open", "F4"},
    {"&Master", "", "E&xit", "ActFile_Exit", "Alt+X"},
    {"&Transaction", "Sale", "Sale", "ActTra_Sale", "F5"},
    {"&Transaction", "Sale", "Sale Return", "ActTra_SaleRet", ""},
    {"&Transaction", "Sale", "Sales of Service", "ActTra_Service", ""},
    {"&Transaction", "Sale", "Jobwork/Service with Goods", "ActTra_Jobwork", ""},
    {"&Transaction", "Sale", "Reverse Charge Self Bill", "ActTra_RCM", ""},
    {"&Transaction", "Sale", "Other Outward Supply", "ActTra_OOS", ""},
    {"&Transaction", "Sale", "Proforma Invoice", "ActTra_DC_Pro", ""},
    {"&Transaction", "Purchase", "Purchase", "ActTra_Purchase", "F6"},
    {"&Transaction", "Purchase", "Purchase Return", "ActTra_PurchaseRet", ""},
    {"&Transaction", "Purchase", "Other Inward Supply", "ActTra_OIS", ""},
    {"&Transaction", "Purchase", "Other Inward Supply (Multi)", "ActTra_OISNew", ""},
    {"&Transaction", "Share", "Share Commodity", "ActShare_Commodity", ""},
    {"&Transaction", "Share", "Share Transaction", "ActShare_Transaction", ""},
    {"&Transaction", "", "Payment", "ActTra_Payment", "F7"},
    {"&Transaction", "", "Receipt", "ActTra_Receipt", "F8"},
    {"&Transaction", "Payment/Receipt", "Payment/Receipt (General)", "ActTra_PayRecGen", "F7"},
    {"&Transaction", "Payment/Receipt", "Payment", "ActTra_nPayment", ""},
    {"&Transaction", "Payment/Receipt", "Receipt", "ActTra_nReceipt", ""},
    {"&Transaction", "Payment/Receipt", "Bank Payment", "ActTra_nBankPayment", ""},
    {"&Transaction", "Payment/Receipt", "Bank Receipt", "ActTra_nBankReceipt", ""},
    {"&Transaction", "Payment/Receipt", "Cash Payment", "ActTra_nCashPayment", ""},
    {"&Transaction", "Payment/Receipt", "Cash Receipt", "ActTra_nCashReceipt", ""},
    {"&Transaction", "Payment/Receipt", "Payment/Receipt (GST)", "ActTra_PayRecGST", "F8"},
    {"&Transaction", "Payment/Receipt", "Setup", "ActTra_nPayRecSetup", ""},
    {"&Transaction", "Journal", "Journal", "ActTra_Journal", ""},
    {"&Transaction", "Journal", "GST Utilization", "ActTra_GSTUtilization", ""},
    {"&Transaction", "Journal", "GST Journal", "ActTra_GSTJournal", ""},
    {"&Transaction", "Journal", "GST Advance Tax Journal", "ActTra_AdvJournal", ""},
    {"&Transaction", "Journal", "GST Advance Tax Adjustment Journal", "ActTra_AdvAdjJournal", ""},
    {"&Transaction", "Journal", "GST Debit Note", "ActTra_GSTDebitNote", ""},
    {"&Transaction", "Journal", "GST Credit/Debit Note", "ActTra_GSTCreditNote", ""},
    {"&Transaction", "", "Production", "ActTra_Production", ""},
    {"&Transaction", "", "Stock Journal", "ActTra_StockJournal", ""},
    {"&Transaction", "Delivery Challan", "Delivery Challan (General)", "ActTra_DC_Gen", ""},
    {"&Transaction", "Delivery Challan", "Delivery Challan (Branch Transfer)", "ActTra_DC_BT", ""},
    {"&Transaction", "Delivery Challan", "Delivery Challan Issue (Jobwork) IR", "ActTra_DC_Job", ""},
    {"&Transaction", "Delivery Challan", "Delivery Challan Receive (Jobwork) IR", "ActTra_DC_JobRec", ""},
    {"&Transaction", "Delivery Challan", "Delivery Challan Receive (Jobwork) RI", "ActTra_DC_Job1", ""},
    {"&Transaction", "Delivery Challan", "Delivery Challan Issue (Jobwork) RI", "ActTra_DC_Job1Rec", ""},
    {"&Transaction", "Grey", "Received from Party", "ActGrey_Received", ""},
    {"&Transaction", "Grey", "Issue to Party", "ActGrey_Issue", ""},
    {"&Transaction", "Process", "Opening", "ActTrade_Opening", ""},
    {"&Transaction", "Process", "Issue to Process", "ActTrade_Issue", ""},
    {"&Transaction", "Process", "Receive from Process", "ActTrade_Receive", ""},
    {"&Transaction", "Quick Entry", "Quick Entry (Receipt)", "ActTra_Quick_Rec", ""},
    {"&Transaction", "Quick Entry", "Quick Entry (Payment)", "ActTra_Quick_Pay", ""},
    {"&Transaction", "Quick Entry", "Quick Entry (Journal)", "ActTra_Quick_Jou", ""},
    {"&Transaction", "Quick Entry", "Auto Entry (Multiple)", "ActTra_Quick_Auto", ""},
    {"&Report", "Account Books", "Ledger (New)", "ActReg_LedgerZoom", ""},
    {"&Report", "Account Books", "Ledger", "ActReg_Ledger", ""},
    {"&Report", "Account Books", "Ledger Summary", "ActReg_LedgerSummary", ""},
    {"&Report", "Account Books", "Daybook", "ActReg_DayBook", ""},
    {"&Report", "Account Books", "Bank Book", "ActReg_BankBook", ""},
    {"&Report", "Account Books", "Cash Book", "ActReg_CashBook", ""},
    {"&Report", "Financial Report", "Opening Account", "ActTra_Opening_Party1", ""},
    {"&Report", "Financial Report", "Trial Balance", "ActReg_Trial", ""},
    {"&Report", "Financial Report", "Trading Account", "ActReg_Trading", ""},
    {"&Report", "Financial Report", "Share Trading Account", "ActReg_ShareTrading", ""},
    {"&Report", "Financial Report", "Profit && Loss Account", "ActReg_PNL", ""},
    {"&Report", "Financial Report", "Balance Sheet", "ActReg_BS", ""},
    {"&Report", "Financial Report > Havala", "Capital Havala", "ActTools_Havala_Capital", ""},
    {"&Report", "Financial Report > Havala", "Share Profit Havala", "ActTools_Havala_Share", ""},
    {"&Report", "Financial Report > Havala", "Interest Havala", "ActTools_Havala_Interest", ""},
    {"&Report", "Financial Report > Havala", "Remunaration Havala", "ActTools_Havala_Remunaration", ""},
    {"&Report", "Financial Report > Havala", "Depreciation Havala", "ActTools_Havala_Depreciation", ""},
    {"&Report", "Financial Report > Havala", "Havala Setup", "ActTools_Havala", ""},
    {"&Report", "Stock Report", "Item Opening", "ActTra_Opening_Item", ""},
    {"&Report", "Stock Report", "Item Ledger (New)", "ActReg_ItemLedgerZoom", ""},
    {"&Report", "Stock Report", "Item Ledger", "ActReg_ItemLedger", ""},
    {"&Report", "Stock Report", "Stock Register", "ActReg_StockRegister", ""},
    {"&Report", "Stock Report", "Sub-Stock Register", "ActReg_SubStockRegister", ""},
    {"&Report", "Stock Report", "Schedule-QD", "ActRep_QD", ""},
    {"&Report", "Outstanding", "Receivable", "ActReg_OutstandingR", ""},
    {"&Report", "Outstanding", "Payable", "ActReg_OutstandingP", ""},
    {"&Report", "Outstanding", "Bill to Bill (Receivable)", "ActReg_B2B_R", ""},
    {"&Report", "Outstanding", "Bill to Bill (Payable)", "ActReg_B2B_P", ""},
    {"&Report", "Outstanding", "Analysis B2B (Receivable)", "ActAna_OutstandingR", ""},
    {"&Report", "Outstanding", "Analysis B2B (Payable)", "ActAna_OutstandingP", ""},
    {"&Report", "Outstanding", "Agentwise Outstanding", "ActRep_Agnt_OS", ""},
    {"&Report", "Outstanding", "Update Outstanding", "ActUpdateOS", ""},
    {"&Report", "Register", "Sale Register", "ActReg_Sale", ""},
    {"&Report", "Register", "Sale Return Register", "ActReg_SaleRet", ""},
    {"&Report", "Register", "Purchase Register", "ActReg_Purchase", ""},
    {"&Report", "Register", "Purchase Return Register", "ActReg_PurcRet", ""},
    {"&Report", "Register", "Payment Register", "ActReg_Payment", ""},
    {"&Report", "Register", "Receipt Register", "ActReg_Receipt", ""},
    {"&Report", "Register", "Jobwork Register", "ActReg_Job", ""},
    {"&Report", "Register", "Service Register", "ActReg_Srv", ""},
    {"&Report", "Register", "Delivery Challan (Jobwork/Branch Transfer/General)", "ActReg_DC1", ""},
    {"&Report", "Register", "Monthly Summary", "ActReg_Summary", ""},
    {"&Report", "Rice Mill", "AMC Purchase Statement", "Act_RM_AMCPurchase", ""},
    {"&Report", "Rice Mill", "B Register (Detail)", "Act_RM_BRegisterD", ""},
    {"&Report", "Rice Mill", "B Register (Summary)", "Act_RM_BRegisterS", ""},
    {"&Report", "Rice Mill", "C Register", "Act_RM_CRegister", ""},
    {"&Report", "Analysis Report", "Performance Report", "ActAnly_Performance_Report", ""},
    {"&Report", "Analysis Report", "Inward/Outward Analysis", "ActAnly_Inward_Outward", ""},
    {"&Report", "Analysis Report", "Sale/Purchase Analysis", "ActAnly_Party", ""},
    {"&Report", "Analysis Report", "Fund Flow", "ActAnly_FundFlow", ""},
    {"&Report", "Analysis Report", "Cash Flow", "ActAnly_CashFlow", ""},
    {"&Report", "TDS/TCS", "IT TDS Report", "ActReg_IT_TDSReport", ""},
    {"&Report", "TDS/TCS", "IT TCS Report", "ActReg_IT_TCSReport", ""},
    {"&Report", "Other Reports", "Interest Report", "ActReg_Interest", ""},
    {"&Report", "", "Cover/Label Printing", "ActReg_CoverPrinting", ""},
    {"&Report", "VAT Reports", "Form-201A", "ActVAT_201A", ""},
    {"&Report", "VAT Reports", "Form-201B", "ActVAT_201B", ""},
    {"&Report", "VAT Reports", "Form-201C", "ActVAT_201C", ""},
    {"&Report", "VAT Reports", "VAT Summary", "ActVAT_Summary", ""},
    {"&Report", "Share Reports", "Share Stock Register", "ActReg_Share_StockDtl", ""},
    {"&Report", "Share Reports", "Share Closing Stock Summary", "ActReg_Share_StockSum", ""},
    {"&Report", "Share Reports", "Share Quarterly Summary", "ActReg_Share_Qtr", ""},
    {"Flexible Reports", "", "Master Report", "ActFlex_Master", ""},
    {"Flexible Reports", "", "Sales Report", "ActFlex_Sale", ""},
    {"Flexible Reports", "", "Service Report", "ActFlex_Service", ""},
    {"Flexible Reports", "", "Jobwork Report", "ActFlex_Jobwork", ""},
    {"Flexible Reports", "", "Other Outword Supply", "ActFlex_OOS", ""},
    {"Flexible Reports", "", "Purchase Report", "ActFlex_Purchase", ""},
    {"Flexible Reports", "", "Other Inward Supply", "ActFlex_OIS", ""},
    {"Flexible Reports", "", "Payment Report", "ActFlex_Payment", ""},
    {"Flexible Reports", "", "Receipt Report", "ActFlex_Receipt", ""},
    {"Flexible Reports", "", "Delivery Challan (General)", "ActFlex_DC_Gen", ""},
    {"Flexible Reports", "", "Delivery Challan (BT)", "ActFlex_DC_BT", ""},
    {"Flexible Reports", "", "Delivery Challan (Issue)", "ActFlex_DC_Iss", ""},
    {"Flexible Reports", "", "Delivery Challan (Receive)", "ActFlex_DC_Rec", ""},
    {"Flexible Reports", "", "Journal", "ActFlex_Journal", ""},
    {"Flexible Reports", "", "Issue To Process", "ActFlex_Issue", ""},
    {"Flexible Reports", "", "Receive From Process", "ActFlex_Receive", ""},
    {"&GST", "", "Reverse Charge Self Bill", "ActTra_RCM", ""},
    {"&GST", "", "GSTR-1 (Monthly)", "ActGST_1", ""},
    {"&GST", "", "GSTR-1 (Quarterly)", "ActGST_1Q", ""},
    {"&GST", "", "GSTR-3B", "ActGST_3B", ""},
    {"&GST", "", "GSTR-2", "ActGST_2", ""},
    {"&GST", "", "GSTR-4", "ActGST_4", ""},
    {"&GST", "", "CMP-08", "ActCMP_08", ""},
    {"&GST", "", "ITC-04", "ActGST_ITC04", ""},
    {"&GST", "Summary Register", "GSTR-3B (Yearly Summary)", "ActSum_3B", ""},
    {"&GST", "Summary Register", "Challan Summary", "ActSum_Challan", ""},
    {"&GST", "Yearly", "GSTR-3B (Yearly)", "ActGST_3BY", ""},
    {"&GST", "Yearly", "GSTR-1 (Yearly)", "ActGST_1Y", ""},
    {"&GST", "Yearly", "GSTR-2 (Yearly)", "ActGST_2Y", ""},
    {"&GST", "Yearly", "GSTR-4 (Yearly)", "ActGST_4Y", ""},
    {"&GST", "Yearly", "GSTR-9 (Yearly)", "ActGST_9", ""},
    {"&GST", "Yearly", "GSTR-9A (Yearly)", "ActGST_9A", ""},
    {"&GST", "GST Register", "Tax Liability Register", "ActGST_Reg_TaxLiab", ""},
    {"&GST", "GST Register", "ITC Register", "ActGST_Reg_ITC", ""},
    {"&GST", "GST Register", "Cash Ledger", "ActGST_Reg_Cash", ""},
    {"Ret&urns", "", "ANX-1 (Monthly)", "ActRet_Anx1M", ""},
    {"Ret&urns", "", "ANX-1 (Quarterly)", "ActRet_Anx1Q", ""},
    {"T&ools", "", "Calculator", "ActTools_Calc", "F9"},
    {"T&ools", "Bac&kup/Restore", "Backup Manager", "ActTools_BackupManager", ""},
    {"T&ools", "Bac&kup/Restore", "All Firm Backup", "ActTools_TakeBackup", ""},
    {"T&ools", "Bac&kup/Restore", "Single Firm Backup", "ActTools_SingleBackup", ""},
    {"T&ools", "Bac&kup/Restore", "Single Firm Restore (Monthly)", "ActTools_Restore", ""},
    {"T&ools", "Bac&kup/Restore", "Single Firm Restore (Full)", "ActTools_Restore1", ""},
    {"T&ools", "", "Saved Documents (F9)", "ActTools_Documents", "F9"},
    {"T&ools", "", "Digital Signature", "ActTools_DigitalSign", ""},
    {"T&ools", "", "Parameter Setting", "ActTools_ParameterSetup", ""},
    {"T&ools", "", "Update GST Rate", "ActUpdateGSTRate", ""},
    {"T&ools", "", "Update Outstanding", "ActUpdateOS", ""},
    {"T&ools", "", "Cheque Printing", "ActTools_ChequePrint", ""},
    {"T&ools", "", "Data Integrity", "ActTools_DataIntegrity", ""},
    {"T&ools", "", "Data Freeze", "ActTools_DataFreeze", ""},
    {"&Settings", "", "Password", "ActSet_Password", ""},
    {"&Settings", "", "User Creation", "ActSet_UserCreation", ""},
    {"&Settings", "", "General Setting", "ActSet_GeneralSetting", ""},
    {"&Settings", "", "Compact and Repair Database", "ActSet_Repair", ""},
    {"&Settings", "", "Email Settings", "ActSet_Email", ""},
    {"Download", "", "Download Update", "ActDownload_Update", ""},
    {"Download", "", "Install .Net Framework 4.0", "ActDownload_DotNet", ""},
    {"&Help", "", "Video Tutorial", "ActHelp_YouTubeLink", ""},
    {"&Help", "", "Mail To Us", "ActHelp_Mail", "F10"},
    {"&Help", "", "Contact Us", "ActHelp_AboutUs", ""},
    {"&Help", "", "Whats-New", "ActHelp_WhatsNew", ""},
    {"&Help", "", "FAQ", "ActHelp_FAQ", ""},
    {"&Help", "", "On-line Support : Line-1", "ActHelp_OnLine1", "Ctrl+F1"},
    {"&Help", "", "On-line Support : Line-2", "ActHelp_OnLine2", "Ctrl+F2"},
    {"&Help", "", "On-line Support : Line-3", "ActHelp_OnLine3", "Ctrl+F3"},
    {"", "", "C&lose", "ActFile_Close", ""},
    {"", "", "New Transaction (Ins)", "Action1", "Ins"},
    {"", "", "VAT Mode (Ctrl+V)", "ActVATMode", "Ctrl+V"},
    {"", "", "GST Mode (Ctrl+G)", "ActGSTMode", "Ctrl+G"},
    {"", "", "None Mode (Ctrl+N)", "ActNoneMode", "Ctrl+N"},
    {"", "", "Import Bank Statement", "ActTra_ImportBank", ""},
    {"", "", "Mail To Client", "ActHelp_ClientMail", ""},
  };
  // The table is built at the first call and lives until the program ends, so a reference to it or
  // to one of its rows can be kept. Being const, it cannot be changed by a caller.
  return table;
}

// Answers whether the menus should open again after an action, by looking the name up in a list of
// exceptions. RunMainAction does not ask this function; it follows the flag stored with the
// handler. Whoever registers a handler has to pass this answer on if the two are to agree.
// "ActSet_Email" is listed and gives false, "ActMas_Party" is not and gives true.
bool ReopensMenus(const std::string& action) {
  // Actions that only open their form and leave the menus closed, and those
  // that do something other than open a form (they re-open the menus
  // themselves where they keep running, or end the program).
  static const std::set<std::string> stayClosed = {
      "ActMas_SubGroup", "ActMas_MarketFee", "ActTra_nPayRecSetup", "ActTra_Quick_Auto",
      "Act_RM_AMCPurchase", "Act_RM_BRegisterD", "Act_RM_BRegisterS", "Act_RM_CRegister",
      "ActReg_Share_StockDtl", "ActReg_Share_StockSum", "ActReg_Share_Qtr",
      "ActFlex_Master", "ActFlex_Sale", "ActFlex_Service", "ActFlex_Jobwork", "ActFlex_OOS",
      "ActFlex_Purchase", "ActFlex_OIS", "ActFlex_Payment", "ActFlex_Receipt", "ActFlex_DC_Gen",
      "ActFlex_DC_BT", "ActFlex_DC_Iss", "ActFlex_DC_Rec", "ActFlex_Journal",
      "ActSum_3B", "ActSum_Challan", "ActSet_Email", "ActHelp_AboutUs", "ActHelp_ClientMail",
      // not a form of their own
      "ActFile_Open", "ActFile_Exit", "ActFile_Close", "Action1", "ActVATMode", "ActGSTMode",
      "ActNoneMode", "ActUpdateGSTRate", "ActUpdateOS", "ActTools_End_Update", "ActTools_End_Stock",
      "ActTools_End_OpBills", "ActTools_Calc", "ActHelp_YouTubeLink", "ActTools_DataFreeze",
      "ActTra_DC_Job1", "ActTra_DC_Job1Rec", "ActFlex_Issue", "ActFlex_Receive",
      "ActDownload_Update", "ActDownload_DotNet", "ActHelp_OnLine1", "ActHelp_OnLine2",
      "ActHelp_OnLine3", "ActHelp_WhatsNew"};
  // Whatever is not listed counts as reopening, and that includes a name that is in no table or is
  // spelled with other capitals, as the comparison is exact. A new action therefore reopens the
  // menus unless its name is added above.
  return !stayClosed.contains(action);
}

namespace {

// What is known about one registered action. Handler and flag are kept together so that
// RunMainAction can copy both in one step and work from that copy even if the registration changes
// meanwhile.
struct THandlerEntry {
  // Never empty once stored, because SetActionHandler treats an empty handler as a removal.
  // RunMainAction relies on this and calls it without a test.
  TActionHandler handler;
  bool reopenMenus = true;
};

// The one map behind all the handler functions here, from action name to entry. It is created at
// the first call, so a handler can be registered even while other static objects of the program
// are still being set up. The reference gives access to the map itself, not to a copy.
std::map<std::string, THandlerEntry>& Handlers() {
  static std::map<std::string, THandlerEntry> handlers;
  return handlers;
}

// Holds the single callback that opens the menus again, in the same create-on-first-use way as the
// handlers. It starts out empty, which means that nothing is reopened.
std::function<void()>& Reopener() {
  static std::function<void()> reopen;
  return reopen;
}

}  // namespace

// Registers the code for an action, replaces what was there, or removes it. The name is not
// compared with MainActionTable, so a misspelled one is stored without complaint and is simply
// never found under the right name. Calling this from inside a running handler is allowed, even
// for the same action, because RunMainAction works on a copy.
void SetActionHandler(const std::string& action, TActionHandler handler, bool reopenMenus) {
  if (!handler) {
    // Removing the entry, rather than storing an empty handler, keeps HasActionHandler and
    // RunMainAction truthful: both then report that the action has no code. Removing a name that
    // was never registered does nothing.
    Handlers().erase(action);
    return;
  }
  // A second registration overwrites both the handler and the flag, so an action has at most one
  // handler and the last one wins. Its flag does not carry over from the earlier registration.
  Handlers()[action] = THandlerEntry{std::move(handler), reopenMenus};
}

// Runs the handler of an action and then, if its entry says so, reopens the menus. The result
// tells only whether a handler was found, not whether its work succeeded. The call returns after
// the handler does, so a handler that shows a modal dialog holds it up until the dialog is closed.
bool RunMainAction(const std::string& action) {
  auto it = Handlers().find(action);
  // An action that stands in the table but has no handler ends here: nothing runs, the menus are
  // left alone and the caller learns it from the false.
  if (it == Handlers().end()) return false;
  // A copy: the handler may give its action a new handler while it runs.
  const THandlerEntry entry = it->second;
  // From here on the map entry may be replaced or erased by the handler, so neither the iterator
  // nor the map is used again. Without the copy, a handler that removes its own action would
  // destroy the function object it is running in.
  entry.handler();
  // The flag too comes from the copy: if a handler registered with true registers its action anew
  // with false, the menus still reopen this time and stay closed from the next run on. An
  // exception thrown by the handler skips this step.
  if (entry.reopenMenus) ReopenActionMenus();
  return true;
}

// Tells whether RunMainAction would find something to run, without running it. Being listed in
// MainActionTable is not enough for a true.
bool HasActionHandler(const std::string& action) { return Handlers().contains(action); }

// Drops every handler at once but keeps the callback set by SetMenuReopener. It matters where
// handlers refer to objects that are about to go, since a handler left behind would still be
// called.
void ClearActionHandlers() { Handlers().clear(); }

// Can also be called directly, by an action that was registered without the flag but wants the
// menus back at a moment of its own choosing.
void ReopenActionMenus() {
  // A copy, so a reopener that replaces itself does not pull the ground away.
  const auto reopen = Reopener();
  // Calling an empty std::function throws, so before a callback is set, or after it is taken away,
  // this does nothing instead.
  if (reopen) reopen();
}

// There is one callback for the whole program, so a new one replaces the old, and an empty one
// switches reopening off. Whatever the callback refers to must live as long as it is set; its
// owner should pass an empty one before going away.
void SetMenuReopener(std::function<void()> reopen) { Reopener() = std::move(reopen); }

}  // namespace tarn
