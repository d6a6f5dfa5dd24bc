/*
 * Turns classified inward documents into the rows of the return's section tables. Gstr2Tags reads
 * a document's source, type, registration and lock and answers with tags; AddSectionRows takes one
 * such tag with the document and passes both to the private method that fills that section.
 * Invoices, notes and imports become a master row with rate rows tied to it by key, while exempt
 * supplies and the HSN summary add up into shared rows. The builder writes through a reference
 * into the caller's TGstr2Sections and keeps positions in its Com table, so both have to be
 * emptied together, through the builder's Clear.
 */
#include "gst/monthly/Gstr2Sections.h"

#include "platform/Rounding.h"

namespace tarn {

namespace {

// A text cut to the width of its field.
std::string Cut(const std::string& text, size_t width) { return text.size() > width ? text.substr(0, width) : text; }

// The credit type of a one-line supply by its category.
std::string CreditType(const TGstr2Document& doc) {
  // CategoryID counts for one-line supplies alone; a purchase, line-form supply or payment is
  // "Inputs" whatever it holds there.
  if (doc.source != TGstr2Source::OneLineSupply) return "Inputs";
  if (doc.CategoryID == "C") return "Capital goods";
  if (doc.CategoryID == "S") return "Input Services";
  return "Inputs";
}

// A payment carries its tax in the Amt fields, the other sources in the plain header fields, so
// the choice between INTER and INTRA has to look in the right one.
double HeaderIGST(const TGstr2Document& doc) { return doc.source == TGstr2Source::Payment ? doc.IGSTAmt : doc.IGST; }

// A supply from the unregistered or registered family, by the party's registration.
std::string ByRegistration(const TGstr2Document& doc, const char* registered, const char* composition,
                           const char* unregistered) {
  if (doc.RegTypeID == "RR") return registered;
  if (doc.RegTypeID == "RC") return composition;
  // A "TR" party counts as registered only with a GSTIN; without one it falls through to the
  // unregistered tag.
  if (doc.RegTypeID == "TR" && !doc.GSTIN.empty()) return registered;
  return unregistered;
}

}  // namespace

// Keys run from 1 within each section, so a PK means nothing without its section. The reference
// returned points into the vector and is good only until the next Add; callers copy the PK out at
// once.
TGstr2Invoice& TGstr2Section::Add(TGstr2Invoice row) {
  row.PK = static_cast<int>(rows.size()) + 1;
  rows.push_back(std::move(row));
  return rows.back();
}

// The rate row's own PK runs over the whole section, while fk ties it to a master of the same
// section. The next AddRate may move the rows, so fill the returned one first.
TGstr2Rate& TGstr2Section::AddRate(int fk, double rate) {
  TGstr2Rate r;
  r.PK = static_cast<int>(rates.size()) + 1;
  r.FK = fk;
  r.Rate = rate;
  rates.push_back(r);
  return rates.back();
}

void TGstr2Sections::Clear() {
  for (TGstr2Section* s : {&B2BR, &B2BU, &DBNR, &DBNU, &IOG, &IOS}) s->Clear();
  Exempt.clear();
  Com.clear();
  AT.clear();
  ATAdj.clear();
}

// The match is exact, case included.
std::string EligibilityCode(const std::string& itcType) {
  if (itcType == "Inputs") return "ip";
  if (itcType == "Capital goods") return "cp";
  if (itcType == "Input Services") return "is";
  if (itcType == "Ineligible") return "no";
  return {};
}

// Only a purchase can get two tags, its section's and the summary's; every other source gets one
// or none. An empty result keeps the document out of all tables.
std::vector<std::string> Gstr2Tags(const TGstr2Document& doc) {
  const std::string& type = doc.InvTypeID;
  switch (doc.source) {
    case TGstr2Source::Purchase: {
      if (doc.Flag == "R") return {"PRET"};
      if (doc.Flag != "P") return {};
      std::vector<std::string> tags;
      // An unregistered dealer's bill enters once its self invoice has taxed it.
      if (type == "URD") {
        if (doc.Locked) tags.push_back(doc.Exempt ? "EXEMPT" : "B2BUR");
      } else if (type == "COM" || type == "EXE" || type == "NGST") {
        tags.push_back("EXEMPT");
      } else if (type == "IMP") {
        tags.push_back("IMP_GOODS");
      } else {
        tags.push_back(doc.RegTypeID == "RR" ? "B2BR" : doc.RegTypeID == "RC" ? "EXEMPT" : "B2BUR");
      }
      tags.push_back("COMMODITY");
      return tags;
    }
    case TGstr2Source::OneLineSupply:
      if (type == "URD") return doc.Locked ? std::vector<std::string>{doc.Exempt ? "EXEMPT_OIS" : "B2BUR_OIS"}
                                           : std::vector<std::string>{};
      if (type == "IOS") return {"IMP_SERVICE"};
      return {ByRegistration(doc, "B2BR_OIS", "EXEMPT_OIS", "B2BUR_OIS")};
    case TGstr2Source::LineSupply:
      if (type == "URD") return doc.Locked ? std::vector<std::string>{"B2BUR_OISM"} : std::vector<std::string>{};
      if (type == "IOS") return {"IMP_SERVICEM"};
      return {ByRegistration(doc, "B2BR_OISM", "EXEMPT_OISM", "B2BUR_OISM")};
    case TGstr2Source::Payment:
      if (doc.R_U == "U")
        return doc.Locked ? std::vector<std::string>{doc.Exempt ? "EXEMPT_PAY" : "B2BUR_PAY"}
                          : std::vector<std::string>{};
      // A payment not marked "U" enters only if it bears some tax; with all three amounts at zero
      // it gets no tag.
      if (doc.CGSTAmt + doc.SGSTAmt + doc.IGSTAmt > 0) return {"B2BR_PAY"};
      return {};
    case TGstr2Source::Note:
      if (doc.IsReturn != "Inward") return {};
      if (doc.Type == "D") return {"DBNT"};
      if (doc.Type == "C") return {"CRNT"};
      return {};
    case TGstr2Source::SaleReturn:
      return {"CRNT_S"};
  }
  return {};
}

TGstr2Builder::TGstr2Builder(TGstr2Sections& sections, std::string firmStateID,
                             std::map<std::string, std::string> stateNames,
                             std::unordered_map<long long, TGstr2Item> items)
    : s_(sections), firmStateID_(std::move(firmStateID)), stateNames_(std::move(stateNames)), items_(std::move(items)) {}

// hsnRows_ holds indexes into s_.Com. Clearing the tables alone would leave it pointing at rows
// that are gone, and Commodity would then index past the end.
void TGstr2Builder::Clear() {
  s_.Clear();
  hsnRows_.clear();
}

// An unknown state gives an empty name, not an error.
std::string TGstr2Builder::StateName(const std::string& stateID) const {
  const auto found = stateNames_.find(stateID);
  return found == stateNames_.end() ? std::string() : found->second;
}

// Each call appends or adds up without checking for earlier ones, so passing the same tag and
// document twice counts the document twice.
void TGstr2Builder::AddSectionRows(const std::string& tag, const TGstr2Document& doc) {
  if (tag == "B2BR" || tag == "B2BR_OIS" || tag == "B2BR_OISM" || tag == "B2BR_PAY")
    Invoice(s_.B2BR, doc, true);
  else if (tag == "B2BUR" || tag == "B2BUR_OIS" || tag == "B2BUR_OISM" || tag == "B2BUR_PAY")
    Invoice(s_.B2BU, doc, false);
  else if (tag == "PRET" || tag == "DBNT" || tag == "CRNT" || tag == "CRNT_S")
    Note(tag, doc);
  else if (tag == "IMP_GOODS" || tag == "IMP_SERVICE" || tag == "IMP_SERVICEM")
    Import(tag, doc);
  else if (tag == "EXEMPT" || tag == "EXEMPT_OIS" || tag == "EXEMPT_OISM" || tag == "EXEMPT_PAY")
    ExemptRow(tag, doc);
  else if (tag == "COMMODITY")
    Commodity(doc);
}

// A line's rate is the sum of its three tax rates, so a 9 + 9 line and an 18 integrated line share
// one row of 18. With lines of Gross 100 and 50 at that rate and a round-off of 0.40, the row's
// Value is 150.40.
void TGstr2Builder::MergedLines(TGstr2Section& section, int pk, const TGstr2Document& doc, bool withSplitTaxes) {
  // Rows of this document only: the rates met so far and their rows.
  std::vector<std::pair<double, size_t>> byRate;
  bool first = true;
  for (const TGstr2Line& l : doc.lines) {
    const double rate = l.CGSTRt + l.SGSTRt + l.IGSTRt;
    // One past the last row means "not found yet"; it is also the index AddRate is about to fill,
    // so the lookup below works in both cases.
    size_t at = section.rates.size();
    for (const auto& [r, index] : byRate)
      if (r == rate) at = index;
    if (at == section.rates.size()) {
      section.AddRate(pk, rate);
      byRate.emplace_back(rate, at);
    }
    TGstr2Rate& row = section.rates[at];
    row.Value += l.Gross + (first ? doc.ROff : 0.0);
    row.IGST += l.IGSTAmt;
    // Without split taxes CGST and SGST stay 0, as the goods import section wants.
    if (withSplitTaxes) {
      row.CGST += l.CGSTAmt;
      row.SGST += l.SGSTAmt;
    }
    row.Cess += l.CessAmt + l.ACessAmt;
    first = false;
  }
}

// Adds one master row, then the rate rows in the shape its source has: merged lines, a single
// header row, or one row for each line. The flag picks the bill number of a line-form supply and
// decides whether the GSTIN is kept.
void TGstr2Builder::Invoice(TGstr2Section& section, const TGstr2Document& doc, bool registered) {
  TGstr2Invoice m;
  const bool payment = doc.source == TGstr2Source::Payment;
  if (payment) m.InvNo = doc.SrNo1;
  else if (doc.source == TGstr2Source::OneLineSupply) m.InvNo = doc.BillNo;
  // The unregistered dealer's line-form supply goes by its own serial number.
  else if (doc.source == TGstr2Source::LineSupply && !registered) m.InvNo = doc.BillNo;
  else m.InvNo = doc.BillNo1;
  m.InvNo = Cut(m.InvNo, 16);
  m.InvDate = doc.BillDate;
  m.InvAmt = doc.Net;
  m.StateID = Cut(doc.StateID, 2);
  m.StateName = Cut(StateName(doc.StateID), 20);
  if (registered) m.GSTIN = Cut(doc.GSTIN, 15);
  m.Name = Cut(doc.PartyName, 80);  // the screen names every supplier
  m.InvType = "R";
  m.LinkID = doc.mainID;
  m.LinkName = payment ? "PAY"
               : doc.source == TGstr2Source::OneLineSupply ? "OIS"
               : doc.source == TGstr2Source::LineSupply    ? "OISM"
                                                           : "PURC";
  m.SupplyType = HeaderIGST(doc) > 0 ? "INTER" : "INTRA";
  m.ITCType = CreditType(doc);
  // Rate rows need the master's key, so the master goes in first; m is moved from here and must
  // not be read again.
  const int pk = section.Add(std::move(m)).PK;

  // Both families carry the taxable value: the lines' Gross, the supply's
  // Gross, the payment's amount.
  switch (doc.source) {
    case TGstr2Source::Purchase:
      MergedLines(section, pk, doc, true);
      break;
    case TGstr2Source::OneLineSupply: {
      TGstr2Rate& r = section.AddRate(pk, doc.GSTRate);
      r.Value = doc.Gross;
      r.IGST = doc.IGST, r.CGST = doc.CGST, r.SGST = doc.SGST, r.Cess = doc.Cess;
      break;
    }
    case TGstr2Source::LineSupply:
      // Lines are not merged here: two lines at 18 give two rate rows of 18.
      for (const TGstr2Line& l : doc.lines) {
        TGstr2Rate& r = section.AddRate(pk, l.GSTRate);
        r.Value = l.Gross;
        r.IGST = l.IGSTAmt, r.CGST = l.CGSTAmt, r.SGST = l.SGSTAmt, r.Cess = l.CessAmt;
      }
      break;
    case TGstr2Source::Payment: {
      TGstr2Rate& r = section.AddRate(pk, doc.CGSTRt + doc.SGSTRt + doc.IGSTRt);
      r.Value = doc.Amount;
      r.IGST = doc.IGSTAmt, r.CGST = doc.CGSTAmt, r.SGST = doc.SGSTAmt;
      break;
    }
    // Notes and sale returns have tags that lead to Note, so they add no rate rows here.
    default:
      break;
  }
}

// Serves two shapes: vouchers (DBNT, CRNT) hold amounts in fixed rate columns, while purchase and
// sale returns have lines and refer to the bill returned.
void TGstr2Builder::Note(const std::string& tag, const TGstr2Document& doc) {
  // Composition dealers count as registered for notes, though their bills go to the exempt table.
  const bool registered = doc.RegTypeID == "RR" || doc.RegTypeID == "RC";
  TGstr2Section& section = registered ? s_.DBNR : s_.DBNU;
  const bool voucher = tag == "DBNT" || tag == "CRNT";
  TGstr2Invoice m;
  m.InvNo = Cut(voucher ? doc.BillNo : doc.BillNo1, 16);
  m.InvDate = doc.BillDate;
  m.InvAmt = doc.Net;
  m.Reason = Cut(tag == "PRET" ? "Others" : tag == "CRNT_S" ? "Sales Return" : doc.RetReason, 50);
  m.RefNo = Cut(voucher ? doc.RefNo : doc.oBillNo, 13);
  m.RefDate = voucher ? doc.RefDate : doc.oBillDate;
  m.NoteType = tag == "PRET" ? "D" : tag == "CRNT_S" ? "C" : Cut(doc.Type, 1);
  m.LinkID = doc.mainID;
  m.LinkName = tag == "CRNT_S" ? (registered ? "SALE" : "CRNT") : tag;
  m.Name = Cut(doc.PartyName, 80);
  if (registered) {
    m.GSTIN = Cut(doc.GSTIN, 15);
  } else {
    m.StateID = Cut(doc.StateID, 2);
    m.StateName = Cut(StateName(doc.StateID), 20);
    // Set for unregistered parties only; the CDNR sheet writes "Inputs" by itself, while CDNUR
    // reads this field.
    m.ITCType = "Inputs";
  }
  const int pk = section.Add(std::move(m)).PK;
  if (!voucher) {
    MergedLines(section, pk, doc, true);
    return;
  }
  for (int i = 0; i < kNoteRateCount; ++i) {
    // Column i holds the amounts for kNoteRates[i], so RateAmt[4] = 1000 makes a row of rate 12
    // and value 1000. Empty columns make none.
    if (doc.RateAmt[i] <= 0) continue;
    TGstr2Rate& r = section.AddRate(pk, kNoteRates[i]);
    r.Value = doc.RateAmt[i];
    r.IGST = doc.RateIGST[i], r.CGST = doc.RateCGST[i], r.SGST = doc.RateSGST[i];
  }
}

void TGstr2Builder::Import(const std::string& tag, const TGstr2Document& doc) {
  TGstr2Invoice m;
  if (tag == "IMP_GOODS") {
    m.InvNo = Cut(doc.ShipBillNo, 13);
    m.InvDate = doc.ShipBillDate;
    m.PortCode = Cut(doc.PortCode, 7);
    m.InvAmt = doc.Gross;
    m.IsSEZ = "No";
    m.LinkName = "PURC";
    m.LinkID = doc.mainID;
    const int pk = s_.IOG.Add(std::move(m)).PK;
    // Goods imports carry integrated tax and cess only.
    MergedLines(s_.IOG, pk, doc, false);
    return;
  }
  const bool lines = tag == "IMP_SERVICEM";
  m.InvNo = Cut(lines ? doc.BillNo1 : doc.BillNo, 13);
  m.InvDate = doc.BillDate;
  m.InvAmt = doc.Gross;
  m.StateID = Cut(doc.StateID, 2);
  m.StateName = Cut(StateName(doc.StateID), 25);
  m.LinkName = lines ? "OISM" : "OIS";
  m.LinkID = doc.mainID;
  // The same code EligibilityCode gives for "Input Services"; the workbook turns it back into that
  // text.
  m.ElgTypeID = "is";
  const int pk = s_.IOS.Add(std::move(m)).PK;
  if (!lines) {
    TGstr2Rate& r = s_.IOS.AddRate(pk, doc.GSTRate);
    r.Value = doc.Gross, r.IGST = doc.IGST, r.Cess = doc.Cess;
    return;
  }
  for (const TGstr2Line& l : doc.lines) {
    TGstr2Rate& r = s_.IOS.AddRate(pk, l.GSTRate);
    r.Value = l.Gross, r.IGST = l.IGSTAmt, r.Cess = l.CessAmt;
  }
}

// Adds the document's Net to one column of the row for its side, creating that row on first use.
void TGstr2Builder::ExemptRow(const std::string& tag, const TGstr2Document& doc) {
  const std::string type = doc.StateID == firmStateID_ ? "INTRA" : "INTER";
  TGstr2Exempt* row = nullptr;
  for (TGstr2Exempt& e : s_.Exempt)
    if (e.Type == type) row = &e;
  if (!row) {
    s_.Exempt.push_back({type});
    // Taken after the push, since growing the vector may move its rows.
    row = &s_.Exempt.back();
  }
  const std::string& inv = doc.InvTypeID;
  if (tag == "EXEMPT") {
    // A composition dealer's bill of an ordinary type is a composition supply too.
    if (inv == "EXE") row->NilRated += doc.Net;
    else if (inv == "URD") row->Exempt += doc.Net;
    else if (inv == "NGST") row->NonGST += doc.Net;
    else row->Compo += doc.Net;
  } else if (doc.RegTypeID == "RC" && inv != "URD") {
    // For the supply and payment tags only a composition dealer's non-URD document lands here; the
    // rest counts as exempt.
    row->Compo += doc.Net;
  } else {
    row->Exempt += doc.Net;
  }
}

void TGstr2Builder::Commodity(const TGstr2Document& doc) {
  for (const TGstr2Line& l : doc.lines) {
    const auto found = items_.find(l.ItemID);
    // Lines whose item is unknown share an empty name, and so collect in a single row.
    const TGstr2Item item = found == items_.end() ? TGstr2Item{} : found->second;
    const std::string name = Cut(item.ItemName, 30);
    // By HSN and purchase unit; an item without HSN by its name, whatever its unit.
    const auto key = item.HSNCode.empty() ? std::make_tuple(std::string("N:") + name, std::string())
                                          : std::make_tuple(std::string("H:") + item.HSNCode, item.PUnitID);
    // The size before the push is the index the new row will get; for a known key the stored index
    // is kept and the size ignored.
    auto [at, added] = hsnRows_.try_emplace(key, s_.Com.size());
    if (added) {
      TGstr2Hsn row;
      // The key holds the full HSN code, so codes that differ only after the cut stay separate
      // rows. Name and unit texts come from the first item met.
      row.HSN = Cut(item.HSNCode, 15);
      row.UnitID = Cut(item.PUnitID, 3);
      row.ItemName = name;
      row.UnitName = Cut(item.UnitName, 30);
      s_.Com.push_back(row);
    }
    TGstr2Hsn& row = s_.Com[at->second];
    row.Quantity = R2(row.Quantity + l.Quantity);
    row.Amount = R2(row.Amount + l.Net);
    row.TAmount = R2(row.TAmount + l.Gross);
    row.IGST = R2(row.IGST + l.IGSTAmt);
    row.CGST = R2(row.CGST + l.CGSTAmt);
    row.SGST = R2(row.SGST + l.SGSTAmt);
    row.Cess = R2(row.Cess + l.CessAmt + l.ACessAmt);
  }
}

}  // namespace tarn
