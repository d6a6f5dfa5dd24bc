#pragma once
// What the journal forms share in their line grids: an account shown by its
// name, a line turned to the other side taking its amount along, the side's
// cell opened on a new line, and the grid's focus and keys.
#include <QEvent>

#include <functional>
#include <string>

#include "framework/_CustomDetailNewForm.h"
#include "masters/GridDelegates.h"

namespace tarn {

// The list of a journal form: a row per line of the firm-year's journals of
// those voucher types (a quoted, comma separated list of codes) within the
// list's dates, newest number first within a day; columns: of the header j,
// the line d and its account p.
void PrepareJournalList(TQuery& list, const std::string& columns, const std::string& types);
// The voucher's header and its account lines.
void PrepareJournalRows(TQuery& header, TQuery& lines);

// An account shown by its name: a name, so to the left, though kept by its number.
class TAccountNameDelegate : public TLookupDelegate {
 public:
  using TLookupDelegate::TLookupDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The line's side changed: a credit turned debit takes its credit into the
// debit and empties the credit, and the other way round.
void MoveAmountToSide(TDataSet& lines);

// Once the grid shows the new line being added: its side's cell is current,
// and open for typing while the grid has the keyboard.
void EditNewLineSide(T_FormCustomDetailNew& form);

// Enter in the lines: the next cell that may be typed in (NextGridCell).
void NextTypableCell(T_FormCustomDetailNew& form);

// Esc in the lines: the cell's typing and an untouched new line are dropped,
// the keyboard goes to the narration.
void LeaveLinesFor(QWidget* next, T_FormCustomDetailNew& form);

// The grid's focus and keys: entered while the voucher has no line, its first
// starts; left for another control of the form, the line being typed is
// taken (an untouched new one dropped); Enter or Tab runs next. True when the
// event was taken.
bool LineGridEvent(T_FormCustomDetailNew& form, QEvent* event, const std::function<void()>& next);

}  // namespace tarn
