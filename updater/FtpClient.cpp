/*
 * Wraps one libcurl easy handle as an FTP session. Connect makes the handle and logs in; Size,
 * List, Retrieve and Append then each call Reset, set their own options and run the transfer on
 * that same handle, until Quit drops it. The callbacks at the top carry the data between libcurl
 * and a string, a file or nothing. The handle, its error buffer and the account are shared by all
 * requests, so an object serves one request at a time.
 */
#include "updater/FtpClient.h"

#include <curl/curl.h>

#include <cstdio>
#include <fstream>
#include <mutex>

namespace tarn {

namespace {

// libcurl's global set-up has to come before the first easy handle. The once flag keeps it to a
// single run per process, however many clients are constructed and on whichever threads.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Claims every byte as taken; without a write callback libcurl would print the data to standard
// output.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

size_t ToString(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// What the two callbacks of a download share. stopped tells a stop asked for by the progress
// function from a real transfer error, as libcurl reports both as a failed transfer.
struct TFileSink {
  std::ofstream out;
  TFtpClient::TProgress progress;
  long long bytes = 0;
  bool stopped = false;
};

// Returning a count other than the one offered makes libcurl end the transfer with an error. That
// is how both a failed write and a stop get out of here; the bytes are counted after the write, so
// progress hears of what the stream accepted.
size_t ToFile(char* data, size_t size, size_t count, void* sink) {
  auto* s = static_cast<TFileSink*>(sink);
  s->out.write(data, static_cast<std::streamsize>(size * count));
  if (!s->out) return 0;
  s->bytes += static_cast<long long>(size * count);
  if (s->progress && !s->progress(s->bytes)) {
    s->stopped = true;
    return 0;
  }
  return size * count;
}

// Also between the blocks of a stalled transfer, so that a stop is heard.
int OnTransferTick(void* sink, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* s = static_cast<TFileSink*>(sink);
  if (s->progress && !s->progress(s->bytes)) {
    // Set before the non-zero return, which aborts the transfer, so that Retrieve can tell the
    // stop apart.
    s->stopped = true;
    return 1;
  }
  return 0;
}

// The text is borrowed: it must outlive the transfer, as it does in Append.
struct TSource {
  const std::string* text;
  size_t at = 0;
};

// Hands over the next piece, at most one buffer long. Once at reaches the end of the text n is 0,
// which tells libcurl the upload is complete.
size_t FromString(char* buffer, size_t size, size_t count, void* source) {
  auto* s = static_cast<TSource*>(source);
  const size_t n = std::min(size * count, s->text->size() - s->at);
  std::copy_n(s->text->data() + s->at, n, buffer);
  s->at += n;
  return n;
}

}  // namespace

// The header only declares this type, which keeps libcurl out of it. The constructor and
// destructor have to stay below this definition, because unique_ptr needs the complete type there.
// libcurl keeps the address of error, so the buffer must live as long as the handle does.
struct TFtpClient::Impl {
  CURL* curl = nullptr;
  char error[CURL_ERROR_SIZE] = {};
};

TFtpClient::TFtpClient() : impl_(std::make_unique<Impl>()) { GlobalInit(); }

TFtpClient::~TFtpClient() {
  if (impl_->curl) curl_easy_cleanup(impl_->curl);
}

std::string TFtpClient::Url(const std::string& remotePath) const {
  // The account goes in the handle's options, never in the address: the
  // address may show in an error text.
  // A path is the server's path from its root ("%2F" at the front), not one
  // below the folder the login starts in.
  std::string path = remotePath;
  while (!path.empty() && path[0] == '/') path.erase(0, 1);
  return "ftp://" + account_.host + ":" + std::to_string(account_.port) + "/%2F" + path;
}

// Clears what the previous request set (no body, upload, custom command) and puts back the options
// common to all. curl_easy_reset keeps the live connection, so the login is not repeated for that
// reason. Each request must call this before setting its own options, or they would be wiped.
void TFtpClient::Reset() {
  CURL* c = impl_->curl;
  curl_easy_reset(c);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, impl_->error);
  curl_easy_setopt(c, CURLOPT_USERNAME, account_.userName.c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, account_.password.c_str());
  curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
  // The full path goes into the command itself, with no change of folder before it; List chooses
  // otherwise.
  curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
  // Otherwise a failure that writes no text of its own would be told with the words of an earlier
  // one.
  impl_->error[0] = 0;
}

void TFtpClient::Perform(const std::string& what) {
  const CURLcode rc = curl_easy_perform(impl_->curl);
  if (rc == CURLE_OK) return;
  // The error the form tells: what was being done, then the transfer library's own words.
  std::string reason = impl_->error[0] ? impl_->error : curl_easy_strerror(rc);
  const TFtpFault fault = rc == CURLE_LOGIN_DENIED          ? TFtpFault::LoginRefused
                          : rc == CURLE_COULDNT_RESOLVE_HOST ? TFtpFault::HostNotFound
                                                             : TFtpFault::Other;
  throw EFtpError(what + ": " + reason, fault);
}

void TFtpClient::Connect(const TFtpAccount& account) {
  // A second Connect starts from nothing: the old handle is released before its pointer is
  // overwritten. The account is stored next, because Reset and Url read it.
  Quit();
  account_ = account;
  impl_->curl = curl_easy_init();
  // The transfer library's own failure, told rather than a crash: the download stops, nothing is installed.
  if (!impl_->curl) throw EFtpError("The FTP client could not be made");
  Reset();
  curl_easy_setopt(impl_->curl, CURLOPT_URL, Url("/").c_str());
  // No body: the request connects and logs in but transfers no file.
  curl_easy_setopt(impl_->curl, CURLOPT_NOBODY, 1L);
  try {
    Perform("Connecting to " + account.host);
  } catch (...) {
    // After a failed login no handle is left behind and connected_ stays false, the state in which
    // the other requests refuse to run.
    curl_easy_cleanup(impl_->curl);
    impl_->curl = nullptr;
    throw;
  }
  connected_ = true;
}

long long TFtpClient::Size(const std::string& remotePath) {
  if (!connected_) throw EFtpError("Not connected");
  Reset();
  curl_easy_setopt(impl_->curl, CURLOPT_URL, Url(remotePath).c_str());
  curl_easy_setopt(impl_->curl, CURLOPT_NOBODY, 1L);
  // A failed request counts as an unknown size and does not throw, so a caller can still try the
  // download.
  if (curl_easy_perform(impl_->curl) != CURLE_OK) return -1;
  curl_off_t size = -1;
  if (curl_easy_getinfo(impl_->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) != CURLE_OK) return -1;
  return size < 0 ? -1 : static_cast<long long>(size);
}

std::vector<std::string> TFtpClient::List(const std::string& remotePath) {
  if (!connected_) throw EFtpError("Not connected");
  Reset();
  // "Support/a.zip" splits into the folder "Support/" and the name "a.zip"; a path without a slash
  // is looked for in the root. The folder keeps its final slash, by which libcurl knows to list
  // and not to fetch.
  const auto slash = remotePath.rfind('/');
  const std::string folder = slash == std::string::npos ? "/" : remotePath.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? remotePath : remotePath.substr(slash + 1);
  std::string text;
  // The listing of one name runs in its folder.
  curl_easy_setopt(impl_->curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(impl_->curl, CURLOPT_URL, Url(folder).c_str());
  curl_easy_setopt(impl_->curl, CURLOPT_CUSTOMREQUEST, ("LIST " + name).c_str());
  curl_easy_setopt(impl_->curl, CURLOPT_WRITEFUNCTION, ToString);
  curl_easy_setopt(impl_->curl, CURLOPT_WRITEDATA, &text);
  const CURLcode rc = curl_easy_perform(impl_->curl);
  // A name the server does not have lists nothing.
  if (rc == CURLE_FTP_COULDNT_RETR_FILE || rc == CURLE_REMOTE_FILE_NOT_FOUND) return {};
  if (rc != CURLE_OK)
    throw EFtpError("Listing " + remotePath + ": " + (impl_->error[0] ? impl_->error : curl_easy_strerror(rc)));
  std::vector<std::string> lines;
  size_t at = 0;
  // Splits at line feeds, drops the carriage return before them and skips blank lines. A last line
  // without a line feed still counts.
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

void TFtpClient::Retrieve(const std::string& remotePath, const std::filesystem::path& localFile,
                          const TProgress& progress) {
  if (!connected_) throw EFtpError("Not connected");
  Reset();
  TFileSink sink;
  sink.progress = progress;
  sink.out.open(localFile, std::ios::binary | std::ios::trunc);
  // A download that cannot be kept is a failure: a half-written package is never taken for the update.
  if (!sink.out) throw EFtpError("Cannot write " + localFile.string());
  curl_easy_setopt(impl_->curl, CURLOPT_URL, Url(remotePath).c_str());
  curl_easy_setopt(impl_->curl, CURLOPT_WRITEFUNCTION, ToFile);
  curl_easy_setopt(impl_->curl, CURLOPT_WRITEDATA, &sink);
  if (progress) {
    curl_easy_setopt(impl_->curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(impl_->curl, CURLOPT_XFERINFOFUNCTION, OnTransferTick);
    curl_easy_setopt(impl_->curl, CURLOPT_XFERINFODATA, &sink);
  }
  const CURLcode rc = curl_easy_perform(impl_->curl);
  // Closing flushes what the stream still buffers, so the check after the transfer also sees a
  // failure of the last bytes.
  sink.out.close();
  if (rc != CURLE_OK) {
    if (sink.stopped) throw EFtpError("Fetching " + remotePath + ": stopped");
    throw EFtpError("Fetching " + remotePath + ": " + (impl_->error[0] ? impl_->error : curl_easy_strerror(rc)));
  }
  // Likewise when the disk fills during the download.
  if (!sink.out) throw EFtpError("Cannot write " + localFile.string());
}

void TFtpClient::Append(const std::string& remotePath, const std::string& content) {
  if (!connected_) throw EFtpError("Not connected");
  Reset();
  TSource source{&content};
  curl_easy_setopt(impl_->curl, CURLOPT_URL, Url(remotePath).c_str());
  curl_easy_setopt(impl_->curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(impl_->curl, CURLOPT_APPEND, 1L);
  curl_easy_setopt(impl_->curl, CURLOPT_READFUNCTION, FromString);
  curl_easy_setopt(impl_->curl, CURLOPT_READDATA, &source);
  // Tells libcurl the length beforehand, so an upload that ends short is noticed.
  curl_easy_setopt(impl_->curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(content.size()));
  Perform("Sending " + remotePath);
}

// May be called at any time, also twice or before Connect: the null handle is skipped.
void TFtpClient::Quit() {
  // Dropping the handle sends QUIT on the open connection.
  if (impl_->curl) curl_easy_cleanup(impl_->curl);
  impl_->curl = nullptr;
  connected_ = false;
}

}  // namespace tarn
