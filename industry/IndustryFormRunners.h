#pragma once
// Makes the textile registers' forms reachable through the form registry.
namespace tarn {

void RegisterIndustryFormRunners();

}  // namespace tarn
