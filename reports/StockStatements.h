#pragma once
// The printed stock books, quantities only: the item ledger (every chosen
// item's opening, each movement of the period with its running balance, and
// its totals) and the stock register (per item group, each item's opening,
// receipts, issues, closing and GST rate, with the group's totals). The
// quantities are the stock engine's; no widget here: the dialog builds these
// and hands their print data to the report printer.
#include <QDate>

#include <string>
#include <vector>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"

namespace tarn {

// What narrows a run: the period and the ticked item groups and items (comma
// lists of mainIDs, empty for all).
struct TStockBookChoice {
  QDate From, To;
  std::string GroupIDs, ItemIDs;
  // The day whose GST rates the stock register prints.
  QDate Today = QDate::currentDate();
};

// One printed line of an item's ledger: its opening line or a movement.
struct TItemLedgerLine {
  QDate Date;
  std::string Type;         // PURC, PRET, SALE, SRET, PROD, JRNL; empty on the opening line
  std::string DocNo;
  std::string Description;  // the party, "Production | " or "Stock Journal | " and the process, "Opening"
  double Opening = 0, Receipt = 0, Issue = 0, Balance = 0;
};

struct TItemLedger {
  long long ItemID = 0;
  std::string ItemName;
  std::vector<TItemLedgerLine> Lines;  // the opening line first
  // The opening at the period's start, the period's receipts and issues and the last balance.
  double Opening = 0, TotalIn = 0, TotalOut = 0, Closing = 0;
};

// The stock items (IsAccount "Yes") of the firm as chosen, by name, each with
// its movements of the period: those of the year before it fold into the opening.
std::vector<TItemLedger> BuildItemLedger(TConnection& data, int firmID, int finYearID, const TStockBookChoice& choice);

struct TStockRegisterItem {
  long long ItemID = 0;
  std::string ItemName;
  double Opening = 0, Receipt = 0, Issue = 0, Closing = 0;
  double GSTRate = 0;  // in force today
};

struct TStockRegisterGroup {
  long long GroupID = 0;
  std::string GroupName;
  std::vector<TStockRegisterItem> Items;
  double Opening = 0, Receipt = 0, Issue = 0, Closing = 0;
};

// The chosen groups by name, each with its chosen stock items by name; an
// item without a group, or whose group is gone, is never listed. An item
// whose closing rounds to nothing is listed only when printZero; a group
// left without items is left out.
std::vector<TStockRegisterGroup> BuildStockRegister(TConnection& data, int firmID, int finYearID,
                                                    const TStockBookChoice& choice, bool printZero);

// The heading of every page: the firm's name, its five address lines and its logo.
struct TStockBookHeading {
  std::string FirmName;
  std::string Address[5];
  bool LogoPrint = false;
  std::string LogoFile;
};
// The open firm's, from its globals.
TStockBookHeading OpenFirmHeading();
// "Period : 01/04/2024 To 31/03/2025"
std::string StockBookPeriod(const QDate& from, const QDate& to);

// The print data: [Main] the heading and the period, [Group-g] an item (a
// group) with its totals, [LDetail-g-n] its lines.
void WriteItemLedger(const std::vector<TItemLedger>& items, const TStockBookHeading& heading, const QDate& from,
                     const QDate& to, TPrintDataWriter& out);
void WriteStockRegister(const std::vector<TStockRegisterGroup>& groups, const TStockBookHeading& heading,
                        const QDate& from, const QDate& to, TPrintDataWriter& out);

}  // namespace tarn
