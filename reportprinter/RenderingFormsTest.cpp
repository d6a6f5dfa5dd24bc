/*
 * Holds the command-line reader, the dispatch, the template lookup and the output names to literal
 * examples. Template and output cases mostly take their form from DispatchForm, so a wrong route
 * fails there as well as in the dispatch test.
 */
#include <gtest/gtest.h>

#include "reportprinter/GlobalVarUnit.h"
#include "reportprinter/RenderingForms.h"

namespace tarn::rep {
namespace {

// The list stands for argv, program name first, with a sixth argument that must change nothing.
// The folder loses its closing slash; the document name loses its slash and its backslash (one
// character, escaped in the literal), as it becomes part of a file name.
TEST(ReportPrinterCommandLine, ReadsFiveArgumentsAndCleansTheDocumentName) {
  TRunGlobals run = ReadRunGlobals({"TarnRep", "GSTBILL_G", "TARN", "/p/DAT/x.TPQ", "/p/Report/", "12/2024_ABC\\X",
                                    "extra"});
  EXPECT_EQ(run.ReportIdentifier, "GSTBILL_G");
  EXPECT_EQ(run.ModeWord, "TARN");
  EXPECT_EQ(run.DataFilePath, "/p/DAT/x.TPQ");
  EXPECT_EQ(run.OutputFolder, "/p/Report");
  EXPECT_EQ(run.DocumentName, "122024_ABCX");
  // A short command line must leave the remaining fields empty.
  run = ReadRunGlobals({"TarnRep", "GSTBILL_G", "TARN"});
  EXPECT_EQ(run.DataFilePath, "");
  EXPECT_EQ(run.DocumentName, "");
}

// The near misses matter most: GSTBILL_X is taken by a prefix, while HALFBILLX and LEDGERX miss
// names compared whole, and gstbill_g fails on case alone.
TEST(ReportPrinterDispatch, FirstMatchingRowDecides) {
  using F = TRenderingForm;
  struct Case { const char* id; F form; };
  for (Case c : {Case{"GSTBILL_RCM", F::BillPrinting}, Case{"GSTBILL2A", F::BillPrinting},
                 Case{"GSTBILL_TML", F::BillPrinting}, Case{"GSTBILL_X", F::BillPrinting},
                 Case{"PAYVOUCHER_S", F::BillPrinting}, Case{"HALFBILL", F::BillPrinting},
                 Case{"HALFBILLX", F::None}, Case{"JOBBILL_Half", F::JobPrinting},
                 Case{"SERVICEBILL_4E", F::ServicePrinting}, Case{"DBNT_GST", F::CnDnPrinting},
                 Case{"OTHEROUTWARD_Half", F::OtherOutwardPrinting}, Case{"PRO4A", F::ChallanPrinting},
                 Case{"CHA4A", F::ChallanPrinting}, Case{"CUSTOM_CHALLAN", F::ChallanPrinting},
                 Case{"JARI_CHALLAN_FULL", F::ChallanPrinting}, Case{"COVER", F::CoverPrinting},
                 Case{"TRIAL", F::Trad_PNL_BS}, Case{"DAYBOOK", F::Daybook}, Case{"LEDGER_V_CONF", F::Ledger},
                 Case{"LEDGERX", F::None}, Case{"CUSTOM", F::BillPrinting}, Case{"CUSTOM_JOB", F::JobPrinting},
                 Case{"CUSTOM_SERVICE", F::ServicePrinting}, Case{"VATSUMMARY", F::VATSummary},
                 Case{"SUM_3B", F::Summary}, Case{"gstbill_g", F::None}, Case{"", F::None}})
    EXPECT_EQ(DispatchForm(c.id), c.form) << c.id;
  // The function returns a C string; EXPECT_EQ would compare addresses instead of characters.
  EXPECT_STREQ(FormClassName(F::ChallanPrinting), "TFormChallanPrinting");
}

TEST(ReportPrinterTemplates, EachFormKnowsItsOwnIdentifiersOnly) {
  // The ASSERT that follows ends the test on a null pointer, where an EXPECT would go on and
  // dereference it.
  const TTemplateRow* g = FindTemplate(TRenderingForm::BillPrinting, "GSTBILL_G");
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->built);
  EXPECT_STREQ(g->title, "GST Invoice");
  EXPECT_EQ(LayoutFileName(*g), "GSTBILL_G.tqr");
  // The dispatch sends GSTBILL_X to this very form, yet no template bears the name: a route does
  // not promise a template.
  EXPECT_EQ(FindTemplate(TRenderingForm::BillPrinting, "GSTBILL_X"), nullptr);
  // A known identifier asked for in the wrong form must find nothing.
  EXPECT_EQ(FindTemplate(TRenderingForm::ChallanPrinting, "GSTBILL_G"), nullptr);
  ASSERT_NE(FindTemplate(TRenderingForm::BillPrinting, "GSTBILL_RCM"), nullptr);
  EXPECT_TRUE(FindTemplate(TRenderingForm::BillPrinting, "GSTBILL_RCM")->oneDocument);
  EXPECT_TRUE(FindTemplate(TRenderingForm::BillPrinting, "CUSTOM")->custom);
  // Every row of the template table is reached by the dispatch.
  for (const char* id : {"GSTBILL_I", "GSTBILL_S", "GSTBILL_1A", "GSTBILL_1B", "CHA2", "PRO2A", "LABEL", "BS",
                         "LEDGER_H", "JOBBILL_Half_A", "CRNT"}) {
    // Takes both tables together, so an identifier listed under different forms in the two fails
    // here.
    const TTemplateRow* row = FindTemplate(DispatchForm(id), id);
    ASSERT_NE(row, nullptr) << id;
  }
}

// Cases with a document name show which forms use it: 15_ABC replaces Invoice for a bill, while X
// leaves no trace for DBNT_GST, OTHEROUTWARD, CHA4A and TRIAL.
TEST(ReportPrinterTemplates, OutputNamesByForm) {
  struct Case { const char* id; const char* document; const char* exportBase; const char* preview; };
  for (Case c : {Case{"GSTBILL_G", "", "Invoice", "Invoice.PDF"}, Case{"GSTBILL_G", "15_ABC", "15_ABC", "15_ABC.PDF"},
                 Case{"JOBBILL", "", "Job_Bill", "Job_Bill.PDF"}, Case{"SERVICEBILL", "", "Service_Bill", "Service_Bill.PDF"},
                 Case{"DBNT_GST", "X", "Debit_Note", "Debit_Note.PDF"}, Case{"CRNT", "", "Credit_Note", "Credit_Note.PDF"},
                 Case{"OTHEROUTWARD", "X", "OtherOutward_Bill", "OtherOutward_Bill.PDF"},
                 Case{"CHA4A", "X", "GST_Bill", "Challan.PDF"}, Case{"TAKA_CHALLAN", "", "GST_Bill", "Taka_Challan.PDF"},
                 Case{"JARI_CHALLAN_FULL", "", "GST_Bill", "Jari_Challan.PDF"},
                 Case{"CUSTOM_CHALLAN", "", "GST_Bill", "Challan_Custom.PDF"}, Case{"LABEL", "", "", "Label.PDF"},
                 Case{"TRIAL", "X", "TRIAL", "TRIAL.PDF"}, Case{"DAYBOOK", "", "DAYBOOK", "DAYBOOK.PDF"},
                 Case{"LEDGER_H", "", "LEDGER_H", "LEDGER_H.PDF"}, Case{"SUM_3B", "", "", "Form_3B_Summary.PDF"}}) {
    // The fields are filled by position, with the document name fifth; reordering TRunGlobals
    // would put these values into the wrong fields.
    TRunGlobals run{c.id, "TARN", "", "", c.document};
    const TOutputNames names = OutputNames(DispatchForm(c.id), run);
    EXPECT_EQ(names.exportBase, c.exportBase) << c.id;
    EXPECT_EQ(names.previewFile, c.preview) << c.id;
  }
}

}  // namespace
}  // namespace tarn::rep
