#pragma once
// The users of the installation: how their passwords are kept, the login
// check with the user globals it sets, the installation's super-user, the
// change of one's own password and the rules of the user master's post.
// No widgets here; the login, password and user forms call these.
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

class TIniFile;

// Error texts of the login check and of the password change.
extern const char* const kUserIDMissing;
extern const char* const kPasswordMissing;
extern const char* const kInvalidLoginID;
extern const char* const kInvalidPassword;
extern const char* const kUserNotActive;
extern const char* const kOldPasswordMissing;
extern const char* const kNewPasswordMissing;
extern const char* const kRetypePasswordMissing;
extern const char* const kPasswordsNotMatch;
extern const char* const kOldPasswordInvalid;
extern const char* const kPasswordChanged;
extern const char* const kReserveWord;

// The administrator's login identifier: never listed, never given to another row.
extern const char* const kAdminLoginID;

// Passwords are kept hashed with PBKDF2-HMAC-SHA256 over the password's
// trimmed upper-case text, as "$p2$" + iterations + "$" + salt + "$" + key:
// the iteration count in decimal (no leading zero, at most six digits), a
// 16-byte random salt (22 base64 characters) and the first 12 bytes of the
// derived key (16 base64 characters), base64 without padding: 50 characters
// at 600000 iterations, the width of LoginPass. The older form "$p1$" + salt
// + "$" + key (20000 iterations, a 9-byte salt, a 24-byte key) still verifies
// and is replaced at the next successful use. A stored value with neither
// prefix is a password an older database keeps in clear text; one with a
// prefix but not exactly this shape matches nothing.
extern const char* const kPasswordHashPrefix;     // "$p2$"
extern const char* const kOldPasswordHashPrefix;  // "$p1$"
constexpr int kPasswordHashIterations = 600000;
constexpr int kPasswordSaltBytes = 16;
constexpr int kPasswordKeyBytes = 12;

// The count new hashes get: kPasswordHashIterations, unless a test program
// lowered it to keep its runs short. A stored hash keeps the count it was made with.
int PasswordHashIterations();
void SetPasswordHashIterations(int iterations);

// The PBKDF2-HMAC-SHA256 key of a password and a salt. A set abandon flag
// stops the work early and gives an empty key.
std::string Pbkdf2HmacSha256(const std::string& password, const std::string& salt, int iterations, int keyLength,
                             const std::atomic<bool>* abandon = nullptr);

// A stored hash taken apart; only a value of exactly one of the two shapes parses.
struct TPasswordHash {
  bool current = false;  // "$p2$"; false for the older "$p1$"
  int iterations = 0;
  std::string salt;
  std::string key;
};
std::optional<TPasswordHash> ParsePasswordHash(const std::string& stored);

// The stored form of a password, with a fresh random salt.
std::string HashPassword(const std::string& passwordText);
// The stored form with a given salt (16 bytes) and count: for tests and for checking.
std::string HashPasswordWithSalt(const std::string& passwordText, const std::string& salt, int iterations);
// Whether the stored value is a hash (of either form, well made or not) rather than clear text.
bool IsPasswordHash(const std::string& stored);
// Whether the stored value should be replaced at its next successful use:
// clear text, the older form, or fewer iterations than new hashes get.
bool PasswordNeedsRehash(const std::string& stored);
// Whether the typed password (trimmed, upper case) is the one stored, hashed or
// in old clear text (compared upper case), in a time that does not depend on
// where the keys differ. An empty or malformed stored value, or a blank typed
// one, matches nothing; so does an abandoned check.
bool PasswordMatches(const std::string& stored, const std::string& typed, const std::atomic<bool>* abandon = nullptr);

// The installation's super-user, kept in Setup.ini of the program folder,
// section "SuperUser": "LoginID" (the login word) and "PasswordHash" (the
// password's stored form). An administrator may write the password in clear
// text as "Password": the first read stores it hashed and removes that key
// (as it moves a hash older installations kept there). Without a login word
// and a hash there is no super-user.
extern const char* const kSuperUserSection;
struct TSuperUser {
  bool present = false;
  std::string loginID;
  std::string passwordHash;
};
std::filesystem::path SetupIniPath();  // Setup.ini of AppFolder

// The hash of a secret kept in an INI file. An administrator writes the secret
// in clear text under clearKey; the first read stores it hashed under hashKey
// and removes clearKey when that is another key. Empty when there is none.
std::string KeptHash(TIniFile& ini, const std::string& section, const std::string& clearKey,
                     const std::string& hashKey);
// After a successful use of a kept secret: a hash that PasswordNeedsRehash is
// replaced by a fresh one of the typed text, unless the file holds another
// value by now. A file that cannot be written keeps the old one.
void RenewKeptHash(const std::filesystem::path& iniPath, const std::string& section, const std::string& hashKey,
                   const std::string& stored, const std::string& typed);
TSuperUser ReadSuperUser(const std::filesystem::path& setupIni = SetupIniPath());
// Sets the super-user's login word and password (stored hashed, the clear key removed).
void WriteSuperUser(const std::filesystem::path& setupIni, const std::string& loginID, const std::string& password);

// The login check over mst_User of the system file. Returns the error text, or
// an empty text on success, when it sets IsSuperUser, IsAdminUser,
// CurrentUserID and CurrentUserName. A password kept in clear text or in an
// older hash (a row's or the super-user's) is stored hashed anew at its
// successful login. Tries are not counted.
std::string CheckLogin(TConnection& systemFile, const std::string& loginText, const std::string& passwordText);
// No login (one user row or none): the built-in administrator.
void SetBuiltInAdministrator();
// How many rows mst_User has: more than one asks for a login at start.
long long UserCount(TConnection& systemFile);
bool LoginRequired(TConnection& systemFile);
// The administrator's row while it has no password (as a new installation
// makes it): its UserID; 0 when it has one or there is no such row.
int AdministratorWithoutPassword(TConnection& systemFile);
// Whether the user's row is there and has no password.
bool UserHasNoPassword(TConnection& systemFile, int userID);

// The change of the current user's own password. On failure the text to show
// and the box that gets the focus; on success the new password is stored. A
// row without a password is given one without an old password.
enum class TPasswordBox { None, Old, New, Retype };
struct TPasswordChangeResult {
  std::string error;  // empty: changed
  TPasswordBox focus = TPasswordBox::None;
};
TPasswordChangeResult ChangePassword(TConnection& systemFile, int userID, const std::string& oldPassword,
                                     const std::string& newPassword, const std::string& retypePassword);

// User master: "ADMIN" and the super-user's login word are reserved.
bool IsReservedLoginID(const std::string& loginID, const TSuperUser& superUser);
// Gets a user row ready to post: labels and required fields, the password
// hashed when the box was changed, empty texts as missing values. Throws EAbort
// (after the "Reserve Word" box) for a reserved login identifier.
void PrepareUserFields(TDataSet& user);
void BeforeUserPost(TDataSet& user, bool passwordChanged, const std::string& passwordText,
                    const TSuperUser& superUser);

}  // namespace tarn
