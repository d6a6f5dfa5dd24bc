#pragma once
// The base of the report dialogs that narrow a report to a date range and to
// chosen accounts, item groups, items, account groups or agents. A derived
// form names the groups it offers; for each group set to "Selected" the user
// ticks rows in the list on the right, and Preview turns the ticks into comma
// lists of identifiers for the derived form's queries.
#include <QAbstractTableModel>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>

#include <string>

#include "framework/LinkLabel.h"
#include "framework/ReportSelection.h"
#include "framework/_CustomPlainDialogNewForm.h"

class QVBoxLayout;

namespace tarn {

// The tick list: the tick, the name, and the city and state columns that
// derived forms may show. Ticked rows are drawn yellow.
class TTickListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TTickListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void SetDataSet(TDataSet* list, const QString& nameCaption);
  TDataSet* DataSet() const { return list_; }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  static const QColor& TickedColor();

 signals:
  void tickClicked();
  // The list's rows or current row changed.
  void cursorMoved();

 private:
  TDataSet* list_ = nullptr;
  int rows_ = 0;
  QString nameCaption_;
  TDataSetObservation observation_;
};

class T_FormCustomReportNew : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // CreateWithGroups: groupCodes is a comma list of the groups to show ("01,02,05").
  T_FormCustomReportNew(QWidget* owner, const std::string& groupCodes, const QDate& today = QDate::currentDate());

  TReportSelection Selection;
  TQuery qReport;  // the derived form's report, on the open data file

  QFrame* cxGroupBox3 = nullptr;  // the groups, stacked from the top
  QFrame* cxGroupBox6 = nullptr;  // the tick list
  QFrame* GrpBox_DateRange = nullptr;
  QFrame* GrpBox_Party = nullptr;
  QFrame* GrpBox_ItemGroup = nullptr;
  QFrame* GrpBox_Item = nullptr;
  QFrame* GrpBox_PartyGroup = nullptr;
  QFrame* GrpBox_Agent = nullptr;
  QDateEdit* cxDateFrom = nullptr;
  QDateEdit* cxDateTo = nullptr;
  QComboBox* CmbParty = nullptr;
  QComboBox* CmbItemGroup = nullptr;
  QComboBox* CmbItem = nullptr;
  QComboBox* CmbPartyGroup = nullptr;
  QComboBox* CmbAgent = nullptr;
  QLineEdit* EditFilter = nullptr;  // the list's filter row
  QTableView* cxGridList = nullptr;
  TTickListModel dsList;
  TLinkLabel* lblSelectAll = nullptr;
  TLinkLabel* lblUnselectAll = nullptr;
  TLinkLabel* lblInvert = nullptr;
  QAction* ActPreview = nullptr;
  QPushButton* cxButton1 = nullptr;  // Preview
  QPushButton* cxButton2 = nullptr;  // Close

  // Filled by Preview: comma lists of mainIDs, empty when nothing applies.
  std::string SelAcGroupIDs, SelPartyIDs, SelItemGroupIDs, SelItemIDs, SelAgentIDs;

  // 1 select all, 2 unselect all, 3 invert: over the list now shown.
  void SetSelection(TSelectionMode mode);
  // The list the tick grid shows, nullptr while hidden.
  TDataSet* ShownList() const { return cxGridList->isVisibleTo(this) ? dsList.DataSet() : nullptr; }

 protected:
  // Fills the five lists; derived forms run it first, then build their report.
  virtual void ActPreviewExecute();
  bool FormKeyDown(QKeyEvent* key) override;
  // A derived form's own choice under the selections: its caption (buddied)
  // lined up with theirs, then the control.
  QFrame* AddOwnPanel(const char* name, const char* caption, QWidget* control);

 private:
  // The constructor's parts: the bar of buttons and links at the top, the
  // period and the selections on the left, the tick list on the right.
  void BuildButtonBar();
  void BuildSelections(QVBoxLayout* groups);
  void BuildTickList(QVBoxLayout* right);
  QFrame* Panel(const char* name, const char* code, const char* caption, QWidget* control);
  QFrame* CaptionedPanel(const char* name, const char* caption, QWidget* control);
  QComboBox* ChoiceCombo(const char* name);
  void CmbFirmPropertiesChange(QComboBox* combo);
  std::string CodeOf(const QComboBox* combo) const;
  void ShowTickList(bool show);
  void FollowListCursor();
  void ApplyFilter(const QString& text);
  void GoIntoListOnLeavingGroups();

  bool goingIntoList_ = false;
};

}  // namespace tarn
