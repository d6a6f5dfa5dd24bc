#include "vouchers/AdvanceForm.h"

#include <memory>

#include "framework/GlobalVarUnit.h"
#include "framework/ScreenLayout.h"
#include "framework/FormRegistry.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

TFormAdvance* FormAdvance = nullptr;

TFormAdvance::TFormAdvance(QWidget* owner, std::string mode, int mainID, bool editAllowed)
    : TFormGSTSlabVoucher(owner, mode == "A" ? "A" : "R", mainID, editAllowed) {
  setObjectName("FormAdvance");
  setWindowTitle(Received() ? "GST Advance Tax Journal" : "GST Advance Tax Adjustment Journal");
  // The columns in the order the list shows them.
  SetListSQL("a.AdvDate, a.BillNo, p.PartyName, a.Tax, a.CGST, a.SGST, a.IGST, a.mainID, a.Type",
             "trn_Adv a LEFT JOIN mst_Party p ON p.mainID=a.PartyID", "", "Tax;CGST;SGST;IGST");
  const bool received = Received();
  qMainList.AfterOpen = [received](TDataSet& ds) {
    ds["AdvDate"].SetDisplayLabel("Date");
    ds["BillNo"].SetDisplayLabel("Voucher No.");
    ds["PartyName"].SetDisplayLabel("Party");
    // What the advance tax account and the output accounts take, named by their side.
    ds["Tax"].SetDisplayLabel(received ? "Debit A/c.: Advance A/c." : "Credited A/c.: Advance A/c.");
    for (const char* t : {"CGST", "SGST", "IGST"})
      ds[t].SetDisplayLabel(std::string(received ? "Credit A/c.: " : "Debited A/c.: ") + t + " Output A/c.");
  };
  qParty.SetSQL(PartySQL(OutstandingGroupIDs));

  TFieldColumns header(pnlHeader, 2);
  header.Add("Date", cxSalesDate, TBoxChars::Number, 1, {lblDay});
  header.Add("Voucher No.", EditBillNo, TBoxChars::Number);
  header.NewRow();
  lblPartyCaption = header.Add(received ? "Select party from whom we receive advance"
                                        : "Party To Whom We Made Sales Against Adv.",
                               CmbParty, TBoxChars::Name, 1, {lblBalance});
  header.KeepRowsAtTop();

  OpenForm({"Tax", "CGST", "SGST", "IGST"});
  ShowFieldColumns(cxGridList, {"AdvDate", "BillNo", "PartyName", "Tax", "CGST", "SGST", "IGST"});
}

bool TFormAdvance::TaxIsIGST(const TGSTParty& party) const { return AdvanceTaxIsIGST(party, FirmStateID); }

std::vector<std::pair<std::string, std::string>> TFormAdvance::EffectLines() const {
  const bool received = Received();
  const std::string advance = EffectPrefix(received);
  const std::string output = EffectPrefix(!received);
  return {{advance + "GST Advance Tax A/c.", "Tax"},
          {output + "CGST Output A/c.", "CGST"},
          {output + "SGST Output A/c.", "SGST"},
          {output + "IGST Output A/c.", "IGST"}};
}

void RegisterAdvanceFormRunner() {
  RegisterFormRunner("TFormAdvance", [](QWidget* owner, const TLaunchArgs& a) {
    ShowVoucherForm(std::make_unique<TFormAdvance>(owner, a.Mode, a.RecordID, a.OpenOnRecord), FormAdvance, a);
  });
}

}  // namespace tarn
