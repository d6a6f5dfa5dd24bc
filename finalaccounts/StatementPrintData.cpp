/*
 * Turns a statement's rows into the sections and keys of the print data, and reads the settings
 * that decide how. Main writes the heading section first, then the body goes one of two ways: row
 * by row as laid out, or regrouped so that some groups shrink to one line with a page of their
 * own. In the second way the group totals are added up afresh instead of being taken from the
 * rows. Each side numbers its own sections, while schedule numbers run on across both sides.
 */
#include "finalaccounts/StatementPrintData.h"

#include "books/PostingChart.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"

namespace tarn {

int TStatementPrintOptions::CategoryOf(const std::string& mode) {
  if (mode == "P") return 3;
  if (mode == "B") return 4;
  return 2;
}

bool TStatementPrintOptions::On(int setupID) const {
  // The range test comes first, as it guards the index: 9 reads Values[0] and 15 reads Values[6].
  // An answer that was not loaded is empty and counts as off.
  return setupID >= kFirst && setupID < kFirst + 7 && Values[setupID - kFirst] == "Yes";
}

// Each category's options follow one another: Indian format, then the signature panel.
bool TStatementPrintOptions::Indian(const std::string& mode) const { return On(2 * CategoryOf(mode) + 5); }
// Category 2 has 9 and 10, category 3 has 11 and 12, category 4 has 13 and 14, which leaves 15 for
// the schedules.
bool TStatementPrintOptions::SignaturePanel(const std::string& mode) const { return On(2 * CategoryOf(mode) + 6); }
bool TStatementPrintOptions::Schedules(const std::string& mode) const { return mode == "B" && On(15); }

// Only the given mode's category is read, so ask the options with the same mode afterwards.
// Clearing first keeps answers of an earlier load from showing through where the table has no row.
void TStatementPrintOptions::Load(TConnection& data, const std::string& mode) {
  for (auto& v : Values) v.clear();
  data.ForEachRow("SELECT SetupID, cValue FROM trn_Setup WHERE FirmID = :FirmID AND GroupID = :GroupID",
                  {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}},
                   {":GroupID", TValue{static_cast<long long>(CategoryOf(mode))}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    const long long id = IdOrZero(v[0]);
                    // IDs outside the seven are skipped; they would index past the array.
                    if (id >= kFirst && id < kFirst + 7) Values[static_cast<size_t>(id - kFirst)] = TextOrEmpty(v[1]);
                  });
}

std::set<std::string> ScheduleGroupNames(TConnection& data) {
  std::set<std::string> names;
  data.ForEachRow(
      "SELECT GroupName FROM mst_Group WHERE Head = 'B' AND IsSch = 'Yes' AND mainID NOT IN "
      "(2, 10, 21, 35, 22, 25, 26, 44, 39, 40, 17, 8, 9, 5, 34, 16, 3, 41)",
      {}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) { names.insert(TextOrEmpty(v[0])); });
  return names;
}

std::string ScheduleLetter(int n) {
  std::string letters;
  // Letters are found from the last to the first, and n - 1 is used because there is no zero
  // digit. For 28, 27 % 26 gives B and 27 / 26 leaves 1, which gives A: "AB". For 26 the result is
  // "Z" with nothing left. An n of 0 or less gives an empty text.
  for (; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

namespace {

// Both sides write to the same output, so their sections may interleave; the count here keeps each
// side's numbering unbroken.
struct TSideWriter {
  TPrintDataWriter& out;
  const char* family;  // "L" or "R"
  int n = 0;

  // The next line section of the side, opened with its SrNo.
  void Open(const std::string& srNo = {}) {
    ++n;
    out.Section(std::string(family) + "Detail-" + std::to_string(n));
    out.Key("SrNo", srNo.empty() ? std::to_string(n) : srNo);
  }
};

// One side sorted for printing with schedules. Total rows and empty cells are left out, and the
// "XX" lines wait in loose until all groups are written.
struct TCollected {
  struct TLine {
    std::string text;
    double amount = 0;
  };
  struct TGroup {
    std::string name;
    std::vector<TLine> lines;
  };
  std::vector<TGroup> groups;
  std::vector<TLine> loose;
};

// The member pointer picks the column, so one pass serves left or right.
TCollected Collect(const std::vector<TPrintRow>& rows, TPrintCell TPrintRow::*side) {
  TCollected c;
  for (const TPrintRow& row : rows) {
    const TPrintCell& cell = row.*side;
    if (cell.RowType == "GH") {
      c.groups.push_back({cell.Descr, {}});
    } else if (cell.RowType == "D") {
      // Lines before the first heading belong to no group and are not printed.
      if (!c.groups.empty()) c.groups.back().lines.push_back({cell.Descr, cell.Amount});
    } else if (cell.RowType == "XX") {
      c.loose.push_back({cell.Descr, cell.Amount});
    }
  }
  return c;
}

// Keeps references to the statement and the output, so both must outlive it.
class TStatementWriter {
 public:
  TStatementWriter(const TStatementPrint& in, TPrintDataWriter& out) : in_(in), out_(out) {}

  void Main() {
    out_.Section(MainSection());
    WriteFirmHeading(out_, in_.Firm);
    out_.Key("Period", in_.Period);
    out_.Key("Title", in_.Title);
    out_.Key("L_Head1", in_.LeftHead);
    out_.Key("R_Head1", in_.RightHead);
    // The column totals stand as their boxes show them, never grouped.
    out_.Key("L_Total", in_.LeftTotal);
    out_.Key("R_Total", in_.RightTotal);
    out_.Key("SignByFirm", in_.Firm.FirmName);
    out_.Key("SignByName", in_.Firm.SignByName);
    out_.Key("SignByDesg", in_.Firm.SignByDesig);
    out_.Key("SignaturePanel", in_.SignaturePanel ? "Yes" : "No");
    out_.Key("ScheduleReq", in_.Schedules ? "Yes" : "No");
    out_.Blank();
  }

  // Every row's left and right cell as they stand; the closing total row is
  // printed from the totals instead.
  void Plain() {
    TSideWriter left{out_, "L"}, right{out_, "R"};
    for (const TPrintRow& row : in_.Rows) {
      PlainCell(left, row.left);
      PlainCell(right, row.right);
    }
  }

  // Each side's groups: a schedule group as its summary line (with its
  // schedule page when it has more than one account), any other group with
  // its accounts and its total; then the side's statement lines.
  void WithSchedules() {
    Side(Collect(in_.Rows, &TPrintRow::left), "L");
    Side(Collect(in_.Rows, &TPrintRow::right), "R");
  }

 private:
  std::string Amount(double amount) const { return StatementAmount(amount, in_.Indian); }

  void PlainCell(TSideWriter& side, const TPrintCell& cell) {
    // Returns before Open, so the closing total uses up no section number. The empty row before it
    // does get a section.
    if (cell.RowType == "S") return;
    side.Open();
    out_.Key("Desc", cell.Descr);
    if (cell.Amount != 0) out_.Key("Amt", Amount(cell.Amount));
    if (cell.RowType == "GH") out_.Key("RowID", "GH");
    if (cell.RowType == "T") out_.Key("RowID", "GF");
  }

  void Side(const TCollected& c, const char* family) {
    TSideWriter side{out_, family};
    for (const TCollected::TGroup& group : c.groups) {
      double total = 0;
      // Summed again here because Collect drops the "T" rows.
      for (const auto& line : group.lines) total += line.amount;
      if (in_.ScheduleGroups.contains(group.name))
        ScheduleGroup(side, group, total);
      else
        ListedGroup(side, group, total);
    }
    for (const auto& line : c.loose) {
      side.Open();
      out_.Key("Desc", line.text);
      // The blank line before a difference has amount 0 and so gets no Amt key.
      if (line.amount > 0) out_.Key("Amt", Amount(line.amount));
      out_.Key("RowID", "T");
    }
    // One more section, holding just its SrNo, ends the side.
    side.Open();
  }

  void ScheduleGroup(TSideWriter& side, const TCollected::TGroup& group, double total) {
    // A group with a single account is fully told by its summary line and gets neither a page nor
    // a letter.
    const bool own = group.lines.size() > 1;
    side.Open();
    out_.Key("Desc", group.name);
    out_.Key("Amt", Amount(total));
    if (own) out_.Key("RowID", "T");
    out_.Blank();
    if (!own) return;
    // Counted only after the return above, so the letters have no gaps. The count carries over
    // from the left side: with A and B used there, the right side starts at C.
    const int k = ++schedules_;
    const std::string letter = ScheduleLetter(k);
    side.Open();
    out_.Key("Desc", "(Schedule-" + letter + ")");
    out_.Key("RowID", "X");
    out_.Blank();
    // From here the keys belong to the schedule's own sections; the side goes on with its next
    // Open.
    out_.Section(ScheduleSection(k));
    out_.Key("SrNo", "1");
    out_.Key("GroupName", group.name);
    out_.Key("Schedule", "Schedule-" + letter);
    out_.Key("gTotal", Amount(total));
    out_.Blank();
    int m = 0;
    for (const auto& line : group.lines) {
      out_.Section(ScheduleRowSection(k, ++m));
      out_.Key("SrNo", "1");
      out_.Key("Description", line.text);
      out_.Key("Amount", Amount(line.amount));
      out_.Blank();
    }
  }

  void ListedGroup(TSideWriter& side, const TCollected::TGroup& group, double total) {
    side.Open();
    out_.Key("Desc", group.name);
    out_.Key("RowID", "GH");
    out_.Blank();
    for (const auto& line : group.lines) {
      // Each account line shows SrNo 1, while the section number still counts on. A group of two
      // accounts takes four sections: heading, two lines, total.
      side.Open("1");
      out_.Key("Desc", line.text);
      out_.Key("Amt", Amount(line.amount));
      out_.Key("RowID", "D");
      out_.Blank();
    }
    side.Open();
    out_.Key("Amt", Amount(total));
    out_.Key("RowID", "GF");
    out_.Blank();
  }

  const TStatementPrint& in_;
  TPrintDataWriter& out_;
  int schedules_ = 0;
};

}  // namespace

void WriteStatementPrintData(const TStatementPrint& in, TPrintDataWriter& out) {
  TStatementWriter writer(in, out);
  writer.Main();
  if (in.Schedules)
    writer.WithSchedules();
  else
    writer.Plain();
  out.Blank();
}

}  // namespace tarn
