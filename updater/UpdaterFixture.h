#pragma once
// What the updater's tests share: a program folder of their own (a system file
// with its version, a firm's data file, a main program that notes its start),
// release keys made for the test, packages made with the archiver, and an FTP
// server on 127.0.0.1 serving a folder of the test.
#include <openssl/evp.h>

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "framework/GlobalVarUnit.h"
#include "platform/Connection.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "testsupport/TestSupport.h"
#include "updater/PackageSeal.h"
#include "updater/UpdateSettings.h"

namespace tarn::test {

namespace fs = std::filesystem;

// An Ed25519 key pair made for the test run.
class TTestReleaseKey {
 public:
  TTestReleaseKey() {
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                  EVP_PKEY_CTX_free);
    EVP_PKEY_keygen_init(ctx.get());
    EVP_PKEY_keygen(ctx.get(), &key_);
    unsigned char raw[32];
    size_t length = sizeof raw;
    EVP_PKEY_get_raw_public_key(key_, raw, &length);
    publicHex_ = ToHex(std::string(reinterpret_cast<char*>(raw), length));
  }
  ~TTestReleaseKey() { EVP_PKEY_free(key_); }
  TTestReleaseKey(const TTestReleaseKey&) = delete;
  TTestReleaseKey& operator=(const TTestReleaseKey&) = delete;

  const std::string& PublicHex() const { return publicHex_; }
  std::string SignHex(const std::string& text) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key_);
    unsigned char signature[64];
    size_t length = sizeof signature;
    EVP_DigestSign(ctx.get(), signature, &length, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return ToHex(std::string(reinterpret_cast<char*>(signature), length));
  }
  // The seal of a package file as the release maker publishes it.
  TPackageSeal Seal(const fs::path& package, const std::string& name, const std::string& version) const {
    TPackageSeal seal{name, version, FileSha256(package), {}};
    seal.signature = SignHex(SealedText(seal));
    return seal;
  }

 private:
  EVP_PKEY* key_ = nullptr;
  std::string publicHex_;
};

// The seal written as the version file (or a package's seal file) holds it.
inline void WriteSealFile(const fs::path& file, const TPackageSeal& seal) {
  std::ofstream(file) << "[TarnBilling]\nVersion=" << seal.version << "\nSHA256=" << seal.sha256
                      << "\nSignature=" << seal.signature << "\n";
}

inline std::string Archiver() { return FindOnPath("7zz"); }

// A package of the files (name -> content) made with the archiver; the
// archive's kind follows the name (.7z or .zip).
inline fs::path MakePackage(const TScratchDir& dir, const std::string& name,
                            const std::map<std::string, std::string>& files) {
  const fs::path content = dir / ("content-" + name);
  for (const auto& [file, text] : files) dir.Write("content-" + name + "/" + file, text);
  const fs::path package = dir / name;
  std::string errors;
  std::vector<std::string> args = {Archiver(), "a", "-bso0", "-bsp0", package.string()};
  std::set<std::string> tops;
  for (const auto& [file, text] : files) tops.insert(file.substr(0, file.find('/')));
  args.insert(args.end(), tops.begin(), tops.end());
  // The archiver takes the names from the folder it runs in: the command runs there.
  const fs::path here = fs::current_path();
  fs::current_path(content);
  const int rc = RunProgramCapturingErrors(args, errors);
  fs::current_path(here);
  EXPECT_EQ(rc, 0) << errors;
  return package;
}

// A zip whose entry names are written as given ("../evil.txt", "/etc/x"), as
// a hostile package would be made.
inline fs::path MakeRawZip(const TScratchDir& dir, const std::string& name,
                           const std::map<std::string, std::string>& entries) {
  const fs::path package = dir / name;
  std::string script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n";
  for (const auto& [entry, text] : entries) script += "z.writestr(" + std::string("'") + entry + "','" + text + "')\n";
  script += "z.close()\n";
  const fs::path py = dir.Write(name + ".py", script);
  EXPECT_EQ(RunProgram({"/usr/bin/python3", py.string(), package.string()}, true), 0);
  return package;
}

// A program folder: the system file of version `version`, a firm's data file,
// old program files, and a main program that writes "started" when run.
struct TProgramFolder {
  TScratchDir dir;
  fs::path path;
  std::string savedAppFolder = AppFolder;

  explicit TProgramFolder(double version = 2.4) : path(dir / "Tarn") {
    fs::create_directories(path);
    {
      TConnection system(path / "TarnBilling.mdf");
      system.ExecSQL("CREATE TABLE mst_Setup (SetupID INTEGER, Version REAL)");
      system.Execute("INSERT INTO mst_Setup VALUES (1, :v)", {{":v", TValue{version}}});
    }
    fs::create_directories(path / "DATA" / "2024");
    {
      TConnection data(path / "DATA" / "2024" / "1.mdf");
      data.ExecSQL("CREATE TABLE trn_Sale (mainID INTEGER PRIMARY KEY, BillNo TEXT); INSERT INTO trn_Sale VALUES (1, 'A1')");
    }
    std::ofstream(path / "Release.txt") << "2.4";
    std::ofstream(path / "TarnRep.txt") << "old report printer";
    const fs::path main = path / ExecutableName("TarnBilling");
    std::ofstream(main) << "#!/bin/sh\necho started >> \"$(dirname \"$0\")/started.txt\"\n";
    fs::permissions(main, fs::perms::owner_all);
    AppFolder = WithTrailingSeparator(path);
  }
  ~TProgramFolder() { AppFolder = savedAppFolder; }

  // The digest of every file of the folder but the update's own records and
  // the news the server gives beside the release.
  std::map<std::string, std::string> Digests() const {
    std::map<std::string, std::string> digests;
    for (const auto& e : fs::recursive_directory_iterator(path)) {
      const std::string rel = fs::relative(e.path(), path).string();
      if (!e.is_regular_file() || rel.rfind("Update", 0) == 0 || rel.rfind("Backup", 0) == 0 ||
          rel.rfind("_Temp", 0) == 0 || rel == "Quarrow.LOG" || rel == "started.txt" || rel == "News.html" || rel == "WhatsNew.txt" || rel.rfind("_USER", 0) == 0)
        continue;
      digests[rel] = FileSha256(e.path());
    }
    return digests;
  }
  std::string Read(const std::string& name) const { return ReadFile(path / name); }
  bool MainStarted() const {
    return WaitUntil([&] { return fs::exists(path / "started.txt"); });
  }
};

// The FTP server of a test on 127.0.0.1, serving root as the server's root.
class TLocalFtpServer {
 public:
  static constexpr const char* kUser = "tarnupdate";
  static constexpr const char* kPassword = "ftp-test-word";

  explicit TLocalFtpServer(const fs::path& root, const TScratchDir& dir) {
    const fs::path script = dir.Write("ftpserver.py",
                                      "import sys\n"
                                      "from pyftpdlib.authorizers import DummyAuthorizer\n"
                                      "from pyftpdlib.handlers import FTPHandler\n"
                                      "from pyftpdlib.servers import FTPServer\n"
                                      "a = DummyAuthorizer()\n"
                                      "a.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm='elradfmwMT')\n"
                                      "FTPHandler.authorizer = a\n"
                                      "s = FTPServer(('127.0.0.1', 0), FTPHandler)\n"
                                      "print(s.address[1], flush=True)\n"
                                      "s.serve_forever()\n");
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start("/usr/bin/python3", {QString::fromStdString(script.string()), QString::fromStdString(root.string()),
                                       kUser, kPassword});
    if (server_.waitForReadyRead(10000)) port_ = server_.readLine().trimmed().toInt();
  }
  ~TLocalFtpServer() {
    server_.kill();
    server_.waitForFinished(5000);
  }
  int Port() const { return port_; }
  TUpdateSettings Settings(const std::string& publicKey) const {
    TUpdateSettings s;
    s.server = {"127.0.0.1", port_, kUser, kPassword};
    s.publicKey = publicKey;
    return s;
  }

 private:
  QProcess server_;
  int port_ = 0;
};

}  // namespace tarn::test
