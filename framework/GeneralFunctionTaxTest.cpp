#include "framework/GeneralFunctionTax.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/GlobalVarUnit.h"

namespace tarn {
namespace {

// ---- State list ------------------------------------------------------------

TEST(GeneralFunctionTaxStates, Conversions) {
  struct TCase {
    const char* position;
    const char* code;
    const char* label;
  };
  const TCase cases[] = {
      {"01", "35", "35-Andaman & Nicobar Islands"}, {"07", "26", "26-Dadra & Nagar Haveli"},
      {"08", "25", "25-Daman & Diu"},               {"09", "07", "07-Delhi"},
      {"11", "24", "24-Gujarat"},                   {"17", "31", "31-Lakhswadeep"},
      {"19", "27", "27-Maharashtra"},               {"27", "08", "08-Rajasthan"},
      {"33", "22", "22-Chhatishgarh"},              {"36", "36", "36-Telangana"},
      {"38", "38", "38-Ladakh"},                    {"97", "97", "97-Other Territory"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(StateCodeOfListIndex(c.position), c.code);
    EXPECT_EQ(ListIndexOfStateCode(c.code), c.position);
    EXPECT_EQ(StateLabelOfListIndex(c.position), c.label);
    EXPECT_EQ(StateNameOfListIndex(c.position), std::string(c.label).substr(3));
  }
  // Positions and codes are different numbers: "27" is Rajasthan's position and Maharashtra's code.
  EXPECT_EQ(ListIndexOfStateCode("27"), "19");
  EXPECT_EQ(StateCodeOfListIndex("27"), "08");
}

TEST(GeneralFunctionTaxStates, UnknownArgumentComesBackUnchanged) {
  for (const char* value : {"99", "", "9", "019", "Maharashtra"}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(StateCodeOfListIndex(value), value);
    EXPECT_EQ(ListIndexOfStateCode(value), value);
    EXPECT_EQ(StateNameOfListIndex(value), value);
    EXPECT_EQ(StateLabelOfListIndex(value), value);
  }
}

// ---- GSTIN -----------------------------------------------------------------

TEST(GeneralFunctionTaxGSTIN, FormAndState) {
  struct TCase {
    const char* gstin;
    const char* position;
    bool valid;
  };
  const TCase cases[] = {
      {"27AAPFU0939F1ZV", "19", true},    // Maharashtra
      {"27AAPFU0939F1ZV", "11", false},   // not Gujarat's code
      {"24AAACR5055K1Z5", "11", true},
      {"27AAPFU0939F1ZV", "", true},      // no state given: not examined
      {"26AABCD1234E1Z2", "07", true},    // Dadra & Nagar Haveli: 25 or 26
      {"25AABCD1234E1Z2", "07", true},
      {"25AABCD1234E1Z2", "08", true},    // Daman & Diu: 25 or 26
      {"26AABCD1234E1Z2", "08", true},
      {"24AABCD1234E1Z2", "07", false},
      {"27aapfu0939f1zv", "19", true},    // lower case is taken as upper case
      {"27AAPFU0939F1ZX", "19", true},    // check character not verified
      {"27AAPFU0939F1Z", "19", false},    // 14 characters
      {"27AAPFU0939F1ZVX", "19", false},  // 16 characters
      {"", "", false},
      {"A7AAPFU0939F1ZV", "", false},     // letter in character 1
      {"2AAAPFU0939F1ZV", "", false},     // letter in character 2
      {"271APFU0939F1ZV", "", false},     // digit among characters 3-7
      {"27AAPF10939F1ZV", "", false},
      {"27AAPFUA939F1ZV", "", false},     // letter among characters 8-11
      {"27AAPFU093AF1ZV", "", false},
      {"27AAPFU093991ZV", "", false},     // digit in character 12
      {"27AAPFU0939F-?!", "19", true},    // characters 13-15 not examined
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.gstin) + " / " + c.position);
    EXPECT_EQ(IsValidGSTIN(c.gstin, c.position), c.valid);
  }
}

// The check character of real-format GSTINs of each registration kind, and
// the same numbers one character off. Worked by hand for 27AAPFU0939F1ZV:
// the first 14 are worth 2 7 10 10 25 15 30 0 9 3 9 15 1 35, weighted 1 2 1 2
// ... 2 from the left: 2 14 10 20 25 30 30 0 9 6 9 30 1 70, and 70 is 1 and
// 34 in base 36, so counts 35. The sum is 221, 221 mod 36 = 5, 36 - 5 = 31,
// the code of V.
TEST(GeneralFunctionTaxGSTIN, TheCheckCharacter) {
  const struct {
    const char* gstin;
    bool fails;
    char expected;
  } cases[] = {
      {"27AAPFU0939F1ZV", false, 'V'},  // a firm
      {"29AAGFL8538G2ZV", false, 'V'},
      {"33AOSPA7307Q1ZI", false, 'I'},
      {"33aospa7307q1zi", false, 'I'},  // letter case aside
      {"24AAACS4444S1C8", false, '8'},  // an e-commerce operator
      {"07DELA12345B1DE", false, 'E'},  // a tax deductor
      {"0717UNO00157UNO", false, 'O'},  // a UN body
      {"27AAPFU0939F1ZW", true, 'V'},   // the last character off
      {"27AAPFU0939F2ZV", true, 'U'},   // the 13th off: the sum one more
      {"28AAPFU0939F1ZV", true, 'T'},   // the state off: two more
      {"33AOSPA7307Q1ZJ", true, 'I'},
      {"24AAACS4444S1Z8", true, 'X'},   // the 14th off
      {"27AAPFU0939F1Z-", true, 'V'},
      {"27AAPFU0939F-ZV", true, 0},     // no check character for a dash
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gstin);
    EXPECT_EQ(GSTINCheckCharacterFails(c.gstin), c.fails);
    EXPECT_EQ(GSTINCheckCharacter(c.gstin), c.expected);
  }
  // Only a GSTIN of 15 characters can fail it: the form check names the others.
  EXPECT_FALSE(GSTINCheckCharacterFails("27AAPFU0939F1Z"));
  EXPECT_FALSE(GSTINCheckCharacterFails(""));
  EXPECT_EQ(GSTINCheckCharacter("27AAPFU0939F1"), 0);

  // A typed GSTIN is refused with the character it should end in; one kept as stored is not.
  EXPECT_EQ(GSTINCheckRefusal("27AAPFU0939F1ZW", ""), "Invalid GSTIN: the last character should be V");
  EXPECT_EQ(GSTINCheckRefusal("27aapfu0939f1zw", "27AAPFU0939F1ZV"), "Invalid GSTIN: the last character should be V");
  EXPECT_EQ(GSTINCheckRefusal("27AAPFU0939F-ZV", ""), "Invalid GSTIN");
  EXPECT_EQ(GSTINCheckRefusal(" 27aapfu0939f1zw", "27AAPFU0939F1ZW"), "");
  EXPECT_EQ(GSTINCheckRefusal("27AAPFU0939F1ZV", "27AAPFU0939F1ZW"), "");
  EXPECT_EQ(GSTINCheckRefusal("", "27AAPFU0939F1ZW"), "");
}

// ---- TDS / TCS rates -------------------------------------------------------

TEST(GeneralFunctionTaxTDS, Rates) {
  struct TCase {
    const char* section;
    const char* status;
    double rate;
  };
  const TCase cases[] = {
      {"001", "CR", 10},   {"063", "IHR", 10},  {"006", "CR", 20},   {"038", "PF", 20},   {"011", "CR", 15},
      {"014", "CR", 30},   {"023", "IHR", 30},  {"015", "CR", 1},    {"055", "PF", 1},    {"017", "CR", 2},
      {"064", "CR", 2},    {"019", "CR", 5},    {"065", "IHR", 5},   {"043", "CR", 2.5},  {"045", "IHR", 2.5},
      {"059", "CR", 0.075}, {"027", "CR", 0},   {"056", "CR", 0},    {"057", "IHR", 0},   {"058", "CR", 0},
      {"066", "CR", 0},    {"", "CR", 0},       {"1", "CR", 0},
      {"008", "CNR", 40},  {"008", "CR", 40},   {"008", "IHR", 30},  {"008", "", 30},
      {"013", "IHN", 5},   {"013", "CNR", 5},   {"013", "CR", 10},
      {"024", "IHN", 1},   {"025", "IHR", 1},   {"026", "CR", 2},    {"024", "PF", 2},
      {"040", "IHN", 30},  {"040", "CNR", 40},  {"040", "IHR", 10},
      {"041", "IHN", 30},  {"041", "IHR", 25},  {"041", "CNR", 40},  {"041", "CR", 10},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " / " + c.status);
    EXPECT_DOUBLE_EQ(TDSRate(c.section, c.status), c.rate);
  }
}

// ---- Titles and reason codes -------------------------------------------------

TEST(GeneralFunctionTaxTexts, InvoiceTypeTitles) {
  struct TCase {
    const char* code;
    const char* title;
    const char* expected;
  };
  const TCase cases[] = {
      {"TAX_D", "My Bill", "My Bill"},
      {"TAX_D", "", "Tax Invoice - Debit Memo"},
      {"TAX_C", "", "Tax Invoice - Cash Memo"},
      {"BOS_D", "", "Bill of Supply - Debit Memo"},
      {"BOS_C", "", "Bill of Supply - Cash Memo"},
      {"CN", "", "Sales Return (Credit Note)"},
      {"DN", "", "Purchase Return (Debit Note)"},
      {"XYZ", "", ""},
      {"XYZ", "Estimate", "Estimate"},
      {"tax_d", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " / " + c.title);
    EXPECT_EQ(InvoiceTypeTitle(c.code, c.title), c.expected);
  }
}

TEST(GeneralFunctionTaxTexts, SupplyTypesInWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"INTRA", "Intra-State"}, {"INTER", "Inter-State"}, {"", ""}, {"intra", "intra"}};
  for (const auto& [code, words] : cases) EXPECT_EQ(SupplyTypeText(code), words) << code;
}

TEST(GeneralFunctionTaxTexts, NoteReasonCodes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Sales Return", "01"},
      {"Post Sale Discount", "02"},
      {"Dificiency in service", "03"},
      {"Correction in invoice", "04"},
      {"Change in POS", "05"},
      {"Finalization of Provisional Assessment", "06"},
      {"Others", "07"},
      {"others", ""},
      {"Sales Return ", ""},
      {"", ""},
  };
  for (const auto& [reason, code] : cases) {
    SCOPED_TRACE(reason);
    EXPECT_EQ(NoteReasonCode(reason), code);
  }
}

// ---- Balance and stock through the installed engines ---------------------------

class GeneralFunctionTaxEngines : public ::testing::Test {
 protected:
  void TearDown() override {
    SetPartyBalanceEngine({});
    SetItemStockEngine({});
    HideAccountBalance = false;
  }
};

TEST_F(GeneralFunctionTaxEngines, AccountBalanceHiddenOrFromTheEngine) {
  std::vector<int> asked;
  SetPartyBalanceEngine([&](int id) {
    asked.push_back(id);
    return id == 7 ? -1250.5 : 300.0;
  });
  HideAccountBalance = true;
  EXPECT_EQ(AccountBalance(7), 0);
  EXPECT_TRUE(asked.empty());  // a hidden balance is not even computed
  EXPECT_DOUBLE_EQ(AccountBalanceDirect(7), -1250.5);
  HideAccountBalance = false;
  EXPECT_DOUBLE_EQ(AccountBalance(7), -1250.5);
  EXPECT_DOUBLE_EQ(AccountBalance(8), 300.0);
  EXPECT_EQ(asked, (std::vector<int>{7, 7, 8}));
}

TEST_F(GeneralFunctionTaxEngines, ItemStockAsksTheEngineForTheYearsEndOrTheDate) {
  const QDate savedEnd = FinYearEnd;
  FinYearEnd = QDate(2025, 3, 31);
  std::vector<std::pair<int, QDate>> asked;
  SetItemStockEngine([&](int id, const QDate& date) {
    asked.emplace_back(id, date);
    return 42.5;
  });
  EXPECT_DOUBLE_EQ(ItemStock(3), 42.5);
  EXPECT_DOUBLE_EQ(ItemStockOnDate(4, QDate(2024, 9, 30)), 42.5);
  EXPECT_EQ(ItemStock(0), 0);
  EXPECT_EQ(ItemStockOnDate(-2, QDate(2024, 9, 30)), 0);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], std::make_pair(3, QDate(2025, 3, 31)));
  EXPECT_EQ(asked[1], std::make_pair(4, QDate(2024, 9, 30)));
  FinYearEnd = savedEnd;
}

TEST_F(GeneralFunctionTaxEngines, MissingEngineIsAProgrammingError) {
  EXPECT_THROW(AccountBalance(1), std::logic_error);
  EXPECT_THROW(AccountBalanceDirect(1), std::logic_error);
  EXPECT_THROW(ItemStock(1), std::logic_error);
  EXPECT_THROW(ItemStockOnDate(1, QDate(2024, 4, 1)), std::logic_error);
  // Hidden balances and id 0 need no engine.
  HideAccountBalance = true;
  EXPECT_EQ(AccountBalance(1), 0);
  EXPECT_EQ(ItemStock(0), 0);
}

}  // namespace
}  // namespace tarn
