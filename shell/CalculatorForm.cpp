/*
 * Puts a window with a keypad, a display and a tape grid around a TCalculator. Button clicks and
 * keyboard keys meet in ProcessCalcKey, which passes the character to calc_ and then redraws the
 * display and the grid from it; the widgets hold no figures of their own. The constructor loads
 * the saved tape before the first drawing, and done writes it back.
 */
#include "shell/CalculatorForm.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"

namespace tarn {

namespace {

constexpr int kFlashMilliseconds = 100;

QStandardItem* NumberItem(double value) {
  // The same text form as the display uses, so a result looks alike in both places.
  auto* item = new QStandardItem(QString::fromStdString(CalcNumberText(value)));
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

TFormCalculator::TFormCalculator(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("FormCalculator");
  setWindowTitle("Tarn Calculator");
  auto* layout = new QHBoxLayout(this);

  auto* pad = new QVBoxLayout();
  lblDisplay = new QLabel("0", this);
  lblDisplay->setObjectName("lblDisplay");
  MarkNotAFigure(lblDisplay);  // the figure as typed and worked, not a figure of the books
  lblDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblDisplay->setFrameShape(QFrame::StyledPanel);
  QFont big = lblDisplay->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  lblDisplay->setFont(big);
  lblDisplay->setMinimumHeight(36);
  auto* entry = new QLabel("Entry", this);
  entry->setBuddy(lblDisplay);
  pad->addWidget(entry);
  pad->addWidget(lblDisplay);

  auto* keys = new QGridLayout();
  // Each character is both the button's face and the key handed to ProcessCalcKey, and its place
  // in the string is its grid column. A new key needs a character here and a branch in
  // TCalculator.
  const char* rows[] = {"789/C", "456*<", "123-", "0.+="};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; rows[r][c]; ++c) {
      const char k = rows[r][c];
      auto* b = new QPushButton(QString(QChar(k)), this);
      b->setObjectName(QString("btnKey_%1").arg(static_cast<int>(k)));
      b->setFocusPolicy(Qt::NoFocus);
      // Enter has to mean "=" here, not a click on whichever button the dialog takes as its
      // default.
      b->setAutoDefault(false);
      b->setFixedSize(44, 36);
      // k is captured by value, since the loop variable is gone by the time of a click.
      connect(b, &QPushButton::clicked, this, [this, k] { ProcessCalcKey(k); });
      buttons_[k] = b;
      keys->addWidget(b, r, c);
    }
  }
  pad->addLayout(keys);
  lblHint = new QLabel("Press Ctrl+V to Paste Result", this);
  lblHint->setObjectName("lblHint");
  pad->addWidget(lblHint);
  pad->addStretch(1);
  layout->addLayout(pad);

  GridTape = new QTableView(this);
  GridTape->setObjectName("GridTape");
  GridTape->setModel(&tblTape);
  GridTape->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridTape->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridTape->setFocusPolicy(Qt::NoFocus);
  GridTape->verticalHeader()->hide();
  tblTape.setHorizontalHeaderLabels({"Value", "", "Value", "Result"});
  GridTape->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  GridTape->setMinimumWidth(260);
  layout->addWidget(GridTape, 1);

  // No control takes the focus: every key reaches the form.
  calc_.LoadTape(CalculatorTapeFile(AppFolder));
  ShowTape();
  ShowCalcEntry();
}

QPushButton* TFormCalculator::Button(char k) const {
  auto it = buttons_.find(k);
  return it == buttons_.end() ? nullptr : it->second;
}

void TFormCalculator::ProcessCalcKey(char k) {
  FlashCalcButton(k);
  calc_.ProcessCalcKey(k);
  ShowCalcEntry();
  ShowTape();
}

// The key's button shows pressed for a moment; the window goes on taking keys.
void TFormCalculator::FlashCalcButton(char k) {
  // The back key has a button but gets no flash.
  if (k == '<') return;
  QPushButton* b = Button(k);
  if (!b) return;
  b->setDown(true);
  // With the button as context object, the timer's call is dropped if the button is destroyed
  // before the time is up.
  QTimer::singleShot(kFlashMilliseconds, b, [b] { b->setDown(false); });
}

void TFormCalculator::ShowCalcEntry() { lblDisplay->setText(QString::fromStdString(calc_.Display())); }

void TFormCalculator::ShowTape() {
  // Removing the rows keeps the column headings; the model's clear() would drop those as well.
  tblTape.removeRows(0, tblTape.rowCount());
  for (const TTapeRow& r : calc_.Tape()) {
    auto* op = new QStandardItem(QString::fromStdString(r.Operation));
    op->setTextAlignment(Qt::AlignCenter);
    tblTape.appendRow({NumberItem(r.AValue), op, NumberItem(r.BValue), NumberItem(r.Result)});
  }
  // The columns take the new rows' widths now, not at the next layout: a
  // result just worked out shows whole at once.
  GridTape->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
  if (tblTape.rowCount() > 0) {
    // Makes the newest row the current one, so the latest calculation is marked and in view.
    GridTape->setCurrentIndex(tblTape.index(tblTape.rowCount() - 1, 0));
    GridTape->scrollToBottom();
  }
}

// True means the key is used up, even where it did nothing; false lets keyPressEvent hand it to
// QDialog.
bool TFormCalculator::FormKeyDown(QKeyEvent* key) {
  const int code = key->key();
  const bool keypad = key->modifiers() & Qt::KeypadModifier;
  if (code >= Qt::Key_0 && code <= Qt::Key_9) {
    // Only the number pad's digits count.
    if (keypad) ProcessCalcKey(static_cast<char>('0' + (code - Qt::Key_0)));
    // Digits of the main row are swallowed without effect, as are its period and comma below. The
    // operators count from either place.
    return true;
  }
  switch (code) {
    case Qt::Key_Period:
    // On some keyboard layouts the number pad's decimal key sends a comma; both enter a point.
    case Qt::Key_Comma:
      if (keypad) ProcessCalcKey('.');
      return true;
    case Qt::Key_Plus: ProcessCalcKey('+'); return true;
    case Qt::Key_Minus: ProcessCalcKey('-'); return true;
    case Qt::Key_Slash: ProcessCalcKey('/'); return true;
    case Qt::Key_Asterisk: ProcessCalcKey('*'); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Equal: ProcessCalcKey('='); return true;
    case Qt::Key_Backspace: ProcessCalcKey('<'); return true;
    case Qt::Key_Delete:
    case Qt::Key_C:
      // Ctrl+C must not clear the calculator, so with Ctrl or Alt held the key goes on to QDialog.
      if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
      ProcessCalcKey('C');
      return true;
    case Qt::Key_Escape:
      // Escape carries the result out: the displayed text goes to the clipboard, which is what the
      // hint about Ctrl+V refers to. An empty display leaves the clipboard as it was.
      if (!calc_.Display().empty()) QApplication::clipboard()->setText(QString::fromStdString(calc_.Display()));
      reject();
      return true;
    default: return false;
  }
}

void TFormCalculator::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyDown(event)) QDialog::keyPressEvent(event);
}

void TFormCalculator::done(int result) {
  // QDialog's reject, from Escape or from the window's close button, ends in done, so the tape is
  // saved on both ways out. A failed save does not keep the window open.
  calc_.SaveTape(CalculatorTapeFile(AppFolder));
  QDialog::done(result);
}

}  // namespace tarn
