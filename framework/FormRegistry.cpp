#include "framework/FormRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>

#include "platform/Messages.h"

namespace tarn {

namespace {

std::map<std::string, TFormRunner>& Runners() {
  static std::map<std::string, TFormRunner> runners;
  return runners;
}

QPointer<QWidget>& MainForm() {
  static QPointer<QWidget> mainForm;
  return mainForm;
}

// Set by RunWithQueuedInsert (or Enter) while its launcher runs; taken by the
// first form the launcher actually runs. 0: none.
int keyQueued = 0;

// Watches for the form's modal loop and hands it the key once.
class TInsertDelivery {
 public:
  explicit TInsertDelivery(int key) : key_(key), before_(QApplication::activeModalWidget()) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Deliver(); });
    poll_.start(10);
  }

 private:
  void Deliver() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == before_ || !modal->isVisible()) return;
    // Enter opens what the form's list stands on: it waits for the list to
    // have the keyboard.
    if (key_ != Qt::Key_Insert && (!modal->isActiveWindow() || !modal->focusWidget())) return;
    poll_.stop();
    QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key_, Qt::NoModifier));
  }
  int key_;
  QPointer<QWidget> before_;
  QTimer poll_;
};

void RunWithQueuedKey(int key, const std::function<void()>& launch) {
  keyQueued = key;
  struct TDrop {
    ~TDrop() { keyQueued = 0; }
  } drop;
  launch();
}

}  // namespace

void RegisterFormRunner(const std::string& formClass, TFormRunner runner) {
  if (runner)
    Runners()[formClass] = std::move(runner);
  else
    Runners().erase(formClass);
}

bool HasFormRunner(const std::string& formClass) { return Runners().count(formClass) > 0; }

std::vector<std::string> RegisteredForms() {
  std::vector<std::string> names;
  for (const auto& [name, runner] : Runners()) names.push_back(name);
  return names;
}

void ClearFormRunners() { Runners().clear(); }

bool RunForm(const std::string& formClass, QWidget* owner, const TLaunchArgs& args) {
  const int withKey = keyQueued;
  keyQueued = 0;
  auto found = Runners().find(formClass);
  if (found == Runners().end()) {
    MessageDlg("Coming Soon", TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  // A copy: the form may register or remove runners while it runs.
  const TFormRunner runner = found->second;
  std::unique_ptr<TInsertDelivery> delivery;
  if (withKey) delivery = std::make_unique<TInsertDelivery>(withKey);
  runner(owner, args);
  return true;
}

void SetFormMainWidget(QWidget* mainForm) { MainForm() = mainForm; }
QWidget* FormMainWidget() { return MainForm().data(); }

bool RunFormOnMain(const std::string& formClass, const TLaunchArgs& args) {
  return RunForm(formClass, FormMainWidget(), args);
}

void RunWithQueuedInsert(const std::function<void()>& launch) { RunWithQueuedKey(Qt::Key_Insert, launch); }
void RunWithQueuedEnter(const std::function<void()>& launch) { RunWithQueuedKey(Qt::Key_Return, launch); }

}  // namespace tarn
