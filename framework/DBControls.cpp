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

void TDBEdit::Show() {
  if (writing_) return;
  TField* field = dataSet_.Active() ? dataSet_.FindField(fieldName_) : nullptr;
  const QString text = field ? QString::fromStdString(field->AsString()) : QString();
  if (text != this->text()) setText(text);
}

}  // namespace tarn
