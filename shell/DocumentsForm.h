#pragma once
// "Saved Documents": the files the program made for the user in the open
// firm's folder of a year (Report/FY2425/<firm>_<PAN>), one year at a time;
// "<<" and ">>" step to the firm's folder of another year.
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

// "FY" + the start year less 2000 + the next year less 2000, each a plain
// number: FY2021 for 2020, FY910 for 2009.
std::string YearFolderTag(int fromYear);

// The folder of the open year with its year tag replaced, without regard to
// case, by that of another year.
class TSavedDocuments {
 public:
  TSavedDocuments(std::string reportFolder, int openFromYear);
  int Year() const { return year_; }
  void MoveYear(int by) { year_ += by; }
  std::string YearText() const;  // "2020-2021"
  std::filesystem::path Folder() const;
  bool FolderExists() const;
  // The files of the folder, by name.
  std::vector<std::filesystem::path> Files() const;

 private:
  std::string reportFolder_;
  int openYear_;
  int year_;
};

enum class TDocumentView { List, Report, Icon };

class TFormDocuments : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // CreateKind: "DOCUMENTS" lists the open year's ReportFolder.
  TFormDocuments(QWidget* owner, const std::string& kind);

  TSavedDocuments& Documents() { return documents_; }
  void SetView(TDocumentView view);
  void MoveYear(int by);
  // Opens the current file with the desktop's program for it.
  void OpenCurrent();

  QPushButton* btnList = nullptr;
  QPushButton* btnReport = nullptr;
  QPushButton* btnIcon = nullptr;
  QPushButton* btnPrior = nullptr;  // "<<"
  QPushButton* btnNext = nullptr;   // ">>"
  QLineEdit* EditYear = nullptr;
  QStackedWidget* FileList = nullptr;
  QListView* ListView = nullptr;   // list and icon layouts
  QTreeView* ReportView = nullptr; // the detailed layout
  QStandardItemModel files;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void ShowFolder();
  QAbstractItemView* CurrentView() const;
  TSavedDocuments documents_;
};

}  // namespace tarn
