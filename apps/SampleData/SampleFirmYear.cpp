/*
 * Fills a database with one firm's invented trading year and returns, beside the rows, the figures
 * they should add up to. MakeSampleYear checks the size, sets the current firm and year, and runs
 * one TSampleWriter inside a transaction. The writer makes accounts, parties and items first, then
 * openings that balance, then documents day by day, closing each month after its last day's
 * documents. Methods that write a document also update year_, so stock, balances and monthly
 * tallies move in step with the inserted rows. The picks share one random generator, so the order
 * of calls shapes the data as much as the sizes do.
 */
#include "apps/SampleData/SampleFirmYear.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "data/DefaultAccounts.h"
#include "data/PayRecVocabulary.h"
#include "documents/BillNumbering.h"
#include "documents/SaleBillTotals.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "gst/monthly/ReverseCharge.h"
#include "gst/monthly/UtilizationRules.h"
#include "gst/sales/Gstr1PortalLayout.h"
#include "platform/PreparedStatement.h"
#include "platform/Rounding.h"
#include "vouchers/GSTSlabAmounts.h"

namespace tarn {

namespace {

TValue N(double v) { return TValue{v}; }
TValue I(long long v) { return TValue{v}; }
TValue T(std::string v) { return TValue{std::move(v)}; }
// Bound where a column is to stay empty, as distinct from zero or an empty text. The column is
// still named in the row, because TTableWriter refuses rows whose columns differ.
const TValue kNull{};

// Year first and zero-padded, so that dates kept as text compare in calendar order.
std::string Day(const QDate& d) { return d.toString("yyyy-MM-dd").toStdString(); }

// Rows of one table written through one prepared statement; every row names
// the same columns in the same order.
using TColumns = std::vector<std::pair<const char*, TValue>>;
// The first row decides the columns and the statement for the writer's whole life. A second set of
// columns for the same table therefore needs a second writer. The connection is held by reference
// and must outlive the writer.
class TTableWriter {
 public:
  TTableWriter(TConnection& data, std::string table) : data_(data), table_(std::move(table)) {}
  // Returns the new row's id, which callers use as ParentID of detail rows or in an open bill. The
  // id is read straight after the insert, before another insert on the same connection can replace
  // it. Two columns a and b give "INSERT INTO t (a, b) VALUES (?, ?)".
  long long Add(const TColumns& columns) {
    if (!insert_) {
      std::string names, marks;
      for (const auto& [name, value] : columns) {
        names += (names.empty() ? "" : ", ") + std::string(name);
        marks += marks.empty() ? "?" : ", ?";
        names_.push_back(name);
      }
      insert_ = std::make_unique<TPreparedStatement>(data_, "INSERT INTO " + table_ + " (" + names + ") VALUES (" +
                                                                marks + ")");
    }
    // Values are bound by position, so a missing or reordered column would put figures under the
    // wrong names. The count is tested first because the loop below indexes names_ by the row's
    // own length.
    if (columns.size() != names_.size())
      throw std::logic_error("A row of " + table_ + " names other columns than the first");
    // The vector is reused from row to row, which saves an allocation for each of many thousands
    // of inserts.
    values_.clear();
    for (size_t i = 0; i < columns.size(); ++i) {
      // Compares the text and not the pointers, so equal names from different places in the
      // program match.
      if (std::string_view(columns[i].first) != names_[i])
        throw std::logic_error("A row of " + table_ + " names other columns than the first");
      values_.push_back(columns[i].second);
    }
    insert_->Run(values_);
    return data_.LastInsertRowId();
  }

 private:
  TConnection& data_;
  std::string table_;
  std::unique_ptr<TPreparedStatement> insert_;
  // These are views and own nothing: the name pointers of the first row must stay valid as long as
  // the writer. String literals do, and built names go through Kept for that reason.
  std::vector<std::string_view> names_;
  std::vector<TValue> values_;
};

// ---- The firm's world ---------------------------------------------------------

struct TPlace {
  const char* stateID;  // position in the state list
  // The first two characters of a GSTIN, numbered differently from stateID: Surat has 24 here and
  // 11 there. The two are not interchangeable.
  const char* gstCode;
  const char* city;
  const char* pin;
};
// The firm's own state's towns, then the other states the firm trades with.
constexpr TPlace kHomeTowns[] = {{"11", "24", "Surat", "395002"},    {"11", "24", "Ahmedabad", "380001"},
                                 {"11", "24", "Vadodara", "390001"}, {"11", "24", "Rajkot", "360001"},
                                 {"11", "24", "Navsari", "396445"},  {"11", "24", "Bhavnagar", "364001"}};
// Sales choose IGST by comparing a party's stateID with the firm's, while purchases go by the
// party's kind. The two agree as long as these entries differ from the firm's state and the home
// towns share it.
constexpr TPlace kOtherStates[] = {{"19", "27", "Mumbai", "400002"},  {"09", "07", "New Delhi", "110006"},
                                   {"27", "08", "Jaipur", "302001"},  {"15", "29", "Bengaluru", "560002"},
                                   {"18", "23", "Indore", "452002"},  {"29", "33", "Chennai", "600001"},
                                   {"32", "19", "Kolkata", "700001"}, {"31", "09", "Lucknow", "226001"}};

// MakeParty runs through all 42 names before it moves on to the next trade. With 13 customer
// trades that gives 546 different pairs, and with 10 supplier trades 420.
constexpr const char* kNames[] = {"Shree Ganesh", "Patel",    "Mehta",      "Shah",     "Agarwal",  "Jain",
                                  "Krishna",      "Laxmi",    "Om Sai",     "Balaji",   "Desai",    "Modi",
                                  "Gupta",        "Bansal",   "Kothari",    "Reddy",    "Iyer",     "Kapoor",
                                  "Malhotra",     "Sethi",    "Chopra",     "Joshi",    "Trivedi",  "Parekh",
                                  "Vyas",         "Goyal",    "Singhania",  "Mittal",   "Khanna",   "Bhatia",
                                  "Arora",        "Saraf",    "Poddar",     "Rathi",    "Somani",   "Kabra",
                                  "Dalmia",       "Jhaveri",  "Thakkar",    "Sanghvi",  "Ambika",   "Mahalaxmi"};
constexpr const char* kCustomerTrades[] = {"Textiles", "Fabrics", "Garments", "Cloth Stores", "Fashions",
                                           "Traders",  "& Sons",  "Sarees",   "Creations",    "Emporium",
                                           "Retail",   "Enterprises", "Collections"};
constexpr const char* kSupplierTrades[] = {"Mills", "Weaving Works", "Processors", "Spinners", "Industries",
                                           "Exports", "Impex", "Manufacturing Co.", "Knits", "Dyeing House"};

// The goods the firm trades, by kind.
struct TGoodsKind {
  const char* group;
  const char* hsn;
  double gst;
  const char* unit;  // the quantity code of the returns
  // The range of the sale rate before tax. The purchase rate is derived from the rate drawn here,
  // so it has no range of its own.
  double lowRate, highRate;
  int lowQty, highQty;  // of a sale line
  const char* names[6];
};
// The position in this table is an item's kind. Production looks for fabrics at 0 and garments at
// 1, so a new kind belongs at the end.
constexpr TGoodsKind kGoods[] = {
    {"Fabrics", "5208", 5, "MTR", 90, 420, 5, 60,
     {"Cotton Poplin", "Rayon Print", "Linen Blend", "Denim", "Georgette", "Silk Crepe"}},
    {"Garments", "6205", 12, "PCS", 350, 1600, 1, 12,
     {"Formal Shirt", "Kurta", "Trouser", "Kids Frock", "Nehru Jacket", "Night Suit"}},
    {"Home Textiles", "6302", 12, "PCS", 250, 2400, 1, 10,
     {"Double Bedsheet", "Bath Towel", "Curtain", "Cushion Cover", "Table Cloth", "Quilt"}},
    {"Yarn", "5205", 5, "KGS", 160, 420, 10, 80,
     {"Cotton Yarn 30s", "Cotton Yarn 40s", "Polyester Yarn", "Viscose Yarn", "Blended Yarn", "Slub Yarn"}},
    {"Accessories", "9606", 18, "NOS", 5, 60, 20, 300,
     {"Buttons", "Zipper", "Lace Roll", "Hook Set", "Elastic Band", "Label Tag"}},
    {"Bags", "4202", 18, "NOS", 300, 2500, 1, 6,
     {"Travel Bag", "Laptop Bag", "Tote Bag", "School Bag", "Duffel Bag", "Sling Bag"}},
};

struct TServiceKind {
  const char* name;
  const char* type;  // the item master's item type
  const char* sac;
  double gst;
  // Drawn anew for each bill: the item master holds a rate of 0 for services, unlike goods, whose
  // rate is fixed once in Masters.
  double lowRate, highRate;
  int lowQty, highQty;
};
// The type sorts an entry into the job-work list or the service list. Each list needs at least one
// entry, because JobOrService picks from it without asking whether it is empty.
constexpr TServiceKind kServices[] = {
    {"Design Consultancy", "Services", "998391", 18, 2500, 15000, 1, 2},
    {"Packing And Forwarding", "Services", "998540", 18, 500, 4000, 1, 4},
    {"Warehousing Charges", "Services", "996729", 18, 1500, 9000, 1, 1},
    {"Dyeing Job Work", "Jobwork", "998821", 5, 6, 18, 200, 2000},
    {"Stitching Job Work", "Jobwork", "998821", 5, 40, 120, 20, 300},
    {"Embroidery Job Work", "Jobwork", "998821", 5, 15, 60, 50, 800},
};

// Place decides which town table is used and whether tax is IGST or split in two. Registration
// decides whether the party has a GSTIN, whether its purchases carry tax, and how the returns
// class its bills.
enum class TPartyKind { RegisteredLocal, RegisteredOther, UnregisteredLocal, UnregisteredOther };

// A bill not yet paid, oldest first.
struct TOpenBill {
  const char* module;  // of the adjustment rows: "SALE", "SERV", "JOBW", "PURC"
  const char* table;
  long long id;
  std::string number;
  // The whole bill amount. Money settles an open bill in one go, so no remaining part is tracked
  // here.
  double net;
};

struct TParty {
  long long id = 0;
  TPartyKind kind = TPartyKind::RegisteredLocal;
  std::string stateID, code;
  // Raised before use, so a supplier's first bill is number 1. Transporters number their freight
  // bills from it too.
  int bills = 0;  // the supplier's own bill numbers
  // Bills are added at the back and paid from the front, which keeps the oldest first without
  // sorting.
  std::deque<TOpenBill> unpaid;
};

struct TItem {
  long long id = 0;
  int kind = 0;  // into kGoods or kServices
  // Rates are before tax. Both stay 0 for services and job work.
  double saleRate = 0, purcRate = 0, gst = 0;
};

// One line as the bill forms' line arithmetic makes it: what is typed, the
// rates, and the figures the bill's totals add up.
struct TLine {
  long long item = 0;
  double quantity = 0, rate = 0, lessPer = 0, gstRate = 0;
  // Either igstRt is set, or cgstRt and sgstRt are set to equal halves, or all three are 0 for an
  // untaxed purchase.
  double cgstRt = 0, sgstRt = 0, igstRt = 0;
  TBillLine figures;
};

// Amount, the deduction by its percentage, the taxable value, the taxes of
// the columns the invoice type shows, and Net, each rounded as the bill forms
// round them: the product first, then times 0.01.
TLine MakeLine(long long item, double quantity, double rate, double lessPer, double gstRate, bool taxed,
               bool interState) {
  // Each figure is built from the rounded one before it. For 10 at 200 with 5 percent off and 5
  // percent GST in the state: Amount 2000, Less 100, TotalAdjust -100, Gross 1900, CGST and SGST
  // 47.50 each, Net 1995. To another state the tax is one IGST of 95 and Net is the same.
  TLine l;
  l.item = item;
  l.quantity = quantity;
  l.rate = rate;
  // A negative percentage counts as none, which also keeps the deduction columns of the line empty
  // later.
  l.lessPer = lessPer > 0 ? lessPer : 0;
  l.gstRate = gstRate;
  TBillLine& f = l.figures;
  f.Amount = R2(static_cast<long double>(quantity) * rate);
  if (l.lessPer > 0) f.Less[0] = R2(static_cast<long double>(f.Amount) * l.lessPer * 0.01L);
  // The adjustment carries its sign, so a deduction is negative and Gross is reached by adding it.
  f.TotalAdjust = R2(-static_cast<long double>(f.Less[0]));
  f.Gross = R2(static_cast<long double>(f.Amount) + f.TotalAdjust);
  if (taxed && interState) l.igstRt = gstRate;
  if (taxed && !interState) l.cgstRt = l.sgstRt = R3(static_cast<long double>(gstRate) / 2);
  // Each tax is rounded by itself, so the split can differ from the single tax by a paisa. On a
  // Gross of 90.26 at 5 percent, the halves are 2.26 each, 4.52 together, while IGST is 4.51.
  auto tax = [&](double rt) { return R2(static_cast<long double>(f.Gross) * rt * 0.01L); };
  f.CGSTAmt = tax(l.cgstRt);
  f.SGSTAmt = tax(l.sgstRt);
  f.IGSTAmt = tax(l.igstRt);
  f.Net = R2(static_cast<long double>(f.Gross) + f.CGSTAmt + f.SGSTAmt + f.IGSTAmt);
  return l;
}

// ---- The generator --------------------------------------------------------------

class TSampleWriter {
 public:
  // The seed is a constant, so the same build with the same arguments repeats the same picks.
  // Adding, dropping or moving one draw shifts every pick after it and thereby changes the rest of
  // the year.
  TSampleWriter(TConnection& data, const TSampleFirm& firm, const TSampleSize& size)
      : data_(data), firm_(firm), size_(size), rng_(20240401u) {}

  // To be called once, because year_ is moved out at the end. Openings needs the ids that Masters
  // stored, and Documents needs the stock that Openings put in hand.
  TSampleYear Run() {
    // Masters looks up the firm's books and its stock account by code and name, so the defaults go
    // in before it runs.
    SeedFirmDefaults(data_, firm_.firmID);
    Masters();
    Openings();
    Documents();
    year_.documents = documents_;
    return std::move(year_);
  }

 private:
  // ---- picks ----
  int Pick(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  // Both ends can come up: Between(5, 60) is 5 plus a pick among 56 values. When high is not above
  // low it gives low and draws nothing from the generator.
  int Between(int low, int high) { return low + Pick(high - low + 1); }
  // Pick(1000) gives 0 to 999, so dividing by 999 lets both ends of the range come up. From 90 to
  // 420, a pick of 500 gives 255.17 and so a rate of 255: rates are whole numbers.
  double Rate(double low, double high) { return std::round(low + (high - low) * Pick(1000) / 999.0); }

  // When the firm has several books under one head, the one with the lowest mainID is taken, so
  // the choice doesn't depend on the order rows are stored in.
  long long Book(const char* head) {
    return ValueToInteger(data_.Scalar("SELECT mainID FROM mst_Book WHERE FirmID = :f AND HeadCode = :h ORDER BY mainID",
                                       {{":f", I(firm_.firmID)}, {":h", T(head)}}));
  }
  // Looked up by type and code alone, without the firm, unlike the books.
  long long General(int type, const char* code) {
    return ValueToInteger(data_.Scalar("SELECT mainID FROM mst_General WHERE Type = :t AND Code = :c",
                                       {{":t", I(type)}, {":c", T(code)}}));
  }

  // Writes to the same table as MakeParty but through a writer of its own, because a ledger
  // account fills fewer columns than a party and one writer accepts one set only.
  long long Account(const std::string& name, int group) {
    return accounts_.Add({{"PartyName", T(name)},
                          {"PartyGroupID", I(group)},
                          {"FirmID", I(firm_.firmID)},
                          {"StateID", T(firm_.stateID)},
                          {"IsFix", I(0)},
                          {"IsSelect", I(0)},
                          {"Country", T("India")},
                          {"TaxType", T("")}});
  }

  // A party of the kind: its place, registration and PAN follow from its number.
  TParty MakeParty(int n, TPartyKind kind, bool supplier, const std::string& ownName = {}) {
    const bool local = kind == TPartyKind::RegisteredLocal || kind == TPartyKind::UnregisteredLocal;
    const bool registered = kind == TPartyKind::RegisteredLocal || kind == TPartyKind::RegisteredOther;
    // Draws nothing at random: town, name and registration come from n and the kind. Customer 7,
    // for example, is local and gets town 7 % 6 = 1, Ahmedabad.
    const TPlace& place = local ? kHomeTowns[static_cast<size_t>(n) % std::size(kHomeTowns)]
                                : kOtherStates[static_cast<size_t>(n) % std::size(kOtherStates)];
    const size_t names = std::size(kNames);
    // The trade changes only when the names have run out: numbers 0 to 41 share the first trade,
    // and 42 starts again at the first name with the second.
    const char* trade = supplier ? kSupplierTrades[(static_cast<size_t>(n) / names) % std::size(kSupplierTrades)]
                                 : kCustomerTrades[(static_cast<size_t>(n) / names) % std::size(kCustomerTrades)];
    std::string name = std::string(kNames[static_cast<size_t>(n) % names]) + " " + trade;
    const size_t combinations = names * (supplier ? std::size(kSupplierTrades) : std::size(kCustomerTrades));
    // Past the last pair of name and trade a counter keeps names apart. Customer 546 is the first
    // to need it and gets " 2", since 546 / 546 + 1 is 2.
    if (static_cast<size_t>(n) >= combinations) name += " " + std::to_string(n / combinations + 1);
    name += std::string(", ") + place.city;
    // Replaces the whole composed name, town included. The address, the PAN and the code still
    // follow from n.
    if (!ownName.empty()) name = ownName;
    // A PAN of a firm: five letters (the fourth "F"), four digits, a letter.
    std::string pan;
    // Writes the number in base 26, lowest digit first. Customer 4 gives 28, which is 2 and then 1
    // and then 0, so "CBA". The 3 added for suppliers starts their series elsewhere than the
    // customers'.
    for (int k = 0, v = n * 7 + (supplier ? 3 : 0); k < 3; ++k, v /= 26) pan += static_cast<char>('A' + v % 26);
    pan += "F";
    pan += static_cast<char>('A' + (n * 11) % 26);
    // The remainder plus 1000 lies between 1000 and 9999, so there are four digits without
    // padding. Customer 300 gives 11100 % 9000 = 2100 and so 3100.
    const std::string digits = std::to_string(1000 + (n * 37 + (supplier ? 500 : 0)) % 9000);
    pan += digits;
    pan += static_cast<char>('A' + (n * 5) % 26);
    TParty p;
    p.kind = kind;
    p.stateID = place.stateID;
    // Takes the first three letters and skips blanks, so "Om Sai" becomes OMS. With the number
    // added below, party 8 has the code OMS8, which starts its bill numbers when it is a supplier.
    for (char ch : std::string(kNames[static_cast<size_t>(n) % names]))
      if (std::isalpha(static_cast<unsigned char>(ch)) && p.code.size() < 3)
        p.code += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    p.code += std::to_string(n % 100);
    // An unregistered party keeps GSTIN and PAN as empty texts, though a PAN was composed above.
    // The part added to the mobile number stays below 199999999, so the result keeps ten digits
    // beginning with 98 or 99.
    p.id = parties_.Add({{"PartyName", T(name)},
                         {"PartyGroupID", I(supplier ? 42 : 43)},
                         {"FirmID", I(firm_.firmID)},
                         {"GSTIN", registered ? T(SampleGSTIN(place.gstCode, pan)) : T("")},
                         {"PAN", registered ? T(pan) : T("")},
                         {"Address1", T(std::to_string(1 + n % 250) + ", " + (supplier ? "GIDC Estate" : "Main Market"))},
                         // Four lines, as the e-way bill asks of a party's address.
                         {"Address2", T(supplier ? "Phase " + std::to_string(1 + n % 4) : "Shop No. " + std::to_string(1 + n % 60))},
                         {"Address3", T(supplier ? "Near Fire Station" : "Opp. Post Office")},
                         {"CityName", T(place.city)},
                         {"PinCode", T(place.pin)},
                         {"StateID", T(place.stateID)},
                         {"MobileNo", T(std::to_string(9800000000LL + n * 7919LL % 199999999LL))},
                         {"IsFix", I(0)},
                         {"IsSelect", I(0)},
                         {"RegTypeID", T(registered ? "RR" : "UE")},
                         {"Country", T("India")},
                         {"TaxType", T("")},
                         {"DueDays", I(supplier ? 45 : 30)}});
    return p;
  }

  void Masters() {
    stockInHand_ = ValueToInteger(data_.Scalar("SELECT mainID FROM mst_Party WHERE FirmID = :f AND PartyName = :n",
                                               {{":f", I(firm_.firmID)}, {":n", T("Stock-in-hand")}}));
    bank_ = Account("State Bank of India - Current A/c.", 18);
    capital_ = Account("Proprietor's Capital A/c.", 20);
    commission_ = Account("Commission Income A/c.", 12);
    // Its GST rate dated as the account master dates it: the other outward supplies credit it.
    TTableWriter(data_, "mst_EffParty").Add({{"ParentID", I(commission_)}, {"WEF", T(kReservedRateWEF)}, {"GSTRate", N(18)}});
    // The opposite accounts of the notes: credit notes are booked against this one, debit notes
    // against the rate difference.
    discount_ = Account("Discount Allowed A/c.", 11);
    rateDifference_ = Account("Rate Difference A/c.", 12);
    // Customers: four in ten registered in the firm's state, three registered
    // elsewhere, two unregistered in the state, one unregistered elsewhere.
    static constexpr TPartyKind kCustomerMix[] = {
        TPartyKind::RegisteredLocal,   TPartyKind::RegisteredOther,   TPartyKind::RegisteredLocal,
        TPartyKind::UnregisteredLocal, TPartyKind::RegisteredOther,   TPartyKind::RegisteredLocal,
        TPartyKind::UnregisteredOther, TPartyKind::RegisteredLocal,   TPartyKind::RegisteredOther,
        TPartyKind::UnregisteredLocal};
    // The mix repeats every ten customers, so its shares hold for multiples of ten. A firm with
    // fewer than seven customers has no unregistered buyer in another state, and so no large
    // consumer bills.
    for (int n = 0; n < size_.customers; ++n) {
      customers_.push_back(MakeParty(n, kCustomerMix[n % 10], false));
      year_.customers.push_back(customers_.back().id);
    }
    // Suppliers: half registered in the state, a third elsewhere, the rest unregistered (bills of supply).
    static constexpr TPartyKind kSupplierMix[] = {TPartyKind::RegisteredLocal, TPartyKind::RegisteredOther,
                                                  TPartyKind::RegisteredLocal, TPartyKind::UnregisteredLocal,
                                                  TPartyKind::RegisteredOther, TPartyKind::RegisteredLocal};
    for (int n = 0; n < size_.suppliers; ++n) {
      suppliers_.push_back(MakeParty(n, kSupplierMix[n % 6], true));
      year_.suppliers.push_back(suppliers_.back().id);
    }
    // A fixed three, whatever the size asks for. They are made as suppliers, which gives them that
    // account group and address style, but TransportBill alone draws on them. The town in the
    // given name matches the address because MakeParty also takes town n for 0 to 2.
    for (int n = 0; n < 3; ++n) {
      transporters_.push_back(MakeParty(n, TPartyKind::UnregisteredLocal, true,
                                        std::string(kNames[n + 10]) + " Roadways, " + kHomeTowns[n].city));
      // Carriers are paid as contractors: tax is deducted at source from their freight.
      data_.Execute("UPDATE mst_Party SET IsTDS = 'Yes', SectionID = '024', StatusID = 'PF' WHERE mainID = :id",
                    {{":id", I(transporters_.back().id)}});
    }

    // Item groups and, for the first two kinds, sales and purchase accounts of their own.
    TTableWriter itemGroups(data_, "mst_ItemGroup");
    // Both vectors are filled in the order of kGoods, so an item's kind indexes either of them.
    std::vector<long long> groups;
    std::vector<std::pair<long long, long long>> accounts;
    for (const TGoodsKind& k : kGoods) {
      groups.push_back(itemGroups.Add({{"Description", T(k.group)}, {"FirmID", I(firm_.firmID)}, {"IsSelect", I(0)}}));
      accounts.emplace_back(Account(std::string("Sales A/c. (") + k.group + ")", 7),
                            Account(std::string("Purchase A/c. (") + k.group + ")", 6));
    }
    TTableWriter items(data_, "mst_Item"), rates(data_, "mst_EffItem");
    // Writes an item together with its first rate row, so no item is left without a dated GST
    // rate. The account pair is read only when ownAccounts is set; otherwise both account columns
    // stay empty.
    auto item = [&](const std::string& name, long long group, const char* type, const char* hsn, const char* sac,
                    const char* unit, double gst, double saleRate, double purcRate, bool stock, bool ownAccounts,
                    const std::pair<long long, long long>& own) {
      const long long id = items.Add({{"ItemName", T(name)},
                                      {"ItemGroupID", I(group)},
                                      {"HSNCode", T(hsn)},
                                      {"SACCode", T(sac)},
                                      {"GSTRate", N(gst)},
                                      {"SaleRate", N(saleRate)},
                                      {"PurcRate", N(purcRate)},
                                      {"SaleUnit", T(unit)},
                                      {"PurcUnit", T(unit)},
                                      {"SUnitID", T(unit)},
                                      {"PUnitID", T(unit)},
                                      {"FirmID", I(firm_.firmID)},
                                      {"ItemTypeID", T(type)},
                                      {"IsSelect", I(0)},
                                      {"IsAccount", T(stock ? "Yes" : "No")},
                                      {"IsMemo", T("No")},
                                      {"Stk_Fac", N(1)},
                                      {"SRate_Fac", N(1)},
                                      {"PRate_Fac", N(1)},
                                      {"ExMasYN1", T("No")},
                                      {"ExMasYN2", T("No")},
                                      {"ExMasYN3", T("No")},
                                      {"ExMasYN4", T("No")},
                                      {"ExDateYN1", T("No")},
                                      {"ExDateYN2", T("No")},
                                      {"ExOthYN1", T("No")},
                                      {"ExOthYN2", T("No")},
                                      {"ExOthYN3", T("No")},
                                      {"ExOthYN4", T("No")},
                                      {"IsAcDefine", T(ownAccounts ? "Yes" : "No")},
                                      {"SALEID", ownAccounts ? I(own.first) : kNull},
                                      {"PURCID", ownAccounts ? I(own.second) : kNull}});
      // The rate in force since GST began, as the item master dates the first one.
      rates.Add({{"ParentID", I(id)}, {"WEF", T(kReservedRateWEF)}, {"GSTRate", N(gst)}});
      return id;
    };
    // Kind changes fastest, then the article name, then the number. Item 40 has kind 40 % 6 = 4,
    // name 6 % 6 = 0 and number 101 + 40 / 36 = 102, which makes it "Buttons No. 102".
    for (int n = 0; n < size_.items; ++n) {
      const size_t kind = static_cast<size_t>(n) % std::size(kGoods);
      const TGoodsKind& k = kGoods[kind];
      const double saleRate = Rate(k.lowRate, k.highRate);
      TItem it;
      it.kind = static_cast<int>(kind);
      it.saleRate = saleRate;
      // Four fifths of the sale rate, again a whole number: 255 to sell is 204 to buy. Opening
      // stock, purchases and production are all valued from this rate.
      it.purcRate = std::round(saleRate * 0.8);
      it.gst = k.gst;
      const std::string name = std::string(k.names[(static_cast<size_t>(n) / std::size(kGoods)) % 6]) + " No. " +
                               std::to_string(101 + n / static_cast<int>(std::size(kGoods) * 6));
      it.id = item(name, groups[kind], "Goods", k.hsn, "", k.unit, k.gst, it.saleRate, it.purcRate, true,
                   kind < 2 && n % 3 == 0, accounts[kind]);
      goods_.push_back(it);
      year_.items.push_back(it.id);
    }
    for (size_t n = 0; n < std::size(kServices); ++n) {
      const TServiceKind& s = kServices[n];
      TItem it;
      it.kind = static_cast<int>(n);
      it.gst = s.gst;
      // Services share the first goods group, keep no stock and have their code in both the HSN
      // and the SAC column. The account pair passed here only fills the parameter, as ownAccounts
      // is false.
      it.id = item(s.name, groups[0], s.type, s.sac, s.sac, "OTH", s.gst, 0, 0, false, false, accounts[0]);
      (std::string(s.type) == "Jobwork" ? jobItems_ : serviceItems_).push_back(it);
    }
    saleBook_.mainID = Book("SALE");
    serviceBook_.mainID = Book("SERV");
    jobBook_.mainID = Book("JOBW");
    // The bill books' codes, as the book master keeps them: the printed numbers carry them.
    for (auto [book, code] : {std::pair{&saleBook_, "INV"}, std::pair{&serviceBook_, "SRV"}, std::pair{&jobBook_, "JW"}}) {
      // The code is set in the struct and in the table alike: ComposeBillNo1 is handed the struct,
      // so the two must agree for the printed numbers to match the master.
      book->BookCode = code;
      data_.Execute("UPDATE mst_Book SET BookCode = :c WHERE mainID = :id", {{":c", T(code)}, {":id", I(book->mainID)}});
    }
    // The return books give only their ids. Sale returns are numbered without a book's code, and
    // purchase returns get a "PR/" number.
    saleReturnBook_ = Book("SRET");
    purchaseBook_ = Book("PURC");
    purchaseReturnBook_ = Book("PRET");
    process_ = General(6, "GE");
    rawMaterial_ = General(7, "RM");
    product_ = General(7, "PD");
  }

  // Stock in hand at the start of the year, the accounts owed, and the
  // capital that balances them. The stock account opens with the value of the
  // items' openings, as the trial balance wants it.
  void Openings() {
    TTableWriter party(data_, "mst_PartyOp"), stock(data_, "mst_ItemOp");
    long double stockValue = 0;
    for (const TItem& it : goods_) {
      const TGoodsKind& k = kGoods[static_cast<size_t>(it.kind)];
      // Twenty sale lines' worth of each item: between 100 and 1200 metres of a fabric, whose
      // lines run from 5 to 60.
      const double quantity = 20.0 * Between(k.lowQty, k.highQty);
      const double amount = R2(static_cast<long double>(quantity) * it.purcRate);
      stock.Add({{"FinYearID", I(firm_.finYearID)}, {"ItemID", I(it.id)}, {"Opening", N(quantity)},
                 {"OpAmount", N(amount)}});
      // From here on year_.stock is the running stock that sales, returns and productions read
      // through InHand, as well as part of the result.
      year_.stock[it.id] += quantity;
      // Rounded after each addition, so that small binary errors don't build up over hundreds of
      // items.
      stockValue = R2(stockValue + amount);
    }
    double debit = 0, credit = 0;
    // Writes one opening, adds it to its side's total and records the balance with debit positive.
    // Openings have to go through here, or the capital computed at the end would not balance them.
    auto opening = [&](long long account, double amount, bool dr) {
      party.Add({{"FinYearID", I(firm_.finYearID)}, {"PartyID", I(account)}, {"Opening", N(amount)},
                 {"DrCr", T(dr ? "Dr" : "Cr")}});
      (dr ? debit : credit) += amount;
      year_.balances[account] += dr ? amount : -amount;
    };
    // Three customers in five owe something at the start, and every other supplier is owed. These
    // sums are not put among the unpaid bills, so receipts and payments don't adjust against them.
    for (size_t n = 0; n < customers_.size(); ++n)
      if (n % 5 < 3) opening(customers_[n].id, 100.0 * Between(50, 2000), true);
    for (size_t n = 0; n < suppliers_.size(); ++n)
      if (n % 2 == 0) opening(suppliers_[n].id, 100.0 * Between(100, 5000), false);
    opening(bank_, 100.0 * Between(5000, 20000), true);
    opening(CashAccountID, 100.0 * Between(200, 1000), true);
    // The ledger values the stock account by the stock itself, not by its opening.
    opening(stockInHand_, static_cast<double>(stockValue), true);
    // Dropped only from the expected balances. The amount stays in the debit total, so the capital
    // still covers it.
    year_.balances.erase(stockInHand_);
    year_.openingStock = static_cast<double>(stockValue);
    // The input tax credit the year before left, which the first months' utilization brings forward.
    const double central = 100.0 * Between(150, 400);
    for (const auto& [account, amount] : {std::pair{IGSTInputAccountID, 100.0 * Between(600, 1200)},
                                          std::pair{CGSTInputAccountID, central}, std::pair{SGSTInputAccountID, central}}) {
      opening(account, amount, true);
      // The credit accounts are treated like the stock account: counted for the capital, left out
      // of the balances returned.
      year_.balances.erase(account);
    }
    // The proprietor's capital balances the openings.
    if (debit != credit) opening(capital_, std::fabs(R2(static_cast<long double>(debit) - credit)), credit > debit);
  }

  // ---- the days ----

  // How many of count fall on each day of the range; busy: those of the busy month.
  std::vector<int> Spread(int count, bool busy) {
    // Both ends of the range count, so a range of one day has one entry. The result is indexed by
    // days since the start.
    const int days = static_cast<int>(size_.from.daysTo(size_.to)) + 1;
    std::vector<int> per(static_cast<size_t>(std::max(days, 0)), 0);
    std::vector<int> inBusy, others;
    // Sorts the days into those of the busy month and the rest. Without the busy flag, or with no
    // busy sales, all the days land in the second list.
    for (int d = 0; d < days; ++d)
      (busy && size_.busySales > 0 && size_.from.addDays(d).month() == size_.busyMonth ? inBusy : others).push_back(d);
    // A few documents over many days fall in the middle of their stretches, not at their ends.
    auto share = [&](const std::vector<int>& over, int total) {
      // Each day gets the difference of two rounded running totals, so the sum comes out at
      // exactly total. Spreading 3 over 10 days puts one on the 2nd, the 5th and the 9th. An empty
      // list does nothing, and so never divides by zero.
      const long long n = static_cast<long long>(over.size());
      for (long long k = 0; k < n; ++k)
        per[static_cast<size_t>(over[static_cast<size_t>(k)])] +=
            static_cast<int>(((k + 1) * total + n / 2) / n - (k * total + n / 2) / n);
    };
    // The busy month's sales are part of count, not on top of it: 100000 sales with 10000 busy
    // ones leave 90000 for the other days. If no day of the range falls in that month, all are
    // spread evenly.
    if (!inBusy.empty()) {
      share(inBusy, size_.busySales);
      share(others, count - size_.busySales);
    } else {
      share(others, count);
    }
    return per;
  }

  void Documents() {
    // All these vectors cover the same range of days and so have the same length, which lets the
    // loop below index every one of them up to sales.size().
    const std::vector<int> sales = Spread(size_.sales, true), saleReturns = Spread(size_.saleReturns, false),
                           purchases = Spread(size_.purchases, false),
                           purchaseReturns = Spread(size_.purchaseReturns, false),
                           services = Spread(size_.serviceBills, false), jobs = Spread(size_.jobBills, false),
                           others = Spread(size_.otherSupplies, false), credits = Spread(size_.creditNotes, false),
                           debits = Spread(size_.debitNotes, false), receipts = Spread(size_.receipts, false),
                           payments = Spread(size_.payments, false), transport = Spread(size_.transportBills, false),
                           productions = Spread(size_.productions, false);
    for (size_t d = 0; d < sales.size(); ++d) {
      const QDate day = size_.from.addDays(static_cast<int>(d));
      // The day's goods come in before they go out, in the order the stock
      // engine reads a day (purchases and their returns, sales and theirs,
      // then productions), so that no item's stock is ever below zero.
      for (int k = 0; k < purchases[d]; ++k) Purchase(day);
      for (int k = 0; k < purchaseReturns[d]; ++k) PurchaseReturn(day);
      for (int k = 0; k < sales[d]; ++k) Sale(day);
      for (int k = 0; k < saleReturns[d]; ++k) SaleReturn(day);
      for (int k = 0; k < productions[d]; ++k) Production(day);
      for (int k = 0; k < services[d]; ++k) JobOrService(day, false);
      for (int k = 0; k < jobs[d]; ++k) JobOrService(day, true);
      for (int k = 0; k < others[d]; ++k) OtherSupply(day);
      for (int k = 0; k < credits[d]; ++k) Note(day, true);
      for (int k = 0; k < debits[d]; ++k) Note(day, false);
      for (int k = 0; k < transport[d]; ++k) TransportBill(day);
      // Money moves after the day's bills are entered, so a bill can be paid on the day it was
      // made.
      for (int k = 0; k < receipts[d]; ++k) Money(day, true);
      for (int k = 0; k < payments[d]; ++k) Money(day, false);
      // Runs after the last document of the day, because the month's calculations need all its
      // vouchers in place. The last day of the range counts as a month's end even when it falls in
      // mid-month.
      if (day.addDays(1).month() != day.month() || day == size_.to) SettleMonth(day);
    }
  }

  // ---- tallies ----

  void Tally(const char* kind, const QDate& day, const TBillTotals& t) {
    // Indexed by the calendar month as it is, so April is 4 and January is 1. A range longer than
    // a year would add the same months of two years together.
    TSampleFigures& f = year_.months[kind][static_cast<size_t>(day.month())];
    ++f.count;
    f.net += t.Net;
    f.gross += t.Gross;
    f.igst += t.IGST;
    f.cgst += t.CGST;
    f.sgst += t.SGST;
    f.cess += t.Cess;
    ++documents_;
  }
  // A supply to a consumer reported by state and rate: the bill's round-off
  // counts in its taxable value, as the return counts it.
  void SmallSupply(const QDate& day, double sign, double taxable, double tax) {
    // The sign is -1 for returns and credit notes, so that they reduce the month in which they are
    // dated, whatever the month of the sale.
    TSampleReturnMonth& r = year_.returns[static_cast<size_t>(day.month())];
    r.b2csTaxable += sign * taxable;
    r.b2csTax += sign * tax;
  }
  void Invoice(const QDate& day, const TParty* party, const TBillTotals& t) {
    TSampleReturnMonth& r = year_.returns[static_cast<size_t>(day.month())];
    const bool registered = party && (party->kind == TPartyKind::RegisteredLocal ||
                                      party->kind == TPartyKind::RegisteredOther);
    const bool interState = party && party->stateID != firm_.stateID;
    // Decides which part of the return counts a bill. A cash sale has no party, so it is neither
    // registered nor to another state and falls through to the small supplies. So does a bill
    // exactly at the limit, as only a higher one counts as large. The limit is asked for by
    // period, April 2025 being 202504.
    if (registered) {
      ++r.b2b;
      r.b2bValue += t.Net;
    } else if (interState && t.Net > Gstr1B2CLLimit(day.year() * 100 + day.month())) {
      ++r.b2cl;
      r.b2clValue += t.Net;
    } else {
      SmallSupply(day, 1, t.Gross + t.ROff, t.CGST + t.SGST + t.IGST);
    }
  }

  TBillTotalsOptions SaleTotals() const {
    TBillTotalsOptions o;
    // Follows the firm's own round-off setting, so ROff may be something other than zero only as
    // the firm chose.
    o.IsRound = firm_.roundOff ? "Yes" : "No";
    o.RoundType = 1;
    return o;
  }
  TBillTotalsOptions PurchaseTotals() const {
    // Starts from the sale options so that the firm's round-off setting reaches purchases as well.
    TBillTotalsOptions o = SaleTotals();
    o.RoundDownType3 = true;
    o.BillAdjustAlways = true;
    return o;
  }
  static TBillTotals Totals(const std::vector<TLine>& lines, const TBillTotalsOptions& o) {
    // The header is added up from the lines' already rounded figures and not recomputed from
    // quantities, so bill and lines come from the same numbers.
    std::vector<TBillLine> b;
    for (const TLine& l : lines) b.push_back(l.figures);
    return CalcBillTotals(b, o);
  }

  // ---- bills ----

  // The header columns every bill table shares, from the bill's totals.
  static TColumns TotalColumns(const TBillTotals& t, bool sixAdditions) {
    // The flag is true for sales and purchases, which have six additions and TCS, and false for
    // services and job work, which have two and none. One writer's callers must keep to one value,
    // as the flag changes the set of columns.
    TColumns c = {{"Amount", N(t.Amount)}};
    for (int a = 0; a < (sixAdditions ? 6 : 2); ++a) c.push_back({kAdd[a], N(t.Add[a])});
    c.push_back({"Less1", N(t.Less[0])});
    c.push_back({"Less2", N(t.Less[1])});
    c.insert(c.end(), {{"TotalAdjust", N(t.TotalAdjust)}, {"Gross", N(t.Gross)}, {"CGST", N(t.CGST)},
                       {"SGST", N(t.SGST)}, {"IGST", N(t.IGST)}, {"Cess", N(t.Cess)}});
    if (sixAdditions) c.push_back({"TCS", N(t.TCS)});
    c.push_back({"ROff", N(t.ROff)});
    c.push_back({"Net", N(t.Net)});
    return c;
  }
  // Fixed literals rather than names built in the loop, because the writer keeps looking at the
  // first row's names.
  static constexpr const char* kAdd[6] = {"Add1", "Add2", "Add3", "Add4", "Add5", "Add6"};

  // A line of a sale or purchase bill, as the goods bills' lines carry it.
  static TColumns GoodsLineColumns(long long parent, int srNo, const TLine& l) {
    const TBillLine& f = l.figures;
    // Without a discount the columns are still listed and only their values are empty, so lines
    // with and without one can go through the same writer.
    const bool less = l.lessPer > 0;
    return {{"ParentID", I(parent)},
            {"SrNo", I(srNo)},
            {"ItemID", I(l.item)},
            {"Quantity", N(l.quantity)},
            {"Rate", N(l.rate)},
            {"Amount", N(f.Amount)},
            {"LessPer1", less ? N(l.lessPer) : kNull},
            {"Less1", less ? N(f.Less[0]) : kNull},
            // Without an addition or deduction the line's adjustment stays empty.
            {"TotalAdjust", less ? N(f.TotalAdjust) : kNull},
            {"Gross", N(f.Gross)},
            {"CGSTRt", N(l.cgstRt)},
            {"CGSTAmt", N(f.CGSTAmt)},
            {"SGSTRt", N(l.sgstRt)},
            {"SGSTAmt", N(f.SGSTAmt)},
            {"IGSTRt", N(l.igstRt)},
            {"IGSTAmt", N(f.IGSTAmt)},
            {"CessRt", N(0)},
            {"CessAmt", N(0)},
            {"ACessRt", N(0)},
            {"ACessAmt", N(0)},
            {"TCSRt", N(0)},
            {"TCSAmt", N(0)},
            {"Net", N(f.Net)}};
  }

  // A recent bill a later return or note may refer to.
  struct TRecentBill {
    // Points into customers_ or suppliers_, whose elements stay where they are once Masters has
    // run.
    const TParty* party;
    long long id;
    std::string number, date, invType;
    // Only the first line is kept: returns take its item, rate and discount, and notes its GST
    // rate.
    TLine first;
  };
  static void Remember(std::deque<TRecentBill>& recent, TRecentBill bill) {
    recent.push_back(std::move(bill));
    // Keeps the memory bounded and the references recent: a return or note draws on the last 200
    // bills remembered, not on the whole year.
    if (recent.size() > 200) recent.pop_front();
  }

  // Relies on at least one customer, which MakeSampleYear checks. It returns a reference so that
  // the bill can be added to the party's unpaid list.
  TParty& Customer() { return customers_[static_cast<size_t>(Pick(static_cast<int>(customers_.size())))]; }
  const TItem& Goods() { return goods_[static_cast<size_t>(Pick(static_cast<int>(goods_.size())))]; }
  double InHand(long long item) const {
    // Searches instead of indexing, so that asking about an item adds no zero entry to the stock
    // that is returned.
    const auto it = year_.stock.find(item);
    return it == year_.stock.end() ? 0 : it->second;
  }
  // Goods to take out of stock, never more than is in hand: an item at random
  // that has the quantity wanted, else the item with most in hand, as many
  // whole units as it has (none when nothing is in hand). taken: what the
  // document takes already.
  std::pair<const TItem*, double> InStock(const std::function<double(const TItem&)>& wanted,
                                          const std::map<long long, double>& taken = {}) {
    // Stock is reduced only when the bill's lines are written, so what earlier lines of the same
    // bill took has to be subtracted here.
    auto left = [&](const TItem& it) {
      const auto t = taken.find(it.id);
      return InHand(it.id) - (t == taken.end() ? 0 : t->second);
    };
    // The wanted function may draw a random quantity, and it is called again on each try. After
    // twelve misses the search by largest stock takes over, so a nearly empty store can't loop
    // forever.
    for (int tries = 0; tries < 12; ++tries) {
      const TItem& it = Goods();
      const double quantity = wanted(it);
      if (left(it) >= quantity) return {&it, quantity};
    }
    const TItem* most = &goods_.front();
    for (const TItem& it : goods_)
      if (left(it) > left(*most)) most = &it;
    // If 30 are wanted and the fullest item has 12.5, the answer is 12. The outer maximum turns
    // anything below zero into zero, which callers read as nothing to sell.
    return {most, std::max(0.0, std::min(wanted(*most), std::floor(left(*most))))};
  }
  // The goods a purchase brings: of a few picked at random, the one that
  // runs shortest for what its sales take.
  const TItem& RunningShort() {
    const TItem* shortest = nullptr;
    double least = 0;
    for (int n = 0; n < 6; ++n) {
      const TItem& it = Goods();
      const TGoodsKind& k = kGoods[static_cast<size_t>(it.kind)];
      // Measures stock in sale lines and not in units, so that metres and buttons can be compared.
      // With 650 in hand, a fabric scores 650 / 65 = 10 and buttons 650 / 320 = about 2, so the
      // buttons are bought.
      const double lines = InHand(it.id) / (k.lowQty + k.highQty);
      if (!shortest || lines < least) shortest = &it, least = lines;
    }
    return *shortest;
  }

  void Sale(const QDate& day) {
    // Counts attempts, including those that end without a bill, and steers the cash bills and the
    // discounts. Bill numbers come from saleNo_, which is raised later, so they have no gaps.
    ++saleCount_;
    // One bill in twenty is a cash bill to a walk-in customer.
    const bool cash = saleCount_ % 20 == 0;
    TParty* party = cash ? nullptr : &Customer();
    const bool interState = party && party->stateID != firm_.stateID;
    // The counter is raised only when the buyer is an unregistered one from another state, because
    // the conditions before it stop the evaluation. With largeEvery at 4, every fourth bill to
    // such buyers is large.
    const bool large = party && party->kind == TPartyKind::UnregisteredOther && ++consumerBills_ % size_.largeEvery == 0;
    std::vector<TLine> lines;
    std::map<long long, double> taken;  // two lines of one item take from one stock
    for (int l = 0; l < size_.linesPerSale; ++l) {
      // A large bill's lines together pass the limit by a fifth, the higher limit of any period.
      const auto [it, quantity] = InStock(
          [&](const TItem& item) {
            // Suppose the limit were 100000: with three lines and a rate of 400, each line would
            // want 100000 * 1.2 / 3 / 400 = 100 units. InStock may still give less, and Invoice
            // then classes the bill by its actual Net, not by this flag.
            const TGoodsKind& k = kGoods[static_cast<size_t>(item.kind)];
            return large ? std::ceil(Gstr1Portal().b2clLimitBefore * 1.2 / size_.linesPerSale / item.saleRate)
                         : static_cast<double>(Between(k.lowQty, k.highQty));
          },
          taken);
      // With nothing in hand the line is left out, so a bill may have fewer lines than asked for.
      if (quantity <= 0) continue;
      taken[it->id] += quantity;
      // A 5 percent discount falls on every fourth value of bill count plus line index: on bill 7,
      // for example, the second line has it, since 7 + 1 divides by 4.
      lines.push_back(MakeLine(it->id, quantity, it->saleRate, (saleCount_ + l) % 4 == 0 ? 5 : 0, it->gst, true,
                               interState));
    }
    // Leaves before the number is taken and before anything is written, so an empty bill leaves no
    // trace but the raised counters.
    if (lines.empty()) return;  // nothing left to sell
    const TBillTotals t = Totals(lines, SaleTotals());
    const long long number = ++saleNo_;
    const std::string billNo = ComposeBillNo1("S", &saleBook_, number);
    const long long id = sales_.Add(SaleColumns("S", saleBook_.mainID, number, billNo, day, party, interState, t,
                                                cash ? std::string("Walk-in Customer ") + std::to_string(saleCount_ / 20)
                                                     : std::string(),
                                                {}, {}));
    int sr = 0;
    for (const TLine& l : lines) {
      saleLines_.Add(GoodsLineColumns(id, ++sr, l));
      year_.stock[l.item] -= l.quantity;
    }
    Tally("SALE", day, t);
    Invoice(day, party, t);
    // A cash bill is paid on the spot: it goes to the cash balance and leaves no open bill.
    year_.balances[party ? party->id : CashAccountID] += t.Net;
    if (party) {
      party->unpaid.push_back({"SALE", "trn_Sale", id, billNo, t.Net});
      // Bills to unregistered buyers in other states are not remembered, so no return or note
      // refers to them. SaleReturn and Note rely on this: the only unregistered buyers they meet
      // are local ones.
      if (!large && party->kind != TPartyKind::UnregisteredOther)
        Remember(recentSales_, {party, id, billNo, Day(day), interState ? "IGST" : "GST", lines.front()});
    }
  }

  TColumns SaleColumns(const char* flag, long long book, long long number, const std::string& billNo,
                       const QDate& day, const TParty* party, bool interState, const TBillTotals& t,
                       const std::string& walkIn, const std::string& original, const std::string& originalDate) {
    // Sales and their returns share one writer, so both list every column. The original bill's
    // fields are empty on a sale, and the walk-in fields are empty whenever there is a party.
    TColumns c = {{"FirmID", I(firm_.firmID)},
                  {"FinYearID", I(firm_.finYearID)},
                  {"BookID", I(book)},
                  {"Flag", T(flag)},
                  {"EntryMode", T("G")},
                  {"DrCr", T(party ? "Debit" : "Cash")},
                  {"InvTypeID", T(interState ? "IGST" : "GST")},
                  {"BillNo", I(number)},
                  {"BillNo1", T(billNo)},
                  {"BillDate", T(Day(day))},
                  {"PartyID", I(party ? party->id : CashAccountID)}};
    const TColumns totals = TotalColumns(t, true);
    c.insert(c.end(), totals.begin(), totals.end());
    c.insert(c.end(), {{"IsRevCharge", T("No")},
                       {"IseComm", T("No")},
                       {"IsDAdd", T("No")},
                       {"TCSOn", T("N")},
                       {"IsSelect", I(0)},
                       {"cStateID", T(firm_.stateID)},
                       // A walk-in customer is named on the bill, unregistered.
                       {"cParty", walkIn.empty() ? kNull : T(walkIn)},
                       {"cCity", walkIn.empty() ? kNull : T(kHomeTowns[0].city)},
                       {"cGSTIN", walkIn.empty() ? kNull : T("")},
                       {"cRegTypeID", walkIn.empty() ? kNull : T("UE")},
                       {"oBillNo", original.empty() ? kNull : T(original)},
                       {"oBillDate", originalDate.empty() ? kNull : T(originalDate)}});
    return c;
  }

  void SaleReturn(const QDate& day) {
    if (recentSales_.empty()) return;
    const TRecentBill bill = recentSales_[static_cast<size_t>(Pick(static_cast<int>(recentSales_.size())))];
    const TLine& f = bill.first;
    const bool interState = bill.invType == "IGST";
    // A part of the first line comes back, at the bill's rate and discount.
    const std::vector<TLine> lines = {
        MakeLine(f.item, std::max(1.0, std::floor(f.quantity / 2)), f.rate, f.lessPer, f.gstRate, true, interState)};
    const TBillTotals t = Totals(lines, SaleTotals());
    const long long number = ++saleReturnNo_;
    // Returns run in a number series of their own and pass no book, so no book code is handed over
    // for the number.
    const long long id = sales_.Add(SaleColumns("R", saleReturnBook_, number, ComposeBillNo1("R", nullptr, number),
                                                day, bill.party, interState, t, {}, bill.number, bill.date));
    saleLines_.Add(GoodsLineColumns(id, 1, lines.front()));
    year_.stock[f.item] += lines.front().quantity;
    Tally("SRET", day, t);
    year_.balances[bill.party->id] -= t.Net;
    // A local buyer's bill has no IGST, so the two halves are the whole tax. Returns from
    // registered buyers don't touch the consumer figures.
    if (bill.party->kind == TPartyKind::UnregisteredLocal) SmallSupply(day, -1, t.Gross + t.ROff, t.CGST + t.SGST);
  }

  TColumns PurchaseColumns(const char* flag, long long book, const std::string& billNo, const QDate& day,
                           const TParty& party, const std::string& invType, const TBillTotals& t,
                           const std::string& original, const std::string& originalDate) {
    // The supplier's number goes into BillNo1 as text. Unlike a sale, the row has no number of the
    // firm's own.
    TColumns c = {{"FirmID", I(firm_.firmID)},      {"FinYearID", I(firm_.finYearID)}, {"BookID", I(book)},
                  {"Flag", T(flag)},                {"EntryMode", T("G")},             {"DrCr", T("Debit")},
                  {"InvTypeID", T(invType)},        {"BillNo1", T(billNo)},            {"BillDate", T(Day(day))},
                  {"PartyID", I(party.id)}};
    const TColumns totals = TotalColumns(t, true);
    c.insert(c.end(), totals.begin(), totals.end());
    c.insert(c.end(), {{"IsRevCharge", T("No")},
                       {"IseComm", T("No")},
                       {"cStateID", T(firm_.stateID)},
                       {"IsLock", N(0)},
                       {"TDSJVID", I(0)},
                       {"CDuty", N(0)},
                       {"Net1", N(0)},
                       {"TCSAmt", N(0)},
                       {"oBillNo", original.empty() ? kNull : T(original)},
                       {"oBillDate", originalDate.empty() ? kNull : T(originalDate)}});
    return c;
  }

  static std::string PurchaseType(const TParty& p) {
    // Tested before the state, because an unregistered supplier charges no tax wherever it is.
    // Purchase and PurchaseReturn both turn this type into an untaxed line.
    if (p.kind == TPartyKind::UnregisteredLocal || p.kind == TPartyKind::UnregisteredOther) return "URD";
    return p.kind == TPartyKind::RegisteredOther ? "IGST" : "GST";
  }

  void Purchase(const QDate& day) {
    // A reference, not a copy: the bill number, the open bill and the pointer kept for returns all
    // belong to the stored supplier.
    TParty& party = suppliers_[static_cast<size_t>(Pick(static_cast<int>(suppliers_.size())))];
    const std::string type = PurchaseType(party);
    std::vector<TLine> lines;
    const int count = 1 + Pick(2);
    for (int l = 0; l < count; ++l) {
      // Stock is raised only after all lines are made, so both lines of a bill may choose the same
      // item.
      const TItem& it = RunningShort();
      const TGoodsKind& k = kGoods[static_cast<size_t>(it.kind)];
      // Bought in bulk: a purchase line brings what a dozen sales take.
      lines.push_back(MakeLine(it.id, 12.0 * Between(k.lowQty, k.highQty), it.purcRate, 0, it.gst, type != "URD",
                               type == "IGST"));
    }
    const TBillTotals t = Totals(lines, PurchaseTotals());
    const std::string billNo = party.code + "/" + std::to_string(++party.bills);
    const long long id =
        purchases_.Add(PurchaseColumns("P", purchaseBook_, billNo, day, party, type, t, {}, {}));
    int sr = 0;
    for (const TLine& l : lines) {
      purchaseLines_.Add(GoodsLineColumns(id, ++sr, l));
      year_.stock[l.item] += l.quantity;
    }
    Tally("PURC", day, t);
    // Balances are debit positive, so what the firm owes a supplier is a negative figure.
    year_.balances[party.id] -= t.Net;
    party.unpaid.push_back({"PURC", "trn_Purc", id, billNo, t.Net});
    Remember(recentPurchases_, {&party, id, billNo, Day(day), type, lines.front()});
  }

  void PurchaseReturn(const QDate& day) {
    if (recentPurchases_.empty()) return;
    const TRecentBill bill = recentPurchases_[static_cast<size_t>(Pick(static_cast<int>(recentPurchases_.size())))];
    const TLine& f = bill.first;
    // A quarter of the line, at least one unit, and no more than the whole units still in hand. A
    // line of 60 asks for 15; with 10.5 left in stock, 10 go back.
    const double quantity = std::min(std::max(1.0, std::floor(f.quantity / 4)), std::floor(InHand(f.item)));
    if (quantity < 1) return;  // sold already: nothing to send back
    // The tax follows the type of the original bill, so goods from an unregistered supplier go
    // back untaxed. Purchases have no discount, hence the 0.
    const std::vector<TLine> lines = {
        MakeLine(f.item, quantity, f.rate, 0, f.gstRate, bill.invType != "URD", bill.invType == "IGST")};
    const TBillTotals t = Totals(lines, PurchaseTotals());
    const std::string number = "PR/" + std::to_string(++purchaseReturnNo_);
    const long long id = purchases_.Add(PurchaseColumns("R", purchaseReturnBook_, number, day, *bill.party,
                                                        bill.invType, t, bill.number, bill.date));
    purchaseLines_.Add(GoodsLineColumns(id, 1, lines.front()));
    year_.stock[f.item] -= lines.front().quantity;
    Tally("PRET", day, t);
    year_.balances[bill.party->id] += t.Net;
  }

  // A service bill (numbered in the service book as sales are) or a job-work bill.
  void JobOrService(const QDate& day, bool job) {
    TParty& party = Customer();
    const bool interState = party.stateID != firm_.stateID;
    const std::vector<TItem>& choice = job ? jobItems_ : serviceItems_;
    const TItem& it = choice[static_cast<size_t>(Pick(static_cast<int>(choice.size())))];
    // The item's kind indexes kServices here, not kGoods: it comes from one of the two lists that
    // Masters filled from that table.
    const TServiceKind& s = kServices[static_cast<size_t>(it.kind)];
    const std::vector<TLine> lines = {
        MakeLine(it.id, Between(s.lowQty, s.highQty), Rate(s.lowRate, s.highRate), 0, it.gst, true, interState)};
    const TBillTotals t = Totals(lines, SaleTotals());
    TSaleBook& book = job ? jobBook_ : serviceBook_;
    // Services and job work count separately, each in its own book, although one method writes
    // both.
    const long long number = ++(job ? jobNo_ : serviceNo_);
    const std::string billNo = ComposeBillNo1("S", &book, number);
    // The columns are the same for both tables, and only job work fills Flag.
    TColumns c = {{"Flag", job ? T("I") : kNull},
                  {"FirmID", I(firm_.firmID)},
                  {"FinYearID", I(firm_.finYearID)},
                  {"IsSelect", I(0)},
                  {"BillDate", T(Day(day))},
                  {"DrCr", T("Debit")},
                  {"BookID", I(book.mainID)},
                  {"cStateID", T(firm_.stateID)},
                  {"EntryMode", T("G")},
                  {"InvTypeID", T(interState ? "IGST" : "GST")},
                  {"BillNo", I(number)},
                  {"BillNo1", T(billNo)},
                  {"PartyID", I(party.id)}};
    const TColumns totals = TotalColumns(t, false);
    c.insert(c.end(), totals.begin(), totals.end());
    const TLine& l = lines.front();
    const TBillLine& f = l.figures;
    const long long id = (job ? jobs_ : services_).Add(c);
    // A service line's cess stays as the item left it: its rate, no amount.
    (job ? jobLines_ : serviceLines_)
        .Add({{"ParentID", I(id)},       {"ItemID", I(l.item)},        {"Quantity", N(l.quantity)},
              {"Rate", N(l.rate)},       {"Amount", N(f.Amount)},      {"TotalAdjust", kNull},
              {"Gross", N(f.Gross)},     {"CGSTRt", N(l.cgstRt)},      {"CGSTAmt", N(f.CGSTAmt)},
              {"SGSTRt", N(l.sgstRt)},   {"SGSTAmt", N(f.SGSTAmt)},    {"IGSTRt", N(l.igstRt)},
              {"IGSTAmt", N(f.IGSTAmt)}, {"CessRt", N(0)},             {"CessAmt", kNull},
              {"Net", N(f.Net)}});
    Tally(job ? "JOBW" : "SERV", day, t);
    Invoice(day, &party, t);
    // Only the customer's account moves: services and job work take nothing from stock.
    year_.balances[party.id] += t.Net;
    party.unpaid.push_back({job ? "JOBW" : "SERV", job ? "trn_Job" : "trn_Srv", id, billNo, t.Net});
  }

  // Commission earned from a registered customer, billed on its own.
  void OtherSupply(const QDate& day) {
    TParty* party = nullptr;
    // Gives up after twenty picks, in which case no bill is written. The number of documents made
    // can therefore be lower than the size asked for.
    for (int tries = 0; tries < 20 && !party; ++tries) {
      TParty& p = Customer();
      if (p.kind == TPartyKind::RegisteredLocal || p.kind == TPartyKind::RegisteredOther) party = &p;
    }
    if (!party) return;
    const bool interState = party->stateID != firm_.stateID;
    const double gross = 500.0 * Between(4, 60);
    // Both forms are worked out and the state picks one. A gross of 2000 gives 180 and 180, or
    // 360, and a Net of 2360 either way.
    const double half = R2(static_cast<long double>(gross) * 9 * 0.01L), igst = R2(static_cast<long double>(gross) * 18 * 0.01L);
    TBillTotals t;
    t.Gross = gross;
    t.CGST = t.SGST = interState ? 0 : half;
    t.IGST = interState ? igst : 0;
    t.Net = R2(static_cast<long double>(gross) + t.CGST + t.SGST + t.IGST);
    const long long number = ++otherNo_;
    others_.Add({{"FinYearID", I(firm_.finYearID)},
                 {"FirmID", I(firm_.firmID)},
                 {"InvTypeID", T(interState ? "IGST" : "GST")},
                 {"CategoryID", T("S")},
                 {"BillNo1", I(number)},
                 {"BillNo", T("OOS-" + std::to_string(number))},
                 {"BillDate", T(Day(day))},
                 {"DebitID", I(party->id)},
                 {"Description", T("Commission on sales")},
                 {"CreditID", I(commission_)},
                 {"GSTRate", N(18)},
                 {"Gross", N(t.Gross)},
                 {"CGST", N(t.CGST)},
                 {"SGST", N(t.SGST)},
                 {"IGST", N(t.IGST)},
                 {"Cess", N(0)},
                 {"Net", N(t.Net)}});
    // Counted directly because this bill doesn't go through Tally, so the monthly figures have no
    // entry for it.
    ++documents_;
    Invoice(day, party, t);
    year_.balances[party->id] += t.Net;
  }

  // A GST credit note (a discount after the sale) or debit note (a rate
  // corrected upwards) on a recent bill, its amount typed with tax and split
  // as the note form splits it.
  void Note(const QDate& day, bool credit) {
    if (recentSales_.empty()) return;
    // A debit note goes to a registered buyer.
    TRecentBill bill = recentSales_[static_cast<size_t>(Pick(static_cast<int>(recentSales_.size())))];
    // Draws again, up to twenty times, only for a debit note. Testing for local unregistered
    // buyers is enough, because Sale remembers no other unregistered ones.
    for (int tries = 0; !credit && bill.party->kind == TPartyKind::UnregisteredLocal && tries < 20; ++tries)
      bill = recentSales_[static_cast<size_t>(Pick(static_cast<int>(recentSales_.size())))];
    if (!credit && bill.party->kind == TPartyKind::UnregisteredLocal) return;
    std::array<double, kGSTSlabCount> nets{};
    size_t slab = 0;
    // Finds the slab whose percentage equals the rate of the bill's first line. The exact
    // comparison works because the goods' rates are whole numbers.
    for (size_t s = 0; s < kGSTSlabs.size(); ++s)
      if (kGSTSlabs[s].percent == bill.first.gstRate) slab = s;
    // Between 200 and 3000, tax included. The other slabs stay at zero.
    nets[slab] = 10.0 * Between(20, 300);
    const bool igst = NoteTaxIsIGST("Regular", {bill.party->stateID, ""}, firm_.stateID);
    const TGSTSlabSplit split = SplitGSTSlabs(nets, igst);
    TColumns c = {{"FirmID", I(firm_.firmID)},
                  {"FinYearID", I(firm_.finYearID)},
                  {"Type", T(credit ? "C" : "D")},
                  {"BillNo", T((credit ? "CN/" : "DN/") + std::to_string(++(credit ? creditNo_ : debitNo_)))},
                  {"AdvDate", T(Day(day))},
                  {"PartyID", I(bill.party->id)},
                  {"OppAccID", I(credit ? discount_ : rateDifference_)},
                  {"RetReason", T(credit ? "Post Sale Discount" : "Correction in invoice")},
                  {"RefNo", T(bill.number)},
                  {"RefDate", T(bill.date)},
                  {"IsReturn", T("Outward")},
                  {"NoteType", T("Regular")},
                  {"IsRev", T("No")}};
    // Every slab's columns are written, zeros included, so that each note names the same columns
    // whatever its rate.
    for (size_t s = 0; s < kGSTSlabs.size(); ++s) {
      const std::string sfx = kGSTSlabs[s].suffix;
      const TSlabAmounts& a = split.slabs[s];
      for (const auto& [name, value] : {std::pair{"Net", nets[s]}, std::pair{"Amt", a.amt}, std::pair{"CGST", a.cgst},
                                        std::pair{"SGST", a.sgst}, std::pair{"IGST", a.igst}})
        c.push_back({Kept(name + sfx), N(value)});
    }
    c.insert(c.end(), {{"Amt", N(split.amt)},
                       {"CGST", N(split.cgst)},
                       {"SGST", N(split.sgst)},
                       {"IGST", N(split.igst)},
                       {"Net", N(split.net)},
                       {"Tax", N(split.tax)}});
    notes_.Add(c);
    ++documents_;
    // A credit note lowers what the customer owes and a debit note raises it, by the amount with
    // tax.
    year_.balances[bill.party->id] += credit ? -split.net : split.net;
    // For buyers without registration the note changes the month's consumer figures. Notes to
    // registered buyers are left out of them.
    if (bill.party->kind == TPartyKind::UnregisteredLocal)
      SmallSupply(day, credit ? -1 : 1, split.amt, split.cgst + split.sgst + split.igst);
  }
  // The slab columns' names, made once.
  const char* Kept(const std::string& name) {
    // The returned pointer has to stay valid as long as the writer of the notes. A deque that only
    // grows at its end doesn't move its strings, while a vector would move them and leave earlier
    // pointers dangling.
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) {
      names_.push_back(name);
      it = names_.end() - 1;
    }
    return it->c_str();
  }

  // Freight from an unregistered transporter: the bill carries no tax, the
  // firm pays it under reverse charge through a self invoice at the month's end.
  void TransportBill(const QDate& day) {
    // A reference, since the transporter's own bill count is raised below.
    TParty& t = transporters_[static_cast<size_t>(Pick(static_cast<int>(transporters_.size())))];
    // Between 1000 and 12000. The row states a rate of 5 but no tax, so Net equals Gross and the
    // transporter is owed just the freight.
    const double gross = 50.0 * Between(20, 240);
    const long long id = transport_.Add({{"FinYearID", I(firm_.finYearID)},
                                         {"FirmID", I(firm_.firmID)},
                                         {"InvTypeID", T("URD")},
                                         {"CategoryID", T("S")},
                                         {"BillNo", T("LR" + std::to_string(++t.bills) + t.code)},
                                         {"BillDate", T(Day(day))},
                                         {"CreditID", I(t.id)},
                                         {"DebitID", I(GTAAccountID)},
                                         {"Description", T("Freight on goods received")},
                                         {"GSTRate", N(5)},
                                         {"Gross", N(gross)},
                                         {"CGST", N(0)},
                                         {"SGST", N(0)},
                                         {"IGST", N(0)},
                                         {"Cess", N(0)},
                                         {"Net", N(gross)},
                                         {"IsReg", T("No")},
                                         {"IsLock", I(0)},  // until its self invoice takes it
                                         {"IsCltd", T("No")},
                                         {"TDSJVID", I(0)},
                                         {"IsExempt", I(0)}});
    (void)id;
    ++documents_;
    year_.balances[t.id] -= gross;
  }

  // The month's end as a diligent user leaves it: the reverse charge
  // calculated and its self invoices generated, which locks the vouchers they
  // cover (and marks those that owe nothing); the month's utilization row
  // loaded and set off automatically, bringing forward the credit the month
  // before carried; and the tax left for cash paid from the bank into the
  // cash ledger of its head.
  void SettleMonth(const QDate& day) {
    TReverseChargeMonth reverseCharge(data_);
    reverseCharge.Refresh(day.month());
    reverseCharge.Calculate(TRCMMethod::IgnoreDayLimit);
    // Generates only when no reason against it is reported. The number Generate returns is added
    // to the count of documents.
    if (reverseCharge.GenerateRefusal().empty()) documents_ += reverseCharge.Generate();

    TUtilRow row;
    // Loaded after the self invoices, because the row has a reverse charge part to be paid in
    // cash. Each month's row is stored before the next month is settled, so the months must be
    // closed in calendar order for the credit to carry forward.
    LoadUtilMonth(data_, row, day.month(), firm_.finYearID);
    AutoSetOff(row, NewerSetOffOrder(firm_.finYearID, day.month()));
    AddUtilRow(data_, day.month(), firm_.finYearID, row);
    ++documents_;
    // The order has to match the tax heads that index cashOTC and cashRCM: IGST, CGST, SGST, Cess.
    const int cashLedgers[kTaxHeadCount] = {CashLedgerIGSTAccountID, CashLedgerCGSTAccountID, CashLedgerSGSTAccountID,
                                            CashLedgerCessAccountID};
    for (int h = 0; h < kTaxHeadCount; ++h) {
      const double cash = row.cashOTC[h] + row.cashRCM[h];
      if (cash <= 0) continue;
      Pay(day, cashLedgers[h], cash);
      // Paying 500 first raises the cash ledger by 500 and lowers the bank. This line takes the
      // 500 off the ledger again, so only the bank's balance is changed in the end.
      year_.balances[cashLedgers[h]] -= cash;  // the utilization spends it
    }
  }

  // Fabric issued to stitching and the garments received from it, at the fabric's cost.
  void Production(const QDate& day) {
    std::vector<const TItem*> fabrics, garments;
    for (const TItem& it : goods_) {
      if (it.kind == 0) fabrics.push_back(&it);
      if (it.kind == 1) garments.push_back(&it);
    }
    if (fabrics.empty() || garments.empty()) return;
    const TItem& garment = *garments[static_cast<size_t>(Pick(static_cast<int>(garments.size())))];
    double pieces = 10.0 * Between(5, 30);
    // The fabric with the most in hand, cut to what it makes.
    const TItem& fabric = **std::max_element(fabrics.begin(), fabrics.end(), [&](const TItem* a, const TItem* b) {
      return InHand(a->id) < InHand(b->id);
    });
    // A piece takes 2.5 metres, so ten pieces take 25. With 130 metres in hand, floor(130 / 25) is
    // 5, so at most 50 pieces are made from 125 metres, and stock can't go below zero.
    pieces = std::min(pieces, 10.0 * std::floor(InHand(fabric.id) / 25));
    // Less than 25 metres of the fullest fabric makes no voucher, and the day goes on without one.
    if (pieces < 10) return;
    const double metres = pieces * 2.5;
    // The garments take over the cost of the fabric: 125 metres at 204 are 25500, which is 510 for
    // each of 50 pieces, and 50 times 510 is 25500 again.
    const double issued = R2(static_cast<long double>(metres) * fabric.purcRate);
    const double rate = R2(static_cast<long double>(issued) / pieces);
    const double received = R2(static_cast<long double>(pieces) * rate);
    const long long number = ++productionNo_;
    const long long id = productions_.Add({{"FirmID", I(firm_.firmID)},
                                           {"FinYearID", I(firm_.finYearID)},
                                           {"Tag", T("P")},
                                           {"BillNo", I(number)},
                                           {"BillNo1", T(std::to_string(number))},
                                           {"BillDate", T(Day(day))},
                                           {"ProcessID", I(process_)},
                                           {"I_Qty", N(metres)},
                                           {"I_Amt", N(issued)},
                                           {"R_Qty", N(pieces)},
                                           {"R_Amt", N(received)}});
    // One voucher has two lines: the fabric marked "I" leaves stock and the garment marked "R"
    // enters it, as the two stock updates below repeat. No party's balance moves.
    for (const auto& [item, type, ir, qty, itemRate, amount] :
         {std::tuple{fabric.id, rawMaterial_, "I", metres, fabric.purcRate, issued},
          std::tuple{garment.id, product_, "R", pieces, rate, received}})
      productionLines_.Add({{"ParentID", I(id)},
                            {"ItemID", I(item)},
                            {"TypeID", I(type)},
                            {"IR", T(ir)},
                            {"Qty", N(qty)},
                            {"Rate", N(itemRate)},
                            {"Amt", N(amount)}});
    year_.stock[fabric.id] -= metres;
    year_.stock[garment.id] += pieces;
    ++documents_;
  }

  // A receipt from a customer or a payment to a supplier: the oldest open bill
  // of a party that has one, paid in full and adjusted against it; else an
  // amount on account.
  void Money(const QDate& day, bool receipt) {
    std::vector<TParty>& parties = receipt ? customers_ : suppliers_;
    TParty* party = nullptr;
    for (int tries = 0; tries < 8 && !party; ++tries) {
      TParty& p = parties[static_cast<size_t>(Pick(static_cast<int>(parties.size())))];
      // Takes the first party drawn that has an open bill. The eighth draw is accepted in any
      // case, so party is set when the loop ends.
      if (!p.unpaid.empty() || tries == 7) party = &p;
    }
    // Seven in ten go through the bank, the others through cash.
    const bool bank = Pick(10) < 7;
    if (party->unpaid.empty()) {
      Voucher(day, receipt, party->id, bank, 1000.0 * Between(5, 50), nullptr);
      return;
    }
    // Copied before it is taken off the queue, because Voucher gets a pointer to it and a
    // reference to the front would no longer be valid.
    const TOpenBill bill = party->unpaid.front();
    party->unpaid.pop_front();
    Voucher(day, receipt, party->id, bank, bill.net, &bill);
  }
  // A payment from the bank on account.
  void Pay(const QDate& day, long long account, double amount) { Voucher(day, false, account, true, amount, nullptr); }
  // A general receipt or payment of the party through the bank or the cash,
  // adjusted against the bill, else on account.
  void Voucher(const QDate& day, bool receipt, long long party, bool bank, double amount, const TOpenBill* bill) {
    // Receipts and payments are numbered apart. Cheque numbers are built from the same number, so
    // a receipt and a payment can show the same one.
    const long long number = ++(receipt ? receiptNo_ : paymentNo_);
    const long long id = money_.Add({{"Tag", T(receipt ? payrec::kReceipt : payrec::kPayment)},
                                     {"Category", T(payrec::kCategoryGeneral)},
                                     {"FirmID", I(firm_.firmID)},
                                     {"FinYearID", I(firm_.finYearID)},
                                     {"PayDate", T(Day(day))},
                                     {"IsLock", N(0)},
                                     {"TaxType", T(payrec::kTaxNone)},
                                     {"SrNo", receipt ? I(number) : kNull},
                                     {"SrNo1", T(std::to_string(number))},
                                     {"BankCashID", I(bank ? bank_ : CashAccountID)},
                                     {"PartyID", I(party)},
                                     {"Amount", N(amount)},
                                     {"Net", N(amount)},
                                     {"ChqNo", bank ? T(std::to_string(100000 + number)) : kNull},
                                     {"ChqDate", bank ? T(Day(day)) : kNull}});
    // Each voucher gets one adjustment row for its whole amount, on account or against a bill.
    // With a bill, the bill's own AdjAmt rises by the same amount, so the two tables agree.
    if (!bill) {
      adjustments_.Add({{"ParentID", I(id)}, {"TypeID", T(payrec::kOnAccount)}, {"ModuleName", kNull},
                        {"ModuleID", kNull}, {"ModuleNo", kNull}, {"Amount", N(amount)}});
    } else {
      adjustments_.Add({{"ParentID", I(id)}, {"TypeID", T(payrec::kAdjustment)}, {"ModuleName", T(bill->module)},
                        {"ModuleID", I(bill->id)}, {"ModuleNo", T(bill->number)}, {"Amount", N(amount)}});
      Adjusted(bill->table).Run({N(amount), I(bill->id)});
    }
    TBillTotals t;
    // Only Net is set: a receipt or payment adds nothing to the month's taxable or tax figures.
    t.Net = amount;
    Tally(receipt ? "RCPT" : "PYMT", day, t);
    // The two sides cancel out: a receipt of 1000 lowers the customer by 1000 and raises bank or
    // cash by 1000, and a payment does the reverse.
    year_.balances[party] += receipt ? -amount : amount;
    year_.balances[bank ? bank_ : CashAccountID] += receipt ? amount : -amount;
  }
  TPreparedStatement& Adjusted(const std::string& table) {
    // One statement is prepared for each bill table and then reused. The table name is joined into
    // the text since it can't be a bound value, and it comes from the literals stored in the open
    // bills. IFNULL is needed because bills are inserted without AdjAmt, and adding to null would
    // leave null.
    auto& statement = adjusted_[table];
    if (!statement)
      statement = std::make_unique<TPreparedStatement>(
          data_, "UPDATE " + table + " SET AdjAmt = IFNULL(AdjAmt, 0) + ? WHERE mainID = ?");
    return *statement;
  }

  // Has to stand before the table writers, since members are set up in the order they are declared
  // and the writers take this reference.
  TConnection& data_;
  TSampleFirm firm_;
  TSampleSize size_;
  std::mt19937 rng_;
  // The expected result, kept up beside the inserts. A change to what a document writes needs the
  // matching change here.
  TSampleYear year_;
  int documents_ = 0;

  // Filled in Masters and not added to afterwards. Recent bills keep pointers to the parties, and
  // item picks are handed out as references, so growing these vectors later would break them.
  std::vector<TParty> customers_, suppliers_, transporters_;
  std::vector<TItem> goods_, serviceItems_, jobItems_;
  long long bank_ = 0, capital_ = 0, commission_ = 0, discount_ = 0, rateDifference_ = 0, stockInHand_ = 0;
  TSaleBook saleBook_, serviceBook_, jobBook_;
  long long saleReturnBook_ = 0, purchaseBook_ = 0, purchaseReturnBook_ = 0;
  long long process_ = 0, rawMaterial_ = 0, product_ = 0;

  // Each is raised before use, so every series begins at 1.
  long long saleNo_ = 0, saleReturnNo_ = 0, serviceNo_ = 0, jobNo_ = 0, otherNo_ = 0, creditNo_ = 0, debitNo_ = 0,
            receiptNo_ = 0, paymentNo_ = 0, productionNo_ = 0, purchaseReturnNo_ = 0;
  int saleCount_ = 0, consumerBills_ = 0;
  std::deque<TRecentBill> recentSales_, recentPurchases_;
  std::deque<std::string> names_;
  std::map<std::string, std::unique_ptr<TPreparedStatement>> adjusted_;

  TTableWriter accounts_{data_, "mst_Party"}, parties_{data_, "mst_Party"}, sales_{data_, "trn_Sale"},
      saleLines_{data_, "trn_SaleDetail"}, purchases_{data_, "trn_Purc"}, purchaseLines_{data_, "trn_PurcDetail"},
      services_{data_, "trn_Srv"}, serviceLines_{data_, "trn_SrvDtl"}, jobs_{data_, "trn_Job"},
      jobLines_{data_, "trn_JobDtl"}, others_{data_, "trn_OOS"}, notes_{data_, "trn_Adv"}, money_{data_, "trn_PayRec"},
      adjustments_{data_, "trn_PayRecAdj"}, transport_{data_, "trn_OIS"}, productions_{data_, "trn_Prod"},
      productionLines_{data_, "trn_ProdDtl"};
};

}  // namespace

std::string SampleGSTIN(const std::string& gstCode, const std::string& pan) {
  // Two characters of state, ten of PAN and these two make 14. The check character is worked out
  // over all of them, so it has to come last.
  const std::string first14 = gstCode + pan + "1Z";
  return first14 + GSTINCheckCharacter(first14);
}

TSampleSize BenchmarkYearSize(int fromYear) {
  // A full financial year, 1 April to 31 March, with a tenth of the sales packed into October.
  // These counts are what is asked for; documents that find no stock or no suitable party are
  // skipped.
  return {.customers = 2000, .suppliers = 200, .items = 300, .sales = 100000, .linesPerSale = 3, .saleReturns = 2000,
          .purchases = 20000, .purchaseReturns = 1000, .serviceBills = 5000, .jobBills = 5000, .otherSupplies = 1000,
          .creditNotes = 1500, .debitNotes = 500, .receipts = 20000, .payments = 10000, .transportBills = 2400,
          .productions = 600, .from = QDate(fromYear, 4, 1), .to = QDate(fromYear + 1, 3, 31), .busyMonth = 10,
          .busySales = 10000, .largeEvery = 20};
}

TSampleSize DemoYearSize(const QDate& today) {
  // The financial year starts in April, so January to March still belong to the year before.
  int fromYear = today.month() >= 4 ? today.year() : today.year() - 1;
  // The whole months of the year before today's.
  int months = today.month() >= 4 ? today.month() - 4 : today.month() + 8;
  // From April to June too few months are complete, so the whole previous financial year is used
  // instead.
  if (months < 3) {
    --fromYear;
    months = 12;
  }
  // The last day is one day before the first of the month that follows: 4 months from 1 April end
  // on 31 July. The counts grow with the months, so 4 months have 320 sales.
  const QDate from(fromYear, 4, 1);
  // A month's documents: a few hundred in a quarter.
  return {.customers = 40, .suppliers = 12, .items = 36, .sales = 80 * months, .linesPerSale = 3,
          .saleReturns = 2 * months, .purchases = 15 * months, .purchaseReturns = months, .serviceBills = 5 * months,
          .jobBills = 5 * months, .otherSupplies = 2 * months, .creditNotes = 2 * months, .debitNotes = months,
          .receipts = 30 * months, .payments = 10 * months, .transportBills = 3 * months, .productions = 2 * months,
          .from = from, .to = from.addMonths(months).addDays(-1), .largeEvery = 4};
}

TSampleYear MakeSampleYear(TConnection& data, const TSampleFirm& firm, const TSampleSize& size) {
  // Each of these guards something further down: picks index into customers, suppliers and items
  // without asking, and linesPerSale and largeEvery are used as divisors. A size with no documents
  // is allowed.
  if (size.customers <= 0 || size.suppliers <= 0 || size.items <= 0 || size.linesPerSale <= 0 || size.largeEvery <= 0 ||
      !size.from.isValid() || !size.to.isValid() || size.to < size.from)
    throw std::invalid_argument("A sample year needs customers, suppliers, items and a range of days");
  // The month's routines (the reverse charge, the utilization) work on the open firm and year.
  CurrentFirmID = firm.firmID;
  // The year's id is its starting year, so 2024 stands for the year that ends in 2025.
  CurrentFinYearID = CurrentFromYear = firm.finYearID;
  CurrentToYear = firm.finYearID + 1;
  TSampleYear made;
  // The whole year is written in one transaction. The writer is a temporary inside it, so its
  // prepared statements are gone before the transaction is finished.
  data.InTransaction([&] { made = TSampleWriter(data, firm, size).Run(); });
  return made;
}

}  // namespace tarn
