#pragma once
// The printed payment or receipt voucher: one voucher of trn_PayRec as the
// print-data file of the report printer's voucher templates (PAYVOUCHER_G
// with central and state tax, PAYVOUCHER_I with integrated tax, PAYVOUCHER_S
// without tax). The three voucher forms print through this one writer; what
// differs between them is the voucher kind given here.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Connection.h"
#include "printing/PrintDataFile.h"

namespace tarn {

enum class TVoucherPrintKind {
  // The form for years before 2019: payment or receipt by the form's mode;
  // the tax template by the payee's state; the opposite account as stored.
  BeforeGST,
  // The GST-era form: payment or receipt by the voucher's Tag; the tax
  // template by the payee's state; no party block for an opposite account
  // of the bank, cash or capital and loan families.
  GSTEra,
  // The general form: by the voucher's Tag; always the plain template, no
  // tax keys, the payer's bank on a receipt by cheque.
  General,
};

struct TVoucherPrintData {
  bool found = false;      // the voucher row exists
  TPrintDataWriter data;   // empty when not found
  std::string identifier;  // PAYVOUCHER_G, PAYVOUCHER_I or PAYVOUCHER_S
};

// The voucher mainID of the firm-year data file; system holds the firm row.
// mode: the older form's "P" or "R", not read for the other kinds.
// Throws EDatabaseError when a table cannot be read.
TVoucherPrintData BuildVoucherPrintData(TConnection& system, TConnection& data, long long mainID,
                                        TVoucherPrintKind kind, const std::string& mode = {});

// Builds the voucher's file and hands it to the report printer (preview,
// with its PDF copy in the report folder). The output file, or nothing when
// the voucher is not found or the run failed (the user was told why).
std::optional<std::filesystem::path> PrintPayRecVoucher(TConnection& system, TConnection& data, long long mainID,
                                                        TVoucherPrintKind kind, const std::string& mode = {});

}  // namespace tarn
