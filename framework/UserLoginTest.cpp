#include "framework/UserLogin.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

std::string Hex(const std::string& bytes) { return QByteArray::fromStdString(bytes).toHex().toStdString(); }

TEST(PasswordHash, KeyDerivationGivesThePublishedValues) {
  EXPECT_EQ(Hex(Pbkdf2HmacSha256("passwd", "salt", 1, 64)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  EXPECT_EQ(Hex(Pbkdf2HmacSha256("Password", "NaCl", 2, 40)),
            "7897885f70bce63d18e043ad11c3a4b71a326b50c5e183d740d8924f5c3ead461d35bad7561465d9");
}

TEST(PasswordHash, StoredFormFitsTheColumnHidesTheTextAndDiffersPerSalt) {
  const std::string a = HashPassword("Secret");
  const std::string b = HashPassword("SECRET");
  EXPECT_TRUE(IsPasswordHash(a));
  EXPECT_EQ(a.rfind("$p1$", 0), 0u);
  EXPECT_EQ(a.size(), 49u);
  EXPECT_LE(a.size(), 50u);
  EXPECT_EQ(a.find("SECRET"), std::string::npos);
  EXPECT_EQ(a.find("Secret"), std::string::npos);
  EXPECT_NE(a, b);  // a fresh salt each time
  EXPECT_EQ(HashPasswordWithSalt("x", "123456789"), HashPasswordWithSalt("X", "123456789"));
  EXPECT_NE(HashPasswordWithSalt("x", "123456789"), HashPasswordWithSalt("x", "123456780"));

  struct Case { std::string stored, typed; bool matches; };
  const Case cases[] = {
      {a, "SECRET", true},          {a, "secret", true},  {b, "Secret", true},     {a, "  SECRET ", true},
      {a, "SECRET1", false},        {a, "SECRE", false},  {a, "", false},
      {"OLDPASS", "oldpass", true},  // an older database's clear text, compared upper case
      {"oldpass", "OLDPASS", true},  {"OLDPASS", "OLDPAS", false},
      {"", "", false},               {"", "X", false},   // the administrator row starts with no password
      {"$p1$", "X", false},          {"$p1$garbage", "X", false}, {a.substr(0, 30), "SECRET", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PasswordMatches(c.stored, c.typed), c.matches) << "'" << c.stored << "' / '" << c.typed << "'";
}

class Login : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    AddUser("RAVI SHAH", "RAVI", HashPassword("SECRET"), 1);
    AddUser("MEENA PATEL", "MEENA", HashPassword("PASS2"), 0);
    SetUser(false, false, -1, "nobody");
  }
  long long AddUser(const std::string& name, const std::string& login, const std::string& pass, long long active) {
    System().Execute("INSERT INTO mst_User (UserName, LoginID, LoginPass, IsActive) VALUES (:n, :l, :p, :a)",
                     {{":n", TValue{name}}, {":l", TValue{login}}, {":p", TValue{pass}}, {":a", TValue{active}}});
    return System().LastInsertRowId();
  }
  std::string StoredPass(const std::string& login) {
    return std::get<std::string>(System().Scalar("SELECT LoginPass FROM mst_User WHERE LoginID = :l", {{":l", login}}));
  }
  static void SetUser(bool super, bool admin, int id, const std::string& name) {
    IsSuperUser = super;
    IsAdminUser = admin;
    CurrentUserID = id;
    CurrentUserName = name;
  }
  static std::string Globals() {
    return std::string(IsSuperUser ? "super" : "-") + "|" + (IsAdminUser ? "admin" : "-") + "|" +
           std::to_string(CurrentUserID) + "|" + CurrentUserName;
  }
};

TEST_F(Login, CasesGiveTheirErrorOrTheUserGlobals) {
  const long long ravi = std::get<long long>(System().Scalar("SELECT UserID FROM mst_User WHERE LoginID='RAVI'"));
  struct Case { const char* login; const char* password; std::string error; };
  const Case cases[] = {
      {"", "X", kUserIDMissing},           {"   ", "X", kUserIDMissing},
      {"RAVI", "", kPasswordMissing},      {"RAVI", "  ", kPasswordMissing},
      {"RAVI", "WRONG", kInvalidPassword}, {"NOBODY", "SECRET", kInvalidLoginID},
      {" RAVI", "SECRET", kInvalidLoginID}, {"RAVI ", "SECRET", kInvalidLoginID},
      {"ravi", "SECRET", kInvalidLoginID},  // the lookup is exact; the box types upper case
      {"MEENA", "PASS2", kUserNotActive},  {"MEENA", "WRONG", kInvalidPassword},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckLogin(System(), c.login, c.password), c.error) << c.login << " / " << c.password;
    EXPECT_EQ(Globals(), "-|-|-1|nobody") << "a refused login leaves the user alone";
  }
  EXPECT_EQ(CheckLogin(System(), "RAVI", " secret "), "");  // trimmed and upper case
  EXPECT_EQ(Globals(), "-|-|" + std::to_string(ravi) + "|RAVI SHAH");
}

TEST_F(Login, TheAdministratorRowMakesTheAdministrator) {
  System().Execute("UPDATE mst_User SET LoginPass = :p WHERE LoginID = 'ADMIN'", {{":p", HashPassword("BOSS")}});
  EXPECT_EQ(CheckLogin(System(), "ADMIN", "boss"), "");
  EXPECT_EQ(Globals(), "-|admin|1|ADMIN");
  SetBuiltInAdministrator();
  EXPECT_EQ(Globals(), "-|admin|0|Administrator");
}

TEST_F(Login, AClearTextPasswordLogsInOnceAndIsThenKeptHashed) {
  AddUser("OLD HAND", "OLDIE", "Hello1", 1);
  EXPECT_EQ(CheckLogin(System(), "OLDIE", "WRONG"), kInvalidPassword);
  EXPECT_EQ(StoredPass("OLDIE"), "Hello1");  // a wrong guess changes nothing
  EXPECT_EQ(CheckLogin(System(), "OLDIE", "hello1"), "");
  const std::string stored = StoredPass("OLDIE");
  EXPECT_TRUE(IsPasswordHash(stored));
  EXPECT_EQ(stored.find("HELLO1"), std::string::npos);
  EXPECT_EQ(CheckLogin(System(), "OLDIE", "HELLO1"), "");
  EXPECT_EQ(StoredPass("OLDIE"), stored);  // a hashed one is not rewritten
  EXPECT_EQ(CheckLogin(System(), "OLDIE", "Hello2"), kInvalidPassword);
}

TEST_F(Login, TheSuperUserComesFromSetupIniOnlyWhenItIsThere) {
  AddUser("NOT THE OWNER", "OWNER", HashPassword("ROWPASS"), 1);
  // No setting: the word is an ordinary identifier.
  EXPECT_EQ(CheckLogin(System(), "OWNER", "TOPSECRET"), kInvalidPassword);
  EXPECT_EQ(CheckLogin(System(), "ROOT", "TOPSECRET"), kInvalidLoginID);

  WriteSuperUser(dir / "Setup.ini", "ROOT", "TopSecret");
  TIniFile ini(dir / "Setup.ini");
  EXPECT_TRUE(IsPasswordHash(ini.ReadString("SuperUser", "Password", "")));
  EXPECT_EQ(ReadSuperUser().loginID, "ROOT");
  EXPECT_EQ(CheckLogin(System(), "ROOT", "WRONG"), kInvalidPassword);
  EXPECT_EQ(CheckLogin(System(), "ROOT ", "TOPSECRET"), kInvalidLoginID);  // compared as typed
  EXPECT_EQ(Globals(), "-|-|-1|nobody");
  EXPECT_EQ(CheckLogin(System(), "ROOT", " topsecret"), "");
  EXPECT_TRUE(IsSuperUser);
  EXPECT_EQ(CurrentUserID, 0);
  EXPECT_EQ(CurrentUserName, "System Administrator");

  // The super-user's word goes before a row of the same identifier.
  WriteSuperUser(dir / "Setup.ini", "OWNER", "TOPSECRET");
  EXPECT_EQ(CheckLogin(System(), "OWNER", "ROWPASS"), kInvalidPassword);
  EXPECT_EQ(CheckLogin(System(), "OWNER", "TOPSECRET"), "");
  EXPECT_TRUE(IsSuperUser);

  // A password kept in clear text in the file is no super-user.
  ini.WriteString("SuperUser", "Password", "TOPSECRET");
  EXPECT_FALSE(ReadSuperUser().present);
  EXPECT_EQ(CheckLogin(System(), "OWNER", "TOPSECRET"), kInvalidPassword);
  ini.EraseSection("SuperUser");
  EXPECT_FALSE(ReadSuperUser().present);
}

TEST_F(Login, MoreThanOneUserRowAsksForALogin) {
  EXPECT_EQ(UserCount(System()), 3);
  EXPECT_TRUE(LoginRequired(System()));
  System().ExecSQL("DELETE FROM mst_User WHERE LoginID <> 'MEENA'");  // one row, inactive or not
  EXPECT_FALSE(LoginRequired(System()));
  System().ExecSQL("DELETE FROM mst_User");
  EXPECT_FALSE(LoginRequired(System()));
}

TEST_F(Login, PasswordChangeChecksInOrderAndStoresTheNewOneHashed) {
  const int ravi = static_cast<int>(std::get<long long>(System().Scalar("SELECT UserID FROM mst_User WHERE LoginID='RAVI'")));
  struct Case { const char *oldP, *newP, *retype; std::string error; TPasswordBox focus; };
  const Case refusals[] = {
      {" ", "", "", kOldPasswordMissing, TPasswordBox::Old},
      {"SECRET", "  ", "", kNewPasswordMissing, TPasswordBox::New},
      {"SECRET", "NEW1", " ", kRetypePasswordMissing, TPasswordBox::Retype},
      {"SECRET", "NEW1", "NEW2", "New password && Retype password not match", TPasswordBox::None},
      {"SECRET", "NEW1", "NEW1 ", "New password && Retype password not match", TPasswordBox::None},
      {"WRONG", "NEW1", "NEW1", kOldPasswordInvalid, TPasswordBox::None},
  };
  const std::string before = StoredPass("RAVI");
  for (const Case& c : refusals) {
    const TPasswordChangeResult r = ChangePassword(System(), ravi, c.oldP, c.newP, c.retype);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.focus, c.focus) << c.error;
  }
  EXPECT_EQ(StoredPass("RAVI"), before);
  // The built-in administrator has no row: no old password is right.
  EXPECT_EQ(ChangePassword(System(), 0, "SECRET", "NEW1", "NEW1").error, kOldPasswordInvalid);

  EXPECT_EQ(ChangePassword(System(), ravi, "secret", "NEW1", "NEW1").error, "");
  EXPECT_TRUE(IsPasswordHash(StoredPass("RAVI")));
  EXPECT_EQ(CheckLogin(System(), "RAVI", "SECRET"), kInvalidPassword);
  EXPECT_EQ(CheckLogin(System(), "RAVI", "NEW1"), "");
  EXPECT_EQ(CheckLogin(System(), "MEENA", "PASS2"), kUserNotActive);  // other rows untouched
}

TEST(UserMasterRules, ReservedLoginIdentifiers) {
  TSuperUser none;
  TSuperUser root{true, "ROOT", HashPassword("X")};
  EXPECT_TRUE(IsReservedLoginID("ADMIN", none));
  EXPECT_TRUE(IsReservedLoginID("admin", none));
  EXPECT_FALSE(IsReservedLoginID("ADMIN2", none));
  EXPECT_FALSE(IsReservedLoginID("ROOT", none));
  EXPECT_TRUE(IsReservedLoginID("ROOT", root));
  EXPECT_FALSE(IsReservedLoginID("RAVI", root));
}

}  // namespace
}  // namespace tarn
