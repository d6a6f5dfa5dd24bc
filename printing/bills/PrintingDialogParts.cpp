#include "printing/bills/PrintingDialogParts.h"

#include <QFormLayout>
#include <QSignalBlocker>

#include <algorithm>
#include <QStyle>

#include "framework/FormKeys.h"
#include "printing/PrintValues.h"
#include "framework/GlobalVarUnit.h"

namespace tarn {

QComboBox* NewFormatCombo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName("CmbFormat");
  combo->setMinimumWidth(300);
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
  for (int i = 0; i < (withEmail ? 5 : 4); ++i) combo->addItem(parent->style()->standardIcon(icons[i]), outputs[i]);
  DropDownOnEnter(combo);  // entering the output drops its list down at once
  return combo;
}

QSpinBox* NewCopySpin(QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName("EditCopy");
  spin->setRange(1, 4);
  spin->setAlignment(Qt::AlignRight);
  return spin;
}

QDoubleSpinBox* NewTopMarginSpin(QWidget* parent) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setObjectName("EditTopMargin");
  spin->setRange(0, 50);
  spin->setDecimals(2);
  spin->setValue(13.23);
  spin->setAlignment(Qt::AlignRight);
  return spin;
}

void RestoreTopMargin(const TIniFile& last, const char* section, QDoubleSpinBox* margin) {
  bool ok = false;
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
  return combo;
}

TPrintingRows AddPrintingRows(QWidget* parent, QFormLayout* form, bool topMargin, bool digitalSign) {
  TPrintingRows rows;
  rows.format = NewFormatCombo(parent);
  form->addRow("Format", rows.format);
  if (topMargin) {
    rows.topMargin = NewTopMarginSpin(parent);
    form->addRow("Top Margin", rows.topMargin);
  }
  rows.output = NewOutputCombo(parent, true);
  form->addRow("Output", rows.output);
  rows.copies = NewCopySpin(parent);
  form->addRow("No of Copy(s)", rows.copies);
  rows.signature = NewNoYesCombo(parent, "CmbSignature");
  rows.signature->setCurrentIndex(digitalSign ? 1 : 0);
  rows.signature->setEnabled(false);  // the caller's choice, only shown
  form->addRow("Digital Signature", rows.signature);
  if (digitalSign) rows.output->setEnabled(false);
  return rows;
}

QFormLayout* AddFormatOutputCopies(QWidget* box, QComboBox** format, QComboBox** output, QSpinBox** copies) {
  auto* form = new QFormLayout(box);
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
  dialog->addAction(action);
  auto* b = new QPushButton(action->text(), bar->parentWidget());
  b->setObjectName("cxButton1");
  b->setAutoDefault(false);
  b->setShortcut(QKeySequence());  // Alt+P is the action's: the caption only shows it
  QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
  bar->insertWidget(bar->indexOf(close), b);
  *button = b;
  return action;
}

void ShowFormatRows(QComboBox* combo, const TSaleFormatList& list) {
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const auto& row : list.Rows()) combo->addItem(QString::fromStdString(row.Description), row.ID);
  combo->setCurrentIndex(list.CurrentIndex());
}

bool RestorePrintChoices(const TIniFile& last, const char* section, TSaleFormatList& list, QComboBox* output,
                         QSpinBox* copies) {
  const bool chosen = list.Choose(static_cast<int>(last.ReadInteger(section, "Format", list.Current().ID)));
  output->setCurrentIndex(std::clamp(static_cast<int>(last.ReadInteger(section, "Output", 0)), 0, output->count() - 1));
  copies->setValue(static_cast<int>(last.ReadInteger(section, "Copies", 1)));
  return chosen;
}

void WritePrintChoices(TIniFile& last, const char* section, const TSaleFormatList& list, const QComboBox* output,
                       const QSpinBox* copies) {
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

}  // namespace tarn
