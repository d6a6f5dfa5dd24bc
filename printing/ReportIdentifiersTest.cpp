/*
 * Checks the identifier table and the functions that read it as pure lookups, with no print data
 * and no report printer. The first test goes from a name to its rendering and row; the second
 * walks the table and leads each row back through RenderingOfIdentifier, so table and name rules
 * must agree in both directions. The other two check what follows from a rendering: its
 * arrangement, whether it reads [Header], and the file name of a run. A row added to the table
 * needs the count in the second test changed, and its sets too when the row carries one of their
 * flags.
 */
#include "printing/ReportIdentifiers.h"

#include <gtest/gtest.h>

#include <set>

namespace tarn {
namespace {

using R = TRendering;

// Each name is asked two separate questions, because a rendering and a row can disagree. CHA9 goes
// to Challan by its prefix alone, yet finds no row; HALFBILL_X gets neither, since HALFBILL is no
// prefix family.
TEST(ReportIdentifiers, FamiliesGoToTheirRendering) {
  struct Case {
    const char* id;
    std::optional<R> rendering;
    bool hasRow;
  };
  const std::vector<Case> cases = {
      {"GSTBILL_G", R::Bill, true},
      {"GSTBILL_RCM", R::Bill, true},
      {"GSTBILL2A", R::Bill, true},
      {"GSTBILL_TML", R::Bill, true},
      {"GSTBILL_X", R::Bill, false},  // the family's, without a layout
      {"PAYVOUCHER_S", R::Bill, true},
      {"HALFBILL", R::Bill, true},
      {"HALFBILL_X", std::nullopt, false},  // matched whole only
      {"VATBILL", R::Bill, true},
      {"CUSTOM", R::Bill, true},
      {"JOBBILL_Half", R::JobWork, true},
      {"JOBBILL_HALF", R::JobWork, false},  // letter case counts
      {"CUSTOM_JOB", R::JobWork, true},
      {"SERVICEBILL_4E", R::Service, true},
      {"CUSTOM_SERVICE", R::Service, true},
      {"DBNT_GST", R::Note, true},
      {"OTHEROUTWARD_Half", R::OtherOutward, true},
      {"OTHEROUTWARD_HALF", std::nullopt, false},
      {"CHA4A", R::Challan, true},
      {"PRO4A", R::Challan, true},
      {"CHA9", R::Challan, false},
      {"TAKA_CHALLAN_FULL", R::Challan, true},
      {"CUSTOM_CHALLAN", R::Challan, true},
      {"LABEL", R::Cover, true},
      {"TRIAL", R::FinalStatement, true},
      {"DAYBOOK", R::DayBook, true},
      {"LEDGER_V_CONF", R::Ledger, true},
      {"MLEDGER", R::Ledger, true},
      {"LEDGERX", std::nullopt, false},
      {"VATSUMMARY", R::VATSummary, true},
      {"SUM_3B", R::TaxSummary, true},
      {"ITEMLEDGER", R::StockBook, true},
      {"STOCKREGISTER", R::StockBook, true},
      {"StockRegister", std::nullopt, false},
      {"gstbill_g", std::nullopt, false},
      {"", std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RenderingOfIdentifier(c.id), c.rendering) << c.id;
    EXPECT_EQ(FindReportIdentifier(c.id) != nullptr, c.hasRow) << c.id;
  }
}

// The loop runs over the table itself, so a new row is checked against the name rules without
// being listed here.
TEST(ReportIdentifiers, EveryRowBelongsToTheRenderingItsNameLeadsTo) {
  std::set<std::string> ids;
  for (const auto& row : ReportIdentifiers()) {
    EXPECT_EQ(RenderingOfIdentifier(row.id), row.rendering) << row.id;
    // insert reports false in second when the name is already in the set, which catches a
    // duplicate row. The set compares letter case too, so names differing only in case count as
    // two.
    EXPECT_TRUE(ids.insert(row.id).second) << row.id << " twice";
    EXPECT_NE(std::string(row.prints), "") << row.id;
  }
  EXPECT_EQ(ids.size(), 69u);  // with the cheque leaf, the statement of many accounts, the two stock books and
                               // the flexible reports' two papers

  std::set<std::string> firstOnly, summary, top, ownPaper;
  // Collecting the names by flag and comparing whole sets catches both a flag missing from a row
  // and one set on a row too many.
  for (const auto& row : ReportIdentifiers()) {
    if (row.firstDocumentOnly) firstOnly.insert(row.id);
    if (row.readsSummary) summary.insert(row.id);
    if (row.appliesTop) top.insert(row.id);
    // The width alone decides here: a roll also has a height of 0 but keeps its width, as
    // GSTBILL_TML with 76.2 by 0.
    if (row.paperWidth == 0) ownPaper.insert(row.id);
  }
  EXPECT_EQ(firstOnly, (std::set<std::string>{"GSTBILL_RCM", "CHA2", "CHA2A", "PRO2A"}));
  // The rows limited to the first document are all in this set too; GSTBILL2 and GSTBILL2A read
  // the tax summary without that limit.
  EXPECT_EQ(summary, (std::set<std::string>{"GSTBILL2", "GSTBILL2A", "GSTBILL_RCM", "CHA2", "CHA2A", "PRO2A"}));
  EXPECT_EQ(top, (std::set<std::string>{"GSTBILL_G", "GSTBILL_I", "GSTBILL_S", "GSTBILL_1A", "GSTBILL2A", "GSTBILL_4E",
                                        "GSTBILL_SHIPPED", "GSTBILL_SHIPPED_A", "GSTBILL_SHIPPED_B",
                                        "GSTBILL_SHIPPED_6D", "JOBBILL", "JOBBILL_A", "SERVICEBILL",
                                        "SERVICEBILL_4E"}));
  EXPECT_EQ(ownPaper, (std::set<std::string>{"CUSTOM", "CUSTOM_JOB", "CUSTOM_SERVICE", "CUSTOM_CHALLAN"}));
  for (const auto& id : ownPaper) EXPECT_TRUE(IsUserLayoutIdentifier(id)) << id;
  // CUSTOMER begins with CUSTOM, so a match by prefix would wrongly take it for a user layout.
  EXPECT_FALSE(IsUserLayoutIdentifier("CUSTOMER"));

  const auto* tml = FindReportIdentifier("GSTBILL_TML");
  // Comparing doubles exactly works while the table holds the same literal; a width worked out by
  // arithmetic could differ in its last bit.
  EXPECT_EQ(tml->paperWidth, 76.2);
  EXPECT_EQ(tml->paperHeight, 0);  // a roll
  EXPECT_EQ(FindReportIdentifier("HALFBILL")->paperHeight, 158.75);
  EXPECT_EQ(FindReportIdentifier("COVER")->paperWidth, 104.8);
}

TEST(ReportIdentifiers, ArrangementsAndTheHeader) {
  EXPECT_EQ(ArrangementOf(R::Bill), TArrangement::Documents);
  EXPECT_EQ(ArrangementOf(R::Note), TArrangement::Documents);
  EXPECT_EQ(ArrangementOf(R::Challan), TArrangement::ChallanDocuments);
  EXPECT_EQ(ArrangementOf(R::Cover), TArrangement::Addressees);
  EXPECT_EQ(ArrangementOf(R::Ledger), TArrangement::GroupStatements);
  EXPECT_EQ(ArrangementOf(R::VATSummary), TArrangement::GroupStatements);
  EXPECT_EQ(ArrangementOf(R::FinalStatement), TArrangement::FinalStatements);
  EXPECT_EQ(ArrangementOf(R::TaxSummary), TArrangement::TaxSummary);
  EXPECT_EQ(ArrangementOf(R::FlexReport), TArrangement::GroupStatements);
  // The arrangement does not settle this: FlexReport shares GroupStatements with the ledgers but
  // leaves [Header] unread.
  EXPECT_FALSE(ReadsHeader(R::FlexReport));
  EXPECT_EQ(FindReportIdentifier("FLEXREPORT_L")->paperWidth, 297);
  EXPECT_EQ(ArrangementOf(R::StockBook), TArrangement::GroupStatements);
  EXPECT_FALSE(ReadsHeader(R::Cover));
  EXPECT_FALSE(ReadsHeader(R::TaxSummary));
  EXPECT_TRUE(ReadsHeader(R::Challan));
  // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(RenderingFormName(R::FinalStatement), "TFormTrad_PNL_BS");
}

TEST(ReportIdentifiers, TheOutputFileOfARun) {
  struct Case {
    const char* id;
    const char* output;
    const char* documentName;
    const char* file;
  };
  // Letter case matters in the extension: .pdf is an export, .PDF the preview's copy. A rendering
  // that does not read [Header] gives .PDF whatever the output says, as SUM_3B with Excel. The
  // output can also change the name itself: CUSTOM_CHALLAN gives Challan_Custom.PDF for the
  // preview but GST_Bill.pdf for PDF. A ledger takes the document name with PDF1 and ignores it
  // with PDF.
  const std::vector<Case> cases = {
      {"GSTBILL_G", "PDF", "", "Invoice.pdf"},
      {"FLEXREPORT", "", "Sales/Register", "SalesRegister.PDF"},
      {"FLEXREPORT_L", "PDF", "", "Flex_Report.PDF"},
      {"GSTBILL_G", "", "", "Invoice.PDF"},  // the preview's copy
      {"GSTBILL_G", "PDF1", "15_ABC", "15_ABC.pdf"},
      {"GSTBILL_G", "PDF", "12/2024_ABC\\X", "122024_ABCX.pdf"},
      {"GSTBILL_G", "Word", "12_A", "12_A.doc"},
      {"GSTBILL_G", "Excel", "12_A", "12_A.xlsx"},
      {"GSTBILL_G", "Email", "12_A", ""},  // prepared, not exported
      {"GSTBILL_X", "PDF", "12_A", ""},    // no layout
      {"JOBBILL_Half", "PDF1", "", "Job_Bill.pdf"},
      {"SERVICEBILL", "", "", "Service_Bill.PDF"},
      {"DBNT_GST", "", "ignored", "Debit_Note.PDF"},
      {"CRNT", "PDF", "", "Credit_Note.pdf"},
      {"OTHEROUTWARD_Half", "Word", "x", "OtherOutward_Bill.doc"},
      {"CHA4A", "PDF", "x", "GST_Bill.pdf"},
      {"CHA2", "", "", "Challan.PDF"},
      {"PRO2A", "", "", "Challan.PDF"},
      {"TAKA_CHALLAN", "", "", "Taka_Challan.PDF"},
      {"JARI_CHALLAN_FULL", "", "", "Jari_Challan.PDF"},
      {"CUSTOM_CHALLAN", "", "", "Challan_Custom.PDF"},
      {"CUSTOM_CHALLAN", "PDF", "", "GST_Bill.pdf"},
      {"COVER", "PDF", "", "Cover.PDF"},  // [Header] not read
      {"LABEL", "", "", "Label.PDF"},
      {"TRIAL", "Word", "", "TRIAL.doc"},
      {"DAYBOOK", "", "", "DAYBOOK.PDF"},
      {"LEDGER_H", "PDF", "Ledger_Ram", "LEDGER_H.pdf"},
      {"LEDGER", "PDF1", "Ledger_M_s__A___B", "Ledger_M_s__A___B.pdf"},  // the PDF for mail is the account's
      {"LEDGER_V_CONF", "PDF1", "", "LEDGER_V_CONF.pdf"},
      {"SUM_3B", "Excel", "", "Form_3B_Summary.PDF"},
      {"STOCKREGISTER", "", "", "STOCKREGISTER.PDF"},
  };
  for (const auto& c : cases) {
    // The output stands in the failure text because one identifier occurs in several cases.
    EXPECT_EQ(ReportOutputFile(c.id, c.output, c.documentName), c.file) << c.id << " " << c.output;
  }
}

}  // namespace
}  // namespace tarn
