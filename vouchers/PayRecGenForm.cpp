/*
 * Sets up the general voucher form on top of TFormPayRec. GeneralKind turns the mode into the
 * description the base constructor works from; the constructor then reads the firm's numbering
 * settings and adds the agent panel. The overrides narrow bill adjustment to accounts in the
 * outstanding groups: OutsideDebtorsCreditors decides, and LoadPendingBills and ShowAdjustments
 * ask it before handing over to the base.
 */
#include "vouchers/PayRecGenForm.h"

#include <QBoxLayout>

#include <memory>

#include "framework/GlobalVarUnit.h"
#include "vouchers/VoucherFormParts.h"
#include "framework/HeaderFields.h"
#include "platform/Messages.h"
#include "masters/FormRunner.h"
#include "framework/FormRegistry.h"
#include "vouchers/AdjustmentForms.h"
#include "data/PayRecVocabulary.h"

namespace tarn {

TFormPayRecGen* FormPayRecGen = nullptr;

const char* const kAuditedEntryNoModify = "Audited this Entry, you can not modify entry";
const char* const kOnlyDebtorsCreditors = "Only Debtors/Creditors Allow";

namespace {

// The groups whose accounts are never the opposite side of a general voucher:
// profit and loss, futures-and-options profit and loss, share investment,
// capital gains and stock-in-hand.
const char* const kNotOpposite = "35,39,40,48,41";

constexpr THeaderField kAgentField[] = {
    {.name = "CmbAgent", .caption = "Agent", .field = "AgentID", .box = TBox::Combo, .width = TWidth::Name},
};

// The mode sets up to two things: CR gives the receipt tag and family C, while plain R gives the
// tag and leaves the family at its default. A mode not listed here leaves both at their defaults.
TPayRecKind GeneralKind(const std::string& mode) {
  TPayRecKind k;
  k.mode = mode;
  k.category = payrec::kCategoryGeneral;
  if (mode == "P" || mode == "CP" || mode == "BP") k.tag = payrec::kPayment;
  if (mode == "R" || mode == "CR" || mode == "BR") k.tag = payrec::kReceipt;
  if (mode == "CP" || mode == "CR") k.family = "C";
  if (mode == "BP" || mode == "BR") k.family = "B";
  k.gst = false;
  k.partyGroupsLeftOut = kNotOpposite;
  k.auditedNoModify = kAuditedEntryNoModify;
  k.exportName = "Receipt_Payment_Register";
  return k;
}

}  // namespace

TFormPayRecGen::TFormPayRecGen(QWidget* owner, const std::string& mode, int mainID, bool editAllowed)
    : TFormPayRec(owner, GeneralKind(mode), mainID, editAllowed) {
  setObjectName("FormPayRecGen");
  // The base constructor has finished by now, so these settings affect only what runs after this
  // call.
  ReadSetup();

  // The firm's custom list view sums the amounts under the list.
  if (IsCustomListView) ListTotals = AddListTotals(cxGroupBox2, cxGridList, _lblInsert, qMainList, {"Net"});

  // The agent or broker of the voucher, for firms that keep agents.
  GrpBoxAgent = new QFrame(cxGroupBox3);
  GrpBoxAgent->setObjectName("GrpBoxAgent");
  CmbAgent = LayOutFields(GrpBoxAgent, qMain, kAgentField, 1).Box<TBoundComboBox>("CmbAgent");
  std::vector<std::pair<std::string, TValue>> agents;
  // Sorting by mainID after the name keeps agents of the same name in a fixed order. The name is
  // the text shown and the ID the value behind it.
  data_->ForEachRow("SELECT mainID, AgentName FROM mst_Agent ORDER BY AgentName, mainID", {},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      agents.emplace_back(ValueToString(v[1]), v[0]);
                    });
  CmbAgent->SetChoices(agents);
  if (auto* process = qobject_cast<QBoxLayout*>(cxGroupBox3->layout())) process->insertWidget(1, GrpBoxAgent);
  // The panel is built even when agents are not required and is merely hidden, so CmbAgent exists
  // in either case.
  GrpBoxAgent->setVisible(IsAgentRequired);
  // The agent is typed after the remarks.
  setTabOrder(EditRemark[2], CmbAgent);
}

void TFormPayRecGen::ReadSetup() {
  // Rows come in rowid order and each overwrites the one before, so of two rows with the same
  // SetupID the later wins. Without a row the flag keeps its earlier value.
  data_->ForEachRow("SELECT SetupID, cValue FROM trn_Setup WHERE FirmID = :f AND GroupID = 6 ORDER BY rowid",
                    {{":f", TValue{static_cast<long long>(CurrentFirmID)}}},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      const long long id = ValueToInteger(v[0]);
                      // The match is exact: any other text, even yes in small letters, turns the
                      // setting off.
                      const bool yes = ValueToString(v[1]) == "Yes";
                      if (id == kAutoReceiptNumberSetupID) AutoVoucherNo = yes;
                      if (id == kAutoChequeNumberSetupID) AutoChequeNo = yes;
                    });
  ReceiptNumbers = AutoVoucherNo;
  ProposesCheques = AutoChequeNo;
}

// An account that is not found is not carried over either.
bool TFormPayRecGen::CarriesOver(long long partyID) const {
  // Not a bank, an income or expense of the trading side, or stock-in-hand.
  const TAccount a = Account(partyID);
  return a.found && !IsBankGroup(a.group) && !IsGroupFamily_3_5_12_13(a.group) && a.group != 41;
}

// No party chosen, or one that is not found, counts as not outside, so the callers go on to the
// base class.
bool TFormPayRecGen::OutsideDebtorsCreditors() const {
  const long long party = Id("PartyID");
  if (party <= 0) return false;
  const TAccount a = Account(party);
  return a.found && !IsOutstandingGroup(a.group);
}

// For an outside account this returns without a message and loads nothing.
void TFormPayRecGen::LoadPendingBills() {
  if (OutsideDebtorsCreditors()) return;
  TFormPayRec::LoadPendingBills();
}

// The warning is given only when viewing. With viewOnly false the account is not checked here and
// the base method runs.
void TFormPayRecGen::ShowAdjustments(bool viewOnly) {
  if (viewOnly && OutsideDebtorsCreditors()) {
    MessageDlg(kOnlyDebtorsCreditors, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  TFormPayRec::ShowAdjustments(viewOnly);
}

// Supplies the general form's own dialog, working on this form's datasets; the caller owns it.
std::unique_ptr<TFormB2BAdjustment> TFormPayRecGen::AdjustmentDialog(bool viewOnly) {
  return std::make_unique<TFormB2BGenAdjustment>(this, qAdj, qHelp, qMain, viewOnly);
}

void RegisterPayRecGenFormRunner() {
  RegisterModalFormRunner<TFormPayRecGen>("TFormPayRecGen", FormPayRecGen, [](QWidget* owner, const TLaunchArgs& a) {
    return std::make_unique<TFormPayRecGen>(owner, a.Mode, a.RecordID, a.OpenOnRecord);
  });
}

}  // namespace tarn
