#pragma once
// The screens' side of the masters' workbook imports: the question, the
// choice of the workbook, the reading of its sheet, the import itself in one
// transaction and what the user is told at the end.
#include <QAction>
#include <QPushButton>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>

#include "masters/MasterImport.h"

class QWidget;

namespace tarn {

// The workbook the user picks (.xls or .xlsx, or what filters offers); empty
// when the choice is cancelled.
std::filesystem::path ChooseImportWorkbook(QWidget* owner, const QString& title = "Open",
                                           const QString& filters = "Excel Files (*.xls *.XLS *.xlsx *.XLSX)");

struct TWorkbookImportSteps {
  std::string question;  // asked with OK and Cancel; anything but OK ends the import
  std::string sheetName;
  // False when the sheet is not laid out as the template: "Old Template File".
  std::function<bool(const TSheetRows&)> templateFits;
  // Writes the rows; an EDatabaseError names the row that stopped it, and the
  // import leaves nothing behind.
  std::function<TImportOutcome(const TSheetRows&)> import;
  // The wait window shows while the workbook is read and its rows written,
  // gone before any message.
  bool wait = false;
};

// Runs an import from the question to its last message. True when the
// import has ended and the caller's list should be read again (also when the
// file choice was cancelled); false when it was not started or was stopped.
bool RunWorkbookImport(QWidget* owner, const TWorkbookImportSteps& steps);

// An import from one of the program's templates (the template question), of
// the sheet given, laid out as fits says.
bool RunTemplateImport(QWidget* owner, const std::string& sheetName, std::function<bool(const TSheetRows&)> fits,
                       std::function<TImportOutcome(const TSheetRows&)> import);

// A button for the action on the list tab's bar of a master.
QPushButton* AddListBarButton(QWidget* bar, QAction* action, const char* name);

}  // namespace tarn
