// Test programs run with an offscreen QApplication; a box that no test answers
// fails the running test instead of waiting for a click, and so does a box
// asked for while the program holds a write transaction, and a grid's
// cell editor that Qt no longer counts as the grid's own (its typed value would
// be lost or go to another line). Passwords are hashed with few iterations, so
// that logins and password changes take no time; the full count is tested on
// its own (UserLoginTest). Every test sees this computer on a network,
// whatever its interfaces: a test of the disconnected computer says so itself.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/UserLogin.h"
#include "platform/Messages.h"
#include "platform/ScriptFonts.h"
#include "platform/SystemInfo.h"

namespace {

class TFailingService : public tarn::IMessageService {
 public:
  int Show(const tarn::TMessageRequest& r) override {
    ADD_FAILURE() << "message box shown without an answerer: " << r.text;
    return tarn::mrCancel;
  }
};

class TBoxGuard : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    tarn::SetMessageService(&service_);
    tarn::SetInternetConnectedProbe([] { return true; });
  }
  void OnTestEnd(const ::testing::TestInfo&) override { tarn::SetMessageService(nullptr); }
  TFailingService service_;
};

QtMessageHandler previousHandler = nullptr;

void FailOnForeignEditor(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("does not belong to this view")) ADD_FAILURE() << message.toStdString();
  if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen, on a laptop's 1366 x 768 screen, as the screens are held to.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty()
                                 ? QByteArray("offscreen:configfile=") + TARN_LAPTOP_SCREEN
                                 : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  tarn::InstallScreenFonts();
  previousHandler = qInstallMessageHandler(FailOnForeignEditor);
  tarn::SetPasswordHashIterations(1000);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TBoxGuard);
  tarn::SetBoxInTransactionHandler([](const tarn::TMessageRequest& r) {
    ADD_FAILURE() << "message box shown while a write transaction is open: " << r.text;
  });
  return RUN_ALL_TESTS();
}
