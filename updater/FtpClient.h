#pragma once
// The FTP client of the update server, over libcurl: passive mode, binary
// transfers, TLS whenever the server offers it. One connection serves every
// request until Quit. The account's password goes only to the server: it is
// in no error text and no log.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarn {

struct TFtpAccount {
  std::string host;
  int port = 21;
  std::string userName;
  std::string password;
};

class EFtpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TFtpClient {
 public:
  TFtpClient();
  ~TFtpClient();
  TFtpClient(const TFtpClient&) = delete;
  TFtpClient& operator=(const TFtpClient&) = delete;

  // Connects and logs in; throws EFtpError with the reason.
  void Connect(const TFtpAccount& account);
  bool Connected() const { return connected_; }

  // The size the server reports for the path; -1 when it reports none.
  long long Size(const std::string& remotePath);
  // The detailed listing (LIST) of one path, a line per entry.
  std::vector<std::string> List(const std::string& remotePath);
  // Fetches the path into the local file, replacing it, from the start.
  // progress(bytes so far) runs during the transfer; it returns false to stop it.
  using TProgress = std::function<bool(long long bytes)>;
  void Retrieve(const std::string& remotePath, const std::filesystem::path& localFile, const TProgress& progress = {});
  // Appends the text to the server file (made when missing).
  void Append(const std::string& remotePath, const std::string& content);
  // QUIT when connected, then the connection is dropped.
  void Quit();

 private:
  std::string Url(const std::string& remotePath) const;
  void Perform(const std::string& what);
  void Reset();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  TFtpAccount account_;
  bool connected_ = false;
};

}  // namespace tarn
