#include "books/BookDrillDown.h"

#include "books/BookVoucherActions.h"
#include "platform/Messages.h"
#include "shell/ExecuteUnit.h"

namespace tarn {

TVoucherFormOf VoucherFormOf(const std::string& code, bool dayBook) {
  struct TRow {
    const char* code;
    const char* form;
    const char* mode;
  };
  static const TRow rows[] = {
      {"SALE", "TFormSale", "S"},        {"SRET", "TFormSale", "R"},
      {"PRCH", "TFormPurchase", "P"},    {"PRET", "TFormPurchase", "R"},
      {"JOBW", "TFormJobwork", "I"},     {"SERV", "TFormService", ""},
      {"OIS", "TFormOtherInwardSupply", ""}, {"OISM", "TFormOtherInwardSupplyNew", ""},
      {"OOS", "TFormOtherOutwardSupply", ""}, {"SHAR", "TFormShareTransaction", ""},
      {"JRNL", "TFormJournal", ""},      {"CNTR", "TFormJournal", ""},
      {"DBNT", "TFormJournal", ""},      {"CRNT", "TFormJournal", ""},
      {"ITCI", "TFormGSTJournal", ""},   {"ITCD", "TFormGSTJournal", ""},
      {"ADVR", "TFormAdvance", "R"},     {"ADVA", "TFormAdvance", "A"},
      {"GSTD", "TFormGSTDnCn", "D"},     {"GSTC", "TFormGSTDnCn", "C"},
  };
  for (const TRow& r : rows)
    if (code == r.code) return {r.form, r.mode};
  // The one payment and receipt form of this version, for every year.
  const std::string ledger = LedgerCodeOf(code);
  if (ledger == "PYMT" || code == "GPAY" || code == "TPAY") return {"TFormPayRec", "P"};
  if (ledger == "RCPT" || code == "GREC") return {"TFormPayRec", "R"};
  if (code == "UTIL" && !dayBook) return {"TFormGSTUtilization", ""};
  return {};
}

bool OpenBookVoucher(QWidget* owner, const std::string& code, long long voucherID, bool dayBook) {
  if (code == "RCM") {
    ShowMessage(kReverseChargeCanNotEdit);
    return false;
  }
  const TVoucherFormOf form = VoucherFormOf(code, dayBook);
  if (form.formClass.empty() || voucherID <= 0) return false;
  bool saved = false;
  TLaunchArgs args;
  args.Mode = form.mode;
  args.RecordID = static_cast<int>(voucherID);
  args.OpenOnRecord = true;
  args.Saved = &saved;
  RunWithQueuedEnter([&] { RunForm(form.formClass, owner, args); });
  return saved;
}

}  // namespace tarn
