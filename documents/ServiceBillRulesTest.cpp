#include "documents/ServiceBillRules.h"

#include <gtest/gtest.h>

#include "documents/SaleBillChecks.h"

namespace tarn {
namespace {

// The state check of the service bill, row by row of its table.
TEST(ServiceBillRules, TheInvoiceTypeMustFitThePartysState) {
  struct Case {
    const char* type;
    bool accountIGST;
    const char* partyState;
    const char* refusal;
  };
  const char* const ok = "";
  for (const Case& c : {Case{"IGST", true, "19", kServiceIntraStateRequired}, Case{"IGSTE", true, "11", ok},
                        Case{"IGST", false, "11", kServiceIntraStateFound}, Case{"IGSTE", false, "19", ok},
                        Case{"SEZ", false, "11", ok}, Case{"WSEZ", true, "19", ok}, Case{"", false, "19", ok},
                        Case{"GST", true, "11", kInterStateRequire}, Case{"GSTE", true, "19", ok},
                        Case{"GST", false, "19", kInterStateFound}, Case{"GSTE", false, "11", ok},
                        Case{"GST", false, "", ok}, Case{"GST", false, "7", kInterStateFound}}) {
    EXPECT_EQ(ServiceStateRefusal({c.type, c.partyState, c.accountIGST, "11"}), c.refusal)
        << c.type << " " << c.accountIGST << " " << c.partyState;
  }
  EXPECT_STREQ(kServiceIntraStateFound, "Intra State Transaction Found, You can not select this Invoice Type or Party");
  // The job-work bill lets no type pass: a zone type is judged as one within the state.
  TServiceStateCase zone{"SEZ", "19", false, "11"};
  zone.zonesPass = false;
  EXPECT_EQ(ServiceStateRefusal(zone), kInterStateFound);
  zone.partyState = "11";
  EXPECT_EQ(ServiceStateRefusal(zone), "");
  // A state kept with one digit is the same state as its two-digit form.
  EXPECT_EQ(ServiceStateRefusal({"GST", "7", false, "07"}), "");
}

}  // namespace
}  // namespace tarn
