#pragma once
// What the formula master and the production voucher share: lines of goods
// each with a line type and a side (issued "I" or received "R"), typed in a
// grid cell after cell with Enter, the first line started when the grid is
// entered, the side set by a change of type, and Insert on the goods opening
// the item master.
#include <QLabel>

#include <span>
#include <string>
#include <vector>

#include "framework/GridColumns.h"
#include "framework/_CustomDetailNewForm.h"

namespace tarn {

class TSaleItemDelegate;
class TReadOnlyDelegate;
class TLookupDelegate;

class TItemLinesForm : public T_FormCustomDetailNew {
  Q_OBJECT
 public:
  explicit TItemLinesForm(QWidget* owner);
  ~TItemLinesForm() override;

  TQuery qItem;  // the firm's goods by name, with their purchase and sale rates
  TQuery qType;  // the line types (mst_General type 7)
  QLabel* lblInsert = nullptr;  // "Press Insert for Add/Edit/Delete"

  // The code of a line type ("RM", "PD", ...), "" for none.
  std::string TypeCode(long long typeID);

 protected:
  // After FormCreate: the line grid from columns (fields of qDetail), with
  // the goods, type and side chosen from their lists; readOnly may not be typed.
  void SetUpLines(std::span<const TColumnDef> columns, std::initializer_list<const char*> readOnly);
  // The line's fields changed (bound each time the lines open).
  virtual void LineTypeChanged();
  virtual void LineSideChanged() {}
  virtual void LineItemChanged() {}
  virtual void LineFigureChanged() {}
  // The header lookups beside the goods with a master that Insert opens.
  std::vector<const QWidget*> hintLookups_;

  void _ActInsertExecute() override;
  // Insert on the Process tab: the master behind the focused box; false when none.
  virtual bool InsertOnLookup(QWidget* focus) {
    (void)focus;
    return false;
  }
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool InLines(const QWidget* w) const;

 private:
  void NextLineCell();
  void FocusChanged(QWidget* old, QWidget* now);
  bool LineTypable(int column);
  std::vector<std::string> readOnly_;
  TSaleItemDelegate* itemDelegate_ = nullptr;
  TLookupDelegate *typeDelegate_ = nullptr, *sideDelegate_ = nullptr;
};

}  // namespace tarn
