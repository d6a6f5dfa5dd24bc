/*
 * Checks the row rules on in-memory datasets first, then drives a real dialog with key strokes.
 * FillSettings and FillLine build one posted row each, holding just the columns a case needs, so
 * missing columns are covered along the way. The dialog test hangs its own OnChange handlers on
 * the line to play the document's part, because the dialog itself computes nothing. It needs a
 * window that can become active, as the keys go to whichever widget has the focus.
 */
#include "documents/BillAdjustment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <map>

#include "documents/BillAdjustmentForm.h"
#include "platform/DataSet.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// A settings row of the given text columns, in memory.
void FillSettings(TDataSet& ds, const std::map<std::string, std::string>& values) {
  // Columns are defined before Open. An empty map leaves a row without columns, where a switch
  // lookup finds no field and reads as "".
  for (const auto& [name, value] : values) ds.AddFieldDef(name, TFieldType::ftString, 20);
  ds.Open();
  ds.Append();
  for (const auto& [name, value] : values) ds.FieldByName(name).SetAsString(value);
  ds.Post();
}

// A two-addition line (job-work, service, other inward supply) in memory.
void FillLine(TDataSet& ds, const std::map<std::string, double>& values) {
  // Columns missing from values are created but not set; the tests count on them reading as 0.
  for (const char* name : {"Amount", "AddPer1", "AddPer2", "Add1", "Add2", "LessPer1", "LessPer2", "Less1", "Less2",
                           "TotalAdjust", "Gross"})
    ds.AddFieldDef(name, TFieldType::ftFloat);
  ds.Open();
  ds.Append();
  for (const auto& [name, value] : values) ds.FieldByName(name).SetAsFloat(value);
  ds.Post();
}

TEST(BillAdjustmentRules, ARowShowsForItsSwitchExactlyYesOrAnAmountAboveZero) {
  // The cases mark the edges of the rule: the text must match in case and length, so "yes" and
  // "Yes " fail, while an amount as small as 0.001 is enough.
  const struct {
    const char* isSwitch;
    double amount;
    bool shown;
  } cases[] = {
      {"Yes", 0, true},   {"Yes", -5, true},  {"No", 0, false},   {"", 0, false},
      {"No", 50, true},   // switched off after bills were made: the old amount still shows
      {"No", -5, false},  // a negative amount with the switch off stays hidden
      {"No", 0.001, true}, {"yes", 0, false}, {"YES", 0, false}, {"Yes ", 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AdjustmentRowShown(c.isSwitch, c.amount), c.shown) << '"' << c.isSwitch << "\" " << c.amount;
}

TEST(BillAdjustmentRules, TheRowsOfAKindNameTheirSettingsByPrefixAndTheLinesFieldsWithout) {
  TDataSet firm1, line;
  // Add1 is switched off and shows only through its amount of 40; Less2 has no amount and shows
  // only through its switch. The columns for Add2 and Less1 are left out to get empty captions and
  // hidden rows.
  FillSettings(firm1, {{"J_IsAdd1", "No"}, {"J_Add1", "Packing"}, {"J_IsLess2", "Yes"}, {"J_Less2", "Rebate"}});
  FillLine(line, {{"Add1", 40}});
  const auto rows = AdjustmentRows(firm1, line, kJobworkAdjustments);
  ASSERT_EQ(rows.size(), 4u);
  std::string seen;
  for (const TBillAdjustmentRow& r : rows)
    seen += r.switchField + "," + r.captionField + "," + r.perField + "," + r.amountField + "," + r.caption + "," +
            (r.shown ? "shown" : "hidden") + "; ";
  EXPECT_EQ(seen,
            "J_IsAdd1,J_Add1,AddPer1,Add1,Packing,shown; J_IsAdd2,J_Add2,AddPer2,Add2,,hidden; "
            "J_IsLess1,J_Less1,LessPer1,Less1,,hidden; J_IsLess2,J_Less2,LessPer2,Less2,Rebate,shown; ");

  // The sale's six additions, on mst_Firm's columns without a prefix.
  TDataSet firm, saleLine;
  FillSettings(firm, {{"IsAdd6", "Yes"}, {"Add6", "Insurance"}});
  // This line has no Add3 to Add6 columns. They count as 0, so Add6 can show through its switch
  // alone.
  FillLine(saleLine, {});
  const auto sale = AdjustmentRows(firm, saleLine, kSaleAdjustments);
  ASSERT_EQ(sale.size(), 8u);
  // Rows 0 to 5 are the additions and 6 to 7 the deductions, so index 5 is Add6 and index 7 is
  // Less2.
  EXPECT_EQ(sale[5].switchField, "IsAdd6");
  EXPECT_EQ(sale[5].caption, "Insurance");
  EXPECT_TRUE(sale[5].shown);
  EXPECT_EQ(sale[7].amountField, "Less2");
  EXPECT_EQ(kDC_JobAdjustments.additions, 6);
  EXPECT_EQ(kServiceAdjustments.prefix, "S_");
  EXPECT_EQ(kOIAdjustments.prefix, "OI_");
}

TEST(BillAdjustmentRules, TheDocumentOpensTheDialogForAnySwitchOnOrAnyAmountAboveZero) {
  const struct {
    const char* name;
    std::map<std::string, std::string> settings;
    std::map<std::string, double> line;
    bool wanted;
  } cases[] = {
      {"everything off, no amounts", {{"S_IsAdd1", "No"}, {"S_IsAdd2", "No"}, {"S_IsLess1", "No"}, {"S_IsLess2", "No"}},
       {}, false},
      {"one deduction switched on", {{"S_IsAdd1", "No"}, {"S_IsLess2", "Yes"}}, {}, true},
      {"switched off, an old amount", {{"S_IsAdd2", "No"}}, {{"Add2", 12.5}}, true},
      {"switched off, an old deduction", {}, {{"Less1", 3}}, true},
      {"only negative amounts", {{"S_IsAdd1", "No"}}, {{"Add1", -10}, {"Less2", -1}}, false},
      {"a percentage alone is no amount", {}, {{"AddPer1", 5}}, false},
      {"a switch in another case", {{"S_IsAdd1", "yes"}}, {}, false},
      {"another kind's switch", {{"IsAdd1", "Yes"}, {"J_IsAdd1", "Yes"}}, {}, false},
  };
  // Each case gets new datasets, since the settings columns differ from case to case.
  for (const auto& c : cases) {
    TDataSet settings, line;
    FillSettings(settings, c.settings);
    FillLine(line, c.line);
    EXPECT_EQ(AdjustmentDialogWanted(settings, line, kServiceAdjustments), c.wanted) << c.name;
  }
  // A firm without a settings row switches nothing on; the line's amounts still count.
  TDataSet none, line;
  // The settings dataset is not opened at all here, so the switches read as "" and the row shows
  // through Less2 = 4 alone.
  FillLine(line, {{"Less2", 4}});
  EXPECT_TRUE(AdjustmentDialogWanted(none, line, kServiceAdjustments));
  // With the amount back at 0 nothing is left to show, which proves the answer above came from the
  // amount and that the line is read anew.
  line.Edit();
  line.FieldByName("Less2").SetAsFloat(0);
  line.Post();
  EXPECT_FALSE(AdjustmentDialogWanted(none, line, kServiceAdjustments));
}

TEST(BillAdjustmentRules, TheSaleOpensItAfterTheRateOrAfterTheTaxInclusiveRate) {
  EXPECT_EQ(SaleAdjustmentColumn(false), "Rate");
  EXPECT_EQ(SaleAdjustmentColumn(true), "xRate");
}

// The dialog on a job-work line in memory; the test stands in for the
// document's line rules with a chain of its own.
TEST(BillAdjustmentForm, EditsTheLineInPlaceAndShowsWhatTheLinesRulesMakeOfIt) {
  TDataSet firm1, line;
  FillSettings(firm1, {{"J_IsAdd1", "Yes"},
                       {"J_Add1", "Freight"},
                       {"J_IsAdd2", "No"},
                       {"J_Add2", "Packing"},
                       {"J_IsLess1", "No"},
                       {"J_Less1", "Discount"},
                       {"J_IsLess2", "Yes"},
                       {"J_Less2", "Rebate"}});
  // Add2 switched off with an old amount shows; Less1 off with a negative amount hides.
  FillLine(line, {{"Amount", 1000}, {"Add2", 25}, {"Less1", -3}, {"TotalAdjust", 28}, {"Gross", 1028}});
  int recomputed = 0;
  // Turns a percentage above 0 into its amount: 1000 at 10 percent puts 100 into Add1. A
  // percentage of 0 leaves the amount alone, so one typed directly survives.
  auto percentages = [&](TField&) {
    for (const char* k : {"1", "2"}) {
      const double per = line.FieldByName(std::string("AddPer") + k).AsFloat();
      if (per > 0) line.FieldByName(std::string("Add") + k).SetAsFloat(line.FieldByName("Amount").AsFloat() * per / 100);
      const double less = line.FieldByName(std::string("LessPer") + k).AsFloat();
      if (less > 0)
        line.FieldByName(std::string("Less") + k).SetAsFloat(line.FieldByName("Amount").AsFloat() * less / 100);
    }
  };
  // Runs on a change of any of the four amounts and counts its runs, so the test can tell a write
  // from none. TotalAdjust and Gross have no handler, so setting them does not start another
  // round.
  auto sums = [&](TField&) {
    ++recomputed;
    const double adjust = line.FieldByName("Add1").AsFloat() + line.FieldByName("Add2").AsFloat() -
                          line.FieldByName("Less1").AsFloat() - line.FieldByName("Less2").AsFloat();
    line.FieldByName("TotalAdjust").SetAsFloat(adjust);
    line.FieldByName("Gross").SetAsFloat(line.FieldByName("Amount").AsFloat() + adjust);
  };
  // Attached after FillLine, so filling the line does not recompute it. The handlers chain:
  // setting AddPer1 changes Add1, and that change runs sums.
  for (const char* f : {"AddPer1", "AddPer2", "LessPer1", "LessPer2"}) line.FieldByName(f).OnChange = percentages;
  for (const char* f : {"Add1", "Add2", "Less1", "Less2"}) line.FieldByName(f).OnChange = sums;

  QWidget owner;
  auto* dialog = new TFormJobworkAdjustment(&owner, line, firm1);
  bool acted = false;
  // Handed over before ShowModal, which returns only when the dialog has closed; the checks
  // therefore run while it is open.
  test::WhenDialogShows([&](QWidget* shown) {
    ASSERT_EQ(shown, dialog);
    acted = true;
    // A failed ASSERT leaves the lambda early. The destructor then still closes the dialog,
    // without which ShowModal would not return and the test would hang.
    struct TCloser {
      TFormBillAdjustment* d;
      ~TCloser() {
        if (d->isVisible()) d->reject();
      }
    } closer{dialog};
    auto& d = *dialog;
    EXPECT_EQ(d.windowTitle(), "Jobwork Adjustments...");
    EXPECT_TRUE(d.Row("Add1")->isVisible());
    EXPECT_TRUE(d.Row("Add2")->isVisible());
    // Less1 holds -3 with its switch off; a negative amount does not bring a row back.
    EXPECT_FALSE(d.Row("Less1")->isVisible());
    EXPECT_TRUE(d.Row("Less2")->isVisible());
    EXPECT_EQ(d.Row("Add3"), nullptr);  // two additions on this kind
    EXPECT_EQ(d.Caption("Add2")->text(), "Packing");
    EXPECT_EQ(d.Caption("Less2")->text(), "Rebate");
    EXPECT_EQ(d.EditAmount->text(), "1000.00");
    EXPECT_EQ(d.EditGross->text(), "1028.00");
    EXPECT_EQ(d.AmountEdit("Add2")->text(), "25.00");
    EXPECT_TRUE(d.EditAmount->isReadOnly() && d.EditGross->isReadOnly());
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // The constructor put the focus on the first shown row's percentage.
    ASSERT_EQ(QApplication::focusWidget(), d.PercentEdit("Add1"));

    // A percentage: the line's rules make the amount, the dialog shows it and the gross.
    QTest::keyClicks(QApplication::focusWidget(), "10");
    EXPECT_EQ(line.FieldByName("AddPer1").AsFloat(), 0);  // taken when the editor is left
    // Tab ends the edit and sets off the whole chain: AddPer1 = 10, Add1 = 100, adjustment 100 +
    // 25 + 3 = 128, gross 1128.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(line.FieldByName("AddPer1").AsFloat(), 10);
    EXPECT_EQ(d.AmountEdit("Add1")->text(), "100.00");
    EXPECT_EQ(d.EditGross->text(), "1128.00");
    // Tab: percentage, its amount, the next row's percentage; hidden rows are passed over.
    EXPECT_EQ(QApplication::focusWidget(), d.AmountEdit("Add1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.PercentEdit("Add2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.AmountEdit("Add2"));
    // Leaving an editor unchanged writes nothing.
    const int before = recomputed;
    // Leaves the Add2 amount, which was visited but not typed in, and passes over the hidden Less1
    // row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(recomputed, before);
    EXPECT_EQ(QApplication::focusWidget(), d.PercentEdit("Less2"));
    // An amount typed directly, also a negative one, is taken as typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.AmountEdit("Less2"));
    // LessPer2 is still 0, so no percentage rule overwrites the typed amount.
    QTest::keyClicks(QApplication::focusWidget(), "-7.5");
    // Esc closes; the editor in use is taken first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  });
  dialog->ShowModal();
  delete dialog;
  // Checks that the lambda ran; otherwise its expectations would have been skipped unnoticed.
  ASSERT_TRUE(acted);
  // Commit put the row into edit state and nothing posted it.
  EXPECT_EQ(line.State(), TDataSetState::dsEdit);  // saved or discarded with the document
  EXPECT_EQ(line.FieldByName("Less2").AsFloat(), -7.5);
  EXPECT_EQ(line.FieldByName("Add1").AsFloat(), 100);
  // Deductions are subtracted, so the negative ones raise the gross: 1000 + 100 + 25 + 3 + 7.5 =
  // 1135.5.
  EXPECT_EQ(line.FieldByName("Gross").AsFloat(), 1000 + 100 + 25 - (-3) - (-7.5));
  // Tabbing through the Add2 row wrote nothing back to its percentage.
  EXPECT_EQ(line.FieldByName("AddPer2").AsFloat(), 0);
}

TEST(BillAdjustmentForm, EachDocumentsDialogHasItsCaptionAndItsRows) {
  TDataSet settings, line;
  // One settings row serves all four dialogs, so each has to pick its own switches by prefix:
  // IsAdd4 counts for sale and challan, S_IsAdd2 for service, OI_IsLess1 for the other inward
  // supply.
  FillSettings(settings, {{"IsAdd4", "Yes"}, {"OI_IsLess1", "Yes"}, {"S_IsAdd2", "Yes"}});
  FillLine(line, {});
  // The dialogs are declared after the datasets and so are destroyed before the line they refer
  // to.
  TFormSaleAdjustment sale(nullptr, line, settings);
  TFormServiceAdjustment service(nullptr, line, settings);
  TFormOIAdjustment oi(nullptr, line, settings);
  TFormDC_JobAdjustment dc(nullptr, line, settings);
  EXPECT_EQ(sale.windowTitle(), "Sale Adjustments...");
  EXPECT_EQ(service.windowTitle(), "Service Adjustments...");
  EXPECT_EQ(oi.windowTitle(), "Other Inward Supply Adjustments...");
  EXPECT_EQ(dc.windowTitle(), "Delivery Challan Adjustments...");
  // RowShown is asked because these dialogs are not opened, and isVisible would be false for all
  // their rows.
  EXPECT_TRUE(sale.RowShown("Add4") && dc.RowShown("Add4"));
  EXPECT_FALSE(sale.RowShown("Add1") || sale.RowShown("Less1"));
  // Add6 is hidden but exists on the sale, whereas Add4 on the service dialog, which has two
  // additions, gives null.
  EXPECT_NE(sale.Row("Add6"), nullptr);
  EXPECT_TRUE(service.RowShown("Add2"));
  EXPECT_FALSE(service.RowShown("Add1") || service.RowShown("Less1"));
  EXPECT_EQ(service.Row("Add4"), nullptr);
  EXPECT_TRUE(oi.RowShown("Less1"));
  EXPECT_FALSE(oi.RowShown("Add2"));
}

}  // namespace
}  // namespace tarn
