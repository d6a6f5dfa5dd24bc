#pragma once
// Sending a mail over SMTP (libcurl): the account's server, its login, the
// message with its attachments. TLS is required of every server but this
// computer's own; the password goes only to the server, never into an error
// text or a log.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarn {

struct TSmtpAccount {
  std::string host;
  int port = 587;
  std::string login;  // also the sender's address
  std::string password;
};

struct TMailMessage {
  std::string fromName;              // shown beside the sender's address
  std::vector<std::string> to;       // addresses, without angle brackets
  std::string subject;
  std::vector<std::string> lines;    // the text
  std::vector<std::filesystem::path> attachments;
};

class ESmtpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sends the message; ESmtpError with the reason when the server refuses it,
// cannot be reached or an attachment cannot be read.
void SendMail(const TSmtpAccount& account, const TMailMessage& message);

// "a@b.c, <d@e.f>; g@h.i" -> the addresses, angle brackets and blanks taken off.
std::vector<std::string> MailAddresses(const std::string& text);

}  // namespace tarn
