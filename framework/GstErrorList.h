#pragma once
// The error list every GST check fills: the GSTR-1 validation, the e-way bill
// checks and the other returns' validators append one row (group,
// description) per failed check; the list window shows the rows only when
// there are some, and exports them to a spreadsheet in the report folder.
#include <QStandardItemModel>

#include <string>
#include <vector>

#include "framework/_CustomPlainDialogNewForm.h"

class QTableView;

namespace tarn {

struct TGstError {
  std::string GroupName;    // at most 50 characters
  std::string Description;  // at most 200 characters
};

class TGstErrorList {
 public:
  // Longer texts are cut to the columns' lengths.
  void Add(const std::string& group, const std::string& description);
  const std::vector<TGstError>& Rows() const { return rows_; }
  bool Empty() const { return rows_.empty(); }
  // "group: description", one a line, as a test or a log shows them.
  std::string Text() const;

 private:
  std::vector<TGstError> rows_;
};

// The window of the list: a read-only grid of the groups and descriptions and
// the Export button.
class TFormGSTError : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormGSTError(const TGstErrorList& errors, QWidget* owner = nullptr);

  QTableView* cxGridList = nullptr;
  QAction* ActExport = nullptr;
  QPushButton* btnExport = nullptr;

  // Writes the rows to "Error_List" in the report folder and opens it.
  void ActExportExecute();

 private:
  QStandardItemModel model_;
};

// Shows the list modally when it holds rows; true when it holds none.
bool ShowGstErrors(const TGstErrorList& errors, QWidget* owner);

}  // namespace tarn
