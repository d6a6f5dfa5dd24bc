#pragma once
// Edit boxes that keep what is typed in one case, as the users' login
// identifiers, passwords and e-mail addresses are kept.
class QLineEdit;

namespace tarn {

enum class TEditCharCase { ecUpperCase, ecLowerCase };
void SetCharCase(QLineEdit* edit, TEditCharCase charCase);
// A PAN box: upper case as typed, and only what can still become five
// letters, four digits and one letter; it may stay empty.
void SetPANMask(QLineEdit* edit);

}  // namespace tarn
