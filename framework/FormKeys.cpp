#include "framework/FormKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <memory>
#include <utility>

#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/LookupBox.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

const char* const kPressInsertText = "Press Insert Key For Enter Detail Entry";

TKeyPreview::TKeyPreview(QWidget* form, std::function<bool(QKeyEvent*)> handler)
    : QObject(form), form_(form), handler_(std::move(handler)) {
  qApp->installEventFilter(this);
}

TKeyPreview::~TKeyPreview() {
  if (qApp) qApp->removeEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event) {
  // Every key press is announced by its shortcut override: the key remembered
  // before is over, even when the new one lies at the same address.
  if (event->type() == QEvent::ShortcutOverride) lastKey_ = nullptr;
  if (!enabled_ || event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // Only keys meant for this form's own window; a dropped-down list is a window
  // of its own and keeps Enter and Esc.
  if (widget != form_ && !form_->isAncestorOf(widget)) return false;
  if (widget->window() != form_) return false;
  // A key a control leaves unused travels on to its parents: see it once.
  auto* key = static_cast<QKeyEvent*>(event);
  const bool travelling = key == lastKey_ && lastWidget_ && widget != lastWidget_ && widget->isAncestorOf(lastWidget_);
  lastKey_ = key;
  lastWidget_ = widget;
  if (travelling) return false;
  // A cell editor keeps Esc: it gives the cell back its value and closes,
  // whatever the form does with Esc elsewhere.
  if (key->key() == Qt::Key_Escape && InCellEditor(widget)) return false;
  return handler_(key);
}

bool IsEnterKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool InCellEditor(const QWidget* control) {
  if (!control) return false;
  for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget())
    if (auto* view = qobject_cast<const QAbstractItemView*>(p))
      return control != view->viewport() && !qobject_cast<const QAbstractItemView*>(control);
  return false;
}

bool InsideGrid(const QWidget* control, int ancestors) {
  for (int i = 0; control && i <= ancestors; ++i, control = control->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(control)) return true;
  return false;
}

void MarkLookupCombo(QComboBox* combo) { combo->setProperty("tarnLookupCombo", true); }

bool IsLookupCombo(const QWidget* control) {
  return control && control->property("tarnLookupCombo").toBool();
}

void ChainFocus(const std::vector<QWidget*>& order) {
  QWidget* before = nullptr;
  for (QWidget* w : order) {
    if (!w) continue;
    if (before) QWidget::setTabOrder(before, w);
    before = w;
  }
}

void MoveFocusByEnter(QWidget* form, const QKeyEvent* event) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || !form->isAncestorOf(focus)) return;
  const bool back = event->modifiers() & Qt::ControlModifier;
  QWidget* next = focus;
  // Skip controls that cannot take the focus from the keyboard.
  for (int guard = 0; guard < 500; ++guard) {
    next = back ? next->previousInFocusChain() : next->nextInFocusChain();
    if (!next || next == focus) return;
    // The parts of a composite control (a date box's text) belong to it.
    if (focus->isAncestorOf(next) && next->focusProxy()) continue;
    if (next->window() == form && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) break;
  }
  // Shown as Tab shows it: the control reached draws its focus frame.
  form->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void OnFieldLeft(QObject* form, QWidget* field, std::function<void()> left) {
  QPointer<QWidget> watched(field);
  auto holds = [watched](const QWidget* w) { return w && watched && (w == watched || watched->isAncestorOf(w)); };
  QObject::connect(qApp, &QApplication::focusChanged, form,
                   [watched, holds, left = std::move(left)](QWidget* old, QWidget* now) {
                     if (!holds(old) || holds(now) || !now || now->window() != watched->window()) return;
                     try {
                       left();
                     } catch (const EAbort&) {
                       // Refused, its reason told.
                     } catch (const std::exception& e) {
                       MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
                     }
                   });
}

namespace {

constexpr const char* kRefusedLeavingName = "tarnRefusedLeaving";

bool Holds(const QWidget* field, const QWidget* w) { return w && (w == field || field->isAncestorOf(w)); }

// Watches the field and every part of it (a date box's text) for the focus
// going out; or, for a field refusing to be entered, every control of the
// form for the focus going into the field. Qt has already named the control
// the focus goes to, but has told it nothing yet: the focus is put back
// without any event, so that control never hears of it, and the control left,
// which keeps its focus, is told no focus-out.
class TRefusedMove : public QObject {
 public:
  TRefusedMove(QObject* form, QWidget* field, bool entering, std::function<bool()> refused)
      : QObject(form), field_(field), entering_(entering), refused_(std::move(refused)) {
    setObjectName(kRefusedLeavingName);
    QWidget* within = entering ? qobject_cast<QWidget*>(form) : field;
    Watch(within ? within : field);
  }
  // Whether the move of the focus from from to to is one this refusal
  // watches and refuses (its reason then told by refused).
  bool Refuses(const QWidget* from, const QWidget* to) {
    if (busy_ || !field_ || !field_->isVisible() || to->window() != field_->window()) return false;
    if (entering_ ? (!Holds(field_, to) || Holds(field_, from)) : (!Holds(field_, from) || Holds(field_, to)))
      return false;
    busy_ = true;
    const bool refused = refused_();
    busy_ = false;
    return refused;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded) {
      if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
        Watch(static_cast<QWidget*>(child));
      return false;
    }
    if (event->type() != QEvent::FocusOut || !watched->isWidgetType() || !field_) return false;
    switch (static_cast<QFocusEvent*>(event)->reason()) {
      case Qt::TabFocusReason:
      case Qt::BacktabFocusReason:
      case Qt::MouseFocusReason:
      case Qt::ShortcutFocusReason:
      case Qt::OtherFocusReason:
        break;
      default:
        return false;  // another window, a popup list, a menu: no leaving
    }
    auto* from = static_cast<QWidget*>(watched);
    QWidget* to = QApplication::focusWidget();
    if (!to || to->window() != from->window()) return false;
    if (!Refused(from, to)) return false;
    from->setFocus(Qt::NoFocusReason);
    return true;
  }

 private:
  // A control's own refusal to be left is asked before the refusal of the
  // control the focus goes to: its reason is the one told.
  bool Refused(const QWidget* from, const QWidget* to) {
    if (entering_ && parent())
      for (QObject* other : parent()->findChildren<QObject*>(kRefusedLeavingName, Qt::FindDirectChildrenOnly))
        if (auto* leaving = dynamic_cast<TRefusedMove*>(other); leaving && !leaving->entering_ &&
                                                                   leaving->Refuses(from, to))
          return true;
    return Refuses(from, to);
  }
  void Watch(QWidget* w) {
    w->installEventFilter(this);
    for (QWidget* part : w->findChildren<QWidget*>()) part->installEventFilter(this);
  }
  QPointer<QWidget> field_;
  bool entering_;
  std::function<bool()> refused_;
  bool busy_ = false;
};

}  // namespace

void KeepFocusWhenRefused(QObject* form, QWidget* field, std::function<bool()> refused) {
  new TRefusedMove(form, field, false, std::move(refused));
}

void KeepOutWhenRefused(QObject* form, QWidget* area, std::function<bool()> refused) {
  new TRefusedMove(form, area, true, std::move(refused));
}

namespace {

void KeepDateWhenRefused(QObject* form, QDateEdit* date, std::function<std::string()> refusal,
                         std::function<void(const std::string&)> tell, std::function<void()> after) {
  auto told = std::make_shared<bool>(false);
  KeepFocusWhenRefused(form, date, [date, told, refusal = std::move(refusal), tell = std::move(tell),
                                    after = std::move(after)] {
    const std::string text = refusal();
    if (text.empty()) return false;
    // One message for a key or a click, however often it tries to move the focus.
    if (!*told) {
      *told = true;
      QTimer::singleShot(0, date, [date, told, text, tell, after] {
        *told = false;
        tell(text);
        if (date->isVisible() && !date->hasFocus() && !date->isAncestorOf(QApplication::focusWidget()))
          date->setFocus(Qt::OtherFocusReason);  // the date is typed again
        if (after) after();
      });
    }
    return true;
  });
}

}  // namespace

void WarnDateOutsideYear(QObject* form, QDateEdit* date, const char* outsideYear, std::function<bool()> entering) {
  KeepDateWhenRefused(
      form, date,
      [date, outsideYear, entering = std::move(entering)] {
        return entering() && !DateInYear(date->date(), FinYearStart, FinYearEnd) ? std::string(outsideYear)
                                                                                  : std::string();
      },
      [](const std::string& text) { MessageDlg(text, TMsgDlgType::mtWarning, mbOK); }, {});
}

void RefuseDateLeaving(QObject* form, QDateEdit* date, std::function<std::string()> refusal,
                       std::function<void()> after) {
  KeepDateWhenRefused(form, date, std::move(refusal), [](const std::string& text) { ShowMessage(text); },
                      std::move(after));
}

namespace {

constexpr const char* kDropOnEnterName = "tarnDropOnEnter";

class TDropOnEnter : public QObject {
 public:
  TDropOnEnter(QComboBox* combo, std::function<bool()> when) : QObject(combo), when_(std::move(when)) {
    setObjectName(kDropOnEnterName);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      // Its own list, a menu or another window took the keyboard: the combo
      // stays its form's control, and getting the focus back is no new entry.
      auto* combo = static_cast<QComboBox*>(watched);
      away_ = combo->window()->focusWidget() == combo;
    }
    if (event->type() == QEvent::FocusIn) {
      auto* combo = static_cast<QComboBox*>(watched);
      // Back from a list (its own, or another's it was given the focus under) is no entry.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
        away_ = false;
        return false;
      }
      // Back from a box that showed as the combo was entered: the entry's drop is due now.
      if (std::exchange(away_, false) && !std::exchange(pending_, false)) return false;
      if (combo->isEnabled() && (!when_ || when_())) QTimer::singleShot(0, combo, [this, combo] { Drop(combo); });
    }
    return false;
  }

 private:
  // Dropped once the entry is done, and only while it still holds; a box over
  // the form (the message a refusal sent the focus here with) is answered first.
  void Drop(QComboBox* combo) {
    if (combo->window()->focusWidget() != combo || !combo->isVisible() || combo->view()->isVisible()) return;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != combo->window()) {
      pending_ = true;
      return;
    }
    if (!combo->hasFocus()) return;  // its window takes the keyboard later: that is its entry
    pending_ = false;
    combo->showPopup();
  }
  std::function<bool()> when_;
  bool away_ = false;
  bool pending_ = false;
};

class TPressInsert : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnterKey(key) || key->key() == Qt::Key_Escape || key->text().isEmpty()) return false;
    ShowMessage(kPressInsertText);
    return false;  // the key goes on
  }
};

}  // namespace

void DropDownOnEnter(QComboBox* combo, std::function<bool()> when) {
  MakeLookup(combo);  // the list dropped keeps Tab and the typed name for itself
  LetAccessKeysThroughList(combo);
  if (combo->findChild<QObject*>(kDropOnEnterName, Qt::FindDirectChildrenOnly)) return;
  combo->installEventFilter(new TDropOnEnter(combo, std::move(when)));
}

void DropDownOnEnterWithin(QWidget* window) {
  for (QComboBox* combo : window->findChildren<QComboBox*>())
    if (!InsideGrid(combo)) DropDownOnEnter(combo);
}

namespace {

class TAccessKeysThroughList : public QObject {
 public:
  explicit TAccessKeysThroughList(QComboBox* combo) : QObject(combo), combo_(combo) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::AltModifier) || key->key() < Qt::Key_A || key->key() > Qt::Key_Z) return false;
    const QKeySequence pressed(key->modifiers() | key->key());
    QWidget* window = combo_->window();
    std::function<void()> run;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed) {
        run = [b = QPointer<QAbstractButton>(b)] {
          if (b) b->click();
        };
        break;
      }
    if (!run)
      for (QAction* a : window->actions())
        if (a->isEnabled() && a->shortcut() == pressed) {
          run = [a = QPointer<QAction>(a)] {
            if (a) a->trigger();
          };
          break;
        }
    // A letter with Alt is never a search of the list, whether or not a button takes it.
    event->accept();
    if (!run) return true;
    if (event->type() == QEvent::KeyPress) {
      combo_->hidePopup();
      QTimer::singleShot(0, window, run);
    }
    return true;
  }

 private:
  QComboBox* combo_;
};

}  // namespace

void LetAccessKeysThroughList(QComboBox* combo) {
  if (combo->property("tarnAccessKeysThroughList").toBool()) return;
  combo->setProperty("tarnAccessKeysThroughList", true);
  // The keys reach the list, or its popup frame when the list has no focus.
  auto* filter = new TAccessKeysThroughList(combo);
  combo->view()->installEventFilter(filter);
  if (QWidget* popup = combo->view()->window(); popup && popup != combo->window()) popup->installEventFilter(filter);
}

void BindDetailEntryField(QLineEdit* edit) {
  edit->setReadOnly(true);
  edit->installEventFilter(new TPressInsert(edit));
}

}  // namespace tarn

namespace tarn {
namespace {
std::function<void()>& CalculatorLauncher() {
  static std::function<void()> launcher;
  return launcher;
}
}  // namespace

void SetCalculatorLauncher(std::function<void()> launcher) { CalculatorLauncher() = std::move(launcher); }

void RunCalculator() {
  if (CalculatorLauncher()) CalculatorLauncher()();
}
void StopAnsweringSignals(QObject* form, std::initializer_list<QObject*> also) {
  // The refusals kept on its fields ask the form too.
  for (QObject* watch : form->findChildren<QObject*>(kRefusedLeavingName, Qt::FindDirectChildrenOnly)) delete watch;
  QObject::disconnect(qApp, nullptr, form, nullptr);
  for (QObject* sender : form->findChildren<QObject*>()) QObject::disconnect(sender, nullptr, form, nullptr);
  for (QObject* sender : also)
    if (sender) QObject::disconnect(sender, nullptr, form, nullptr);
}

}  // namespace tarn
