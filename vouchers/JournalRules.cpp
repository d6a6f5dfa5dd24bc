/*
 * Decides whether a journal may be edited, deleted or saved, works out its totals and input tax
 * lines, and writes it to or removes it from the database. The checks work on plain structs and
 * answer with a message, or an empty result when nothing stands in the way; only numbering, saving
 * and deleting use the connection. JournalTotals serves both the save check and the insert, so the
 * totals stored are worked out like those compared. SaveNewJournal runs no check itself, so
 * callers ask JournalSaveRefusal first, with numberUses already filled in.
 */
#include "vouchers/JournalRules.h"

#include <set>

#include "documents/SaleBillChecks.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Connection.h"
#include "platform/DataSet.h"
#include "platform/JetFunctions.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kInvalidJournalDate = "Invalid Journal Date";
const char* const kVoucherTypeMissing = "Voucher Type Missing";
const char* const kJournalDetailMissing = "Journal Detail Missing";
const char* const kCreditDebitMismatch = "Credit/Debit Mismatch";
const char* const kNoteReasonCompulsory = "Reason for Issueing note compulsory";
const char* const kOpeningDateAfterGST = "Date should be greater than 30/06/2017";
const char* const kDuplicateSrNo = "Duplicate Sr. No.";
const char* const kMultipleDrCr = "Invalid Journal Entry, Please Correct It (Multiple Dr/Cr. Not Allow)";
const char* const kDuplicateAccount = "Duplicate Account Found, Please Merge It";

const char* const kGSTJournalEntryElsewhere =
    "Please Made Data Entry Through Other Inward or Outward Supply As Applicable For Proper Data Transfer";
const char* const kTDSJournalEditElsewhere = "You Can Not Edit TDS Journal From Here, Go To TDS Report for Edit";
const char* const kAdjustmentFoundNoPartyChange = "Adjustment found against this party, you can not change party";
const char* const kExpenseAccountWithoutRate =
    "Selected Expenses/Income Account does not have any Rate specified in Master, Either Specify Rate or Change Tax "
    "Type to Non GST";

// Payments want the bank or cash account on the credit side and receipts on the debit side, with
// the opposite side barred from it: BPAY offers bank groups for "Cr" and everything else for "Dr".
// A contra takes either kind on both sides. Types not named here accept every account.
bool JournalAccountOffered(const std::string& type, const std::string& side, int group) {
  const bool bank = IsBankGroup(group);
  const bool cash = group == 21 || IsCashGroup(group);
  if (type == "BPAY") return side == "Cr" ? bank : !bank;
  if (type == "BREC") return side == "Dr" ? bank : !bank;
  if (type == "CPAY") return side == "Cr" ? cash : !cash;
  if (type == "CREC") return side == "Dr" ? cash : !cash;
  if (type == "CNTR") return bank || cash;
  if (type == "DBNT" || type == "CRNT") return group != 28;
  return true;
}

// The order decides which message is shown when several reasons hold. editAllowed counts only when
// the form was opened for one journal.
std::string JournalEditRefusal(const TJournalGuardInput& in) {
  if (in.anyLineAudited) return kAuditedNoModify;
  if (in.tdsJournalID >= 1) return kTDSJournalNoEdit;
  if (in.locked) return kSelfBillNoEdit;
  if (in.openedForOne && !in.editAllowed) return kCanNotEditFromHere;
  if (in.linkID > 0) return kTDSJournalEditElsewhere;
  return {};
}

// Of the edit guards, only the audit and the lock hold back a deletion.
std::string JournalDeleteRefusal(const TJournalGuardInput& in) {
  if (in.anyLineAudited) return kAuditedNoDelete;
  if (in.locked) return kSelfBillLockedNoDelete;
  return {};
}

namespace {
double R2Up(double v) { return RoundHalfUp(v, -2); }
}  // namespace

// Rounding after each addition keeps binary fractions from building up, so 0.1 and 0.2 give 0.3.
// Tax lines count only with isReg 1; the others are carried by the voucher without touching its
// balance.
TJournalTotals JournalTotals(const std::vector<TJournalLine>& lines) {
  TJournalTotals t;
  for (int pass = 0; pass < 2; ++pass)  // the account lines, then the registered tax lines
    for (const TJournalLine& l : lines) {
      const bool tax = l.type == "T";
      // Pass 0 skips the tax lines and pass 1 skips the rest.
      if ((pass == 0) == tax || (tax && l.isReg != 1)) continue;
      t.debit = R2Up(t.debit + l.debit);
      t.credit = R2Up(t.credit + l.credit);
    }
  return t;
}

// One sequence per firm and year, shared by all voucher types. MAX ignores the null numbers that
// SaveNewJournal stores for journals with a modName, and gives null when there are no numbers,
// which makes the first one 1.
long long NextJournalNumber(TConnection& data, int firmID, int finYearID) {
  const TValue top = data.Scalar("SELECT MAX(SrNo) FROM trn_Jrnl WHERE FirmID = :f AND FinYearID = :y",
                                 {{":f", TValue{static_cast<long long>(firmID)}},
                                  {":y", TValue{static_cast<long long>(finYearID)}}});
  return (std::holds_alternative<std::monostate>(top) ? 0 : ValueToInteger(top)) + 1;
}

// The voucher's own row is left out, so saving it again under its number is not counted as a
// duplicate.
long long JournalNumberUses(TConnection& data, int firmID, int finYearID, long long srNo, long long mainID) {
  return ValueToInteger(data.Scalar(
      "SELECT COUNT(*) FROM trn_Jrnl WHERE FirmID = :f AND FinYearID = :y AND SrNo = :n AND mainID <> :id",
      {{":f", TValue{static_cast<long long>(firmID)}},
       {":y", TValue{static_cast<long long>(finYearID)}},
       {":n", TValue{srNo}},
       {":id", TValue{mainID}}}));
}

TJournalRefusal JournalSaveRefusal(const TJournalSaveInput& in) {
  // The keys sort as text in date order, so the time of day plays no part and both ends of the
  // year are allowed.
  const std::string key = DateKey(in.date);
  if (!in.date.isValid() || key < DateKey(in.yearStart) || key > DateKey(in.yearEnd)) return {kInvalidJournalDate, true};
  if (in.invTypeID.empty()) return {kVoucherTypeMissing};
  int dr = 0, cr = 0;
  std::set<long long> accounts;
  bool twice = false;
  for (const TJournalLine& l : in.lines) {
    // Tax lines are left out of the counts, so they neither make an entry multiple nor repeat an
    // account.
    if (l.type == "T") continue;
    (l.drCr == "Dr" ? dr : cr)++;
    // Only noted here, so that the refusals ranked higher are reported first. The same account
    // once on each side also counts as a repeat.
    if (!accounts.insert(l.partyID).second) twice = true;
  }
  if (dr + cr == 0) return {kJournalDetailMissing};
  const TJournalTotals t = JournalTotals(in.lines);
  // An exact comparison of doubles works because both totals were rounded at every step.
  if (t.debit != t.credit) return {kCreditDebitMismatch};
  if ((in.invTypeID == "DBNT" || in.invTypeID == "CRNT") && in.reason.empty()) return {kNoteReasonCompulsory};
  // An opening entry of 30 June 2017 is still refused; 1 July passes.
  if (in.invTypeID == "OPEN" && key <= "20170630") return {kOpeningDateAfterGST};
  // A number of 0 or less is not checked for duplicates.
  if (in.srNo > 0 && in.numberUses > 0) return {kDuplicateSrNo};
  // One line against many is accepted, such as 1 debit with 3 credits; 2 debits with 2 credits are
  // not.
  if (dr >= 2 && cr >= 2) return {kMultipleDrCr};
  if (twice) return {kDuplicateAccount};
  return {};
}

// Finds the party and the expense among the two lines, in whichever order they come, and builds
// the tax lines from the party's amount and the expense account's rate. An empty result means no
// tax applies.
TJournalTax JournalTaxLines(const std::string& type, const TJournalLine& first, const TJournalAccount& a1,
                            const TJournalLine& second, const TJournalAccount& a2, const std::string& firmState,
                            bool hadTaxLines, long long cgstInput, long long sgstInput, long long igstInput) {
  TJournalTax out;
  // The party's side by the voucher type; contra and opening journals carry no tax.
  const bool partyCredit = type == "BPAY" || type == "CPAY" || type == "DBNT" || type == "JRNL";
  const bool partyDebit = type == "BREC" || type == "CREC" || type == "CRNT";
  if (!partyCredit && !partyDebit) return out;
  const std::string partySide = partyCredit ? "Cr" : "Dr";
  const TJournalLine* party = nullptr;
  const TJournalLine* expense = nullptr;
  const TJournalAccount* partyAccount = nullptr;
  const TJournalAccount* expenseAccount = nullptr;
  for (auto [line, account] : {std::pair{&first, &a1}, std::pair{&second, &a2}}) {
    if (line->drCr == partySide && (account->regType == "RR" || account->regType == "UE")) {
      party = line;
      partyAccount = account;
    }
  }
  for (auto [line, account] : {std::pair{&first, &a1}, std::pair{&second, &a2}}) {
    // The expense must stand opposite the party and have a rate above zero.
    if (line == party || line->drCr == partySide || account->untaxed || !(account->gstRate > 0)) continue;
    expense = line;
    expenseAccount = account;
  }
  if (!party || !expense) return out;
  const double partyAmount = partySide == "Dr" ? party->debit : party->credit;
  // Exactly 750 is still without tax.
  if (expenseAccount->isGTA && partyAmount <= 750) return out;
  // Only input tax: a party on the debit side (a credit note) never produces lines.
  if (!partyCredit) return out;
  out.registered = partyAccount->regType == "RR";
  const double rate = expenseAccount->gstRate;
  // A third decimal is kept, so a rate of 0.25 splits into 0.125 and 0.125.
  const double half = RoundHalfUp(rate / 2, -3);
  auto add = [&](long long account, double r, double amount) {
    TJournalLine t;
    t.type = "T";
    t.drCr = "Dr";
    t.partyID = account;
    t.rate = r;
    t.debit = amount;
    // This flag makes JournalTotals count the line for a registered party and pass over it
    // otherwise.
    t.isReg = out.registered ? 1 : 0;
    out.taxLines.push_back(t);
  };
  if (partyAccount->state == firmState) {
    // A registered party's amount includes the tax: 1180 at 18% gives 1000 taxable and 90 on each
    // line. For an unregistered party the 1180 is itself taxable, giving 106.20 on each.
    const double taxable = out.registered ? R2Up(partyAmount * 100 / (100 + half + half)) : partyAmount;
    add(cgstInput, half, R2Up(taxable * half * 0.01));
    add(sgstInput, half, R2Up(taxable * half * 0.01));
  } else {
    // Another state means a single line at the full rate: the same 1180 from a registered party
    // gives 180.
    const double taxable = out.registered ? R2Up(partyAmount * 100 / (100 + rate)) : partyAmount;
    add(igstInput, rate, R2Up(taxable * rate * 0.01));
  }
  if (out.registered && !hadTaxLines) {
    double tax = 0;
    for (const TJournalLine& t : out.taxLines) tax += t.debit;
    // Taken as the difference rather than the taxable value, so rounding falls on the expense and
    // the voucher balances. For 100 at 18%, taxable is 84.75 and tax 7.63 twice, which leaves
    // 84.74.
    out.expenseAmount = R2Up(partyAmount - tax);
  }
  return out;
}

}  // namespace tarn

#include "vouchers/BillWiseAdjustment.h"

namespace tarn {

namespace {
TAdjustmentRow RowOf(const TJournalAdjustment& a) {
  return {a.typeID, a.moduleName, a.moduleID, a.moduleNo, a.amount};
}
}  // namespace

// Header, lines, adjustments and their effect on the bills are written in one transaction; the
// header goes first because the other rows carry its id.
long long SaveNewJournal(TConnection& data, int firmID, int finYearID, const TJournalSaveInput& j,
                         const std::vector<TJournalAdjustment>& adjustments) {
  long long id = 0;
  data.InTransaction([&] {
    const TJournalTotals t = JournalTotals(j.lines);
    // A journal with a modName stores that name and a null SrNo; any other stores its number and a
    // null ModName.
    data.Execute("INSERT INTO trn_Jrnl (InvTypeID, TaxType, FirmID, FinYearID, SrNo, TrDate, dTotal, cTotal, IsLock, "
                 "TaxOption, RetReason, ModName) VALUES (:t, 'None', :f, :y, :n, :d, :dr, :cr, 0, 0, :r, :m)",
                 {{":t", TValue{j.invTypeID}}, {":f", TValue{static_cast<long long>(firmID)}},
                  {":y", TValue{static_cast<long long>(finYearID)}},
                  {":n", j.modName.empty() ? TValue{j.srNo} : TValue{}},
                  {":m", j.modName.empty() ? TValue{} : TValue{j.modName}},
                  {":d", TValue{j.date.toString(Qt::ISODate).toStdString()}}, {":dr", TValue{t.debit}},
                  {":cr", TValue{t.credit}}, {":r", j.reason.empty() ? TValue{} : TValue{j.reason}}});
    // Read before the lines are inserted, as their inserts would replace the last row id.
    id = data.LastInsertRowId();
    // Counts only the 'D' lines, so they run 1, 2, 3 even with tax lines between them, which get
    // null.
    long long srNo = 0;
    for (const TJournalLine& l : j.lines)
      data.Execute("INSERT INTO trn_JrnlDtl (ParentID, Type, DrCr, PartyID, Rate, Debit, Credit, IsReg, SrNo) "
                   "VALUES (:p, :type, :side, :a, :rate, :dr, :cr, :reg, :sr)",
                   {{":p", TValue{id}}, {":type", TValue{l.type}}, {":side", TValue{l.drCr}}, {":a", TValue{l.partyID}},
                    {":rate", l.rate > 0 ? TValue{l.rate} : TValue{}}, {":dr", TValue{l.debit}},
                    {":cr", TValue{l.credit}}, {":reg", TValue{static_cast<long long>(l.isReg)}},
                    {":sr", l.type == "D" ? TValue{++srNo} : TValue{}}});
    std::vector<TAdjustmentRow> rows;
    for (const TJournalAdjustment& a : adjustments) {
      data.Execute("INSERT INTO trn_JrnlAdj (ParentID, SrNo, TypeID, ModuleName, ModuleID, ModuleNo, Amount) "
                   "VALUES (:p, :sr, :t, :m, :mid, :no, :a)",
                   {{":p", TValue{id}}, {":sr", TValue{a.lineSrNo}}, {":t", TValue{a.typeID}},
                    {":m", TValue{a.moduleName}}, {":mid", a.moduleID > 0 ? TValue{a.moduleID} : TValue{}},
                    {":no", TValue{a.moduleNo}}, {":a", TValue{a.amount}}});
      rows.push_back(RowOf(a));
    }
    PostBillAdjustments(data, {}, rows);
  });
  return id;
}

// The adjustments are read first because undoing them needs their modules and amounts.
void DeleteJournal(TConnection& data, long long journalID) {
  std::vector<TAdjustmentRow> rows;
  data.ForEachRow("SELECT TypeID, ModuleName, ModuleID, ModuleNo, Amount FROM trn_JrnlAdj WHERE ParentID = :id",
                  {{":id", TValue{journalID}}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    TAdjustmentRow r;
                    r.typeID = ValueToString(v[0]);
                    r.moduleName = ValueToString(v[1]);
                    // SaveNewJournal stores a moduleID of 0 as null; here it becomes 0 again.
                    r.moduleID = std::holds_alternative<std::monostate>(v[2]) ? 0 : ValueToInteger(v[2]);
                    r.moduleNo = ValueToString(v[3]);
                    r.amount = std::holds_alternative<std::monostate>(v[4]) ? 0 : std::stod(ValueToString(v[4]));
                    rows.push_back(std::move(r));
                  });
  data.InTransaction([&] {
    // The undo shares the transaction with the deletion, so the bills and the journal change
    // together.
    UndoBillAdjustmentRows(data, rows);
    data.Execute("DELETE FROM trn_Jrnl WHERE mainID = :id", {{":id", TValue{journalID}}});
  });
}

}  // namespace tarn
