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

namespace tarn {

class TConnection;

// The kind of the first pending voucher found ("PYMT", "JRNL", "PURC", "OIS",
// "OISM"); empty when the month of that calendar year (month 0: the year) has none.
std::string FirstPendingReverseChargeSource(TConnection& data, int month, int year);

}  // namespace tarn
