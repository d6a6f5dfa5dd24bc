/*
 * Finds purchase bills whose stored net differs from the sum of their parts, then rewrites the
 * nets of their wrong lines and of the bills themselves. The bills are collected first and
 * corrected one at a time, with no transaction opened around the updates here.
 */
#include "finalaccounts/AutoRemoveDifference.h"

#include "platform/Rounding.h"

namespace tarn {

const char* const kSureToAutoRemove = "Sure to Auto Remove ?";

namespace {

// Adds the half-open range from..to, so the value at to is left out.
double Sum(const std::vector<TValue>& v, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += ValueToDouble(v[i]);
  return sum;
}

// Compares the amounts as two-decimal text, so 236.004 and 236 are equal.
bool SameAmount(double a, double b) { return FormatFloat("0.00", a) == FormatFloat("0.00", b); }

}  // namespace

int AutoRemoveDifference(TConnection& data, long long firmID, long long finYearID) {
  struct TBill {
    long long id;
    double expected;
  };
  std::vector<TBill> bills;
  // Net from its parts: Gross, the taxes, TCS, VAT added less VAT taken off, TCS amount, round off.
  data.ForEachRow(
      "SELECT mainID, Net, Gross, CGST, SGST, IGST, Cess, TCS, VATAdd, TCSAmt, ROff, VATLess FROM trn_Purc "
      "WHERE FirmID = :firm AND FinYearID = :year AND COALESCE(InvTypeID, '') <> 'IMP' ORDER BY mainID",
      {{":firm", TValue{firmID}}, {":year", TValue{finYearID}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        // Indexes 2 to 10 run from Gross to ROff, and VATLess at 11 is subtracted. 1000 + 90 + 90
        // + 0.40 gives 1180.40, which differs from a stored 1180.
        const double expected = Sum(v, 2, 11) - ValueToDouble(v[11]);
        if (!SameAmount(ValueToDouble(v[1]), expected)) bills.push_back({ValueToInteger(v[0]), expected});
      });
  // Each correction stands as it is written: a failure keeps those before it.
  int written = 0;
  // Lines are checked only for the bills collected above; a wrong line under a matching bill stays
  // as it is.
  for (const TBill& bill : bills) {
    std::vector<std::pair<long long, double>> lines;
    data.ForEachRow(
        "SELECT mainID, Net, Gross, CGSTAmt, SGSTAmt, IGSTAmt, CessAmt, ACessAmt, TCSAmt FROM trn_PurcDetail "
        "WHERE ParentID = :bill ORDER BY mainID",
        {{":bill", TValue{bill.id}}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
          const double expected = RoundHalfUp(Sum(v, 2, 9), -2);
          if (!SameAmount(ValueToDouble(v[1]), expected)) lines.emplace_back(ValueToInteger(v[0]), expected);
        });
    for (const auto& [line, net] : lines)
      data.Execute("UPDATE trn_PurcDetail SET Net = :net WHERE mainID = :id", {{":net", TValue{net}}, {":id", TValue{line}}});
    // Written after the lines because the bill's own mismatch is what selects it: if a line update
    // fails, the next run still finds the bill.
    data.Execute("UPDATE trn_Purc SET Net = :net WHERE mainID = :id",
                 {{":net", TValue{bill.expected}}, {":id", TValue{bill.id}}});
    ++written;
  }
  return written;
}

}  // namespace tarn
