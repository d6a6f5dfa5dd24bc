/*
 * Deletes the voucher behind a book row and stores its audit mark. The row's code is first turned
 * into a ledger code, which picks the header table, and that table picks the line tables.
 * AskAndDeleteBookVoucher looks for a reason to refuse, asks the user and only then calls
 * DeleteBookVoucher, which does not look at the audit, adjustment or lock marks itself. Amounts
 * that a payment, receipt or journal had adjusted on bills are taken back before its adjustment
 * rows go.
 */
#include "books/BookVoucherActions.h"

#include "books/LedgerBook.h"
#include "data/TDSSources.h"
#include "framework/GeneralFunctionTax.h"
#include "platform/Messages.h"

namespace tarn {

const char* const kAuditedEntryCanNotDelete = "Audited Entry Can Not Delete";
const char* const kAdjustedFoundCanNotDelete = "Can Not Delete, Adjusted Found Against This Entry";
const char* const kReverseChargeCanNotDelete =
    "Reverse Charge Journal, You cannot Delete from here, Please Delete it Only from Transaction->Sales->Reverse "
    "Charge Self Bill";
const char* const kReverseChargeCanNotEdit =
    "Reverse Charge Journal, You cannot edit from here, Please edit it Only from Self Sales Invoice Bill";
const char* const kSureToDeleteFromBook = "Sure to Delete ?";
const char* const kSuccessfullyDelete = "Successfully Delete";
const char* const kSureToRefresh = "Sure To Refresh ?";

namespace {

// Used for two lookups: in kHeaders code is a ledger code and table its header table; in kLines
// code is a header table and table one of its line tables.
struct TCodeTable {
  const char* code;
  const char* table;
};
// The header table of each ledger code.
constexpr TCodeTable kHeaders[] = {
    {"SALE", "trn_Sale"}, {"SRET", "trn_Sale"},   {"JOBW", "trn_Job"},    {"SERV", "trn_Srv"},    {"PRCH", "trn_Purc"},
    {"PRET", "trn_Purc"}, {"OIS", "trn_OIS"},     {"OISM", "trn_OI"},     {"OOS", "trn_OOS"},     {"PYMT", "trn_PayRec"},
    {"GPAY", "trn_PayRec"}, {"TPAY", "trn_PayRec"}, {"RCPT", "trn_PayRec"}, {"GREC", "trn_PayRec"}, {"JRNL", "trn_Jrnl"},
    {"CNTR", "trn_Jrnl"}, {"DBNT", "trn_Jrnl"},   {"CRNT", "trn_Jrnl"},   {"ITCI", "trn_Jrnl"},   {"ITCD", "trn_Jrnl"},
    {"ADVR", "trn_Adv"},  {"ADVA", "trn_Adv"},    {"GSTD", "trn_Adv"},    {"GSTC", "trn_Adv"},    {"SHAR", "trn_Share"},
    {"UTIL", "trn_Util"},
};

// A nullptr marks a code that cannot be deleted from a book, such as RCM, OPEN or CLOS;
// IsDeletable and DeleteBookVoucher both depend on it.
const char* HeaderTable(const std::string& ledgerCode) {
  for (const TCodeTable& c : kHeaders)
    if (ledgerCode == c.code) return c.table;
  return nullptr;
}

// The lines that hang on each header; the data file cascades most of them,
// and the bills' line tables of older files are removed here all the same.
constexpr TCodeTable kLines[] = {
    {"trn_Sale", "trn_SaleDetail"}, {"trn_Sale", "trn_SaleTkd"},    {"trn_Job", "trn_JobDtl"},
    {"trn_Srv", "trn_SrvDtl"},      {"trn_Purc", "trn_PurcDetail"}, {"trn_Purc", "trn_PurcTkd"},
    {"trn_OI", "trn_OIDtl"},        {"trn_PayRec", "trn_PayRecAdj"}, {"trn_Jrnl", "trn_JrnlDtl"},
    {"trn_Jrnl", "trn_JrnlAdj"},    {"trn_Share", "trn_ShareDtl"},
};

// Lines go before their header, and a line table the data file lacks is skipped. Table names are
// joined into the SQL because they cannot be bound, so table must be one of the constants in this
// file.
void DeleteHeader(TConnection& data, const char* table, long long id) {
  for (const TCodeTable& l : kLines)
    if (std::string(l.code) == table && data.TableExists(l.table))
      data.Execute(std::string("DELETE FROM ") + l.table + " WHERE ParentID = :id", {{":id", TValue{id}}});
  data.Execute(std::string("DELETE FROM ") + table + " WHERE mainID = :id", {{":id", TValue{id}}});
}

// A journal goes with the bill adjustments it made.
void DeleteJournal(TConnection& data, long long id) {
  struct TUndo {
    std::string table;
    TValue bill;
    TValue amount;
  };
  // The adjustments are gathered before anything is changed, because DeleteHeader removes
  // trn_JrnlAdj rows along with the journal.
  std::vector<TUndo> undo;
  data.ForEachRow("SELECT ModuleName, ModuleID, Amount FROM trn_JrnlAdj WHERE ParentID = :id ORDER BY mainID",
                  {{":id", TValue{id}}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    // A null module name counts as empty text, and a module without an adjusted
                    // table is passed over, leaving no bill to correct.
                    const std::string module = std::holds_alternative<std::monostate>(v[0]) ? "" : ValueToString(v[0]);
                    std::string table = AdjustedTable(module);
                    if (!table.empty()) undo.push_back({std::move(table), v[1], v[2]});
                  });
  // Each adjustment is taken off separately: a bill with AdjAmt 500, adjusted by 200 and by 100 in
  // this journal, goes to 300 and then to 200. Null amounts count as 0.
  for (const TUndo& u : undo)
    data.Execute("UPDATE " + u.table + " SET AdjAmt = IFNULL(AdjAmt, 0) - IFNULL(:amount, 0) WHERE mainID = :id",
                 {{":amount", u.amount}, {":id", u.bill}});
  DeleteHeader(data, "trn_Jrnl", id);
}

}  // namespace

// Brings the cash and bank codes to the one the header table list knows: CPAY and BPYG both become
// PYMT, BREC becomes RCPT. Any other code, GPAY for instance, comes back unchanged.
std::string LedgerCodeOf(const std::string& code) {
  for (const char* c : {"CPAY", "BPAY", "CPYG", "BPYG"})
    if (code == c) return "PYMT";
  for (const char* c : {"CREC", "BREC", "CRCG", "BRCG"})
    if (code == c) return "RCPT";
  return code;
}

bool IsDeletable(const std::string& code) { return HeaderTable(LedgerCodeOf(code)) != nullptr; }

// The first reason found is the one told, so a voucher both audited and adjusted is refused as
// audited. A mark without a value counts as not set. Empty text means no objection, but says
// nothing of whether the code has a table; IsDeletable answers that.
std::string DeleteRefusal(const TBookVoucher& v) {
  if (v.IsAudit == 1) return kAuditedEntryCanNotDelete;
  if (v.IsAdj.value_or(0) == 1) return kAdjustedFoundCanNotDelete;
  if (v.IsLock.value_or(0) == 1) return kSelfBillNoDelete;
  if (v.Type == "RCM") return kReverseChargeCanNotDelete;
  return {};
}

void DeleteBookVoucher(TConnection& data, const TBookVoucher& v) {
  const std::string code = LedgerCodeOf(v.Type);
  const char* table = HeaderTable(code);
  // A code without a header table or an id of 0 or less ends here quietly, with nothing deleted.
  if (!table || v.PK <= 0) return;
  // One transaction holds all the steps, so that bills, links and rows change together or not at
  // all.
  data.InTransaction([&] {
    const TParams key = {{":id", TValue{v.PK}}};
    if (std::string(table) == "trn_PayRec") {
      // The bills' adjusted amounts come back while the adjustments still exist.
      data.ForEachRow("SELECT ModuleName, ModuleID, Amount FROM trn_PayRecAdj WHERE ParentID = :id ORDER BY mainID",
                      key, [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
                        const std::string t = AdjustedTable(
                            std::holds_alternative<std::monostate>(r[0]) ? "" : ValueToString(r[0]));
                        if (!t.empty())
                          data.Execute("UPDATE " + t +
                                           " SET AdjAmt = IFNULL(AdjAmt, 0) - IFNULL(:amount, 0) WHERE mainID = :id",
                                       {{":amount", r[2]}, {":id", r[1]}});
                      });
    }
    if (std::string(table) == "trn_Jrnl") {
      DeleteJournal(data, v.PK);
      // Only JRNL releases a TDS source; CNTR, DBNT and the other codes kept in trn_Jrnl do not.
      // DeleteJournal has already removed the header, so the general deletion below is skipped.
      if (code == "JRNL") ReleaseTDSSource(data, v.LinkMod, v.LinkID);
      return;
    }
    // A bill's challans are free to be billed again.
    if (code == "SALE" || code == "JOBW")
      data.Execute("UPDATE trn_DC SET LinkCode1 = '', LinkCode2 = 0 WHERE LinkCode1 = :letter AND LinkCode2 = :id",
                   {{":letter", TValue{std::string(code == "SALE" ? "S" : "J")}}, {":id", TValue{v.PK}}});
    // This comes after the payment adjustments were read, since it deletes the trn_PayRecAdj rows
    // too.
    DeleteHeader(data, table, v.PK);
    // For these three codes LinkID is the id of a journal that goes with the voucher, its own bill
    // adjustments undone as well; 0 means there is none.
    if ((code == "PRCH" || code == "OIS" || code == "OISM") && v.LinkID > 0) DeleteJournal(data, v.LinkID);
  });
}

bool AskAndDeleteBookVoucher(TConnection& data, const TBookVoucher& v) {
  // RCM has no header table but is let through, so that DeleteRefusal can tell the user where to
  // delete it.
  if (!IsDeletable(v.Type) && v.Type != "RCM") return false;  // the opening and closing rows
  const std::string refusal = DeleteRefusal(v);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return false;
  }
  // Any answer but OK leaves the data untouched. The caller gets true only after the deletion has
  // run, and can then rebuild its rows.
  if (MessageDlg(kSureToDeleteFromBook, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return false;
  DeleteBookVoucher(data, v);
  return true;
}

// The mark is handed on as it stands in v; nothing is switched over here. False means the code
// takes no mark from a book: OIS, OPEN, CLOS and whatever is not a ledger code. A CPAY row is
// stored as PYMT.
bool StoreAuditMark(TConnection& data, const TBookVoucher& v) {
  const std::string code = LedgerCodeOf(v.Type);
  if (code == "OIS" || !IsLedgerTypeCode(code) || code == "OPEN" || code == "CLOS") return false;
  TBookRow row;
  row.Type = code;
  row.PK = v.PK;
  row.PK1 = v.PK1;
  row.IsAudit = v.IsAudit;
  WriteAuditMark(data, row);
  return true;
}

}  // namespace tarn
