#pragma once
// The vouchers of a month on which the firm owes tax under reverse charge and
// that no self invoice has taken yet (not locked), as three readers list
// them: the reverse-charge form that makes the self invoices, the GSTR-3B's
// check that holds the month back, and the GSTR-2's warning.
//  - payments to unregistered parties of the expense families (groups 1, 4
//    and 11) whose account is not exempt (an account with no exemption set
//    is not exempt);
//  - GST journals with a tax line not marked registered (not the GSTR-2's);
//  - purchases from unregistered dealers: for the form and the check with a
//    line of an item taxed above 0, the form's outside the VAT entry mode;
//    for the GSTR-2 any bill outside the VAT entry mode, as the return reads them;
//  - other inward supplies, one-line and multi-line, taxed above 0: on the
//    transport (GTA) account unless the transporter collected the tax, on any
//    other account when from an unregistered dealer or an import of services;
//    the check also holds back any taxed one-line supply from an unregistered
//    dealer.
// An empty lock is no lock.
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

// One kind of pending voucher: its tables and its test. The aliases: r for a
// payment with p its account; j a journal; b a purchase bill; o a one-line
// supply; o and d a multi-line supply's header and one of its lines.
struct TReverseChargeSource {
  const char* Kind;     // "PYMT", "JRNL", "PURC", "OIS", "OISM"
  std::string From;     // the FROM clause
  std::string Pending;  // the WHERE condition, with the parameters of ReverseChargeParams
  // A payment counts only when its account p is of the expense families, which
  // the program's list decides (IsGroupFamily_1_4_11 on p.PartyGroupID).
  bool ByExpenseFamily = false;
};

// Who reads the list.
enum class TReverseChargeReader {
  SelfInvoices,  // the reverse-charge form: what its self invoices take
  Gstr3bCheck,   // the GSTR-3B of a month or the year: what holds it back
  Gstr2Warning,  // the GSTR-2's Go: what it warns of
};

// The reader's kinds in the order they are looked at.
const std::vector<TReverseChargeSource>& ReverseChargeSources(
    TReverseChargeReader reader = TReverseChargeReader::SelfInvoices);
// The month of that calendar year (month 0: the whole year, whatever the date).
TParams ReverseChargeParams(int month, int year);

// The kind of the first pending voucher the reader finds ("PYMT", "JRNL",
// "PURC", "OIS", "OISM"); empty when the month of that calendar year (month
// 0: the year) has none.
std::string FirstPendingReverseChargeSource(TConnection& data, int month, int year,
                                            TReverseChargeReader reader = TReverseChargeReader::Gstr3bCheck);

}  // namespace tarn
