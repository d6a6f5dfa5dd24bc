/*
 * Supplies the journal forms with their list and voucher queries, and steers typing in the grid of
 * voucher lines. LineGridEvent starts a first line when focus enters an empty voucher, posts or
 * cancels the open line when focus leaves, and hands Enter and Tab to a callback. The functions
 * decide mostly by the state of the form's qDetail, where an insert with nothing modified counts
 * as a line never begun.
 */
#include "vouchers/JournalLineParts.h"

#include <QApplication>
#include <QKeyEvent>

#include "framework/FormKeys.h"
#include "framework/GlobalVarUnit.h"
#include "platform/JetFunctions.h"
#include "platform/Errors.h"
#include "vouchers/FieldWrite.h"

namespace tarn {

void PrepareJournalList(TQuery& list, const std::string& columns, const std::string& types) {
  // The inner join leaves out a voucher without lines, while the left join keeps a line whose
  // account is not found. Nz makes a null IsReg count as 0, so such tax lines stay hidden.
  list.SetSQL("SELECT " + columns + " FROM (trn_Jrnl j INNER JOIN trn_JrnlDtl d ON d.ParentID = j.mainID) "
              "LEFT JOIN mst_Party p ON p.mainID = d.PartyID WHERE j.FirmID = :FirmID AND j.FinYearID = :FinYearID "
              "AND NOT (d.Type = 'T' AND Nz(d.IsReg, 0) = 0) AND j.InvTypeID IN (" + types +
              ") AND DateKey(j.TrDate) >= :FromDate AND DateKey(j.TrDate) <= :ToDate "
              "ORDER BY j.TrDate, j.SrNo DESC, d.mainID, d.Type");
  list.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  list.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  list.SetParam("FromDate", TValue{DateKey(FinYearStart)});
  list.SetParam("ToDate", TValue{DateKey(FinYearEnd)});
}

void PrepareJournalRows(TQuery& header, TQuery& lines) {
  header.SetSQL("SELECT * FROM trn_Jrnl WHERE mainID = :mainID");
  header.SetUpdateTable("trn_Jrnl");
  // Tax lines, type 'T', are kept out of the rows for entry.
  lines.SetSQL("SELECT * FROM trn_JrnlDtl WHERE ParentID = :ParentID AND Type = 'D' ORDER BY SrNo, mainID");
  lines.SetUpdateTable("trn_JrnlDtl");
  lines.SetParam("ParentID", TValue{0LL});
}

void TAccountNameDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  // The base fills the option first; called afterwards, it could overwrite the alignment.
  TLookupDelegate::initStyleOption(option, index);
  option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

void MoveAmountToSide(TDataSet& lines) {
  const std::string side = lines["DrCr"].AsString();
  // Turned to Dr with 500 in Credit, the line gets Debit 500 before Credit is set to null. Without
  // an amount on the old side nothing is written.
  if (side == "Dr" && lines["Credit"].AsFloat() > 0) {
    WriteByForm(lines["Debit"], TValue{lines["Credit"].AsFloat()});
    WriteByForm(lines["Credit"], TValue{});
  } else if (side == "Cr" && lines["Debit"].AsFloat() > 0) {
    WriteByForm(lines["Credit"], TValue{lines["Debit"].AsFloat()});
    WriteByForm(lines["Debit"], TValue{});
  }
}

void EditNewLineSide(T_FormCustomDetailNew& form) {
  // Queued, so it runs once control is back in the event loop; Qt drops the call if the form is
  // destroyed before then.
  QMetaObject::invokeMethod(
      &form,
      [&form] {
        TEditableDataSetModel* m = form.DetailModel();
        TQuery& lines = form.qDetail;
        // The insert may have been posted or cancelled while the call waited.
        if (!m || lines.State() != TDataSetState::dsInsert) return;
        const QModelIndex side = m->index(m->rowCount() - 1, static_cast<int>(lines["DrCr"].Index()));
        form.cxGrid1->setCurrentIndex(side);
        if (form.cxGrid1->hasFocus() && !form.cxGrid1->CellEditor())
          static_cast<QAbstractItemView*>(form.cxGrid1)->edit(side);
      },
      Qt::QueuedConnection);
}

void NextTypableCell(T_FormCustomDetailNew& form) {
  TLineGrid* grid = form.cxGrid1;
  TQuery& lines = form.qDetail;
  if (!grid->EndCellEdit(true)) return;  // a value refused keeps its cell
  grid->LeaveCell();  // while its line is still the current one
  NextGridCell(grid, lines, [grid, &lines](int c) {
    return !grid->isColumnHidden(c) && lines.Active() && !lines.Fields(static_cast<size_t>(c)).ReadOnly();
  });
}

void LeaveLinesFor(QWidget* next, T_FormCustomDetailNew& form) {
  form.cxGrid1->EndCellEdit(false);
  // A line with accepted values is not cancelled here; the focus change below can then post it
  // through LineGridEvent.
  if (form.qDetail.State() == TDataSetState::dsInsert && !form.qDetail.Modified()) form.qDetail.Cancel();
  next->setFocus();
}

bool LineGridEvent(T_FormCustomDetailNew& form, QEvent* event, const std::function<void()>& next) {
  TLineGrid* grid = form.cxGrid1;
  TQuery &header = form.qMain, &lines = form.qDetail;
  // A cell editor is a child of the grid, so focus moving into it is not leaving.
  auto inLines = [grid](QWidget* w) { return w && (w == grid || grid->isAncestorOf(w)); };
  // A voucher without lines starts its first one at once.
  if (event->type() == QEvent::FocusIn && lines.Active() && lines.IsEmpty() &&
      lines.State() == TDataSetState::dsBrowse && header.Active() && header.State() != TDataSetState::dsBrowse) {
    try {
      lines.Append();
    } catch (const EAbort&) {
    }
  }
  // Leaving the grid takes the line being typed.
  if (event->type() == QEvent::FocusOut && lines.State() != TDataSetState::dsBrowse &&
      !inLines(QApplication::focusWidget()) && QApplication::activeModalWidget() == &form) {
    // An EAbort ends here and leaves the line unposted; other exceptions pass on.
    try {
      if (lines.State() == TDataSetState::dsInsert && !lines.Modified()) lines.Cancel();
      else lines.Post();
    } catch (const EAbort&) {
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((IsEnterKey(key) || key->key() == Qt::Key_Tab) && key->modifiers() == Qt::NoModifier) {
      next();
      return true;
    }
  }
  // Focus events also end here, so the grid still handles them itself.
  return false;
}

}  // namespace tarn
