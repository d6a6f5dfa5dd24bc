#include "framework/DBControls.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TDBEdit::TDBEdit(TDataSet& dataSet, std::string fieldName, QWidget* parent)
    : QLineEdit(parent), dataSet_(dataSet), fieldName_(std::move(fieldName)) {
  observation_.Watch(dataSet_, [this] { Show(); });
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!dataSet_.Active()) return;
    writing_ = true;
    try {
      if (dataSet_.State() == TDataSetState::dsBrowse) dataSet_.Edit();
      dataSet_.FieldByName(fieldName_).SetAsString(text.toStdString());
    } catch (const EAbort&) {
      // The change was refused and its reason told: the box shows the field again.
      writing_ = false;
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
  return observation_.Watching() && dataSet_.Active() ? dataSet_.FindField(fieldName_) : nullptr;
}

void TDBEdit::Show() {
  if (writing_ || !observation_.Watching()) return;
  TField* field = BoundField();
  const QString text =
      field ? QString::fromStdString(hasFocus() ? field->AsString() : field->DisplayText()) : QString();
  if (text != this->text()) setText(text);
  if (field) {
    const bool number = field->DataType() == TFieldType::ftFloat || !field->DisplayFormat().empty();
    const Qt::Alignment side = (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    if (alignment() != side) setAlignment(side);
  }
}

// Entered: a number shown in its format shows as it is typed (selected as the
// focus reason selects it); left: in its format again. Text the box holds of
// its own (cleared, being typed) stays as it is.
void TDBEdit::focusInEvent(QFocusEvent* event) {
  if (TField* field = BoundField()) {
    const QString shown = QString::fromStdString(field->DisplayText());
    const QString typed = QString::fromStdString(field->AsString());
    if (text() == shown && shown != typed) setText(typed);
  }
  QLineEdit::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (TField* field = BoundField()) {
    const QString shown = QString::fromStdString(field->DisplayText());
    if (text() == QString::fromStdString(field->AsString()) && text() != shown) setText(shown);
  }
}

}  // namespace tarn
