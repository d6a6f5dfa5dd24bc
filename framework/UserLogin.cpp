#include "framework/UserLogin.h"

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
const char* const kPasswordHashPrefix = "$p1$";
const char* const kSuperUserSection = "SuperUser";

namespace {

constexpr int kSaltBytes = 9;  // 12 base64 characters, no padding
constexpr int kKeyBytes = 24;  // 32 base64 characters, no padding

QString Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed(); }
bool IsBlank(const std::string& text) { return Trimmed(text).isEmpty(); }
// A password as it is compared: trimmed, upper case.
std::string PasswordKeyText(const std::string& typed) { return Trimmed(typed).toUpper().toStdString(); }

// Equal texts, compared in a time that does not depend on where they differ.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

void SetUser(bool superUser, bool adminUser, int userID, const std::string& name) {
  IsSuperUser = superUser;
  IsAdminUser = adminUser;
  CurrentUserID = userID;
  CurrentUserName = name;
}

}  // namespace

std::string Pbkdf2HmacSha256(const std::string& password, const std::string& salt, int iterations, int keyLength) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, QByteArray::fromStdString(password));
  std::string out;
  for (quint32 block = 1; static_cast<int>(out.size()) < keyLength; ++block) {
    const char index[4] = {static_cast<char>(block >> 24), static_cast<char>(block >> 16),
                           static_cast<char>(block >> 8), static_cast<char>(block)};
    mac.reset();
    mac.addData(salt.data(), static_cast<qsizetype>(salt.size()));
    mac.addData(index, 4);
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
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

std::string HashPasswordWithSalt(const std::string& passwordText, const std::string& salt) {
  const std::string key = Pbkdf2HmacSha256(PasswordKeyText(passwordText), salt, kPasswordHashIterations, kKeyBytes);
  return std::string(kPasswordHashPrefix) + QByteArray::fromStdString(salt).toBase64().toStdString() + "$" +
         QByteArray::fromStdString(key).toBase64().toStdString();
}

std::string HashPassword(const std::string& passwordText) {
  std::string salt(kSaltBytes, '\0');
  for (char& c : salt) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
  return HashPasswordWithSalt(passwordText, salt);
}

bool IsPasswordHash(const std::string& stored) { return stored.rfind(kPasswordHashPrefix, 0) == 0; }

bool PasswordMatches(const std::string& stored, const std::string& typed) {
  if (stored.empty()) return false;
  if (!IsPasswordHash(stored)) return SameText(QString::fromStdString(stored).toUpper().toStdString(), PasswordKeyText(typed));
  const std::string body = stored.substr(std::string(kPasswordHashPrefix).size());
  const size_t dollar = body.find('$');
  if (dollar == std::string::npos) return false;
  const auto salt = QByteArray::fromBase64Encoding(QByteArray::fromStdString(body.substr(0, dollar)),
                                                    QByteArray::AbortOnBase64DecodingErrors);
  if (!salt || salt.decoded.size() != kSaltBytes) return false;
  return SameText(HashPasswordWithSalt(typed, salt.decoded.toStdString()), stored);
}

std::filesystem::path SetupIniPath() { return ProgramPath(AppFolder, "Setup.ini"); }

TSuperUser ReadSuperUser(const std::filesystem::path& setupIni) {
  TSuperUser s;
  if (!std::filesystem::exists(setupIni)) return s;
  TIniFile ini(setupIni);
  s.loginID = ini.ReadString(kSuperUserSection, "LoginID", "");
  s.passwordHash = ini.ReadString(kSuperUserSection, "Password", "");
  // Only a hashed password makes a super-user: a clear text in the file is refused.
  s.present = !s.loginID.empty() && IsPasswordHash(s.passwordHash);
  return s;
}

void WriteSuperUser(const std::filesystem::path& setupIni, const std::string& loginID, const std::string& password) {
  TIniFile ini(setupIni);
  ini.WriteString(kSuperUserSection, "LoginID", loginID);
  ini.WriteString(kSuperUserSection, "Password", HashPassword(password));
}

std::string CheckLogin(TConnection& systemFile, const std::string& loginText, const std::string& passwordText) {
  if (IsBlank(loginText)) return kUserIDMissing;
  if (IsBlank(passwordText)) return kPasswordMissing;

  const TSuperUser super = ReadSuperUser();
  if (super.present && loginText == super.loginID) {
    if (!PasswordMatches(super.passwordHash, passwordText)) return kInvalidPassword;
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
  if (qUser.FieldByName("IsActive").IsNull() || qUser.FieldByName("IsActive").AsInteger() != 1) return kUserNotActive;

  const long long userID = qUser.FieldByName("UserID").AsInteger();
  if (!IsPasswordHash(stored)) {
    // An older database's clear-text password: kept hashed from now on. The
    // login does not depend on it; a file that cannot be written keeps the old value.
    try {
      systemFile.Execute("UPDATE mst_User SET LoginPass = :pass WHERE UserID = :id",
                         {{":pass", TValue{HashPassword(passwordText)}}, {":id", TValue{userID}}});
    } catch (const EDatabaseError&) {
    }
  }
  SetUser(false, loginText == kAdminLoginID, static_cast<int>(userID), qUser.FieldByName("UserName").AsString());
  return {};
}

void SetBuiltInAdministrator() { SetUser(false, true, 0, "Administrator"); }

long long UserCount(TConnection& systemFile) {
  const TValue n = systemFile.Scalar("SELECT count(*) as iCount FROM mst_User");
  return std::holds_alternative<long long>(n) ? std::get<long long>(n) : 0;
}

bool LoginRequired(TConnection& systemFile) { return UserCount(systemFile) > 1; }

TPasswordChangeResult ChangePassword(TConnection& systemFile, int userID, const std::string& oldPassword,
                                     const std::string& newPassword, const std::string& retypePassword) {
  if (IsBlank(oldPassword)) return {kOldPasswordMissing, TPasswordBox::Old};
  if (IsBlank(newPassword)) return {kNewPasswordMissing, TPasswordBox::New};
  if (IsBlank(retypePassword)) return {kRetypePasswordMissing, TPasswordBox::Retype};
  if (newPassword != retypePassword) return {kPasswordsNotMatch, TPasswordBox::None};
  TQuery qUser(&systemFile, "SELECT * FROM mst_User WHERE UserID=:UserID");
  qUser.SetParam("UserID", TValue{static_cast<long long>(userID)});
  qUser.Open();
  if (qUser.IsEmpty() || !PasswordMatches(qUser.FieldByName("LoginPass").AsString(), oldPassword))
    return {kOldPasswordInvalid, TPasswordBox::None};
  qUser.Edit();
  qUser.FieldByName("LoginPass").SetAsString(HashPassword(newPassword));
  qUser.Post();
  return {};
}

bool IsReservedLoginID(const std::string& loginID, const TSuperUser& superUser) {
  if (QString::fromStdString(loginID).toUpper() == kAdminLoginID) return true;
  return superUser.present && loginID == superUser.loginID;
}

void PrepareUserFields(TDataSet& user) {
  struct Label { const char* field; const char* label; bool required; };
  for (Label l : {Label{"UserName", "User Name", true}, Label{"LoginID", "Login ID", true},
                  Label{"LoginPass", "Password", true}, Label{"MobileNo", "Mobile No.", false},
                  Label{"EmailID", "Email ID", false}, Label{"IsActive", "Active ?", false}}) {
    if (TField* f = user.FindField(l.field)) {
      f->SetDisplayLabel(l.label);
      if (l.required) f->SetRequired(true);
    }
  }
}

void BeforeUserPost(TDataSet& user, bool passwordChanged, const std::string& passwordText,
                    const TSuperUser& superUser) {
  if (IsReservedLoginID(user.FieldByName("LoginID").AsString(), superUser)) {
    MessageDlg(kReserveWord, TMsgDlgType::mtWarning, mbOK);
    throw EAbort();
  }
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
