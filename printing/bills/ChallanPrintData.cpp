/*
 * Turns one stored challan into sections of keys and values for the report printer: a header,
 * detail lines, a tax summary and a master section. The queries are opened first, and they settle
 * the tax kind and the extra column titles that later steps rely on. Then one block is written, or
 * one per copy. A block walks the lines once, gathering quantity, summary rows and cess, and those
 * counts decide how many filler rows go in before the totals. The master section comes last
 * because it carries the row count and quantity found by that walk.
 */
#include "printing/bills/ChallanPrintData.h"

#include <algorithm>

#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Rounding.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "printing/bills/BillRows.h"

namespace tarn {

using namespace billrows;
namespace mk = key::master;

// A new id here also needs a case in ChallanReportIdentifier, which returns an empty name for an
// unknown id, and a check of ChallanLineCapacity, which falls back to 21 rows. The list is built
// on the first call, and the reference stays valid afterwards.
const std::vector<TChallanFormat>& ChallanBuiltInFormats() {
  static const std::vector<TChallanFormat> formats = {
      {2, "Format-2 (With Tax Summary)"},
      {5, "Format-2A (With Tax Sum-up)"},
      {8, "Format-2B (With Tax Sum-up, Pre-Printed)"},
      {9, "Format-6A (Shipped)"},
      {10, "Format-7A (Shipped, Pre-Printed)"},
      {11, "Format-6B (Shipped, With Extra Column)"},
      // The list's description column holds 50 characters.
      {12, "Format-7B (Shipped, Pre-Printed, With Extra Column"},
      {13, "Format-4A (Minimized, Half-Page)"},
      {17, "Format-4D (Minimized, Half-Page) (One Page)"},
      {18, "Format-2C (With Extra Column)"},
      {19, "Format-4E (With Extra Column)"},
      {20, "Format-4E (With Extra Column, Pre-Printed)"},
  };
  return formats;
}

// The mode matters for formats 5, 8, 9 and 10 alone, and there "G" takes the same layout as "P":
// format 9 gives PRO4A for both, but CHA4A for "I".
std::string ChallanReportIdentifier(int id, const std::string& mode) {
  const bool proforma = mode == "P" || mode == "G";
  if (id > 100) return "CUSTOM_CHALLAN";
  switch (id) {
    case 2: return "CHA2";
    case 5: case 8: return proforma ? "PRO2A" : "CHA2A";
    case 9: case 10: return proforma ? "PRO4A" : "CHA4A";
    case 11: case 12: return "GSTBILL_SHIPPED_B";
    case 13: return "HALFBILL_A";
    case 17: return "HALFBILL1_A";
    case 18: return "GSTBILL_2C";
    case 19: case 20: return "GSTBILL_4E";
    default: return {};
  }
}

int ChallanLineCapacity(int id) {
  switch (id) {
    case 9: case 10: return 29;
    case 11: case 12: return 26;
    case 13: return 16;
    case 17: return 14;
    case 18: return 28;
    case 19: case 20: return 31;
    default: return 21;  // 2, 5, 8 and the custom layouts
  }
}

// The upper bound keeps custom layouts, which start at 101, on a single document however many
// copies are asked for.
bool ChallanBlockPerCopy(int id) { return id >= 9 && id <= 100; }
bool ChallanPrePrinted(int id) { return id == 8 || id == 10 || id == 12 || id == 20; }

// The match is exact, so a blank or differently cased type counts as 0, which also suppresses the
// tax summary.
int ChallanTaxKind(const std::string& invType) {
  if (invType == "GST") return 1;
  if (invType == "IGST") return 2;
  return 0;
}

namespace {

// Amounts of the lines that share a rate, or in format 2 a rate and an HSN code. itemID is that of
// the first such line.
struct TSummaryRow {
  long long itemID = 0;
  std::string hsn;
  double rate = 0, gross = 0, cgst = 0, sgst = 0, igst = 0, cess = 0;
};

// Holds references to the choices and connections, so it must not outlive them. It serves a single
// Run, which moves the result out.
class TChallanWriter {
 public:
  TChallanWriter(const TChallanPrintChoices& c, TConnection& system, TConnection& data)
      : c_(c), system_(system), data_(data) {}

  TChallanPrintData Run() {
    out_.identifier = ChallanReportIdentifier(c_.formatID, c_.mode);
    // Must precede the blocks: it fills taxKind_ and titles_, and it throws before anything is
    // written if the challan is missing.
    OpenSources();
    TPrintDataWriter& w = out_.data;
    w.Section(HeaderSection());
    static const char* const outputs[] = {nullptr, kOutputPDF, kOutputWord, kOutputExcel};
    // Signing overrides the chosen output. Output 0, the screen, writes no Output key, so the null
    // entry of the table is not reached.
    if (c_.digitalSign) w.Key(key::header::Output, kOutputPDF1);
    else if (c_.output >= 1 && c_.output <= 3) w.Key(key::header::Output, outputs[c_.output]);
    if (c_.formatID > 100)
      w.Key(key::header::CustomFile, ProgramPath(AppFolder, "CustomReport/DC/" + c_.customFile).string());
    w.Blank();
    const int blocks = ChallanBlockPerCopy(c_.formatID) ? std::clamp(c_.copies, 1, 4) : 1;
    for (int m = 1; m <= blocks; ++m) WriteBlock(m);
    out_.blocks = blocks;
    return std::move(out_);
  }

 private:
  // A missing settings row reads as empty text, so the callers need no check of their own.
  std::string Firm(const std::string& f) { return qFirm_.IsEmpty() ? std::string() : S(qFirm_, f); }
  std::string Firm5(const std::string& f) { return qFirm5_.IsEmpty() ? std::string() : S(qFirm5_, f); }
  std::string Party(const std::string& f) { return qParty_.IsEmpty() ? std::string() : S(qParty_, f); }
  double H(const char* f) { return F(qMain_, f); }

  void OpenSources() {
    // Opened first because the party and delivery party queries take their ids from this row.
    Open(qMain_, data_,
         "SELECT s.*, t.TransportName FROM trn_DC s LEFT JOIN mst_Transport t ON t.mainID = s.TransportID"
         " WHERE s.mainID = :mainID",
         {{":mainID", Id(c_.mainID)}});
    if (qMain_.IsEmpty()) throw EDatabaseError("This challan does not exists");
    Open(qFirm_, system_, "SELECT * FROM mst_Firm WHERE FirmID = :id", {{":id", Id(CurrentFirmID)}});
    Open(qFirm5_, system_, "SELECT * FROM mst_Firm5 WHERE FirmID = :id", {{":id", Id(CurrentFirmID)}});
    Open(qInOut_, system_, "SELECT BillTitle_PR FROM mst_Firm4 WHERE FirmID = :id", {{":id", Id(CurrentFirmID)}});
    Open(qParty_, data_,
         "SELECT p.*, st.StateName FROM mst_Party p LEFT JOIN mst_State st ON st.mainID = p.StateID"
         " WHERE p.mainID = :id",
         {{":id", Id(I(qMain_, "PartyID"))}});
    Open(qExParty_, data_, "SELECT * FROM mst_ExParty WHERE FirmID = :firm AND mainID = :id",
         {{":firm", Id(CurrentFirmID)}, {":id", Id(I(qMain_, "DeliveryID"))}});
    // The left join keeps a line whose item no longer exists; its item columns are then empty.
    Open(qDetail_, data_,
         std::string("SELECT d.*, i.ItemName, i.HSNCode, i.SACCode, i.SaleUnit, i.SaleUnit1, i.SUnitID,") +
             kItemExtraSettingColumns + " FROM trn_DCDtl d LEFT JOIN mst_Item i ON i.mainID = d.ItemID"
             " WHERE d.ParentID = :id ORDER BY d.rowid",
         {{":id", Id(c_.mainID)}});
    taxKind_ = ChallanTaxKind(S(qMain_, "InvTypeID"));
    // Keeps the numbers of the titles in use, so that columns and captions close up alike. With
    // DC_Title2 alone set, titles_ is {2}: IW_Col2 goes to the first extra column, and so does its
    // caption in WriteMaster.
    for (int i = 1; i <= 3; ++i)
      if (!Firm5(Nth("DC_Title", i)).empty()) titles_.push_back(i);
  }

  // Runs again from the first line for each copy. The sums are local, so a second copy does not
  // add to those of the first.
  void WriteBlock(int m) {
    TPrintDataWriter& w = out_.data;
    TDocumentLines lines(w, m);
    std::vector<TSummaryRow> summary;
    TRateAmounts cess;
    double totalQty = 0;
    int n = 0;
    const bool byHSN = c_.formatID == 2, byRate = c_.formatID == 5 || c_.formatID == 8;
    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) {
      const std::string sac = S(qDetail_, "SACCode");
      std::string unit = S(qDetail_, "SaleUnit1");
      if (unit.empty()) unit = S(qDetail_, "SUnitID");
      if (unit.empty()) unit = S(qDetail_, "SaleUnit");
      const double qty = F(qDetail_, "Quantity");
      totalQty += qty;
      // An inter-state rate wins when present; otherwise the two halves are added, so 2.5 and 2.5
      // print as 5.
      const double rate = F(qDetail_, "IGSTRt") > 0 ? F(qDetail_, "IGSTRt") : F(qDetail_, "CGSTRt") + F(qDetail_, "SGSTRt");
      TDocumentLines::TKeys keys = {{"SrNo1", N(++n)},
                                    {"ItemName", S(qDetail_, "ItemName")},
                                    {"HSN", sac.empty() ? S(qDetail_, "HSNCode") : sac},
                                    {"Unit", unit},
                                    {"Qty", PrintPlain(qty)},
                                    {"Rate", PrintPlain(F(qDetail_, "Rate"))},
                                    {"GSTRate", PrintLineRate(rate)},
                                    {"Amt", PrintAmount(F(qDetail_, "Amount"))}};
      int k = 0;
      for (int i : titles_) keys.emplace_back(mk::ExCol(++k), S(qDetail_, Nth("IW_Col", i)));
      lines.Line(keys);
      // Description pieces and custom fields take rows of the page like items do: a 95-character
      // description uses three.
      for (const std::string& piece : MemoPieces(S(qDetail_, "ItemDesc"), 40)) lines.TextLine(Italic(piece));
      for (const auto& row : ItemExtraFields(qDetail_, data_).Ordered())
        lines.TextLine(row.caption + ": " + Bold(row.value));
      if ((taxKind_ == 1 || taxKind_ == 2) && (byHSN || byRate)) {
        const std::string hsn = S(qDetail_, "HSNCode");
        // Rates are compared exactly. In formats 5 and 8 the HSN code is ignored, so lines of 1050
        // and 650 gross at 5 % join into one row of 1700 even if their codes differ.
        auto found = std::find_if(summary.begin(), summary.end(), [&](const TSummaryRow& r) {
          return r.rate == rate && (!byHSN || r.hsn == hsn);
        });
        if (found == summary.end()) {
          summary.push_back({I(qDetail_, "ItemID"), hsn, rate});
          // push_back may move the rows, so the iterator has to be taken again.
          found = summary.end() - 1;
        }
        found->gross += F(qDetail_, "Gross");
        found->cgst += F(qDetail_, "CGSTAmt");
        found->sgst += F(qDetail_, "SGSTAmt");
        found->igst += F(qDetail_, "IGSTAmt");
        found->cess += F(qDetail_, "CessAmt");
      }
      // Gathered by rate from the lines in every format, because cess is printed under the items
      // and not in the summary.
      if (IsCessFirm && F(qDetail_, "CessAmt") > 0) cess.Add(F(qDetail_, "CessRt"), F(qDetail_, "CessAmt"));
    }

    // The totals under the items, and the room they and the summary take.
    std::vector<TDocumentLines::TKeys> trailer;
    // Captions come from the firm's settings and amounts from the challan. An amount of zero or
    // less gets no row.
    for (int i = 1; i <= 6; ++i)
      if (H(Nth("Add", i).c_str()) > 0)
        trailer.push_back({{"ItemName1", "(+) " + Firm5(Nth("Add", i))}, {"Amt", PrintAmount(H(Nth("Add", i).c_str()))}});
    for (int i = 1; i <= 2; ++i)
      if (H(Nth("Less", i).c_str()) > 0)
        trailer.push_back({{"ItemName1", "(-) " + Firm5(Nth("Less", i))}, {"Amt", PrintAmount(H(Nth("Less", i).c_str()))}});
    // The tax rows depend on the stored amounts, not on taxKind_.
    if (H("CGST") > 0) trailer.push_back({{"ItemName1", "CGST"}, {"Amt", PrintAmount(H("CGST"))}});
    if (H("SGST") > 0) trailer.push_back({{"ItemName1", IsUTState ? "UTGST" : "SGST"}, {"Amt", PrintAmount(H("SGST"))}});
    if (H("IGST") > 0) trailer.push_back({{"ItemName1", "IGST"}, {"Amt", PrintAmount(H("IGST"))}});
    for (const auto& r : cess.Rows())
      trailer.push_back({{"ItemName1", "CESS"}, {"GSTRate", PrintPlainRate(r.rate)}, {"Amt", PrintAmount(r.amount)}});
    // Tested against zero, unlike the rows above, because rounding can go down as well as up.
    if (H("ROff") != 0) trailer.push_back({{"ItemName1", "Round off"}, {"Amt", PrintAmount(H("ROff"))}});
    // From here to the end of the method this S hides the S() called above, so field reads must
    // stay before it.
    const int S = static_cast<int>(summary.size());
    int T = S + static_cast<int>(trailer.size());
    if (T > 0) T += 1;
    // The summary's rows and its total are taken off here, and its rows count in T as well. Two
    // rates and three trailer rows in format 2 give T = 2 + 3 + 1 = 6 and a capacity of 21 - 3 =
    // 18, so items and fillers reach row 12. The rule, the sub-total and the trailer then end at
    // row 17.
    const int capacity = ChallanLineCapacity(c_.formatID) - (S > 0 ? S + 1 : 0);
    // A challan longer than its page prints without filler rows.
    if (!lines.PadTo(capacity - T)) out_.notFitting = true;
    // With neither trailer nor summary there is no sub-total, and an empty challan consists of
    // filler rows alone.
    if (T > 0) {
      lines.Line({{"Amt", kRuleLine}});
      lines.Line({{"Amt", PrintAmount(H("Amount"))}});
      for (const auto& keys : trailer) lines.Line(keys);
    }
    // The master's SrNo is the number of detail rows, or with a summary the number of summary
    // sections including the total: 3 for two rates.
    int last = lines.Count();
    if (S > 0) {
      WriteSummary(summary);
      last = S + 1;
    }
    WriteMaster(m, last, totalQty);
  }

  void WriteSummary(const std::vector<TSummaryRow>& rows) {
    TPrintDataWriter& w = out_.data;
    int s = 0;
    for (const TSummaryRow& r : rows) {
      w.Section(ChallanSummarySection(++s));
      w.Key("SrNo", N(s));
      // Grouping went by HSN code, but the printed code is the SAC of the group's first item when
      // it has one. A deleted item leaves the key empty.
      if (c_.formatID == 2) {
        TQuery item;
        Open(item, data_, "SELECT HSNCode, SACCode FROM mst_Item WHERE mainID = :id", {{":id", Id(r.itemID)}});
        const std::string sac = item.IsEmpty() ? std::string() : S(item, "SACCode");
        w.Key("HSN", !sac.empty() || item.IsEmpty() ? sac : S(item, "HSNCode"));
      }
      w.Key("Gross", PrintAmount(r.gross));
      // Central and state tax each show half the rate, 6 and 6 for 12. Integrated tax shows the
      // whole rate in the second pair, and the first pair is left out.
      if (taxKind_ == 1) {
        const std::string half = PrintSummaryRate(R3(static_cast<long double>(r.rate) / 2));
        w.Key("Rate1", half);
        w.Key("Amt1", PrintAmount(r.cgst));
        w.Key("Rate2", half);
        w.Key("Amt2", PrintAmount(r.sgst));
      } else {
        w.Key("Rate2", PrintSummaryRate(r.rate));
        w.Key("Amt2", PrintAmount(r.igst));
      }
      w.Blank();
    }
    // The total takes the next section number, and its figures come from the challan's own
    // columns, not from adding up the rows.
    w.Section(ChallanSummarySection(++s));
    w.Key("SrNo", N(s));
    w.Key("HSN", kSummaryTotal);
    w.Key("Gross", PrintAmount(H("Gross")));
    if (taxKind_ == 1) w.Key("Amt1", PrintAmount(H("CGST")));
    w.Key("Amt2", PrintAmount(H(taxKind_ == 1 ? "SGST" : "IGST")));
    w.Blank();
  }

  void WriteMaster(int m, int last, double totalQty) {
    TPrintDataWriter& w = out_.data;
    w.Section(MasterSection(m));
    w.Key("SrNo", N(last));
    w.Key(mk::Format, N(taxKind_));
    WriteSummaryHeads(w, taxKind_);
    const TRowText firm = [this](const std::string& f) { return Firm(f); };
    const TRowText party = [this](const std::string& f) { return Party(f); };
    WriteFirmBlock(w, firm, {"Phone No.: ", "Mobile No.: "});
    w.Key(mk::IsRevCharge, "No");
    WriteAccountLines(w, party, PanAndEmail(party));
    w.Key(mk::GSTIN, Party("GSTIN"));
    if (!qExParty_.IsEmpty()) {
      w.Key(mk::dAdd(1), S(qExParty_, "PartyName"));
      w.Key(mk::dAdd(2), S(qExParty_, "Address1") + " " + S(qExParty_, "Address2"));
      w.Key(mk::dAdd(3), S(qExParty_, "Address3") + " " + S(qExParty_, "Address4"));
      w.Key(mk::dAdd(4), S(qExParty_, "CityName") + " : " + S(qExParty_, "PinCode"));
    }
    w.Key(mk::InvNo, S(qMain_, "BillNo1"));
    w.Key(mk::InvDate, S(qMain_, "BillDate"));
    w.Key(mk::Transporter, S(qMain_, "TransportName"));
    w.Key(mk::LRNo, S(qMain_, "LRNo"));
    const std::string lrDate = DateText(qMain_, "LRDate");
    if (!lrDate.empty()) w.Key(mk::LRDate, lrDate);
    w.Key(mk::VehicleNo, S(qMain_, "VehicleNo"));
    int k = 0;
    for (int i : titles_) w.Key(mk::ExCol(++k), Firm5(Nth("DC_Title", i)));
    // Custom fields are numbered from 1 again, apart from the extra columns.
    k = 0;
    const auto setting = [this](const std::string& f) { return Firm5(f); };
    TExtraFields custom;
    AddCustomFields(custom, qMain_, {setting}, data_);
    for (const auto& row : custom.Ordered())
      w.Key(mk::Ex(++k), CaptionValue(row.caption, row.value));
    w.Key("NetAmt", PrintAmount(H("Net")));
    w.Key(mk::TotQty, PrintPlain(totalQty));
    w.Key("InWords", RupeesInWords(H("Net")));
    // Cess is not part of the tax in words.
    w.Key("InWordsTax", RupeesInWords(H("CGST") + H("SGST") + H("IGST")));
    if (!S(qMain_, "Remark").empty()) {
      w.Key("Remark1", "Remarks :-");
      w.Key("Remark2", S(qMain_, "Remark"));
    }
    for (int i = 1; i <= 5; ++i) w.Key(Nth("Terms", i), Firm(Nth("Terms", i)));
    if (!Firm("Bank1").empty()) {
      w.Key("Bank1", "Bank Details :-");
      w.Key("Bank2", "Bank Name : " + Bold(Firm("Bank1") + ", " + Firm("Bank2")));
      w.Key("Bank3", "A/c.No.: " + Bold(Firm("Bank3")) + ", IFSC : " + Bold(Firm("Bank4")));
    }
    w.Key("ForName", "For " + Firm("FirmName"));
    w.Key("IsUT", PrintFlag(IsUTState));
    // The title follows the stored tag and type, not the dialog's mode. A tag "I" with another
    // type writes no Invoice key.
    const std::string tag = S(qMain_, "Tag"), type = S(qMain_, "Type");
    if (tag == "I" && type == "JOBW") w.Key(mk::Invoice, "Delivery Challan for Jobwork");
    else if (tag == "I" && type == "BTRA") w.Key(mk::Invoice, "Delivery Challan for Branch Transfer");
    else if (tag == "G") w.Key(mk::Invoice, "DELIVERY CHALLAN");
    else if (tag == "P") {
      const std::string own = qInOut_.IsEmpty() ? std::string() : S(qInOut_, "BillTitle_PR");
      w.Key(mk::Invoice, own.empty() ? "PROFORMA INVOICE" : own);
    }
    WriteLogoAndSign(w, firm, !ChallanPrePrinted(c_.formatID), true);
    // Original follows the block, so the third copy reads the firm's Copy3. Duplicate stays Copy2
    // in each block, since a layout that prints its copies from one document needs both titles
    // there.
    if (tag != "P") {
      w.Key(mk::Original, Firm(Nth("Copy", std::min(m, 4))));
      w.Key(mk::Duplicate, Firm("Copy2"));
    }
    w.Key(mk::Copies, N(std::clamp(c_.copies, 1, 4)));
    w.Blank();
  }

  const TChallanPrintChoices& c_;
  TConnection& system_;
  TConnection& data_;
  TQuery qMain_, qFirm_, qFirm5_, qInOut_, qParty_, qExParty_, qDetail_;
  int taxKind_ = 0;
  std::vector<int> titles_;
  TChallanPrintData out_;
};

}  // namespace

TChallanPrintData BuildChallanPrintData(const TChallanPrintChoices& choices, TConnection& system, TConnection& data) {
  return TChallanWriter(choices, system, data).Run();
}

}  // namespace tarn
