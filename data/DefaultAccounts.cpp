/*
 * Compares a firm's books, item groups and accounts with fixed lists and inserts only what is
 * missing. The same three steps serve the writing run and the read-only question, told apart by
 * their write flag, so both use one set of rules for what is missing. The account step does more
 * than insert: it adds dated rates and then stores the accounts' keys through DefaultAccountIDs(),
 * which needs every named account to be present.
 */
#include "data/DefaultAccounts.h"

#include <charconv>
#include <map>

#include "framework/GlobalVarUnit.h"
#include "platform/Errors.h"

namespace tarn {

// The list is built at the first call and shared afterwards. SeedAccounts matches by exact name,
// so "Interest Expenses A/c" and "Interest Expenses A/c." are two accounts. Changing any spelling
// here gives each existing firm a further account under the new name at its next seeding, while
// the old one stays.
const std::vector<TReservedAccount>& ReservedAccounts() {
  static const std::vector<TReservedAccount> accounts = {
      {"Cash Account", 22},
      {"Transportation Charges A/c. (GTA)", 1, false, 5},
      {"Transportation Charges A/c. (Other than GTA)", 1},
      {"Advocate Fees A/c", 11, false, 18},
      {"Stock-in-hand", 41},
      {"Electricity Expenses A/c", 11, true},
      {"Gas Bill A/c", 11, true},
      {"Petrol & Diesel Expenses A/c", 11, true, 0, "Non-GST"},
      {"Interest Expenses A/c", 11, true},
      {"Depreciation A/c", 11, true},
      {"Salary & Wages Expenses A/c", 11, true},
      {"CGST Input A/c.", 28},
      {"CGST Output A/c.", 28},
      {"SGST Input A/c.", 28},
      {"SGST Output A/c.", 28},
      {"IGST Input A/c.", 28},
      {"IGST Output A/c.", 28},
      {"Cess Input A/c.", 28},
      {"Cess Output A/c.", 28},
      {"CGST Payable A/c.", 28},
      {"SGST Payable A/c.", 28},
      {"IGST Payable A/c.", 28},
      {"GST Interset A/c.", 28},
      {"GST Penalty A/c.", 28},
      {"Bank Charges A/c.", 11, false, 18},
      {"Professional Tax A/c.", 11},
      {"Water Charges A/c.", 11},
      {"Property Tax A/c.", 11},
      {"License Renew Fee A/c.", 11},
      {"Advertisement Expenses A/c.", 11, false, 18},
      {"Software Renewal Expenses A/c.", 11, false, 18},
      {"Courier Charges Expenses A/c.", 11, false, 18},
      {"Commission Expenses A/c.", 11, false, 18},
      {"Rent Expenses A/c.", 11, false, 18},
      {"URD Purchase A/c.", 6},
      {"Sales A/c.", 7},
      {"Sales Return A/c.", 7},
      {"Purchase A/c.", 6},
      {"Purchase Return A/c.", 6},
      {"Jobwork Income A/c.", 5},
      {"Service Income A/c.", 7},
      {"VAT Input A/c.", 28},
      {"VAT Output A/c.", 28},
      {"Additional VAT Input A/c.", 28},
      {"Additional VAT Output A/c.", 28},
      {"CST Payable A/c.", 28},
      {"Cash Ledger A/c. (IGST)", 21},
      {"Cash Ledger A/c. (CGST)", 21},
      {"Cash Ledger A/c. (SGST)", 21},
      {"Cash Ledger A/c. (Cess)", 21},
      {"GST Advance Tax A/c.", 28},
      {"TDS Payable A/c.", 28},
      {"TCS Payable A/c.", 28},
      {"TCS Receivable A/c.", 28},
      {"Custom Duty A/c.", 1},
      {"Profit & Loss A/c.", 35},
      {"Interest Expenses A/c.", 11},
      {"Remunaration Expenses A/c.", 11},
      {"Depreciation Expenses A/c.", 11},
      {"Share Sales A/c.", 9},
      {"Share Purchase A/c.", 8},
      {"Share Investment A/c.", 40},
      {"F & O Profit Loss A/c.", 39},
      {"Daily Trading Profit Loss A/c.", 17},
      {"Long Term Capital Gain", 48},
      {"Short Term Capital Gain", 48},
      {"Suspense Account", 44},
  };
  return accounts;
}

namespace {

TValue Int(long long v) { return TValue{v}; }



// Each step writes what is missing, or with write false only tells whether
// something is: true when it wrote or would write.
bool SeedBooks(TConnection& data, int firmID, bool write) {
  // The firm's head codes, kept up to date by append, decide both whether the firm has any book at
  // all and which of the later books it lacks.
  std::vector<std::string> headCodes;
  data.ForEachRow("SELECT HeadCode FROM mst_Book WHERE FirmID = :FirmID", {{":FirmID", Int(firmID)}},
                  [&](const auto&, const auto& values) { headCodes.push_back(ValueToString(values[0])); });
  bool due = false;
  auto append = [&](const char* description, const char* headCode, const char* bookCode) {
    // Set before the write flag is looked at, so a read-only run reports the gap without filling
    // it.
    due = true;
    if (!write) return;
    TParams p{{":Description", TValue{std::string(description)}},
              {":HeadCode", TValue{std::string(headCode)}},
              {":FirmID", Int(firmID)}};
    // Without a book code the column is left out of the insert, so the table's own default
    // applies.
    if (bookCode) {
      p[":BookCode"] = TValue{std::string(bookCode)};
      data.Execute("INSERT INTO mst_Book (Description, HeadCode, FirmID, BookCode) "
                   "VALUES (:Description, :HeadCode, :FirmID, :BookCode)",
                   p);
    } else {
      data.Execute("INSERT INTO mst_Book (Description, HeadCode, FirmID) VALUES (:Description, :HeadCode, :FirmID)",
                   p);
    }
    // A read-only run returns before this line. That does not change its answer, as SALE and PURC
    // are not among the codes looked for below.
    headCodes.push_back(headCode);
  };
  // Sales and purchase books only for a firm without any book: a firm that set
  // up its own books keeps them as they are.
  if (headCodes.empty()) {
    append("Sales Book", "SALE", nullptr);
    append("Purchase Book", "PURC", nullptr);
  }
  struct TBook {
    const char* description;
    const char* headCode;
    const char* bookCode;
  };
  // These are checked one by one, even for a firm with books of its own. A firm whose only book is
  // SRET gets PRET, JOBW, SERV and CHLN, but neither SALE nor PURC.
  for (const TBook& b : {TBook{"Sales Return Book", "SRET", nullptr}, TBook{"Purchase Return Book", "PRET", nullptr},
                         TBook{"Jobwork Book", "JOBW", nullptr}, TBook{"Service Book", "SERV", nullptr},
                         TBook{"Delivery Challan", "CHLN", "DC"}}) {
    bool found = false;
    for (const auto& h : headCodes) found = found || h == b.headCode;
    if (!found) append(b.description, b.headCode, b.bookCode);
  }
  return due;
}

// Any group of the firm counts, whatever its description, so a firm that renamed "General" does
// not get it again.
bool SeedItemGroup(TConnection& data, int firmID, bool write) {
  const TValue count =
      data.Scalar("SELECT Count(*) FROM mst_ItemGroup WHERE FirmID = :FirmID", {{":FirmID", Int(firmID)}});
  if (ValueToInteger(count) > 0) return false;
  if (!write) return true;
  data.Execute("INSERT INTO mst_ItemGroup (Description, FirmID) VALUES (:Description, :FirmID)",
               {{":Description", TValue{std::string("General")}}, {":FirmID", Int(firmID)}});
  return true;
}

// The key and rate of an account as the file holds them, which may differ from the rate in the
// reserved list.
struct TAccountRow {
  long long mainID = 0;
  double gstRate = 0;
};

// Names compare exactly, letter case included: the accounts are always written
// as listed, and a renamed account is no longer the reserved one.
bool SeedAccounts(TConnection& data, int firmID, bool write) {
  // The first account of each name, as a search through the firm's rows finds it.
  std::map<std::string, TAccountRow> byName;
  // The order by mainID matters: try_emplace keeps the first row of a name, so among duplicates
  // the lowest key wins at every opening.
  data.ForEachRow("SELECT mainID, PartyName, GSTRate FROM mst_Party WHERE FirmID = :FirmID ORDER BY mainID",
                  {{":FirmID", Int(firmID)}}, [&](const auto&, const auto& values) {
                    byName.try_emplace(ValueToString(values[1]), TAccountRow{ValueToInteger(values[0]), ValueToDouble(values[2])});
                  });
  bool due = false;
  for (const TReservedAccount& a : ReservedAccounts()) {
    auto it = byName.find(a.name);
    if (it == byName.end()) {
      due = true;
      // A missing account has no key yet, so a read-only run cannot look for its dated rate and
      // goes on to the next name.
      if (!write) continue;
      TParams p{{":PartyName", TValue{std::string(a.name)}},
                {":PartyGroupID", Int(a.groupID)},
                {":FirmID", Int(firmID)},
                {":IsExempt", TValue{std::string(a.isExempt ? "Yes" : "")}},
                {":GSTRate", TValue{a.gstRate}},
                {":RateType", TValue{std::string(a.rateType)}}};
      data.Execute(
          "INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID, IsExempt, GSTRate, RateType, IsFix, IsSelect) "
          "VALUES (:PartyName, :PartyGroupID, :FirmID, :IsExempt, :GSTRate, :RateType, 1, 0)",
          p);
      // The key must be read before the insert into mst_EffParty below, which would replace it as
      // the last inserted row.
      it = byName.emplace(a.name, TAccountRow{data.LastInsertRowId(), a.gstRate}).first;
    }
    const TAccountRow& row = it->second;
    // The rate comes from the firm's row and not from the list. An "Advocate Fees A/c" that the
    // firm has set to 12 gets a dated rate of 12, not the listed 18; an account at 0 gets none.
    if (row.gstRate <= 0) continue;
    const TValue dated =
        data.Scalar("SELECT Count(*) FROM mst_EffParty WHERE ParentID = :ParentID", {{":ParentID", Int(row.mainID)}});
    // One dated rate of any date is enough, so rates the firm has entered itself are not added to.
    if (ValueToInteger(dated) > 0) continue;
    due = true;
    if (!write) continue;
    data.Execute("INSERT INTO mst_EffParty (ParentID, WEF, GSTRate) VALUES (:ParentID, :WEF, :GSTRate)",
                 {{":ParentID", Int(row.mainID)},
                  {":WEF", TValue{std::string(kReservedRateWEF)}},
                  {":GSTRate", TValue{row.gstRate}}});
  }
  // A read-only run that found a gap stops here, because a name missing from the map would make
  // the loop below throw. The keys then stay as they were until a writing run sets them.
  if (due && !write) return true;
  for (const TDefaultAccount& d : DefaultAccountIDs()) {
    // The map holds all the firm's accounts, not just the reserved ones, and those inserted above.
    auto it = byName.find(d.name);
    // Every named account was ensured above; a missing one means the list and the names disagree.
    if (it == byName.end()) throw EDatabaseError(std::string("Account '") + d.name + "' not found");
    *d.id = static_cast<int>(it->second.mainID);
  }
  return due;
}

}  // namespace

// An exception in a later step leaves the inserts of the earlier ones to the caller's transaction.
void SeedFirmDefaults(TConnection& data, int firmID) {
  SeedBooks(data, firmID, true);
  SeedItemGroup(data, firmID, true);
  SeedAccounts(data, firmID, true);
}

// When only books or the group are due, this returns true and the account keys are set all the
// same. When an account or a dated rate is due, they are not.
bool FirmDefaultsDue(TConnection& data, int firmID) {
  // Every step is asked, as each reads what it needs (the accounts' keys are set on the way).
  const bool books = SeedBooks(data, firmID, false);
  const bool group = SeedItemGroup(data, firmID, false);
  const bool accounts = SeedAccounts(data, firmID, false);
  return books || group || accounts;
}

}  // namespace tarn
