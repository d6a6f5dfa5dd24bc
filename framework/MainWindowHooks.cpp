/*
 * Holds two callbacks in one function-local static, and a later installation replaces both
 * together. Each redraw tests its own callback first, as calling an empty std::function would
 * throw.
 */
#include "framework/MainWindowHooks.h"

#include <utility>

namespace tarn {

namespace {

struct TRedraws {
  std::function<void()> firmMenus;
  std::function<void()> statusBars;
};

TRedraws& Redraws() {
  static TRedraws redraws;
  return redraws;
}

}  // namespace

void SetMainWindowRedraws(std::function<void()> firmMenus, std::function<void()> statusBars) {
  Redraws() = {std::move(firmMenus), std::move(statusBars)};
}

void RedrawFirmMenus() {
  if (Redraws().firmMenus) Redraws().firmMenus();
}

void RedrawStatusBars() {
  if (Redraws().statusBars) Redraws().statusBars();
}

}  // namespace tarn
