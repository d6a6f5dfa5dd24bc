// Test programs run with an offscreen QApplication; a box that no test answers
// fails the running test instead of waiting for a click.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/Messages.h"

namespace {

class TFailingService : public tarn::IMessageService {
 public:
  int Show(const tarn::TMessageRequest& r) override {
    ADD_FAILURE() << "message box shown without an answerer: " << r.text;
    return tarn::mrCancel;
  }
};

class TBoxGuard : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { tarn::SetMessageService(&service_); }
  void OnTestEnd(const ::testing::TestInfo&) override { tarn::SetMessageService(nullptr); }
  TFailingService service_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TBoxGuard);
  return RUN_ALL_TESTS();
}
