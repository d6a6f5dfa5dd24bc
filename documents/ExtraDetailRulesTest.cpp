/*
 * Checks the extra field rules without any form or database. Defs supplies headings with every
 * switch off, a case turns on what it needs, and Shown folds the resulting panels into one string
 * of captions and tab positions. Hidden panels are left out of that string but still use up
 * positions, which explains the gaps in the expected numbers. The last test starts one step
 * earlier, from a row whose columns carry a prefix, and also checks when a dialog is wanted.
 */
#include "documents/ExtraDetailRules.h"

#include <gtest/gtest.h>

#include <map>

namespace tarn {
namespace {

// The names of the customized masters that exist.
const std::map<long long, std::string> kMasters = {{3, "Colour"}, {4, "Size"}, {9, "Grade"}};

// An id outside kMasters, such as 77, stands for a master that has been deleted.
std::optional<std::string> NameOf(long long id) {
  const auto it = kMasters.find(id);
  if (it == kMasters.end()) return std::nullopt;
  return it->second;
}

// "caption@tab" of the shown panels top to bottom; an undocked panel shows "caption@-".
std::string Shown(const std::vector<TExtraFieldPanel>& panels) {
  std::string out;
  for (const TExtraFieldPanel& p : panels) {
    if (!p.shown) continue;
    if (!out.empty()) out += ", ";
    out += p.caption + "@" + (p.docked ? std::to_string(p.tabOrder) : std::string("-"));
  }
  return out;
}

// All four texts have headings, so a caption that comes out empty was withheld by the rules and
// not just never set.
TExtraFieldDefs Defs() {
  TExtraFieldDefs d;
  d.dateHd = {"Due Date", "Ready On"};
  d.textHd = {"Lot", "Shade", "Design", "Remark"};
  return d;
}

TEST(ExtraFieldLayout, ShowsTheSwitchedFieldsInSequenceOrderWithTiesMastersDatesTexts) {
  struct TCase {
    const char* name;
    std::function<void(TExtraFieldDefs&)> set;
    TExtraFieldCounts counts;
    int firstTab;
    const char* shown;
  };
  const TCase cases[] = {
      {"nothing switched on", [](TExtraFieldDefs&) {}, {}, 0, ""},
      {"empty sequences keep the fixed order",
       [](TExtraFieldDefs& d) {
         // All ten panels have sequence 0: masters take 0 to 3, dates 4 and 5, texts 6 to 9. Date
         // 2 therefore shows at 5, and texts 1 and 3 at 6 and 8.
         d.masterID = {4, 3, 0, 0};
         d.dateYN[1] = "Yes";
         d.textYN = {"Yes", "", "Yes", ""};
       },
       {}, 0, "Size@0, Colour@1, Ready On@5, Lot@6, Design@8"},
      {"ascending sequence, ties masters then dates then texts",
       [](TExtraFieldDefs& d) {
         // Six hidden panels with sequence 0 take positions 0 to 5. Shade (1) follows at 6, then
         // Due Date and Lot, both 2, at 7 and 8 with the date first, and Colour (5) at 9.
         d.masterID[0] = 3;
         d.seqM[0] = 5;
         d.dateYN[0] = "Yes";
         d.seqD[0] = 2;
         d.textYN = {"Yes", "Yes", "", ""};
         d.seqO = {2, 1, 0, 0};
       },
       {}, 0, "Shade@6, Due Date@7, Lot@8, Colour@9"},
      {"a master and a text of one number: the master first",
       [](TExtraFieldDefs& d) {
         d.masterID[3] = 9;
         d.seqM[3] = 4;
         d.textYN[0] = "Yes";
         d.seqO[0] = 4;
       },
       {}, 0, "Grade@8, Lot@9"},
      {"numbers 0 and 99 are docked, -1 and 100 stand below the rest",
       [](TExtraFieldDefs& d) {
         // The four masters and date 2 take 0 to 4, so Remark with sequence 0 gets 5. Lot (100)
         // stands before Design (-1) because undocked panels keep their fixed order and are not
         // sorted by number.
         d.textYN = {"Yes", "Yes", "Yes", "Yes"};
         d.seqO = {100, 99, -1, 0};
         d.dateYN[0] = "Yes";
         d.seqD[0] = 50;
       },
       {}, 0, "Remark@5, Due Date@6, Shade@7, Lot@-, Design@-"},
      {"switches are compared exactly",
       [](TExtraFieldDefs& d) {
         // A different case, a trailing space or a shortened word all leave the switch off; only
         // the third text matches.
         d.dateYN = {"yes", "YES"};
         d.textYN = {"Yes ", "No", "Yes", "Y"};
       },
       {}, 0, "Design@8"},
      {"a required master without a master id shows no field",
       [](TExtraFieldDefs& d) {
         // Whether a master field shows depends on the id alone: "Yes" with id 0 gives nothing,
         // while "No" with id 4 shows Size.
         d.masterYN[0] = "Yes";
         d.masterYN[1] = "No";
         d.masterID = {0, 4, 0, 0};
       },
       {}, 0, "Size@1"},
      {"a master that is gone keeps a field under a caption of its own",
       [](TExtraFieldDefs& d) { d.masterID[2] = 77; }, {}, 0, "Master 3@2"},
      {"two masters, two dates, three texts: the others hidden with sequence 0",
       [](TExtraFieldDefs& d) {
         // Masters 3 and 4 and text 4 lie beyond the counts, so their ids, switch and sequence 1
         // are ignored. They stay hidden at sequence 0, taking positions 0, 1 and 6, which puts
         // Lot at 4 and Design at 7.
         d.masterID = {3, 4, 9, 9};
         d.seqM = {3, 2, 1, 1};
         d.textYN = {"Yes", "", "Yes", "Yes"};
         d.seqO = {0, 0, 1, 1};
       },
       {2, 2, 3}, 0, "Lot@4, Design@7, Size@8, Colour@9"},
      {"the service line's fields count their tab positions from 1",
       [](TExtraFieldDefs& d) {
         // Counting from 1 moves the whole row of positions up by one, so the tenth panel has 10.
         d.masterID[0] = 3;
         d.textYN[0] = "Yes";
         d.seqO[0] = 1;
       },
       {}, 1, "Colour@1, Lot@10"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TExtraFieldDefs d = Defs();
    c.set(d);
    const auto panels = ExtraFieldLayout(d, c.counts, NameOf, c.firstTab);
    // The size is asserted for every case, as panels are hidden rather than left out.
    ASSERT_EQ(panels.size(), 10u);
    EXPECT_EQ(Shown(panels), c.shown);
  }
}

TEST(ExtraFieldLayout, PanelsKnowTheirColumnsAndTheHiddenOnesTheirCaptions) {
  TExtraFieldDefs d = Defs();
  d.masterID[1] = 4;
  const auto panels = ExtraFieldLayout(d, {2, 2, 3}, NameOf);
  std::map<std::string, TExtraFieldPanel> by;
  // Panels are looked up by name here, so these checks do not depend on the layout's order.
  for (const auto& p : panels) by[p.panel] = p;
  EXPECT_EQ(by["GrpBoxMaster2"].column, "ExMasID2");
  EXPECT_EQ(by["GrpBoxMaster2"].masterID, 4);
  EXPECT_EQ(by["GrpBoxDate2"].column, "ExDate2");
  EXPECT_EQ(by["GrpBoxOther3"].column, "ExOth3");
  // Captions of dates and texts are set whether shown or not; the fourth text lies beyond the counts.
  EXPECT_EQ(by["GrpBoxDate1"].caption, "Due Date");
  EXPECT_FALSE(by["GrpBoxDate1"].shown);
  EXPECT_EQ(by["GrpBoxOther3"].caption, "Design");
  // Defs does give the fourth text a heading, yet with three texts counted it is not copied.
  EXPECT_EQ(by["GrpBoxOther4"].caption, "");
  EXPECT_EQ(by["GrpBoxMaster3"].masterID, 0);
}

TEST(ExtraFieldDefs, ReadFromARowWithItsPrefixAndOpenTheDialogOnAnySwitch) {
  TDataSet firm;
  // Only some of the columns exist; reading the others must give empty text or 0 instead of
  // failing.
  for (const char* f : {"J_ExMasYN1", "J_ExOthYN3", "J_ExOthHd3", "J_ExDateYN2", "ExOthYN1", "J_ExOthYN4"})
    firm.AddFieldDef(f, TFieldType::ftString, 25);
  for (const char* f : {"J_ExMasID1", "J_SeqM1", "J_SeqO3", "ExMasID3"}) firm.AddFieldDef(f, TFieldType::ftInteger);
  firm.Open();
  firm.Append();
  firm.FieldByName("J_ExMasID1").SetAsInteger(3);
  firm.FieldByName("J_SeqM1").SetAsInteger(4);
  firm.FieldByName("J_ExOthYN3").SetAsString("Yes");
  firm.FieldByName("J_ExOthHd3").SetAsString("Order No");
  firm.FieldByName("J_SeqO3").SetAsInteger(2);
  firm.FieldByName("ExOthYN1").SetAsString("Yes");  // another document's switch
  firm.FieldByName("ExMasID3").SetAsInteger(9);
  firm.FieldByName("J_ExOthYN4").SetAsString("Yes");  // beyond the job-work header's three texts
  firm.Post();

  const TExtraFieldDefs d = ExtraFieldDefsOf(firm, "J_", {2, 2, 3});
  EXPECT_EQ(d.masterID[0], 3);
  EXPECT_EQ(d.seqM[0], 4);
  // The row holds 9 in ExMasID3, but without the prefix, so a reader using "J_" must not see it.
  EXPECT_EQ(d.masterID[2], 0);
  EXPECT_EQ(d.textYN[0], "");
  EXPECT_EQ(d.textYN[2], "Yes");
  EXPECT_EQ(d.textHd[2], "Order No");
  EXPECT_EQ(d.seqO[2], 2);
  EXPECT_EQ(d.textYN[3], "");
  // Eight hidden panels share sequence 0 and take 0 to 7, so Order No (2) gets 8 and Colour (4)
  // gets 9.
  EXPECT_EQ(Shown(ExtraFieldLayout(d, {2, 2, 3}, NameOf)), "Order No@8, Colour@9");

  struct TCase {
    const char* name;
    std::function<void(TExtraFieldDefs&)> set;
    // The two results differ only for the description switch, which counts on lines and is ignored
    // on headers.
    bool line, header;  // wanted with and without the description switch
  } cases[] = {
      {"nothing", [](TExtraFieldDefs&) {}, false, false},
      {"master required", [](TExtraFieldDefs& x) { x.masterYN[3] = "Yes"; }, true, true},
      {"a master id alone", [](TExtraFieldDefs& x) { x.masterID[0] = 3; }, false, false},
      {"a date", [](TExtraFieldDefs& x) { x.dateYN[1] = "Yes"; }, true, true},
      {"a text", [](TExtraFieldDefs& x) { x.textYN[3] = "Yes"; }, true, true},
      {"a description", [](TExtraFieldDefs& x) { x.isMemo = "Yes"; }, true, false},
      {"lower case", [](TExtraFieldDefs& x) { x.textYN[0] = "yes"; x.isMemo = "YES"; }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TExtraFieldDefs x;
    c.set(x);
    EXPECT_EQ(ExtraDetailWanted(x, true), c.line);
    EXPECT_EQ(ExtraDetailWanted(x, false), c.header);
  }
}

}  // namespace
}  // namespace tarn
