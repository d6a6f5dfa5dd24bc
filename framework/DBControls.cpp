/*
 * Ties text, date, number and tick boxes to a field of a dataset in both directions. Show() copies
 * the field into the box, at construction and when the watched dataset calls back; a Qt signal
 * carries the user's change into the row. Setting a date, number or tick from code fires that same
 * signal, so showing_ marks such updates and the handlers pass over them. The text box listens to
 * textEdited, which setText does not fire, and its writing_ works the other way round: it keeps
 * Show() off the text while a write is under way.
 */
#include "framework/DBControls.h"

#include "framework/GridColumns.h"

#include <QEvent>
#include <QKeyEvent>

#include <functional>

#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// Writes a box's value into its row (putting the row in edit); a refused or
// failed change shows the field again, a failure with its message.
void WriteToRow(TDataSet& dataSet, const std::function<void()>& write, const std::function<void()>& showAgain) {
  try {
    // Only a browsed row needs Edit(); a row already being edited or inserted is written as it is.
    // Edit() stands inside the try because it may be refused too.
    if (dataSet.State() == TDataSetState::dsBrowse) dataSet.Edit();
    write();
  } catch (const EAbort&) {
    showAgain();
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    showAgain();
  }
}

}  // namespace

TDBEdit::TDBEdit(TDataSet& dataSet, std::string fieldName, QWidget* parent)
    : QLineEdit(parent), dataSet_(dataSet), fieldName_(std::move(fieldName)) {
  observation_.Watch(dataSet_, [this] { Show(); });
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Typing into a box whose dataset is closed changes the text only; there is no row to write
    // to.
    if (!dataSet_.Active()) return;
    // If the write makes the dataset call back, Show() returns at once, so the text and cursor
    // stay as the user has them.
    writing_ = true;
    try {
      if (dataSet_.State() == TDataSetState::dsBrowse) dataSet_.Edit();
      dataSet_.FieldByName(fieldName_).SetAsString(text.toStdString());
    } catch (const EAbort&) {
      // The change was refused and its reason told: the box shows the field again.
      writing_ = false;
      // writing_ has to be false by now, or Show() would return early and leave the refused text
      // standing.
      Show();
      return;
    } catch (const std::exception& e) {
      writing_ = false;
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
      Show();
      return;
    }
    writing_ = false;
  });
  Show();
}


void TDBEdit::SetFieldName(std::string fieldName) {
  fieldName_ = std::move(fieldName);
  Show();
}

TField* TDBEdit::BoundField() const {
  // Watching() is asked first: dataSet_ is a reference and may be touched only while the dataset
  // still exists. Callers must expect null.
  return observation_.Watching() && dataSet_.Active() ? dataSet_.FindField(fieldName_) : nullptr;
}

void TDBEdit::Show() {
  if (writing_ || !observation_.Watching()) return;
  TField* field = BoundField();
  const QString text =
      field ? QString::fromStdString(hasFocus() ? field->AsString() : field->DisplayText()) : QString();
  // setText moves the cursor to the end and drops the selection, so an unchanged text is left
  // alone.
  if (text != this->text()) setText(text);
  Align();
}

void TDBEdit::Align() {
  const TField* field = BoundField();
  if (!field) return;
  const std::optional<TFigureMark> mark = FigureMarkOf(this);
  // A field that is not ftFloat, has no display format and whose box carries no figure mark counts
  // as text and stands left.
  const bool number =
      field->DataType() == TFieldType::ftFloat || !field->DisplayFormat().empty() || (mark && mark->figure);
  const Qt::Alignment side = (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  if (alignment() != side) setAlignment(side);
}

bool TDBEdit::event(QEvent* event) {
  // Marked a figure after it was bound to its field: it stands right from then on.
  if (event->type() == QEvent::DynamicPropertyChange) Align();
  return QLineEdit::event(event);
}

// Entered: a number shown in its format shows as it is typed (selected as the
// focus reason selects it); left: in its format again. Text the box holds of
// its own (cleared, being typed) stays as it is.
void TDBEdit::focusInEvent(QFocusEvent* event) {
  if (TField* field = BoundField()) {
    const QString shown = QString::fromStdString(field->DisplayText());
    const QString typed = QString::fromStdString(field->AsString());
    // Swapped only while the box still shows the formatted value: "60.00" becomes "60" for a field
    // holding 60 with the format "0.00".
    if (text() == shown && shown != typed) setText(typed);
  }
  // Runs after the swap, since the base class may select the text here and a later setText would
  // undo that selection.
  QLineEdit::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (TField* field = BoundField()) {
    const QString shown = QString::fromStdString(field->DisplayText());
    // The format returns only if the text is exactly the field's own: "75.5" becomes "75.50",
    // while a text that differs from the field is kept.
    if (text() == QString::fromStdString(field->AsString()) && text() != shown) setText(shown);
  }
}

TDBDateEdit::TDBDateEdit(TDataSet& dataSet, std::string fieldName, bool blankable, QWidget* parent)
    : TDateEdit(parent), dataSet_(dataSet), fieldName_(std::move(fieldName)), blankable_(blankable) {
  setDisplayFormat("dd/MM/yyyy");
  if (blankable_) {
    // Qt shows the special text when the date equals the minimum, and an empty special text turns
    // this off, hence the single space. All this comes before the signal is connected, so setting
    // the date here writes nothing.
    setMinimumDate(QDate(1900, 1, 1));
    setSpecialValueText(" ");
    setDate(minimumDate());
  }
  observation_.Watch(dataSet_, [this] { Show(); });
  connect(this, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    if (showing_ || !dataSet_.Active() || dataSet_.IsEmpty() || !date.isValid()) return;
    TField& f = dataSet_.FieldByName(fieldName_);
    const bool none = blankable_ && date == minimumDate();
    // A date the field already holds, or a blank over a null field, must not put the row in edit.
    if (none ? f.IsNull() : (!f.IsNull() && f.AsDate() == date)) return;
    WriteToRow(
        dataSet_,
        [&] {
          if (none) f.Clear();
          else f.SetAsDate(date);
        },
        [this] { Show(); });
  });
  Show();
}

void TDBDateEdit::Show() {
  if (!observation_.Watching() || !dataSet_.Active() || dataSet_.IsEmpty()) return;
  TField* f = dataSet_.FindField(fieldName_);
  if (!f) return;
  // A null field becomes the lowest date in a blankable box and an invalid date in any other,
  // which the next line skips, leaving the box's date as it is.
  const QDate date = f->IsNull() ? (blankable_ ? minimumDate() : QDate()) : f->AsDate();
  if (!date.isValid() || date == this->date()) return;
  showing_ = true;
  setDate(date);
  showing_ = false;
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // In "16/07/2026" the 6 completes the day and the box moves to the month by itself; the "/" that
  // follows is swallowed here, once, so that it does not act as a second move.
  if (movedOn_ && (typed == "/" || typed == "-" || typed == ".")) {
    movedOn_ = false;
    event->accept();
    return;
  }
  // Read before the base class handles the key, as a changed section afterwards is the sign that
  // the digit finished its part.
  const int section = currentSectionIndex();
  QDateEdit::keyPressEvent(event);
  movedOn_ = typed.size() == 1 && typed[0].isDigit() && currentSectionIndex() != section;
}

void TDateEdit::focusInEvent(QFocusEvent* event) {
  // A move made during an earlier visit must not swallow a separator typed in this one.
  movedOn_ = false;
  QDateEdit::focusInEvent(event);
}

void TDBDateEdit::keyPressEvent(QKeyEvent* event) {
  // The blank stands for no date and takes no digits: the first digit typed
  // starts a date (today's, written over from its day on) as in any date box.
  const QString typed = event->text();
  if (blankable_ && date() == minimumDate() && typed.size() == 1 && typed[0].isDigit()) {
    // Today's date is only a starting point, so it goes in without being written to the row. The
    // day is then selected and the digit passed on, to replace the day instead of adding to it.
    showing_ = true;
    setDate(QDate::currentDate());
    showing_ = false;
    setCurrentSection(QDateTimeEdit::DaySection);
    setSelectedSection(QDateTimeEdit::DaySection);
  }
  TDateEdit::keyPressEvent(event);
}

TDBSpinEdit::TDBSpinEdit(TDataSet& dataSet, std::string fieldName, int lowest, int highest, QWidget* parent)
    : QSpinBox(parent), dataSet_(dataSet), fieldName_(std::move(fieldName)) {
  // The range comes before connect, so a value it shifts is not written to the row, and before
  // Show(), so the field's number is not cut to the default range.
  setRange(lowest, highest);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  observation_.Watch(dataSet_, [this] { Show(); });
  connect(this, &QSpinBox::valueChanged, this, [this](int value) {
    if (showing_ || !observation_.Watching() || !dataSet_.Active() || dataSet_.IsEmpty()) return;
    TField& field = dataSet_.FieldByName(fieldName_);
    if (!field.IsNull() && field.AsInteger() == value) return;
    WriteToRow(dataSet_, [&] { field.SetAsInteger(value); }, [this] { Show(); });
  });
  Show();
}

void TDBSpinEdit::Show() {
  if (!observation_.Watching()) return;
  TField* field = dataSet_.Active() && !dataSet_.IsEmpty() ? dataSet_.FindField(fieldName_) : nullptr;
  const int shown = field && !field->IsNull() ? static_cast<int>(field->AsInteger()) : minimum();
  if (shown == value()) return;
  // setValue clamps to the range: with 1 to 10, a field holding 25 shows 10. showing_ keeps that
  // 10 out of the row.
  showing_ = true;
  setValue(shown);
  showing_ = false;
}

TDBCheckBox::TDBCheckBox(TDataSet& dataSet, std::string fieldName, QWidget* parent)
    : QCheckBox(parent), dataSet_(dataSet), fieldName_(std::move(fieldName)) {
  observation_.Watch(dataSet_, [this] { Show(); });
  connect(this, &QCheckBox::toggled, this, [this](bool ticked) {
    if (showing_ || !observation_.Watching() || !dataSet_.Active() || dataSet_.IsEmpty()) return;
    // The field is looked up inside the write, so an exception from the lookup is also reported
    // and the tick put back.
    WriteToRow(dataSet_, [&] { dataSet_.FieldByName(fieldName_).SetAsString(ticked ? "Yes" : "No"); },
               [this] { Show(); });
  });
  Show();
}

void TDBCheckBox::Show() {
  if (!observation_.Watching()) return;
  TField* field = dataSet_.Active() && !dataSet_.IsEmpty() ? dataSet_.FindField(fieldName_) : nullptr;
  // The match is exact; a closed or empty dataset also shows a clear box.
  const bool ticked = field && field->AsString() == "Yes";
  if (ticked == isChecked()) return;
  showing_ = true;
  setChecked(ticked);
  showing_ = false;
}

}  // namespace tarn
