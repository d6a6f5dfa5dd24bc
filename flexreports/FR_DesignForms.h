#pragma once
// The design dialog of a flexible report ("Flexible Report Design"): its
// group list and column list, each with its keys (Insert adds through the
// field chooser, Delete takes the field out, keypad + and - move it, F2 edits
// it), and the two field dialogs. Every change is stored at once; the field
// dialogs store theirs as they close. There is no Cancel.
#include <QListWidget>
#include <QTableView>

#include "flexreports/FR_SetupForms.h"
#include "flexreports/ReportDesign.h"
#include "platform/DataSetModel.h"

namespace tarn {

class TFormFR_Setup_Design;
extern TFormFR_Setup_Design* FormFR_Setup_Design;

// A list's grid: its flag columns as check boxes.
class TDesignListModel : public TDataSetModel {
  Q_OBJECT
 public:
  TDesignListModel(TDataSet& data, std::vector<std::string> flags, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  std::vector<std::string> flags_;
};

class TFormFR_Setup_Design : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormFR_Setup_Design(QWidget* owner, long long mainID);

  struct TListPanel {
    explicit TListPanel(TDesignList k) : kind(k) {}
    TDesignList kind;
    TQuery query;
    std::unique_ptr<TDesignListModel> model;
    QTableView* grid = nullptr;
    QAction *up = nullptr, *down = nullptr, *add = nullptr, *del = nullptr, *edit = nullptr;
  };
  TListPanel Groups{TDesignList::Group}, Columns{TDesignList::Column};
  long long MainID;

  TListPanel& Panel(TDesignList kind) { return kind == TDesignList::Group ? Groups : Columns; }
  // The list routines, by the list's kind.
  void AddListFields(TDesignList kind);
  void RemoveListField(TDesignList kind);
  void MoveListField(TDesignList kind, int by);
  void EditListField(TDesignList kind);
  void EnableListActions(TDesignList kind);
  long long CurrentField(TDesignList kind);

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void BuildPanel(TListPanel& panel, const QString& title, QWidget* parent);
  void ReRead(TListPanel& panel, int row);
};

// The field chooser ("Column List"): the report's fields not in the list,
// ticked with Space or a click; closing it (Close or Esc) adds the ticked ones.
class TFormFR_ColumnList : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormFR_ColumnList(TFormFR_Setup_Design& design, const std::string& kind);
  QListWidget* lstFields = nullptr;
  void done(int result) override;

 private:
  TFormFR_Setup_Design& design_;
  TDesignList kind_;
};

// A field's dialog over its stored row, posted as it closes; a display format
// the formatter refuses is told and keeps the dialog open, nothing stored.
class TFormFR_FieldDialog : public TFormFR_RowDialog {
  Q_OBJECT
 public:
  TFormFR_FieldDialog(QWidget* owner, long long fieldID);
  TQuery qField;
  THeaderBoxes Boxes;
  void done(int result) override;

 protected:
  TDataSet& EditedRow() override { return qField; }
  // Names the dialog and lays out its fields over the row.
  void LayOut(const char* name, const char* title, std::span<const THeaderField> fields, int columns);
};

class TFormFR_Setup_GroupBand : public TFormFR_FieldDialog {
  Q_OBJECT
 public:
  TFormFR_Setup_GroupBand(QWidget* owner, long long fieldID);
};

class TFormFR_Setup_DataBand : public TFormFR_FieldDialog {
  Q_OBJECT
 public:
  TFormFR_Setup_DataBand(QWidget* owner, long long fieldID);
  void UpdateRoundControl();
  void UpdateFormulaControls();
};

void RegisterFlexDesignRunner();

}  // namespace tarn
