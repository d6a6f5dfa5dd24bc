#include "shell/NewTransaction.h"

#include <functional>
#include <map>

#include "shell/ExecuteUnit.h"
#include "shell/HotMenuForm.h"

namespace tarn {

bool OpenNewDocument(const std::string& moduleCode, QWidget* owner) {
  static const std::map<std::string, std::function<void(QWidget*)>> launchers{
      {"SALE", ExecuteSale},
      {"SRET", ExecuteSaleReturn},
      {"SERV", ExecuteService},
      {"JOBW", ExecuteJobwork},
      {"PURC", ExecutePurchase},
      {"PRET", ExecutePurchaseReturn},
      {"PYMT", ExecutePayment},
      {"RCPT", ExecuteReceipt},
      {"JRNL", ExecuteJournal},
      // The codes the menu gives from the 2019 year on.
      {"PAYRECGST", [](QWidget*) { ExecutePayRec("GST", ""); }},
      {"PAYRECGEN", [](QWidget*) { ExecutePayRec("GEN", ""); }},
  };
  auto found = launchers.find(moduleCode);
  if (found == launchers.end()) return false;
  RunWithQueuedInsert([&] { found->second(owner); });
  return true;
}

bool NewTransaction(QWidget* owner) {
  std::string code;
  {
    TFormHotMenu menu(owner);
    menu.ShowModal();
    code = menu.ModuleCode;
  }
  OpenNewDocument(code, owner);
  return !code.empty();
}

void RegisterNewTransactionRunner() {
  RegisterFormRunner("TFormHotMenu", [](QWidget* owner, const TLaunchArgs& args) {
    const bool chosen = NewTransaction(owner);
    if (args.Chosen) *args.Chosen = chosen;
  });
}

}  // namespace tarn
