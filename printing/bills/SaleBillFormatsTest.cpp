/*
 * Checks the layout list and the per-layout rules against expectations written out by hand. The
 * first test puts real files in a scratch folder and follows one list through building, choosing
 * and filtering, so its steps depend on their order. The other two run over the built-in rows and
 * over a table of all 25 built-in and plywood layouts. A changed name, marker, budget or
 * identifier therefore has to be changed here too.
 */
#include "printing/bills/SaleBillFormats.h"

#include <gtest/gtest.h>

#include <map>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const TSaleFormatList& list) {
  std::vector<std::string> names;
  for (const auto& r : list.Rows()) names.push_back(r.Description);
  return names;
}

// The map is filled once, and at() throws for an unknown ID instead of quietly adding an empty
// row.
const TFormatRow& Row(int id) {
  static std::map<int, TFormatRow> rows = [] {
    std::map<int, TFormatRow> m;
    for (const auto& r : SaleBuiltInFormats()) m[r.ID] = r;
    for (const auto& r : PlywoodFormats()) m[r.ID] = r;
    return m;
  }();
  return rows.at(id);
}

TEST(SaleBillFormats, TheListOffersTheBuiltInPlywoodAndUserLayoutsInNameOrder) {
  test::TScratchDir dir;
  const TSaleFormatList plain(false, dir / "CustomReport");  // no folder: the built-in rows alone
  ASSERT_EQ(plain.Rows().size(), 22u);
  // Nothing was added to this list, so the first built-in row by name is current.
  EXPECT_EQ(plain.Current().ID, 1);
  EXPECT_EQ(Names(plain).front(), "Format-1 (General)");
  // The space after "Format-1" sorts before the "A" of "Format-1A", which puts the plain layout
  // first.
  EXPECT_EQ(Names(plain)[1], "Format-1A (General)");
  EXPECT_EQ(Names(plain).back(), "Format-8 (Tharmal Printer)");
  EXPECT_EQ(Row(12).Description.size(), 50u);

  // Non-empty *.tqr files in any case, by name; every ".tqr" is dropped.
  dir.Write("CustomReport/B.TQR", "{}");
  dir.Write("CustomReport/A.tqr", "{}");
  // Three entries must be left out, each for its own reason: Empty.tqr for its zero size,
  // Notes.txt for its extension and Folder.tqr because it is a directory.
  dir.Write("CustomReport/Empty.tqr", "");
  dir.Write("CustomReport/X.tqr.tqr", "{}");
  dir.Write("CustomReport/Notes.txt", "x");
  fs::create_directories(dir / "CustomReport" / "Folder.tqr");
  const auto users = UserLayouts(dir / "CustomReport");
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[0].ID, 101);
  EXPECT_EQ(users[0].Description, "A");
  EXPECT_EQ(users[1].Description, "B");
  EXPECT_EQ(users[1].file, dir / "CustomReport" / "B.TQR");  // the file itself, as the folder spells it
  // Entries left out use up no ID, so the third layout kept is 103.
  EXPECT_EQ(users[2].ID, 103);
  EXPECT_EQ(users[2].Description, "X");
  EXPECT_EQ(users[2].file, dir / "CustomReport" / "X.tqr.tqr");

  // The last row added is current: the last user layout, or the last plywood row.
  const TSaleFormatList withUsers(false, dir / "CustomReport");
  // 22 built-in rows and 3 user layouts; the plywood list below has 3 more, 28 in all.
  EXPECT_EQ(withUsers.Rows().size(), 25u);
  EXPECT_EQ(withUsers.Current().Description, "X");
  // The current row and the first row are separate things: X is current because it was added last,
  // while A leads the list by name.
  EXPECT_EQ(Names(withUsers).front(), "A");
  TSaleFormatList plywood(true, dir / "CustomReport");
  EXPECT_EQ(plywood.Rows().size(), 28u);
  // ID 25 is current although X sorts after it, because the plywood rows are added after the user
  // layouts.
  EXPECT_EQ(plywood.Current().Description, "Format-4F (Half-Page) (Plywood)");
  EXPECT_TRUE(plywood.Choose(23));
  EXPECT_EQ(plywood.Current().Description, "Format-2D (Plywood)");
  // 104 is one past the last user layout of this folder.
  EXPECT_FALSE(plywood.Choose(104));  // a removed layout: the choice stays
  EXPECT_EQ(plywood.Current().ID, 23);

  // Cess and tax collected at source: seven layouts and the user's remain.
  plywood.KeepCessLayouts();
  EXPECT_EQ(Names(plywood), (std::vector<std::string>{"A", "B", "Format-2 (With Tax Summary)",
                                                      "Format-2A (With Tax Sum-up)",
                                                      "Format-2B (With Tax Sum-up, Pre-Printed)",
                                                      "Format-6A (Shipped)", "Format-6B (Shipped, With Extra Column)",
                                                      "Format-7A (Shipped, Pre-Printed)",
                                                      "Format-7B (Shipped, Pre-Printed, With Extra Column", "X"}));
  EXPECT_EQ(plywood.Current().Description, "A");
  TSaleFormatList builtIn(false, dir / "None");
  // 15 is not among the kept layouts, and this list has no user layouts that could come before
  // Format-2.
  builtIn.Choose(15);
  builtIn.KeepCessLayouts();
  EXPECT_EQ(builtIn.Current().Description, "Format-2 (With Tax Summary)");
}

TEST(SaleBillFormats, WhatTheDialogLetsTheUserSetForALayout) {
  for (const auto& r : SaleBuiltInFormats()) {
    EXPECT_EQ(CopiesLocked(r), r.ID == 15) << r.Description;
    const bool margin = r.ID == 3 || r.ID == 7 || r.ID == 8 || r.ID == 10 || r.ID == 12;
    // Checks the name markers and the ID list together, so a row missing from both or wrongly
    // added to either shows up.
    EXPECT_EQ(TopMarginEditable(r), margin) << r.Description;  // 4E pre-printed (20) is not among them
    EXPECT_EQ(IsPrePrinted(r), r.ID == 3 || r.ID == 7 || r.ID == 8 || r.ID == 10 || r.ID == 12 || r.ID == 20)
        << r.Description;
  }
  // 101 and 102 stand in no ID list, so only the marker in the name can make these two true.
  EXPECT_TRUE(CopiesLocked({101, "My Format-8 (Roll)", {}}));
  EXPECT_TRUE(TopMarginEditable({102, "Format-3 Letterhead", {}}));
  // Margins on a limit and just beside it show which band owns the limit: 16.01 loses a row and 16
  // does not, 11.01 loses one and 11 gains one. Zero and a negative margin change nothing.
  const std::vector<std::pair<double, int>> allowances = {
      {50, -9},  {48.5, -9}, {48, -8}, {44.1, -8}, {44, -7}, {40, -6}, {36, -5}, {32, -4}, {28, -3},
      {24, -2},  {20, -1},   {18, -1}, {16.01, -1}, {16, 0}, {13.5, 0}, {13.23, 0}, {13, 0}, {12.5, -1},
      {11.01, -1}, {11, 1},  {6.5, 1}, {6, 2},     {5, 2},   {2.5, 2},  {2, 3},     {1.5, 3}, {1, 3},
      {0.5, 1},  {0, 0},     {-3, 0}};
  for (const auto& [margin, rows] : allowances) EXPECT_EQ(TopMarginAllowance(margin), rows) << margin;
  // Exact comparison holds here, as the function returns either its literal or its argument
  // untouched.
  EXPECT_EQ(RememberedTopMargin(13), 13.23);
  EXPECT_EQ(RememberedTopMargin(13.5), 13.5);
}

TEST(SaleBillFormats, EachLayoutHasItsWriterBudgetSummaryAndReport) {
  struct Case {
    int id;
    TSaleLayoutFamily family;
    // Compared for the tax summary family only; the 0 of the general layouts is a filler, while
    // the 0 of ID 15 is its real budget.
    int budget;
    TSaleSummaryKind summary;
    const char* intra;  // identifier for a bill of tax layout 1
    const char* inter;  // and of tax layout 2
  };
  using F = TSaleLayoutFamily;
  using S = TSaleSummaryKind;
  const std::vector<Case> cases = {
      {1, F::General, 0, S::None, "GSTBILL_G", "GSTBILL_I"},
      {2, F::TaxSummary, 26, S::ByHSNAndRate, "GSTBILL2", "GSTBILL2"},
      {3, F::General, 0, S::None, "GSTBILL_G", "GSTBILL_I"},
      {4, F::General, 0, S::None, "HALFBILL", "HALFBILL"},
      {5, F::TaxSummary, 25, S::ByRate, "GSTBILL2A", "GSTBILL2A"},
      {6, F::General, 0, S::None, "GSTBILL_SHIPPED", "GSTBILL_SHIPPED"},
      {7, F::General, 0, S::None, "GSTBILL_SHIPPED", "GSTBILL_SHIPPED"},
      {8, F::TaxSummary, 25, S::ByRate, "GSTBILL2A", "GSTBILL2A"},
      {9, F::TaxSummary, 28, S::None, "GSTBILL_SHIPPED_A", "GSTBILL_SHIPPED_A"},
      {10, F::TaxSummary, 26, S::None, "GSTBILL_SHIPPED_A", "GSTBILL_SHIPPED_A"},
      {11, F::TaxSummary, 28, S::None, "GSTBILL_SHIPPED_B", "GSTBILL_SHIPPED_B"},
      {12, F::TaxSummary, 26, S::None, "GSTBILL_SHIPPED_B", "GSTBILL_SHIPPED_B"},
      {13, F::TaxSummary, 17, S::None, "HALFBILL_A", "HALFBILL_A"},
      {14, F::TaxSummary, 52, S::None, "FULLBILL_A", "FULLBILL_A"},
      {15, F::TaxSummary, 0, S::None, "GSTBILL_TML", "GSTBILL_TML"},
      {16, F::General, 0, S::None, "HALFBILL1", "HALFBILL1"},
      {17, F::TaxSummary, 15, S::None, "HALFBILL1_A", "HALFBILL1_A"},
      {18, F::TaxSummary, 30, S::None, "GSTBILL_2C", "GSTBILL_2C"},
      {19, F::TaxSummary, 32, S::None, "GSTBILL_4E", "GSTBILL_4E"},
      {20, F::TaxSummary, 32, S::None, "GSTBILL_4E", "GSTBILL_4E"},
      {21, F::General, 0, S::None, "GSTBILL_1A", "GSTBILL_1A"},
      {22, F::General, 0, S::None, "GSTBILL_1B", "GSTBILL_1B"},
      {23, F::TaxSummary, 30, S::None, "GSTBILL_2D", "GSTBILL_2D"},
      {24, F::TaxSummary, 30, S::None, "GSTBILL_SHIPPED_6D", "GSTBILL_SHIPPED_6D"},
      {25, F::TaxSummary, 14, S::None, "HALFBILL_4F", "HALFBILL_4F"},
  };
  for (const auto& c : cases) {
    const TFormatRow& r = Row(c.id);
    // Some rules take the whole row and others the upper-cased name, so the name is made with
    // FormatName, as the print-data writer makes it.
    const std::string name = FormatName(r);
    EXPECT_EQ(FamilyOf(r), c.family) << r.Description;
    if (c.family == F::TaxSummary) {
      EXPECT_EQ(TaxSummaryRowBudget(name), c.budget) << r.Description;
    }
    EXPECT_EQ(SummaryKindOf(name), c.summary) << r.Description;
    EXPECT_EQ(SaleReportIdentifier(r, 1), c.intra) << r.Description;
    EXPECT_EQ(SaleReportIdentifier(r, 2), c.inter) << r.Description;
    // The pre-printed layouts 3 and 7 are absent because they are general ones, whose writer
    // applies the margin by itself.
    EXPECT_EQ(TakesTopMarginAllowance(name), c.id == 8 || c.id == 10 || c.id == 12) << r.Description;
  }
  // The table covers tax layouts 1 and 2; this is the remaining branch of the general invoices.
  EXPECT_EQ(SaleReportIdentifier(Row(1), 3), "GSTBILL_S");
  // User layouts: drawn from their file; filled only when their name carries a marker.
  EXPECT_EQ(SaleReportIdentifier({101, "Format-2 Own", {}}, 1), "CUSTOM");
  // The same row that is drawn as CUSTOM above is still filled by the tax summary writer, because
  // its name holds "Format-2 ".
  EXPECT_EQ(FamilyOf({101, "Format-2 Own", {}}), F::TaxSummary);
  // Lower case in a file name must match as well.
  EXPECT_EQ(FamilyOf({102, "format-1 mine", {}}), F::General);
  EXPECT_EQ(FamilyOf({103, "Own", {}}), F::None);
  EXPECT_EQ(TaxSummaryRowBudget("OWN"), 0);
}

}  // namespace
}  // namespace tarn
