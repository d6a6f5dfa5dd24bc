#pragma once
// The import that rebuilds one return period's GSTR-1 rows from the firm's
// outward documents: it deletes the period's rows, walks the period's sale,
// job-work and service bills and other outward supplies, works out for each who
// the recipient is and whether the supply crosses a state border, and hands it
// to the builder of its section. Plain code without widgets; the GSTR-1 form
// runs it at every Go.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "gst/sales/Gstr1Period.h"
#include "gst/sales/Gstr1Sections.h"
#include "platform/Connection.h"

namespace tarn {

class TBatchInsert;
class TReadBeside;
class TGstr1PeriodClear;

// What the import needs to know of the open firm.
struct TGstr1Firm {
  std::string StateID;                           // the firm's state, its position in the state list
  std::function<bool(int groupID)> IsCashGroup;  // an account group of the cash family
  std::function<bool(int accountID)> IsCashAccount;
  // Setup.ini [Jobwork] QtyAddInHSN: job-work quantities count in the HSN
  // summary only when it is exactly "Yes".
  std::string QtyAddInHSN = "Yes";
  // The firm's data file of the year before, where a note finds the earlier
  // year's bill it names; empty: none.
  std::filesystem::path PreviousYearFile;
};
// The open firm, from the program's state and its Setup.ini (read afresh at every call).
TGstr1Firm OpenGstr1Firm();

struct TGstr1ImportResult {
  // Display numbers found on more than one sale, job-work or service bill, in
  // the order they were first met.
  std::vector<std::string> DuplicateBillNos;
  // Documents left out because the account or other party they name is not
  // among the firm's: "Sale S/12" and so on.
  std::vector<std::string> Unmatched;
};

// "Duplicate Bill Found:" with the numbers, each followed by a comma.
// The B2B invoice type of a document of a module ("S" sale bills, others) and
// sale invoice type: "02" a deemed export, "03"/"04" an SEZ supply with and
// without payment, "01" any other.
std::string B2BInvoiceType(const std::string& module, const std::string& saleType);

std::string DuplicateBillMessage(const std::vector<std::string>& billNos);
// "Party not found, not imported in GSTR-1:" with the documents, one a line.
std::string UnmatchedDocumentsMessage(const std::vector<std::string>& documents);

// The reason text of a GST note with its two-digit code in front; other texts unchanged.
std::string NoteReasonText(const std::string& reason);

class TGstr1Import {
 public:
  TGstr1Import(TConnection& data, TGstr1Period period, TGstr1Firm firm);
  ~TGstr1Import();

  // One complete run, in one transaction of the file: a run that fails leaves
  // the period's rows as they were and the error goes on.
  TGstr1ImportResult Run();

  // Whether the current document's supply is taxed as inter-state, set with its recipient.
  bool IsInterState = false;

  // The yearly walk's progress ("Sale=0/12" before the first sale row), for the wait window.
  std::function<void(const std::string&)> Progress;

  // A source document as read: its columns by name, without case.
  using TRow = TGstr1Row;

  // The year's bills (of sale, job work and services, and the other outward
  // supplies) are walked on a connection and a thread of their own, which
  // hand their rows over this many at a time (with the progress texts among
  // them) to be written on the import's connection, in the order made, while
  // the walk goes on; the sale bills' HSN summary is made on a thread of its
  // own, as many bills at a time. 0: the walk runs on the import's
  // connection and writes its rows and sums its summary itself.
  size_t RowsHandedAtOnce = 1024;
  // The year's sale bills are read in as many parts, each a range of their
  // keys read on a connection and a thread of its own, and given to the walk
  // in the order of their keys; 0 or 1: the walk reads them itself.
  size_t BillParts = 3;
  // Whether the last run's sale bills were walked on a thread of their own (for tests).
  bool SalesWalkedBeside() const { return salesWalkedBeside_; }
  // How many parts of the last run's sale bills were read on threads of their own (for tests).
  size_t BillPartsReadBeside() const { return billPartsBeside_; }

 private:
  struct TRateRow {
    double rate = 0, tvalue = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
  };
  struct TSmallRow {
    std::string stateID, invTypeID, suppTypeID, eGSTIN;
    double rate = 0;
    TRateRow amounts;
  };
  struct TModule {
    const char* code;       // "S", "J", "SRV", "O"
    const char* lineTable;  // empty for an other outward supply
    const char* modName;    // "SALE", "JOBW", "SERV", "OOS"
  };
  struct TNilRow {
    std::string suppTypeID;
    double nil = 0, exempted = 0, nonGST = 0;
  };
  struct THsnRow {
    long long itemID = 0;
    std::string hsnCode, itemName, unitID, unitName;
    std::string code;  // the code's digits, the row's key with the unit where the layout is by rate
    double rate = 0;
    std::string tag;  // "R" registered buyers, "U" the others, where the layout splits them
    bool hasQty = false;  // empty until a line adds a quantity
    double qty = 0, amount = 0, tvalue = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
  };
  struct TAdvanceRow {
    std::string tag, stateID, suppTypeID;
    std::vector<TRateRow> rates;  // Amount in tvalue
  };
  // A number series of documents issued: one per kind and bill book.
  struct TDocRange {
    std::string module;
    long long bookID = 0;
    long long from = 0, to = 0;
    std::string sFrom, sTo;
  };

  // The run in its transaction; fresh: the transaction is its own.
  TGstr1ImportResult RunOnce(bool fresh);
  void Clear(bool unwritten);
  void ReadMasters(TConnection& connection);
  // The sale bills and returns of the period on the connection given, the
  // masters read first; from scratch, as it may run twice.
  void WalkSales(TConnection& connection);
  void WalkOtherBills(TConnection& connection);
  // Empties what the walks gather of the documents for the sections written at the end.
  void ClearGathered();
  // The rows made by a walk on a thread of its own, on their way to be written.
  struct TRowRelay;
  // The walk as the thread (or, where none takes it, the import's
  // connection) runs it: on a connection of its own its rows are handed over.
  void RelayedWalk(TConnection& connection, TRowRelay& relay);
  // clear: a clear of the period whose kept rows are yet to go back, or none.
  void WriteRelayed(TRowRelay& relay, TReadBeside& walk, TGstr1PeriodClear* clear);
  void FinishClear(TGstr1PeriodClear& clear);
  // Names a document whose party is not the firm's in the result.
  void NameUnmatched(const char* kind, const TRow& document, const char* number, const char* date);
  // A line with a taxable value as the sections read it; an empty figure is 0.
  struct TLine {
    long long parentID = 0, itemID = 0;
    double quantity = 0, gross = 0, net = 0, cgstRt = 0, sgstRt = 0, igstRt = 0, cgst = 0, sgst = 0, igst = 0,
           cess = 0, acess = 0;
  };

  std::string DocumentFilter(const std::string& table, const std::string& dateColumn, const std::string& extra,
                             TParams& params, bool straight = false) const;
  // parts: the year's documents are read in so many parts beside (BillParts).
  void ForEachDocument(TConnection& connection, const std::string& table, const std::string& dateColumn,
                       const std::string& extra, const std::string& columns,
                       const std::function<void(size_t, size_t, const TRow&)>& each, size_t parts = 0);
  void ForEachDocument(const std::string& table, const std::string& dateColumn, const std::string& extra,
                       const std::string& columns, const std::function<void(size_t, size_t, const TRow&)>& each) {
    ForEachDocument(data_, table, dateColumn, extra, columns, each);
  }
  static std::string BillColumns(TConnection& connection, const std::string& table);
  // A range of the documents' keys read on a connection of its own.
  struct TDocumentPart;
  // Each of the documents of the query (its text up to the order) in the order
  // of their keys, read in parts beside the connection, into the row given.
  // The number of parts read beside.
  static size_t ReadInParts(TConnection& connection, const std::string& table, const std::string& select,
                            const TParams& params, size_t parts, TRow& row,
                            const std::function<void(const TRow&)>& each);
  void ReadLines(TConnection& connection, const TModule& module, const std::string& table, const std::string& extra);
  void GatherLines();
  // The lines of the year's documents of a kind as they are read beside the
  // walk of the documents, and how far they are in.
  struct TLineFeed;
  static TLine LineOfRow(const TRowView& row);
  void ReadLinesBeside(TConnection& connection, const TModule& module, TLineFeed& feed);
  std::span<const TLine> LinesOf(const TRow& document) const;
  std::span<const TLine> FoundLines(long long documentID) const;
  void ClearLines() {
    lines_ = {};
    lineRuns_ = {};
    lineRunAt_ = 0;
  }
  // Sets the recipient from a bill's account (with the cash-customer test);
  // false when the account is not the firm's.
  bool BillContext(const TRow& bill);
  bool YearlyStep(const char* prefix, size_t passed, size_t count, const TRow& row, const TGstr1Name& dateColumn);
  bool AccountContext(long long accountID);
  bool OtherSupplyContext(const TRow& supply);
  bool Registered() const { return cur_->regTypeID == "RR" || cur_->regTypeID == "RC"; }

  void ImportB2B(const TModule& module, const TRow& document);
  void ImportB2C(const TModule& module, const TRow& document);
  void ImportExportBill(const TRow& bill);
  // kind "S" a nil-rated or non-GST sale bill, "O" an other outward supply at 0 %.
  void ImportNilSupply(const std::string& kind, const TRow& document);
  void ImportCreditNote(const TRow& saleReturn);
  // A GST credit ('C') or debit ('D') note voucher, slab by slab.
  void ImportNoteVoucher(const TRow& voucher);
  // sign -1 takes a sale return's lines out.
  void ImportHSN(const TModule& module, const TRow& bill, int sign);
  // The bill's lines summed into the HSN rows, from what the walk found of its buyer.
  void SumHSN(const TModule& module, bool registered, const std::string& stateID, const std::string& invType,
              double roundOff, int sign, std::span<const TLine> lines);
  struct THsnFeed;
  THsnFeed* hsnFeed_ = nullptr;  // while the sale bills' summary is made beside their walk
  void ImportAdvance(const std::string& tag, const TRow& voucher);
  void ImportDocument(const std::string& module, long long bookID, long long number, const std::string& display);
  // Adds (sign +1) or takes out (-1) amounts of a small-supply row of the
  // recipient's place; the row is made when the period has none.
  TSmallRow& SmallRow(const std::string& type, const std::string& eGSTIN, double rate);
  // The supply type of the recipient's place against the firm's state.
  std::string PlaceSupplyType() const;
  // exportType "EXPWP" or "EXPWOP" for a note on an export, empty for any other.
  // A note made from a sale return carries the return's own B2B invoice type
  // and reverse charge (invType empty for a note voucher).
  long long InsertNote(const std::string& noteType, const std::string& vouNo, const TValue& vouDt,
                       const std::string& invNo, const TValue& invDt, double invAmt, double igst,
                       const std::string& reason, const std::string& exportType = {},
                       const std::string& invType = {}, bool reverseCharge = false);
  // The B2B invoice type and reverse charge of an earlier year's bill that a
  // registered buyer's note names (its number and date), read from the year
  // before's file; false for a bill of this year, and when that file or the
  // bill is not there.
  bool EarlierYearInvoice(const std::string& number, const std::string& date, std::string& invType,
                          bool& reverseCharge);
  void WriteNilSupplies();
  // Whether the document's supply crosses the firm's border, as the portal
  // decides it from its place of supply and type.
  bool InterStateDocument(const TModule& module, const std::string& invType, const std::string& stateID) const;
  void WriteHSN();
  void WriteAdvances();
  void WriteDocuments();
  void TallyBillNo(const std::string& billNo);
  static std::vector<std::string> RepeatedNumbers(const std::vector<std::string>& numbers);
  // The document's lines grouped by total rate, in the order their rates are
  // first met; the round-off lands on the first line's rate. Made anew at
  // each call, in room kept for the next.
  const std::vector<TRateRow>& RateRows(const TModule& module, const TRow& document);
  std::vector<TRateRow> rateRows_;
  std::string ECommGSTIN(const TModule& module, const TRow& document, bool* throughOperator) const;
  long long Insert(const std::string& table, TColumnValues columns);
  // The hot writers find their batch once and fill the row in place: the
  // place of the table's rows of these columns (without the key) among the
  // batches, made at its first row; the row to fill, its key's place first;
  // that row written into the batch, and its key.
  size_t Batch(const std::string& table, const std::vector<std::string>& columns);
  std::vector<TValue>& NewRow();
  long long Write(size_t batch);
  // A document's rate rows under its work-table row: rate, taxable value, IGST,
  // then (where the table keeps them) CGST and SGST, and cess.
  void InsertRateRows(const std::string& table, long long parent, const std::vector<TRateRow>& rows, bool stateTaxes);
  // The period's keys (year, firm, month, calendar year) ahead of a work-table row's own columns.
  TColumnValues PeriodRow(TColumnValues columns) const;
  TValue PeriodMonth() const;
  // The invoice value above which the document, inter-state to an
  // unregistered recipient, is reported on its own: its return period's limit.
  double LargeLimit(const TRow& document, const TGstr1Name& dateColumn) const;
  void WriteSmallSupplies();

  TConnection& data_;
  TGstr1Period period_;
  TGstr1Firm firm_;
  std::map<long long, TRow> parties_, otherParties_, operators_;
  // Who a document's recipient is, as the builders read it.
  struct TRecipient {
    std::string regTypeID, stateID, gstin, name;
  };
  // What a document's recipient takes of each account of the firm.
  struct TAccount {
    TRecipient party;
    bool igst = false;  // taxed as inter-state whatever its state
    long long groupID = 0;
    int cash = -1;  // a cash account (or of the cash group): 1, 0; -1 until asked
  };
  std::vector<long long> accountIDs_;  // ascending
  std::vector<TAccount> accounts_;     // of the keys in their order
  TAccount* FindAccount(long long accountID);
  // The recipient of the current document, set before each builder is called:
  // an account's own (a year's bills name a few thousand accounts a hundred
  // thousand times, and their texts are not copied at each), or that of a
  // cash customer or other party, read into cashRecipient_.
  const TRecipient* cur_ = &noRecipient_;
  TRecipient cashRecipient_, noRecipient_;
  bool AccountContext(const TAccount& account);
  std::vector<std::string> billNos_;  // the display numbers of the bills walked, in the order met
  // The lines of the kind being walked, by bill, and where each bill's begin.
  std::vector<TLine> lines_;
  struct TLineRun {
    long long parentID;
    size_t begin;
  };
  std::vector<TLineRun> lineRuns_;
  mutable size_t lineRunAt_ = 0;  // the run asked last
  size_t billPartsBeside_ = 0;
  TLineFeed* feed_ = nullptr;     // while the lines are read beside the walk
  // The lines of the document asked last, copied out of those read beside.
  mutable std::vector<TLine> documentLines_;
  mutable long long documentLinesOf_ = 0;
  // The rows being written, by table and columns, and each table's next key.
  struct TTableKeys {
    std::string name;
    bool lines = false;  // a section's line table
    long long first = 1, next = 1;
    bool counted = false;  // its next key the same whatever the clear takes: its counter's, or 1 of an empty table
  };
  // Every section table's keys, found before any row of the run is made.
  void KeepTableKeys();
  TTableKeys* TableKeys(const std::string& table);
  struct TBatch {
    TTableKeys* table;
    std::unique_ptr<TBatchInsert> rows;
    // Of a line table: its rows' table, and where a row's ParentID stands among its values.
    const TTableKeys* parent = nullptr;
    size_t parentAt = 0;
  };
  // Every batch, the rows before the lines.
  void FlushRows();
  // The batch just filled: on its own where the engine checks no key of the
  // import's tables meanwhile, else with those before it.
  void FlushFull(size_t batch);
  bool flushApart_ = false;
  std::vector<std::unique_ptr<TTableKeys>> tables_;
  std::vector<TBatch> batches_;
  // Guards the list of batches while a walk on a thread of its own adds to it.
  std::mutex batchesMutex_;
  TRowRelay* relay_ = nullptr;  // while the walk's rows are handed over
  bool salesWalkedBeside_ = false;
  std::vector<TValue> rowValues_;
  static constexpr size_t kNoBatch = static_cast<size_t>(-1);
  size_t b2bBatch_ = kNoBatch;
  struct TRateBatch {
    std::string table;
    bool stateTaxes;
    size_t batch;
  };
  std::vector<TRateBatch> rateBatches_;
  std::vector<TSmallRow> small_;
  std::vector<TNilRow> nil_;
  std::vector<THsnRow> hsn_;
  // What an item gives its HSN row, worked out at its first line.
  struct THsnItem {
    std::string hsnCode, itemName, unitID, unitName, code;
    bool serviceCode = false;
    long long group = 0;  // one for each code and unit
  };
  const THsnItem& HsnItem(long long itemID, bool service);
  // An HSN row's key: its rate and buyers' tag, and its item where it has one
  // of its own, else its code and unit.
  struct THsnKey {
    double rate;
    char tag;
    bool ownRow;
    long long id;
    bool operator==(const THsnKey&) const = default;
  };
  struct THsnKeyHash {
    size_t operator()(const THsnKey& k) const {
      return std::hash<double>{}(k.rate) ^ (std::hash<long long>{}(k.id) * 31 + static_cast<size_t>(k.tag) * 7 +
                                            (k.ownRow ? 1 : 0));
    }
  };
  std::unordered_map<THsnKey, size_t, THsnKeyHash> hsnAt_;  // each row's place in hsn_
  std::unordered_map<long long, THsnItem> hsnItems_[2];     // of goods, of services
  std::unordered_map<std::string, size_t> hsnGroups_;
  mutable std::unordered_map<std::string, std::string> stateCodes_;  // GST codes by place in the state list
  std::vector<TAdvanceRow> advances_;
  std::vector<TDocRange> docs_;
  // The numbers each kind's source list holds, by book (0 for a kind without books).
  std::map<std::string, std::map<long long, std::vector<long long>>> numbers_;
  std::map<long long, TRow> items_;
  std::unique_ptr<TConnection> previousYear_;  // opened for the first note on an earlier year's bill
  TGstr1ImportResult result_;
};

}  // namespace tarn
