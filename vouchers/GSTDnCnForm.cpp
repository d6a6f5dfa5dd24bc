/*
 * Runs the entry screen for GST debit and credit notes, with a dated list of notes beside one note
 * being typed. The note's kind, supply and reverse mark pass through Effect, which decides which
 * account is debited, and from it come the captions, the effect lines and the signs of the two
 * shown balances. A balance is a base, meaning the account's balance without the stored note, plus
 * the share the note has now. The base must therefore be read before ShowBalances runs, and the
 * stored shares must be recorded before the base is read. Changes to fields arrive through the
 * OnChange handlers set in PrepareFields.
 */
#include "vouchers/GSTDnCnForm.h"

#include <QHBoxLayout>

#include <memory>

#include "documents/SaleBillRules.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/LookupBox.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/JetFunctions.h"
#include "platform/Messages.h"
#include "framework/FormRegistry.h"
#include "vouchers/VoucherFormParts.h"
#include "documents/DocumentServices.h"

namespace tarn {

namespace {

// The other account (an income, expense or tax account) is told from its
// namesakes by its registration and state; it carries no GSTIN of its own.
const std::vector<TLookupColumn> kSecondAccountColumns(kPartyLookupColumns.begin(), kPartyLookupColumns.begin() + 3);

}  // namespace

// Starts null and is handed to ShowVoucherForm by the runner; the constructor does not set it, so
// a form made directly leaves it as it was.
TFormGSTDnCn* FormGSTDnCn = nullptr;

namespace {

TValue Str(const char* text) { return TValue{std::string(text)}; }

// The list; a credit note's parties are captioned by the side they take.
constexpr TColumnDef kListColumns[] = {
    {.field = "NoteType", .caption = "Type", .width = TWidth::Short},
    {.field = "AdvDate", .caption = "Date", .format = kDate},
    {.field = "BillNo", .caption = "Voucher No.", .width = TWidth::Number},
    {.field = "PartyName", .caption = "Debit Party", .width = TWidth::Description},
    {.field = "PartyName2", .caption = "Credit Party", .width = TWidth::Choice},
    {.field = "Amt", .caption = "Gross", .format = kMoney},
    {.field = "Tax", .caption = "Tax", .format = kMoney},
    {.field = "Net", .caption = "Net", .format = kMoney},
    {.field = "RetReason", .caption = "Reason"},
    {.field = "RefNo", .caption = "Ref.No.", .width = TWidth::Number},
    {.field = "RefDate", .caption = "Ref.Date", .format = kDate},
};

// The header in two columns; the accounts' captions follow the note's effect.
constexpr THeaderField kHeader[] = {
    SlabNumberField(),
    kSlabDateField,
    kSlabDayField,
    SlabPartyField("Debit A/c."),
    kSlabBalanceField,
    {.name = "CmbParty2", .caption = "Credit A/c.", .field = "OppAccID", .box = TBox::Combo, .width = TWidth::Name},
    BalanceBeside("lblBalance2"),
    {.name = "CmbRetReason", .caption = "Reason for Issuing Note", .box = TBox::Own, .width = TWidth::Name},
    {.name = "EditRefNo", .caption = "Original Invoice No.", .field = "RefNo", .width = TWidth::Number, .maxLength = 13,
     .upperCase = true, .at = TAt::NewRow},
    {.name = "cxRefDate", .caption = "Original Invoice Date", .field = "RefDate", .box = TBox::BlankDate,
     .width = TWidth::Date},
    {.name = "CmbIsReturn", .caption = "Related to Inward/Outward Supply ?", .field = "IsReturn", .box = TBox::Combo,
     .width = TWidth::Short},
    {.name = "CmbType", .caption = "Note Type", .field = "NoteType", .box = TBox::Combo, .width = TWidth::Short},
    // Asked from the year 2019-20 on: the title printed on the note.
    {.name = "CmbIO", .caption = "For Print in Note (Debit/Credit)", .field = "I_O", .box = TBox::Combo,
     .width = TWidth::Short},
    {.name = "CmbReverse", .caption = "Reverse Credit/Debit ?", .field = "IsRev", .box = TBox::Combo,
     .width = TWidth::Short},
};

}  // namespace

// Any mode other than "D" is taken as "C", so FormMode holds one of two values from here on. The
// widgets are built before OpenForm, because ShowRow and SetEffectCaptions use their pointers
// without a null check.
TFormGSTDnCn::TFormGSTDnCn(QWidget* owner, std::string mode, int mainID, bool editAllowed)
    : TFormGSTSlabVoucher(owner, mode == "D" ? "D" : "C", mainID, editAllowed) {
  setObjectName("FormGSTDnCn");
  const bool debit = FormMode == "D";
  setWindowTitle(debit ? "GST Debit Note" : "GST Credit/Debit Note");
  qParty2.SetConnection(data_);
  qParty2.SetUpdateMode(TUpdateMode::umMemoryOnly);
  // Both joins are LEFT joins, so a note whose account is not found is still listed, with an empty
  // name. The date bounds include both end days and start as the whole financial year.
  SetListSQL("a.NoteType, a.AdvDate, a.BillNo, p1.PartyName, p2.PartyName as PartyName2, a.Amt, a.Tax, a.Net, "
             "a.RetReason, a.RefNo, a.RefDate, a.mainID, a.Type",
             "(trn_Adv a LEFT JOIN mst_Party p1 ON p1.mainID=a.PartyID) LEFT JOIN mst_Party p2 ON p2.mainID=a.OppAccID",
             " AND DateKey(a.AdvDate) >= :FromDate AND DateKey(a.AdvDate) <= :ToDate");
  qMainList.SetParam("FromDate", TValue{DateKey(FinYearStart)});
  qMainList.SetParam("ToDate", TValue{DateKey(FinYearEnd)});
  qParty.SetSQL(PartySQL(OutstandingGroupIDs));
  // Joins two comma lists and puts the comma in only when both hold something: "3,5" and "1,4"
  // would give "3,5,1,4", while an empty first list gives "1,4" with no leading comma.
  std::string families = GroupIDs_3_5_12_13;
  if (!GroupIDs_1_4_11.empty()) families += (families.empty() ? "" : ",") + GroupIDs_1_4_11;
  qParty2.SetSQL(PartySQL(families));

  // ---- List tab: the dates, the print and the export.
  const TListDates dates = AddListDates(cxGroupBox1, "cxDateFrom", "cxDateTo", [this] { ActRefreshExecute(); });
  cxDateFrom = dates.from;
  cxDateTo = dates.to;
  listDate_ = cxDateFrom;
  ActPreview = new QAction("&Preview", this);
  btnPreview = AddBarButton(cxGroupBox1, "&Preview", "btnPreview", [this] { ActPreview->trigger(); });
  ActExport = AddListExport(cxGroupBox1, "E&xport", btnExport, cxGridList, FormMode == "D" ? "Debit_Note" : "Credit_Note");
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");

  // ---- Process tab: the header.
  CmbRetReason = NewNoteReasonBox(pnlHeader, "CmbRetReason");
  CmbRetReason->lineEdit()->setMaxLength(50);
  LayOutHeader(kHeader, 2, {{"CmbRetReason", CmbRetReason}});
  // This changes the Qt object names alone; header_ still finds the label as "lblBalance", the
  // name ShowBalances passes.
  CmbParty->setObjectName("CmbParty1");
  lblBalance->setObjectName("lblBalance1");
  CmbParty2 = header_.Box<TBoundComboBox>("CmbParty2");
  DropDownOnEnter(CmbParty2);
  lblParty2Caption = header_.Caption("CmbParty2");
  lblBalance2 = header_.Box<QLabel>("lblBalance2");
  EditRefNo = header_.Box<TDBEdit>("EditRefNo");
  cxRefDate = header_.Box<QDateEdit>("cxRefDate");
  // The text shown is also the value stored, so trn_Adv holds words such as "Inward" and "SEZ".
  // Effect and TaxIsIGST read those words back, so rewording a choice here changes both the data
  // and the rules' input.
  auto choices = [this](const char* name, std::initializer_list<const char*> texts) {
    auto* box = header_.Box<TBoundComboBox>(name);
    std::vector<std::pair<std::string, TValue>> list;
    for (const char* t : texts) list.emplace_back(t, Str(t));
    box->SetChoices(list);
    return box;
  };
  CmbIsReturn = choices("CmbIsReturn", {"Inward", "Outward"});
  CmbType = choices("CmbType", {"Regular", "SEZ"});
  CmbIO = choices("CmbIO", {"Credit Note", "Debit Note"});
  CmbReverse = choices("CmbReverse", {"Yes", "No"});
  lblIOCaption = header_.Caption("CmbIO");
  header_.SetShown("CmbIO", CurrentFromYear >= 2019);
  lblAmtCaption->setText("Taxable Value");
  NameSlabBoxes();

  connect(CmbRetReason, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    // ShowRow filling the box, no row on show, or a text the row already holds must not put the
    // note into edit.
    if (showing_ || !RowShown() || Text("RetReason") == text.toStdString()) return;
    try {
      if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
      qMain.FieldByName("RetReason").SetAsString(text.toStdString());
    } catch (const EAbort&) {
      // Edit may be refused with EAbort, as for a note already adjusted; the box then goes back to
      // the row's own reason.
      ShowRow();
    }
  });

  OpenForm(kListColumns, {"Amt", "Tax", "Net"});
  if (!debit) {
    SetColumnCaption(cxGridList, "PartyName", "Credit A/c.");
    SetColumnCaption(cxGridList, "PartyName2", "Debit A/c.");
  }
  // The query has to be open before its rows are copied into the box's lookup.
  qParty2.Open();
  CmbParty2->SetLookup(LookupRowsOf(qParty2, kSecondAccountColumns, "mainID"));
  header_.SetShown("lblBalance2", !HideAccountBalance);
  SetActionStates2();
  qMainList.AddObserver([this] { SetActionStates2(); });
}

void TFormGSTDnCn::SetActionStates2() {
  const bool rows = qMainList.Active() && qMainList.RecordCount() > 0;
  ActPreview->setEnabled(rows);
  btnPreview->setEnabled(rows);
}

// With these defaults a new debit note starts by debiting the party and a new credit note by
// crediting it. The print title gets no default.
void TFormGSTDnCn::NewRowDefaults(TDataSet& row) {
  row["IsReturn"].SetAsString("Outward");
  row["NoteType"].SetAsString("Regular");
  row["IsRev"].SetAsString("No");
}

void TFormGSTDnCn::PrepareFields(TDataSet& row) {
  row["OppAccID"].SetDisplayLabel("Opp.Account");
  // A save without this account is refused, and the label is the name the user reads in that
  // message.
  row["OppAccID"].SetRequired(true);
  // The base is read first, since ShowBalances adds the note's share to it.
  row["OppAccID"].OnChange = [this](TField&) {
    if (quiet_) return;
    ReadOppBalance();
    ShowBalances();
    ShowEffect();
  };
  // The note type decides the tax split: 1180 in the 18 % slab for a party of the firm's state
  // carries CGST 90 and SGST 90 as Regular, but IGST 180 as SEZ.
  row["NoteType"].OnChange = [this](TField&) {
    if (!quiet_) RecalcAmounts();
  };
  for (const char* f : {"IsReturn", "IsRev"})
    row[f].OnChange = [this](TField&) {
      if (quiet_) return;
      SetEffectCaptions();
      ShowBalances();  // the note now moves the balances the other way
      ShowEffect();
    };
  row["RefNo"].OnChange = KeepInCapitals(quiet_);
}

// The reason box is not bound to its field, so it is filled by hand here. While showing_ is set,
// the box's change handler takes the new text as display and not as typing.
void TFormGSTDnCn::ShowRow() {
  const QString reason = QString::fromStdString(Text("RetReason"));
  if (CmbRetReason->currentText() != reason) {
    showing_ = true;
    CmbRetReason->setCurrentText(reason);
    showing_ = false;
  }
  SetEffectCaptions();
}

// Worked out afresh from the row at each call, so a changed supply or reverse mark counts at once
// and there is no stored copy to keep in step.
TNoteEffect TFormGSTDnCn::Effect() const { return NoteEffect(FormMode, Text("IsReturn"), Text("IsRev")); }

bool TFormGSTDnCn::TaxIsIGST(const TGSTParty& party) const {
  return NoteTaxIsIGST(Text("NoteType"), party, FirmStateID);
}

// Gives an empty name for an id of zero or less, a closed list or an id not in the list, so an
// effect line can be built before an account is chosen.
std::string TFormGSTDnCn::AccountName(TQuery& list, long long id) const {
  if (id <= 0 || !list.Active()) return {};
  for (int i = 0; i < list.RecordCount(); ++i) {
    const auto& row = list.RowValues(list.BookmarkAt(i));
    if (ValueToInteger(row[list["mainID"].Index()]) == id) return ValueToString(row[list["PartyName"].Index()]);
  }
  return {};
}

void TFormGSTDnCn::SetEffectCaptions() {
  const TNoteEffect e = Effect();
  lblPartyCaption->setText(e.partyDebit ? "Debit A/c." : "Credit A/c.");
  lblParty2Caption->setText(e.partyDebit ? "Credit A/c." : "Debit A/c.");
}

// Pairs each line's text with the field holding its figure. For a credit note of 1180 at 18 % the
// party is credited with Net 1180, against debits of 90, 90, 0 and Amt 1000, so the two sides
// agree. NoteTaxLines must return CGST, SGST and IGST in that order.
std::vector<std::pair<std::string, std::string>> TFormGSTDnCn::EffectLines() const {
  const TNoteEffect e = Effect();
  const std::vector<std::string> taxes = NoteTaxLines(e);
  // AccountName takes a non-const query while this method is const; the cast is there to pass the
  // two lists, which are just read.
  auto& self = const_cast<TFormGSTDnCn&>(*this);
  return {{EffectPrefix(e.partyDebit) + AccountName(self.qParty, Id("PartyID")), "Net"},
          {taxes[0], "CGST"},
          {taxes[1], "SGST"},
          {taxes[2], "IGST"},
          {EffectPrefix(!e.partyDebit) + AccountName(self.qParty2, Id("OppAccID")), "Amt"}};
}

// The shown balances move by the side the note takes each account to, and an
// account chosen after the amounts holds them at once: always adding Net to
// the first account and reading a new one alone would show a note crediting
// the party, or a change after the choice, moving the balance the wrong way.
double TFormGSTDnCn::PartyShare() const { return Effect().partyDebit ? Number("Net") : -Number("Net"); }
// Takes the opposite sign to PartyShare and the taxable value instead of Net: a debit note of 1180
// debiting the party gives +1180 there and -1000 here, the other 180 being tax.
double TFormGSTDnCn::OppShare() const { return Effect().partyDebit ? -Number("Amt") : Number("Amt"); }

// With a stored credit note of 1180 and a balance read as 7720, the base is 7720 - (-1180) = 8900.
// If another party is chosen, the stored note is not in that party's balance and nothing is taken
// out.
void TFormGSTDnCn::ReadPartyBalance() {
  if (HideAccountBalance) return;
  const long long party = Id("PartyID");
  PartyBalance = PartyBalanceAtLoad = party > 0 ? AccountBalance(static_cast<int>(party)) : 0;
  // The stored note is in the balance read; what it shows now is added back by ShowBalances.
  partyBase_ = PartyBalanceAtLoad - (party == storedParty_ ? storedPartyShare_ : 0);
}

void TFormGSTDnCn::ReadOppBalance() {
  if (HideAccountBalance) return;
  const long long opp = Id("OppAccID");
  OppBalance = OppBalanceAtLoad = opp > 0 ? AccountBalance(static_cast<int>(opp)) : 0;
  oppBase_ = OppBalanceAtLoad - (opp == storedOpp_ ? storedOppShare_ : 0);
}

// A positive figure shows as Dr and a negative one as Cr. A base of 3000 with a note debiting the
// party by 1180 shows 4180.00 Dr; turned to credit the party, it shows 1820.00 Dr.
void TFormGSTDnCn::ShowBalances() {
  PartyBalance = partyBase_ + PartyShare();
  OppBalance = oppBase_ + OppShare();
  header_.ShowFigure("lblBalance", PartyBalance);
  header_.ShowFigure("lblBalance2", OppBalance);
}

void TFormGSTDnCn::AmountsChanged() { ShowBalances(); }

// The new party may be taxed differently, so the amounts are worked out again before the balances
// and effect lines that use them are shown.
void TFormGSTDnCn::PartyChanged() {
  ReadPartyBalance();
  RecalcAmounts();
  ShowBalances();
  ShowEffect();
}

// The box works from rows taken out of qParty2, so the lookup is rebuilt after the requery; an
// account just added in the master is then offered.
void TFormGSTDnCn::RequeryParties() {
  TFormGSTSlabVoucher::RequeryParties();
  qParty2.Requery();
  CmbParty2->SetLookup(LookupRowsOf(qParty2, kSecondAccountColumns, "mainID"));
}

// The stored shares are cleared before the new row is begun. If a share of -1180 from the last
// edited note stayed, choosing the same party again would raise its base by 1180.
void TFormGSTDnCn::ActAddExecute() {
  storedParty_ = storedOpp_ = 0;
  storedPartyShare_ = storedOppShare_ = 0;
  partyBase_ = oppBase_ = 0;
  PartyBalance = PartyBalanceAtLoad = OppBalance = OppBalanceAtLoad = 0;
  TFormGSTSlabVoucher::ActAddExecute();
  SetEffectCaptions();
  lblBalance->clear();
  lblBalance2->clear();
}

void TFormGSTDnCn::actEditExecute() {
  TFormGSTSlabVoucher::actEditExecute();
  // The base class may leave the list showing; there is then no note on the entry tab to take
  // shares from.
  if (!ProcessTabShowing()) return;
  storedParty_ = Id("PartyID");
  storedOpp_ = Id("OppAccID");
  // Taken while the row still holds its saved values, and before the balances are read, because
  // both reads subtract these shares.
  storedPartyShare_ = PartyShare();
  storedOppShare_ = OppShare();
  if (!HideAccountBalance) {
    ReadPartyBalance();
    ReadOppBalance();
    ShowBalances();
  }
  SetEffectCaptions();
  ShowEffect();
}

// Puts back the balances as last read, without asking the ledger again: a new note that moved 3000
// to 1820 shows 3000 once more.
void TFormGSTDnCn::qMainAfterCancel() {
  TFormGSTSlabVoucher::qMainAfterCancel();
  PartyBalance = PartyBalanceAtLoad;
  OppBalance = OppBalanceAtLoad;
  partyBase_ = PartyBalanceAtLoad - storedPartyShare_;
  oppBase_ = OppBalanceAtLoad - storedOppShare_;
  header_.ShowFigure("lblBalance", PartyBalance);
  header_.ShowFigure("lblBalance2", OppBalance);
}

// One and the same day at both ends is accepted. A backward range leaves the list and its
// parameters untouched.
void TFormGSTDnCn::ActRefreshExecute() {
  if (cxDateTo->date() < cxDateFrom->date()) {
    MessageDlg(kInvalidDateRange, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  qMainList.DisableControls();
  qMainList.SetParam("FromDate", TValue{DateKey(cxDateFrom->date())});
  qMainList.SetParam("ToDate", TValue{DateKey(cxDateTo->date())});
  qMainList.Requery();
  qMainList.EnableControls();
  qMainList.First();
  SetActionStates();
  SetActionStates2();
}

// Prints the note on the list's current row, passing FormMode along as its kind; an empty list
// does nothing.
void TFormGSTDnCn::ActPreviewExecute() {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  RunNotePrinting(this, {FormMode, qMainList.FieldByName("mainID").AsString()});
}


// Must have been called before the menu or the ledger can open this form by its name. OpenOnRecord
// is passed as the constructor's editAllowed.
void RegisterGSTDnCnFormRunner() {
  RegisterFormRunner("TFormGSTDnCn", [](QWidget* owner, const TLaunchArgs& a) {
    ShowVoucherForm(std::make_unique<TFormGSTDnCn>(owner, a.Mode, a.RecordID, a.OpenOnRecord), FormGSTDnCn, a);
  });
}

}  // namespace tarn
