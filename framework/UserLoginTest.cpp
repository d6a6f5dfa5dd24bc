/*
 * Tests the stored password forms first without a database, then the login, the super-user and the
 * password change on a real user table and Setup.ini. Hashes worked out elsewhere are pinned as
 * constants, so a change to the stored form shows even when hashing and checking still agree with
 * each other. The Login fixture adds one active and one inactive user and sets the user globals to
 * a marker; tests then compare those globals, the stored column and the INI file after each call.
 * The last test needs neither database nor file.
 */
#include "framework/UserLogin.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

std::string Hex(const std::string& bytes) { return QByteArray::fromStdString(bytes).toHex().toStdString(); }
// Takes the size so that zero bytes inside a literal survive: "pass\0word" is 4 + 1 + 4 = 9 bytes.
std::string Bytes(const char* text, size_t size) { return std::string(text, size); }

// The count new hashes get, for one test.
class TIterations {
 public:
  // The old count is read in the initializer, before the body sets the new one. The destructor
  // puts it back even when an ASSERT leaves the test early, so the next test is not slowed or
  // changed.
  explicit TIterations(int n) : before_(PasswordHashIterations()) { SetPasswordHashIterations(n); }
  ~TIterations() { SetPasswordHashIterations(before_); }

 private:
  int before_;
};

// A salt of the hash's size, and the hashes of known passwords worked out by
// another PBKDF2-HMAC-SHA256 implementation over the rules of the stored form.
const std::string kSalt = "0123456789abcdef";
// Made from "X" with a single round, the weakest count that parses, so it is quick to check and
// due for renewal under any higher count.
const char* const kHashOfXOnce = "$p2$1$MDEyMzQ1Njc4OWFiY2RlZg$qogr9T9kRHfMZ8u1";
const char* const kHashOfSecret = "$p2$1000$MDEyMzQ1Njc4OWFiY2RlZg$wDKLJCLIGZEGEiQj";
// An older installation's form of "HELLO1": 20000 iterations, salt "123456789".
const char* const kOldHashOfHello1 = "$p1$MTIzNDU2Nzg5$E/Zbb6fniZYBWHf1+vUV2BIsYfKu9NFl";

TEST(PasswordHash, KeyDerivationGivesThePublishedValues) {
  // The lengths cover the block handling: 64 bytes need two full blocks of 32, 40 cut the second
  // one short, and 16 cut the first. The count of 1 checks the path without further rounds, the
  // zero bytes check that texts are taken by length.
  struct Case { std::string password, salt; int iterations, length; const char* key; };
  const Case cases[] = {
      {"passwd", "salt", 1, 64,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
      {"Password", "NaCl", 80000, 64,
       "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
       "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
      {"Password", "NaCl", 2, 40, "7897ebb53b9c10f6d0cd16dcf66e0a039b921ef399a26e47c59c1cda1b05fb9f76f8766987d6c95c"},
      {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
      {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
      {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
       "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
      {Bytes("pass\0word", 9), Bytes("sa\0lt", 5), 4096, 16, "89b69d0516f829893c696226650a8687"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(Pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length)), c.key)
        << c.password << " / " << c.iterations;
  // The flag is set before the call, so the work stops at the first look at it.
  const std::atomic<bool> dropped{true};
  EXPECT_EQ(Pbkdf2HmacSha256("password", "salt", 4096, 32, &dropped), "");  // an abandoned check gives no key
}

TEST(PasswordHash, NewHashesTakeTheFullCountAndFitTheColumn) {
  // Sets the real count whatever the test program runs with, as the width of the column depends on
  // its six digits.
  TIterations full(kPasswordHashIterations);
  const std::string stored = HashPassword("Secret");
  // This start is 4 + 6 + 1 = 11 characters; 22 for the salt, a '$' and 16 for the key bring it to
  // 50.
  EXPECT_EQ(stored.rfind("$p2$600000$", 0), 0u) << stored;
  EXPECT_EQ(stored.size(), 50u);  // LoginPass holds 50 characters
  const auto hash = ParsePasswordHash(stored);
  ASSERT_TRUE(hash);
  EXPECT_EQ(hash->iterations, 600000);
  EXPECT_TRUE(PasswordMatches(stored, " secret"));
  EXPECT_FALSE(PasswordMatches(stored, "SECRE"));
  EXPECT_FALSE(PasswordNeedsRehash(stored));
  EXPECT_TRUE(PasswordNeedsRehash(kHashOfSecret));  // fewer iterations than new hashes get
}

TEST(PasswordHash, StoredFormHidesTheTextAndDiffersPerSalt) {
  const std::string a = HashPassword("Secret");
  // Both spellings hash from the same upper-case text, so any difference between a and b comes
  // from the salt.
  const std::string b = HashPassword("SECRET");
  EXPECT_TRUE(IsPasswordHash(a));
  // Built from the current count rather than a fixed number, because a test program may have
  // lowered it.
  EXPECT_EQ(a.rfind("$p2$" + std::to_string(PasswordHashIterations()) + "$", 0), 0u) << a;
  EXPECT_EQ(a.find("SECRET"), std::string::npos);
  EXPECT_EQ(a.find("Secret"), std::string::npos);
  EXPECT_NE(a, b);  // a fresh salt each time
  const auto parsed = ParsePasswordHash(a);
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parsed->current);
  EXPECT_EQ(parsed->salt.size(), 16u);
  EXPECT_EQ(parsed->key.size(), 12u);
  EXPECT_NE(parsed->salt, ParsePasswordHash(b)->salt);
  EXPECT_EQ(HashPasswordWithSalt(" x", kSalt, 1), kHashOfXOnce);  // trimmed, upper case
  EXPECT_EQ(HashPasswordWithSalt("secret", kSalt, 1000), kHashOfSecret);
  EXPECT_THROW(SetPasswordHashIterations(0), std::invalid_argument);
  EXPECT_THROW(SetPasswordHashIterations(1000000), std::invalid_argument);  // no room in the column

  // The rows pair a stored value with a typed one. {a, a} makes sure that the stored hash is not
  // accepted as its own password; an empty stored value matches neither an empty nor a filled box.
  struct Case { std::string stored, typed; bool matches; };
  const Case cases[] = {
      {a, "SECRET", true},          {a, "secret", true},  {b, "Secret", true},     {a, "  SECRET ", true},
      {a, "SECRET1", false},        {a, "SECRE", false},  {a, "", false},          {a, a, false},
      {kHashOfSecret, "Secret", true}, {kHashOfXOnce, "x", true}, {kHashOfXOnce, "y", false},
      {kOldHashOfHello1, "hello1", true}, {kOldHashOfHello1, "HELLO2", false},  // the older form
      {"OLDPASS", "oldpass", true},  // an older database's clear text, compared upper case
      {"oldpass", "OLDPASS", true},  {"OLDPASS", "OLDPAS", false},
      {"", "", false},               {"", "X", false},   // the administrator row starts with no password
  };
  for (const Case& c : cases)
    EXPECT_EQ(PasswordMatches(c.stored, c.typed), c.matches) << "'" << c.stored << "' / '" << c.typed << "'";
  EXPECT_FALSE(PasswordNeedsRehash(a));
  // The three reasons for renewal: the older form, clear text and too few iterations.
  for (const char* older : {kOldHashOfHello1, "OLDPASS", kHashOfXOnce}) EXPECT_TRUE(PasswordNeedsRehash(older)) << older;
}

// A stored value with a prefix is a hash: one damaged in any way lets no
// password in, not even its own text, and is not taken for clear text.
TEST(PasswordHash, ADamagedHashIsRefused) {
  // The undamaged forms must parse first, otherwise the refusals below would prove nothing about
  // the damage.
  ASSERT_TRUE(ParsePasswordHash(kHashOfSecret));
  ASSERT_TRUE(ParsePasswordHash(kOldHashOfHello1));
  const std::string salt = "MDEyMzQ1Njc4OWFiY2RlZg", key = "wDKLJCLIGZEGEiQj";
  // The count is spoilt by a leading zero, a sign, a blank, nothing at all, 0 and an exponent. A
  // missing or extra '$' gives two or four parts where three are due, and the older form with a
  // count has three instead of two. "MTIzNDU2Nzg" decodes to 8 bytes, not 9.
  const std::string damaged[] = {
      "$p2$01000$" + salt + "$" + key,   "$p2$+1000$" + salt + "$" + key,  "$p2$1000 $" + salt + "$" + key,
      "$p2$$" + salt + "$" + key,        "$p2$0$" + salt + "$" + key,      "$p2$1e3$" + salt + "$" + key,
      "$p2$1000000$" + salt + "$" + key,  // seven digits
      "$p2$1000$" + salt.substr(1) + "$" + key, "$p2$1000$" + salt + "==$" + key,
      "$p2$1000$MDEyMzQ1Njc4OWFiY2RlZh$" + key,  // the same bytes, written another way
      "$p2$1000$" + salt + "$" + key.substr(1), "$p2$1000$" + salt + "$" + key + "A",
      "$p2$1000$" + salt + "$wDKLJCLIGZEGEiQ*", "$p2$1000$" + salt + "$" + key + "$",
      "$p2$1000$" + salt + key,          "$p2$1000$" + salt + "$$" + key,  "$p2$",
      "$p1$MTIzNDU2Nzg5$E/Zbb6fniZYBWHf1+vUV2BIsYfKu9NF",  // the older form one short
      "$p1$MTIzNDU2Nzg$E/Zbb6fniZYBWHf1+vUV2BIsYfKu9NFl", "$p1$1000$MTIzNDU2Nzg5$E/Zbb6fniZYBWHf1+vUV2BIsYfKu9NFl",
      "$p1$", "$p1$garbage",
  };
  for (const std::string& d : damaged) {
    EXPECT_FALSE(ParsePasswordHash(d)) << d;
    EXPECT_TRUE(IsPasswordHash(d)) << d;
    // Typed are the passwords the undamaged hashes were made from, and the damaged text itself,
    // which would match if it were compared as clear text.
    for (const std::string& typed : {std::string("SECRET"), std::string("HELLO1"), d})
      EXPECT_FALSE(PasswordMatches(d, typed)) << d << " / " << typed;
  }
}

// Works on the system database and the folder that the base fixture prepares. That database
// already holds the administrator's row, so each test starts with three users.
class Login : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    AddUser("RAVI SHAH", "RAVI", HashPassword("SECRET"), 1);
    AddUser("MEENA PATEL", "MEENA", HashPassword("PASS2"), 0);
    // No login gives the ID -1 or this name, so a test can tell untouched globals from set ones.
    SetUser(false, false, -1, "nobody");
  }
  long long AddUser(const std::string& name, const std::string& login, const std::string& pass, long long active) {
    System().Execute("INSERT INTO mst_User (UserName, LoginID, LoginPass, IsActive) VALUES (:n, :l, :p, :a)",
                     {{":n", TValue{name}}, {":l", TValue{login}}, {":p", TValue{pass}}, {":a", TValue{active}}});
    return System().LastInsertRowId();
  }
  TIniFile SetupIni() { return TIniFile(dir / "Setup.ini"); }  // read afresh each time
  std::string StoredPass(const std::string& login) {
    // std::get throws when the column is NULL, so this is for users that have a password text.
    return std::get<std::string>(System().Scalar("SELECT LoginPass FROM mst_User WHERE LoginID = :l", {{":l", login}}));
  }
  static void SetUser(bool super, bool admin, int id, const std::string& name) {
    IsSuperUser = super;
    IsAdminUser = admin;
    CurrentUserID = id;
    CurrentUserName = name;
  }
  // Puts the four globals into one text, for example "-|admin|1|ADMIN", so that a single
  // comparison covers them and a failure shows them together.
  static std::string Globals() {
    return std::string(IsSuperUser ? "super" : "-") + "|" + (IsAdminUser ? "admin" : "-") + "|" +
           std::to_string(CurrentUserID) + "|" + CurrentUserName;
  }
};

TEST_F(Login, CasesGiveTheirErrorOrTheUserGlobals) {
  // The ID is looked up, as the database assigns it.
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
  // The wrong password of the inactive user gives the password error, which shows that the active
  // state is asked later.
  for (const Case& c : cases) {
    EXPECT_EQ(CheckLogin(System(), c.login, c.password), c.error) << c.login << " / " << c.password;
    EXPECT_EQ(Globals(), "-|-|-1|nobody") << "a refused login leaves the user alone";
  }
  EXPECT_EQ(CheckLogin(System(), "RAVI", " secret "), "");  // trimmed and upper case
  EXPECT_EQ(Globals(), "-|-|" + std::to_string(ravi) + "|RAVI SHAH");
}

TEST_F(Login, TheAdministratorRowMakesTheAdministrator) {
  // The row starts without a password, and an empty stored value lets nobody in, so one is set
  // first.
  System().Execute("UPDATE mst_User SET LoginPass = :p WHERE LoginID = 'ADMIN'", {{":p", HashPassword("BOSS")}});
  EXPECT_EQ(CheckLogin(System(), "ADMIN", "boss"), "");
  EXPECT_EQ(Globals(), "-|admin|1|ADMIN");
  // The same rights as the row's login, but with ID 0 and a fixed name, as there is no row behind
  // it.
  SetBuiltInAdministrator();
  EXPECT_EQ(Globals(), "-|admin|0|Administrator");
}

TEST_F(Login, AClearTextOrOlderPasswordLogsInAndIsThenKeptInTheNewHash) {
  struct Case { const char *login, *stored, *typed; };
  // One user for each kind of value that is due for renewal: clear text, the older form and a hash
  // of one iteration.
  for (Case c : {Case{"OLDIE", "Hello1", "hello1"}, Case{"ELDER", kOldHashOfHello1, "HELLO1"},
                 Case{"LIGHT", kHashOfXOnce, "X"}}) {
    AddUser("OLD HAND", c.login, c.stored, 1);
    EXPECT_EQ(CheckLogin(System(), c.login, "WRONG"), kInvalidPassword);
    EXPECT_EQ(StoredPass(c.login), c.stored) << "a wrong guess changes nothing";
    EXPECT_EQ(CheckLogin(System(), c.login, c.typed), "");
    const std::string stored = StoredPass(c.login);
    EXPECT_NE(stored, c.stored);
    EXPECT_FALSE(PasswordNeedsRehash(stored)) << stored;
    EXPECT_TRUE(PasswordMatches(stored, c.typed)) << stored;
    EXPECT_EQ(stored.find("HELLO1"), std::string::npos);
    // The second login runs against the renewed hash. Any rewrite would bring a fresh salt and so
    // another text, which the next line would notice.
    EXPECT_EQ(CheckLogin(System(), c.login, c.typed), "");
    EXPECT_EQ(StoredPass(c.login), stored) << "a current hash is not rewritten";
    EXPECT_EQ(CheckLogin(System(), c.login, "Hello2"), kInvalidPassword);
  }
  // A damaged hash lets nobody in and stays as it is.
  const std::string damaged = std::string(kHashOfSecret).substr(0, 30);
  // The first 30 characters are "$p2$1000$" and 21 of the salt's 22, so the value has two parts
  // instead of three but still carries the prefix.
  AddUser("BROKEN", "BROKEN", damaged, 1);
  EXPECT_EQ(CheckLogin(System(), "BROKEN", "SECRET"), kInvalidPassword);
  EXPECT_EQ(CheckLogin(System(), "BROKEN", damaged), kInvalidPassword);
  EXPECT_EQ(StoredPass("BROKEN"), damaged);
}

TEST_F(Login, TheSuperUserComesFromSetupIniOnlyWhenItIsThere) {
  // The row's identifier is later made the super-user's word as well, to see which of the two
  // answers.
  AddUser("NOT THE OWNER", "OWNER", HashPassword("ROWPASS"), 1);
  // No setting: the word is an ordinary identifier.
  EXPECT_EQ(CheckLogin(System(), "OWNER", "TOPSECRET"), kInvalidPassword);
  EXPECT_EQ(CheckLogin(System(), "ROOT", "TOPSECRET"), kInvalidLoginID);

  // Given in mixed case; the checks below type it in upper and lower case.
  WriteSuperUser(dir / "Setup.ini", "ROOT", "TopSecret");
  EXPECT_TRUE(PasswordMatches(SetupIni().ReadString("SuperUser", "PasswordHash", ""), "TOPSECRET"));
  EXPECT_FALSE(SetupIni().ValueExists("SuperUser", "Password"));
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
  // The row's own password is right for the row but is refused: with a super-user of that word the
  // row is not looked at.
  EXPECT_EQ(CheckLogin(System(), "OWNER", "ROWPASS"), kInvalidPassword);
  EXPECT_EQ(CheckLogin(System(), "OWNER", "TOPSECRET"), "");
  EXPECT_TRUE(IsSuperUser);
  // Removing the section is enough to end the super-user, the file itself may stay.
  SetupIni().EraseSection("SuperUser");
  EXPECT_FALSE(ReadSuperUser().present);
}

TEST_F(Login, TheSuperUsersClearPasswordIsHashedAtItsFirstReadAndAnOlderHashAtItsLogin) {
  // Opens the file again at each call, so it shows what was written and not what an earlier object
  // remembers.
  const auto kept = [&] { return SetupIni().ReadString("SuperUser", "PasswordHash", ""); };
  // An administrator writes the password in clear text.
  SetupIni().WriteString("SuperUser", "LoginID", "ROOT");
  SetupIni().WriteString("SuperUser", "Password", "Top Secret");
  // The failed login already hashes the clear text, because the settings are read before the
  // password is compared.
  EXPECT_EQ(CheckLogin(System(), "ROOT", "WRONG"), kInvalidPassword);
  EXPECT_FALSE(SetupIni().ValueExists("SuperUser", "Password")) << "the clear text is gone after its first use";
  const std::string hash = kept();
  EXPECT_FALSE(PasswordNeedsRehash(hash)) << hash;
  EXPECT_EQ(hash.find("TOP"), std::string::npos);
  EXPECT_EQ(CheckLogin(System(), "ROOT", "top secret"), "");
  EXPECT_TRUE(IsSuperUser);
  // The hash made at the first read has the current count, so the successful login leaves it
  // alone.
  EXPECT_EQ(kept(), hash);

  // An older installation kept its hash under "Password": it moves, and its
  // first login stores the new form.
  SetupIni().WriteString("SuperUser", "Password", kOldHashOfHello1);
  // A plain read moves the hash and replaces the one kept under "PasswordHash", without changing
  // its form; the new form has to wait for a login, when the typed text is known.
  EXPECT_EQ(ReadSuperUser().passwordHash, kOldHashOfHello1);
  EXPECT_FALSE(SetupIni().ValueExists("SuperUser", "Password"));
  EXPECT_EQ(kept(), kOldHashOfHello1);
  // The former password went with the former hash, and a failed try renews nothing.
  EXPECT_EQ(CheckLogin(System(), "ROOT", "TOP SECRET"), kInvalidPassword);
  EXPECT_EQ(kept(), kOldHashOfHello1);
  EXPECT_EQ(CheckLogin(System(), "ROOT", "hello1"), "");
  EXPECT_NE(kept(), kOldHashOfHello1);
  EXPECT_FALSE(PasswordNeedsRehash(kept()));
  EXPECT_TRUE(PasswordMatches(kept(), "HELLO1"));

  // A damaged hash keeps the word reserved and lets nobody in.
  SetupIni().WriteString("SuperUser", "PasswordHash", std::string(kOldHashOfHello1) + "x");
  // The extra character spoils the key's length but not the prefix, which is what present depends
  // on.
  EXPECT_TRUE(ReadSuperUser().present);
  EXPECT_EQ(CheckLogin(System(), "ROOT", "HELLO1"), kInvalidPassword);
  EXPECT_EQ(kept(), std::string(kOldHashOfHello1) + "x");
}

TEST_F(Login, MoreThanOneUserRowAsksForALogin) {
  // The two users of the fixture and the administrator's row.
  EXPECT_EQ(UserCount(System()), 3);
  EXPECT_TRUE(LoginRequired(System()));
  // The row that is left is inactive, and still one row means no login.
  System().ExecSQL("DELETE FROM mst_User WHERE LoginID <> 'MEENA'");  // one row, inactive or not
  EXPECT_FALSE(LoginRequired(System()));
  System().ExecSQL("DELETE FROM mst_User");
  EXPECT_FALSE(LoginRequired(System()));
}

TEST_F(Login, PasswordChangeChecksInOrderAndStoresTheNewOneHashed) {
  const int ravi = static_cast<int>(std::get<long long>(System().Scalar("SELECT UserID FROM mst_User WHERE LoginID='RAVI'")));
  struct Case { const char *oldP, *newP, *retype; std::string error; TPasswordBox focus; };
  // Several rows break later rules too, so the text that comes back proves the order: the first
  // has three blank boxes and reports the old password. "NEW1 " with its blank shows that new and
  // retyped text are compared untrimmed.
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
  // Compared after the whole list, so none of the refusals may have written anything.
  EXPECT_EQ(StoredPass("RAVI"), before);
  // The built-in administrator has no row: no old password is right.
  EXPECT_EQ(ChangePassword(System(), 0, "SECRET", "NEW1", "NEW1").error, kOldPasswordInvalid);

  // The old password is accepted in lower case, by the same rule as at login.
  EXPECT_EQ(ChangePassword(System(), ravi, "secret", "NEW1", "NEW1").error, "");
  EXPECT_TRUE(IsPasswordHash(StoredPass("RAVI")));
  EXPECT_EQ(CheckLogin(System(), "RAVI", "SECRET"), kInvalidPassword);
  EXPECT_EQ(CheckLogin(System(), "RAVI", "NEW1"), "");
  EXPECT_EQ(CheckLogin(System(), "MEENA", "PASS2"), kUserNotActive);  // other rows untouched
}

TEST(UserMasterRules, ReservedLoginIdentifiers) {
  TSuperUser none;
  // The braces fill present, loginID and passwordHash in that order; a new member in between would
  // shift them.
  TSuperUser root{true, "ROOT", HashPassword("X")};
  EXPECT_TRUE(IsReservedLoginID("ADMIN", none));
  EXPECT_TRUE(IsReservedLoginID("admin", none));
  EXPECT_FALSE(IsReservedLoginID("ADMIN2", none));
  // The same word is free while no super-user is present and reserved once there is one.
  EXPECT_FALSE(IsReservedLoginID("ROOT", none));
  EXPECT_TRUE(IsReservedLoginID("ROOT", root));
  EXPECT_FALSE(IsReservedLoginID("RAVI", root));
}

}  // namespace
}  // namespace tarn
