/*
 * Holds one year's figures for tables 4 to 16, works out their sub-totals, and moves them and the
 * HSN lines to and from the data file. Constant line tables drive it: a row prefix plus a column
 * digit makes a cell name, which is both the key in memory and the column name in the data file. A
 * value entered through Set goes on into Recalc, which carries table 4 into 5 and 6, and table 6
 * into 7 and 8. Accumulate skips that step, so its caller runs Recalc afterwards. OpenGstr9Year
 * has to fill a year before PostGstr9Year, because it supplies the row IDs the updates go by.
 */
#include "gst/annual/Gstr9Year.h"

#include <stdexcept>

#include "platform/Rounding.h"

namespace tarn {

namespace {

// A line's digits count these heads from 1, so "125" gives taxable value, IGST and cess.
// Reordering the heads would put stored figures under the wrong captions.
constexpr const char* kValueHeads[] = {"Taxable Value", "IGST", "CGST", "SGST", "Cess"};
// Without a taxable value column, IGST is digit 1 here but digit 2 in the value tables. A figure
// carried from table 4 to table 6 therefore drops one digit: G2 there becomes Cc1 here.
constexpr const char* kTaxHeads[] = {"IGST", "CGST", "SGST", "Cess"};
constexpr const char* kPaidHeads[] = {"Tax Payable", "Paid Thru Cash", "IGST", "CGST", "SGST", "Cess"};
constexpr const char* kDemandHeads[] = {"IGST", "CGST", "SGST", "Cess", "Interest", "Late Fee", "Penalty"};

// The closing true marks a computed row: Set refuses it and Accumulate passes it over, so a row
// flagged this way needs a formula in its table's Recalc method or it stays empty.
constexpr TGstr9Line kTable4[] = {
    {"A", "(A) Supplies made to un-registered persons (B2C)", "12345"},
    {"B", "(B) Supplies made to registered persons (B2B)", "12345"},
    {"C", "(C) Zero rated supply (Export) on payment of tax (except supplies to SEZs)", "125"},
    {"D", "(D) Supply to SEZs on payment of tax", "125"},
    {"E", "(E) Deemed Exports", "12345"},
    {"F", "(F) Advances on which tax has been paid but invoice has not been issued\n(not covered under (A) to (E) above)",
     "12345"},
    {"G", "(G) Inward supplies on which tax is to be paid on reverse charge basis", "12345"},
    {"H", "(H) Sub-total (A to G above)", "12345", true},
    {"I", "(I) Credit Notes issued in respect of transactions specified in (B) to (E) above (-)", "12345"},
    {"J", "(J) Debit Notes issued in respect of transactions specified in (B) to (E) above (+)", "12345"},
    {"K", "(K) Supplies / tax declared through Amendments (+)", "12345"},
    {"L", "(L) Supplies / tax reduced through Amendments (-)", "12345"},
    {"M", "(M) Sub-total (I to L above)", "12345", true},
    {"N", "(N) Supplies and advances on which tax is to be paid (H + M) above", "12345", true},
};

constexpr TGstr9Line kTable5[] = {
    {"A", "(A) Zero rated supply (Export) without payment of tax", "1"},
    {"B", "(B) Supply to SEZs without payment of tax", "1"},
    {"C", "(C) Supplies on which tax is to be paid by the recipient on reverse charge basis", "12345"},
    {"D", "(D) Exempted", "1"},
    {"E", "(E) Nil Rated", "1"},
    {"F", "(F) Non-GST supply", "1"},
    {"G", "(G) Sub-total (A to F above)", "12345", true},
    {"H", "(H) Credit Notes issued in respect of transactions specified in A to F above (-)", "12345"},
    {"I", "(I) Debit Notes issued in respect of transactions specified in A to F above (+)", "12345"},
    {"J", "(J) Supplies declared through Amendments (+)", "12345"},
    {"K", "(K) Supplies reduced through Amendments (-)", "12345"},
    {"L", "(L) Sub-Total (H to K above)", "12345", true},
    {"M", "(M) Turnover on which tax is not to be paid (G + L above)", "12345", true},
    {"N", "(N) Total Turnover (including advances) (4N + 5M - 4G above)", "12345", true},
};

// A line with an empty prefix and no digits is a heading: the loops over digits do nothing for it,
// so it has neither a cell nor a column in the data file. Cc is computed although it stands among
// entered rows, because it repeats table 4's row G.
constexpr TGstr9Line kTable6[] = {
    {"A", "(A) Total amount of input tax credit availed through FORM-GSTR3B\n(sum total of Table 4A of FORM GSTR-3B)",
     "1234"},
    {"", "(B) Inward supplies (other than imports and inward supplies liable to reverse charge but includes services "
         "received from SEZs)", ""},
    {"Ba", "(Inputs)", "1234"},
    {"Bb", "(Capital Goods)", "1234"},
    {"Bc", "(Input Services)", "1234"},
    {"", "(C) Inward supplies received from unregistered persons liable to reverse charge (other than B above) on "
         "which tax is paid & ITC availed", ""},
    {"Ca", "(Inputs)", "1234"},
    {"Cb", "(Capital Goods)", "1234"},
    {"Cc", "(Input Services)", "1234", true},
    {"", "(D) Inward supplies received from registered persons liable to reverse charge (other than B above) on "
         "which tax is paid and ITC availed", ""},
    {"Da", "(Inputs)", "1234"},
    {"Db", "(Capital Goods)", "1234"},
    {"Dc", "(Input Services)", "1234"},
    {"", "(E) Import of goods (including supplies from SEZs)", ""},
    {"Ea", "(Inputs)", "14"},
    {"Eb", "(Capital Goods)", "14"},
    {"F", "(F) Import of services (excluding inward supplies from SEZs", "14"},
    {"G", "(G) Input Tax credit received from ISD", "1234"},
    {"H", "(H) Amount of ITC reclaimed (other than B above) under the provisions of the Act", "1234"},
    {"I", "(I) Sub-total (B to H above) ", "1234", true},
    {"J", "(J) Difference (I - A above)", "1234", true},
    {"K", "(K) Transition Credit through TRAN-I (including revisions if any)", "123"},
    {"L", "(L) Transition Credit through TRAN-II ", "123"},
    {"M", "(M) Any other ITC availed but not specified above", "1234"},
    {"N", "(N) Sub-total (K to M  above) ", "1234", true},
    {"O", "(O) Total ITC availed (I +  N above)", "1234", true},
};

constexpr TGstr9Line kTable7[] = {
    {"A", "(A) As per Rule 37", "1234"},
    {"B", "(B) As per Rule 39", "1234"},
    {"C", "(C) As per Rule 42", "1234"},
    {"D", "(D) As per Rule 43", "1234"},
    {"E", "(E) As per section 17(5) ", "1234"},
    {"F", "(F) Reversal of TRAN-I credit", "1234"},
    {"G", "(G) Reversal of TRAN-II credit", "1234"},
    {"H", "(H) Other reversals (pl. specify)", "1234"},
    {"I", "(I) Total ITC Reversed (A to H above)", "1234", true},
    {"J", "(J) Net ITC Available for Utilization (6O - 7I)", "1234", true},
};

// Rows B and H are drawn from table 6, so these totals are right only when table 6 has been
// recomputed first.
constexpr TGstr9Line kTable8[] = {
    {"A", "(A) ITC as per GSTR-2A (Table 3 & 5 thereof)", "1234"},
    {"B", "(B) ITC as per sum total of 6(B) and 6(H) above", "1234", true},
    {"C", "(C) ITC on inward supplies (other than imports and inward supplies liable to reverse charge but includes "
          "services received from SEZs) received during 2017-18 but availed during April to September, 2018",
     "1234"},
    {"D", "(D) Difference [A-(B+C)] ", "1234", true},
    {"E", "(E) ITC available but not availed (out of D)", "1234"},
    {"F", "(F) ITC available but ineligible (out of D)", "1234"},
    {"G", "(G) IGST paid on import of goods (including supplies from SEZ)", "1234"},
    {"H", "(H) IGST credit availed on import of goods (as per 6(E) above)", "1234", true},
    {"I", "(I) Difference (G-H)", "1234", true},
    {"J", "(J) ITC available but not availed on import of goods (Equal to I)", "1234"},
    {"K", "(K) Total ITC to be lapsed in current financial year (E+F+J)", "1234", true},
};

// The digits pick which credits may stand against each tax: row B's "1234" is payable, cash, IGST
// and CGST, while row C's "1235" passes over CGST and takes SGST.
constexpr TGstr9Line kTable9[] = {
    {"A", "(A) IGST", "12345"},   {"B", "(B) CGST", "1234"},    {"C", "(C) SGST", "1235"},
    {"D", "(D) Cess", "126"},     {"E", "(E) Interest", "12"},  {"F", "(F) Late Fee", "12"},
    {"G", "(G) Penalty", "12"},   {"H", "(H) Other", "12"},
};

// The column digit is simply appended to these prefixes, so column 1 of row _10 is cell "_101" and
// column 2 of row _14A is "_14A2".
constexpr TGstr9Line kTable10[] = {
    {"_10", "(10) Supplies / tax declared through Amendments (+) (net of debit notes) ", "12345"},
    {"_11", "(11) Supplies / tax reduced through Amendments (-) (net of credit notes)", "12345"},
    {"_12", "(12) Reversal of ITC availed during previous financial year", "12345"},
    {"_13", "(13) ITC availed for the previous financial year", "12345"},
    {"", "(14) Differential tax paid on account of declaration in 10 & 11 above :-", ""},
    {"_14A", "(A) IGST", "12"},
    {"_14B", "(B) CGST", "12"},
    {"_14C", "(C) SGST", "12"},
    {"_14D", "(D) Cess", "12"},
    {"_14E", "(E) Interest", "12"},
};

constexpr TGstr9Line kTable15[] = {
    {"A", "(A) Total refund claimed", "1234"},
    {"B", "(B) Total refund sanctioned", "1234"},
    {"C", "(C) Total refund rejected", "1234"},
    {"D", "(D) Total refund pending", "1234"},
    {"E", "(E) Total demand of taxes", "1234567"},
    {"F", "(F) Total taxes paid in respect of E above", "1234567"},
    {"G", "(G) Total demands pending out of E above", "1234567"},
};

constexpr TGstr9Line kTable16[] = {
    {"A", "(A) Supplies received from Composition taxpayers", "1"},
    {"B", "(B) Deemed supply  under Section 143", "12345"},
    {"C", "(C) Goods sent on approval basis but not returned", "12345"},
};

// The spans take their lengths from the arrays, so a new line needs no count changed here. It does
// need a column in the data file for each of its cells, since PostGstr9Year names them all in its
// UPDATE. Table 9's group starts at 3 with the caption column counted as 0, which is its IGST
// head.
const TGstr9Table kTables[] = {
    {4, "G9_Tbl4", "Nature of Supplies", kValueHeads, kTable4, nullptr, 0, true},
    {5, "G9_Tbl5", "Nature of Supplies", kValueHeads, kTable5, nullptr, 0, true},
    {6, "G9_Tbl6", "Nature of Supplies", kTaxHeads, kTable6},
    {7, "G9_Tbl7", "Nature of Supplies", kTaxHeads, kTable7},
    {8, "G9_Tbl8", "Nature of Supplies", kTaxHeads, kTable8},
    {9, "G9_Tbl9", "Description", kPaidHeads, kTable9, "Paid Thru ITC", 3},
    {10, "G9_Tbl10", "Nature of Supplies", kValueHeads, kTable10},
    {15, "G9_Tbl15", "Description", kDemandHeads, kTable15},
    {16, "G9_Tbl16", "Nature of Supplies", kValueHeads, kTable16},
};

// Sums in the 80-bit precision the rounding works in.
using TSum = long double;

}  // namespace

std::span<const TGstr9Table> Gstr9Tables() { return kTables; }

// The reference points into a static array and stays good for the whole run. Tables 11 to 14 are
// rows of table 10 and have no entry, so asking for 12 throws.
const TGstr9Table& Gstr9TableOf(int number) {
  for (const TGstr9Table& t : kTables)
    if (t.number == number) return t;
  throw std::out_of_range("no GSTR-9 table " + std::to_string(number));
}

// Nothing checks the digit against the line's own digits; a combination the line lacks gives a
// name that the cell lookups reject.
std::string Gstr9Cell(const TGstr9Line& line, char digit) { return std::string(line.row) + digit; }

// Makes a key for each cell the line tables define, all null at first, computed ones included.
// Later lookups use at(), so a misspelt cell name throws and cannot quietly add a cell that no
// column backs.
TGstr9Year::TGstr9Year() {
  for (const TGstr9Table& t : kTables) {
    auto& cells = cells_[t.number];
    auto& computed = computed_[t.number];
    for (const TGstr9Line& line : t.lines)
      for (const char* d = line.digits; *d; ++d) {
        const std::string name = Gstr9Cell(line, *d);
        cells[name] = std::nullopt;
        computed[name] = line.computed;
      }
    RowIDs[t.number] = 0;
    Dirty[t.number] = false;
  }
}

std::optional<double> TGstr9Year::Get(int table, const std::string& cell) const {
  return cells_.at(table).at(cell);
}

// The null turns into 0 only in the returned figure; the stored cell stays empty. An unknown cell
// still throws.
double TGstr9Year::N(int table, const std::string& cell) const { return Get(table, cell).value_or(0.0); }

bool TGstr9Year::IsComputed(int table, const std::string& cell) const { return computed_.at(table).at(cell); }

// Answers false for an unknown table or cell where Get would throw, which lets OpenGstr9Year try
// every column name it meets.
bool TGstr9Year::Has(int table, const std::string& cell) const {
  const auto t = cells_.find(table);
  return t != cells_.end() && t->second.count(cell) > 0;
}

// The check comes before the write, so a refused or unknown cell leaves the year as it was.
// std::out_of_range derives from std::logic_error, so a handler for the latter catches both cases.
void TGstr9Year::Set(int table, const std::string& cell, std::optional<double> value) {
  if (IsComputed(table, cell)) throw std::logic_error("cell " + std::to_string(table) + cell + " is computed");
  cells_.at(table).at(cell) = value;
  Dirty[table] = true;
  // The formulas read the stored cells, so this has to follow the write. An entry in table 4 also
  // marks tables 5 to 8 as changed, through Put.
  Recalc(table);
}

// An empty cell counts as 0 and holds a value afterwards: even adding 0 turns null into 0.
void TGstr9Year::Add(int table, const std::string& cell, double amount) {
  Set(table, cell, R2(static_cast<TSum>(N(table, cell)) + amount));
}

void TGstr9Year::Accumulate(int table, const std::string& cell, double amount) { Accumulate(Ref(table, cell), amount); }

// The pointers lead into map nodes, which stay in place when other keys are added. Assigning a
// fresh year over this one, as OpenGstr9Year does, ends them, so take references after opening. A
// computed cell gives an empty reference, while an unknown one throws.
TGstr9Year::TCellRef TGstr9Year::Ref(int table, const std::string& cell) {
  if (IsComputed(table, cell)) return {};
  return {&cells_.at(table).at(cell), &Dirty[table]};
}

// Each step is rounded, not just the final sum: from an empty cell, 10.25 and then 5.50 leave
// 15.75. Sub-totals keep their old figures until Recalc runs.
void TGstr9Year::Accumulate(const TCellRef& cell, double amount) {
  if (!cell.value) return;
  *cell.value = R2(static_cast<TSum>(cell.value->value_or(0.0)) + amount);
  *cell.dirty = true;
}

// Accepts computed cells too and leaves Dirty alone, so a year just read from the data file has
// nothing to write back.
void TGstr9Year::Restore(int table, const std::string& cell, std::optional<double> value) {
  cells_.at(table).at(cell) = value;
}

// Stores a total without the computed-cell check, so it is meant for the Recalc methods only. The
// table is marked changed even when the figure is the same, and a total over empty cells becomes
// 0, not null.
void TGstr9Year::Put(int table, const std::string& cell, long double value) {
  cells_.at(table).at(cell) = static_cast<double>(value);
  Dirty[table] = true;
}

// Tables 9, 10, 15 and 16 have no computed cells and fall through to the default. After bulk
// additions to several of tables 4 to 8, Recalc(4) alone brings all five up to date.
void TGstr9Year::Recalc(int table) {
  switch (table) {
    case 4: RecalcTable4(); break;
    case 5: RecalcTable5(); break;
    case 6: RecalcTable6(); break;
    case 7: RecalcTable7(); break;
    case 8: RecalcTable8(); break;
    default: break;
  }
}

// Works down the page, H, then M, then N, because each formula reads the totals stored just before
// it.
void TGstr9Year::RecalcTable4() {
  auto n = [this](const char* row, char d) { return static_cast<TSum>(N(4, std::string(row) + d)); };
  // For digits 3 and 4 the terms of rows C and D must be left out, not counted as 0: those cells
  // do not exist, and looking one up throws.
  for (char d : std::string("12345")) {
    const std::string h = std::string("H") + d;
    // Rows C and D (exports, SEZ) have no central or state tax.
    if (d == '3' || d == '4')
      Put(4, h, R2(n("A", d) + n("B", d) + n("E", d) + n("F", d) + n("G", d)));
    else
      Put(4, h, R2(n("A", d) + n("B", d) + n("C", d) + n("D", d) + n("E", d) + n("F", d) + n("G", d)));
  }
  // Debit notes and upward amendments add, credit notes and reductions subtract. With I 100, J 40,
  // K 25 and L 10, M is 25 + 40 - 100 - 10 = -45.
  for (char d : std::string("12345")) Put(4, std::string("M") + d, R2(n("K", d) + n("J", d) - n("I", d) - n("L", d)));
  for (char d : std::string("12345")) Put(4, std::string("N") + d, R2(n("M", d) + n("H", d)));
  // Table 5's total turnover and table 6's reverse-charge credit read table 4.
  RecalcTable5();
  // This runs on into tables 7 and 8, so they need no call of their own here.
  RecalcTable6();
}

void TGstr9Year::RecalcTable5() {
  auto n = [this](int table, const char* row, char d) { return static_cast<TSum>(N(table, std::string(row) + d)); };
  // Only the taxable value is summed over six rows; A, B, D, E and F have no other column.
  Put(5, "G1", R2(n(5, "A", '1') + n(5, "B", '1') + n(5, "C", '1') + n(5, "D", '1') + n(5, "E", '1') + n(5, "F", '1')));
  // Row C is the only row above G with tax cells: its taxes pass as they are.
  for (char d : std::string("2345")) Put(5, std::string("G") + d, n(5, "C", d));
  // Same signs as in table 4, though the letters differ: H 30, I 10, J 50 and K 5 give L 25.
  for (char d : std::string("12345"))
    Put(5, std::string("L") + d, R2(n(5, "J", d) + n(5, "I", d) - n(5, "H", d) - n(5, "K", d)));
  for (char d : std::string("12345")) Put(5, std::string("M") + d, R2(n(5, "L", d) + n(5, "G", d)));
  // Table 4's N already contains its row G, the inward supplies under reverse charge, which are
  // not turnover and come off again. With 5M 200, 4N 1050 and 4G 100, the total turnover is 1150.
  for (char d : std::string("12345"))
    Put(5, std::string("N") + d, R2(n(5, "M", d) + n(4, "N", d) - n(4, "G", d)));
}

void TGstr9Year::RecalcTable6() {
  auto n = [this](const char* row, char d) { return static_cast<TSum>(N(6, std::string(row) + d)); };
  // The reverse charge paid on unregistered persons' supplies is table 4's row G.
  for (char d : std::string("1234")) Put(6, std::string("Cc") + d, N(4, std::string("G") + static_cast<char>(d + 1)));
  // Digits 2 and 3 must pass over rows Ea, Eb and F, which have no such cells and would throw.
  for (char d : std::string("1234")) {
    TSum i = n("Ba", d) + n("Bb", d) + n("Bc", d) + n("Ca", d) + n("Cb", d) + n("Cc", d) + n("Da", d) + n("Db", d) +
             n("Dc", d);
    // Imports (rows E and F) carry integrated tax and cess only.
    if (d == '1' || d == '4') i = i + n("Ea", d) + n("Eb", d) + n("F", d);
    Put(6, std::string("I") + d, R2(i + n("G", d) + n("H", d)));
  }
  // Negative when the detailed rows fall short of the total in A: I 950 against A 1000 gives -50.
  for (char d : std::string("1234")) Put(6, std::string("J") + d, R2(n("I", d) - n("A", d)));
  for (char d : std::string("123")) Put(6, std::string("N") + d, R2(n("K", d) + n("L", d) + n("M", d)));
  // K and L have no cess cell, so the cess sub-total is row M alone.
  Put(6, "N4", R2(n("M", '4')));
  for (char d : std::string("1234")) Put(6, std::string("O") + d, R2(n("N", d) + n("I", d)));
  RecalcTable7();
  // Table 8 reads rows B, H and E: it follows them at once, so no stale
  // difference shows.
  RecalcTable8();
}

void TGstr9Year::RecalcTable7() {
  auto n = [this](int table, const char* row, char d) { return static_cast<TSum>(N(table, std::string(row) + d)); };
  for (char d : std::string("1234")) {
    TSum i = 0;
    for (const char* row : {"A", "B", "C", "D", "E", "F", "G", "H"}) i += n(7, row, d);
    Put(7, std::string("I") + d, R2(i));
  }
  // Reads the O row that RecalcTable6 stored: 6O 950 less 7I 50 leaves 900. Reversals above the
  // credit give a negative figure, which is kept.
  for (char d : std::string("1234")) Put(7, std::string("J") + d, R2(n(6, "O", d) - n(7, "I", d)));
}

void TGstr9Year::RecalcTable8() {
  auto n = [this](int table, const char* row, char d) { return static_cast<TSum>(N(table, std::string(row) + d)); };
  // Only the three B rows and the reclaimed credit in H count; the reverse-charge rows C and D of
  // table 6 stay out.
  for (char d : std::string("1234"))
    Put(8, std::string("B") + d, R2(n(6, "Ba", d) + n(6, "Bb", d) + n(6, "Bc", d) + n(6, "H", d)));
  // With A 1000, B 800 and C 50, the difference is 150.
  for (char d : std::string("1234")) Put(8, std::string("D") + d, R2(n(8, "A", d) - n(8, "B", d) - n(8, "C", d)));
  Put(8, "H1", R2(n(6, "Ea", '1') + n(6, "Eb", '1')));
  // Imports have no CGST or SGST cells in table 6, so a plain 0 is stored where a lookup would
  // throw. I2 and I3 then equal G2 and G3.
  Put(8, "H2", 0);
  Put(8, "H3", 0);
  Put(8, "H4", R2(n(6, "Ea", '4') + n(6, "Eb", '4')));
  for (char d : std::string("1234")) Put(8, std::string("I") + d, R2(n(8, "G", d) - n(8, "H", d)));
  for (char d : std::string("1234")) Put(8, std::string("K") + d, R2(n(8, "E", d) + n(8, "F", d) + n(8, "J", d)));
}

// ---- The data file ------------------------------------------------------------

namespace {

// These two keep null apart from 0 on the way out and back, so an empty cell does not return as an
// entered zero.
TValue Of(const std::optional<double>& v) { return v ? TValue{*v} : TValue{}; }
std::optional<double> OptionalOf(const TValue& v) {
  if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
  return ValueToDouble(v);
}
TParams YearParam(int finYear) { return {{":year", TValue{static_cast<long long>(finYear)}}}; }

}  // namespace

// Starts from a blank year, so nothing of a year held before remains in it. Totals are taken as
// stored, not worked out again, and Dirty stays false throughout, even for rows inserted here.
bool OpenGstr9Year(TConnection& data, int finYear, TGstr9Year& year) {
  year = TGstr9Year();
  bool table4Made = false;
  for (const TGstr9Table& t : Gstr9Tables()) {
    // The columns are matched by name below, so their order in the data file does not matter, and
    // those that are neither a cell nor known by name, such as FinYearID, are passed over.
    const std::string select = std::string("SELECT * FROM ") + t.table + " WHERE FinYearID = :year";
    auto read = [&] {
      bool found = false;
      data.ForEachRow(select, YearParam(finYear), [&](const std::vector<std::string>& names,
                                                      const std::vector<TValue>& row) {
        if (found) return;  // one row a year; a second is never made here
        found = true;
        for (size_t c = 0; c < names.size(); ++c) {
          if (names[c] == "mainID") year.RowIDs[t.number] = ValueToInteger(row[c]);
          else if (names[c] == "LastDate" && !std::holds_alternative<std::monostate>(row[c]))
            year.LastDate = QDateTime::fromString(QString::fromStdString(ValueToString(row[c])).left(19),
                                                  "yyyy-MM-dd HH:mm:ss");
          else if (year.Has(t.number, names[c]))
            year.Restore(t.number, names[c], OptionalOf(row[c]));
        }
      });
      return found;
    };
    // The second read is needed for the mainID the insert gave: without it RowIDs would stay 0 and
    // a later post could not find the row.
    if (!read()) {
      data.Execute(std::string("INSERT INTO ") + t.table + " (FinYearID) VALUES (:year)", YearParam(finYear));
      if (t.number == 4) table4Made = true;
      read();
    }
  }
  return table4Made;
}

// All changed tables are written in one transaction. The year is const here, so the Dirty flags
// stay set, and a caller that keeps the object clears them itself.
void PostGstr9Year(TConnection& data, const TGstr9Year& year) {
  data.InTransaction([&] {
    for (const TGstr9Table& t : Gstr9Tables()) {
      if (!year.Dirty.at(t.number)) continue;
      std::string sql = std::string("UPDATE ") + t.table + " SET ";
      TParams params{{":id", TValue{year.RowIDs.at(t.number)}}};
      bool first = true;
      // Computed cells are written along with entered ones, because opening a year restores the
      // totals without recomputing them. Table 4 begins with "A1" = :cA1, "A2" = :cA2.
      for (const TGstr9Line& line : t.lines)
        for (const char* d = line.digits; *d; ++d) {
          const std::string cell = Gstr9Cell(line, *d);
          sql += (first ? "\"" : ", \"") + cell + "\" = :c" + cell;
          params[":c" + cell] = Of(year.Get(t.number, cell));
          first = false;
        }
      // Only table 4's row carries the pick-up time, so a new LastDate reaches the data file only
      // if Dirty[4] is set. The text format has to match the 19 characters OpenGstr9Year parses.
      if (t.number == 4) {
        sql += ", LastDate = :last";
        params[":last"] = year.LastDate ? TValue{year.LastDate->toString("yyyy-MM-dd HH:mm:ss").toStdString()} : TValue{};
      }
      data.Execute(sql + " WHERE mainID = :id", params);
    }
  });
}

void DeleteGstr9Year(TConnection& data, int finYear) {
  data.InTransaction([&] {
    for (const TGstr9Table& t : Gstr9Tables())
      data.Execute(std::string("DELETE FROM ") + t.table + " WHERE FinYearID = :year", YearParam(finYear));
    // The HSN tables are not among Gstr9Tables() and have to be named here.
    for (const char* hsn : {kGstr9Outward, kGstr9Inward})
      data.Execute(std::string("DELETE FROM ") + hsn + " WHERE FinYearID = :year", YearParam(finYear));
  });
}

std::vector<TGstr9HsnLine> ReadGstr9Hsn(TConnection& data, const char* table, int finYear) {
  std::vector<TGstr9HsnLine> lines;
  data.ForEachRow(std::string("SELECT mainID, HSN, ItemName, UQC, Qty, Rate, Amt, IGST, CGST, SGST, Cess FROM ") +
                      table + " WHERE FinYearID = :year ORDER BY mainID",
                  YearParam(finYear), [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
                    TGstr9HsnLine l;
                    l.mainID = ValueToInteger(r[0]);
                    l.HSN = ValueToString(r[1]);
                    l.ItemName = ValueToString(r[2]);
                    l.UQC = ValueToString(r[3]);
                    // The order must follow the SELECT list, where Qty is column 4 and Cess column
                    // 10; a figure moved in one place only would land in the wrong field.
                    double* figures[] = {&l.Qty, &l.Rate, &l.Amt, &l.IGST, &l.CGST, &l.SGST, &l.Cess};
                    for (size_t i = 0; i < 7; ++i) *figures[i] = ValueToDouble(r[4 + i]);
                    lines.push_back(std::move(l));
                  });
  return lines;
}

// Lines missing from the vector keep their rows, as nothing is deleted here. The table name is
// joined into the SQL because a name cannot be bound as a parameter; pass kGstr9Outward or
// kGstr9Inward.
void WriteGstr9Hsn(TConnection& data, const char* table, int finYear, std::vector<TGstr9HsnLine>& lines) {
  const std::string t = table;
  for (TGstr9HsnLine& l : lines) {
    TParams p{{":year", TValue{static_cast<long long>(finYear)}}, {":hsn", TValue{l.HSN}}, {":name", TValue{l.ItemName}},
              {":uqc", TValue{l.UQC}}, {":qty", TValue{l.Qty}}, {":rate", TValue{l.Rate}}, {":amt", TValue{l.Amt}},
              {":igst", TValue{l.IGST}}, {":cgst", TValue{l.CGST}}, {":sgst", TValue{l.SGST}}, {":cess", TValue{l.Cess}}};
    if (l.mainID == 0) {
      data.Execute("INSERT INTO " + t +
                       " (FinYearID, HSN, ItemName, UQC, Qty, Rate, Amt, IGST, CGST, SGST, Cess) VALUES "
                       "(:year, :hsn, :name, :uqc, :qty, :rate, :amt, :igst, :cgst, :sgst, :cess)",
                   p);
      // Taken straight after the insert, before another one replaces it, and kept in the caller's
      // line, so writing the same vector again updates this row and adds no second one.
      l.mainID = data.LastInsertRowId();
    } else {
      p[":id"] = TValue{l.mainID};
      data.Execute("UPDATE " + t +
                       " SET FinYearID = :year, HSN = :hsn, ItemName = :name, UQC = :uqc, Qty = :qty, Rate = :rate, "
                       "Amt = :amt, IGST = :igst, CGST = :cgst, SGST = :sgst, Cess = :cess WHERE mainID = :id",
                   p);
    }
  }
}

}  // namespace tarn
