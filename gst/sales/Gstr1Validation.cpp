#include "gst/sales/Gstr1Validation.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "gst/sales/Gstr1PortalLayout.h"
#include "gst/sales/Gstr1Sections.h"

namespace tarn {

namespace {

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

class TChecker : public TGstr1PeriodReader {
 public:
  TChecker(TConnection& data, const TGstr1Period& period, TGstErrorList& errors)
      : TGstr1PeriodReader(data, period), errors_(errors) {}
  void Add(const std::string& group, const std::string& description) { errors_.Add(group, description); }

 private:
  TGstErrorList& errors_;
};

// The row's words for a GSTIN of good form whose check character fails, with
// the one it should have; empty when it passes. The GSTIN stays as stored.
std::string CheckCharacterFault(const std::string& gstin) {
  if (!IsValidGSTIN(gstin, "") || !GSTINCheckCharacterFails(gstin)) return {};
  const char expected = GSTINCheckCharacter(gstin);
  return expected ? std::string("Check Character Invalid, Should Be ") + expected : "Check Character Invalid";
}

QDate InvoiceDate(const TGstr1Row& b) {
  return QDate::fromString(QString::fromStdString(b.S("InvDt").substr(0, 10)), "yyyy-MM-dd");
}

bool AllDigits(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A number the portal refuses, with the words for it and the row's name.
void CheckNumber(TChecker& c, const std::string& group, const std::string& what, const std::string& number,
                 const std::string& row) {
  if (!Gstr1NumberOfPortalForm(number))
    c.Add(group, what + " Not 1 to " + std::to_string(Gstr1Portal().documentNumberLength) +
                     " Letters, Digits, - or / " + row);
  else if (Gstr1NumberWorthZero(number))
    c.Add(group, what + " 0 Not Allowed " + row);
}

}  // namespace

std::string CancelledInvoicesQuestion(long long cancelled) {
  return "Total " + std::to_string(cancelled) + " Invoice(s) Cancelled, Are you sure ?";
}

void AddCancelledInvoicesRefused(TGstErrorList& errors, long long cancelled) {
  errors.Add("Doc", "Cancelled Invoice is " + std::to_string(cancelled));
}

TGstr1Validation ValidateGstr1(TConnection& data, const TGstr1Period& period, const TGstr1CheckFirm& firm) {
  TGstr1Validation result;
  TChecker c(data, period, result.Errors);
  if (firm.GSTIN.size() != 15) c.Add("B2B", "Firm GSTIN Invalid");
  if (const std::string fault = CheckCharacterFault(firm.GSTIN); !fault.empty()) c.Add("B2B", "Firm GSTIN " + fault);

  for (const TGstr1Row& b : c.Headers("G1_B2B")) {
    const std::string s = b.S("ModName") + "/" + b.S("InvNo"), gstin = b.S("GSTIN");
    if (gstin.empty()) c.Add("B2B", "GSTIN Blank " + s);
    // A GSTIN built on a tax-deduction account number has a digit in place 7.
    if (gstin.size() >= 7 && std::isdigit(static_cast<unsigned char>(gstin[6])))
      c.Add("B2B", "TAN Base GSTIN Not Alllow for Uploading | " + s);
    if (firm.BusCategory != "Hotel" && !IsValidGSTIN(gstin, b.S("StateID"))) c.Add("B2B", "GSTIN Invalid " + s);
    // The check character is no matter of the place of supply: a hotel's guests are checked too.
    if (const std::string fault = CheckCharacterFault(gstin); !fault.empty()) c.Add("B2B", "GSTIN " + fault + " | " + s);
    if (b.N("InvAmt") <= 0) c.Add("B2B", "Invoice Value Blank " + s);
    if (b.S("StateID").empty()) c.Add("B2B", "State Blank " + s);
    // The files write the number and the receiver's name as stored: the
    // portal's tool refuses the invoice for a sign it does not take.
    CheckNumber(c, "B2B", "Invoice No.", b.S("InvNo"), s);
    if (!Gstr1ReceiverNameOfPortalForm(b.S("PartyName"))) c.Add("B2B", "Receiver Name Character Not Allowed | " + s);
    const bool sez = b.S("InvTypeID") == "03" || b.S("InvTypeID") == "04";
    for (const TGstr1Row& l : c.Lines("G1_B2BDtl", b)) {
      if (l.N("TValue") <= 0) c.Add("B2B", "Taxable Value Blank " + s);
      if (sez && l.N("CGST") + l.N("SGST") > 0) c.Add("B2B", "For SEZ Transaction CGST+SGST not require " + s);
    }
  }
  // The value checks below take a negative value for a blank one too: the
  // portal takes no negative invoice, note or export value.
  for (const TGstr1Row& b : c.Headers("G1_B2CL")) {
    const std::string n = b.S("InvNo");
    if (b.N("InvAmt") <= 0) c.Add("B2CL", "Invoice Value Blank " + n);
    // Below the limit of its return period the supply belongs among the small ones.
    else if (const double limit = Gstr1B2CLLimit(period, InvoiceDate(b)); b.N("InvAmt") <= limit)
      c.Add("B2CL", "Invoice Value Not Above " + std::to_string(static_cast<long long>(limit)) + " " + n);
    if (b.S("StateID").empty()) c.Add("B2CL", "State Blank | " + n);
    CheckNumber(c, "B2CL", "Invoice No.", n, n);
    for (const TGstr1Row& l : c.Lines("G1_B2CLDtl", b))
      if (l.N("TValue") <= 0) c.Add("B2CL", "Taxable Value Blank " + n);
  }
  for (const TGstr1Row& b : c.Headers("G1_B2CS")) {
    if (b.S("SuppTypeID").empty()) c.Add("B2CS", "Supply Type Blank");
    if (b.S("InvTypeID").empty()) c.Add("B2CS", "Invoice Type Blank");
    if (b.S("StateID").empty()) c.Add("B2CS", "State Blank");
    // An operator's GSTIN is its registration to collect tax, "C" in its 14th place.
    if (const std::string etin = Trim(b.S("eGSTIN")); !etin.empty()) {
      const char c14 = Gstr1Portal().operatorGSTINCharacter14;
      if (etin.size() != 15 || std::toupper(static_cast<unsigned char>(etin[13])) != c14)
        c.Add("B2CS", std::string("eCommerce GSTIN 14th Character Not ") + c14 + " | " + etin);
      if (const std::string fault = CheckCharacterFault(etin); !fault.empty())
        c.Add("B2CS", "eCommerce GSTIN " + fault + " | " + etin);
    }
  }
  // Until the 2020 financial year the file names a note's invoice, number and
  // date, and the portal refuses a note without them; from then on it carries
  // the note's place of supply in their stead, and a note needs neither.
  const bool notesNameTheirInvoice = !Gstr1NotesOfTheirOwn(period);
  auto noteInvoice = [&c, notesNameTheirInvoice](const std::string& group, const TGstr1Row& n) {
    if (!notesNameTheirInvoice) return;
    if (Trim(n.S("InvNo")).empty()) c.Add(group, "Invoice No. Blank | " + n.S("VouNo"));
    if (n.S("InvDt").empty()) c.Add(group, "Invoice Date Blank | " + n.S("VouNo"));
  };
  // The portal takes credit and debit notes only: a refund voucher goes
  // with the advances it repays.
  auto refundVoucher = [&c](const std::string& group, const TGstr1Row& n) {
    if (n.S("NoteTypeID") == "03")
      c.Add(group, "Refund Voucher Not Taken by Portal, Report it in Advance (Adjusted) | " + n.S("VouNo"));
  };
  for (const TGstr1Row& n : c.Headers("G1_CnDn", "R")) {
    const std::string g = "Credit/Debit(R)", inv = n.S("InvNo");
    if (n.S("GSTIN").empty()) c.Add(g, "GSTIN Blank");
    if (!IsValidGSTIN(n.S("GSTIN"), "")) c.Add(g, "GSTIN Invalid " + inv);
    if (const std::string fault = CheckCharacterFault(n.S("GSTIN")); !fault.empty())
      c.Add(g, "GSTIN " + fault + " | " + n.S("VouNo"));
    if (n.S("NoteTypeID").empty()) c.Add(g, "Note Type Blank | " + inv);
    refundVoucher(g, n);
    if (n.N("InvAmt") <= 0) c.Add(g, "Amount Blank " + inv);
    if (n.S("StateID").empty()) c.Add(g, "State Blank | " + n.S("VouNo"));
    // The portal refuses a note number out of its pattern, as an invoice number.
    CheckNumber(c, g, "Note No.", n.S("VouNo"), n.S("VouNo"));
    // A note is of the kind of the bill it corrects: one on an earlier year's
    // bill that the year before's file does not hold would be filed as a
    // regular supply, whatever that bill was.
    if (n.S("InvTypeID").empty() && !n.S("InvNo").empty() && !n.S("InvDt").empty() &&
        n.S("InvDt").substr(0, 10) < std::to_string(period.FromYear) + "-04-01")
      c.Add(g, "Invoice " + n.S("InvNo") + " Not Found in Previous Year | " + n.S("VouNo"));
    noteInvoice(g, n);
    for (const TGstr1Row& l : c.Lines("G1_CnDnDtl", n))
      if (l.N("TValue") <= 0) c.Add(g, "Taxable Amount Blank " + inv);
  }
  for (const TGstr1Row& n : c.Headers("G1_CnDn", "U")) {
    const std::string g = "Credit/Debit(UR)", inv = n.S("InvNo");
    if (n.S("NoteTypeID").empty()) c.Add(g, "Note Type Blank | " + inv);
    refundVoucher(g, n);
    if (n.S("VouTypeID").empty()) c.Add(g, "Voucher Type Blank | " + inv);
    if (n.N("InvAmt") <= 0) c.Add(g, "Amount Blank " + inv);
    // (likewise)
    CheckNumber(c, g, "Note No.", n.S("VouNo"), n.S("VouNo"));
    noteInvoice(g, n);
    for (const TGstr1Row& l : c.Lines("G1_CnDnDtl", n))
      if (l.N("TValue") <= 0) c.Add(g, "Taxable Amount Blank " + inv);
  }
  for (const TGstr1Row& e : c.Headers("G1_Exp")) {
    const std::string inv = e.S("InvNo");
    if (e.S("TypeID").empty()) c.Add("Export", "Type Blank | " + inv);
    if (e.N("InvAmt") <= 0) c.Add("Export", "Invoice Amount Blank " + inv);
    CheckNumber(c, "Export", "Invoice No.", inv, inv);
    const std::string bill = e.S("SBillNo");
    const TGstr1PortalLayout& portal = Gstr1Portal();
    // The portal takes a shipping bill number of digits alone, of its length.
    if (bill.empty())
      c.Add("Export", "Shipping Bill No. Blank " + inv);
    else if (!AllDigits(bill) || bill.size() < static_cast<size_t>(portal.shippingBillDigitsMin) ||
             bill.size() > static_cast<size_t>(portal.shippingBillDigitsMax))
      c.Add("Export", "Shipping Bill No. Not " + std::to_string(portal.shippingBillDigitsMin) + " to " +
                          std::to_string(portal.shippingBillDigitsMax) + " Digits " + inv);
    if (e.S("SBillDt").empty()) c.Add("Export", "Shipping Bill Date Blank " + inv);
    if (e.S("PortCode").empty()) c.Add("Export", "Port Code Blank");
    for (const TGstr1Row& l : c.Lines("G1_ExpDtl", e))
      if (l.N("TValue") <= 0) c.Add("Export", "Taxable Value Blank " + inv);
  }
  for (const auto& [tag, group] : {std::pair<const char*, const char*>{"R", "Advance"}, {"A", "Advance (Adjusted)"}})
    for (const TGstr1Row& a : c.Headers("G1_Adv", tag)) {
      if (a.S("StateID").empty()) c.Add(group, "State Blank | ");
      for (const TGstr1Row& l : c.Lines("G1_AdvDtl", a))
        if (l.N("Amount") <= 0) c.Add(group, "Taxable Value Blank");
    }
  // From May 2021 the portal wants a code of 4 digits on every row, 6 when the
  // turnover of the year before is above 5 crore, and a rate it knows.
  const TGstr1PortalLayout& layout = Gstr1Portal();
  const int at = Gstr1LayoutPeriod(period);
  const bool hsnChecked = !period.YearRows() && at >= layout.hsnCheckedFrom;
  const size_t digits = static_cast<size_t>(Gstr1Turnovers(data, period).PrecedingYear > layout.hsnDigitsTurnoverLimit
                                                ? layout.hsnDigitsAboveLimit
                                                : layout.hsnDigits);
  for (const TGstr1Row& h : c.Headers("G1_HSN")) {
    const std::string name = h.S("ItemName");
    const std::string code = KeepDigits(Trim(h.S("HSNCode")));
    const std::string desc = Trim(KeepLettersDigitsSpace(QString::fromStdString(name).left(30).toStdString()));
    std::string letters;
    for (char ch : desc)
      if (!std::isdigit(static_cast<unsigned char>(ch))) letters += ch;
    if (hsnChecked) {
      if (code.empty())
        c.Add("HSN", "HSN Code Blank " + name);
      else if (code.size() < digits)
        c.Add("HSN", "HSN Code Minimum " + std::to_string(digits) + " Digit Require " + name);
      const double rate = h.N("Rate");
      if (std::none_of(layout.hsnRates.begin(), layout.hsnRates.end(),
                       [rate](double r) { return std::fabs(r - rate) < 0.0005; }))
        c.Add("HSN", "HSN Rate " + FormatFloat("0.###", rate) + " Not Allowed | " + name);
    } else if (!code.empty() && code.size() < 2) {
      c.Add("HSN", "HSN Code Minimum 2 Digit Require " + name);
    }
    if (!desc.empty() && letters.empty()) c.Add("HSN", "Item Description Only Numaric Not Allow " + name);
    if (desc.empty() && code.empty()) c.Add("HSN", "Item Name or HSN Blank " + name);
    if (h.S("UnitID").empty()) c.Add("HSN", "Unit Blank " + name);
  }
  for (const TGstr1Row& d : c.Headers("G1_Doc"))
    for (const TGstr1Row& l : c.Lines("G1_DocDtl", d)) {
      if (l.I("iTotal") < 0) c.Add("Document", "Total Invoice Negative ");
      if (l.I("iCancel") < 0) c.Add("Document", "Cancel Invoice Negative ");
      result.Cancelled += l.I("iCancel");
    }
  return result;
}

}  // namespace tarn
