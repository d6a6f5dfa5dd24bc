/*
 * Puts the two lists of a TFirmSelection on screen and opens the chosen firm and year through its
 * Ok. Choosing an entry in a combo moves the matching dataset, so the selection knows the row
 * before Ok is pressed. The Ok button and Enter on the year list both end in ActOkExecute, and
 * SelectFirmYear can call it on a dialog that is never shown. Closing the very first choice, or
 * finding no firm or year, asks the program to end.
 */
#include "shell/SelectFirmForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "framework/LookupBox.h"
#include "framework/ScreenLayout.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "shell/InformationForms.h"
#include "shell/MainFormState.h"

namespace tarn {

TFormSelectFirm::TFormSelectFirm(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormSelectFirm");
  setWindowTitle("Select Firm...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Copies of the selection's flags: IsFirstSelection keeps its value from here on, IsSelected is
  // fetched again after each Ok.
  IsSelected = selection_.IsSelected;
  IsFirstSelection = selection_.IsFirstSelection;

  auto* layout = NewFieldRows(cxGroupBox1);
  CmbFirm = new QComboBox(cxGroupBox1);
  CmbFirm->setObjectName("CmbFirm");
  // Static list: the rows are read once at creation; it shows the firm's name and number.
  {
    TQuery& q = selection_.qFirm;
    // The walk below moves the dataset off the preselected row, so the place is kept and restored;
    // -1 marks an empty list with no place to return to.
    const TBookmark current = q.IsEmpty() ? -1 : q.GetBookmark();
    TLookupRows firms;
    firms.headings = {"FirmName", "FirmID"};
    firms.figures = {false, true};
    for (q.First(); !q.Eof(); q.Next())
      firms.Add({q.FieldByName("FirmName").AsString(), std::to_string(q.FieldByName("FirmID").AsInteger())},
                TValue{static_cast<long long>(q.FieldByName("FirmID").AsInteger())});
    if (current >= 0) q.GotoBookmark(current);
    FillLookup(CmbFirm, firms);
  }
  CmbFirm->setMinimumWidth(380);
  SetBoxChars(CmbFirm, TBoxChars::Line);
  layout->addRow("Firm", CmbFirm);

  EditPAN = new QLineEdit(cxGroupBox1);
  EditPAN->setObjectName("EditPAN");
  EditPAN->setReadOnly(true);
  // Tab passes the field by, while a click still allows its text to be marked and copied.
  EditPAN->setFocusPolicy(Qt::ClickFocus);
  SetBoxChars(EditPAN, TBoxChars::Gstin);
  layout->addRow("PAN", EditPAN);
  EditGSTIN = new QLineEdit(cxGroupBox1);
  EditGSTIN->setObjectName("EditGSTIN");
  EditGSTIN->setReadOnly(true);
  EditGSTIN->setFocusPolicy(Qt::ClickFocus);
  SetBoxChars(EditGSTIN, TBoxChars::Gstin);
  layout->addRow("GSTIN", EditGSTIN);

  CmbFinYear = new QComboBox(cxGroupBox1);
  CmbFinYear->setObjectName("CmbFinYear");
  {
    TQuery& q = selection_.qFinYear;
    const TBookmark current = q.IsEmpty() ? -1 : q.GetBookmark();
    for (q.First(); !q.Eof(); q.Next())
      CmbFinYear->addItem(QString::fromStdString(q.FieldByName("Description").AsString()),
                          static_cast<qlonglong>(q.FieldByName("FinYearID").AsInteger()));
    if (current >= 0) q.GotoBookmark(current);
  }
  _CmbBox_OnEnter(CmbFinYear);
  SetBoxChars(CmbFinYear, TBoxChars::Short);
  layout->addRow("F.Y.", CmbFinYear);

  // Bottom bar: the disclaimer at the left, Ok before Close at the right.
  auto* bar = static_cast<QHBoxLayout*>(cxGroupBox2->layout());
  LblDisclaimer = new TLinkLabel("Click Here To Read Disclaimer Before Continue...", cxGroupBox2, Qt::red, Qt::black);
  LblDisclaimer->setObjectName("LblDisclaimer");
  bar->insertWidget(0, LblDisclaimer);
  connect(LblDisclaimer, &TLinkLabel::clicked, this, [this] { DisclaimerClick(); });
  ActOk = new QAction("&Ok", this);
  ActOk->setObjectName("ActOk");
  addAction(ActOk);
  connect(ActOk, &QAction::triggered, this, [this] { ActOkExecute(); });
  btnOk = new QPushButton(ActOk->text(), cxGroupBox2);
  btnOk->setObjectName("btnOk");
  // Push buttons in a Qt dialog are auto-default and may answer Enter; here FormKeyDown decides
  // what Enter does.
  btnOk->setAutoDefault(false);
  connect(btnOk, &QPushButton::clicked, ActOk, &QAction::trigger);
  bar->insertWidget(bar->indexOf(btnClose), btnOk);

  // The lists follow the choice: choosing an entry moves its dataset there.
  const int firmRow = selection_.qFirm.IsEmpty() ? -1 : selection_.qFirm.RecNo() - 1;
  // RecNo counts from 1 and combo rows from 0, so record 3 is row 2; -1 shows no choice. This
  // relies on both combos being filled in dataset order.
  const int yearRow = selection_.qFinYear.IsEmpty() ? -1 : selection_.qFinYear.RecNo() - 1;
  // Set before the signals are connected, so presetting the rows does not write back into the
  // selection. That is why ShowFirmRow is called by hand.
  CmbFirm->setCurrentIndex(firmRow);
  CmbFinYear->setCurrentIndex(yearRow);
  ShowFirmRow();
  connect(CmbFirm, &QComboBox::currentIndexChanged, this, [this](int index) {
    // An index of -1 leaves the dataset on its old row; ShowFirmRow then blanks the two fields.
    if (index >= 0) selection_.SelectFirm(CmbFirm->itemData(index, Qt::UserRole).toLongLong());
    ShowFirmRow();
  });
  connect(CmbFinYear, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) selection_.SelectFinYear(CmbFinYear->itemData(index).toLongLong());
  });
  CmbFirm->setFocus();
}

// selection_ is destroyed before the base class deletes the child combos, so a late index change
// would run the constructor's lambdas on a dead object.
TFormSelectFirm::~TFormSelectFirm() {
  // The lists and their model go before the combos: no choice may reach them then.
  StopAnsweringSignals(this);
}

void TFormSelectFirm::ShowFirmRow() {
  TQuery& q = selection_.qFirm;
  // Both conditions count: without a chosen entry the dataset still stands on some firm, whose PAN
  // must not be shown.
  const bool any = !q.IsEmpty() && CmbFirm->currentIndex() >= 0;
  EditPAN->setText(any ? QString::fromStdString(q.FieldByName("PAN").AsString()) : QString());
  EditGSTIN->setText(any ? QString::fromStdString(q.FieldByName("GSTIN").AsString()) : QString());
}

void TFormSelectFirm::ActOkExecute() {
  const std::string firmText = CmbFirm->currentIndex() >= 0 ? CmbFirm->currentText().toStdString() : "";
  const std::string yearText = CmbFinYear->currentIndex() >= 0 ? CmbFinYear->currentText().toStdString() : "";
  // The datasets say which firm and year to open; an empty text tells Ok that nothing is chosen.
  // After such a refusal the dialog stays open for another try.
  const bool done = selection_.Ok(firmText, yearText);
  IsSelected = selection_.IsSelected;
  if (done) accept();
  else if (TerminateRequested()) reject();  // the firm could not be opened: the program ends
}

bool TFormSelectFirm::FormKeyDown(QKeyEvent* key) {
  // Enter on the year list (nothing follows it) confirms the choice.
  if (IsEnterKey(key) && focusWidget() == CmbFinYear && !CmbFinYear->view()->isVisible()) {
    ActOk->trigger();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void TFormSelectFirm::ActCloseExecute() {
  T_FormCustomPlainDialogNew::ActCloseExecute();
  // Nothing can be done without a firm: closing the first choice ends the program.
  if (IsFirstSelection) RequestTerminate();
}

void TFormSelectFirm::DisclaimerClick() {
  TFormDisclaimer disclaimer(this);
  disclaimer.ShowModal();
}

bool SelectFirmYear(QWidget* owner, bool autoOk) {
  TFormSelectFirm form(owner);
  if (!form.HasFirmsAndYears()) {
    RequestTerminate();
    return false;
  }
  if (autoOk) form.ActOkExecute();
  else form.ShowModal();
  // Read from the flag and not from the dialog's result, because the autoOk path has no modal
  // result. Without a selection the main form's state is left as it was.
  const bool selected = form.IsSelected;
  if (selected) {
    MainFormState().SetActionEnabled("ActFile_Close", true);
    MainFormState().firmStatusVisible = true;
    ShowFirmStatus();
  }
  return selected;
}

}  // namespace tarn
