#pragma once
// Every form of the feature folders made reachable through the form registry,
// as the program does at start (the shell's own forms register with the main
// window).
namespace tarn {

void RegisterFormRunners();

}  // namespace tarn
