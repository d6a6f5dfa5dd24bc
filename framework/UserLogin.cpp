/*
 * Turns typed passwords into stored hashes, checks them against the user table or Setup.ini and
 * sets the globals that say who is logged in. CheckLogin tries the super-user first and then the
 * mst_User row; both paths go through PasswordMatches, which takes a stored hash apart and derives
 * the key again with the salt and count found in it. After a match, an outdated value is written
 * anew, so old forms fade out one login at a time. Hashing and checking both pass the typed text
 * through PasswordKeyText; a change to that rule makes existing hashes stop matching.
 */
#include "framework/UserLogin.h"

#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QString>

#include "framework/GlobalVarUnit.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Query.h"

namespace tarn {

const char* const kUserIDMissing = "UserID Missing !";
const char* const kPasswordMissing = "Password Missing !";
const char* const kInvalidLoginID = "Invalid Login ID";
const char* const kInvalidPassword = "Invalid Password";
const char* const kUserNotActive = "User Not Active";
const char* const kOldPasswordMissing = "Old Password Missing";
const char* const kNewPasswordMissing = "New Password Missing";
const char* const kRetypePasswordMissing = "Retype Password Missing";
const char* const kPasswordsNotMatch = "New password && Retype password not match";
const char* const kOldPasswordInvalid = "Old password invalid";
const char* const kPasswordChanged =
    "You have successfully change your password, please restart application to take effect";
const char* const kReserveWord = "Reserve Word";
const char* const kAdminLoginID = "ADMIN";
const char* const kPasswordHashPrefix = "$p2$";
const char* const kOldPasswordHashPrefix = "$p1$";
const char* const kSuperUserSection = "SuperUser";

namespace {

// The older form's fixed shape.
constexpr int kOldIterations = 20000;
constexpr int kOldSaltBytes = 9;   // 12 base64 characters
constexpr int kOldKeyBytes = 24;   // 32 base64 characters
// The whole value is 4 (prefix) + 6 + 1 + 22 (salt) + 1 + 16 (key) = 50 characters; a seventh
// digit would make it 51.
constexpr int kMaxIterationDigits = 6;  // the count's room within LoginPass

// One value for the whole process: HashPassword puts it into new hashes and PasswordNeedsRehash
// measures stored ones against it, so raising it marks every hash with a lower count for renewal.
int hashIterations = kPasswordHashIterations;

QString Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed(); }
bool IsBlank(const std::string& text) { return Trimmed(text).isEmpty(); }
// A password as it is compared: trimmed, upper case.
std::string PasswordKeyText(const std::string& typed) { return Trimmed(typed).toUpper().toStdString(); }

// Equal texts, compared in a time that does not depend on where they differ.
bool SameText(const std::string& a, const std::string& b) {
  // The lengths may show through the timing, the content does not: the loop below runs to the end
  // and collects differing bits in diff instead of leaving at the first difference.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// The four globals are set together, so no login keeps a flag or name of the user before it.
void SetUser(bool superUser, bool adminUser, int userID, const std::string& name) {
  IsSuperUser = superUser;
  IsAdminUser = adminUser;
  CurrentUserID = userID;
  CurrentUserName = name;
}

}  // namespace

int PasswordHashIterations() { return hashIterations; }

void SetPasswordHashIterations(int iterations) {
  // 999999 passes, 1000000 has seven digits and throws. IterationCount refuses such a count as
  // well, so a hash made with it could never be matched again.
  if (iterations < 1 || std::to_string(iterations).size() > kMaxIterationDigits)
    throw std::invalid_argument("iteration count out of range");
  hashIterations = iterations;
}

std::string Pbkdf2HmacSha256(const std::string& password, const std::string& salt, int iterations, int keyLength,
                             const std::atomic<bool>* abandon) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, QByteArray::fromStdString(password));
  std::string out;
  // Each block gives 32 bytes, and blocks are added until keyLength is covered. A 12-byte key
  // takes one block and is cut; a 40-byte key takes two (64 bytes) and loses the last 24. Blocks
  // are counted from 1, as PBKDF2 demands.
  for (quint32 block = 1; static_cast<int>(out.size()) < keyLength; ++block) {
    // The block number goes in as four bytes, highest first: block 1 is 0, 0, 0, 1. Another byte
    // order would give other keys and make the stored hashes useless.
    const char index[4] = {static_cast<char>(block >> 24), static_cast<char>(block >> 16),
                           static_cast<char>(block >> 8), static_cast<char>(block)};
    // reset drops the message but keeps the password set as the key, so the same object serves
    // every round.
    mac.reset();
    mac.addData(salt.data(), static_cast<qsizetype>(salt.size()));
    mac.addData(index, 4);
    QByteArray u = mac.result();
    // t gathers the XOR of all rounds while u carries the last round's result into the next. The
    // first round is already done here, which is why the loop starts at 1 and a count of 1 skips
    // it.
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
      // Relaxed order is enough: the flag carries no other data, it merely has to be seen at some
      // round.
      if (abandon && abandon->load(std::memory_order_relaxed)) return {};
      mac.reset();
      mac.addData(u);
      u = mac.result();
      for (qsizetype j = 0; j < t.size(); ++j) t[j] = static_cast<char>(t[j] ^ u[j]);
    }
    out.append(t.constData(), static_cast<size_t>(t.size()));
  }
  out.resize(static_cast<size_t>(keyLength));
  return out;
}

namespace {

constexpr auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

std::string Base64(const std::string& bytes) {
  return QByteArray::fromStdString(bytes).toBase64(kBase64).toStdString();
}

// The bytes of exactly `bytes` bytes in unpadded base64, written the one way
// it encodes back: any other text (padding, stray bits, other letters) is none.
std::optional<std::string> FromBase64(std::string_view text, int bytes) {
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                                      kBase64 | QByteArray::AbortOnBase64DecodingErrors);
  // The size test refuses text that decodes well but belongs to a salt or key of another length,
  // for instance 8 bytes where 9 are due.
  if (!decoded || decoded.decoded.size() != bytes) return std::nullopt;
  const std::string out = decoded.decoded.toStdString();
  // 22 characters hold 132 bits, but a 16-byte salt has 128, so the last character has 4 spare
  // bits. An ending "Zh" decodes to the same bytes as "Zg"; encoding back gives "Zg" and so
  // exposes the other spelling.
  if (Base64(out) != text) return std::nullopt;
  return out;
}

// A count of 1 to 6 digits without a leading zero.
std::optional<int> IterationCount(std::string_view text) {
  // The length limit also keeps the sum below within int: the largest count is 999999. A leading
  // zero is refused, which rules out a count of 0 too.
  if (text.empty() || text.size() > kMaxIterationDigits || text[0] == '0') return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The text after the prefix split at '$' into exactly `count` parts.
std::vector<std::string_view> Parts(std::string_view body, size_t count) {
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    const size_t dollar = body.find('$', from);
    // Empty parts count: "a$$b" gives three parts and "a$" gives two, the last one empty. A
    // doubled or trailing '$' therefore changes the number of parts and the value is refused.
    parts.push_back(body.substr(from, dollar == std::string_view::npos ? std::string_view::npos : dollar - from));
    if (dollar == std::string_view::npos) break;
    from = dollar + 1;
  }
  // A wrong number of parts is reported as an empty list. This cannot be mistaken for a result,
  // since splitting even an empty text gives one part.
  if (parts.size() != count) parts.clear();
  return parts;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::optional<TPasswordHash> ParsePasswordHash(const std::string& stored) {
  const std::string_view text(stored);
  TPasswordHash hash;
  std::optional<std::string> salt, key;
  if (StartsWith(text, kPasswordHashPrefix)) {
    const auto parts = Parts(text.substr(std::string_view(kPasswordHashPrefix).size()), 3);
    if (parts.empty()) return std::nullopt;
    const auto iterations = IterationCount(parts[0]);
    if (!iterations) return std::nullopt;
    hash.current = true;
    hash.iterations = *iterations;
    salt = FromBase64(parts[1], kPasswordSaltBytes);
    key = FromBase64(parts[2], kPasswordKeyBytes);
  } else if (StartsWith(text, kOldPasswordHashPrefix)) {
    const auto parts = Parts(text.substr(std::string_view(kOldPasswordHashPrefix).size()), 2);
    if (parts.empty()) return std::nullopt;
    hash.iterations = kOldIterations;
    salt = FromBase64(parts[0], kOldSaltBytes);
    key = FromBase64(parts[1], kOldKeyBytes);
  }
  // A text with neither prefix ends here as well, with salt and key never filled in.
  if (!salt || !key) return std::nullopt;
  hash.salt = std::move(*salt);
  hash.key = std::move(*key);
  return hash;
}

// The salt's length is not checked here; with anything but 16 bytes the result is a text that
// ParsePasswordHash refuses.
std::string HashPasswordWithSalt(const std::string& passwordText, const std::string& salt, int iterations) {
  const std::string key = Pbkdf2HmacSha256(PasswordKeyText(passwordText), salt, iterations, kPasswordKeyBytes);
  return std::string(kPasswordHashPrefix) + std::to_string(iterations) + "$" + Base64(salt) + "$" + Base64(key);
}

std::string HashPassword(const std::string& passwordText) {
  // 16 / 4 = 4 random words of 4 bytes fill the salt exactly. The salt size has to stay a multiple
  // of 4, or the copy below would leave its last bytes at zero.
  quint32 words[kPasswordSaltBytes / 4];
  QRandomGenerator::system()->fillRange(words);
  std::string salt(kPasswordSaltBytes, '\0');
  std::memcpy(salt.data(), words, sizeof words);
  return HashPasswordWithSalt(passwordText, salt, hashIterations);
}

// The prefix alone decides. A damaged hash thus still counts as a hash and is never compared as
// clear text, where typing the stored value itself would match.
bool IsPasswordHash(const std::string& stored) {
  return StartsWith(stored, kPasswordHashPrefix) || StartsWith(stored, kOldPasswordHashPrefix);
}

bool PasswordNeedsRehash(const std::string& stored) {
  const auto hash = ParsePasswordHash(stored);
  // A damaged hash also gives true, so callers ask this after PasswordMatches has accepted the
  // value; otherwise they would overwrite it with whatever was typed. A count above the current
  // one is left alone.
  return !hash || !hash->current || hash->iterations < hashIterations;
}

bool PasswordMatches(const std::string& stored, const std::string& typed, const std::atomic<bool>* abandon) {
  if (stored.empty() || IsBlank(typed)) return false;
  if (!IsPasswordHash(stored)) return SameText(QString::fromStdString(stored).toUpper().toStdString(), PasswordKeyText(typed));
  const auto hash = ParsePasswordHash(stored);
  if (!hash) return false;
  // The key length comes from the stored hash, 12 or 24 bytes, so both forms are checked by the
  // same call.
  const std::string key = Pbkdf2HmacSha256(PasswordKeyText(typed), hash->salt, hash->iterations,
                                           static_cast<int>(hash->key.size()), abandon);
  return !key.empty() && SameText(key, hash->key);
}

// C++ evaluates a default argument at each call, so ReadSuperUser without an argument asks for
// this path every time.
std::filesystem::path SetupIniPath() { return ProgramPath(AppFolder, "Setup.ini"); }

std::string KeptHash(TIniFile& ini, const std::string& section, const std::string& clearKey,
                     const std::string& hashKey) {
  const std::string clear = ini.ReadString(section, clearKey, "");
  // A value under clearKey wins over a hash already kept under hashKey. That is how a new clear
  // text replaces an earlier password.
  if (clear.empty()) return ini.ReadString(section, hashKey, "");
  // With one key for both purposes a stored hash is already in its place, and nothing is written.
  if (clearKey == hashKey && IsPasswordHash(clear)) return clear;
  // A hash found under clearKey is moved as it is, older form or not; hashing it again would turn
  // the hash text into the password.
  const std::string hash = IsPasswordHash(clear) ? clear : HashPassword(clear);
  // A secret left in clear text does not stay readable in the shared folder;
  // where the file cannot be written the hash made here serves this run.
  ini.SetAutoSave(false);
  try {
    ini.WriteString(section, hashKey, hash);
    if (clearKey != hashKey) ini.DeleteKey(section, clearKey);
    ini.UpdateFile();
  } catch (const std::exception&) {
  }
  // Reached after a failed write too, since the catch above swallows it.
  ini.SetAutoSave(true);
  return hash;
}

void RenewKeptHash(const std::filesystem::path& iniPath, const std::string& section, const std::string& hashKey,
                   const std::string& stored, const std::string& typed) {
  if (!PasswordNeedsRehash(stored)) return;
  try {
    TIniFile ini(iniPath);
    // Another value written meanwhile is the administrator's: it stays.
    if (ini.ReadString(section, hashKey, "") != stored) return;
    ini.WriteString(section, hashKey, HashPassword(typed));
  } catch (const std::exception&) {
  }
}

// Reading may write: KeptHash turns a clear password into a hash on the way. A missing file gives
// a super-user that is not present.
TSuperUser ReadSuperUser(const std::filesystem::path& setupIni) {
  TSuperUser s;
  if (!std::filesystem::exists(setupIni)) return s;
  TIniFile ini(setupIni);
  s.loginID = ini.ReadString(kSuperUserSection, "LoginID", "");
  s.passwordHash = KeptHash(ini, kSuperUserSection, "Password", "PasswordHash");
  // The prefix is enough for present. With a damaged hash the login word stays taken and every
  // password for it fails, instead of the word falling back to an ordinary user row.
  s.present = !s.loginID.empty() && IsPasswordHash(s.passwordHash);
  return s;
}

void WriteSuperUser(const std::filesystem::path& setupIni, const std::string& loginID, const std::string& password) {
  TIniFile ini(setupIni);
  ini.SetAutoSave(false);
  ini.WriteString(kSuperUserSection, "LoginID", loginID);
  ini.WriteString(kSuperUserSection, "PasswordHash", HashPassword(password));
  // A "Password" left behind would win in KeptHash at the next read and replace the hash just
  // written.
  ini.DeleteKey(kSuperUserSection, "Password");
  ini.UpdateFile();
}

std::string CheckLogin(TConnection& systemFile, const std::string& loginText, const std::string& passwordText) {
  if (IsBlank(loginText)) return kUserIDMissing;
  if (IsBlank(passwordText)) return kPasswordMissing;

  const TSuperUser super = ReadSuperUser();
  // Once the word is the super-user's, the answer is given here: a wrong password does not go on
  // to a row with the same identifier.
  if (super.present && loginText == super.loginID) {
    if (!PasswordMatches(super.passwordHash, passwordText)) return kInvalidPassword;
    RenewKeptHash(SetupIniPath(), kSuperUserSection, "PasswordHash", super.passwordHash, passwordText);
    SetUser(true, false, 0, "System Administrator");
    return {};
  }

  TQuery qUser(&systemFile, "SELECT * FROM mst_User");
  qUser.SetUpdateMode(TUpdateMode::umMemoryOnly);
  qUser.Open();
  // The first row of exactly this identifier: case and blanks count.
  if (!qUser.Locate("LoginID", {TValue{loginText}})) return kInvalidLoginID;
  const std::string stored = qUser.FieldByName("LoginPass").AsString();
  if (!PasswordMatches(stored, passwordText)) return kInvalidPassword;
  // Asked after the password, so the inactive state is told to those who typed the right one. NULL
  // and any number other than 1 count as inactive.
  if (qUser.FieldByName("IsActive").IsNull() || qUser.FieldByName("IsActive").AsInteger() != 1) return kUserNotActive;

  const long long userID = qUser.FieldByName("UserID").AsInteger();
  if (PasswordNeedsRehash(stored)) {
    // Clear text of an older database, or an older hash: stored anew. The
    // login does not depend on it; a file that cannot be written keeps the old value.
    try {
      // The condition on the old value makes the update miss when the password was changed since
      // it was read above, so the newer one stays.
      systemFile.Execute("UPDATE mst_User SET LoginPass = :pass WHERE UserID = :id AND LoginPass = :old",
                         {{":pass", TValue{HashPassword(passwordText)}}, {":id", TValue{userID}}, {":old", TValue{stored}}});
    } catch (const EDatabaseError&) {
    }
  }
  // Administrator rights hang on the exact identifier "ADMIN", not on a column of the row.
  SetUser(false, loginText == kAdminLoginID, static_cast<int>(userID), qUser.FieldByName("UserName").AsString());
  return {};
}

void SetBuiltInAdministrator() { SetUser(false, true, 0, "Administrator"); }

long long UserCount(TConnection& systemFile) {
  const TValue n = systemFile.Scalar("SELECT count(*) as iCount FROM mst_User");
  // A result that is no integer counts as 0 users, which LoginRequired reads as no login needed.
  return std::holds_alternative<long long>(n) ? std::get<long long>(n) : 0;
}

// Inactive rows count too: one active and one inactive user already ask for a login.
bool LoginRequired(TConnection& systemFile) { return UserCount(systemFile) > 1; }

int AdministratorWithoutPassword(TConnection& systemFile) {
  // The callback does not run when no row fits, which leaves the 0.
  int id = 0;
  systemFile.ForEachRow("SELECT UserID FROM mst_User WHERE LoginID = :l AND (LoginPass IS NULL OR LoginPass = '') "
                        "ORDER BY UserID LIMIT 1",
                        {{":l", TValue{std::string(kAdminLoginID)}}},
                        [&](const auto&, const auto& v) { id = static_cast<int>(ValueToInteger(v[0])); });
  return id;
}

bool UserHasNoPassword(TConnection& systemFile, int userID) {
  // A user without a row leaves this false, so false does not prove that a password exists.
  bool none = false;
  systemFile.ForEachRow("SELECT LoginPass FROM mst_User WHERE UserID = :u", {{":u", TValue{static_cast<long long>(userID)}}},
                        [&](const auto&, const auto& v) { none = ValueToString(v[0]).empty(); });
  return none;
}

TPasswordChangeResult ChangePassword(TConnection& systemFile, int userID, const std::string& oldPassword,
                                     const std::string& newPassword, const std::string& retypePassword) {
  TQuery qUser(&systemFile, "SELECT * FROM mst_User WHERE UserID=:UserID");
  qUser.SetParam("UserID", TValue{static_cast<long long>(userID)});
  qUser.Open();
  // A row that has no password yet (the administrator's of a new installation) has no old one to give.
  const bool none = !qUser.IsEmpty() && qUser.FieldByName("LoginPass").AsString().empty();
  // The checks run in the order of the boxes, and the first failure decides the text and the
  // focus. A user without a row has none == false and is asked for an old password like anyone
  // else.
  if (!none && IsBlank(oldPassword)) return {kOldPasswordMissing, TPasswordBox::Old};
  if (IsBlank(newPassword)) return {kNewPasswordMissing, TPasswordBox::New};
  if (IsBlank(retypePassword)) return {kRetypePasswordMissing, TPasswordBox::Retype};
  // Compared as typed, unlike the stored form: "NEW1" and "NEW1 " are refused although both would
  // hash from the same text.
  if (newPassword != retypePassword) return {kPasswordsNotMatch, TPasswordBox::None};
  // Comes last, so the costly key derivation runs when the other checks have passed. It also turns
  // away a missing row before Edit is reached.
  if (!none && (qUser.IsEmpty() || !PasswordMatches(qUser.FieldByName("LoginPass").AsString(), oldPassword)))
    return {kOldPasswordInvalid, TPasswordBox::None};
  qUser.Edit();
  qUser.FieldByName("LoginPass").SetAsString(HashPassword(newPassword));
  qUser.Post();
  return {};
}

bool IsReservedLoginID(const std::string& loginID, const TSuperUser& superUser) {
  // ADMIN is reserved in any letter case, the super-user's word just as it is written in
  // Setup.ini.
  if (QString::fromStdString(loginID).toUpper() == kAdminLoginID) return true;
  return superUser.present && loginID == superUser.loginID;
}

void PrepareUserFields(TDataSet& user) {
  struct Label { const char* field; const char* label; bool required; };
  for (Label l : {Label{"UserName", "User Name", true}, Label{"LoginID", "Login ID", true},
                  Label{"LoginPass", "Password", true}, Label{"MobileNo", "Mobile No.", false},
                  Label{"EmailID", "Email ID", false}, Label{"IsActive", "Active ?", false}}) {
    // A dataset that lacks one of these fields is accepted; the field is passed over.
    if (TField* f = user.FindField(l.field)) {
      f->SetDisplayLabel(l.label);
      if (l.required) f->SetRequired(true);
    }
  }
}

void BeforeUserPost(TDataSet& user, bool passwordChanged, const std::string& passwordText,
                    const TSuperUser& superUser) {
  // Stands before any change to the row, so an abort leaves its fields as they were.
  if (IsReservedLoginID(user.FieldByName("LoginID").AsString(), superUser)) {
    MessageDlg(kReserveWord, TMsgDlgType::mtWarning, mbOK);
    throw EAbort();
  }
  // Without a change the field still holds the stored hash. Hashing it again would lock the user
  // out.
  if (passwordChanged) {
    TField& pass = user.FieldByName("LoginPass");
    if (IsBlank(passwordText)) pass.Clear();
    else pass.SetAsString(HashPassword(passwordText));
  }
  // A blank name or identifier is a missing one: the dataset refuses it by its label.
  for (const char* name : {"UserName", "LoginID"}) {
    TField& f = user.FieldByName(name);
    if (!f.IsNull() && IsBlank(f.AsString())) f.Clear();
  }
}

}  // namespace tarn
