/*
 * Turns one stored bill into the sections of keys and values that a report layout prints. The
 * writer first loads the firm, the bill and its parties, then writes for each copy a detail
 * section for the bill's single line, numbered fillers up to the layout's capacity, and a master
 * section with buyer, taxes and totals. The queries, the HSN code and the cash flag are shared by
 * these steps, so they are filled before the first section is written.
 */
#include "printing/bills/OtherOutwardPrintData.h"

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Rounding.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "printing/bills/BillRows.h"

namespace tarn {

// The ID is what the code here branches on: 3 selects the half page and 2 drops the logo, so
// renumbering a row changes what it prints.
const std::vector<TFormatRow>& OtherOutwardFormats() {
  static const std::vector<TFormatRow> rows = {{1, "Format-1 (Full Page)", {}},
                                               {2, "Format-2 (Full Page, Pre-Printed)", {}},
                                               {3, "Format-3 (Half-Page)", {}}};
  return rows;
}

std::string OtherOutwardReportIdentifier(const TFormatRow& format) {
  return format.ID == 3 ? "OTHEROUTWARD_Half" : "OTHEROUTWARD";
}

// The bill's own line is counted too, so 33 leaves 32 fillers and 5 leaves 4.
int OtherOutwardLineCapacity(const TFormatRow& format) { return format.ID == 3 ? 5 : 33; }

namespace {

using namespace billrows;
namespace mk = key::master;
namespace dk = key::detail;

std::string RateText(double rate) { return PrintAmount(rate) + " %"; }

class TOtherOutwardWriter {
 public:
  TOtherOutwardWriter(const TBillRunChoices& c, TConnection& system, TConnection& data)
      : c_(c), system_(system), data_(data) {}

  TOtherOutwardPrintData Run() {
    Open(qFirm_, system_, "SELECT * FROM mst_Firm WHERE FirmID = :FirmID", {{":FirmID", Id(CurrentFirmID)}});
    Open(qMain_, data_, "SELECT * FROM trn_OOS WHERE mainID = :mainID",
         {{":mainID", Id(c_.billIDs.empty() ? 0 : c_.billIDs.front())}});
    // The income account must be read before the debit account, because qParty_ is reopened for
    // the latter and hsn_ has to be kept first. With HSN 998311 and SAC 998312 the HSN is printed;
    // an account with only SAC 997212 prints that.
    OpenParty(qParty_, data_, I(qMain_, "CreditID"));
    hsn_ = Party("HSNCode").empty() ? Party("SACCode") : Party("HSNCode");
    OpenParty(qParty_, data_, I(qMain_, "DebitID"));
    OpenOtherParty(qExParty_, data_, I(qMain_, "ExPartyID"));
    cash_ = !qMain_.IsEmpty() && IsCashAccount(static_cast<int>(I(qMain_, "DebitID")));

    TPrintDataWriter& w = out_.data;
    w.Section(HeaderSection());
    // A null from RunOutput writes no Output key at all, rather than an empty one.
    if (const char* output = RunOutput(c_.output, c_.digitalSign)) w.Key(key::header::Output, output);
    const int capacity = OtherOutwardLineCapacity(c_.format);
    for (int m = 1; m <= c_.copies; ++m) {
      w.Section(DetailSection(m, 1));
      w.Key(dk::SrNo, "1");
      w.Key(dk::SrNo1, "1");
      w.Key(dk::ItemName, Bill("Description"));
      w.Key(dk::HSN, hsn_);
      w.Key(dk::Amt, PrintAmount(F(qMain_, "Gross")));
      for (int d = 2; d <= capacity; ++d) {
        w.Section(DetailSection(m, d));
        w.Key(dk::SrNo, N(d));
        w.Blank();
      }
      w.Blank();
      WriteMaster(m, capacity);
    }
    out_.identifier = OtherOutwardReportIdentifier(c_.format);
    // A member is not moved implicitly on return. The move leaves out_ spent, so a writer serves
    // for one Run.
    return std::move(out_);
  }

 private:
  // These four readers give an empty string when their query found no row, so a missing firm,
  // account or cash party prints as blank text.
  std::string Bill(const std::string& f) { return qMain_.IsEmpty() ? std::string() : S(qMain_, f); }
  std::string Firm(const std::string& f) { return qFirm_.IsEmpty() ? std::string() : S(qFirm_, f); }
  std::string Party(const std::string& f) { return qParty_.IsEmpty() ? std::string() : S(qParty_, f); }
  std::string Buyer(const std::string& f) { return qExParty_.IsEmpty() ? std::string() : S(qExParty_, f); }

  void WriteMaster(int m, int capacity) {
    TPrintDataWriter& w = out_.data;
    const TRowText firm = [this](const std::string& f) { return Firm(f); };
    w.Section(MasterSection(m));
    w.Key(mk::SrNo, N(capacity));
    WriteFirmBlock(w, firm, {"Phone No.: ", "Mobile No.: ", true, "PAN : ", "EmailID : "});
    WriteBuyer(w);
    w.Key(mk::InvNo, Bill("BillNo1"));
    w.Key(mk::InvDate, qMain_.IsEmpty() ? std::string() : DateText(qMain_, "BillDate"));
    const double rate = F(qMain_, "GSTRate");
    // The stored IGST amount, not InvTypeID, decides which rates are shown. At 18 % with IGST of
    // 90.00 the rates are 0, 0 and 18; with IGST of 0 they are 9, 9 and 0. The amounts are printed
    // as stored and not recomputed from these rates.
    const bool igst = F(qMain_, "IGST") > 0;
    const double half = igst ? 0 : static_cast<double>(R3(static_cast<long double>(rate) * 0.5));
    w.Key(mk::TotAmt, PrintAmount(F(qMain_, "Gross")));
    w.Key(mk::CGSTRt, RateText(half));
    w.Key(mk::SGSTRt, RateText(half));
    w.Key(mk::IGSTRt, RateText(igst ? rate : 0));
    w.Key(mk::CGSTAmt, PrintAmount(F(qMain_, "CGST")));
    w.Key(mk::SGSTAmt, PrintAmount(F(qMain_, "SGST")));
    w.Key(mk::IGSTAmt, PrintAmount(F(qMain_, "IGST")));
    w.Key(mk::NetAmt, PrintAmount(F(qMain_, "Net")));
    w.Key(mk::InWords, RupeesInWords(F(qMain_, "Net")));
    WriteTermsAndBank(w, firm);
    w.Key(mk::ForName, "For " + Firm("FirmName"));
    w.Key(mk::Invoice, cash_ ? "Tax Invoice - Cash Memo" : "Tax Invoice - Debit Memo");
    WriteLogoAndSign(w, firm, c_.format.ID != 2, true);
    WriteCopyName(w, firm, m);
    w.Blank();
  }

  // The buyer: the cash party kept apart from the accounts on a cash bill, else the customer's account.
  void WriteBuyer(TPrintDataWriter& w) {
    if (cash_) {
      WriteOtherPartyLines(w, [this](const std::string& f) { return Buyer(f); });
      return;
    }
    WriteAccountLines(w, [this](const std::string& f) { return Party(f); }, Labelled("EmailID : ", Party("EmailID")));
    w.Key(mk::GSTIN, Party("GSTIN"));
  }

  const TBillRunChoices& c_;
  TConnection& system_;
  TConnection& data_;
  TQuery qMain_, qFirm_, qParty_, qExParty_;
  std::string hsn_;
  bool cash_ = false;
  TOtherOutwardPrintData out_;
};

}  // namespace

TOtherOutwardPrintData BuildOtherOutwardPrintData(const TBillRunChoices& choices, TConnection& system,
                                                  TConnection& data) {
  return TOtherOutwardWriter(choices, system, data).Run();
}

}  // namespace tarn
