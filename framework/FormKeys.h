#pragma once
// The keyboard of the forms: the form sees every key before the focused
// control (key preview), Enter moves to the next field and Ctrl+Enter back,
// except inside grids and lookup combo boxes.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>
#include <initializer_list>
#include <string>

class QKeyEvent;
class QWidget;
class QComboBox;
class QLineEdit;
class QDateEdit;

namespace tarn {

// Sees the keys of every control of one form before the control does.
class TKeyPreview : public QObject {
  Q_OBJECT
 public:
  // handler returns true when it consumed the key.
  TKeyPreview(QWidget* form, std::function<bool(QKeyEvent*)> handler);
  ~TKeyPreview() override;
  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* form_;
  std::function<bool(QKeyEvent*)> handler_;
  bool enabled_ = true;
  const QKeyEvent* lastKey_ = nullptr;
  QPointer<QWidget> lastWidget_;
};

bool IsEnterKey(const QKeyEvent* event);
// The control is a grid's cell editor (or a part of one).
bool InCellEditor(const QWidget* control);
// The control lies in a grid: it or one of its first three ancestors is one.
bool InsideGrid(const QWidget* control, int ancestors = 3);
// Marks a combo box that picks a row of a lookup list: Enter chooses in it.
void MarkLookupCombo(QComboBox* combo);
bool IsLookupCombo(const QWidget* control);
// Enter as Tab: the focus moves to the next control, or back with Ctrl.
void MoveFocusByEnter(QWidget* form, const QKeyEvent* event);
// Tab and Enter go from each control of order to the one after it (null
// entries left out): the order a form lays its controls out in, which need
// not be the order they were made in.
void ChainFocus(const std::vector<QWidget*>& order);

// Runs left each time the focus leaves field (or a part of it, a date box's
// text) for another control of the same window, however it leaves: Tab,
// Shift+Tab, Enter, an arrow, the mouse. A dialog or message taking the focus
// for a while is no leaving. The field's value is taken before left runs; left
// may put the focus back on the field (a refused value). What left throws is
// told as a message. form answers it: once it stops answering signals
// (StopAnsweringSignals), left runs no more.
void OnFieldLeft(QObject* form, QWidget* field, std::function<void()> left);

// The focus leaving field for another control of its window (Tab, Shift+Tab,
// Enter, an arrow, the mouse, a shortcut) stays on field whenever refused()
// says so: the control it was going to is never entered, so neither its entry
// nor its leaving is told, and field is not left (OnFieldLeft tells nothing).
// refused() tells its reason itself, once the key or the click is over. form
// answers it: once it stops answering signals (StopAnsweringSignals), nothing
// more is refused.
void KeepFocusWhenRefused(QObject* form, QWidget* field, std::function<bool()> refused);

// The same for the focus going into area (lines that wait for their header)
// from another control of form's window: whenever refused() says so, the
// focus stays on the control it leaves, which is not left, and area is
// neither entered nor left. A control's own refusal to be left
// (KeepFocusWhenRefused) is asked first, and its reason alone is told.
void KeepOutWhenRefused(QObject* form, QWidget* area, std::function<bool()> refused);

// Leaving date (however the focus leaves it) on a day outside the open year,
// while the row it edits is being entered (entering): the focus stays on the
// date and outsideYear is told as a warning.
void WarnDateOutsideYear(QObject* form, QDateEdit* date, const char* outsideYear, std::function<bool()> entering);
// The same for a form with a refusal of its own: refusal gives the text for
// the day the date shows (empty: the date may be left), told as a message;
// then after runs, the steps that follow the date's leaving all the same.
// Qt tells such a refused leaving to focusChanged as a move from the date to
// itself.
void RefuseDateLeaving(QObject* form, QDateEdit* date, std::function<std::string()> refusal,
                       std::function<void()> after = {});

// A combo box whose list drops down when it is entered (and when() holds, if
// given), however it is entered: Tab, Enter, the mouse, a form's own move.
// The focus coming back from its own list or from another window is no
// entering. The box is a look-up (LookupBox.h): the list dropped keeps the
// name typed into it and gives Tab back as the way on.
void DropDownOnEnter(QComboBox* combo, std::function<bool()> when = {});
// Every combo box of window (but a grid's cell editors) drops its list on entry.
void DropDownOnEnterWithin(QWidget* window);
// Alt with a letter while the combo's list is dropped down is its window's
// access key, as it is while the list is up: the list closes and the button
// of that letter (or the action of that key) runs. The list's own search
// never takes a letter typed with Alt.
void LetAccessKeysThroughList(QComboBox* combo);
// A read-only field that stands for a detail entry: typing in it tells how to enter one.
void BindDetailEntryField(QLineEdit* edit);
extern const char* const kPressInsertText;

}  // namespace tarn

namespace tarn {
// F9 on every form runs the main form's calculator action, once the main form
// has set it.
void SetCalculatorLauncher(std::function<void()> launcher);
void RunCalculator();

// A form being destroyed answers no more signals: the focus leaving its
// controls as they go, a grid letting go of its model, would otherwise reach
// handlers whose members are already gone. The base forms call it first in
// their destructors (a form whose own destructor takes its grid down, earlier);
// also: senders that are not the form's children (its models).
void StopAnsweringSignals(QObject* form, std::initializer_list<QObject*> also = {});
}  // namespace tarn
