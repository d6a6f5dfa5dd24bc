#pragma once
// The new-transaction command of the main window and of the reports: the hot
// menu chooses the voucher kind, and the voucher opens on a new document.
#include <string>

class QWidget;

namespace tarn {

// Shows the hot menu with owner and opens the chosen voucher, owned by owner;
// false when the menu closed without a choice.
bool NewTransaction(QWidget* owner);
// Opens the voucher of a hot-menu code with one Insert key press queued for
// it; false (nothing opened) for an unknown or empty code.
bool OpenNewDocument(const std::string& moduleCode, QWidget* owner);
// Makes the hot menu reachable as TFormHotMenu by the screens that offer a new
// voucher (the books' Insert): its runner is NewTransaction with their owner,
// telling through Chosen whether a voucher kind was chosen.
void RegisterNewTransactionRunner();

}  // namespace tarn
