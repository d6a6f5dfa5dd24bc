#pragma once
// The annual return's figures from the year's documents: tables 4 and 5 from
// the bills, returns, notes and self invoices, table 6 from the purchases and
// the other inward supplies, table 9 from the year's GSTR-3B, and the HSN
// lines of tables 17 and 18 from the bill lines. Every amount is added into
// its cell rounded to two decimals (quantities to three), bill by bill.
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "gst/annual/Gstr9Year.h"
#include "gst/monthly/Gstr3bMonth.h"

namespace tarn {

// The year's GSTR-3B as table 9 reads it: its cells ("31d2", "61a1"), or why
// it refused (then nothing is taken from it).
struct TGstr9TaxPaid {
  std::string Refusal;
  std::map<std::string, double> Cells;
};
// Where table 9 comes from: any callable without arguments, or one handed the
// pick-up's reading of the sale bills and lines to carry through passes of
// its own over them (it may leave it untaken; the pick-up then reads them).
class TGstr9TaxPaidSource {
 public:
  using TCarrying = std::function<TGstr9TaxPaid(TGstr3bSaleRider*)>;
  TGstr9TaxPaidSource() = default;
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, TGstr9TaxPaidSource> && std::is_invocable_r_v<TGstr9TaxPaid, F&>)
  TGstr9TaxPaidSource(F get) : get_([get = std::move(get)](TGstr3bSaleRider*) mutable { return get(); }) {}
  static TGstr9TaxPaidSource Carrying(TCarrying get);
  explicit operator bool() const { return static_cast<bool>(get_); }
  TGstr9TaxPaid operator()(TGstr3bSaleRider* sales = nullptr) const { return get_(sales); }

 private:
  TCarrying get_;
};
// The open year's GSTR-3B computed on data, carrying sales when given.
TGstr9TaxPaid YearGstr3bTaxPaid(TConnection& data, TGstr3bSaleRider* sales = nullptr);
// That computation as table 9's source, carrying the pick-up's sales.
TGstr9TaxPaidSource YearGstr3bSource(TConnection& data);

// What a pick-up found beside the figures it wrote.
struct TGstr9Pickup {
  // Table 9's source refused: its reason; table 9 was left empty.
  std::string Table9Refusal;
  std::vector<TGstr9HsnLine> Outward, Inward;
};

// Adds the year's documents into year (as the totals then follow) and writes
// the HSN lines into tables 17 and 18, adding to the lines the year already
// has; sets LastDate to now. Runs inside the caller's transaction when there
// is one. A bill whose party is not in the firm's accounts counts as one to an
// unregistered person.
TGstr9Pickup PickupFromTransactions(TConnection& data, int firmID, int finYear, TGstr9Year& year,
                                    const TGstr9TaxPaidSource& taxPaid);

// What the "Pickup From Transaction" action does, as one transaction: the
// year's rows removed (typed figures and HSN lines too), fresh year rows made
// and the figures picked up into them. A failure changes nothing in the data
// file and leaves year as it was.
TGstr9Pickup PickUpYearAfresh(TConnection& data, int firmID, int finYear, TGstr9Year& year,
                              const TGstr9TaxPaidSource& taxPaid);

}  // namespace tarn
