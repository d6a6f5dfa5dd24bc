/*
 * Reads a confirmation word from Setup.ini, or falls back to the shipped one, and checks typed
 * text against it. The TConfirmationWord handed out carries its file and key, so a later match can
 * renew the stored hash.
 */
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

TConfirmationWord StoredWord(const std::filesystem::path& programFolder, const char* key, const char* shipped) {
  const std::filesystem::path setupIni = ProgramPath(programFolder, "Setup.ini");
  TIniFile ini(setupIni);
  const std::string stored = KeptHash(ini, kSecuritySection, key, key);
  // The empty path marks the shipped word: a match with it renews nothing.
  if (stored.empty()) return {shipped, {}, key};
  return {stored, setupIni, key};
}

}  // namespace

TConfirmationWord FirmDeleteWord(const std::filesystem::path& programFolder) {
  return StoredWord(programFolder, kFirmDeleteWordKey, kShippedFirmDeleteWord);
}

TConfirmationWord BillRenumberWord(const std::filesystem::path& programFolder) {
  return StoredWord(programFolder, kBillRenumberWordKey, kShippedBillRenumberWord);
}

void SetConfirmationWord(const std::filesystem::path& programFolder, const std::string& key, const std::string& word) {
  TIniFile ini(ProgramPath(programFolder, "Setup.ini"));
  // Empty stays unhashed, because StoredWord takes an empty entry as none set.
  ini.WriteString(kSecuritySection, key, word.empty() ? std::string() : HashPassword(word));
}

bool ConfirmationWordMatches(const TConfirmationWord& word, const std::string& typed) {
  // Renewal needs a match first, since the new hash is made from the typed text.
  if (!PasswordMatches(word.stored, typed)) return false;
  RenewConfirmationWord(word, typed);
  return true;
}

void RenewConfirmationWord(const TConfirmationWord& word, const std::string& typed) {
  // Passes the value read earlier, so an entry changed since then is kept.
  if (!word.setupIni.empty()) RenewKeptHash(word.setupIni, kSecuritySection, word.key, word.stored, typed);
}

}  // namespace tarn
