#include "framework/FormKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <utility>

#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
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
  return handler_(key);
}

bool IsEnterKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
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

void WarnDateOutsideYear(QObject* form, QDateEdit* date, const char* outsideYear, std::function<bool()> entering) {
  OnFieldLeft(form, date, [date, outsideYear, entering = std::move(entering)] {
    // Told once the focus has arrived where it went (and what that control
    // does on entry is done): the date then takes it back, left only once.
    QTimer::singleShot(0, date, [date, outsideYear, entering] {
      if (!date->window()->isVisible()) return;
      if (!entering() || date->hasFocus()) return;
      if (DateInYear(date->date(), FinYearStart, FinYearEnd)) return;
      MessageDlg(outsideYear, TMsgDlgType::mtWarning, mbOK);
      date->setFocus(Qt::OtherFocusReason);  // the date is typed again
    });
  });
}

namespace {

class TDropOnEnter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      // Its own list, a menu or another window took the keyboard: the combo
      // stays its form's control, and getting the focus back is no new entry.
      auto* combo = static_cast<QComboBox*>(watched);
      away_ = combo->window()->focusWidget() == combo;
    }
    if (event->type() == QEvent::FocusIn) {
      if (std::exchange(away_, false)) return false;
      auto* combo = static_cast<QComboBox*>(watched);
      if (combo->isEnabled()) QTimer::singleShot(0, combo, [combo] {
          if (combo->hasFocus()) combo->showPopup();
        });
    }
    return false;
  }

 private:
  bool away_ = false;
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

void DropDownOnEnter(QComboBox* combo) { combo->installEventFilter(new TDropOnEnter(combo)); }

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
  QObject::disconnect(qApp, nullptr, form, nullptr);
  for (QObject* sender : form->findChildren<QObject*>()) QObject::disconnect(sender, nullptr, form, nullptr);
  for (QObject* sender : also)
    if (sender) QObject::disconnect(sender, nullptr, form, nullptr);
}

}  // namespace tarn
