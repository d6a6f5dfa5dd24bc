#pragma once
// The installation's two confirmation words, asked before operations that
// change much data at once. They live in Setup.ini of the program folder,
// section "Security": FirmDeleteWord (deleting a firm) and BillRenumberWord
// (renumbering a book's bills and the bulk updates of GST rates and of the
// outstanding bills). A word is kept hashed, as the users' passwords are; an
// installation that set none asks for the shipped word.
#include <filesystem>
#include <string>

namespace tarn {

extern const char* const kSecuritySection;         // "Security"
extern const char* const kFirmDeleteWordKey;       // "FirmDeleteWord"
extern const char* const kBillRenumberWordKey;     // "BillRenumberWord"
extern const char* const kShippedFirmDeleteWord;   // "GARNOK"
extern const char* const kShippedBillRenumberWord; // "VIRBEL"

// A word as the prompts get it, with where it is kept.
struct TConfirmationWord {
  std::string stored;              // its hash, or the shipped word
  std::filesystem::path setupIni;  // empty for the shipped word
  std::string key;
};

// The installation's word, or the shipped one when it has none. A word an
// administrator wrote into Setup.ini in clear text is rewritten hashed the
// first time it is read.
TConfirmationWord FirmDeleteWord(const std::filesystem::path& programFolder);
TConfirmationWord BillRenumberWord(const std::filesystem::path& programFolder);

// Stores a word hashed under key; an empty word gives the shipped one back.
void SetConfirmationWord(const std::filesystem::path& programFolder, const std::string& key, const std::string& word);

// Whether the typed text is the word (hashed or shipped), letter case and
// surrounding blanks aside. An empty word matches nothing. A match renews a
// word kept in an older hash (RenewConfirmationWord).
bool ConfirmationWordMatches(const TConfirmationWord& word, const std::string& typed);
// After a match: a word kept in an older hash is stored hashed anew.
void RenewConfirmationWord(const TConfirmationWord& word, const std::string& typed);

}  // namespace tarn
