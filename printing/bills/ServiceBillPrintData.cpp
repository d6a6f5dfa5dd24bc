/*
 * Builds the print data of the chosen service bills with a writer that lives for a single run. The
 * run writes its own header, then goes bill by bill, opening the bill's lines once and writing a
 * whole document for each copy. In a document the lines go first, because they gather the
 * quantity, the tax rates and the row count that the master section needs afterwards. That
 * gathered state sits in members shared by the writing methods, so it is cleared at the start of
 * every document.
 */
#include "printing/bills/ServiceBillPrintData.h"

#include <filesystem>

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Paths.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "printing/bills/BillRows.h"

namespace tarn {

const std::vector<TFormatRow>& ServiceBuiltInFormats() {
  static const std::vector<TFormatRow> rows = {{1, "Format-1 (Full Page)", {}},
                                               {2, "Format-2 (Full Page, Pre-Printed)", {}},
                                               {3, "Format-3 (Half-Page)", {}},
                                               {19, "Format-4E (With Extra Column)", {}}};
  return rows;
}

std::string ServiceReportIdentifier(const TFormatRow& row) {
  // The ID decides before the description, so a custom format whose name happens to contain
  // "FORMAT-3 " or "FORMAT-4E" is still reported as custom. The built-in IDs end at 19, well below
  // the limit.
  if (row.ID > 100) return "CUSTOM_SERVICE";
  if (FormatHas(row.Description, "FORMAT-3 ")) return "SERVICEBILL_Half";
  if (FormatHas(row.Description, "FORMAT-4E")) return "SERVICEBILL_4E";
  return "SERVICEBILL";
}

namespace {

using namespace billrows;
namespace fs = std::filesystem;
namespace mk = key::master;
namespace dk = key::detail;

class TServiceBillWriter : TBillWriterBase {
 public:
  TServiceBillWriter(const TServiceBillPrintChoices& choices, TConnection& system, TConnection& data)
      : TBillWriterBase(system, data), c_(choices), name_(FormatName(choices.format)) {}

  TServiceBillPrintData Run() {
    OpenFirm("mst_Firm2");
    WriteRunHeader();
    OpenBills(c_.billIDs, "trn_Srv");
    ForEachBill([this] {
      OpenLines("trn_SrvDtl", ", i.SACCode, i.SaleUnit, i.SaleUnit1");
      // The invoice type sets the tax kind handed to OpenMaster: GST and GSTE give 1, the IGST and
      // SEZ types give 2, anything else 3. It belongs to the bill, so it is worked out once, ahead
      // of the copies.
      const std::string type = S(qMain_, "InvTypeID");
      kind_ = type == "GST" || type == "GSTE"                                       ? 1
              : type == "IGST" || type == "IGSTE" || type == "SEZ" || type == "WSEZ" ? 2
                                                                                     : 3;
      for (int copy = 1; copy <= c_.copies; ++copy) WriteDocument(copy);
    });
    out_.identifier = ServiceReportIdentifier(c_.format);
    out_.documentName = RunDocumentName();
    // The result is moved out of the writer, so Run can serve only one call, and the identifier
    // and document name have to be filled in before this point.
    return std::move(out_);
  }

 private:
  // The firm's service options: captions, custom fields.
  std::string Firm2(const std::string& f) { return FirmOptions(f); }
  // False for Format-2 alone among the built-in layouts. It affects only the logo and signature
  // step; the firm block is written either way.
  bool HeadingOn() const { return !FormatHas(name_, "PRE-PRINTED"); }

  void WriteRunHeader() {
    TPrintDataWriter& w = out_.data;
    w.Section(HeaderSection());
    if (const char* output = RunOutput(c_.output, c_.digitalSign)) w.Key(key::header::Output, output);
    if (c_.format.ID > 100) w.Key(key::header::CustomFile, c_.format.file.string());
    w.Blank();
  }

  void WriteDocument(int copy) {
    // Numbers run on through copies and bills: two bills in three copies give documents 1 to 6.
    const int m = ++out_.documents;
    TDocumentLines lines(out_.data, m);
    TDataSet& b = qMain_;
    int serial = 0;
    // Without this reset a second copy would add the same lines again and print double the total
    // quantity, and rates of the previous bill would count as a difference.
    quantity_ = 0;
    rates_[0] = rates_[1] = rates_[2] = 0;
    mixed_[0] = mixed_[1] = mixed_[2] = false;
    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) WriteLine(lines, ++serial);

    // The rows a page holds: the extra-column layout keeps room for its tax rows.
    int capacity = FormatHas(name_, "FORMAT-3 ") ? 5 : 33;
    // Rows set aside on the extra-column layout: the rule, the taxable amount and IGST make 3;
    // with CGST and SGST instead they make 4. A round-off, which may be negative, takes one more.
    // An IGST bill with round-off thus keeps 33 - 4 = 29 rows.
    if (FormatHas(name_, "FORMAT-4E")) capacity -= (F(b, "IGST") > 0 ? 3 : 4) + (F(b, "ROff") != 0 ? 1 : 0);
    int bottom = 0;
    // These tests must match those that print the rows below, or the padding no longer fits what
    // follows it. A full-page bill with one addition and two remarks has bottom = 3 and is padded
    // to 30.
    for (const char* f : {"Add1", "Add2", "Less1", "Less2"}) bottom += F(b, f) > 0 ? 1 : 0;
    for (int r = 1; r <= 3; ++r) bottom += S(b, Nth("Remark", r)).empty() ? 0 : 1;
    lines.PadTo(capacity - bottom);
    for (int k = 1; k <= 2; ++k)
      if (F(b, Nth("Add", k)) > 0)
        lines.Line({{dk::ItemName, "(+) " + Firm2(Nth("S_Add", k))}, {dk::Amt, PrintAmount(F(b, Nth("Add", k)))}});
    for (int k = 1; k <= 2; ++k)
      if (F(b, Nth("Less", k)) > 0)
        lines.Line({{dk::ItemName, "(-) " + Firm2(Nth("S_Less", k))}, {dk::Amt, PrintAmount(F(b, Nth("Less", k)))}});
    for (int r = 1; r <= 3; ++r)
      if (!S(b, Nth("Remark", r)).empty()) lines.TextLine(S(b, Nth("Remark", r)));
    if (FormatHas(name_, "FORMAT-4E")) {
      lines.Line({{dk::Amt, kRuleLine}});
      lines.Line({{dk::ItemName1, "Taxable Amount"}, {dk::Amt, PrintAmount(F(b, "Gross"))}});
      // Column names for reading the amounts, in the same order as the captions and as rates_ and
      // mixed_. In a union territory only the caption changes; the amount still comes from SGST.
      const char* taxes[] = {"CGST", "SGST", "IGST"};
      // A union territory's state tax is UTGST, named so on the invoice (not SGST).
      const char* names[] = {"CGST", IsUTState ? "UTGST" : "SGST", "IGST"};
      for (int t = 0; t < 3; ++t)
        if (F(b, taxes[t]) > 0)
          lines.Line({{dk::ItemName1, std::string(names[t]) + (mixed_[t] ? "" : " " + RateText(t))},
                      {dk::Amt, PrintAmount(F(b, taxes[t]))}});
      if (F(b, "ROff") != 0) lines.Line({{dk::ItemName1, "Round Off"}, {dk::Amt, PrintAmount(F(b, "ROff"))}});
    }
    // Comes last because it needs the final row count as well as the quantity and rates left by
    // WriteLine.
    WriteMaster(m, copy, lines.Count());
  }

  void WriteLine(TDocumentLines& lines, int serial) {
    TDataSet& d = qDetail_;
    // One combined rate per line: IGST when there is one, otherwise the two halves added, so 9 and
    // 9 print as 18.
    const double rate = F(d, "IGSTRt") > 0 ? F(d, "IGSTRt") : F(d, "CGSTRt") + F(d, "SGSTRt");
    TDocumentLines::TKeys keys = {{dk::SrNo1, N(serial)},
                                  {dk::ItemName, S(d, "ItemName")},
                                  {dk::HSN, S(d, "SACCode")},
                                  {dk::Unit, S(d, "SaleUnit1")},
                                  {dk::Qty, PrintPlain(F(d, "Quantity"))},
                                  {dk::Rate, PrintPlain(F(d, "Rate"))},
                                  {dk::Amt, PrintAmount(F(d, "Amount"))},
                                  {dk::GSTRate, PrintLineRate(rate)}};
    for (int k = 1; k <= 3; ++k) keys.emplace_back(dk::ExCol(k), S(d, Nth("SR_Col", k)));
    AddLineAdjustmentKeys(keys, d, 2);
    lines.Line(keys);
    quantity_ += F(d, "Quantity");
    const char* taxes[] = {"CGSTRt", "SGSTRt", "IGSTRt"};
    for (int t = 0; t < 3; ++t) {
      // Each line is compared with the one before it, and the first is exempt because rates_ then
      // still holds the zeros of the reset. Rates 9, 9, 2.5 set the flag at the third line; 9,
      // 2.5, 9 set it at the second, and it stays set though the last rate equals the first.
      if (serial > 1 && F(d, taxes[t]) != rates_[t]) mixed_[t] = true;
      rates_[t] = F(d, taxes[t]);
    }
    for (int r = 1; r <= 4; ++r)
      if (!S(d, Nth("Remark", r)).empty()) lines.TextLine(S(d, Nth("Remark", r)));
    for (const auto& f : ItemExtraFields(d, data_).Ordered()) lines.TextLine(Italic(f.caption + ": " + f.value));
  }

  void WriteMaster(int m, int copy, int sections) {
    TPrintDataWriter& w = out_.data;
    TDataSet& b = qMain_;
    auto key = [&w](const std::string& k, const std::string& v) { w.Key(k, v); };
    OpenMaster(w, m, sections, kind_);
    WriteFirmBlock(w, FirmText(), {"Phone: ", "Mobile: ", true, "PAN: ", "EmailID: "});
    WritePartyAndGSTIN(w, b, PartyText(), cash_);
    key(mk::InvNo, S(b, "BillNo1"));
    key(mk::InvDate, DateText(b, "BillDate"));
    // One counter numbers the transport rows and the custom fields together: the custom fields
    // start at 4 when a transporter is named and at 1 when not, leaving no gap.
    int k = 0;
    if (!S(b, "TransportName").empty()) {
      key(mk::Ex(++k), "Transporter: " + Bold(S(b, "TransportName")));
      key(mk::Ex(++k), "LR/RR No.: " + Bold(S(b, "LRNo")) + ", Date: " + Bold(DateText(b, "LRDate")));
      key(mk::Ex(++k), "Vehicle No.: " + Bold(S(b, "VehicleNo")));
    }
    // Only the titles depend on the firm's setting; WriteLine writes the three column values for
    // every service regardless.
    for (int j = 1; j <= 3; ++j)
      if (Firm4(Nth("SR_IsReq", j)) == "Yes") key(mk::ExCol(j), Firm4(Nth("SR_Title", j)));
    TExtraFields fields;
    AddCustomFields(fields, b, {[this](const std::string& name) { return Firm2("S_" + name); }, 2, 2, 3}, data_);
    for (const auto& f : fields.Ordered()) key(mk::Ex(++k), CaptionValue(f.caption, f.value));
    key(mk::TotQty, PrintPlain(quantity_));
    key(mk::TotAmt, PrintAmount(F(b, "Gross")));
    key(mk::CGSTRt, RateText(0));
    key(mk::SGSTRt, RateText(1));
    key(mk::IGSTRt, RateText(2));
    key(mk::CGSTAmt, PrintAmount(F(b, "CGST")));
    key(mk::SGSTAmt, PrintAmount(F(b, "SGST")));
    key(mk::IGSTAmt, PrintAmount(F(b, "IGST")));
    key(mk::NetAmt, PrintAmount(F(b, "Net")));
    key(mk::InWords, RupeesInWords(F(b, "Net")));
    WriteTermsAndBank(w, FirmText());
    WriteRemarkKeys(w, b);
    key(mk::ForName, "For " + Firm("FirmName"));
    key(mk::IsUT, PrintFlag(IsUTState));
    key(mk::Invoice, TaxModeTitle(S(b, "DrCr") == "Cash", [this](const std::string& f) { return Firm4(f); }));
    WriteLogoAndSign(w, FirmText(), HeadingOn(), true);
    WriteCopyName(w, FirmText(), copy);
    w.Blank();
  }

  // The rate beside a tax's total is the lines' own; when they are taxed at
  // different rates no one rate is the bill's, and none prints (the last
  // line's would be a wrong figure), as on the job-work bills' tax boxes.
  std::string RateText(int t) const { return mixed_[t] ? std::string() : PrintPlainRate(rates_[t]); }

  // Held by reference, so the caller's choices must outlive the writer.
  const TServiceBillPrintChoices& c_;
  const std::string name_;
  TServiceBillPrintData out_;
  int kind_ = 3;
  double quantity_ = 0;
  double rates_[3] = {0, 0, 0};  // of the last line
  bool mixed_[3] = {false, false, false};  // the lines are taxed at more than one rate
};

}  // namespace

TServiceBillPrintData BuildServiceBillPrintData(const TServiceBillPrintChoices& choices, TConnection& system,
                                                TConnection& data) {
  return TServiceBillWriter(choices, system, data).Run();
}

}  // namespace tarn
