/*
 * Checks a batch of simple voucher lines and writes them as receipt, payment or journal rows.
 * QuickEntryRefusal only reads the entry and gives back a text; PostQuickEntry checks nothing
 * itself, so the refusal must be asked for first and come back empty. A receipt or payment is one
 * trn_PayRec row, while a journal is a trn_Jrnl row with two trn_JrnlDtl rows hanging on it.
 */
#include "vouchers/QuickEntry.h"

#include "vouchers/PayRecRules.h"

namespace tarn {

const char* const kDetailEntryBlank = "Detail Entry Blank";
const char* const kSureToPosting = "Sure To Posting";
const char* const kPostedSuccessfully = "Successfully Data Posting";

namespace {
TValue Id(long long v) { return TValue{v}; }
std::string Day(const QDate& d) { return d.toString("yyyy-MM-dd").toStdString(); }
}  // namespace

std::string QuickEntryRefusal(const TQuickEntry& entry, const QDate& yearStart, const QDate& yearEnd,
                              const std::string& taxMode) {
  // The side is part of the text, so a payment with side "CREDIT" and account 0 gives "CREDIT A/c.
  // Blank".
  if (entry.account <= 0) return entry.side + " A/c. Blank";
  if (entry.lines.empty()) return kDetailEntryBlank;
  // A line without its date, account or amount would be written as zeros, and a
  // date outside the year into the wrong books: each is refused with its line.
  // An amount below zero is written as typed.
  for (size_t i = 0; i < entry.lines.size(); ++i) {
    const TQuickLine& l = entry.lines[i];
    const std::string line = "Line " + std::to_string(i + 1) + ": ";
    if (!l.date.isValid()) return line + "Date Missing";
    if (l.partyID <= 0) return line + "Account Name Missing";
    if (l.amount == 0) return line + "Amount Missing";
    if (const std::string r = BatchVoucherDateRefusal(l.date, yearStart, yearEnd, taxMode); !r.empty()) return line + r;
  }
  return {};
}

void PostQuickEntry(TConnection& data, const TQuickEntry& entry, long long firmID, long long finYearID) {
  data.InTransaction([&] {
    for (const TQuickLine& l : entry.lines) {
      if (entry.mode == "R" || entry.mode == "P") {
        data.Execute(
            "INSERT INTO trn_PayRec (Tag, FirmID, FinYearID, BankCashID, TaxType, Category, IsLock, PayDate, PartyID,"
            " Amount, Net) VALUES (:t, :f, :y, :b, 'None', 'GEN', 0, :d, :p, :a, :a)",
            {{":t", entry.mode}, {":f", Id(firmID)}, {":y", Id(finYearID)}, {":b", Id(entry.account)},
             {":d", Day(l.date)}, {":p", Id(l.partyID)}, {":a", TValue{l.amount}}});
        continue;
      }
      data.Execute(
          "INSERT INTO trn_Jrnl (FirmID, FinYearID, InvTypeID, TaxType, TrDate, dTotal, cTotal, IsLock)"
          " VALUES (:f, :y, 'JRNL', 'None', :d, :a, :a, 0)",
          {{":f", Id(firmID)}, {":y", Id(finYearID)}, {":d", Day(l.date)}, {":a", TValue{l.amount}}});
      // Taken before the detail inserts, since each of them would change the last row id; both
      // details need the journal's own.
      const long long journal = data.LastInsertRowId();
      // The account takes the debit only when its side reads exactly "DEBIT".
      const bool accountDebit = entry.side == "DEBIT";
      // With side "CREDIT", account 7, line account 9 and amount 500, the rows are 7 with Credit
      // 500 "Cr" and 9 with Debit 500 "Dr". The column a row does not use stays null.
      for (auto [party, debit] : {std::pair{entry.account, accountDebit}, std::pair{l.partyID, !accountDebit}})
        data.Execute(
            "INSERT INTO trn_JrnlDtl (ParentID, Type, PartyID, Debit, Credit, DrCr) VALUES (:j, 'D', :p, :d, :c, :s)",
            {{":j", Id(journal)}, {":p", Id(party)}, {":d", debit ? TValue{l.amount} : TValue{}},
             {":c", debit ? TValue{} : TValue{l.amount}}, {":s", std::string(debit ? "Dr" : "Cr")}});
    }
  });
}

}  // namespace tarn
