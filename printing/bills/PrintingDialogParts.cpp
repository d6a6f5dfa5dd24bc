/*
 * Makes the controls of the bill printing dialogs and carries the user's choices between them, the
 * layout list and the last-selection file. A derived dialog's constructor first calls AddRows,
 * which creates the widgets and the Process action that the other methods use. RestoreChoices then
 * reads the remembered values into the list and the widgets, and ShowFormats copies the list into
 * the combo, so it has to come after. From there a change in the combo is written back to qFormat,
 * which stays the source of the chosen layout. Process saves the choices and then runs the derived
 * dialog's BuildPrintData.
 */
#include "printing/bills/PrintingDialogParts.h"

#include <QFormLayout>
#include <QSignalBlocker>

#include <algorithm>
#include <QStyle>

#include "documents/DocumentServices.h"
#include "framework/FormKeys.h"
#include "printing/PrintValues.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ScreenLayout.h"
#include "printing/bills/SaleBillPrintData.h"

namespace tarn {

QComboBox* NewFormatCombo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName("CmbFormat");
  SetBoxChars(combo, TBoxChars::Line);  // the layouts' names
  MarkLookupCombo(combo);
  DropDownOnEnter(combo);
  return combo;
}

QComboBox* NewOutputCombo(QWidget* parent, bool withEmail) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName("CmbOutput");
  const char* const outputs[] = {"Screen", "PDF", "Word", "Excel", "Email"};
  const QStyle::StandardPixmap icons[] = {QStyle::SP_ComputerIcon, QStyle::SP_FileIcon,
                                          QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView,
                                          QStyle::SP_DialogYesButton};
  // E-mail stands last, so indexes 0 to 3 mean the same output with and without it, and a
  // remembered index fits both kinds of dialog.
  for (int i = 0; i < (withEmail ? 5 : 4); ++i) combo->addItem(parent->style()->standardIcon(icons[i]), outputs[i]);
  SetBoxChars(combo, TBoxChars::Short);
  DropDownOnEnter(combo);  // entering the output drops its list down at once
  return combo;
}

QSpinBox* NewCopySpin(QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName("EditCopy");
  spin->setRange(1, 4);
  spin->setAlignment(Qt::AlignRight);
  SetBoxChars(spin, TBoxChars::Code);
  return spin;
}

QDoubleSpinBox* NewTopMarginSpin(QWidget* parent) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setObjectName("EditTopMargin");
  spin->setRange(0, 50);
  spin->setDecimals(2);
  spin->setValue(13.23);
  spin->setAlignment(Qt::AlignRight);
  SetBoxChars(spin, TBoxChars::Rate);
  return spin;
}

void RestoreTopMargin(const TIniFile& last, const char* section, QDoubleSpinBox* margin) {
  bool ok = false;
  // Text that is no number leaves ok false and gives 13.23. A number outside the spin box's range
  // is brought to its nearer end, so "80" shows as 50.
  const double value = QString::fromStdString(last.ReadString(section, "TopMargin", "13.23")).toDouble(&ok);
  margin->setValue(ok ? value : 13.23);
}

void WriteTopMargin(TIniFile& last, const char* section, const QDoubleSpinBox* margin) {
  last.WriteString(section, "TopMargin", PrintPlain(RememberedTopMargin(margin->value())));
}

QComboBox* NewNoYesCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems({"No", "Yes"});
  SetBoxChars(combo, TBoxChars::Code);
  return combo;
}

TPrintingRows AddPrintingRows(QWidget* parent, QFormLayout* form, bool topMargin, bool digitalSign, bool email) {
  TPrintingRows rows;
  rows.format = NewFormatCombo(parent);
  form->addRow("Format", rows.format);
  // Without this row rows.topMargin stays null, and the dialog tests that pointer wherever it
  // deals with the margin.
  if (topMargin) {
    rows.topMargin = NewTopMarginSpin(parent);
    form->addRow("Top Margin", rows.topMargin);
  }
  rows.output = NewOutputCombo(parent, email);
  form->addRow("Output", rows.output);
  rows.copies = NewCopySpin(parent);
  form->addRow("No of Copy(s)", rows.copies);
  rows.signature = NewNoYesCombo(parent, "CmbSignature");
  rows.signature->setCurrentIndex(digitalSign ? 1 : 0);
  rows.signature->setEnabled(false);  // the caller's choice, only shown
  form->addRow("Digital Signature", rows.signature);
  // Disabling stops the user, not the code: ShowFor can still set the output.
  if (digitalSign) rows.output->setEnabled(false);
  return rows;
}

QFormLayout* AddFormatOutputCopies(QWidget* box, QComboBox** format, QComboBox** output, QSpinBox** copies) {
  auto* form = NewFieldRows(box);
  *format = NewFormatCombo(box);
  form->addRow("Format", *format);
  *output = NewOutputCombo(box, false);
  form->addRow("Output", *output);
  *copies = NewCopySpin(box);
  form->addRow("No of Copy(s)", *copies);
  return form;
}

QAction* AddProcessAction(QDialog* dialog, QHBoxLayout* bar, QPushButton* close, QPushButton** button) {
  auto* action = new QAction("&Process", dialog);
  action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
  action->setShortcutContext(Qt::WindowShortcut);
  // The shortcut works because the dialog holds the action; an action that belongs to no widget
  // never gets its key.
  dialog->addAction(action);
  auto* b = new QPushButton(action->text(), bar->parentWidget());
  b->setObjectName("cxButton1");
  // Otherwise Enter pressed in another field could start the run through this button.
  b->setAutoDefault(false);
  // The "&" in the caption gave the button Alt+P as well. With two holders Qt calls the key
  // ambiguous and triggers neither.
  b->setShortcut(QKeySequence());  // Alt+P is the action's: the caption only shows it
  QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
  // If close is not on the bar, indexOf gives -1 and the button goes to the end.
  bar->insertWidget(bar->indexOf(close), b);
  *button = b;
  return action;
}

void ShowFormatRows(QComboBox* combo, const TSaleFormatList& list) {
  // Clearing and refilling would signal rows -1 and 0. The dialog's handler would write those into
  // this same list, and the current row would be lost before the last line reads it.
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const auto& row : list.Rows()) combo->addItem(QString::fromStdString(row.Description), row.ID);
  combo->setCurrentIndex(list.CurrentIndex());
}

bool RestorePrintChoices(const TIniFile& last, const char* section, TSaleFormatList& list, QComboBox* output,
                         QSpinBox* copies) {
  // With nothing remembered, the list's own current ID is the default. This changes the list and
  // not the combo, so the caller has to show the list afterwards.
  const bool chosen = list.Choose(static_cast<int>(last.ReadInteger(section, "Format", list.Current().ID)));
  // A remembered 4 (Email) becomes 3 in a dialog that offers four outputs, and a negative value
  // becomes 0.
  output->setCurrentIndex(std::clamp(static_cast<int>(last.ReadInteger(section, "Output", 0)), 0, output->count() - 1));
  copies->setValue(static_cast<int>(last.ReadInteger(section, "Copies", 1)));
  return chosen;
}

void WritePrintChoices(TIniFile& last, const char* section, const TSaleFormatList& list, const QComboBox* output,
                       const QSpinBox* copies) {
  // The layout is kept by ID, not by row, so it is found again when the list's rows have moved.
  last.WriteInteger(section, "Format", list.Current().ID);
  last.WriteInteger(section, "Output", output->currentIndex());
  last.WriteInteger(section, "Copies", copies->value());
}

void KeepPrintChoices(const char* section, const TSaleFormatList& list, const QComboBox* output,
                      const QSpinBox* copies) {
  if (LastIniPath.empty()) return;
  TIniFile last(LastIniPath);
  last.SetAutoSave(false);
  WritePrintChoices(last, section, list, output, copies);
  last.UpdateFile();
}

// Creates no rows: the widget pointers stay null until AddRows runs. The section is kept as a
// pointer, so its text must outlive the dialog, as a string literal does.
TBillPrintingDialog::TBillPrintingDialog(QWidget* owner, const char* section, const std::string& billIDs,
                                         const std::filesystem::path& customFolder, TSaleFormatList formats)
    : T_FormCustomPlainDialogNew(owner),
      BillIDs(billIDs),
      CustomFolder(customFolder.string()),
      qFormat(std::move(formats)),
      billIDs_(BillIDsOf(billIDs)),
      section_(section) {}

QFormLayout* TBillPrintingDialog::AddRows(bool topMargin, bool digitalSign, bool email) {
  auto* form = NewFieldRows(cxGroupBox1);
  const TPrintingRows rows = AddPrintingRows(cxGroupBox1, form, topMargin, digitalSign, email);
  CmbFormat = rows.format;
  EditTopMargin = rows.topMargin;
  CmbOutput = rows.output;
  EditCopy = rows.copies;
  CmbSignature = rows.signature;
  // The cast is unchecked: cxGroupBox2 must already have a horizontal layout.
  ActPreview = AddProcessAction(this, static_cast<QHBoxLayout*>(cxGroupBox2->layout()), btnClose, &cxButton1);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  // Combo and list share row numbers, since ShowFormatRows fills one from the other in order. The
  // list is moved first, so CmbFormatPropertiesChange already sees the new layout.
  connect(CmbFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
    qFormat.SetCurrentIndex(index);
    CmbFormatPropertiesChange();
  });
  return form;
}

// Virtual calls made from here during construction reach the overrides of the class whose
// constructor is running, not those of a class derived from it.
void TBillPrintingDialog::SetUpDocumentDialog(const char* objectName, const char* caption, bool digitalSign) {
  setObjectName(objectName);
  setWindowTitle(caption);
  resize(400, 200);
  AddRows(false, digitalSign, false);
  RestoreChoices();
  ShowFormats();
  ChainTabs();
  CmbFormat->setFocus();
}

void TBillPrintingDialog::ShowFormats() {
  ShowFormatRows(CmbFormat, qFormat);
  // The combo's signals were blocked while it was filled, so the change is announced by hand.
  CmbFormatPropertiesChange();
}

void TBillPrintingDialog::ChainTabs(std::initializer_list<QWidget*> own) {
  std::vector<QWidget*> chain{CmbFormat};
  if (EditTopMargin) chain.push_back(EditTopMargin);
  chain.push_back(CmbOutput);
  chain.push_back(EditCopy);
  chain.insert(chain.end(), own.begin(), own.end());
  chain.push_back(cxButton1);
  chain.push_back(btnClose);
  // Each widget is linked to the one before. With no margin and no own controls, five widgets give
  // four links.
  for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void TBillPrintingDialog::RestoreChoices() {
  if (LastIniPath.empty()) return;
  const TIniFile last(LastIniPath);
  RestorePrintChoices(last, section_, qFormat, CmbOutput, EditCopy);
  if (EditTopMargin) RestoreTopMargin(last, section_, EditTopMargin);
  ReadOwnChoices(last);
}

void TBillPrintingDialog::SaveChoices() {
  if (LastIniPath.empty()) return;
  TIniFile last(LastIniPath);
  last.SetAutoSave(false);
  WritePrintChoices(last, section_, qFormat, CmbOutput, EditCopy);
  if (EditTopMargin) WriteTopMargin(last, section_, EditTopMargin);
  WriteOwnChoices(last);
  last.UpdateFile();
}

// Without a margin row the two margin fields keep the defaults of TBillRunChoices.
void TBillPrintingDialog::FillChoices(TBillRunChoices& c) const {
  c.billIDs = billIDs_;
  c.format = qFormat.Current();
  c.output = CmbOutput->currentIndex();
  c.copies = EditCopy->value();
  if (EditTopMargin) {
    c.topMargin = EditTopMargin->value();
    c.topMarginText = PrintPlain(EditTopMargin->value());
  }
  c.digitalSign = CmbSignature->currentText() == "Yes";
}

int TBillPrintingDialog::TopMarginAllowance() const {
  // The qualifier is needed: inside the class the plain name means this method, which takes no
  // argument.
  return EditTopMargin ? tarn::TopMarginAllowance(EditTopMargin->value()) : 0;
}

void TBillPrintingDialog::ActPreviewExecute() {
  SaveChoices();
  BuildPrintData();
}

void TBillPrintingDialog::ShowFor(const TBillPrinting& args) {
  // The remembered output, restored by now, is handed in, and the answer replaces it.
  CmbOutput->setCurrentIndex(args.OutputChoice(CmbOutput->currentIndex()));
  ShowModal();
}

}  // namespace tarn
