#pragma once
// The vouchers of a month on which the firm owes tax under reverse charge and
// that no self invoice has taken yet (not locked): one definition for the
// reverse-charge list, the GSTR-3B's check and the GSTR-2's warning.
//  - payments to unregistered parties of the expense families (groups 1, 4
//    and 11) whose account is not exempt (an account with no exemption set
//    is not exempt);
//  - GST journals with a tax line not marked registered;
//  - purchases from unregistered dealers with a line of an item taxed above 0;
//  - other inward supplies, one-line and multi-line, taxed above 0: on the
//    transport (GTA) account unless the transporter collected the tax, on any
//    other account when from an unregistered dealer or an import of services.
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
// The kinds in the order they are looked at.
const std::vector<TReverseChargeSource>& ReverseChargeSources();
// The month of that calendar year (month 0: the year).
TParams ReverseChargeParams(int month, int year);

// The kind of the first pending voucher found ("PYMT", "JRNL", "PURC", "OIS",
// "OISM"); empty when the month of that calendar year (month 0: the year) has none.
std::string FirstPendingReverseChargeSource(TConnection& data, int month, int year);

}  // namespace tarn
