/*
 * Reads a process's options and numbers its challans, finds what is still out at a process house,
 * books receipts onto the issued rows, and carries last year's pending challans forward. It all
 * turns on one sum: issued meters less received meters less waste. ApplyReceipt moves the received
 * and waste figures on trd_IDtl and trd_ITkd, and the pending queries, the received check and the
 * carry read them back. A receive line or taka finds its issued row by LinkID, while issued takas
 * belong to their line by ParentID and SrNo together. The functions hold no state between calls,
 * so what counts is what the database holds at the time.
 */
#include "industry/ProcessRules.h"

#include <set>
#include <utility>

#include "industry/GreyRules.h"
#include "platform/Query.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kProcessReceivedNoEdit = "Grey Received Against This Challan, You Can Not Edit This Entry";
const char* const kProcessReceivedNoDelete = "Grey Received Against This Challan, You Can Not Delete This Entry";
const char* const kSelectProcessFirst = "Please Select Process First";
const char* const kNoChange = "No Change";
const char* const kPreviousYearNotFound = "Previous year not found";
const char* const kPickupQuestion =
    "Opening all challan will be delete which is not received\n\r"
    "and pickup pending from previous year\n\r"
    "Sure To Process ?";
// Stored in trd_I.Tag to mark an opening challan; normal challans hold an empty or null Tag.
// Numbering, the duplicate check and the carry all tell the two kinds apart by it, so another
// value here would leave the opening challans already stored unrecognised.
const char* const kOpeningTag = "O";

namespace {

// Wraps any whole number for binding, taka counts as well as row ids.
TValue Id(long long v) { return TValue{v}; }
TValue Text(const std::string& s) { return TValue{s}; }

// Pending meters of an issued line or taka: an empty received or waste figure counts as nothing.
constexpr const char* kPending = "(Meter - ifnull(oMeter, 0) - ifnull(oWaste, 0))";

// Used by both carry overloads, so a file opened here and one handed over already open are checked
// against the same description.
const TFileKind kPreviousYearKind{
    .title = "The previous year's data file", .table = "trd_I", .written = false, .remembersCheck = true};

}  // namespace

// The callback reads the columns by position: 7 to 9 are the IsExCol flags, 10 to 12 their names,
// 13 the type. A column added in the middle of the SELECT shifts them all. Without a matching row
// the callback does not run, and the defaults come back with id 0.
TProcessOptions ReadProcessOptions(TConnection& data, long long prcID) {
  TProcessOptions p;
  data.ForEachRow(
      "SELECT mainID, PreCode, PreSep, SufCode, SufSep, IsBroker, IsTaka, IsExCol1, IsExCol2, IsExCol3,"
      " ColName1, ColName2, ColName3, Type FROM mst_Prc WHERE mainID = :id",
      {{":id", Id(prcID)}}, [&](const auto&, const auto& v) {
        p.id = ValueToInteger(v[0]);
        p.preCode = ValueToString(v[1]);
        p.preSep = ValueToString(v[2]);
        p.sufCode = ValueToString(v[3]);
        p.sufSep = ValueToString(v[4]);
        // Only the exact text Yes switches an option on; No, an empty text or any other spelling
        // leaves it off.
        p.broker = ValueToString(v[5]) == "Yes";
        p.takas = ValueToString(v[6]) == "Yes";
        for (int i = 0; i < 3; ++i) {
          p.exCol[i] = ValueToString(v[7 + i]) == "Yes";
          p.colName[i] = ValueToString(v[10 + i]);
        }
        p.type = ValueToInteger(v[13]);
      });
  return p;
}

std::string ComposeProcessChallanNo(const TProcessOptions& process, long long cno) {
  // The separator goes with its code: an empty preCode drops preSep even when that is filled. PR,
  // -, 12, _ and X give PR-12_X, while a lone / around 3 gives just 3.
  const std::string prefix = process.preCode.empty() ? "" : process.preCode + process.preSep;
  const std::string suffix = process.sufCode.empty() ? "" : process.sufSep + process.sufCode;
  return prefix + std::to_string(cno) + suffix;
}

long long NextProcessChallanNo(TConnection& data, long long firmID, long long finYearID, long long prcID,
                               const std::string& tag) {
  // A null Tag is read as empty, so old untagged rows belong to the normal series: with 1 stored
  // under an empty tag and 5 under null, the next is 6. Gaps below the highest number are not
  // filled.
  const TValue last = data.Scalar(
      "SELECT max(CNo) FROM trd_I WHERE FinYearID = :y AND FirmID = :f AND PrcID = :p AND ifnull(Tag, '') = :t",
      {{":y", Id(finYearID)}, {":f", Id(firmID)}, {":p", Id(prcID)}, {":t", Text(tag)}});
  // max over no rows yields null rather than 0, which makes the first number 1.
  return (std::holds_alternative<std::monostate>(last) ? 0 : ValueToInteger(last)) + 1;
}

bool ProcessChallanNoTaken(TConnection& data, const std::string& cno1, long long firmID, long long finYearID,
                           long long prcID, const std::string& tag, long long ownID) {
  // Compares the whole printed number, not CNo. The challan's own row is left out by ownID,
  // otherwise saving it again under its unchanged number would count as a duplicate.
  return ValueToInteger(data.Scalar("SELECT count(*) FROM trd_I WHERE CNo1 = :n AND FirmID = :f AND FinYearID = :y"
                                    " AND PrcID = :p AND ifnull(Tag, '') = :t AND mainID <> :id",
                                    {{":n", Text(cno1)},
                                     {":f", Id(firmID)},
                                     {":y", Id(finYearID)},
                                     {":p", Id(prcID)},
                                     {":t", Text(tag)},
                                     {":id", Id(ownID)}})) > 0;
}

bool ProcessChallanReceived(TConnection& data, long long challanID) {
  // Looks at the issued lines only, not at their takas. Waste alone is enough: a line with 0 m
  // received and 2.5 m waste counts as received.
  return ValueToInteger(data.Scalar("SELECT count(*) FROM trd_IDtl WHERE ParentID = :p"
                                    " AND (ifnull(oMeter, 0) > 0 OR ifnull(oWaste, 0) > 0)",
                                    {{":p", Id(challanID)}})) > 0;
}

// Sets the text and binds only the ids in taken; FirmID, FinYearID and PartyID are left for the
// caller to bind before the query is opened.
void SetPendingIssueSQL(TQuery& q, const std::vector<long long>& taken) {
  TParams params;
  const std::string list = BoundList(taken, params);
  // Spelled out with d. because trd_I has a Meter column too, so the bare names of kPending would
  // be ambiguous in this join. The rounding keeps a settled line out: in binary 100 - 97.3 - 2.7
  // leaves a tiny amount above 0. Meters alone decide: 100 m in 10 takas with 8 takas and 90 m
  // back is offered as 2 takas and 10 m.
  const std::string pending = "round(d.Meter - ifnull(d.oMeter, 0) - ifnull(d.oWaste, 0), 3)";
  q.SetSQL("SELECT m.mainID, m.Tag, d.mainID AS DetailID, 0 AS IsSelect, d.ItemID, i.ItemName, m.CNo1,"
           " m.CDate, d.ExCol1, d.ExCol2, d.ExCol3, d.Taka - ifnull(d.oTaka, 0) AS Taka, " +
           pending + " AS Meter, d.SrNo"
           " FROM (trd_I m JOIN trd_IDtl d ON d.ParentID = m.mainID) LEFT JOIN mst_Item i ON i.mainID = d.ItemID"
           " WHERE m.FirmID = :FirmID AND m.FinYearID = :FinYearID AND " +
           pending + " > 0 AND m.PartyID = :PartyID" +
           (taken.empty() ? std::string() : " AND d.mainID NOT IN (" + list + ")") +
           " ORDER BY m.CDate, m.mainID, d.SrNo");
  // The names in params carry their leading colon, which SetParam is given without.
  for (const auto& [name, value] : params) q.SetParam(name.substr(1), value);
}

std::vector<TPendingTaka> PendingIssueTakas(TConnection& data, long long challanID, long long srNo) {
  std::vector<TPendingTaka> out;
  data.ForEachRow(std::string("SELECT mainID, TakaNo, round(") + kPending +
                      ", 3) FROM trd_ITkd WHERE ParentID = :p AND SrNo = :s AND round(" + kPending +
                      ", 3) > 0 ORDER BY TakaNo, mainID",
                  {{":p", Id(challanID)}, {":s", Id(srNo)}}, [&](const auto&, const auto& v) {
                    out.push_back({ValueToInteger(v[0]), ValueToInteger(v[1]), ValueToDouble(v[2])});
                  });
  return out;
}

// Not repeatable: two calls with +1 book the receipt twice. To change a stored challan, call with
// -1 while its old rows are still there, rewrite them, then call with +1. The process is read from
// the stored trd_R row, so its PrcID must not change before the -1 call, or the takas would be
// taken back under the wrong process's rule.
void ApplyReceipt(TConnection& data, long long receiveID, int sign) {
  struct TRow {
    // Shared by the line and the taka read; the taka query selects a constant 0 for takas, since
    // an issued taka has no count to update.
    long long link, takas;
    double meters, waste;
  };
  // Collects the rows before any update runs, so no read is open while the issued tables change.
  auto read = [&](const std::string& sql) {
    std::vector<TRow> rows;
    data.ForEachRow(sql, {{":p", Id(receiveID)}}, [&](const auto&, const auto& v) {
      rows.push_back({ValueToInteger(v[0]), ValueToInteger(v[1]), ValueToDouble(v[2]), ValueToDouble(v[3])});
    });
    return rows;
  };
  // Sums stay on the stored figures' own decimals, free of binary leftovers.
  for (const TRow& r : read("SELECT LinkID, ifnull(Taka, 0), ifnull(Meter, 0), ifnull(Waste, 0) FROM trd_RDtl"
                            " WHERE ParentID = :p AND LinkID > 0 ORDER BY SrNo, mainID"))
    data.Execute("UPDATE trd_IDtl SET oMeter = round(ifnull(oMeter, 0) + :m, 4), oWaste = round(ifnull(oWaste, 0) + :w, 4),"
                 " oTaka = ifnull(oTaka, 0) + :t WHERE mainID = :id",
                 {{":m", TValue{sign * r.meters}}, {":w", TValue{sign * r.waste}}, {":t", Id(sign * r.takas)},
                  {":id", Id(r.link)}});
  // Under a process that keeps takas every stored taka row with its issued
  // taka counts, as it was written; another process's takas are only kept.
  for (const TRow& r : read("SELECT t.LinkID, 0, ifnull(t.Meter, 0), ifnull(t.Waste, 0) FROM trd_RTkd t"
                            " JOIN trd_R h ON h.mainID = t.ParentID JOIN mst_Prc p ON p.mainID = h.PrcID"
                            " WHERE t.ParentID = :p AND t.LinkID > 0 AND p.IsTaka = 'Yes'"
                            " ORDER BY t.SrNo, t.mainID"))
    data.Execute("UPDATE trd_ITkd SET oMeter = round(ifnull(oMeter, 0) + :m, 4), oWaste = round(ifnull(oWaste, 0) + :w, 4)"
                 " WHERE mainID = :id",
                 {{":m", TValue{sign * r.meters}}, {":w", TValue{sign * r.waste}}, {":id", Id(r.link)}});
}

// Builds the path without looking whether the file exists: year 2024 and firm 1 give
// DATA/2023/1.mdf under the program folder.
std::filesystem::path PreviousYearDataFile(const std::filesystem::path& programFolder, int finYearID, int firmID) {
  return programFolder / "DATA" / std::to_string(finYearID - 1) / (std::to_string(firmID) + ".mdf");
}

namespace {

struct TCarriedTaka {
  long long takaNo;
  double meters;
};
struct TCarriedLine {
  // Held as TValue so that they are copied as stored, an empty one staying empty; takas and meters
  // are the pending figures, not those issued.
  TValue srNo, item, ex1, ex2, ex3;
  long long takas;
  double meters;
  std::vector<TCarriedTaka> takaRows;
};
struct TCarriedChallan {
  TValue party, process, cno, cno1, date, broker, remark1, remark2, remark3;
  std::vector<TCarriedLine> lines;
  long long takas = 0;
  double meters = 0;
};

// Drops remainders too small to carry: 0.4 m rounds to 0 and is left behind, 0.6 m rounds to 1 and
// goes along.
bool AboveHalfAMeter(double meters) { return RoundTo(meters, 0) > 0; }

// The firm's challans of the previous year with their pending lines and takas,
// as they are to be carried; skip: the (process, number) pairs not to carry.
// A kept opening challan shadows its own process's number only: by the number
// alone, another process's challan of that number would leave its cloth behind.
std::vector<TCarriedChallan> PendingChallans(TConnection& previous, long long firmID,
                                             const std::set<std::pair<long long, std::string>>& skip) {
  // Reads every challan of the firm whatever its tag, so an opening challan still pending last
  // year is carried on again.
  std::vector<std::pair<long long, TCarriedChallan>> challans;
  previous.ForEachRow(
      "SELECT mainID, PartyID, PrcID, CNo, CNo1, CDate, BrokerID, Remark1, Remark2, Remark3 FROM trd_I"
      " WHERE FirmID = :f ORDER BY mainID",
      {{":f", Id(firmID)}}, [&](const auto&, const auto& v) {
        if (skip.count({ValueToInteger(v[2]), ValueToString(v[4])})) return;
        TCarriedChallan c{v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], {}};
        // A broker id of 0 becomes null, so the new challan stores no broker instead of a 0.
        if (ValueToInteger(c.broker) <= 0) c.broker = TValue{};
        challans.emplace_back(ValueToInteger(v[0]), std::move(c));
      });
  std::vector<TCarriedChallan> out;
  for (auto& [id, c] : challans) {
    double pending = 0;
    std::vector<TCarriedLine> lines;
    previous.ForEachRow(std::string("SELECT SrNo, ItemID, ExCol1, ExCol2, ExCol3, ifnull(Taka, 0) - ifnull(oTaka, 0), ") +
                            kPending + " FROM trd_IDtl WHERE ParentID = :p AND " + kPending + " > 0 ORDER BY mainID",
                        {{":p", Id(id)}}, [&](const auto&, const auto& v) {
                          const double meters = ValueToDouble(v[6]);
                          pending = AddMeters(pending, meters);
                          lines.push_back({v[0], v[1], v[2], v[3], v[4], ValueToInteger(v[5]), meters, {}});
                        });
    if (!AboveHalfAMeter(pending)) continue;
    for (TCarriedLine& l : lines) {
      // Tested again per line: a challan with 100 m pending on one line and 0.4 m on another
      // carries only the first.
      if (!AboveHalfAMeter(l.meters)) continue;
      l.meters = R2(l.meters);
      previous.ForEachRow(std::string("SELECT TakaNo, ") + kPending +
                              " FROM trd_ITkd WHERE ParentID = :p AND SrNo = :s AND " + kPending + " > 0 ORDER BY mainID",
                          {{":p", Id(id)}, {":s", l.srNo}}, [&](const auto&, const auto& v) {
                            if (AboveHalfAMeter(ValueToDouble(v[1])))
                              l.takaRows.push_back({ValueToInteger(v[0]), R2(ValueToDouble(v[1]))});
                          });
      // The taka count comes from the line's own figures (10 - 8 = 2), not from the taka rows
      // found, so a line stored without taka rows still carries its count. The challan's totals
      // are summed from the carried lines, not taken from last year's header.
      c.takas += l.takas;
      c.meters = AddMeters(c.meters, l.meters);
      c.lines.push_back(std::move(l));
    }
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace

TProcessCarry CarryPendingProcessChallans(TConnection& data, const std::filesystem::path& previousYear,
                                          long long firmID, long long finYearID) {
  // Last year's file first: a file that cannot be read stops the carry before anything goes.
  TConnection previous;
  previous.OpenChecked(previousYear, kPreviousYearKind);
  TProcessCarry result;
  data.InTransaction([&] { result = CarryPendingProcessChallans(previous, data, firmID, finYearID); });
  return result;
}

// Sorts this year's opening challans into kept and unreceived, deletes the unreceived, then copies
// last year's pending ones except those kept. Because its own earlier copies are deleted first, a
// second run gives the same result: three carried before are three removed and three carried
// again. Party, process and item ids are copied as they are, so they must mean the same in both
// files.
TProcessCarry CarryPendingProcessChallans(TConnection& previous, TConnection& data, long long firmID,
                                          long long finYearID) {
  previous.CheckFile(kPreviousYearKind);
  TProcessCarry result;
  {
    std::set<std::pair<long long, std::string>> kept;
    std::vector<long long> unreceived;
    data.ForEachRow("SELECT mainID, PrcID, CNo1 FROM trd_I WHERE FirmID = :f AND FinYearID = :y AND Tag = :o"
                    " ORDER BY mainID",
                    {{":f", Id(firmID)}, {":y", Id(finYearID)}, {":o", Text(kOpeningTag)}},
                    [&](const auto&, const auto& v) {
                      double received = 0;
                      data.ForEachRow("SELECT ifnull(oMeter, 0) + ifnull(oWaste, 0) FROM trd_IDtl WHERE ParentID = :p",
                                      {{":p", v[0]}},
                                      [&](const auto&, const auto& r) { received = AddMeters(received, ValueToDouble(r[0])); });
                      // Any amount keeps the challan, even 0.01 m, because deleting it would lose
                      // the issued line that a receipt points to.
                      if (received > 0) kept.insert({ValueToInteger(v[1]), ValueToString(v[2])});
                      else unreceived.push_back(ValueToInteger(v[0]));
                    });
    result.kept = static_cast<long long>(kept.size());
    // Deleted only after the loop has ended, so trd_I does not change under the SELECT reading it.
    for (long long id : unreceived) data.Execute("DELETE FROM trd_I WHERE mainID = :id", {{":id", Id(id)}});
    result.removed = static_cast<long long>(unreceived.size());
    for (const TCarriedChallan& c : PendingChallans(previous, firmID, kept)) {
      data.Execute(
          "INSERT INTO trd_I (FirmID, FinYearID, Tag, PartyID, PrcID, CNo, CNo1, CDate, BrokerID, Taka, Meter,"
          " Remark1, Remark2, Remark3) VALUES (:f, :y, :o, :party, :prc, :cno, :cno1, :date, :broker, :taka, :meter,"
          " :r1, :r2, :r3)",
          {{":f", Id(firmID)}, {":y", Id(finYearID)}, {":o", Text(kOpeningTag)}, {":party", c.party},
           {":prc", c.process}, {":cno", c.cno}, {":cno1", c.cno1}, {":date", c.date}, {":broker", c.broker},
           {":taka", Id(c.takas)}, {":meter", TValue{c.meters}}, {":r1", c.remark1}, {":r2", c.remark2},
           {":r3", c.remark3}});
      // Must be read before the lines go in, since each further insert replaces the last row id.
      const long long challan = data.LastInsertRowId();
      for (const TCarriedLine& l : c.lines) {
        // The pending figure becomes the new issued figure with nothing received: 500 m less 390
        // and 10 is stored as 100 m and zeros. SrNo is kept even where a dropped line leaves a
        // gap, as the takas below are tied to their line by it.
        data.Execute("INSERT INTO trd_IDtl (ParentID, SrNo, ItemID, ExCol1, ExCol2, ExCol3, Taka, Meter, oMeter,"
                     " oWaste, oTaka, IsSelect) VALUES (:p, :s, :i, :e1, :e2, :e3, :t, :m, 0, 0, 0, 0)",
                     {{":p", Id(challan)}, {":s", l.srNo}, {":i", l.item}, {":e1", l.ex1}, {":e2", l.ex2},
                      {":e3", l.ex3}, {":t", Id(l.takas)}, {":m", TValue{l.meters}}});
        for (const TCarriedTaka& t : l.takaRows)
          data.Execute("INSERT INTO trd_ITkd (ParentID, SrNo, TakaNo, Meter, oMeter, oWaste) VALUES (:p, :s, :n, :m, 0, 0)",
                       {{":p", Id(challan)}, {":s", l.srNo}, {":n", Id(t.takaNo)}, {":m", TValue{t.meters}}});
      }
      ++result.carried;
    }
  }
  return result;
}

}  // namespace tarn
