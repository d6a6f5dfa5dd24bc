/*
 * Decides whether a package file may be installed, by tying its bytes to a signature in two steps.
 * SealRefusal hashes the file with FileSha256 and compares that with the published digest, then
 * verifies the Ed25519 signature over SealedText. The signature covers the digest text, not the
 * file itself, so neither check is enough without the other. No state is kept between calls;
 * failures come back as empty strings or refusal texts.
 */
#include "updater/PackageSeal.h"

#include <openssl/evp.h>

#include <cctype>
#include <fstream>
#include <memory>

#include "platform/IniFile.h"

namespace tarn {

// The public half of the release key (Ed25519, hex): every package's signature is checked against it.
const char* const kReleasePublicKey = "0107a8e94bb96d1fd7d4ca870c84712fbe1a10cd682fc57d745fc13ff5b679df";

std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // Unsigned, so that c >> 4 stays within 0 to 15; a negative char would index before the table.
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

// Digits of either case are taken: "7F" and "7f" both give 7 * 16 + 15 = 127. An empty result can
// also mean empty input, so SealRefusal checks lengths.
std::string FromHex(const std::string& hex) {
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() % 2) return {};
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = value(hex[i]), lo = value(hex[i + 1]);
    if (hi < 0 || lo < 0) return {};
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

std::string SealedText(const TPackageSeal& seal) {
  return "Tarn package\n" + seal.name + "\n" + seal.version + "\n" + seal.sha256 + "\n";
}

TPackageSeal ReadSeal(const std::filesystem::path& iniFile, const std::string& packageName) {
  TIniFile ini(iniFile);
  TPackageSeal seal;
  seal.name = packageName;
  // A missing key leaves its field empty; SealRefusal turns away an empty digest or signature, but
  // not an empty version.
  seal.version = ini.ReadString("TarnBilling", "Version", "");
  seal.sha256 = ini.ReadString("TarnBilling", "SHA256", "");
  seal.signature = ini.ReadString("TarnBilling", "Signature", "");
  return seal;
}

std::string FileSha256(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read usually comes up short and fails the stream, yet its bytes count: a file of
    // 3007 bytes is hashed from one such read.
    if (in.gcount() > 0 && EVP_DigestUpdate(ctx.get(), buffer, static_cast<size_t>(in.gcount())) != 1) return {};
  }
  // End of file also stops the loop; only bad() tells a real read error, which must not yield the
  // digest of a partial file.
  if (in.bad()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return {};
  return ToHex(std::string(reinterpret_cast<char*>(digest), length));
}

namespace {

bool SignatureHolds(const std::string& text, const std::string& signature, const std::string& publicKey) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()),
                                  publicKey.size()),
      EVP_PKEY_free);
  if (!key) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // Ed25519 is verified in one call, with no separate digest named above. Errors may be negative,
  // hence the comparison with 1.
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
}

}  // namespace

std::string SealRefusal(const std::filesystem::path& package, const TPackageSeal& seal,
                        const std::string& publicKeyHex) {
  const std::string name = package.filename().string();
  if (seal.sha256.empty() || seal.signature.empty())
    return "The package " + name + " carries no digest and signature of its release: it is not installed.";
  const std::string digest = FileSha256(package);
  if (digest.empty()) return "The package " + name + " cannot be read: it is not installed.";
  // Only this copy is lowered to match ToHex; the signed text keeps the digest's published case.
  std::string published = seal.sha256;
  for (char& c : published) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (digest != published)
    return "The package " + name + " is not the one published (its SHA-256 digest differs): it is not installed.";
  const std::string signature = FromHex(seal.signature), key = FromHex(publicKeyHex);
  if (signature.size() != 64 || key.size() != 32 || !SignatureHolds(SealedText(seal), signature, key))
    return "The package " + name + " is not signed with the release key of Tarn-Billing: it is not installed.";
  return {};
}

}  // namespace tarn
