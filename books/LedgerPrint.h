#pragma once
// The printed ledger: the print data of the ledger's rows in two columns
// (report LEDGER, and the confirmation letter LEDGER_V_CONF from the same
// data) and in one column with the running balance (LEDGER_H), with the
// firm's four ledger print options. No widget here: the ledger screen reads
// its rows into these writers and hands the data to the report printer.
#include <QDate>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "books/LedgerBook.h"
#include "books/StatementPrint.h"
#include "platform/Connection.h"
#include "printing/PrintDataFile.h"
#include "printing/PrintValues.h"  // LedgerDocumentName

namespace tarn {

// The ledger's print options (settings group 5): only "Yes" switches one on.
struct TLedgerPrintOptions {
  static constexpr int kFirst = 16;  // SetupIDs 16 to 19
  std::array<std::string, 4> Values;
  // 16 Indian digit grouping, 17 the voucher type, 18 the number and date,
  // 19 the remark (the last three in the two-column ledger only).
  bool On(int setupID) const;
  // Empties the four and reads them from trn_Setup of the open firm.
  void Load(TConnection& data);
};

// An account's row as the printed ledger heads its group.
struct TLedgerPrintAccount {
  std::string PartyName, Address1, Address2, Address3, Address4, CityName, MobileNo, GSTIN, EmailID;
};
// The accounts of the open firm, for the groups' headings.
std::function<TLedgerPrintAccount(long long)> LedgerPrintAccounts(TConnection& data);

// The accounts a run of several ledgers prints: the open firm's, narrowed to
// the ticked accounts and to the accounts of the ticked groups (comma lists
// of mainIDs, empty for all), in name order.
std::vector<std::string> LedgerAccountsToPrint(TConnection& data, long long firmID, const std::string& partyIDs,
                                               const std::string& groupIDs);

struct TLedgerPrintInput {
  const std::vector<TBookRow>* Rows = nullptr;  // all of the ledger's rows, opening and closing too, in their order
  std::function<TLedgerPrintAccount(long long)> Account;
  QDate From, To;
  TLedgerPrintOptions Options;
  TStatementFirm Firm;
  bool RiceMill = false;  // the bags and quantities of a bill as a line of its own
};

// Both write the whole file; ForMail puts [Header] Output=PDF1 first. They
// return the name of the account of the last group written (empty when none).
std::string WriteLedgerTwoColumns(const TLedgerPrintInput& in, bool forMail, TPrintDataWriter& out);
std::string WriteLedgerOneColumn(const TLedgerPrintInput& in, bool forMail, TPrintDataWriter& out);

extern const char* const kLedgerPdfNotGenerated;
// What a print of several accounts says when the choice leaves none.
extern const char* const kNoAccountToPrint;

}  // namespace tarn
