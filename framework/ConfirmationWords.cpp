#include "framework/ConfirmationWords.h"

#include "framework/UserLogin.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace tarn {

const char* const kSecuritySection = "Security";
const char* const kFirmDeleteWordKey = "FirmDeleteWord";
const char* const kBillRenumberWordKey = "BillRenumberWord";
const char* const kShippedFirmDeleteWord = "GARNOK";
const char* const kShippedBillRenumberWord = "VIRBEL";

namespace {

std::string StoredWord(const std::filesystem::path& programFolder, const char* key, const char* shipped) {
  TIniFile ini(ProgramPath(programFolder, "Setup.ini"));
  const std::string stored = ini.ReadString(kSecuritySection, key, "");
  if (stored.empty()) return shipped;
  if (IsPasswordHash(stored)) return stored;
  // A word left in clear text does not stay readable in the shared folder;
  // where the file cannot be written the word still works, hashed here.
  const std::string hashed = HashPassword(stored);
  try {
    ini.WriteString(kSecuritySection, key, hashed);
  } catch (const std::exception&) {
  }
  return hashed;
}

}  // namespace

std::string FirmDeleteWord(const std::filesystem::path& programFolder) {
  return StoredWord(programFolder, kFirmDeleteWordKey, kShippedFirmDeleteWord);
}

std::string BillRenumberWord(const std::filesystem::path& programFolder) {
  return StoredWord(programFolder, kBillRenumberWordKey, kShippedBillRenumberWord);
}

void SetConfirmationWord(const std::filesystem::path& programFolder, const std::string& key, const std::string& word) {
  TIniFile ini(ProgramPath(programFolder, "Setup.ini"));
  ini.WriteString(kSecuritySection, key, word.empty() ? std::string() : HashPassword(word));
}

bool ConfirmationWordMatches(const std::string& word, const std::string& typed) {
  return PasswordMatches(word, typed);
}

}  // namespace tarn
