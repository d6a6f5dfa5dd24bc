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
  return {QDate(currentFromYear + k, 4, 1), QDate(currentToYear + k, 3, 31)};
}

bool AddNeighbourYear(TConnection& system, TYearSide side, int currentFromYear, int currentToYear) {
  const long long from = currentFromYear + Step(side), to = currentToYear + Step(side);
  bool added = false;
  system.InTransaction([&] {
    if (YearListed(system, static_cast<int>(from))) return;
    system.Execute("INSERT INTO mst_FinYear (FinYearID, FromYear, ToYear, Description) VALUES (:id, :from, :to, :d)",
                   {{":id", TValue{from}}, {":from", TValue{from}}, {":to", TValue{to}},
                    {":d", TValue{std::to_string(from) + "-" + std::to_string(to)}}});
    added = true;
  });
  return added;
}

}  // namespace tarn
