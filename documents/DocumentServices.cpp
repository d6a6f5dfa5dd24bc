#include "documents/DocumentServices.h"

#include <map>

#include "documents/ChallanRules.h"
#include "platform/DataSet.h"
#include "platform/Messages.h"

namespace tarn {

// A service the program was built without (tests alone are): told, nothing run. Only
// the program's own build can lack one.
const char* const kBillPrintingNotAvailable = "Bill printing is not available in this version";
const char* const kPurchasePrintingNotAvailable = "Purchase bill printing is not available in this version";
const char* const kCoverPrintingNotAvailable = "Cover printing is not available in this version";
// (likewise each of these)
const char* const kBulkPrintingNotAvailable = "Bulk bill printing is not available in this version";
const char* const keWayBillNotAvailable = "eWay bill is not available in this version";
const char* const kChallanSelectionNotAvailable = "Challan selection is not available in this version";
// (and this)
const char* const kNotePrintingNotAvailable = "Note printing is not available in this version";
const char* const kLogoNotBmp =
    "You Define Login In General Setup Is Not Supported Image Format, Please Select .BMP Format";

const char* const kPrintThisBill = "Print This Bill ?";

namespace {

struct TServices {
  TBillPrintingRunner bill;
  TBillPrintingRunner service;
  TBillPrintingRunner job;
  TVATBillPrintingRunner vatBill;
  TPurchaseBillPrintingRunner purchaseBill;
  TChallanPrintingRunner challan;
  TCoverPrintingRunner cover;
  TBulkBillPrintingRunner bulk;
  std::map<TeWayBillOf, TeWayBillRunner> eWay;
  TChallanSelectionRunner challans;
  TNotePrintingRunner notes;
};

TServices& Services() {
  static TServices services;
  return services;
}

bool NotAvailable(const char* text) {
  MessageDlg(text, TMsgDlgType::mtInformation, mbOK);
  return false;
}

}  // namespace

const char* PrintOutputName(int output) {
  static const char* const names[] = {"Screen", "PDF", "Word", "Excel", "Email"};
  return output >= poScreen && output <= poEmail ? names[output] : "";
}

int TBillPrinting::OutputChoice(int restored) const {
  if (Email) return poEmail;
  if (Bulk) return restored;
  return restored == poEmail ? poScreen : restored;
}

void RegisterBillPrinting(TBillPrintingRunner runner) { Services().bill = std::move(runner); }
void RegisterServicePrinting(TBillPrintingRunner runner) { Services().service = std::move(runner); }
void RegisterJobPrinting(TBillPrintingRunner runner) { Services().job = std::move(runner); }
void RegisterVATBillPrinting(TVATBillPrintingRunner runner) { Services().vatBill = std::move(runner); }
void RegisterPurchaseBillPrinting(TPurchaseBillPrintingRunner runner) { Services().purchaseBill = std::move(runner); }
void RegisterChallanPrinting(TChallanPrintingRunner runner) { Services().challan = std::move(runner); }
void RegisterCoverPrinting(TCoverPrintingRunner runner) { Services().cover = std::move(runner); }
void RegisterBulkBillPrinting(TBulkBillPrintingRunner runner) { Services().bulk = std::move(runner); }
void RegisterChallanSelection(TChallanSelectionRunner runner) { Services().challans = std::move(runner); }
void RegisterNotePrinting(TNotePrintingRunner runner) { Services().notes = std::move(runner); }

void RegistereWayBill(TeWayBillOf of, TeWayBillRunner runner) {
  if (runner) Services().eWay[of] = std::move(runner);
  else Services().eWay.erase(of);
}

void ClearDocumentServices() { Services() = TServices{}; }

bool RunBillPrinting(QWidget* owner, const TBillPrinting& args) {
  // A copy: the dialog may register another printing service while it runs.
  const TBillPrintingRunner run = args.Flag == "JOB" ? Services().job : Services().bill;
  if (!run) return NotAvailable(kBillPrintingNotAvailable);
  run(owner, args);
  return true;
}

bool RunServicePrinting(QWidget* owner, const TBillPrinting& args) {
  const TBillPrintingRunner run = Services().service;
  if (!run) return NotAvailable(kBillPrintingNotAvailable);
  run(owner, args);
  return true;
}

bool RunPurchaseBillPrinting(QWidget* owner, const TPurchaseBillPrinting& args) {
  const TPurchaseBillPrintingRunner run = Services().purchaseBill;
  if (!run) return NotAvailable(kPurchasePrintingNotAvailable);
  run(owner, args);
  return true;
}

bool RunChallanPrinting(QWidget* owner, const TChallanPrinting& args) {
  const TChallanPrintingRunner run = Services().challan;
  if (!run) return NotAvailable(kChallanPrintingNotAvailable);
  run(owner, args);
  return true;
}

bool RunVATBillPrinting(QWidget* owner, const TVATBillPrinting& args) {
  const TVATBillPrintingRunner run = Services().vatBill;
  if (!run) return NotAvailable(kBillPrintingNotAvailable);
  run(owner, args);
  return true;
}

bool RunCoverPrinting(QWidget* owner, const std::string& groupCodes, int partyID) {
  const TCoverPrintingRunner run = Services().cover;
  if (!run) return NotAvailable(kCoverPrintingNotAvailable);
  run(owner, groupCodes, partyID);
  return true;
}

bool RunBulkBillPrinting(QWidget* owner, const std::string& kind) {
  const TBulkBillPrintingRunner run = Services().bulk;
  if (!run) return NotAvailable(kBulkPrintingNotAvailable);
  run(owner, kind);
  return true;
}

bool RuneWayBill(TeWayBillOf of, QWidget* owner) {
  const auto at = Services().eWay.find(of);
  if (at == Services().eWay.end()) return NotAvailable(keWayBillNotAvailable);
  const TeWayBillRunner run = at->second;
  run(owner);
  return true;
}

std::optional<std::string> RunChallanSelection(QWidget* owner, int partyID, const std::string& mode) {
  const TChallanSelectionRunner run = Services().challans;
  if (!run) {
    NotAvailable(kChallanSelectionNotAvailable);
    return std::nullopt;
  }
  return run(owner, partyID, mode);
}

bool RunNotePrinting(QWidget* owner, const TNotePrinting& args) {
  const TNotePrintingRunner run = Services().notes;
  if (!run) return NotAvailable(kNotePrintingNotAvailable);
  run(owner, args);
  return true;
}

std::string FileExtension(const std::string& fileName) {
  const size_t at = fileName.find_last_of(".\\/:");
  if (at == std::string::npos || fileName[at] != '.') return {};
  return fileName.substr(at);
}

bool LogoRefused(const std::string& isLogo, const std::string& logoFile) {
  return isLogo == "Yes" && CompareTextNoCase(FileExtension(logoFile), ".BMP") != 0;
}

}  // namespace tarn
