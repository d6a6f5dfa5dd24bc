/*
 * Reads one purchase bill with its party, item lines and firm settings, and writes it out as
 * sections of print data keys. TPurchaseBillWriter::Run reads everything first, writes the header
 * and then calls WriteDocument once per document. Each document writes its item rows, the rows
 * that sum up the bill, the tax summary where the layout has one, and last the master section,
 * which needs totals gathered on the way. Markers in the layout's name, tested with FormatHas,
 * decide the number of documents, the tax grouping and the rows that fit. The functions at the end
 * give the layouts offered for purchases, their copies and their report identifiers.
 */
#include "printing/bills/PurchaseBillPrintData.h"

#include <filesystem>
#include <map>

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Paths.h"
#include "platform/Query.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "printing/bills/BillRows.h"

namespace tarn {

const char* const kPurchaseReportCanNotFit = "Report Can Not Fit On This Format, Kindly Select Another Format";

namespace {

namespace fs = std::filesystem;
namespace mk = key::master;
namespace dk = key::detail;
using namespace billrows;

// The blank after FORMAT-2 tells that layout from FORMAT-2A and FORMAT-2B. A layout whose name has
// none of these markers gets a header and no documents.
const char* const kMarkers[] = {"FORMAT-2 ", "FORMAT-2A", "FORMAT-2B", "FORMAT-6A", "FORMAT-7A", "FORMAT-4A", "FORMAT-4B"};

bool Known(const std::string& name) {
  for (const char* m : kMarkers)
    if (FormatHas(name, m)) return true;
  return false;
}
bool SingleDocument(const std::string& name) {
  return FormatHas(name, "FORMAT-2 ") || FormatHas(name, "FORMAT-2A") || FormatHas(name, "FORMAT-2B");
}
// These layouts carry no tax summary; their taxes appear as rows under the items instead.
bool Minimized(const std::string& name) { return FormatHas(name, "FORMAT-4A") || FormatHas(name, "FORMAT-4B"); }

// Meant for one Run, which moves the result out. The choices and both connections are held by
// reference and must outlive the writer.
class TPurchaseBillWriter {
 public:
  TPurchaseBillWriter(const TPurchaseBillPrintChoices& choices, TConnection& system, TConnection& data)
      : c_(choices), system_(system), data_(data), name_(FormatName(choices.format)) {}

  TPurchaseBillPrintData Run() {
    Read();
    taxClass_ = TaxLayoutOf(S(qMain_, "InvTypeID"));
    out_.data.Section(HeaderSection());
    static const char* const outputs[] = {nullptr, kOutputPDF, kOutputWord, kOutputExcel};
    // Output 0, the screen, and values outside 1 to 3 write no Output key, so the null at index 0
    // is never used.
    if (c_.output >= 1 && c_.output <= 3) out_.data.Key(key::header::Output, outputs[c_.output]);
    if (c_.format.ID > 100) out_.data.Key(key::header::CustomFile, c_.format.file.string());
    out_.identifier = PurchaseReportIdentifier(c_.format);
    // The header section and the identifier are already set, so the caller gets them even when no
    // document follows. out_ is a member, and without the move the whole result would be copied.
    if (!Known(name_) || qMain_.IsEmpty()) return std::move(out_);
    // With 3 copies FORMAT-6A is written three times, FORMAT-2A once; the Copies key says 3 in
    // both.
    const int passes = SingleDocument(name_) ? 1 : c_.copies;
    for (int m = 1; m <= passes; ++m) WriteDocument(m);
    return std::move(out_);
  }

 private:
  // Firm settings come from the system connection, the bill and its masters from the data
  // connection. The left joins keep a bill or line whose transport, state or item is not found.
  void Read() {
    const std::map<std::string, TValue> firm{{":FirmID", Id(CurrentFirmID)}};
    Open(qFirm_, system_, "SELECT * FROM mst_Firm WHERE FirmID = :FirmID", firm);
    Open(qFirm3_, system_, "SELECT * FROM mst_Firm3 WHERE FirmID = :FirmID", firm);
    Open(qInOut_, system_, "SELECT * FROM mst_Firm4 WHERE FirmID = :FirmID", firm);
    Open(qMain_, data_,
         "SELECT s.*, t.TransportName, e.PartyName AS eCommName, e.GSTIN AS eGSTIN, cs.StateName AS cStateName"
         " FROM trn_Purc s LEFT JOIN mst_Transport t ON t.mainID = s.TransportID"
         " LEFT JOIN mst_eComm e ON e.mainID = s.eCommID LEFT JOIN mst_State cs ON cs.mainID = s.cStateID"
         " WHERE s.mainID = :mainID",
         {{":mainID", Id(c_.billID)}});
    // Without a bill there is no party to look up. Run tests the same condition before it touches
    // the party and the lines.
    if (qMain_.IsEmpty()) return;
    Open(qParty_, data_,
         "SELECT p.*, st.StateName FROM mst_Party p LEFT JOIN mst_State st ON st.mainID = p.StateID"
         " WHERE p.mainID = :mainID",
         {{":mainID", Id(I(qMain_, "PartyID"))}});
    Open(qDetail_, data_,
         "SELECT d.*, i.ItemName, i.HSNCode, i.SaleUnit, i.SaleUnit1, i.SACCode, i.SUnitID," +
             std::string(kItemExtraSettingColumns) + " FROM trn_PurcDetail d LEFT JOIN mst_Item i ON i.mainID = d.ItemID"
         " WHERE d.ParentID = :ParentID ORDER BY d.mainID",
         {{":ParentID", Id(c_.billID)}});
  }
  // Like the three readers below, gives an empty text when its query found no row, so callers need
  // no test of their own.
  std::string Firm(const std::string& f) { return qFirm_.IsEmpty() ? std::string() : S(qFirm_, f); }
  TRowText FirmText() { return [this](const std::string& f) { return Firm(f); }; }
  std::string Firm3(const std::string& f) { return qFirm3_.IsEmpty() ? std::string() : S(qFirm3_, f); }
  std::string Firm4(const std::string& f) { return qInOut_.IsEmpty() ? std::string() : S(qInOut_, f); }
  std::string Party(const std::string& f) { return qParty_.IsEmpty() ? std::string() : S(qParty_, f); }
  // The extra columns the firm titles, numbered 1, 2, 3 as they come.
  std::vector<int> ExtraColumns() {
    // A column needs both the "Yes" and a title. If columns 1 and 3 qualify the result is {1, 3}:
    // they print as extra columns 1 and 2, and the same list gives WriteMaster the matching
    // titles.
    std::vector<int> columns;
    for (int j = 1; j <= 3; ++j)
      if (Firm4(Nth("IW_PIsReq", j)) == "Yes" && !Firm4(Nth("IW_PTitle", j)).empty()) columns.push_back(j);
    return columns;
  }

  void WriteDocument(int m) {
    ++out_.documents;
    TDocumentLines lines(out_.data, m);
    const bool byRate = FormatHas(name_, "FORMAT-2A") || FormatHas(name_, "FORMAT-2B");
    // Classes 1 and 2 get a tax summary, class 3 gets none.
    const bool summaryWanted = (taxClass_ == 1 || taxClass_ == 2) && !Minimized(name_);
    TTaxSummary summary(byRate ? TTaxSummary::TGrouping::ByRate : TTaxSummary::TGrouping::ByHSNAndRate);
    std::map<long long, std::string> hsnOfItem;
    TRateAmounts cess, acess, tcs;
    int item = 0;
    double quantity = 0;
    const std::vector<int> columns = ExtraColumns();

    // Every copy walks the same query again; without First a second copy would start at its end
    // and print no items.
    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) {
      TDataSet& d = qDetail_;
      // A line with IGST 18 prints 18, and one with CGST 9 and SGST 9 prints 18 too.
      const double rate = F(d, "IGSTRt") > 0 ? F(d, "IGSTRt") : F(d, "CGSTRt") + F(d, "SGSTRt");
      // The service code goes before the HSN code when the item has both.
      const std::string hsn = !S(d, "SACCode").empty() ? S(d, "SACCode") : S(d, "HSNCode");
      const std::string unit = !S(d, "SaleUnit1").empty() ? S(d, "SaleUnit1")
                               : !S(d, "SUnitID").empty() ? S(d, "SUnitID")
                                                          : S(d, "SaleUnit");
      TDocumentLines::TKeys keys = {{dk::SrNo1, N(++item)}, {dk::ItemName, S(d, "ItemName")}, {dk::HSN, hsn},
                                    {dk::Unit, unit},        {dk::Qty, PlainText(d, "Quantity")},
                                    {dk::Bags, PlainText(d, "Bags")},     {dk::Rate, PlainText(d, "Rate")},
                                    {dk::GSTRate, PrintLineRate(rate)}, {dk::Amt, PrintAmount(F(d, "Amount"))}};
      for (size_t k = 0; k < columns.size(); ++k)
        keys.emplace_back(dk::ExCol(static_cast<int>(k) + 1), S(d, Nth("IW_Col", columns[k])));
      lines.Line(keys);
      quantity += F(d, "Quantity");
      // The line's extra fields run on under it, in italics, 40 characters a row.
      std::vector<std::string> entries;
      for (const auto& f : LineExtraFields().Ordered()) entries.push_back(f.caption + ": " + f.value);
      for (const auto& piece : TextPieces(JoinPresent(entries), 40)) lines.TextLine(Italic(piece));

      if (summaryWanted) {
        summary.Add({I(d, "ItemID"), S(d, "HSNCode"), rate, F(d, "Gross"), F(d, "CGSTAmt"), F(d, "SGSTAmt"),
                     F(d, "IGSTAmt"), F(d, "CessAmt"), F(d, "ACessAmt")});
        // Keeps the code as printed on the item's first line, for the summary of FORMAT-2; emplace
        // ignores later lines of the same item.
        hsnOfItem.emplace(I(d, "ItemID"), hsn);
      }
      if (IsCessFirm) {
        if (F(d, "CessAmt") > 0) cess.Add(F(d, "CessRt"), F(d, "CessAmt"));
        if (F(d, "ACessAmt") > 0) acess.Add(F(d, "ACessRt"), F(d, "ACessAmt"));
      }
      if (F(d, "TCSAmt") > 0) tcs.Add(F(d, "TCSRt"), F(d, "TCSAmt"));
    }
    TDataSet& b = qMain_;
    // TCS charged on the whole bill joins the TCS of its lines, so both come out in the same rows.
    if (F(b, "TCSAmt") > 0) tcs.Add(F(b, "TCSRate"), F(b, "TCSAmt"));

    WriteExtraRows(lines, summary.Rows().size(), cess, acess, tcs);
    // Fifteen rows fit. Twelve items with the rule, the amount, CGST and SGST make 16 and set the
    // flag; the document is still written in full.
    if (FormatHas(name_, "FORMAT-4A") && lines.Count() > 15) out_.notFitting = true;

    std::vector<std::string> remarks;
    for (int r = 1; r <= 3; ++r)
      if (!S(b, Nth("Remark", r)).empty()) remarks.push_back(S(b, Nth("Remark", r)));
    const bool roundOff = F(b, "ROff") != 0;
    const size_t s = summary.Rows().size();
    // Room is kept below the items for what follows them. With 22 rows, two remarks, a round off
    // and three summary rows the items are padded to 22 - 2 - 1 - 4 = 15, so the foot stands at
    // the same height on every bill that fits. The summary takes one row more than it has entries.
    const int target =
        Capacity() - static_cast<int>(remarks.size()) - (roundOff ? 1 : 0) - (s > 0 ? static_cast<int>(s) + 1 : 0);
    lines.PadTo(target);
    for (const auto& r : remarks) lines.TextLine(r);
    if (roundOff) lines.Line({{dk::ItemName1, "Round off"}, {dk::Amt, PrintAmount(F(b, "ROff"))}});

    if (s > 0) {
      std::vector<std::string> hsnTexts;
      // For other layouts the list of codes stays empty.
      if (FormatHas(name_, "FORMAT-2 "))
        for (const auto& r : summary.Rows()) hsnTexts.push_back(hsnOfItem[r.itemID]);
      WriteTaxSummary(out_.data, m, summary.Rows(), taxClass_, hsnTexts,
                      {F(b, "Gross"), F(b, "CGST"), F(b, "SGST"), F(b, "IGST")});
    }
    // SrNo is 4 with three summary rows, and the number of detail rows when there is no summary.
    WriteMaster(m, s > 0 ? static_cast<int>(s) + 1 : lines.Count(), quantity, columns);
  }

  int Capacity() const {
    if (FormatHas(name_, "FORMAT-6A") || FormatHas(name_, "FORMAT-7A")) return 28;
    if (FormatHas(name_, "FORMAT-4A")) return 15;
    if (FormatHas(name_, "FORMAT-4B")) return 50;
    // Left for the FORMAT-2 family: class 3 has no summary and gets three rows more.
    return taxClass_ == 3 ? 25 : 22;
  }

  // The rows that sum the bill up under its items, when there is anything to sum up.
  void WriteExtraRows(TDocumentLines& lines, size_t summaryRows, const TRateAmounts& cess, const TRateAmounts& acess,
                      const TRateAmounts& tcs) {
    TDataSet& b = qMain_;
    // What matters about e is whether it is above zero. It counts the summary rows and the filled
    // heads, and on the minimized layouts the taxes too, since no summary stands for them there. A
    // bill with nothing but items gives 0, and no subtotal is printed under them.
    int e = static_cast<int>(summaryRows);
    for (int k = 1; k <= 6; ++k) e += F(b, Nth("Add", k)) > 0 ? 1 : 0;
    for (int k = 1; k <= 2; ++k) e += F(b, Nth("Less", k)) > 0 ? 1 : 0;
    if (Minimized(name_)) {
      for (const char* tax : {"CGST", "SGST", "IGST", "Cess"}) e += F(b, tax) > 0 ? 1 : 0;
      e += tcs.Empty() ? 0 : 1;
    }
    if (e <= 0) return;
    lines.Line({{dk::Amt, "-------------------"}});
    lines.Line({{dk::Amt, PrintAmount(F(b, "Amount"))}});
    // The heads are the firm's purchase heads, as the bill's lines were entered under.
    for (int k = 1; k <= 6; ++k)
      if (F(b, Nth("Add", k)) > 0)
        lines.Line({{dk::ItemName1, "(+) " + Firm3(Nth("Add", k))}, {dk::Amt, PrintAmount(F(b, Nth("Add", k)))}});
    for (int k = 1; k <= 2; ++k)
      if (F(b, Nth("Less", k)) > 0)
        lines.Line({{dk::ItemName1, "(-) " + Firm3(Nth("Less", k))}, {dk::Amt, PrintAmount(F(b, Nth("Less", k)))}});
    // From here on taxes print on every layout that got past the test above, also beside a tax
    // summary.
    if (F(b, "CGST") > 0) lines.Line({{dk::ItemName1, "CGST"}, {dk::Amt, PrintAmount(F(b, "CGST"))}});
    if (F(b, "SGST") > 0) lines.Line({{dk::ItemName1, IsUTState ? "UTGST" : "SGST"}, {dk::Amt, PrintAmount(F(b, "SGST"))}});
    if (F(b, "IGST") > 0) lines.Line({{dk::ItemName1, "IGST"}, {dk::Amt, PrintAmount(F(b, "IGST"))}});
    for (const auto& r : cess.Rows())
      lines.Line({{dk::ItemName1, "CESS"}, {dk::GSTRate, PrintPlainRate(r.rate)}, {dk::Amt, PrintAmount(r.amount)}});
    for (const auto& r : acess.Rows())
      lines.Line(
          {{dk::ItemName1, "Addl.CESS"}, {dk::GSTRate, PrintPlainRate(r.rate)}, {dk::Amt, PrintAmount(r.amount)}});
    for (const auto& r : tcs.Rows())
      lines.Line({{dk::ItemName1, "TCS " + PrintPlainRate(r.rate)}, {dk::Amt, PrintAmount(r.amount)}});
  }

  // Reads the row qDetail_ stands on, so it has to be called inside the item loop.
  TExtraFields LineExtraFields() {
    return ItemExtraFields(qDetail_, data_);
  }

  // m is the copy's number from 1; it picks the section and the caption of the copy. srNo,
  // quantity and columns come from the item rows, so this runs after them.
  void WriteMaster(int m, int srNo, double quantity, const std::vector<int>& columns) {
    TPrintDataWriter& w = out_.data;
    TDataSet& b = qMain_;
    auto key = [&w](const std::string& k, const std::string& v) { w.Key(k, v); };
    w.Section(MasterSection(m));
    key(mk::SrNo, N(srNo));
    key(mk::Format, N(taxClass_));
    WriteSummaryHeads(w, taxClass_);
    WriteFirmBlock(w, FirmText(), {"Phone No.: ", "Mobile No.: "});
    key(mk::IsRevCharge, S(b, "IsRevCharge") == "Yes" ? "Yes" : "No");
    // For a party in the cash group the buyer's details were entered on the bill itself, so they
    // and the GSTIN are read from there. Otherwise they come from the party's account, and a party
    // that is not found gives empty texts.
    if (!qParty_.IsEmpty() && IsCashGroup(static_cast<int>(I(qParty_, "PartyGroupID")))) {
      WriteWalkInLines(w, b, "", "");
      key(mk::GSTIN, S(b, "cGSTIN"));
    } else {
      WriteAccountLines(w, [this](const std::string& f) { return Party(f); }, Labelled("EmailID : ", Party("EmailID")));
      key(mk::GSTIN, Party("GSTIN"));
    }
    for (int k = 1; k <= 4; ++k) key(mk::dAdd(k), S(b, Nth("DAdd", k)));
    WriteBillReferences(w, b, TVehicleKey::None);
    for (size_t k = 0; k < columns.size(); ++k)
      key(mk::ExCol(static_cast<int>(k) + 1), Firm4(Nth("IW_PTitle", columns[k])));
    // One counter runs through both kinds of extra rows: after two custom fields the original bill
    // becomes the third.
    int j = 0;
    TExtraFields fields;
    // Header fields take the purchase settings they were entered under (mst_Firm3): the sale ones would print none.
    AddCustomFields(fields, b, {[this](const std::string& f) { return Firm3(f); }}, data_);
    for (const auto& f : fields.Ordered()) key(mk::Ex(++j), CaptionValue(f.caption, f.value));
    if (S(b, "Flag") == "R" && !S(b, "oBillNo").empty())
      key(mk::Ex(++j), "Original Bill No. : " + Bold(S(b, "oBillNo")) + " Dated : " + Bold(DateText(b, "oBillDate")));
    const double net = F(b, "Net");
    key(mk::NetAmt, PrintAmount(net));
    key(mk::TotQty, PrintPlain(quantity));
    key(mk::InWords, RupeesInWords(net));
    key(mk::InWordsTax, RupeesInWords(F(b, "CGST") + F(b, "SGST") + F(b, "IGST")));
    // This flag comes from the caller's choices, while the one tested above is stored on the bill.
    // "R" here adds the terms and bank lines, and further down the debit note title.
    if (c_.flag == "R") {
      for (int t = 1; t <= 5; ++t) key(mk::Terms(t), Firm(Nth("Terms", t)));
      WriteBankLines(w, FirmText());
    }
    // These two keys depend on Remark1 alone, while the detail rows print each filled remark by
    // itself.
    if (!S(b, "Remark1").empty()) {
      key(mk::Remark(1), "Remarks :-");
      key(mk::Remark(2), S(b, "Remark1") + " " + S(b, "Remark2") + " " + S(b, "Remark3"));
    }
    key(mk::ForName, "For " + Firm("FirmName"));
    const std::string type = S(b, "InvTypeID");
    if (type == "ZERO" || type == "EXP" || type == "SEZ")
      key(mk::Footer, F(b, "IGST") > 0 ? "NOTE : Supply meant for export on payment of integrated tax"
                                       : "NOTE : Supply meant for export under bond or letter of undertaking without "
                                         "payment of integrated tax");
    if (Firm("IsCompo") == "Yes") key(mk::Header, "Composition taxable person, not eligible to collect tax on supplies");
    key(mk::IsUT, PrintFlag(IsUTState));
    key(mk::Invoice, c_.flag == "R" ? InvoiceTypeTitle("DN", Firm4("BillTitle_DN")) : "Purchase Invoice");
    WriteLogoAndSign(w, FirmText(), !FormatHas(name_, "PRE-PRINTED"), true);
    // Original follows the copy being written; Duplicate is the second caption on every copy, so a
    // layout written once still has both.
    key(mk::Original, Firm(Nth("Copy", m)));
    key(mk::Duplicate, Firm("Copy2"));
    key(mk::Copies, N(c_.copies));
    w.Blank();
  }

  const TPurchaseBillPrintChoices& c_;
  TConnection& system_;
  TConnection& data_;
  const std::string name_;
  TQuery qMain_, qDetail_, qParty_, qFirm_, qFirm3_, qInOut_;
  TPurchaseBillPrintData out_;
  // Run replaces this with the class of the bill's invoice type before anything is written.
  int taxClass_ = 3;
};

}  // namespace

const std::vector<TFormatRow>& PurchaseBuiltInFormats() {
  static const std::vector<TFormatRow> rows = [] {
    std::vector<TFormatRow> r;
    // The outer loop runs over the sale layouts, so they keep the order of that list; the IDs
    // merely pick from it. The result is built on the first call and shared afterwards.
    for (const TFormatRow& row : SaleBuiltInFormats())
      for (int id : {2, 5, 8, 9, 10, 13, 14})
        if (row.ID == id) r.push_back(row);
    return r;
  }();
  return rows;
}

TSaleFormatList PurchaseFormatList(const std::filesystem::path& customFolder) {
  return TSaleFormatList(PurchaseBuiltInFormats(), customFolder);
}

// Of the purchase layouts 13 and 14 are dropped. The row that was current may be among them, so
// the first remaining one is made current.
void KeepPurchaseCessLayouts(TSaleFormatList& list) {
  list.KeepOnly({2, 5, 8, 9, 10}, false);
  list.SetCurrentIndex(0);
}

// Goes by the name alone, so a custom layout is judged by the marker in its name too; one with no
// FORMAT-2 marker gets the last pair.
TPurchaseCopies PurchaseCopiesOf(const TFormatRow& row) {
  const std::string name = FormatName(row);
  if (FormatHas(name, "FORMAT-2 ")) return {1, false};
  if (FormatHas(name, "FORMAT-2A") || FormatHas(name, "FORMAT-2B")) return {2, true};
  return {4, true};
}

std::string PurchaseReportIdentifier(const TFormatRow& row) {
  const std::string name = FormatName(row);
  // Tested before the names, so a custom layout stays CUSTOM even when its name contains, say,
  // FORMAT-4A.
  if (row.ID > 100) return "CUSTOM";
  if (FormatHas(name, "FORMAT-2 ")) return "GSTBILL2";
  if (FormatHas(name, "FORMAT-6A") || FormatHas(name, "FORMAT-7A")) return "GSTBILL_SHIPPED_A";
  if (FormatHas(name, "FORMAT-4A")) return "HALFBILL_A";
  if (FormatHas(name, "FORMAT-4B")) return "FULLBILL_A";
  return "GSTBILL2A";
}

TPurchaseBillPrintData BuildPurchaseBillPrintData(const TPurchaseBillPrintChoices& choices, TConnection& system,
                                                  TConnection& data) {
  // The writer lives for this one call, so the references it holds stay valid throughout.
  return TPurchaseBillWriter(choices, system, data).Run();
}

}  // namespace tarn
