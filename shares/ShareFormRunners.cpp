/*
 * Hands the share module's capital gains to the final accounts, then has each of its four forms
 * register its own runner.
 */
#include "shares/ShareFormRunners.h"

#include "shares/CommodityMasterForm.h"
#include "shares/ShareGains.h"
#include "shares/ShareHavalaForm.h"
#include "shares/ShareStockForm.h"
#include "shares/ShareTransactionForm.h"

namespace tarn {

void RegisterShareFormRunners() {
  InstallShareGains();
  RegisterCommodityMasterRunner();
  RegisterShareTransactionRunner();
  RegisterShareStockRunner();
  RegisterShareHavalaRunner();
}

}  // namespace tarn
