/*
 * Ties a line edit to one field in both directions: typing goes straight into the field, and a
 * change in the dataset comes back through Show. writing_ keeps the first direction from setting
 * off the second. The dataset is held by reference and must outlive the box.
 */
#include "masters/DBNumberEdit.h"

#include <QRegularExpressionValidator>
#include <QTimer>

#include "framework/GeneralFunction.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace tarn {

TDBNumberEdit::TDBNumberEdit(TDataSet& dataSet, std::string fieldName, std::string pattern, int decimals,
                             QWidget* parent)
    : QLineEdit(parent), dataSet_(dataSet), fieldName_(std::move(fieldName)), pattern_(std::move(pattern)) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const QString fraction = decimals > 0 ? QString(R"((\.\d{0,%1})?)").arg(decimals) : QString();
  // With decimals 2 the pattern is \d{0,13}(\.\d{0,2})?, which takes "", "12." and "12.34" but no
  // sign and no third decimal; with 0 no point can be typed.
  setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{0,13})" + fraction), this));
  observation_.Watch(dataSet_, [this] { Show(); });
  // textEdited fires for typing but not for setText, so what Show displays is not written back.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!dataSet_.Active() || dataSet_.IsEmpty()) return;
    writing_ = true;
    try {
      if (dataSet_.State() == TDataSetState::dsBrowse) dataSet_.Edit();
      dataSet_.FieldByName(fieldName_).SetAsString(text.trimmed().toStdString());
    } catch (const std::exception& e) {
      if (!dynamic_cast<const EAbort*>(&e)) MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
      // Cleared before Show, which does nothing while it is set; Show then puts the field's own
      // value back in place of the refused text.
      writing_ = false;
      Show();
      return;
    }
    writing_ = false;
  });
  Show();
}

void TDBNumberEdit::Show() {
  if (writing_) return;
  TField* field = dataSet_.Active() && !dataSet_.IsEmpty() ? dataSet_.FindField(fieldName_) : nullptr;
  QString text;
  if (field && !field->IsNull())
    text = hasFocus() ? QString::fromStdString(field->AsString())
                      : QString::fromStdString(FormatFloat(pattern_, field->AsFloat()));
  // setText moves the cursor to the end, so equal text is left alone.
  if (text != this->text()) setText(text);
}

void TDBNumberEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  Show();
  // A mouse press that gives the focus places the cursor after this event and would undo the
  // selection, so selecting waits for the event loop.
  QTimer::singleShot(0, this, [this] { selectAll(); });
}

void TDBNumberEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  Show();
}

}  // namespace tarn
