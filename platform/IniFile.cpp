#include "platform/IniFile.h"

#define SI_NO_CONVERSION
// Some packagings of SimpleIni keep the template bodies behind this switch.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/MarkerFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace tarn {

struct TIniFile::Impl {
  // CSimpleIniA compares section and key names without case; CSimpleIniCaseA is the case-sensitive one.
  CSimpleIniA ini{false, false, false};  // no UTF-8 BOM handling, no multi-keys, no multi-lines
  // The changes since the file was last read, in order. A save makes them
  // again on the file as it stands then, so that what another program wrote
  // meanwhile stays.
  struct TChange {
    enum class TKind { Set, DeleteKey, EraseSection } kind;
    std::string section, key, value;
  };
  std::vector<TChange> changes;

  static void Apply(CSimpleIniA& ini, const TChange& c) {
    switch (c.kind) {
      case TChange::TKind::Set: ini.SetValue(c.section.c_str(), c.key.c_str(), c.value.c_str()); break;
      case TChange::TKind::DeleteKey: ini.Delete(c.section.c_str(), c.key.c_str()); break;
      case TChange::TKind::EraseSection: ini.Delete(c.section.c_str(), nullptr); break;
    }
  }
  void Change(TChange c) {
    Apply(ini, c);
    changes.push_back(std::move(c));
  }
};

namespace {

// The whole of an open file; false when it cannot be read.
bool ReadWhole(int fd, std::string& text) {
  text.clear();
  char buffer[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    text.append(buffer, static_cast<size_t>(n));
  }
}

std::string UnreadableText(const std::filesystem::path& file) {
  return file.string() + " cannot be read: nothing has been changed in it";
}

}  // namespace

TIniFile::TIniFile(std::filesystem::path path) : impl_(std::make_unique<Impl>()), path_(std::move(path)) {
  impl_->ini.SetSpaces(false);  // key=value, as Windows writes it
  // A file that cannot be read gives every read its default; a save reads it again and is refused.
  std::error_code ec;
  if (std::filesystem::exists(path_, ec)) impl_->ini.LoadFile(path_.c_str());
}

TIniFile::~TIniFile() = default;

std::string EscapeIniValue(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UnescapeIniValue(const std::string& stored) {
  std::string out;
  out.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    char c = stored[i];
    if (c == '\\' && i + 1 < stored.size()) {
      char n = stored[i + 1];
      if (n == '\\') { out += '\\'; ++i; continue; }
      if (n == 'n') { out += '\n'; ++i; continue; }
      if (n == 'r') { out += '\r'; ++i; continue; }
    }
    out += c;
  }
  return out;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  return v ? UnescapeIniValue(v) : defaultValue;
}

long long TIniFile::ReadInteger(const std::string& section, const std::string& key,
                                long long defaultValue) const {
  const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
  if (!v || !*v) return defaultValue;
  try {
    // Decimal, leading zeros and all ("08" is 8); hexadecimal only after 0x.
    const std::string text = v;
    const size_t at = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const bool hex = text.size() > at + 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X');
    size_t used = 0;
    long long n = std::stoll(text, &used, hex ? 16 : 10);
    return used == text.size() ? n : defaultValue;
  } catch (const std::exception&) {
    return defaultValue;
  }
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  impl_->Change({Impl::TChange::TKind::Set, section, key, EscapeIniValue(value)});
  Saved();
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, long long value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(const std::string& section) const {
  return impl_->ini.GetSection(section.c_str()) != nullptr;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  return impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr) != nullptr;
}

std::vector<std::string> TIniFile::ReadSections() const {
  CSimpleIniA::TNamesDepend names;
  impl_->ini.GetAllSections(names);
  names.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> out;
  for (const auto& n : names) out.emplace_back(n.pItem);
  return out;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
  CSimpleIniA::TNamesDepend names;
  impl_->ini.GetAllKeys(section.c_str(), names);
  names.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> out;
  for (const auto& n : names) out.emplace_back(n.pItem);
  return out;
}

void TIniFile::EraseSection(const std::string& section) {
  impl_->Change({Impl::TChange::TKind::EraseSection, section, {}, {}});
  Saved();
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  impl_->Change({Impl::TChange::TKind::DeleteKey, section, key, {}});
  Saved();
}

void TIniFile::Saved() {
  if (autoSave_) UpdateFile();
}

void TIniFile::UpdateFile() {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  // The file is read, changed and replaced under its lock: two computers
  // saving at once each keep their change, the second made on the first's file.
  THeldFile held;
  if (!held.HoldWhenFree(path_)) {
    if (errno == EACCES && std::filesystem::exists(path_, ec)) throw std::runtime_error(UnreadableText(path_));
    throw std::runtime_error("Cannot write " + path_.string());
  }
  // A file there that cannot be read is never written over: its keys would be lost.
  std::string current;
  if (!ReadWhole(held.Handle(), current)) throw std::runtime_error(UnreadableText(path_));
  CSimpleIniA fresh(false, false, false);
  fresh.SetSpaces(false);
  if (fresh.LoadData(current.data(), current.size()) < 0) throw std::runtime_error(UnreadableText(path_));
  for (const Impl::TChange& c : impl_->changes) Impl::Apply(fresh, c);
  std::string text;
  if (fresh.Save(text, false) < 0) throw std::runtime_error("Cannot write " + path_.string());
  // Written whole beside the file and then moved over it: a power cut or a
  // program killed half-way leaves the old file, and another computer reading
  // it meanwhile never sees it empty or cut short.
  const std::filesystem::path part = PartPathFor(path_);
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool written = fd >= 0;
  for (size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  written = fd >= 0 && ::fsync(fd) == 0 && written;
  if (fd >= 0) ::close(fd);
  if (written) std::filesystem::rename(part, path_, ec);
  if (!written || ec) {
    std::filesystem::remove(part, ec);
    throw std::runtime_error("Cannot write " + path_.string());
  }
  // From now on the reads give the file as saved, the others' keys with ours.
  impl_->ini.Reset();
  impl_->ini.LoadData(text.data(), text.size());
  impl_->changes.clear();
}

bool SettingsWritten(const std::function<void()>& write, const std::function<void(const std::string&)>& tell) {
  try {
    write();
    return true;
  } catch (const std::exception& e) {
    if (tell) tell(e.what());
    else MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
}

}  // namespace tarn
