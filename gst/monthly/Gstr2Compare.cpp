/*
 * Compares our purchase invoices of a period with the supplier invoices stored in D2_B2B, links
 * those that agree and keeps a decision for the others. LoadCompareData comes first: it fills both
 * sides and their rate lines, which the other methods read and change. LinkID carries the state: 0
 * is undecided, a positive value is the partner's SrNo on the other side, -1 is decided without a
 * partner. TGstr2SupplierCompare changes one supplier in memory; SaveSupplier, or RefreshMatching
 * with doMatch, stores the links and statuses. BuildSummary and StatusReport read the outcome.
 */
#include "gst/monthly/Gstr2Compare.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "framework/GeneralFunctionTax.h"
#include "gst/monthly/Gstr2Sections.h"
#include "gst/monthly/Gstr2Workbooks.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kAllGstinNotMatched = "All GSTIN not match, Please Match First to generate JSON file ?";
const char* const kSelectOnlyOne = "Please Select Only One Record For Compare";
const char* const kRemoveSelection = "Please remove selection for accept";
const char* const kNotApply = "Not Apply";

namespace {

// A null column becomes an empty string, so the callers need no null test of their own.
std::string Text(const TValue& v) { return std::holds_alternative<std::monostate>(v) ? std::string() : ValueToString(v); }

QDate DateOf(const TValue& v) {
  const std::string text = Text(v);
  // Ten characters are the date part: "2024-06-12 00:00:00" gives 12 June 2024. A shorter text, an
  // empty one included, gives the null date.
  const QDate d = text.size() < 10 ? QDate() : QDate::fromString(QString::fromStdString(text.substr(0, 10)), Qt::ISODate);
  // A date not later than the zero date stands for none.
  return d.isValid() && d > QDate(1899, 12, 30) ? d : QDate();
}

// The totals of an invoice come from its rate lines, so each line must be added exactly once.
// InvAmt is left out because it comes from the invoice itself.
void AddRateSums(TCmpInvoice& invoice, const TCmpRate& r) {
  invoice.TValue += r.TValue;
  invoice.IGST += r.IGST;
  invoice.CGST += r.CGST;
  invoice.SGST += r.SGST;
  invoice.Cess += r.Cess;
}

// Invoice numbers as both sides write them: blanks around them and letter case do not count.
std::string NumberKey(const std::string& number) {
  // Blanks inside the number still count: " inv-7 " and "INV-7" give the same key, "INV 7" and
  // "INV7" do not.
  return QString::fromStdString(number).trimmed().toUpper().toStdString();
}

// Compared as text of two decimals, so binary noise below the paisa does not separate equal
// amounts: 1180.0000001 and 1180 both read "1180.00".
bool SameAmount(double a, double b) { return FormatFloat("0.00", a) == FormatFloat("0.00", b); }

bool Within(double own, double portal, double tolerance) {
  // Both ends count; the slack keeps a bound such as 9995.00 from falling out by binary noise.
  constexpr double slack = 1e-7;
  // With own 10000 and tolerance 5, portal values from 9995.00 to 10005.00 fit and 9994.99 does
  // not, as the slack is far smaller than a paisa.
  return portal >= own - tolerance - slack && portal <= own + tolerance + slack;
}

std::string Amount(double v) { return FormatFloat("0.00", v); }

void PutSide(TNamedValues& record, const char* prefix, const std::string& number, const QDate& date, double amount,
             double tvalue, double igst, double cgst, double sgst, double cess, const std::string& state) {
  // Prefix and field name together must spell the names in the band of CompareTemplateSheet, such
  // as A_InvNo or D_TValue; a field renamed here has to be renamed there too.
  const std::string p = prefix;
  record.insert(record.end(), {{p + "InvNo", number},
                               {p + "InvDate", Gstr2DateText(date)},
                               {p + "InvAmt", Amount(amount)},
                               {p + "TValue", Amount(tvalue)},
                               {p + "IGST", Amount(igst)},
                               {p + "CGST", Amount(cgst)},
                               {p + "SGST", Amount(sgst)},
                               {p + "Cess", Amount(cess)},
                               {p + "StateName", state}});
}

void PutSide(TNamedValues& record, const char* prefix, const TCmpSide& s) {
  // A side that was not filled adds no fields to the record, so a decision without a partner does
  // not show a row of zero amounts for the absent invoice.
  if (s.Filled) PutSide(record, prefix, s.InvNo, s.InvDt, s.InvAmt, s.TValue, s.IGST, s.CGST, s.SGST, s.Cess, s.StateName);
}

void PutSide(TNamedValues& record, const char* prefix, const TCmpInvoice& i) {
  PutSide(record, prefix, i.InvNo, i.InvDt, i.InvAmt, i.TValue, i.IGST, i.CGST, i.SGST, i.Cess, i.StateName);
}

}  // namespace

std::string CompareStatusText(const std::string& status) {
  if (status == "A") return "Accepted";
  if (status == "M") return "Modified";
  if (status == "R") return "Rejected";
  if (status == "I") return "Inserted";
  // Any other status ends here, the empty one too, for example a pair whose portal invoice was not
  // found by LoadSupplierPairs.
  return "Mismatch";
}

std::filesystem::path CompareReportFile(const std::string& periodFolder) {
  return std::filesystem::path(periodFolder) / "Compare_Status_Report.xlsx";
}

TTemplateSheet CompareTemplateSheet() {
  std::vector<std::string> headings = {"Status", "GSTIN"}, band = {"<#xDetail.Status>", "<#xDetail.GSTIN>"};
  // Our nine columns come first, then the portal's nine in the same order, which with Status and
  // GSTIN makes twenty. Headings and band are filled in the same step so that each caption stays
  // above its own field.
  for (const char* side : {"A_", "D_"}) {
    const bool ours = side[0] == 'A';
    for (const auto& [field, caption] : std::vector<std::pair<std::string, std::string>>{
             {"InvNo", "Inv.No."}, {"InvDate", "Inv.Date"}, {"InvAmt", "Inv.Amount"}, {"TValue", "Taxable Value"},
             {"IGST", "IGST"}, {"CGST", "CGST"}, {"SGST", "SGST"}, {"Cess", "Cess"}, {"StateName", "State"}}) {
      headings.push_back(std::string(ours ? "Our " : "GSTN ") + caption);
      band.push_back("<#xDetail." + std::string(side) + field + ">");
    }
  }
  return {"Compare", "Compare Status Report", headings, 5,
          {{"GSTIN", "<#GSTIN>"}, {"Name", "<#Name>"}, {"Period", "<#Period>"}}, {band}};
}

TCmpSide CopyInvoice(const TCmpInvoice& i) {
  TCmpSide s;
  // Filled tells a copied invoice from the empty side of a pair; PutSide relies on it.
  s.Filled = true;
  s.InvNo = i.InvNo;
  s.InvDt = i.InvDt;
  s.InvAmt = i.InvAmt;
  s.StateName = i.StateName;
  s.Type = i.InvTypeID;
  // The link is copied as it stands now. A caller that links the invoice after copying must set
  // the copy's LinkID itself, as Match does.
  s.LinkID = i.LinkID;
  s.SrNo = i.SrNo;
  s.TValue = i.TValue;
  s.IGST = i.IGST;
  s.CGST = i.CGST;
  s.SGST = i.SGST;
  s.Cess = i.Cess;
  return s;
}

// Rebuilds everything from the section's rows and the stored portal rows, so pointers handed out
// earlier by Of, OurInvoice or PortalInvoice are invalid afterwards, and decisions not yet stored
// are lost.
void TGstr2CompareSet::LoadCompareData(TConnection& data) {
  qMain.clear();
  qDetail.clear();
  qDetail1.clear();
  qDetail2.clear();
  qSubDetail1.clear();
  qSubDetail2.clear();
  const TGstr2Section& own = gstr2_.Sections.B2BR;

  // Our suppliers in the order of their first invoice, then the portal's by GSTIN.
  for (const TGstr2Invoice& inv : own.rows) {
    // A_Amount marks a supplier who has invoices of ours, and D_Amount one the portal has. The
    // later methods test these two before they look up either side.
    auto row = std::find_if(qMain.begin(), qMain.end(), [&](const TCmpSupplier& s) {
      return s.A_Amount && s.A_GSTIN == inv.GSTIN;
    });
    if (row == qMain.end()) {
      qMain.push_back({inv.GSTIN, 0.0, {}, {}, 0});
      // The iterator is taken anew because push_back may have moved the vector's storage.
      row = qMain.end() - 1;
    }
    *row->A_Amount += inv.InvAmt;
  }
  const TGstr2Period& p = gstr2_.Period;
  const TParams period = {{":fy", TValue{static_cast<long long>(p.FinYearID)}},
                          {":m", TValue{static_cast<long long>(p.PeriodNo)}},
                          {":y", TValue{static_cast<long long>(p.PeriodYear)}},
                          {":firm", TValue{static_cast<long long>(p.FirmID)}}};
  // Both portal queries share this filter and the parameters above, so the supplier totals and the
  // invoices cover the same period and firm.
  const std::string where = " WHERE FinYearID = :fy AND iMonth = :m AND iYear = :y AND FirmID = :firm";
  data.ForEachRow("SELECT GSTIN, Sum(InvAmt) FROM D2_B2B" + where + " GROUP BY GSTIN ORDER BY GSTIN", period,
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    const std::string gstin = Text(v[0]);
                    auto row = std::find_if(qMain.begin(), qMain.end(), [&](const TCmpSupplier& s) {
                      return s.A_Amount && s.A_GSTIN == gstin;
                    });
                    // A supplier known to both sides gets the portal's GSTIN and sum in the
                    // existing row; otherwise a row with an empty A_GSTIN and no A_Amount is
                    // added. GROUP BY yields each GSTIN once, so portal rows need no search among
                    // themselves.
                    if (row == qMain.end()) {
                      qMain.push_back({{}, {}, gstin, ValueToDouble(v[1]), 0});
                    } else {
                      row->D_GSTIN = gstin;
                      row->D_Amount = ValueToDouble(v[1]);
                    }
                  });

  // Our invoices with their rate lines; the credit we claim is the tax.
  for (const TGstr2Invoice& inv : own.rows) {
    TCmpInvoice i;
    i.SrNo = inv.PK;
    i.GSTIN = inv.GSTIN;
    i.InvNo = inv.InvNo;
    // The same zero-date rule as in DateOf, so that missing dates compare alike on both sides.
    i.InvDt = inv.InvDate.isValid() && inv.InvDate > QDate(1899, 12, 30) ? inv.InvDate : QDate();
    i.InvAmt = inv.InvAmt;
    i.StateName = StateLabelOfListIndex(inv.StateID);
    i.InvTypeID = inv.InvType;
    i.IsRCharge = "No";
    i.Status = inv.Status;
    // Links and statuses stored earlier come back with the row, so a reload keeps what was already
    // decided.
    i.LinkID = inv.PortalLinkID;
    for (const TGstr2Rate& r : own.rates) {
      if (r.FK != inv.PK) continue;
      // The tax amounts are given twice: first as the tax of the line, then as the credit claimed
      // on it.
      const TCmpRate line{inv.PK, r.Value, r.Rate, r.IGST, r.CGST, r.SGST, r.Cess, EligibilityCode(inv.ITCType),
                          r.IGST,  r.CGST,  r.SGST, r.Cess};
      qSubDetail1.push_back(line);
      AddRateSums(i, line);
    }
    qDetail1.push_back(std::move(i));
  }

  // The portal's invoices with theirs, as stored.
  data.ForEachRow(
      "SELECT mainID, GSTIN, InvNo, InvDt, InvAmt, StateID, InvTypeID, IsRCharge, IsStatus, ChkSum, CFS, LinkID "
      "FROM D2_B2B" + where + " ORDER BY mainID",
      period, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        TCmpInvoice i;
        i.SrNo = static_cast<int>(ValueToInteger(v[0]));
        i.GSTIN = Text(v[1]);
        i.InvNo = Text(v[2]);
        i.InvDt = DateOf(v[3]);
        i.InvAmt = ValueToDouble(v[4]);
        i.StateName = StateLabelOfListIndex(Text(v[5]));
        i.InvTypeID = Text(v[6]);
        i.IsRCharge = Text(v[7]);
        i.Status = Text(v[8]);
        i.ChkSum = Text(v[9]);
        i.CFS = Text(v[10]);
        i.LinkID = ValueToInteger(v[11]);
        qDetail2.push_back(std::move(i));
      });
  // The loop runs by reference over the finished vector, so the sums land in the stored invoices
  // and not in copies.
  for (TCmpInvoice& i : qDetail2)
    data.ForEachRow(
        "SELECT TValue, Rate, IGST, CGST, SGST, Cess, ElgTypeID, ITC_IGST, ITC_CGST, ITC_SGST, ITC_Cess "
        "FROM D2_B2BDtl WHERE ParentID = :id ORDER BY mainID",
        {{":id", TValue{static_cast<long long>(i.SrNo)}}},
        [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
          const TCmpRate line{i.SrNo,
                              ValueToDouble(v[0]),
                              ValueToDouble(v[1]),
                              ValueToDouble(v[2]),
                              ValueToDouble(v[3]),
                              ValueToDouble(v[4]),
                              ValueToDouble(v[5]),
                              Text(v[6]),
                              ValueToDouble(v[7]),
                              ValueToDouble(v[8]),
                              ValueToDouble(v[9]),
                              ValueToDouble(v[10])};
          qSubDetail2.push_back(line);
          AddRateSums(i, line);
        });
  // Loading does not match anything; it works out the suppliers' ticks and the summary from the
  // links just read.
  RefreshMatching(data, false);
}

// The result points into the given vector: a change made through it changes the set, and it holds
// only until that vector is rebuilt. The order matters too, since MatchSupplier gives the earlier
// invoice the first choice.
std::vector<TCmpInvoice*> TGstr2CompareSet::Of(std::vector<TCmpInvoice>& side, const std::string& gstin,
                                               bool undecidedOnly) {
  std::vector<TCmpInvoice*> out;
  for (TCmpInvoice& i : side)
    if (i.GSTIN == gstin && (!undecidedOnly || i.LinkID == 0)) out.push_back(&i);
  // Date, then value; invoices equal in both keep the order they were read in.
  std::stable_sort(out.begin(), out.end(), [](const TCmpInvoice* a, const TCmpInvoice* b) {
    // An invoice without a date sorts before the dated ones, as a null QDate is less than any
    // valid one.
    if (a->InvDt != b->InvDt) return a->InvDt < b->InvDt;
    return a->InvAmt < b->InvAmt;
  });
  return out;
}

std::vector<TCmpInvoice*> TGstr2CompareSet::OurInvoices(const std::string& gstin, bool undecidedOnly) {
  return Of(qDetail1, gstin, undecidedOnly);
}

std::vector<TCmpInvoice*> TGstr2CompareSet::PortalInvoices(const std::string& gstin, bool undecidedOnly) {
  return Of(qDetail2, gstin, undecidedOnly);
}

// Each side has its own numbering, PK here and mainID on the portal's side, so the same SrNo can
// occur on both and must be looked up on the side it belongs to. An unknown number gives null.
TCmpInvoice* TGstr2CompareSet::OurInvoice(int srNo) {
  for (TCmpInvoice& i : qDetail1)
    if (i.SrNo == srNo) return &i;
  return nullptr;
}

TCmpInvoice* TGstr2CompareSet::PortalInvoice(int srNo) {
  for (TCmpInvoice& i : qDetail2)
    if (i.SrNo == srNo) return &i;
  return nullptr;
}

// These are copies; changing them does not change the set.
std::vector<TCmpRate> TGstr2CompareSet::OurRates(int srNo) const {
  std::vector<TCmpRate> out;
  for (const TCmpRate& r : qSubDetail1)
    if (r.SrNo == srNo) out.push_back(r);
  return out;
}

std::vector<TCmpRate> TGstr2CompareSet::PortalRates(int srNo) const {
  std::vector<TCmpRate> out;
  for (const TCmpRate& r : qSubDetail2)
    if (r.SrNo == srNo) out.push_back(r);
  return out;
}

// Links invoices of one supplier in memory; the caller stores the result. Example with tolerance 5
// and no equal numbers: ours are 1000 and 1003, the portal has 1003. The exact pass gives it to
// our 1003, and our 1000 stays undecided. Were the near pass run first, our 1000 would have taken
// it.
void TGstr2CompareSet::MatchSupplier(const std::string& gstin) {
  const std::vector<TCmpInvoice*> ours = OurInvoices(gstin, false), portal = PortalInvoices(gstin, false);
  const double tolerance = CompAmt();
  // Greedy in the sets' order: each invoice of ours takes the earliest
  // undecided portal invoice that fits. Pairs of the same invoice number go
  // first, so that two invoices of equal value are not crossed; then the
  // value alone, equal before near, so an exact partner is never taken by a near one.
  auto pass = [&](bool sameNumber, bool near) {
    for (TCmpInvoice* o : ours) {
      // Invoices decided alone, with LinkID -1, are passed over as well as linked ones, so
      // decisions made by hand survive an automatic run.
      if (o->LinkID != 0) continue;
      for (TCmpInvoice* p : portal) {
        if (p->LinkID != 0) continue;
        // An empty number is not evidence of the same invoice: two blank numbers would otherwise
        // pair in the passes by number.
        if (sameNumber && (NumberKey(o->InvNo).empty() || NumberKey(o->InvNo) != NumberKey(p->InvNo))) continue;
        if (!(near ? Within(o->InvAmt, p->InvAmt, tolerance) : SameAmount(o->InvAmt, p->InvAmt))) continue;
        // Both sides must name each other: LoadSupplierPairs follows our link to the portal
        // invoice, while BuildSummary counts the pair by the portal's link and status.
        p->LinkID = o->SrNo;
        p->Status = "A";
        o->LinkID = p->SrNo;
        break;
      }
    }
  };
  pass(true, false);
  // A tolerance of zero or less leaves just the two exact passes.
  if (tolerance > 0) pass(true, true);
  pass(false, false);
  if (tolerance > 0) pass(false, true);
}

// Writes links and statuses of both lists to where LoadCompareData reads them: ours to the
// section's rows in memory, the portal's to the table. It opens no transaction itself, so its
// callers wrap it in one and put the rows in memory back when it fails.
void TGstr2CompareSet::Store(TConnection& data, const std::vector<TCmpInvoice*>& ours,
                             const std::vector<TCmpInvoice*>& portal) {
  for (const TCmpInvoice* o : ours)
    for (TGstr2Invoice& row : gstr2_.Sections.B2BR.rows)
      if (row.PK == o->SrNo) {
        row.PortalLinkID = o->LinkID;
        row.Status = o->Status;
      }
  for (const TCmpInvoice* p : portal)
    data.Execute("UPDATE D2_B2B SET LinkID = :link, IsStatus = :status WHERE mainID = :id",
                 {{":link", TValue{p->LinkID}}, {":status", TValue{p->Status}},
                  {":id", TValue{static_cast<long long>(p->SrNo)}}});
}

// With doMatch it links and stores first; in either case it then renews the ticks of the chosen
// suppliers and the whole summary. An empty onlyGSTIN chooses every supplier.
void TGstr2CompareSet::RefreshMatching(TConnection& data, bool doMatch, const std::string& onlyGSTIN) {
  // One supplier is named by our GSTIN: a supplier only the portal knows has nothing of ours to match.
  auto chosen = [&](const TCmpSupplier& s) { return onlyGSTIN.empty() || s.A_GSTIN == onlyGSTIN; };
  if (doMatch) {
    // Matched in memory and stored together; a failed store puts both back.
    const std::vector<TCmpInvoice> ours = qDetail1, portal = qDetail2;
    // A rollback undoes the table's updates but not what Store wrote into these rows, so a copy is
    // needed as for the two detail lists.
    const std::vector<TGstr2Invoice> own = gstr2_.Sections.B2BR.rows;
    try {
      data.InTransaction([&] {
        for (const TCmpSupplier& s : qMain) {
          if (!chosen(s)) continue;
          // Invoices of different suppliers are never linked.
          if (s.A_Amount && s.D_Amount) MatchSupplier(s.A_GSTIN);
          // Suppliers with one side only are stored too, though nothing was matched for them, so
          // that links and statuses already set in memory are kept.
          Store(data, s.A_Amount ? OurInvoices(s.A_GSTIN, false) : std::vector<TCmpInvoice*>{},
                s.D_Amount ? PortalInvoices(s.D_GSTIN, false) : std::vector<TCmpInvoice*>{});
        }
      });
    } catch (...) {
      qDetail1 = ours;
      qDetail2 = portal;
      gstr2_.Sections.B2BR.rows = own;
      throw;
    }
  }
  for (TCmpSupplier& s : qMain) {
    if (!chosen(s)) continue;
    // Waiting is an invoice neither linked nor given a status: a portal invoice
    // whose status outlived its link does not hold the tick back.
    auto waiting = [](const TCmpInvoice* i) { return i->LinkID == 0 && i->Status.empty(); };
    bool done = true;
    // The lists hold undecided invoices only, so here an invoice waits when its status is empty.
    // One such invoice on either side is enough to take the tick away.
    if (s.A_Amount)
      for (const TCmpInvoice* i : OurInvoices(s.A_GSTIN, true)) done = done && !waiting(i);
    if (done && s.D_Amount)
      for (const TCmpInvoice* i : PortalInvoices(s.D_GSTIN, true)) done = done && !waiting(i);
    s.IsMatch = done ? 1 : 0;
  }
  BuildSummary();
}

// Rebuilds qDetail for one supplier from the links, replacing the pairs of the supplier shown
// before. Linked pairs and inserted invoices come from our side; what was decided on the portal
// alone comes from the second loop.
void TGstr2CompareSet::LoadSupplierPairs(const std::string& gstin) {
  qDetail.clear();
  for (TCmpInvoice* o : OurInvoices(gstin, false)) {
    if (o->LinkID == 0) continue;
    TCmpPair pair;
    pair.GSTIN = gstin;
    pair.A = CopyInvoice(*o);
    if (o->LinkID > 0) {
      const TCmpInvoice* p = PortalInvoice(static_cast<int>(o->LinkID));
      // When the partner is no longer found, the pair keeps our side alone with an empty status,
      // and the report calls it a mismatch.
      if (p) pair.D = CopyInvoice(*p);
      // The decision on a linked pair is kept on the portal invoice, since matching sets no status
      // on ours.
      pair.IsStatus = p ? p->Status : std::string();
    } else {
      pair.IsStatus = o->Status;
    }
    qDetail.push_back(std::move(pair));
  }
  for (TCmpInvoice* p : PortalInvoices(gstin, false)) {
    // Portal invoices with a positive link were already listed with our partner; taking them here
    // would show the pair twice.
    if (p->LinkID != -1) continue;
    TCmpPair pair;
    pair.GSTIN = gstin;
    pair.D = CopyInvoice(*p);
    pair.IsStatus = p->Status;
    qDetail.push_back(std::move(pair));
  }
}

void TGstr2CompareSet::BuildSummary() {
  enum { kAccepted, kModified, kInserted, kRejected, kPending, kGroups };
  // The names follow the order of the enum above, which is also the order of the rows in qSum.
  static const char* const names[kGroups] = {"Accepted", "Modified", "Inserted", "Rejected", "Pending"};
  TCmpSumRow groups[kGroups];
  for (int g = 0; g < kGroups; ++g) groups[g].GroupName = names[g];
  auto add = [&](int g, const TCmpInvoice& i) {
    TCmpSumRow& r = groups[g];
    ++r.Nos;
    r.TValue += i.TValue, r.IGST += i.IGST, r.CGST += i.CGST, r.SGST += i.SGST, r.Cess += i.Cess;
    r.InvAmt += i.InvAmt;
  };
  for (const TCmpSupplier& s : qMain) {
    // Our undecided invoices count only while the portal shows none undecided for the supplier.
    bool portalPending = false;
    // The portal side goes first because our loop below needs portalPending complete. With one
    // undecided portal invoice and two of ours, one is pending; with none on the portal, our two
    // are.
    if (s.D_Amount)
      for (const TCmpInvoice* p : PortalInvoices(s.D_GSTIN, false)) {
        if (p->LinkID == 0) {
          add(kPending, *p);
          portalPending = true;
        } else if (p->Status == "A") {
          add(kAccepted, *p);
        } else if (p->Status == "M") {
          add(kModified, *p);
        } else if (p->Status == "R") {
          add(kRejected, *p);
        }
      }
    if (s.A_Amount)
      for (const TCmpInvoice* o : OurInvoices(s.A_GSTIN, false)) {
        // A linked invoice of ours is not counted here, as its portal partner has already been
        // counted; only inserted and undecided ones remain.
        if (o->LinkID == -1 && o->Status == "I") add(kInserted, *o);
        else if (o->LinkID == 0 && !portalPending) add(kPending, *o);
      }
  }
  qSum.clear();
  for (const TCmpSumRow& g : groups)
    if (g.Nos > 0) qSum.push_back(g);
  PendingCount = groups[kPending].Nos;
  // Rejected invoices are taken off the total, in the count as in the amounts; pending ones stay out.
  TCmpSumRow total;
  total.GroupName = kCmpTotalRow;
  // With five accepted invoices of 5000 in all and one rejected of 800, the total shows 4 invoices
  // and 4200.
  for (int g : {kAccepted, kModified, kInserted, kRejected}) {
    const double sign = g == kRejected ? -1 : 1;
    const TCmpSumRow& r = groups[g];
    total.Nos += g == kRejected ? -r.Nos : r.Nos;
    total.TValue += sign * r.TValue, total.IGST += sign * r.IGST, total.CGST += sign * r.CGST;
    total.SGST += sign * r.SGST, total.Cess += sign * r.Cess, total.InvAmt += sign * r.InvAmt;
  }
  // The total is added even when every group is empty, so qSum has at least one row.
  qSum.push_back(total);
}

// A set without suppliers counts as all matched, since zero equals zero.
bool TGstr2CompareSet::AllMatched() const { return MatchedSuppliers() == static_cast<int>(qMain.size()); }

int TGstr2CompareSet::MatchedSuppliers() const {
  return static_cast<int>(std::count_if(qMain.begin(), qMain.end(), [](const TCmpSupplier& s) { return s.IsMatch != 0; }));
}

void TGstr2CompareSet::SaveSupplier(TConnection& data, const std::string& gstin) {
  // Both sides or neither: a store cut short would leave links that one side holds and the other not.
  const std::vector<TGstr2Invoice> own = gstr2_.Sections.B2BR.rows;
  try {
    data.InTransaction([&] { Store(data, OurInvoices(gstin, false), PortalInvoices(gstin, false)); });
  } catch (...) {
    // Only the section's rows are put back. The links and decisions in the detail lists stay as
    // the user left them, so the save can be repeated.
    gstr2_.Sections.B2BR.rows = own;
    throw;
  }
}

// Goes through the suppliers in the order of qMain and lists the decided pairs of each, then its
// undecided invoices one side per row. It uses qDetail as working space, which afterwards holds
// the pairs of the last supplier loaded.
TGstr2CompareSet::TReport TGstr2CompareSet::StatusReport() {
  TReport report;
  for (const TCmpSupplier& s : qMain) {
    const std::string gstin = s.GSTIN();
    if (gstin.empty()) {
      // The report stops at a supplier without GSTIN; the records gathered so far are returned,
      // and complete tells the caller that they are not the whole.
      report.complete = false;
      return report;
    }
    LoadSupplierPairs(gstin);
    for (const TCmpPair& pair : qDetail) {
      TNamedValues record = {{"Status", CompareStatusText(pair.IsStatus)}, {"GSTIN", pair.GSTIN}};
      PutSide(record, "A_", pair.A);
      PutSide(record, "D_", pair.D);
      report.records.push_back(std::move(record));
    }
    using TSide = std::pair<const char*, std::vector<TCmpInvoice*>>;
    for (const TSide& side : {TSide{"A_", OurInvoices(gstin, true)}, TSide{"D_", PortalInvoices(gstin, true)}})
      for (const TCmpInvoice* i : side.second) {
        TNamedValues record = {{"Status", "Pending"}, {"GSTIN", gstin}};
        PutSide(record, side.first, *i);
        report.records.push_back(std::move(record));
      }
  }
  return report;
}

// ---- One supplier ------------------------------------------------------------

void TGstr2SupplierCompare::ClearMarks() {
  // Linked invoices too: a mark left on one would come back with it when its link is removed.
  for (TCmpInvoice* i : set_.OurInvoices(SupplierGSTIN, false)) i->IsSelect = 0;
  for (TCmpInvoice* i : set_.PortalInvoices(SupplierGSTIN, false)) i->IsSelect = 0;
}

// Marks and counters are reset together, because ToggleSelect decides by the counter and Match by
// the marks.
void TGstr2SupplierCompare::ClearSelection() {
  ClearMarks();
  OurSelected = PortalSelected = 0;
}

std::string TGstr2SupplierCompare::ToggleSelect(TCmpInvoice& invoice, bool ours) {
  int& count = ours ? OurSelected : PortalSelected;
  // Taking a mark off is possible at any count. A second mark on the same side is refused with a
  // message and changes nothing; an empty result means the toggle was done.
  if (invoice.IsSelect != 0) {
    invoice.IsSelect = 0;
    --count;
    return {};
  }
  if (count >= 1) return kSelectOnlyOne;
  invoice.IsSelect = 1;
  ++count;
  return {};
}

// Links the marked invoice of ours with the marked one of the portal as accepted. Like the other
// decisions here it changes memory only, until SaveSupplier stores it.
void TGstr2SupplierCompare::Match() {
  TCmpInvoice *ours = nullptr, *portal = nullptr;
  for (TCmpInvoice* i : OurList())
    if (i->IsSelect == 1 && !ours) ours = i;
  for (TCmpInvoice* i : PortalList())
    if (i->IsSelect == 1 && !portal) portal = i;
  if (!ours || !portal) {
    // A counter without its mark links nothing; the marks start again.
    ClearSelection();
    return;
  }
  TCmpPair pair;
  pair.GSTIN = SupplierGSTIN;
  pair.A = CopyInvoice(*ours);
  // The copies were taken before the invoices were linked, so each gets its partner's number here.
  pair.A.LinkID = portal->SrNo;
  pair.D = CopyInvoice(*portal);
  pair.D.LinkID = ours->SrNo;
  pair.IsStatus = "A";
  set_.qDetail.push_back(std::move(pair));
  portal->LinkID = ours->SrNo;
  portal->Status = "A";
  portal->IsSelect = 0;
  ours->LinkID = portal->SrNo;
  ours->IsSelect = 0;
  OurSelected = PortalSelected = 0;
}

// Claims an invoice of ours that the portal lacks: the pair has no portal side, and the decision
// is kept on our invoice, where BuildSummary looks for status I.
void TGstr2SupplierCompare::Insert(TCmpInvoice& ours) {
  TCmpPair pair;
  pair.GSTIN = SupplierGSTIN;
  pair.A = CopyInvoice(ours);
  pair.IsStatus = "I";
  set_.qDetail.push_back(std::move(pair));
  ours.LinkID = -1;
  ours.Status = "I";
}

// The counterpart of Insert for a portal invoice without a partner; the status is the caller's
// choice and is kept on the portal invoice.
void TGstr2SupplierCompare::Decide(TCmpInvoice& portal, const std::string& status) {
  TCmpPair pair;
  pair.GSTIN = SupplierGSTIN;
  pair.D = CopyInvoice(portal);
  pair.IsStatus = status;
  set_.qDetail.push_back(std::move(pair));
  portal.LinkID = -1;
  portal.Status = status;
}

// A decided pair can go from accepted to rejected and back, or to modified, and a modified one can
// be modified again. From modified, neither A nor R applies. An inserted pair has no portal
// invoice, so the blank is the one key it takes. Letters must be capitals.
bool TGstr2SupplierCompare::PairKeyApplies(char key, const std::string& status) {
  switch (key) {
    case 'A': return status.empty() || status == "R";
    case 'R': return status.empty() || status == "A";
    case 'M': return status.empty() || status == "A" || status == "R" || status == "M";
    case ' ': return status == "A" || status == "M" || status == "R" || status == "I";
    default: return false;
  }
}

void TGstr2SupplierCompare::SetPairStatus(TCmpPair& pair, const std::string& status) {
  pair.IsStatus = status;
  // The pair is a copy, so the portal invoice must be changed too; otherwise the next
  // LoadSupplierPairs would bring the old status back.
  SetPortalStatus(pair.D.SrNo, status);
}

void TGstr2SupplierCompare::SetOurStatus(int srNo, const std::string& status) {
  if (TCmpInvoice* i = set_.OurInvoice(srNo)) i->Status = status;
}

void TGstr2SupplierCompare::SetPortalStatus(int srNo, const std::string& status) {
  if (TCmpInvoice* i = set_.PortalInvoice(srNo)) i->Status = status;
}

// Undoes a decision: status and link are cleared on the sides that took part, so the invoices are
// undecided again and can be matched anew. An index past the end is ignored.
void TGstr2SupplierCompare::RemovePair(size_t index) {
  if (index >= set_.qDetail.size()) return;
  const TCmpPair pair = set_.qDetail[index];
  // An inserted pair has its status on our invoice, all others on the portal's, so that is the one
  // to clear. Left in place, it would keep the invoice from counting as waiting in
  // RefreshMatching.
  if (pair.IsStatus == "I") SetOurStatus(pair.A.SrNo, "");
  else SetPortalStatus(pair.D.SrNo, "");
  // Our invoice keeps the status it had: a linked one has none.
  if (pair.A.SrNo > 0)
    if (TCmpInvoice* ours = set_.OurInvoice(pair.A.SrNo)) ours->LinkID = 0;
  if (pair.IsStatus != "I" && pair.D.SrNo > 0)
    if (TCmpInvoice* portal = set_.PortalInvoice(pair.D.SrNo)) portal->LinkID = 0;
  set_.qDetail.erase(set_.qDetail.begin() + static_cast<std::ptrdiff_t>(index));
}

// Copies the values, with the amount as text of two decimals, so the snapshot stays usable after
// Reload has rebuilt the lists. An unknown number gives a snapshot with nothing filled in.
TGstr2SupplierCompare::TPortalSnapshot TGstr2SupplierCompare::Snapshot(int portalSrNo) {
  TPortalSnapshot s;
  if (const TCmpInvoice* i = set_.PortalInvoice(portalSrNo)) {
    s.Type = i->InvTypeID, s.InvNo = i->InvNo, s.StateName = i->StateName, s.InvDt = i->InvDt;
    s.InvAmt = FormatFloat("0.00", i->InvAmt);
  }
  return s;
}

void TGstr2SupplierCompare::Reload(TConnection& data) {
  // The invoices must be loaded before the pairs, which are built from their links. The counters
  // go back to zero because the rows they counted have been replaced.
  set_.LoadCompareData(data);
  set_.LoadSupplierPairs(SupplierGSTIN);
  OurSelected = PortalSelected = 0;
}

}  // namespace tarn
