/*
 * Turns a voucher's code into the form class and mode that show it, runs that form on the voucher
 * and tells whether it was saved. OpenBookVoucher turns reverse charge lines away, asks
 * VoucherFormOf for the form and hands it to OpenVoucherForm. An empty form class means that the
 * code has no form, and nothing is opened then.
 */
#include "books/BookDrillDown.h"

#include "books/BookVoucherActions.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "framework/FormRegistry.h"

namespace tarn {

// Codes with one fixed form come from the table; payments, receipts and UTIL depend on the year or
// on the asking book. GPAY, for instance, gives TFormPayRec with "P" before 2019 and
// TFormPayRecGST with no mode from 2019.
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
  // Before 2019 one form keeps every payment and receipt. From 2019 the
  // general vouchers (the ledger's PYMT and RCPT, the day book's BPAY, CREC,
  // ...) have their own form, opened by the day book on their kind; the
  // GST-era vouchers and tax payments (GPAY, GREC, TPAY, BPYG, CRCG, ...) theirs.
  const std::string ledger = LedgerCodeOf(code);
  const bool payment = ledger == "PYMT" || code == "GPAY" || code == "TPAY";
  if (payment || ledger == "RCPT" || code == "GREC") {
    const char* kind = payment ? "P" : "R";
    if (CurrentFromYear < 2019) return {"TFormPayRec", kind};
    bool general = false;
    // Compares the code itself, not its ledger code: a GST voucher whose ledger code is PYMT or
    // RCPT would otherwise land in the general form.
    for (const char* c : {"PYMT", "RCPT", "BPAY", "CPAY", "BREC", "CREC"}) general = general || code == c;
    if (general) return {"TFormPayRecGen", dayBook ? kind : ""};
    return {"TFormPayRecGST", ""};
  }
  if (code == "UTIL" && !dayBook) return {"TFormGSTUtilization", ""};
  return {};
}

// JRNL means a production document here, not the TFormJournal that VoucherFormOf gives. Codes
// outside these lists get no form, even those VoucherFormOf knows, such as OIS.
TVoucherFormOf DocumentFormOfLine(const std::string& code) {
  if (code == "PROD") return {"TFormProduction", "P"};
  if (code == "JRNL") return {"TFormProduction", "S"};
  for (const char* bill : {"SALE", "SRET", "PRCH", "PRET", "JOBW", "SERV"})
    if (code == bill) return VoucherFormOf(code, false);
  return {};
}

bool OpenBookVoucher(QWidget* owner, const std::string& code, long long voucherID, bool dayBook, bool editAllowed) {
  if (code == "RCM") {
    ShowMessage(kReverseChargeCanNotEdit);
    return false;
  }
  return OpenVoucherForm(owner, VoucherFormOf(code, dayBook), voucherID, editAllowed);
}

// False covers both a form that was not opened and one closed without saving.
bool OpenVoucherForm(QWidget* owner, const TVoucherFormOf& form, long long voucherID, bool editAllowed) {
  if (form.formClass.empty() || voucherID <= 0) return false;
  bool saved = false;
  TLaunchArgs args;
  args.Mode = form.mode;
  args.RecordID = static_cast<int>(voucherID);
  // editAllowed does not decide whether the form runs; it is only passed on to it.
  args.OpenOnRecord = editAllowed;
  // Points at the local above, which is read once RunWithQueuedEnter returns, so the form has to
  // be finished by then.
  args.Saved = &saved;
  RunWithQueuedEnter([&] { RunForm(form.formClass, owner, args); });
  return saved;
}

}  // namespace tarn
