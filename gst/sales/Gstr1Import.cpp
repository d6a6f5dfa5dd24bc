#include "gst/sales/Gstr1Import.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "data/DatabaseFiles.h"
#include "data/FirmYearData.h"
#include "framework/UserLogin.h"
#include "gst/sales/Gstr1Json.h"
#include "gst/sales/Gstr1PortalLayout.h"
#include "gst/sales/Gstr1Sections.h"
#include "platform/DataSet.h"
#include "platform/ForeignKeys.h"
#include "platform/IniFile.h"
#include "platform/JetFunctions.h"
#include "platform/PreparedStatement.h"
#include "platform/ReadBeside.h"

namespace tarn {

namespace {

const TValue kEmpty{};

// The columns asked of every document of a walk, each found once per query.
const TGstr1Name kAdvDate{"AdvDate"}, kMainID{"mainID"}, kFlag{"Flag"}, kBookID{"BookID"}, kBillNo{"BillNo"},
    kBillNo1{"BillNo1"}, kBillDate{"BillDate"}, kPartyID{"PartyID"}, kInvTypeID{"InvTypeID"}, kNet{"Net"},
    kGross{"Gross"}, kROff{"ROff"}, kIGST{"IGST"}, kIsRevCharge{"IsRevCharge"}, kIseComm{"IseComm"},
    kECommID{"eCommID"}, kCRegTypeID{"cRegTypeID"}, kCStateID{"cStateID"}, kCGSTIN{"cGSTIN"}, kCParty{"cParty"},
    kGSTRate{"GSTRate"}, kCGST{"CGST"}, kSGST{"SGST"}, kCess{"Cess"}, kDebitID{"DebitID"}, kExPartyID{"ExPartyID"};

TValue Text(std::string s) { return TValue{std::move(s)}; }
TValue Number(double d) { return TValue{d}; }
TValue Whole(long long i) { return TValue{i}; }
// The values put after a row's last, each moved in.
template <class... V>
void Append(std::vector<TValue>& row, V&&... values) {
  (row.emplace_back(std::forward<V>(values)), ...);
}

bool IsOneOf(const std::string& code, std::initializer_list<const char*> codes) {
  return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}
// Invoice types of a sale bill that are taxable supplies.
bool TaxableSaleType(const std::string& t) { return IsOneOf(t, {"GST", "IGST", "GSTE", "IGSTE", "EXP", "SEZ", "WSEZ"}); }
// Invoice types of a job-work or service bill that reach the invoice sections.
bool TaxableBillType(const std::string& t) { return IsOneOf(t, {"GST", "IGST", "GSTE", "IGSTE"}); }

bool ExportSaleType(const std::string& t) { return IsOneOf(t, {"ZERO", "WEXP"}); }
bool NilSaleType(const std::string& t) { return IsOneOf(t, {"EXE", "NGST"}); }

// The rate slabs of a GST advance or note voucher, in the order they are read:
// each slab has its columns Amt, CGST, SGST, IGST and Net with the suffix.
const struct {
  const char* suffix;
  double rate;
} kSlabs[] = {{"0", 0}, {"025", 0.25}, {"3", 3}, {"5", 5}, {"12", 12}, {"18", 18}, {"28", 28}};

// A running sum of the HSN summary kept to two decimals, ties to even.
double Round2(double v) { return std::nearbyint(v / 0.01) * 0.01; }

// A stored date later than the zero date Jet gives an empty one.
bool DateSet(const std::string& stored) { return !stored.empty() && stored.substr(0, 10) > "1899-12-30"; }

// Chunks handed from one thread to another in the order made, under their
// owner's lock; a chunk taken comes back emptied, its room filled again.
template <class TChunk>
struct TChunkLine {
  std::deque<TChunk> ready;
  std::vector<TChunk> spare;

  // The chunk made goes after those ready; the next is made in a spare one.
  void Put(TChunk& making) {
    ready.push_back(std::move(making));
    making = {};
    if (!spare.empty()) {
      making = std::move(spare.back());
      spare.pop_back();
    }
  }
  void GiveBack(TChunk& chunk) {
    spare.push_back(std::move(chunk));
    chunk = {};
  }
  // The next chunk ready, waited for; false once done() tells that none will come.
  template <class Done>
  bool Take(TChunk& chunk, std::unique_lock<std::mutex>& lock, std::condition_variable& changed, Done done) {
    for (;;) {
      if (!ready.empty()) {
        chunk = std::move(ready.front());
        ready.pop_front();
        lock.unlock();
        changed.notify_all();
        return true;
      }
      if (done()) return false;
      // Looked at again now and then: a thread that ends without a word is seen.
      changed.wait_for(lock, std::chrono::milliseconds(2));
    }
  }
};

}  // namespace

std::string B2BInvoiceType(const std::string& module, const std::string& saleType) {
  if (module != "S") return "01";
  if (saleType == "EXP") return "02";
  if (saleType == "SEZ") return "03";
  if (saleType == "WSEZ") return "04";
  return "01";
}

TGstr1Firm OpenGstr1Firm() {
  TGstr1Firm f;
  f.StateID = FirmStateID;
  f.IsCashGroup = [](int groupID) { return IsCashGroup(groupID); };
  f.IsCashAccount = [](int accountID) { return IsCashAccount(accountID); };
  f.QtyAddInHSN = TIniFile(SetupIniPath()).ReadString("Jobwork", "QtyAddInHSN", "Yes");
  f.PreviousYearFile = FirmYearDataPath(AppFolder, CurrentFinYearID - 1, CurrentFirmID);
  return f;
}

std::string DuplicateBillMessage(const std::vector<std::string>& billNos) {
  std::string list;
  for (const std::string& b : billNos) list += b + ",";
  return "Duplicate Bill Found:\n\r" + list + "\n\rPlease Give Bill Series from Master -> Bill Book Master";
}

// Documents whose party is gone are reported, each named, rather than imported without one.
std::string UnmatchedDocumentsMessage(const std::vector<std::string>& documents) {
  std::string text = "Party not found, not imported in GSTR-1:";
  for (const std::string& d : documents) text += "\n" + d;
  return text;
}

std::string NoteReasonText(const std::string& reason) {
  static const std::pair<const char*, const char*> codes[] = {
      {"Post Sale Discount", "02-Post Sale Discount"},
      {"Dificiency in service", "03-Dificiency in service"},
      {"Correction in invoice", "04-Correction in invoice"},
      {"Change in POS", "05-Change in POS"},
      {"Finalization of Provisional Assessment", "06-Finalization of Provisional Assessment"},
      {"Others", "07-Others"}};
  for (const auto& [text, coded] : codes)
    if (reason == text) return coded;
  return reason;
}

// ---- source rows -------------------------------------------------------------

// The filter of the firm's documents of the year dated within the period,
// both days included (the year-level rows: all of the year's), with its values;
// straight, the table is read through rather than filtered by an index.
std::string TGstr1Import::DocumentFilter(const std::string& table, const std::string& dateColumn,
                                         const std::string& extra, TParams& params, bool straight) const {
  params = {{":FirmID", Whole(period_.FirmID)}, {":FinYearID", Whole(period_.FinYearID)}};
  std::string where =
      " FROM " + table + (straight ? " NOT INDEXED" : "") + " WHERE FirmID = :FirmID AND FinYearID = :FinYearID";
  if (!period_.YearRows()) {
    where += " AND DateKey(" + dateColumn + ") BETWEEN :From AND :To";
    params[":From"] = Text(DateKey(period_.FromDate));
    params[":To"] = Text(DateKey(period_.ToDate));
  }
  return where + extra;
}

// The documents one at a time, in the order they were entered, each with its
// place among them and their number: a year's bills are never all held at once.
void TGstr1Import::ForEachDocument(TConnection& connection, const std::string& table, const std::string& dateColumn,
                                   const std::string& extra, const std::string& columns,
                                   const std::function<void(size_t, size_t, const TRow&)>& each, size_t parts) {
  TParams params;
  const std::string filter = DocumentFilter(table, dateColumn, extra, params);
  // Only the progress tells the number.
  const size_t count =
      Progress && period_.YearRows() ? static_cast<size_t>(ValueToInteger(connection.Scalar("SELECT COUNT(*)" + filter, params)))
                                     : 0;
  size_t at = 0;
  // One row read into, its columns found once. The year's documents are
  // nearly all of the table's: read in the order of their keys as they stand,
  // where an index that only filters them would have each looked up again.
  TRow row;
  const std::string rows = period_.YearRows() ? DocumentFilter(table, dateColumn, extra, params, true) : filter;
  if (parts > 1 && period_.YearRows() && KeyedByMainID(connection, table)) {
    billPartsBeside_ = ReadInParts(connection, table, "SELECT " + columns + rows, params, parts, row,
                                   [&](const TRow& r) { each(at++, count, r); });
    return;
  }
  connection.ForEachRowView("SELECT " + columns + rows + " ORDER BY mainID", params, [&](const TRowView& r) {
    if (!row.columns) {
      std::vector<std::string> names;
      for (int c = 0; c < r.ColumnCount(); ++c) names.emplace_back(r.ColumnName(c));
      row.columns = std::make_shared<const TGstr1Columns>(names);
      row.values.resize(names.size());
    }
    for (size_t c = 0; c < row.values.size(); ++c) r.Read(static_cast<int>(c), row.values[c]);
    each(at++, count, row);
  });
}

// A run of the documents' keys, from its first to its last, read on a
// connection and a thread of its own a few chunks ahead of the walk.
struct TGstr1Import::TDocumentPart {
  struct TChunk {
    // Each document's values, handed to the walk whole: the walk gives back
    // the room of the document it read before, to be read into again.
    std::vector<std::vector<TValue>> rows;
    size_t documents = 0;
  };
  long long from = 0, last = 0;
  std::mutex mutex;
  std::condition_variable changed;
  TChunkLine<TChunk> chunks;
  bool ended = false;    // every document of the range is ready
  bool stopped = false;  // the walk needs no more
  std::optional<TReadBeside> beside;

  // A part read ahead is held in memory: a few chunks are enough for the walk
  // to find the next part's first documents in as it comes to them.
  static constexpr size_t kOnTheWay = 4;
  static constexpr size_t kDocumentsAtOnce = 512;

  void Read(TConnection& c, const std::string& sql, const TParams& params, size_t width) {
    TChunk making;
    auto hand = [&] {
      std::unique_lock lock(mutex);
      changed.wait(lock, [this] { return stopped || chunks.ready.size() < kOnTheWay; });
      if (stopped) throw std::runtime_error("The documents are no longer walked");
      chunks.Put(making);
      lock.unlock();
      changed.notify_all();
    };
    c.ForEachRowView(sql, params, [&](const TRowView& r) {
      if (making.rows.size() <= making.documents) making.rows.resize(making.documents + 1);
      std::vector<TValue>& values = making.rows[making.documents];
      values.resize(width);
      for (size_t v = 0; v < width; ++v) r.Read(static_cast<int>(v), values[v]);
      if (++making.documents == kDocumentsAtOnce) hand();
    });
    if (making.documents > 0) hand();
    {
      const std::lock_guard lock(mutex);
      ended = true;
    }
    changed.notify_all();
  }
  // The next chunk in the order read; false once the range is all taken, or
  // where it is read no further beside.
  bool Take(TChunk& chunk) {
    std::unique_lock lock(mutex);
    if (chunk.rows.capacity() > 0) {
      chunk.documents = 0;
      chunks.GiveBack(chunk);
    }
    return chunks.Take(chunk, lock, changed, [this] { return ended || !beside || beside->Ended(); });
  }
  bool Ended() {
    const std::lock_guard lock(mutex);
    return ended;
  }
  ~TDocumentPart() {
    {
      const std::lock_guard lock(mutex);
      stopped = true;
    }
    changed.notify_all();
    beside.reset();
  }
};

size_t TGstr1Import::ReadInParts(TConnection& connection, const std::string& table, const std::string& select,
                                 const TParams& params, size_t parts, TRow& row,
                                 const std::function<void(const TRow&)>& each) {
  const std::string sql = select + " AND mainID >= :PartFrom AND mainID <= :PartLast ORDER BY mainID";
  row.columns = std::make_shared<const TGstr1Columns>(connection.ResultColumns(sql));
  const size_t width = row.columns->Size();
  row.values.assign(width, TValue{});
  const int keyAt = row.columns->At("mainID");
  // The parts are runs of one width between the first key and the last.
  long long low = 0, high = -1;
  // Each asked on its own: the two in one query read the whole table, where
  // each alone is read off the end of the key.
  const std::string ends =
      "SELECT (SELECT min(mainID) FROM " + table + "), (SELECT max(mainID) FROM " + table + ")";
  connection.ForEachRowView(ends, {}, [&](const TRowView& r) {
    if (r.IsNull(0)) return;
    low = r.Integer(0);
    high = r.Integer(1);
  });
  if (high < low || keyAt < 0) return 0;
  std::vector<std::unique_ptr<TDocumentPart>> ranges;
  for (const auto& [from, last] : KeyRuns(low, high, static_cast<long long>(parts))) {
    auto& part = *ranges.emplace_back(std::make_unique<TDocumentPart>());
    part.from = from;
    part.last = last;
  }
  auto bounds = [&params](long long from, long long last) {
    TParams of = params;
    of[":PartFrom"] = TValue{from};
    of[":PartLast"] = TValue{last};
    return of;
  };
  // Read once straight through; a part no thread took is read by the walk itself.
  for (auto& part : ranges) {
    TDocumentPart& p = *part;
    p.beside.emplace(
        connection,
        [&p, &connection, &sql, of = bounds(p.from, p.last), width](TConnection& c) {
          if (&c != &connection) p.Read(c, sql, of, width);
        },
        true, true);
  }
  size_t beside = 0;
  for (auto& part : ranges) {
    TDocumentPart& p = *part;
    std::optional<long long> walked;
    for (TDocumentPart::TChunk chunk; p.Take(chunk);) {
      for (size_t d = 0; d < chunk.documents; ++d) {
        row.values.swap(chunk.rows[d]);
        walked = ValueToInteger(row.values[static_cast<size_t>(keyAt)]);
        each(row);
      }
    }
    if (p.Ended()) {
      ++beside;
      continue;
    }
    // Where the part could not be read beside, or no further, the walk
    // reads what is left of it on its own connection.
    if (walked == p.last) continue;
    connection.ForEachRowView(sql, bounds(walked ? *walked + 1 : p.from, p.last), [&](const TRowView& r) {
      for (size_t v = 0; v < width; ++v) r.Read(static_cast<int>(v), row.values[v]);
      each(row);
    });
  }
  return beside;
}

// The columns of a bill the import reads, of those its table has.
std::string TGstr1Import::BillColumns(TConnection& connection, const std::string& table) {
  static const char* const wanted[] = {"mainID",    "Flag",         "BookID",     "BillNo",   "BillNo1",
                                       "BillDate",  "PartyID",      "InvTypeID",  "cRegTypeID", "cStateID",
                                       "cGSTIN",    "cParty",       "Net",        "Gross",    "CGST",
                                       "SGST",      "IGST",         "Cess",       "ROff",     "IsRevCharge",
                                       "IseComm",   "eCommID",      "ShipBillNo", "ShipBillDate", "PortCode",
                                       "oBillNo",   "oBillDate"};
  const std::vector<std::string> present = connection.ColumnNames(table);
  std::string columns;
  for (const char* c : wanted)
    if (std::any_of(present.begin(), present.end(), [c](const std::string& p) { return CompareTextNoCase(p, c) == 0; }))
      columns += (columns.empty() ? "" : ", ") + std::string(c);
  return columns;
}

namespace {

// The columns of a line the sections read, of those its table has (an absent one reads as empty).
std::string LineColumns(TConnection& data, const std::string& lineTable) {
  const std::vector<std::string> present = data.ColumnNames(lineTable);
  auto has = [&](const char* c) {
    return std::any_of(present.begin(), present.end(), [c](const std::string& p) { return CompareTextNoCase(p, c) == 0; });
  };
  static const char* const wanted[] = {"ItemID", "Quantity", "Gross",   "Net",     "CGSTRt",  "SGSTRt",  "IGSTRt",
                                       "CGSTAmt", "SGSTAmt", "IGSTAmt", "CessAmt", "ACessAmt"};
  std::string columns = "d.ParentID";
  for (const char* c : wanted) columns += has(c) ? std::string(", d.") + c : std::string(", NULL");
  return columns;
}

}  // namespace

// A line of a row of LineColumns.
TGstr1Import::TLine TGstr1Import::LineOfRow(const TRowView& r) {
  TLine l;
  l.parentID = r.Whole(0);
  l.itemID = r.Whole(1);
  double* figures[] = {&l.quantity, &l.gross, &l.net,  &l.cgstRt, &l.sgstRt, &l.igstRt,
                       &l.cgst,     &l.sgst,  &l.igst, &l.cess,   &l.acess};
  for (size_t i = 0; i < std::size(figures); ++i) *figures[i] = r.Number(static_cast<int>(i) + 2);
  return l;
}

// The lines with a taxable value of the period's documents of a kind, each
// bill's in the order entered, read once for the whole kind.
void TGstr1Import::ReadLines(TConnection& connection, const TModule& module, const std::string& table,
                             const std::string& extra) {
  ClearLines();
  const std::string columns = LineColumns(connection, module.lineTable);
  TParams params;
  const std::string filter = DocumentFilter(table, "BillDate", extra, params);
  // The year's documents are all of the file's but a few: their lines are
  // read straight through, in the order entered, and those of a document not
  // walked are never asked for. A period's are read through the key of their
  // document, the documents taken first.
  const std::string sql =
      period_.YearRows() ? "SELECT " + columns + " FROM " + module.lineTable + " d WHERE d.Gross > 0 ORDER BY d.mainID"
                         : "SELECT " + columns + " FROM (SELECT mainID" + filter + ") s CROSS JOIN " + module.lineTable +
                               " d ON d.ParentID = s.mainID WHERE d.Gross > 0";
  // All of the kind's lines in one list, each bill's together: a list per
  // bill costs the year a hundred thousand of them. Its room is taken once,
  // for as many lines as the table holds: a list grown line by line copies
  // itself over and over, into memory the system must hand over anew each
  // time, and the room a period's lines leave unused is never touched.
  lines_.reserve(
      static_cast<size_t>(ValueToInteger(connection.Scalar(std::string("SELECT count(*) FROM ") + module.lineTable))));
  connection.ForEachRowView(sql, period_.YearRows() ? TParams{} : params,
                       [&](const TRowView& r) { lines_.push_back(LineOfRow(r)); });
  GatherLines();
}

// A bill's lines entered at different times stand apart in the order
// entered; brought together, each bill's keep that order.
void TGstr1Import::GatherLines() {
  auto byBill = [](const TLine& a, const TLine& b) { return a.parentID < b.parentID; };
  if (!std::is_sorted(lines_.begin(), lines_.end(), byBill)) std::stable_sort(lines_.begin(), lines_.end(), byBill);
  lineRuns_.clear();
  for (size_t i = 0; i < lines_.size(); ++i)
    if (i == 0 || lines_[i].parentID != lines_[i - 1].parentID) lineRuns_.push_back({lines_[i].parentID, i});
  lineRunAt_ = 0;
}

struct TGstr1Import::TLineFeed {
  std::mutex mutex;
  std::condition_variable arrived;
  long long through = LLONG_MIN;  // every line of a document with a key up to this one is in
  bool done = false;
  TReadBeside* beside = nullptr;
};

// The year's lines of a kind read on the connection given, beside the walk of
// its documents, which takes each document's lines as soon as they are all
// in. They come by their document's key, each document's in the order
// entered, as ReadLines brings them together; where a key is a text (never
// written by the program) the keys do not come in the order of their numbers,
// and the lines are given all at once, brought together as ReadLines does.
void TGstr1Import::ReadLinesBeside(TConnection& c, const TModule& module, TLineFeed& feed) {
  {
    const std::lock_guard lock(feed.mutex);
    lines_.clear();
    lineRuns_.clear();
    feed.through = LLONG_MIN;
    feed.done = false;
  }
  const std::string table = module.lineTable;
  const std::string columns = LineColumns(c, table);
  const size_t count = static_cast<size_t>(ValueToInteger(c.Scalar("SELECT count(*) FROM " + table)));
  bool inOrder = std::holds_alternative<std::monostate>(
      c.Scalar("SELECT 1 FROM " + table + " WHERE ParentID >= '' LIMIT 1"));
  {
    const std::lock_guard lock(feed.mutex);
    lines_.reserve(count);
  }
  std::vector<TLine> read;
  long long lastParent = LLONG_MIN;
  constexpr size_t kHandedAtOnce = 1024;
  read.reserve(kHandedAtOnce);
  auto hand = [&](bool last) {
    {
      const std::lock_guard lock(feed.mutex);
      for (const TLine& l : read) {
        if (lines_.empty() || l.parentID != lines_.back().parentID) lineRuns_.push_back({l.parentID, lines_.size()});
        lines_.push_back(l);
      }
      if (last) {
        if (!inOrder) GatherLines();
        feed.through = LLONG_MAX;
        feed.done = true;
      } else if (inOrder && !lines_.empty()) {
        // The last document's may go on in the next lines.
        feed.through = lines_.back().parentID - 1;
      }
    }
    read.clear();
    feed.arrived.notify_all();
  };
  c.ForEachRowView("SELECT " + columns + " FROM " + table + " d WHERE d.Gross > 0 ORDER BY d.ParentID, d.mainID", {},
                   [&](const TRowView& r) {
                     read.push_back(LineOfRow(r));
                     if (read.back().parentID < lastParent) inOrder = false;
                     lastParent = read.back().parentID;
                     if (read.size() == kHandedAtOnce) hand(false);
                   });
  hand(true);
}

std::span<const TGstr1Import::TLine> TGstr1Import::LinesOf(const TRow& document) const {
  const long long id = document.I(kMainID);
  if (!feed_) return FoundLines(id);
  // A document's lines are asked for by each section it reaches: copied once.
  if (id == documentLinesOf_ && !documentLines_.empty()) return documentLines_;
  std::unique_lock lock(feed_->mutex);
  while (!feed_->done && feed_->through < id) {
    if (feed_->arrived.wait_for(lock, std::chrono::milliseconds(2), [&] { return feed_->done || feed_->through >= id; }))
      break;
    // Where the lines could not be read beside, they are read here and now.
    if (feed_->beside->Ended()) {
      lock.unlock();
      feed_->beside->Finish();
      lock.lock();
    }
  }
  const std::span<const TLine> found = FoundLines(id);
  documentLines_.assign(found.begin(), found.end());
  documentLinesOf_ = id;
  return documentLines_;
}

std::span<const TGstr1Import::TLine> TGstr1Import::FoundLines(long long id) const {
  auto lines = [&](size_t run) {
    const size_t end = run + 1 < lineRuns_.size() ? lineRuns_[run + 1].begin : lines_.size();
    return std::span<const TLine>(lines_.data() + lineRuns_[run].begin, end - lineRuns_[run].begin);
  };
  // The bills are walked in the order of their keys, as their lines stand:
  // the bill asked is nearly always the one asked last or the next.
  for (size_t run = lineRunAt_; run < std::min(lineRunAt_ + 2, lineRuns_.size()); ++run)
    if (lineRuns_[run].parentID == id) return lines(lineRunAt_ = run);
  auto found = std::lower_bound(lineRuns_.begin(), lineRuns_.end(), id,
                                [](const TLineRun& r, long long key) { return r.parentID < key; });
  if (found == lineRuns_.end() || found->parentID != id) return {};
  return lines(lineRunAt_ = static_cast<size_t>(found - lineRuns_.begin()));
}

// The rows of a walk on a thread of its own, handed over in chunks to the
// import's connection, which writes them in the order made. The chunks on
// their way are few: the walk waits for the writes rather than hold the year.
struct TGstr1Import::TRowRelay {
  explicit TRowRelay(size_t handAt) : handAt_(handAt) {}
  struct TChunk {
    std::vector<TValue> values;  // the rows' values one after another
    // Each row's batch and count of values; a progress text's kNoBatch and place among the texts.
    std::vector<std::pair<size_t, size_t>> entries;
    std::vector<std::string> texts;
  };
  std::exception_ptr failure;  // of a walk whose rows were written in part

  void Begin() {
    const std::lock_guard lock(mutex_);
    making_ = {};
    made_ = 0;
    ended_ = false;
    handed_ = false;
  }
  // A row is made in place after those of the chunk, its key's place first:
  // its values are moved once, by the writer. What a row begun and never
  // ended left goes first.
  std::vector<TValue>& NewRow() {
    making_.values.resize(made_);
    making_.values.emplace_back();
    return making_.values;
  }
  // The values of the row being made since NewRow.
  const TValue* Making() const { return making_.values.data() + made_; }
  // The row made since NewRow is one of the batch, with its key.
  void Made(size_t batch, TValue key) {
    making_.values[made_] = std::move(key);
    making_.entries.emplace_back(batch, making_.values.size() - made_);
    made_ = making_.values.size();
    if (making_.entries.size() >= handAt_) Hand();
  }
  void Tell(std::string text) {
    making_.entries.emplace_back(kNoBatch, making_.texts.size());
    making_.texts.push_back(std::move(text));
    if (making_.entries.size() >= handAt_) Hand();
  }
  // The rows made so far go to be written; the walk waits while enough are on their way.
  void Hand() {
    if (making_.entries.empty()) return;
    std::unique_lock lock(mutex_);
    const size_t bound = writing_ ? kOnTheWay : kAheadOfTheWrites;
    changed_.wait(lock, [this, bound] { return stopped_ || chunks_.ready.size() < bound; });
    if (stopped_) throw std::runtime_error("The GSTR-1 rows are no longer written");
    // A chunk written is filled again: its room is taken once.
    chunks_.Put(making_);
    made_ = 0;
    handed_ = true;
    lock.unlock();
    changed_.notify_all();
  }
  bool Handed() const { return handed_; }
  void End() {
    {
      const std::lock_guard lock(mutex_);
      ended_ = true;
    }
    changed_.notify_all();
  }
  // The writer failed: the walk stops at its next chunk.
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
  }
  // The next chunk in the order made; false once the walk has ended and all are taken.
  bool Take(TChunk& chunk, const TReadBeside& walk) {
    std::unique_lock lock(mutex_);
    writing_ = true;
    if (chunk.entries.capacity() > 0) {
      chunk.values.clear();
      chunk.entries.clear();
      chunk.texts.clear();
      chunks_.GiveBack(chunk);
    }
    // A walk that no thread took never tells its end.
    return chunks_.Take(chunk, lock, changed_, [&] { return ended_ || walk.Ended(); });
  }

 private:
  // A few: rows made far ahead of the writes would only be held in memory.
  static constexpr size_t kOnTheWay = 8;
  // More while the connection clears the period before its first write: the
  // walk goes on meanwhile rather than wait for the clear.
  static constexpr size_t kAheadOfTheWrites = 64;
  const size_t handAt_;
  std::mutex mutex_;
  std::condition_variable changed_;
  TChunkLine<TChunk> chunks_;  // the spare ones written, to be filled again
  TChunk making_;  // on the walk's thread only
  size_t made_ = 0;  // of making_'s values, those of whole rows
  bool ended_ = false, stopped_ = false;
  bool writing_ = false;  // the writes have begun
  bool handed_ = false;  // on the walk's thread only
};

// The HSN summary of the sale bills, made on a thread of its own from what
// the walk gives of each bill, in the order walked.
struct TGstr1Import::THsnFeed {
  struct TBill {
    const TModule* module;
    bool registered;
    std::string stateID, invType;
    double roundOff;
    int sign;
    size_t lines;  // of the chunk's lines, after the bills' before
  };
  struct TChunk {
    std::vector<TBill> bills;
    std::vector<TLine> lines;
  };
  THsnFeed(TGstr1Import& import, size_t billsAtOnce)
      : billsAtOnce_(billsAtOnce), thread_([this, &import] { Sum(import); }) {}
  // The bills given so far are summed before the summary is read; an error of the summing is raised here.
  ~THsnFeed() { End(); }
  void Add(const TModule& module, bool registered, const std::string& stateID, std::string invType, double roundOff,
           int sign, std::span<const TLine> lines) {
    making_.bills.push_back({&module, registered, stateID, std::move(invType), roundOff, sign, lines.size()});
    making_.lines.insert(making_.lines.end(), lines.begin(), lines.end());
    if (making_.bills.size() >= billsAtOnce_) Hand();
  }
  // Waits until every bill given is summed; the summing's error is raised here.
  void Finish() {
    Hand();
    End();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

 private:
  // The summing keeps up with the walk: a few chunks wait at most.
  static constexpr size_t kOnTheWay = 4;
  const size_t billsAtOnce_;
  void Hand() {
    if (making_.bills.empty()) return;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return failed_ || chunks_.ready.size() < kOnTheWay; });
      chunks_.Put(making_);
      if (failed_) chunks_.ready.clear();
    }
    changed_.notify_all();
  }
  void End() {
    {
      const std::lock_guard lock(mutex_);
      ended_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  void Sum(TGstr1Import& import) {
    try {
      for (TChunk chunk;;) {
        {
          std::unique_lock lock(mutex_);
          changed_.wait(lock, [this] { return ended_ || !chunks_.ready.empty(); });
          if (chunks_.ready.empty()) return;
          if (chunk.bills.capacity() > 0) {
            chunk.bills.clear();
            chunk.lines.clear();
            chunks_.GiveBack(chunk);
          }
          chunk = std::move(chunks_.ready.front());
          chunks_.ready.pop_front();
        }
        changed_.notify_all();
        size_t line = 0;
        for (const TBill& b : chunk.bills) {
          import.SumHSN(*b.module, b.registered, b.stateID, b.invType, b.roundOff, b.sign,
                        std::span<const TLine>(chunk.lines.data() + line, b.lines));
          line += b.lines;
        }
      }
    } catch (...) {
      const std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
      failed_ = true;
      chunks_.ready.clear();
    }
    changed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  TChunkLine<TChunk> chunks_;  // the spare ones summed, to be filled again
  TChunk making_;  // on the walk's thread
  bool ended_ = false, failed_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

// The yearly walk tells its progress before each row and leaves out the
// documents dated before GST began (1 July 2017); true for a row to take.
bool TGstr1Import::YearlyStep(const char* prefix, size_t passed, size_t count, const TRow& row,
                              const TGstr1Name& dateColumn) {
  if (!period_.YearRows()) return true;
  if (Progress) {
    std::string text = std::string(prefix) + std::to_string(passed) + "/" + std::to_string(count);
    relay_ ? relay_->Tell(std::move(text)) : Progress(text);
  }
  const TValue& stored = row.Get(dateColumn);
  const std::string* text = std::get_if<std::string>(&stored);
  std::string date = text ? text->substr(0, 10) : ValueToString(stored).substr(0, 10);
  date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
  return date >= "20170701";
}

TGstr1Import::TGstr1Import(TConnection& data, TGstr1Period period, TGstr1Firm firm)
    : data_(data), period_(std::move(period)), firm_(std::move(firm)) {}

TGstr1Import::~TGstr1Import() = default;

void TGstr1Import::Clear(bool unwritten) { ClearGstr1Period(data_, period_, unwritten); }

void TGstr1Import::ReadMasters(TConnection& connection) {
  const TParams firm = {{":FirmID", Whole(period_.FirmID)}};
  auto rows = [&connection](const std::string& sql, const TParams& params) { return Gstr1Rows(connection, sql, params); };
  parties_.clear();
  otherParties_.clear();
  operators_.clear();
  // The accounts are read anew: no recipient of before is kept.
  cur_ = &noRecipient_;
  std::vector<std::pair<long long, TAccount>> accounts;
  for (auto& r : rows("SELECT * FROM mst_Party WHERE FirmID = :FirmID", firm)) {
    accounts.emplace_back(r.I(kMainID), TAccount{{r.S("RegTypeID"), r.S("StateID"), r.S("GSTIN"), r.S("PartyName")},
                                                  r.S("TaxType") == "IGST", r.I("PartyGroupID")});
    parties_.emplace(r.I(kMainID), r);
  }
  // By key, the keys apart: a year's bills look their account up a hundred
  // thousand times, and the keys alone stay in the cache.
  std::sort(accounts.begin(), accounts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  accountIDs_.clear();
  accounts_.clear();
  for (auto& [id, account] : accounts) {
    accountIDs_.push_back(id);
    accounts_.push_back(std::move(account));
  }
  for (auto& r : rows("SELECT * FROM mst_ExParty WHERE FirmID = :FirmID", firm)) otherParties_.emplace(r.I(kMainID), r);
  for (auto& r : rows("SELECT * FROM mst_eComm WHERE FirmID = :FirmID", firm)) operators_.emplace(r.I(kMainID), r);
  items_.clear();
  for (auto& r : rows("SELECT i.mainID, i.ItemName, i.SUnitID, i.HSNCode, u.UnitName FROM mst_Item i"
                      " LEFT JOIN mst_Unit u ON u.mainID = i.SUnitID WHERE i.FirmID = :FirmID",
                      firm))
    items_.emplace(r.I(kMainID), r);
}

// ---- party context -----------------------------------------------------------

TGstr1Import::TAccount* TGstr1Import::FindAccount(long long accountID) {
  const auto at = std::lower_bound(accountIDs_.begin(), accountIDs_.end(), accountID);
  return at == accountIDs_.end() || *at != accountID ? nullptr : &accounts_[static_cast<size_t>(at - accountIDs_.begin())];
}

bool TGstr1Import::AccountContext(long long accountID) {
  const TAccount* found = FindAccount(accountID);
  return found && AccountContext(*found);
}

bool TGstr1Import::AccountContext(const TAccount& a) {
  cur_ = &a.party;
  IsInterState = a.igst || a.party.stateID != firm_.StateID;
  return true;
}

bool TGstr1Import::BillContext(const TRow& bill) {
  const long long account = bill.I(kPartyID);
  TAccount* found = FindAccount(account);
  if (!found) return false;
  // The yearly walk asks of the bill's own account whether it is a cash
  // account, the period's of the account's group; each asked once a run.
  TAccount& a = *found;
  if (a.cash < 0)
    a.cash = period_.YearRows() ? firm_.IsCashAccount && firm_.IsCashAccount(static_cast<int>(account))
                                : firm_.IsCashGroup && firm_.IsCashGroup(static_cast<int>(a.groupID));
  const bool cash = a.cash > 0;
  if (cash) {
    // A bill to a cash account names its customer on the bill itself.
    cashRecipient_ = {bill.S(kCRegTypeID), bill.S(kCStateID), bill.S(kCGSTIN), bill.S(kCParty)};
    cur_ = &cashRecipient_;
    IsInterState = cashRecipient_.stateID != firm_.StateID;
    return true;
  }
  return AccountContext(a);
}

bool TGstr1Import::OtherSupplyContext(const TRow& supply) {
  const long long debit = supply.I(kDebitID);
  if (firm_.IsCashAccount && firm_.IsCashAccount(static_cast<int>(debit))) {
    auto found = otherParties_.find(supply.I(kExPartyID));
    if (found == otherParties_.end()) return false;
    const TRow& p = found->second;
    cashRecipient_ = {p.S("RegTypeID"), p.S("StateID"), p.S("GSTIN"), p.S("PartyName")};
    cur_ = &cashRecipient_;
    IsInterState = cashRecipient_.stateID != firm_.StateID;
    return true;
  }
  return AccountContext(debit);
}

void TGstr1Import::NameUnmatched(const char* kind, const TRow& d, const char* number, const char* date) {
  result_.Unmatched.push_back(std::string(kind) + " " + d.S(number) + " of " + ValueToString(d.Get(date)).substr(0, 10));
}

void TGstr1Import::ClearGathered() {
  billNos_.clear();
  small_.clear();
  nil_.clear();
  hsn_.clear();
  hsnAt_.clear();
  hsnItems_[0].clear();
  hsnItems_[1].clear();
  hsnGroups_.clear();
  docs_.clear();
  numbers_.clear();
}

void TGstr1Import::WalkSales(TConnection& c) {
  const TModule sale{"S", "trn_SaleDetail", "SALE"};
  // What a walk begun before and given up may have gathered goes: the walk
  // of the sales comes first of the run.
  ClearGathered();
  result_.Unmatched.clear();
  for (auto& t : tables_) t->next = t->first;
  ReadMasters(c);
  // The year's sale lines, the most of what the import reads, are read on a
  // connection of their own beside the walk of the bills, which takes each
  // bill's as soon as they are in: the walk's connection has read only, or
  // written only the import's own tables. A period's are read with its bills.
  TLineFeed feed;
  std::optional<TReadBeside> beside;
  struct TFed {
    TLineFeed*& feed;
    ~TFed() { feed = nullptr; }
  } fed{feed_};
  documentLinesOf_ = 0;
  documentLines_.clear();
  // Each kind in turn, the bills of sale first: a small-supply row takes its
  // supply type from the first document that meets it. A document's number
  // is issued whoever its party is; a document naming no party of the firm
  // reaches no section and is named in the result.
  const std::string saleFilter = " AND EntryMode = 'G' AND Flag IN ('S', 'R')";
  if (period_.YearRows()) {
    ClearLines();
    // Read once straight through: the pages read need not stay in memory.
    beside.emplace(c, [this, &feed, &sale](TConnection& lines) { ReadLinesBeside(lines, sale, feed); }, true, true);
    feed.beside = &*beside;
    feed_ = &feed;
  } else {
    ReadLines(c, sale, "trn_Sale", saleFilter);
  }
  // The year's HSN summary of the bills is made beside their walk, from as
  // many bills at a time as rows are handed over.
  std::optional<THsnFeed> hsn;
  struct THsnFed {
    THsnFeed*& feed;
    ~THsnFed() { feed = nullptr; }
  } hsnFed{hsnFeed_};
  if (period_.YearRows() && RowsHandedAtOnce > 0) hsnFeed_ = &hsn.emplace(*this, RowsHandedAtOnce);
  auto& saleNumbers = numbers_["S"];
  ForEachDocument(c, "trn_Sale", "BillDate", saleFilter, BillColumns(c, "trn_Sale"), [&](size_t i, size_t count, const TRow& d) {
    const std::string* flag = std::get_if<std::string>(&d.Get(kFlag));
    const bool isReturn = flag && *flag == "R";
    saleNumbers[d.I(kBookID)].push_back(d.I(kBillNo));
    if (!YearlyStep("Sale=", i, count, d, kBillDate)) return;
    if (!isReturn) ImportDocument("S", d.I(kBookID), d.I(kBillNo), d.S(kBillNo1));
    if (!BillContext(d)) {
      NameUnmatched(isReturn ? "Sale return" : "Sale", d, "BillNo1", "BillDate");
      return;
    }
    const std::string type = d.S(kInvTypeID);
    if (isReturn) {
      // Returns of nil-rated or non-GST bills make no note.
      if (TaxableSaleType(type) || ExportSaleType(type)) ImportCreditNote(d);
      // The year's HSN summary holds no returns.
      if (!period_.YearRows()) ImportHSN(sale, d, -1);
      return;
    }
    if (TaxableSaleType(type))
      Registered() ? ImportB2B(sale, d) : ImportB2C(sale, d);
    else if (ExportSaleType(type))
      ImportExportBill(d);
    else if (NilSaleType(type))
      ImportNilSupply("S", d);
    ImportHSN(sale, d, +1);
  }, BillParts);
  if (hsn) {
    hsnFeed_ = nullptr;
    hsn->Finish();
  }
  if (beside) beside->Finish();
}

// The job-work and service bills and the other outward supplies, after the
// sale bills, on the connection given.
void TGstr1Import::WalkOtherBills(TConnection& c) {
  const TModule job{"J", "trn_JobDtl", "JOBW"}, service{"SRV", "trn_SrvDtl", "SERV"}, other{"O", "", "OOS"};
  const struct {
    const TModule& module;
    const char* table;
    const char* kind;
    const char* prefix;
  } bills[] = {{job, "trn_Job", "Job-work bill", "Jobw="}, {service, "trn_Srv", "Service bill", "Serv="}};
  for (const auto& b : bills) {
    ReadLines(c, b.module, b.table, {});
    ForEachDocument(c, b.table, "BillDate", {}, BillColumns(c, b.table), [&](size_t i, size_t count, const TRow& d) {
      // A bill of another type is no invoice: it counts only in the HSN summary.
      const bool invoice = TaxableBillType(d.S(kInvTypeID));
      numbers_[b.module.code][d.I(kBookID)].push_back(d.I(kBillNo));
      if (!YearlyStep(b.prefix, i, count, d, kBillDate)) return;
      if (invoice) ImportDocument(b.module.code, d.I(kBookID), d.I(kBillNo), d.S(kBillNo1));
      if (!BillContext(d)) {
        NameUnmatched(b.kind, d, "BillNo1", "BillDate");
        return;
      }
      if (invoice) Registered() ? ImportB2B(b.module, d) : ImportB2C(b.module, d);
      ImportHSN(b.module, d, +1);
    });
  }
  ClearLines();
  ForEachDocument(c, "trn_OOS", "BillDate", {}, "*", [&](size_t i, size_t count, const TRow& d) {
    // Its whole number is BillNo1, its printed number BillNo.
    numbers_["O"][0].push_back(d.I(kBillNo1));
    if (!YearlyStep("OOS=", i, count, d, kBillDate)) return;
    ImportDocument("O", 0, d.I(kBillNo1), d.S(kBillNo));
    if (!OtherSupplyContext(d)) {
      NameUnmatched("Other outward supply", d, "BillNo", "BillDate");
      return;
    }
    // One at 0 % or less is nil-rated, exempted or non-GST.
    if (d.N(kGSTRate) > 0)
      Registered() ? ImportB2B(other, d) : ImportB2C(other, d);
    else
      ImportNilSupply("O", d);
  });
}

void TGstr1Import::RelayedWalk(TConnection& c, TRowRelay& relay) {
  const bool apart = &c != &data_;
  relay.Begin();
  relay_ = apart ? &relay : nullptr;
  struct TEnd {
    TGstr1Import& import;
    TRowRelay& relay;
    ~TEnd() {
      import.relay_ = nullptr;
      relay.End();
    }
  } end{*this, relay};
  try {
    WalkSales(c);
    WalkOtherBills(c);
    if (apart) relay.Hand();
  } catch (...) {
    // Begun anew on the import's connection where none of its rows was
    // handed over; once some are written, the run fails with the error.
    if (!apart || !relay.Handed()) throw;
    relay.failure = std::current_exception();
  }
}

// The rows handed over are written as the walk would have written them
// itself, row by row, each full batch with those before it; the progress
// texts are told in their place among them.
void TGstr1Import::WriteRelayed(TRowRelay& relay, TReadBeside& walk, TGstr1PeriodClear* clear) {
  std::vector<TBatchInsert*> writers;
  std::vector<TValue> row;
  try {
    for (TRowRelay::TChunk chunk; relay.Take(chunk, walk);) {
      // The rows the clear keeps go back as soon as they are read, between
      // two chunks: the writes wait for the walk more than it waits for them.
      if (clear && clear->Ready()) {
        FinishClear(*clear);
        clear = nullptr;
      }
      {
        const std::lock_guard lock(batchesMutex_);
        writers.clear();
        for (const TBatch& b : batches_) writers.push_back(b.rows.get());
      }
      size_t value = 0;
      for (const auto& [batch, size] : chunk.entries) {
        if (batch == kNoBatch) {
          Progress(chunk.texts[size]);
          continue;
        }
        row.assign(std::make_move_iterator(chunk.values.begin() + static_cast<std::ptrdiff_t>(value)),
                   std::make_move_iterator(chunk.values.begin() + static_cast<std::ptrdiff_t>(value + size)));
        value += size;
        if (writers[batch]->Add(std::move(row))) FlushFull(batch);
      }
    }
  } catch (...) {
    relay.Stop();
    throw;
  }
}

namespace {
// The rows a clear keeps, read beside, could not be read there: the run is
// undone and made again with a clear that sets them aside itself.
struct EKeptUnread : std::runtime_error {
  EKeptUnread() : std::runtime_error("The rows kept beside the period's could not be read") {}
};
}  // namespace

void TGstr1Import::FinishClear(TGstr1PeriodClear& clear) {
  if (!clear.Finish()) throw EKeptUnread();
}

// ---- the run -----------------------------------------------------------------

TGstr1ImportResult TGstr1Import::Run() {
  // A transaction of its own has written nothing when the period is cleared.
  const bool fresh = !data_.InTransaction();
  try {
    return RunOnce(fresh);
  } catch (const EKeptUnread&) {
    return RunOnce(false);
  }
}

TGstr1ImportResult TGstr1Import::RunOnce(bool fresh) {
  result_ = {};
  salesWalkedBeside_ = false;
  billPartsBeside_ = 0;
  ClearGathered();
  stateCodes_.clear();
  advances_.clear();
  batches_.clear();
  tables_.clear();
  rateBatches_.clear();
  b2bBatch_ = kNoBatch;
  std::future<std::vector<std::string>> repeated;
  data_.InTransaction([this, &repeated, fresh] {
    // Each line the import writes names a row it has written (Write checks
    // it): the engine's check of every line and of every row against the
    // lines, a look-up each, rests meanwhile, and each table's rows go in as
    // soon as a statement's worth is made. Left as it is where the
    // transaction holds violations not yet resolved.
    sqlite3* const handle = data_.Handle();
    std::optional<TForeignKeysOff> unchecked;
    if (ForeignKeysEnforced(handle) && !ForeignKeyViolationsPending(handle)) unchecked.emplace(handle);
    flushApart_ = !ForeignKeysEnforced(handle);
    // A table's next key is its counter's where the counter is past every
    // key it holds: clearing the table cannot move it, and the keys are found
    // before the clear. A table keyed past its counter is read once cleared.
    KeepTableKeys();
    const bool keysKept = std::all_of(tables_.begin(), tables_.end(), [](const auto& t) { return t->counted; });
    if (!keysKept) {
      Clear(fresh);
      tables_.clear();
      KeepTableKeys();
    }
    // The year's sale bills, the most of the import, then its job-work and
    // service bills and other outward supplies are walked on a connection and
    // a thread of their own (they read none of the tables written), while the
    // import's connection clears the period and writes the rows they make in
    // the order made; where no thread takes the walk, it runs here.
    if (period_.YearRows() && RowsHandedAtOnce > 0) {
      TRowRelay relay(RowsHandedAtOnce);
      // The bills too are read once straight through.
      TReadBeside walk(data_, [this, &relay](TConnection& c) { RelayedWalk(c, relay); }, true, true);
      // The rows a table keeps besides the period's, where they are read
      // beside, go back once the walk's are written: those are keyed past them.
      std::optional<TGstr1PeriodClear> clear;
      if (keysKept) clear.emplace(data_, period_, fresh);
      WriteRelayed(relay, walk, clear ? &*clear : nullptr);
      walk.Finish();
      salesWalkedBeside_ = walk.RanBeside();
      if (relay.failure) std::rethrow_exception(relay.failure);
      if (clear) FinishClear(*clear);
    } else {
      if (keysKept) Clear(fresh);
      WalkSales(data_);
      WalkOtherBills(data_);
    }
    // The bills' numbers are all met: the repeated ones are found on a thread
    // of their own while the vouchers are walked and the rows written.
    repeated = std::async(std::launch::async, [this] { return RepeatedNumbers(billNos_); });
    ForEachDocument("trn_Adv", "AdvDate", {}, "*", [&](size_t i, size_t count, const TRow& v) {
      if (!YearlyStep("Note=", i, count, v, kAdvDate)) return;
      const std::string type = v.S("Type"), direction = v.S("IsReturn");
      const bool note = (type == "C" || type == "D") && (direction == "Outward" || direction.empty());
      if (!note && type != "R" && type != "A") return;
      // A voucher's party is its account, never a cash customer.
      if (!AccountContext(v.I(kPartyID))) {
        NameUnmatched(note ? (type == "C" ? "Credit note" : "Debit note") : "Advance", v, "BillNo", "AdvDate");
        return;
      }
      note ? ImportNoteVoucher(v) : ImportAdvance(type, v);
    });
    // Self invoices count only among the documents issued (the year's all of them, whatever their date).
    ForEachDocument("trn_RCM", "BillDate", {}, "mainID, BillNo, BillNo1", [&](size_t, size_t, const TRow& r) {
      ImportDocument("RCM", 0, r.I(kBillNo), r.S(kBillNo1));
    });
    WriteSmallSupplies();
    WriteNilSupplies();
    WriteHSN();
    WriteAdvances();
    WriteDocuments();
    FlushRows();
  });
  result_.DuplicateBillNos = repeated.get();
  return result_;
}

void TGstr1Import::TallyBillNo(const std::string& billNo) { billNos_.push_back(billNo); }

// The numbers met more than once, in the order each was first met: the
// numbers are sorted once at the end, which costs a year's bills less than
// a table of them kept up to date at every bill.
std::vector<std::string> TGstr1Import::RepeatedNumbers(const std::vector<std::string>& numbers) {
  std::vector<size_t> order(numbers.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int c = numbers[a].compare(numbers[b]);
    return c < 0 || (c == 0 && a < b);
  });
  std::vector<size_t> firsts;
  for (size_t i = 0; i < order.size();) {
    size_t j = i + 1;
    while (j < order.size() && numbers[order[j]] == numbers[order[i]]) ++j;
    if (j - i > 1) firsts.push_back(order[i]);
    i = j;
  }
  std::sort(firsts.begin(), firsts.end());
  std::vector<std::string> repeated;
  repeated.reserve(firsts.size());
  for (size_t at : firsts) repeated.push_back(numbers[at]);
  return repeated;
}

TValue TGstr1Import::PeriodMonth() const { return Whole(period_.PeriodNo); }

double TGstr1Import::LargeLimit(const TRow& document, const TGstr1Name& dateColumn) const {
  const std::string date = document.S(dateColumn);
  // The stored "yyyy-MM-dd" read by hand: the year's bills are many.
  auto digits = [&](size_t from, size_t count) {
    int n = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (date[i] < '0' || date[i] > '9') return -1;
      n = n * 10 + (date[i] - '0');
    }
    return n;
  };
  if (date.size() >= 10 && date[4] == '-' && date[7] == '-' && digits(0, 4) >= 0 && digits(5, 2) >= 0 &&
      digits(8, 2) >= 0)
    return Gstr1B2CLLimit(period_, QDate(digits(0, 4), digits(5, 2), digits(8, 2)));
  return Gstr1B2CLLimit(period_, QDate::fromString(QString::fromStdString(date.substr(0, 10)), "yyyy-MM-dd"));
}

TColumnValues TGstr1Import::PeriodRow(TColumnValues columns) const {
  TColumnValues row = {{"FinYearID", Whole(period_.FinYearID)},
                       {"FirmID", Whole(period_.FirmID)},
                       {"iMonth", PeriodMonth()},
                       {"iYear", Whole(period_.PeriodYear)}};
  row.insert(row.end(), std::make_move_iterator(columns.begin()), std::make_move_iterator(columns.end()));
  return row;
}

void TGstr1Import::InsertRateRows(const std::string& table, long long parent, const std::vector<TRateRow>& rows,
                                  bool stateTaxes) {
  if (rows.empty()) return;
  auto kind = std::find_if(rateBatches_.begin(), rateBatches_.end(),
                           [&](const TRateBatch& k) { return k.stateTaxes == stateTaxes && k.table == table; });
  if (kind == rateBatches_.end()) {
    std::vector<std::string> names = {"ParentID", "Rate", "TValue", "IGST"};
    if (stateTaxes) names.insert(names.end(), {"CGST", "SGST"});
    names.push_back("Cess");
    rateBatches_.push_back({table, stateTaxes, Batch(table, names)});
    kind = rateBatches_.end() - 1;
  }
  for (const TRateRow& r : rows) {
    std::vector<TValue>& row = NewRow();
    Append(row, Whole(parent), Number(r.rate), Number(r.tvalue), Number(r.igst));
    if (stateTaxes) Append(row, Number(r.cgst), Number(r.sgst));
    row.push_back(Number(r.cess));
    Write(kind->batch);
  }
}

// The rows are written many to a statement, each kind's statement prepared
// once per run. Each row is given the key the table would give it, in the
// order the rows are made, so that a section's rows keep that order whatever
// statement writes them, and a line names its row before the row is written.
size_t TGstr1Import::Batch(const std::string& table, const std::vector<std::string>& columns) {
  auto same = [&](const TBatch& b) {
    if (b.table->name != table || b.rows->Columns().size() != columns.size() + 1) return false;
    return std::equal(columns.begin(), columns.end(), b.rows->Columns().begin() + 1);
  };
  auto batch = std::find_if(batches_.begin(), batches_.end(), same);
  if (batch != batches_.end()) return static_cast<size_t>(batch - batches_.begin());
  TTableKeys* keys = TableKeys(table);
  std::vector<std::string> names = {"mainID"};
  names.insert(names.end(), columns.begin(), columns.end());
  // A batch made on the walk's thread is only made there: its statement is
  // prepared at its first write, on the import's connection.
  const TTableKeys* parent = nullptr;
  size_t parentAt = 0;
  if (keys->lines)
    for (const TGstr1Table& s : Gstr1SectionTables())
      if (table == s.lineTable) {
        const auto at = std::find(names.begin(), names.end(), "ParentID");
        if (at != names.end()) {
          parent = TableKeys(s.table);
          parentAt = static_cast<size_t>(at - names.begin());
        }
      }
  auto rows = std::make_unique<TBatchInsert>(data_, table, std::move(names));
  const std::lock_guard lock(batchesMutex_);
  batches_.push_back({keys, std::move(rows), parent, parentAt});
  return batches_.size() - 1;
}

TGstr1Import::TTableKeys* TGstr1Import::TableKeys(const std::string& table) {
  auto kept = std::find_if(tables_.begin(), tables_.end(), [&](const auto& t) { return t->name == table; });
  if (kept != tables_.end()) return kept->get();
  if (relay_) throw std::logic_error("The keys of " + table + " were not found before the walk");
  auto t = std::make_unique<TTableKeys>();
  t->name = table;
  t->lines = std::any_of(Gstr1SectionTables().begin(), Gstr1SectionTables().end(),
                         [&](const TGstr1Table& s) { return table == s.lineTable; });
  // The key after the last one the table ever gave, as its counter keeps it.
  const bool sequences = !std::holds_alternative<std::monostate>(
      data_.Scalar("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'"));
  const TValue seq =
      sequences ? data_.Scalar("SELECT seq FROM sqlite_sequence WHERE name = :t", {{":t", Text(table)}}) : TValue{};
  const TValue held = data_.Scalar("SELECT max(mainID) FROM " + table);
  const long long last = ValueToInteger(held);
  // An empty table stays so.
  t->counted = std::holds_alternative<std::monostate>(held) ||
               (!std::holds_alternative<std::monostate>(seq) && ValueToInteger(seq) >= last);
  t->first = t->next = 1 + std::max(last, ValueToInteger(seq));
  tables_.push_back(std::move(t));
  return tables_.back().get();
}

void TGstr1Import::KeepTableKeys() {
  for (const TGstr1Table& s : Gstr1SectionTables())
    for (const char* table : {s.table, s.lineTable})
      if (*table) TableKeys(table);
}

std::vector<TValue>& TGstr1Import::NewRow() {
  if (relay_) return relay_->NewRow();
  rowValues_.clear();
  rowValues_.emplace_back();
  return rowValues_;
}

long long TGstr1Import::Write(size_t batch) {
  TBatch& b = batches_[batch];
  // A line names a row of this run: the engine's own check of the key rests
  // while the import writes (Run), so a fault of the import's own that made
  // one name another fails the run here, as that check would have.
  if (b.parent) {
    const TValue& parent = (relay_ ? relay_->Making() : rowValues_.data())[b.parentAt];
    const long long* key = std::get_if<long long>(&parent);
    if (key ? *key < b.parent->first || *key >= b.parent->next : !std::holds_alternative<std::monostate>(parent))
      throw std::logic_error("A line of " + b.table->name + " names no row the run wrote");
  }
  const long long id = b.table->next++;
  if (relay_) {
    relay_->Made(batch, Whole(id));
    return id;
  }
  rowValues_[0] = Whole(id);
  if (b.rows->Add(std::move(rowValues_))) FlushFull(batch);
  return id;
}

long long TGstr1Import::Insert(const std::string& table, TColumnValues columns) {
  std::vector<std::string> names;
  names.reserve(columns.size());
  for (const auto& c : columns) names.push_back(c.first);
  const size_t batch = Batch(table, names);
  std::vector<TValue>& row = NewRow();
  for (auto& c : columns) row.push_back(std::move(c.second));
  return Write(batch);
}

void TGstr1Import::FlushRows() {
  const std::lock_guard lock(batchesMutex_);
  // A line is written after the row it names.
  for (const bool lines : {false, true})
    for (TBatch& b : batches_)
      if (b.table->lines == lines) b.rows->Flush();
}

void TGstr1Import::FlushFull(size_t batch) {
  if (!flushApart_) return FlushRows();
  const std::lock_guard lock(batchesMutex_);
  batches_[batch].rows->Flush();
}

std::string TGstr1Import::ECommGSTIN(const TModule& module, const TRow& document, bool* throughOperator) const {
  const bool through = std::string(module.code) == "S" && document.Is(kIseComm, "Yes") && document.I(kECommID) > 0;
  if (throughOperator) *throughOperator = through;
  if (!through) return {};
  auto found = operators_.find(document.I(kECommID));
  return found == operators_.end() ? std::string() : found->second.S("GSTIN");
}

const std::vector<TGstr1Import::TRateRow>& TGstr1Import::RateRows(const TModule& module, const TRow& document) {
  std::vector<TRateRow>& rows = rateRows_;
  rows.clear();
  if (!*module.lineTable) {
    // An other outward supply is one line at its own rate, without round-off.
    rows.push_back({document.N(kGSTRate), document.N(kGross), document.N(kIGST), document.N(kCGST),
                    document.N(kSGST), document.N(kCess)});
    return rows;
  }
  const bool sale = std::string(module.code) == "S";
  double carry = document.N(kROff);
  for (const TLine& line : LinesOf(document)) {
    const double rate = line.cgstRt + line.sgstRt + line.igstRt;
    auto row = std::find_if(rows.begin(), rows.end(), [rate](const TRateRow& r) { return r.rate == rate; });
    if (row == rows.end()) {
      rows.push_back({rate});
      row = rows.end() - 1;
    }
    row->tvalue += line.gross + carry;
    row->cgst += line.cgst;
    row->sgst += line.sgst;
    row->igst += line.igst;
    row->cess += line.cess + (sale ? line.acess : 0.0);
    carry = 0;
  }
  return rows;
}

// ---- business to business ----------------------------------------------------

void TGstr1Import::ImportB2B(const TModule& module, const TRow& document) {
  const std::string code = module.code;
  const bool other = code == "O";
  // A sale billed under reverse charge says so: the recipient pays its tax.
  const bool reverseCharge = code == "S" && document.Is(kIsRevCharge, "Yes");
  // The yearly rows carry no header IGST.
  const bool headerIGST = !period_.YearRows();
  if (b2bBatch_ == kNoBatch) {
    std::vector<std::string> names = {"FinYearID", "FirmID", "iMonth",  "iYear",     "InvTypeID", "GSTIN",
                                      "PartyName", "InvNo",  "InvDt",   "InvAmt",    "StateID",   "IsRCharge",
                                      "eGSTIN",    "SalesID", "ModName"};
    if (headerIGST) names.push_back("IGST");
    b2bBatch_ = Batch("G1_B2B", names);
  }
  std::vector<TValue>& row = NewRow();
  Append(row, Whole(period_.FinYearID), Whole(period_.FirmID), PeriodMonth(), Whole(period_.PeriodYear),
         Text(B2BInvoiceType(code, document.S(kInvTypeID))), Text(cur_->gstin), Text(cur_->name),
         Text(document.S(other ? kBillNo : kBillNo1)), document.Get(kBillDate), Number(document.N(kNet)),
         Text(cur_->stateID), Text(reverseCharge ? "Yes" : "No"), Text(ECommGSTIN(module, document, nullptr)),
         Whole(document.I(kMainID)), Text(module.modName));
  if (headerIGST) row.push_back(Number(document.N(kIGST)));
  const long long parent = Write(b2bBatch_);
  InsertRateRows("G1_B2BDtl", parent, RateRows(module, document), true);
}

// ---- business to consumer ----------------------------------------------------

void TGstr1Import::ImportB2C(const TModule& module, const TRow& document) {
  const std::string code = module.code;
  bool throughOperator = false;
  const std::string eGSTIN = ECommGSTIN(module, document, &throughOperator);
  if (IsInterState && document.N(kNet) > LargeLimit(document, kBillDate)) {
    const long long parent = Insert("G1_B2CL", PeriodRow({{"GSTIN", Text(cur_->gstin)},
                                                          {"InvNo", Text(document.S(code == "O" ? kBillNo : kBillNo1))},
                                                          {"InvDt", document.Get(kBillDate)},
                                                          {"InvAmt", Number(document.N(kNet))},
                                                          {"StateID", Text(cur_->stateID)},
                                                          {"eGSTIN", Text(eGSTIN)}}));
    InsertRateRows("G1_B2CLDtl", parent, RateRows(module, document), false);
    return;
  }
  if (code == "S" && document.N(kGross) <= 0) return;
  const std::string type = throughOperator ? "01" : "02";
  for (const TRateRow& r : RateRows(module, document)) {
    TSmallRow& row = SmallRow(type, eGSTIN, r.rate);
    row.amounts.tvalue += r.tvalue;
    row.amounts.igst += r.igst;
    row.amounts.cgst += r.cgst;
    row.amounts.sgst += r.sgst;
    row.amounts.cess += r.cess;
  }
}

std::string TGstr1Import::PlaceSupplyType() const {
  return cur_->stateID == firm_.StateID ? Gstr1Portal().intraState : Gstr1Portal().interState;
}

TGstr1Import::TSmallRow& TGstr1Import::SmallRow(const std::string& type, const std::string& eGSTIN, double rate) {
  // One row per place, type and rate, and within the operators' type one per
  // operator, as the portal keys them: one operator's sales never stand under
  // another's GSTIN. The supply type is the place's.
  auto row = std::find_if(small_.begin(), small_.end(), [&](const TSmallRow& s) {
    return s.stateID == cur_->stateID && s.invTypeID == type && s.rate == rate && s.eGSTIN == eGSTIN;
  });
  if (row != small_.end()) return *row;
  small_.push_back({cur_->stateID, type, PlaceSupplyType(), eGSTIN, rate, {}});
  return small_.back();
}

void TGstr1Import::WriteSmallSupplies() {
  for (const TSmallRow& s : small_)
    Insert("G1_B2CS", PeriodRow({{"SuppTypeID", Text(s.suppTypeID)},
                                 {"InvTypeID", Text(s.invTypeID)},
                                 {"eGSTIN", Text(s.eGSTIN)},
                                 {"StateID", Text(s.stateID)},
                                 {"Rate", Number(s.rate)},
                                 {"TValue", Number(s.amounts.tvalue)},
                                 {"IGST", Number(s.amounts.igst)},
                                 {"CGST", Number(s.amounts.cgst)},
                                 {"SGST", Number(s.amounts.sgst)},
                                 {"Cess", Number(s.amounts.cess)}}));
}

// ---- exports and nil-rated supplies ------------------------------------------

void TGstr1Import::ImportExportBill(const TRow& bill) {
  const TModule sale{"S", "trn_SaleDetail", "SALE"};
  TColumnValues columns = PeriodRow({{"TypeID", Text(bill.S(kInvTypeID) == "WEXP" ? "01" : "02")},
                                     {"InvNo", Text(bill.S(kBillNo1))},
                                     {"InvDt", bill.Get(kBillDate)},
                                     {"InvAmt", Number(bill.N(kNet))},
                                     {"SBillNo", Text(bill.S("ShipBillNo"))},
                                     {"PortCode", Text(bill.S("PortCode"))}});
  if (DateSet(bill.S("ShipBillDate"))) columns.push_back({"SBillDt", bill.Get("ShipBillDate")});
  const long long parent = Insert("G1_Exp", std::move(columns));
  // The cess of an export with payment of integrated tax is kept with its rate
  // (without it the return lost the cess).
  for (const TRateRow& r : RateRows(sale, bill))
    Insert("G1_ExpDtl", {{"ParentID", Whole(parent)},
                         {"Rate", Number(r.rate)},
                         {"TValue", Number(r.tvalue)},
                         {"IGST", Number(r.igst)},
                         {"Cess", Number(r.cess)}});
}

void TGstr1Import::ImportNilSupply(const std::string& kind, const TRow& document) {
  const bool within = cur_->stateID == firm_.StateID && !IsInterState;
  const std::string supply = Registered() ? (within ? "02" : "01") : (within ? "04" : "03");
  double TNilRow::*column = nullptr;
  if (kind == "S") {
    column = document.S(kInvTypeID) == "EXE" ? &TNilRow::nil : &TNilRow::nonGST;
  } else {
    auto credited = parties_.find(document.I("CreditID"));
    if (credited == parties_.end()) {
      // Its value would be lost without a word: the supply is named instead.
      result_.Unmatched.push_back("Other outward supply " + document.S(kBillNo) + " of " +
                                  ValueToString(document.Get(kBillDate)).substr(0, 10));
      return;
    }
    const std::string rateType = credited->second.S("RateType");
    if (rateType == "Nil") column = &TNilRow::nil;
    if (rateType == "Exempted") column = &TNilRow::exempted;
    if (rateType == "Non-GST") column = &TNilRow::nonGST;
  }
  auto row = std::find_if(nil_.begin(), nil_.end(), [&](const TNilRow& n) { return n.suppTypeID == supply; });
  if (row == nil_.end()) {
    nil_.push_back({supply});
    row = nil_.end() - 1;
  }
  if (column) (*row).*column += document.N(kNet);
}

void TGstr1Import::WriteNilSupplies() {
  for (const TNilRow& n : nil_)
    Insert("G1_Nil", PeriodRow({{"SuppTypeID", Text(n.suppTypeID)},
                                {"NilAmt", Number(n.nil)},
                                {"ExeAmt", Number(n.exempted)},
                                {"NGSTAmt", Number(n.nonGST)}}));
}

// ---- credit and debit notes ----------------------------------------------------

long long TGstr1Import::InsertNote(const std::string& noteType, const std::string& vouNo, const TValue& vouDt,
                                   const std::string& invNo, const TValue& invDt, double invAmt, double igst,
                                   const std::string& reason, const std::string& exportType,
                                   const std::string& invType, bool reverseCharge) {
  // A note on an export stands among the unregistered buyers' notes whoever
  // bought it, as the export stood among the exports; its place of supply
  // lies outside India, so it names no state.
  const bool exported = !exportType.empty();
  TColumnValues columns = PeriodRow({{"Tag", Text(Registered() && !exported ? "R" : "U")},
                                     {"GSTIN", Text(cur_->gstin)},
                                     {"NoteTypeID", Text(noteType)},
                                     {"VouTypeID", Text(exported ? exportType : "B2CL")},
                                     {"VouNo", Text(vouNo)},
                                     {"VouDt", vouDt},
                                     {"InvNo", Text(invNo)},
                                     {"InvAmt", Number(invAmt)},
                                     {"RetReason", Text(reason)},
                                     {"StateID", Text(exported ? std::string() : cur_->stateID)}});
  // A note without the date of its invoice keeps it empty, never a zero date; where
  // the year's file names the invoice, the checks name the note instead.
  if (DateSet(ValueToString(invDt))) columns.push_back({"InvDt", invDt});
  if (!invType.empty()) {
    columns.push_back({"InvTypeID", Text(invType)});
    columns.push_back({"IsRCharge", Text(reverseCharge ? "Yes" : "No")});
  }
  if (!period_.YearRows()) columns.push_back({"IGST", Number(igst)});
  return Insert("G1_CnDn", std::move(columns));
}

void TGstr1Import::ImportCreditNote(const TRow& saleReturn) {
  const TModule sale{"S", "trn_SaleDetail", "SALE"};
  // Only a return of a large inter-state supply or of an export is a note of
  // its own for an unregistered buyer: the supply it lowers was reported
  // invoice by invoice. A returned export is a note of its export's kind, with
  // the taxes the return carries.
  const std::string type = saleReturn.S(kInvTypeID);
  const std::string exportType = type == "WEXP" ? "EXPWP" : type == "ZERO" ? "EXPWOP" : "";
  const bool large = IsInterState && saleReturn.N(kNet) > LargeLimit(saleReturn, kBillDate);
  if (Registered() || large || !exportType.empty()) {
    // The return is of its bill's kind, whatever year the bill is of.
    const long long parent = InsertNote("01", saleReturn.S(kBillNo1), saleReturn.Get(kBillDate),
                                        saleReturn.S("oBillNo"), saleReturn.Get("oBillDate"), saleReturn.N(kNet),
                                        saleReturn.N(kIGST), "01-Sales Return", exportType,
                                        B2BInvoiceType("S", type), saleReturn.Is(kIsRevCharge, "Yes"));
    InsertRateRows("G1_CnDnDtl", parent, RateRows(sale, saleReturn), true);
    return;
  }
  if (saleReturn.N(kGross) <= 0) return;
  bool throughOperator = false;
  const std::string eGSTIN = ECommGSTIN(sale, saleReturn, &throughOperator);
  for (const TRateRow& r : RateRows(sale, saleReturn)) {
    TSmallRow& row = SmallRow(throughOperator ? "01" : "02", eGSTIN, r.rate);
    row.amounts.tvalue -= r.tvalue;
    row.amounts.cgst -= r.cgst;
    row.amounts.sgst -= r.sgst;
    row.amounts.igst -= r.igst;
    row.amounts.cess -= r.cess;
  }
}

void TGstr1Import::ImportNoteVoucher(const TRow& voucher) {
  const bool credit = voucher.S("Type") == "C";
  double total = 0;
  for (const auto& slab : kSlabs)
    if (voucher.N(std::string("Net") + slab.suffix) > 0) total += voucher.N(std::string("Net") + slab.suffix);
  // The large-supply limit is the whole note's, as for an invoice.
  const bool large = IsInterState && total > LargeLimit(voucher, kAdvDate);
  std::vector<TRateRow> slabs;  // of a note of its own
  for (const auto& slab : kSlabs) {
    const std::string sfx = slab.suffix;
    const double net = voucher.N("Net" + sfx);
    if (net <= 0) continue;
    const double amt = voucher.N("Amt" + sfx), cgst = voucher.N("CGST" + sfx), sgst = voucher.N("SGST" + sfx),
                 igst = voucher.N("IGST" + sfx);
    if (Registered() || large) {
      slabs.push_back({slab.rate, amt, igst, cgst, sgst, 0});
      continue;
    }
    TSmallRow& row = SmallRow("02", "", slab.rate);
    const double sign = credit ? -1 : 1;
    row.amounts.tvalue += sign * amt;
    row.amounts.cgst += sign * cgst;
    row.amounts.sgst += sign * sgst;
    row.amounts.igst += sign * igst;
    // A credit note that takes a row to nothing removes it; each amount is
    // tested, so that amounts of opposite sign never cancel into a deletion.
    const TRateRow& a = row.amounts;
    if (credit && std::fabs(a.tvalue) < 0.005 && std::fabs(a.cgst) < 0.005 && std::fabs(a.sgst) < 0.005 &&
        std::fabs(a.igst) < 0.005 && std::fabs(a.cess) < 0.005)
      small_.erase(small_.begin() + (&row - small_.data()));
  }
  if (slabs.empty()) return;
  // A registered buyer's note is of the kind of the bill it corrects: an
  // earlier year's bill is read from the year before's file (this year's the
  // files read themselves); one found nowhere the checks name.
  std::string invType;
  bool reverseCharge = false;
  if (Registered()) EarlierYearInvoice(voucher.S("RefNo"), ValueToString(voucher.Get("RefDate")), invType, reverseCharge);
  // One note of the voucher's number, worth all its slabs, with a line per slab's rate.
  const long long parent =
      InsertNote(credit ? "01" : "02", voucher.S(kBillNo), voucher.Get(kAdvDate), voucher.S("RefNo"),
                 voucher.Get("RefDate"), total, voucher.N(kIGST), NoteReasonText(voucher.S("RetReason")), {},
                 invType, reverseCharge);
  InsertRateRows("G1_CnDnDtl", parent, slabs, true);
}

bool TGstr1Import::EarlierYearInvoice(const std::string& number, const std::string& date, std::string& invType,
                                      bool& reverseCharge) {
  if (number.empty() || !DateSet(date) || date.substr(0, 10) >= std::to_string(period_.FromYear) + "-04-01")
    return false;
  std::error_code ec;
  if (!previousYear_) {
    if (firm_.PreviousYearFile.empty() || !std::filesystem::is_regular_file(firm_.PreviousYearFile, ec)) return false;
    auto previous = std::make_unique<TConnection>();
    previous->OpenChecked(firm_.PreviousYearFile, kFirmYearSourceKind);
    previousYear_ = std::move(previous);
  }
  const TParams key = {{":FirmID", Whole(period_.FirmID)},
                       {":FinYearID", Whole(period_.FinYearID - 1)},
                       {":No", Text(number)},
                       {":Date", Text(date.substr(0, 10))}};
  const char* const where = " WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND substr(BillDate, 1, 10) = :Date";
  bool found = false;
  previousYear_->ForEachRow(std::string("SELECT InvTypeID, IsRevCharge FROM trn_Sale") + where +
                                " AND Flag = 'S' AND BillNo1 = :No ORDER BY mainID LIMIT 1",
                            key, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                              found = true;
                              invType = B2BInvoiceType("S", ValueToString(v[0]));
                              reverseCharge = ValueToString(v[1]) == "Yes";
                            });
  // A job-work or service bill or an other outward supply (whose printed
  // number is its BillNo) is a regular supply.
  const std::pair<const char*, const char*> others[] = {
      {"trn_Job", "BillNo1"}, {"trn_Srv", "BillNo1"}, {"trn_OOS", "BillNo"}};
  for (const auto& [table, column] : others) {
    if (found) break;
    found = !std::holds_alternative<std::monostate>(previousYear_->Scalar(
        std::string("SELECT mainID FROM ") + table + where + " AND " + column + " = :No LIMIT 1", key));
    if (found) invType = "01";
  }
  return found;
}

// ---- HSN summary ---------------------------------------------------------------

void TGstr1Import::ImportHSN(const TModule& module, const TRow& bill, int sign) {
  if (hsnFeed_)
    hsnFeed_->Add(module, Registered(), cur_->stateID, bill.S(kInvTypeID), bill.N(kROff), sign, LinesOf(bill));
  else
    SumHSN(module, Registered(), cur_->stateID, bill.S(kInvTypeID), bill.N(kROff), sign, LinesOf(bill));
}

void TGstr1Import::SumHSN(const TModule& module, bool registered, const std::string& stateID,
                          const std::string& invType, double roundOff, int sign, std::span<const TLine> lines) {
  const std::string code = module.code;
  const bool sale = code == "S", service = code == "SRV";
  const bool quantity = sale || (code == "J" && firm_.QtyAddInHSN == "Yes" && !period_.YearRows());
  // The period's layout: one row per item, or per code, rate and unit, those
  // split by whether the buyer is registered.
  const TGstr1HsnLayout layout = Gstr1HsnLayout(period_);
  const std::string tag = layout == TGstr1HsnLayout::ByRateAndBuyer ? (registered ? "R" : "U") : "";
  // The taxes stand under the heads the bill's supply bears, as the invoice
  // sections report them to the portal (the heads as charged would set the
  // summary against those sections).
  const bool interState = InterStateDocument(module, invType, stateID);
  double carry = roundOff;
  for (const TLine& line : lines) {
    const THsnItem& item = HsnItem(line.itemID, service);
    const double rate = layout == TGstr1HsnLayout::ByItem ? 0 : line.cgstRt + line.sgstRt + line.igstRt;
    // By rate, the items of one code and unit share its row; an item without
    // a code stays on its own, named.
    const bool ownRow = layout == TGstr1HsnLayout::ByItem || item.code.empty();
    const THsnKey key{rate == 0 ? 0.0 : rate, tag.empty() ? '\0' : tag[0], ownRow, ownRow ? line.itemID : item.group};
    auto [at, made] = hsnAt_.try_emplace(key, hsn_.size());
    if (made) {
      THsnRow h;
      h.itemID = line.itemID;
      h.hsnCode = item.hsnCode;
      h.itemName = item.itemName;
      h.unitID = item.unitID;
      h.unitName = item.unitName;
      h.code = item.code;
      h.rate = rate;
      h.tag = tag;
      hsn_.push_back(std::move(h));
    }
    THsnRow* row = &hsn_[at->second];
    const bool serviceCode = item.serviceCode;
    // Each sum is kept rounded after every line.
    auto add = [sign](double& column, double value) { column = Round2(column + sign * value); };
    if (quantity && !serviceCode) {
      row->hasQty = true;
      row->qty = Round2(row->qty + sign * line.quantity);
    }
    add(row->amount, line.net);
    add(row->tvalue, line.gross + carry);
    const TGstr1Heads heads = Gstr1SupplyHeads(interState, line.igst, line.cgst, line.sgst);
    add(row->igst, heads.igst);
    add(row->cgst, heads.cgst);
    add(row->sgst, heads.sgst);
    add(row->cess, line.cess + (sale ? line.acess : 0.0));
    carry = 0;
  }
}

bool TGstr1Import::InterStateDocument(const TModule& module, const std::string& type,
                                      const std::string& stateID) const {
  // An export crosses the border wherever its buyer is billed.
  const std::string portalType = std::string(module.code) == "S" && ExportSaleType(type)
                                     ? std::string("WPAY")
                                     : PortalInvoiceType(B2BInvoiceType(module.code, type));
  // The states' codes, each looked up once a run.
  auto code = [this](const std::string& state) -> const std::string& {
    auto [at, made] = stateCodes_.try_emplace(state);
    if (made) at->second = StateCodeOfListIndex(state);
    return at->second;
  };
  return Gstr1InterStateSupply(portalType, code(stateID), code(firm_.StateID));
}

const TGstr1Import::THsnItem& TGstr1Import::HsnItem(long long itemID, bool service) {
  auto [at, made] = hsnItems_[service ? 1 : 0].try_emplace(itemID);
  THsnItem& h = at->second;
  if (!made) return h;
  // An item missing from the master keeps a row of its own with an empty
  // code, which the return's checks then name.
  auto item = items_.find(itemID);
  if (item != items_.end()) {
    h.hsnCode = item->second.S("HSNCode");
    h.itemName = QString::fromStdString(item->second.S("ItemName")).left(30).toStdString();
    h.unitID = item->second.S("SUnitID");
    h.unitName = item->second.S("UnitName");
  }
  if (service && h.unitID.empty()) h.unitID = "OTH";
  // A code of services names no unit and counts no quantity, as the portal
  // takes it: its items of any unit share one row.
  h.serviceCode = Gstr1ServiceCode(period_, h.hsnCode);
  if (h.serviceCode) {
    h.unitID = Gstr1Portal().serviceUnit;
    h.unitName.clear();
  }
  h.code = KeepDigits(QString::fromStdString(h.hsnCode).trimmed().toStdString());
  // Items of one code and unit share a row of a rate.
  h.group = static_cast<long long>(hsnGroups_.emplace(h.code + '\n' + h.unitID, hsnGroups_.size()).first->second);
  return h;
}

void TGstr1Import::WriteHSN() {
  const bool rated = Gstr1HsnLayout(period_) != TGstr1HsnLayout::ByItem;
  for (const THsnRow& h : hsn_)
    Insert("G1_HSN", PeriodRow({{"ItemID", Whole(h.itemID)},
                                {"HSNCode", Text(h.hsnCode)},
                                {"ItemName", Text(h.itemName)},
                                {"UnitID", Text(h.unitID)},
                                {"UnitName", Text(h.unitName)},
                                {"Qty", h.hasQty ? Number(h.qty) : kEmpty},
                                {"Amount", Number(h.amount)},
                                {"TValue", Number(h.tvalue)},
                                {"IGST", Number(h.igst)},
                                {"CGST", Number(h.cgst)},
                                {"SGST", Number(h.sgst)},
                                {"Cess", Number(h.cess)},
                                {"Rate", rated ? Number(h.rate) : kEmpty},
                                {"Tag", h.tag.empty() ? kEmpty : Text(h.tag)}}));
}

// ---- advances ------------------------------------------------------------------

void TGstr1Import::ImportAdvance(const std::string& tag, const TRow& voucher) {
  auto row = std::find_if(advances_.begin(), advances_.end(),
                          [&](const TAdvanceRow& a) { return a.stateID == cur_->stateID && a.tag == tag; });
  if (row == advances_.end()) {
    advances_.push_back({tag, cur_->stateID, PlaceSupplyType(), {}});
    row = advances_.end() - 1;
  }
  for (const auto& slab : kSlabs) {
    const std::string sfx = slab.suffix;
    if (voucher.N("Net" + sfx) <= 0) continue;
    auto rate = std::find_if(row->rates.begin(), row->rates.end(), [&](const TRateRow& r) { return r.rate == slab.rate; });
    if (rate == row->rates.end()) {
      row->rates.push_back({slab.rate});
      rate = row->rates.end() - 1;
    }
    rate->tvalue += voucher.N("Amt" + sfx);
    rate->igst += voucher.N("IGST" + sfx);
    rate->cgst += voucher.N("CGST" + sfx);
    rate->sgst += voucher.N("SGST" + sfx);
  }
}

void TGstr1Import::WriteAdvances() {
  for (const TAdvanceRow& a : advances_) {
    const long long parent = Insert("G1_Adv", PeriodRow({{"Tag", Text(a.tag)},
                                                         {"SuppTypeID", Text(a.suppTypeID)},
                                                         {"StateID", Text(a.stateID)}}));
    for (const TRateRow& r : a.rates)
      Insert("G1_AdvDtl", {{"ParentID", Whole(parent)},
                           {"Rate", Number(r.rate)},
                           {"Amount", Number(r.tvalue)},
                           {"IGST", Number(r.igst)},
                           {"CGST", Number(r.cgst)},
                           {"SGST", Number(r.sgst)},
                           {"Cess", Number(0)}});
  }
}

// ---- documents issued ----------------------------------------------------------

void TGstr1Import::ImportDocument(const std::string& module, long long bookID, long long number,
                                  const std::string& display) {
  auto row = std::find_if(docs_.begin(), docs_.end(),
                          [&](const TDocRange& d) { return d.module == module && d.bookID == bookID; });
  if (row == docs_.end()) {
    docs_.push_back({module, bookID, number, number, display, display});
  } else {
    // On equal numbers the later document's display number stands.
    if (number >= row->to) {
      row->to = number;
      row->sTo = display;
    }
    if (number <= row->from) {
      row->from = number;
      row->sFrom = display;
    }
  }
  if (module == "S" || module == "J" || module == "SRV") TallyBillNo(display);
}

void TGstr1Import::WriteDocuments() {
  auto writeKind = [this](int kind, bool selfInvoices) {
    bool any = false;
    long long parent = 0;
    for (const TDocRange& d : docs_) {
      if ((d.module == "RCM") != selfInvoices) continue;
      if (!any) {
        parent = Insert("G1_Doc", PeriodRow({{"InvoiceID", Whole(kind)}}));
        any = true;
      }
      const long long total = d.to - d.from + 1;
      long long cancelled = 0;
      if (!selfInvoices) {
        // A number is cancelled when no document of its own series holds it:
        // a number of another book never fills this book's gap.
        // The numbers held, each once, sorted: a tree of a year's bills costs more.
        std::vector<long long> present = numbers_[d.module][d.bookID];
        std::sort(present.begin(), present.end());
        present.erase(std::unique(present.begin(), present.end()), present.end());
        const long long found = std::upper_bound(present.begin(), present.end(), d.to) -
                                std::lower_bound(present.begin(), present.end(), d.from);
        cancelled = total - found;
      }
      Insert("G1_DocDtl", {{"ParentID", Whole(parent)},
                           {"InvFrom", Text(d.sFrom)},
                           {"InvTo", Text(d.sTo)},
                           {"iTotal", Whole(total)},
                           {"iCancel", Whole(cancelled)},
                           {"iNet", Whole(total - cancelled)}});
    }
  };
  writeKind(1, false);
  writeKind(2, true);
}

}  // namespace tarn
