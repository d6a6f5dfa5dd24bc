/*
 * Sets up the GST slab voucher for the tax on an advance, in two directions chosen by the mode.
 * The constructor hands its base the list's SQL, the party query, the header and the columns, and
 * calls OpenForm last, when these are in place. Two overrides supply what is particular to the
 * advance: the tax head a party takes and the accounts shown with each total. Received() picks the
 * captions and the sides alike, so screen and effect lines turn round together.
 */
#include "vouchers/AdvanceForm.h"

#include <array>
#include <memory>

#include "framework/GlobalVarUnit.h"
#include "framework/FormRegistry.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

TFormAdvance* FormAdvance = nullptr;

namespace {

// The list, its bands as captions: what the advance tax account and the
// output accounts take, named by their side, the other way round when the
// advance's tax is taken back.
constexpr std::array<TColumnDef, 7> ListColumns(bool received) {
  return {{
      {.field = "AdvDate", .caption = "Date", .format = kDate},
      {.field = "BillNo", .caption = "Voucher No.", .width = TWidth::Number},
      {.field = "PartyName", .caption = "Party", .width = TWidth::Description},
      {.field = "Tax", .caption = received ? "Debit A/c.: Advance A/c." : "Credited A/c.: Advance A/c.",
       .format = kMoney},
      {.field = "CGST", .caption = received ? "Credit A/c.: CGST Output A/c." : "Debited A/c.: CGST Output A/c.",
       .format = kMoney},
      {.field = "SGST", .caption = received ? "Credit A/c.: SGST Output A/c." : "Debited A/c.: SGST Output A/c.",
       .format = kMoney},
      {.field = "IGST", .caption = received ? "Credit A/c.: IGST Output A/c." : "Debited A/c.: IGST Output A/c.",
       .format = kMoney},
  }};
}

// The header: the date with its number beside it, the party under them.
constexpr std::array<THeaderField, 5> HeaderFields(bool received) {
  return {{
      kSlabDateField,
      kSlabDayField,
      SlabNumberField(TAt::Beside),
      SlabPartyField(received ? "Select party from whom we receive advance"
                              : "Party To Whom We Made Sales Against Adv."),
      kSlabBalanceField,
  }};
}

}  // namespace

// Any mode but "A" is taken as "R", so an empty or unknown one opens the received side.
TFormAdvance::TFormAdvance(QWidget* owner, std::string mode, int mainID, bool editAllowed)
    : TFormGSTSlabVoucher(owner, mode == "A" ? "A" : "R", mainID, editAllowed) {
  setObjectName("FormAdvance");
  setWindowTitle(Received() ? "GST Advance Tax Journal" : "GST Advance Tax Adjustment Journal");
  // The left join keeps a row in the list when its party is not found; the name is then null.
  SetListSQL("a.AdvDate, a.BillNo, p.PartyName, a.Tax, a.CGST, a.SGST, a.IGST, a.mainID, a.Type",
             "trn_Adv a LEFT JOIN mst_Party p ON p.mainID=a.PartyID", "");
  qParty.SetSQL(PartySQL(OutstandingGroupIDs));
  LayOutHeader(HeaderFields(Received()), 1);
  OpenForm(ListColumns(Received()), {"Tax", "CGST", "SGST", "IGST"});
}

bool TFormAdvance::TaxIsIGST(const TGSTParty& party) const { return AdvanceTaxIsIGST(party, FirmStateID); }

// The two prefixes are opposites. An advance of 1180 in the 18 % slab holds 180 of tax: received,
// the advance account is debited 180 and CGST and SGST are credited 90 each; in mode "A" the sides
// change places.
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
