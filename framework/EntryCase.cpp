#include "framework/EntryCase.h"

#include <QLineEdit>
#include <QValidator>

namespace tarn {
namespace {

// Turns every typed or pasted character into the box's case as it comes in.
class TCharCaseValidator : public QValidator {
 public:
  TCharCaseValidator(TEditCharCase charCase, QObject* parent) : QValidator(parent), case_(charCase) {}
  State validate(QString& input, int&) const override {
    input = case_ == TEditCharCase::ecUpperCase ? input.toUpper() : input.toLower();
    return Acceptable;
  }

 private:
  TEditCharCase case_;
};

}  // namespace

void SetCharCase(QLineEdit* edit, TEditCharCase charCase) { edit->setValidator(new TCharCaseValidator(charCase, edit)); }

}  // namespace tarn
