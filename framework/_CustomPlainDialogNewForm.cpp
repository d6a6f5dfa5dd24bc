/*
 * Builds the frame that dialogs share: a content area over a bottom bar, with actions for closing
 * and for the calculator. Buttons only trigger actions, and the two built-in actions call virtual
 * handlers, so a derived form changes the behaviour by overriding those. Keys reach FormKeyDown
 * through the key preview before the focused control; an Enter or Esc that no control uses ends in
 * keyPressEvent, which swallows it.
 */
#include "framework/_CustomPlainDialogNewForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/ScreenLayout.h"
#include "platform/Application.h"

namespace tarn {

// The child widgets are destroyed only later, in the base destructor, when a signal from one of
// them would meet a form already taken apart.
T_FormCustomPlainDialogNew::~T_FormCustomPlainDialogNew() { StopAnsweringSignals(this); }

T_FormCustomPlainDialogNew::T_FormCustomPlainDialogNew(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
  resize(534, 291);
  QFont f = font();
  f.setFamily("Segoe UI");
  setFont(f);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  cxGroupBox1 = new QFrame(this);
  cxGroupBox1->setObjectName("cxGroupBox1");
  cxGroupBox2 = new QFrame(this);
  cxGroupBox2->setObjectName("cxGroupBox2");
  cxGroupBox2->setFixedHeight(30);
  layout->addWidget(cxGroupBox1, 1);
  layout->addWidget(cxGroupBox2);

  ActClose = new QAction("C&lose", this);
  ActClose->setToolTip("Close");
  ActClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
  ActClose->setShortcutContext(Qt::WindowShortcut);
  addAction(ActClose);
  connect(ActClose, &QAction::triggered, this, [this] { ActCloseExecute(); });
  ActCalc = new QAction(this);
  ActCalc->setShortcut(QKeySequence(Qt::Key_F9));
  ActCalc->setShortcutContext(Qt::WindowShortcut);
  addAction(ActCalc);
  connect(ActCalc, &QAction::triggered, this, [this] { ActCalcExecute(); });

  auto* bar = new QHBoxLayout(cxGroupBox2);
  bar->setContentsMargins(2, 2, 2, 2);
  // The stretch stays first and keeps the buttons at the right; AddBarAction counts on Close being
  // the last item.
  bar->addStretch(1);
  btnClose = new QPushButton(ActClose->text(), cxGroupBox2);
  btnClose->setObjectName("btnClose");
  // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
  // click it.
  btnClose->setAutoDefault(false);
  connect(btnClose, &QPushButton::clicked, ActClose, &QAction::trigger);
  bar->addWidget(btnClose);

  keyPreview_ = new TKeyPreview(this, [this](QKeyEvent* key) { return FormKeyDown(key); });
}

QAction* T_FormCustomPlainDialogNew::AddPanelAction(QWidget* panel, const QString& text, const char* buttonName,
                                                   QPushButton*& button) {
  auto* action = new QAction(text, this);
  action->setToolTip(QString(text).remove('&'));
  addAction(action);
  button = new QPushButton(text, panel);
  button->setObjectName(buttonName);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, action, &QAction::trigger);
  // Only the enabled state follows the action; a text changed later does not reach the button.
  connect(action, &QAction::changed, button, [action, button] { button->setEnabled(action->isEnabled()); });
  return action;
}

QAction* T_FormCustomPlainDialogNew::AddBarAction(const QString& text, const char* buttonName, QPushButton*& button) {
  QAction* action = AddPanelAction(cxGroupBox2, text, buttonName, button);
  auto* bar = static_cast<QHBoxLayout*>(cxGroupBox2->layout());
  // With the stretch and Close the count is 2, so the first button goes in at 1 and the next at 2:
  // left to right in the order added, Close last.
  bar->insertWidget(bar->count() - 1, button);
  return action;
}

int T_FormCustomPlainDialogNew::ShowModal() {
  if (TerminateRequested()) return QDialog::Rejected;
  return exec();
}

bool T_FormCustomPlainDialogNew::FormKeyDown(QKeyEvent* key) {
  if (IsEnterKey(key)) {
    QWidget* focus = focusWidget();
    if (focus && !InsideGrid(focus) && !IsLookupCombo(focus)) MoveFocusByEnter(this, key);
    return false;  // the control still gets its Enter
  }
  // Goes through the action, so an overridden ActCloseExecute also decides what Esc does.
  if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
    ActClose->trigger();
    return true;
  }
  return false;
}

void T_FormCustomPlainDialogNew::ActCloseExecute() { reject(); }

void T_FormCustomPlainDialogNew::ActCalcExecute() { RunCalculator(); }

void T_FormCustomPlainDialogNew::showEvent(QShowEvent* event) {
  // Entering any enabled combo box of a dialog drops its list down.
  DropDownOnEnterWithin(this);
  // A maximised window has the screen's room already.
  if (!isMaximized()) {
    // Widening comes first, as it can push the window past the screen's edge.
    WidenForGrids(this);
    KeepOnScreen(this);
  }
  QDialog::showEvent(event);
}

void T_FormCustomPlainDialogNew::keyPressEvent(QKeyEvent* event) {
  // Enter and Esc have their meaning in the key preview; no default button.
  if (IsEnterKey(event) || event->key() == Qt::Key_Escape) {
    // QDialog's own handler would click a default button on Enter and reject on Esc.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace tarn
