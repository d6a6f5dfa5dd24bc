/*
 * Builds one libcurl SMTP transfer from an account and a message and runs it to its end in the
 * calling thread. Recipients and attachments are checked before libcurl is touched. The lists, the
 * MIME tree and the error buffer given to the handle are locals of SendMail that live until the
 * transfer returns. MailAddresses stands apart: it splits typed text into the bare addresses that
 * SendMail later puts in brackets.
 */
#include "platform/Smtp.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QLocale>

#include <memory>

#include "platform/SystemInfo.h"

namespace tarn {

namespace {

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t<");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t>");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::vector<std::string> MailAddresses(const std::string& text) {
  std::vector<std::string> out;
  size_t from = 0;
  // After a trailing separator the search starts at text.size(), which is still valid: "a," ends
  // with one empty piece, and empty pieces are dropped.
  while (from <= text.size()) {
    const size_t end = text.find_first_of(",;", from);
    const std::string one = Trimmed(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (!one.empty()) out.push_back(one);
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return out;
}

void SendMail(const TSmtpAccount& account, const TMailMessage& message) {
  if (message.to.empty()) throw ESmtpError("The mail has no recipient");
  for (const auto& file : message.attachments) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw ESmtpError("Attachment not found: " + file.string());
  }
  // The static runs libcurl's global start once, even when threads arrive together. A failure is
  // remembered too, so later calls throw as well.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) throw ESmtpError("The mail library could not start");
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw ESmtpError("The mail library could not start");
  CURL* c = curl.get();
  const std::string url = "smtp://" + account.host + ":" + std::to_string(account.port);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // A server elsewhere is spoken to only over TLS: the login must not cross the network in the clear.
  curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(IsThisComputer(account.host) ? CURLUSESSL_TRY : CURLUSESSL_ALL));
  if (!account.login.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, account.login.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, account.password.c_str());
  }
  const std::string from = "<" + account.login + ">";
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
  // libcurl stores only the pointer to this list, so it must outlive curl_easy_perform; the same
  // holds for the headers.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(nullptr, curl_slist_free_all);
  std::string toHeader;
  for (const std::string& a : message.to) {
    // The append returns the head of the same list once it has an element. Without release(),
    // reset would free the list just extended.
    rcpt.reset(curl_slist_append(rcpt.release(), ("<" + a + ">").c_str()));
    toHeader += (toHeader.empty() ? "" : ", ") + std::string("<") + a + ">";
  }
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
  const std::string date =
      QLocale::c().toString(QDateTime::currentDateTime(), "ddd, dd MMM yyyy HH:mm:ss t").toStdString();
  for (const std::string& h :
       {"Date: " + date, "To: " + toHeader,
        "From: " + (message.fromName.empty() ? from : "\"" + message.fromName + "\" " + from),
        "Subject: " + message.subject})
    headers.reset(curl_slist_append(headers.release(), h.c_str()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(c), curl_mime_free);
  std::string text;
  for (const std::string& line : message.lines) text += line + "\r\n";
  curl_mimepart* body = curl_mime_addpart(mime.get());
  curl_mime_data(body, text.c_str(), CURL_ZERO_TERMINATED);
  curl_mime_type(body, "text/plain; charset=UTF-8");
  for (const auto& file : message.attachments) {
    curl_mimepart* part = curl_mime_addpart(mime.get());
    // The file is read while the transfer runs, not here, so it must stay in place until then. Its
    // base name becomes the attachment's file name.
    curl_mime_filedata(part, file.string().c_str());
    curl_mime_encoder(part, "base64");
  }
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
  // Seconds for the whole transfer, attachments included.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  const CURLcode rc = curl_easy_perform(c);
  // The buffer stays empty when libcurl has no detail to give; the general text for the code is
  // used then.
  if (rc != CURLE_OK)
    throw ESmtpError("Mail not sent: " + std::string(*error ? error : curl_easy_strerror(rc)));
}

}  // namespace tarn
