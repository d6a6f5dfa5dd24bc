/*
 * Leads the user through a workbook import: question, file choice, reading, layout check, writing
 * and closing message, each step reached only if the one before it allows. The masters supply what
 * differs, the layout check and the writing of rows, as functions in TWorkbookImportSteps.
 */
#include "masters/MasterImportDialogs.h"

#include <QFileDialog>
#include <QLayout>

#include <memory>

#include "framework/GlobalVarUnit.h"
#include "framework/SheetImport.h"
#include "framework/WaitMessageForm.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

std::filesystem::path ChooseImportWorkbook(QWidget* owner, const QString& title, const QString& filters) {
  QFileDialog dialog(owner, title, QString::fromStdString(AppFolder), filters);
  dialog.setObjectName("OpenDialog1");
  // Qt's own dialog has child widgets such as fileNameEdit, which the test fixture finds and types
  // into.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

bool RunWorkbookImport(QWidget* owner, const TWorkbookImportSteps& steps) {
  if (MessageDlg(steps.question, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return false;
  const std::filesystem::path file = ChooseImportWorkbook(owner);
  if (file.empty()) {
    ShowMessage(kNoMoreRecords);
    return true;
  }
  // Declared outside the reading step because the layout check and the import both use the sheet
  // later.
  std::unique_ptr<TSheetRows> sheet;
  if (!RunOnPickedFile(file, [&] {
        // The wait object lives only as long as this function body, so it has ended before the
        // layout warning below.
        TWaitWhile wait(owner, steps.wait);
        sheet = std::make_unique<TSheetRows>(ReadImportSheet(file, steps.sheetName, AppFolder));
      }))
    return false;
  // The layout check is optional: without one, the sheet goes straight to the import.
  if (steps.templateFits && !steps.templateFits(*sheet)) {
    MessageDlg(kOldTemplateFile, TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  TImportOutcome outcome;
  if (!RunOnPickedFile(
          file,
          [&] {
            TWaitWhile wait(owner, steps.wait);
            outcome = steps.import(*sheet);
          },
          TMsgDlgType::mtError))
    return false;
  ShowMessage(ImportOutcomeText(outcome));
  return true;
}

bool RunTemplateImport(QWidget* owner, const std::string& sheetName, std::function<bool(const TSheetRows&)> fits,
                       std::function<TImportOutcome(const TSheetRows&)> import) {
  // The wait member is not given and keeps its default, false.
  return RunWorkbookImport(owner, {kImportFromTemplateQuestion, sheetName, std::move(fits), std::move(import)});
}

QPushButton* AddListBarButton(QWidget* bar, QAction* action, const char* name) {
  auto* button = new QPushButton(action->text(), bar);
  button->setObjectName(name);
  // Keeps Enter elsewhere in a dialog from pressing this button.
  button->setAutoDefault(false);
  bar->layout()->addWidget(button);
  QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
  return button;
}

}  // namespace tarn
