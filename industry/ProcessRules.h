#pragma once
// Cloth sent to process houses and received back, without widgets: a
// process's options and the challan numbers it gives out, the figures a
// receive challan writes back onto the issued lines and takas, and the carry
// of the challans still pending at the year's end into the next year as
// opening challans.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kProcessReceivedNoEdit;    // "Grey Received Against This Challan, You Can Not Edit This Entry"
extern const char* const kProcessReceivedNoDelete;  // "... You Can Not Delete This Entry"
extern const char* const kSelectProcessFirst;       // "Please Select Process First"
extern const char* const kNoChange;                 // "No Change"
extern const char* const kPreviousYearNotFound;     // "Previous year not found"
extern const char* const kPickupQuestion;           // the three lines asked before the pickup
extern const char* const kOpeningTag;               // "O"

// The options of a process (mst_Prc) the challans follow.
struct TProcessOptions {
  long long id = 0;
  std::string preCode, preSep, sufCode, sufSep;
  bool broker = false;  // the broker box shows
  bool takas = false;   // a line keeps its takas one by one
  bool exCol[3] = {};
  std::string colName[3];
  long long type = 0;  // 2: lots, boxes and cheeses by weight
};
// The process's options; a process not there has none.
TProcessOptions ReadProcessOptions(TConnection& data, long long prcID);

// The printed challan number: the prefix and its separator, the number, the
// separator and the suffix (DY/7, 7-A); a part without its code is left out.
std::string ComposeProcessChallanNo(const TProcessOptions& process, long long cno);
// One past the highest number of the process in the firm, year and tag (1 for the first).
long long NextProcessChallanNo(TConnection& data, long long firmID, long long finYearID, long long prcID,
                               const std::string& tag);
// Another challan of the process, firm, year and tag has the printed number (ownID: 0 when new).
bool ProcessChallanNoTaken(TConnection& data, const std::string& cno1, long long firmID, long long finYearID,
                           long long prcID, const std::string& tag, long long ownID);
// Something came back against a line of the issue challan (received meters or waste above 0).
bool ProcessChallanReceived(TConnection& data, long long challanID);

// The party's issued lines still pending in the year, normal and opening
// challans alike, without those in taken (already on the receive challan).
void SetPendingIssueSQL(TQuery& q, const std::vector<long long>& taken);
// The issued line's takas still pending: their mainID, TakaNo and pending meters.
struct TPendingTaka {
  long long id = 0, takaNo = 0;
  double meters = 0;
};
std::vector<TPendingTaka> PendingIssueTakas(TConnection& data, long long challanID, long long srNo);

// What a stored receive challan has written onto the issued side, subtracted
// (sign -1) or added (+1): each line's takas, meters and waste on its issued
// line, and under a process that keeps takas each taka's meters and waste on
// its issued taka. Run inside the
// save's or the delete's transaction, on the rows as the file holds them.
void ApplyReceipt(TConnection& data, long long receiveID, int sign);

// The previous year's data file a pickup reads.
std::filesystem::path PreviousYearDataFile(const std::filesystem::path& programFolder, int finYearID, int firmID);

struct TProcessCarry {
  long long removed = 0;  // opening challans with nothing received, deleted
  long long kept = 0;     // opening challans with receipts, left as they were
  long long carried = 0;  // challans copied from the previous year
};
// Brings the firm's challans still pending in the previous year's file into
// the open year (data) as opening challans with their pending takas and
// meters, in place of the opening challans nothing was received against. An
// opening challan with receipts stays, and the previous year's challan of
// its process and number is not carried again. The previous year's file is
// opened before anything changes (one that cannot be opened raises its
// fault and nothing is touched) and never written; the open year changes in
// one transaction.
TProcessCarry CarryPendingProcessChallans(TConnection& data, const std::filesystem::path& previousYear,
                                          long long firmID, long long finYearID);
// The same on the previous year's file open on previous, inside a
// transaction of data the caller holds: the file is checked before anything
// changes, and a fault raised is for the caller to roll back.
TProcessCarry CarryPendingProcessChallans(TConnection& previous, TConnection& data, long long firmID,
                                          long long finYearID);

}  // namespace tarn
