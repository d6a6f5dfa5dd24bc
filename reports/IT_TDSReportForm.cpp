/*
 * Extends the shared tax-at-source screen with row marking, correction of a row's two amounts and
 * journal generation. The keys and the button lead to methods that work on the inherited Report
 * and then redraw the rows. Whatever may change the number of marked rows has to be followed by
 * EnableJV, which ties the button to that count.
 */
#include "reports/IT_TDSReportForm.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "platform/Messages.h"

namespace tarn {

TFormIT_TDSReport* FormIT_TDSReport = nullptr;

namespace {

constexpr THeaderField kRowFigures[] = {
    {.name = "EditGross", .caption = "TDS Amount", .field = "Gross", .width = TWidth::Amount},
    {.name = "EditSC", .caption = "Surcharge", .field = "SC", .width = TWidth::Amount},
};

}  // namespace

TFormIT_TDSReportDetail::TFormIT_TDSReportDetail(QWidget* owner, TDataSet& rows) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormIT_TDSReportDetail");
  setWindowTitle("");
  auto* box = new QWidget(cxGroupBox1);
  // The boxes are laid out over the report's own data set, so an edit here goes to its current
  // row, not to a copy.
  LayOutFields(box, rows, kRowFigures, 1);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  layout->addWidget(box);
  if (QWidget* first = box->findChild<QWidget*>("EditGross")) first->setFocus();
}

TFormIT_TDSReport::TFormIT_TDSReport(QWidget* owner)
    : TTaxAtSourceScreen(owner, TTaxAtSource::Deducted, "FormIT_TDSReport", "TDS Report (For Income-Tax)") {
  ActJV = AddBarAction("&Generate TDS JV", "btnJV", btnJV);
  connect(ActJV, &QAction::triggered, this, [this] { ActJVExecute(); });
  EnableJV();
}

void TFormIT_TDSReport::Refreshed() { EnableJV(); }

void TFormIT_TDSReport::EnableJV() {
  ActJV->setEnabled(Report.SelectedCount > 0);
}

void TFormIT_TDSReport::MarkRow() {
  if (Report.qMain.IsEmpty() || !FocusedRowCurrent()) return;
  // An empty answer means the mark was toggled; otherwise it is the text to show. The rows are
  // redrawn either way.
  const std::string refusal = Report.ToggleMark();
  if (!refusal.empty()) ShowMessage(refusal);
  ShowRows();
  EnableJV();
}

void TFormIT_TDSReport::EditRow() {
  if (Report.qMain.IsEmpty() || !FocusedRowCurrent()) return;
  {
    TFormIT_TDSReportDetail detail(this, Report.qMain);
    detail.ShowModal();
  }
  // The dialog's result is not looked at: an edit still open on the data set is posted however the
  // dialog was closed.
  if (Report.qMain.State() == TDataSetState::dsEdit) Report.qMain.Post();
  ShowRows();
  activateWindow();
  cxGridList->Table->setFocus();
}

void TFormIT_TDSReport::ActJVExecute() {
  if (Report.SelectedCount <= 0) return;
  if (MessageDlg(kTDSGenerateQuestion, TMsgDlgType::mtConfirmation, mbOK | mbCancel) != mrOk) return;
  try {
    Report.GenerateJournals();
  } catch (const std::exception& e) {
    // Nothing was written: the marks stay for another try.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    ShowRows();
    return;
  }
  ShowMessage(kTDSGenerated);
  ShowRows();
  EnableJV();
}

bool TFormIT_TDSReport::GridKey(QKeyEvent* key) {
  if (key->text() != "*") return false;
  MarkRow();
  return true;
}

bool TFormIT_TDSReport::FormKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
    EditRow();
    return true;
  }
  return TTaxAtSourceScreen::FormKeyDown(key);
}

void RegisterTDSReportRunner() {
  RegisterFormRunner("TFormIT_TDSReport", [](QWidget* owner, const TLaunchArgs&) {
    TFormIT_TDSReport form(owner);
    FormIT_TDSReport = &form;
    // Declared after the form, so it is destroyed first: the global is null before the form goes,
    // also when ShowModal throws.
    struct TClear {
      ~TClear() { FormIT_TDSReport = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
