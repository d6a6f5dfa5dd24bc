#pragma once
// The grey-cloth challans without widgets: the sums of takas and lines (two
// decimals after each addition, ties to even), the issue challans' numbers,
// the received lines still to issue, and the marks that freeze a received
// line while an issue challan carries it.
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/DataSet.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kGreyIssuedNoEdit;    // "Grey Issued Against This Challan, You Can Not Edit This Entry"
extern const char* const kGreyIssuedNoDelete;  // "... You Can Not Delete This Entry"

// ":id0, :id1, ..." for the ids, bound into params (an IN list).
std::string BoundList(const std::vector<long long>& ids, TParams& params);

// meters added to sum, the result rounded to two decimals with ties to even.
double AddMeters(double sum, double meters);

// The takas of one line: their number and the sum of field over them; with
// issuedOnly, only those whose field is above 0.
struct TTakaCount {
  long long takas = 0;
  double meters = 0;
};
TTakaCount CountTakas(TDataSet& takas, long long srNo, const char* field, bool issuedOnly = false);
// The challan's totals: the sum of its lines' Taka and Meter.
TTakaCount LineTotals(TDataSet& lines);
// The LinkIDs of the lines (the received lines an issue challan carries), in line order.
std::vector<long long> CarriedLinks(TDataSet& lines);

// Writes value into field when it differs (a field left as it is keeps its row unchanged).
void SetIfDifferent(TField& field, double value);

// The next issue challan number of the firm and year: one past the highest, 1 for the first.
long long NextGreyIssueNo(TConnection& data, long long firmID, long long finYearID);
// Another issue challan of the firm and year has the number (ownID: the challan's own, 0 when new).
bool GreyIssueNoTaken(TConnection& data, long long cno1, long long firmID, long long finYearID, long long ownID);

// The party's received lines still pending, without those in taken (the
// lines the challan already carries, saved or not).
void SetPendingGreySQL(TQuery& q, const std::vector<long long>& taken);
// The taka meters of a received line, as listed.
std::vector<double> ReceivedTakaMeters(TConnection& data, long long challanID, long long srNo);

// The refusal for received lines an issue challan is about to carry that are
// no longer pending (another challan issued them meanwhile), naming the
// received challan and the quality; empty when all are pending.
std::string GreyAlreadyIssuedRefusal(TConnection& data, const std::vector<long long>& lines);
// Marks the received lines issued (1) or pending (0).
void MarkReceivedLines(TConnection& data, const std::vector<long long>& lines, int isOver);
// A line of the received challan is issued, as the file holds it now.
bool ReceivedChallanIssued(TConnection& data, long long challanID);

}  // namespace tarn
