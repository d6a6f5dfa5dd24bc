#pragma once
// The launchers of the menus the form tests open, each named as the user knows it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace tarn::test {
using TMenuLaunchers = std::vector<std::pair<std::string, std::function<void()>>>;
TMenuLaunchers MenuLaunchers(QWidget* owner);
}  // namespace tarn::test
