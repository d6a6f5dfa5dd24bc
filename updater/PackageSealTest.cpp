/*
 * Checks the seal functions against real files in scratch folders, with key pairs made for the
 * test. One valid seal is accepted first, then spoilt one way at a time, so that each refusal can
 * be traced to a single change. The hex helpers and the reading of a seal from an ini file are
 * tested on their own.
 */
#include <gtest/gtest.h>

#include "updater/PackageSeal.h"
#include "updater/UpdaterFixture.h"

namespace tarn {
namespace {

TEST(PackageSeal, DigestsOfKnownTexts) {
  test::TScratchDir dir;
  // The published SHA-256 values of "abc" and of empty input: an empty file has a digest, while a
  // missing one gives an empty string.
  EXPECT_EQ(FileSha256(dir.Write("abc", "abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(FileSha256(dir.Write("empty", "")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(FileSha256(dir / "missing"), "");
  EXPECT_EQ(ToHex(FromHex("00ff7f80")), "00ff7f80");
  // Two ways to be malformed: a character that is no hex digit, and an odd number of digits.
  EXPECT_EQ(FromHex("0g"), "");
  EXPECT_EQ(FromHex("abc"), "");
}

TEST(PackageSeal, OnlyTheReleaseKeysSealOfTheSameBytesHolds) {
  test::TScratchDir dir;
  test::TTestReleaseKey key, other;
  const auto package = dir.Write("TarnBillingUpdate.7z", std::string(3000, 'x') + "release");
  const TPackageSeal seal = key.Seal(package, "TarnBillingUpdate.7z", "2.5");
  EXPECT_EQ(SealRefusal(package, seal, key.PublicHex()), "");

  struct TCase {
    const char* what;
    // Gets copies of the seal and the path, and may change either one.
    std::function<void(TPackageSeal&, std::filesystem::path&)> spoil;
    const char* refusal;
  };
  const std::vector<TCase> cases = {
      {"one byte changed",
       [&](TPackageSeal&, std::filesystem::path& p) {
         // Same length and file name, only the last byte differs; the subfolder keeps the original
         // package intact for the other cases.
         p = dir.Write("changed/TarnBillingUpdate.7z", std::string(3000, 'x') + "releasf");
       },
       "is not the one published (its SHA-256 digest differs)"},
      {"signed by another key", [&](TPackageSeal& s, std::filesystem::path&) { s.signature = other.SignHex(SealedText(s)); },
       "is not signed with the release key"},
      {"another version under the same signature", [](TPackageSeal& s, std::filesystem::path&) { s.version = "9.9"; },
       "is not signed with the release key"},
      {"another package's name", [](TPackageSeal& s, std::filesystem::path&) { s.name = "Update01.7z"; },
       "is not signed with the release key"},
      {"no seal published", [](TPackageSeal& s, std::filesystem::path&) { s = {}; }, "carries no digest and signature"},
      {"a cut signature", [](TPackageSeal& s, std::filesystem::path&) { s.signature.resize(100); },
       "is not signed with the release key"},
  };
  for (const auto& c : cases) {
    // Fresh copies for each case, so no spoiling carries over to the next.
    TPackageSeal spoilt = seal;
    std::filesystem::path file = package;
    c.spoil(spoilt, file);
    const std::string refusal = SealRefusal(file, spoilt, key.PublicHex());
    // Matching the reason, not just any refusal, shows which check stopped the package; a cut
    // signature of 100 digits, for instance, decodes to 50 bytes instead of 64.
    EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": " << refusal;
    EXPECT_NE(refusal.find("it is not installed"), std::string::npos) << c.what;
  }
  // A digest published in capitals is the same digest.
  TPackageSeal capitals = seal;
  for (char& c : capitals.sha256) c = static_cast<char>(std::toupper(c));
  // Signed anew because the sealed text holds the digest as written; the old signature covers the
  // lower-case form.
  capitals.signature = key.SignHex(SealedText(capitals));
  EXPECT_EQ(SealRefusal(package, capitals, key.PublicHex()), "");
  // The shipped key is a real Ed25519 public key, not the test's.
  EXPECT_EQ(FromHex(kReleasePublicKey).size(), 32u);
  // The digest still matches here, so it is the signature check that refuses.
  EXPECT_NE(SealRefusal(package, seal, kReleasePublicKey), "");
}

TEST(PackageSeal, ReadFromTheVersionFile) {
  test::TScratchDir dir;
  // Values far too short for a real seal: ReadSeal passes them on unchecked.
  const auto file = dir.Write("Version.log", "[TarnBilling]\nVersion=2.5\nSHA256=ab12\nSignature=cd34\n");
  const TPackageSeal seal = ReadSeal(file, "TarnBillingUpdate.7z");
  EXPECT_EQ(seal.name, "TarnBillingUpdate.7z");
  EXPECT_EQ(seal.version, "2.5");
  EXPECT_EQ(seal.sha256, "ab12");
  EXPECT_EQ(seal.signature, "cd34");
  EXPECT_EQ(SealedText(seal), "Tarn package\nTarnBillingUpdate.7z\n2.5\nab12\n");
}

}  // namespace
}  // namespace tarn
