#include "shell/NewFinancialYearForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "framework/DBControls.h"
#include "framework/ScreenLayout.h"
#include "data/FinancialYears.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

TYearSide SideOf(const QComboBox* combo) {
  return combo->currentText() == "Forward" ? TYearSide::Forward : TYearSide::Backward;
}

QDateEdit* PeriodEdit(QWidget* parent, const char* name) {
  auto* edit = new TDateEdit(parent);
  edit->setObjectName(name);
  edit->setDisplayFormat("dd/MM/yyyy");
  edit->setReadOnly(true);
  edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
  edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

}  // namespace

TFormNewFinancialYear::TFormNewFinancialYear(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormNewFinancialYear");
  setWindowTitle("New Financial Year");
  auto* form = NewFieldRows(cxGroupBox1);
  CmbFormat = new QComboBox(cxGroupBox1);
  CmbFormat->setObjectName("CmbFormat");
  CmbFormat->addItems({"Backward", "Forward"});
  CmbFormat->setEditable(false);
  SetBoxChars(CmbFormat, TBoxChars::Short);
  form->addRow("Type", CmbFormat);
  auto* period = new QHBoxLayout;
  EditFrom = PeriodEdit(cxGroupBox1, "EditFrom");
  EditTo = PeriodEdit(cxGroupBox1, "EditTo");
  auto* to = new QLabel("to", cxGroupBox1);
  to->setBuddy(EditTo);
  period->addWidget(EditFrom);
  period->addWidget(to);
  period->addWidget(EditTo);
  period->addStretch(1);
  auto* caption = new QLabel("Period", cxGroupBox1);
  caption->setBuddy(EditFrom);
  form->addRow(caption, period);
  ActCreate = AddBarAction("Create", "btnCreate", btnCreate);
  connect(ActCreate, &QAction::triggered, this, [this] { ActCreateExecute(); });
  connect(CmbFormat, &QComboBox::currentIndexChanged, this, [this] { CmbFormatPropertiesChange(); });

  const TYearNeighbours n = FindYearNeighbours(MainConnections().Conn, CurrentFromYear);
  if (n.before && n.after) {
    nothingToCreate_ = true;
    ShowMessage("Already Created Backward-Forward Financial Year");
    return;
  }
  CmbFormat->setCurrentText(n.after ? "Backward" : "Forward");
  CmbFormat->setEnabled(!n.before && !n.after);
  CmbFormatPropertiesChange();
  (CmbFormat->isEnabled() ? static_cast<QWidget*>(CmbFormat) : btnCreate)->setFocus();
}

void TFormNewFinancialYear::CmbFormatPropertiesChange() {
  const TYearPeriod p = NeighbourYearPeriod(SideOf(CmbFormat), CurrentFromYear, CurrentToYear);
  EditFrom->setDate(p.from);
  EditTo->setDate(p.to);
}

void TFormNewFinancialYear::ActCreateExecute() {
  if (MessageDlg("Sure To Create Financial Year", TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  try {
    AddNeighbourYear(MainConnections().Conn, SideOf(CmbFormat), CurrentFromYear, CurrentToYear);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  ShowMessage("Successfully Created");
  accept();
}

}  // namespace tarn
