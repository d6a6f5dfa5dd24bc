#pragma once
// The yearly GSTR-1 of the open firm and year: Process rebuilds the
// year-level rows from the whole year's documents and shows the section tree,
// each section opening its viewer over those rows; Export writes the year into
// a copy of the yearly spreadsheet template.
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>

#include <filesystem>

#include "framework/_CustomPlainDialogNewForm.h"
#include "gst/sales/Gstr1Import.h"
#include "gst/sales/Gstr1Period.h"

namespace tarn {

class TFormGSTR1Y : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormGSTR1Y(QWidget* owner = nullptr);

  QLineEdit* EditYear = nullptr;
  QLabel* _lblTitle = nullptr;
  QAction* ActProcess = nullptr;
  QAction* ActImport = nullptr;
  QAction* ActExport = nullptr;
  QPushButton* btnProcess = nullptr;
  QPushButton* btnExport = nullptr;
  QFrame* _GrpBoxTree = nullptr;  // hidden until the first Process
  QTreeView* _TreeList = nullptr;
  QStandardItemModel qMain;  // ID, ParentID, Code, Description, Remarks
  // What the last import wrote.
  TGstr1ImportResult LastImport;
  // The last import's progress texts, as the wait window showed them.
  std::vector<std::string> ProgressShown;

  TGstr1Period Year() const;
  void AddTreeRow(int id, int parentID, const std::string& code, const std::string& description,
                  const std::string& remarks);
  void ActProcessExecute();
  void ActImportExecute();
  void OpenSectionViewer();
  void ActExportExecute();
  std::filesystem::path ExportFile() const;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
};

void RegisterGstr1YearFormRunner();

}  // namespace tarn
