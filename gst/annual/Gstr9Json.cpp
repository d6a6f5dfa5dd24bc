/*
 * Turns a computed year into the portal's JSON by walking constant tables: a row object names a
 * JSON key, the row it reads and the member set that says which cells go under it. The writer
 * joins row and column digit into a cell key, asks the year for that figure and appends it to the
 * shared builder. Keys come out in the order of the tables and calls, and each object or array
 * opened has to be closed before its sibling starts. The year is only read, so its totals must be
 * settled beforehand.
 */
#include "gst/annual/Gstr9Json.h"

#include <QString>

#include <map>
#include <span>
#include <stdexcept>

#include "platform/Rounding.h"

namespace tarn {

namespace {

// A member and the column digit of its cell.
struct TMember {
  const char* name;
  char digit;
};
// The same tax sits one digit higher here than in kTaxSet, because digit 1 holds the taxable
// value: "iamt" is cell 2 here and cell 1 there. Giving a row the wrong set shifts its amounts by
// a column without any error.
constexpr TMember kValueSet[] = {{"txval", '1'}, {"iamt", '2'}, {"camt", '3'}, {"samt", '4'}, {"csamt", '5'}};
constexpr TMember kTaxSet[] = {{"iamt", '1'}, {"camt", '2'}, {"samt", '3'}, {"csamt", '4'}};
// Digits 3 and 4 are skipped, as the pick-up fills only value, integrated tax and cess for rows C
// and D of table 4.
constexpr TMember kExportSet[] = {{"txval", '1'}, {"iamt", '2'}, {"csamt", '5'}};
constexpr TMember kValueOnly[] = {{"txval", '1'}};
constexpr TMember kImportSet[] = {{"iamt", '1'}, {"csamt", '4'}};
// Transition credit (table 6, rows K and L) is central and state tax only: the
// return's table 6(K) and 6(L) have no integrated tax or cess column, and the
// portal's "tran1" and "tran2" carry "camt" and "samt" alone.
constexpr TMember kTransitionSet[] = {{"camt", '2'}, {"samt", '3'}};
// Tables 10 to 13: cess first, no taxable value.
constexpr TMember kAmendmentSet[] = {{"csamt", '5'}, {"samt", '4'}, {"camt", '3'}, {"iamt", '2'}};
// The first four digits match kTaxSet; interest, fee and penalty follow as 5 to 7.
constexpr TMember kDemandSet[] = {{"iamt", '1'}, {"camt", '2'}, {"samt", '3'}, {"csamt", '4'},
                                  {"intr", '5'}, {"fee", '6'},  {"pen", '7'}};
constexpr TMember kPaidSet[] = {{"txpyble", '1'}, {"txpaid", '2'}};

// An object of the portal's and the row it takes.
struct TRowObject {
  const char* name;
  const char* row;
  // A view, not a copy: the set it points to must live as long as the table, which the
  // namespace-scope arrays do.
  std::span<const TMember> members;
};

// Holds references to the builder and the year, so both must outlive it. Its methods write into
// whatever object the caller has open.
class TWriter {
 public:
  TWriter(TJsonBuilder& b, const TGstr9Year& y) : b_(b), y_(y) {}

  // The key is the row's letters followed by the digit: row "Ba" with '1' reads cell "Ba1" of
  // table 6, the one the pick-up fills.
  double Cell(int table, const std::string& row, char digit) const { return y_.N(table, row + digit); }
  void Members(int table, const std::string& row, std::span<const TMember> members) {
    for (const TMember& m : members) AddJsonAmount(b_, m.name, Cell(table, row, m.digit));
  }
  void Objects(int table, std::span<const TRowObject> objects) {
    for (const TRowObject& o : objects) {
      b_.BeginNamedObject(o.name);
      Members(table, o.row, o.members);
      b_.EndObject();
    }
  }
  // Table 6's credit of a kind by sub-row, an element for each sub-row with
  // credit (IGST + CGST, or IGST alone for imports), the array only when the
  // kind has credit.
  void CreditArray(const char* name, const char* row, const char* subRows, bool importOnly) {
    static const std::map<char, const char*> kType = {{'a', "ip"}, {'b', "cg"}, {'c', "is"}};
    // Used for both the total and the test of each sub-row, so the two agree on what counts as
    // credit. With a = 100, b = 0 and c = 20 the total is 120 and elements are written for a and
    // c.
    auto credit = [&](char sub) {
      const std::string r = std::string(row) + sub;
      return importOnly ? Cell(6, r, '1') : Cell(6, r, '1') + Cell(6, r, '2');
    };
    double total = 0;
    for (const char* s = subRows; *s; ++s) total += credit(*s);
    if (!(total > 0)) return;
    b_.BeginNamedArray(name);
    for (const char* s = subRows; *s; ++s) {
      if (!(credit(*s) > 0)) continue;
      b_.BeginObject();
      // at() throws for a letter outside a to c, so subRows may hold only those.
      b_.AddString("itc_typ", kType.at(*s));
      // The two sets are arrays of different lengths, so one side is made a span explicitly to
      // give the conditional a common type.
      Members(6, std::string(row) + *s, importOnly ? std::span<const TMember>(kImportSet) : kTaxSet);
      b_.EndObject();
    }
    b_.EndArray();
  }
  void Hsn(const char* name, const std::vector<TGstr9HsnLine>& lines, bool quantityFirst) {
    // Without lines the key is left out altogether, not written as an empty object.
    if (lines.empty()) return;
    b_.BeginNamedObject(name);
    b_.BeginNamedArray("items");
    for (const TGstr9HsnLine& l : lines) {
      b_.BeginObject();
      b_.AddString("hsn_sc", l.HSN);
      b_.AddString("uqc", l.UQC);
      if (quantityFirst) AddJsonAmount(b_, "qty", l.Qty);
      b_.AddString("desc", l.ItemName);
      b_.AddString("isconcesstional", "N");
      if (!quantityFirst) AddJsonAmount(b_, "qty", l.Qty);
      AddJsonAmount(b_, "txval", l.Amt);
      AddJsonAmount(b_, "rt", l.Rate);
      AddJsonAmount(b_, "iamt", l.IGST);
      AddJsonAmount(b_, "camt", l.CGST);
      AddJsonAmount(b_, "samt", l.SGST);
      AddJsonAmount(b_, "csamt", l.Cess);
      b_.EndObject();
    }
    b_.EndArray();
    b_.EndObject();
  }

 private:
  TJsonBuilder& b_;
  const TGstr9Year& y_;
};

const TRowObject kTable4[] = {
    {"b2c", "A", kValueSet},     {"b2b", "B", kValueSet},     {"exp", "C", kExportSet},
    {"sez", "D", kExportSet},    {"deemed", "E", kValueSet},  {"at", "F", kValueSet},
    {"rchrg", "G", kValueSet},   {"cr_nt", "I", kValueSet},   {"dr_nt", "J", kValueSet},
    {"amd_pos", "K", kValueSet}, {"amd_neg", "L", kValueSet},
};
const TRowObject kTable5[] = {
    {"zero_rtd", "A", kValueOnly}, {"sez", "B", kValueOnly},   {"rchrg", "C", kValueSet},
    {"exmt", "D", kValueOnly},     {"nil", "E", kValueOnly},   {"non_gst", "F", kValueOnly},
    {"cr_nt", "H", kValueSet},     {"dr_nt", "I", kValueSet},  {"amd_pos", "J", kValueSet},
    {"amd_neg", "K", kValueSet},
};
// Rows B to E are absent because they are split into sub-rows and go through CreditArray.
const TRowObject kTable6Objects[] = {
    {"ios", "F", kImportSet},      {"isd", "G", kTaxSet},         {"itc_clmd", "H", kTaxSet},
    {"tran1", "K", kTransitionSet}, {"tran2", "L", kTransitionSet}, {"other", "M", kTaxSet},
};
const TRowObject kTable7[] = {
    {"rule37", "A", kTaxSet}, {"rule39", "B", kTaxSet},      {"rule42", "C", kTaxSet},     {"rule43", "D", kTaxSet},
    {"sec17", "E", kTaxSet},  {"revsl_tran1", "F", kTaxSet}, {"revsl_tran2", "G", kTaxSet},
};
const TRowObject kTable8[] = {
    {"itc_inwd_supp", "C", kTaxSet},
    {"itc_nt_availd", "E", kTaxSet},
    {"itc_nt_eleg", "F", kTaxSet},
    {"iog_taxpaid", "G", kTaxSet},
};
// Digits 3 to 6 name the credit used: integrated, central, state, cess. They keep that meaning in
// every row, so the state tax row skips 4 and reads 5, matching the C5 that TaxPaid sets.
constexpr TMember kPaidIgst[] = {{"txpyble", '1'}, {"txpaid_cash", '2'}, {"tax_paid_itc_iamt", '3'},
                                 {"tax_paid_itc_camt", '4'}, {"tax_paid_itc_samt", '5'}};
constexpr TMember kPaidCgst[] = {{"txpyble", '1'}, {"txpaid_cash", '2'}, {"tax_paid_itc_iamt", '3'},
                                 {"tax_paid_itc_camt", '4'}};
constexpr TMember kPaidSgst[] = {{"txpyble", '1'}, {"txpaid_cash", '2'}, {"tax_paid_itc_iamt", '3'},
                                 {"tax_paid_itc_samt", '5'}};
constexpr TMember kPaidCess[] = {{"txpyble", '1'}, {"txpaid_cash", '2'}, {"tax_paid_itc_csamt", '6'}};
constexpr TMember kPaidOther[] = {{"txpyble", '1'}, {"txpaid_cash", '2'}};
const TRowObject kTable9[] = {
    {"iamt", "A", kPaidIgst},  {"camt", "B", kPaidCgst}, {"samt", "C", kPaidSgst},  {"csamt", "D", kPaidCess},
    {"intr", "E", kPaidOther}, {"fee", "F", kPaidOther}, {"pen", "G", kPaidOther}, {"other", "H", kPaidOther},
};
// These rows are stored under table 10 with an underscore before their number, so "csamt" of "_13"
// is cell "_135".
const TRowObject kTable10[] = {
    {"itc_availd", "_13", kAmendmentSet},
    {"itc_rvsl", "_12", kAmendmentSet},
    {"dbn_amd", "_10", kAmendmentSet},
    {"cdn_amd", "_11", kAmendmentSet},
};
const TRowObject kTable14[] = {
    {"iamt", "_14A", kPaidSet}, {"camt", "_14B", kPaidSet}, {"samt", "_14C", kPaidSet},
    {"csamt", "_14D", kPaidSet}, {"intr", "_14E", kPaidSet},
};
const TRowObject kTable15[] = {
    {"rfd_clmd", "A", kTaxSet},    {"rfd_sanc", "B", kTaxSet},    {"rfd_rejt", "C", kTaxSet},
    {"rfd_pend", "D", kTaxSet},    {"tax_dmnd", "E", kDemandSet}, {"tax_paid", "F", kDemandSet},
    {"dmnd_pend", "G", kDemandSet},
};
const TRowObject kTable16[] = {
    {"comp_supp", "A", kValueOnly},
    {"deemed_supp", "B", kValueSet},
    {"not_returned", "C", kValueSet},
};

}  // namespace

std::filesystem::path Gstr9JsonFile(const std::filesystem::path& reportFolder, int fromYear, int toYear) {
  return reportFolder / ("GSTR9_" + std::to_string(fromYear) + "_" + std::to_string(toYear) + ".json");
}

TJsonBuilder Gstr9Json(const TGstr9Year& year, const std::vector<TGstr9HsnLine>& outward,
                       const std::vector<TGstr9HsnLine>& inward, const std::string& gstin, int toYear) {
  // Integrated tax typed on a transition row has no place in the file (the
  // portal refuses it there): the export stops rather than leave it out.
  for (const auto& [row, name] : {std::pair{"K", "TRAN-I"}, std::pair{"L", "TRAN-II"}})
    if (const double igst = year.N(6, std::string(row) + '1'); igst != 0)
      throw std::runtime_error("Table 6 (" + std::string(row) + ") Transition Credit through " + name +
                               " holds integrated tax of " + FormatFloat("0.00", igst) +
                               ": the portal takes only central and state tax there");
  TJsonBuilder b;
  TWriter w(b, year);
  b.BeginObject();
  b.AddString("gstin", QString::fromStdString(gstin).toUpper().toStdString());
  // A toYear of 2024 gives "032024".
  b.AddString("fp", "03" + std::to_string(toYear));
  // The JSON name and the table number are passed separately because they can differ, as for table
  // 14.
  auto table = [&](const char* name, int number, std::span<const TRowObject> objects) {
    b.BeginNamedObject(name);
    w.Objects(number, objects);
    b.EndObject();
  };
  table("table4", 4, kTable4);
  table("table5", 5, kTable5);
  // Opened by hand, since the credit arrays and the plain row objects share this one object.
  b.BeginNamedObject("table6");
  w.CreditArray("supp_non_rchrg", "B", "abc", false);
  w.CreditArray("supp_rchrg_unreg", "C", "abc", false);
  w.CreditArray("supp_rchrg_reg", "D", "abc", false);
  w.CreditArray("iog", "E", "ab", true);
  w.Objects(6, kTable6Objects);
  b.EndObject();
  b.BeginNamedObject("table7");
  w.Objects(7, kTable7);
  // With H1 = 0 and H2 = 50 the sum is 50, and the single element carries all four taxes of row H.
  if (w.Cell(7, "H", '1') + w.Cell(7, "H", '2') > 0) {
    b.BeginNamedArray("other");
    b.BeginObject();
    b.AddString("desc", "other");
    w.Members(7, "H", kTaxSet);
    b.EndObject();
    b.EndArray();
  }
  b.EndObject();
  table("table8", 8, kTable8);
  table("table9", 9, kTable9);
  table("table10", 10, kTable10);
  // Table 14's cells are kept in table 10 under "_14A" to "_14E", hence the number 10.
  table("table14", 10, kTable14);
  table("table15", 15, kTable15);
  table("table16", 16, kTable16);
  // The flag only moves "qty": after "isconcesstional" in table 17, before "desc" in table 18.
  w.Hsn("table17", outward, false);
  w.Hsn("table18", inward, true);
  b.EndObject();
  return b;
}

}  // namespace tarn
