#include "framework/EntryCase.h"

#include <QLineEdit>
#include <QRegularExpression>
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

class TPANValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    static const QRegularExpression partial(
        QRegularExpression::anchoredPattern("[A-Z]{0,5}|[A-Z]{5}[0-9]{1,4}|[A-Z]{5}[0-9]{4}[A-Z]"));
    return partial.match(input).hasMatch() ? Acceptable : Invalid;
  }
};

}  // namespace

void SetPANMask(QLineEdit* edit) { edit->setValidator(new TPANValidator(edit)); }

void SetCharCase(QLineEdit* edit, TEditCharCase charCase) { edit->setValidator(new TCharCaseValidator(charCase, edit)); }

}  // namespace tarn
