/*
 * Builds two printed stock books, the item ledger and the stock register by group, and writes each
 * as sections of print data. Both builders pick the firm's chosen items, have a quantities-only
 * inventory engine load the movements item by item, and let BookStock split each item's rows into
 * an opening and the period's lines. The ledger runs a balance line by line, while the register
 * sums each item once and adds it to its group. The writers take the finished structures and only
 * format them, so every rounding that affects a figure happens in the builders.
 */
#include "reports/StockStatements.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "finalaccounts/InventoryDM.h"
#include "framework/DisplayFormat.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

TValue Id(long long id) { return TValue{id}; }

// The chosen rows of a comma list of mainIDs, matched whole between commas;
// an empty list chooses every row.
const char* const kChosenGroup = "(:groups = '' OR instr(',' || :groups || ',', ',' || i.ItemGroupID || ',') > 0)";
// Both sides are wrapped in commas, so "8,10" becomes ",8,10,", which holds ",10," but not ",1,".
// The list must have no spaces: in "8, 10" the 10 would not be found.
const char* const kChosenItem = "(:items = '' OR instr(',' || :items || ',', ',' || i.mainID || ',') > 0)";

struct TStockItemRow {
  long long id = 0, groupID = 0;  // groupID 0: no group of the firm's
  std::string name;
};

// The firm's stock items as chosen, by name; with their group's mainID when
// the firm has that group, and the firm's groups' descriptions.
std::vector<TStockItemRow> ChosenItems(TConnection& data, int firmID, const TStockBookChoice& choice,
                                       std::map<long long, std::string>* groups = nullptr) {
  std::vector<TStockItemRow> items;
  // The left join keeps items whose group is missing, and the group filter tests the item's own
  // ItemGroupID rather than the joined row. The two filters combine: groups "2" with items "3,4"
  // gives only those of items 3 and 4 that lie in group 2. Ordering by mainID after the name fixes
  // the order of items that share a name.
  data.ForEachRow(std::string("SELECT i.mainID, i.ItemName, g.mainID FROM mst_Item i LEFT JOIN mst_ItemGroup g ON "
                              "g.mainID = i.ItemGroupID AND g.FirmID = i.FirmID WHERE i.FirmID = :firm AND "
                              "i.IsAccount = 'Yes' AND ") +
                      kChosenGroup + " AND " + kChosenItem + " ORDER BY i.ItemName, i.mainID",
                  {{":firm", Id(firmID)}, {":groups", TValue{choice.GroupIDs}}, {":items", TValue{choice.ItemIDs}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    items.push_back({ValueToInteger(v[0]), ValueToInteger(v[2]), ValueToString(v[1])});
                  });
  // Every group of the firm is read here, whatever the choice, since the map serves only to look
  // up descriptions.
  if (groups)
    data.ForEachRow("SELECT mainID, Description FROM mst_ItemGroup WHERE FirmID = :firm", {{":firm", Id(firmID)}},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      (*groups)[ValueToInteger(v[0])] = ValueToString(v[1]);
                    });
  return items;
}

// Turns a date into a number that sorts as the calendar does: 5 June 2024 gives 20240605. It is
// compared directly with the rows' dateKey, so both must keep this form.
int KeyOf(const QDate& date) { return date.year() * 10000 + date.month() * 100 + date.day(); }

// Where a movement stands among the lines of its day: purchases, sales, sale
// returns, purchase returns, then productions and stock journals.
int KindRank(std::string_view type) {
  if (type == "PRCH") return 0;
  if (type == "SALE") return 1;
  if (type == "SRET") return 2;
  if (type == "PRET") return 3;
  // Productions and journals share this rank, so among themselves they stay in the order the rows
  // came in.
  return 4;
}

// An item's quantities as the printed books take them: the opening at the
// period's start (the year's opening and every line before it, unrounded)
// and the period's movements, those of one day by kind.
struct TBookStock {
  double Opening = 0;
  // These point into the rows given to BookStock and hold only while that vector is unchanged. The
  // builders therefore use them up within the engine's callback for the item.
  std::vector<const TStockRow*> Movements;
};
TBookStock BookStock(const std::vector<TStockRow>& rows, const QDate& from, const QDate& to) {
  TBookStock s;
  const int fromKey = KeyOf(from), toKey = KeyOf(to);
  for (const TStockRow& r : rows) {
    // The opening row sets the figure while earlier lines add to it, so it must come before them
    // or their quantities would be lost. For Cotton Yarn from May: 100, then + 25 and - 10 in
    // April, gives 115. Rows after the period's end are dropped.
    if (r.Type == "OPEN")
      s.Opening = r.Balance;
    else if (r.dateKey < fromKey)
      s.Opening += r.Inward - r.Outward;
    else if (r.dateKey <= toKey)
      s.Movements.push_back(&r);
  }
  // The sort must be stable: lines of the same day and kind compare equal and keep the order of
  // the rows.
  std::stable_sort(s.Movements.begin(), s.Movements.end(), [](const TStockRow* a, const TStockRow* b) {
    return a->dateKey != b->dateKey ? a->dateKey < b->dateKey : KindRank(a->Type) < KindRank(b->Type);
  });
  return s;
}

// The engine reads the lines up to the later of the period's end and the
// day before its start: a start after the end still opens with every line
// before it.
QDate ReadTo(const TStockBookChoice& choice) { return std::max(choice.To, choice.From.addDays(-1)); }

// Keeps the order of the items, which the builders' callbacks rely on to pair each call with its
// item.
std::vector<int> IdsOf(const std::vector<TStockItemRow>& items) {
  std::vector<int> ids;
  ids.reserve(items.size());
  for (const auto& i : items) ids.push_back(static_cast<int>(i.id));
  return ids;
}

// The printed code of a movement: purchases print as PURC.
std::string PrintedType(std::string_view type) { return type == "PRCH" ? "PURC" : std::string(type); }

std::string Quantity3(double q) { return DisplayFigure(q, QuantityOf(3), TShownIn::Print); }
std::string Quantity2(double q) { return DisplayFigure(q, QuantityOf(2), TShownIn::Print); }

void WriteMain(const TStockBookHeading& heading, const QDate& from, const QDate& to, TPrintDataWriter& out) {
  out.Section(MainSection());
  out.Key("Period", StockBookPeriod(from, to));
  out.Key("FirmName", heading.FirmName);
  for (int i = 0; i < 5; ++i) out.Key("fAdd" + std::to_string(i + 1), heading.Address[i]);
  out.Key("LogoPrint", heading.LogoPrint ? "True" : "False");
  out.Key("LogoFile", heading.LogoFile);
  out.Blank();
}

// The four quantities of a line or a group's totals: opening, receipts, issues and closing.
void WriteQuantities(const char* const (&keys)[4], const double (&values)[4],
                     const std::function<std::string(double)>& shown, TPrintDataWriter& out) {
  // Keys and values pair by position. A braced list of fewer than four values would still compile,
  // with zeros for the rest.
  for (int i = 0; i < 4; ++i) out.Key(keys[i], shown(values[i]));
}

// An item's or item group's section, its totals, then its lines' sections, each written by line.
template <class TLine>
void WriteGroup(TPrintDataWriter& out, int g, const std::string& srNo, const std::string& name, const QDate& from,
                const QDate& to, const double (&totals)[4], const std::function<std::string(double)>& shown,
                const std::vector<TLine>& lines, const std::function<void(const TLine&, int n)>& line) {
  out.Section(GroupSection(g));
  out.Key("SrNo", srNo);
  out.Key("GroupName", name);
  out.Key("Period", StockBookPeriod(from, to));
  WriteQuantities({"Total1", "Total2", "Total3", "Total4"}, totals, shown, out);
  out.Blank();
  int n = 0;
  for (const TLine& l : lines) {
    // The line number is raised here, before the callback receives it, and starts again at 1 in
    // each group.
    out.Section(LeftRowSection(g, ++n));
    out.Key("SrNo", srNo);
    line(l, n);
    out.Blank();
  }
}

// Both books use these keys, so "Purchase" carries all receipts and "Sale" all issues, returns and
// productions included.
const char* const kLineQuantities[4] = {"Opening", "Purchase", "Sale", "Closing"};

}  // namespace

std::vector<TItemLedger> BuildItemLedger(TConnection& data, int firmID, int finYearID, const TStockBookChoice& choice) {
  const std::vector<TStockItemRow> items = ChosenItems(data, firmID, choice);
  std::vector<TItemLedger> ledgers;
  if (items.empty()) return ledgers;
  TDMInventory engine(&data, firmID, finYearID);
  engine.StockMethod = "None";  // quantities only
  // A negative opening, such as -3, enters the book with its sign.
  engine.SignedOpening = true;
  size_t at = 0;
  engine.ForEachStockMovement(IdsOf(items), choice.From, ReadTo(choice), [&](int) {
    // The engine's callback argument is ignored: items are matched by counting calls, which needs
    // one call for each id in the order passed.
    const TStockItemRow& item = items[at++];
    const TBookStock stock = BookStock(engine.qStock, choice.From, choice.To);
    TItemLedger l;
    l.ItemID = item.id;
    l.ItemName = item.name;
    l.Opening = stock.Opening;
    // The opening line is added even when the period has no movements, so a ledger has at least
    // one line.
    l.Lines.push_back({choice.From, "", "", "Opening", l.Opening, 0, 0, l.Opening});
    // The balance and the totals run to thousandths, halves to the even neighbour.
    double balance = l.Opening;
    for (const TStockRow* m : stock.Movements) {
      const TStockRow& r = *m;
      // The line opens at the previous line's rounded balance, but its receipt and issue stay
      // unrounded, so an issue of 0.0625 is kept whole.
      TItemLedgerLine line{r.BillDate, PrintedType(r.Type), r.BillNo, std::string(r.AcName), balance, r.Inward,
                           r.Outward, 0};
      // Each rounded balance is carried into the next line: 129.5 - 0.0625 gives 129.437, and a
      // receipt of 5 then gives 134.437.
      line.Balance = balance = R3(static_cast<long double>(balance) + r.Inward - r.Outward);
      l.TotalIn = R3(static_cast<long double>(l.TotalIn) + r.Inward);
      l.TotalOut = R3(static_cast<long double>(l.TotalOut) + r.Outward);
      l.Lines.push_back(std::move(line));
    }
    // The closing is the last running balance, not opening plus totals. The two can differ by a
    // thousandth: 115 + 32 - 13.562 is 133.438, while the lines end at 133.437.
    l.Closing = balance;
    ledgers.push_back(std::move(l));
  });
  return ledgers;
}

std::vector<TStockRegisterGroup> BuildStockRegister(TConnection& data, int firmID, int finYearID,
                                                    const TStockBookChoice& choice, bool printZero) {
  std::map<long long, std::string> names;
  std::vector<TStockItemRow> items = ChosenItems(data, firmID, choice, &names);
  // The register lists the items of the firm's groups only.
  std::erase_if(items, [](const TStockItemRow& i) { return i.groupID == 0; });
  // The groups by their description.
  std::map<std::pair<std::string, long long>, TStockRegisterGroup> groups;
  TDMInventory engine(&data, firmID, finYearID);
  engine.StockMethod = "None";
  engine.SignedOpening = true;
  size_t at = 0;
  engine.ForEachStockMovement(IdsOf(items), choice.From, ReadTo(choice), [&](int) {
    // The count must advance before the return for a zero closing below, or every later item would
    // be paired with the wrong rows.
    const TStockItemRow& item = items[at++];
    const TBookStock stock = BookStock(engine.qStock, choice.From, choice.To);
    TStockRegisterItem r{item.id, item.name, stock.Opening, 0, 0, 0, 0};
    // Unlike the ledger, the item's receipts and issues are summed unrounded and only the closing
    // is rounded, once: 100 + 57 - 23.5625 gives 133.437.
    for (const TStockRow* m : stock.Movements) {
      r.Receipt += m->Inward;
      r.Issue += m->Outward;
    }
    r.Closing = R3(static_cast<long double>(r.Opening) + r.Receipt - r.Issue);
    // The test is on the rounded closing; a negative one is still listed. An item left out here
    // adds nothing to its group's totals either, even if it had receipts and issues in the period.
    if (r.Closing == 0 && !printZero) return;
    // The rate is the one in force on the choice's Today, not at the period's end.
    r.GSTRate = ItemGSTRateOn(static_cast<int>(item.id), choice.Today);
    const std::string& name = names[item.groupID];
    // The group is created by its first listed item, so a group whose items are all left out never
    // appears. The mainID in the key keeps groups with the same description apart.
    TStockRegisterGroup& g = groups[{name, item.groupID}];
    g.GroupID = item.groupID;
    g.GroupName = name;
    g.Opening = R3(static_cast<long double>(g.Opening) + r.Opening);
    g.Receipt = R3(static_cast<long double>(g.Receipt) + r.Receipt);
    g.Issue = R3(static_cast<long double>(g.Issue) + r.Issue);
    // Adds the items' rounded closings rather than deriving the figure from the group's other
    // totals. With Cotton Yarn alone, the group shows 100, 57 and an issue of 23.562, yet closes
    // at 133.437.
    g.Closing = R3(static_cast<long double>(g.Closing) + r.Closing);
    g.Items.push_back(std::move(r));
  });
  std::vector<TStockRegisterGroup> out;
  // The map yields the groups by description, then mainID; the items within each are still in name
  // order.
  for (auto& [key, g] : groups) out.push_back(std::move(g));
  return out;
}

TStockBookHeading OpenFirmHeading() {
  TStockBookHeading h;
  h.FirmName = CurrentFirmName;
  // The order here decides which line prints as fAdd1 to fAdd5. The values are copied from the
  // global firm settings, so those must already be those of the firm being printed.
  const std::string* lines[] = {&FirmAddressLine1, &FirmAddressLine2, &FirmCityLine, &FirmPhoneLine, &FirmPANLine};
  for (int i = 0; i < 5; ++i) h.Address[i] = *lines[i];
  h.LogoPrint = FirmHasLogo;
  h.LogoFile = FirmLogoPath;
  return h;
}

std::string StockBookPeriod(const QDate& from, const QDate& to) {
  return "Period : " + DisplayDate(from) + " To " + DisplayDate(to);
}

void WriteItemLedger(const std::vector<TItemLedger>& items, const TStockBookHeading& heading, const QDate& from,
                     const QDate& to, TPrintDataWriter& out) {
  WriteMain(heading, from, to, out);
  int g = 0;
  for (const TItemLedger& item : items) {
    ++g;
    // The ledger's SrNo is the item's running number, whereas the register prints the group's
    // mainID there and uses its counter only to number the sections.
    WriteGroup<TItemLedgerLine>(out, g, std::to_string(g), item.ItemName, from, to,
                                {item.Opening, item.TotalIn, item.TotalOut, item.Closing}, Quantity3, item.Lines,
                                [&](const TItemLedgerLine& l, int) {
                                  out.Key("DocNo", l.DocNo);
                                  out.Key("DocDate", DisplayDate(l.Date));
                                  out.Key("Type", l.Type);
                                  out.Key("Description", l.Description);
                                  WriteQuantities(kLineQuantities, {l.Opening, l.Receipt, l.Issue, l.Balance},
                                                  Quantity3, out);
                                });
  }
}

void WriteStockRegister(const std::vector<TStockRegisterGroup>& groups, const TStockBookHeading& heading,
                        const QDate& from, const QDate& to, TPrintDataWriter& out) {
  WriteMain(heading, from, to, out);
  int g = 0;
  for (const TStockRegisterGroup& group : groups)
    WriteGroup<TStockRegisterItem>(out, ++g, std::to_string(group.GroupID),
                                   group.GroupName, from, to,
                                   {group.Opening, group.Receipt, group.Issue, group.Closing}, Quantity2,
                                   group.Items, [&](const TStockRegisterItem& i, int n) {
                                     out.Key("LineNo", std::to_string(n));
                                     out.Key("Description", i.ItemName);
                                     // The rate is a percentage but borrows the two-decimal
                                     // quantity format.
                                     out.Key("GSTRate", Quantity2(i.GSTRate));
                                     WriteQuantities(kLineQuantities, {i.Opening, i.Receipt, i.Issue, i.Closing},
                                                     Quantity2, out);
                                   });
}

}  // namespace tarn
