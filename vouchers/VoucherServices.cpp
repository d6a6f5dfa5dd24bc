#include "vouchers/VoucherServices.h"

#include "platform/Messages.h"

namespace tarn {

const char* const kNotePrintingNotAvailable = "Note printing is not available in this version";

namespace {

TNotePrintingRunner& NotePrinting() {
  static TNotePrintingRunner runner;
  return runner;
}

}  // namespace

void RegisterNotePrinting(TNotePrintingRunner runner) { NotePrinting() = std::move(runner); }

bool RunNotePrinting(QWidget* owner, const TNotePrinting& args) {
  // A copy: the printing may register another runner while it runs.
  const TNotePrintingRunner run = NotePrinting();
  if (!run) {
    MessageDlg(kNotePrintingNotAvailable, TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  run(owner, args);
  return true;
}

}  // namespace tarn
