/*
 * Lets the user edit the TDS fields of the account's current row, with no copy held in the form.
 * The two combo boxes are filled and set from the row by hand and write back through change
 * handlers, while the rate and surcharge edits are bound to the same dataset. Nothing here posts
 * the row.
 */
#include "masters/PartyTDSForm.h"

#include <QFormLayout>

namespace tarn {

namespace {

// Edit() is called only from browse, so a row already being edited or inserted keeps its state and
// its pending values.
void PutInEdit(TDataSet& ds) {
  if (ds.State() == TDataSetState::dsBrowse) ds.Edit();
}

}  // namespace

TFormPartyTDS::TFormPartyTDS(QWidget* owner, TDataSet& account, TQuery& sections)
    : T_FormCustomPlainDialogNew(owner), account_(account) {
  setObjectName("FormPartyTDS");
  setWindowTitle("TDS Details");
  auto* form = new QFormLayout(cxGroupBox1);
  cmbSection = new QComboBox(cxGroupBox1);
  cmbSection->setObjectName("cmbSection");
  cmbSection->addItem(QString(), QString());
  if (sections.Active())
    for (sections.First(); !sections.Eof(); sections.Next())
      cmbSection->addItem(QString::fromStdString(sections.FieldByName("SectionName").AsString() + " (" +
                                                 sections.FieldByName("SectionCode").AsString() + ")"),
                          QString::fromStdString(sections.FieldByName("SectionID").AsString()));
  cmbRateType = new QComboBox(cxGroupBox1);
  cmbRateType->setObjectName("cmbRateType");
  cmbRateType->addItem(QString());
  for (const char* t : {"Default", "Lower", "Higher", "Zero"}) cmbRateType->addItem(t);
  EditTRate = new TDBEdit(account, "T_Rate", cxGroupBox1);
  EditTRate->setObjectName("EditTRate");
  EditTSC = new TDBEdit(account, "T_SC", cxGroupBox1);
  EditTSC->setObjectName("EditTSC");
  form->addRow("TDS Section", cmbSection);
  form->addRow("Rate Type", cmbRateType);
  form->addRow("TDS Rate", EditTRate);
  form->addRow("Surcharge Rate", EditTSC);

  // findData gives -1 for a section not in the list; max turns that into 0, the blank entry, and
  // the row keeps its stored value.
  cmbSection->setCurrentIndex(std::max(0, cmbSection->findData(QString::fromStdString(account.FieldByName("SectionID").AsString()))));
  cmbRateType->setCurrentIndex(std::max(0, cmbRateType->findText(QString::fromStdString(account.FieldByName("T_RateType").AsString()))));
  // Connected after the initial selection, so that merely opening the form does not put the row in
  // edit or overwrite it.
  connect(cmbSection, &QComboBox::currentIndexChanged, this, [this](int) {
    PutInEdit(account_);
    account_.FieldByName("SectionID").SetAsString(cmbSection->currentData().toString().toStdString());
  });
  connect(cmbRateType, &QComboBox::currentIndexChanged, this, [this](int) {
    PutInEdit(account_);
    account_.FieldByName("T_RateType").SetAsString(cmbRateType->currentText().toStdString());
    ShowRateAccess();
  });
  ShowRateAccess();
}

// Only "Default" locks the rate; a blank rate type leaves it open.
void TFormPartyTDS::ShowRateAccess() { EditTRate->setEnabled(cmbRateType->currentText() != "Default"); }

}  // namespace tarn
