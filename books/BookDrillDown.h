#pragma once
// From a book row to the voucher behind it: the voucher's own form opened on
// it for editing. The ledger and the day book share the table of forms; the
// day book names payments and receipts by the family of their cash or bank
// account, the ledger by their kind.
#include <string>

class QWidget;

namespace tarn {

// The form that edits a code's voucher ("TFormSale") and the mode it takes
// ("R" for a sales return); an empty form for the codes without one here
// (opening and closing rows, reverse-charge journals).
struct TVoucherFormOf {
  std::string formClass, mode;
};
TVoucherFormOf VoucherFormOf(const std::string& typeCode, bool dayBook);
// The form of a stock or analysis line's document: the bills' (SALE, SRET,
// PRCH, PRET, JOBW, SERV) and the production form's productions (PROD) and
// stock journals (JRNL); an empty form for any other code.
TVoucherFormOf DocumentFormOfLine(const std::string& lineCode);

// Opens the form on the voucher and waits for it; true when the form saved a
// voucher. A reverse-charge journal row is told it is edited elsewhere. A
// voucher opened only to be seen refuses every change ("You Can Not Edit From Here").
bool OpenBookVoucher(QWidget* owner, const std::string& typeCode, long long voucherID, bool dayBook,
                     bool editAllowed = true);
// The same for a form named outright; nothing opens without a form or a voucher.
bool OpenVoucherForm(QWidget* owner, const TVoucherFormOf& form, long long voucherID, bool editAllowed = true);

}  // namespace tarn
