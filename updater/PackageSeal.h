#pragma once
// The seal that makes a package installable: the package's SHA-256 digest,
// published with the release beside its version, and an Ed25519 signature of
// the release maker over the package's name, version and digest. The public
// half of the release key ships with the program; a package whose digest or
// signature does not match is never unpacked.
#include <filesystem>
#include <string>

namespace tarn {

// The public half of the release key (32 bytes, hexadecimal).
extern const char* const kReleasePublicKey;

struct TPackageSeal {
  std::string name;       // the package's file name on the server ("TarnBillingUpdate.7z")
  std::string version;    // as published ("2.105"); empty for a package without one
  std::string sha256;     // hexadecimal, lower case
  std::string signature;  // hexadecimal, 64 bytes
};

// The text the release maker signs.
std::string SealedText(const TPackageSeal& seal);

// A seal as the version file (section TarnBilling: Version, SHA256, Signature)
// or a package's own seal file (the same keys) gives it.
TPackageSeal ReadSeal(const std::filesystem::path& iniFile, const std::string& packageName);

// The file's SHA-256 digest in lower-case hexadecimal; empty when it cannot be read.
std::string FileSha256(const std::filesystem::path& file);

// Why the package may not be installed, empty when its seal holds: the
// digest of the file is the published one and the signature is the release
// key's over the seal.
std::string SealRefusal(const std::filesystem::path& package, const TPackageSeal& seal,
                        const std::string& publicKeyHex);

// Hexadecimal text of bytes, and back (empty on a malformed text).
std::string ToHex(const std::string& bytes);
std::string FromHex(const std::string& hex);

}  // namespace tarn
