#pragma once
// Every master form of the program, made known to the shell's launchers.
namespace tarn {
void RegisterMasterFormRunners();
}  // namespace tarn
