#pragma once
// The share module's forms in the form registry, and its capital gains given
// to the final accounts.
namespace tarn {
void RegisterShareFormRunners();
}  // namespace tarn
