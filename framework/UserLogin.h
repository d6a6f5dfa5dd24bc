#pragma once
// The users of the installation: how their passwords are kept, the login
// check with the user globals it sets, the installation's super-user, the
// change of one's own password and the rules of the user master's post.
// No widgets here; the login, password and user forms call these.
#include <filesystem>
#include <string>

#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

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

// Passwords are kept as "$p1$" + salt + "$" + key: PBKDF2-HMAC-SHA256 over the
// password's trimmed upper-case text, a 9-byte random salt and a 24-byte key,
// both in base64 (12 + 32 characters), 49 characters in all so that it fits
// the 50 characters of LoginPass. A stored value without the prefix is a
// password an older database keeps in clear text.
extern const char* const kPasswordHashPrefix;
constexpr int kPasswordHashIterations = 20000;

// The PBKDF2-HMAC-SHA256 key of a password and a salt.
std::string Pbkdf2HmacSha256(const std::string& password, const std::string& salt, int iterations, int keyLength);
// The stored form of a password, with a fresh random salt.
std::string HashPassword(const std::string& passwordText);
// The stored form with a given salt (9 bytes): for tests and for checking.
std::string HashPasswordWithSalt(const std::string& passwordText, const std::string& salt);
bool IsPasswordHash(const std::string& stored);
// Whether the typed password (trimmed, upper case) is the one stored, hashed or
// in old clear text (compared upper case). An empty or malformed stored value
// matches nothing.
bool PasswordMatches(const std::string& stored, const std::string& typed);

// The installation's super-user, kept in Setup.ini of the program folder,
// section "SuperUser", keys "LoginID" (the login word) and "Password" (only
// its stored, hashed form). Without both there is no super-user.
extern const char* const kSuperUserSection;
struct TSuperUser {
  bool present = false;
  std::string loginID;
  std::string passwordHash;
};
std::filesystem::path SetupIniPath();  // Setup.ini of AppFolder
TSuperUser ReadSuperUser(const std::filesystem::path& setupIni = SetupIniPath());
// Sets the super-user's login word and password (stored hashed).
void WriteSuperUser(const std::filesystem::path& setupIni, const std::string& loginID, const std::string& password);

// The login check over mst_User of the system file. Returns the error text, or
// an empty text on success, when it sets IsSuperUser, IsAdminUser,
// CurrentUserID and CurrentUserName. A row whose password is still in clear
// text is rewritten hashed on its first successful login. Tries are not counted.
std::string CheckLogin(TConnection& systemFile, const std::string& loginText, const std::string& passwordText);
// No login (one user row or none): the built-in administrator.
void SetBuiltInAdministrator();
// How many rows mst_User has: more than one asks for a login at start.
long long UserCount(TConnection& systemFile);
bool LoginRequired(TConnection& systemFile);

// The change of the current user's own password. On failure the text to show
// and the box that gets the focus; on success the new password is stored.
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
