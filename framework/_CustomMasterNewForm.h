#pragma once
// The base of every master and single-table voucher: a List tab with a search
// box over all rows, a Process tab on which one row is added or edited, fixed
// actions with fixed confirmations, and line datasets saved with the row.
#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FormKeys.h"
#include "platform/DataSetModel.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kSureToSave;
extern const char* const kSureToDelete;
extern const char* const kSureToAbortChanges;
extern const char* const kChangesNotSaved;
extern const char* const kNoMoreRecord;
extern const char* const kRelatedRecordsExist;

// A button of a list's bar as wide as its caption needs: a bar of many
// buttons leaves its search box room for a party's name within a laptop's screen.
void FitBarButton(QPushButton* button);

class T_FormCustomMasterNew : public QDialog {
  Q_OBJECT
 public:
  // data: the connection of qMain, qMainList and the line datasets (the open
  // firm-year file when not given).
  explicit T_FormCustomMasterNew(QWidget* owner = nullptr, TConnection* data = nullptr);
  ~T_FormCustomMasterNew() override;

  // The derived form sets the SQL of qMainList and qMain, then calls this.
  virtual void FormCreate();
  // Shows the form modally; after a request to end the program it closes at once.
  int ShowModal();

  // The row being processed and the list of all rows.
  TQuery qMain;
  TQuery qMainList;
  // Line datasets that follow qMain's row and are written with it.
  std::vector<TQuery*> DetailDataSets;
  // Something was saved or deleted while the form was open.
  bool IsSaved = false;
  std::string Mode;  // "N" new row, "O" opened row

  void RegisterDetailDataSet(TQuery& lines);
  void ShowProcessTab(const std::string& mode);
  void OpenMainRecord(const TValue& id);
  void SetActionStates();
  void ReopenDetail(TQuery& lines);
  // Every dataset of lines that follows the row in qMain.
  virtual std::vector<TQuery*> LineDataSets() { return DetailDataSets; }
  // A new row nobody typed into: its defaults alone, and no line of its own.
  virtual bool UntouchedNewRow();
  bool ProcessTabShowing() const { return cxPageControl1->currentWidget() == cxTabSheet_Process; }

  // Widgets a derived form reaches by name.
  QStackedWidget* cxPageControl1 = nullptr;
  QWidget* cxTabSheet_List = nullptr;
  QWidget* cxTabSheet_Process = nullptr;
  QFrame *cxGroupBox1 = nullptr, *cxGroupBox2 = nullptr, *cxGroupBox3 = nullptr, *cxGroupBox4 = nullptr;
  QLabel *_lblSearch = nullptr, *_lblInsert = nullptr;
  QLineEdit* _EditSearch = nullptr;
  QPushButton *btnNew = nullptr, *btnOpen = nullptr, *btnDelete = nullptr, *btnClose = nullptr;
  QPushButton *btnSave = nullptr, *btnCancel = nullptr, *btnBack = nullptr, *btnClose1 = nullptr;
  QTableView* cxGridList = nullptr;
  QTableView* _GridList = nullptr;
  QAction *ActAdd = nullptr, *actEdit = nullptr, *actSave = nullptr, *actCancel = nullptr, *actDelete = nullptr,
          *ActClose = nullptr, *ActBack = nullptr, *_ActInsert = nullptr, *ActCalc = nullptr, *Action2 = nullptr;
  TDataSetModel* ListModel() const { return listModel_.get(); }

 protected:
  // Dataset handlers; derived forms extend them and call the base. A save's
  // and a delete's handlers run inside their transaction: a refusal there goes
  // through StopWithMessage (told once the transaction is rolled back), and
  // nothing there asks a question.
  virtual void qMainBeforePost();
  virtual void qMainAfterPost();
  virtual void qMainBeforeCancel();
  virtual void qMainAfterCancel();
  // What goes with the row in the delete's transaction.
  virtual void qMainBeforeDelete();
  virtual void qMainAfterScroll();
  virtual void qDetailBefore_Delete_Edit_Insert();
  // Actions.
  virtual void ActAddExecute();
  virtual void actEditExecute();
  virtual void actSaveExecute();
  virtual void actCancelExecute();
  virtual void actDeleteExecute();
  virtual void ActBackExecute();
  virtual void ActCloseExecute();
  virtual void _ActInsertExecute();
  // Keys seen before the focused control; true when consumed.
  virtual bool FormKeyDown(QKeyEvent* key);
  // False keeps the form open.
  virtual bool FormCloseQuery();
  // Every dataset a save may change, for putting them back when it fails.
  virtual std::vector<TDataSet*> SavedDataSets();

  // Before a save's transaction, with no lock held: what may tell or ask
  // before the row is written (the lines being typed are taken, with their
  // checks); EAbort stops the save.
  virtual void BeforeSaveTransaction();
  // Before a delete's transaction, with no lock held: its refusals and
  // questions ("Sure To Delete" here); EAbort stops the delete.
  virtual void AskBeforeDelete();
  // Posts qMain with everything its handlers write, as one whole; false when
  // refused or failed (the form stays on the row).
  bool PostMain();
  // The last Save's post, asked and answered OK, was refused or failed; false
  // after a save and after a declined question.
  bool saveRefused_ = false;
  // The write of a save: post (qMain's post) run as one transaction of the
  // form's connection, the datasets put back when it fails. A document that
  // numbers its rows takes the number here, inside the transaction.
  virtual void SaveInTransaction(const std::function<void()>& post);
  // Buffers a line dataset's changes and ties its changes to the header's edit state.
  void BindLineDataSet(TQuery& lines);
  void FocusFirstControl();
  // Key preview off while a grid of the form keeps Enter and Esc for itself.
  void SetKeyPreviewForGrid(bool on) { keyPreview_->SetEnabled(on); }
  void ShowListTab();
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  TConnection* data_;

 private:
  // The List tab (search box, buttons, the list) and the Process tab (its
  // buttons over the page the derived form fills).
  void BuildListTab();
  void BuildProcessTab();
  void SyncGridToList();
  void ListRowChosen(int row);
  void PostDetailLines();
  std::unique_ptr<TDataSetModel> listModel_;
  TKeyPreview* keyPreview_ = nullptr;
  bool closing_ = false;
  bool syncing_ = false;
};

}  // namespace tarn
