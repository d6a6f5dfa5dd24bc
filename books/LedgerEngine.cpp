// Kept apart from the data module so that a program linking the module alone
// needs neither the framework's engine registry nor its wait window.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include "books/LedgerDM.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/WaitMessageForm.h"

namespace tarn {

namespace {

// The wait window of a build. Every counter text reaches its label, but a year
// of bills has hundreds of thousands of rows: the label is painted again only
// when the eye could see the change.
class TLedgerWaitWindow final : public ILedgerProgress {
 public:
  TLedgerWaitWindow() : form_(QApplication::activeWindow()) {
    form_.ShowNow();
    painted_.start();
  }
  void SetCounter(const std::string& text) override {
    const QString counter = QString::fromStdString(text);
    if (painted_.elapsed() < 40) {
      form_._lblCounter->setText(counter);
      return;
    }
    form_.SetCounter(counter);
    painted_.restart();
  }

 private:
  TFormWaitMessage form_;
  QElapsedTimer painted_;
};

}  // namespace

void InstallLedgerEngine() {
  SetPartyBalanceEngine([](int accountID) {
    TDMLedger ledger;
    return ledger.PartyBalance(accountID);
  });
  SetLedgerProgressWindow([]() -> std::unique_ptr<ILedgerProgress> {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;  // no screen to show it on
    return std::make_unique<TLedgerWaitWindow>();
  });
}

}  // namespace tarn
