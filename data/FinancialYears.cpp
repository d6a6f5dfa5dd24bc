/*
 * Reads and extends the list of years, in which a year is known by its start year alone. The
 * neighbour functions turn a side into a shift of one year and build on the same look-up and
 * insert.
 */
#include "data/FinancialYears.h"

namespace tarn {
namespace {

int Step(TYearSide side) { return side == TYearSide::Forward ? 1 : -1; }

bool YearListed(TConnection& system, int fromYear) {
  return ValueToInteger(system.Scalar("SELECT count(*) FROM mst_FinYear WHERE FromYear = :y",
                                      {{":y", TValue{static_cast<long long>(fromYear)}}})) > 0;
}

}  // namespace

TYearNeighbours FindYearNeighbours(TConnection& system, int currentFromYear) {
  return {YearListed(system, currentFromYear - 1), YearListed(system, currentFromYear + 1)};
}

TYearPeriod NeighbourYearPeriod(TYearSide side, int currentFromYear, int currentToYear) {
  const int k = Step(side);
  // Both years move together: Forward from 2020 and 2021 gives 1 April 2021 to 31 March 2022.
  return {QDate(currentFromYear + k, 4, 1), QDate(currentToYear + k, 3, 31)};
}

bool AddFinancialYear(TConnection& system, int fromYear, int toYear) {
  const long long from = fromYear, to = toYear;
  bool added = false;
  system.InTransaction([&] {
    // The look-up shares the transaction with the insert. For a listed year this leaves only the
    // lambda, and added stays false.
    if (YearListed(system, fromYear)) return;
    system.Execute("INSERT INTO mst_FinYear (FinYearID, FromYear, ToYear, Description) VALUES (:id, :from, :to, :d)",
                   {{":id", TValue{from}}, {":from", TValue{from}}, {":to", TValue{to}},
                    {":d", TValue{std::to_string(from) + "-" + std::to_string(to)}}});
    added = true;
  });
  return added;
}

bool AddNeighbourYear(TConnection& system, TYearSide side, int currentFromYear, int currentToYear) {
  return AddFinancialYear(system, currentFromYear + Step(side), currentToYear + Step(side));
}

}  // namespace tarn
