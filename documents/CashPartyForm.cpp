#include "documents/CashPartyForm.h"

#include <QFormLayout>

#include "framework/FormKeys.h"
#include "platform/Application.h"
#include "platform/Messages.h"

namespace tarn {

const char* const kRegistrationTypeRequire = "Registration Type Require";

TFormCashParty::TFormCashParty(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data)
    : TFormCashParty(owner, header, states, data, true) {
  setObjectName("FormCashParty");
}

TFormCashParty::TFormCashParty(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data,
                               bool withMobileEmail)
    : T_FormCustomPlainDialogNew(owner), qRegType(&data), header_(header) {
  setWindowTitle("Cash Party Detail...");
  qRegType.SetSQL("SELECT mainID, Code, Name FROM mst_RegType ORDER BY mainID");
  qRegType.SetUpdateMode(TUpdateMode::umMemoryOnly);
  FormCreate(states, withMobileEmail);
}

void TFormCashParty::FormCreate(TDataSet& states, bool withMobileEmail) {
  auto* form = new QFormLayout(cxGroupBox1);
  auto edit = [this, form](const char* name, const char* field, int width, const char* caption) {
    auto* e = new TDBEdit(header_, field, cxGroupBox1);
    e->setObjectName(name);
    e->setMaxLength(width);
    form->addRow(caption, e);
    return e;
  };
  if (withMobileEmail) EditMobile = edit("EditMobile", "cMobile", 10, "Mobile");
  EditParty = edit("EditParty", "cParty", 50, "Name");
  if (withMobileEmail) EditEmail = edit("EditEmail", "cEmail", 50, "Email");
  EditCity = edit("EditCity", "cCity", 30, "City");
  EditGSTIN = edit("EditGSTIN", "cGSTIN", 15, "GSTIN");

  // A bill may stand without a state: the blank choice clears it.
  std::vector<std::pair<std::string, TValue>> choices{{"", TValue{std::string()}}};
  if (states.Active()) {
    for (states.First(); !states.Eof(); states.Next())
      choices.emplace_back(states.FieldByName("StateName").AsString(), TValue{states.FieldByName("mainID").AsString()});
    states.First();
  }
  cmbState = new TBoundComboBox(header_, "cStateID", cxGroupBox1);
  cmbState->setObjectName("cmbState");
  cmbState->SetChoices(choices);
  form->addRow("State", cmbState);

  qRegType.Open();
  choices.clear();
  for (qRegType.First(); !qRegType.Eof(); qRegType.Next())
    choices.emplace_back(qRegType.FieldByName("Name").AsString(), TValue{qRegType.FieldByName("Code").AsString()});
  qRegType.First();
  cmbRegType = new TBoundComboBox(header_, "cRegTypeID", cxGroupBox1);
  cmbRegType->setObjectName("cmbRegType");
  cmbRegType->SetChoices(choices);
  form->addRow("Registration Type", cmbRegType);
  for (QComboBox* combo : {static_cast<QComboBox*>(cmbState), static_cast<QComboBox*>(cmbRegType)})
    _CmbBox_OnEnter(combo);

  // A saved bill keeps the registration type it was made with.
  cmbRegType->setEnabled(header_.State() == TDataSetState::dsInsert);
  if (header_.Active() && !header_.IsEmpty() && header_.FieldByName("cRegTypeID").AsString().empty()) {
    if (header_.State() == TDataSetState::dsBrowse) header_.Edit();
    header_.FieldByName("cRegTypeID").SetAsString("UE");
  }
  setTabOrder(cmbState, cmbRegType);
  (EditMobile ? EditMobile : EditParty)->setFocus();
}

bool TFormCashParty::CanClose() {
  if (!header_.Active() || header_.IsEmpty() || !header_.FieldByName("cRegTypeID").AsString().empty()) return true;
  ShowMessage(kRegistrationTypeRequire);
  // The particulars of an earlier bill may have brought an empty type onto a
  // saved bill: the choice is opened, or the dialog could never close.
  cmbRegType->setEnabled(true);
  return false;
}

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

TFormCashPartyOI::TFormCashPartyOI(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data)
    : TFormCashParty(owner, header, states, data, false) {
  setObjectName("FormCashPartyOI");
}

TFormCashPartyP::TFormCashPartyP(QWidget* owner, TDataSet& header, TDataSet& states, TConnection& data)
    : TFormCashParty(owner, header, states, data, false) {
  setObjectName("FormCashPartyP");
}

}  // namespace tarn
