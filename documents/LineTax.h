#pragma once
// The one arithmetic of a document's tax and percentages, for every chain
// (sale, purchase, service, job work, challans, the other supplies): the
// product taken in 80-bit precision with the constants in that precision,
// then rounded to paise, ties to even.
#include <string>

namespace tarn {

// base x rate x share (0.01 for the whole rate, 0.005 for each half of a rate
// split into central and state tax), rounded to paise, then raised to a whole
// amount when roundOption reads "Yes" (RoundUpWhole).
double TaxOnBase(const std::string& roundOption, double base, double rate, long double share = 0.01L);
// percent of base, rounded to paise.
double PercentOfBase(double base, double percent);

}  // namespace tarn
