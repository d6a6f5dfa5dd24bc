#include "printing/bills/SaleBillPrintData.h"

#include "printing/bills/BillExtraFields.h"
#include "printing/bills/BillRowReading.h"

#include <QString>

#include <filesystem>
#include <map>
#include <optional>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Query.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
namespace mk = key::master;
namespace dk = key::detail;
using namespace billrows;


// Reading a row: texts as stored, dates as printed, numbers with 0 for nothing.
// A date is set when it holds a date; the text it prints as.
std::string DateText(TDataSet& q, const std::string& field) { return PrintedDateOf(q, field); }

// The quantity in the form the item's decimals code gives.
std::string QuantityText(double quantity, const std::string& decimals) {
  if (decimals == "0" || decimals == "1" || decimals == "2" || decimals == "3") return PrintQuantity(quantity, decimals[0] - '0');
  return PrintPlain(quantity);
}


class TSaleBillWriter {
 public:
  TSaleBillWriter(const TSaleBillPrintChoices& choices, TConnection& system, TConnection& data)
      : c_(choices), system_(system), data_(data), name_(FormatName(choices.format)) {}

  TSaleBillPrintData Run() {
    OpenFirm();
    WriteRunHeader();
    Open(qMain_, data_, BillQuery());
    const bool taxSummary = FamilyOf(c_.format) == TSaleLayoutFamily::TaxSummary;
    std::string firstBillNo, firstCashParty;
    for (qMain_.First(); !qMain_.Eof(); qMain_.Next()) {
      if (qMain_.RecNo() == 1) {
        firstBillNo = S(qMain_, "BillNo1");
        firstCashParty = S(qMain_, "cParty");
      }
      Open(qParty_, data_,
           "SELECT p.*, st.StateName FROM mst_Party p LEFT JOIN mst_State st ON st.mainID = p.StateID"
           " WHERE p.mainID = :mainID",
           {{":mainID", Id(I(qMain_, "PartyID"))}});
      taxLayout_ = TaxLayoutOf(S(qMain_, "InvTypeID"));
      out_.lastTaxLayout = taxLayout_;
      outstanding_ = c_.outstanding ? OutstandingText(AccountBalanceDirect(static_cast<int>(I(qMain_, "PartyID"))))
                                    : std::string();
      lastBillNo_ = S(qMain_, "BillNo1");
      lastParty_ = qParty_.IsEmpty() ? std::string() : S(qParty_, "PartyName");
      lastCash_ = !qParty_.IsEmpty() && IsCashGroup(static_cast<int>(I(qParty_, "PartyGroupID")));
      if (!taxSummary) continue;  // the general layouts have a writer of their own
      ReadLines();
      for (int n = 1; n <= c_.copies; ++n) WriteCopy(n);
    }
    out_.identifier = SaleReportIdentifier(c_.format, out_.lastTaxLayout);
    out_.documentName = lastCash_ ? DocumentName(firstBillNo, firstCashParty) : DocumentName(lastBillNo_, lastParty_);
    return std::move(out_);
  }

  static std::string OutstandingText(double balance) {
    return balance < 0 ? PrintAmount(-balance) + " Cr." : PrintAmount(balance) + " Dr.";
  }

 private:
  // ---- Sources ----

  std::string BillQuery() const {
    std::string ids;
    for (long long id : c_.billIDs) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    if (ids.empty()) ids = "0";
    // The ids are whole numbers the program made: they may stand in the text.
    return "SELECT s.*, t.TransportName, e.PartyName AS eCommName, e.GSTIN AS eGSTIN, cs.StateName AS cStateName,"
           " a.AgentName FROM trn_Sale s"
           " LEFT JOIN mst_Transport t ON t.mainID = s.TransportID"
           " LEFT JOIN mst_eComm e ON e.mainID = s.eCommID"
           " LEFT JOIN mst_State cs ON cs.mainID = s.cStateID"
           " LEFT JOIN mst_Agent a ON a.mainID = s.AgentID"
           " WHERE s.mainID IN (" + ids + ") ORDER BY s.BillDate, s.BillNo";
  }

  void OpenFirm() {
    const std::map<std::string, TValue> firm{{":FirmID", Id(CurrentFirmID)}};
    Open(qFirm_, system_, "SELECT * FROM mst_Firm WHERE FirmID = :FirmID", firm);
    Open(qFirm5_, system_, "SELECT * FROM mst_Firm5 WHERE FirmID = :FirmID", firm);
    Open(qInOut_, system_, "SELECT * FROM mst_Firm4 WHERE FirmID = :FirmID", firm);
  }
  // A firm row that is missing reads empty, as every value of it would.
  std::string Firm(const std::string& f) { return qFirm_.IsEmpty() ? std::string() : S(qFirm_, f); }
  std::string Firm4(const std::string& f) { return qInOut_.IsEmpty() ? std::string() : S(qInOut_, f); }
  std::string Firm5(const std::string& f) { return qFirm5_.IsEmpty() ? std::string() : S(qFirm5_, f); }
  std::string Party(const std::string& f) { return qParty_.IsEmpty() ? std::string() : S(qParty_, f); }

  // ---- The run ----

  void WriteRunHeader() {
    out_.data.Section(HeaderSection());
    static const char* const outputs[] = {nullptr, kOutputPDF, kOutputWord, kOutputExcel, kOutputPDF1};
    const char* output = c_.digitalSign ? kOutputPDF1 : c_.output >= 1 && c_.output <= 4 ? outputs[c_.output] : nullptr;
    if (output) out_.data.Key(key::header::Output, output);
    out_.data.Key(key::header::Top, IsPrePrinted(c_.format) ? c_.topMarginText : std::string());
    if (c_.format.ID > 100) out_.data.Key(key::header::CustomFile, c_.format.file.string());
  }

  // The bill's lines with what the writer needs of their items.
  void ReadLines() {
    Open(qDetail_, data_,
         "SELECT d.*, i.ItemName, i.HSNCode, i.SaleUnit, i.SaleUnit1, i.SACCode, i.SUnitID, i.ItemDesi, i.MRP,"
         " i.RatePer, i.Brand, i.IsMemo," + std::string(kItemExtraSettingColumns) +
             " FROM trn_SaleDetail d LEFT JOIN mst_Item i ON i.mainID = d.ItemID"
         " WHERE d.ParentID = :ParentID ORDER BY d.mainID",
         {{":ParentID", Id(I(qMain_, "mainID"))}});
  }

  void WriteCopy(int n) {
    const int m = ++out_.documents;
    TDocumentLines lines(out_.data, m);
    const TSaleSummaryKind summaryKind = SummaryKindOf(name_);
    TTaxSummary summary(summaryKind == TSaleSummaryKind::ByRate ? TTaxSummary::TGrouping::ByRate
                                                                : TTaxSummary::TGrouping::ByHSNAndRate);
    std::map<long long, std::string> hsnOfItem;
    TRateAmounts cess, acess, tcs;
    int serial = 0;
    quantity_ = pieces_ = 0;
    quantityDecimals_.clear();

    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) {
      const double rate = F(qDetail_, "IGSTRt") > 0 ? F(qDetail_, "IGSTRt") : F(qDetail_, "CGSTRt") + F(qDetail_, "SGSTRt");
      const std::string hsn = !S(qDetail_, "SACCode").empty() ? S(qDetail_, "SACCode") : S(qDetail_, "HSNCode");
      WriteItemLine(lines, ++serial, rate, hsn);
      if (summaryKind != TSaleSummaryKind::None) {
        summary.Add({I(qDetail_, "ItemID"), S(qDetail_, "HSNCode"), rate, F(qDetail_, "Gross"), F(qDetail_, "CGSTAmt"),
                     F(qDetail_, "SGSTAmt"), F(qDetail_, "IGSTAmt"), F(qDetail_, "CessAmt"), F(qDetail_, "ACessAmt")});
        hsnOfItem.emplace(I(qDetail_, "ItemID"), hsn);
      }
      if (IsCessFirm) {
        if (F(qDetail_, "CessAmt") > 0) cess.Add(F(qDetail_, "CessRt"), F(qDetail_, "CessAmt"));
        if (F(qDetail_, "ACessAmt") > 0) acess.Add(F(qDetail_, "ACessRt"), F(qDetail_, "ACessAmt"));
      }
      if (F(qDetail_, "TCSAmt") > 0) tcs.Add(F(qDetail_, "TCSRt"), F(qDetail_, "TCSAmt"));
      quantity_ += F(qDetail_, "Quantity");
      pieces_ += F(qDetail_, "Pcs");
      quantityDecimals_ = S(qDetail_, "ItemDesi");
    }

    // The closing rows, the room kept for them and for the summary, the padding.
    TBillClosing closing;
    for (int r = 1; r <= 3; ++r)
      if (!S(qMain_, Nth("Remark", r)).empty()) closing.remarks.push_back(S(qMain_, Nth("Remark", r)));
    if (c_.outstanding)
      closing.outstanding = "Outstanding as on " + PrintDate(c_.today) + " is " + outstanding_;
    closing.amount = F(qMain_, "Amount");
    for (int i = 1; i <= 6; ++i)
      if (F(qMain_, Nth("Add", i)) > 0) closing.additions.emplace_back(Firm(Nth("Add", i)), F(qMain_, Nth("Add", i)));
    for (int i = 1; i <= 2; ++i)
      if (F(qMain_, Nth("Less", i)) > 0)
        closing.deductions.emplace_back(Firm(Nth("Less", i)), F(qMain_, Nth("Less", i)));
    closing.cgst = F(qMain_, "CGST");
    closing.sgst = F(qMain_, "SGST");
    closing.igst = F(qMain_, "IGST");
    closing.unionTerritory = IsUTState;
    closing.cess = cess.Rows();
    closing.additionalCess = acess.Rows();
    closing.tcs = tcs.Rows();
    closing.roundOff = F(qMain_, "ROff");
    const std::vector<TClosingRow> rows = ClosingRows(closing);

    int budget = TaxSummaryRowBudget(name_) - ReservedRows(rows);
    if (TakesTopMarginAllowance(name_)) budget += TopMarginAllowance(c_.topMargin);
    budget -= SummaryRowsTaken(summary.Rows().size());
    if (!lines.PadTo(budget)) out_.notFitting = true;
    for (const auto& r : rows) lines.Line(r.keys);

    if (!summary.Rows().empty()) {
      std::vector<std::string> hsnTexts;
      if (summaryKind == TSaleSummaryKind::ByHSNAndRate)
        for (const auto& r : summary.Rows()) hsnTexts.push_back(hsnOfItem[r.itemID]);
      WriteTaxSummary(out_.data, m, summary.Rows(), taxLayout_, hsnTexts,
                      {F(qMain_, "Gross"), F(qMain_, "CGST"), F(qMain_, "SGST"), F(qMain_, "IGST")});
    }
    WriteHeader(m, n);
  }

  void WriteItemLine(TDocumentLines& lines, int serial, double rate, const std::string& hsn) {
    TDataSet& d = qDetail_;
    const std::string name = S(d, "ItemName");
    const std::vector<std::string> namePieces = c_.itemBreak ? TextPieces(name, 40) : std::vector<std::string>{name};
    TDocumentLines::TKeys keys = {{dk::SrNo1, N(serial)}, {dk::ItemName, namePieces.empty() ? "" : namePieces[0]},
                                  {dk::HSN, hsn}};
    const std::string unit = !S(d, "SaleUnit1").empty() ? S(d, "SaleUnit1")
                             : !S(d, "SUnitID").empty() ? S(d, "SUnitID")
                                                        : S(d, "SaleUnit");
    keys.emplace_back(dk::Unit, unit);
    if (IsPlywood) {
      keys.emplace_back(dk::PSFoot, PrintQuantity(F(d, "PSFoot"), 0));
      keys.emplace_back(dk::TFoot, PrintQuantity(F(d, "TFoot"), 0));
    }
    keys.emplace_back(dk::Qty, QuantityText(F(d, "Quantity"), S(d, "ItemDesi")));
    keys.emplace_back(dk::Pcs, PrintPlain(F(d, "Pcs")));
    keys.emplace_back(dk::Pkg, PrintPlain(F(d, "Pkg")));
    keys.emplace_back(dk::Rate, PrintPlain(F(d, "Rate")));
    keys.emplace_back(dk::xRate, PrintPlain(F(d, "xRate")));
    keys.emplace_back(dk::GSTRate, PrintLineRate(rate));
    keys.emplace_back(dk::Amt, PrintAmount(F(d, "Amount")));
    int k = 0;
    for (int j = 1; j <= 3; ++j)
      if (Firm4(Nth("IW_IsReq", j)) == "Yes" && !Firm4(Nth("IW_Title", j)).empty())
        keys.emplace_back(dk::ExCol(++k), S(d, Nth("IW_Col", j)));
    if (Firm5("IsSubStock") == "Yes") {
      if (!Firm5("SubStockName").empty()) keys.emplace_back(dk::ExCol(++k), S(d, "SubStock1"));
      if (!Firm5("SubStockName2").empty()) keys.emplace_back(dk::ExCol(++k), S(d, "SubStock2"));
    }
    keys.emplace_back(dk::MRP, PrintAmount(F(d, "MRP")));
    keys.emplace_back(dk::RatePer, PrintPlain(F(d, "RatePer")));
    for (int i = 1; i <= 6; ++i)
      if (F(d, Nth("Add", i)) > 0) {
        keys.emplace_back(dk::AddAmt(i), PrintPlain(F(d, Nth("Add", i))));
        keys.emplace_back(dk::AddPer(i), PrintPlain(F(d, Nth("AddPer", i))));
      }
    for (int i = 1; i <= 2; ++i)
      if (F(d, Nth("Less", i)) > 0) {
        keys.emplace_back(dk::LessAmt(i), PrintPlain(F(d, Nth("Less", i))));
        keys.emplace_back(dk::LessPer(i), PrintPlain(F(d, Nth("LessPer", i))));
      }
    lines.Line(keys);

    for (size_t p = 1; p < namePieces.size(); ++p) lines.TextLine(namePieces[p]);
    if (IsCessFirm && !S(d, "Brand").empty()) lines.TextLine(S(d, "Brand"));
    if (S(d, "IsMemo") == "Yes")
      for (const auto& piece : MemoPieces(S(d, "ItemDesc"), c_.itemBreak ? 40 : 50)) lines.TextLine(piece);
    for (const auto& f : LineExtraFields().Ordered()) lines.TextLine(Italic(f.caption + ": " + f.value));
  }

  TExtraFields LineExtraFields() { return ItemExtraFieldsOf(data_, qDetail_); }

  TExtraFields BillExtraFields() {
    TExtraFields fields;
    if (!S(qMain_, "AgentName").empty()) fields.Add(0, "Agent", S(qMain_, "AgentName"));
    for (const auto& f : BillExtraFieldsOf(data_, [this](const std::string& name) { return Firm(name); }, qMain_).Ordered())
      fields.Add(f.srNo, f.caption, f.value);
    return fields;
  }

  void WriteHeader(int m, int n) {
    TPrintDataWriter& w = out_.data;
    TDataSet& b = qMain_;
    auto key = [&w](const std::string& k, const std::string& v) { w.Key(k, v); };
    w.Section(MasterSection(m));
    key(mk::SrNo, N(m));
    key(mk::Format, N(taxLayout_));
    WriteSummaryHeads(w, taxLayout_);
    const bool thermal = FormatHas(name_, "FORMAT-8 ");
    const TRowText firm = [this](const std::string& f) { return Firm(f); };
    WriteFirmBlock(w, firm, {"Ph.: ", "Mob.: ", !thermal});
    key(mk::IsRevCharge, S(b, "IsRevCharge") == "Yes" ? "Yes" : "No");

    // The party: on a cash bill the customer typed on the bill.
    if (lastCash_) {
      key(mk::Party, S(b, "cParty"));
      key(mk::Add(1), S(b, "cCity"));
      key(mk::Add(2), Labelled("Mobile: ", S(b, "cMobile")));
      key(mk::Add(3), Labelled("EmailID : ", S(b, "cEmail")));
      key(mk::Add(4), "");
      key(mk::Add(5), "");
      key(mk::State, StateCodeOfListIndex(S(b, "cStateID")) + "-" + S(b, "cStateName"));
      key(mk::GSTIN, S(b, "cGSTIN"));
    } else {
      WriteAccountBlock(w, [this](const std::string& f) { return Party(f); },
                        JoinPresent({Labelled("PAN : ", Party("PAN")), Labelled("EmailID : ", Party("EmailID"))}));
    }

    // The consignee: a delivery party of the firm, else the address typed on the bill.
    TQuery delivery;
    Open(delivery, data_,
         "SELECT x.*, st.StateName FROM mst_ExParty x LEFT JOIN mst_State st ON st.mainID = x.StateID"
         " WHERE x.FirmID = :FirmID AND x.mainID = :id",
         {{":FirmID", Id(CurrentFirmID)}, {":id", Id(I(b, "DeliveryID"))}});
    if (!delivery.IsEmpty()) {
      key(mk::dAdd(1), S(delivery, "PartyName"));
      key(mk::dAdd(2), S(delivery, "Address1") + " " + S(delivery, "Address2"));
      key(mk::dAdd(3), S(delivery, "Address3") + " " + S(delivery, "Address4"));
      key(mk::dAdd(4), S(delivery, "CityName") + " : " + S(delivery, "PinCode"));
      key(mk::dGSTIN, S(delivery, "GSTIN"));
      if (!S(delivery, "PartyName").empty())
        key(mk::dState, StateCodeOfListIndex(S(delivery, "StateID")) + "-" + S(delivery, "StateName"));
    } else {
      for (int k = 1; k <= 4; ++k) key(mk::dAdd(k), S(b, Nth("DAdd", k)));
      if (!S(b, "DAdd1").empty()) key(mk::dState, StateLabelOfListIndex(S(b, "cStateID")));
    }

    key(mk::InvNo, S(b, "BillNo1"));
    key(mk::InvDate, DateText(b, "BillDate"));
    key(mk::Transporter, S(b, "TransportName"));
    key(mk::LRNo, S(b, "LRNo"));
    if (!DateText(b, "LRDate").empty()) key(mk::LRDate, DateText(b, "LRDate"));
    if (!S(b, "VehicleNo").empty()) key(mk::VehicleNo, S(b, "VehicleNo"));
    if (!S(b, "ShipBillNo").empty()) {
      key(mk::ShipBillNo, S(b, "ShipBillNo"));
      key(mk::ShipBillDate, DateText(b, "ShipBillDate"));
    }
    if (S(b, "IseComm") == "Yes") {
      key(mk::eCommParty, S(b, "eCommName"));
      key(mk::eCommGSTN, S(b, "eGSTIN"));
    }
    if (!S(b, "AgentName").empty()) key(mk::Agent, S(b, "AgentName"));

    int k = 0;
    for (int j = 1; j <= 3; ++j)
      if (Firm4(Nth("IW_IsReq", j)) == "Yes" && !Firm4(Nth("IW_Title", j)).empty())
        key(mk::ExCol(++k), Firm4(Nth("IW_Title", j)));
    if (Firm5("IsSubStock") == "Yes") {
      if (!Firm5("SubStockName").empty()) key(mk::ExCol(++k), Firm5("SubStockName"));
      if (!Firm5("SubStockName2").empty()) key(mk::ExCol(++k), Firm5("SubStockName2"));
    }
    if (!thermal) {
      int j = 0;
      for (const auto& f : BillExtraFields().Ordered()) key(mk::Ex(++j), CaptionValue(f.caption, f.value));
      if (S(b, "Flag") == "R" && !S(b, "oBillNo").empty())
        key(mk::Ex(++j), "Original Bill No. : " + Bold(S(b, "oBillNo")) + " Dated : " + Bold(DateText(b, "oBillDate")));
    }

    const double net = F(b, "Net");
    key(mk::NetAmt, PrintAmount(net));
    key(mk::TotQty, QuantityText(quantity_, quantityDecimals_));
    key(mk::TotPcs, PrintPlain(pieces_));
    key(mk::InWords, RupeesInWords(net));
    key(mk::InWordsTax, RupeesInWords(F(b, "CGST") + F(b, "SGST") + F(b, "IGST")));
    for (int t = 1; t <= 5; ++t) key(mk::Terms(t), Firm(Nth("Terms", t)));
    if (!Firm("Bank1").empty()) {
      key(mk::Bank(1), "Bank Details :-");
      key(mk::Bank(2), "Bank Name : " + Bold(Firm("Bank1") + ", " + Firm("Bank2")));
      key(mk::Bank(3), "A/c.No.: " + Bold(Firm("Bank3")) + ", IFSC : " + Bold(Firm("Bank4")));
    }
    key(mk::BankName, Firm("Bank1"));
    key(mk::BankBranch, Firm("Bank2"));
    key(mk::BankAc, Firm("Bank3"));
    key(mk::BankIFSC, Firm("Bank4"));
    key(mk::DueDays, PrintPlain(qParty_.IsEmpty() ? 0 : F(qParty_, "DueDays")));
    key(mk::OS, outstanding_);
    if (!S(b, "Remark1").empty()) {
      key(mk::Remark(1), "Remarks :-");
      key(mk::Remark(2), S(b, "Remark1") + " " + S(b, "Remark2") + " " + S(b, "Remark3"));
    }
    key(mk::ForName, "For " + Firm("FirmName"));
    const std::string type = S(b, "InvTypeID");
    if (type == "ZERO" || type == "EXP" || type == "SEZ" || type == "WSEZ") key(mk::Footer, ExportNote(F(b, "IGST")));
    if (Firm("IsCompo") == "Yes") key(mk::Header, "Composition taxable person, not eligible to collect tax on supplies");
    key(mk::IsUT, PrintFlag(IsUTState));
    key(mk::Invoice, PrintedTitle());

    WriteLogoAndSign(w, firm, IsPrePrinted(c_.format));
    if (n >= 1 && n <= 4) key(mk::Original, Firm(Nth("Copy", n)));
    for (int c = 1; c <= 4; ++c) key(mk::Copy(c), Firm(Nth("Copy", c)));
    key(mk::Copies, N(c_.copies));
    w.Blank();
  }

  std::string ExportNote(double igst) {
    const std::string own = TIniFile(ProgramPath(AppFolder, "Setup.ini")).ReadString("Setup", "Footer", "");
    if (!own.empty()) return own;
    return igst > 0 ? "NOTE : Supply meant for export on payment of integrated tax"
                    : "NOTE : Supply meant for export under bond or letter of undertaking without payment of "
                      "integrated tax";
  }

  std::string PrintedTitle() {
    if (S(qMain_, "Flag") == "R") return InvoiceTypeTitle("CN", Firm4("BillTitle_CN"));
    const bool cash = S(qMain_, "DrCr") == "Cash";
    if (taxLayout_ == 3) return cash ? InvoiceTypeTitle("BOS_C", Firm4("BillTitle_BOSC"))
                                     : InvoiceTypeTitle("BOS_D", Firm4("BillTitle_BOS"));
    return cash ? InvoiceTypeTitle("TAX_C", Firm4("BillTitle_TaxC")) : InvoiceTypeTitle("TAX_D", Firm4("BillTitle_Tax"));
  }

  const TSaleBillPrintChoices& c_;
  TConnection& system_;
  TConnection& data_;
  const std::string name_;
  TQuery qMain_, qDetail_, qParty_, qFirm_, qFirm5_, qInOut_;
  TSaleBillPrintData out_;
  int taxLayout_ = 3;
  std::string outstanding_;
  std::string lastBillNo_, lastParty_;
  bool lastCash_ = false;
  double quantity_ = 0, pieces_ = 0;
  std::string quantityDecimals_;
};

}  // namespace

std::vector<long long> BillIDsOf(const std::string& list) {
  std::vector<long long> ids;
  for (const QString& part : QString::fromStdString(list).split(',')) {
    bool ok = false;
    const long long id = part.trimmed().toLongLong(&ok);
    if (ok && id > 0) ids.push_back(id);
  }
  return ids;
}

TSaleBillPrintData BuildSaleBillPrintData(const TSaleBillPrintChoices& choices, TConnection& system,
                                          TConnection& data) {
  return TSaleBillWriter(choices, system, data).Run();
}

}  // namespace tarn
