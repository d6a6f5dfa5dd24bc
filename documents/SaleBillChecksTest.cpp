#include "documents/SaleBillChecks.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

TEST(SaleStateRule, TheInvoiceTypeFollowsThePartysState) {
  // Firm of Gujarat (24); parties of Gujarat and of Maharashtra (27).
  const struct {
    const char* taxMode;
    const char* category;
    const char* invType;
    bool cash;
    const char* partyState;
    const char* taxType;
    const char* want;
  } cases[] = {
      {"GST", "", "GST", false, "24", "", ""},
      {"GST", "", "GSTE", false, "24", "", ""},
      {"GST", "", "GST", false, "27", "", kInterStateFound},
      {"GST", "", "IGST", false, "27", "", ""},
      {"GST", "", "IGST", false, "24", "", kIntraStateFound},
      // A deemed export is taxed by the buyer's state: no state is refused.
      {"GST", "", "EXP", false, "24", "", ""},
      {"GST", "", "EXP", false, "27", "", ""},
      {"GST", "", "EXP", false, "24", "IGST", ""},
      {"GST", "", "WEXP", false, "27", "", ""},
      // A party billed with IGST: the inter-state types wherever it stands, never CGST and SGST.
      {"GST", "", "IGST", false, "24", "IGST", ""},
      {"GST", "", "IGST", false, "27", "IGST", ""},
      {"GST", "", "GST", false, "24", "IGST", kInterStateRequire},
      {"GST", "", "GST", false, "27", "IGST", kInterStateFound},
      // A walk-in customer: the bill's own state; "IGST" of an account does not count.
      {"GST", "", "GST", true, "27", "IGST", kInterStateFound},
      {"GST", "", "GST", true, "", "", ""},
      {"GST", "", "IGST", true, "", "", ""},
      {"GST", "", "IGST", true, "24", "", kIntraStateFound},
      // Types outside the rule, hotels, and the other tax modes.
      {"GST", "", "SEZ", false, "24", "", ""},
      {"GST", "", "EXE", false, "27", "", ""},
      {"GST", "", "", false, "27", "", ""},
      {"GST", "", "OGS", false, "27", "", ""},
      {"GST", "Hotel", "GST", false, "27", "", ""},
      {"GST", "Hotel", "IGST", false, "24", "", ""},
      {"VAT", "", "GST", false, "27", "", ""},
      {"NONE", "", "IGST", false, "24", "", ""},
  };
  for (const auto& c : cases) {
    TSaleStateCase s;
    s.taxMode = c.taxMode;
    s.firmStateID = "24";
    s.businessCategory = c.category;
    s.invType = c.invType;
    s.cashParty = c.cash;
    s.partyStateID = c.partyState;
    s.partyTaxType = c.taxType;
    EXPECT_EQ(SaleStateRuleRefusal(s), c.want)
        << c.taxMode << " " << c.category << " " << c.invType << " cash " << c.cash << " " << c.partyState << " "
        << c.taxType;
  }
}

// The one state rule as each document holds it, for a firm of state 11: the
// types it tests, the tax modes it tests them in, the spelling of its
// messages. A party billed with IGST is billed IGST from any state and never
// CGST and SGST, on every document alike.
TEST(StateRule, EachDocumentTestsItsOwnTypesAgainstThePartysState) {
  using R = TStateRuleOf;
  const char* const ok = "";
  const struct {
    R rule;
    const char* taxMode;
    const char* invType;
    bool cash;
    const char* partyState;
    const char* taxType;
    const char* want;
  } cases[] = {
      // Service bills: IGST and IGSTE to another state, the zone types and no type untested.
      {R::Service, "GST", "IGST", false, "11", "", kServiceIntraStateFound},
      {R::Service, "GST", "IGSTE", false, "19", "", ok},
      {R::Service, "GST", "IGSTE", false, "11", "IGST", ok},
      {R::Service, "GST", "IGST", false, "19", "IGST", ok},
      {R::Service, "GST", "SEZ", false, "11", "", ok},
      {R::Service, "GST", "WSEZ", false, "19", "IGST", ok},
      {R::Service, "GST", "", false, "19", "", ok},
      {R::Service, "GST", "GST", false, "11", "IGST", kInterStateRequire},
      {R::Service, "GST", "GSTE", false, "19", "IGST", kInterStateFound},
      {R::Service, "GST", "GST", false, "19", "", kInterStateFound},
      {R::Service, "GST", "GSTE", false, "11", "", ok},
      {R::Service, "GST", "GST", false, "", "", ok},
      {R::Service, "GST", "GST", false, "7", "", kInterStateFound},
      {R::Service, "GST", "GST", true, "11", "IGST", ok},  // a walk-in customer is never an IGST party
      {R::Service, "VAT", "GST", false, "19", "", ok},
      // Job-work bills: as the service, but a zone type is tested as one within the state.
      {R::Jobwork, "GST", "SEZ", false, "19", "", kInterStateFound},
      {R::Jobwork, "GST", "SEZ", false, "11", "", ok},
      {R::Jobwork, "GST", "IGST", false, "11", "", kServiceIntraStateFound},
      {R::Jobwork, "GST", "IGSTE", false, "07", "IGST", ok},
      {R::Jobwork, "GST", "GST", false, "07", "IGST", kInterStateFound},
      {R::Jobwork, "NONE", "GST", false, "07", "", ok},
      // Challans: "GST" and "IGST" alone, in every tax mode.
      {R::Challan, "GST", "IGST", false, "11", "", kIntraStateFound},
      {R::Challan, "GST", "IGST", false, "07", "", ok},
      {R::Challan, "GST", "IGST", false, "11", "IGST", ok},
      {R::Challan, "GST", "IGST", false, "07", "IGST", ok},
      {R::Challan, "GST", "GST", false, "11", "", ok},
      {R::Challan, "GST", "GST", false, "07", "", kInterStateFound},
      {R::Challan, "GST", "GST", false, "11", "IGST", kInterStateRequire},
      {R::Challan, "GST", "GST", false, "07", "IGST", kInterStateFound},
      {R::Challan, "GST", "GST", false, "", "", ok},  // a party abroad, without a state
      {R::Challan, "GST", "None", false, "07", "", ok},
      {R::Challan, "VAT", "GST", false, "07", "", kInterStateFound},
      // The other supplies: "IGST" to another state, every other type but none within it.
      {R::OtherSupply, "NONE", "IOS", false, "07", "", kInterStateFound},
      {R::OtherSupply, "GST", "IGST", false, "07", "IGST", ok},
      {R::OtherSupply, "GST", "GST", false, "07", "IGST", kInterStateFound},
      // An IGST party of another state may take the untaxed types; within the state it is refused them.
      {R::OtherSupply, "GST", "IOS", false, "07", "IGST", ok},
      {R::OtherSupply, "GST", "IOC", false, "07", "IGST", ok},
      {R::OtherSupply, "GST", "BOS", false, "07", "IGST", ok},
      {R::OtherSupply, "GST", "BOS", false, "11", "IGST", kInterStateRequire},
      {R::OtherSupply, "GST", "", false, "07", "", ok},
  };
  for (const auto& c : cases) {
    TSaleStateCase s;
    s.rule = c.rule;
    s.taxMode = c.taxMode;
    s.firmStateID = "11";
    s.invType = c.invType;
    s.cashParty = c.cash;
    s.partyStateID = c.partyState;
    s.partyTaxType = c.taxType;
    EXPECT_EQ(SaleStateRuleRefusal(s), c.want)
        << static_cast<int>(c.rule) << " " << c.taxMode << " " << c.invType << " cash " << c.cash << " "
        << c.partyState << " " << c.taxType;
  }
  EXPECT_STREQ(kServiceIntraStateFound, "Intra State Transaction Found, You can not select this Invoice Type or Party");
  // A state kept with one digit is the same state as its two-digit form.
  TSaleStateCase one;
  one.rule = R::Service;
  one.invType = "GST";
  one.partyStateID = "7";
  one.firmStateID = "07";
  EXPECT_EQ(SaleStateRuleRefusal(one), "");
}

TEST(SaleDateLimits, TheOpenYearAndTheTaxModesDates) {
  const QDate start(2024, 4, 1), end(2025, 3, 31);
  EXPECT_EQ(SaleYearDateRefusal(QDate(2025, 3, 31), start, end), "");
  EXPECT_EQ(SaleYearDateRefusal(QDate(2024, 4, 1), start, end), "");
  EXPECT_EQ(SaleYearDateRefusal(QDate(2025, 4, 1), start, end), kInvalidSaleDate);
  EXPECT_EQ(SaleYearDateRefusal(QDate(2024, 3, 31), start, end), kInvalidSaleDate);
  EXPECT_EQ(SaleYearDateRefusal(QDate(), start, end), kInvalidSaleDate);

  const struct {
    QDate date;
    const char* mode;
    bool vatOnNonGst;
    const char* want;
  } cases[] = {
      {QDate(2017, 6, 30), "GST", false, "In GST mode date from 01-07-2017 valid"},
      {QDate(2017, 7, 1), "GST", false, ""},
      {QDate(2017, 6, 30), "GST", true, ""},
      {QDate(2017, 7, 1), "VAT", false, "in VAT mode date upto 30-06-2017 valid"},
      {QDate(2017, 6, 30), "VAT", false, ""},
      {QDate(2010, 1, 1), "NONE", false, ""},
      {QDate(2024, 1, 1), "NONE", false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SaleTaxModeDateRefusal(c.date, c.mode, c.vatOnNonGst), c.want)
        << c.date.toString().toStdString() << " " << c.mode;
}

TEST(SaleEditRefusal, AuditViewOnlyTaxModeAndAdjustmentInThisOrder) {
  TSaleEditCase plain;
  EXPECT_EQ(SaleEditRefusal(plain), "");

  TSaleEditCase all = plain;
  all.isAudit = 1;
  all.formMainID = 7;
  all.entryMode = "V";
  all.adjAmt = 10;
  EXPECT_EQ(SaleEditRefusal(all), kAuditedNoModify);
  all.isAudit = 0;
  EXPECT_EQ(SaleEditRefusal(all), kCanNotEditFromHere);
  all.openOnRecord = true;
  EXPECT_EQ(SaleEditRefusal(all), "In GST mode, you can not change VAT mode entry");
  all.vatOnNonGstGoods = true;  // such a firm keeps its VAT bills changeable
  EXPECT_EQ(SaleEditRefusal(all), kAdjustmentNoModify);

  const struct {
    const char *mode, *entry, *want;
  } modes[] = {
      {"GST", "G", ""},
      {"GST", "V", "In GST mode, you can not change VAT mode entry"},
      {"GST", "N", "In GST mode, you can not change None mode entry"},
      {"VAT", "G", "In VAT mode, you can not change GST mode entry"},
      {"VAT", "V", ""},
      {"VAT", "N", "In VAT mode, you can not change None mode entry"},
      {"NONE", "G", "In None mode, you can not change GST mode entry"},
      {"NONE", "V", "In None mode, you can not change VAT mode entry"},
      {"NONE", "N", ""},
  };
  for (const auto& m : modes) EXPECT_EQ(SaleTaxModeEditRefusal(m.mode, false, m.entry), m.want) << m.mode << m.entry;

  EXPECT_EQ(SaleDeleteRefusal(0, 0), "");
  EXPECT_EQ(SaleDeleteRefusal(2, 5), kAuditedNoDelete);
  EXPECT_EQ(SaleDeleteRefusal(0, 0.01), kAdjustmentNoDelete);
}

}  // namespace
}  // namespace tarn
