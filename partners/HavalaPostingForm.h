#pragma once
// What the year-end transfer screens share: a line of the year's result over
// a read-only grid of the rows computed when the screen opens, the totals
// under their columns, and "JV", which writes the rows' journal in place of
// the one of its kind written before.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/GridColumns.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "partners/PartnerPostings.h"

namespace tarn {

class THavalaPostingForm : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  QLabel* lblHelp = nullptr;  // the year's net profit or loss, when the screen shows it
  QTableView* cxGridList = nullptr;
  TGridTotals* Totals = nullptr;
  QPushButton* btnJV = nullptr;
  QAction* ActGenerate = nullptr;
  // What the last "JV" came to.
  THavalaPost LastPost = THavalaPost::Nothing;

 protected:
  THavalaPostingForm(QWidget* owner, const char* objectName);
  ~THavalaPostingForm() override;
  // The grid over model with columns, and a total under each of totalled.
  void ShowGrid(std::unique_ptr<QAbstractItemModel> model, std::span<const TColumnDef> columns,
                const std::vector<std::pair<std::string, double>>& totalled);
  // The year's journal of modName with these lines; a database error is told.
  void PostJournal(const std::string& modName, const std::vector<TJournalLine>& lines);
  // The year's journals of modName, written together in place of the earlier ones.
  void PostJournals(const std::string& modName, const std::vector<std::vector<TJournalLine>>& journals);
  // Enter or a double click on a row.
  virtual void OpenRow() {}
  virtual void ActGenerateExecute() = 0;
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  std::unique_ptr<QAbstractItemModel> model_;
};

}  // namespace tarn
