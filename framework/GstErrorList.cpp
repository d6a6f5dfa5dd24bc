/*
 * Gathers failed checks as pairs of group and description and shows them in a modal window that
 * can export them. Rows are cut to length as they are added; ShowGstErrors opens the window only
 * for a list with rows, and the window copies them into its own model, so later changes to the
 * list do not reach it.
 */
#include "framework/GstErrorList.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "framework/GeneralFunctionFiles.h"
#include "platform/Messages.h"

namespace tarn {

namespace {
// The first n characters, never cutting a character in two.
std::string Cut(const std::string& text, int n) { return QString::fromStdString(text).left(n).toStdString(); }
}  // namespace

// Lengths are counted in QString units, not bytes: an accented letter of two UTF-8 bytes uses one
// of the 50.
void TGstErrorList::Add(const std::string& group, const std::string& description) {
  rows_.push_back({Cut(group, 50), Cut(description, 200)});
}

// Empty for an empty list; otherwise the last line ends with a line feed too.
std::string TGstErrorList::Text() const {
  std::string text;
  for (const TGstError& e : rows_) text += e.GroupName + ": " + e.Description + "\n";
  return text;
}

TFormGSTError::TFormGSTError(const TGstErrorList& errors, QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormGSTError");
  setWindowTitle("GSTR Errors");
  model_.setHorizontalHeaderLabels({"Group Name", "Description"});
  for (const TGstError& e : errors.Rows()) {
    QList<QStandardItem*> row = {new QStandardItem(QString::fromStdString(e.GroupName)),
                                 new QStandardItem(QString::fromStdString(e.Description))};
    for (QStandardItem* item : row) item->setEditable(false);
    // The model takes ownership of the items.
    model_.appendRow(row);
  }
  cxGridList = new QTableView(cxGroupBox1);
  cxGridList->setObjectName("cxGridList");
  cxGridList->setModel(&model_);
  cxGridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGridList->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGridList->horizontalHeader()->setStretchLastSection(true);
  // Has to follow setModel: the header has no column 0 to resize until the model supplies it.
  cxGridList->setColumnWidth(0, 160);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(cxGridList);
  ActExport = AddBarAction("&Export", "btnExport", btnExport);
  // An exception must not escape into Qt's signal delivery, so a failed export is reported here
  // and the window stays usable.
  connect(ActExport, &QAction::triggered, this, [this] {
    try {
      ActExportExecute();
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  });
  resize(640, 420);
}

void TFormGSTError::ActExportExecute() { ExportGridToExcel("Error_List", *cxGridList); }

// Once the window has been shown the result is false however the user closed it.
bool ShowGstErrors(const TGstErrorList& errors, QWidget* owner) {
  if (errors.Empty()) return true;
  TFormGSTError form(errors, owner);
  form.ShowModal();
  return false;
}

}  // namespace tarn
