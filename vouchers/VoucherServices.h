#pragma once
// The printing of debit and credit notes, built in its own unit, which makes
// itself reachable by registering a runner here: the GST notes (Kind "D" or
// "C", one trn_Adv mainID) and the journal notes (Kind "DBNT" or "CRNT", one
// trn_Jrnl mainID). Without a runner the user is told plainly that it is not
// available.
#include <functional>
#include <string>

class QWidget;

namespace tarn {

extern const char* const kNotePrintingNotAvailable;

struct TNotePrinting {
  std::string Kind;
  std::string VoucherIDs;  // mainIDs as decimal text, comma separated
};
using TNotePrintingRunner = std::function<void(QWidget* owner, const TNotePrinting& args)>;

// An empty runner removes the service.
void RegisterNotePrinting(TNotePrintingRunner runner);
// Runs the printing, or tells that it is not available and returns false.
bool RunNotePrinting(QWidget* owner, const TNotePrinting& args);

}  // namespace tarn
