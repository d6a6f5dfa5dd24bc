/*
 * Lets the user fill in a cheque, set the place of each field and print it. While the dialog is
 * open its boxes hold the working state: ShowSettings fills them, Settings and Cheque read them
 * back, and a preview prints from them without touching the file. The ini file is read once in the
 * constructor and written in done. The registered runner builds the dialog from the launch
 * arguments and shows it modally.
 */
#include "vouchers/ChequePrintingForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>

#include <memory>

#include "framework/DisplayFormat.h"
#include "framework/GlobalVarUnit.h"
#include "printing/ReportPrinterRun.h"
#include "framework/FormRegistry.h"
#include "framework/UserLogin.h"
#include "vouchers/VoucherFormParts.h"

namespace tarn {

// Set by the runner at the end for as long as its dialog exists, and null otherwise.
TFormChequePrinting* FormChequePrinting = nullptr;

namespace {
// Stands for "no date" in the picker, since a QDateEdit cannot hold a null date.
const QDate kNoDate(1899, 12, 30);
}

TFormChequePrinting::TFormChequePrinting(QWidget* owner, const QDate& paymentDate, const std::string& partyName,
                                         long long netAmount, const std::string& remark)
    : T_FormCustomPlainDialogNew(owner), setupIni_(SetupIniPath().string()) {
  setObjectName("FormChequePrinting");
  setWindowTitle("Cheque Printing");
  auto* grid = new QGridLayout(cxGroupBox1);
  grid->addWidget(new QLabel("<-------Margin------->", cxGroupBox1), 0, 2, 1, 2, Qt::AlignCenter);
  grid->addWidget(new QLabel("Top", cxGroupBox1), 1, 2, Qt::AlignCenter);
  grid->addWidget(new QLabel("Right", cxGroupBox1), 1, 3, Qt::AlignCenter);

  DtTmPkrDate = new QDateEdit(cxGroupBox1);
  DtTmPkrDate->setObjectName("DtTmPkrDate");
  DtTmPkrDate->setDisplayFormat("dd/MM/yyyy");
  DtTmPkrDate->setMinimumDate(kNoDate);
  // Qt shows this text only while the date equals the minimum, so the minimum must stay kNoDate.
  // The text is a space because an empty string switches the feature off.
  DtTmPkrDate->setSpecialValueText(" ");  // the empty date
  DtTmPkrDate->setDate(paymentDate.isValid() && paymentDate > kNoDate ? paymentDate : kNoDate);
  auto text = [this](const char* name, const std::string& value) {
    auto* e = new QLineEdit(QString::fromStdString(value), cxGroupBox1);
    e->setObjectName(name);
    return e;
  };
  EditName = text("EditName", partyName);
  EditAmount = text("EditAmount", DisplayFigure(static_cast<double>(netAmount), kWhole));
  // The upper limit fits the int that the validator takes. It restrains typing only; the text set
  // in code is not checked.
  EditAmount->setValidator(new QIntValidator(0, 2000000000, EditAmount));
  EditAmount->setAlignment(Qt::AlignRight);
  EditAcPayee = text("EditAcPayee", "A/c. Payee");
  EditRemark = text("EditRemark", remark);
  ChkRem = new QCheckBox(cxGroupBox1);
  ChkRem->setObjectName("ChkRem");

  // The words are derived from the amount, so their row has places but no input.
  const struct {
    const char* caption;
    QWidget* input;
    const char *top, *right;
  } rows[] = {{"Date", DtTmPkrDate, "Date_Top", "Date_Right"},   {"Name", EditName, "Name_Top", "Name_Right"},
              {"Amount", EditAmount, "Amt_Top", "Amt_Right"},     {"(In Words)", nullptr, "Word_Top", "Word_Right"},
              {"A/c.Payee", EditAcPayee, "Payee_Top", "Payee_Right"}, {"Remark", EditRemark, "Rem_Top", "Rem_Right"}};
  // A table of boxes: each place named by its row and column.
  int r = 2;
  for (const auto& row : rows) {
    auto* caption = new QLabel(row.caption, cxGroupBox1);
    if (row.input) caption->setBuddy(row.input);
    grid->addWidget(caption, r, 0);
    // The remark shares its cell with the switch that decides whether it prints.
    if (row.input == EditRemark) {
      auto* line = new QHBoxLayout;
      line->addWidget(ChkRem);
      line->addWidget(EditRemark, 1);
      grid->addLayout(line, r, 1);
    } else if (row.input) {
      grid->addWidget(row.input, r, 1);
    }
    int c = 2;
    // Top lands in column 2 and Right in column 3, under the headings set above.
    for (const char* key : {row.top, row.right}) {
      auto* box = new QLineEdit(cxGroupBox1);
      box->setObjectName(QString("Edit") + key);
      box->setAccessibleName(QString("%1 %2 margin").arg(row.caption, c == 2 ? "Top" : "Right"));
      box->setValidator(new QIntValidator(0, 100000, box));
      box->setAlignment(Qt::AlignRight);
      box->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab
      box->setMaximumWidth(60);
      // Both ShowSettings and Settings look up every key of kChequePlaceKeys with at(), which
      // throws on a missing one, so the rows must cover all twelve.
      places_[key] = box;
      grid->addWidget(box, r, c++);
    }
    ++r;
  }
  auto* output = new QLabel("Output", cxGroupBox1);
  grid->addWidget(output, r, 0);
  cmbOutput = new QComboBox(cxGroupBox1);
  cmbOutput->setObjectName("cmbOutput");
  output->setBuddy(cmbOutput);
  // The order matters: ActPreviewExecute takes index 1 as PDF.
  cmbOutput->addItems({"Screen", "PDF"});
  grid->addWidget(cmbOutput, r, 1);

  btnPreview = AddBarButton(cxGroupBox2, "&Preview", "btnPreview", [this] { ActPreviewExecute(); });
  btnDefault = AddBarButton(cxGroupBox2, "Default", "btnDefault", [this] { ActDefaultExecute(); });

  // Must follow the loop, since ShowSettings needs the place boxes to exist.
  const TChequeSettings stored = ReadChequeSettings(setupIni_);
  ShowSettings(stored);
}

void TFormChequePrinting::ShowSettings(const TChequeSettings& s) {
  for (size_t i = 0; i < kChequePlaceKeys.size(); ++i) {
    QLineEdit* box = places_.at(kChequePlaceKeys[i]);
    box->setText(QString::fromStdString(DisplayFigure(static_cast<double>(s.places[i]), kWhole)));
    box->setModified(false);
  }
  ChkRem->setChecked(s.printRemark);
}

TChequeSettings TFormChequePrinting::Settings() const {
  TChequeSettings s;
  // An emptied box reads as 0, because toLongLong gives 0 for text that is no number. A Date_Top
  // of 0 makes the next read return the defaults.
  for (size_t i = 0; i < kChequePlaceKeys.size(); ++i) s.places[i] = places_.at(kChequePlaceKeys[i])->text().toLongLong();
  s.printRemark = ChkRem->isChecked();
  return s;
}

TCheque TFormChequePrinting::Cheque() const {
  TCheque c;
  // The picker's empty date becomes a null QDate, for which ChequeValue prints no digits.
  if (DtTmPkrDate->date() > kNoDate) c.date = DtTmPkrDate->date();
  c.payee = EditName->text().toStdString();
  c.amount = EditAmount->text().toLongLong();
  c.acPayee = EditAcPayee->text().toStdString();
  c.remark = EditRemark->text().toStdString();
  return c;
}

// Changes the boxes only; the file keeps its old places until the dialog closes.
void TFormChequePrinting::ActDefaultExecute() { ShowSettings(DefaultChequeSettings()); }

// Accepting and rejecting a QDialog both end here, so Escape stores the places as well.
void TFormChequePrinting::done(int result) {
  // The places are stored on every close, printed or not: the next cheque
  // starts from what the dialog showed last.
  WriteChequeSettings(setupIni_, Settings());
  T_FormCustomPlainDialogNew::done(result);
}

void TFormChequePrinting::ActPreviewExecute() {
  const std::string output = cmbOutput->currentIndex() == 1 ? "PDF" : "";
  LastOutput = RunReportPrinter(ChequePrintData(Cheque(), Settings(), output), "CHEQUE", "Cheque", "Cheque");
}

void RegisterChequePrintingRunner() {
  RegisterFormRunner("TFormChequePrinting", [](QWidget* owner, const TLaunchArgs& a) {
    auto form = std::make_unique<TFormChequePrinting>(owner, a.PaymentDate, a.PartyName, a.Amount, a.Remark);
    FormChequePrinting = form.get();
    // Declared after form and so destroyed before it: the global pointer is cleared while the
    // dialog still exists, also when ShowModal throws.
    struct Clear {
      ~Clear() { FormChequePrinting = nullptr; }
    } clear;
    form->ShowModal();
  });
}

}  // namespace tarn
