/*
 * Lists, deletes and prints the self invoices kept in trn_RCM. The open firm and its year come
 * from global variables, which must be set before a call. Deletion removes the invoices and clears
 * the marks on the source vouchers in a single transaction. Printing reads the invoice, its lines
 * and the firm, and writes the sections in order: header, detail lines with closing rows and
 * fillers, tax summary, master.
 */
#include "gst/monthly/SelfInvoices.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "gst/monthly/MonthTax.h"
#include "platform/DataSet.h"
#include "platform/Rounding.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"

namespace tarn {

const char* const kSelfInvoiceSureToDelete = "Sure To Delete ?";
const char* const kSelfInvoiceTitle = "Tax Invoice - Reverse Chage Self Invoice";

namespace {

using TRow = std::vector<TValue>;
TValue Id(long long v) { return TValue{v}; }
std::string Text(const TValue& v) { return ValueToString(v); }
double Number(const TValue& v) { return ValueToDouble(v); }

// Drops the column names, so callers pick values by position: a change to a SELECT list must be
// followed in the indexes of its callback.
void EachRow(TConnection& c, const std::string& sql, const TParams& params, const std::function<void(const TRow&)>& take) {
  c.ForEachRow(sql, params, [&](const std::vector<std::string>&, const TRow& row) { take(row); });
}

// The vouchers a month's generation locked, and the marks it set on them.
struct TLockedSource {
  const char* table;
  const char* date;
  const char* more;  // a further condition
  bool exempt;       // the table keeps the exemption mark
};
// The table, date and condition texts are joined into the SQL as they stand, so they must stay
// fixed texts. The condition on trn_Purc lets other purchases keep their marks.
constexpr TLockedSource kLockedSources[] = {
    {"trn_PayRec", "PayDate", "", true},
    {"trn_Jrnl", "TrDate", "", true},
    {"trn_Purc", "BillDate", " AND Flag = 'P' AND InvTypeID = 'URD'", true},
    {"trn_OIS", "BillDate", "", true},
    {"trn_OI", "BillDate", "", false},
};

// The financial year runs from April to March, so January to March fall in its second calendar
// year. In 2017-18, month 2 gives 2018 and month 11 gives 2017.
int CalendarYearOf(int month) { return month <= 3 ? CurrentToYear : CurrentFromYear; }

}  // namespace

std::string SelfInvoiceListSQL() {
  return "SELECT * FROM trn_RCM WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND (:IsAll = 1 OR "
         "Month(BillDate) = :iMonth) ORDER BY BillNo DESC";
}

// Month 0 sets :IsAll to 1, which makes the query's OR true whatever the date; for month 2 it is 0
// and the month test decides.
TParams SelfInvoiceListParams(int month) {
  return {{":FirmID", Id(CurrentFirmID)},
          {":FinYearID", Id(CurrentFinYearID)},
          {":IsAll", Id(month == 0 ? 1 : 0)},
          {":iMonth", Id(month)}};
}

// Freeing goes by month, not by invoice: the matching vouchers of a month are unlocked whichever
// of its invoices are listed. An empty list still frees a chosen month, but with month 0 it does
// nothing.
void DeleteSelfInvoices(TConnection& data, const std::vector<TListedSelfInvoice>& listed, int month) {
  // The months freed: the one chosen, or with the whole year listed each
  // deleted invoice's own month, so that no voucher stays locked without it.
  std::set<std::pair<int, int>> months;
  // The set keeps each month once, however many invoices share it. An invoice without a valid date
  // is deleted but adds no month.
  if (month != 0) months.insert({month, CalendarYearOf(month)});
  else
    for (const TListedSelfInvoice& i : listed)
      if (i.BillDate.isValid()) months.insert({i.BillDate.month(), i.BillDate.year()});
  data.InTransaction([&] {
    // The lines go with their invoice through the file's cascade.
    for (const TListedSelfInvoice& i : listed)
      data.Execute("DELETE FROM trn_RCM WHERE mainID = :id", {{":id", Id(i.MainID)}});
    // For trn_OI the statement sets IsLock alone; for the other tables it clears IsExempt too. The
    // further condition begins with AND, so it has to come after the month's condition.
    for (const auto& [m, y] : months)
      for (const TLockedSource& s : kLockedSources)
        data.Execute(std::string("UPDATE ") + s.table + " SET IsLock = 0" + (s.exempt ? ", IsExempt = 0" : "") +
                         " WHERE " + InMonth("", s.date) + s.more,
                     MonthParams(m, y));
  });
}

namespace {

struct TFirmRow {
  std::map<std::string, std::string> f;
  // Looking up a column that was not read adds it as an empty text instead of failing, which is
  // why this operator and the functions using it cannot take a const row.
  const std::string& operator[](const std::string& k) { return f[k]; }
};

// The firm's address lines as both blocks of the invoice print them.
std::vector<std::string> FirmAddress(TFirmRow& firm) {
  // The comma is put in only when both parts exist: "Phone No.: 1, Mobile No.: 2", but "Mobile
  // No.: 2" alone.
  std::string phone = firm["PhoneNo"].empty() ? "" : "Phone No.: " + firm["PhoneNo"];
  if (!firm["MobileNo"].empty()) phone += (phone.empty() ? "" : ", ") + std::string("Mobile No.: ") + firm["MobileNo"];
  std::string pan = firm["PAN"].empty() ? "" : "PAN : " + firm["PAN"];
  if (!firm["EmailID"].empty()) pan += (pan.empty() ? "" : ", ") + std::string("EmailID : ") + firm["EmailID"];
  // There are five entries even when some are empty, because the caller reads indexes 0 to 4.
  return {firm["Address1"] + " " + firm["Address2"], firm["Address3"] + " " + firm["Address4"],
          firm["CityName"] + " : " + firm["PinCode"], phone, pan};
}

// The self invoice's rates in its summary: two decimals, the half rounded to the even paisa.
std::string SelfInvoiceRate(double rate, bool half) { return PrintLineRate(half ? R2(rate / 2) : rate); }

}  // namespace

TPrintDataWriter SelfInvoicePrintData(TConnection& data, TConnection& system, long long invoice) {
  namespace m = key::master;
  namespace d = key::detail;
  TRow head;
  EachRow(data, "SELECT BillNo1, BillDate, Gross, CGST, SGST, IGST, Net, Type FROM trn_RCM WHERE mainID = :id",
          {{":id", Id(invoice)}}, [&](const TRow& v) { head = v; });
  // No row leaves head empty, so an unknown invoice stops here, before its columns are indexed.
  if (head.empty()) throw std::runtime_error("The self invoice " + std::to_string(invoice) + " is not in the file");
  const double gross = Number(head[2]), cgst = Number(head[3]), sgst = Number(head[4]), igst = Number(head[5]),
               net = Number(head[6]);
  const bool purchase = Text(head[7]) == "P";
  // An invoice with no tax at all counts as kind 1, the central and state pair.
  const int taxKind = igst > 0 ? 2 : 1;

  struct TItem {
    std::string name, hsn, sac, unit, saleUnit;
    double rate = 0;
  };
  // On a purchase a line's PartyID holds an item's mainID. The firm's items are read once here, so
  // no line needs a query of its own.
  std::map<long long, TItem> items;
  if (purchase)
    EachRow(data, "SELECT mainID, ItemName, HSNCode, SACCode, SUnitID, SaleUnit, GSTRate FROM mst_Item WHERE FirmID = :firm",
            {{":firm", Id(CurrentFirmID)}}, [&](const TRow& v) {
              // The values follow the order of TItem's fields; reordering either side would mix
              // them up.
              items[ValueToInteger(v[0])] = {Text(v[1]), Text(v[2]), Text(v[3]), Text(v[4]), Text(v[5]), Number(v[6])};
            });

  TPrintDataWriter file;
  file.Section(HeaderSection());
  TDocumentLines lines(file, 1);
  std::vector<TTaxSummaryRow> rows;  // by (account or item, rate), in the order first met
  std::vector<std::string> hsn;
  // The LEFT JOIN keeps lines whose PartyID matches no account. On a purchase the joined columns
  // are not used, as the number is then an item's.
  EachRow(data,
          "SELECT l.PartyID, l.Gross, l.CGST, l.SGST, l.IGST, l.Rate, l.Qty, l.itmRate, p.PartyName, p.HSNCode, "
          "p.SACCode, p.GSTRate FROM trn_RCMDtl l LEFT JOIN mst_Party p ON p.mainID = l.PartyID "
          "WHERE l.ParentID = :id ORDER BY l.mainID",
          {{":id", Id(invoice)}}, [&](const TRow& v) {
            const long long party = ValueToInteger(v[0]);
            // Testing count first keeps the lookup from adding a blank item. An unknown item gives
            // null, and the line prints with empty texts and, lacking its own rate, 0.
            const TItem* item = purchase && items.count(party) ? &items[party] : nullptr;
            // A line without its own rate prints its account's, or on a purchase its item's.
            const double ownRate = Number(v[5]);
            const double rate = ownRate > 0 ? ownRate : purchase ? (item ? item->rate : 0) : Number(v[11]);
            // The SAC code wins over the HSN code in both cases.
            const std::string hsnOfLine = purchase ? (!item ? "" : !item->sac.empty() ? item->sac : item->hsn)
                                                   : (!Text(v[10]).empty() ? Text(v[10]) : Text(v[9]));
            const std::string n = std::to_string(lines.Count() + 1);
            TDocumentLines::TKeys keys{{d::SrNo1, n}};
            if (purchase) {
              keys.insert(keys.end(), {{d::ItemName, item ? item->name : ""},
                                       {d::HSN, hsnOfLine},
                                       {d::Unit, !item ? "" : !item->unit.empty() ? item->unit : item->saleUnit},
                                       {d::Qty, PrintQuantity(Number(v[6]), 3)},
                                       {d::Rate, PrintAmount(Number(v[7]))}});
            } else {
              keys.insert(keys.end(), {{d::ItemName, Text(v[8])}, {d::HSN, hsnOfLine}});
            }
            keys.insert(keys.end(), {{d::GSTRate, PrintLineRate(rate)}, {d::Amt, PrintAmount(Number(v[1]))}});
            lines.Line(keys);
            // The match uses the rate as resolved above. Lines of one account with 100 at 12, 200
            // at 0 (the account's 12) and 100 at 18 give two rows: 300 at 12 and 100 at 18.
            auto at = std::find_if(rows.begin(), rows.end(),
                                   [&](const TTaxSummaryRow& r) { return r.itemID == party && r.rate == rate; });
            if (at == rows.end()) {
              TTaxSummaryRow row;
              row.itemID = party;
              row.hsnCode = hsnOfLine;
              row.rate = rate;
              rows.push_back(row);
              hsn.push_back(hsnOfLine);
              // The old iterator is no longer valid after push_back, so it is set to the new last
              // row. The hsn list grows in step with rows and must keep the same order.
              at = rows.end() - 1;
            }
            at->gross += Number(v[1]);
            at->cgst += Number(v[2]);
            at->sgst += Number(v[3]);
            at->igst += Number(v[4]);
          });
  // The closing amounts come from the invoice's own row, not from the sums of its lines.
  if (!rows.empty()) {
    TBillClosing closing;
    closing.amount = gross;
    closing.cgst = cgst;
    closing.sgst = sgst;
    closing.igst = igst;
    closing.unionTerritory = IsUTState;
    for (const TClosingRow& r : ClosingRows(closing)) lines.Line(r.keys);
  }
  // Details and summary share 28 rows. One summary row and its total take two, leaving 27 - 1 = 26
  // for details; two rows leave 25. Without lines there is no summary, and fillers take all 28.
  lines.PadTo(rows.empty() ? 28 : 27 - static_cast<int>(rows.size()));
  int last = lines.Count();
  if (!rows.empty()) {
    WriteTaxSummary(file, 1, rows, taxKind, hsn, {gross, cgst, sgst, igst}, SelfInvoiceRate);
    // The last number is then the summary's, its total row included: 2 for one summary row.
    last = static_cast<int>(rows.size()) + 1;
  }

  TFirmRow firm;
  // The firm's row comes from the system connection, while the state's name below is read from the
  // data connection.
  system.ForEachRow("SELECT * FROM mst_Firm WHERE FirmID = :firm", {{":firm", Id(CurrentFirmID)}},
                    [&](const std::vector<std::string>& names, const TRow& v) {
                      for (size_t i = 0; i < names.size(); ++i) firm.f[names[i]] = Text(v[i]);
                    });
  const std::string stateName =
      Text(data.Scalar("SELECT StateName FROM mst_State WHERE mainID = :id", {{":id", TValue{firm["StateID"]}}}));
  // StateID is a list index, not the printed code: index 11 prints as 24-Gujarat.
  const std::string state = StateCodeOfListIndex(firm["StateID"]) + "-" + stateName;
  const std::vector<std::string> address = FirmAddress(firm);
  file.Section(MasterSection(1));
  file.Key(m::SrNo, std::to_string(last));
  file.Key(m::Format, std::to_string(taxKind));
  if (taxKind == 1) {
    file.Key(m::SumHead1, "Central Tax");
    file.Key(m::SumHead2, IsUTState ? "UT Tax" : "State Tax");
  } else {
    // The single integrated tax goes under the second heading, and the first is not written.
    file.Key(m::SumHead2, "Inter State Tax");
  }
  file.Key(m::Title, firm["BillTitle"]);
  file.Key(m::FirmName, CurrentFirmName);
  for (int k = 1; k <= 5; ++k) file.Key(m::fAdd(k), address[static_cast<size_t>(k - 1)]);
  file.Key(m::fState, state);
  file.Key(m::fGSTIN, firm["GSTIN"]);
  file.Key(m::IsRevCharge, "Yes");
  // The firm is both supplier and recipient: the party block repeats the firm.
  file.Key(m::Party, CurrentFirmName);
  for (int k = 1; k <= 5; ++k) file.Key(m::Add(k), address[static_cast<size_t>(k - 1)]);
  file.Key(m::State, state);
  file.Key(m::GSTIN, firm["GSTIN"]);
  file.Key(m::InvNo, Text(head[0]));
  // The first ten characters drop any time after the date, which the format would not accept.
  file.Key(m::InvDate, PrintDate(QDate::fromString(QString::fromStdString(Text(head[1]).substr(0, 10)), "yyyy-MM-dd")));
  file.Key(m::NetAmt, PrintAmount(net));
  file.Key(m::InWords, RupeesInWords(net));
  file.Key(m::InWordsTax, RupeesInWords(cgst + sgst + igst));
  for (int k = 1; k <= 5; ++k) file.Key(m::Terms(k), firm["Terms" + std::to_string(k)]);
  // Bank1 decides for the whole block: when it is empty, none of the three bank lines is written.
  if (!firm["Bank1"].empty()) {
    file.Key(m::Bank(1), "Bank Details :-");
    file.Key(m::Bank(2), "Bank Name : " + Bold(firm["Bank1"] + ", " + firm["Bank2"]));
    file.Key(m::Bank(3), "A/c.No.: " + Bold(firm["Bank3"]) + ", IFSC : " + Bold(firm["Bank4"]));
  }
  file.Key(m::ForName, "For " + firm["FirmName"]);
  file.Key(m::IsUT, PrintFlag(IsUTState));
  file.Key(m::Invoice, kSelfInvoiceTitle);
  file.Blank();
  return file;
}

}  // namespace tarn
