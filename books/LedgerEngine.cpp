// Kept apart from the data module so that a program linking the module alone
// does not need the framework's engine registry.
#include "books/LedgerDM.h"
#include "framework/GeneralFunctionTax.h"

namespace tarn {

void InstallLedgerEngine() {
  SetPartyBalanceEngine([](int accountID) {
    TDMLedger ledger;
    return ledger.PartyBalance(accountID);
  });
}

}  // namespace tarn
