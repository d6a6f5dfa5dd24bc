/*
 * Checks the voucher rules on plain values with GoogleTest, so no form or database connection is
 * needed. The rate and save tests are tables: each row changes a fresh base input through its own
 * function and lists what must come out. The rate table also carries its results on through
 * RateAmount and PayRecNet, so it covers the whole path from account and payee to the money that
 * moves. The panel test instead keeps changing one input from step to step, so the order of its
 * blocks matters.
 */
#include "vouchers/PayRecRules.h"

#include <gtest/gtest.h>

#include "documents/SaleBillChecks.h"
#include "data/PayRecVocabulary.h"

namespace tarn {
namespace {

using namespace payrec;

// An expense payment of 1000 on 15/08/2024 to an account of an expense group
// at 18%, for a payee of the firm's state unless a case says otherwise.
TPayRecTaxInput Expense() {
  // Fields not set here keep the struct's defaults: the date step is on, and the exempt, transport
  // and advocate flags are off. A row therefore switches on only what it is about.
  TPayRecTaxInput in;
  in.date = QDate(2024, 8, 15);
  in.accountTaxed = true;
  in.accountRate = 18;
  in.amount = 1000;
  in.payeeType = kRegistered;
  in.payeeFound = true;
  in.payeeRegType = "RR";
  in.payeeState = "24";
  in.firmState = "24";
  return in;
}

TEST(PayRecTaxRates, TheAccountPayeeTransportAndAdvocateRulesGiveTheRatesTheAmountsAndTheNet) {
  struct TCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever a row needs
    // is written inside its body.
    void (*change)(TPayRecTaxInput&);
    const char* payeeType;
    double cgst, sgst, igst;
    bool amountsHere;
    double cgstAmt, igstAmt;
    // For a registered payee type the amounts are worked out in the loop first: 1000 with 9 and 9
    // gives 90 and 90, so 1180.
    double net;  // with the rates' amounts
  };
  // Rows that expect a net of 1000 reach it in two ways: either the rates are zero, or there is
  // tax but the payee type is unregistered and PayRecNet leaves it out.
  const TCase cases[] = {
      {"a registered payee of the firm's state", [](TPayRecTaxInput&) {}, "R", 9, 9, 0, false, 0, 0, 1180},
      {"a registered payee of another state", [](TPayRecTaxInput& in) { in.payeeState = "27"; }, "R", 0, 0, 18,
       false, 0, 0, 1180},
      {"rate 5, another state", [](TPayRecTaxInput& in) { in.accountRate = 5, in.payeeState = "27"; }, "R", 0, 0, 5,
       false, 0, 0, 1050},
      {"rate 5, the firm's state", [](TPayRecTaxInput& in) { in.accountRate = 5; }, "R", 2.5, 2.5, 0, false, 0, 0,
       1050},
      {"a composition payee", [](TPayRecTaxInput& in) { in.payeeRegType = "RC"; }, "R", 0, 0, 0, false, 0, 0, 1000},
      {"no payee", [](TPayRecTaxInput& in) { in.payeeFound = false; }, "R", 0, 0, 0, false, 0, 0, 1000},
      {"an unregistered payee: reverse charge, not paid", [](TPayRecTaxInput& in) { in.payeeType = kUnregistered; },
       "U", 9, 9, 0, true, 90, 0, 1000},
      {"an exempt account", [](TPayRecTaxInput& in) { in.accountExempt = true; }, "R", 0, 0, 0, false, 0, 0, 1000},
      {"an account of an untaxed group", [](TPayRecTaxInput& in) { in.accountTaxed = false; }, "R", 0, 0, 0, false, 0,
       0, 1000},
      {"dated before GST, unregistered", [](TPayRecTaxInput& in) { in.date = QDate(2017, 6, 30), in.payeeType = "U"; },
       "U", 0, 0, 0, true, 0, 0, 1000},
      {"dated before GST: the payee type is not forced",
       [](TPayRecTaxInput& in) { in.date = QDate(2017, 6, 30), in.isAdvocate = true; }, "R", 0, 0, 0, false, 0, 0,
       1180 - 180},
      {"the GST-era form has no date step",
       [](TPayRecTaxInput& in) { in.date = QDate(2017, 6, 30), in.dateStep = false; }, "R", 9, 9, 0, false, 0, 0, 1180},
      {"advocate fees are always unregistered", [](TPayRecTaxInput& in) { in.isAdvocate = true; }, "U", 9, 9, 0, true,
       90, 0, 1000},
      {"GTA 750 without the tax collected: no tax",
       [](TPayRecTaxInput& in) { in.isGTA = true, in.isCltd = "No", in.amount = 750, in.accountRate = 5; }, "U", 0, 0,
       0, true, 0, 0, 750},
      {"GTA 750.01 without the tax collected: half rates",
       [](TPayRecTaxInput& in) { in.isGTA = true, in.isCltd = "No", in.amount = 750.01, in.accountRate = 5; }, "U",
       2.5, 2.5, 0, true, 18.75, 0, 750.01},
      {"GTA with the tax collected: registered by the transporter",
       [](TPayRecTaxInput& in) {
         // The type is entered as unregistered to show that "Yes" overrides it. "TR" is neither
         // "RC" nor "UE", so the equal states choose the half rates, and the registered type alone
         // lets PayRecNet add 25 and 25.
         in.isGTA = true, in.isCltd = "Yes", in.payeeType = kUnregistered, in.accountRate = 5, in.payeeRegType = "TR";
       },
       "R", 2.5, 2.5, 0, false, 0, 0, 1050},
  };
  for (const TCase& c : cases) {
    // Names the row in a failure message, as all rows share the same assertions.
    SCOPED_TRACE(c.name);
    TPayRecTaxInput in = Expense();
    c.change(in);
    const TPayRecTaxRates r = PayRecTaxRates(in);
    EXPECT_EQ(r.payeeType, c.payeeType);
    EXPECT_DOUBLE_EQ(r.cgstRate, c.cgst);
    EXPECT_DOUBLE_EQ(r.sgstRate, c.sgst);
    EXPECT_DOUBLE_EQ(r.igstRate, c.igst);
    EXPECT_EQ(r.amountsHere, c.amountsHere);
    EXPECT_NEAR(r.cgstAmount, c.cgstAmt, 1e-9);
    EXPECT_NEAR(r.igstAmount, c.igstAmt, 1e-9);
    // The amounts a registered payee's rates give, then the net.
    const double cg = r.amountsHere ? r.cgstAmount : RateAmount(in.amount, r.cgstRate);
    // A registered payee's amounts come back as zero with amountsHere false, so they must be
    // worked out from the rates before the net is taken.
    const double sg = r.amountsHere ? r.sgstAmount : RateAmount(in.amount, r.sgstRate);
    const double ig = r.amountsHere ? r.igstAmount : RateAmount(in.amount, r.igstRate);
    // Takes the payee type from the result, not from the input. In the advocate row "R" was
    // entered and "U" came back; with the entered type the net would be 1180 instead of 1000.
    EXPECT_NEAR(PayRecNet(in.amount, cg, sg, ig, in.payeeFound, in.payeeRegType, r.payeeType), c.net, 1e-9);
  }
}

TEST(PayRecTaxRates, ARateBecomesItsAmountRoundedToTheEvenPaisa) {
  EXPECT_DOUBLE_EQ(RateAmount(1000, 9), 90);
  EXPECT_DOUBLE_EQ(RateAmount(1000, 18), 180);
  EXPECT_NEAR(RateAmount(333.33, 2.5), 8.33, 1e-9);
  // 1875.025 paise, rounded down to 1875.
  EXPECT_NEAR(RateAmount(750.01, 2.5), 18.75, 1e-9);
  EXPECT_NEAR(RateAmount(10.5, 1), 0.10, 1e-9);  // 0.105: halves go to the even paisa
  // An unregistered payee's tax is never paid with the expense, whatever the payee's registration.
  EXPECT_DOUBLE_EQ(PayRecNet(1000, 90, 90, 0, true, "UE", kUnregistered), 1000);
  // "RR" would add the tax, but the unregistered type is tested before it.
  EXPECT_DOUBLE_EQ(PayRecNet(1000, 90, 90, 0, true, "RR", kUnregistered), 1000);
  // Here the registration is not "RR", so it is the registered type that adds 90 and 90.
  EXPECT_DOUBLE_EQ(PayRecNet(1000, 90, 90, 0, true, "UE", kRegistered), 1180);
}

TEST(PayRecTaxPayment, TheGridGivesTheAmountAndWholeRupeeTotals) {
  // The empty braces zero all the cells, so those not assigned below add nothing to a total.
  TTaxPaymentCells cells{};
  EXPECT_DOUBLE_EQ(TaxPaymentTotals(cells).amount, 0);
  cells[0][0] = 100.40;  // T_CGST
  cells[0][1] = 200.60;  // T_SGST
  cells[1][2] = 12;      // I_IGST
  cells[4][3] = 0.5;     // O_Cess: half a rupee rounds to the even 0
  const TTaxPaymentTotals t = TaxPaymentTotals(cells);
  // 100.40 + 200.60 + 12 + 0.5, with no cell rounded.
  EXPECT_NEAR(t.amount, 313.5, 1e-9);
  // The cells are rounded one by one before adding: 100 + 201.
  EXPECT_EQ(t.byKind[0], 301);
  EXPECT_EQ(t.byKind[1], 12);
  EXPECT_EQ(t.byKind[4], 0);
  EXPECT_EQ(t.byHead[0], 100);
  EXPECT_EQ(t.byHead[1], 201);
  EXPECT_EQ(t.byHead[2], 12);
  EXPECT_EQ(t.byHead[3], 0);
}

TEST(PayRecPanels, TheTaxTypePayeeAndAccountDecideWhatShowsAndItsCaptions) {
  // The payment flag is true by default, so the captions below are a payment's until the receipt
  // at the end.
  TPayRecPanelInput in;
  in.taxType = kTaxGST;
  in.payeeType = kRegistered;
  in.payeeFound = true;
  in.payeeRegType = "RR";
  in.payeeState = in.firmState = "24";
  TPayRecPanels p = PayRecPanels(in);
  EXPECT_TRUE(p.gstPanel);
  EXPECT_FALSE(p.taxGrid);
  EXPECT_TRUE(p.cgstSgstEnabled);
  EXPECT_FALSE(p.igstEnabled);
  EXPECT_TRUE(p.payeeTypeEnabled);
  EXPECT_EQ(p.amountCaption, "Amount Basic");
  EXPECT_EQ(p.taxCaption, "Tax (Tax Collected By Supplier)");
  // A registered supplier changes the amount and tax captions but leaves the total's default.
  EXPECT_EQ(p.totalCaption, "Amount Paid");

  // Only the state changes, which swaps the enabled pair for the IGST field.
  in.payeeState = "27";
  p = PayRecPanels(in);
  EXPECT_FALSE(p.cgstSgstEnabled);
  EXPECT_TRUE(p.igstEnabled);

  // The payee is still "RR" and of another state, yet neither counts any more: the unregistered
  // branch returns before they are looked at.
  in.payeeType = kUnregistered;
  p = PayRecPanels(in);
  EXPECT_FALSE(p.gstPanel);  // the reverse charge is worked out, not shown
  EXPECT_EQ(p.taxCaption, "Reverse Charge Calculated");
  EXPECT_EQ(p.totalCaption, "Amount including Reverse Charge");

  // The transport account opens the panel even though the payee type is still unregistered, and
  // the answer "No" hides the rate rows in it.
  in.isGTA = true;
  in.isCltd = "No";
  p = PayRecPanels(in);
  EXPECT_TRUE(p.gstPanel);
  EXPECT_FALSE(p.gstRates);  // only the payee and the question
  EXPECT_FALSE(p.payeeTypeEnabled);

  // Starts from a new input, so the transport flag set above cannot open the GST panel here.
  TPayRecPanelInput tax;
  tax.taxType = kTaxPayment;
  p = PayRecPanels(tax);
  EXPECT_TRUE(p.taxGrid);
  EXPECT_FALSE(p.gstPanel);
  EXPECT_FALSE(p.accountEnabled);
  EXPECT_FALSE(p.amountEnabled);
  EXPECT_FALSE(p.accountRequired);

  // Adjustments lock the same two fields as a tax payment does, here without the grid being
  // involved.
  TPayRecPanelInput adjusted;
  adjusted.taxType = kTaxNone;
  adjusted.hasAdjustments = true;
  p = PayRecPanels(adjusted);
  EXPECT_FALSE(p.accountEnabled);
  EXPECT_FALSE(p.amountEnabled);

  // Copies the input as the steps above left it, an unregistered transport payment with reverse
  // charge captions, to show that a receipt returns before any of that applies.
  TPayRecPanelInput receipt = in;
  receipt.payment = false;
  p = PayRecPanels(receipt);
  EXPECT_FALSE(p.cgstSgstEnabled || p.igstEnabled);
  // A receipt's amount is no amount paid, whoever the payee.
  EXPECT_EQ(p.amountCaption, "Amount");
  EXPECT_EQ(p.taxCaption, "");
  EXPECT_EQ(p.totalCaption, "Net Amount");
}

TEST(PayRecSave, TheChecksRefuseInTheirOrderWithTheirMessages) {
  // Builds a new input for each row. By default it is a new payment with no payee type and an
  // unchecked account, so only the date and tax mode tests can refuse it until a row changes more.
  auto base = [] {
    TPayRecSaveInput in;
    in.date = QDate(2024, 8, 15);
    in.yearStart = QDate(2024, 4, 1);
    in.yearEnd = QDate(2025, 3, 31);
    in.taxType = kTaxNone;
    in.taxMode = "GST";
    return in;
  };
  struct TCase {
    const char* name;
    void (*change)(TPayRecSaveInput&);
    const char* message;
  };
  // Rows that check the account without setting a rate rely on the default of 0, which is what
  // counts as having no rate.
  const TCase cases[] = {
      {"a plain payment", [](TPayRecSaveInput&) {}, ""},
      {"after the year", [](TPayRecSaveInput& in) { in.date = QDate(2025, 4, 1); }, kDateOutsideYear},
      {"before the year", [](TPayRecSaveInput& in) { in.date = QDate(2024, 3, 31); }, kDateOutsideYear},
      {"GST before July 2017",
       [](TPayRecSaveInput& in) {
         // The financial year moves along with the date; otherwise the year test, which comes
         // first, would refuse the voucher. The tax mode is still GST, but the GST tax type takes
         // its own branch and gives its own message.
         in.yearStart = QDate(2017, 4, 1), in.yearEnd = QDate(2018, 3, 31), in.date = QDate(2017, 6, 30),
         in.taxType = kTaxGST;
       },
       kGSTDateFrom},
      {"a new voucher in GST mode before July 2017",
       [](TPayRecSaveInput& in) { in.yearStart = QDate(2017, 4, 1), in.yearEnd = QDate(2018, 3, 31), in.date = QDate(2017, 6, 30); },
       kVoucherGSTModeDateFrom},
      {"an edited one is not tested",
       [](TPayRecSaveInput& in) {
         // The same date and mode as the row before; only isNew differs, and that alone lifts the
         // refusal.
         in.yearStart = QDate(2017, 4, 1), in.yearEnd = QDate(2018, 3, 31), in.date = QDate(2017, 6, 30), in.isNew = false;
       },
       ""},
      {"a new voucher in VAT mode from July 2017", [](TPayRecSaveInput& in) { in.taxMode = "VAT"; }, kVATModeDateUpto},
      {"a registered payee missing", [](TPayRecSaveInput& in) { in.payeeType = kRegistered; }, kPayeeRequired},
      {"the transport agency collected the tax",
       [](TPayRecSaveInput& in) { in.payeeType = kRegistered, in.isCltd = "Yes"; }, ""},
      {"GST on an account without a rate",
       [](TPayRecSaveInput& in) { in.taxType = kTaxGST, in.accountRateChecked = true; }, kAccountWithoutRate},
      {"no GST on an account with a rate",
       [](TPayRecSaveInput& in) { in.accountRateChecked = true, in.accountRate = 18; }, kAccountWithRate},
      {"an exempt account has no rate",
       [](TPayRecSaveInput& in) { in.accountRateChecked = true, in.accountRate = 18, in.accountExempt = true; }, ""},
      {"a receipt from an account with a rate",
       [](TPayRecSaveInput& in) { in.payment = false, in.accountRateChecked = true, in.accountRate = 18; }, ""},
      {"a GST-era receipt with GST on an account without a rate",
       [](TPayRecSaveInput& in) {
         // The GST-era flag is what brings a receipt to the rate check; without it a receipt skips
         // that check altogether.
         in.gstEra = true, in.payment = false, in.taxType = kTaxGST, in.accountRateChecked = true;
       },
       kAccountWithoutRate},
      {"a GST-era payment without GST on an account with a rate",
       [](TPayRecSaveInput& in) { in.gstEra = true, in.accountRateChecked = true, in.accountRate = 18; }, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPayRecSaveInput in = base();
    c.change(in);
    const TPayRecRefusal r = PayRecSaveRefusal(in);
    EXPECT_EQ(r.message, c.message);
    // The conversion to std::string makes this compare text rather than pointers. The year refusal
    // is the one that sends the focus to the date.
    EXPECT_EQ(r.focusDate, std::string(c.message) == kDateOutsideYear);
  }
}

TEST(PayRecNumbers, TheNextChequeNumberFollowsTheLastOne) {
  // Six characters with the zeros counted, so it passes the length limit, and the zeros are gone
  // from the result.
  EXPECT_EQ(ProposedChequeNumber("000123"), std::optional<std::string>("124"));
  EXPECT_EQ(ProposedChequeNumber("999999"), std::optional<std::string>("1000000"));
  // What the line above produces has this length too, so the proposals stop after it.
  EXPECT_EQ(ProposedChequeNumber("1234567"), std::optional<std::string>(""));
  EXPECT_EQ(ProposedChequeNumber(""), std::optional<std::string>(""));
  // Nothing at all, as opposed to the empty proposal above: the caller keeps what is in the field.
  EXPECT_EQ(ProposedChequeNumber("12A45"), std::nullopt);
  // 1200 - 500 and -300 + 500. The net only passes from one balance to the other, so their sum
  // stays 900.
  const TPayRecBalances paid = MovedByNet({1200, -300}, true, 500);
  EXPECT_DOUBLE_EQ(paid.bankCash, 700);
  EXPECT_DOUBLE_EQ(paid.party, 200);
  // The same net the other way: 1200 + 500 and -300 - 500, again 900 together.
  const TPayRecBalances received = MovedByNet({1200, -300}, false, 500);
  EXPECT_DOUBLE_EQ(received.bankCash, 1700);
  EXPECT_DOUBLE_EQ(received.party, -800);
}

}  // namespace
}  // namespace tarn
