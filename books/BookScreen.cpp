/*
 * Builds the widgets the book screens have in common and carries out what they do alike:
 * reloading, opening a row's document and answering keys. The functions keep no state between
 * calls; the screen hands in its widgets and its own load, open or refresh function. The key
 * functions return true for a key they used up and false for one the caller should let pass on.
 * Opening a row's document runs inside WithRowKept, so the row is set again after any refresh.
 */
#include "books/BookScreen.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "books/BookDrillDown.h"
#include "framework/FormRegistry.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

QDateEdit* BookDateBox(QWidget* parent, const char* name) {
  auto* d = new QDateEdit(parent);
  d->setObjectName(name);
  d->setDisplayFormat("dd/MM/yyyy");
  d->setCalendarPopup(true);
  SetBoxChars(d, 0);
  return d;
}

QPushButton* BookRefreshButton(QWidget* parent, QAction* refresh) {
  auto* b = new QPushButton("&Refresh", parent);
  // Without this, Enter pressed elsewhere in a dialog could press Refresh. The click goes through
  // the action, so it does nothing while the action is off.
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, refresh, &QAction::trigger);
  return b;
}

QLabel* BookHintLine(QWidget* parent, const QString& text, const char* name) {
  auto* hint = new QLabel(text, parent);
  hint->setObjectName(name);
  hint->setStyleSheet("color: red; font-weight: bold;");
  return hint;
}

QTableView* BookGridView(QWidget* parent, QAbstractItemModel* model, const char* name) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(name);
  grid->setModel(model);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  return grid;
}

// The panel must come without a layout, since it gets one here. The date boxes and the button are
// children of bar but not yet placed in it.
TBookBar BookPeriodBar(QWidget* panel, QAction* refresh) {
  TBookBar b;
  b.top = new QVBoxLayout(panel);
  b.top->setContentsMargins(4, 4, 4, 4);
  b.bar = new QWidget(panel);
  b.from = BookDateBox(b.bar, "cxDateFrom");
  b.to = BookDateBox(b.bar, "cxDateTo");
  b.refresh = BookRefreshButton(b.bar, refresh);
  b.top->addWidget(b.bar);
  return b;
}

bool RunBookRefresh(QAction* refresh, const std::function<void()>& load, bool offAfterError) {
  refresh->setEnabled(false);
  // The destructor sets the action on every way out, also when load throws something other than a
  // database error, which goes on to the caller.
  struct TEnable {
    QAction* action;
    bool on = true;
    ~TEnable() { action->setEnabled(on); }
  } enable{refresh};
  try {
    load();
  } catch (const EDatabaseError& e) {
    // The guard acts only on return, so the action stays off while the message is open.
    enable.on = !offAfterError;
    ShowMessage(e.what());
    return false;
  }
  return true;
}

// The type is tested before the cast, as only focus events carry a reason. Tab out of a date box
// gives true; opening its calendar or switching to another window gives false.
bool LeavesForGood(const QEvent* event) {
  if (event->type() != QEvent::FocusOut) return false;
  const auto reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !QApplication::activePopupWidget();
}

void BookNewVoucher(QWidget* form, const std::function<void()>& refresh) {
  // A menu closed without a choice opens nothing, so nothing is rebuilt.
  bool chosen = false;
  TLaunchArgs args;
  // The menu reports through this pointer to a local, so chosen is read only after RunForm has
  // returned.
  args.Chosen = &chosen;
  RunForm("TFormHotMenu", form, args);
  if (chosen) refresh();
  form->activateWindow();
}

bool BookScreenKey(QWidget* form, const QKeyEvent* key, QWidget* periodStart, QWidget* f3Box,
                   const std::function<void()>& refresh) {
  // F2, F3 and Insert count only when pressed alone; a key with any modifier is left to the
  // caller.
  if (key->modifiers() != Qt::NoModifier) return false;
  if (key->key() == Qt::Key_F2 && periodStart) {
    periodStart->setFocus();
    return true;
  }
  if (key->key() == Qt::Key_F3 && f3Box) {
    f3Box->setFocus();
    return true;
  }
  if (key->key() == Qt::Key_Insert) {
    BookNewVoucher(form, refresh);
    return true;
  }
  return false;
}

// The row is kept by its number, not by its voucher: if the rows change order, another voucher may
// stand there. The row count is read after open, which may have rebuilt the rows; a number now
// past the end is not set again.
void WithRowKept(QTableView* grid, const std::function<void()>& open) {
  const int at = grid->currentIndex().row();
  open();
  QAbstractItemModel* rows = grid->model();
  if (at >= 0 && at < rows->rowCount()) grid->setCurrentIndex(rows->index(at, 0));
  grid->setFocus();
}

bool OpenRowDocument(QWidget* owner, QTableView* grid, const std::string& lineCode, long long documentID,
                     const std::function<void()>& refresh) {
  bool saved = false;
  WithRowKept(grid, [&] {
    // The refresh belongs inside the kept call, because a rebuild after it could lose the row just
    // set.
    saved = OpenVoucherForm(owner, DocumentFormOfLine(lineCode), documentID);
    if (saved) refresh();
  });
  return saved;
}

bool BookSearchKey(QObject* watched, const QKeyEvent* key, QLineEdit* search, QTableView* grid,
                   const std::function<void()>& open) {
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if ((watched == grid || watched == search) && enter) {
    open();
    return true;
  }
  QAbstractItemModel* rows = grid->model();
  if (watched == search && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
    // With no current row the number is -1, so Down goes to row 0. On row 0 Up asks for -1 and the
    // row stays, yet the grid still takes the keyboard.
    const int at = grid->currentIndex().row() + (key->key() == Qt::Key_Down ? 1 : -1);
    if (at >= 0 && at < rows->rowCount()) grid->setCurrentIndex(rows->index(at, std::max(0, grid->currentIndex().column())));
    grid->setFocus();
    return true;
  }
  // Sideways and by the page the keys go on to the grid, which takes the focus.
  if (watched == search && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                            key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
    if (grid->isVisible()) grid->setFocus();
    return false;
  }
  // Any character starts the search, a capital typed with Shift too.
  if (watched == grid && search->isVisible() && !key->text().isEmpty() && key->text()[0].isPrint() &&
      (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
    search->setFocus();
    // The typed character replaces any earlier search text, and the cursor ends up behind it, so
    // the next character follows on.
    search->setText(key->text());
    return true;
  }
  return false;
}

}  // namespace tarn
