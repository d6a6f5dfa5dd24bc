/*
 * Builds a small dialog whose boxes are laid out over the document's header dataset, so typed
 * values need no copying back on close. The public constructor and the four derived classes all go
 * through the protected constructor, differing in the object name and in whether mobile and e-mail
 * are present. That constructor prepares the registration type query, then FormCreate makes the
 * boxes and fills the choices. Closing passes through done, which asks CanClose and refuses while
 * the registration type is empty.
 */
#include "documents/CashPartyForm.h"

#include "framework/HeaderFields.h"

#include "framework/FormKeys.h"
#include "platform/Application.h"
#include "platform/Messages.h"

namespace tarn {

const char* const kRegistrationTypeRequire = "Registration Type Require";

TFormCashParty::TFormCashParty(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data)
    : TFormCashParty(owner, header, states, data, true) {
  setObjectName("FormCashParty");
}

// The derived classes call this constructor directly, so each sets its own object name and the
// public constructor's name is not applied to them.
TFormCashParty::TFormCashParty(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data,
                               bool withMobileEmail)
    : T_FormCustomPlainDialogNew(owner), qRegType(&data), header_(header) {
  setWindowTitle("Cash Party Detail...");
  qRegType.SetSQL("SELECT mainID, Code, Name FROM mst_RegType ORDER BY mainID");
  qRegType.SetUpdateMode(TUpdateMode::umMemoryOnly);
  // Has to come last: FormCreate opens qRegType, which needs its SQL by then.
  FormCreate(states, withMobileEmail);
}

namespace {

// The walk-in party's particulars, one under the other.
constexpr THeaderField kCashParty[] = {
    {.name = "EditMobile", .caption = "Mobile", .field = "cMobile", .width = TWidth::Phone, .maxLength = 10},
    {.name = "EditParty", .caption = "Name", .field = "cParty", .width = TWidth::Name, .maxLength = 50},
    {.name = "EditEmail", .caption = "Email", .field = "cEmail", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditCity", .caption = "City", .field = "cCity", .width = TWidth::Name, .maxLength = 30},
    {.name = "EditGSTIN", .caption = "GSTIN", .field = "cGSTIN", .width = TWidth::Gstin, .maxLength = 15},
    {.name = "cmbState", .caption = "State", .field = "cStateID", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "cmbRegType", .caption = "Registration Type", .field = "cRegTypeID", .box = TBox::Combo,
     .width = TWidth::Choice},
};

}  // namespace

// Without mobile and e-mail, five of the seven fields are laid out and EditMobile and EditEmail
// stay null, so code using them must test them first.
void TFormCashParty::FormCreate(TDataSet& states, bool withMobileEmail) {
  std::vector<THeaderField> fields;
  // The names are turned into std::string so that their text is compared, not their addresses.
  for (const THeaderField& f : kCashParty)
    if (withMobileEmail || (std::string(f.field) != "cMobile" && std::string(f.field) != "cEmail")) fields.push_back(f);
  const THeaderBoxes boxes = LayOutFields(cxGroupBox1, header_, fields, 1, TFill::Down);
  if (withMobileEmail) {
    EditMobile = boxes.Box<TDBEdit>("EditMobile");
    EditEmail = boxes.Box<TDBEdit>("EditEmail");
  }
  EditParty = boxes.Box<TDBEdit>("EditParty");
  EditCity = boxes.Box<TDBEdit>("EditCity");
  EditGSTIN = boxes.Box<TDBEdit>("EditGSTIN");
  cmbState = boxes.Box<TBoundComboBox>("cmbState");
  cmbRegType = boxes.Box<TBoundComboBox>("cmbRegType");

  // A bill may stand without a state: the blank choice clears it.
  std::vector<std::pair<std::string, TValue>> choices{{"", TValue{std::string()}}};
  if (states.Active()) {
    // The walk moves the cursor of the document's own state list and leaves it on the first row,
    // whichever row it was on before.
    for (states.First(); !states.Eof(); states.Next())
      choices.emplace_back(states.FieldByName("StateName").AsString(), TValue{states.FieldByName("mainID").AsString()});
    states.First();
  }
  cmbState->SetChoices(choices);

  qRegType.Open();
  // Clearing also drops the blank entry, so unlike the state, a registration type cannot be chosen
  // as blank.
  choices.clear();
  // The name is shown and the Code is stored, so cRegTypeID holds a Code and not a mainID.
  for (qRegType.First(); !qRegType.Eof(); qRegType.Next())
    choices.emplace_back(qRegType.FieldByName("Name").AsString(), TValue{qRegType.FieldByName("Code").AsString()});
  qRegType.First();
  cmbRegType->SetChoices(choices);
  for (QComboBox* combo : {static_cast<QComboBox*>(cmbState), static_cast<QComboBox*>(cmbRegType)})
    _CmbBox_OnEnter(combo);

  // A saved bill keeps the registration type it was made with.
  cmbRegType->setEnabled(header_.State() == TDataSetState::dsInsert);
  // An empty type is filled in even on a saved bill, where the combo is disabled and the user
  // could not do it.
  if (header_.Active() && !header_.IsEmpty() && header_.FieldByName("cRegTypeID").AsString().empty()) {
    // A row being browsed must be put into edit before a field is set; one already in insert or
    // edit is left in that state.
    if (header_.State() == TDataSetState::dsBrowse) header_.Edit();
    header_.FieldByName("cRegTypeID").SetAsString("UE");
  }
  // Tab goes from the state straight to the registration type. The focus starts on the mobile
  // number, or on the name where that box was not made.
  setTabOrder(cmbState, cmbRegType);
  (EditMobile ? EditMobile : EditParty)->setFocus();
}

// With no header row there is nothing to check and closing is allowed. Each refused call shows the
// message again.
bool TFormCashParty::CanClose() {
  if (!header_.Active() || header_.IsEmpty() || !header_.FieldByName("cRegTypeID").AsString().empty()) return true;
  ShowMessage(kRegistrationTypeRequire);
  // The particulars of an earlier bill may have brought an empty type onto a
  // saved bill: the choice is opened, or the dialog could never close.
  cmbRegType->setEnabled(true);
  return false;
}

// Returning without calling the base keeps the dialog open, whatever the result code. The
// termination test comes first, so no message holds up the program's end.
void TFormCashParty::done(int result) {
  // The end of the program closes every dialog.
  if (!TerminateRequested() && !CanClose()) return;
  T_FormCustomPlainDialogNew::done(result);
}

TFormCashPartyJob::TFormCashPartyJob(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data)
    : TFormCashParty(owner, header, states, data, true) {
  setObjectName("FormCashPartyJob");
}

TFormCashPartySrv::TFormCashPartySrv(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data)
    : TFormCashParty(owner, header, states, data, true) {
  setObjectName("FormCashPartySrv");
}

// Passing false leaves out mobile and e-mail, so the focus starts on the name.
TFormCashPartyOI::TFormCashPartyOI(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data)
    : TFormCashParty(owner, header, states, data, false) {
  setObjectName("FormCashPartyOI");
}

TFormCashPartyP::TFormCashPartyP(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data)
    : TFormCashParty(owner, header, states, data, false) {
  setObjectName("FormCashPartyP");
}

}  // namespace tarn
