#pragma once
// Edit boxes that keep what is typed in one case, as the users' login
// identifiers, passwords and e-mail addresses are kept.
class QLineEdit;

namespace tarn {

enum class TEditCharCase { ecUpperCase, ecLowerCase };
void SetCharCase(QLineEdit* edit, TEditCharCase charCase);

}  // namespace tarn
