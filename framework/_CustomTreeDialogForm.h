#pragma once
// What the three return screens share: a bar at the top where the period is
// picked and Go pressed, and below it the tree of the return's sections that
// the derived screen fills (rows with ParentID -1 are the top level). While
// the tree shows, the period is locked; Cancel unlocks it.
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/DisplayFormat.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"

namespace tarn {

class T_FormCustomTreeDialog : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // cancellable: the screen has Cancel (the monthly and quarterly screens);
  // firmStatusBar: the firm's details above the period bar.
  T_FormCustomTreeDialog(QWidget* owner, bool cancellable, bool firmStatusBar);

  // Appends one section row and posts it.
  void AddTreeRow(int id, int parentID, const std::string& code, const std::string& description,
                  const std::string& remarks);

  // The sections: ID, ParentID, Code, Description (200), Remarks (50).
  TDataSet qMain;
  // A figure of each section shown after its remarks (a count, a total; blank
  // while not written), in its format; added before the first row.
  void AddTreeColumn(const std::string& field, const std::string& caption, const TFormat& format);

  QFrame* _GrpBoxTop = nullptr;     // the period bar
  QFrame* _GrpBoxMiddle = nullptr;  // the tree, hidden until Go
  QTreeView* _TreeList = nullptr;
  QStandardItemModel treeModel;     // Description and Remarks of qMain's rows
  QLabel* cxLabel19 = nullptr;      // "Month :", "Quarter :" or "Year :"
  QLineEdit* _EditYear = nullptr;
  QFrame* _dxStatusBar1 = nullptr;  // firm, PAN, GSTIN, year (when asked for)
  std::array<QLabel*, 4> statusPanels{};
  QAction* ActGo = nullptr;
  QAction* ActCancel = nullptr;
  QPushButton* btnGo = nullptr;
  QPushButton* btnCancel = nullptr;

  bool PeriodLocked() const { return !ActGo->isEnabled(); }
  // An action on the period's figures (an export): off now and again at
  // Cancel; the derived screen turns it on once Go has the figures.
  void OnlyAfterGo(QAction* action);
  // Section rows with children are drawn as category rows.
  static const QColor& CategoryColor();

 protected:
  // Go: locks the period and shows the tree; derived screens run it, then load
  // the period's figures. Cancel: unlocks the period and hides the tree.
  virtual void ActGoExecute();
  virtual void ActCancelExecute();
  // The control that picks the period, locked while the tree shows.
  virtual QWidget* PeriodPicker() const = 0;
  // Opens what the tree's current row stands for, on Enter in the tree and on
  // a double click; false when the screen opens nothing from its rows.
  virtual bool OpenTreeRow() { return false; }
  // The screen's title at the head of the period bar, bold, in color when given.
  QLabel* PutTitle(const QString& text, const QString& color = {});
  bool FormKeyDown(QKeyEvent* key) override;
  // The screen opens with the period to pick.
  void showEvent(QShowEvent* event) override;
  // Puts the controls that pick the period after the period's caption, which
  // names the first of them; the year box gets a caption of its own.
  void PutPeriodPicker(std::initializer_list<QWidget*> picker);
  // The bar of the period: the derived screens' title and picker go in.
  QHBoxLayout* periodBar_ = nullptr;

 private:
  void RebuildTree();
  struct TTreeColumn {
    std::string field, caption;
    TFormat format;
  };
  std::vector<TTreeColumn> extraColumns_;
  std::vector<QAction*> afterGo_;
  bool cancellable_;
  TDataSetObservation observation_;
};

}  // namespace tarn
