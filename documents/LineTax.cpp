#include "documents/LineTax.h"

#include "framework/GeneralFunction.h"
#include "platform/Rounding.h"

namespace tarn {

double TaxOnBase(const std::string& roundOption, double base, double rate, long double share) {
  // base x rate first, then x share (not a division by 100): the figures depend on it.
  return RoundUpWhole(roundOption, R2(static_cast<long double>(base) * rate * share));
}

double PercentOfBase(double base, double percent) { return R2(static_cast<long double>(base) * percent * 0.01L); }

}  // namespace tarn
