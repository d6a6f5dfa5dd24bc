/*
 * Turns one VAT-mode sale bill into print data. Run opens the firm, bill, party and line queries
 * once, then walks them again for each copy: the items, the summing rows under them, and last the
 * master section. The item pass leaves the total quantity and its decimals in members that the
 * master section reads, so that order matters. A bill that is not found gives empty texts and
 * zeros instead of stopping the run.
 */
#include "printing/bills/VATBillPrintData.h"

#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Paths.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"
#include "printing/bills/BillRows.h"

namespace tarn {

// Built once and kept for the life of the program, so the reference stays valid. ID 2 is the one
// WriteMaster tests to leave out the heading.
const std::vector<TFormatRow>& VATBillFormats() {
  static const std::vector<TFormatRow> rows = {{1, "Format-1 (General)", {}}, {2, "Format-2 (General, Pre-Printed)", {}}};
  return rows;
}

namespace {

using namespace billrows;
namespace mk = key::master;
namespace dk = key::detail;

// Good for one Run: the result is moved out of w_ at the end. The choices and connections are held
// by reference and must outlive the writer.
class TVATBillWriter {
 public:
  TVATBillWriter(const TBillRunChoices& c, TConnection& system, TConnection& data)
      : c_(c), system_(system), data_(data) {}

  TPrintDataWriter Run() {
    Open(qFirm_, system_, "SELECT * FROM mst_Firm WHERE FirmID = :FirmID", {{":FirmID", Id(CurrentFirmID)}});
    // With no bill chosen the ID is 0. The left join keeps a bill whose state has no row in
    // mst_State.
    Open(qMain_, data_,
         "SELECT s.*, st.StateName AS cStateName FROM trn_Sale s LEFT JOIN mst_State st ON st.mainID = s.cStateID"
         " WHERE s.mainID = :mainID",
         {{":mainID", Id(c_.billIDs.empty() ? 0 : c_.billIDs.front())}});
    // The party and the lines are looked up through the bill's own fields, so qMain_ has to be
    // open before them.
    OpenParty(qParty_, data_, BillI("PartyID"));
    Open(qDetail_, data_,
         "SELECT d.*, i.ItemName, i.HSNCode, i.SaleUnit, i.SaleUnit1, i.SUnitID, i.ItemDesi," +
             std::string(kItemExtraSettingColumns) +
             " FROM trn_SaleDetail d LEFT JOIN mst_Item i ON i.mainID = d.ItemID WHERE d.ParentID = :ParentID"
             " ORDER BY d.mainID",
         {{":ParentID", Id(BillI("mainID"))}});
    cash_ = !qParty_.IsEmpty() && IsCashGroup(static_cast<int>(I(qParty_, "PartyGroupID")));

    w_.Section(HeaderSection());
    // RunOutput may return null, and then no Output key is written.
    if (const char* output = RunOutput(c_.output, c_.digitalSign)) w_.Key(key::header::Output, output);
    // Each copy gets its own TDocumentLines, so section numbers start again at 1 and the copies
    // have the same detail sections.
    for (int m = 1; m <= c_.copies; ++m) {
      TDocumentLines lines(w_, m);
      WriteItems(lines);
      WriteSummingRows(lines);
      WriteMaster(m, lines.Count());
    }
    // w_ is a member, so without std::move it would be copied on return.
    return std::move(w_);
  }

 private:
  // The bill's fields, nothing when there is no bill.
  std::string BillS(const std::string& f) { return qMain_.IsEmpty() ? std::string() : S(qMain_, f); }
  double BillF(const std::string& f) { return qMain_.IsEmpty() ? 0 : F(qMain_, f); }
  long long BillI(const std::string& f) { return qMain_.IsEmpty() ? 0 : I(qMain_, f); }
  std::string Firm(const std::string& f) { return qFirm_.IsEmpty() ? std::string() : S(qFirm_, f); }
  std::string Party(const std::string& f) { return qParty_.IsEmpty() ? std::string() : S(qParty_, f); }

  void WriteItems(TDocumentLines& lines) {
    int n = 0;
    // Reset for each copy, or the total would grow: quantities 10, 2 and 5 give 17, and a second
    // copy would show 34.
    quantity_ = 0;
    decimals_.clear();
    for (qDetail_.First(); !qDetail_.Eof(); qDetail_.Next()) {
      // The first unit that is filled in wins: SaleUnit1, then SUnitID, then SaleUnit.
      const std::string unit = !S(qDetail_, "SaleUnit1").empty() ? S(qDetail_, "SaleUnit1")
                               : !S(qDetail_, "SUnitID").empty() ? S(qDetail_, "SUnitID")
                                                                 : S(qDetail_, "SaleUnit");
      // SrNo1 counts items only, while sections count every row. When the first item has a
      // description and one custom field, the second item is number 2 but stands in section 4.
      lines.Line({{dk::SrNo1, N(++n)},
                  {dk::ItemName, S(qDetail_, "ItemName")},
                  {dk::HSN, S(qDetail_, "HSNCode")},
                  {dk::Unit, unit},
                  {dk::Qty, QuantityText(F(qDetail_, "Quantity"), S(qDetail_, "ItemDesi"))},
                  {dk::Rate, PrintPlain(F(qDetail_, "Rate"))},
                  {dk::Amt, PrintAmount(F(qDetail_, "Amount"))}});
      quantity_ += F(qDetail_, "Quantity");
      decimals_ = S(qDetail_, "ItemDesi");  // the total is shaped as the last line is
      if (!S(qDetail_, "ItemDesc").empty()) lines.TextLine(Italic(S(qDetail_, "ItemDesc")));
      for (const auto& field : ItemExtraFields(qDetail_, data_).Ordered())
        lines.TextLine(Italic(Bold(field.caption) + ": " + field.value));
    }
  }

  // Under the items: the rule and the sub-total, then each addition,
  // deduction and tax the bill has, the round-off and the remarks. The bill's
  // CGST, SGST and IGST columns hold VAT, additional VAT and CST.
  void WriteSummingRows(TDocumentLines& lines) {
    // The rule and the sub-total are written even for a bill without lines, which then starts with
    // them at section 1.
    lines.Line({{dk::Amt, kVATRuleLine}});
    lines.Line({{dk::Amt, PrintAmount(BillF("Amount"))}});
    auto row = [&](const std::string& label, double amount) {
      lines.Line({{dk::ItemName1, label}, {dk::Amt, PrintAmount(amount)}});
    };
    // The amount comes from the bill and its caption from the firm's column of the same name: Add1
    // of 100 with the caption Freight prints as "(+) Freight" and 100.00. Zero and negative
    // amounts give no row.
    for (int k = 1; k <= 6; ++k)
      if (BillF(Nth("Add", k)) > 0) row("(+) " + Firm(Nth("Add", k)), BillF(Nth("Add", k)));
    for (int k = 1; k <= 2; ++k)
      if (BillF(Nth("Less", k)) > 0) row("(-) " + Firm(Nth("Less", k)), BillF(Nth("Less", k)));
    const std::pair<const char*, const char*> taxes[] = {
        {"CGST", "VAT"}, {"SGST", "Addl.VAT"}, {"IGST", "CST"}, {"VATAdd", "Other Add"}, {"VATLess", "Other Less"}};
    for (const auto& [field, label] : taxes)
      if (BillF(field) > 0) row(label, BillF(field));
    // Tested against zero, not for being positive, because a round-off can be negative: 8866.26
    // with -0.26 gives a net of 8866.00.
    if (BillF("ROff") != 0) row("Round off", BillF("ROff"));
    for (int r = 1; r <= 3; ++r)
      if (!BillS(Nth("Remark", r)).empty()) lines.TextLine(BillS(Nth("Remark", r)));
  }

  // Has to follow WriteItems and WriteSummingRows of the same copy: sections is the count of all
  // their rows, and the quantity total comes from the item pass.
  void WriteMaster(int m, int sections) {
    const TRowText firm = [this](const std::string& f) { return Firm(f); };
    w_.Section(MasterSection(m));
    w_.Key(mk::SrNo, N(sections));
    w_.Key(mk::Title, Firm("BillTitle"));
    WriteFirmLines(w_, firm, {"Ph.: ", "Mob.: "});
    w_.Key(mk::fTIN, JoinPresent({Labelled("TIN : ", Firm("GSTNo")), Labelled("CST : ", Firm("CSTNo"))}));
    WriteParty();
    w_.Key(mk::InvNo, BillS("BillNo1"));
    w_.Key(mk::InvDate, (qMain_.IsEmpty() ? std::string() : DateText(qMain_, "BillDate")));
    w_.Key(mk::NetAmt, PrintAmount(BillF("Net")));
    w_.Key(mk::TotQty, QuantityText(quantity_, decimals_));
    w_.Key(mk::InWords, RupeesInWords(BillF("Net")));
    for (int t = 1; t <= 5; ++t) w_.Key(mk::Terms(t), Firm(Nth("Terms", t)));
    WriteBankLines(w_, firm);
    w_.Key(mk::ForName, "For " + Firm("FirmName"));
    // Only the exact text "Tax" gives a tax invoice; an empty or other VATType prints as retail.
    w_.Key(mk::Invoice, BillS("VATType") == "Tax" ? "TAX INVOICE" : "RETAIL INVOICE");
    const bool heading = c_.format.ID != 2;
    if (heading) {
      w_.Key(mk::LogoPrint, PrintFlag(Firm("IsLogo") == "Yes"));
      // The file is named whenever there is a heading, even if IsLogo is not "Yes"; LogoPrint
      // carries that choice.
      w_.Key(mk::LogoFile, ProgramPath(AppFolder, "Image/" + Firm("LogoFile")).string());
    } else {
      w_.Key(mk::LogoPrint, PrintFlag(false));
    }
    w_.Key(mk::Heading, PrintFlag(heading));
    WriteSignature(w_);
    // The copy's name is the one value here that differs between copies, such as ORIGINAL and
    // DUPLICATE.
    WriteCopyName(w_, firm, m);
    w_.Blank();
  }

  // A cash account's bill prints the customer typed on it; any other the account.
  void WriteParty() {
    if (cash_) {
      w_.Key(mk::Party, BillS("cParty"));
      w_.Key(mk::Add(1), BillS("cCity"));
      // The unused address keys are still written, but blank, so a cash bill has the same party
      // keys as an account's bill.
      for (int k = 2; k <= 5; ++k) w_.Key(mk::Add(k), "");
      w_.Key(mk::State, BillS("cStateName"));
      w_.Key(mk::TIN, "");
      return;
    }
    w_.Key(mk::Party, Party("PartyName"));
    w_.Key(mk::Add(1), Party("Address1") + " " + Party("Address2"));
    w_.Key(mk::Add(2), Party("Address3") + " " + Party("Address4"));
    w_.Key(mk::Add(3), Party("CityName") + " : " + Party("PinCode"));
    w_.Key(mk::Add(4), JoinPresent({Labelled("Phone: ", Party("PhoneNo")), Labelled("Mobile: ", Party("MobileNo"))}));
    w_.Key(mk::Add(5), PanAndEmail([this](const std::string& f) { return Party(f); }));
    w_.Key(mk::State, Party("StateName"));
    w_.Key(mk::TIN, Party("GSTNo"));
  }

  const TBillRunChoices& c_;
  TConnection& system_;
  TConnection& data_;
  // Opened once in Run and shared by all copies; WriteItems rewinds qDetail_ with First() each
  // time.
  TQuery qMain_, qDetail_, qFirm_, qParty_;
  TPrintDataWriter w_;
  bool cash_ = false;
  double quantity_ = 0;
  std::string decimals_;  // the ItemDesi of the last line; a bill without lines has none
};

}  // namespace

TPrintDataWriter BuildVATBillPrintData(const TBillRunChoices& choices, TConnection& system, TConnection& data) {
  return TVATBillWriter(choices, system, data).Run();
}

}  // namespace tarn
