#pragma once
// The dialog of a bill line's or header's extra detail fields. It edits the
// document's current row in place: no storage and no OK of its own, what is
// typed is saved or dropped with the document. The definitions come from the
// document's item row (line fields) or its firm settings row (header fields).
#include <QAction>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/ExtraDetailRules.h"
#include "framework/DBControls.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "framework/BoundComboBox.h"
#include "platform/Connection.h"
#include "platform/Query.h"

namespace tarn {

// What one member of the family offers beside the ten fields.
struct TExtraDetailKind {
  enum class TMemo {
    None,       // no description
    Switching,  // a description in which Enter makes a new line
    Plain,      // a description Enter leaves for the next field
  };
  std::string caption;
  std::string prefix;  // of the definition columns: "", "J_", "S_"
  TExtraFieldCounts counts;
  TMemo memo = TMemo::None;
  bool remarks = false;  // the "Item Remarks" panel (Remark1-Remark4), first of all
};

// A date box over a date field. An empty field shows blank; entering it offers
// today's date to type over, written only when the user changed it.
class TExtraDateEdit : public QDateEdit {
  Q_OBJECT
 public:
  TExtraDateEdit(TDataSet& dataSet, std::string fieldName, QWidget* parent = nullptr);
  // Writes what the user changed into the row.
  void Take();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Show();
  TDataSet& dataSet_;
  std::string fieldName_;
  TDataSetObservation observation_;
  bool showing_ = false;
  bool changed_ = false;
};

// A multi-line box over a memo field, written when the user leaves it.
class TExtraMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  TExtraMemo(TDataSet& dataSet, std::string fieldName, QWidget* parent = nullptr);
  void Take();
  std::function<void(bool entered)> OnFocus;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Show();
  TDataSet& dataSet_;
  std::string fieldName_;
  TDataSetObservation observation_;
  bool writing_ = false;
};

class TFormExtraDetail : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // row: the document's current line or header; definitions: its item row or
  // firm settings row; data: the firm-year file of the customized masters.
  TFormExtraDetail(QWidget* owner, TExtraDetailKind kind, TDataSet& row, TDataSet& definitions,
                   TConnection* data = nullptr);
  ~TFormExtraDetail() override;

  const TExtraDetailKind& Kind() const { return kind_; }
  // The panels as arranged, top to bottom (docked first).
  const std::vector<TExtraFieldPanel>& Panels() const { return panels_; }
  // The shown field panels' captions, top to bottom.
  std::vector<std::string> ShownCaptions() const;

  TQuery qExMaster;                 // every customized master
  std::array<TQuery, 4> qExDetail;  // the values of each master field's master
  std::array<QFrame*, 4> GrpBoxMaster{};
  std::array<QFrame*, 2> GrpBoxDate{};
  std::array<QFrame*, 4> GrpBoxOther{};
  QFrame* GrpBoxMemo = nullptr;
  QFrame* GrpBoxRemark = nullptr;
  std::array<QLabel*, 4> lblMaster{};
  std::array<QLabel*, 2> lblDate{};
  std::array<QLabel*, 4> lblOther{};
  std::array<TBoundComboBox*, 4> CmbMaster{};
  std::array<TExtraDateEdit*, 2> EditDate{};
  std::array<TDBEdit*, 4> EditOther{};
  std::array<TDBEdit*, 4> EditRemark{};
  TExtraMemo* EditMemo = nullptr;
  QAction* ActInsert = nullptr;

  void done(int result) override;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  void ActInsertExecute();

 private:
  void Arrange();
  void FillMasterChoices(int i);
  QFrame* PanelOf(const TExtraFieldPanel& p) const;
  QWidget* EditorOf(const TExtraFieldPanel& p) const;

  TExtraDetailKind kind_;
  TDataSet& row_;
  TExtraFieldDefs defs_;
  std::vector<TExtraFieldPanel> panels_;
};

}  // namespace tarn
