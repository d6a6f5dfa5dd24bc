/*
 * Gathers a month's purchase entries, tests them for gaps and repeats, and renders them as the
 * JSON return for the GST portal. Gstr2FiledB2B first flattens the comparison of portal and own
 * invoices into suppliers with their invoices and rates; that list and the other sections then go
 * both to CheckGstr2Entries and to Gstr2Json. The checks share one TChecks, which puts faults
 * under the current group into an error list and changes no entry. The writers share one
 * TJsonBuilder, so the order of their calls is the order of the output, and each Begin needs its
 * matching End. Neither path calls the other: heeding the faults is left to the caller.
 */
#include "gst/monthly/Gstr2Filing.h"

#include <QString>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

// ---- The checks ---------------------------------------------------------------

// The keys of one document, a section or a list: a key met again marks it.
class TRepeats {
 public:
  // The set refuses a key it already holds, and that refusal is the repeat. The flag is never
  // reset, so each document or list needs a fresh object.
  void Add(const std::string& key) {
    if (!keys_.insert(key).second) repeated_ = true;
  }
  // Rates are compared as two-decimal text and not as doubles, so 18 and 18.001 both become
  // "18.00" and count as the same rate.
  void AddRate(double rate) { Add(FormatFloat("0.00", rate)); }
  bool Repeated() const { return repeated_; }

 private:
  std::set<std::string> keys_;
  bool repeated_ = false;
};

// Keeps references to the error list and the period, so both must outlive it. Group has to be
// called before a section's first Fault, because the name stays in force until the next call and
// starts out empty.
class TChecks {
 public:
  TChecks(TGstErrorList& errors, const TGstr2Period& period) : errors_(errors), period_(period) {}
  void Group(const char* group) { group_ = group; }
  // The fault's text, with the document's number when the text asks for it (" | ").
  void Fault(bool when, const std::string& text, const std::string& number = {}) {
    if (!when) return;
    // The ending of the text decides: "GSTIN Blank | " with number "A-7" is stored as "GSTIN Blank
    // | A-7", while "Duplicate Rate Found" is stored unchanged and a number passed with it would
    // be dropped. The size test keeps the subtraction from wrapping round on texts shorter than
    // three characters.
    const bool numbered = text.size() >= 3 && text.compare(text.size() - 3, 3, " | ") == 0;
    errors_.Add(group_, numbered ? text + number : text);
  }
  // The period is asked about a date with time, so the day is passed as its midnight.
  bool Outside(const QDate& date) const { return !period_.IsDateInPeriod(QDateTime(date, QTime(0, 0))); }

 private:
  TGstErrorList& errors_;
  const TGstr2Period& period_;
  std::string group_;
};

// Ignores case but not blanks: "No" and "no" match, " no" does not.
bool IsUpperNo(const std::string& code) { return QString::fromStdString(code).toUpper() == "NO"; }

void CheckB2B(TChecks& c, const std::vector<TGstr2FiledSupplier>& b2b) {
  c.Group("B2B");
  for (const TGstr2FiledSupplier& supplier : b2b)
    for (const TGstr2FiledInvoice& inv : supplier.Invoices) {
      // Portal invoices are checked whatever their status; own ones only with Status "I".
      if (!inv.Portal && inv.Status != "I") continue;
      const std::string& no = inv.InvNo;
      const bool decided = inv.Status == "A" || inv.Status == "M" || inv.Status == "R";
      // B2BSection sends the checksum beside the flag for these invoices, so an empty one is
      // reported before the file is built.
      c.Fault(inv.Portal && inv.CFS == "Y" && decided && inv.ChkSum.empty(), "ChkSum Value Missing | ", no);
      c.Fault(supplier.GSTIN.empty(), "GSTIN Blank | ", no);
      c.Fault(no.empty(), "Invoice No. Blank");
      c.Fault(c.Outside(inv.InvDt), "Invoice Date Invalid | ", no);
      c.Fault(inv.InvAmt <= 0, "Invoice Value Blank | ", no);
      c.Fault(inv.StateName.empty(), "State Blank | ", no);
      c.Fault(inv.InvTypeID.empty(), "Invoice Type Blank | ", no);
      // Declared inside the invoice loop so that the same rate on two different invoices is no
      // repeat.
      TRepeats rates;
      for (const TCmpRate& r : inv.Rates) {
        c.Fault(r.TValue <= 0, "Taxable Value Blank | ", no);
        rates.AddRate(r.Rate);
        c.Fault(r.ElgTypeID.empty(), "Eligibility Type Blank | ", no);
        // The skip comes after the rate was added and the value tested, so an ineligible line
        // still counts towards repeated rates. Moving it up would lose both checks.
        if (IsUpperNo(r.ElgTypeID)) continue;  // no credit is claimed on an ineligible line
        // Only a credit of exactly zero against a positive tax is a fault: IGST 180 with credit 0
        // is reported, IGST 180 with credit 50 is accepted as a partial claim.
        c.Fault(r.IGST > 0 && r.ITC_IGST == 0, "ITC Claim: IGST Blank | ", no);
        c.Fault(r.CGST > 0 && r.ITC_CGST == 0, "ITC Claim: CGST Blank | ", no);
        c.Fault(r.SGST > 0 && r.ITC_SGST == 0, "ITC Claim: SGST Blank | ", no);
        c.Fault(r.Cess > 0 && r.ITC_Cess == 0, "ITC Claim: Cess Blank | ", no);
      }
      // Reported after the loop, so an invoice gets this fault once, however many of its rates
      // repeat.
      c.Fault(rates.Repeated(), "Duplicate Rate Found");
    }
}

// The rate rows of a section's document, in table order.
std::vector<const TGstr2Rate*> RatesOf(const TGstr2Section& section, int pk) {
  // The pointers lead into section.rates, so they hold only while the section lives and its rates
  // are not changed. A document without rate rows gives an empty list.
  std::vector<const TGstr2Rate*> out;
  for (const TGstr2Rate& r : section.rates)
    if (r.FK == pk) out.push_back(&r);
  return out;
}

// The rate rows' own checks: a value, no repeated rate, and (when asked) the
// document's eligibility once per row.
void CheckRates(TChecks& c, const TGstr2Section& section, const TGstr2Invoice& doc, bool eligibility) {
  TRepeats rates;
  for (const TGstr2Rate* r : RatesOf(section, doc.PK)) {
    c.Fault(r->Value <= 0, "Taxable Value Blank | ", doc.InvNo);
    rates.AddRate(r->Rate);
    // Eligibility belongs to the document but is tested per row: an empty ITCType on a bill with
    // three rates gives three faults, and on a bill without rates none.
    c.Fault(eligibility && doc.ITCType.empty(), "Eligibility Type Blank | ", doc.InvNo);
  }
  c.Fault(rates.Repeated(), "Duplicate Rate Found");
}

void CheckUnregistered(TChecks& c, const TGstr2Section& section) {
  c.Group("B2BUR");
  // The key is the invoice number alone, as typed. Two bills with the same number from different
  // suppliers count as repeated, and so do two bills with a blank number.
  TRepeats bills;
  for (const TGstr2Invoice& b : section.rows) {
    const std::string& no = b.InvNo;
    c.Fault(no.empty(), "Invoice No. Blank");
    c.Fault(c.Outside(b.InvDate), "Invoice Date Invalid | ", no);
    c.Fault(b.InvAmt <= 0, "Invoice Value Blank | ", no);
    c.Fault(b.StateID.empty(), "State Blank | ", no);
    bills.Add(no);
    CheckRates(c, section, b, true);
  }
  c.Fault(bills.Repeated(), "Duplicate Bill Found");
}

// The notes of registered (group "Credit/Debit(R)") or unregistered suppliers.
void CheckNotes(TChecks& c, const TGstr2Section& section, bool registered) {
  c.Group(registered ? "Credit/Debit(R)" : "Credit/Debit(UR)");
  for (const TGstr2Invoice& n : section.rows) {
    const std::string& no = n.InvNo;
    // The note type is tested here for unregistered suppliers but after the dates for registered
    // ones, so the two groups add their faults in a different order.
    if (registered) c.Fault(n.GSTIN.empty(), "GSTIN Blank | ", no);
    else c.Fault(n.NoteType.empty(), "Note Type Blank | ", no);
    c.Fault(no.empty(), "Voucher No. Blank | ", no);
    c.Fault(!n.InvDate.isValid(), "Voucher Date Blank | ", no);
    c.Fault(c.Outside(n.InvDate), "Voucher Date Invalid | ", no);
    if (registered) c.Fault(n.NoteType.empty(), "Note Type Blank | ", no);
    c.Fault(n.RefNo.empty(), "Invoice No. Blank | ", no);
    c.Fault(!n.RefDate.isValid(), "Invoice Date Blank | ", no);
    // Unlike the invoice checks, which refuse zero and below, only zero is a fault here; a
    // negative note value passes.
    c.Fault(n.InvAmt == 0, "Note Value Blank | ", no);
    if (registered) {
      c.Fault(n.StateName.empty(), "State Blank | ", no);
    } else {
      c.Fault(n.StateID.empty(), "State Blank | ", no);
      c.Fault(n.InvType.empty(), "Invoice Type Blank | ", no);
    }
    // Eligibility is asked of unregistered notes only, since RegisteredNotesSection writes a fixed
    // "ip" and never reads ITCType.
    CheckRates(c, section, n, !registered);
  }
}

void CheckHsn(TChecks& c, const std::vector<TGstr2Hsn>& rows) {
  c.Group("HSN");
  // A row is keyed by its HSN code and unit, or by its name and unit when it has no code. The same
  // code in two units is therefore no repeat, and a row with a code is never compared with one
  // without.
  TRepeats codes, names;
  for (const TGstr2Hsn& h : rows) {
    // These texts carry the item name themselves: they do not end in the bar that makes Fault add
    // a number.
    c.Fault(h.ItemName.empty() && h.HSN.empty(), "Item Name or HSN Blank " + h.ItemName);
    c.Fault(h.UnitID.empty(), "Unit Blank " + h.ItemName);
    c.Fault(h.Amount == 0, "Value Blank " + h.ItemName);
    c.Fault(h.TAmount == 0, "Taxable Value Blank " + h.ItemName);
    // Names that differ only in blanks or marks are one item.
    if (h.HSN.empty()) names.Add(KeepLettersDigits(h.ItemName) + h.UnitID);
    else codes.Add(h.HSN + h.UnitID);
  }
  c.Fault(codes.Repeated(), "Duplicate HSNCode Found");
  c.Fault(names.Repeated(), "Duplicate Unit Found");
}

// Bills of entry of goods (IOG) or invoices of imported services (IOS).
void CheckImports(TChecks& c, const TGstr2Section& section, bool goods) {
  c.Group(goods ? "IOG" : "IOS");
  for (const TGstr2Invoice& b : section.rows) {
    const std::string& no = b.InvNo;
    c.Fault(no.empty(), "Bill of Entry No. Blank");
    c.Fault(c.Outside(b.InvDate), "Bill of Entry Date Invalid | ", no);
    c.Fault(b.InvAmt <= 0, "Bill of Entry Value Blank | ", no);
    if (goods) c.Fault(b.PortCode.empty(), "Port Code Blank | ", no);
    else c.Fault(b.StateID.empty(), "State Blank | ", no);
    // No eligibility check on ITCType: ImportSection takes "ip" for goods and ElgTypeID for
    // services.
    CheckRates(c, section, b, false);
  }
}

// ---- The file -----------------------------------------------------------------

std::string Upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
std::string Lower(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }
// An invalid date becomes an empty string, so the writers can pass on a missing date without a
// test of their own.
std::string Day(const QDate& d) { return d.isValid() ? d.toString("dd-MM-yyyy").toStdString() : std::string(); }

// A code outside these four gives an empty string, on which B2BSection leaves "inv_typ" out
// altogether.
std::string PortalInvoiceKind(const std::string& code) {
  if (code == "01") return "R";
  if (code == "02") return "DE";
  if (code == "03") return "SEWP";
  if (code == "04") return "SEWOP";
  return {};
}

// Amounts and rates: two decimals, none when they are ".00".
void Amount(TJsonBuilder& j, const char* name, double v) { AddJsonAmount(j, name, v); }

// A line's taxes: IGST when it has some, else CGST and SGST; then the cess.
struct TLineTaxes {
  // Filled by position in TaxesOf and B2BSection. All members are doubles, so a changed order
  // would still compile and put amounts under the wrong tax.
  double value = 0, rate = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
};
// Also filled by position; elg goes into the file exactly as given, so callers convert it first.
struct TLineCredits {
  std::string elg;
  double igst = 0, cgst = 0, sgst = 0, cess = 0;
};

// IGST alone when the line has some, else CGST and SGST; then the cess.
void SplitTaxes(TJsonBuilder& j, bool igst, const std::array<const char*, 4>& names, const std::array<double, 4>& v) {
  if (igst) {
    Amount(j, names[0], v[0]);
  } else {
    Amount(j, names[1], v[1]);
    Amount(j, names[2], v[2]);
  }
  Amount(j, names[3], v[3]);
}

void LineItem(TJsonBuilder& j, long long num, const TLineTaxes& t, const TLineCredits& c) {
  j.BeginObject();
  j.AddInteger("num", num);
  j.BeginNamedObject("itm_det");
  Amount(j, "txval", t.value);
  Amount(j, "rt", t.rate);
  // A line of 1000 at 18 with IGST 180 gets "iamt" and "csamt" but no "camt" or "samt"; with IGST
  // 0 and 90 each of CGST and SGST it gets the other three keys and no "iamt".
  SplitTaxes(j, t.igst > 0, {"iamt", "camt", "samt", "csamt"}, {t.igst, t.cgst, t.sgst, t.cess});
  j.EndObject();
  j.BeginNamedObject("itc");
  j.AddString("elg", c.elg);
  // Which credits go is the line's tax's choice, not the credit's.
  SplitTaxes(j, t.igst > 0, {"tx_i", "tx_c", "tx_s", "tx_cs"}, {c.igst, c.cgst, c.sgst, c.cess});
  j.EndObject();
  j.EndObject();
}

TLineTaxes TaxesOf(const TGstr2Rate& r) { return {r.Value, r.Rate, r.IGST, r.CGST, r.SGST, r.Cess}; }
// For sections whose rate rows have no separate claim: the whole tax is written as credit.
TLineCredits CreditsEqualTaxes(const TGstr2Rate& r, const std::string& elg) { return {elg, r.IGST, r.CGST, r.SGST, r.Cess}; }

void B2BSection(TJsonBuilder& j, const std::vector<TGstr2FiledSupplier>& b2b) {
  j.BeginNamedArray("b2b");
  for (const TGstr2FiledSupplier& s : b2b) {
    j.BeginObject();
    j.AddString("ctin", Upper(s.GSTIN));
    j.BeginNamedArray("inv");
    for (const TGstr2FiledInvoice& inv : s.Invoices) {
      // Narrower than the test in CheckB2B: an own invoice also needs LinkID -1 to be written.
      if (!inv.Portal && !(inv.Status == "I" && inv.LinkID == -1)) continue;
      j.BeginObject();
      // Status "R" is flagged whatever CFS says, while "A" and "M" need CFS "Y". An accepted
      // invoice with CFS "N" therefore goes out without flag and checksum.
      const bool flagged =
          inv.Portal && ((inv.CFS == "Y" && (inv.Status == "A" || inv.Status == "M")) || inv.Status == "R");
      if (flagged) {
        j.AddString("flag", inv.Status);
        j.AddString("chksum", inv.ChkSum);
      }
      j.AddString("inum", RemoveSpaces(inv.InvNo));
      j.AddString("idt", Day(inv.InvDt));
      Amount(j, "val", inv.InvAmt);
      // The place of supply is the first two characters of StateName, so the name has to begin
      // with the state's code. An empty name gives an empty value and does not throw.
      j.AddString("pos", inv.StateName.substr(0, 2));
      j.AddString("rchrg", inv.IsRCharge == "Yes" ? "Y" : "N");
      if (const std::string kind = PortalInvoiceKind(inv.InvTypeID); !kind.empty()) j.AddString("inv_typ", kind);
      j.BeginNamedArray("itms");
      long long num = 0;
      // Here the credits are the claimed ITC figures of the row, not a copy of its taxes. The item
      // numbers start again at 1 for each invoice.
      for (const TCmpRate& r : inv.Rates)
        LineItem(j, ++num, {r.TValue, r.Rate, r.IGST, r.CGST, r.SGST, r.Cess},
                 {Lower(r.ElgTypeID), r.ITC_IGST, r.ITC_CGST, r.ITC_SGST, r.ITC_Cess});
      j.EndArray();
      j.EndObject();
    }
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
}

void UnregisteredSection(TJsonBuilder& j, const TGstr2Section& s) {
  j.BeginNamedArray("b2bur");
  // One object holds all the bills, since there is no supplier GSTIN to group them by.
  j.BeginObject();
  j.BeginNamedArray("inv");
  for (const TGstr2Invoice& b : s.rows) {
    j.BeginObject();
    j.AddString("inum", RemoveSpaces(b.InvNo));
    j.AddString("idt", Day(b.InvDate));
    Amount(j, "val", b.InvAmt);
    j.AddString("pos", StateCodeOfListIndex(b.StateID));
    j.AddString("sply_ty", b.SupplyType);
    j.BeginNamedArray("itms");
    long long num = 0;
    // The eligibility is the bill's, repeated on each of its rate lines.
    for (const TGstr2Rate* r : RatesOf(s, b.PK)) LineItem(j, ++num, TaxesOf(*r), CreditsEqualTaxes(*r, EligibilityCode(b.ITCType)));
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
  j.EndArray();
}

void RegisteredNotesSection(TJsonBuilder& j, const TGstr2Section& s) {
  j.BeginNamedArray("cdnr");
  // Notes are not grouped by supplier: two notes from one GSTIN give two objects with the same
  // "ctin", each with a single entry in "nt".
  for (const TGstr2Invoice& n : s.rows) {
    j.BeginObject();
    j.AddString("ctin", Upper(n.GSTIN));
    j.BeginNamedArray("nt");
    j.BeginObject();
    j.AddString("nt_num", RemoveSpaces(n.InvNo));
    j.AddString("nt_dt", Day(n.InvDate));
    j.AddString("ntty", n.NoteType);
    Amount(j, "val", n.InvAmt);
    j.AddString("inum", RemoveSpaces(n.RefNo));
    j.AddString("idt", Day(n.RefDate));
    j.AddString("rsn", n.Reason);
    j.AddString("p_gst", "N");
    j.BeginNamedArray("itms");
    long long num = 0;
    for (const TGstr2Rate* r : RatesOf(s, n.PK)) LineItem(j, ++num, TaxesOf(*r), CreditsEqualTaxes(*r, "ip"));
    j.EndArray();
    j.EndObject();
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
}

void HsnSection(TJsonBuilder& j, const std::vector<TGstr2Hsn>& rows) {
  j.BeginNamedObject("hsnsum");
  j.BeginNamedArray("det");
  long long num = 0;
  for (const TGstr2Hsn& h : rows) {
    j.BeginObject();
    j.AddInteger("num", ++num);
    const std::string hsn = QString::fromStdString(h.HSN).trimmed().toStdString();
    // Trimmed first, so that a code of blanks alone is left out like an empty one.
    if (!hsn.empty()) j.AddString("hsn_sc", hsn);
    // Cut as a QString, where 30 counts UTF-16 units. Cutting the std::string would count bytes
    // and could split a character of a non-English name.
    if (!h.ItemName.empty()) j.AddString("desc", QString::fromStdString(h.ItemName).left(30).toStdString());
    j.AddString("uqc", h.UnitID);
    j.AddFigure("qty", h.Quantity, kPortalQuantity);  // three decimals, none when they are ".000"
    Amount(j, "val", h.Amount);
    Amount(j, "txval", h.TAmount);
    Amount(j, "iamt", h.IGST);
    Amount(j, "camt", h.CGST);
    Amount(j, "samt", h.SGST);
    Amount(j, "csamt", h.Cess);
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
}

// Imported goods ("imp_g") or services ("imp_s"): flat items.
void ImportSection(TJsonBuilder& j, const TGstr2Section& s, bool goods) {
  j.BeginNamedArray(goods ? "imp_g" : "imp_s");
  for (const TGstr2Invoice& b : s.rows) {
    j.BeginObject();
    if (goods) {
      // Only the first letter goes out, so "Yes" becomes "Y"; an empty value stays empty.
      j.AddString("is_sez", b.IsSEZ.substr(0, 1));
      j.AddString("boe_num", RemoveSpaces(b.InvNo));
      j.AddString("boe_dt", Day(b.InvDate));
      Amount(j, "boe_val", b.InvAmt);
      j.AddString("port_code", b.PortCode);
    } else {
      j.AddString("inum", RemoveSpaces(b.InvNo));
      j.AddString("idt", Day(b.InvDate));
      Amount(j, "ival", b.InvAmt);
      j.AddString("pos", StateCodeOfListIndex(b.StateID));
    }
    j.BeginNamedArray("itms");
    long long num = 0;
    for (const TGstr2Rate* r : RatesOf(s, b.PK)) {
      j.BeginObject();
      j.AddInteger("num", ++num);
      Amount(j, "txval", r->Value);
      Amount(j, "rt", r->Rate);
      // Imports carry IGST and cess only; CGST and SGST in the rate row are not written. The same
      // two figures follow as the credits, so the whole tax is claimed.
      Amount(j, "iamt", r->IGST);
      Amount(j, "csamt", r->Cess);
      j.AddString("elg", goods ? std::string("ip") : b.ElgTypeID);
      Amount(j, "tx_i", r->IGST);
      Amount(j, "tx_cs", r->Cess);
      j.EndObject();
    }
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
}

void NilSection(TJsonBuilder& j, const std::vector<TGstr2Exempt>& rows) {
  // Returns a copy of the first row of the type, or a default one when there is none, so both
  // "inter" and "intra" are written even from an empty list.
  auto row = [&rows](const char* type) {
    for (const TGstr2Exempt& e : rows)
      if (e.Type == type) return e;
    return TGstr2Exempt{};
  };
  j.BeginNamedObject("nil_supplies");
  for (const char* type : {"INTER", "INTRA"}) {
    const TGstr2Exempt e = row(type);
    // Made a std::string to compare the text; comparing the two pointers would not be reliable.
    const bool inter = std::string(type) == "INTER";
    j.BeginNamedObject(inter ? "inter" : "intra");
    Amount(j, "cpddr", inter ? 0.0 : e.Compo);  // the composition supplies go within the state only
    Amount(j, "exptdsply", e.Exempt);
    Amount(j, "ngsply", e.NonGST);
    Amount(j, "nilsply", e.NilRated);
    j.EndObject();
  }
  j.EndObject();
}

// Advances paid ("txi") or adjusted ("txpd"), one object a state in the order first met.
void AdvanceSection(TJsonBuilder& j, const char* name, const std::vector<TGstr2Advance>& rows,
                    const std::string& firmStateID) {
  // A vector with a linear search keeps the order in which states are first met, which a std::set
  // would sort away.
  std::vector<std::string> states;
  for (const TGstr2Advance& a : rows)
    if (std::find(states.begin(), states.end(), a.StateID) == states.end()) states.push_back(a.StateID);
  j.BeginNamedArray(name);
  for (const std::string& state : states) {
    // Compares the list index of the state with the firm's own as text, so both must be written
    // the same way.
    const bool intra = state == firmStateID;
    j.BeginObject();
    j.AddString("pos", StateCodeOfListIndex(state));
    j.AddString("sply_ty", intra ? "INTRA" : "INTER");
    j.BeginNamedArray("itms");
    long long num = 0;
    for (const TGstr2Advance& a : rows) {
      if (a.StateID != state) continue;
      j.BeginObject();
      j.AddInteger("num", ++num);
      Amount(j, "rt", a.Rate);
      Amount(j, "adamt", a.Amount);
      if (intra) {
        // The tax is worked out here from amount and rate, and each half is rounded on its own so
        // that "camt" and "samt" are equal. For 1000 at 18 each is 90. For 100.07 at 18 the half
        // of 9.0063 becomes 9.01, and the two add up to 18.02 where the undivided tax would round
        // to 18.01.
        const double half = R2(static_cast<long double>(a.Amount * a.Rate * 0.01 * 0.5));
        Amount(j, "camt", half);
        Amount(j, "samt", half);
      } else {
        Amount(j, "iamt", R2(static_cast<long double>(a.Amount * a.Rate * 0.01)));
      }
      Amount(j, "csamt", a.Cess);
      j.EndObject();
    }
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
}

// Takes no entries: each of the rules is written with four zero amounts.
void ReversalSection(TJsonBuilder& j) {
  j.BeginNamedObject("itc_rvsl");
  for (const char* rule : {"rule2_2", "rule7_1_m", "rule8_1_h", "rule7_2_a", "rule7_2_b", "revitc", "other"}) {
    j.BeginNamedObject(rule);
    for (const char* tax : {"iamt", "camt", "samt", "csamt"}) Amount(j, tax, 0);
    j.EndObject();
  }
  j.EndObject();
}

void UnregisteredNotesSection(TJsonBuilder& j, const TGstr2Section& s) {
  j.BeginNamedArray("cdnur");
  for (const TGstr2Invoice& n : s.rows) {
    j.BeginObject();
    j.AddString("ntty", n.NoteType);
    j.AddString("nt_num", RemoveSpaces(n.InvNo));
    j.AddString("nt_dt", Day(n.InvDate));
    j.AddString("rsn", n.Reason);
    j.AddString("p_gst", "N");
    j.AddString("inum", RemoveSpaces(n.RefNo));
    j.AddString("idt", Day(n.RefDate));
    Amount(j, "val", n.InvAmt);
    // Fixed for the section, whatever the note's InvType holds.
    j.AddString("inv_typ", "B2BUR");
    j.BeginNamedArray("itms");
    long long num = 0;
    for (const TGstr2Rate* r : RatesOf(s, n.PK)) {
      j.BeginObject();
      j.AddInteger("num", ++num);
      j.BeginNamedObject("itm_det");
      Amount(j, "txval", r->Value);
      Amount(j, "rt", r->Rate);
      // Of the row's taxes only the cess is written, here and as credit below; there is no IGST,
      // CGST or SGST key in this section.
      Amount(j, "csamt", r->Cess);
      j.EndObject();
      j.BeginNamedObject("itc");
      j.AddString("elg", EligibilityCode(n.ITCType));
      Amount(j, "tx_cs", r->Cess);
      j.EndObject();
      j.EndObject();
    }
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
}

}  // namespace

// Suppliers follow the order of qMain. Within each, the portal's invoices (qDetail2) come before
// the own ones (qDetail1), and the checks and the file keep that order.
std::vector<TGstr2FiledSupplier> Gstr2FiledB2B(TGstr2CompareSet& compare) {
  std::vector<TGstr2FiledSupplier> out;
  for (const TCmpSupplier& s : compare.qMain) {
    TGstr2FiledSupplier supplier{s.GSTIN(), {}};
    auto add = [&supplier](const TCmpInvoice& invoice, bool portal, std::vector<TCmpRate> rates) {
      TGstr2FiledInvoice filed;
      // Assigns only the base part, copying all the comparison's fields at once; Portal and Rates
      // belong to the derived type and are set separately.
      static_cast<TCmpInvoice&>(filed) = invoice;
      filed.Portal = portal;
      filed.Rates = std::move(rates);
      supplier.Invoices.push_back(std::move(filed));
    };
    // The GSTINs are compared as values: an imported one is never filter text.
    for (const TCmpInvoice& p : compare.qDetail2)
      if (p.GSTIN == supplier.GSTIN) add(p, true, compare.PortalRates(p.SrNo));
    // Own invoices with another status are dropped here, so they reach neither the checks nor the
    // file.
    for (const TCmpInvoice& o : compare.qDetail1)
      if (o.GSTIN == supplier.GSTIN && o.Status == "I") add(o, false, compare.OurRates(o.SrNo));
    // The lambda adds to this supplier by reference, so the move has to come after the last call
    // to it.
    out.push_back(std::move(supplier));
  }
  return out;
}

// Returns the faults group by group in the order of the calls; an empty section adds none. The
// exempt supplies and both advance lists are not checked.
TGstErrorList CheckGstr2Entries(const std::vector<TGstr2FiledSupplier>& b2b, const TGstr2Sections& sections,
                                const TGstr2Period& period) {
  TGstErrorList errors;
  TChecks c(errors, period);
  CheckB2B(c, b2b);
  CheckUnregistered(c, sections.B2BU);
  CheckNotes(c, sections.DBNR, true);
  CheckHsn(c, sections.Com);
  CheckImports(c, sections.IOG, true);
  CheckImports(c, sections.IOS, false);
  CheckNotes(c, sections.DBNU, false);
  return errors;
}

TJsonBuilder Gstr2Json(const std::vector<TGstr2FiledSupplier>& b2b, const TGstr2Sections& s, const TGstr2Period& period,
                       const TGstr2Firm& firm) {
  TJsonBuilder j;
  j.BeginObject();
  j.AddString("gstin", Upper(firm.GSTIN));
  // Month padded to two digits, then the year: period 7 of 2017 gives "072017".
  j.AddString("fp", PadLeft(std::to_string(period.PeriodNo), 2, '0') + std::to_string(period.PeriodYear));
  j.AddString("version", "GST2.1");
  j.AddString("hash", "hash");
  // The b2b, nil supplies and reversal sections are written even without entries; the others
  // appear only when they have rows.
  B2BSection(j, b2b);
  if (!s.B2BU.rows.empty()) UnregisteredSection(j, s.B2BU);
  if (!s.DBNR.rows.empty()) RegisteredNotesSection(j, s.DBNR);
  if (!s.Com.empty()) HsnSection(j, s.Com);
  if (!s.IOG.rows.empty()) ImportSection(j, s.IOG, true);
  if (!s.IOS.rows.empty()) ImportSection(j, s.IOS, false);
  NilSection(j, s.Exempt);
  if (!s.AT.empty()) AdvanceSection(j, "txi", s.AT, firm.StateID);
  if (!s.ATAdj.empty()) AdvanceSection(j, "txpd", s.ATAdj, firm.StateID);
  ReversalSection(j);
  if (!s.DBNU.rows.empty()) UnregisteredNotesSection(j, s.DBNU);
  j.EndObject();
  return j;
}

// Only builds the path and creates no folder: "Reports", "July" and 2017 give
// Reports/July/GSTR2_July_2017.json.
std::filesystem::path Gstr2JsonFile(const std::string& reportFolder, const std::string& monthName, int year) {
  return std::filesystem::path(reportFolder) / monthName / ("GSTR2_" + monthName + "_" + std::to_string(year) + ".json");
}

}  // namespace tarn
