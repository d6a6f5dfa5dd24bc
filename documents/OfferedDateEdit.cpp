/*
 * Keeps a date box and one field of the header in step, the box's minimum date of 01/01/1900
 * standing for a null field. Changes in the dataset reach the box through Show, and a date the
 * user sets reaches the field through Write.
 */
#include "documents/OfferedDateEdit.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TOfferedDateEdit::TOfferedDateEdit(TDataSet& main, std::string field, std::string offered, QWidget* parent)
    : QDateEdit(parent), main_(main), field_(std::move(field)), offered_(std::move(offered)) {
  setDisplayFormat("dd/MM/yyyy");
  setMinimumDate(QDate(1900, 1, 1));
  // Qt shows this text in place of the minimum date; an empty string would switch that off, hence
  // the space.
  setSpecialValueText(" ");
  setDate(minimumDate());
  observation_.Watch(main_, [this] { Show(); });
  connect(this, &QDateEdit::dateChanged, this, [this](const QDate& date) { Write(date); });
  Show();
}

void TOfferedDateEdit::ShowDate(const QDate& date) {
  if (!date.isValid() || date == this->date()) return;
  // setDate emits dateChanged at once; without the flag, Write would store a date that is merely
  // shown or offered.
  showing_ = true;
  setDate(date);
  showing_ = false;
}

void TOfferedDateEdit::Show() {
  if (!observation_.Watching() || !main_.Active() || main_.IsEmpty()) return;
  const TField* f = main_.FindField(field_);
  if (f) ShowDate(f->IsNull() ? minimumDate() : f->AsDate());
}

void TOfferedDateEdit::Write(const QDate& date) {
  if (showing_ || !observation_.Watching() || !main_.Active() || main_.IsEmpty()) return;
  TField& f = main_.FieldByName(field_);
  const bool none = date == minimumDate();
  // An unchanged value returns here, before the dataset is put into edit.
  if (none ? f.IsNull() : (!f.IsNull() && f.AsDate() == date)) return;
  try {
    if (main_.State() == TDataSetState::dsBrowse) main_.Edit();
    if (none) f.Clear();
    else f.SetAsDate(date);
  } catch (const EAbort&) {
    Show();  // the bill refused the change and said why
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    Show();
  }
}

void TOfferedDateEdit::focusInEvent(QFocusEvent* event) {
  if (observation_.Watching() && main_.Active() && !main_.IsEmpty() && main_.FieldByName(field_).IsNull()) {
    ShowDate(main_.FieldByName(offered_).AsDate());
    setSelectedSection(QDateTimeEdit::DaySection);
  }
  QDateEdit::focusInEvent(event);
}

void TOfferedDateEdit::focusOutEvent(QFocusEvent* event) {
  QDateEdit::focusOutEvent(event);
  Show();
}

}  // namespace tarn
